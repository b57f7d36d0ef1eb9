/*
 * Checks the sheets that analyse a round: contract statistics, board contrast, the director's log,
 * and the versus and table-direction lists. Most tests build a small field in memory, collect
 * plain rows from it, turn the rows into sheet content and compare the cells and titles. Board
 * contrast also feeds the statistics: building its content fills a ContractStat, and Build must
 * run on that before its datum is read. Writes to the model need a MatchLock as proof, so the
 * helpers and fixtures hold or pass one. The last tests run whole played matches through the same
 * path.
 */
#include "sheets/round_analysis.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"
#include "tests/model/model_helpers.h"
#include "tests/scoring/played_matches.h"
#include "ui_kit/model/grid_view_model.h"

namespace {

constexpr int kCn = 0;
constexpr int kEn = 1;
// Contract codes as Set_Result takes them; the sheets print them as "4S" and "3NT".
constexpr char k4S = 50;
constexpr char k3NT = 46;

// Rows are reached with at(), so a sheet with too few rows fails the test by an exception instead
// of reading past the end.
std::string Cell(const SheetGridContent& sheet, size_t row, int column) {
  return GridInfo_kk::CellAt(sheet.grid.Rows().at(row), column).Get_Text();
}

std::string Title(const SheetGridContent& sheet) { return Wide_ToUtf8(sheet.title); }

// The sections here are filed in a field of no match: their own proof covers them.
SessionOne_kk* NewSession(GroupOne_kk& group, int round, int session) {
  // The temporary lock lives until the end of the full expression, so it covers the whole call
  // that files the session.
  return FileNewSession(MatchLock(group), group, RSnum_kk(round, session));
}

// Entries are numbered 1 to count. Entry 3 is "Team3" with members "P3a" and "P3b", and the tests
// below spell out these names, so a change here changes their expected texts.
void AddEntries(GroupOne_kk& group, int count) {
  const MatchLock held(group);
  for (int n = 1; n <= count; ++n) {
    SignupOne_kk* entry = group.SignupList(held).AddEntry(held, n);
    entry->Set_Name(held, "Team" + std::to_string(n));
    entry->Set_Members(held, {"P" + std::to_string(n) + "a", "P" + std::to_string(n) + "b"});
  }
}

// Enters an undoubled result; the last argument is tricks against the contract, so 0 is just made
// and -1 is one down. The board must already be on the table's list for that room. A failed ASSERT
// leaves this helper alone, and the calling test runs on.
void SetResult(const MatchLock& held, TableOne_kk& table, int board, int room, char code, int declarer, int result) {
  MATCH_CHECK(held, table);
  HistoryOne_newkk* h = table.FindHistory_byBoard(board, room);
  ASSERT_NE(h, nullptr);
  ASSERT_TRUE(h->Set_Result(held, code, 0, declarer, result));
}

}  // namespace

// ---------------------------------------------------------------- contract statistics

TEST(ContractStat, FiveTablesAverageAllAndCountRepeatedLines) {
  // The sum is 420 + 420 + 450 - 50 + 100 = 1340 over five tables, an average of 268, cut to tens:
  // 260. With five results none is dropped; the next test shows what a sixth changes.
  ContractStat stat(5);
  stat.AddContract("4S", "N", "=", 420);
  stat.AddContract("4S", "N", "=", 420);
  stat.AddContract("4S", "N", "+1", 450);
  stat.AddContract("4S", "N", "-1", -50);
  stat.AddContract("3NT", "E", "-2", 100);
  // Had this call counted, there would be a sixth table and the repeated line's share would fall
  // from 2/5 to 2/6.
  stat.AddContract("", "S", "=", 9999);  // no contract: no line
  stat.Build();
  EXPECT_EQ(stat.Datum(), 260);
  ASSERT_EQ(stat.Lines().size(), 4u);
  // A line's key is declarer, contract and result joined, so two tables with the same three fall
  // into one line with a count of 2.
  const ContractStat::Line& line = stat.Lines().at("N4S=");
  EXPECT_EQ(line.tables, 2);
  EXPECT_EQ(ContractStat_PercentText(line.share), "40.0%");
}

TEST(ContractStat, SixTablesDropHighestAndLowestAndTruncateShares) {
  // From six results on, the highest and the lowest are left out: without 650 and -100 the rest is
  // 620 + 620 + 200 + 170 = 1610, over 4 is 402.5, cut to 400. The shares still count all six
  // tables.
  ContractStat stat(7);
  stat.AddContract("4H", "S", "=", 620);
  stat.AddContract("4H", "S", "=", 620);
  stat.AddContract("4H", "S", "+1", 650);
  stat.AddContract("2H", "S", "+2", 200);
  stat.AddContract("4H", "S", "-1", -100);
  stat.AddContract("2H", "S", "+1", 170);
  stat.Build();
  EXPECT_EQ(stat.Datum(), 400);
  EXPECT_EQ(ContractStat_PercentText(stat.Lines().at("S4H=").share), "33.3%");
  // 1/6 is 16.66 %, and the text is cut, not rounded up to 16.7.
  EXPECT_EQ(ContractStat_PercentText(stat.Lines().at("S4H+1").share), "16.6%");
  // Shares are held in tenths of a percent, so 1000 is the whole.
  EXPECT_EQ(ContractStat_PercentText(1000), "100.0%");
}

TEST(ContractStat, DatumTruncatesTowardZeroAndRepeatKeepsFirstScore) {
  struct Case {
    int score;
    int datum;
  };
  // Both calls share one key, so the line counts two tables at the first score: -415 twice
  // averages -415 and is cut to -410, not down to -420. Had the second score, 362, been used, the
  // average would be about -26.
  for (const Case c : {Case{-415, -410}, Case{1234, 1230}, Case{5, 0}}) {
    ContractStat stat;
    stat.AddContract("1NT", "W", "=", c.score);
    stat.AddContract("1NT", "W", "=", c.score + 777);  // same key: score stays the first
    stat.Build();
    EXPECT_EQ(stat.Datum(), c.datum) << c.score;
  }
  // Building without a single line must give 0 rather than divide by no tables.
  ContractStat empty;
  empty.Build();
  EXPECT_EQ(empty.Datum(), 0);
}

