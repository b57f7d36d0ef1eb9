#include "movements/pair_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "int_range.h"

namespace {

std::set<int> SetOf(const Ints& list) { return {list.begin(), list.end()}; }

TEST(KnockoutBracket, Order) {
  struct Case {
    int n;
    Ints order;
  };
  const Case cases[] = {
      {16, {1, 16, 9, 8, 5, 12, 13, 4, 3, 14, 11, 6, 7, 10, 15, 2}},
      {8, {1, 8, 5, 4, 3, 6, 7, 2}},
      {4, {1, 4, 3, 2}},
      {2, {1, 2}},
      {1, {1}},
      {0, {}},
      {-3, {}},
      // Not a power of two: the bracket of 8, positions 7 and 8 the empty places.
      {6, {1, 8, 5, 4, 3, 6, 7, 2}},
      {3, {1, 4, 3, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(KnockoutBracketOrder(c.n), c.order) << c.n;
  Ints big = KnockoutBracketOrder(256);
  std::sort(big.begin(), big.end());
  EXPECT_EQ(big, Range(1, 256));
}

TEST(KnockoutBracket, FirstRound) {
  struct Case {
    Ints order;
    Ints playing;
    Ints pairs;
  };
  const Case cases[] = {
      {Range(1, 8), Range(1, 8), {1, 8, 5, 4, 3, 6, 7, 2}},
      // One entry out: the seed beside its place plays a bye, the other matches stay.
      {Range(1, 8), {1, 2, 3, 4, 5, 6, 7}, {1, 0, 5, 4, 3, 6, 7, 2}},
      {Range(1, 8), {1, 2, 3, 5, 6, 7, 8}, {1, 8, 5, 0, 3, 6, 7, 2}},
      {Range(1, 8), {2, 3, 4, 5, 6, 7, 8}, {8, 0, 5, 4, 3, 6, 7, 2}},
      {{11, 12, 13, 14}, {11, 12, 13, 14, 99}, {11, 14, 13, 12}},
      // Not a power of two: byes for the top seeds, nobody dropped.
      {Range(1, 6), Range(1, 6), {1, 0, 5, 4, 3, 6, 2, 0}},
      {Range(1, 5), Range(1, 5), {1, 0, 5, 4, 3, 0, 2, 0}},
      {Range(1, 3), Range(1, 3), {1, 0, 3, 2}},
      // An unknown or eliminated entry leaves its opponent a bye; a match of two missing goes.
      {Range(1, 6), {1, 2, 3, 5, 6}, {1, 0, 5, 0, 3, 6, 2, 0}},
      {Range(1, 6), {1, 2, 3, 6}, {1, 0, 3, 6, 2, 0}},
      {{}, {}, {}},
      {{7}, {7}, {7, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(KnockoutFirstRound_Pairs(c.order, SetOf(c.playing)), c.pairs);
}

TEST(FoldPairs, FirstWithLast) {
  EXPECT_EQ(EntryList_FoldPairs(Range(1, 8)), (Ints{1, 8, 2, 7, 3, 6, 4, 5}));
  EXPECT_EQ(EntryList_FoldPairs(Range(1, 7)), (Ints{1, 7, 2, 6, 3, 5, 4, 0}));
  EXPECT_EQ(EntryList_FoldPairs({9}), (Ints{9, 0}));
  EXPECT_EQ(EntryList_FoldPairs({}), Ints{});
}

TEST(RotateRight, LastComesFirst) {
  Ints list{1, 2, 3};
  IntList_RotateRight(list);
  EXPECT_EQ(list, (Ints{3, 1, 2}));
  Ints one{4};
  IntList_RotateRight(one);
  EXPECT_EQ(one, Ints{4});
  Ints none;
  IntList_RotateRight(none);
  EXPECT_TRUE(none.empty());
}

TEST(PairListText, ToTextPutsTheEarlierEntryOfTheOrderFirst) {
  struct Case {
    Ints pairs;
    const char* order;
    const char* text;
  };
  const Case cases[] = {
      {{8, 1, 4, 5}, "", "8:1\r\n4:5"},
      {{8, 1, 4, 5}, "1~8", "1:8\r\n4:5"},
      {{8, 1, 4, 5}, "8~1", "8:1\r\n5:4"},
      // An entry missing from the order stands before all.
      {{3, 9, 2, 0}, "1~3", "9:3\r\n0:2"},
      {{6}, "", "6:0"},
      {{}, "1~4", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PairList_ToText(c.pairs, c.order), c.text) << c.order;
}

}  // namespace
