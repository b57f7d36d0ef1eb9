/*
 * Checks scores held as whole hundredths: rounding from doubles and text, writing them back as
 * text, and the same for thousandths. It also covers the writers that shorten integer lists to
 * ranges, their round trip through the list reader, and two list helpers. Expected values centre
 * on halves, signs, zero and the ends of int, where plain arithmetic would go astray.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "core/number_list.h"
#include "core/score_hundredths.h"
#include "core/stored_number.h"
#include "core/typed_number.h"

TEST(ScoreHundredths, RoundsHalfAwayFromZero) {
  struct Case { double x; int expected; };
  // 1.005 is stored slightly below its decimal value, so multiplying by 100 and rounding plainly
  // would give 100. The expected 101 follows the decimal number as written.
  const Case cases[] = {{1.005, 101}, {2.675, 268}, {-0.125, -13}, {0.004, 0},  {-0.004, 0},
                        {7, 700},     {0.285, 29},  {-0.285, -29}, {1e-7, 0},   {12.5, 1250},
                        {-3, -300},   {0.015, 2},   {99.995, 10000}, {-2.675, -268}};
  for (const auto& c : cases) EXPECT_EQ(Score_ToHundredths(c.x), c.expected) << c.x;
  EXPECT_EQ(Score_ToHundredths(1e300), 2147483647);
  // The lower limit is -2147483647, not the smallest int, so limits mirror each other and a result
  // can be negated without overflow.
  EXPECT_EQ(Score_ToHundredths(-std::numeric_limits<double>::infinity()), -2147483647);
  EXPECT_EQ(Score_ToHundredths(std::nan("")), 0);
}

TEST(ScoreHundredths, FromText) {
  EXPECT_EQ(Text_ToHundredths("12.345"), 1235);
  // Unreadable text gives 0, the same as a real zero; a caller that must tell them apart needs
  // Text_IsDecimal.
  EXPECT_EQ(Text_ToHundredths("abc"), 0);
  EXPECT_EQ(Text_ToHundredths(" 7.5x"), 750);
  EXPECT_EQ(Text_ToHundredths("-1.005"), -101);
  EXPECT_EQ(Text_ToHundredths("+2"), 200);
  EXPECT_EQ(Text_ToHundredths(".5"), 50);
  EXPECT_EQ(Text_ToHundredths(""), 0);
  EXPECT_EQ(Text_ToHundredths("1e999"), 2147483647);
  EXPECT_EQ(Text_ToHundredths("-1e999"), -2147483647);
  EXPECT_EQ(Text_ToHundredths("1e-999"), 0);
  EXPECT_DOUBLE_EQ(Text_ToScore("12.345"), 12.35);
}

TEST(ScoreHundredths, FromTextIgnoresTheLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string it returned.
  const std::string saved = old ? old : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale here";
  // With a comma as decimal separator, a locale-aware parser would stop at the point and give
  // 1200.
  EXPECT_EQ(Text_ToHundredths("12.5"), 1250);
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ScoreHundredths, IsDecimal) {
  // Stricter than Text_ToHundredths: outer spaces pass, but trailing letters, exponents and the
  // thirteen-digit number do not.
  const std::pair<const char*, bool> cases[] = {
      {"3", true},     {" -1.5 ", true}, {"+12", true},  {".5", true},   {"5.", true},
      {"", false},     {"  ", false},    {"abc", false}, {"3a", false},  {"1.2.3", false},
      {"-", false},    {".", false},     {"1e3", false}, {"1 2", false}, {"1234567890123", false},
  };
  for (const auto& [text, decimal] : cases) EXPECT_EQ(Text_IsDecimal(text), decimal) << text;
}

TEST(ScoreHundredths, ToText) {
  struct Case { int a; bool trim; const char* text; };
  // The sign needs its own handling: -5 / 100 is 0, which would lose the minus of "-0.05". The
  // smallest int is listed because it cannot be negated as an int.
  const Case cases[] = {{1250, true, "12.5"},  {1200, true, "12"},       {5, true, "0.05"},
                        {-5, true, "-0.05"},    {-1234, true, "-12.34"},  {100, true, "1"},
                        {1250, false, "12.50"}, {1200, false, "12.00"},   {5, false, "0.05"},
                        {10, true, "0.1"},      {10, false, "0.10"},      {-100, true, "-1"},
                        {-2147483647 - 1, true, "-21474836.48"}};
  for (const auto& c : cases) EXPECT_EQ(Hundredths_ToText(c.a, c.trim, false), c.text) << c.a;
  // The last flag decides whether zero is written as "0" or left blank; trimming makes no
  // difference to it.
  EXPECT_EQ(Hundredths_ToText(0, true, false), "");
  EXPECT_EQ(Hundredths_ToText(0, false, false), "");
  EXPECT_EQ(Hundredths_ToText(0, true, true), "0");
  EXPECT_EQ(Hundredths_ToText(0, false, true), "0");
  EXPECT_EQ(Score_ToText(2.675, false), "2.68");
  // Rounding comes before the zero check, so 0.001 is blank like a true zero.
  EXPECT_EQ(Score_ToText(0.001, false), "");
  EXPECT_EQ(Score_ToText(0.001, true), "0");
  EXPECT_EQ(Score_ToText(-0.125, true), "-0.13");
}

TEST(ScoreHundredths, ThousandthsToText) {
  EXPECT_EQ(Thousandths_ToText(0), "0");
  EXPECT_EQ(Thousandths_ToText(1500), "1.5");
  EXPECT_EQ(Thousandths_ToText(2000), "2");
  EXPECT_EQ(Thousandths_ToText(1), "0.001");
  EXPECT_EQ(Thousandths_ToText(-12345), "-12.345");
  // The fraction is padded to three digits before trailing zeros go: 050 becomes 05.
  EXPECT_EQ(Thousandths_ToText(-50), "-0.05");
}

TEST(RangeText, Writers) {
  struct Case { std::vector<int> list; const char* text; const char* text2; };
  // The first writer joins rising runs only, the second falling runs too, hence "5,4,3" against
  // "5~3". An equal neighbour ends a run, and a number already used in a run does not start the
  // next. The last case must not treat the smallest int as the successor of the largest.
  const Case cases[] = {
      {{}, "", ""},
      {{4}, "4", "4"},
      {{0}, "0", "0"},
      {{1, 3}, "1,3", "1,3"},
      {{1, 2}, "1~2", "1~2"},
      {{1, 2, 3, 5, 7, 8}, "1~3,5,7~8", "1~3,5,7~8"},
      {{5, 4, 3}, "5,4,3", "5~3"},
      {{-3, -2}, "-3~-2", "-3~-2"},
      {{3, 3, 4}, "3,3~4", "3,3~4"},
      {{3, 3}, "3,3", "3,3"},
      {{1, 2, 1}, "1~2,1", "1~2,1"},
      {{2147483646, 2147483647, -2147483647 - 1}, "2147483646~2147483647,-2147483648",
       "2147483646~2147483647,-2147483648"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntList_ToRangeText(c.list), c.text);
    // The second writer empties the list it is given, so it works on a copy.
    std::vector<int> copy = c.list;
    EXPECT_EQ(IntList_ToRangeText2(copy), c.text2);
    EXPECT_TRUE(copy.empty());
  }
}

TEST(RangeText, SortedForDisplay) {
  // Negative numbers come after the others and are ordered by size without sign, so their ranges
  // run downwards: -1~-3.
  EXPECT_EQ(IntList_ToSortedRangeText({3, 1, 2, -2, -1, -3}), "1~3,-1~-3");
  EXPECT_EQ(IntList_ToSortedRangeText({1, 2, 4, -1, -2, -4}), "1~2,4,-1~-2,-4");
  EXPECT_EQ(IntList_ToSortedRangeText({9, 8, 10}), "8~10");
  EXPECT_EQ(IntList_ToSortedRangeText({-1, -2}), "-1~-2");
  EXPECT_EQ(IntList_ToSortedRangeText({}), "");
  EXPECT_EQ(IntList_ToSortedRangeText({0}), "0");
  EXPECT_EQ(IntList_ToCommaText({1, 0, -2}), "1, 0, -2");
  EXPECT_EQ(IntList_ToCommaText({}), "");
}

// What the writers put in a file or a message, the list reader gives back unchanged.
TEST(RangeText, ReadsBackAsTheSameList) {
  const std::vector<std::vector<int>> lists = {
      {}, {7}, {0}, {1, 2, 3, 4, 5, 7, 9}, {5, 4, 3}, {-3, -2, -1, 0, 1}, {3, 3, 4}, {1, 2, 1}, {-5, 9, -4},
      {2147483646, 2147483647, -2147483647 - 1},
  };
  for (const std::vector<int>& list : lists) {
    std::vector<int> read{99};
    ASSERT_TRUE(Text_ParseNumberList(read, IntList_ToRangeText(list), false));
    EXPECT_EQ(read, list) << IntList_ToRangeText(list);
    std::vector<int> consumed = list;
    const std::string text2 = IntList_ToRangeText2(consumed);
    ASSERT_TRUE(Text_ParseNumberList(read, text2, false));
    EXPECT_EQ(read, list) << text2;
  }
  // Signed table numbers: the open rooms ascending, then the closed rooms in the same order.
  std::vector<int> read;
  // This writer sorts, so the text reads back in display order, not in the order of the input.
  ASSERT_TRUE(Text_ParseNumberList(read, IntList_ToSortedRangeText({3, -2, 1, -1, 2, -3}), false));
  EXPECT_EQ(read, (std::vector<int>{1, 2, 3, -1, -2, -3}));
}

TEST(IntListOps, RemoveAndAverage) {
  std::vector<int> list{1, 2, 2, 3};
  IntList_RemoveValues(list, {2});
  EXPECT_EQ(list, (std::vector<int>{1, 3}));
  // The list is also the set of values to remove, so erasing must not disturb the values still to
  // be compared.
  IntList_RemoveValues(list, list);
  EXPECT_TRUE(list.empty());

  std::vector<int> none;
  EXPECT_EQ(IntList_AverageWithoutExtremes(none), 0);
  std::vector<int> five{900, 100, 400, 600, 200};
  EXPECT_EQ(IntList_AverageWithoutExtremes(five), 400);
  // With five values the lowest and highest are dropped for good and the rest is left sorted: (200
  // + 400 + 600) / 3 = 400.
  EXPECT_EQ(five, (std::vector<int>{200, 400, 600}));
  std::vector<int> four{1, 2, 3, 100};
  // Four values are too few to drop any: 106 / 4 is cut to 26.
  EXPECT_EQ(IntList_AverageWithoutExtremes(four), 26);
  EXPECT_EQ(four.size(), 4u);
  std::vector<int> ones{1, 1, 1, 1, 100};
  EXPECT_EQ(IntList_AverageWithoutExtremes(ones), 1);
  std::vector<int> pair{3, 4};
  EXPECT_EQ(IntList_AverageWithoutExtremes(pair), 3);
  std::vector<int> neg{-7, 0};
  // Division cuts towards zero, so -7 / 2 gives -3.
  EXPECT_EQ(IntList_AverageWithoutExtremes(neg), -3);
  std::vector<int> big{2147483647, 2147483647};
  // The sum, 4294967294, does not fit an int and has to be built in a wider type.
  EXPECT_EQ(IntList_AverageWithoutExtremes(big), 2147483647);
}
