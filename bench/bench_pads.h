#pragma once
// What the pad benchmarks share: a pair section of N tables in one session, every table on
// boards 1..B; one table's pad playing its session against the device server (details, the
// four calls of 1NT P P P and the result of every board, then the check); and the round-trip
// figures. The pads are the tests' PadSimulator, so every wait is bounded.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/json_record.h"
#include "core/match_types.h"
#include "core/text_file.h"
#include "devices/comm_msg.h"
#include "devices/handler/device_handler.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"
#include "tests/devices/pad_simulator.h"

namespace bench {

using SteadyClock = std::chrono::steady_clock;

// Section "A" (id 1) of a new field: `tables` tables in round 1, all on boards 1..`boards`,
// with four player names; each table's pairs are entries of the section. Mitchell lines put
// pair t North-South and pair tables + t East-West at table t, else pairs 2t-1 and 2t. Built
// under the caller's proof of the match's lock.
inline GroupOne_kk* AddPairSection(const MatchLock& held, MatchFile_kk& match, int tables, int boards, int match_type,
                                   int method, bool mitchell_lines) {
  auto owned = std::make_unique<FieldOne_kk>();
  owned->Set_FieldId(held, 1);  // filed in no match yet: any proof covers it
  owned->Set_FieldName(held, "Open");
  owned->Set_MatchType(held, match_type);
  owned->Set_ScoringMethod(held, method);
  FieldOne_kk* field = match.AddField(held, std::move(owned));
  GroupOne_kk* group = field->AddGroup(held, 1, "A", "", "", "");
  for (int e = 1; e <= 2 * tables; ++e)
    group->SignupList(held).AddEntry(held, e)->Set_Members(held, {"N" + std::to_string(e), "S" + std::to_string(e)});
  auto session = std::make_unique<SessionOne_kk>();
  session->Set_RSnum(held, RSnum_kk::FromCode(10));
  SessionOne_kk* filed = group->FileSession(held, std::move(session));
  const std::string range = "1~" + std::to_string(boards);
  for (int t = 1; t <= tables; ++t) {
    const int ns = mitchell_lines ? t : 2 * t - 1;
    const int ew = mitchell_lines ? tables + t : 2 * t;
    TableOne_kk* table = filed->AddTable(held, t, ns, ew, 0, 0, range, match_type);
    for (int seat = 0; seat < 4; ++seat)
      table->Set_PlayerName(held, seat, "P" + std::to_string(t) + "_" + std::to_string(seat));
  }
  return group;
}

// The device handler with each message's handling (entry, match mutex, handler) timed on
// the dispatch thread, in all and by message id.
class TimedDeviceHandler : public WndField_DeviceHandler {
 public:
  using WndField_DeviceHandler::WndField_DeviceHandler;
  void OnDeviceMessage(SocketId socket, const CommMsg_base& msg) override {
    const auto start = SteadyClock::now();
    WndField_DeviceHandler::OnDeviceMessage(socket, msg);
    const auto took = SteadyClock::now() - start;
    if (took > slowest) slowest = took;
    ++handled;
    ById& one = by_id[msg.MsgID()];
    ++one.count;
    one.total += took;
    if (took > one.slowest) one.slowest = took;
  }
  struct ById {
    long count = 0;
    SteadyClock::duration total{0};
    SteadyClock::duration slowest{0};
  };
  // Dispatch thread only; read once the server is stopped.
  SteadyClock::duration slowest{0};
  long handled = 0;
  std::map<int, ById> by_id;
};

struct PadRun {
  std::vector<double> round_trips_ms;
  int failures = 0;
  // When the last board's result went out and when its reply came back.
  SteadyClock::time_point last_result_sent{};
  SteadyClock::time_point last_result_answered{};
};

struct PadSessionPlan {
  int port = 0;
  int recorder = 0;  // the table number when the section has no recorder map
  std::string access_code;
  int boards = 0;
  bool register_first = false;  // 101 and the main screen (111) before the first board
  // The tricks over or under the contract of a board (key "16"); none: board % 3 - 1.
  std::function<int(int board)> result_of;
  // Called on the pad's thread as soon as the last result's reply is in.
  std::function<void()> on_results_in;
  // Called before each request of a board (step 0 its details, 1 to 4 the calls, 5 the
  // result), where a paced pad waits as its players think; none: no wait.
  std::function<void(int board, int step)> pace;
};

// One table's session: for each board its details, four calls and the result, then the check.
inline void PlayPadSession(const PadSessionPlan& plan, PadRun& run) {
  PadSimulator pad(plan.port, plan.recorder, plan.access_code);
  if (!pad.Connected()) {
    ++run.failures;
    return;
  }
  run.round_trips_ms.reserve(static_cast<std::size_t>(plan.boards) * 6 + 3);
  auto ask = [&](const CommMsg_base& request, int expected) {
    const auto start = SteadyClock::now();
    const CommMsg_base reply = pad.Ask(request);
    const auto end = SteadyClock::now();
    run.round_trips_ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    if (expected != 0 && reply.MsgID() != expected) ++run.failures;
    return std::make_pair(start, end);
  };
  if (plan.register_first) {
    ask(pad.Request(101), 101);
    ask(pad.Request(111), 0);
  }
  auto think = [&](int board, int step) {
    if (plan.pace) plan.pace(board, step);
  };
  for (int board = 1; board <= plan.boards; ++board) {
    think(board, 0);
    CommMsg_base details = pad.Request(131);
    Json_SetInt(details, "25", board);
    ask(details, 131);
    int step = 0;
    for (int code : {36, 67, 67, 67}) {
      think(board, ++step);
      CommMsg_base call = pad.Request(151);
      Json_SetInt(call, "25", board);
      Json_SetInt(call, "27", code);
      ask(call, 151);
    }
    think(board, 5);
    CommMsg_base input = pad.Request(141);
    Json::Value record(Json::objectValue);
    record["3"] = board;
    record["11"] = 36;
    record["13"] = 0;
    record["15"] = 49;
    record["16"] = plan.result_of ? plan.result_of(board) : board % 3 - 1;
    Json_SetMember(input, "85", record);
    const bool last = board == plan.boards;
    const auto [sent, answered] = ask(input, last ? 115 : 111);
    if (last) {
      run.last_result_sent = sent;
      run.last_result_answered = answered;
      if (plan.on_results_in) plan.on_results_in();
    }
  }
  ask(pad.Request(115), kMsgID_Notice);
}

// Round trips of many pads, sorted, with quantiles.
struct RoundTrips {
  std::vector<double> ms;
  int failures = 0;

