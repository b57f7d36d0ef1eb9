// The versus and table direction sheets laid out from copied records, and the column settings
// file they share.
#include "sheets/round_sheets.h"

#include <gtest/gtest.h>

#include "core/data_folder.h"
#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "test_root.h"

namespace {

using Row = GridInfo_kk::Grid_RowInfo_kk;

// Fills sides A and B and leaves entry_c and entry_d as the record type sets them, so a test of an
// individual event has to add those two seats itself. The board text is the same for each table;
// what varies is the section, the table number and the two sides.
Recorder_VS_bySheet Table(const std::string& section, int table, int a, const std::string& a_name, int b,
                          const std::string& b_name) {
  Recorder_VS_bySheet r;
  r.section_name = section;
  r.table = table;
  r.table_text = std::to_string(table);
  r.board_text = "(1~8)";
  r.entry_a = a;
  r.entry_a_name = a_name;
  r.entry_b = b;
  r.entry_b_name = b_name;
  return r;
}

// The name takes the absolute number, so entries 7 and -7 are both "P7". A test that tells
// North-South from East-West therefore relies on the sign of entry or on the seat, not on the
// name.
Recorder_TableDirection Seat(const std::string& section, int entry, int table, int seat) {
  return {entry, "P" + std::to_string(entry < 0 ? -entry : entry), table, section, seat};
}

std::string SettingsPath() { return DataFolder_Path() + kMultiColumn_FileName; }

// The column settings live in two places, the file on disk and the values already read into the
// process. Each test here has to start with both cleared, or a value from an earlier test would
// stand in for the default it expects.
class ColumnSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The result is ignored because the file is often not there yet, which is just the state
    // wanted.
    std::remove(SettingsPath().c_str());
    Multi_ColumnDisplay_Forget();
  }
  // SetUp already protects the tests of this fixture. Clearing again afterwards keeps a written
  // file or a remembered value from reaching tests that do not use the fixture.
  void TearDown() override {
    std::remove(SettingsPath().c_str());
    Multi_ColumnDisplay_Forget();
  }
};

// In Multi_ColumnDisplay the first argument chooses between reading (false) and storing the second
// argument (true). A store answers 1 for having worked, not the value stored: storing 2 for the
// versus sheet below returns 1.
TEST_F(ColumnSettingsTest, ReadOnceOutOfRangeGivesDefaultsAndChangesWriteTheWholeFile) {
  struct Case {
    const char* file;
    int versus;
    int direction;
  } cases[] = {
      {nullptr, 1, 3}, {"", 1, 3}, {"{broken", 1, 3}, {"{\"1\":5}", 1, 3}, {"{\"2\":9}", 1, 3},
      {"{\"1\":2,\"2\":6,\"3\":true}", 2, 6}, {"{\"2\":1}", 1, 3},
  };
  // A null file means none is written, while "" writes an empty one; both must give the defaults 1
  // and 3. Out of range is judged per key: 5 is too many for the versus sheet, and for the
  // direction sheet 9 is too many and 1 too few, while 2 and 6 pass.
  for (const Case& c : cases) {
    std::remove(SettingsPath().c_str());
    // Without this the first case's values would answer for all the later ones, since the file is
    // not read again until they are forgotten.
    Multi_ColumnDisplay_Forget();
    if (c.file != nullptr) WriteRaw(SettingsPath(), c.file);
    EXPECT_EQ(Multi_ColumnDisplay(false, 0, MultiColumn_Versus), c.versus) << (c.file ? c.file : "none");
    EXPECT_EQ(Multi_ColumnDisplay(false, 0, MultiColumn_Direction), c.direction) << (c.file ? c.file : "none");
    // Holds even for the case whose file says "3":true: the key is accepted in the file but reads
    // back as 0.
    EXPECT_EQ(Multi_ColumnDisplay(false, 0, MultiColumn_BoardNumbers), 0);
  }
  // Read once per process: a later file is not seen.
  WriteRaw(SettingsPath(), "{\"1\":2}");
  // The last case left 1 in memory and nothing was forgotten since, so the 2 now on disk does not
  // show.
  EXPECT_EQ(Multi_ColumnDisplay(false, 0, MultiColumn_Versus), 1);

  std::remove(SettingsPath().c_str());
  Multi_ColumnDisplay_Forget();
  EXPECT_EQ(Multi_ColumnDisplay(true, 2, MultiColumn_Versus), 1);
  EXPECT_EQ(File_ReadText(SettingsPath()), "{\"1\":2}\n");  // unset keys are not written
  // This read sits between the two stores on purpose. The first store wrote key 1 alone; after the
  // default 3 has been read here, the next store writes "2":3 as well, which is checked below.
  // Moving the read would change what the file is expected to hold.
  EXPECT_EQ(Multi_ColumnDisplay(false, 0, MultiColumn_Direction), 3);
  Json::Value written;
  EXPECT_EQ(Multi_ColumnDisplay(true, 1, MultiColumn_BoardNumbers), 1);
  ASSERT_TRUE(Json_FromText(File_ReadText(SettingsPath()), written));
  EXPECT_EQ(written["1"].asInt(), 2);
  EXPECT_EQ(written["2"].asInt(), 3);
  EXPECT_TRUE(written["3"].asBool());
  EXPECT_EQ(Multi_ColumnDisplay(false, 0, MultiColumn_BoardNumbers), 0);  // never used by a sheet
}

