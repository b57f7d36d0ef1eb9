/*
 * Turns raw results into board, table and match scores with free functions that keep no state
 * between calls. For pairs, Board_ScoresAgainstOthers compares one raw score with the rest of its
 * board, scales match points for missing comparisons and rounds; PairTable_Scores later takes
 * those board scores in hundredths and averages or sums them per side. For teams, TeamBoard_Points
 * scores a board and TeamMatch_Scores converts the two totals. Rounding to two decimals goes
 * through Score_RoundTwo, so a change there moves scores in both the board and the table step.
 */
#include "scoring/board_formulas.h"

#include <cmath>

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/bridge_tables.h"
#include "core/score_hundredths.h"
#include "model/field.h"

bool ScoringMethod_IsMatchPoints(int method) {
  return method == ScoringMethod_MatchPoints || method == ScoringMethod_MatchPointsSection ||
         method == ScoringMethod_TrickMatchPoints;
}

bool ScoringMethod_ZeroIsNotAverage(int method) {
  return ScoringMethod_IsMatchPoints(method) || method == ScoringMethod_TrickDifference;
}

// The small addition lifts values that binary floating point holds just under a rounding boundary.
// Working on the magnitude makes x and -x round to opposite values, so IMP pairs still sum to 0.
double Score_RoundTwo(double x, double r) {
  const double magnitude = std::trunc((std::fabs(x) + 0.000001) * 100 + r) / 100;
  return x < 0 ? -magnitude : magnitude;
}

double Percent_Round(double percent) { return Score_RoundTwo(percent, percent > 50 ? 0.4 : 0.5); }

// Percents 66.6656 and 33.3344 round to 66.66 and 33.33 on their own, which is 99.99; the side
// above 50 then fixes the other at 33.34. At 50 to 50 neither correction applies.
std::pair<double, double> Percent_RoundPair(double ns, double ew) {
  double a = Percent_Round(ns);
  double b = Percent_Round(ew);
  if (std::fabs(ns + ew - 100) < 0.000001) {
    if (ns > 50) b = (10000 - std::llround(a * 100)) / 100.0;
    if (ew > 50) a = (10000 - std::llround(b * 100)) / 100.0;
  }
  return {a, b};
}

int Tricks_NorthSouth(int contract, int declarer, int result) {
  const int taken = Result_DeclarerTricks(contract, result);
  if (taken < 0 || !Seat_IsValid(declarer)) return 0;
  return Seat_IsNorthSouth(declarer) ? taken : 13 - taken;
}

// Points for d and -d add up to 4, which lets callers derive the other side as 4 minus this value.
// The two early returns keep the table index d + 2 within 0..4.
double TrickDifference_Points(int d) {
  if (d >= 3) return 4;
  if (d <= -3) return 0;
  static const double kPoints[5] = {0.5, 1, 2, 3, 3.5};
  return kPoints[d + 2];
}

// Here n is the number of results behind the c comparisons. The guard leaves full boards and c = 0
// alone, and past it N is at least 3, so no division is by zero.
std::pair<double, int> MatchPoints_Scaled(double m, int c, int board_max) {
  const int n = c + 1;
  const int big_n = board_max;
  if (c < 1 || c >= big_n - 1) return {m, c};
  // With N = 8, c = 5 and m = 6 this gives 6 * 8 / 6 + 2 / 6 = 8.33 out of a new top of 14.
  if (big_n >= 6) return {m * big_n / n + static_cast<double>(big_n - n) / n, big_n - 1};
  // With N = 5, c = 2 and m = 4 this gives 4 + 5 * 2 / 4 = 6.5 out of a top of 8.
  return {m + (m + 1) * (big_n - n) / (big_n - 1), big_n - 1};
}

std::pair<double, double> Board_ScoresAgainstOthers(int own, const std::vector<int>& board_scores, int method,
                                                    int board_max) {
  double ns = 0;
  double ew = 0;
  int c = 0;
  bool own_skipped = false;
  const bool match_points = ScoringMethod_IsMatchPoints(method);
  for (int t : board_scores) {
    // One occurrence of the own score is left out as the result itself; further equal scores are
    // real ties. For own 420 among 420, 420 and 50, the tie gives 1 and the win 2, so 3 of 4
    // points, or 75 percent when N is 3.
    if (t == own && !own_skipped) {
      own_skipped = true;
      continue;
    }
    ++c;
    if (match_points) {
      ns += own > t ? 2 : own == t ? 1 : 0;
    } else if (method == ScoringMethod_TrickDifference) {
      ns += TrickDifference_Points(own - t);
      ew += 4 - TrickDifference_Points(own - t);
    } else {
      const int imps = IMP_FromPoints(own - t);
      ns += imps;
      ew -= imps;
    }
  }
  if (c == 0) return {0, 0};
  if (match_points) {
    const auto [m, cc] = MatchPoints_Scaled(ns, c, board_max);
    const double top = 2.0 * cc;
    // East-West takes what North-South left of the top, so the unrounded percents sum to 100 as
    // Percent_RoundPair expects.
    return Percent_RoundPair(m / top * 100, (top - m) / top * 100);
  }
  switch (method) {
    case ScoringMethod_TrickDifference:
    case ScoringMethod_ButlerIMP:
    case ScoringMethod_CrossIMP:
    case ScoringMethod_IMPSection:
    case ScoringMethod_PairVP:
      return {Score_RoundTwo(ns / c, 0.5), Score_RoundTwo(ew / c, 0.5)};
    default:
      return {0, 0};
  }
}

