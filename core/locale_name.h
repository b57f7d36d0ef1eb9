#pragma once
// Whether a locale name ("zh_CN.UTF-8", "zh", "en_US") names the Chinese language. Both the
// user-interface language and the legacy code page of text files follow it.
#include <string>

// True for "zh" followed by nothing or by "_", "-", "." or "@" (letter case ignored);
// false for "zha" (Zhuang) and every other name.
bool Locale_NameIsChinese(const std::string& locale_name);