TEST(VersusSheet, WidthsAndHeadersByGroupsBoardsAndMatchType) {
  struct Case {
    int match_type;
    int columns;
    bool boards;
    float t;
    float s;
    std::vector<std::string> headers;  // of the first group
  } cases[] = {
      {53, 1, true, 13, 43.5f, {"主队", "桌 (牌)", "客队"}},
      {15, 2, true, 11.5f, 19.25f, {"南北", "桌 (牌)", "东西"}},
      {15, 2, false, 6.5f, 21.75f, {"南北", "桌", "东西"}},
      {71, 2, true, 11.5f, 9.625f, {"N", "S", "桌 (牌)", "E", "W"}},
      {73, 2, true, 11.5f, 9.625f, {"N", "S", "桌 (牌)", "E", "W"}},
      {59, 1, false, 13, 43.5f, {"", "桌", ""}},
  };
  for (const Case& c : cases) {
    const SheetGridContent sheet = VersusSheet_Build("T", {Table("A", 1, 3, "Lions", 7, "Tigers")}, c.match_type,
                                                     c.columns, c.boards, Lang_Chinese);
    const auto& cells = sheet.grid.TemplateRow().Cells();
    const size_t group = c.headers.size();
    // Stops the test before the loop below indexes cells that are not there.
    ASSERT_EQ(cells.size(), group * static_cast<size_t>(c.columns)) << c.match_type;
    for (size_t i = 0; i < group; ++i) {
      EXPECT_EQ(cells[i].Get_Text(), c.headers[i]) << c.match_type;
      // The prefix matches the table header with and without the board part, so one test picks the
      // expected weight t or s for each layout.
      const bool table = cells[i].Get_Text().starts_with("桌");
      EXPECT_FLOAT_EQ(cells[i].Get_WidthWeight(), table ? c.t : c.s) << c.match_type << " " << i;
      // The last cell of a group has its own border flags, which set one group off from the next.
      EXPECT_EQ(cells[i].Get_BorderFlags(), i + 1 == group ? 0x408 : CellBorder_Default);
    }
  }
  // No records at all: the header row is still built, from the match type and the language.
  const SheetGridContent english = VersusSheet_Build("T", {}, 53, 1, true, Lang_English);
  EXPECT_EQ(english.grid.TemplateRow().Cells()[1].Get_Text(), "Table (Board)");
  EXPECT_EQ(english.grid.TemplateRow().Cells()[0].Get_Text(), "Home");
}