TEST(ContractStat, RowsRunFromHighestScoreEqualScoresByTextDescending) {
  ContractStat stat(5);
  stat.AddContract("4S", "N", "=", 420);
  stat.AddContract("4S", "N", "=", 420);
  stat.AddContract("4S", "N", "+1", 450);
  stat.AddContract("4S", "N", "-1", -50);
  stat.AddContract("5D", "E", "-2", 100);
  stat.AddContract("5C", "E", "-2", 100);
  stat.Build();
  // Six results again drop the extremes, 450 and -50, and leave 420 + 420 + 100 + 100 = 1040, over
  // 4 is 260. The title passed in names the board, and the content adds the datum to it.
  const SheetGridContent sheet = ContractStat_BuildContent(ContractStat_Title("", 5, kEn), stat, kEn);
  EXPECT_EQ(Title(sheet), "Contract statistics, board 5 (datum 260)");
  ASSERT_EQ(sheet.grid.Rows().size(), 5u);
  EXPECT_EQ(Cell(sheet, 0, 0), "N 4S+1");
  EXPECT_EQ(Cell(sheet, 1, 0), "N 4S=");
  EXPECT_EQ(Cell(sheet, 1, 1), "420");
  EXPECT_EQ(Cell(sheet, 1, 3), "2");
  EXPECT_EQ(Cell(sheet, 1, 4), "33.3%");
  // Both lines score 100, so their text decides, and in descending order "5D" comes before "5C".
  EXPECT_EQ(Cell(sheet, 2, 0), "E 5D-2");
  EXPECT_EQ(Cell(sheet, 3, 0), "E 5C-2");
  // A negative score leaves the first score column blank and stands without its sign in the
  // second.
  EXPECT_EQ(Cell(sheet, 4, 1), "");
  EXPECT_EQ(Cell(sheet, 4, 2), "50");
  EXPECT_EQ(GridInfo_kk::CellAt(sheet.grid.TemplateRow(), 3).Get_Text(), "Table");

  // With board 0 and no lines the title carries neither a board number nor a datum.
  ContractStat none;
  none.Build();
  EXPECT_EQ(Title(ContractStat_BuildContent(ContractStat_Title("", 0, kEn), none, kEn)), "Contract statistics");
  EXPECT_EQ(Title(ContractStat_BuildContent(ContractStat_Title("", 0, kCn), none, kCn)), "定约统计");
}

// ---------------------------------------------------------------- board contrast

class BoardContrastTest : public ::testing::Test {
 protected:
  // Builds the one section the contrast tests use, with eight entries. AddEntries takes a lock of
  // its own while this one and the fixture's are still held, so locks on the same field have to
  // nest.
  GroupOne_kk* MakeSection(int match_type) {
    const MatchLock built = MatchLock::ForUnshared(field_);
    field_.Set_MatchType(built, match_type);
    field_.Set_FieldName(built, "Open");
    GroupOne_kk* group = field_.AddGroup(built, 1, "A", "", "", "");
    AddEntries(*group, 8);
    return group;
  }
  // Must stay declared before the lock: members are built in order of declaration and destroyed in
  // reverse, so the field exists for as long as the lock refers to it.
  FieldOne_kk field_;
  // The field is filed in no match: nobody else reaches it, and this proof covers it.
  const MatchLock held{field_};
};

TEST_F(BoardContrastTest, TeamMatchGivesBothRoomsAndMarksContractsOfTheOtherSide) {
  GroupOne_kk* group = MakeSection(MatchType_TeamSwiss);
  SessionOne_kk* session = NewSession(*group, 1, 0);
  TableOne_kk* t1 = session->AddTable(held, 1, 1, 2, 0, 0, "1~2", MatchType_TeamSwiss);
  TableOne_kk* t2 = session->AddTable(held, 2, 3, 4, 0, 0, "1~2", MatchType_TeamSwiss);
  session->AddTable(held, 3, 5, 0, 0, 0, "1~2", MatchType_TeamSwiss);  // bye
  // Four results over two tables and two boards. Table 2 has no closed-room result for board 1,
  // and table 1 has none for board 2, so those pairings must give no row.
  SetResult(held, *t1, 1, Room_Open, k4S, Seat_North, 0);
  SetResult(held, *t1, 1, Room_Closed, k4S, Seat_East, -1);
  SetResult(held, *t2, 1, Room_Open, k3NT, Seat_South, 1);
  SetResult(held, *t2, 2, Room_Open, k3NT, Seat_West, 0);

  BoardContrast_Collected data = BoardContrast_Collect(field_, *group, RSnum_kk(1, 0), kEn);
  // Rows run by board first, then by table with the closed room after the open one. The closed
  // room is marked by a negated table number, so table 1 gives rows 1 and -1.
  ASSERT_EQ(data.rows.size(), 4u);
  EXPECT_EQ(data.rows[0].table, 1);
  EXPECT_EQ(data.rows[1].table, -1);
  EXPECT_EQ(data.rows[2].table, 2);
  EXPECT_EQ(data.rows[3].board, 2);
  // The closed room seats the away team North-South.
  EXPECT_NE(data.rows[1].ns_players.find("Team2"), std::string::npos);
  EXPECT_NE(data.rows[1].ew_players.find("Team1"), std::string::npos);
  EXPECT_EQ(BoardContrast_BoardList(data.rows), (std::vector<int>{1, 2}));

  // Passed in empty and filled by the content builder with the lines of the board shown.
  ContractStat stat;
  SheetGridContent sheet = BoardContrast_BuildContent(data.place, 1, data.rows, data.match_type, kEn, &stat);
  // Event, section, round, then the sheet, as every sheet's title reads.
  EXPECT_EQ(Title(sheet), "Open A Round 1 Board contrast, board 1");
  ASSERT_EQ(sheet.grid.Rows().size(), 3u);
  // In the view of a single board the star goes into the contract text and the red accent onto the
  // same cell. The 3NT row below gets neither.
  EXPECT_EQ(Cell(sheet, 0, 4), "N 4S *");
  EXPECT_EQ(GridInfo_kk::CellAt(sheet.grid.Rows()[0], 4).Get_ColourKind(), CellColour_RedAccent);
  // The closed room's table: its number, the room under it; "-1" read as a negative table.
  EXPECT_EQ(Cell(sheet, 1, 0), "1");
  EXPECT_EQ(GridInfo_kk::CellAt(sheet.grid.Rows()[1], 0).Get_SecondText(), "Closed");
  EXPECT_EQ(GridInfo_kk::CellAt(sheet.grid.Rows()[0], 0).Get_SecondText(), "");
  EXPECT_EQ(Cell(sheet, 1, 4), "E 4S *");
  EXPECT_EQ(Cell(sheet, 2, 4), "S 3NT");
  EXPECT_NE(GridInfo_kk::CellAt(sheet.grid.Rows()[2], 4).Get_ColourKind(), CellColour_RedAccent);
  EXPECT_EQ(stat.Board(), 1);
  // N 4S=, E 4S-1 and S 3NT+1 make three different keys. The lines are there before Build has run;
  // board 2's result is not among them.
  EXPECT_EQ(stat.Lines().size(), 3u);

  const GridInfo_kk::Grid_RowInfo_kk& header = sheet.grid.TemplateRow();
  ASSERT_EQ(header.Cells().size(), 11u);
  // One weight for each of the eleven columns, in order. The two name columns are by far the
  // widest, and a column added to the sheet needs its weight here too.
  const float weights[] = {6, 16, 16, 4, 7, 4, 4, 4.6f, 4.6f, 3.8f, 3.8f};
  for (int c = 0; c < 11; ++c) EXPECT_FLOAT_EQ(header.Cells()[c].Get_WidthWeight(), weights[c]) << c;
  EXPECT_EQ(header.Cells()[9].Get_Text(), "Home");
  EXPECT_EQ(header.Cells()[10].Get_Text(), "Away");
  EXPECT_EQ(header.Cells()[10].Get_SecondText(), "score");
  EXPECT_EQ(header.Cells()[1].Get_Alignment(), DrawText_Left);

  // All boards: no marks, every row.
  sheet = BoardContrast_BuildContent(data.place, 0, data.rows, data.match_type, kEn, &stat);
  // Board 0 stands for all boards, so the row of board 2 joins the three of board 1.
  EXPECT_EQ(Title(sheet), "Open A Round 1 Board contrast, all boards");
  EXPECT_EQ(sheet.grid.Rows().size(), 4u);
  EXPECT_EQ(Cell(sheet, 0, 4), "N 4S");
  // A null statistics pointer is accepted, and a board without rows still gets its title. The
  // place was collected in English and stays so; the language passed here turns just the sheet's
  // own name and the board into Chinese.
  EXPECT_EQ(Title(BoardContrast_BuildContent(data.place, 5, data.rows, data.match_type, kCn, nullptr)), "Open A Round 1 单副对比 第5副");
}

