/*
 * Checks functions that fill and rearrange a VSList, the tables of a round as seat numbers plus a
 * boards text. The cases call a function on a small literal list and compare the whole list
 * afterwards, so a wrong order, seat or boards text shows at once. Several cases go on with the
 * list an earlier call left, so their calls must stay in order. Where chance decides, they compare
 * contents, sets of outcomes or two runs under the same seed.
 */
#include "movements/lineup_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

TableDataOne_byVS Rec(int home, int away, int third = 0, int fourth = 0,
                      const std::string& boards = "") {
  return TableDataOne_byVS(home, away, third, fourth, boards);
}

TEST(LineUpList, AddPairsPadsAnOddListWithABye) {
  // The 9:9 record has to vanish: true clears the list first, while false in the second call
  // appends behind 5:0.
  VSList list{Rec(9, 9)};
  std::vector<int> one{5};
  VSList_AddPairs(list, one, "1~4", true);
  EXPECT_EQ(one, (std::vector<int>{5, 0}));
  EXPECT_EQ(list, (VSList{Rec(5, 0, 0, 0, "1~4")}));

  std::vector<int> three{1, 2, 3};
  VSList_AddPairs(list, three, "b", false);
  EXPECT_EQ(list, (VSList{Rec(5, 0, 0, 0, "1~4"), Rec(1, 2, 0, 0, "b"), Rec(3, 0, 0, 0, "b")}));

  std::vector<int> none;
  VSList_AddPairs(list, none, "b", true);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(none.empty());
}

TEST(LineUpList, AddFoursSeatsPartnersOppositeEachOther) {
  VSList list{Rec(9, 9)};
  // Five entries are padded with zeros to eight, in the caller's vector too. Of 1, 2, 3, 4 the
  // middle two change places, so 1 and 2 become home and third.
  std::vector<int> entries{1, 2, 3, 4, 5};
  VSList_AddFours(list, entries, "1~2");
  EXPECT_EQ(entries, (std::vector<int>{1, 2, 3, 4, 5, 0, 0, 0}));
  EXPECT_EQ(list, (VSList{Rec(1, 3, 2, 4, "1~2"), Rec(5, 0, 0, 0, "1~2")}));
}

TEST(LineUpList, CommonBoardsText) {
  EXPECT_EQ(VSList_CommonBoardsText({}), "");
  EXPECT_EQ(VSList_CommonBoardsText({Rec(1, 2, 0, 0, "1~4"), Rec(3, 4, 0, 0, "1~4")}), "1~4");
  EXPECT_EQ(VSList_CommonBoardsText({Rec(1, 2, 0, 0, "1~4"), Rec(3, 4, 0, 0, "5~8")}), "");
  VSList list{Rec(1, 2, 0, 0, "1~4"), Rec(3, 4, 0, 0, "5~8")};
  VSList_SetBoardsText(list, "9~12");
  EXPECT_EQ(VSList_CommonBoardsText(list), "9~12");
}

TEST(LineUpList, EntriesWithoutTable) {
  VSList list{Rec(1, 3, 2, 4), Rec(5, 0)};
  // The candidates keep their order and the second 7 is dropped. 0 is treated as a number like the
  // others: it goes here because empty seats hold 0, and stays below, where the table is full.
  EXPECT_EQ(VSList_EntriesWithoutTable(list, {7, 1, 6, 7, 0, 4, 5, 8}),
            (std::vector<int>{7, 6, 8}));
  EXPECT_EQ(VSList_EntriesWithoutTable({Rec(1, 2, 3, 4)}, {0}), (std::vector<int>{0}));
}

TEST(LineUpList, HomeByRank) {
  VSList list{Rec(3, 7, 0, 0, "x"), Rec(7, 3), Rec(9, 12), Rec(0, 5), Rec(20, 21)};
  // A number outside the ranking goes ahead of a ranked one, so 9:12 turns round; two unranked
  // numbers keep their seats.
  VSList_HomeByRank(list, {7, 3, 9});
  EXPECT_EQ(list, (VSList{Rec(7, 3, 0, 0, "x"), Rec(7, 3), Rec(12, 9), Rec(0, 5), Rec(20, 21)}));
}

TEST(LineUpList, HomeByNumber) {
  VSList list{Rec(8, 2), Rec(8, 0), Rec(-3, 4), Rec(1, 9)};
  VSList_HomeByNumber(list, true);
  // By number alone 8:0 would turn round here, but a table with an empty seat keeps its sides.
  EXPECT_EQ(list, (VSList{Rec(2, 8), Rec(8, 0), Rec(-3, 4), Rec(1, 9)}));
  VSList_HomeByNumber(list, false);
  EXPECT_EQ(list, (VSList{Rec(8, 2), Rec(8, 0), Rec(4, -3), Rec(9, 1)}));
}

TEST(LineUpList, RandomTableOrderKeepsIncompleteTablesLast) {
  VSList byes{Rec(1, 0), Rec(0, 2)};
  VSList copy = byes;
  VSList_RandomTableOrder(copy, 1);
  EXPECT_EQ(copy, byes);

  VSList mixed{Rec(4, 0), Rec(1, 2)};
  VSList_RandomTableOrder(mixed, 1);
  EXPECT_EQ(mixed, (VSList{Rec(1, 2), Rec(4, 0)}));

  // At individual tables a missing partner makes the table incomplete.
  VSList indi{Rec(1, 2, 0, 4), Rec(5, 6, 7, 8)};
  VSList_RandomTableOrder(indi, 71);
  EXPECT_EQ(indi, (VSList{Rec(5, 6, 7, 8), Rec(1, 2, 0, 4)}));
}

TEST(LineUpList, RandomTableOrderReachesEveryOrderAndRepeatsUnderASeed) {
  const VSList start{Rec(1, 2), Rec(3, 4), Rec(5, 6), Rec(7, 0)};
  std::set<int> firsts;
  // Under a uniform shuffle a given complete table misses first place in all 200 draws with chance
  // (2/3)^200, below 10^-35.
  for (int i = 0; i < 200; ++i) {
    VSList list = start;
    VSList_RandomTableOrder(list, 1);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.back(), Rec(7, 0));
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), start.begin()));
    firsts.insert(list.front().Get_Home());
  }
  EXPECT_EQ(firsts, (std::set<int>{1, 3, 5}));

  VSList a = start, b = start;
  Random_Seed(42);
  VSList_RandomTableOrder(a, 1);
  Random_Seed(42);
  VSList_RandomTableOrder(b, 1);
  EXPECT_EQ(a, b);
}

TEST(LineUpList, ShuffleKeepsTheValues) {
  std::vector<int> empty;
  PtrVector_Shuffle(empty);
  EXPECT_TRUE(empty.empty());
  std::vector<int> one{7};
  PtrVector_Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
  std::vector<int> values{1, 2, 3, 4, 5, 6, 7, 8};
  PtrVector_Shuffle(values);
  EXPECT_TRUE(std::is_permutation(values.begin(), values.end(),
                                  std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}.begin()));
}

}  // namespace