TEST(VersusSheet, CellsByesFillersAndSectionTitles) {
  const SheetGridContent one = VersusSheet_Build(
      "T", {Table("A", 5, 3, "Lions", 7, "Tigers"), Table("A", 6, 0, "", 8, "Bears")}, 53, 1, true, Lang_Chinese);
  ASSERT_EQ(one.grid.Rows().size(), 2u);  // one section: no title row
  const auto& c = one.grid.Rows()[0].Cells();
  // Side A is pushed right and side B left, so both names lean towards the table cell between
  // them. The padding mirrors this: two blanks before and one after for A, one before and two
  // after for B.
  EXPECT_EQ(c[0].Get_Text(), "  3.Lions ");
  EXPECT_EQ(c[0].Get_Alignment(), DrawText_Right);
  EXPECT_EQ(c[0].Get_ColourKind(), 8);
  EXPECT_EQ(c[0].Get_BorderFlags(), 0x10E);
  EXPECT_EQ(c[1].Get_Text(), "5 (1~8)");
  EXPECT_EQ(c[1].Get_BorderFlags(), 0x00F);
  EXPECT_EQ(c[2].Get_Text(), " 7.Tigers  ");
  EXPECT_EQ(c[2].Get_Alignment(), DrawText_Left);
  EXPECT_EQ(c[2].Get_ColourKind(), 9);
  EXPECT_EQ(c[2].Get_BorderFlags(), 0x00F);
  // Entry 0 is the bye. It has no name, so the bye word follows the number directly, without the
  // point that other entries have.
  EXPECT_EQ(one.grid.Rows()[1].Cells()[0].Get_Text(), "  0(轮空) ");
  EXPECT_EQ(VersusSheet_Build("T", {Table("A", 6, 0, "", 8, "B")}, 53, 1, false, Lang_English)
                .grid.Rows()[0]
                .Cells()[0]
                .Get_Text(),
            "  0 (Bye) ");

  // Two groups, five tables of section A and one of B: A's last row ends with an empty group.
  std::vector<Recorder_VS_bySheet> records;
  // Side B gets the negative number of side A, as a Mitchell numbers its East-West pairs; the sign
  // later chooses the side word and is not printed.
  for (int t = 1; t <= 5; ++t) records.push_back(Table("A", t, t, "N" + std::to_string(t), -t, "E"));
  records.push_back(Table("B", 1, 1, "X", -2, "Y"));
  const SheetGridContent two = VersusSheet_Build("T", records, 15, 2, false, Lang_Chinese);
  ASSERT_EQ(two.grid.Rows().size(), 6u);  // title, 3 rows, title, 1 row
  const Row& title = two.grid.Rows()[0];
  EXPECT_EQ(title.Get_Tag(), 1);
  EXPECT_EQ(title.Cells()[0].Get_Text(), "A");
  // Two groups of three cells each, so the title covers the whole row.
  EXPECT_EQ(title.Cells()[0].Get_ColumnSpan(), 6);
  EXPECT_EQ(title.Cells()[0].Get_BorderFlags(), 0x408);
  // A Chinese page names the sides in Chinese; an English one writes "NS1" and "EW1".
  EXPECT_EQ(two.grid.Rows()[1].Cells()[0].Get_Text(), "  南北1.N1 ");
  EXPECT_EQ(two.grid.Rows()[1].Cells()[2].Get_Text(), " 东西1.E  ");
  const SheetGridContent two_en = VersusSheet_Build("T", records, 15, 2, false, Lang_English);
  EXPECT_EQ(two_en.grid.Rows()[1].Cells()[0].Get_Text(), "  NS1.N1 ");
  EXPECT_EQ(two_en.grid.Rows()[1].Cells()[2].Get_Text(), " EW1.E  ");
  EXPECT_EQ(two.grid.Rows()[1].Cells()[1].Get_Text(), "1");  // boards off
  const Row& last_a = two.grid.Rows()[3];
  ASSERT_EQ(last_a.Cells().size(), 6u);
  // Table 5 fills the first group of the row, and cells 3 to 5 pad it out. The three blanks are
  // side A's usual padding, two before and one after, around an empty text.
  EXPECT_EQ(last_a.Cells()[3].Get_Text(), "   ");  // a filler: blanks only, no bye
  EXPECT_EQ(last_a.Cells()[4].Get_Text(), "");
  EXPECT_EQ(two.grid.Rows()[4].Cells()[0].Get_Text(), "B");
  // Only the movements with E-W pairs mark the sides.
  EXPECT_EQ(VersusSheet_Build("T", records, 31, 2, false, Lang_Chinese).grid.Rows()[1].Cells()[0].Get_Text(),
            "  1.N1 ");

  // Individual events: four centred seat cells and a title spanning c x 5.
  Recorder_VS_bySheet indi = Table("A", 2, 1, "Ann", 2, "Bob");
  indi.entry_c = 3;
  indi.entry_c_name = "Cat";
  indi.entry_d = 4;
  indi.entry_d_name = "Dan";
  // Copied after the third and fourth seats are set, so it differs in its section alone. The
  // second section is what brings in the title row checked next.
  Recorder_VS_bySheet other = indi;
  other.section_name = "B";
  const SheetGridContent ind = VersusSheet_Build("T", {indi, other}, 71, 2, true, Lang_Chinese);
  EXPECT_EQ(ind.grid.Rows()[0].Cells()[0].Get_ColumnSpan(), 10);
  const auto& ic = ind.grid.Rows()[1].Cells();
  EXPECT_EQ(ic[0].Get_Text(), "1.Ann");
  EXPECT_EQ(ic[0].Get_Alignment(), DrawText_Center);
  // The partner from entry_c stands beside entry_a, ahead of the table cell, to match the headers
  // N, S, table, E, W. The record order a, b, c, d is not the order on the page.
  EXPECT_EQ(ic[1].Get_Text(), "3.Cat");
  EXPECT_EQ(ic[3].Get_Text(), "2.Bob");
  EXPECT_EQ(ic[4].Get_Text(), "4.Dan");
  EXPECT_EQ(ic[4].Get_ColourKind(), 9);
}

