/*
 * Converts text between UTF-8 and QString in both directions, holding the plain and the _Copy
 * functions to the same table. ErrorOutput() diverts std::cerr while a conversion runs, so the
 * reporting of bad input is checked too.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "platform/qt/cstring_text.h"

namespace {

// Captures what a conversion writes to standard error.
std::string ErrorOutput(void (*convert)()) {
  std::ostringstream captured;
  std::streambuf* old = std::cerr.rdbuf(captured.rdbuf());
  convert();
  // The old buffer must go back before captured is destroyed, or std::cerr would be left with a
  // dead one.
  std::cerr.rdbuf(old);
  return captured.str();
}

TEST(CStringText, Utf8ToWindowText) {
  struct Case { std::string utf8; QString window; };
  const Case cases[] = {
      {"", QString()},
      {"English", QStringLiteral("English")},
      {"中文||English", QString::fromUtf16(u"中文||English")},
      {"\xF0\x9F\x82\xA1", QString::fromUtf16(u"\U0001F0A1")},  // outside the basic plane
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8_ToCString(c.utf8), c.window) << c.utf8;
    EXPECT_EQ(Utf8_ToCString_Copy(c.utf8), c.window) << c.utf8;
    EXPECT_EQ(CString_ToUtf8(c.window), c.utf8) << c.utf8;
    EXPECT_EQ(CString_ToUtf8_Copy(c.window), c.utf8) << c.utf8;
  }
}

TEST(CStringText, InvalidUtf8ShowsEmptyAndSaysSo) {
  // The byte FF never occurs in UTF-8. A result of 0 from rfind() means the output starts with the
  // prefix.
  EXPECT_EQ(ErrorOutput([] { EXPECT_TRUE(Utf8_ToCString("\xFF").isEmpty()); }).rfind("Conversion error: ", 0), 0u);
  EXPECT_EQ(ErrorOutput([] { EXPECT_TRUE(Utf8_ToCString("").isEmpty()); }), "");
}

TEST(CStringText, WindowTextEndsAtFirstZero) {
  const QString text = QString::fromUtf16(u"ab") + QChar(0) + QStringLiteral("cd");
  EXPECT_EQ(CString_ToUtf8(text), "ab");
}

}  // namespace