TEST_F(BoardContrastTest, AmericanWhistPairsReverseTablesOnly) {
  GroupOne_kk* group = MakeSection(MatchType_TeamAmericanWhist);
  SessionOne_kk* session = NewSession(*group, 1, 0);
  TableOne_kk* t1 = session->AddTable(held, 1, 1, 2, 0, 0, "1", MatchType_TeamAmericanWhist);
  // Table 2 seats the same two entries as table 1 the other way round, so it serves as table 1's
  // closed room and gets the number -2. Table 3 has no such counterpart, and its result gives no
  // row: three results, two rows.
  TableOne_kk* t2 = session->AddTable(held, 2, 2, 1, 0, 0, "1", MatchType_TeamAmericanWhist);
  TableOne_kk* t3 = session->AddTable(held, 3, 3, 4, 0, 0, "1", MatchType_TeamAmericanWhist);
  for (TableOne_kk* t : {t1, t2, t3}) SetResult(held, *t, 1, Room_Open, k4S, Seat_North, 0);
  const BoardContrast_Collected data = BoardContrast_Collect(field_, *group, RSnum_kk(1, 0), kEn);
  ASSERT_EQ(data.rows.size(), 2u);
  EXPECT_EQ(data.rows[0].table, 1);
  EXPECT_EQ(data.rows[1].table, -2);
  const SheetGridContent sheet = BoardContrast_BuildContent(data.place, 1, data.rows, data.match_type, kEn, nullptr);
  EXPECT_EQ(sheet.grid.TemplateRow().Cells()[9].Get_Text(), "Home");
}

TEST_F(BoardContrastTest, IndividualSkipsIncompleteTablesAndOthersTakeEverySession) {
  GroupOne_kk* group = MakeSection(MatchType_IndividualSwiss);
  SessionOne_kk* s1 = NewSession(*group, 1, 0);
  SessionOne_kk* s2 = NewSession(*group, 2, 0);
  TableOne_kk* full = s1->AddTable(held, 1, 1, 2, 3, 4, "1", MatchType_IndividualSwiss);
  // The fourth seat is 0, so this table is left out although it has a result.
  TableOne_kk* short_table = s1->AddTable(held, 2, 5, 6, 7, 0, "1", MatchType_IndividualSwiss);
  TableOne_kk* later = s2->AddTable(held, 1, 1, 2, 3, 4, "1", MatchType_IndividualSwiss);
  for (TableOne_kk* t : {full, short_table, later}) SetResult(held, *t, 1, Room_Open, k4S, Seat_North, 0);
  // Round 1 holds the complete table and the short one, and the later table belongs to round 2,
  // which leaves one row.
  EXPECT_EQ(BoardContrast_Collect(field_, *group, RSnum_kk(1, 0), kEn).rows.size(), 1u);

  // A pair movement that is not round by round takes every session of the section.
  field_.Set_MatchType(MatchLock(field_), MatchType_IndividualSheet);
  // Both complete tables now count, one from each round, though round 1 was asked for. The field's
  // match type decides this, not the type the tables were added with. The short table is still
  // left out.
  EXPECT_EQ(BoardContrast_Collect(field_, *group, RSnum_kk(1, 0), kEn).rows.size(), 2u);
}

