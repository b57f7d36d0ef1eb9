#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/text_bilingual.h"
#include "model/recorder_map.h"
#include "tests/support/as_typed.h"

namespace {

RecorderNumberMap Read(const std::string& text) {
  RecorderNumberMap map;
  RecorderNumberMap_FromText(map, text);
  return map;
}

}  // namespace

TEST(RecorderMap, ReadsPlacesFromText) {
  struct Case {
    const char* text;
    RecorderNumberMap map;
  } cases[] = {
      {"", {}},
      {"|", {}},
      {"5=12", {{12, {5, -1}}}},
      {"5=12,0,0,0", {{12, {5, -1}}}},
      {"5=11,12", {{11, {5, 0}}, {12, {5, 1}}}},
      {";-5=21,22,23,24", {{21, {-5, 0}}, {22, {-5, 1}}, {23, {-5, 2}}, {24, {-5, 3}}}},
      {"1=1;-1=2|2=3,4,5,6", {{1, {1, -1}}, {2, {-1, -1}}, {3, {2, 0}}, {4, {2, 1}}, {5, {2, 2}}, {6, {2, 3}}}},
      // South and West only when above 0; North and East when not 0.
      {"7=-1,-2,-3,-4", {{-1, {7, 0}}, {-2, {7, 1}}}},
      // Short lines and parts, a missing table number, text where numbers belong.
      {"1=|ab|=5|x=3|4=y", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.text), c.map) << c.text;
}

TEST(RecorderMap, BothFormsReadBackToTheSameMap) {
  RecorderNumberMap map;
  RecorderNumberMap_Set(map, 1, 1, -1);
  RecorderNumberMap_Set(map, 2, -1, -1);
  for (int seat = 0; seat < 4; ++seat) RecorderNumberMap_Set(map, 3 + seat, 2, seat);
  RecorderNumberMap_Set(map, 40, -12, 1);
  RecorderNumberMap_Set(map, 30, 12, -1);

  const std::string stored = RecorderNumberMap_ToText(map, true);
  EXPECT_EQ(stored, "1=1;-1=2|2=3,4,5,6|12=30;-12=0,40,0,0");
  const std::string dialog = RecorderNumberMap_ToText(map, false);
  // Two tabs after a short line's ";", one after a line of 11 characters or more.
  EXPECT_EQ(dialog, "1=1;\t\t-1=2\r\n2=3,4,5,6\r\n12=30;\t\t-12=0,40,0,0");
  EXPECT_EQ(Read(stored), map);
  EXPECT_EQ(Read(dialog), map);

  RecorderNumberMap longer;
  RecorderNumberMap_Set(longer, 11, 3, 0);
  RecorderNumberMap_Set(longer, 12, 3, 1);
  RecorderNumberMap_Set(longer, 21, -3, -1);
  EXPECT_EQ(RecorderNumberMap_ToText(longer, false), "3=11,12,0,0;\t-3=21");
  EXPECT_EQ(Read(RecorderNumberMap_ToText(longer, false)), longer);
}

TEST(RecorderMap, TextIsCanonical) {
  // Blanks and tabs anywhere, tables out of order, one table over two lines.
  const RecorderNumberMap map = Read(" 2 = 3 , 4\t|;-1=2\r\n1=1 ");
  EXPECT_EQ(RecorderNumberMap_ToText(map, true), "1=1;-1=2|2=3,4,0,0");
  EXPECT_EQ(RecorderNumberMap_ToText(Read(";-5=21,22,23,24"), true), ";-5=21,22,23,24");
  EXPECT_EQ(RecorderNumberMap_ToText({}, true), "");
}

TEST(RecorderMap, SharedSlotKeepsTheHigherNumberInText) {
  RecorderNumberMap map;
  RecorderNumberMap_Set(map, 8, 4, -1);
  RecorderNumberMap_Set(map, 9, 4, -1);
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(RecorderNumberMap_ToText(map, true), "4=9");
}

