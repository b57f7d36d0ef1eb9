/*
 * Scores the boards of a pair or individual list in place, writing raw scores, comparison flags
 * and both sides' points into the results. Calc_BoardsOfList groups the list by board number and
 * finds the board maximum, then hands each board with a seated table to Calc_OneBoard. That
 * function must set the raw scores of the whole board first, because the datum and the comparisons
 * read them back from the results. Director's adjustments are added last, in Store.
 */
#include "scoring/board_scores.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/bridge_tables.h"
#include "core/match_types.h"
#include "core/score_hundredths.h"
#include "core/stored_number.h"
#include "model/board_result.h"
#include "model/match_root.h"
#include "model/table.h"
#include "scoring/board_formulas.h"

namespace {

bool IsCancelled(char contract) { return contract == Call_Cancelled || contract == Call_CancelledByTD; }

// Both sides seated (all four seats in individual events).
bool SeatedTable(const HistoryOne_newkk& result, int match_type) {
  const TableOne_kk* table = result.Find_Table();
  if (!table || table->Get_SignupA() == 0 || table->Get_SignupB() == 0) return false;
  if (MatchType_IsIndividual(match_type) && (table->Get_SignupC() == 0 || table->Get_SignupD() == 0)) return false;
  return true;
}

// The adjustment is added to the computed score even when that is 0 for lack of a comparison, so
// such a side ends with its adjustment alone.
void Store(const MatchLock& held, HistoryOne_newkk& result, double ns, double ew) {
  if (result.Has_Adjust()) {
    ns += Text_ToScore(result.Get_AdjustNS());
    ew += Text_ToScore(result.Get_AdjustEW());
  }
  result.Set_Points0(held, Score_ToHundredths(ns));
  result.Set_Points1(held, Score_ToHundredths(ew));
}

}  // namespace

bool Result_EntersComparison(const HistoryOne_newkk& result) {
  return result.Is_ValidResult() && !IsCancelled(result.Get_ContractCode());
}

bool Result_CountsForSide(const HistoryOne_newkk& result, int side) {
  return result.Is_ValidResult() && !result.Side_Uncompared(side);
}

int Result_RawScore(const HistoryOne_newkk& result, int method, int game_type) {
  const char contract = result.Get_ContractCode();
  const int declarer = result.Get_Declarer();
  const int tricks = result.Get_Result();
  // Trick methods leave before the contract checks below, since Tricks_NorthSouth does its own and
  // gives 0 for unusable input.
  if (method == ScoringMethod_TrickMatchPoints || method == ScoringMethod_TrickDifference)
    return Tricks_NorthSouth(contract, declarer, tricks);
  if (contract == Call_Pass) return 0;
  // Contract_Score is reached only with a bid, a valid declarer and a result within -13..+6; other
  // input scores 0.
  if (!Call_IsBid(contract) || !Seat_IsValid(declarer) || tricks < -13 || tricks > 6) return 0;
  return Contract_Score(contract, result.Get_Doubled(), declarer, tricks, result.Get_BoardNum(), game_type);
}

std::pair<double, double> Calc_ResultAgainstOthers(const HistoryOne_newkk& result,
                                                   const std::vector<HistoryOne_newkk*>& board, int method,
                                                   int board_max) {
  if (!Result_EntersComparison(result)) return {0, 0};
  std::vector<int> scores;
  scores.reserve(board.size());
  bool self_listed = false;
  for (const HistoryOne_newkk* other : board) {
    if (!Result_EntersComparison(*other)) continue;
    scores.push_back(other->Get_DupScore());
    if (other == &result) self_listed = true;
  }
  // Board_ScoresAgainstOthers drops one score equal to the own one. Without this entry, an
  // unlisted result would lose a genuine tie with another table instead.
  if (!self_listed) scores.push_back(result.Get_DupScore());
  return Board_ScoresAgainstOthers(result.Get_DupScore(), scores, method, board_max);
}

