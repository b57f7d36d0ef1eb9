/*
 * Takes the director through three steps to the pairing of the winners' area. Step 1 asks whether
 * to choose by rank or by tables, step 2 shows the matching check list, and step 3 offers the
 * pairing as text that can still be edited before OK reads it into the result. Swapped winners are
 * kept in a list parallel to the table rows, while the rows keep the winner their results gave, so
 * the two can be compared for the question and the log. The caller must fill the rows and set the
 * U flag before the steps use them.
 */
#include "movements/round_start/all_win_dialog.h"

#include <algorithm>

#include "core/text_bilingual.h"
#include "dialogs/model/dialog_controls.h"
#include "model/match_texts.h"
#include "movements/pair_lists.h"
#include "movements/round_start/round_start_texts.h"

namespace {

constexpr const char* kText_PlanField = "新一轮胜区对阵表||Against plan of new round(cn:新一轮胜区对阵表)||<其它>";

}  // namespace

void TableInfoList_Fill(DlgControl& list, const TableInfoRows_AllWin& rows, const std::vector<int>& winners,
                        int language) {
  auto lang = [language](const char* literal) { return Text_SelectLanguage(literal, language); };
  list.text = lang(kText_TableNumberColumn) + "\t" + lang(kText_HomeTeam) + "\t" + lang(kText_AwayTeam) +
              "\t" + lang("赢||Win||<其它>");
  list.column_weights = {1, 2, 2, 1};
  // Clearing the items would lose the selection, so it is saved here and put back below if that
  // row still exists.
  const int selected = list.combo.selected;
  list.combo.Clear();
  for (size_t i = 0; i < rows.size(); ++i) {
    const TableInfo_one_forDlg_AllWinSwiss& r = rows[i];
    // A winners list shorter than the rows is allowed; the rows past its end show their own
    // winner.
    const int winner = i < winners.size() ? winners[i] : r.winner;
    list.combo.items.push_back(ComboItem{std::to_string(r.table) + "\t" + std::to_string(r.home) + "." + r.home_name +
                                             "\t" + std::to_string(r.away) + "." + r.away_name + "\t" +
                                             std::to_string(winner),
                                         r.table});
  }
  list.combo.selected = selected < list.combo.Count() ? selected : -1;
}

// With home 3 and away 7, a winner of 3 gives 7, while 7 and 0 both give 3. Repeated swaps
// therefore alternate between the sides and do not come back to a tie.
int TableInfo_SwappedWinner(const TableInfo_one_forDlg_AllWinSwiss& row, int winner) {
  return winner == row.home ? row.away : row.home;
}

namespace {

// A side of the row as the list names it; a tie (or a number of neither side) in words.
std::string SideName(const TableInfo_one_forDlg_AllWinSwiss& row, int entry) {
  // The test against 0 comes first, so that with a side numbered 0 a tie is not taken for a win of
  // that side.
  if (entry != 0 && entry == row.home) return std::to_string(row.home) + "." + row.home_name;
  if (entry != 0 && entry == row.away) return std::to_string(row.away) + "." + row.away_name;
  return entry == 0 ? std::string(kText_NoWinner) : std::to_string(entry);
}

}  // namespace

std::string TableInfo_SwapQuestion(const TableInfo_one_forDlg_AllWinSwiss& row, int swapped, int language) {
  // Compares with the winner from the results, not with the current cell. If the results gave 3, a
  // swap to 7 asks, and the swap back to 3 does not.
  if (row.winner == 0 || swapped == row.winner) return {};
  return Text_Fill(kText_SwapOverResultsAsk, language,
                   {std::to_string(row.table), Text_SelectLanguage(SideName(row, row.winner), language), row.score_text,
                    Text_SelectLanguage(SideName(row, swapped), language)});
}

std::vector<TableInfo_WinnerChange> TableInfo_WinnerChanges(const TableInfoRows_AllWin& rows,
                                                            const std::vector<int>& winners) {
  std::vector<TableInfo_WinnerChange> changes;
  // Stops at the shorter list, so before the winner cells are filled there are no changes to
  // report.
  for (size_t i = 0; i < rows.size() && i < winners.size(); ++i)
    if (winners[i] != rows[i].winner)
      changes.push_back({rows[i].table, SideName(rows[i], rows[i].winner), SideName(rows[i], winners[i])});
  return changes;
}

CDlgRoundStart_AllWinSwiss::CDlgRoundStart_AllWinSwiss() {
  Declare(kIdByRank, ControlKind::Check);
  Declare(kIdLineTop, ControlKind::Line);
  Declare(kIdList, ControlKind::CheckList);
  Control(kIdList).min_width = 480;
  Declare(kIdSwap, ControlKind::Button);
  Declare(kIdCountMenu, ControlKind::Button, "≡");
  Declare(kIdScore, ControlKind::Label);
  Declare(kIdLineBottom, ControlKind::Line);
  Declare(kIdPlanLabel, ControlKind::Label);
  DeclareTyped(kIdPlan, ControlKind::MultiEdit, kText_PlanField, TypedRead_Pairs());
  Declare(kIdNext, ControlKind::Button);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
  // Return is Next until the last step, where OK is.
  SetNextButton(kIdNext);
  // The plan is proposed here, never stored before: a refused plan keeps no old one.
  KeepsNothing();
}

