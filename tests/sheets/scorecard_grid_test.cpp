/*
 * Hand-made card data goes through the two row builders, and the resulting cells are compared with
 * literal texts, spans, borders and colours, so no match has to be played or scored. The team card
 * puts its headings in rows 0 and 1, its boards from row 2 and any sums after them. The pair card
 * keeps its headings in the template row, so its boards start at row 0. In both, a score is held
 * signed from North-South's side and is printed without its sign in the column of the side that
 * earned it.
 */
#include "sheets/scorecard_grid.h"

#include <gtest/gtest.h>

#include "core/bridge_codes.h"

namespace {

using Row = GridInfo_kk::Grid_RowInfo_kk;

// The first board has opposite signs in the two rooms, so one board exercises both score columns:
// -420 is 420 to East-West in the open room, +430 is 430 to North-South in the closed one.
TeamScorecard_data<Reader::Page> TwoBoards() {
  TeamScorecard_data<Reader::Page> data;
  TeamScorecard_Board_flat<Reader::Page> board;
  board.board = 3;
  board.vul_mark = PageText("-");
  board.open_declarer = Seat_East;
  board.open_contract = PageText("4S");
  board.open_result = PageText("=");
  board.open_lead = PageText("HA");
  board.open_ns_score = -420;
  board.closed_declarer = Seat_North;
  board.closed_contract = PageText("3N");
  board.closed_result = PageText("+1");
  board.closed_ns_score = 430;
  // Negative means the swing goes to the away side, so it must appear as 6 in column 11 and leave
  // column 9 empty.
  board.difference = -6;
  board.home_points = PageText("0");
  board.away_points = PageText("6");
  data.AddBoard(board);
  // A default board stands for one without a result; it still takes a row.
  data.AddBoard({});
  return data;
}

TEST(TeamScorecardGrid, HeaderRowsCutTheWidthIntoThirteenColumns) {
  const GridInfo_kk grid = WndGridBase_Scorecard_team_BuildRows(TwoBoards(), "IMP", 1);
  // Two heading rows plus two boards.
  ASSERT_EQ(grid.Rows().size(), 4u);
  EXPECT_EQ(grid.Rows()[0].Get_Tag(), RowTag_Shaded);
  EXPECT_EQ(grid.Rows()[1].Get_Tag(), RowTag_Shaded);
  EXPECT_EQ(grid.TemplateRow().Cells().size(), 13u);
  EXPECT_EQ(grid.Rows()[1].Cells().size(), 13u);
  EXPECT_EQ(grid.Rows()[1].Cells()[10].Get_Text(), "IMP");
  EXPECT_EQ(grid.Rows()[1].Cells()[3].Get_ColourKind(), CellColour_RedAccent);
  // Colour follows the team and not the direction: the home team sits North-South in the open room
  // and East-West in the closed one, so North-South is red in column 3 but blue here.
  EXPECT_EQ(grid.Rows()[1].Cells()[7].Get_ColourKind(), CellColour_BlueAccent);
  // A span of -1 marks a cell covered by its neighbour, here by the "No." cell above, which spans
  // two rows.
  EXPECT_EQ(grid.Rows()[1].Cells()[0].Get_RowSpan(), -1);

  // Layout writes the rectangles into the row it is given, so it works on a copy of the grid's
  // row.
  Row a = grid.Rows()[0];
  GridInfo_kk::Layout(a, {0, 0, 19250, 500}, grid.TemplateRow());
  const int expected[][2] = {{0, 987}, {987, 7773}, {7774, 14560}, {14560, 16904}, {16905, 19249}};
  // Only the leading cell of each span is measured: 1 + 4 + 4 + 2 + 2 columns make the 13. Both
  // rooms come out 6786 wide and both last groups 2344; neighbouring edges may differ by one unit.
  const int cells[] = {0, 1, 5, 9, 11};
  for (int i = 0; i < 5; ++i) {
    const Gdi_Rect& rect = a.Cells()[static_cast<size_t>(cells[i])].Rect();
    EXPECT_EQ(rect.left, expected[i][0]) << i;
    EXPECT_EQ(rect.right, expected[i][1]) << i;
  }
  EXPECT_EQ(a.Cells()[0].Get_Text(), "No.");
  EXPECT_EQ(a.Cells()[0].Get_BorderFlags(), 1032);
  EXPECT_EQ(a.Cells()[0].Get_RowSpan(), 2);
  EXPECT_EQ(a.Cells()[1].Get_Text(), "Open");
  EXPECT_EQ(a.Cells()[2].Get_ColumnSpan(), -1);
  EXPECT_EQ(a.Cells()[9].Get_ColourKind(), CellColour_RedAccent);
  EXPECT_EQ(a.Cells()[11].Get_ColourKind(), CellColour_BlueAccent);
}

// The team card's second heading row names the sides in the card's language too: "南北" and
// "东西" on a Chinese card, never "NS" or "EW".
TEST(TeamScorecardGrid, SideHeadingsInTheCardsLanguage) {
  const auto heads = [](int language) {
    std::vector<std::string> texts;
    const GridInfo_kk grid = WndGridBase_Scorecard_team_BuildRows(TwoBoards(), "IMP", language);
    // Columns 1 to 4 belong to the open room and 5 to 8 to the closed one.
    for (size_t i = 1; i <= 8; ++i) texts.push_back(grid.Rows()[1].Cells()[i].Get_Text());
    return texts;
  };
  EXPECT_EQ(heads(0), (std::vector<std::string>{"定约", "首攻", "南北", "东西", "定约", "首攻", "南北", "东西"}));
  EXPECT_EQ(heads(1), (std::vector<std::string>{"Contract", "Lead", "NS", "EW", "Contract", "Lead", "NS", "EW"}));
  // And the declarer of each room's contract.
  const GridInfo_kk english = WndGridBase_Scorecard_team_BuildRows(TwoBoards(), "IMP", 1);
  // Declarer, contract and result share one cell: East, "4S" and "=" give "E 4S=".
  EXPECT_EQ(english.Rows()[2].Cells()[1].Get_Text(), "E 4S=");
  EXPECT_EQ(english.Rows()[2].Cells()[5].Get_Text(), "N 3N+1");
}

TEST(TeamScorecardGrid, ScoresStandOnTheScoringSideOnly) {
  const GridInfo_kk grid = WndGridBase_Scorecard_team_BuildRows(TwoBoards(), "IMP", 0);
  const auto& cells = grid.Rows()[2].Cells();
  ASSERT_EQ(cells.size(), 13u);
  EXPECT_EQ(cells[0].Get_Text(), "3");
  // The vulnerability mark travels as the second text of the board number's cell.
  EXPECT_EQ(cells[0].Get_SecondText(), "-");
  // The declarer in the card's language, before the contract (a Chinese card here).
  EXPECT_EQ(cells[1].Get_Text(), "东 4S=");
  EXPECT_EQ(cells[1].Get_Alignment(), DrawText_Left);
  EXPECT_EQ(cells[5].Get_Text(), "北 3N+1");
  EXPECT_EQ(cells[5].Get_Alignment(), DrawText_Center);
  EXPECT_EQ(cells[3].Get_Text(), "");
  EXPECT_EQ(cells[4].Get_Text(), "420");
  EXPECT_EQ(cells[4].Get_ColourKind(), CellColour_BlueAccent);
  EXPECT_EQ(cells[7].Get_Text(), "430");
  EXPECT_EQ(cells[7].Get_ColourKind(), CellColour_BlueAccent);
  EXPECT_EQ(cells[8].Get_Text(), "");
  EXPECT_EQ(cells[9].Get_Text(), "");
  // Points are ready text, so "0" is printed, whereas a numeric score of 0 leaves its cell blank.
  EXPECT_EQ(cells[10].Get_Text(), "0");
  EXPECT_EQ(cells[11].Get_Text(), "6");
  EXPECT_EQ(cells[11].Get_ColourKind(), CellColour_BlueAccent);
  EXPECT_EQ(cells[12].Get_Text(), "6");
  // A board nobody scored on leaves every score cell empty.
  for (int i : {3, 4, 7, 8, 9, 11}) EXPECT_EQ(grid.Rows()[3].Cells()[static_cast<size_t>(i)].Get_Text(), "") << i;
}

TEST(TeamScorecardGrid, SumRowsCarryTheirBorders) {
  TeamScorecard_data<Reader::Page> data = TwoBoards();
  // Without sums no extra row is added.
  EXPECT_EQ(WndGridBase_Scorecard_team_BuildRows(data, "IMP", 0).Rows().size(), 4u);
  TeamScorecard_sum_List sums;
  sums.Add("IMP", "10", "0");
  sums.Add("VP", "15", "5");
  sums.Add("Total", "30", "20");
  data.sums = sums;
  const GridInfo_kk grid = WndGridBase_Scorecard_team_BuildRows(data, "IMP", 0);
  ASSERT_EQ(grid.Rows().size(), 7u);
  // The first sum row, which follows the boards, has its own border flags; the later rows share
  // the second set.
  const int borders[2][4] = {{1536, 516, 524, 524}, {1024, 6, 12, 12}};
  for (size_t r = 4; r < 7; ++r) {
    const Row& row = grid.Rows()[r];
    EXPECT_EQ(row.Get_Tag(), 2);
    ASSERT_EQ(row.Cells().size(), 13u);
    const int* want = borders[r == 4 ? 0 : 1];
    // The leading cells span 7 + 2 + 2 + 2 columns. The row still holds 13 cells, the covered ones
    // marked -1, so column indexes stay the same as in the board rows.
    const size_t at[] = {0, 7, 9, 11};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(row.Cells()[at[i]].Get_BorderFlags(), want[i]) << r << " " << i;
      EXPECT_EQ(row.Cells()[at[i]].Get_ColumnSpan(), i == 0 ? 7 : 2);
    }
    EXPECT_EQ(row.Cells()[1].Get_ColumnSpan(), -1);
    EXPECT_EQ(row.Cells()[12].Get_ColumnSpan(), -1);
  }
  // Row 5 is the second sum: label in column 7, home in 9, away in 11.
  EXPECT_EQ(grid.Rows()[5].Cells()[7].Get_Text(), "VP");
  EXPECT_EQ(grid.Rows()[5].Cells()[9].Get_Text(), "15");
  EXPECT_EQ(grid.Rows()[5].Cells()[9].Get_ColourKind(), CellColour_RedAccent);
  EXPECT_EQ(grid.Rows()[5].Cells()[11].Get_Text(), "5");
  EXPECT_EQ(grid.Rows()[5].Cells()[11].Get_ColourKind(), CellColour_BlueAccent);
}

