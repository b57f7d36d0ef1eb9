/*
 * Checks which locale names count as Chinese, first by passing names directly, then through the
 * environment variables that choose the legacy code page. The second test changes variables shared
 * by the whole process, so it saves them first and puts them back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/locale_name.h"
#include "core/text_file.h"

namespace {

TEST(LocaleName, ChineseLocaleNames) {
  struct Case { const char* name; bool chinese; };
  // The language must be exactly "zh" in either letter case, ended by the end of the name or by
  // "_", "." or "@"; hence "zha_CN" fails in spite of its first two letters.
  const Case cases[] = {
      {"zh_CN.UTF-8", true}, {"zh_CN.GBK", true}, {"zh_TW.UTF-8", true}, {"zh", true},
      {"zh.UTF-8", true},    {"ZH_cn", true},     {"zh@pinyin", true},   {"en_US.UTF-8", false},
      {"C", false},          {"POSIX", false},    {"C.UTF-8", false},    {"", false},
      {"z", false},          {"zha_CN", false},   {"de_DE", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Locale_NameIsChinese(c.name), c.chinese) << c.name;
}

// Text files without a byte-order mark follow the character-type locale: LC_ALL over
// LC_CTYPE over LANG, the same names counting as Chinese as for the window language.
TEST(LocaleName, LegacyCodePageFollowsTheEnvironment) {
  struct Case { const char* lc_all; const char* lc_ctype; const char* lang; bool chinese; };
  // An empty LC_ALL counts as unset, so {"", nullptr, "zh"} falls through to LANG.
  const Case cases[] = {
      {nullptr, nullptr, "zh_CN.UTF-8", true},  {nullptr, nullptr, "zha_CN", false},
      {nullptr, "zh_TW.UTF-8", "en_US", true},  {"en_US", "zh_CN", "zh_CN", false},
      {"", nullptr, "zh", true},                {nullptr, nullptr, nullptr, false},
  };
  const char* names[3] = {"LC_ALL", "LC_CTYPE", "LANG"};
  std::string saved[3];
  // Tells an unset variable from one set to an empty string.
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* v = std::getenv(names[i]);
    had[i] = v != nullptr;
    if (v) saved[i] = v;
  }
  LegacyCodePage_SetChinese(-1);
  for (const auto& c : cases) {
    const char* values[3] = {c.lc_all, c.lc_ctype, c.lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i]) setenv(names[i], values[i], 1);
      else unsetenv(names[i]);
    }
    EXPECT_EQ(LegacyCodePage_IsChinese(), c.chinese) << (c.lang ? c.lang : "-");
  }
  for (int i = 0; i < 3; ++i) {
    if (had[i]) setenv(names[i], saved[i].c_str(), 1);
    else unsetenv(names[i]);
  }
}

}  // namespace