// The key is compared as text. "+" comes before "," in ASCII, so positive entries precede negative
// ones of the same section. The number is padded with blanks to five places, and a blank sorts
// before a digit: 7 becomes "    7" and stays ahead of 99999, where a bare "7" would fall behind
// it.
TEST(DirectionSheet, SortKeysOrderSignsNumbersAndKeepTheLaterOfTwo) {
  EXPECT_EQ(DirectionRecords_SortKey(Seat("A", 7, 1, 0)), "A#+    7");
  EXPECT_EQ(DirectionRecords_SortKey(Seat("A", -7, 1, 1)), "A#,    7");
  EXPECT_LT(DirectionRecords_SortKey(Seat("A", 7, 1, 0)), DirectionRecords_SortKey(Seat("A", -7, 1, 1)));
  EXPECT_LT(DirectionRecords_SortKey(Seat("A", 7, 1, 0)), DirectionRecords_SortKey(Seat("A", 99999, 1, 0)));
  Recorder_TableDirection later = Seat("A", 5, 9, 1);
  // The two records of entry 5 differ in table and seat but share the key "A#+    5", since
  // neither is part of it. Four records go in, three come out, and the one given last is kept.
  const auto sorted = DirectionRecords_Sort({Seat("A", 99999, 1, 0), Seat("A", 5, 2, 0), Seat("A", 7, 3, 0), later});
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0], later);
  EXPECT_EQ(sorted[1].entry, 7);
  EXPECT_EQ(sorted[2].entry, 99999);
}

