#include "devices/handler/td_log_updates.h"

#include "core/time_value.h"
#include "model/match_file_io.h"
#include "model/match_root.h"
#include "model/td_log.h"

namespace {

// A failed save leaves the file as it was; the log in memory keeps the change.
void SaveLog(const MatchFile_kk* match, Log_TD_list& log) {
  if (match == nullptr) return;
  const std::string failure = SideFile_TDLog(*match, log, true);
  (void)failure;
}

}  // namespace

void WndField_TDLog_Add(const MatchFile_kk* match, Log_TD_list& log, int section_id, int round_session_code,
                        int table, int kind, const std::string& boards, const std::string& text) {
  log.Add(section_id, round_session_code, table, kind, boards, text, Time_Now());
  SaveLog(match, log);
}

void WndField_TDLog_DropSession(const MatchFile_kk* match, Log_TD_list& log, int section_id,
                                int round_session_code) {
  log.Collect_byKey(section_id, round_session_code);
  SaveLog(match, log);
}