TEST_F(BoardContrastTest, RoundWithoutResultsShowsHeaderOnlyAndAllBoardChecked) {
  GroupOne_kk* group = MakeSection(MatchType_TeamSwiss);
  SessionOne_kk* session = NewSession(*group, 1, 0);
  session->AddTable(held, 1, 1, 2, 0, 0, "1~4", MatchType_TeamSwiss);
  const BoardContrast_Collected data = BoardContrast_Collect(field_, *group, RSnum_kk(1, 0), kEn);
  EXPECT_TRUE(data.rows.empty());
  // Place and match type are collected even without results, and the title and the eleven headings
  // are built from them.
  const SheetGridContent sheet = BoardContrast_BuildContent(data.place, 0, data.rows, data.match_type, kEn, nullptr);
  EXPECT_EQ(Title(sheet), "Open A Round 1 Board contrast, all boards");
  EXPECT_TRUE(sheet.grid.Rows().empty());
  EXPECT_EQ(sheet.grid.TemplateRow().Cells().size(), 11u);

  PopupMenu_Model menu;
  BoardContrast_AppendMenu(menu, 0, BoardContrast_BoardList(data.rows), kEn);
  // The appended part opens with a separator, then come the two commands and the heading of the
  // board popup. Board 0 puts the check on "All boards".
  const std::vector<PopupMenu_Row> expected = {
      {0, "", true, false, true},
      {2002, "Contract statistics", true, false, false},
      {2004, "All boards", true, true, false},
      {0, "Board number", true, false, false, 0, true},  // an empty board popup
  };
  EXPECT_EQ(menu.Rows(), expected);
}

TEST(BoardContrastMenu, BoardItemsCheckTheShownBoard) {
  PopupMenu_Model menu;
  const std::vector<int> boards = {3, 5, 9};
  BoardContrast_AppendMenu(menu, 5, boards, kCn);
  // Four fixed rows, the separator, two commands and the popup heading, and then one for each of
  // the three boards.
  ASSERT_EQ(menu.Rows().size(), 7u);
  EXPECT_FALSE(menu.Find(2004)->checked);
  // The boards sit in the "牌号" popup, one level down.
  EXPECT_EQ(menu.Rows()[3], (PopupMenu_Row{0, "牌号", true, false, false, 0, true}));
  // A board's command is 2012 plus its place in the list, so 2012, 2013 and 2014 stand for boards
  // 3, 5 and 9. The number on the item is the board's, not its place.
  EXPECT_EQ(*menu.Find(2012), (PopupMenu_Row{2012, "3", true, false, false, 1, false}));
  EXPECT_EQ(menu.Find(2014)->level, 1);
  EXPECT_TRUE(menu.Find(2013)->checked);
  EXPECT_EQ(BoardContrast_MenuBoard(2014, boards), 9);
  // A command past the end of the list gives 0, and so does "All boards", whose board number is 0
  // as well.
  EXPECT_EQ(BoardContrast_MenuBoard(2015, boards), 0);
  EXPECT_EQ(BoardContrast_MenuBoard(2004, boards), 0);
}

// ---------------------------------------------------------------- director's log

TEST(LogTD, RowsCarryTimeKindWordMaskedTextAndBoards) {
  Log_TD_list log;
  TimeValue t;
  Time_FromFields(t, 2026, 3, 5, 9, 5, 0);
  // The first two arguments are the ones Entries_forRound asks for again below; then come table,
  // kind, boards, text and time. Kinds 8 and 4 appear in the name column as "TD clear" and "TD
  // cancel".
  log.Add(1, 10, 3, 8, "5", "secret=Lee", t);
  log.Add(1, 10, 3, 4, "6", "pw=Wang", Time_AddSpan(t, 60));
  log.Add(1, 10, 3, TDLog_ServerChange, "7", "3NT N =", Time_AddSpan(t, 120));
  // A pad's change to a complete result: the server's text, "=" and all, shown as it stands.
  log.Add(1, 10, 3, TDLog_PadChange, "7", "Changed at a pad: N 3NT = to N 3NT -1", Time_AddSpan(t, 180));
  const Log_TD_list::EntryList entries = log.Entries_forRound(1, 10);
  const SheetGridContent sheet = LogTD_BuildContent("TD log", entries, false, kEn);
  EXPECT_EQ(Title(sheet), "TD log");
  const GridInfo_kk::Grid_RowInfo_kk& header = sheet.grid.TemplateRow();
  ASSERT_EQ(header.Cells().size(), 5u);
  EXPECT_EQ(header.Cells()[0].Get_Text(), "Time");
  EXPECT_EQ(header.Cells()[1].Get_Text(), "Name");
  EXPECT_EQ(header.Cells()[2].Get_Text(), "Operation");
  EXPECT_EQ(header.Cells()[3].Get_Text(), "Board");
  EXPECT_EQ(header.Cells()[4].Get_Text(), "Table");
  // The operation, the longest text of a row, has the widest column: no text shrinks to 3 pt.
  const float weights[] = {5, 3, 8, 2, 2};
  for (size_t c = 0; c < 5; ++c) EXPECT_FLOAT_EQ(header.Cells()[c].Get_WidthWeight(), weights[c]) << c;
  ASSERT_EQ(sheet.grid.Rows().size(), 4u);
  EXPECT_EQ(Cell(sheet, 0, 0), "2026-03-05 09:05");
  EXPECT_EQ(Cell(sheet, 0, 1), "TD clear");
  // The logged text is not shown as it stands. The server's "3NT N =" two rows on keeps its equals
  // sign, so such a sign alone does not cause the masking.
  EXPECT_EQ(Cell(sheet, 0, 2).find("secret"), std::string::npos);
  EXPECT_EQ(Cell(sheet, 0, 3), "5");
  EXPECT_EQ(Cell(sheet, 1, 1), "TD cancel");
  EXPECT_EQ(Cell(sheet, 2, 1), "server");
  EXPECT_EQ(Cell(sheet, 2, 2), "3NT N =");
  EXPECT_EQ(Cell(sheet, 3, 1), "pad");
  EXPECT_EQ(Cell(sheet, 3, 2), "Changed at a pad: N 3NT = to N 3NT -1");
  EXPECT_EQ(Cell(sheet, 3, 3), "7");
  EXPECT_EQ(Cell(sheet, 3, 4), "3");

  // Who: the director at a pad with the referee password has a word of its own; the closed
  // room is named beside the table.
  Log_TD_list closed;
  // A negative table number is the closed room of that table, so -4 is shown as 4 with the room's
  // name after it.
  closed.Add(1, 10, -4, TDLog_PadDirectorChange, "2", "Changed by the director at a pad: N 4S = to no result", t);
  const SheetGridContent room = LogTD_BuildContent("TD log", closed.Entries_forRound(1, 10), true, kEn);
  EXPECT_EQ(Cell(room, 0, 1), "TD at pad");
  EXPECT_EQ(Cell(room, 0, 4), "4 Closed");
  const SheetGridContent room_cn = LogTD_BuildContent("TD log", closed.Entries_forRound(1, 10), true, kCn);
  EXPECT_EQ(Cell(room_cn, 0, 1), "裁判在平板");
  EXPECT_EQ(Cell(room_cn, 0, 4), "4 闭室");

  // Without entries the headings still have to be there, and in the sheet's language.
  const SheetGridContent empty = LogTD_BuildContent("TD log", {}, false, kCn);
  EXPECT_TRUE(empty.grid.Rows().empty());
  EXPECT_EQ(empty.grid.TemplateRow().Cells()[0].Get_Text(), "时间");
  EXPECT_EQ(empty.grid.TemplateRow().Cells()[1].Get_Text(), "操作人");  // every heading in the sheet's language
  EXPECT_EQ(empty.grid.TemplateRow().Cells()[3].Get_Text(), "牌号");
  EXPECT_EQ(empty.grid.TemplateRow().Cells()[4].Get_Text(), "桌");
}

