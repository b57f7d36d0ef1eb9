#pragma once
// The two changes of the director's log made from outside the log view: an entry added (pads'
// director notes and changes, the contract-and-result entry window) and the entries of one
// round/session dropped (section menu). The callers hold the match mutex; the change waits in
// the log's journal, which they flush once the mutex is free (TDLog_Flush), so the file is
// appended to, never rewritten for an entry, and never while the match waits.
#include <string>

class HistoryOne_newkk;
class Log_TD_list;
class MatchFile_kk;

// A result as the director's log shows it in `language`: the declarer in the reader's words, the
// contract, the tricks and the lead ("南 4S -1 HA"); empty without a result. The log is a page:
// its words never reach a pad.
std::string TDLog_ResultText(const HistoryOne_newkk& result, int scoring_method, int language);

// `match` null (no file open): the log changes and nothing is written.
void WndField_TDLog_Add(const MatchFile_kk* match, Log_TD_list& log, int section_id, int round_session_code,
                        int table, int kind, const std::string& boards, const std::string& text);
void WndField_TDLog_DropSession(const MatchFile_kk* match, Log_TD_list& log, int section_id, int round_session_code);
