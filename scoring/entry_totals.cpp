#include "scoring/entry_totals.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <initializer_list>
#include <set>

#include "core/match_types.h"
#include "core/score_hundredths.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/table.h"
#include "scoring/board_scores.h"
#include "scoring/table_scores.h"

namespace {

bool In(int value, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), value) != list.end(); }

// Team types other than the knockout, whose entries also carry the points scored against them.
bool IsTeamLeagueType(int match_type) {
  return In(match_type, {MatchType_TeamSwiss, MatchType_TeamRoundRobin, MatchType_TeamAmericanWhist});
}

// Match-point percentages, averaged over the boards or matches played.
bool IsPercentMethod(int scoring_method) {
  return In(scoring_method, {ScoringMethod_MatchPoints, ScoringMethod_TrickMatchPoints});
}

int ClampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// Seats a and c are the home (North-South) side, b and d the away side.
struct SeatEntry {
  int entry;
  bool home;
  int index;  // 0..3 for "a".."d"
};

std::vector<SeatEntry> Seats(const TableOne_kk& table) {
  return {{table.Get_SignupA(), true, 0}, {table.Get_SignupB(), false, 1}, {table.Get_SignupC(), true, 2},
          {table.Get_SignupD(), false, 3}};
}

bool SitsHome(const TableOne_kk& table, int entry) { return entry == table.Get_SignupA() || entry == table.Get_SignupC(); }

// What one table gives each of its two sides.
struct TableShare {
  long long score[2] = {0, 0};  // home, away; hundredths
  // Fixed movements of individuals at a table with an empty seat: the bye values written for
  // seats "c" and "d" themselves, which the partner at "a" or "b" does not share.
  long long seat_score[2] = {0, 0};
  bool own_seat_scores = false;
  long long raw[2] = {0, 0};
  long long points[2] = {0, 0};
  // Fixed movements: the boards that count for each side; other types: 1 when the table's
  // score counts for the side. A side none of whose boards could be compared counts no match.
  int counted[2] = {0, 0};
  // What the movement gave each side at a complete table: its boards (fixed movements) or one
  // match. 0 at a bye table and at the partner table of a team American Whist match (the match
  // itself is carried by the table with the lower home number), which add their total points
  // only.
  int given = 0;
  bool bye = false;     // an incomplete table scored by the field's bye rule
  // A bye scored by the average of the entry's other rounds: each side adds its units (boards
  // or one match) times that average unrounded, not the rounded figure written on the table.
  bool bye_average = false;
  bool bye_raw_average = false;
  int bye_units = 0;
  bool played = false;  // a complete table with a complete result
  bool scaled[2] = {false, false};  // the side's table score is itself a scaled sum
  int outcome = 0;      // 1 home won, -1 away won, 0 tie
  bool counts_outcome = false;
};

// What the rounds give one entry before its total is made.
struct EntrySums {
  long long counted_score = 0;  // scores that count at complete tables
  int counted = 0;              // the boards or matches they are
  int given = 0;                // the boards or matches the movement gave the entry there
  long long bye_score = 0;      // scores by the bye rule, which are the field's own
  int bye_average_units = 0;    // boards or matches scored by the entry's average of other rounds
  int bye_raw_average_units = 0;  // matches whose raw score is that average
  bool bye = false;
  bool played = false;
  bool scaled_table = false;
};

// Total points: the open room's positive North-South scores and the closed room's negative
// ones belong to home.
void Add_TotalPoints(const TableOne_kk& table, TableShare& share) {
  for (const auto& [board, result] : table.Room(0)) {
    const int s = result->Get_DupScore();
    if (s > 0) share.points[0] += s;
    if (s < 0) share.points[1] -= s;
  }
  for (const auto& [board, result] : table.Room(1)) {
    const int s = result->Get_DupScore();
    if (s < 0) share.points[0] -= s;
    if (s > 0) share.points[1] += s;
  }
}

bool Table_Played(const TableOne_kk& table) {
  for (const auto& [board, result] : table.Room(0))
    if (result->Is_ValidResult()) return true;
  return false;
}

// The bye rule's match score is the entry's average of its other rounds.
bool ByeScore_IsAverage(int bye_score) { return bye_score == ByeScore_Average; }
// The bye rule's raw score is the entry's average raw score of its other rounds.
bool ByeRaw_IsAverage(int bye_score, int bye_second, int scoring_method) {
  if (ByeScore_IsAverage(bye_score))
    return ScoringMethod_IsPairSectionPoints(scoring_method) || scoring_method == ScoringMethod_TeamVP;
  return bye_score != ByeScore_None && bye_second == 0 &&
         In(scoring_method, {ScoringMethod_MatchPointsSection, ScoringMethod_IMPSection});
}

