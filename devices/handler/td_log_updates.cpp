/*
 * Adds entries to the director's log and drops those of a round/session, attaching the log's
 * journal before either change. Dropping first files the round's entries at table 0 again under
 * the section, then removes everything under the round.
 */
#include "devices/handler/td_log_updates.h"

#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "model/match_file_io.h"
#include "model/match_root.h"
#include "model/td_log.h"

namespace {

// The log is written beside the open match file.
void Journal(const MatchFile_kk* match, Log_TD_list& log) {
  // Without a match or a file path there is no place for a journal, and the log changes in memory
  // only.
  if (match == nullptr || match->Get_FilePath().empty()) return;
  log.EnsureJournal(SideFile_TDLogPath(Wide_ToUtf8(match->Get_FilePath())));
}

}  // namespace

void WndField_TDLog_Add(const MatchFile_kk* match, Log_TD_list& log, int section_id, int round_session_code,
                        int table, int kind, const std::string& boards, const std::string& text, TimeValue time) {
  Journal(match, log);
  log.Add(section_id, round_session_code, table, kind, boards, text, time);
}

void WndField_TDLog_DropSession(const MatchFile_kk* match, Log_TD_list& log, int section_id,
                                int round_session_code) {
  Journal(match, log);
  // When the section's own entries are being dropped, filing them again would add them under the
  // very key about to be removed.
  if (round_session_code != TDLog_SectionCode) {
    const auto at_no_table = log.Entries().find(Log_TD_list::KeyText(section_id, round_session_code, 0));
    if (at_no_table != log.Entries().end()) {
      // A copy, because log.Add changes the log this list belongs to while the loop runs.
      const Log_TD_list::EntryList kept = at_no_table->second;
      for (const Log_TD_list::Log_TD_one& e : kept)
        log.Add(section_id, TDLog_SectionCode, 0, e.Get_LogKind(), e.Get_LogBoards(), e.Get_LogText(), e.Get_LogTime());
    }
  }
  // Must come last: once the round's entries are gone, those at table 0 can no longer be carried
  // over.
  log.Collect_byKey(section_id, round_session_code);
}