void CDlgRoundStart_AllWinSwiss::OnInit() {
  caption_ = " " + Lang("积分编排附加全胜制开始新一轮||Swiss teams with all-win: start a new round(cn:全胜制瑞队开始新一轮)||<其它>") +
             (u_shaped_ ? " (U)" : "");
  SetText(kIdByRank, "按名次选择(全胜阶段首轮使用)||Select by rank(cn:按名次选择)||<其它>");
  SetText(kIdSwap, kText_WinLoseSwap);
  SetText(kIdPlanLabel, kText_PlanField);
  SetText(kIdNext, "下一步||Next step||<其它>");
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  // Step 1 leaves only the rank choice and Next to work with; OK stays disabled until step 3 has a
  // plan to read.
  step_ = 1;
  for (int id : std::initializer_list<int>{kIdList, kIdSwap, kIdLineBottom, kIdPlanLabel, kIdPlan, kIdCountMenu}) Control(id).visible = false;
  Control(kIdScore).text.clear();
  Control(kIdOk).enabled = false;
}

void CDlgRoundStart_AllWinSwiss::EnterStep2() {
  step_ = 2;
  NewPage();
  // ByRank() reads the box live, so it must not change once the list is filled: the rows of one
  // mode would be read as those of the other, table numbers as entry numbers.
  Control(kIdByRank).enabled = false;
  for (int id : {kIdLineBottom, kIdList, kIdCountMenu}) Control(id).visible = true;
  DlgControl& list = Control(kIdList);
  list.combo.Clear();
  // The number kept with a row depends on the mode: the entry number when choosing by rank, the
  // table number when choosing by tables.
  if (ByRank()) {
    list.text = Lang("队名||Team name||<其它>") + "\t" + Lang("名次||Ranking||<其它>");
    list.column_weights = {3, 2};
    for (const TeamInfo_one_forDlg_AllWinSwiss& team : team_rows)
      list.combo.items.push_back(
          ComboItem{std::to_string(team.entry) + "." + team.name + "\t" + std::to_string(team.rank), team.entry});
  } else {
    winners_.clear();
    // The cells start from the winners the results gave; later swaps change only this copy.
    for (const auto& row : table_rows) winners_.push_back(row.winner);
    TableInfoList_Fill(list, table_rows, winners_, language_);
    Control(kIdSwap).visible = true;
  }
  // Sized after the list is filled, so there is one unticked check per row.
  list.checks.assign(static_cast<size_t>(list.combo.Count()), false);
  list.combo.selected = list.combo.Count() > 0 ? 0 : -1;
  ShowScoreOfSelection();
}

void CDlgRoundStart_AllWinSwiss::OnCommand(int id) {
  if (id == kIdNext) {
    // In step 3 Next does nothing, and there is no way back to an earlier step.
    if (step_ == 1) EnterStep2();
    else if (step_ == 2) NextFromStep2();
  } else if (id == kIdSwap) {
    Swap();
  } else if (id == kIdList) {
    ShowScoreOfSelection();
  }
}

void CDlgRoundStart_AllWinSwiss::ShowScoreOfSelection() {
  Control(kIdScore).text.clear();
  if (ByRank()) return;
  const ComboModel& combo = Control(kIdList).combo;
  if (combo.selected < 0 || combo.selected >= combo.Count()) return;
  // The row is found by the table number kept in the item, not by its position.
  const int table = combo.items[static_cast<size_t>(combo.selected)].data;
  for (const auto& row : table_rows)
    if (row.table == table) {
      Control(kIdScore).text = row.score_text;
      return;
    }
}

void CDlgRoundStart_AllWinSwiss::Swap() {
  if (step_ != 2 || ByRank()) return;
  DlgControl& list = Control(kIdList);
  const int at = list.combo.selected;
  // The position also indexes the table rows and the winner cells, so it is checked against the
  // rows as well as the list.
  if (at < 0 || at >= list.combo.Count() || static_cast<size_t>(at) >= table_rows.size()) {
    Tell(kIdList, kText_SelectOneTable);
    return;
  }
  const size_t i = static_cast<size_t>(at);
  const int swapped = TableInfo_SwappedWinner(table_rows[i], winners_[i]);
  const std::string question = TableInfo_SwapQuestion(table_rows[i], swapped, language_);
  // On Cancel the winner cell stays as it was.
  if (!question.empty() && !DialogPrompt().AskOkCancel(question)) return;
  winners_[i] = swapped;
  const std::vector<bool> checks = list.checks;
  // The winner is part of the row text, so the rows are built again after a swap; the ticks are
  // kept across that.
  TableInfoList_Fill(list, table_rows, winners_, language_);
  list.checks = checks;
}