void Calc_OneBoard(const MatchLock& held, const std::vector<HistoryOne_newkk*>& results, int method, int game_type,
                   const BridgeScoreSetting_kk& settings, int board_max) {
  std::vector<int> scores;
  scores.reserve(results.size());
  for (HistoryOne_newkk* r : results) {
    r->Set_DupScore(held, Result_RawScore(*r, method, game_type));
    // Clears the previous calculation, so a result that no longer enters comparisons keeps no old
    // points.
    r->Set_CalcResult(held, 0, "", "", 0, 0);
    if (Result_EntersComparison(*r)) scores.push_back(r->Get_DupScore());
  }
  // A board the director cancelled has no score in any method; a played board no other table
  // played has none where 0 is not a board's average. A side the director gave an adjustment
  // scores it all the same.
  const bool alone = scores.size() < 2;
  for (HistoryOne_newkk* r : results) {
    const bool no_comparison =
        r->Is_ValidResult() && (IsCancelled(r->Get_ContractCode()) ||
                                (ScoringMethod_ZeroIsNotAverage(method) && (alone || !Result_EntersComparison(*r))));
    // A side with an adjustment is not flagged, so its score still counts for the table. The flag
    // set on the next line ignores adjustments and records the lack of a comparison itself.
    r->Set_Uncompared(held, no_comparison && r->Get_AdjustNS().empty(), no_comparison && r->Get_AdjustEW().empty());
    r->Set_ResultUncompared(held, no_comparison);
  }

  // Butler scores against the datum, which includes the result's own score, so a lone result
  // equals its datum and gets 0 IMPs. East-West is negated after the cut to the limit, which keeps
  // the two sides opposite.
  if (method == ScoringMethod_ButlerIMP) {
    const int datum = Butler_Datum(scores);
    const int limit = settings.PairImpMaxPerBoard_InRange();
    for (HistoryOne_newkk* r : results) {
      double imps = Result_EntersComparison(*r) ? Butler_IMPs(r->Get_DupScore(), datum, limit) : 0;
      Store(held, *r, imps, -imps);
    }
    return;
  }

  // A result's two scores depend only on its raw score; tied results share one computation.
  // (A tied result stands in for its twin among the others, so the pair is the same.)
  std::unordered_map<int, std::pair<double, double>> by_score;
  for (HistoryOne_newkk* r : results) {
    std::pair<double, double> pair{0, 0};
    if (Result_EntersComparison(*r)) {
      const auto hit = by_score.find(r->Get_DupScore());
      if (hit != by_score.end()) {
        pair = hit->second;
      } else {
        pair = Calc_ResultAgainstOthers(*r, results, method, board_max);
        // Stored before adjustment: tied results share the pair, while Store adds each one's own
        // adjustment afterwards.
        by_score.emplace(r->Get_DupScore(), pair);
      }
    }
    Store(held, *r, pair.first, pair.second);
  }
}

void Calc_BoardsOfList(const MatchLock& held, const std::vector<HistoryOne_newkk*>& list, int match_type, int method,
                       int game_type, const BridgeScoreSetting_kk& settings) {
  std::map<int, std::vector<HistoryOne_newkk*>> boards;
  std::map<int, int> seated_counts;
  for (HistoryOne_newkk* r : list) {
    if (!r) continue;
    boards[r->Get_BoardNum()].push_back(r);
    // Counts seated tables whether or not their result is complete, so the board maximum reflects
    // the tables due to play the board and does not grow as results come in.
    if (SeatedTable(*r, match_type)) ++seated_counts[r->Get_BoardNum()];
  }
  int board_max = 2;
  // The largest count serves the whole list. If board 1 has 5 seated tables and board 2 has 7,
  // match points on board 1 with 4 comparisons are scaled up to N = 7.
  for (const auto& [board, count] : seated_counts) board_max = std::max(board_max, count);
  // A board without a seated table is skipped entirely, and its results keep the values they had.
  for (const auto& [board, results] : boards)
    if (seated_counts.count(board)) Calc_OneBoard(held, results, method, game_type, settings, board_max);
}
