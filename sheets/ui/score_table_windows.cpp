/*
 * Shows score tables gathered from the match, one for a field's section and one for a set of
 * sections, and runs the first table's commands: sorting, averaging, exporting and opening
 * scorecards. Both windows remember what they were last filled with, and an empty field name means
 * to gather that again. The gathered result goes through ShowGathered to SetGridData, whose mode
 * decides between showing the table and merely rebuilding it. A realtime refresh rebuilds first
 * and then publishes to the given addresses.
 */
#include "sheets/ui/score_table_windows.h"

#include <algorithm>

#include "core/match_types.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/typed_number.h"
#include "dialogs/entry_windows.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "dialogs/model/entry_dialogs.h"
#include "dialogs/model/small_dialogs.h"
#include "dialogs/setup_dialogs.h"
#include "platform/prompt.h"
#include "sheets/sheet_texts.h"

namespace {

std::string Lang(const std::string& literal, int language) { return Text_SelectLanguage(literal, language); }

}  // namespace

WndGrid_Match_Scores::WndGrid_Match_Scores()
    : Interface_BridgeWnd_Grid_base(SheetClass_Get("WndGrid_Match_Scores")) {}

// With an empty field name the other three selection arguments are ignored and the stored state is
// used; only show still counts.
void WndGrid_Match_Scores::Fill(const std::string& field_name, const std::string& section_name, int knockout_round,
                                bool crossed, bool show) {
  if (!field_name.empty()) {
    state_.field_name = field_name;
    state_.section_name = section_name;
    state_.knockout_round = knockout_round;
    state_.crossed = crossed;
    // A crossed table starts unsorted. An uncrossed one keeps the sort setting it had.
    if (crossed) state_.sort = false;
  }
  Regather(true, show ? GridData_Show : GridData_RebuildOnly);
}

void WndGrid_Match_Scores::Regather(bool recompute, int mode) {
  // Without a match or a first named Fill there is nothing to gather, so refreshes that come too
  // early do nothing.
  if (match_ == nullptr || state_.field_name.empty()) return;
  const MatchScores_Built built = MatchScores_Gather(*match_, state_, recompute, LanguageIndex());
  if (!built.found) return;  // the field or section is gone: the previous table stays
  // The type is kept for the menu and for the export's selection rows, which are made without
  // gathering the table again.
  match_type_ = built.match_type;
  ShowGathered(built, mode);
}

void WndGrid_Match_Scores::ShowGathered(const MatchScores_Built& built, int mode) {
  const SheetGridContent& c = built.content;
  SetGridData(c.title, c.grid.TemplateRow(), c.grid.Rows(), mode, c.subtitle);
}

void WndGrid_Match_Scores::RebuildForScreens() { Fill("", "", state_.knockout_round, state_.crossed, false); }

// The rebuild must come first, or the screens would be sent the table as it was before the latest
// scores.
void WndGrid_Match_Scores::RefreshRealtime(const std::vector<std::string>& addresses) {
  RebuildForScreens();
  PublishToScreens(addresses, true, true, publish_one_page);
}

void WndGrid_Match_Scores::ExtendGridMenu(PopupMenu_Model* menu, int id) {
  if (menu != nullptr) {
    MatchScores_AppendMenu(*menu, match_type_, state_, LanguageIndex());
    return;
  }
  switch (id) {
    case ScoreMenu_Sort:
      state_.sort = !state_.sort;
      // Sorting is the one command that gathers without recomputing; Fill always asks for a
      // recompute.
      Regather(false, GridData_Show);
      return;
    case ScoreMenu_ShowLast: AskShowLast(); return;
    case ScoreMenu_Average: Average(); return;
    case ScoreMenu_Export:
    case ScoreMenu_ExportCarry:
    case ScoreMenu_ExportRankCarry:
    case ScoreMenu_ExportCrossed: Export(id); return;
    case ScoreMenu_ExportSerpentine: ExportSerpentine(); return;
    default: return;
  }
}

