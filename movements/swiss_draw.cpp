/*
 * Turns a ranked list of entry numbers into the pairing list of one round, steering clear of the
 * pairs held in a MetPairs. SwissDraw first sets aside the entries without a full table or
 * opponent, then pairs the rest by shuffling or through SwissPair_TopDown, which turns to
 * SwissPair_Repair when its top entry has no partner left. The pairs are then seated and the
 * entries set aside go last. The draw reads the met pairs without changing them, so earlier pairs
 * and byes must be added before it runs.
 */
#include "movements/swiss_draw.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

#include "core/match_types.h"
#include "core/number_list.h"
#include "core/text_util.h"
#include "movements/lineup_list.h"

std::string MetPairs_Key(int a, int b) {
  if (b < a) std::swap(a, b);
  return std::to_string(a) + ":" + std::to_string(b);
}

void MetPairs_Add(MetPairs& met, int a, int b) { met[MetPairs_Key(a, b)] = true; }

// A key stored as false counts as not met.
bool MetPairs_Has(const MetPairs& met, int a, int b) {
  auto it = met.find(MetPairs_Key(a, b));
  return it != met.end() && it->second;
}

void MetPairs_AddAvoidGroups(MetPairs& met, const std::string& text, const std::set<int>& entries) {
  std::string plain = Text_ReplaceAll(Text_FullWidthToAscii(text), "\u3000", "");
  plain.erase(std::remove_if(plain.begin(), plain.end(), [](char c) { return c == ' ' || c == '\t'; }),
              plain.end());
  std::vector<std::string> groups;
  StringList_Split(groups, plain, ";", true);
  for (const std::string& group : groups) {
    std::vector<int> numbers;
    if (!Text_ParseNumberList(numbers, group, true)) continue;
    std::vector<int> members;
    // Filtering comes before the pairing below, whose work grows with the square of the members.
    // With entries 1, 2 and 7, the group 1~3,7 adds 1:2, 1:7 and 2:7.
    for (int number : numbers)
      if (entries.count(number)) members.push_back(number);
    for (size_t i = 0; i < members.size(); ++i)
      for (size_t j = i + 1; j < members.size(); ++j) MetPairs_Add(met, members[i], members[j]);
  }
}

void SwissSeatOrder(std::vector<int>& pairing, int a, int b, int match_type, int round) {
  if (!MatchType_IsPair(match_type)) {
    const bool smaller_first = round % 2 != 0;
    // The numbers alone decide here, whatever the argument order: 7 and 3 give 3, 7 in round 1 and
    // 7, 3 in round 2.
    if ((a > b) == smaller_first) std::swap(a, b);
  }
  pairing.push_back(a);
  pairing.push_back(b);
}

bool SwissPair_Repair(std::vector<int>& remaining, std::vector<int>& pairs, std::set<int>& moved,
                      const MetPairs& met) {
  if (remaining.empty()) return false;
  const int top = remaining.front();
  for (size_t i = pairs.size(); i-- > 0;) {
    // Pairs sit at indexes 2k and 2k + 1, so i ^ 1 is the other half. With pairs 1, 2, 3, 4 and
    // remaining 5, 6, where 5 has met 6 but not 4, 5 replaces 3: pairs become 1, 2, 5, 4 and
    // remaining 3, 6.
    const size_t partner = i ^ 1;
    if (partner >= pairs.size()) continue;
    if (MetPairs_Has(met, top, pairs[i]) || moved.count(pairs[partner])) continue;
    remaining.front() = pairs[partner];
    pairs[partner] = top;
    moved.insert(top);
    return true;
  }
  return false;
}

