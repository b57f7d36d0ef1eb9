#include "devices/handler/td_log_updates.h"

#include "core/bridge_codes.h"
#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "model/board_result.h"
#include "model/match_file_io.h"
#include "model/match_root.h"
#include "model/td_log.h"

namespace {

// The log is written beside the open match file.
void Journal(const MatchFile_kk* match, Log_TD_list& log) {
  if (match == nullptr || match->Get_FilePath().empty()) return;
  log.EnsureJournal(SideFile_TDLogPath(Wide_ToUtf8(match->Get_FilePath())));
}

}  // namespace

std::string TDLog_ResultText(const HistoryOne_newkk& result, int scoring_method, int language) {
  const std::string text = result.Result_PageText(scoring_method, language);
  if (text.empty() || !Card_IsValid(result.Get_Lead())) return text;
  return text + " " + Card_ToText(result.Get_Lead(), false);
}

void WndField_TDLog_Add(const MatchFile_kk* match, Log_TD_list& log, int section_id, int round_session_code,
                        int table, int kind, const std::string& boards, const std::string& text) {
  Journal(match, log);
  log.Add(section_id, round_session_code, table, kind, boards, text, Time_Now());
}

void WndField_TDLog_DropSession(const MatchFile_kk* match, Log_TD_list& log, int section_id,
                                int round_session_code) {
  Journal(match, log);
  log.Collect_byKey(section_id, round_session_code);
}
