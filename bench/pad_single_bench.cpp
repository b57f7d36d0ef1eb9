// A club session on single pads: N simulated pads on 127.0.0.1, one per table of an N-table pair
// section, each opening, bidding (1NT P P P) and entering every board and then confirming its
// check, against the real device server and handlers with the bidding-time and director's-log
// side files written beside the match. Reports messages per second, the slowest handling of a
// message (entry, match mutex and handler) and the round trips seen by the pads.
// Usage: pad_single_bench [--benchmark_filter=...]   (arguments: pads, boards per pad)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/json_record.h"
#include "core/match_types.h"
#include "devices/device_server.h"
#include "devices/handler/device_handler.h"
#include "devices/handler/device_handler_host.h"
#include "devices/handler/pad_single.h"
#include "devices/net_setting.h"
#include "model/bid_use_time.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "model/td_log.h"
#include "bench/bench_pads.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr char kCode[] = "Abcd";

class BenchHost : public DeviceHandler_Host {
 public:
  FieldList_kk& Match() override { return match; }
  int LanguageIndex() const override { return 1; }
  void SetStatusText(const std::string&) override {}
  void ShowNoticeWithVersion(const std::string&) override {}
  Log_TD_list* TDLog() override { return &td_log; }
  BidUseTime_list* BidUseTimes() override { return &bid_times; }
  const MatchFile_kk* OpenMatchFile() override { return &match; }
  // The bench times the handlers, not the disk.
  void AfterMatchSaved(std::function<void(bool saved)> then) override { then(true); }

  MatchFile_kk match;
  OwnerMutex& mutex = match.Mutex();
  Log_TD_list td_log;
  BidUseTime_list bid_times;
};

void BM_SinglePadSession(benchmark::State& state) {
  const int pads = static_cast<int>(state.range(0));
  const int boards = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    const auto dir = std::filesystem::temp_directory_path() / ("pad_single_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Net_setting_vx settings;
    settings.Set_AccessCode(kCode);
    BenchHost host;
    const std::string path = (dir / "bench.bri").string();
    {
      // Built before the device server's threads can lock it.
      const MatchLock built = MatchLock::ForUnshared(host.match);
      host.match.Set_FilePath(built, std::u16string(path.begin(), path.end()));
      bench::AddPairSection(built, host.match, pads, boards, MatchType_PairSwiss, ScoringMethod_MatchPoints, false);
    }
    bench::TimedDeviceHandler handler(host, &settings);
    WndField_PadSingle single(handler);
    single.RegisterHandlers();
    handler.SetDeviceServer(std::make_unique<CIOCPclass2016BC>());
    if (handler.DeviceServer()->Start(0, &handler, "127.0.0.1") != 1) {
      state.SkipWithError("the device server did not start");
      return;
    }
    const int port = handler.DeviceServer()->Port();
    std::vector<bench::PadRun> runs(static_cast<std::size_t>(pads));
    std::vector<std::thread> threads;
    threads.reserve(runs.size());
    state.ResumeTiming();

    const auto start = SteadyClock::now();
    for (int p = 0; p < pads; ++p) {
      bench::PadSessionPlan plan;
      plan.port = port;
      plan.recorder = p + 1;
      plan.access_code = kCode;
      plan.boards = boards;
      threads.emplace_back(bench::PlayPadSession, plan, std::ref(runs[static_cast<std::size_t>(p)]));
    }
    for (auto& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();

    state.PauseTiming();
    handler.DeviceServer()->Stop();  // the dispatch thread is done with the handling times
    bench::RoundTrips trips;
    for (const auto& run : runs) trips.Add(run);
    trips.Sort();
    state.counters["msgs"] = static_cast<double>(trips.ms.size());
    state.counters["msgs_per_s"] = static_cast<double>(trips.ms.size()) / seconds;
    state.counters["rtt_p50_ms"] = trips.At(0.50);
    state.counters["rtt_p99_ms"] = trips.At(0.99);
    state.counters["rtt_max_ms"] = trips.Max();
    state.counters["slowest_handling_ms"] = std::chrono::duration<double, std::milli>(handler.slowest).count();
    state.counters["handled"] = static_cast<double>(handler.handled);
    state.counters["failures"] = trips.failures;
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_SinglePadSession)->Args({200, 24})->Args({40, 24})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
