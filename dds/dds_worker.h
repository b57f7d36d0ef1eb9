#pragma once
// The background thread that gives every deal of the match its double-dummy result: it picks
// one deal without a result under the match mutex, solves it with no lock held and stores the
// result under the mutex if the deal is still there and unchanged.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>

#include "core/owner_mutex.h"
#include "model/deal_groups.h"

class FieldList_kk;

// Status line while a deal is solved; %1 the board number.
inline constexpr const char* DDS_Status_Solving = "第%1副牌双明手分析...||Board %1 DDS...||<其它>";
// Status line for a deal whose text is no whole deal; %1 the board number.
inline constexpr const char* DDS_Status_BadDeal =
    "第%1副牌不是完整的牌, 没有做双明手分析||Board %1: the deal is not whole and was not analysed||<其它>";
// Notices.
inline constexpr const char* DDS_Notice_MemoryCheck =
    "内存不足, 双明手分析已停止.||Not enough memory: the double-dummy analysis has "
    "stopped.||<其它>";
inline constexpr const char* DDS_Notice_OutOfMemory =
    "第%1副牌的双明手分析内存不足, 未能完成.||Board %1: the double-dummy analysis ran out of "
    "memory; the board has no result.||<其它>";

// What the worker needs of the program (the main match window implements it).
class DDS_WorkerHost {
 public:
  virtual ~DDS_WorkerHost() = default;
  // Guards every read and change of Match().
  virtual FieldList_kk& Match() = 0;
  // The stop flag of the match window's threads; also the solver's abort flag.
  virtual std::atomic<bool>& StopFlag() = 0;
  // Both are called from the worker thread.
  virtual void SetStatusText(const std::string& text) = 0;
  virtual void SetPendingNotice(const std::string& text) = 0;
  virtual int LanguageIndex() const { return 0; }
};

struct DDS_WorkerSettings {
  std::chrono::milliseconds startDelay{200};
  std::chrono::milliseconds pollInterval{10};
  uint64_t physicalMemoryBytes = 0;  // for the memory check; 0: the machine's
  uint64_t memoryBudgetBytes = 0;    // of the solver's table; 0: the solver's default
  int poolChunkSize = 0;             // both set: pool limits (tests shrink them)
  int poolChunkLimit = 0;
};

// Figures for the benchmark.
struct DDS_WorkerStats {
  int solved = 0;
  std::chrono::nanoseconds longestMatchHold{0};
};

class DDS_Worker {
 public:
  // Solves one deal text into its 20-character result; returns a solver status.
  using SolveStep = std::function<int(const std::string& dealText, std::string& result)>;

  // The host outlives the worker.
  explicit DDS_Worker(DDS_WorkerHost& host);
  // Stops the thread.
  ~DDS_Worker();
  DDS_Worker(const DDS_Worker&) = delete;
  DDS_Worker& operator=(const DDS_Worker&) = delete;

  // Both from the UI thread; Start clears the host's stop flag, Stop raises it and joins.
  void Start();
  void Stop();
  bool Running() const { return thread_.joinable(); }

  // Set only while stopped.
  void SetSettings(const DDS_WorkerSettings& settings) { settings_ = settings; }
  void SetSolveStep(SolveStep step) { solveStep_ = std::move(step); }
  // Read only while stopped.
  DDS_WorkerStats Stats() const { return stats_; }

  // The solve step used when none is set: one solver for the deal's twenty solves.
  int SolveDealText(const std::string& dealText, std::string& result) const;

 private:
  // Deals passed over: field name, section id, deal-list key, board number, deal text.
  using JobKey = std::tuple<std::string, int, int, int, std::string>;

  void Run();
  // False once the stop flag is raised.
  bool Wait(std::chrono::milliseconds duration);
  bool PickJob(DDS_data_dealOne& job);
  void SolveJob(const DDS_data_dealOne& job);
  void StoreResult(const DDS_data_dealOne& job, const std::string& result);
  void NoteHold(std::chrono::steady_clock::time_point since);
  static JobKey KeyOf(const DDS_data_dealOne& job);

  DDS_WorkerHost& host_;
  DDS_WorkerSettings settings_;
  SolveStep solveStep_;
  std::thread thread_;
  std::mutex waitMutex_;
  std::condition_variable wake_;
  // Touched by the worker thread only (and by the UI thread while stopped).
  std::set<JobKey> skipped_;
  bool solvingStopped_ = false;
  DDS_WorkerStats stats_;
};
