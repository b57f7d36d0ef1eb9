// A language's part as a view gives what Text_SelectLanguage gives, part by part.
#include <gtest/gtest.h>

#include <string>

#include "core/text_bilingual.h"
#include "core/text_language_part.h"

TEST(TextLanguagePart, IsWhatSelectLanguageGives) {
  const char* texts[] = {"中文||English||<其它>", "plain", "中文||English", "中||", "||En", "a|b||c|d", "x|||y", "改为 N 3NT"};
  for (const char* text : texts)
    for (const int language : {-1, 0, 1, 2, 3}) {
      SCOPED_TRACE(std::string(text) + " " + std::to_string(language));
      EXPECT_EQ(std::string(Text_LanguagePart(text, language)), Text_SelectLanguage(text, language));
    }
}
