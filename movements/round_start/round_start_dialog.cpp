/*
 * Lets a proposed table list and a time span be edited before a round is created. The caller sets
 * the members before OnInit and reads them back after OK. OnInit completes the proposal, and later
 * changes to `tables` are each followed by FillList, which rebuilds the visible rows from it; the
 * rows never feed back into `tables`. Enabled flags set in OnInit also guard the matching
 * commands, and OnOk checks the tables as they stand after the edits.
 */
#include "movements/round_start/round_start_dialog.h"

#include <algorithm>

#include "core/core_texts.h"
#include "core/match_types.h"
#include "core/text_util.h"
#include "model/signup_list.h"
#include "core/typed_number.h"
#include "core/text_bilingual.h"
#include "dialogs/model/dialog_texts.h"
#include "dialogs/model/small_dialogs.h"
#include "model/match_texts.h"
#include "movements/movement_text.h"
#include "movements/round_start/adjust_sheet_dialog.h"
#include "movements/round_start/round_time_dialog.h"
#include "platform/prompt.h"
#include "core/owner_mutex.h"

namespace {

// The Swiss types, whose tables must all play the same boards.
bool NeedsBarometer(int match_type) {
  return MatchType_IsPairOrTeamSwiss(match_type) || match_type == MatchType_IndividualSwiss;
}

}  // namespace

