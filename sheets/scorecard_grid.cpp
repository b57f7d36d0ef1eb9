/*
 * Turns the records of the two scorecards into rows of styled cells. The team table is laid out on
 * thirteen columns: two heading rows, a row per board with the open room left of the closed one,
 * then the sum lines. Where a cell spans several columns, empty covered cells fill the rest, so a
 * cell's index in its row is also its column number. The pair table has ten columns, and its
 * heading is held as the template row alone. A North-South score carries both sides in its sign,
 * which two small text helpers split between neighbouring columns.
 */
#include "sheets/scorecard_grid.h"

#include <utility>

#include "core/bridge_codes.h"
#include "core/text_bilingual.h"
#include "model/match_texts.h"
#include "sheets/sheet_texts.h"

namespace {

using Cell = GridInfo_kk::Grid_CellInfo_kk;
using Row = GridInfo_kk::Grid_RowInfo_kk;

constexpr int kRowTag_SumLine = 2;
// Passed to TextCell in place of the default flags, so the bottom edge has to be named along with
// the thick divider that closes the board column and each room.
constexpr int kBorder_ThickRight = CellBorder_ThickRight | CellBorder_Bottom;
// One board column, four for each of the two rooms and two for each of the two teams: 1 + 8 + 4 =
// 13. A team row has to fill exactly this many cells, covered ones included.
constexpr int kColumns_Team = 13;


// Weights of the team columns: board; contract, lead, NS, EW of each room; difference and
// points of each team.
const float kTeamWeights[kColumns_Team] = {5.128205f, 14.423077f, 6.410256f, 7.211538f, 7.211538f,
                                           14.423077f, 6.410256f, 7.211538f, 7.211538f, 6.410256f,
                                           5.769231f, 6.410256f, 5.769231f};

// The width weight stays 0 here: the team table has its weights in the first heading row and the
// pair table in its template row.
Cell TextCell(const std::string& text, int colour = CellColour_Ink, int border = CellBorder_Default) {
  Cell cell = GridInfo_kk::Grid_CellInfo_kk_byText(text, 0);
  cell.Set_ColourKind(colour);
  cell.Set_BorderFlags(border);
  return cell;
}

// Stands in for a column taken by a wider cell to its left; a span of n is followed by n - 1 of
// these.
Cell Covered() {
  Cell cell = GridInfo_kk::Grid_CellInfo_kk_byText("", 0);
  cell.Set_ColumnSpan(-1);
  return cell;
}

// A score shows on one side only, as a positive number.
std::string PositiveText(int value) { return value > 0 ? Int_ToText_ZeroDigit(value) : std::string(); }
// Shares one signed score between two columns with PositiveText: 420 gives "420" and a blank, -50
// gives a blank and "50", and 0 leaves both blank.
std::string NegatedText(int value) { return value < 0 ? Int_ToText_ZeroDigit(-value) : std::string(); }

}  // namespace

