#pragma once
// A director's log set up beside a match for a test or a benchmark, and read back: written
// through the log's own journal (its one writer), read as an opening reads it.
#include <string>

#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "model/match_file_io.h"
#include "model/match_root.h"
#include "model/td_log.h"
#include "model/td_log_file.h"

// Both files written whole from `log`, which goes on writing to them; "" or the failure.
// Nothing without a match file.
inline std::string TDLogFiles_Write(const MatchFile_kk& match, Log_TD_list& log) {
  const std::string match_path = Wide_ToUtf8(match.Get_FilePath());
  if (match_path.empty()) return {};
  log.EnsureJournal(SideFile_TDLogPath(match_path));
  const std::shared_ptr<TDLog_Journal> journal = log.Journal();
  if (!journal) return {};
  log.RewriteFiles();
  return journal->Flush();
}

// The log of the match's files in place of `log`, as an opening reads and mends it: "" or the
// notice of a damaged log. Nothing without a match file.
inline std::string TDLogFiles_Read(const MatchFile_kk& match, Log_TD_list& log) {
  const std::string match_path = Wide_ToUtf8(match.Get_FilePath());
  if (match_path.empty()) return {};
  Log_TD_list fresh;
  fresh.BeginLoad(SideFile_TDLogPath(match_path));
  TDLog_OpenRead read(fresh.Journal());
  read.Run();
  const std::string notice = read.Take(match, fresh);
  const MatchLock lock(match);
  log = std::move(fresh);
  return notice;
}

// A long log beside the match at `match_path`: `entries` changes made at the program, at tables
// 1..4 on boards 1..`boards` in turn, one a second from 28 March 2026 09:00; "" or the failure.
inline std::string TDLogFiles_WriteLong(const std::string& match_path, int entries, int boards) {
  MatchFile_kk beside;
  {
    const MatchLock lock(beside);
    beside.Set_FilePath(lock, Utf8_ToWide(match_path));
  }
  Log_TD_list log;
  TimeValue start;
  Time_FromFields(start, 2026, 3, 28, 9, 0, 0);
  for (int i = 0; i < entries; ++i)
    log.Add(1, 10, 1 + i % 4, TDLog_ServerChange, std::to_string(1 + i % boards), "改为 N 3NT||Changed to N 3NT||<其它>",
            Time_AddSpan(start, i));
  return TDLogFiles_Write(beside, log);
}