std::vector<TableInfo_WinnerChange> CDlgRoundStart_AllWinSwiss::WinnerChanges() const {
  if (ByRank()) return {};
  return TableInfo_WinnerChanges(table_rows, winners_);
}

// Turns the ticked rows into a list of distinct entries, checks how many there are and proposes
// their pairing. A refusal leaves the dialog in step 2 with its ticks, so the choice can be
// corrected.
void CDlgRoundStart_AllWinSwiss::NextFromStep2() {
  const DlgControl& list = Control(kIdList);
  std::vector<int> chosen;
  for (int i = 0; i < list.combo.Count(); ++i) {
    const size_t at = static_cast<size_t>(i);
    if (at >= list.checks.size() || !list.checks[at]) continue;
    int entry = list.combo.items[at].data;
    if (!ByRank()) {
      // When choosing by tables, the entry is the winner cell, swaps included. A ticked table
      // without a winner is refused until a swap names one.
      entry = at < winners_.size() ? winners_[at] : 0;
      if (entry == 0) {
        Tell(kIdList, kText_WinnerCannotBeZero);
        return;
      }
    }
    // An entry that won several ticked tables counts once: winners 3, 7, 3 give 3, 7, which is two
    // teams and passes the even test although three rows are ticked.
    if (std::find(chosen.begin(), chosen.end(), entry) == chosen.end()) chosen.push_back(entry);
  }
  const size_t n = chosen.size();
  if (n == 0 || n % 2 != 0) {
    Tell(kIdList, "请选择偶数个队.||Please select an even number of teams(cn:请选择偶数个队).||<其它>");
    return;
  }
  // Stricter than the even test above: six teams pass when chosen by tables but are refused by
  // rank.
  if (ByRank() && n != 2 && n != 4 && n != 8 && n != 16 && n != 32 && n != 64) {
    Tell(kIdList, "队数须为2、4、8、16等2的乘方.||Please select 2, 4, 8, 16 or another power of 2 teams(cn:队数须为2的乘方.)||<其它>");
    return;
  }
  if (u_shaped_) {
    // Ranking order; an entry that is no candidate keeps its place behind the ranked ones.
    auto rank_of = [this](int entry) {
      // The order is the place in the candidate list, not the stored rank, so equal ranks still
      // have a fixed order.
      for (size_t i = 0; i < team_rows.size(); ++i)
        if (team_rows[i].entry == entry) return static_cast<int>(i);
      return static_cast<int>(team_rows.size());
    };
    // Entries that are no candidates all get the same place, and the stable sort keeps them in
    // list order. With candidates 5, 2, 9, the chosen 9, 4, 5 become 5, 9, 4.
    std::stable_sort(chosen.begin(), chosen.end(), [&](int a, int b) { return rank_of(a) < rank_of(b); });
  }
  AppendTyped(kIdPlan, PairList_ToText(EntryList_FoldPairs(chosen), ""), true);
  step_ = 3;
  NewPage();
  // The list and the swap are frozen because the plan was made from them; a later change would not
  // reach it.
  Control(kIdList).enabled = false;
  Control(kIdSwap).enabled = false;
  Control(kIdCountMenu).visible = false;
  Control(kIdPlanLabel).visible = true;
  Control(kIdPlan).visible = true;
  Control(kIdNext).enabled = false;
  Control(kIdOk).enabled = true;
}

PopupMenu_Model CDlgRoundStart_AllWinSwiss::CheckCountMenu() const {
  PopupMenu_Model menu;
  for (int n : {2, 4, 8, 16, 32, 64})
    menu.AddItem(2000 + n, Text_Fill("勾选前%1个...||Check the first %1...||<其它>", language_, {std::to_string(n)}));
  return menu;
}

void CDlgRoundStart_AllWinSwiss::ApplyCheckCount(int id) {
  // Ids that are not in the menu are ignored, so the count below is one of the six offered.
  if (!CheckCountMenu().Find(id)) return;
  const int n = id - 2000;
  DlgControl& list = Control(kIdList);
  // Earlier ticks are cleared first, so the count replaces them. A count above the number of rows
  // ticks them all: 8 with five rows ticks five.
  list.checks.assign(static_cast<size_t>(list.combo.Count()), false);
  for (int i = 0; i < list.combo.Count() && i < n; ++i) list.checks[static_cast<size_t>(i)] = true;
}

OkAnswer CDlgRoundStart_AllWinSwiss::OnOk() {
  if (!TypedList(kIdPlan).Into(result)) return StayRefused();
  // Text that reads without fault can still hold no pairing, so an empty list needs its own
  // refusal.
  if (result.empty()) return Refuse(kIdPlan, kText_SomePairing);
  return 0;
}
