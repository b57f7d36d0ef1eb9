// Opening a match whose director's log holds many entries, and showing the log of the round
// that holds them all: the log read from its files (and its journal attached), the same with a
// line of the log damaged (the log mended and both files written anew), the round's entries
// sorted by time, and the rows of the log view built whole. Each step is timed alone, with the
// process's resident memory after the read.
// Usage: td_log_view_bench [entries]   (default 200,000; the time zone is the environment's TZ)
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "model/match_file_io.h"
#include "model/match_root.h"
#include "model/td_log.h"
#include "sheets/round_analysis.h"
#include "td_log_bench_data.h"
#include "tests/model/td_log_files.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

double SecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// The processor time the process has had (all its threads), in seconds.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}


}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 200000;
  const auto dir = std::filesystem::temp_directory_path() / ("td_log_view_bench_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "bench.dbx").string();
  MatchFile_kk match;
  {
    const MatchLock lock(match);
    match.Set_FilePath(lock, std::u16string(path.begin(), path.end()));
  }
  if (!Bench_WriteLongLog(match, count).empty()) {
    std::fprintf(stderr, "the log could not be written\n");
    return 1;
  }
  const double before = Bench_ResidentMb();
  Log_TD_list log;
  auto at = SteadyClock::now();
  double cpu = CpuSeconds();
  const std::string notice = TDLogFiles_Read(match, log);
  const double read = SecondsSince(at);
  const double read_cpu = CpuSeconds() - cpu;
  const double after = Bench_ResidentMb();
  double repaired = 0;
  double repaired_cpu = 0;
  std::string repair_notice;
  {
    // One line in the middle of the log changed: the log is mended from its copy and written anew.
    const std::string log_path = path + ".TD_log1";
    std::fstream file(log_path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(std::filesystem::file_size(log_path) / 2));
    file.put('#');
    file.close();
    Log_TD_list mended;
    at = SteadyClock::now();
    cpu = CpuSeconds();
    repair_notice = TDLogFiles_Read(match, mended);
    repaired = SecondsSince(at);
    repaired_cpu = CpuSeconds() - cpu;
  }
  at = SteadyClock::now();
  cpu = CpuSeconds();
  const Log_TD_list::EntryList entries = log.Entries_forRound(1, 10);
  const double sorted = SecondsSince(at);
  const double sorted_cpu = CpuSeconds() - cpu;
  at = SteadyClock::now();
  const SheetGridContent sheet = LogTD_BuildContent("Director's log", entries, false, Lang_English);
  const double built = SecondsSince(at);
  std::printf("%d entries (%zu rows shown%s): log read %.2f s (%.2f s of processor), log repaired %.2f s (%.2f s)%s, "
              "round's entries sorted %.2f s (%.2f s), rows built whole %.2f s; %lld conversions searched the zone; "
              "memory %.0f MB before the read, %.0f MB after\n",
              count, sheet.grid.Rows().size(), notice.empty() ? "" : ", with a notice", read, read_cpu, repaired,
              repaired_cpu, repair_notice.empty() ? " (no repair!)" : "", sorted, sorted_cpu, built,
              static_cast<long long>(Time_ZoneSearches()), before, after);
  std::filesystem::remove_all(dir);
  return 0;
}
