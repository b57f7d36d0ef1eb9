// Thousands of generated entry lists of every kind a club brings (see name_lists.h), read by the
// import's file reader in both programs: none is misread (read otherwise with no word that the
// program is not sure); a file with a mark, valid UTF-8 of any script and GBK (foreign and
// pinyin names among Chinese ones) are read as written and sure, every one; Windows-1252 is
// loaded as written by the English program (not sure where another code page reads it too).
#include <gtest/gtest.h>

#include <cstdio>

#include "test_root.h"
#include "tests/support/name_lists.h"

namespace {

// Lists of each kind and length; the benchmark reads more.
constexpr int kLists = 150;

}  // namespace

TEST(TextPopulation, EveryKindOfListIsReadAsWrittenOrSaysItIsNotSureNeverMisread) {
  const std::string path = TestFolder("population") + "list.txt";
  std::string table;
  for (const name_lists::Kind& kind : name_lists::Kinds()) {
    for (const int lines : {1, 5, 20}) {
      for (const bool chinese : {true, false}) {
        const name_lists::Tally t =
            name_lists::Read(kind, lines, kLists, 1000u * static_cast<unsigned>(lines) + 7u, chinese, path);
        char row[160];
        std::snprintf(row, sizeof row, "%-24s %2d lines %s: misread %4d ‰  not sure %4d ‰  refused %4d ‰\n", kind.name,
                      lines, chinese ? "zh" : "en", t.PerThousand(t.misread), t.PerThousand(t.not_sure),
                      t.PerThousand(t.refused));
        table += row;
        const std::string where = std::string(kind.name) + " " + std::to_string(lines) + (chinese ? " zh" : " en");
        ASSERT_EQ(t.Total(), kLists) << where;  // the kind's names fit its encoding
        const bool must_read = chinese ? kind.must_read_chinese : kind.must_read_english;
        EXPECT_EQ(t.misread, 0) << where << ": " << t.first_misread << " (written " << t.first_misread_written << ")";
        if (must_read) {
          EXPECT_EQ(t.refused, 0) << where << ": " << t.first_refused;
          EXPECT_EQ(t.not_sure_wrong, 0) << where << ": " << t.first_not_sure;
        }
        // A marked file, UTF-8 and the program's own GBK lists are told for sure.
        const std::string encoding = kind.encoding;
        if (must_read && (encoding.starts_with("UTF-8") || encoding == "UTF-16LE-BOM" || encoding == "GBK")) {
          EXPECT_EQ(t.not_sure, 0) << where << ": " << t.first_not_sure;
        }
      }
    }
  }
  std::printf("%s", table.c_str());
}