int Butler_Datum(std::vector<int> scores) { return IntList_AverageWithoutExtremes(scores); }

int Butler_IMPs(int raw, int datum, int limit) {
  const int imps = IMP_FromPoints(raw - datum);
  if (imps > limit) return limit;
  if (imps < -limit) return -limit;
  return imps;
}

std::pair<double, double> TeamBoard_Points(int method, int d, int trick_difference) {
  switch (method) {
    case ScoringMethod_TeamIMP:
    case ScoringMethod_TeamVP:
    case ScoringMethod_TeamSection: {
      const int imps = IMP_FromPoints(d);
      // Only the winning side gets the IMPs, as a positive number. A margin worth 0 IMPs leaves
      // both sides at zero.
      return imps >= 1 ? std::make_pair(static_cast<double>(imps), 0.0) : std::make_pair(0.0, -static_cast<double>(imps));
    }
    case ScoringMethod_BoardAMatch:
      return d > 0 ? std::make_pair(2.0, 0.0) : d == 0 ? std::make_pair(1.0, 1.0) : std::make_pair(0.0, 2.0);
    case ScoringMethod_TeamTricks: {
      const double home = TrickDifference_Points(trick_difference);
      return {home, 4 - home};
    }
    default:
      return {0, 0};
  }
}

TableScoreValues TeamMatch_Scores(int method, double home, double away, int boards, const std::string& scale) {
  TableScoreValues v;
  switch (method) {
    case ScoringMethod_TeamIMP:
    case ScoringMethod_BoardAMatch:
    case ScoringMethod_TeamTricks:
      v.home = home;
      v.away = away;
      break;
    case ScoringMethod_TeamVP: {
      const auto vp = VP_FromIMPs(boards, home - away);
      v = {vp.first, vp.second, home, away};
      break;
    }
    case ScoringMethod_TeamSection:
      // The scale is read once per side with opposite margins, so the two section points need not
      // have a fixed sum.
      v = {SectionPointsScale_Lookup(home - away, scale), SectionPointsScale_Lookup(away - home, scale), home, away};
      break;
    default:
      break;
  }
  return v;
}

// Answers true for whatever is not a match-point method, team methods included, so callers must
// already know they have a pair method.
bool ScoringMethod_TableSumsBoards(int method) { return !ScoringMethod_IsMatchPoints(method); }

double BoardSum_Scaled(double sum, int counted, int given) {
  if (counted <= 0) return 0;
  // A sum of 12 over 3 counted boards of 4 given becomes 16. The check above keeps the division
  // away from zero.
  return counted >= given ? sum : sum / counted * given;
}

TableScoreValues PairTable_Scores(int method, const std::vector<PairBoardScore>& boards, int open_results,
                                  const std::string& scale) {
  TableScoreValues v;
  double s_ns = 0;
  double s_ew = 0;
  int k_ns = 0;
  int k_ew = 0;
  for (const auto& b : boards) {
    if (b.ns_counts) {
      s_ns += b.ns / 100.0;
      ++k_ns;
    }
    if (b.ew_counts) {
      s_ew += b.ew / 100.0;
      ++k_ew;
    }
  }
  if (k_ns == 0 && k_ew == 0) return v;
  if (ScoringMethod_IsMatchPoints(method)) {
    // The two percents of boards both sides counted sum to 100; a side that counted fewer
    // boards is rounded alone.
    std::pair<double, double> p{Percent_Round(k_ns > 0 ? s_ns / k_ns : 0), Percent_Round(k_ew > 0 ? s_ew / k_ew : 0)};
    // Equal counts are above 0 here, because the case of both being 0 has returned. They may still
    // cover different boards; Percent_RoundPair then leaves the pair alone unless the averages sum
    // to 100.
    if (k_ns == k_ew) p = Percent_RoundPair(s_ns / k_ns, s_ew / k_ew);
    if (method == ScoringMethod_MatchPointsSection)
      return {k_ns > 0 ? SectionPointsScale_Lookup(p.first, scale) : 0,
              k_ew > 0 ? SectionPointsScale_Lookup(p.second, scale) : 0, p.first, p.second};
    v.home = p.first;
    v.away = p.second;
    return v;
  }
  s_ns = BoardSum_Scaled(s_ns, k_ns, open_results);
  s_ew = BoardSum_Scaled(s_ew, k_ew, open_results);
  switch (method) {
    case ScoringMethod_IMPSection:
      v = {SectionPointsScale_Lookup(s_ns, scale), SectionPointsScale_Lookup(s_ew, scale), s_ns, s_ew};
      break;
    case ScoringMethod_PairVP: {
      // Victory points come from the North-South sum alone, which in IMP scoring is already the
      // margin between the sides.
      const auto vp = VP_FromIMPs(open_results, s_ns);
      v = {vp.first, vp.second, s_ns, s_ew};
      break;
    }
    default:
      v.home = s_ns;
      v.away = s_ew;
      break;
  }
  return v;
}

std::string AdjustValue_Text(double value, bool given) {
  if (!given) return "";
  // Zero is tested in hundredths, so a value too small to show there prints as "(0)" without a
  // sign.
  if (Score_ToHundredths(value) == 0) return "(0)";
  const std::string text = Score_ToText(value, true);
  return value > 0 ? "(+" + text + ")" : "(" + text + ")";
}