// The sum and the count an entry's average of other rounds divides: in a fixed movement its
// side's board scores that count (cancelled or complete, compared or adjusted), otherwise the
// match (value 0) or raw (value 1) scores of its complete tables; one table a round, the
// latest session's.
std::pair<long long, int> OtherRounds_Sum(const GroupOne_kk& group, int entry, int match_type, int value) {
  const bool fixed = MatchType_IsFixedMovement(match_type);
  long long sum = 0;
  int count = 0;
  std::set<int> rounds_done;
  for (auto it = group.Sessions().rbegin(); it != group.Sessions().rend(); ++it) {
    const SessionOne_kk& session = *it->second;
    const int round = session.Get_RSnum().Get_Round();
    if (rounds_done.count(round)) continue;
    const TableOne_kk* table = session.FindTable_byEntry(entry, match_type);
    if (!table || table->Is_Bye(match_type)) continue;
    const bool home = SitsHome(*table, entry);
    const int side = home ? 0 : 1;
    if (table->Side_Uncompared(side)) continue;
    rounds_done.insert(round);
    if (fixed) {
      for (const auto& [board, result] : table->Room(0)) {
        if (!Result_CountsForSide(*result, side)) continue;
        sum += home ? result->Get_Points0() : result->Get_Points1();
        ++count;
      }
    } else {
      if (value == 0) {
        sum += home ? table->Get_ScoreA() : table->Get_ScoreB();
      } else {
        sum += home ? table->Get_ImpsA() : table->Get_ImpsB();
      }
      ++count;
    }
  }
  return {sum, count};
}

// The average unrounded, in hundredths; 0 without any table.
double OtherRounds_Mean(const GroupOne_kk& group, int entry, int match_type, int value) {
  const auto [sum, count] = OtherRounds_Sum(group, entry, match_type, value);
  return count > 0 ? static_cast<double>(sum) / count : 0;
}

// False when the table is not distributed at all.
bool Table_Share(const TableOne_kk& table, int match_type, int scoring_method, int bye_score, int bye_second,
                 TableShare& share) {
  const bool complete = !table.Is_Bye(match_type);
  Add_TotalPoints(table, share);
  share.played = complete && Table_Played(table);
  if (MatchType_IsFixedMovement(match_type)) {
    share.own_seat_scores = !complete && MatchType_IsIndividual(match_type);
    if (!complete) {
      if (bye_score == ByeScore_None) return true;
      share.bye = true;
      share.bye_average = ByeScore_IsAverage(bye_score) && !Table_HasManualScore(table);
      share.bye_units = static_cast<int>(table.Room(0).size());
      for (const auto& [board, result] : table.Room(0)) {
        share.score[0] += result->Get_Points0();
        share.score[1] += result->Get_Points1();
        share.seat_score[0] += result->Get_PointsC();
        share.seat_score[1] += result->Get_PointsD();
        ++share.counted[0];
        ++share.counted[1];
      }
      return true;
    }
    share.given = static_cast<int>(table.Room(0).size());
    for (const auto& [board, result] : table.Room(0)) {
      for (int side = 0; side < 2; ++side) {
        if (!Result_CountsForSide(*result, side)) continue;
        share.score[side] += side == 0 ? result->Get_Points0() : result->Get_Points1();
        ++share.counted[side];
      }
    }
    return true;
  }
  // A score the director typed on a sit-out table counts as typed, whatever the bye rule.
  if (!complete && bye_score == ByeScore_None && !Table_HasManualScore(table)) return false;
  if (match_type == MatchType_TeamAmericanWhist && table.Get_SignupA() >= table.Get_SignupB()) return true;
  share.bye = !complete;
  if (share.bye && !Table_HasManualScore(table)) {
    share.bye_average = ByeScore_IsAverage(bye_score);
    share.bye_raw_average = ByeRaw_IsAverage(bye_score, bye_second, scoring_method);
    share.bye_units = 1;
  }
  share.given = complete ? 1 : 0;
  share.score[0] = table.Get_ScoreA();
  share.score[1] = table.Get_ScoreB();
  if (ScoringMethod_IsSectionPoints(scoring_method)) {
    share.raw[0] = table.Get_ImpsA();
    share.raw[1] = table.Get_ImpsB();
  }
  for (int side = 0; side < 2; ++side) {
    share.counted[side] = complete && table.Side_Uncompared(side) ? 0 : 1;
    share.scaled[side] = complete && !MatchType_IsTeam(match_type) && Table_SideScaled(table, side, scoring_method);
  }
  share.outcome = share.score[0] == share.score[1] ? 0 : (share.score[0] > share.score[1] ? 1 : -1);
  share.counts_outcome = share.counted[0] > 0 && share.counted[1] > 0;
  return true;
}

