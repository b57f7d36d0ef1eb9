#include "dialogs/model/entry_text_tools.h"
#include "model/signup_list.h"

#include <gtest/gtest.h>

#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "tests/support/as_typed.h"

std::map<int, int> Pairs(const std::string& text) {
  std::string bad;
  std::map<int, int> pairs;
  EXPECT_TRUE(SignupReplace_ReadPairs(text, bad).Into(pairs)) << text << " refused at " << bad;
  return pairs;
}

TEST(SignupReplacePairs, ReadsLinesSkippingBlankOnes) {
  EXPECT_EQ(Pairs("5>25\r\n6 > 26"), (std::map<int, int>{{5, 25}, {6, 26}}));
  EXPECT_EQ(Pairs("7>27\r\n\r\n"), (std::map<int, int>{{7, 27}}));
  EXPECT_EQ(Pairs("８>１８\r\n\u3000９>１９"), (std::map<int, int>{{8, 18}, {9, 19}}));
}

// A line that is not two numbers around ">" is refused whole, never read as 0 or its
// leading digits.
TEST(SignupReplacePairs, RefusesALineThatDoesNotRead) {
  const struct {
    const char* text;
    const char* bad;
  } cases[] = {
      {"5\t25", "5\t25"},  // no ">": the line is named as typed
      {"1 2>3", "1 2>3"},  // a blank inside a number does not join its digits
      {"5>25\rx>4", "x>4"},
      {"7>27>9", "7>27>9"},
      {"3>4abc", "3>4abc"},
      {"3>4.5", "3>4.5"},
      // A line that would be left out is named: 0 is no entry's number, and an old number given
      // twice would drop the line above (both were left out without a word).
      {"0>3\r7>27", "0>3"},
      {"7>27\r\n4>0", "4>0"},
      {"7>27\r\n0>0", "0>0"},
      {"5>25\n5>30", "5>30"},
      {"５>25\n5>30", "5>30"},
  };
  for (const auto& c : cases) {
    std::string bad;
    EXPECT_EQ(SignupReplace_ReadPairs(c.text, bad), std::nullopt) << c.text;
    EXPECT_EQ(bad, c.bad) << c.text;
  }
}

TEST(SignupReplacePairs, RewriteIsSortedByOldNumber) {
  auto pairs = Pairs("9>29");
  pairs[7] = 27;
  EXPECT_EQ(SignupReplace_WritePairs(pairs), "7>27\r\n9>29\r\n");
}

TEST(SignupReplacePairs, ChecksInAscendingOrderNamingTheNumberAtFault) {
  const std::set<int> existing{5, 6, 8, 9};
  EXPECT_EQ(SignupReplace_CheckPairs({{5, 25}, {6, 25}}, existing, 0), "每个新号只出现一次的行 (25 出现了两次)");
  EXPECT_EQ(SignupReplace_CheckPairs({{8, 8}}, existing, 0), "换成另一个号的行 (8 换成了它自己)");
  EXPECT_EQ(SignupReplace_CheckPairs({{8, 8}}, existing, 1), "lines that each replace a number with another (8 is replaced with itself)");
  EXPECT_EQ(SignupReplace_CheckPairs({{5, 25}, {6, 25}}, existing, 1), "lines in which each new number is given once (25 is given twice)");
  // 9 is renumbered too, yet its number cannot be taken in the same step.
  EXPECT_EQ(SignupReplace_CheckPairs({{5, 9}, {9, 19}}, existing, 0), "换成未被参赛者使用的号的行 (9 已被使用)");
  EXPECT_EQ(SignupReplace_CheckPairs({{5, 25}, {6, 26}}, existing, 0), "");
}

TEST(Serpentine, TenLinesInFourGroups) {
  std::string source;
  for (int k = 1; k <= 10; ++k) source += (k > 1 ? "\r\n" : "") + std::to_string(k) + ",T" + std::to_string(k) + ";;100";
  const std::string sep = "---------------------\r\n";
  EXPECT_EQ(sep.size(), 23u);
  EXPECT_EQ(Serpentine_Build(source, 4, 50),
            "1,8,9\r\n1,T1;;50\r\n8,T8;;50\r\n9,T9;;50\r\n" + sep + "2,7,10\r\n2,T2;;50\r\n7,T7;;50\r\n10,T10;;50\r\n" +
                sep + "3,6\r\n3,T3;;50\r\n6,T6;;50\r\n" + sep + "4,5\r\n4,T4;;50\r\n5,T5;;50\r\n");
  // An empty percent drops the carry-over; one group keeps rank order without a separator.
  EXPECT_EQ(Serpentine_Build("1,A;Ann;10\r\n2,B;;20\r\n", 1, 0), "1,2\r\n1,A;Ann\r\n2,B\r\n");
}

TEST(Serpentine, RoundingShortSourceAndEmptySource) {
  EXPECT_EQ(Serpentine_Build("3,X;;123.45", 1, 50), "3\r\n3,X;;61.73\r\n");
  const std::string sep = "---------------------\r\n";
  EXPECT_EQ(Serpentine_Build("1,A\r\n2,B\r\n3,C", 5, 100),
            "1\r\n1,A\r\n" + sep + "2\r\n2,B\r\n" + sep + "3\r\n3,C\r\n" + sep + "\r\n" + sep + "\r\n");
  EXPECT_EQ(Serpentine_Build("", 2, 100), "\r\n" + sep + "\r\n");
  EXPECT_EQ(Serpentine_Build("1,A", 99, 100), Serpentine_Build("1,A", 16, 100));
}

TEST(PlayerNames, SortedOnceEachWithoutEmpty) {
  EXPECT_EQ(PlayerNames_Sorted({"Wang", "Li", "Wang", ""}), (std::vector<std::string>{"Li", "Wang"}));
}

TEST(RoundName, TwelveLegacyBytes) {
  LegacyCodePage_SetChinese(1);
  EXPECT_TRUE(RoundName_Fits("一二三四五六"));
  EXPECT_FALSE(RoundName_Fits("一二三四五六七"));
  EXPECT_TRUE(RoundName_Fits("abcdefghijkl"));
  EXPECT_FALSE(RoundName_Fits("abcdefghijklm"));
  EXPECT_TRUE(RoundName_Fits(""));
  LegacyCodePage_SetChinese(-1);
}

// The match file's path is shown whole however long, the box wrapping it: a path cut to a
// count of characters lost the folders that say where the file is.
TEST(MatchFileInfo, LongPathIsShownWhole) {
  const std::string path = "/home/director/Documents/Bridge club matches/2026 spring congress/"
                           "second weekend/Northern Counties Open Teams/knockout_zh_1600.dbx";
  EXPECT_EQ(MatchFileInfo_Text("", "", "", path, Lang_English), path + "\r\n");
  EXPECT_EQ(MatchFileInfo_Text("", "", "", "/m/a.bri", Lang_English), "/m/a.bri\r\n");
}

// A value not set leaves its line out: an empty label read as a value.
TEST(MatchFileInfo, ValuesNotSetLeaveTheirLinesOut) {
  EXPECT_EQ(MatchFileInfo_Text("", "1.0", "2026-01-02 03:04:05", "/m/a.bri", Lang_English),
            "Created with version: 1.0\r\nCreated: 2026-01-02 03:04:05\r\n\r\n/m/a.bri\r\n");
  EXPECT_EQ(MatchFileInfo_Text("", "", "", "/m/a.bri", Lang_Chinese), "/m/a.bri\r\n");
}