// The view's rows made page by page are the rows the whole sheet has on that page, in the log's
// order, laid out where pagination lays them; and only the page and a few widest entries are made.
TEST(LogTD, PagedRowsAreTheWholeSheetsRowsOfEachPage) {
  Log_TD_list log;
  TimeValue t;
  Time_FromFields(t, 2026, 3, 5, 9, 5, 0);
  // The 95 entries take these texts in turn. Their times are steps of (i * 37) % 95; 37 and 95
  // share no factor, so each step from 0 to 94 occurs once, and no two entries tie when sorted by
  // time. The second text is the longest, which the check on the widest entries relies on.
  const std::string texts[] = {"3NT N =", "Changed at a pad: N 3NT = to N 3NT -1", "pw=Wang", "改为 南 4S =||To S 4S =||<其它>"};
  // Added out of time order: the round's entries come sorted by time.
  for (int i = 0; i < 95; ++i)
    log.Add(1, 10, 1 + i % 7, i % 3 == 0 ? TDLog_ServerChange : TDLog_PadClear, std::to_string(1 + i % 9), texts[i % 4],
            Time_AddSpan(t, 60 * ((i * 37) % 95)));
  for (const int language : {kCn, kEn}) {
    // Not const, because pagination writes the page and the layout into these rows, and they then
    // serve as the expected values.
    SheetGridContent whole = LogTD_BuildContent("TD log", log.Entries_forRound(1, 10), true, language);
    // A height of 25000 holds at most 33 rows of 750, so 95 entries need at least three pages: a
    // first, a middle and a last one.
    constexpr int Width = 18000, Height = 25000, RowHeight = 750;
    GridInfo_kk& grid = whole.grid;
    const int pages = Grid_Paginate(grid, Width, Height, RowHeight, true);
    LogTD_PagedRows paged;
    paged.Set(log.Entries_forRound(1, 10), true, language);
    // Height, row height and the flag must be the ones given to Grid_Paginate, or the two sides
    // would break their pages at different rows.
    const int lines = Grid_PageLines(Height, RowHeight, true);
    ASSERT_EQ(paged.PageCount(lines), pages);
    ASSERT_GT(pages, 2);
    GridInfo_kk made;
    // The made grid needs the whole sheet's header as well, since its rows are compared after
    // layout and the columns come from there.
    made.TemplateRow() = grid.TemplateRow();
    // Runs on over all the pages, so the rows are matched in one sequence, and the final count
    // shows that none was left out or made twice.
    std::size_t seen = 0;
    for (int page = 1; page <= pages; ++page) {
      // The same grid is handed in for each page, so the rows of the page before have to go; any
      // left over would carry a page number other than 0 and fail the check below.
      paged.MakePage(made, page, lines, Width, RowHeight, true, true);
      std::vector<GridInfo_kk::Grid_RowInfo_kk> on_page;
      for (const auto& row : made.Rows())
        if (row.Get_Page() == page) on_page.push_back(row);
        else EXPECT_EQ(row.Get_Page(), 0);  // the widest entries: measured, never drawn
      EXPECT_EQ(made.Rows().size() - on_page.size(), paged.Widest().size());
      for (const auto& row : on_page) {
        // Whole rows are compared, page and layout included, and not just their texts.
        const auto& expected = grid.Rows().at(seen++);
        EXPECT_EQ(row, expected) << "page " << page << " sequence " << row.Get_Sequence();
      }
    }
    EXPECT_EQ(seen, grid.Rows().size());
    // Without the widest, and with them dropped again, the grid holds the page's rows alone.
    paged.MakePage(made, 2, lines, Width, RowHeight, true, true);
    // Dropping the widest entries must lead to the same rows as a page made without them, which
    // the plain grid below provides.
    paged.DropWidest(made);
    GridInfo_kk plain;
    plain.TemplateRow() = grid.TemplateRow();
    paged.MakePage(plain, 2, lines, Width, RowHeight, true, false);
    EXPECT_EQ(made.Rows(), plain.Rows());
    ASSERT_EQ(plain.Rows().size(), static_cast<std::size_t>(lines));
    // Page 2 opens with the row at index "lines", counted from 0, because page 1 holds the rows
    // before it.
    EXPECT_EQ(plain.Rows().front(), grid.Rows().at(static_cast<std::size_t>(lines)));
    // The widest: the first entries for the time, then each column's longest texts, at most
    // three a column.
    EXPECT_LE(paged.Widest().size(), 5 * LogTD_PagedRows::WidestPerColumn);
    // Widest() gives positions in the round's entries, not the entries themselves, so the same
    // list is fetched again to look them up.
    const Log_TD_list::EntryList sorted = log.Entries_forRound(1, 10);
    bool longest = false;
    for (const std::size_t index : paged.Widest())
      longest = longest || sorted.at(index).Get_LogText() == texts[1];
    EXPECT_TRUE(longest);
    // After the release the entries and the widest positions are gone, yet the page count is 1 and
    // not 0: an empty log still has a page.
    paged.Release();
    EXPECT_EQ(paged.Count(), 0u);
    EXPECT_TRUE(paged.Widest().empty());
    EXPECT_EQ(paged.PageCount(lines), 1);
  }
}