// What the director types is read with the typed readers: full-width digits read as typed, a
// line that does not read is refused naming it as typed (the stored-form reader dropped "１０１"
// and read the letter O as the end of "1").
TEST(RecorderMap, TypedTextReadsAsTypedOrNamesTheLine) {
  const struct {
    const char* typed;
    std::optional<RecorderNumberMap> map;
    const char* bad_line;
  } cases[] = {
      {"1=１０１", RecorderNumberMap{{101, {1, -1}}}, ""},
      {"１＝１０１；－１＝２０１", RecorderNumberMap{{101, {1, -1}}, {201, {-1, -1}}}, ""},
      {"1=1;\t\t-1=2|2=3,4,5,6", RecorderNumberMap{{1, {1, -1}}, {2, {-1, -1}}, {3, {2, 0}}, {4, {2, 1}}, {5, {2, 2}}, {6, {2, 3}}},
       ""},
      {";-5=21,22,23,24", RecorderNumberMap{{21, {-5, 0}}, {22, {-5, 1}}, {23, {-5, 2}}, {24, {-5, 3}}}, ""},
      {"\r\n\r\n", RecorderNumberMap{}, ""},
      {"1=1O1", std::nullopt, "1=1O1"},
      {"1=x", std::nullopt, "1=x"},
      {"2=3\r\n ３=x \r\n", std::nullopt, "３=x"},
      {"1=", std::nullopt, "1="},
      {"0=5", std::nullopt, "0=5"},
      {"-1=5", std::nullopt, "-1=5"},     // a closed room written first
      {"1=5;1=6", std::nullopt, "1=5;1=6"},  // an open room after ";"
      {"1=1,2,3,4,5", std::nullopt, "1=1,2,3,4,5"},
      {"1=-3", std::nullopt, "1=-3"},
  };
  for (const auto& c : cases) {
    std::string bad_line = "stale";
    EXPECT_EQ(RecorderNumberMap_TypedRead(c.typed, bad_line), c.map) << c.typed;
    EXPECT_EQ(bad_line, c.bad_line) << c.typed;
  }
}

// One recorder serves one place: a number given to two tables, two rooms or two seats is
// refused however it is typed (two lines, one line, in either form), naming the number and both
// lines; the same place given twice, or two recorders on one place, still read.
TEST(RecorderMap, TypedTextRefusesARecorderGivenTwiceNamingBothLines) {
  const struct {
    const char* typed;
    const char* bad_line;
    const char* english;  // the refusal's English half
  } refused[] = {
      {"1=101\r\n2=101", "2=101",
       "a line without recorder 101 (\"1=101\" already has it): one recorder serves one table, room "
       "or seat"},
      {"1=101|2=101", "2=101",
       "a line without recorder 101 (\"1=101\" already has it): one recorder serves one table, room "
       "or seat"},
      {"1=101\r\n;-1=101", ";-1=101",
       "a line without recorder 101 (\"1=101\" already has it): one recorder serves one table, room "
       "or seat"},
      {"1=101;-1=101", "1=101;-1=101",
       "a line with recorder 101 only once: one recorder serves one table, room or seat"},
      {"1=101;\t\t-1=101", "1=101;-1=101",
       "a line with recorder 101 only once: one recorder serves one table, room or seat"},
      {"3=5,6,7,5", "3=5,6,7,5",
       "a line with recorder 5 only once: one recorder serves one table, room or seat"},
      {"3=5,6,7,8\r\n4=９,10,11,６", "4=9,10,11,6",
       "a line without recorder 6 (\"3=5,6,7,8\" already has it): one recorder serves one table, room "
       "or seat"},
      {"3=5\r\n3=5,6,7,8", "3=5,6,7,8",
       "a line without recorder 5 (\"3=5\" already has it): one recorder serves one table, room "
       "or seat"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.typed);
    std::string bad_line;
    std::string repeat;
    EXPECT_EQ(RecorderNumberMap_TypedRead(c.typed, bad_line, &repeat), std::nullopt);
    EXPECT_EQ(bad_line, c.bad_line);
    EXPECT_EQ(Text_SelectLanguage(repeat, 1), c.english);
    EXPECT_NE(Text_SelectLanguage(repeat, 0).find("录分器"), std::string::npos);
  }
  EXPECT_EQ(Text_SelectLanguage(Text_FillBoth(kText_RecorderGivenTwice, {"101", "1=101"}), 0),
            "不再用录分器101的行 (\"1=101\" 已用它): 一个录分器只能对应一张桌的一个房间或座位");
  const struct {
    const char* typed;
    RecorderNumberMap map;
  } read[] = {
      {"1=101;-1=201\r\n2=102;-2=202", RecorderNumberMap{{101, {1, -1}}, {201, {-1, -1}}, {102, {2, -1}}, {202, {-2, -1}}}},
  };
  for (const auto& c : read) {
    SCOPED_TRACE(c.typed);
    std::string bad_line = "stale";
    std::string repeat = "stale";
    EXPECT_EQ(RecorderNumberMap_TypedRead(c.typed, bad_line, &repeat), c.map);
    EXPECT_EQ(bad_line, "");
    EXPECT_EQ(repeat, "");
  }
}

