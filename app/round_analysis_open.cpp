/*
 * Opens three views for a round: board contrast, the director's log and the match schedule. Each
 * function copies what it needs out of the match under MatchLock, releases the lock, and only then
 * hides the main views and fills the target window. Pointers into the match stay inside the locked
 * block; only the collected values leave it.
 */
#include "app/round_analysis_open.h"

#include <mutex>
#include <string>
#include <utility>

#include "app/core/match_window_texts.h"
#include "app/desktop_wnd.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "platform/prompt.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/section_queries.h"
#include "model/session.h"
#include "sheets/round_analysis.h"
#include "sheets/ui/round_analysis_windows.h"

namespace {

// Writes `section` only when the id is found, so callers start it at null; pass null when just the
// field is wanted. Both results point into the match and are used only while its lock is held.
FieldOne_kk* FieldOfSection(FieldList_kk& match, int section_id, GroupOne_kk** section) {
  for (const auto& field : match.Fields()) {
    if (GroupOne_kk* group = field->FindGroup_byId(section_id)) {
      if (section != nullptr) *section = group;
      return field.get();
    }
  }
  return nullptr;
}

}  // namespace

bool RoundAnalysis_OpenBoardContrast(DesktopWnd_kkSvr& desktop, int section_id, const RSnum_kk& node) {
  WndField_vx& core = desktop.FieldWnd();
  const int language = desktop.Language();
  BoardContrast_Collected data;
  {
    const MatchLock lock(core.Match());
    // Recalculated under the same lock as the collecting below, so no other holder of the lock can
    // change the match in between.
    core.RecalcFields(lock, false, 0, nullptr, 0);
    GroupOne_kk* section = nullptr;
    FieldOne_kk* field = FieldOfSection(core.Match(), section_id, &section);
    // A field found means `section` was set too, which the dereference below needs. Leaving here
    // keeps the main views as they were.
    if (field == nullptr) return false;
    data = BoardContrast_Collect(*field, *section, node, language);
  }
  desktop.ShowMainViews(false);
  desktop.View_BoardContrast()->SetPlace(data.place);
  desktop.View_BoardContrast()->Fill(0, &data.rows, data.match_type, data.game_type, &data.deals);
  return true;
}

void RoundAnalysis_OpenLogTD(DesktopWnd_kkSvr& desktop, int section_id, const RSnum_kk& node) {
  WndField_vx& core = desktop.FieldWnd();
  const int language = desktop.Language();
  // Until the log is read the view would miss entries: the director is told so.
  if (core.LogLoading()) {
    desktop.WindowPrompt().ShowMessage(Text_SelectLanguage(MatchWndText_LogLoading, language));
    return;
  }
  Log_TD_list::EntryList entries;
  bool two_rooms = false;
  std::string title;
  {
    const MatchLock lock(core.Match());
    // Entries are looked up by section id and round code, without needing the section itself. If
    // the section is gone the log still opens, with empty title parts and two_rooms false.
    entries = core.TDLog().Entries_forRoundView(section_id, node.Code());
    GroupOne_kk* section = nullptr;
    const FieldOne_kk* field = FieldOfSection(core.Match(), section_id, &section);
    if (field != nullptr) two_rooms = MatchType_IsTeamMatch(field->Get_MatchType());
    const SessionOne_kk* session = section != nullptr ? section->FindSession(node) : nullptr;
    title = SheetTitle_Compose(field != nullptr ? field->Get_FieldName() : std::string(),
                               section != nullptr ? section->Get_GroupName() : std::string(),
                               session != nullptr ? session->RoundSessionText(language) : std::string(),
                               Text_SelectLanguage(kText_DirectorsLog, language));
  }
  desktop.ShowMainViews(false);
  desktop.View_Log_TD()->Fill(title, std::move(entries), two_rooms);
}

bool RoundAnalysis_OpenMatchSchedule(DesktopWnd_kkSvr& desktop, int field_section_id,
                                     const std::vector<int>& section_numbers, const RSnum_kk& cursor,
                                     bool last_round, bool direction, MatchSchedule_FillTarget* target) {
  WndField_vx& core = desktop.FieldWnd();
  const int language = desktop.Language();
  MatchSchedule_Collected data;
  {
    const MatchLock lock(core.Match());
    const FieldOne_kk* field = FieldOfSection(core.Match(), field_section_id, nullptr);
    if (field == nullptr) return false;
    data = MatchSchedule_Collect(*field, section_numbers, cursor, last_round, language);
  }
  // A target given by the caller wins; otherwise the desktop's own schedule window is used. The
  // cast gives null for a window of another kind, and the function then returns before the main
  // views are hidden.
  if (target == nullptr) target = dynamic_cast<MatchSchedule_FillTarget*>(desktop.ViewWnd(SheetId_MatchSchedule));
  if (target == nullptr) return false;
  desktop.ShowMainViews(false);
  // The title reads the lines' section names: build it before the lines are moved out.
  if (direction) {
    const std::string title = TableDirectionSheet_Title(data, language);
    target->Fill_TableDirection(title, std::move(data.direction), data.match_type);
  } else {
    const std::string title = VersusSheet_Title(data, cursor, language);
    target->Fill_VersusSheet(title, std::move(data.versus), data.match_type);
  }
  return true;
}
