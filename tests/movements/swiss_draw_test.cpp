/*
 * Checks the Swiss draw from its record of past meetings up to the finished seating. Meetings are
 * kept in a MetPairs map, where a bye counts as having met 0, and the draw reads that map to avoid
 * repeats. SwissDraw changes the ranked list in place into a flat list of seats, adding zeros
 * where entries sit out. The helpers for top-down pairing and for repair are also tested alone,
 * with cases small enough to follow by hand. Random draws are seeded first where the outcome
 * depends on the shuffle.
 */
#include "movements/swiss_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "core/match_types.h"
#include "core/random_seam.h"
#include "int_range.h"

namespace {

// Builds the record of meetings from number pairs, which may be given in either order because the
// key sorts them.
MetPairs Met(std::initializer_list<std::pair<int, int>> pairs) {
  MetPairs met;
  for (auto [a, b] : pairs) MetPairs_Add(met, a, b);
  return met;
}

TEST(MetPairs, KeyHasTheSmallerNumberFirst) {
  EXPECT_EQ(MetPairs_Key(17, 3), "3:17");
  EXPECT_EQ(MetPairs_Key(3, 17), "3:17");
  EXPECT_EQ(MetPairs_Key(5, 0), "0:5");
  MetPairs met = Met({{17, 3}});
  EXPECT_TRUE(MetPairs_Has(met, 3, 17));
  EXPECT_FALSE(MetPairs_Has(met, 3, 18));
  // The key is present but its value is false, which must count as not met. Looking for the key
  // alone would give the wrong answer.
  met["3:18"] = false;
  EXPECT_FALSE(MetPairs_Has(met, 3, 18));
}

TEST(MetPairs, AvoidGroupsPairEveryMemberWithinAGroup) {
  // Entry 20 is in the section but in none of the groups, so it must end up with no pair.
  const std::set<int> entries{11, 13, 17, 18, 19, 20};
  // The same two groups written in four ways: with full-width punctuation, a range, extra spaces
  // including the ideographic one, and a closing semicolon.
  for (const char* text : {"11,13;17,18,19", "11，13；17～19", " 11 , 13 ;\u300017~19 ", "11,13;17~19;"}) {
    MetPairs met;
    MetPairs_AddAvoidGroups(met, text, entries);
    // One pair from 11 and 13, and three from 17, 18 and 19.
    EXPECT_EQ(met.size(), 4u) << text;
    EXPECT_TRUE(MetPairs_Has(met, 11, 13)) << text;
    EXPECT_TRUE(MetPairs_Has(met, 19, 17)) << text;
    EXPECT_TRUE(MetPairs_Has(met, 18, 19)) << text;
    EXPECT_FALSE(MetPairs_Has(met, 11, 17)) << text;
    EXPECT_FALSE(MetPairs_Has(met, 13, 20)) << text;
  }
}

TEST(MetPairs, AvoidGroupsCountOnlyTheSectionsEntries) {
  MetPairs met;
  MetPairs_AddAvoidGroups(met, "1~100000", {1, 2, 3});
  // The range names 100000 numbers, but pairs are made just among the entries 1, 2 and 3.
  EXPECT_EQ(met.size(), 3u);
  // Beyond the number-list bound the group is skipped; the others still count.
  MetPairs_AddAvoidGroups(met, "1~200000;5,6", {1, 2, 5, 6});
  EXPECT_TRUE(MetPairs_Has(met, 5, 6));
  // The pair 5 and 6 is the one addition. Had the long range counted, 1 and 2 would also be paired
  // with 5 and 6, making 8.
  EXPECT_EQ(met.size(), 4u);
  // A member that is no entry, or a group of one, adds nothing.
  MetPairs_AddAvoidGroups(met, "7,8;9", {8, 9});
  EXPECT_EQ(met.size(), 4u);
}

TEST(SwissDraw, ByeGoesToTheLowestRankedTeamWithoutOne) {
  struct Case {
    Ints had_bye;
    int expected;
  };
  // The bye climbs past teams that have had one: with 7, 8 and 9 done it falls to 6. A bye of team
  // 5 changes nothing for 9, and when all nine have had one it starts again from the bottom.
  const Case cases[] = {{{}, 9}, {{9}, 8}, {{8, 9, 7}, 6}, {{5}, 9}, {Range(1, 9), 9}};
  for (const Case& c : cases) {
    MetPairs met;
    for (int entry : c.had_bye) MetPairs_Add(met, entry, 0);
    Ints list = Range(1, 9);
    SwissDraw(list, met, MatchType_TeamSwiss, 3, false);
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list[8], 0);
    EXPECT_EQ(list[9], c.expected);
    Ints sorted = list;
    std::sort(sorted.begin(), sorted.end());
    // Sorted, the list must be 0 to 9, so no team was lost or seated twice.
    EXPECT_EQ(sorted, (Ints{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  }
}

TEST(SwissDraw, IndividualsSitOutInALastGroupOfFour) {
  struct Case {
    int players;
    Ints had_bye;
    Ints last_group;
  };
  const Case cases[] = {
      {10, {}, {9, 10, 0, 0}},      // second set aside, first set aside, 0, 0
      {10, {10}, {8, 9, 0, 0}},     // 10 has sat out: 9 and 8 do
      {11, {}, {9, 10, 11, 0}},     // three: last, second-last, first
      {9, {}, {9, 0, 0, 0}},
      {10, Range(1, 10), {9, 10, 0, 0}},
  };
  for (const Case& c : cases) {
    MetPairs met;
    for (int entry : c.had_bye) MetPairs_Add(met, entry, 0);
    Ints list = Range(1, c.players);
    SwissDraw(list, met, MatchType_IndividualSwiss, 2, false);
    // Zeros fill the list up to a multiple of four: 10 players become 12 seats, the last four
    // being those who sit out and the zeros.
    ASSERT_EQ(list.size() % 4, 0u);
    EXPECT_EQ(Ints(list.end() - 4, list.end()), c.last_group) << c.players;
  }
  // A random draw shuffles the tables only: players still sit out from the bottom up.
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    Random_Seed(seed);
    Ints list = Range(1, 10);
    SwissDraw(list, {}, MatchType_IndividualSwiss, 2, true);
    EXPECT_EQ(Ints(list.end() - 4, list.end()), (Ints{9, 10, 0, 0})) << "seed " << seed;
  }
}

TEST(SwissDraw, PairsAreSeatedAlternately) {
  Ints list = Range(1, 8);
  SwissDraw(list, {}, MatchType_PairSwiss, 1, false);
  // Every second table is turned round: 3 and 4 sit as 4, 3 and 7 and 8 as 8, 7.
  EXPECT_EQ(list, (Ints{1, 2, 4, 3, 5, 6, 8, 7}));
}

TEST(SwissDraw, TeamsSitBySmallerNumberInOddRoundsAndLargerInEven) {
  // Ranked 4, 3, 2, 1: the pairs are (4, 3) and (2, 1).
  Ints odd{4, 3, 2, 1};
  SwissDraw(odd, {}, MatchType_TeamSwiss, 3, false);
  EXPECT_EQ(odd, (Ints{3, 4, 1, 2}));
  Ints even{4, 3, 2, 1};
  SwissDraw(even, {}, MatchType_TeamSwiss, 4, false);
  EXPECT_EQ(even, (Ints{4, 3, 2, 1}));
}

TEST(SwissDraw, TopDownPairsEachTopEntryWithTheBestItHasNotMet) {
  // 1 has met 2, 3 and 4 but not 5; 2 has met 3.
  Ints pairs;
  ASSERT_TRUE(SwissPair_TopDown(Range(1, 6), pairs, Met({{1, 2}, {1, 3}, {1, 4}, {2, 3}})));
  // Entry 1 passes over 2, 3 and 4 and takes 5. Entry 2 passes over 3 and takes 4, which leaves 3
  // and 6 for each other.
  EXPECT_EQ(pairs, (Ints{1, 5, 2, 4, 3, 6}));
}

TEST(SwissDraw, RepairBreaksTheLatestPair) {
  struct Case {
    Ints ranked;
    MetPairs met;
    Ints drawn;  // team Swiss, round 1
    int repairs;
  };
  const Case cases[] = {
      // 3 and 4 must not meet: 3 takes 1's place beside 2, and 1 meets 4.
      {Range(1, 4), Met({{3, 4}}), {2, 3, 1, 4}, 1},
      // 5 and 6 have met: 5 goes beside 4, 3 drops down to 6.
      {Range(1, 6), Met({{5, 6}}), {1, 2, 4, 5, 3, 6}, 1},
      {Range(1, 4), {}, {1, 2, 3, 4}, 0},
  };
  for (const Case& c : cases) {
    Ints list = c.ranked;
    SwissDraw_Stats stats;
    SwissDraw(list, c.met, MatchType_TeamSwiss, 1, false, &stats);
    EXPECT_EQ(list, c.drawn);
    EXPECT_EQ(stats.repairs, c.repairs);
    EXPECT_FALSE(stats.fell_back);
  }
}

TEST(SwissDraw, TeamsThatHaveMetStillMeetWhenNothingHelps) {
  Ints two{1, 2};
  SwissDraw(two, Met({{1, 2}}), MatchType_TeamSwiss, 1, false);
  EXPECT_EQ(two, (Ints{1, 2}));

  Ints four = Range(1, 4);
  SwissDraw_Stats stats;
  // These are all six pairs that four entries can form, so no draw without a repeat exists. The
  // result is then the plain ranked order, with fell_back set.
  SwissDraw(four, Met({{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}), MatchType_TeamSwiss, 1, false, &stats);
  EXPECT_EQ(four, (Ints{1, 2, 3, 4}));
  EXPECT_TRUE(stats.fell_back);
}

TEST(SwissDraw, RepairMovesNoEntryTwice) {
  std::vector<int> remaining{7, 8};
  std::vector<int> pairs{1, 2, 3, 4};
  std::set<int> moved{3, 4};
  // 7 has met neither 4 nor 3, but their partners were moved already; 7 takes 1's place.
  ASSERT_TRUE(SwissPair_Repair(remaining, pairs, moved, Met({{7, 8}})));
  EXPECT_EQ(pairs, (Ints{7, 2, 3, 4}));
  EXPECT_EQ(remaining, (Ints{1, 8}));
  EXPECT_TRUE(moved.count(7));
  std::set<int> all{2, 4};
  std::vector<int> again{9, 10};
  // The pairs are now 7 with 2 and 3 with 4. Entry 9 has met 2 and 4, and those two may not be
  // pushed out either, so no place is left and the remaining entries stay as they were.
  EXPECT_FALSE(SwissPair_Repair(again, pairs, all, Met({{9, 4}, {9, 2}})));
  EXPECT_EQ(again, (Ints{9, 10}));
}

TEST(SwissDraw, FewerThanTwoEntriesAreLeftAlone) {
  Ints one{5};
  SwissDraw(one, {}, MatchType_TeamSwiss, 1, true);
  EXPECT_EQ(one, (Ints{5}));
  Ints none;
  SwissDraw(none, {}, MatchType_TeamSwiss, 1, false);
  EXPECT_TRUE(none.empty());
}

TEST(SwissDraw, RandomDrawAvoidsRepeatsAndGivesUpAfter300Shuffles) {
  Random_Seed(7);
  Ints list = Range(1, 9);
  SwissDraw_Stats stats;
  SwissDraw(list, Met({{1, 2}, {3, 4}}), MatchType_TeamSwiss, 2, true, &stats);
  ASSERT_EQ(list.size(), 10u);
  // Round 2 seats the larger number first, but the 0 of a bye still comes before its team.
  EXPECT_EQ(list[8], 0);
  // Covers the four real tables in seats 0 to 7 and leaves out the bye in the last two.
  for (size_t i = 0; i + 1 < 8; i += 2) EXPECT_FALSE(MetPairs_Has(Met({{1, 2}, {3, 4}}), list[i], list[i + 1]));
  Ints sorted = list;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, Range(0, 9));
  EXPECT_GE(stats.shuffles, 1);

  Ints stuck{1, 2};
  SwissDraw_Stats none;
  SwissDraw(stuck, Met({{1, 2}}), MatchType_PairSwiss, 1, true, &none);
  // The two entries can only meet each other, so no shuffle helps and the draw stops at its limit.
  // They are then paired anyway, in the order they came in.
  EXPECT_EQ(none.shuffles, 300);
  EXPECT_EQ(stuck, (Ints{1, 2}));

  // The same seed draws the same round.
  Random_Seed(11);
  Ints a = Range(1, 12);
  SwissDraw(a, {}, MatchType_PairSwiss, 1, true);
  // Seeding again is needed because the first draw has used up random numbers. Without it the
  // second would go on from there.
  Random_Seed(11);
  Ints b = Range(1, 12);
  SwissDraw(b, {}, MatchType_PairSwiss, 1, true);
  EXPECT_EQ(a, b);
}

}  // namespace