// The boards and table columns sort by number, whatever the texts' lengths: a table's score logged
// for its boards ("1~8"), a pad's list ("3,12"); an entry's score, at no table, shows no table
// and sorts before table 1.
TEST(LogTD, BoardsAndTablesSortAsNumbers) {
  Log_TD_list log;
  TimeValue t;
  Time_FromFields(t, 2026, 3, 5, 9, 5, 0);
  // Pairs of boards and table. Table -1 is the closed room of table 1, 0 is no table, and the
  // boards are single numbers, a range, a list and an empty text.
  const struct {
    const char* boards;
    int table;
  } added[] = {{"10", 2}, {"2", -1}, {"1~8", 3}, {"12", 1}, {"3,12", 10}, {"1", 0}, {"", -10}};
  int i = 0;
  // Times rise in the order of adding, so sorting by time at the end must bring this order back.
  for (const auto& a : added) log.Add(1, 10, a.table, TDLog_ServerChange, a.boards, "x", Time_AddSpan(t, 60 * i++));
  LogTD_PagedRows paged;
  paged.Set(log.Entries_forRound(1, 10), true, kEn);
  // Reads the entries anew at each call, so it shows the order left by the latest sort.
  const auto boards = [&] {
    std::vector<std::string> list;
    for (const auto& e : paged.Entries()) list.push_back(e.Get_LogBoards());
    return list;
  };
  const auto tables = [&] {
    std::vector<int> list;
    for (const auto& e : paged.Entries()) list.push_back(e.Get_LogTableNum());
    return list;
  };
  paged.SortBy(LogTD_Boards, false);
  // The first number leads: "3,12" goes by its 3, after "2" and before "10", and "1~8" follows the
  // plain "1". Compared as text, "10" would come before "2". Empty boards sort first.
  EXPECT_EQ(boards(), (std::vector<std::string>{"", "1", "1~8", "2", "3,12", "10", "12"}));
  paged.SortBy(LogTD_Boards, true);
  // No two of the texts rank equal, so the descending order is the exact reverse.
  EXPECT_EQ(boards(), (std::vector<std::string>{"12", "10", "3,12", "2", "1~8", "1", ""}));
  paged.SortBy(LogTD_Table, false);
  EXPECT_EQ(tables(), (std::vector<int>{0, 1, -1, 2, 3, 10, -10}));  // each closed room after its open one
  paged.SortBy(LogTD_Time, false);
  EXPECT_EQ(tables(), (std::vector<int>{2, -1, 3, 1, 10, 0, -10}));
  EXPECT_EQ(LogTD_TableText(0, true, kEn), "");
  EXPECT_EQ(LogTD_TableText(0, false, kCn), "");
}

// ---------------------------------------------------------------- versus and table-direction sheets

class MatchScheduleTest : public ::testing::Test {
 protected:
  // Unlike the board contrast fixture, this one keeps no lock as a member, so each later write
  // brings its own.
  void SetUp() override {
    const MatchLock built = MatchLock::ForUnshared(field_);
    field_.Set_FieldName(built, "Open Pairs");
    field_.Set_MatchType(built, MatchType_PairSwiss);
  }
  // Adds a section of four entries with one session of round 1, named "Final", from start_hour:00
  // to end_hour:30. Table 2 has no away entry and entry 4 sits nowhere, two cases the lists below
  // depend on.
  GroupOne_kk* Section(int id, const std::string& name, int start_hour, int end_hour) {
    GroupOne_kk* group = field_.AddGroup(MatchLock(field_), id, name, "", "", "");
    AddEntries(*group, 4);
    SessionOne_kk* session = NewSession(*group, 1, 0);
    const MatchLock held(field_);  // filed in no match
    session->SetRoundName(held, "Final");
    TimeValue start;
    TimeValue end;
    Time_FromFields(start, 2026, 3, 5, start_hour, 0, 0);
    Time_FromFields(end, 2026, 3, 5, end_hour, 30, 0);
    session->Set_StartTime(held, start);
    session->Set_EndTime(held, end);
    session->AddTable(held, 1, 1, 2, 0, 0, "1~8", MatchType_PairSwiss);
    session->AddTable(held, 2, 3, 0, 0, 0, "9~16", MatchType_PairSwiss);
    return group;
  }
  FieldOne_kk field_;
};

// Boards with a gap are read as a list, in each language's way.
TEST_F(MatchScheduleTest, BoardRunsReadAsAList) {
  GroupOne_kk* group = Section(1, "A", 14, 17);
  // The boards are given out of order, "5,1~3", and must be read in ascending order with the run
  // kept together.
  group->FindSession(RSnum_kk(1, 0))->AddTable(MatchLock(field_), 3, 4, 0, 0, 0, "5,1~3", MatchType_PairSwiss);
  // The braces around Lang_Chinese make it an int, so that both pairs have the same type, as the
  // list in this loop requires.
  for (const auto& [language, boards] : {std::pair{kEn, "(1~3, 5)"}, std::pair{int{Lang_Chinese}, "(1~3、5)"}}) {
    const MatchSchedule_Collected data = MatchSchedule_Collect(field_, {1}, RSnum_kk(1, 0), false, language);
    ASSERT_EQ(data.versus.size(), 3u);
    EXPECT_EQ(data.versus[2].board_text, boards);
  }
}

