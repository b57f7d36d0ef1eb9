/*
 * Checks the text form of board groups, in which ";" parts the groups and a group is a range such
 * as "1~4" or a list such as "1,5,9". Building, counting and picking a group are tested singly and
 * then against each other. The last test covers splitting a text into two lists of numbers.
 */
#include "movements/board_group_text.h"

#include <gtest/gtest.h>

namespace {

TEST(BoardGroupText, Build) {
  struct Case {
    int n, m;
    bool interleaved;
    const char* text;
  };
  // Three groups of 4 in sequence start at 1, 5 and 9. Interleaved, the step is the number of
  // groups: with 4 groups of 3, the first is 1, 1+4, 1+8. Groups of no boards still get their
  // separators, hence ";;".
  const Case cases[] = {
      {3, 4, false, "1~4;5~8;9~12"},
      {4, 3, true, "1,5,9;2,6,10;3,7,11;4,8,12"},
      {2, 1, false, "1;2"},
      {2, 1, true, "1;2"},
      {1, 1, false, "1"},
      {0, 4, false, ""},
      {-2, 4, true, ""},
      {3, 0, false, ";;"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BoardGroupText_Build(c.n, c.m, c.interleaved), c.text)
        << c.n << " groups of " << c.m;
}

TEST(BoardGroupText, Group) {
  EXPECT_EQ(BoardGroupText_Group(2, 4, 5, false), "6~10");
  EXPECT_EQ(BoardGroupText_Group(3, 4, 3, true), "3,7,11");
  EXPECT_EQ(BoardGroupText_Group(0, 4, 5, false), "");
  EXPECT_EQ(BoardGroupText_Group(1, 4, 0, false), "");
  EXPECT_EQ(BoardGroupText_Group(2, 5, 1, false), "2");
  // Large typed counts give large board numbers, never wrapped-around ones.
  EXPECT_EQ(BoardGroupText_Group(3, 3, 2147483647, false), "4294967295~6442450941");
  // Interleaved, the second board is 2147483647 + 2147483647 = 4294967294, more than a 32-bit int
  // can hold.
  EXPECT_EQ(BoardGroupText_Group(2147483647, 2147483647, 2, true), "2147483647,4294967294");
}

TEST(BoardGroupText, BuildsAnyCountOfGroupsThatCountAndTakeBack) {
  for (bool interleaved : {false, true})
    for (int n = 1; n <= 12; ++n)
      for (int m = 1; m <= 6; ++m) {
        const std::string text = BoardGroupText_Build(n, m, interleaved);
        ASSERT_EQ(BoardGroupText_Count(text), n) << text;
        for (int i = 1; i <= n; ++i)
          EXPECT_EQ(BoardGroupText_Nth(text, i), BoardGroupText_Group(i, n, m, interleaved));
        EXPECT_EQ(BoardGroupText_Nth(text, n + 1), "");
      }
}

TEST(BoardGroupText, NormalizeTurnsFullWidthIntoAscii) {
  EXPECT_EQ(BoardGroupText_Normalize(" 1~4 ；5，6 ;\t7－8"), "1~4;5,6;7-8");
}

TEST(BoardGroupText, Count) {
  // An empty text counts as one group. A closing ";" adds none, but an empty group in the middle
  // counts.
  EXPECT_EQ(BoardGroupText_Count(""), 1);
  EXPECT_EQ(BoardGroupText_Count("1~4;5~8;"), 2);
  EXPECT_EQ(BoardGroupText_Count("1~4;;9~12"), 3);
  EXPECT_EQ(BoardGroupText_Count("1~4；5~8"), 2);
  EXPECT_EQ(BoardGroupText_Count(" "), 1);
}

TEST(BoardGroupText, Nth) {
  EXPECT_EQ(BoardGroupText_Nth("1~4；5~8", 2), "5~8");
  EXPECT_EQ(BoardGroupText_Nth("1~4；5~8", 3), "");
  EXPECT_EQ(BoardGroupText_Nth("1~4；5~8", 0), "");
  EXPECT_EQ(BoardGroupText_Nth("1~4；5~8", -1), "");
  // An empty group reads the same as a position out of range, so the result alone does not tell
  // them apart.
  EXPECT_EQ(BoardGroupText_Nth("1~4;;9~12", 2), "");
  EXPECT_EQ(BoardGroupText_Nth(" 1, 5 ; 2, 6", 1), "1,5");
}

TEST(NumberListPair, Split) {
  NumberListPair p = NumberListPair_Split("1~3;7,9");
  EXPECT_EQ(p.first, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p.second, (std::vector<int>{7, 9}));

  p = NumberListPair_Split("5,5,6");
  EXPECT_EQ(p.first, (std::vector<int>{5, 6}));
  EXPECT_TRUE(p.second.empty());

  // Only the first ";" divides the lists.
  p = NumberListPair_Split("1,2;3;4,3");
  EXPECT_EQ(p.first, (std::vector<int>{1, 2}));
  // A later ";" merely separates numbers, and the repeated 3 is dropped.
  EXPECT_EQ(p.second, (std::vector<int>{3, 4}));

  p = NumberListPair_Split("；１１～１３");
  EXPECT_TRUE(p.first.empty());
  EXPECT_EQ(p.second, (std::vector<int>{11, 12, 13}));

  // A range this large empties both lists, even though "1~3" is fine by itself.
  p = NumberListPair_Split("1~3;1~2000000000");
  EXPECT_TRUE(p.first.empty());
  EXPECT_TRUE(p.second.empty());

  p = NumberListPair_Split("");
  EXPECT_TRUE(p.first.empty());
  EXPECT_TRUE(p.second.empty());
}

}  // namespace
