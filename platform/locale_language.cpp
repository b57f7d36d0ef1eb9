/*
 * Picks the default UI language from the locale environment variables.
 */
#include "platform/locale_language.h"

#include <cstdlib>

#include "core/text_bilingual.h"

std::string Platform_LocaleName() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    // An empty variable counts as unset: an empty LC_ALL and LC_MESSAGES with LANG "zh_CN.UTF-8"
    // give "zh_CN.UTF-8".
    if (value != nullptr && value[0] != '\0') return value;
  }
  return "";
}

bool Platform_IsChineseSystem() { return Locale_NameIsChinese(Platform_LocaleName()); }

int Platform_DefaultLanguageIndex() { return Platform_IsChineseSystem() ? Lang_Chinese : Lang_English; }