void Distribute(const MatchLock& held, const TableOne_kk& table, const TableShare& share, const SignupList_kk& entries,
                int match_type, std::map<const SignupOne_kk*, EntrySums>& sums) {
  const bool against = IsTeamLeagueType(match_type);
  const bool by_board = MatchType_IsFixedMovement(match_type);
  for (const SeatEntry& seat : Seats(table)) {
    if (seat.entry == 0) continue;
    SignupOne_kk* entry = entries.FindEntry(seat.entry);
    if (!entry) continue;
    const int own = seat.home ? 0 : 1;
    const int other = 1 - own;
    entry->Set_PointsFor(held, ClampToInt(entry->Get_PointsFor() + share.points[own]));
    entry->Set_PointsAgainst(held, ClampToInt(entry->Get_PointsAgainst() + share.points[other]));
    EntrySums& sum = sums[entry];
    sum.played |= share.played;
    sum.given += share.given;
    // Every table of a fixed movement is a round the entry played, whatever counted there.
    if (by_board) entry->Set_MatchesPlayed(held, entry->Get_MatchesPlayed() + 1);
    if (share.counted[own] == 0) continue;
    const long long score =
        share.own_seat_scores && seat.index >= 2 ? share.seat_score[seat.index - 2] : share.score[own];
    if (share.bye) {
      if (share.bye_average)
        sum.bye_average_units += share.bye_units;
      else
        sum.bye_score += score;
      sum.bye = true;
    } else {
      sum.counted_score += score;
      sum.counted += share.counted[own];
      sum.scaled_table |= share.scaled[own];
    }
    if (share.bye_raw_average)
      sum.bye_raw_average_units += share.bye_units;
    else
      entry->Set_SecondTotal(held, ClampToInt(entry->Get_SecondTotal() + share.raw[own]));
    if (against) entry->Set_ThirdValue(held, ClampToInt(entry->Get_ThirdValue() + share.raw[other]));
    if (by_board)
      entry->Set_BoardsCounted(held, entry->Get_BoardsCounted() + share.counted[own]);
    else
      entry->Set_MatchesPlayed(held, entry->Get_MatchesPlayed() + 1);
    if (!share.counts_outcome) continue;
    const int won = seat.home ? share.outcome : -share.outcome;
    if (won > 0) entry->Set_MatchesWon(held, entry->Get_MatchesWon() + 1);
    if (won == 0) entry->Set_MatchesTied(held, entry->Get_MatchesTied() + 1);
    if (won < 0) entry->Set_MatchesLost(held, entry->Get_MatchesLost() + 1);
  }
}

// The entry's total: in a method that sums board or match scores, what counted at complete
// tables is scaled to what the movement gave the entry there, so the total does not depend on
// how many boards could be compared or were played; bye scores are added as the field's bye
// rule gives them (`bye_average`: the boards or matches scored by the entry's average of other
// rounds, that average times their number, in hundredths and unrounded); the percent methods
// then divide by `divisor` (boards or matches). Made of averages, the total is rounded once.
void Store_Total(const MatchLock& held, SignupOne_kk& entry, const EntrySums& sum, int method, double bye_average,
                 int divisor) {
  double total = static_cast<double>(sum.counted_score);
  bool scaled = false;
  if (!IsPercentMethod(method)) {
    total = BoardSum_Scaled(sum.counted_score / 100.0, sum.counted, sum.given) * 100;
    scaled = (sum.counted > 0 && sum.counted < sum.given) || sum.scaled_table;
  }
  total += static_cast<double>(sum.bye_score) + bye_average;
  if (divisor > 0) total /= divisor;
  entry.Set_Total(held, Score_ToHundredths(total / 100));
  entry.Set_TotalScaled(held, scaled);
  entry.Set_Unranked(held, sum.played && sum.counted == 0 && !sum.bye);
}

