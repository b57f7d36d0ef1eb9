// Generated entry lists of every kind a club brings (see name_lists.h), read by the import's
// file reader in both programs: none is read otherwise and called sure, and none is read
// otherwise without its own reading among those offered. A file with a mark, valid UTF-8 of any
// script and UTF-16 are read as written and sure; each program reads its own code page's lists
// as written. The benchmark (bench/text_encoding_bench) reads more lists and prints the figures.
#include <gtest/gtest.h>

#include <string>

#include "test_root.h"
#include "tests/support/name_lists.h"

namespace {

// Lists of each kind and length; the benchmark reads more.
constexpr int kLists = 24;

}  // namespace

TEST(TextPopulation, NoListIsReadOtherwiseAndCalledSureOrWithoutItsReadingOffered) {
  const std::string path = TestFolder("population") + "list.txt";
  for (const name_lists::Kind& kind : name_lists::Kinds()) {
    for (const int lines : {1, 5, 20}) {
      for (const bool chinese : {true, false}) {
        const name_lists::Tally t =
            name_lists::Read(kind, lines, kLists, 1000u * static_cast<unsigned>(lines) + 7u, chinese, path);
        const std::string where = std::string(kind.name) + " " + std::to_string(lines) + (chinese ? " zh" : " en");
        ASSERT_EQ(t.Total(), kLists) << where;  // the kind's names fit its encoding
        EXPECT_EQ(t.misread, 0) << where << ": " << t.first_wrong << " (written " << t.first_wrong_written << ")";
        if (kind.one_encoding || lines > 1) {
          EXPECT_EQ(t.lost, 0) << where << ": " << t.first_wrong << " (written " << t.first_wrong_written << ")";
        }
        EXPECT_EQ(t.refused, 0) << where << ": " << t.first_refused;
        // A marked file, UTF-8 and UTF-16 are told for sure; each program reads its own code
        // page's lists as written.
        const std::string encoding = kind.encoding;
        if (encoding.starts_with("UTF-8") && encoding != "UTF-8-BOM+1252") {
          EXPECT_EQ(t.sure, kLists) << where;
        }
        if (encoding.starts_with("UTF-16") || (chinese ? kind.own_chinese : kind.own_english)) {
          EXPECT_EQ(t.right, kLists) << where << ": " << t.first_pick;
        }
      }
    }
  }
}
