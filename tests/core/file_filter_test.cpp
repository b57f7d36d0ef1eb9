/*
 * Checks that file dialog filters are built as "label|pattern" pairs closed by "||", with the
 * label picked by language, and that such a text converts to Qt's name filters.
 */
#include "core/file_filter.h"

#include <gtest/gtest.h>

#include "core/text_bilingual.h"

namespace {

TEST(FileFilter, LabelInTheDirectorsLanguage) {
  const char* label = "报名文本文件||Entry list text file||<其它>";
  EXPECT_EQ(FileFilter_Make(label, "*.txt", Lang_Chinese), "报名文本文件|*.txt||");
  EXPECT_EQ(FileFilter_Make(label, "*.txt", Lang_English), "Entry list text file|*.txt||");
  // The last argument adds a second pair for all files, its label in the same language.
  EXPECT_EQ(FileFilter_Make(label, "*.dbx", Lang_English, true), "Entry list text file|*.dbx|All files|*.*||");
  EXPECT_EQ(FileFilter_Make(label, "*.dbx", Lang_Chinese, true), "报名文本文件|*.dbx|所有文件|*.*||");
}

TEST(FileFilter, AsQtNameFilters) {
  const struct {
    const char* filter;
    const char* qt;
  } cases[] = {
      {"Text file|*.txt||", "Text file (*.txt)"},
      {"文本文件|*.txt||", "文本文件 (*.txt)"},
      {"JPG/PNG pictures|*.jpg;*.jpeg;*.png||", "JPG/PNG pictures (*.jpg *.jpeg *.png)"},
      {"Scorvane data file|*.dbx|All files|*.*||", "Scorvane data file (*.dbx);;All files (*.*)"},
      {"Cut|*.a", "Cut (*.a)"},  // no closing bars
      {"", ""},
  };
  // Each pair becomes "label (patterns)": ';' between patterns turns into a blank and pairs are
  // joined by ";;". The '/' in a label is left alone.
  for (const auto& c : cases) EXPECT_EQ(FileFilter_ToQt(c.filter), c.qt) << c.filter;
}

}  // namespace
