/*
 * Holds the version text in one place and builds the product title from it, for example "Bridge
 * Scorer V7.26.79" in English with the version.
 */
#include "platform/product_info.h"

#include "core/text_bilingual.h"

namespace {
constexpr const char* kText_ProductName = "桥牌计分||Bridge Scorer||<其它>";
}

const std::string& App_VersionText() {
  static const std::string version = "7.26.79";
  return version;
}

std::string App_ProductTitle(int language, bool with_version) {
  std::string title = Text_SelectLanguage(kText_ProductName, language);
  if (with_version) title += " V" + App_VersionText();
  return title;
}
