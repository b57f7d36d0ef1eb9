#pragma once
// Pairing lists outside the Swiss draw: the knockout bracket, the fold pairing of the all-win
// stage, and the text form the all-win and knockout dialogs show. A pairing list is read two
// by two as home and away; 0 is a bye.
#include <set>
#include <string>
#include <vector>

#include "movements/int_list_rotate.h"

// Seeding positions in bracket order, read two by two as the first round's matches
// (8: 1, 8, 5, 4, 3, 6, 7, 2). When n is not a power of two, the bracket of the next power
// of two: the positions above n are the empty places. Empty for n < 1.
std::vector<int> KnockoutBracketOrder(int n);

// The first knockout round from the entry-order list (seed 1 first), on the bracket
// (KnockoutBracketOrder) of its length. A place above the list's length or holding an entry not in `playing`
// (unknown or eliminated) is empty: the seed beside it plays a bye, (seed, 0), and a match of
// two empty places is left out. The other matches keep their places in the bracket.
std::vector<int> KnockoutFirstRound_Pairs(const std::vector<int>& order, const std::set<int>& playing);

// First with last, second with second-last, ...; of an odd list the middle element is taken
// out first and meets a bye at the end.
std::vector<int> EntryList_FoldPairs(const std::vector<int>& list);

// One "home:away" line per pair, joined by "\r\n". Of each pair the entry standing earlier in
// the order (a number-list text) comes first; an entry missing from it stands before all, so
// an empty order keeps every pair as it is.
std::string PairList_ToText(const std::vector<int>& pairs, const std::string& order_text);
