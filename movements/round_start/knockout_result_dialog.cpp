/*
 * Confirms the winners of a knockout round and turns them into an editable draw. OnInit copies
 * each row's winner into winners_, fills the list and writes a first pairing, so table_rows and
 * the new round number must be set before it runs. A swap changes only winners_ and leaves
 * table_rows as read, which lets WinnerChanges compare the two afterwards. OnOk takes the draw
 * from the text field and not from winners_, so pairs typed by hand count.
 */
#include "movements/round_start/knockout_result_dialog.h"

#include <algorithm>

#include "core/text_bilingual.h"
#include "dialogs/model/dialog_controls.h"
#include "movements/pair_lists.h"
#include "movements/round_start/round_start_texts.h"

namespace {

constexpr const char* kText_PlanField = "新一轮对阵表||Next round's draw[cn:新一轮对阵表]||<其它>";

}  // namespace

CDlgRoundStart_Elimination::CDlgRoundStart_Elimination() {
  Declare(kIdList, ControlKind::CheckList);
  DlgControl& list = Control(kIdList);
  list.row_checks = false;
  list.min_width = 480;
  list.column_weights = {1, 2, 2, 1};
  Declare(kIdSwap, ControlKind::Button);
  Declare(kIdScore, ControlKind::Label);
  Declare(kIdPlanLabel, ControlKind::Label);
  DeclareTyped(kIdPlan, ControlKind::MultiEdit, kText_PlanField, TypedRead_Pairs());
  Declare(kIdAddLosers, ControlKind::Button);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
  // The draw is proposed here, never stored before: a refused draw keeps no old one.
  KeepsNothing();
}

void CDlgRoundStart_Elimination::OnInit() {
  caption_ = " " + Text_Fill("淘汰赛-计算输赢, 第%1轮||Knockout: win or lose, round %1(cn:淘汰赛-计算输赢)||<其它>", language_,
                             {std::to_string(new_round_)});
  SetText(kIdPlanLabel, kText_PlanField);
  SetText(kIdAddLosers, "添加败队(4或8队有效)||Add the losers (for 4 or 8 teams)[cn:添加败队]||<其它>");
  SetText(kIdSwap, kText_WinLoseSwap);
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  winners_.clear();
  for (const auto& row : table_rows) winners_.push_back(row.winner);
  DlgControl& list = Control(kIdList);
  TableInfoList_Fill(list, table_rows, winners_, language_);
  // An empty list selects -1, which ShowScoreOfSelection answers by clearing the score.
  list.combo.selected = list.combo.Count() > 0 ? 0 : -1;
  ShowScoreOfSelection();
  ComputePairing(false);
  std::vector<int> winners, losers;
  WinnersAndLosers(winners, losers);
  const size_t together = winners.size() + losers.size();
  // Counted before any padding: two tables with different winners give 2 + 2 = 4 and four give 8,
  // but three give 6 and leave the button off.
  Control(kIdAddLosers).enabled = together == 4 || together == 8;
}

void CDlgRoundStart_Elimination::WinnersAndLosers(std::vector<int>& winners, std::vector<int>& losers) const {
  winners.clear();
  losers.clear();
  for (size_t i = 0; i < table_rows.size(); ++i) {
    const TableInfo_one_forDlg_AllWinSwiss& row = table_rows[i];
    const int winner = i < winners_.size() ? winners_[i] : row.winner;
    // Winners keep the order of the tables, and a repeated number, 0 included, is dropped, so this
    // list can be shorter than the losers.
    if (std::find(winners.begin(), winners.end(), winner) == winners.end()) winners.push_back(winner);
    losers.push_back(winner == row.away ? row.home : winner == row.home ? row.away : 0);
  }
}

void CDlgRoundStart_Elimination::ComputePairing(bool with_losers) {
  std::vector<int> winners, losers;
  WinnersAndLosers(winners, losers);
  // The sequence is read two numbers a table, so an odd list is padded with 0: winners 5, 8, 2
  // become 5-8 and 2-0. Unpadded, the last winner would be paired with the first loser.
  if (winners.size() % 2 != 0) winners.push_back(0);
  if (losers.size() % 2 != 0) losers.push_back(0);
  std::vector<int> sequence = winners;
  if (with_losers) {
    // With winners 1 2 3 4 and losers 5 6 7 8, round 3 gives 1-2, 5-6, 3-4, 7-8, while the other
    // branch gives 1-2, 3-4, 5-6, 7-8. Only the sum is tested, so either list may hold fewer than
    // four, and the lambdas supply 0 past its end.
    if (winners.size() + losers.size() == 8 && new_round_ == 3) {
      auto w = [&winners](size_t i) { return i < winners.size() ? winners[i] : 0; };
      auto l = [&losers](size_t i) { return i < losers.size() ? losers[i] : 0; };
      sequence = {w(0), w(1), l(0), l(1), w(2), w(3), l(2), l(3)};
    } else {
      sequence.insert(sequence.end(), losers.begin(), losers.end());
    }
  }
  AppendTyped(kIdPlan, PairList_ToText(sequence, ""), true);
}

void CDlgRoundStart_Elimination::ShowScoreOfSelection() {
  const ComboModel& combo = Control(kIdList).combo;
  if (combo.selected < 0 || combo.selected >= combo.Count()) {
    Control(kIdScore).text.clear();
    return;
  }
  const int table = combo.items[static_cast<size_t>(combo.selected)].data;
  for (const auto& row : table_rows)
    if (row.table == table) {
      Control(kIdScore).text = row.score_text;
      return;
    }
}

void CDlgRoundStart_Elimination::OnCommand(int id) {
  if (id == kIdList) {
    ShowScoreOfSelection();
  } else if (id == kIdAddLosers) {
    if (Control(kIdAddLosers).enabled) ComputePairing(true);
  } else if (id == kIdSwap) {
    DlgControl& list = Control(kIdList);
    const int at = list.combo.selected;
    // The position indexes table_rows as well as the list, so it must lie within both.
    if (at < 0 || at >= list.combo.Count() || static_cast<size_t>(at) >= table_rows.size()) {
      Tell(kIdList, kText_SelectOneTable);
      return;
    }
    const size_t i = static_cast<size_t>(at);
    const int swapped = TableInfo_SwappedWinner(table_rows[i], winners_[i]);
    const std::string question = TableInfo_SwapQuestion(table_rows[i], swapped, language_);
    // An empty question swaps without asking; Cancel returns before winners_ changes.
    if (!question.empty() && !DialogPrompt().AskOkCancel(question)) return;
    winners_[i] = swapped;
    TableInfoList_Fill(list, table_rows, winners_, language_);
    ComputePairing(false);
  }
}

OkAnswer CDlgRoundStart_Elimination::OnOk() {
  // Winners are checked before the text is read, so a table without one blocks OK even when the
  // draw itself reads.
  for (int winner : winners_)
    if (winner == 0)
      return StayOpen(kIdList, kText_WinnerCannotBeZero);
  if (!TypedList(kIdPlan).Into(result)) return StayRefused();
  if (result.empty()) return Refuse(kIdPlan, kText_SomePairing);
  return 0;
}