TEST_F(MatchScheduleTest, OneSectionTitlesLinesAndTheMissingAwayEntry) {
  Section(1, "A", 14, 17);
  // The flag is false, so the round named by RSnum_kk is the one looked up in each section.
  const MatchSchedule_Collected data = MatchSchedule_Collect(field_, {1}, RSnum_kk(1, 0), false, kEn);
  EXPECT_EQ(VersusSheet_Title(data, RSnum_kk(1, 0), kEn),
            "Open Pairs A Final (14:00-17:30) Match schedule sheet(cn:对阵表)");
  EXPECT_EQ(TableDirectionSheet_Title(data, kEn),
            "Open Pairs A Final (14:00-17:30) Table direction sheet[cn:桌位表(按队号排序)]");
  ASSERT_EQ(data.versus.size(), 2u);
  EXPECT_EQ(data.versus[0].board_text, "(1~8)");
  // The name shown is made of the members; the entry's own name, "Team1", does not appear.
  EXPECT_EQ(data.versus[0].entry_a_name, "P1a - P1b");
  EXPECT_EQ(data.versus[1].entry_a, 3);
  EXPECT_EQ(data.versus[1].entry_b, 0);
  EXPECT_EQ(data.versus[1].entry_b_name, "");
  // One line for each entry seated at a table: two from table 1 and one from table 2. Entry 4 is
  // at no table and gets no line.
  ASSERT_EQ(data.direction.size(), 3u);
  EXPECT_EQ(data.direction[0], (Recorder_TableDirection{1, "P1a - P1b", 1, "A", 0}));
  EXPECT_EQ(data.direction[1], (Recorder_TableDirection{2, "P2a - P2b", 1, "A", 1}));
  // Entry 3 has no opponent, so its table is given as 0 although it was seated at table 2.
  EXPECT_EQ(data.direction[2], (Recorder_TableDirection{3, "P3a - P3b", 0, "A", 0}));
}

TEST_F(MatchScheduleTest, TwoSectionsDropTimeAndDifferingSectionNames) {
  Section(1, "A", 14, 17);
  Section(2, "B", 14, 17);
  // Section 7 does not exist and is passed over. The two others give two tables each, four in all,
  // in the order in which they were asked for.
  const MatchSchedule_Collected data = MatchSchedule_Collect(field_, {1, 7, 2}, RSnum_kk(1, 0), false, kEn);
  EXPECT_EQ(data.versus.size(), 4u);
  EXPECT_EQ(data.versus[2].section_name, "B");
  // Both sections play at the same hours, and still the time is left out once there are two. Their
  // names differ, so neither stands in the title.
  EXPECT_EQ(VersusSheet_Title(data, RSnum_kk(1, 0), kEn), "Open Pairs Final Match schedule sheet(cn:对阵表)");
  // A section without the clicked session adds nothing.
  EXPECT_TRUE(MatchSchedule_Collect(field_, {1, 2}, RSnum_kk(2, 0), false, kEn).versus.empty());
}

TEST_F(MatchScheduleTest, StartEqualToEndGivesNoTimeAndLastRoundSkipsEmptySections) {
  GroupOne_kk* a = Section(1, "A", 14, 17);
  TimeValue start;
  // The end is set to the very start time, and a span of no length must leave the brackets out of
  // the title.
  a->LastSession()->Get_StartTime(start);
  const MatchLock held(field_);  // filed in no match
  a->LastSession()->Set_EndTime(held, start);
  field_.AddGroup(held, 2, "B", "", "", "");
  const MatchSchedule_Collected data = MatchSchedule_Collect(field_, {1}, RSnum_kk(1, 0), false, kEn);
  EXPECT_EQ(VersusSheet_Title(data, RSnum_kk(1, 0), kEn), "Open Pairs A Final Match schedule sheet(cn:对阵表)");
  // With the flag true, each section's last session is taken and the round asked for does not
  // matter: there is no round 9, yet section 1 gives its two tables. Section 2 has no session and
  // adds nothing.
  const MatchSchedule_Collected last = MatchSchedule_Collect(field_, {2, 1}, RSnum_kk(9, 0), true, kEn);
  EXPECT_EQ(last.versus.size(), 2u);
  EXPECT_EQ(MatchSchedule_Collect(field_, {2}, RSnum_kk(1, 0), true, kEn).versus.size(), 0u);
}

TEST_F(MatchScheduleTest, IndividualEventsCarryFourEntries) {
  field_.Set_MatchType(MatchLock(field_), MatchType_IndividualSwiss);
  GroupOne_kk* group = field_.AddGroup(MatchLock(field_), 1, "A", "", "", "");
  AddEntries(*group, 8);
  SessionOne_kk* session = NewSession(*group, 1, 0);
  session->AddTable(MatchLock(*session), 1, 1, 2, 3, 4, "1~4", MatchType_IndividualSwiss);
  session->AddTable(MatchLock(*session), 2, 5, 6, 7, 0, "1~4", MatchType_IndividualSwiss);
  const MatchSchedule_Collected data = MatchSchedule_Collect(field_, {1}, RSnum_kk(1, 0), false, kEn);
  ASSERT_EQ(data.versus.size(), 2u);
  EXPECT_EQ(data.versus[0].entry_d, 4);
  // In an individual event an entry goes by its first member, "P3a", with no partner joined to it.
  EXPECT_EQ(data.versus[0].entry_c_name, "P3a");
  // Four players at the full table and three at the short one make seven lines; entry 8 has no
  // seat.
  ASSERT_EQ(data.direction.size(), 7u);
  // Index 3 is entry 4, in the last of the seats 0 to 3. Index 4 is entry 5 at the short table,
  // which counts as no table, so 0 is shown.
  EXPECT_EQ(data.direction[3].seat, 3);
  EXPECT_EQ(data.direction[3].table, 1);
  EXPECT_EQ(data.direction[4].table, 0);
}
// ---------------------------------------------------------------- played matches

namespace {

// Takes the main text of each cell alone. Second texts are left out, which is why both rooms of a
// table show the same number in the rows expected below.
std::vector<std::vector<std::string>> RowTexts(const SheetGridContent& sheet) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& row : sheet.grid.Rows()) {
    std::vector<std::string> texts;
    for (const auto& cell : row.Cells()) texts.push_back(cell.Get_Text());
    rows.push_back(std::move(texts));
  }
  return rows;
}

