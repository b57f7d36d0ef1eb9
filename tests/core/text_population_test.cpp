// Thousands of generated entry lists of every kind a club brings (see name_lists.h), read by the
// import's file reader in both programs: a file with a mark, valid UTF-8 of any script and GBK
// (foreign and pinyin names among Chinese ones) are read as written, every one; Windows-1252 is
// read by the English program; Big5, Shift-JIS and EUC-KR are read or refused, and a refusal
// never names the file's own encoding among the readings that failed.
#include <gtest/gtest.h>

#include <cstdio>

#include "test_root.h"
#include "tests/support/name_lists.h"

namespace {

// Lists of each kind and length; the benchmark reads more.
constexpr int kLists = 150;

}  // namespace

TEST(TextPopulation, EveryKindOfListIsReadAsWrittenOrRefusedNeverMisread) {
  const std::string path = TestFolder("population") + "list.txt";
  std::string table;
  for (const name_lists::Kind& kind : name_lists::Kinds()) {
    for (const int lines : {1, 2, 3, 5, 20}) {
      for (const bool chinese : {true, false}) {
        const name_lists::Tally t =
            name_lists::Read(kind, lines, kLists, 1000u * static_cast<unsigned>(lines) + 7u, chinese, path);
        char row[160];
        std::snprintf(row, sizeof row, "%-24s %2d lines %s: misread %4d ‰  refused %4d ‰\n", kind.name, lines,
                      chinese ? "zh" : "en", t.PerThousand(t.misread), t.PerThousand(t.refused));
        table += row;
        const std::string where = std::string(kind.name) + " " + std::to_string(lines) + (chinese ? " zh" : " en");
        ASSERT_EQ(t.Total(), kLists) << where;  // the kind's names fit its encoding
        const bool must_read = chinese ? kind.must_read_chinese : kind.must_read_english;
        EXPECT_EQ(t.misread, 0) << where << ": " << t.first_misread << " (written " << t.first_misread_written << ")";
        if (must_read) {
          EXPECT_EQ(t.refused, 0) << where << ": " << t.first_refused;
        }
        EXPECT_EQ(t.refusal_names_own, 0) << where << ": " << t.first_refused;
      }
    }
  }
  std::printf("%s", table.c_str());
}
