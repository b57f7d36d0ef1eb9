/*
 * Turns the results of a table's boards into the scores stored on the table. A pair or individual
 * table is scored alone from its open room. For teams, control runs from Calc_TeamMatches through
 * the rounds of a section to the pairings of a round, where a running match is carried from
 * session to session. Calc_TeamTableBoards compares the boards for both team paths and has to run
 * before a table's session counters are read. Type 59 compares two tables instead of two rooms and
 * carries nothing over.
 */
#include "scoring/table_scores.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>

#include "core/bridge_auction.h"
#include "core/match_types.h"
#include "core/score_hundredths.h"
#include "core/stored_number.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "scoring/board_scores.h"

namespace {

TableScoreValues ManualScores(const TableOne_kk& table) {
  return {Text_ToScore(table.Get_ModifiedScore(0)), Text_ToScore(table.Get_ModifiedScore(1)),
          Text_ToScore(table.Get_ModifiedScore(2)), Text_ToScore(table.Get_ModifiedScore(3))};
}

// Clears what an earlier run left, because a board without a counterpart is skipped later and
// would otherwise keep its old figures.
void ResetRoomCalc(const MatchLock& held, const TableOne_kk::ResultMap& room) {
  for (const auto& [board, result] : room) result->Set_CalcResult(held, 0, "", "", 0, 0);
}

// The match so far, in the orientation of the table being scored.
struct RunningMatch {
  int home = 0;
  int away = 0;
  int boards = 0;
  double home_imps = 0;
  double away_imps = 0;
  int points_won = 0;
  int points_lost = 0;
  int boards_won = 0;
  int boards_lost = 0;

  // The board count is the same for both teams and stays. The other totals must all turn together,
  // or one team's points would be stored under the other.
  void TurnAround() {
    std::swap(home, away);
    std::swap(home_imps, away_imps);
    std::swap(points_won, points_lost);
    std::swap(boards_won, boards_lost);
  }

  void StoreOn(const MatchLock& held, TableOne_kk& table) const {
    IMP_calc_MiddleData m;
    m.SetValue(0, home);
    m.SetValue(1, away);
    m.SetValue(2, boards);
    m.SetValue(3, Score_ToHundredths(home_imps));
    m.SetValue(4, Score_ToHundredths(away_imps));
    m.SetValue(IMP_calc_MiddleData::kTotalPointsA, points_won);
    m.SetValue(IMP_calc_MiddleData::kTotalPointsB, points_lost);
    m.SetValue(IMP_calc_MiddleData::kBoardsWonA, boards_won);
    m.SetValue(IMP_calc_MiddleData::kBoardsWonB, boards_lost);
    table.Set_MiddleData(held, m);
  }
};

// Carry-over raises and penalties lower a knockout side's score (hundredths, as magnitudes).
double KnockoutCarry(const TableOne_kk& table, int entry) {
  const auto sums = table.Sum_CarryPenalty(entry, 3);
  // Sizes are used, so a penalty lowers the score whatever its stored sign: sums of 500 and -200
  // give 5 - 2 = 3.
  return (std::abs(sums.first) - std::abs(sums.second)) / 100.0;
}

}  // namespace

// The text is tested, not its value, so a typed 0 is in force too; values 2 and 3 alone do not put
// it in force.
bool Table_HasManualScore(const TableOne_kk& table) {
  return !table.Get_ModifiedScore(0).empty() || !table.Get_ModifiedScore(1).empty();
}

void Table_StoreScores(const MatchLock& held, TableOne_kk& table, const TableScoreValues& v) {
  table.Set_ScoreA(held, Score_ToHundredths(v.home));
  table.Set_ScoreB(held, Score_ToHundredths(v.away));
  table.Set_ImpsA(held, Score_ToHundredths(v.home_raw));
  table.Set_ImpsB(held, Score_ToHundredths(v.away_raw));
}

bool Table_SideScaled(const TableOne_kk& table, int side, int method) {
  if (!ScoringMethod_TableSumsBoards(method) || Table_HasManualScore(table)) return false;
  int counted = 0;
  for (const auto& [board, result] : table.Room(0))
    if (Result_CountsForSide(*result, side)) ++counted;
  // True only when some but not all boards count: 4 of 5 is scaled, 5 of 5 needs no scaling and 0
  // of 5 has nothing to scale.
  return counted > 0 && counted < static_cast<int>(table.Room(0).size());
}