namespace {

// The team card's first heading row: the board, the two rooms, the two teams.
Row TeamHeadingRow(int language) {
  auto text = [language](const char* literal) { return Text_SelectLanguage(literal, language); };
  Row a;
  a.Set_Tag(RowTag_Shaded);
  Cell board = TextCell(text(kText_BoardNoColumn), CellColour_Ink, kBorder_ThickRight);
  // Reaches down into the second heading row, where TeamColumnsRow puts a cell with row span -1 in
  // the same column; the two must change together.
  board.Set_RowSpan(2);
  a.Cells().push_back(board);
  for (const char* room : {kText_OpenRoomName, kText_ClosedRoomName}) {
    Cell label = TextCell(text(room), CellColour_Ink, kBorder_ThickRight);
    label.Set_ColumnSpan(4);
    a.Cells().push_back(label);
    for (int i = 0; i < 3; ++i) a.Cells().push_back(Covered());
  }
  const std::pair<const char*, int> teams[] = {{kText_HomeTeam, CellColour_RedAccent},
                                               {kText_AwayTeam, CellColour_BlueAccent}};
  for (const auto& [team, colour] : teams) {
    Cell label = TextCell(text(team), colour);
    label.Set_ColumnSpan(2);
    a.Cells().push_back(label);
    a.Cells().push_back(Covered());
  }
  // Runs by index over thirteen cells, so leaving out a covered cell above would make it run past
  // the end of the row. Covered cells get a weight too, because the columns under a span differ in
  // width. The weights add up to about 100.
  for (int i = 0; i < kColumns_Team; ++i) a.Cells()[static_cast<size_t>(i)].Set_WidthWeight(kTeamWeights[i]);
  return a;
}

// The second heading row: each room's columns, each team's difference and points.
Row TeamColumnsRow(const std::string& unit, int language) {
  auto text = [language](const char* literal) { return Text_SelectLanguage(literal, language); };
  Row b;
  b.Set_Tag(RowTag_Shaded);
  Cell under_board = TextCell("");
  under_board.Set_RowSpan(-1);
  b.Cells().push_back(under_board);
  // North-South is the home team in the open room and the away team in the closed one.
  const int ns_colour[2] = {CellColour_RedAccent, CellColour_BlueAccent};
  // The mirror of ns_colour: in the closed room East-West is the home team and therefore red.
  const int ew_colour[2] = {CellColour_BlueAccent, CellColour_RedAccent};
  for (int room = 0; room < 2; ++room) {
    b.Cells().push_back(TextCell(text(kText_ContractColumn)));
    b.Cells().push_back(TextCell(text(kText_LeadColumn)));
    b.Cells().push_back(TextCell(text(kText_SideNS), ns_colour[room]));
    b.Cells().push_back(TextCell(text(kText_SideEW), ew_colour[room], kBorder_ThickRight));
  }
  for (int team = 0; team < 2; ++team) {
    b.Cells().push_back(TextCell(text("分差||Diff.||<其它>")));
    b.Cells().push_back(TextCell(unit));
  }
  return b;
}

// A sum line under the boards, the first one below a thick rule.
Row TeamSumRow(const TeamScorecard_sum_List::TeamScorecard_sum_one& sum, bool first) {
  // Only the first sum line draws the thick rule that parts the sums from the boards.
  const int blank_border = first ? CellBorder_ThickTop | CellBorder_ThickRight : CellBorder_ThickRight;
  const int label_border = first ? CellBorder_ThickTop | CellBorder_Right : CellBorder_Top | CellBorder_Right;
  const int value_border = first ? CellBorder_ThickTop | CellBorder_Default : CellBorder_Default;
  Row row;
  row.Set_Tag(kRowTag_SumLine);
  Cell blank = TextCell(" ", CellColour_Ink, blank_border);
  // Covers the board, the open room and the closed room's contract and lead, columns 0 to 6. The
  // label then takes 7 and 8, the home text 9 and 10 and the away text 11 and 12, which puts each
  // sum under its own team's columns.
  blank.Set_ColumnSpan(7);
  row.Cells().push_back(blank);
  for (int i = 0; i < 6; ++i) row.Cells().push_back(Covered());
  const std::pair<Cell, Cell> parts[] = {
      {TextCell(sum.Get_Label(), CellColour_Ink, label_border), Covered()},
      {TextCell(sum.Get_TextA(), CellColour_RedAccent, value_border), Covered()},
      {TextCell(sum.Get_TextB(), CellColour_BlueAccent, value_border), Covered()},
  };
  // Taken by value because the array is const and the span still has to be set on the cell.
  for (auto [cell, covered] : parts) {
    cell.Set_ColumnSpan(2);
    row.Cells().push_back(cell);
    row.Cells().push_back(covered);
  }
  return row;
}

}  // namespace

