#include "core/locale_name.h"

bool Locale_NameIsChinese(const std::string& locale_name) {
  if (locale_name.size() < 2) return false;
  const char a = locale_name[0], b = locale_name[1];
  if (!((a == 'z' || a == 'Z') && (b == 'h' || b == 'H'))) return false;
  // The language code ends here: "zh", "zh_CN", "zh.UTF-8", "zh@..." but not "zha".
  return locale_name.size() == 2 || locale_name[2] == '_' || locale_name[2] == '-' ||
         locale_name[2] == '.' || locale_name[2] == '@';
}
