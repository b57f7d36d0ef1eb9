/*
 * Reads a movement text once into rounds of table entries and renders them either as grid rows or
 * as an HTML table. Both renderings give a table the same columns: two players, boards, two
 * players for individual events, and side, boards, side for the rest. The table heading spans
 * those columns, so the heading, the seat row and the round rows must change together. To size its
 * rows, a sheet passes the normalised text from WndGrid_MovementSheet_BuildRows to
 * MovementSheet_RoundCount, and that count to MovementSheet_RowHeight.
 */
#include "sheets/movement_sheet.h"

#include <algorithm>
#include <vector>

#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "model/match_texts.h"
#include "model/round_number.h"
#include "movements/movement_text.h"

namespace {

using Cell = GridInfo_kk::Grid_CellInfo_kk;
using Row = GridInfo_kk::Grid_RowInfo_kk;

constexpr int kBorder_TableEdge = CellBorder_Bottom | CellBorder_ThickRight;
constexpr int kRowHeight_Reserve = 200;

constexpr const char* kText_Home = "主||Home||<其它>";
constexpr const char* kText_Away = "客||Away||<其它>";
constexpr const char* kText_BoardsGroup = "牌组: %1||Boards group: %1||<其它>";

// What both renderings read of a movement text.
struct MovementLayout {
  bool individual = false;
  bool pair = false;
  int tables = 2;
  int first_table = 1;
  std::string normalized;
  std::vector<std::vector<MovementEntry>> rounds;
};

MovementLayout ReadMovement(int match_type, const std::string& movement_text, int first_table) {
  MovementLayout m;
  m.individual = MatchType_IsIndividual(match_type);
  m.pair = MatchType_IsPair(match_type);
  m.normalized = MovementText_Normalize(movement_text);
  const int count = MovementText_TableCount(m.normalized);
  // A text without tables is still drawn with two, so the sheet keeps its heading and seat row and
  // the column width below has a sensible divisor.
  m.tables = count == 0 ? 2 : count;
  m.first_table = std::max(first_table, 1);
  std::string rest = m.normalized;
  // Each pass takes one line off the front of `rest`, and the inner loop takes entries off that
  // line up to each semicolon. A line without entries still becomes a round, which keeps the round
  // numbers in step with MovementSheet_RoundCount.
  while (!rest.empty()) {
    std::string line = Text_TakeToken(rest, "\r\n");
    std::vector<MovementEntry> entries;
    while (!line.empty()) entries.push_back(MovementEntry_Parse(Text_TakeToken(line, ";")));
    m.rounds.push_back(std::move(entries));
  }
  return m;
}

std::string BoardCellText(const MovementEntry& e) { return e.boards.empty() ? "-" : "(" + e.boards + ")"; }

std::string N(int value) { return Int_ToText_ZeroDigit(value); }

Cell MakeCell(const std::string& text, float weight, int border) {
  Cell cell = GridInfo_kk::Grid_CellInfo_kk_byText(text, weight);
  cell.Set_BorderFlags(border);
  return cell;
}

// The cells of one table in a row; the last one closes the table with a thick right edge.
void AddTableCells(Row& row, const std::vector<std::string>& texts) {
  for (size_t i = 0; i < texts.size(); ++i)
    GridInfo_kk::AddCell(row, MakeCell(texts[i], 0, i + 1 == texts.size() ? kBorder_TableEdge : CellBorder_Default));
}

}  // namespace

// Splits at the same line ends as ReadMovement, so the count matches the round rows built there.
// An empty text has 0 rounds.
int MovementSheet_RoundCount(const std::string& normalized) {
  int rounds = 0;
  std::string rest = normalized;
  while (!rest.empty()) {
    (void)Text_TakeToken(rest, "\r\n");
    ++rounds;
  }
  return rounds;
}

int MovementSheet_RowHeight(int table_height, int rounds) {
  // The 2 stands for the heading and the seat row. A height of 20200 with 10 rounds gives 20000 /
  // 12 = 1666, while 3 rounds would give 4000 and are held at 2500, so a short movement does not
  // stretch over the page.
  return std::min((table_height - kRowHeight_Reserve) / (rounds + 2), MovementSheet_MaxRowHeight);
}