void WndGrid_Match_Scores::AskShowLast() {
  Sheet_DesktopServices* desktop = Desktop();
  if (desktop == nullptr) return;
  const int language = LanguageIndex();
  const std::string caption = Lang("请输入部分显示的列数 ||Please enter the number[cn:请输入部分显示的列数]||<其它>", language);
  // A count outside 0 to 100 is refused naming the range, never made 0.
  TypedValue_Ask(desktop->Asker(), TypedRead_IntIn(0, MatchScores_MaxShowLast), caption, "0-100",
                 std::to_string(state_.show_last), language, TypedKeeps::OldValue)
      .Either(
          [&](int typed) {
            // The new count must be in the state before Fill, which gathers from it. The callback
            // runs for an accepted number; the empty one beside it leaves the old count.
            state_.show_last = typed;
            Fill("", "", 0, false, false);
          },
          [] {});
}

// Works on the entries' own scores and changes nothing in the match. No scores, or too few for a
// valid count, end in a message before any question is asked.
void WndGrid_Match_Scores::Average() {
  if (match_ == nullptr) return;
  const std::vector<int> scores = MatchScores_OwnScores(*match_, state_);
  if (scores.empty()) {
    WindowPrompt().ShowMessage(Lang(ScoreText_NoEntries, LanguageIndex()));
    return;
  }
  Sheet_DesktopServices* desktop = Desktop();
  if (desktop == nullptr) return;
  const int language = LanguageIndex();
  // Fewer than 2, or not fewer than the entries, is refused naming the range the table allows;
  // the question states that range and proposes a count within it.
  const int most = static_cast<int>(scores.size()) - 1;
  if (most < 2) {
    WindowPrompt().ShowMessage(MatchScores_AverageText(scores, 0, language));
    return;
  }
  TypedValue_Ask(desktop->Asker(), TypedRead_IntIn(2, most),
                 Lang("请输入个数||Please enter the number[cn:请输入个数]||<其它>", language),
                 "2-" + std::to_string(most), std::to_string(std::min(8, most)), language, TypedKeeps::Nothing)
      .Either(
          [&](int count) {
            bool refused = false;
            const std::string text = MatchScores_AverageText(scores, count, language, &refused);
            // The average stays on show beside the table while the director reads it.
            if (refused)
              WindowPrompt().ShowMessage(text);
            else
              NoticeWindow_ShowNotice("", text, false, language);
          },
          [] {});
}

// Runs in steps: pick the entries, ask for a percentage if the export carries points, gather the
// text, show it. Cancelling either of the first two ends the export with no text made.
void WndGrid_Match_Scores::Export(int id) {
  if (match_ == nullptr) return;
  const int language = LanguageIndex();
  CDlgSignupList_Selected select;
  select.Set_Language(language);
  select.title = Lang("选择要导出的报名||Select the entries to export[cn:选择要导出的报名]||<其它>", language);
  select.heading = Lang(kText_SignupRankHeading, language);
  select.rows = MatchScores_SelectionRows(*match_, state_, match_type_, language);
  // The director exports the whole table unless they untick some; an empty selection still
  // exports every entry.
  select.all_checked = true;
  if (!RunDialog(select, this)) return;
  // Stays 0 for the exports that carry no points, which skip the question.
  double percent = 0;
  if (id == ScoreMenu_ExportCarry || id == ScoreMenu_ExportRankCarry) {
    Sheet_DesktopServices* desktop = Desktop();
    if (desktop == nullptr) return;
    const std::string caption = Lang("输入带分百分比||Input the percentage with points[cn:输入带分百分比]||<其它>", language);
    ScoreHundredths typed = 0;
    if (!TypedValue_Ask(desktop->Asker(), TypedRead_Hundredths(), caption, "", "100.0", language, TypedKeeps::Nothing).Into(typed)) return;
    // The typed value counts hundredths, so 1250 becomes 12.5; dividing by 100.0 rather than 100
    // keeps the fraction.
    percent = typed / 100.0;
  }
  // Filled by the gather call as a second result, so it can go to the dialog's side text only
  // after that call.
  std::string numbers;
  const std::string text =
      MatchScores_GatherExport(*match_, state_, MatchScores_ExportMode(id), select.result, percent, numbers);
  // The list dialog is reused to present the result: importing is switched off and the section's
  // name is proposed for the file.
  CDlgSignupList_Import dialog;
  dialog.Set_Language(language);
  dialog.Set_ImportAllowed(false);
  dialog.Set_ListText(text);
  dialog.Set_SideText(numbers);
  dialog.Set_DefaultFileName(state_.section_name);
  (void)RunDialog(dialog, this);
}