CDlgRoundStart::CDlgRoundStart() {
  Time_Set2000(start_);
  Time_Set2000(end_);
  Declare(kIdList, ControlKind::CheckList);
  DlgControl& list = Control(kIdList);
  list.row_checks = false;
  // The sides' columns hold the entries' numbered names ("EW4.Ann Smith - Bob Jones").
  list.column_weights = {1, 4, 4, 2};
  list.min_width = 640;
  Declare(kIdAdjust, ControlKind::Button);
  Declare(kIdBoards, ControlKind::Button);
  Declare(kIdVSMenu, ControlKind::Button);
  Declare(kIdTime, ControlKind::Button);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

std::vector<int> CDlgRoundStart::OrderList() const {
  // The team-number list is stored only when it reads; one that does not (written by an older
  // program) gives no order rather than a part of one.
  std::vector<int> order;
  if (!TypedNumber_ToList(order_text_, false).Into(order)) return {};
  return order;
}

void CDlgRoundStart::OnInit() {
  // These two flags do more than grey the buttons: Adjust and ChangeBoards test them again and
  // return when they are off.
  Control(kIdAdjust).enabled = match_type != MatchType_TeamAmericanWhist && match_type != MatchType_PairCommunication;
  Control(kIdBoards).enabled = MatchType_IsRoundByRound(match_type);
  if (match_type == MatchType_IndividualSheet) {
    // Entries in the order list that sit at no table are gathered into one added table, provided
    // the tables have a common board text to give it. This runs before FillList so that the new
    // row is shown.
    const std::vector<int> missing = VSList_EntriesWithoutTable(tables, OrderList());
    const std::string boards = VSList_CommonBoardsText(tables);
    if (!missing.empty() && !boards.empty()) {
      // Unused seats become 0: one missing entry 9 gives 9, 0, 0, 0. With six missing, four are
      // placed, and OnOk keeps the dialog open for the other two.
      auto at = [&missing](size_t i) { return i < missing.size() ? missing[i] : 0; };
      VSList_Append(tables, at(0), at(1), at(2), at(3), boards);
    }
  }
  FillList();
  // A round without a time of its own is proposed one: the button shows a real span.
  if (!TimeSpan_IsSet(start_, end_)) TimeSpan_Propose(start_, end_);
  Control(kIdTime).text = TimeRange_Text(start_, end_, true);
  SetText(kIdAdjust, "调整对阵表||Adjust the match table||<其它>");
  SetText(kIdBoards, "调整牌号(全部牌桌,队赛/瑞双)||Change board numbers (all tables)||<其它>");
  SetText(kIdVSMenu, "对阵表操作||Pairing operations||<其它>");
  // Session number 0 words the caption as a new round, any other number as a new session.
  caption_ = Lang("开始新一||Start new ||<其它>") +
             Lang(round_session.Get_Session() == 0 ? kText_RoundWord : kText_SessionWord);
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
}

std::string CDlgRoundStart::EntryName(int number) const {
  // The first match wins: a name supplied by the caller, then the bye wording for 0, then the bare
  // number with its side. A supplied name for 0 would therefore replace the bye wording.
  const auto named = entry_names.find(number);
  if (named != entry_names.end()) return named->second;
  // A bye (0) has no side: it is named as the table menu names it.
  if (number == 0) return Lang(kText_ByeRow);
  return SidePrefix::Words(language_).If(ew_numbers).Text(number);
}

void CDlgRoundStart::FillList() {
  DlgControl& list = Control(kIdList);
  const bool teams = MatchType_IsTeam(match_type);
  // The sides in the program's words, as the pages head them.
  list.text = Lang(kText_TableNumberColumn) + "\t" + Lang(teams ? kText_HomeTeam : kText_SideNS) + "\t" +
              Lang(teams ? kText_AwayTeam : kText_SideEW) + "\t" + Lang("牌号||Boards||<其它>");
  // Corrected in the member itself, so the caller reads back the same start number that the rows
  // show.
  if (start_table < 1) start_table = 1;
  // Remembered before the list is cleared and restored by position, not by table: after a random
  // reorder the same row stays selected, with another table in it.
  const int selected = list.combo.selected;
  list.combo.Clear();
  const bool individual = MatchType_IsIndividual(match_type);
  for (size_t i = 0; i < tables.size(); ++i) {
    // In individual types four entries share a table: Home sits with Third on one side, Away with
    // Fourth on the other. Other types have one entry a side.
    const TableDataOne_byVS& t = tables[i];
    const std::string home = individual ? EntryName(t.Get_Home()) + " - " + EntryName(t.Get_Third()) : EntryName(t.Get_Home());
    const std::string away = individual ? EntryName(t.Get_Away()) + " - " + EntryName(t.Get_Fourth()) : EntryName(t.Get_Away());
    // With start_table 11, the table at position 2 is number 13. The number goes into the row's
    // first column and its data.
    const int number = start_table + static_cast<int>(i);
    list.combo.items.push_back(ComboItem{std::to_string(number) + "\t" + home + "\t" + away + "\t" + t.Get_Boards(), number});
  }
  // If row 5 was selected and only four rows remain, the selection becomes -1; an earlier -1 also
  // stays -1.
  list.combo.selected = selected < list.combo.Count() ? selected : -1;
}

PopupMenu_Model CDlgRoundStart::VSOperationsMenu() const {
  // Home and away by entry number or rank needs one entry a side, so these three items are
  // disabled for individual types.
  const bool sides = !MatchType_IsIndividual(match_type);
  PopupMenu_Model menu;
  menu.AddItem(kMenu_HomeByRank, Lang("预赛名次在前的为主队||Better preliminary rank plays home||<其它>"), sides);
  menu.AddItem(kMenu_SmallerHome, Lang("小队号为主队||Smaller number plays home||<其它>"), sides);
  menu.AddItem(kMenu_LargerHome, Lang("大队号为主队||Larger number plays home||<其它>"), sides);
  menu.AddItem(kMenu_RandomTables, Lang("随机桌号||Random table number[cn:随机桌号]||<其它>"));
  return menu;
}

void CDlgRoundStart::ApplyVSOperation(int id) {
  // The row points into the menu, so the menu must outlive the check.
  const PopupMenu_Model menu = VSOperationsMenu();
  const PopupMenu_Row* row = menu.Find(id);
  // Building the menu again reuses its enabling rules here, so an id that is unknown or disabled
  // for this match type changes nothing.
  if (!row || !row->enabled) return;
  switch (id) {
    // The order list is empty when its text does not read, so this operation must cope with having
    // no order.
    case kMenu_HomeByRank: VSList_HomeByRank(tables, OrderList()); break;
    case kMenu_SmallerHome: VSList_HomeByNumber(tables, true); break;
    case kMenu_LargerHome: VSList_HomeByNumber(tables, false); break;
    case kMenu_RandomTables: VSList_RandomTableOrder(tables, match_type); break;
    default: return;
  }
  FillList();
}

void CDlgRoundStart::OnCommand(int id) {
  if (id == kIdBoards) ChangeBoards();
  else if (id == kIdAdjust) Adjust();
  else if (id == kIdTime) EditTime();
}

void CDlgRoundStart::ChangeBoards() {
  if (!Control(kIdBoards).enabled) return;
  // The question opens with the first table's boards, but the answer goes to every table. Tables
  // holding different boards end up with the same text after OK.
  const std::string initial = tables.empty() ? std::string() : tables.front().Get_Boards();
  // Stored plain once it reads: a board list that does not would play board 0 or a part of the
  // boards; an empty answer clears them, as before.
  const TypedAnswer<std::string> answer =
      TypedValue_Ask(Asker(),
                     TypedRead_By<std::string>(TypedKind::List,
                                               [](const std::string& text) {
                                                 std::vector<int> list;
                                                 // The numbers serve only as a check; the answer
                                                 // keeps the typed text in plain form. A list such as
                                                 // 3, 0, 5 is refused for its 0, while an empty list
                                                 // passes none_of.
                                                 const bool boards =
                                                     TypedNumber_ToList(text, false).Into(list) &&
                                                     std::none_of(list.begin(), list.end(), [](int b) { return b <= 0; });
                                                 return boards ? TypedAnswer<std::string>::Read(Typed_PlainText(text))
                                                               : TypedAnswer<std::string>::Refusal();
                                               }),
                     Lang(kText_BoardNumbers), Lang(kText_BoardListExample), initial, language_, TypedKeeps::OldValue);
  std::string boards;
  // Without an accepted answer the tables keep their boards and the list is not redrawn.
  if (!answer.Into(boards)) return;
  VSList_SetBoardsText(tables, boards);
  FillList();
}

void CDlgRoundStart::Adjust() {
  if (!Control(kIdAdjust).enabled || !run_adjust) return;
  CDlgRoundStart_AdjustTheMatchSheet adjust;
  adjust.Set_Language(language_);
  // The text is made from the current `tables`, so earlier changes in this dialog are carried into
  // the sheet and come back with it.
  adjust.Set_SheetText(VSList_ToText(tables));
  // Cancel leaves here before the text is read back, so `tables` stays as it was.
  if (!RunOver(run_adjust, adjust)) return;
  VSList_FromText(tables, adjust.Get_SheetText());
  FillList();
}

void CDlgRoundStart::EditTime() {
  if (!run_time) return;
  CDlgRoundStart_SetRoundTime time;
  time.Set_Language(language_);
  time.Set_StartTime(start_);
  time.Set_EndTime(end_);
  if (!RunOver(run_time, time)) return;
  // Both ends are taken together after OK. The button text is renewed here because FillList does
  // not touch it.
  start_ = time.Get_StartTime();
  end_ = time.Get_EndTime();
  Control(kIdTime).text = TimeRange_Text(start_, end_, true);
}

OkAnswer CDlgRoundStart::OnOk() {
  // The same test as in OnInit, repeated because the tables may have been edited since, or the
  // added table could not hold every missing entry.
  if (match_type == MatchType_IndividualSheet && !VSList_EntriesWithoutTable(tables, OrderList()).empty())
    return StayOpen(kIdList, "有的队没分配桌号,请先添加轮空牌桌||Some entries have no table; add a bye table first||<其它>");
  if (NeedsBarometer(match_type) && VSList_CommonBoardsText(tables).empty())
    return StayOpen(kIdList, "积分编排赛，需要打同轮同牌.||Swiss, Must deal barometer.[cn:积分编排赛，需要打同轮同牌]||<其它>");
  return 0;
}