// Reads points already stored on the results, so the board scores must be computed first. The full
// size of the room goes along with the per-side flags, so that uncounted boards are still known to
// the formula.
void Calc_PairTableScore(const MatchLock& held, TableOne_kk& table, int method, const FieldOne_kk& field) {
  std::vector<PairBoardScore> boards;
  for (const auto& [board, result] : table.Room(0))
    boards.push_back({result->Get_Points0(), result->Get_Points1(), Result_CountsForSide(*result, 0),
                      Result_CountsForSide(*result, 1)});
  TableScoreValues v = PairTable_Scores(method, boards, static_cast<int>(table.Room(0).size()),
                                        field.Get_PointsScale());
  // Replaces all four values, not only the typed ones, so it comes after the formula.
  if (Table_HasManualScore(table)) v = ManualScores(table);
  Table_StoreScores(held, table, v);
}

std::pair<double, double> Calc_TeamTableBoards(const MatchLock& held, TableOne_kk& table, TableOne_kk* partner,
                                               int method, int game_type) {
  TableOne_kk* tables[2] = {&table, partner};
  for (TableOne_kk* t : tables) {
    if (!t) continue;
    for (int room = 0; room < 2; ++room) {
      HistoryMap_CalcScores(held, t->Room(room), game_type);
      ResetRoomCalc(held, t->Room(room));
    }
  }

  double total_home = 0;
  double total_away = 0;
  int points_won = 0;
  int points_lost = 0;
  int boards_won = 0;
  int boards_lost = 0;
  for (const auto& [board, open] : table.Room(0)) {
    // The counterpart is in the partner's open room or in this table's other room. A board missing
    // there adds nothing to the totals and keeps its cleared figures.
    const HistoryOne_newkk* other =
        partner ? partner->FindHistory_byBoard(board, 0) : table.FindHistory_byBoard(board, 1);
    if (!other) continue;
    int d = 0;
    std::pair<double, double> points{0, 0};
    // When either result cannot be compared, the difference stays 0 but adjustments still count: 3
    // given to the home side makes the board 3 to 0.
    if (Result_EntersComparison(*open) && Result_EntersComparison(*other)) {
      // Home sits North-South in the open room, so 620 against 420 is 200 points and a board won;
      // a loss is turned into a positive number of points lost.
      d = open->Get_DupScore() - other->Get_DupScore();
      if (d > 0) points_won += d, ++boards_won;
      if (d < 0) points_lost -= d, ++boards_lost;
      const int tricks = Tricks_NorthSouth(open->Get_ContractCode(), open->Get_Declarer(), open->Get_Result()) -
                         Tricks_NorthSouth(other->Get_ContractCode(), other->Get_Declarer(), other->Get_Result());
      points = TeamBoard_Points(method, d, tricks);
    }
    double home_adjust = 0;
    double away_adjust = 0;
    std::string home_text;
    std::string away_text;
    if (open->Has_Adjust() || other->Has_Adjust()) {
      home_adjust = Text_ToScore(open->Get_AdjustNS()) + Text_ToScore(other->Get_AdjustEW());
      away_adjust = Text_ToScore(open->Get_AdjustEW()) + Text_ToScore(other->Get_AdjustNS());
      // A side given 0 shows it, as any other adjustment.
      const bool home_given = !open->Get_AdjustNS().empty() || !other->Get_AdjustEW().empty();
      const bool away_given = !open->Get_AdjustEW().empty() || !other->Get_AdjustNS().empty();
      home_text = Score_ToText(points.first, false) + AdjustValue_Text(home_adjust, home_given);
      away_text = Score_ToText(points.second, false) + AdjustValue_Text(away_adjust, away_given);
    }
    const double home = points.first + home_adjust;
    const double away = points.second + away_adjust;
    // The open-room result alone receives the outcome; the counterpart keeps its cleared values.
    open->Set_CalcResult(held, d, home_text, away_text, home, away);
    total_home += home;
    total_away += away;
  }

  table.Set_SessionResultA(held, Score_ToHundredths(total_home));
  table.Set_SessionResultB(held, Score_ToHundredths(total_away));
  // The counters leave adjustments out. Calc_TeamMatchOfPairing reads them back after this call.
  table.Set_SessionCounter0(held, points_won);
  table.Set_SessionCounter1(held, points_lost);
  table.Set_SessionCounter2(held, boards_won);
  table.Set_SessionCounter3(held, boards_lost);
  return {total_home, total_away};
}