bool SwissPair_TopDown(std::vector<int> remaining, std::vector<int>& pairs, const MetPairs& met,
                       SwissDraw_Stats* stats) {
  pairs.clear();
  std::set<int> moved;
  while (remaining.size() >= 2) {
    const int top = remaining.front();
    auto partner = std::find_if(remaining.begin() + 1, remaining.end(),
                                [&](int other) { return !MetPairs_Has(met, top, other); });
    if (partner == remaining.end()) {
      // Every repair moves an entry that is never moved back, so this ends.
      if (!SwissPair_Repair(remaining, pairs, moved, met)) return false;
      if (stats) ++stats->repairs;
      continue;
    }
    pairs.push_back(top);
    pairs.push_back(*partner);
    // The partner is erased before the front, since erasing the front first would invalidate its
    // iterator.
    remaining.erase(partner);
    remaining.erase(remaining.begin());
  }
  // An odd entry left over (callers pass even lists) sits out against a bye.
  if (!remaining.empty()) {
    pairs.push_back(remaining.front());
    pairs.push_back(0);
  }
  return true;
}

namespace {

bool HadBye(const MetPairs& met, int entry) { return MetPairs_Has(met, entry, 0); }

// From the bottom upward the first entry not yet chosen that has had no bye; the lowest-ranked
// entry not yet chosen when all have had one.
size_t BottomWithoutBye(const std::vector<int>& list, const std::vector<bool>& chosen, const MetPairs& met) {
  // The list size stands for no fallback found yet.
  size_t fallback = list.size();
  for (size_t i = list.size(); i-- > 0;) {
    if (chosen[i]) continue;
    if (fallback == list.size()) fallback = i;
    if (!HadBye(met, list[i])) return i;
  }
  return fallback;
}

bool AnyPairMet(const std::vector<int>& list, const MetPairs& met) {
  for (size_t i = 0; i + 1 < list.size(); i += 2)
    if (MetPairs_Has(met, list[i], list[i + 1])) return true;
  return false;
}

constexpr int kMaxShuffles = 300;

}  // namespace

void SwissDraw(std::vector<int>& list, const MetPairs& met, int match_type, int round, bool random,
               SwissDraw_Stats* stats) {
  const int n = static_cast<int>(list.size());
  if (n < 2) return;
  const bool individual = MatchType_IsIndividual(match_type);

  std::vector<bool> chosen(list.size(), false);
  std::vector<int> aside;
  const int aside_count = individual ? n % 4 : n % 2;
  for (int k = 0; k < aside_count; ++k) {
    // Outside individual play at most one entry is set aside, so the random index cannot hit one
    // already chosen.
    size_t index = (!individual && random) ? static_cast<size_t>(Random_Below(n)) : BottomWithoutBye(list, chosen, met);
    chosen[index] = true;
    aside.push_back(list[index]);
  }

  // Ranks are noted before the list is cleared below; a smaller index is a better rank.
  std::unordered_map<int, size_t> rank;
  std::vector<int> rest;
  for (size_t i = 0; i < list.size(); ++i) {
    rank.emplace(list[i], i);
    if (!chosen[i]) rest.push_back(list[i]);
  }

  std::vector<int> pairs;
  if (random) {
    pairs = rest;
    // If no try is free of met pairs, the last shuffle stands, repeats included.
    for (int tries = 0; tries < kMaxShuffles; ++tries) {
      PtrVector_Shuffle(pairs);
      if (stats) ++stats->shuffles;
      if (!AnyPairMet(pairs, met)) break;
    }
  } else if (!SwissPair_TopDown(rest, pairs, met, stats)) {
    pairs = rest;
    if (stats) stats->fell_back = true;
  }

  list.clear();
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    int better = pairs[i];
    int other = pairs[i + 1];
    if (rank[other] < rank[better]) std::swap(better, other);
    // Every second pair is handed over with the better entry last. This shows for pair types
    // alone, as SwissSeatOrder reorders the others by number.
    if ((i / 2) % 2 == 0) {
      SwissSeatOrder(list, better, other, match_type, round);
    } else {
      SwissSeatOrder(list, other, better, match_type, round);
    }
  }

  if (aside.empty()) return;
  if (!individual) {
    list.push_back(0);
    list.push_back(aside.front());
    return;
  }
  const size_t count = aside.size();
  // The last chosen comes first and zeros fill the table: seven players set three aside, giving
  // aside[2], aside[1], aside[0], 0, while five give aside[0], 0, 0, 0.
  list.push_back(aside[count - 1]);
  list.push_back(count >= 2 ? aside[count - 2] : 0);
  list.push_back(count == 3 ? aside[0] : 0);
  list.push_back(0);
}
