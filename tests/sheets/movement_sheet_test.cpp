/*
 * Checks the movement sheet in its two forms, the HTML table and the grid, from one text notation.
 * Each line of that text is a round, ";" parts the tables, ":" parts the seats, and ">" brings the
 * board group. The match type picks the seat headings: 15 gives pairs, 51 teams, 73 individuals.
 * Both forms are run in English and Chinese, with empty text and odd first table numbers, and the
 * last test covers the row height that the number of rounds leads to.
 */
#include <gtest/gtest.h>

#include "core/text_bilingual.h"
#include "sheets/movement_sheet.h"

namespace {

std::vector<std::string> Texts(const GridInfo_kk::Grid_RowInfo_kk& row) {
  std::vector<std::string> texts;
  for (const auto& cell : row.Cells()) texts.push_back(cell.Get_Text());
  return texts;
}

TEST(MovementSheetHtml, OnePairTable) {
  // "1:2>1" puts 1 under NS, 2 under EW and the board group 1 in brackets between them. The first
  // table number is 5, so the only table is headed "Table 5", and its heading spans the three
  // columns NS, dash and EW.
  const auto [groups, html] = MovementSheetHtml(15, "1:2>1", "", 5, Lang_English);
  EXPECT_EQ(groups, "");
  EXPECT_EQ(html,
            "<table class='FM' cellspacing='0px' cellpadding='6px'>\n<tr><td></td><td colspan='3' "
            "class='MoveSheet_0N'>Table 5</td></tr><tr><td></td><td  class='MoveSheet'>NS</td><td "
            "class='Y6'>-</td><td class='Y6'>EW</td></tr><tr><td class='Y2'>Round 1</td><td "
            "class='MoveSheet'>1</td><td class='Y6'>(1)</td><td class='Y6'>2</td></tr>\n</table>");
}

TEST(MovementSheetHtml, IndividualTeamsAndEdges) {
  // Four seats and the dash make five columns a table, hence colspan 5. The text runs N, S, E, W,
  // so partners stand on the same side of the dash. A first table number of 0 still heads the
  // column "Table 1".
  const std::string individual = MovementSheetHtml(73, "1:2:3:4", "1~4", 0, Lang_English).second;
  EXPECT_NE(individual.find("<td colspan='5' class='MoveSheet_0N'>Table 1</td>"), std::string::npos);
  EXPECT_NE(individual.find("<td  class='MoveSheet'>N</td><td class='Y6'>S</td><td class='Y6'>-</td>"
                            "<td class='Y6'>E</td><td class='Y6'>W</td>"),
            std::string::npos);
  EXPECT_NE(individual.find("<td class='MoveSheet'>1</td><td class='Y6'>2</td><td class='Y6'>-</td>"
                            "<td class='Y6'>3</td><td class='Y6'>4</td></tr>\n"),
            std::string::npos);
  // The board groups text comes back unchanged as the first of the pair, beside the HTML.
  EXPECT_EQ(MovementSheetHtml(73, "1:2:3:4", "1~4", 0, Lang_English).first, "1~4");
  // A Chinese sheet names the seats and the sides in Chinese.
  EXPECT_NE(MovementSheetHtml(73, "1:2:3:4", "1~4", 0, Lang_Chinese)
                .second.find("<td  class='MoveSheet'>北</td><td class='Y6'>南</td><td class='Y6'>-</td>"
                             "<td class='Y6'>东</td><td class='Y6'>西</td>"),
            std::string::npos);
  EXPECT_NE(MovementSheetHtml(15, "1:2>1", "", 5, Lang_Chinese)
                .second.find("<td  class='MoveSheet'>南北</td><td class='Y6'>-</td><td class='Y6'>东西</td>"),
            std::string::npos);

  // Two tables a line and two lines: with the first table number 1, the second table must be
  // headed 2 and the second line must become Round 2.
  const std::string teams = MovementSheetHtml(51, "1:2;3:4\r\n1:4;3:2", "", 1, Lang_English).second;
  EXPECT_NE(teams.find("<td  class='MoveSheet'>Home</td><td class='Y6'>-</td><td class='Y6'>Away</td>"),
            std::string::npos);
  EXPECT_NE(teams.find("Table 2</td>"), std::string::npos);
  EXPECT_NE(teams.find("<td class='Y2'>Round 2</td>"), std::string::npos);
  const std::string zh = MovementSheetHtml(51, "1:2", "", 1, Lang_Chinese).second;
  EXPECT_NE(zh.find(">1桌</td>"), std::string::npos);
  EXPECT_NE(zh.find(">主</td>"), std::string::npos);
  EXPECT_NE(zh.find(">第1轮</td>"), std::string::npos);

  // No table in the first line: two table columns, no rounds.
  const std::string empty = MovementSheetHtml(15, "", "", 3, Lang_English).second;
  EXPECT_NE(empty.find("Table 3</td><td colspan='3' class='MoveSheet_0N'>Table 4</td></tr>"), std::string::npos);
  // The 13 characters are the length of "</tr></table>". No line break stands between the two tags
  // here, while a table with rounds has one after its last row.
  EXPECT_EQ(empty.substr(empty.size() - 13), "</tr></table>");
}

TEST(MovementSheetGrid, PairHeaderSeatsAndRounds) {
  std::string normalized;
  // The input mixes spaces around ";" with a bare "\n". The normalized text drops the spaces and
  // ends the line with "\r\n".
  const SheetGridContent sheet =
      WndGrid_MovementSheet_BuildRows("Open-A", 15, "1:2>1 ; 3:4\n2:3>2;4:1", "1~2", 5, Lang_English, &normalized);
  EXPECT_EQ(normalized, "1:2>1;3:4\r\n2:3>2;4:1");
  const auto& header = sheet.grid.TemplateRow().Cells();
  // One column for the round and three for each of the two tables: 1 + 2 * 3 = 7, which is also
  // the divisor of the equal widths below.
  ASSERT_EQ(header.size(), 7u);
  EXPECT_EQ(header[1].Get_Text(), "Table 5");
  EXPECT_EQ(header[1].Get_ColumnSpan(), 3);
  // A span of -1 marks a cell covered by the heading to its left.
  EXPECT_EQ(header[2].Get_ColumnSpan(), -1);
  EXPECT_EQ(header[3].Get_ColumnSpan(), -1);
  EXPECT_EQ(header[4].Get_Text(), "Table 6");
  for (const auto& cell : header) {
    EXPECT_FLOAT_EQ(cell.Get_WidthWeight(), 100.0f / 7);
    EXPECT_EQ(cell.Get_BorderFlags(), 0x408);
  }
  const auto& rows = sheet.grid.Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(Texts(rows[0]), (std::vector<std::string>{"", "NS", "-", "EW", "NS", "-", "EW"}));
  // Inside a table the cells keep the default border; the last column of each table, 3 and 6,
  // carries the header's flags instead.
  EXPECT_EQ(rows[0].Cells()[1].Get_BorderFlags(), CellBorder_Default);
  EXPECT_EQ(rows[0].Cells()[3].Get_BorderFlags(), 0x408);
  EXPECT_EQ(Texts(rows[1]), (std::vector<std::string>{"1", "1", "(1)", "2", "3", "-", "4"}));
  EXPECT_EQ(Texts(rows[2]), (std::vector<std::string>{"2", "2", "(2)", "3", "4", "-", "1"}));
  EXPECT_EQ(rows[2].Cells()[6].Get_BorderFlags(), 0x408);
  EXPECT_EQ(Wide_ToUtf8(sheet.title), "Open-A");
  EXPECT_EQ(sheet.subtitle, "Boards group: 1~2");
}

TEST(MovementSheetGrid, TeamsAndIndividuals) {
  const SheetGridContent teams = WndGrid_MovementSheet_BuildRows("T", 51, "1:2", "", 1, Lang_English);
  EXPECT_EQ(Texts(teams.grid.Rows()[0]), (std::vector<std::string>{"", "Home", "-", "Away"}));
  const SheetGridContent zh = WndGrid_MovementSheet_BuildRows("T", 51, "1:2", "", 1, Lang_Chinese);
  EXPECT_EQ(Texts(zh.grid.Rows()[0]), (std::vector<std::string>{"", "主", "-", "客"}));
  EXPECT_EQ(zh.grid.TemplateRow().Cells()[1].Get_Text(), "1桌");
  EXPECT_EQ(zh.subtitle, "牌组:");

  const SheetGridContent individual = WndGrid_MovementSheet_BuildRows("I", 73, "1:2:3:4>1~3", "", 1, Lang_English);
  EXPECT_EQ(individual.grid.TemplateRow().Cells().size(), 6u);
  EXPECT_EQ(individual.grid.TemplateRow().Cells()[1].Get_ColumnSpan(), 5);
  EXPECT_EQ(Texts(individual.grid.Rows()[0]), (std::vector<std::string>{"", "N", "S", "-", "E", "W"}));
  EXPECT_EQ(Texts(individual.grid.Rows()[1]), (std::vector<std::string>{"1", "1", "2", "(1~3)", "3", "4"}));
  const SheetGridContent individual_zh = WndGrid_MovementSheet_BuildRows("I", 73, "1:2:3:4>1~3", "", 1, Lang_Chinese);
  EXPECT_EQ(Texts(individual_zh.grid.Rows()[0]), (std::vector<std::string>{"", "北", "南", "-", "东", "西"}));
  const SheetGridContent pairs_zh = WndGrid_MovementSheet_BuildRows("P", 15, "1:2>1", "", 1, Lang_Chinese);
  EXPECT_EQ(Texts(pairs_zh.grid.Rows()[0]), (std::vector<std::string>{"", "南北", "-", "东西"}));

  // Empty text still lays out two tables, 1 + 2 * 3 columns, and a first table number of -4 counts
  // as 1. The one row left is that of the seat names.
  const SheetGridContent none = WndGrid_MovementSheet_BuildRows("N", 15, "", "", -4, Lang_English);
  EXPECT_EQ(none.grid.TemplateRow().Cells().size(), 7u);
  EXPECT_EQ(none.grid.TemplateRow().Cells()[1].Get_Text(), "Table 1");
  EXPECT_EQ(none.grid.Rows().size(), 1u);
}

TEST(MovementSheetGrid, RowHeightFitsRoundsUpTo2500) {
  EXPECT_EQ(MovementSheet_RoundCount("1:2\r\n2:1\r\n1:2"), 3);
  EXPECT_EQ(MovementSheet_RoundCount(""), 0);
  // The three heights fit (15200 - 200) / (rounds + 2), capped at 2500: 15000 / 5 = 3000 is cut to
  // 2500, 15000 / 12 = 1250 and 15000 / 30 = 500.
  EXPECT_EQ(MovementSheet_RowHeight(15200, 3), 3000 > 2500 ? 2500 : 3000);
  EXPECT_EQ(MovementSheet_RowHeight(15200, 10), 1250);
  EXPECT_EQ(MovementSheet_RowHeight(15200, 28), 500);
}

}  // namespace