void Calc_TeamMatchOfPairing(const MatchLock& held, const std::vector<TableOne_kk*>& tables, int match_type, int method,
                             int game_type, const LatestSessionInfo& latest, const std::string& scale) {
  if (tables.empty()) return;
  RunningMatch run;
  run.home = tables.front()->Get_SignupA();
  run.away = tables.front()->Get_SignupB();
  for (TableOne_kk* table : tables) {
    const auto totals = Calc_TeamTableBoards(held, *table, nullptr, method, game_type);
    // The two teams may have changed seats since the last session.
    if (table->Get_SignupA() != 0 && table->Get_SignupA() != run.home) run.TurnAround();
    // These totals are in this table's seating, so the turn must come first: 30 to 20 becomes 20
    // to 30, and a session of 12 to 8 makes it 32 to 38.
    run.home_imps += totals.first;
    run.away_imps += totals.second;
    run.points_won += table->Get_SessionCounter0();
    run.points_lost += table->Get_SessionCounter1();
    run.boards_won += table->Get_SessionCounter2();
    run.boards_lost += table->Get_SessionCounter3();
    run.boards += static_cast<int>(table->Room(0).size());

    TableScoreValues v = TeamMatch_Scores(method, run.home_imps, run.away_imps, run.boards, scale);
    if (table->Get_SignupA() == 0 || table->Get_SignupB() == 0) v = {};
    // A drawn VP match would show 10 to 10 before any board is played.
    if (match_type != MatchType_TeamKnockout && !latest.any_result && latest.session &&
        table->Find_Session() == latest.session)
      v = {};
    if (match_type == MatchType_TeamKnockout) {
      // Added to this table's score and not to the run, or every later session would count the
      // carry again.
      v.home += KnockoutCarry(*table, table->Get_SignupA());
      v.away += KnockoutCarry(*table, table->Get_SignupB());
    }
    // The run is left alone, so later sessions go on from the board totals and not from the typed
    // score.
    if (Table_HasManualScore(*table)) v = ManualScores(*table);
    Table_StoreScores(held, *table, v);
    run.StoreOn(held, *table);
  }
}

void Calc_TeamRound(const MatchLock& held, GroupOne_kk& group, int round, int match_type, int method, int game_type,
                    const TableOne_kk* table, const std::string& scale) {
  LatestSessionInfo latest;
  if (!group.Sessions().empty()) {
    latest.session = group.Sessions().rbegin()->second.get();
    latest.any_result = latest.session->AnyResultEntered(match_type);
  }
  // Each pairing is scored on its own, so the order of the groups does not matter.
  std::unordered_map<std::string, std::vector<TableOne_kk*>> pairings;
  group.HashTablesOfRound(pairings, round);
  // A given table brings in its whole pairing, because its score builds on the earlier sessions.
  for (const auto& [key, tables] : pairings)
    if (!table || std::find(tables.begin(), tables.end(), table) != tables.end())
      Calc_TeamMatchOfPairing(held, tables, match_type, method, game_type, latest, scale);
}

void Calc_TeamMatches(const MatchLock& held, FieldOne_kk& field, int method, int game_type, const std::string& scale,
                      const TableOne_kk* table, int group_id) {
  const int match_type = field.Get_MatchType();
  const SessionOne_kk* table_session = table ? table->Find_Session() : nullptr;
  for (const auto& group : field.Groups()) {
    if (group_id > 0 && group->Get_GroupId() != group_id) continue;
    std::set<int> rounds;
    if (table) {
      if (!table_session || table->Find_Group() != group.get()) continue;
      rounds.insert(table_session->Get_RSnum().Get_Round());
    } else {
      // Sessions of one round share an entry, since Calc_TeamRound takes the whole round at once.
      for (const auto& [code, session] : group->Sessions()) rounds.insert(session->Get_RSnum().Get_Round());
    }
    for (int round : rounds) Calc_TeamRound(held, *group, round, match_type, method, game_type, table, scale);
  }
}

void Calc_Type59Matches(const MatchLock& held, FieldOne_kk& field, int method, int game_type,
                        const std::string& scale) {
  for (const auto& group : field.Groups()) {
    std::vector<TableOne_kk*> all;
    std::map<std::pair<int, int>, TableOne_kk*> partner_of;  // first table seating (home, away)
    for (const auto& [code, session] : group->Sessions())
      for (const auto& [number, t] : session->Tables()) {
        all.push_back(t.get());
        if (t->Get_SignupB() <= t->Get_SignupA()) partner_of.emplace(std::make_pair(t->Get_SignupA(), t->Get_SignupB()), t.get());
      }
    for (TableOne_kk* t : all) {
      // A meeting is scored from the table with the lower number at home, so it is taken once: 3
      // against 7 looks for 7 against 3.
      if (t->Get_SignupA() >= t->Get_SignupB()) continue;
      const auto hit = partner_of.find({t->Get_SignupB(), t->Get_SignupA()});
      if (hit == partner_of.end()) continue;
      TableOne_kk* partner = hit->second;
      const auto totals = Calc_TeamTableBoards(held, *t, partner, method, game_type);
      Table_StoreScores(
          held, *t, TeamMatch_Scores(method, totals.first, totals.second, static_cast<int>(t->Room(0).size()), scale));
      // The match score is kept on one table; zeros here stop it from counting twice.
      Table_StoreScores(held, *partner, {});
    }
  }
}
