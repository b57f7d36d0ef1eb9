// Ranking of entries. Each entry gets one text key whose pieces run from the most to the
// least significant rule; entries are listed in descending key order.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "model/signup_list.h"

namespace {

// Widening comes before the absolute value because the magnitude of INT_MIN does not fit in an
// int.
long long Magnitude(int value) { return std::llabs(static_cast<long long>(value)); }

// Values outside the int range stick at its nearest end instead of wrapping, so an extreme total
// still sorts on the right side.
int ClampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

std::string PlainPiece(long long value) { return SortKey_FromText(std::to_string(value), 10); }

// Pairs an entry with its finished key, so sorting compares stored strings and never rebuilds
// them. The entry pointer is borrowed.
struct KeyedEntry {
  std::string key;
  SignupOne_kk* entry;
};

// Equal keys only arise for entries whose numbers differ in sign alone, or for entries of
// equally named sections; the signed number (then the given order) keeps them all.
void SortDescending(std::vector<KeyedEntry>& keyed) {
  std::stable_sort(keyed.begin(), keyed.end(), [](const KeyedEntry& a, const KeyedEntry& b) {
    if (a.key != b.key) return a.key > b.key;
    return a.entry->Get_EntryNum() > b.entry->Get_EntryNum();
  });
}

// Builds the key from its least significant end: each step puts its piece in front, so the piece
// added last decides first. A new rule therefore has to be inserted at the point that matches its
// weight. The maxima must cover every entry being sorted, or the subtractions go negative and the
// padded widths stop lining up.
std::string RankingKey(const SignupOne_kk& entry, int mode, int scoring_method, int max_group, long long max_number,
                       long long max_rank) {
  std::string section;
  entry.SectionName(section);
  const std::string number_digits = std::to_string(max_number);
  // Subtracting from the maximum turns descending key order into ascending numbers. With a maximum
  // of 12, number 3 gives "09" and number -12 gives "00", so 3 comes first.
  std::string key = Text_PadLeft(section, 10, '0') +
                    Text_PadLeft(std::to_string(max_number - Magnitude(entry.Get_EntryNum())),
                                 static_cast<int>(number_digits.size()), '0');
  // Mode 0 looks at no scores. The lowest rank group gets the largest piece: with a maximum of 3,
  // group 1 gives "02" and group 3 gives "00".
  if (mode == 0) {
    return Text_PadLeft(std::to_string(static_cast<long long>(max_group) - entry.Get_RankGroup()), 2, '0') + "#" +
           key;
  }
  if (mode != 2 && mode != 3 && mode != 7) return key;

  key = PlainPiece(entry.Quotient()) + key;
  key = PlainPiece(entry.Get_ThirdValue()) + key;
  // Under this scoring method the second total breaks ties in the standing before the third value
  // and the quotient are looked at.
  if (scoring_method == ScoringMethod_MatchPointsSection) key = SortKey_FromInt(entry.Get_SecondTotal()) + key;
  // Summed in 64 bits so that large totals cannot overflow, then clamped for the int key. Mode 3
  // is the one ranking by score that leaves penalties out.
  long long standing = static_cast<long long>(entry.Get_Total()) + entry.Get_CarryOver();
  if (mode != 3) standing += entry.PenaltyTotal(0);
  key = SortKey_FromInt(ClampToInt(standing)) + key;
  // Entries in play first, then the later an entry went out the higher it stands.
  const int eliminated = entry.Get_EliminatedRound();
  // The cap of INT_MAX - 1 keeps an eliminated entry below those still in play. Going out in round
  // 5 beats going out in round 3, and the sign of the round is ignored.
  const int out_piece = eliminated == 0 ? INT_MAX : static_cast<int>(std::min<long long>(Magnitude(eliminated), INT_MAX - 1));
  key = SortKey_FromInt(out_piece) + key;
  // An entry none of whose boards counted stands after every ranked one.
  key = (entry.Get_Unranked() ? "0" : "1") + key;
  if (mode == 7) {
    // Rank 0 is treated as 998. With max_rank at 999, rank 1 gives 998 and rank 0 gives 1, and
    // this piece outweighs everything before it.
    const long long rank = entry.Get_Rank() == 0 ? 998 : Magnitude(entry.Get_Rank());
    key = SortKey_FromInt(ClampToInt(max_rank - rank)) + key;
  }
  return key;
}

}  // namespace