TEST(DirectionSheet, MitchellInThreeGroupsWithLabelsSeatsAndColours) {
  std::vector<Recorder_TableDirection> records;
  // Both lines are mixed and run downwards, so the rows below can only come out right if the
  // builder sorts the records itself.
  for (int n = 7; n >= 1; --n) {  // out of order on purpose
    records.push_back(Seat("A", -n, n, 1));
    records.push_back(Seat("A", n, n, 0));
  }
  const SheetGridContent sheet = DirectionSheet_Build("T", records, 15, 3, Lang_Chinese);
  const auto& templ = sheet.grid.TemplateRow().Cells();
  ASSERT_EQ(templ.size(), 3u);
  EXPECT_EQ(templ[0].Get_Text(), " 队 (桌)");
  EXPECT_EQ(templ[0].Get_Alignment(), DrawText_Left);
  EXPECT_EQ(templ[0].Get_BorderFlags(), 0x408);
  EXPECT_NEAR(templ[0].Get_WidthWeight(), 100.0f / 3, 1e-4);
  ASSERT_EQ(sheet.grid.Rows().size(), 6u);  // 3 + 3 + 1 N-S, then E-W from a new row
  const auto& first = sheet.grid.Rows()[0].Cells();
  EXPECT_EQ(first[0].Get_Text(), " 南北1.P1");
  // The seat sits at the cell's right edge on the entry's line, never as a line below it.
  EXPECT_EQ(first[0].Get_Label(), "1南北");
  EXPECT_EQ(first[0].Get_SecondText(), "");
  EXPECT_EQ(first[0].Get_ColourKind(), 8);
  // Entries run across before they run down: row 1, cell 1 is position 1 x 3 + 1 = 4 from zero,
  // the fifth pair.
  EXPECT_EQ(sheet.grid.Rows()[1].Cells()[1].Get_Text(), " 南北5.P5");
  EXPECT_EQ(sheet.grid.Rows()[1].Cells()[1].Get_Label(), "5南北");
  const auto& tail = sheet.grid.Rows()[2].Cells();
  EXPECT_EQ(tail[0].Get_Text(), " 南北7.P7");
  EXPECT_EQ(tail[1].Get_Text(), "");
  EXPECT_EQ(tail[2].Get_Label(), "");
  // A filler cell has no text or label but keeps the colour of its line.
  EXPECT_EQ(tail[2].Get_ColourKind(), 8);
  // East-West starts at row 3, so row 4, cell 1 is again the fifth pair.
  const auto& ew = sheet.grid.Rows()[4].Cells();
  EXPECT_EQ(ew[1].Get_Text(), " 东西5.P5");
  EXPECT_EQ(ew[1].Get_Label(), "5东西");
  EXPECT_EQ(ew[1].Get_ColourKind(), 9);
  // English seats and a second section with title rows.
  records.push_back(Seat("B", 1, 0, 0));
  const SheetGridContent two = DirectionSheet_Build("T", records, 15, 3, Lang_English);
  ASSERT_EQ(two.grid.Rows().size(), 10u);
  EXPECT_EQ(two.grid.Rows()[0].Get_Tag(), 1);
  EXPECT_EQ(two.grid.Rows()[0].Cells()[0].Get_ColumnSpan(), 3);
  EXPECT_EQ(two.grid.Rows()[1].Cells()[0].Get_Text(), " NS1.P1");
  EXPECT_EQ(two.grid.Rows()[1].Cells()[0].Get_Label(), "1 NS");
  EXPECT_EQ(two.grid.Rows()[8].Cells()[0].Get_Text(), "B");
  // Table 0 means the entry sits out, so the label is the bye word with no number or seat.
  EXPECT_EQ(two.grid.Rows()[9].Cells()[0].Get_Label(), "Bye");
}

