/*
 * Builds a dialog filter as label and pattern pairs and rewrites it for Qt. The extra bar
 * FileFilter_Make puts at the end reads as an empty label, on which FileFilter_ToQt stops.
 */
#include "core/file_filter.h"

#include <algorithm>

#include "core/text_bilingual.h"

namespace {
constexpr const char* kText_AllFiles = "所有文件||All files||<其它>";
}  // namespace

std::string FileFilter_Make(const char* label, const std::string& patterns, int language, bool all_files) {
  std::string filter = Text_SelectLanguage(label, language) + "|" + patterns + "|";
  if (all_files) filter += Text_SelectLanguage(kText_AllFiles, language) + "|*.*|";
  return filter + "|";
}

// "Images|*.jpg;*.png||" becomes "Images (*.jpg *.png)".
std::string FileFilter_ToQt(const std::string& filter) {
  std::string qt;
  size_t at = 0;
  while (at < filter.size()) {
    const size_t bar = filter.find('|', at);
    if (bar == std::string::npos) break;
    const std::string name = filter.substr(at, bar - at);
    if (name.empty()) break;  // the empty pair that ends the list
    const size_t end = filter.find('|', bar + 1);
    std::string patterns = filter.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1);
    // Qt separates several patterns with blanks.
    std::replace(patterns.begin(), patterns.end(), ';', ' ');
    if (!qt.empty()) qt += ";;";
    qt += name + " (" + patterns + ")";
    // The last patterns had no closing bar; their pair is already added, and nothing follows.
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return qt;
}
