#pragma once
// The two changes of the director's log made from outside the log view: an entry added (pads'
// director notes and changes, the contract-and-result entry window) and the entries of one
// round/session dropped (section menu). The callers hold the match mutex; the change waits in
// the log's journal, which they flush once the mutex is free (TDLog_Flush), so the file is
// appended to, never rewritten for an entry, and never while the match waits.
#include <string>

#include "core/time_value.h"

class Log_TD_list;
class MatchFile_kk;

// `match` null (no file open): the log changes and nothing is written. `time`: the entry's, now
// unless given.
void WndField_TDLog_Add(const MatchFile_kk* match, Log_TD_list& log, int section_id, int round_session_code,
                        int table, int kind, const std::string& boards, const std::string& text,
                        TimeValue time = Time_Now());
// Drops the entries about the round/session's tables. An entry's score that an older log filed
// under the round at no table is the section's: it is filed under TDLog_SectionCode and stays.
// With TDLog_SectionCode (the section itself deleted) the section's own entries go.
void WndField_TDLog_DropSession(const MatchFile_kk* match, Log_TD_list& log, int section_id, int round_session_code);