// Every value the recompute sums or ranks by starts again from 0, the ranking group too.
void Reset_Totals(const MatchLock& held, SignupOne_kk& entry) {
  entry.Set_Total(held, 0);
  entry.Set_SecondTotal(held, 0);
  entry.Set_ThirdValue(held, 0);
  entry.Set_MatchesWon(held, 0);
  entry.Set_MatchesTied(held, 0);
  entry.Set_MatchesLost(held, 0);
  entry.Set_BoardsCounted(held, 0);
  entry.Set_MatchesPlayed(held, 0);
  entry.Set_PointsFor(held, 0);
  entry.Set_PointsAgainst(held, 0);
  entry.Set_RankGroup(held, 0);
  entry.Set_TotalScaled(held, false);
  entry.Set_Unranked(held, false);
}

}  // namespace

int Hundredths_Divide(long long hundredths, int count) {
  if (count <= 0) return 0;
  return Score_ToHundredths(static_cast<double>(hundredths) / 100.0 / count);
}

int IMP_Quotient(int imps_for, int imps_against) {
  // The threshold is the single-precision 0.01 the original figures were compared with.
  const double small = 0.01f;
  const double f = imps_for / 100.0;
  const double a = imps_against / 100.0;
  if (!(f > small || a >= small)) return imps_against;
  return Score_ToHundredths(a > small ? f / a : f + 300);
}

// --- Sections ---

int GroupOne_Average_OtherRounds(const GroupOne_kk& group, int entry, int match_type, int value) {
  const auto [sum, count] = OtherRounds_Sum(group, entry, match_type, value);
  return Hundredths_Divide(sum, count);
}

void GroupOne_Calc_Byes(const MatchLock& held, GroupOne_kk& group, int match_type, int scoring_method, int bye_score,
                        int bye_second) {
  if (bye_score == ByeScore_None || match_type == MatchType_TeamKnockout || match_type == MatchType_TeamAmericanWhist)
    return;
  for (const auto& [code, session] : group.Sessions()) {
    for (const auto& [number, table] : session->Tables()) {
      if (!table->Is_Bye(match_type) || Table_HasManualScore(*table)) continue;
      for (const SeatEntry& seat : Seats(*table)) {
        if (seat.entry == 0) continue;
        const int score =
            bye_score == ByeScore_Average ? GroupOne_Average_OtherRounds(group, seat.entry, match_type, 0) : bye_score;
        const int raw = ByeRaw_IsAverage(bye_score, bye_second, scoring_method)
                            ? GroupOne_Average_OtherRounds(group, seat.entry, match_type, 1)
                            : bye_second;
        table->Set_SignupScore(held, seat.entry, score, raw, match_type);
      }
    }
  }
}

void GroupOne_Calc_Totals(const MatchLock& held, GroupOne_kk& group, int bye_score, int bye_second, int round_limit) {
  const FieldOne_kk* field = group.Find_Field();
  const int match_type = field ? field->Get_MatchType() : 0;
  const int method = field ? field->Get_ScoringMethod() : 0;
  for (const auto& [number, entry] : group.SignupList().Entries()) Reset_Totals(held, *entry);

  GroupOne_Calc_Byes(held, group, match_type, method, bye_score, bye_second);

  // The latest session of a round holds the whole of it; a limit may cut a round short.
  std::set<int> rounds_done;
  std::map<const SignupOne_kk*, EntrySums> sums;
  for (auto it = group.Sessions().rbegin(); it != group.Sessions().rend(); ++it) {
    const SessionOne_kk& session = *it->second;
    const RSnum_kk number = session.Get_RSnum();
    if (round_limit > 0 && number.Code() > round_limit) continue;
    if (!rounds_done.insert(number.Get_Round()).second) continue;
    for (const auto& [table_number, table] : session.Tables()) {
      TableShare share;
      if (Table_Share(*table, match_type, method, bye_score, bye_second, share))
        Distribute(held, *table, share, group.SignupList(), match_type, sums);
    }
  }

  for (const auto& [number, entry] : group.SignupList().Entries()) {
    const EntrySums& sum = sums[entry.get()];
    // The percent methods average: over the matches of a round-by-round event, else over the
    // boards.
    int divisor = 0;
    if (IsPercentMethod(method))
      divisor = MatchType_IsRoundByRound(match_type) ? entry->Get_MatchesPlayed() : entry->Get_BoardsCounted();
    const int entry_number = entry->Get_EntryNum();
    const double bye_average =
        sum.bye_average_units > 0 ? sum.bye_average_units * OtherRounds_Mean(group, entry_number, match_type, 0) : 0;
    Store_Total(held, *entry, sum, method, bye_average, divisor);
    // The raw scores likewise: the bye's averages unrounded, then (method 3) the average per
    // round, rounded once.
    double second = entry->Get_SecondTotal();
    if (sum.bye_raw_average_units > 0)
      second += sum.bye_raw_average_units * OtherRounds_Mean(group, entry_number, match_type, 1);
    if (method == ScoringMethod_MatchPointsSection && entry->Get_MatchesPlayed() > 0)
      second /= entry->Get_MatchesPlayed();
    entry->Set_SecondTotal(held, Score_ToHundredths(second / 100));
    if (MatchType_KeepsImpQuotient(match_type, method))
      entry->Set_ThirdValue(held, IMP_Quotient(entry->Get_SecondTotal(), entry->Get_ThirdValue()));
  }
}