SheetGridContent WndGrid_MovementSheet_BuildRows(const std::string& title, int match_type,
                                                 const std::string& movement_text,
                                                 const std::string& board_groups, int first_table,
                                                 int language, std::string* normalized) {
  const MovementLayout m = ReadMovement(match_type, movement_text, first_table);
  const int per_table = m.individual ? 5 : 3;
  // All columns share 100 equally, the extra 1 being the round-number column: two tables of pairs
  // make 7 columns of about 14.29, two individual tables 11 of about 9.09. Only the heading cells
  // carry this weight; the rows below pass 0.
  const float weight = 100.0f / static_cast<float>(m.tables * per_table + 1);

  SheetGridContent sheet;
  Row& header = sheet.grid.TemplateRow();
  GridInfo_kk::AddCell(header, MakeCell("", weight, kBorder_TableEdge));
  for (int t = 1; t <= m.tables; ++t) {
    // Numbering starts at `first_table`: with 5, the first two tables are labelled 5 and 6.
    Cell label = MakeCell(Text_Fill(kText_TableNumber, language, {N(t + m.first_table - 1)}), weight, kBorder_TableEdge);
    label.Set_ColumnSpan(per_table);
    GridInfo_kk::AddCell(header, label);
    // The label is followed by a covered cell for each further column it spans, 4 for individual
    // events and 2 otherwise. This keeps the heading at the same number of cells as the rows below
    // it.
    for (int h = 1; h < per_table; ++h) {
      Cell hidden = MakeCell("", weight, kBorder_TableEdge);
      hidden.Set_ColumnSpan(-1);
      GridInfo_kk::AddCell(header, hidden);
    }
  }

  // The list must have exactly `per_table` texts, in the order in which the round rows place their
  // numbers: a and b before the boards, c and d after them in individual events.
  std::vector<std::string> seats;
  auto mark = [language](int seat) { return Seat_Mark(For::Page, seat, language).Text(); };
  if (m.individual)
    seats = {mark(Seat_North), mark(Seat_South), "-", mark(Seat_East), mark(Seat_West)};
  else if (m.pair)
    seats = {Text_SelectLanguage(kText_SideNS, language), "-", Text_SelectLanguage(kText_SideEW, language)};
  else
    seats = {Text_SelectLanguage(kText_Home, language), "-", Text_SelectLanguage(kText_Away, language)};
  Row seat_row;
  GridInfo_kk::AddCell(seat_row, MakeCell("", 0, kBorder_TableEdge));
  for (int t = 0; t < m.tables; ++t) AddTableCells(seat_row, seats);
  sheet.grid.Rows().push_back(seat_row);

  for (size_t r = 0; r < m.rounds.size(); ++r) {
    Row row;
    GridInfo_kk::AddCell(row, MakeCell(N(static_cast<int>(r) + 1), 0, kBorder_TableEdge));
    // Entries are placed by position, the first under the first table. The row gets a block per
    // entry, not per table, so a round with fewer entries than tables ends early.
    for (const MovementEntry& e : m.rounds[r]) {
      if (m.individual)
        AddTableCells(row, {N(e.a), N(e.b), BoardCellText(e), N(e.c), N(e.d)});
      else
        AddTableCells(row, {N(e.a), BoardCellText(e), N(e.b)});
    }
    sheet.grid.Rows().push_back(row);
  }

  if (normalized != nullptr) *normalized = m.normalized;
  sheet.title = Utf8_ToWide(title);
  // Trimming removes the blank after the colon when there is no board-groups text.
  sheet.subtitle = Text_TrimBlanks(Text_Fill(kText_BoardsGroup, language, {board_groups}));
  return sheet;
}

std::pair<std::string, std::string> MovementSheetHtml(int match_type, const std::string& movement_text,
                                                      const std::string& board_groups, int first_table,
                                                      int language) {
  const MovementLayout m = ReadMovement(match_type, movement_text, first_table);
  const std::string span = m.individual ? "colspan='5'" : "colspan='3'";
  // These two texts head the column before the boards and the one right after them. Individual
  // events add South and West separately in the loop, which gives the order North, South, boards,
  // East, West.
  const std::string first_seat =
      m.individual ? Seat_Mark(For::Page, Seat_North, language).Text()
                   : Text_SelectLanguage(m.pair ? kText_SideNS : kText_Home, language);
  const std::string second_seat =
      m.individual ? Seat_Mark(For::Page, Seat_East, language).Text()
                   : Text_SelectLanguage(m.pair ? kText_SideEW : kText_Away, language);

  std::string header = "<td></td>";
  std::string seats = "<td></td>";
  for (int t = 1; t <= m.tables; ++t) {
    header += "<td " + span + " class='MoveSheet_0N'>" + Text_Fill(kText_TableNumber, language, {N(t + m.first_table - 1)}) +
              "</td>";
    // The first cell of each table has class MoveSheet and the others Y6, here and in the round
    // rows, so a new column has to follow the same pattern in both places.
    seats += "<td  class='MoveSheet'>" + first_seat + "</td>";
    if (m.individual) seats += "<td class='Y6'>" + Seat_Mark(For::Page, Seat_South, language).Text() + "</td>";
    seats += "<td class='Y6'>-</td>";
    seats += "<td class='Y6'>" + second_seat + "</td>";
    if (m.individual) seats += "<td class='Y6'>" + Seat_Mark(For::Page, Seat_West, language).Text() + "</td>";
  }

  std::string body;
  for (size_t r = 0; r < m.rounds.size(); ++r) {
    // The round named as every page names it ("第1轮", "Round 1").
    body += "<tr><td class='Y2'>" + Text_Fill(kText_RoundName, language, {N(static_cast<int>(r) + 1)}) + "</td>";
    for (const MovementEntry& e : m.rounds[r]) {
      body += "<td class='MoveSheet'>" + N(e.a) + "</td>";
      if (m.individual) body += "<td class='Y6'>" + N(e.b) + "</td>";
      body += "<td class='Y6'>" + BoardCellText(e) + "</td>";
      if (m.individual)
        body += "<td class='Y6'>" + N(e.c) + "</td><td class='Y6'>" + N(e.d) + "</td>";
      else
        body += "<td class='Y6'>" + N(e.b) + "</td>";
    }
    body += "</tr>\n";
  }

  // The heading and seat cells were gathered side by side in one loop without row tags, so they
  // get them here; the round rows bring their own.
  const std::string html = "<table class='FM' cellspacing='0px' cellpadding='6px'>\n<tr>" + header + "</tr><tr>" +
                           seats + "</tr>" + body + "</table>";
  return {board_groups, html};
}
