/*
 * Runs the text helpers on short literal inputs and compares the exact results, so each expected
 * string fixes behaviour that callers may rely on. The tests share no state and can run in any
 * order. Some helpers return a new string, while others edit the string or list they are given, so
 * those tests check the variable after the call. Tests with a table use EXPECT in the loop, so one
 * failing row does not hide the rows after it.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/stored_number.h"
#include "core/text_util.h"

TEST(TextUtil, ReplaceAllNeverRescansInsertedText) {
  // The search goes on after the inserted text; searching that text again would find a new "a"
  // each time and not end.
  EXPECT_EQ(Text_ReplaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(Text_ReplaceAll("aaa", "a", "a"), "aaa");
  EXPECT_EQ(Text_ReplaceAll("a-b-c", "-", ""), "abc");
  // With 2 as the last argument, the dash at index 1 stays and the one at index 3 is replaced.
  EXPECT_EQ(Text_ReplaceAll("x-y-z", "-", "+", 2), "x-y+z");
}

TEST(TextUtil, NormalizeNewlines) {
  std::string t = "a\r\nb\rc\n\n";
  // The flag true drops the line breaks at the end when the target is "\r\n", yet the same flag
  // with "\n" below keeps both of them.
  Text_NormalizeNewlines(t, "\r\n", true);
  EXPECT_EQ(t, "a\r\nb\r\nc");
  t = "a\r\nb\rc\n\n";
  Text_NormalizeNewlines(t, "\n", true);
  EXPECT_EQ(t, "a\nb\nc\n\n");
  t = "x\r\n";
  Text_NormalizeNewlines(t, "\r\n", false);
  EXPECT_EQ(t, "x\r\n");
}

TEST(TextUtil, FullWidthToAscii) {
  EXPECT_EQ(Text_FullWidthToAscii("１２，３４"), "12,34");
  EXPECT_EQ(Text_FullWidthToAscii("０１２３４５６７８９"), "0123456789");
  // Of the quotation marks only the opening ones are converted.
  EXPECT_EQ(Text_FullWidthToAscii("。〈〉～！＠＃＄＊（）［］｛｝｜；：“‘＋＝"), ".<>~!@#$*()[]{}|;:\"'+=");
  // Right quotation marks and other Chinese text stay.
  EXPECT_EQ(Text_FullWidthToAscii("\u201D\u2019中文"), "\u201D\u2019中文");
  // This narrower helper converts round parentheses only, so the full-width square bracket stays.
  EXPECT_EQ(Text_FullWidthParenToAscii("Name（3）［"), "Name(3)［");
}

TEST(TextUtil, CaseOnlyTouchesAscii) {
  EXPECT_EQ(Text_ToUpper("abZ中é"), "ABZ中é");
  EXPECT_EQ(Text_ToLower("ABz"), "abz");
  EXPECT_TRUE(Text_EqualsNoCase("ABC", "abc"));
  EXPECT_TRUE(Text_EqualsNoCase("中", "中"));
  EXPECT_FALSE(Text_EqualsNoCase("É", "é"));
  EXPECT_TRUE(Text_ContainsNoCase("North South", "th so"));
  EXPECT_FALSE(Text_ContainsNoCase("North", "east"));
}

TEST(TextUtil, TokensAndParts) {
  std::string t = "a#b#c";
  // Taking a token removes it and its separator from the string; with no separator left, the whole
  // text is the token and the string ends empty.
  EXPECT_EQ(Text_TakeToken(t, "#"), "a");
  EXPECT_EQ(t, "b#c");
  t = "abc";
  EXPECT_EQ(Text_TakeToken(t, "#"), "abc");
  EXPECT_EQ(t, "");
  // Parts count from 0. An empty part and a negative index both give "", so the result alone
  // cannot tell them apart.
  EXPECT_EQ(Text_GetPart("a||b||", 2, "||"), "");
  EXPECT_EQ(Text_GetPart("||b", 0, "||"), "");
  EXPECT_EQ(Text_GetPart("||b", 1, "||"), "b");
  EXPECT_EQ(Text_GetPart("a,b", -1, ","), "");

  std::vector<std::string> list{"old"};
  // Splitting discards what the list held. The separator at the end adds no empty item, but the
  // empty item in the middle stays unless the last argument is true.
  StringList_Split(list, "a,,b,", ",", false);
  EXPECT_EQ(list, (std::vector<std::string>{"a", "", "b"}));
  StringList_Split(list, "a,,b,", ",", true);
  EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(StringList_Join({"a", "", "b"}, ", "), "a, b");
  EXPECT_EQ(StringList_Join({"", "x"}, ", "), "x");
}

TEST(TextUtil, TrimAndPad) {
  EXPECT_EQ(Text_TrimSuffix("x,,,", ","), "x");
  EXPECT_EQ(Text_TrimSuffix(",,", ","), "");
  // A suffix longer than the text leaves the text as it is.
  EXPECT_EQ(Text_TrimSuffix("a", "abc"), "a");
  std::string t = "12000";
  Text_TrimRightChar(t, '0');
  EXPECT_EQ(t, "12");
  t = "000";
  Text_TrimRightChar(t, '0');
  EXPECT_EQ(t, "");
  EXPECT_EQ(Text_PadLeft("7", 3, '0'), "007");
  // Padding does not cut a text that is already wider.
  EXPECT_EQ(Text_PadLeft("1234", 3, '0'), "1234");
  EXPECT_EQ(Int_ToZeroPaddedText(5), "05");
  EXPECT_EQ(Int_ToZeroPaddedText(123), "123");
  EXPECT_EQ(SortKey_FromText("12", 4), "0012#");
}

TEST(TextUtil, SortKeysSortNumerically) {
  EXPECT_EQ(SortKey_FromInt(5), "+0000000005#");
  EXPECT_EQ(SortKey_FromInt(0), "+0000000000#");
  // A negative number is stored as 100000000 plus the number, here 99999995 padded to ten digits,
  // so that -10 sorts before -5. The "*" sorts before "+" in ASCII, which puts negatives ahead of
  // zero.
  EXPECT_EQ(SortKey_FromInt(-5), "*0099999995#");
  // The values ascend, so comparing neighbours proves the whole order. At -100000000 the stored
  // digits reach zero, and 2147483647 fills all ten.
  const int values[] = {-100000000, -10, -5, -1, 0, 1, 9, 10, 2147483647};
  for (size_t i = 1; i < std::size(values); ++i)
    EXPECT_LT(SortKey_FromInt(values[i - 1]), SortKey_FromInt(values[i])) << values[i];
}

TEST(TextUtil, NumberTextsAndParentheses) {
  EXPECT_EQ(Text_IntegerPart("12.50"), 12);
  EXPECT_EQ(Text_IntegerPart("-3"), -3);
  EXPECT_EQ(Text_FractionPart("12.50(3)", false), "50");
  EXPECT_EQ(Text_FractionPart("12.50(3)", true), "50(3)");
  EXPECT_EQ(Text_FractionPart("12", false), "");
  // The fraction comes first and the whole number second.
  EXPECT_EQ(Number_JoinDecimal("5", 12), "12.5");
  EXPECT_EQ(Number_JoinDecimal("", 12), "12.");
  EXPECT_EQ(Text_KeepDigitsAnd("a1-2.b3", "-."), "1-2.3");
  EXPECT_EQ(Text_InParentheses("Name（3）"), "3");
  // A parenthesis left open reads to the end of the text.
  EXPECT_EQ(Text_InParentheses("Name(3"), "3");
  EXPECT_EQ(Text_InParentheses("Name"), "");
  EXPECT_EQ(Text_BeforeParenthesis("Name (3)"), "Name ");
  EXPECT_EQ(Text_BeforeParenthesis("Name"), "Name");
  // Only numbers above zero count as NS, so zero falls to EW.
  EXPECT_EQ(Score_SideText(0, true), "EW0");
  EXPECT_EQ(Score_SideText(7, true), "NS7");
  EXPECT_EQ(Score_SideText(-7, true), "EW7");
  EXPECT_EQ(Score_SideText(-7, false), "-7");
}

// A page names the side in its language; no side, the number. A peer's record keeps the letters
// of Score_SideText, which no SidePrefix writes.
TEST(TextUtil, SidePrefixForms) {
  struct Case {
    SidePrefix prefix;
    int number;
    const char* text;
  };
  // A side's name replaces the minus sign; without a side the sign must stay, or -3 would read as
  // 3.
  const Case cases[] = {
      {SidePrefix::Words(Lang_Chinese), 2, "南北2"},  {SidePrefix::Words(Lang_Chinese), -3, "东西3"},
      {SidePrefix::Words(Lang_English), 2, "NS2"},    {SidePrefix::Words(Lang_English), -3, "EW3"},
      {SidePrefix::None(), -3, "-3"},
      {SidePrefix::Words(Lang_Chinese).If(false), -3, "-3"},
      {SidePrefix::Words(Lang_Chinese).If(true), -3, "东西3"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.prefix.Text(c.number), c.text) << c.number;
}

TEST(TextUtil, Lists) {
  const std::vector<std::string> list{"Ann", "ANN"};
  EXPECT_EQ(StringList_At(list, 1), "ANN");
  // An index outside the list gives an empty string.
  EXPECT_EQ(StringList_At(list, 2), "");
  EXPECT_EQ(StringList_At(list, -1), "");
  EXPECT_TRUE(StringList_ContainsNoCase(list, "ann"));

}

// One reading serves the pads' versions and the match file's format version.
TEST(TextUtil, VersionToNumber) {
  // The result is the first part times 100 plus the second: "7.26.79" gives 7 * 100 + 26 = 726,
  // and "1.5" gives 105, not 150. Letters are skipped, and a text without a point gives 0.
  const std::pair<const char*, int> cases[] = {
      {"7.26.79", 726}, {"0.12", 12}, {"0.15", 15}, {"0.19", 19}, {"1.0", 100}, {"1.5", 105},
      {"10.5", 1005},   {"7.", 700},  {".5", 5},    {"V0.19b", 19}, {"7", 0},   {"12", 0},
      {"", 0},
  };
  for (auto& [text, number] : cases) EXPECT_EQ(Version_ToNumber(text), number) << text;
  // Huge parts stay huge rather than wrap into an old version.
  EXPECT_GT(Version_ToNumber("99999999999.1"), 12);
}

// A seat name is "entry.player" when the line-up came from the entry list, the player alone
// when it was typed at a pad; the player is the same either way.
TEST(TextUtil, SeatNamePlayerWithAndWithoutTheEntryTag) {
  // Only a whole number before the point, with or without a minus, counts as an entry tag, so "J.
  // Smith" and "3a.Bob" stay whole. A parenthesis after the name is dropped.
  const struct {
    const char* seat;
    const char* player;
  } cases[] = {{"3.王伟", "王伟"},       {"王伟", "王伟"},         {"12.Ann(sub)", "Ann"},
               {"Ann（替补）", "Ann"},   {"-2.Eve", "Eve"},        {"J. Smith", "J. Smith"},
               {"3.", ""},              {"", ""},                 {".Ann", ".Ann"},
               {"3a.Bob", "3a.Bob"}};
  for (const auto& c : cases) EXPECT_EQ(SeatName_Player(c.seat), c.player) << c.seat;
}

// A text from a peer is shown whole up to its bound, else cut at a character with the count of
// what was left out, in the director's language; bytes that are no UTF-8 are mended.
TEST(PeerTextBounded, CutsAtACharacterAndSaysHowMuchWasLeftOut) {
  // The bound counts characters, not bytes: six Chinese characters with a bound of 2 leave 4. Each
  // invalid byte becomes its own U+FFFD. The literal is split before "b" because b is a hex digit
  // and would join the escape.
  const struct {
    const char* name;
    std::string text;
    std::size_t max;
    int language;
    std::string shown;
  } cases[] = {
      {"shorter", "abc", 5, Lang_English, "abc"},
      {"exactly", "abcde", 5, Lang_English, "abcde"},
      {"one over", "abcdef", 5, Lang_English, "abcde ... (1 more characters not shown)"},
      {"Chinese characters", "张三李四王五", 2, Lang_Chinese, "张三 ……(后面还有 4 个字未显示)"},
      {"no UTF-8", "a\xff\xfe" "b", 10, Lang_English, "a\xEF\xBF\xBD\xEF\xBF\xBD" "b"},
      {"empty", "", 0, Lang_English, ""},
      {"nothing shown", "xy", 0, Lang_English, " ... (2 more characters not shown)"},
  };
  for (const auto& c : cases) EXPECT_EQ(PeerText_Bounded(c.text, c.max, c.language), c.shown) << c.name;
  // Two million characters: the bound's worth comes back, the rest counted.
  const std::string shown = PeerText_Bounded(std::string(2'000'000, 'x'), kPeerText_NoticeChars, Lang_English);
  // The count of 1996000 holds only while kPeerText_NoticeChars is 4000, so changing that constant
  // means changing this text.
  EXPECT_EQ(shown, std::string(kPeerText_NoticeChars, 'x') + " ... (1996000 more characters not shown)");
}