  void Add(const PadRun& run) {
    ms.insert(ms.end(), run.round_trips_ms.begin(), run.round_trips_ms.end());
    failures += run.failures;
  }
  void Sort() { std::sort(ms.begin(), ms.end()); }
  // Call Sort first.
  double At(double q) const { return ms.empty() ? 0.0 : ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))]; }
  double Max() const { return ms.empty() ? 0.0 : ms.back(); }
};

// A busy thread on every core while it lives: the machine loaded.
class Load {
 public:
  Load() {
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
      busy_.emplace_back([this] {
        volatile unsigned long spin = 0;
        while (!stop_.load(std::memory_order_relaxed)) spin = spin + 1;
      });
  }
  ~Load() {
    stop_.store(true);
    for (std::thread& t : busy_) t.join();
  }
  Load(const Load&) = delete;
  Load& operator=(const Load&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> busy_;
};

// The disk's own synced append, every `period` until stopped, in a folder of its own: a line
// appended to a log and its copy and synced, as a pad's log lines are (File_AppendEach), each
// time kept, so a run's replies stand beside the disk's own figures of the same moments.
class DiskAppendFloor {
 public:
  DiskAppendFloor(const std::filesystem::path& folder, std::chrono::milliseconds period) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    thread_ = std::thread([this, folder, period] {
      const std::string line(120, 'x');
      std::size_t size = 0;
      while (!stop_.load()) {
        const SteadyClock::time_point start = SteadyClock::now();
        FileAppend appends[2] = {{(folder / "log").string(), size, line}, {(folder / "log_back").string(), size, line}};
        File_AppendEach(appends);
        size += line.size();
        if (appends[0].result != FileAppendResult::Ok || appends[1].result != FileAppendResult::Ok) ++failed;
        times.ms.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count());
        std::this_thread::sleep_until(start + period);
      }
    });
  }
  ~DiskAppendFloor() { Stop(); }
  DiskAppendFloor(const DiskAppendFloor&) = delete;
  DiskAppendFloor& operator=(const DiskAppendFloor&) = delete;
  // Then `times` is sorted and may be read.
  void Stop() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
    times.Sort();
  }
  RoundTrips times;
  int failed = 0;

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The machine's load average over the last minute.
inline std::string LoadAverage() {
  std::ifstream loadavg("/proc/loadavg");
  std::string one;
  loadavg >> one;
  return one;
}

// Replies beside the disk's own synced append of the same run: quantiles of both, and the
// goal (the replies' p99 within `times` the disk's and under `ceiling_ms`) met or not.
inline void ReportBesideDisk(const char* what, const RoundTrips& replies, const RoundTrips& disk, double times,
                             double ceiling_ms) {
  const double ratio = disk.At(0.99) > 0 ? replies.At(0.99) / disk.At(0.99) : 0.0;
  std::printf("%s: %zu replies, median %.1f ms, p90 %.1f ms, p99 %.1f ms, slowest %.1f ms, %d failed\n", what,
              replies.ms.size(), replies.At(0.5), replies.At(0.9), replies.At(0.99), replies.Max(), replies.failures);
  std::printf("  the disk's own synced append beside it (%zu, log and copy): median %.1f ms, p99 %.1f ms, slowest "
              "%.1f ms\n",
              disk.ms.size(), disk.At(0.5), disk.At(0.99), disk.Max());
  std::printf("  replies' p99 = %.2f x the disk's p99 (goal: within %.0f x and under %.0f ms): %s\n", ratio, times,
              ceiling_ms, ratio <= times && replies.At(0.99) < ceiling_ms ? "met" : "NOT met");
}

}  // namespace bench
