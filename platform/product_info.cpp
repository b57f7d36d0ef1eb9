#include "platform/product_info.h"

const std::string& App_VersionText() {
  static const std::string version = "7.26.79";
  return version;
}

std::string App_ProductTitle(int language, bool with_version) {
  std::string title = language == 0 ? "桥牌计分" : "Bridge Scorer";
  if (with_version) title += " V" + App_VersionText();
  return title;
}