// A blank inside a number is no blank to drop ("1 0=101" is neither table 1 nor 10); a room given
// on two lines, however typed, is refused naming both (the stored form keeps one recorder a room,
// so the second line would take the first's place without a word); lines that give no recorder
// at all are refused with the reason rather than read as an empty map.
TEST(RecorderMap, TypedTextRefusesABlankInANumberARoomGivenTwiceAndAnEmptyMap) {
  const struct {
    const char* typed;
    const char* bad_line;
    const char* english;  // the refusal's English half; "" when the line alone is named
  } refused[] = {
      {"1 0=101", "1 0=101", ""},
      {"1=10 1", "1=10 1", ""},
      {"1=101;-1=2 01", "1=101;-1=2 01", ""},
      {"1=１０\u3000１", "1=１０\u3000１", ""},
      {"1=101\r\n1=102", "1=102",
       "a line without table 1 (\"1=101\" already gives it): one line for each room of a table"},
      {"1=101\r\n1=101", "1=101",
       "a line without table 1 (\"1=101\" already gives it): one line for each room of a table"},
      {"1=101\r\n １ = 5,6,7,8", "1=5,6,7,8",
       "a line without table 1 (\"1=101\" already gives it): one line for each room of a table"},
      {"1=101;-1=201\r\n;-1=202", ";-1=202",
       "a line without table -1 (\"1=101;-1=201\" already gives it): one line for each room of a table"},
      {"01=101|1=102", "1=102",
       "a line without table 1 (\"01=101\" already gives it): one line for each room of a table"},
      {"1=0\r\n2=0", "1=0",
       "at least one recorder number above 0: the lines as typed give no table a recorder"},
      {"1=0,0,0,0", "1=0,0,0,0",
       "at least one recorder number above 0: the lines as typed give no table a recorder"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.typed);
    std::string bad_line;
    std::string repeat;
    EXPECT_EQ(RecorderNumberMap_TypedRead(c.typed, bad_line, &repeat), std::nullopt);
    EXPECT_EQ(bad_line, c.bad_line);
    EXPECT_EQ(*c.english != 0 ? Text_SelectLanguage(repeat, 1) : repeat, c.english);
    if (*c.english != 0) {
      EXPECT_NE(Text_SelectLanguage(repeat, 0), Text_SelectLanguage(repeat, 1));
    }
  }
  // Blanks around the pieces still go, and nothing typed is an empty map.
  std::string bad_line;
  EXPECT_EQ(RecorderNumberMap_TypedRead(" 1 = 101 ; -1 = 201 ", bad_line),
            (RecorderNumberMap{{101, {1, -1}}, {201, {-1, -1}}}));
  EXPECT_EQ(RecorderNumberMap_TypedRead("", bad_line), RecorderNumberMap{});
}
