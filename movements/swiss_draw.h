#pragma once
// The Swiss draw: entries in ranking order become a pairing list (read two by two as home and
// away, four by four at individual tables) that avoids pairs which have met or must not meet.
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// Pairs that have met or must not meet, keyed by MetPairs_Key; a bye is the pair of the
// entry and 0.
using MetPairs = std::unordered_map<std::string, bool>;

// The smaller number, ":", the larger: (17, 3) gives "3:17".
std::string MetPairs_Key(int a, int b);
void MetPairs_Add(MetPairs& met, int a, int b);
bool MetPairs_Has(const MetPairs& met, int a, int b);

// Adds every pair inside each avoidance group: groups separated by ";", members by "," (the
// full-width forms too), blanks and ideographic spaces ignored, ranges with "~". Only
// members found in `entries` count, so a stored range such as 1~100000 costs no more than
// the section's own entries; a group that expands beyond the number-list bound is skipped.
void MetPairs_AddAvoidGroups(MetPairs& met, const std::string& text, const std::set<int>& entries);

// What one draw did, for the benchmark and the tests.
struct SwissDraw_Stats {
  int repairs = 0;     // swaps made by SwissPair_Repair
  int shuffles = 0;    // shuffles tried with the random flag
  bool fell_back = false;  // no repair helped: paired in ranking order, repeats and all
};

// Appends one pair in seat order: the pair types as given; teams and individuals with the
// smaller number first in odd rounds and the larger first in even rounds.
void SwissSeatOrder(std::vector<int>& pairing, int a, int b, int match_type, int round);

// Pairs the top entry of `remaining` with the best-ranked one it has not met, again and
// again; `pairs` gets the pairs in order. False when no repair could place a top entry.
bool SwissPair_TopDown(std::vector<int> remaining, std::vector<int>& pairs, const MetPairs& met,
                       SwissDraw_Stats* stats = nullptr);

// The top entry of `remaining` takes the place of the partner of the latest paired entry it
// has not met (a partner not moved before, kept in `moved`); the partner becomes the new top.
bool SwissPair_Repair(std::vector<int>& remaining, std::vector<int>& pairs, std::set<int>& moved,
                      const MetPairs& met);

// The whole draw of a round on the ranked list, which becomes the pairing list: byes or
// sitting-out players are chosen and go last, the rest is paired (at random with `random`)
// and seated by SwissSeatOrder. Fewer than two entries leave the list as it is.
void SwissDraw(std::vector<int>& list, const MetPairs& met, int match_type, int round, bool random,
               SwissDraw_Stats* stats = nullptr);