// Rewrites the vector in place in ranked order and drops null pointers from it. A first pass
// collects the maxima, since no key can be built until they are known for the whole set.
void SignupVector_SortRanking(std::vector<SignupOne_kk*>& entries, int mode, int scoring_method) {
  int max_group = 0;
  long long max_number = 0;
  long long max_rank = 0;
  for (const SignupOne_kk* entry : entries) {
    if (!entry) continue;
    max_group = std::max(max_group, entry->Get_RankGroup());
    max_number = std::max(max_number, Magnitude(entry->Get_EntryNum()));
    max_rank = std::max(max_rank, Magnitude(entry->Get_Rank()));
  }
  // The floor of 999 keeps the mode 7 subtraction positive for an entry with rank 0.
  max_rank = std::max<long long>(max_rank, 999);

  // In modes 0 and 7 negative numbers are ranked among themselves and listed after the rest. In
  // the other modes both signs compete in one ranking.
  const bool east_west_apart = mode == 0 || mode == 7;
  std::vector<KeyedEntry> front;
  std::vector<KeyedEntry> back;
  for (SignupOne_kk* entry : entries) {
    if (!entry) continue;
    KeyedEntry keyed{RankingKey(*entry, mode, scoring_method, max_group, max_number, max_rank), entry};
    if (east_west_apart && entry->Get_EntryNum() < 0) {
      back.push_back(std::move(keyed));
    } else {
      front.push_back(std::move(keyed));
    }
  }
  SortDescending(front);
  SortDescending(back);
  entries.clear();
  for (const KeyedEntry& k : front) entries.push_back(k.entry);
  for (const KeyedEntry& k : back) entries.push_back(k.entry);
}

// Lists the numbers of entries that are not eliminated and have no negative preset rank. Without
// carry-over or penalties, rounds below 2 are ordered by group and number, later rounds by
// standing in mode 3.
std::vector<int> SignupList_kk::RankedActiveNums(int round, int scoring_method, bool with_penalties) const {
  int mode = round < 2 ? 0 : 3;
  const bool any_carry = std::any_of(entries_.begin(), entries_.end(),
                                     [](const auto& e) { return e.second->Get_CarryOver() != 0; });
  // Carry-over already separates the entries in round 1, so a single nonzero value switches that
  // round to a ranking by standing.
  if (round == 1 && any_carry) {
    mode = 2;
  } else if (with_penalties) {
    mode = 2;
  }
  std::vector<SignupOne_kk*> active;
  for (const auto& e : entries_)
    if (e.second->Get_EliminatedRound() == 0 && e.second->Get_PresetRank() >= 0) active.push_back(e.second.get());
  SignupVector_SortRanking(active, mode, scoring_method);
  std::vector<int> numbers;
  for (const SignupOne_kk* entry : active) numbers.push_back(entry->Get_EntryNum());
  return numbers;
}

// Entries with a negative rank do not compete. The comparison is strict, so on a tie the first in
// list order leads and the next one is runner-up with the same total. Returns null when there is
// no candidate, or just one when the runner-up is asked for.
SignupOne_kk* SignupList_kk::Leader_orRunnerUp(bool leader) const {
  SignupOne_kk* best = nullptr;
  long long best_total = 0;
  for (const auto& e : entries_) {
    if (e.second->Get_Rank() < 0) continue;
    const long long standing = e.second->StandingTotal();
    // Testing for a null best first lets an entry with a negative total lead when all totals are
    // below 0.
    if (!best || standing > best_total) {
      best = e.second.get();
      best_total = standing;
    }
  }
  if (leader || !best) return best;
  SignupOne_kk* second = nullptr;
  long long second_total = 0;
  for (const auto& e : entries_) {
    if (e.second->Get_Rank() < 0 || e.second.get() == best) continue;
    const long long standing = e.second->StandingTotal();
    if (!second || standing > second_total) {
      second = e.second.get();
      second_total = standing;
    }
  }
  return second;
}

// The lead must exceed 2000: exactly 2000 gives false, 2001 gives true. A missing runner-up also
// gives false.
bool SignupList_kk::LeadOver2000(int scoring_method) const {
  if (!ScoringMethod_IsVP(scoring_method)) return false;
  const SignupOne_kk* leader = Leader_orRunnerUp(true);
  const SignupOne_kk* runner_up = Leader_orRunnerUp(false);
  if (!leader || !runner_up) return false;
  return leader->StandingTotal() - runner_up->StandingTotal() > 2000;
}