GridInfo_kk WndGridBase_Scorecard_team_BuildRows(const TeamScorecard_data<Reader::Page>& data, const std::string& unit,
                                                 int language) {
  GridInfo_kk grid;
  const Row a = TeamHeadingRow(language);
  // The same row serves as template and as first row of the table, so the column weights are
  // present in both.
  grid.TemplateRow() = a;
  grid.Rows().push_back(a);
  grid.Rows().push_back(TeamColumnsRow(unit, language));

  for (const TeamScorecard_OneBoard<Reader::Page>& line : data.lines) {
    Row row;
    Cell board = TextCell(Int_ToText_ZeroDigit(line.Get_Board()), CellColour_Ink, kBorder_ThickRight);
    board.Set_SecondText(line.Get_VulMark().Text());
    row.Cells().push_back(board);
    const Scorecard_OneBoard<Reader::Page>* rooms[2] = {&line.open_room, &line.closed_room};
    const int ns_colour[2] = {CellColour_RedAccent, CellColour_BlueAccent};
    const int ew_colour[2] = {CellColour_BlueAccent, CellColour_RedAccent};
    // Both rooms are scored from North-South's view, so only the colours swap: 420 in the closed
    // room stands in its NS column, but in the away team's blue.
    for (int room = 0; room < 2; ++room) {
      // The declarer in the card's language ("北 3NT-1"), as the pair card writes it.
      const std::string played = rooms[room]->Get_Contract().Text() + rooms[room]->Get_Result().Text();
      Cell contract = TextCell(Seat_WithContract(For::Page, rooms[room]->Get_Declarer(), played, language).Text());
      if (room == 0) contract.Set_Alignment(DrawText_Left);
      row.Cells().push_back(contract);
      row.Cells().push_back(TextCell(rooms[room]->Get_Lead().Text()));
      row.Cells().push_back(TextCell(PositiveText(rooms[room]->Get_NSScore()), ns_colour[room]));
      row.Cells().push_back(TextCell(NegatedText(rooms[room]->Get_NSScore()), ew_colour[room], kBorder_ThickRight));
    }
    // The difference is signed for the home team: 10 shows in the home column alone, -10 shows as
    // "10" in the away column alone, and 0 shows in neither. The points are ready texts and go in
    // unchanged.
    row.Cells().push_back(TextCell(PositiveText(line.Get_Difference()), CellColour_RedAccent));
    row.Cells().push_back(TextCell(line.Get_HomePoints().Text(), CellColour_RedAccent));
    row.Cells().push_back(TextCell(NegatedText(line.Get_Difference()), CellColour_BlueAccent));
    row.Cells().push_back(TextCell(line.Get_AwayPoints().Text(), CellColour_BlueAccent));
    grid.Rows().push_back(std::move(row));
  }

  bool first = true;
  for (const auto& sum : data.sums.Rows()) {
    grid.Rows().push_back(TeamSumRow(sum, first));
    first = false;
  }
  return grid;
}

// Without lines the result still has its heading, since the template row is filled before the loop
// and isn't added to Rows().
GridInfo_kk WndGridBase_Scorecard_PairIndi_BuildRows(const std::vector<OneBoard_pair<Reader::Page>>& lines,
                                                     int language) {
  auto text = [language](const char* literal) { return Text_SelectLanguage(literal, language); };
  GridInfo_kk grid;
  Row& header = grid.TemplateRow();
  // The line cells below are matched to these headings by position alone, so a column moved here
  // must move there too, as must the indexes used for alignment and second texts.
  header.Cells() = {
      GridInfo_kk::Grid_CellInfo_kk_byText(text(kText_NSPlayers), 13),
      GridInfo_kk::Grid_CellInfo_kk_byText(text(kText_EWPlayers), 13),
      GridInfo_kk::Grid_CellInfo_kk_byText(text(kText_BoardNoColumn), 4),
      GridInfo_kk::Grid_CellInfo_kk_byText(text(kText_ContractColumn), 7),
      GridInfo_kk::Grid_CellInfo_kk_byText(text(kText_LeadColumn), 4),
      GridInfo_kk::Grid_CellInfo_kk_byText(text(kText_ResultColumn), 4),
      GridInfo_kk::Grid_CellInfo_kk_byText(text(kText_SideNS), 4.6f),
      GridInfo_kk::Grid_CellInfo_kk_byText(text(kText_SideEW), 4.6f),
      GridInfo_kk::Grid_CellInfo_kk_byText(text(kText_SideNS), 3.8f),
      GridInfo_kk::Grid_CellInfo_kk_byText(text(kText_SideEW), 3.8f),
  };
  header.Cells()[0].Set_Alignment(DrawText_Left);
  header.Cells()[1].Set_Alignment(DrawText_Left);
  // Columns 8 and 9 repeat the NS and EW labels of 6 and 7; the second text tells them apart.
  header.Cells()[8].Set_SecondText(text(kText_BoardScoreColumn));
  header.Cells()[9].Set_SecondText(text(kText_BoardScoreColumn));

  for (const OneBoard_pair<Reader::Page>& line : lines) {
    Row row;
    row.Cells() = {TextCell(line.Get_NSPlayers().Text()), TextCell(line.Get_EWPlayers().Text()),
                   TextCell(Int_ToText_ZeroDigit(line.Get_Board())), TextCell(line.Get_Contract().Text()),
                   TextCell(line.Get_Lead().Text()), TextCell(line.Get_Result().Text()),
                   TextCell(PositiveText(line.Get_NSScore())), TextCell(NegatedText(line.Get_NSScore())),
                   TextCell(line.Get_NSPoints().Text()), TextCell(line.Get_EWPoints().Text())};
    row.Cells()[0].Set_Alignment(DrawText_Left);
    row.Cells()[1].Set_Alignment(DrawText_Left);
    grid.Rows().push_back(std::move(row));
  }
  return grid;
}
