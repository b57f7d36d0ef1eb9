#pragma once
// The two changes of the director's log made from outside the log view: an entry added (pads'
// director notes, the contract-and-result entry window) and the entries of one round/session
// dropped (section menu). Each saves the log's side file at once, so that the file always
// matches the log in memory. The callers hold the match mutex.
#include <string>

class Log_TD_list;
class MatchFile_kk;

// `match` null (no file open): the log changes and nothing is written.
void WndField_TDLog_Add(const MatchFile_kk* match, Log_TD_list& log, int section_id, int round_session_code,
                        int table, int kind, const std::string& boards, const std::string& text);
void WndField_TDLog_DropSession(const MatchFile_kk* match, Log_TD_list& log, int section_id, int round_session_code);
