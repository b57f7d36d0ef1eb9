// 200 single pads sending result changes at 100 a second in all, against the main match window's
// core as the program runs it (device server, pad handler, grouped saves, director's log, the
// window's turns and its timer's tick): every change of a complete result is a line of the log,
// so each reply waits for the match file's save and the log's lines on disk. Beside them, the
// disk's own synced append (a line to a log and its copy, every 100 ms in a folder of its own),
// timed in the same run. Reports each reply's quantiles against the disk's, its wait for the
// grouped save, and how many saves of the match file served how many replies.
// Goal: the replies' p99 within 3 times the disk's own p99 and under 0.25 s.
//   pad_log_load_bench [seconds=30] [pads=200] [--load: a busy thread on every core]
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/core/field_tree.h"
#include "app/core/match_device_host.h"
#include "app/core/match_window_core.h"
#include "bench_pads.h"
#include "bench_window.h"
#include "core/data_folder.h"
#include "core/owner_mutex.h"
#include "core/text_file.h"
#include "devices/device_server.h"
#include "devices/handler/pad_single.h"
#include "devices/net_setting.h"
#include "model/bid_use_time.h"
#include "model/match_file_io.h"
#include "model/match_root.h"
#include "platform/program_asks.h"
#include "platform/prompt.h"
#include "td_log_bench_data.h"
#include "tests/devices/handler/pad_result_input.h"

namespace {

using bench::SteadyClock;
constexpr char kCode[] = "Abcd";
constexpr int kBoards = 24;
constexpr auto kPerPad = std::chrono::milliseconds(2000);  // 200 pads: 100 changes a second

// The window's device host, timing each reply's wait for the grouped save of the match file
// (from the call to the save's answer).
class TimedSaveHost : public MatchWindowCore_DeviceHost {
 public:
  using MatchWindowCore_DeviceHost::MatchWindowCore_DeviceHost;
  void AfterMatchSaved(std::function<void(bool saved)> then) override {
    const SteadyClock::time_point sent_at = SteadyClock::now();
    MatchWindowCore_DeviceHost::AfterMatchSaved([this, sent_at, then = std::move(then)](bool saved) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        waits.ms.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - sent_at).count());
      }
      then(saved);
    });
  }
  bench::RoundTrips Waits() {
    std::lock_guard<std::mutex> lock(mutex_);
    bench::RoundTrips sorted = waits;
    sorted.Sort();
    return sorted;
  }

 private:
  std::mutex mutex_;
  bench::RoundTrips waits;
};

using BenchWindow = bench::PadWindow<TimedSaveHost>;

// A match of one pairs section of `tables` tables on boards 1..kBoards at `path`, with a log of
// 2,000 entries beside it.
bool WriteMatchAndLog(const std::string& path, int tables) {
  MatchFile_kk match;
  {
    const MatchLock lock(match);
    match.Set_FilePath(lock, Utf8_ToWide(path));
    match.Set_MatchName(lock, "bench");
    (void)bench::AddPairSection(lock, match, tables, kBoards, MatchType_MitchellSameBoards, ScoringMethod_MatchPoints,
                                true);
  }
  BidUseTime_list bids;
  if (!MatchFile_Close(match, bids).empty()) return false;
  const MatchLock lock(match);
  match.Set_FilePath(lock, Utf8_ToWide(path));
  return Bench_WriteLongLog(match, 2000).empty();
}

}  // namespace