// Pair and team events use seats 0 and 1, while an individual counts 0 to 3 as North, East, South,
// West. The same seat 1 thus reads away, East-West or East by match type, and type 59 shows the
// table number alone.
TEST(DirectionSheet, SeatTextsByMatchType) {
  struct Case {
    int table;
    int seat;
    int match_type;
    std::string cn;
    std::string en;
  } cases[] = {
      // A wall sheet read "1away", "5N": the English number now stands apart from its seat.
      {0, 0, 15, "轮空", "Bye"},      {5, 0, 53, "5主", "5 home"},   {5, 1, 51, "5客", "5 away"},
      {5, 0, 31, "5南北", "5 NS"},     {5, 1, 26, "5东西", "5 EW"},    {5, 0, 71, "5北", "5 North"},
      {5, 1, 71, "5东", "5 East"},    {5, 2, 73, "5南", "5 South"},  {5, 3, 73, "5西", "5 West"},
      {5, 1, 59, "5", "5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DirectionCell_SeatText(c.table, c.seat, c.match_type, Lang_Chinese), c.cn);
    EXPECT_EQ(DirectionCell_SeatText(c.table, c.seat, c.match_type, Lang_English), c.en);
  }
  EXPECT_EQ(DirectionCell_EntryLabel(3, "Lions", false, Lang_Chinese), "3.Lions");
  // The third argument turns on the side word, and the sign then chooses which one. The number
  // itself is printed without its sign.
  EXPECT_EQ(DirectionCell_EntryLabel(-3, "Lions", true, Lang_English), "EW3.Lions");
  EXPECT_EQ(DirectionCell_EntryLabel(-3, "Lions", true, Lang_Chinese), "东西3.Lions");
  EXPECT_EQ(DirectionCell_EntryLabel(2, "Lions", true, Lang_Chinese), "南北2.Lions");
}

TEST_F(ColumnSettingsTest, MenuRowsByModeWithMarksFromTheFile) {
  PopupMenu_Model versus;
  MatchSchedule_AppendMenu(versus, true, true, Lang_Chinese);
  ASSERT_EQ(versus.Rows().size(), 5u);
  EXPECT_TRUE(versus.Rows()[0].separator);
  EXPECT_EQ(versus.Rows()[1], (PopupMenu_Row{2002, "单列显示", true, true, false}));
  EXPECT_EQ(versus.Rows()[2], (PopupMenu_Row{2003, "两列显示", true, false, false}));
  EXPECT_TRUE(versus.Rows()[3].separator);
  EXPECT_EQ(versus.Rows()[4], (PopupMenu_Row{2010, "显示牌号", true, true, false}));
  // Stored before the menu is built, because the mark comes from the settings. The ids follow the
  // column count, 2033 for two columns, so four columns is 2035, and the default of three, 2034,
  // must lose its mark.
  EXPECT_EQ(Multi_ColumnDisplay(true, 4, MultiColumn_Direction), 1);
  PopupMenu_Model direction;
  MatchSchedule_AppendMenu(direction, false, true, Lang_English);
  ASSERT_EQ(direction.Rows().size(), 6u);
  EXPECT_EQ(direction.Rows()[1].id, 2033);
  EXPECT_EQ(direction.Rows()[1].label, "2 column display[cn:2列显示]");
  EXPECT_TRUE(direction.Find(2035)->checked);
  EXPECT_FALSE(direction.Find(2034)->checked);
}

}  // namespace

// The sheet's title names the section only when every line is of that one section.
TEST(VersusSheet, CommonSectionOnlyWhenAllLinesShareIt) {
  // In {"A", "A", "B"} the odd one comes last, so comparing the first two lines would not be
  // enough. No lines, and lines with an empty section, both give an empty text.
  struct Case {
    std::vector<std::string> sections;
    const char* common;
  };
  const Case cases[] = {{{}, ""}, {{"A"}, "A"}, {{"A", "A", "A"}, "A"}, {{"A", "B"}, ""}, {{"A", "A", "B"}, ""},
                        {{"", ""}, ""}};
  for (const auto& c : cases) {
    std::vector<Recorder_VS_bySheet> versus(c.sections.size());
    std::vector<Recorder_TableDirection> direction(c.sections.size());
    // Both record types get the same names and nothing else, so the two functions are held to the
    // same answers on the section name alone.
    for (size_t i = 0; i < c.sections.size(); ++i) versus[i].section_name = direction[i].section_name = c.sections[i];
    EXPECT_EQ(VersusRecords_CommonSection(versus), c.common) << c.sections.size();
    EXPECT_EQ(DirectionRecords_CommonSection(direction), c.common) << c.sections.size();
  }
}
