#pragma once
// File-dialog filters. A filter is "label|patterns|label|patterns||" (patterns as "*.jpg;*.png");
// "|" separates its parts, so a two-language label is chosen for the director's language before
// it goes in, and every filter is made here from a label of a text table.
#include <string>

// One kind of file, and with `all_files` a second choice "All files (*.*)".
std::string FileFilter_Make(const char* label, const std::string& patterns, int language, bool all_files = false);

// As Qt's name filter: "label (*.jpg *.png);;label (*.*)".
std::string FileFilter_ToQt(const std::string& filter);