TEST(PairScorecardGrid, TenColumnsAndScoresOnOneSide) {
  std::vector<OneBoard_pair<Reader::Page>> lines;
  const auto t = [](const char* text) { return PageText(text); };
  // The contract text already starts with the declarer's letter, and the pair grid prints it
  // unchanged, unlike the team grid, which adds the letter itself.
  WndGridBase_Scorecard_PairIndi_AddBoardLine(
      lines, {t("1 A-B"), t("2 C-D"), 7, t("+"), Seat_West, t("W2H"), t("SA"), t("="), -110, t("3"), t("9"), t("")});
  // No contract and a score of 0, though both sides have points: neither score column may be
  // filled.
  WndGridBase_Scorecard_PairIndi_AddBoardLine(
      lines, {t("1 A-B"), t("3 E-F"), 8, t(" "), Seat_North, t(""), t(""), t(""), 0, t("6"), t("6"), t("")});
  const GridInfo_kk grid = WndGridBase_Scorecard_PairIndi_BuildRows(lines, 1);
  ASSERT_EQ(grid.TemplateRow().Cells().size(), 10u);
  EXPECT_EQ(grid.TemplateRow().Cells()[2].Get_Text(), "No.");
  EXPECT_EQ(grid.TemplateRow().Cells()[5].Get_Text(), "Rs.");
  EXPECT_EQ(grid.TemplateRow().Cells()[8].Get_SecondText(), "score");
  ASSERT_EQ(grid.Rows().size(), 2u);
  const auto& first = grid.Rows()[0].Cells();
  ASSERT_EQ(first.size(), 10u);
  EXPECT_EQ(first[0].Get_Alignment(), DrawText_Left);
  EXPECT_EQ(first[2].Get_Text(), "7");
  EXPECT_EQ(first[3].Get_Text(), "W2H");
  EXPECT_EQ(first[6].Get_Text(), "");
  EXPECT_EQ(first[7].Get_Text(), "110");
  // Points appear for both sides, whichever of them scored.
  EXPECT_EQ(first[8].Get_Text(), "3");
  EXPECT_EQ(first[9].Get_Text(), "9");
  EXPECT_EQ(grid.Rows()[1].Cells()[6].Get_Text(), "");
  EXPECT_EQ(grid.Rows()[1].Cells()[7].Get_Text(), "");
}

// Every heading of a pair scorecard is in the card's language: a Chinese card names the sides
// "南北" and "东西", never "NS players" or "EW".
TEST(PairScorecardGrid, HeadingsInTheCardsLanguage) {
  const auto heads = [](int language) {
    std::vector<std::string> texts;
    // An empty list is enough, because the headings do not depend on the boards.
    const GridInfo_kk grid = WndGridBase_Scorecard_PairIndi_BuildRows({}, language);
    for (const auto& cell : grid.TemplateRow().Cells()) texts.push_back(cell.Get_Text());
    return texts;
  };
  // The side names come three times: over the players, the scores and the points. Only the English
  // card words the players' columns differently.
  EXPECT_EQ(heads(0), (std::vector<std::string>{"南北", "东西", "牌号", "定约", "首攻", "结果", "南北", "东西", "南北", "东西"}));
  EXPECT_EQ(heads(1), (std::vector<std::string>{"NS players", "EW players", "No.", "Contract", "Lead", "Rs.", "NS", "EW",
                                                 "NS", "EW"}));
}

}  // namespace