// The board contrast and contract statistics of a played board, as the round menu's opener
// and the statistics command build them (figures beside the fixtures): every row, the
// statistics' lines, shares and datum, the whole titles.
TEST(PlayedBoardContrast, EveryRowAndTheDatum) {
  using Rows = std::vector<std::vector<std::string>>;
  // Titles are written out in both languages, but the rows just in English; in_language turns them
  // into Chinese for the other pass.
  struct Case {
    std::unique_ptr<played_match::Played> m;
    int board;
    std::string zh_title, en_title, zh_stat, en_stat;
    Rows rows, stat;
  };
  Case cases[] = {
      // Howell board 1: +420 and -50, datum (420 - 50) / 2 = 185, to tens 180; one table each.
      // The East-West pair keeps its plain number; 0 % of the top shows "0", as in the score table.
      {played_match::PairsHowell(), 1, "Howell H 单副对比 第1副", "Howell H Board contrast, board 1",
       "Howell H 定约统计 第1副 (基准分 180)", "Howell H Contract statistics, board 1 (datum 180)",
       {{"1", "1.Ann - Bob", "2.Cid - Dee", "1", "N 4S", "", "=", "420", "", "100", "0"},
        {"2", "3.Eve - Fay", "4.Gus - Hal", "1", "N 4S", "", "-1", "", "50", "0", "100"}},
       {{"N 4S=", "420", "", "1", "50.0%"}, {"N 4S-1", "", "50", "1", "50.0%"}}},
      // Round robin board 2, both rooms of both tables (the closed room's table negated, the
      // away team North-South there): -100, -100, -200 and +620; datum 220 / 4 = 55, to tens
      // 50. Wolves' 13 IMPs stand on the open room's row, under Away.
      {played_match::TeamRoundRobin(), 2, "League L 第1轮 单副对比 第2副", "League L Round 1 Board contrast, board 2",
       "League L 第1轮 定约统计 第2副 (基准分 50)", "League L Round 1 Contract statistics, board 2 (datum 50)",
       {{"1", "1.Lions", "2.Tigers", "2", "N 3NT", "", "-1", "", "100", "", ""},
        {"1", "2.Tigers", "1.Lions", "2", "N 3NT", "", "-1", "", "100", "", ""},
        {"2", "3.Bears", "4.Wolves", "2", "N 4SX", "", "-1", "", "200", "", "13"},
        {"2", "4.Wolves", "3.Bears", "2", "N 4S", "", "=", "620", "", "", ""}},
       {{"N 4S=", "620", "", "1", "25.0%"}, {"N 3NT-1", "", "100", "2", "50.0%"}, {"N 4SX-1", "", "200", "1", "25.0%"}}},
      // Individual board 1: the two players of each side by name.
      {played_match::Individual(), 1, "Solo I 单副对比 第1副", "Solo I Board contrast, board 1",
       "Solo I 定约统计 第1副 (基准分 180)", "Solo I Contract statistics, board 1 (datum 180)",
       {{"1", "Ann - Cid", "Bob - Dee", "1", "N 4S", "", "=", "420", "", "100", "0"},
        {"2", "Eve - Gus", "Fay - Hal", "1", "N 4S", "", "-1", "", "50", "0", "100"}},
       {{"N 4S=", "420", "", "1", "50.0%"}, {"N 4S-1", "", "50", "1", "50.0%"}}},
  };
  // A Chinese page writes the declarer 北, 东, 南, 西: the contract column, and the
  // statistics' first column.
  const auto in_language = [](Rows rows, size_t column, int language) {
    // The rows come in by value, so the English originals stay intact for the next pass. Searching
    // backwards from position 0 tests for a prefix, and North is the one declarer in these cases.
    for (auto& row : rows)
      if (language == kCn && row[column].rfind("N ", 0) == 0) row[column] = "北 " + row[column].substr(2);
    return rows;
  };
  for (Case& c : cases) {
    for (int language : {kCn, kEn}) {
      const BoardContrast_Collected data = BoardContrast_Collect(*c.m->field, *c.m->section, RSnum_kk(1, 0), language);
      // New for each language, since the content builder adds this board's contracts to it and a
      // reused one would count them twice.
      ContractStat stat;
      const SheetGridContent sheet = BoardContrast_BuildContent(data.place, c.board, data.rows, data.match_type, language, &stat);
      EXPECT_EQ(Title(sheet), language == kCn ? c.zh_title : c.en_title);
      EXPECT_EQ(RowTexts(sheet), in_language(c.rows, 4, language)) << c.m->field->Get_FieldName();
      // Has to come after the contrast content, which supplies the contracts, and before the
      // statistics content, which prints the datum and the shares.
      stat.Build();
      const SheetGridContent lines = ContractStat_BuildContent(ContractStat_Title(data.place, stat.Board(), language), stat, language);
      EXPECT_EQ(Title(lines), language == kCn ? c.zh_stat : c.en_stat);
      EXPECT_EQ(RowTexts(lines), in_language(c.stat, 0, language)) << c.m->field->Get_FieldName();
    }
  }
}

// A Mitchell's lines keep their side marks on both sides of the contrast, in the page's language.
TEST(PlayedBoardContrast, MitchellNamesCarryTheirLine) {
  const auto m = played_match::PairsMitchell();
  const BoardContrast_Collected data = BoardContrast_Collect(*m->field, *m->section, RSnum_kk(1, 0), kEn);
  // Two tables with two boards each. Pairs 1 and -1 would both read as number 1, so the side mark
  // is what tells them apart, and the minus sign is not shown.
  ASSERT_EQ(data.rows.size(), 4u);
  EXPECT_EQ(data.rows[0].ns_players, "NS1.Ann - Bob");
  EXPECT_EQ(data.rows[0].ew_players, "EW1.Eve - Fay");
  const BoardContrast_Collected zh = BoardContrast_Collect(*m->field, *m->section, RSnum_kk(1, 0), kCn);
  ASSERT_EQ(zh.rows.size(), 4u);
  EXPECT_EQ(zh.rows[0].ns_players, "南北1.Ann - Bob");
  EXPECT_EQ(zh.rows[0].ew_players, "东西1.Eve - Fay");
}

}  // namespace
