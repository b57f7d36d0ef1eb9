#pragma once
// A director's log set up beside a match for a test or a benchmark, and read back: written
// through the log's own journal (its one writer), read as an opening reads it.
#include <string>

#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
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
