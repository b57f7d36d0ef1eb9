#include "platform/locale_language.h"

#include <cstdlib>

bool Locale_NameIsChinese(const std::string& locale_name) {
  if (locale_name.size() < 2) return false;
  const char a = locale_name[0], b = locale_name[1];
  if (!((a == 'z' || a == 'Z') && (b == 'h' || b == 'H'))) return false;
  // Language code ends here: "zh", "zh_CN", "zh.UTF-8", "zh@..." but not "zha" (Zhuang).
  return locale_name.size() == 2 || locale_name[2] == '_' || locale_name[2] == '-' ||
         locale_name[2] == '.' || locale_name[2] == '@';
}

std::string Platform_LocaleName() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return "";
}

bool Platform_IsChineseSystem() { return Locale_NameIsChinese(Platform_LocaleName()); }

int Platform_DefaultLanguageIndex() { return Platform_IsChineseSystem() ? 0 : 1; }
