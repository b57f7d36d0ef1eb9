#pragma once
// What the director's-log benchmarks share: the process's resident memory, and a long log
// written beside a match file as a session of two days would leave it.
#include <unistd.h>

#include <fstream>
#include <string>

#include "core/time_value.h"
#include "model/match_file_io.h"
#include "model/match_root.h"
#include "model/td_log.h"
#include "tests/model/td_log_files.h"

inline double Bench_ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// `count` entries of section 1, round 1, one every few seconds over two days (so the times of
// the rows differ as a real log's do), written to the log files of `match`; "" or the failure.
inline std::string Bench_WriteLongLog(const MatchFile_kk& match, int count) {
  Log_TD_list written;
  TimeValue start;
  Time_FromFields(start, 2026, 3, 28, 9, 0, 0);
  for (int i = 0; i < count; ++i)
    written.Add(1, 10, 1 + i % 40, i % 2 == 0 ? TDLog_PadChange : TDLog_ServerChange, std::to_string(1 + i % 28),
                "改为 N 3NT +1||Changed to N 3NT +1||<其它>", Time_AddSpan(start, static_cast<int64_t>(i) * 3));
  return TDLogFiles_Write(match, written);
}
