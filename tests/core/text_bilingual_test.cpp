/*
 * Checks literals that hold several languages separated by "||": choosing a part, then filling its
 * numbered placeholders. The remaining tests cover UTF-8 validation, repair and conversion to
 * UTF-16, and reading and writing plain integers. Bad UTF-8 is either refused whole or mended byte
 * by byte, depending on the function called.
 */
#include <gtest/gtest.h>

#include "core/stored_number.h"
#include "core/text_bilingual.h"

TEST(TextSelectLanguage, PicksPartOrWholeLiteral) {
  struct Case { std::string literal; int lang; std::string expected; };
  // A language number outside the parts, or an empty part, falls back to the whole literal, so a
  // gap in a translation stays visible. Only an empty literal gives the error text.
  const Case cases[] = {
      {"中文||English||<其它>", 0, "中文"},
      {"中文||English||<其它>", 1, "English"},
      {"中文||English||<其它>", 2, "<其它>"},
      {"中文||English||<其它>", 3, "中文||English||<其它>"},
      {"中文||English||<其它>", -1, "中文||English||<其它>"},
      {"中文||||<其它>", 1, "中文||||<其它>"},
      {"中文||", 1, "中文||"},
      {"OK", 0, "OK"},
      {"OK", 2, "OK"},
      {"", 1, "Text error!"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text_SelectLanguage(c.literal, c.lang), c.expected) << c.literal;
}

// Every placeholder is put in at once: what a value holds ("%1", "%2") is never filled again.
TEST(TextFill, PutsEveryValueInOnceInItsLanguage) {
  EXPECT_EQ(Text_Fill("第%1轮||Round %1||<其它>", Lang_Chinese, {"3"}), "第3轮");
  EXPECT_EQ(Text_Fill("第%1轮||Round %1||<其它>", Lang_English, {"3"}), "Round 3");
  // Replacing one placeholder after another would turn the inserted "张%2" into "张5"; a single pass
  // keeps it.
  EXPECT_EQ(Text_Fill("%2桌: %1||%1 at table %2||<其它>", Lang_English, {"张%2", "5"}), "张%2 at table 5");
  EXPECT_EQ(Text_Fill("%2桌: %1||%1 at table %2||<其它>", Lang_Chinese, {"Li", "%1"}), "%1桌: Li");
  EXPECT_EQ(Text_Fill("%1, %2 and %1||x||<其它>", Lang_Chinese, {"a", "b"}), "a, b and a");
  EXPECT_EQ(Text_Fill("%1%2||x||<其它>", Lang_Chinese, {"%2", "%1"}), "%2%1");
  // A placeholder without its value, and a per cent sign, stay as written.
  EXPECT_EQ(Text_Fill("%3 of %2||x||<其它>", Lang_Chinese, {"a", "b"}), "%3 of b");
  EXPECT_EQ(Text_Fill("100% of %1||x||<其它>", Lang_Chinese, {"9"}), "100% of 9");
  EXPECT_EQ(Text_Fill("50%||x||<其它>", Lang_Chinese, {"a"}), "50%");
  EXPECT_EQ(Text_Fill("%1||x||<其它>", Lang_Chinese, {}), "%1");
  // "%10" is the tenth value when there are ten, else the first and a 0.
  EXPECT_EQ(Text_Fill("%10, %1||x||<其它>", Lang_Chinese, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}), "j, a");
  EXPECT_EQ(Text_Fill("%10||x||<其它>", Lang_Chinese, {"a"}), "a0");
  EXPECT_EQ(Text_FillSelected("%1 和 %2", {"%2", "x"}), "%2 和 x");
  // Fills the Chinese and English parts alike and keeps the separators, so a language can still be
  // chosen later.
  EXPECT_EQ(Text_FillBoth("第%1副: %2||Board %1: %2||<其它>", {"7", "%1"}), "第7副: %1||Board 7: %1||<其它>");
}

TEST(Utf8, InvalidTextIsRefusedWhole) {
  testing::internal::CaptureStderr();
  EXPECT_TRUE(Utf8_ToWide("\xFF").empty());
  // Refused text and empty text both give an empty result; only the message on stderr tells them
  // apart.
  EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("Conversion error: ", 0), 0u);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(Utf8_ToWide("").empty());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // In order: an overlong form, a surrogate, a value above U+10FFFF, a character cut short and a
  // lone continuation byte.
  for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "ab\xE4\xB8", "\x80"})
    EXPECT_FALSE(Utf8_IsValid(bad)) << bad;
}

TEST(Utf8, RoundTripsThroughWide) {
  const std::string text = "中文 English ♠ 𝄞";
  EXPECT_TRUE(Utf8_IsValid(text));
  const std::u16string wide = Utf8_ToWide(text);
  EXPECT_EQ(wide.size(), 15u);  // the last character is a surrogate pair
  EXPECT_EQ(Wide_ToUtf8(wide), text);
}

TEST(DecimalText, WritesAndReads) {
  EXPECT_EQ(Int_ToText(0, true), "0");
  EXPECT_EQ(Int_ToText(0, false), "");
  EXPECT_EQ(Int_ToText(-12, false), "-12");
  EXPECT_EQ(Int_ToText_ZeroDigit(0), "0");
  EXPECT_EQ(Text_ToInt(" 42abc"), 42);
  EXPECT_EQ(Text_ToInt("abc"), 0);
  EXPECT_EQ(Text_ToInt("-7"), -7);
  // Numbers too large for int stop at its limits instead of wrapping.
  EXPECT_EQ(Text_ToInt("99999999999"), 2147483647);
  EXPECT_EQ(Text_ToInt("-99999999999"), -2147483647 - 1);
  std::string text = "12#34";
  // Takes the number before the separator and removes both from the text; without a separator the
  // whole text is used up.
  EXPECT_EQ(Text_TakeIntToken(text, "#"), 12);
  EXPECT_EQ(text, "34");
  text = "56";
  EXPECT_EQ(Text_TakeIntToken(text, "#"), 56);
  EXPECT_EQ(text, "");
}

TEST(Utf8, MendReplacesEachBadByte) {
  struct Case { std::string text; std::string expected; };
  // The UTF-8 form of the replacement character U+FFFD. One stands in for each bad byte, not each
  // bad sequence, so a three-byte surrogate becomes three.
  const std::string r = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"", ""},
      {"中文 ♠ 𝄞", "中文 ♠ 𝄞"},
      {"\xED\xB0\x80", r + r + r},  // a lone surrogate written as UTF-8
      {"a\xFF" "b", "a" + r + "b"},
      {"ab\xE4\xB8", "ab" + r + r},  // cut inside a character
      {"\xC0\xAF" "中", r + r + "中"},  // overlong
      {"\xF4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    // The return value tells whether anything was changed.
    EXPECT_EQ(Utf8_Mend(text), c.text != c.expected) << c.text;
    EXPECT_EQ(text, c.expected) << c.text;
    EXPECT_TRUE(Utf8_IsValid(text));
  }
}
