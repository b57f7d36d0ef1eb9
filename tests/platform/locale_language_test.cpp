/*
 * Sets the three locale variables case by case and checks the language index derived from them: 0
 * for Chinese, 1 for the others, also when none is set.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/locale_language.h"

namespace {

// The C library's order: LC_ALL over LC_MESSAGES over LANG; empty values are skipped.
TEST(LocaleLanguage, DefaultLanguageFollowsTheEnvironment) {
  struct Case { const char* lc_all; const char* lc_messages; const char* lang; int language; };
  const Case cases[] = {
      {nullptr, nullptr, "zh_CN.UTF-8", 0},
      {nullptr, nullptr, "en_US.UTF-8", 1},
      {nullptr, nullptr, nullptr, 1},
      {"en_GB.UTF-8", nullptr, "zh_CN.UTF-8", 1},
      {"", "zh_CN.UTF-8", "en_US.UTF-8", 0},
      {"zh_CN.UTF-8", "en_US.UTF-8", nullptr, 0},
      {nullptr, "", "zh_SG.UTF-8", 0},
  };
  // Null removes the variable while "" sets it to an empty value; the table needs both, since an
  // empty LC_ALL must let LC_MESSAGES decide.
  auto set = [](const char* var, const char* value) {
    if (value) setenv(var, value, 1); else unsetenv(var);
  };
  for (const auto& c : cases) {
    set("LC_ALL", c.lc_all);
    set("LC_MESSAGES", c.lc_messages);
    set("LANG", c.lang);
    EXPECT_EQ(Platform_DefaultLanguageIndex(), c.language) << Platform_LocaleName();
    EXPECT_EQ(Platform_IsChineseSystem(), c.language == 0);
  }
}

}  // namespace