int main(int argc, char** argv) {
  int seconds = 30;
  int pads = 200;
  bool load = false;
  std::vector<int> numbers;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--load")
      load = true;
    else
      numbers.push_back(std::atoi(argv[i]));
  }
  if (numbers.size() > 0 && numbers[0] > 0) seconds = numbers[0];
  if (numbers.size() > 1 && numbers[1] > 0) pads = numbers[1];

  const auto dir = std::filesystem::temp_directory_path() / ("pad_log_load_bench_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ::setenv(kProgramRootVariable, (dir.string() + "/").c_str(), 1);
  const std::string path = (dir / "bench.dbx").string();
  if (!WriteMatchAndLog(path, pads)) {
    std::fprintf(stderr, "the match or its log could not be written\n");
    return 1;
  }
  std::printf("%d pads, a change every %lld ms each (%.0f a second in all), %d s; load average %s before%s\n", pads,
              static_cast<long long>(kPerPad.count()), pads * 1000.0 / static_cast<double>(kPerPad.count()), seconds,
              bench::LoadAverage().c_str(), load ? ", a busy thread on every core added" : "");

  MatchWindow_Settings settings;
  settings.start_dds_worker = false;
  settings.start_center_publishing = false;
  Net_setting_vx net;
  net.Set_AccessCode(kCode);
  BenchWindow window(settings, net, false);
  if (!window.OpenFileAt(path)) {
    std::fprintf(stderr, "the match did not open\n");
    return 1;
  }
  window.StartThreads();
  const int port = bench::StartPadServer(window.Handler());
  if (port == 0) {
    std::fprintf(stderr, "the device server did not start\n");
    return 1;
  }

  // Every table's first result of board 1, before the timing: the changes after it are logged.
  {
    std::vector<std::thread> first;
    std::atomic<int> refused{0};
    for (int t = 1; t <= pads; ++t)
      first.emplace_back([&, t] {
        PadSimulator pad(port, t, kCode);
        if (pad.Ask(Pad_ResultInput(pad, 1, 0)).MsgID() != 111) refused.fetch_add(1);
      });
    for (std::thread& thread : first) thread.join();
    if (refused.load() > 0) std::printf("%d first results refused\n", refused.load());
  }

  const std::unique_ptr<bench::Load> busy = load ? std::make_unique<bench::Load>() : nullptr;
  const int saves_before = window.GroupSaveCount();
  std::atomic<bool> stop{false};
  std::mutex mutex;
  bench::RoundTrips replies;
  bench::DiskAppendFloor disk(dir / "floor", std::chrono::milliseconds(100));
  const SteadyClock::time_point start = SteadyClock::now();
  std::vector<std::thread> threads;
  for (int t = 1; t <= pads; ++t)
    threads.emplace_back([&, t] {
      PadSimulator pad(port, t, kCode);
      bench::PadRun run;
      // Spread over the period, so the changes come evenly.
      SteadyClock::time_point next = start + kPerPad * (t - 1) / pads;
      for (int tricks = 1; !stop.load(); tricks = (tricks + 1) % 3) {
        std::this_thread::sleep_until(next);
        if (stop.load()) break;
        const SteadyClock::time_point sent = SteadyClock::now();
        if (pad.Ask(Pad_ResultInput(pad, 1, tricks)).MsgID() != 111) ++run.failures;
        run.round_trips_ms.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - sent).count());
        next += kPerPad;
      }
      std::lock_guard<std::mutex> lock(mutex);
      replies.Add(run);
    });
  // The window's loop as the program turns it: a repaint's field tree under the match mutex
  // every 10 ms, the timer's tick (its flush of the log) every second.
  SteadyClock::duration held{0};
  SteadyClock::time_point last_tick = SteadyClock::now();
  while (SteadyClock::now() - start < std::chrono::seconds(seconds)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const SteadyClock::time_point turn = SteadyClock::now();
    {
      const MatchLock lock(window.Match());
      const FieldTree_Layout layout = FieldTree_Build(window.MatchRoot(), 1080, Gdi_Rect{0, 0, 1280, 800});
      (void)FieldTree_Height(layout);
    }
    if (SteadyClock::now() - last_tick >= std::chrono::seconds(1)) {
      window.OnTimerTick();
      last_tick = SteadyClock::now();
    }
    held = std::max(held, SteadyClock::now() - turn);
  }
  stop.store(true);
  for (std::thread& thread : threads) thread.join();
  disk.Stop();
  const int saves = window.GroupSaveCount() - saves_before;
  replies.Sort();
  std::printf("load average %s after\n", bench::LoadAverage().c_str());
  bench::ReportBesideDisk("result changes", replies, disk.times, 3, 250);
  std::printf("  the match file saved %d times (grouped) for %zu replies; the slowest handling on the dispatch "
              "thread %.1f ms, the window's longest turn %.1f ms\n",
              saves, replies.ms.size(),
              std::chrono::duration<double, std::milli>(window.Handler().slowest).count(),
              std::chrono::duration<double, std::milli>(held).count());
  const bench::RoundTrips saves_waited = window.DeviceHost().Waits();
  std::printf("  of a reply, the wait for the grouped save (match file of %.0f KB): median %.1f ms, p99 %.1f ms, "
              "slowest %.1f ms\n",
              static_cast<double>(std::filesystem::file_size(path)) / 1024.0, saves_waited.At(0.5), saves_waited.At(0.99),
              saves_waited.Max());
  window.Handler().SetDeviceServer(nullptr);
  window.CloseFile();
  std::filesystem::remove_all(dir);
  return 0;
}