// --- Ranking ---

int SignupOne_RankAmong(const SignupOne_kk& entry, const std::vector<SignupOne_kk*>& sorted,
                        std::map<int, int> preset_counts, int scoring_method, bool tie_break, int start_rank) {
  int r = start_rank > 0 ? start_rank : 1;
  const bool by_second = ScoringMethod_IsPairSectionPoints(scoring_method);
  const int own_elim = std::abs(entry.Get_EliminatedRound());
  const long long own_total = entry.StandingTotal();
  for (const SignupOne_kk* p : sorted) {
    if (p == &entry) break;
    if (!p || p->Get_PresetRank() != 0 || p->Get_Unranked()) continue;
    if (tie_break) {
      ++r;
      continue;
    }
    const int p_elim = std::abs(p->Get_EliminatedRound());
    if (own_elim == 0 && p_elim != 0) continue;
    if (own_elim != 0 && p_elim == 0) {
      ++r;
      continue;
    }
    if (own_elim != 0 && p_elim != 0 && own_elim != p_elim) {
      if (own_elim < p_elim) ++r;
      continue;
    }
    const long long p_total = p->StandingTotal();
    if (own_total != p_total) {
      if (own_total < p_total) ++r;
      continue;
    }
    if (by_second && entry.Get_SecondTotal() != p->Get_SecondTotal()) {
      if (entry.Get_SecondTotal() < p->Get_SecondTotal()) ++r;
      continue;
    }
    // Equal standing shares the rank of the entry above.
    if (p->Get_Rank() > 0) return p->Get_Rank();
  }
  for (const auto& [rank, count] : preset_counts) {
    if (rank > r) break;
    r += count;
  }
  return r;
}

void SignupVector_Rank(const MatchLock& held, std::vector<SignupOne_kk*>& list, int match_type, int scoring_method,
                       bool tie_break, int start_rank) {
  list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  if (list.empty()) return;
  for (SignupOne_kk* entry : list) entry->Set_Rank(held, 0);

  std::vector<SignupOne_kk*> north_south;
  std::vector<SignupOne_kk*> east_west;
  for (SignupOne_kk* entry : list) (entry->Get_EntryNum() > 0 ? north_south : east_west).push_back(entry);
  if (!north_south.empty() && !east_west.empty()) {
    SignupVector_Rank(held, north_south, match_type, scoring_method, tie_break, start_rank);
    SignupVector_Rank(held, east_west, match_type, scoring_method, tie_break, start_rank);
    return;
  }

  SignupVector_SortRanking(list, 2, scoring_method);
  std::map<int, int> preset_counts;
  bool any_standing = false;
  for (SignupOne_kk* entry : list) {
    if (entry->Get_PresetRank() != 0) {
      ++preset_counts[std::abs(entry->Get_PresetRank())];
      entry->Set_Rank(held, entry->Get_PresetRank());
    }
    if (entry->StandingTotal() != 0) any_standing = true;
  }
  if (!any_standing || match_type == MatchType_TeamKnockout) return;
  for (SignupOne_kk* entry : list) {
    if (entry->Get_PresetRank() != 0 || entry->Get_Unranked()) continue;
    entry->Set_Rank(held, SignupOne_RankAmong(*entry, list, preset_counts, scoring_method, tie_break, start_rank));
  }
}

void FieldOne_Calc_Ranking(const MatchLock& held, FieldOne_kk& field, bool tie_break) {
  const int match_type = field.Get_MatchType();
  const int method = field.Get_ScoringMethod();
  if (field.Get_AcrossField()) {
    std::vector<SignupOne_kk*> all;
    for (const auto& group : field.Groups()) group->SignupList().Entries_toVector(all, false);
    SignupVector_Rank(held, all, match_type, method, tie_break, 1);
    return;
  }
  for (const auto& group : field.Groups()) {
    std::vector<SignupOne_kk*> entries;
    group->SignupList().Entries_toVector(entries, false);
    SignupVector_Rank(held, entries, match_type, method, tie_break, group->Get_StartRank());
  }
}