void WndGrid_Match_Scores::ExportSerpentine() {
  if (match_ == nullptr) return;
  DlgExport_serpentine dialog;
  dialog.Set_Language(LanguageIndex());
  // The text is gathered in full before the dialog opens, so the dialog works on a copy and not on
  // the match.
  dialog.source_text = MatchScores_GatherSerpentine(*match_, state_);
  RunDialog(dialog, this);
}

// The click's id decides what its numbers mean, so the cells and this switch must agree on their
// order; the grid position is not used.
void WndGrid_Match_Scores::OnCellClick(int, int, const Info_OnClick& click) {
  if (match_ == nullptr) return;
  switch (click.Get_ID()) {
    case ScoreClick_TeamTable:
      match_->ShowTeamScorecard(click.Get_Text(), click.Get_First(), click.Get_Second(), click.Get_Third());
      return;
    case ScoreClick_EntrySession:
      // Two values are packed into the first number: 23 is passed on as 2 and 3. The second of
      // them therefore has to be a single digit.
      match_->ShowPairScorecard(click.Get_Text(), click.Get_Second(), click.Get_First() / 10, click.Get_First() % 10);
      return;
    // Here the entry comes from the first number, not the second as in the case above, and the
    // zeros select no single session.
    case ScoreClick_EntryAll: match_->ShowPairScorecard(click.Get_Text(), click.Get_First(), 0, 0); return;
    default: return;
  }
}

WndGrid_Match_Scores_Realtime::WndGrid_Match_Scores_Realtime()
    : Interface_BridgeWnd_Grid_base(SheetClass_Get("WndGrid_Match_Scores_Realtime")) {}

void WndGrid_Match_Scores_Realtime::Fill(const std::string& field_name, const std::vector<int>& section_ids,
                                         bool show) {
  if (!field_name.empty()) {
    field_name_ = field_name;
    section_ids_ = section_ids;
  }
  // The key is stored before this check, so a window filled before it has a match can be gathered
  // later with an empty name.
  if (match_ == nullptr || field_name_.empty()) return;
  const MatchScores_Built built = RealtimeScores_Gather(*match_, field_name_, section_ids_, LanguageIndex());
  // A failed lookup leaves the previous table in place.
  if (!built.found) return;
  ShowGathered(built, show ? GridData_Show : GridData_RebuildOnly);
}

// Two section lists count as the same when IntList_ToRangeText writes them alike; the field name
// must match exactly.
bool WndGrid_Match_Scores_Realtime::IsSameKey(const std::string& field_name, const std::vector<int>& section_ids) const {
  return field_name_ == field_name && IntList_ToRangeText(section_ids_) == IntList_ToRangeText(section_ids);
}

void WndGrid_Match_Scores_Realtime::ShowGathered(const MatchScores_Built& built, int mode) {
  const SheetGridContent& c = built.content;
  SetGridData(c.title, c.grid.TemplateRow(), c.grid.Rows(), mode, c.subtitle);
}

// The empty name keeps the stored field and sections, so the empty list passed here does not clear
// them.
void WndGrid_Match_Scores_Realtime::RebuildForScreens() { Fill("", {}, false); }

void WndGrid_Match_Scores_Realtime::RefreshRealtime(const std::vector<std::string>& addresses) {
  RebuildForScreens();
  PublishToScreens(addresses, true, true, publish_one_page);
}
