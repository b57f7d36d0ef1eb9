/*
 * Checks the reader that turns texts such as "1~5,7;9" into a list of integers, including
 * malformed input, number limits and the bound on the list's size. A refused text leaves the list
 * empty.
 */
#include <gtest/gtest.h>

#include "core/number_list.h"

namespace {

std::vector<int> Parse(const std::string& text, bool skip = false) {
  // The leftover 99 shows that the reader replaces the old content instead of appending to it.
  std::vector<int> list{99};
  EXPECT_TRUE(Text_ParseNumberList(list, text, skip)) << text;
  return list;
}

using V = std::vector<int>;

}  // namespace

TEST(NumberList, Reads) {
  struct Case { const char* text; bool skip; V expected; };
  // An absent range end counts as 0, so "5~" runs down to 0. With skip set, "3,1~3" gives 3, 1, 2
  // because the second 3 is dropped. Numbers beyond int are clamped, and a range ending at
  // 2147483647 must stop without stepping past it.
  const Case cases[] = {
      {"1~5,7;9", false, {1, 2, 3, 4, 5, 7, 9}},
      {"5~3", false, {5, 4, 3}},
      {"", false, {}},
      {",,3,", false, {3}},
      {";;", false, {}},
      {"4~4", false, {4}},
      {"3,1~3", true, {3, 1, 2}},
      {"2,2,1~3", true, {2, 1, 3}},
      {"2,2,1~3", false, {2, 2, 1, 2, 3}},
      {"5~", false, {5, 4, 3, 2, 1, 0}},
      {"~2", false, {0, 1, 2}},
      {"1~3~9", false, {1, 2, 3}},
      {" 7x, -2~-4 ,abc", false, {7, -2, -3, -4, 0}},
      {"-1~1", false, {-1, 0, 1}},
      {"2147483646~99999999999", false, {2147483646, 2147483647}},
      {"-99999999999~-2147483647", false, {-2147483647 - 1, -2147483647}},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.text, c.skip), c.expected) << c.text;
}

TEST(NumberList, FullWidthFormsReadAsAscii) {
  EXPECT_EQ(Parse("１～５，７；９"), (V{1, 2, 3, 4, 5, 7, 9}));
  EXPECT_EQ(Parse("５～３"), (V{5, 4, 3}));
  EXPECT_EQ(Parse("，，３，"), (V{3}));
  EXPECT_EQ(Parse("４～４"), (V{4}));
  EXPECT_EQ(Parse("２，２，１～３", true), (V{2, 1, 3}));
}

TEST(NumberList, OversizedTextsAreRefusedNotExpanded) {
  // The size counts before duplicates are dropped: "1~60000,1~60000" holds 60000 distinct values
  // but asks for 120000.
  for (const char* text : {"1~2000000000", "2000000000~1", "-2147483648~2147483647", "1~100000,5",
                           "1~60000,1~60000"}) {
    std::vector<int> list{1, 2};
    EXPECT_FALSE(Text_ParseNumberList(list, text, true)) << text;
    EXPECT_TRUE(list.empty()) << text;
  }
  std::string many;
  for (int i = 0; i <= NumberList_MaxCount; ++i) many += "1,";
  std::vector<int> list;
  EXPECT_FALSE(Text_ParseNumberList(list, many, true));

  // Exactly at the bound is still read.
  EXPECT_TRUE(Text_ParseNumberList(list, "1~100000", false));
  EXPECT_EQ(list.size(), 100000u);
  EXPECT_EQ(list.back(), 100000);
}
