// The director's log with 10,000 entries against an empty one: one entry added the way a
// pad's change adds it (under the match mutex) and then written to the log and its copy
// (with the mutex free). Reports the time the mutex is held and the time of the write; both
// should not grow with the log.
// Usage: td_log_bench [--benchmark_filter=...]   (argument: entries already in the log)
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <unistd.h>

#include "core/owner_mutex.h"
#include "core/time_value.h"
#include "devices/handler/td_log_updates.h"
#include "model/match_file_io.h"
#include "model/match_root.h"
#include "model/td_log.h"
#include "model/td_log_file.h"
#include "tests/model/td_log_files.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

void BM_TDLogEntry(benchmark::State& state) {
  const int existing = static_cast<int>(state.range(0));
  const auto dir = std::filesystem::temp_directory_path() / ("td_log_bench_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  MatchFile_kk match;
  const std::string path = (dir / "bench.dbx").string();
  Log_TD_list log;
  {
    const MatchLock lock(match);
    match.Set_FilePath(lock, std::u16string(path.begin(), path.end()));
    for (int i = 0; i < existing; ++i)
      log.Add(1, 10, 1 + i % 40, TDLog_PadChange, std::to_string(1 + i % 28),
              "Changed at a pad: N 3NT = to N 3NT +1", Time_Now());
  }
  if (!TDLogFiles_Write(match, log).empty()) state.SkipWithError("the log could not be written");
  double held_us = 0;
  double written_us = 0;
  for (auto _ : state) {
    const auto start = SteadyClock::now();
    {
      const MatchLock lock(match);
      WndField_TDLog_Add(&match, log, 1, 10, 7, TDLog_PadChange, "5", "Changed at a pad: S 4H -1 to S 4H =");
    }
    const auto unlocked = SteadyClock::now();
    if (!TDLog_Flush(match, log).empty()) state.SkipWithError("the entry could not be written");
    const auto done = SteadyClock::now();
    held_us += std::chrono::duration<double, std::micro>(unlocked - start).count();
    written_us += std::chrono::duration<double, std::micro>(done - unlocked).count();
  }
  state.counters["mutex_held_us"] = benchmark::Counter(held_us, benchmark::Counter::kAvgIterations);
  state.counters["write_us"] = benchmark::Counter(written_us, benchmark::Counter::kAvgIterations);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TDLogEntry)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
