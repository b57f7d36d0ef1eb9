/*
 * Turns match results, the director's log and the seating into grid sheets with their titles, in
 * the language asked for. A board contrast is collected into flat rows first and its grid is built
 * from those rows alone; the same pass feeds the contract statistics, which need Build before
 * shares and datum can be read. A table number below zero stands for the second room of a match,
 * and a board number below 1 for all boards. The paged log keeps sorted entries and makes grid
 * rows just for the page wanted and for the widest texts. One collecting step serves both the
 * versus and the table-direction sheet.
 */
#include "sheets/round_analysis.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string_view>

#include "core/bridge_codes.h"
#include "core/core_texts.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_language_part.h"
#include "core/text_util.h"
#include "core/time_value.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_texts.h"
#include "model/section.h"
#include "model/section_queries.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"
#include "model/table_texts.h"
#include "sheets/sheet_texts.h"
#include "ui_kit/model/gdi_draw.h"

namespace {

using Cell = GridInfo_kk::Grid_CellInfo_kk;
using Row = GridInfo_kk::Grid_RowInfo_kk;

// Each text holds its Chinese, English and other-language parts between "||"; Text_SelectLanguage
// picks one, and a text with %1 goes through Text_Fill so that the number is put in.
constexpr const char* kText_ContrastBoard = "单副对比 第%1副||Board contrast, board %1||<其它>";
constexpr const char* kText_ContrastAll = "单副对比 (所有牌)||Board contrast, all boards||<其它>";
constexpr const char* kText_StatMenu = "定约统计||Contract statistics||<其它>";
constexpr const char* kText_AllBoardMenu = "所有牌副||All boards||<其它>";
constexpr const char* kText_BoardNumMenu = "牌号||Board number||<其它>";
constexpr const char* kText_StatTitleBoard = "定约统计 第%1副||Contract statistics, board %1||<其它>";
constexpr const char* kText_StatDatum = "(基准分 %1)||(datum %1)||<其它>";

// Team matches play both rooms of a table.
bool HasClosedRoom(int match_type) { return MatchType_IsTeamMatch(match_type); }

// The entry sitting at a side of the room, as the sheets name it.
std::string SideNames(const TableOne_kk& table, const GroupOne_kk& section, int match_type, bool north_south,
                      bool closed_room, int language) {
  // In an individual the partners are separate entries, found two seat values apart (first_seat
  // and first_seat + 2), and their names are joined. In other matches one entry holds the whole
  // side, so its first seat is enough. An entry the signup list doesn't know gives an empty name.
  const int first_seat = north_south ? Seat_North : Seat_East;
  if (MatchType_IsIndividual(match_type)) {
    auto seat = [&](int at) {
      return section.SignupList().NameOrNumber(table.Signup_atSeat(match_type, at, closed_room), match_type, language);
    };
    return StringList_Join({seat(first_seat), seat(first_seat + 2)}, kText_PlayersJoiner);
  }
  // The side prefix marks a Mitchell's lines, as on the table's own name texts; an East-West
  // team or Howell pair keeps its plain number.
  const SignupList_kk& list = section.SignupList();
  const SignupOne_kk* entry = list.FindEntry(table.Signup_atSeat(match_type, first_seat, closed_room));
  if (entry == nullptr) return {};
  return entry->NumberedName(For::Page, match_type, language).Text();
}

// Only header cells are given a real weight here; the body rows pass 0, since the template row
// decides how the columns share the width.
Cell TextCell(const std::string& text, float weight) { return GridInfo_kk::Grid_CellInfo_kk_byText(text, weight); }

Cell LeftCell(const std::string& text, float weight) {
  Cell cell = TextCell(text, weight);
  cell.Set_Alignment(DrawText_Left);
  return cell;
}

bool SameSide(int a, int b) { return Seat_IsNorthSouth(a) == Seat_IsNorthSouth(b); }

}  // namespace

// ---------------------------------------------------------------- board contrast

OneHistory_contrast BoardContrast_MakeContrastRow(const HistoryOne_newkk& result, int table_number,
                                                  const std::string& ns_players, const std::string& ew_players,
                                                  int scoring_method, int /*game_type*/, int language) {
  // One result becomes one self-contained row: names and texts are resolved here, so the sheet can
  // be rebuilt for another board without going back to the tables. The contract code is kept
  // beside the contract's text because rows are compared by code. A table_number below zero is
  // passed through as it is and gets its meaning in BoardContrast_BuildContent.
  OneHistory_contrast row;
  const ResultSheetText text = result.Result_Text_forSheet(scoring_method, language);
  row.Set_Declarer(Seat_IsValid(text.declarer) ? text.declarer : Seat_None);
  row.Set_Strain(text.strain);
  row.Set_Contract(PageText(text.contract));
  row.Set_Lead(PageText(text.lead));
  row.Set_Result(PageText(text.result));
  row.Set_NSScore(text.score);
  row.contract_code = result.Get_ContractCode();
  row.board = result.Get_BoardNum();
  row.board_text = std::to_string(row.board);
  row.ns_score_text = result.Score_Text(For::Page, true).Text();
  row.ew_score_text = result.Score_Text(For::Page, false).Text();
  row.ns_players = ns_players;
  row.ew_players = ew_players;
  row.table = table_number;
  return row;
}

// Adds up to two rows for a board at one table: the open room first, then its counterpart under
// the negated number. The counterpart is the table's own closed room in a team match, or the open
// room of the paired table at American Whist, where a match is spread over two tables.
void BoardContrast_AddContrastRows(ContrastRows& rows, const TableOne_kk& table, const TableOne_kk* paired,
                                   int negated_table, int board, const GroupOne_kk& section, int match_type,
                                   int scoring_method, int game_type, int language) {
  // A board not yet played, or entered but not done, adds no row, so a match half finished shows
  // the one room that has its result.
  auto add = [&](const TableOne_kk& at, int room, int number) {
    const HistoryOne_newkk* result = at.FindHistory_byBoard(board, room);
    if (result == nullptr || !result->Is_Done()) return;
    const bool closed = room == Room_Closed;
    rows.push_back(BoardContrast_MakeContrastRow(*result, number, SideNames(at, section, match_type, true, closed, language),
                                                 SideNames(at, section, match_type, false, closed, language), scoring_method,
                                                 game_type, language));
  };
  add(table, Room_Open, table.Get_TableNum());
  if (HasClosedRoom(match_type)) add(table, Room_Closed, negated_table);
  if (match_type == MatchType_TeamAmericanWhist && paired != nullptr) add(*paired, Room_Open, negated_table);
}

// Round-by-round matches are contrasted within the clicked round; the others take every session of
// the section together, since the same boards may be met in different rounds. Rows come out by
// board first, then by session and table.
BoardContrast_Collected BoardContrast_Collect(FieldOne_kk& field, const GroupOne_kk& section,
                                              const RSnum_kk& clicked, int language) {
  BoardContrast_Collected out;
  out.match_type = field.Get_MatchType();
  out.game_type = field.GameType();
  const int scoring_method = field.Get_ScoringMethod();
  const bool by_round = MatchType_IsRoundByRound(out.match_type);
  const SessionOne_kk* shown = by_round ? section.FindSession(clicked) : nullptr;
  out.place = SheetTitle_Compose(field.Get_FieldName(), section.Get_GroupName(),
                                 shown != nullptr ? shown->RoundSessionText(language) : std::string(), "");

  std::vector<const SessionOne_kk*> sessions;
  if (by_round) {
    if (const SessionOne_kk* session = section.FindSession(clicked)) sessions.push_back(session);
  } else {
    for (const auto& entry : section.Sessions()) sessions.push_back(entry.second.get());
  }
  // The set merges the boards met at several tables and hands them out in ascending order, which
  // becomes the order of the rows.
  std::set<int> boards;
  for (const SessionOne_kk* session : sessions)
    for (const auto& [number, table] : session->Tables())
      for (const auto& [board, result] : table->Room(Room_Open)) boards.insert(board);
  if (const DealList_kk* deals = field.DealList_forGroup(section.Get_GroupId(), clicked.Code())) out.deals = *deals;

  const bool individual_four = out.match_type == MatchType_IndividualSheet || out.match_type == MatchType_IndividualSwiss;
  for (int board : boards) {
    for (const SessionOne_kk* session : sessions) {
      for (const auto& [number, table_ptr] : session->Tables()) {
        const TableOne_kk& table = *table_ptr;
        // Entry number 0 is an empty seat. A table lacking a side is passed over, and the two
        // individual forms below need all four players.
        if (table.Get_SignupA() == 0 || table.Get_SignupB() == 0) continue;
        if (individual_four && (table.Get_SignupC() == 0 || table.Get_SignupD() == 0)) continue;
        if (out.match_type == MatchType_TeamAmericanWhist) {
          // Each American Whist match sits at two tables with A and B exchanged, and would be
          // collected twice. Only the table whose A is the smaller number goes on: with 5 v 8 at
          // table 3 and 8 v 5 at table 7, table 3 passes and finds 7 as its pair, giving rows
          // numbered 3 and -7. A table whose pair isn't found in the same session adds nothing.
          if (table.Get_SignupA() >= table.Get_SignupB()) continue;
          const TableOne_kk* paired = nullptr;
          for (const auto& [other_number, other] : session->Tables())
            if (other->Get_SignupA() == table.Get_SignupB() && other->Get_SignupB() == table.Get_SignupA())
              paired = other.get();
          if (paired == nullptr) continue;
          BoardContrast_AddContrastRows(out.rows, table, paired, -paired->Get_TableNum(), board, section,
                                        out.match_type, scoring_method, out.game_type, language);
        } else {
          BoardContrast_AddContrastRows(out.rows, table, nullptr, -table.Get_TableNum(), board, section,
                                        out.match_type, scoring_method, out.game_type, language);
        }
      }
    }
  }
  return out;
}

// The distinct boards in ascending order. The popup menu numbers its items by position in such a
// list, so BoardContrast_AppendMenu and BoardContrast_MenuBoard must be given the same one.
std::vector<int> BoardContrast_BoardList(const ContrastRows& rows) {
  std::set<int> boards;
  for (const OneHistory_contrast& row : rows) boards.insert(row.board);
  return {boards.begin(), boards.end()};
}

// A board_num of 1 or more shows that board alone, anything lower shows all. `stat` may be null;
// otherwise it receives the contracts of exactly the rows shown, so the statistics follow the same
// board filter as the sheet.
SheetGridContent BoardContrast_BuildContent(const std::string& place, int board_num, const ContrastRows& rows,
                                            int match_type, int language, ContractStat* stat) {
  SheetGridContent sheet;
  const std::string name = board_num >= 1 ? Text_Fill(kText_ContrastBoard, language, {std::to_string(board_num)})
                                          : Text_SelectLanguage(kText_ContrastAll, language);
  sheet.title = Utf8_ToWide(SheetTitle_Compose(place, "", "", name));

  // The last two columns hold the scores of the two sides. Where a match is between teams they are
  // headed home and away, elsewhere north-south and east-west.
  const bool home_away = HasClosedRoom(match_type) || match_type == MatchType_TeamAmericanWhist;
  Row& header = sheet.grid.TemplateRow();
  // The table's room under its number ("1" over "Closed") takes the room of a word; the names
  // beside it wrap, a club's thirty Chinese characters onto three lines.
  GridInfo_kk::AddCell(header, TextCell(Text_SelectLanguage("桌||Tbl||<其它>", language), 6));
  GridInfo_kk::AddCell(header, LeftCell(Text_SelectLanguage(kText_NSPlayers, language), 16));
  GridInfo_kk::AddCell(header, LeftCell(Text_SelectLanguage(kText_EWPlayers, language), 16));
  GridInfo_kk::AddCell(header, TextCell(Text_SelectLanguage(kText_BoardNoColumn, language), 4));
  GridInfo_kk::AddCell(header, TextCell(Text_SelectLanguage(kText_ContractColumn, language), 7));
  GridInfo_kk::AddCell(header, TextCell(Text_SelectLanguage(kText_LeadColumn, language), 4));
  GridInfo_kk::AddCell(header, TextCell(Text_SelectLanguage(kText_ResultColumn, language), 4));
  GridInfo_kk::AddCell(header, TextCell(Text_SelectLanguage(kText_SideNS, language), 4.6f));
  GridInfo_kk::AddCell(header, TextCell(Text_SelectLanguage(kText_SideEW, language), 4.6f));
  const std::string score_word = Text_SelectLanguage(kText_BoardScoreColumn, language);
  // The sides in the page's words: north-south and east-west, or home and away.
  for (const char* side : {home_away ? kText_HomeTeam : kText_SideNS, home_away ? kText_AwayTeam : kText_SideEW}) {
    Cell cell = TextCell(Text_SelectLanguage(side, language), 3.8f);
    cell.Set_SecondText(score_word);
    GridInfo_kk::AddCell(header, cell);
  }

  // Filled on the side while the rows are made, which keeps the two views in step.
  ContractStat built(board_num);
  for (int board : BoardContrast_BoardList(rows)) {
    if (board_num >= 1 && board != board_num) continue;
    for (const OneHistory_contrast& r : rows) {
      if (r.board != board) continue;
      const bool seat = Seat_IsValid(r.Get_Declarer());
      const std::string letter = seat ? Seat_Mark(For::Page, r.Get_Declarer(), language).Text() : std::string();
      // Called for every row shown, even one without a contract, which AddContract leaves out
      // itself. The declarer goes in as the page's seat letter, or empty when there is none, and
      // becomes part of the line's key.
      built.AddContract(r.Get_Contract().Text(), letter, r.Get_Result().Text(), r.Get_NSScore());
      Cell contract =
          TextCell(Seat_WithContract(For::Page, r.Get_Declarer(), r.Get_Contract().Text(), language).Text(), 0);
      // On a single board, a contract is marked when another table played the same contract code
      // from the other side: declared by North at one table and by East at another, both rows get
      // " *" and the red accent. North and South count as one side, so a mere change of hand
      // within the partnership marks nothing. With all boards shown the mark is left out.
      if (board_num >= 1 && seat) {
        const bool reversed = std::any_of(rows.begin(), rows.end(), [&](const OneHistory_contrast& other) {
          return &other != &r && other.board == board && other.contract_code == r.contract_code &&
                 Seat_IsValid(other.Get_Declarer()) && !SameSide(other.Get_Declarer(), r.Get_Declarer());
        });
        if (reversed) {
          contract.Set_Text(contract.Get_Text() + " *");
          contract.Set_ColourKind(CellColour_RedAccent);
        }
      }
      Row row;
      // The closed room keeps its table's number, with the room under it: "-3" read as a negative table.
      Cell table = TextCell(std::to_string(std::abs(r.table)), 0);
      // The sign has done its work once the room's name stands under the number: -7 is shown as 7
      // with the closed room below it. The paired table of an American Whist match comes through
      // here as well.
      if (r.table < 0) table.Set_SecondText(Text_SelectLanguage(kText_ClosedRoomName, language));
      GridInfo_kk::AddCell(row, table);
      GridInfo_kk::AddCell(row, LeftCell(r.ns_players, 0));
      GridInfo_kk::AddCell(row, LeftCell(r.ew_players, 0));
      GridInfo_kk::AddCell(row, TextCell(std::to_string(r.board), 0));
      GridInfo_kk::AddCell(row, contract);
      GridInfo_kk::AddCell(row, TextCell(r.Get_Lead().Text(), 0));
      GridInfo_kk::AddCell(row, TextCell(r.Get_Result().Text(), 0));
      // One signed score is split over two columns without its sign: 420 fills the north-south
      // column, -50 puts 50 in the east-west one. A score of 0 leaves both empty.
      GridInfo_kk::AddCell(row, TextCell(r.Get_NSScore() >= 1 ? std::to_string(r.Get_NSScore()) : "", 0));
      GridInfo_kk::AddCell(row, TextCell(r.Get_NSScore() < 0 ? std::to_string(-r.Get_NSScore()) : "", 0));
      GridInfo_kk::AddCell(row, TextCell(r.ns_score_text, 0));
      GridInfo_kk::AddCell(row, TextCell(r.ew_score_text, 0));
      sheet.grid.Rows().push_back(std::move(row));
    }
  }
  // Build has not run on these statistics; it must be called on them before their shares or datum
  // are read.
  if (stat != nullptr) *stat = std::move(built);
  return sheet;
}

void BoardContrast_AppendMenu(PopupMenu_Model& menu, int board_num, const std::vector<int>& boards, int language) {
  menu.AddSeparator();
  menu.AddItem(BoardContrastMenu_ContractStat, Text_SelectLanguage(kText_StatMenu, language));
  // A board_num that is not in the list, such as 0, means that no single board is shown, and then
  // the entry for all boards is the marked one.
  const bool shown = std::find(boards.begin(), boards.end(), board_num) != boards.end();
  menu.AddItem(BoardContrastMenu_AllBoards, Text_SelectLanguage(kText_AllBoardMenu, language), true, !shown);
  menu.BeginSubmenu(Text_SelectLanguage(kText_BoardNumMenu, language));
  // The item's id carries the position in `boards`, not the board number. With boards 3, 5 and 9,
  // board 5 gets BoardContrastMenu_FirstBoard + 1, and BoardContrast_MenuBoard turns that back
  // into 5.
  for (size_t k = 0; k < boards.size(); ++k)
    menu.AddItem(BoardContrastMenu_FirstBoard + static_cast<int>(k), std::to_string(boards[k]), true,
                 boards[k] == board_num);
  menu.EndSubmenu();
}

// The inverse of the numbering in BoardContrast_AppendMenu. An id outside the submenu gives 0,
// which BoardContrast_BuildContent would read as all boards, so a caller has to tell the other
// menu commands apart before using the answer as a board.
int BoardContrast_MenuBoard(int id, const std::vector<int>& boards) {
  const int k = id - BoardContrastMenu_FirstBoard;
  return k >= 0 && k < static_cast<int>(boards.size()) ? boards[k] : 0;
}

// ---------------------------------------------------------------- contract statistics

void ContractStat::AddContract(const std::string& contract, const std::string& declarer, const std::string& result,
                               int ns_score) {
  // Rows without a contract are not counted as tables, so they weigh neither in the shares nor in
  // the datum.
  if (contract.empty()) return;
  // Declarer, contract and result together make a line; the same contract with one trick more is a
  // line of its own. The score is stored when the line is first met, and each later table with
  // that key only raises the count.
  const std::string key = declarer + contract + result;
  auto [it, added] = lines_.try_emplace(key);
  if (added) {
    it->second.declarer = declarer;
    it->second.contract_result = contract + result;
    it->second.tables = 1;
    it->second.ns_score = ns_score;
  } else {
    ++it->second.tables;
  }
}

// Run once the last contract is added. It fills every line's share and the datum, and with no
// lines it returns early and leaves the datum as it was, which also keeps the divisions below from
// dividing by zero.
void ContractStat::Build() {
  int tables = 0;
  long long sum = 0;
  // These starting values work as long as each score lies between -9999 and 9999, well outside
  // what a bridge board can score.
  int highest = -9999;
  int lowest = 9999;
  for (const auto& [key, line] : lines_) {
    tables += line.tables;
    // A line stands for all its tables, so its score counts once for each of them. The highest and
    // lowest need no weight, as one table of each is dropped at most.
    sum += static_cast<long long>(line.ns_score) * line.tables;
    highest = std::max(highest, line.ns_score);
    lowest = std::min(lowest, line.ns_score);
  }
  if (tables == 0) return;
  // Below six tables the plain mean is used; from six on one highest and one lowest score are left
  // out. Take 620, 620, 650, 620, -100 and 170: the sum is 2580, without 650 and -100 it is 2030,
  // and over four tables that gives 507. The division by ten and back cuts it to a datum of 500.
  // Both steps cut towards zero, so -507 becomes -500.
  const long long average = tables < 6 ? sum / tables : (sum - highest - lowest) / (tables - 2);
  datum_ = static_cast<int>(average / 10 * 10);
  // Shares are whole tenths of a percent: 3 of 8 tables give 375, which ContractStat_PercentText
  // writes as 37.5%. The rest is cut off, so three equal lines show 33.3% each and don't add up to
  // 100%.
  for (auto& [key, line] : lines_) line.share = line.tables * 1000 / tables;
}

std::string ContractStat_PercentText(int tenths) {
  return std::to_string(tenths / 10) + "." + std::to_string(std::abs(tenths % 10)) + "%";
}

std::string ContractStat_Title(const std::string& place, int board_num, int language) {
  const std::string name = board_num < 1 ? Text_SelectLanguage(kText_StatMenu, language)
                                         : Text_Fill(kText_StatTitleBoard, language, {std::to_string(board_num)});
  return SheetTitle_Compose(place, "", "", name);
}

// Expects statistics on which Build has run, as it prints the shares and the datum without working
// them out. The title comes in ready made, and the datum is added to it only when there are lines.
SheetGridContent ContractStat_BuildContent(const std::string& title, const ContractStat& stat, int language) {
  SheetGridContent sheet;
  Row& header = sheet.grid.TemplateRow();
  GridInfo_kk::AddCell(header, TextCell(Text_SelectLanguage(kText_ContractColumn, language), 6));
  GridInfo_kk::AddCell(header, TextCell(Text_SelectLanguage(kText_SideNS, language), 4));
  GridInfo_kk::AddCell(header, TextCell(Text_SelectLanguage(kText_SideEW, language), 4));
  GridInfo_kk::AddCell(header, TextCell(Text_SelectLanguage("桌数||Table||<其它>", language), 4));
  GridInfo_kk::AddCell(header, TextCell("%", 4));

  // The score leads the key, so walking the map backwards lists the best results for north-south
  // first. The text behind it keeps lines with equal scores apart; on the score alone one would
  // replace the other.
  std::map<std::string, const ContractStat::Line*> ordered;
  for (const auto& [key, line] : stat.Lines())
    ordered[SortKey_FromInt(line.ns_score) + SortKey_FromText(line.declarer + " " + line.contract_result, 30)] = &line;
  for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
    const ContractStat::Line& line = *it->second;
    Row row;
    GridInfo_kk::AddCell(row, TextCell(line.declarer + " " + line.contract_result, 0));
    // Unlike in the board contrast, a score of 0 is printed here, in the north-south column.
    GridInfo_kk::AddCell(row, TextCell(line.ns_score >= 0 ? std::to_string(line.ns_score) : "", 0));
    GridInfo_kk::AddCell(row, TextCell(line.ns_score < 0 ? std::to_string(-line.ns_score) : "", 0));
    GridInfo_kk::AddCell(row, TextCell(std::to_string(line.tables), 0));
    GridInfo_kk::AddCell(row, TextCell(ContractStat_PercentText(line.share), 0));
    sheet.grid.Rows().push_back(std::move(row));
  }
  std::string full = title;
  if (!stat.Lines().empty()) full += " " + Text_Fill(kText_StatDatum, language, {std::to_string(stat.Datum())});
  sheet.title = Utf8_ToWide(full);
  return sheet;
}

// ---------------------------------------------------------------- drawing

void RoundAnalysis_DrawTitle(Canvas& dc, const Gdi_Rect& rect, const std::string& title, int page,
                             int page_count) {
  // A band without height has no room for a font, so nothing is drawn and the canvas is left
  // untouched.
  if (rect.Height() <= 0) return;
  std::string text = title;
  // The page number appears only when there are several pages, so a sheet of one page keeps its
  // plain title.
  if (page_count > 1) text += " (" + std::to_string(page) + ")";
  const ColorRef old_color = dc.SetTextColor(Color_Rgb(0, 64, 64));
  // Nine tenths of the band's height is the size the fitting starts from.
  const int height = rect.Height() * 90 / 100;
  const Gdi_FontSpec old_font = dc.SelectFont(Gdi_FontSpec(height, RoundAnalysis_TitleFace));
  // Event, section, round and sheet together may outrun the band: the font shrinks, the title stays whole.
  Gdi_DrawTextFit(DrawText_Left | DrawText_SingleLine | DrawText_VCenter | DrawText_NoClip, dc, text, rect,
                  RoundAnalysis_TitleFace, false);
  // Font and text colour belong to the canvas, which is shared with whatever is drawn next, so
  // both are put back as they were found.
  dc.SelectFont(old_font);
  dc.SetTextColor(old_color);
}

Gdi_Rect BoardContrast_DiagramRect(const Gdi_Rect& title_rect, int subtitle_height) {
  // The band is several times wider than high, and the diagram's compass grows with its width:
  // stretched across the band it ran into the title and the table header. It keeps the
  // statistics box's proportions instead, and stays clear of the header below.
  const int left = title_rect.left - BoardContrast_DiagramWiden;
  // A subtitle band lower than the clearance would give a negative height and a rectangle turned
  // upside down; at 0 the diagram merely has no area.
  const int height = std::max(0, subtitle_height - BoardContrast_ClearBelow);
  // The width follows from the height in the proportions of the statistics box and is capped at
  // the title's right edge. Multiplying before dividing matters: in whole numbers, dividing the
  // two sizes first would lose the fraction of the ratio.
  const int width = std::min(title_rect.right - left, height * ContractStat_DiagramWidth / ContractStat_DiagramHeight);
  return {left, title_rect.bottom, left + width, title_rect.bottom + height};
}

// The box has a fixed size and takes only its position from the title, so it doesn't shrink with
// the band as BoardContrast_DiagramRect does.
Gdi_Rect ContractStat_DiagramBox(const Gdi_Rect& title_rect) {
  // The band is widened to the left as the title is, which keeps the box clear of the table.
  const int left = title_rect.left - BoardContrast_DiagramWiden + 100;
  const int top = title_rect.bottom + 1200;
  return {left, top, left + ContractStat_DiagramWidth, top + ContractStat_DiagramHeight};
}

// The board number of the deal found is checked against the one asked for, so the caller gets
// either that very deal or an empty one, and never another board's cards.
DealList_kk::DealOne_kk RoundAnalysis_DealOf(const DealList_kk& deals, int board) {
  DealList_kk::DealOne_kk deal = deals.FindByBoard(board);
  if (deal.GetBoardNumber() != board) return {};
  return deal;
}

// ---------------------------------------------------------------- director's log

namespace {
// Who made the change, as the Name column says it.
constexpr const char* kText_TDAtPad = "裁判在平板||TD at pad||<其它>";
constexpr const char* kText_LogByPad = "平板||pad||<其它>";
constexpr const char* kText_LogTDClear = "裁判清除||TD clear||<其它>";
constexpr const char* kText_LogTDCancel = "裁判取消||TD cancel||<其它>";
constexpr const char* kText_LogByServer = "服务器||server||<其它>";
constexpr const char* kText_LogNameHeader = "操作人||Name||<其它>";
}  // namespace

std::string LogTD_NameWord(int kind, int language) {
  // The pads' director notes write 8 for a cleared board and 4 for a cancelled one.
  const char* word = kText_LogByServer;
  // The word starts as the server's, so a kind that matches none of these tests is shown as the
  // server's doing. The kinds exclude each other, and the order of the tests makes no difference.
  if (kind == TDLog_PadClear) word = kText_LogTDClear;
  if (kind == TDLog_PadCancel) word = kText_LogTDCancel;
  if (kind == TDLog_PadChange) word = kText_LogByPad;
  if (kind == TDLog_PadDirectorChange) word = kText_TDAtPad;
  return Text_SelectLanguage(word, language);
}

// The sign picks the room and the rest is the number: -3 gives 3 with the closed room's name
// whether or not two_rooms is set, while 3 gets the open room's name only when it is. The negation
// is done in long long because the lowest int has no positive counterpart.
std::string LogTD_TableText(int table, bool two_rooms, int language) {
  if (table == 0) return {};  // an entry's score, at no table
  const std::string number = std::to_string(table < 0 ? -static_cast<long long>(table) : table);
  if (table < 0) return number + " " + Text_SelectLanguage(kText_ClosedRoomName, language);
  // Beside the closed rooms of a team match the open room is named too.
  return two_rooms ? number + " " + Text_SelectLanguage(kText_OpenRoomName, language) : number;
}

// Makes a row for every entry in the order given. It doesn't sort: sort_column and descending only
// place the arrow, so the entries must already be in that order. A sort_column that is no column
// leaves all headings plain.
SheetGridContent LogTD_BuildContent(const std::string& title, const Log_TD_list::EntryList& entries, bool two_rooms,
                                    int language, int sort_column, bool descending) {
  SheetGridContent sheet;
  Row& header = sheet.grid.TemplateRow();
  // The operation is the longest text of a row (a pad's change names both results, a director's
  // note is his own words): it gets the room the board number and the words around it leave.
  GridInfo_kk::AddCell(header, TextCell(Text_SelectLanguage(kText_TimeLabel, language), 5));
  GridInfo_kk::AddCell(header, TextCell(Text_SelectLanguage(kText_LogNameHeader, language), 3));
  GridInfo_kk::AddCell(header, TextCell(Text_SelectLanguage("操作||Operation||<其它>", language), 8));
  GridInfo_kk::AddCell(header, TextCell(Text_SelectLanguage(kText_BoardsLabel, language), 2));
  GridInfo_kk::AddCell(header, TextCell(Text_SelectLanguage(kText_TableWord, language), 2));
  // Each heading sorts its column when clicked; the column sorted by says which way.
  for (int c = 0; c < static_cast<int>(header.Cells().size()); ++c) {
    Cell& cell = header.Cells()[static_cast<std::size_t>(c)];
    cell.Click().Set_ID(LogTDClick_Sort);
    // The column's position travels with the click, so whoever handles it knows which heading was
    // hit without looking at its text.
    cell.Click().Set_First(c);
    if (c == sort_column) cell.Set_Text(cell.Get_Text() + (descending ? " ▼" : " ▲"));
  }
  sheet.grid.Rows().reserve(entries.size());
  for (const Log_TD_list::Log_TD_one& entry : entries) sheet.grid.Rows().push_back(LogTD_Row(entry, two_rooms, language));
  sheet.title = Utf8_ToWide(title);
  return sheet;
}

// The cells must come in the order of the headings in LogTD_BuildContent, since a cell belongs to
// its column by position alone. The full sheet and MakePage both take their rows from here, which
// keeps them alike.
Row LogTD_Row(const Log_TD_list::Log_TD_one& entry, bool two_rooms, int language) {
  Row row;
  row.Cells().reserve(5);
  GridInfo_kk::AddCell(row, TextCell(Time_ToDateHourMinute(entry.Get_LogTime()), 0));
  GridInfo_kk::AddCell(row, TextCell(LogTD_NameWord(entry.Get_LogKind(), language), 0));
  GridInfo_kk::AddCell(row, TextCell(entry.Text(language), 0));
  GridInfo_kk::AddCell(row, TextCell(entry.Get_LogBoards(), 0));
  GridInfo_kk::AddCell(row, TextCell(LogTD_TableText(entry.Get_LogTableNum(), two_rooms, language), 0));
  return row;
}

namespace {

// A text's width as its characters tell it, without a font: a Chinese (or any non-ASCII)
// character counts two, any other one.
std::size_t LookedWidth(std::string_view text) {
  std::size_t width = 0;
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    // In UTF-8 the bytes from 0x80 to 0xBF only continue a character, so they fall through both
    // tests. "3 平板" is eight bytes long and measures 6: one each for the digit and the space, two
    // for each Chinese character.
    if (byte < 0x80)
      width += 1;
    else if (byte >= 0xC0)
      width += 2;  // the first byte of a character; its other bytes count nothing
  }
  return width;
}

// The width of the operation an entry shows in `language`. A text the server wrote is measured
// in its part of the stored text, never copied out of it: a copy of each text of a long log cost
// as much as sorting it.
std::size_t ShownWidth(const Log_TD_list::Log_TD_one& entry, int language) {
  if (!TDLog_KindIsServerText(entry.Get_LogKind())) return LookedWidth(entry.Text(language));
  const std::string stored = entry.Get_LogText();
  return stored.empty() ? 0 : LookedWidth(Text_LanguagePart(stored, language));
}

// The `most` widest texts of a column so far, widest first; the earlier entry first among equals.
class WidestOfColumn {
 public:
  // `most` must be at least 1: a full list is asked for its last element, and with 0 an empty list
  // would count as full.
  explicit WidestOfColumn(std::size_t most) : most_(most) {}
  void Offer(std::size_t index, std::size_t width) {
    // Once the list is full, a width that only equals the narrowest kept one is turned away, so
    // the earlier entry stays. Keeping two out of the widths 5, 9, 9 and 7 first holds 9 and 5,
    // then the second 9 pushes out the 5, and 7 is refused. Most entries of a long log end at this
    // test without touching the list.
    if (kept_.size() == most_ && width <= kept_.back().second) return;
    auto at = kept_.begin();
    while (at != kept_.end() && at->second >= width) ++at;
    kept_.insert(at, {index, width});
    if (kept_.size() > most_) kept_.pop_back();
  }
  const std::vector<std::pair<std::size_t, std::size_t>>& Kept() const { return kept_; }

 private:
  std::size_t most_;
  std::vector<std::pair<std::size_t, std::size_t>> kept_;
};

}  // namespace

// Takes over the entries and remembers the position each came in at. Those positions are what
// SortBy falls back on between equals, however often the log is sorted afterwards.
void LogTD_PagedRows::Set(Log_TD_list::EntryList entries, bool two_rooms, int language) {
  entries_ = std::move(entries);
  two_rooms_ = two_rooms;
  language_ = language;
  kept_at_.resize(entries_.size());
  for (std::size_t i = 0; i < kept_at_.size(); ++i) kept_at_[i] = i;
  MeasureWidest();
}

// Sorts a list of indices and moves the entries once at the end, so no entry is shifted about
// while comparing. `column` picks the key; the time serves for any value not named in the switch.
void LogTD_PagedRows::SortBy(int column, bool descending) {
  std::vector<std::size_t> order(entries_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Each entry's key as its column shows it, made once.
  std::vector<std::pair<long long, std::string>> keys(entries_.size());
  // The boards by their numbers in the order written: "2" before "10", "1~8" between "1" and "2".
  std::vector<std::vector<int>> board_keys(column == LogTD_Boards ? entries_.size() : 0);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Log_TD_list::Log_TD_one& e = entries_[i];
    switch (column) {
      case LogTD_Name: keys[i].second = LogTD_NameWord(e.Get_LogKind(), language_); break;
      case LogTD_Operation: keys[i].second = e.Text(language_); break;
      case LogTD_Boards: board_keys[i] = e.BoardNumbers(); break;
      case LogTD_Table: {
        // By number, the open room before the closed one.
        const long long table = e.Get_LogTableNum();
        // Doubling the number leaves room for the closed room right behind its open one: table 3
        // gives 6, its closed room 7 and table 4 gives 8. An entry at no table gives 0 and comes
        // before them all.
        keys[i].first = (table < 0 ? -table : table) * 2 + (table < 0 ? 1 : 0);
        break;
      }
      default: keys[i].first = e.Get_LogTime(); break;
    }
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    // board_keys stays empty for the other columns, and its elements may be read only after this
    // test.
    if (!board_keys.empty() && board_keys[a] != board_keys[b])
      return descending ? board_keys[b] < board_keys[a] : board_keys[a] < board_keys[b];
    if (keys[a] != keys[b]) return descending ? keys[b] < keys[a] : keys[a] < keys[b];
    // Equal entries keep the order they arrived in, in both directions: descending exchanges the
    // operands above instead of reversing the result. As arrival positions are all different, the
    // outcome doesn't depend on how the log was sorted before.
    return kept_at_[a] < kept_at_[b];
  });
  Log_TD_list::EntryList sorted;
  sorted.reserve(entries_.size());
  std::vector<std::size_t> kept_at;
  kept_at.reserve(entries_.size());
  for (const std::size_t i : order) {
    // Each index occurs exactly once in `order`, so every entry is moved from once. kept_at_ has
    // to be rearranged in the same step, or the arrival positions would belong to other entries.
    sorted.push_back(std::move(entries_[i]));
    kept_at.push_back(kept_at_[i]);
  }
  entries_ = std::move(sorted);
  kept_at_ = std::move(kept_at);
  // The widest texts are kept as positions in entries_, and those have just changed.
  MeasureWidest();
}

// Picks a small set of entries whose texts are the widest of their columns, judged without a font.
// At most WidestPerColumn entries come from each of the five columns, however long the log is.
void LogTD_PagedRows::MeasureWidest() {
  const int language = language_;
  const bool two_rooms = two_rooms_;
  widest_.clear();
  // The time column's texts are all of one form: its first entries stand for it.
  enum { NameColumn, OperationColumn, BoardsColumn, TableColumn, Columns };
  std::vector<WidestOfColumn> columns(Columns, WidestOfColumn(WidestPerColumn));
  // The name word depends on the kind alone and the table text on the table number, so each
  // different one is made and measured once and looked up for all other entries.
  std::unordered_map<int, std::size_t> name_widths;
  std::unordered_map<int, std::size_t> table_widths;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Log_TD_list::Log_TD_one& entry = entries_[i];
    const int kind = entry.Get_LogKind();
    auto name = name_widths.find(kind);
    if (name == name_widths.end()) name = name_widths.emplace(kind, LookedWidth(LogTD_NameWord(kind, language))).first;
    const int table = entry.Get_LogTableNum();
    auto room = table_widths.find(table);
    if (room == table_widths.end())
      room = table_widths.emplace(table, LookedWidth(LogTD_TableText(table, two_rooms, language))).first;
    columns[NameColumn].Offer(i, name->second);
    columns[OperationColumn].Offer(i, ShownWidth(entry, language));
    columns[BoardsColumn].Offer(i, LookedWidth(entry.Get_LogBoards()));
    columns[TableColumn].Offer(i, room->second);
  }
  for (std::size_t i = 0; i < entries_.size() && i < WidestPerColumn; ++i) widest_.push_back(i);
  for (const WidestOfColumn& column : columns)
    for (const auto& [index, width] : column.Kept()) widest_.push_back(index);
  // The same entry may be among the widest of several columns. Sorting comes first because
  // std::unique only drops neighbours that are equal.
  std::sort(widest_.begin(), widest_.end());
  widest_.erase(std::unique(widest_.begin(), widest_.end()), widest_.end());
}

// Swapping with empty temporaries gives the memory back, where clear() would keep the capacity.
// Afterwards PageCount answers 1 and MakePage makes no rows until Set is called again.
void LogTD_PagedRows::Release() {
  Log_TD_list::EntryList().swap(entries_);
  std::vector<std::size_t>().swap(kept_at_);
  std::vector<std::size_t>().swap(widest_);
}

// Rounds up: 41 entries at 20 lines give (41 + 19) / 20 = 3 pages. An empty log still has one
// page, as does a line count below 1, which would otherwise end in a division by zero.
int LogTD_PagedRows::PageCount(int lines) const {
  if (entries_.empty() || lines < 1) return 1;
  return static_cast<int>((entries_.size() + static_cast<std::size_t>(lines) - 1) / static_cast<std::size_t>(lines));
}

// Takes out the rows MakePage added with page 0 and leaves the rows of the real page in their
// order.
void LogTD_PagedRows::DropWidest(GridInfo_kk& grid) const {
  std::vector<Row>& rows = grid.Rows();
  rows.erase(std::remove_if(rows.begin(), rows.end(), [](const Row& row) { return row.Get_Page() == 0; }), rows.end());
}

// Replaces all rows of the grid with those of one page, laid out by the grid's template row, which
// must therefore be ready before the call. Pages count from 1.
void LogTD_PagedRows::MakePage(GridInfo_kk& grid, int page, int lines, int area_width, int row_height,
                               bool repeat_header, bool with_widest) const {
  std::vector<Row>& rows = grid.Rows();
  rows.clear();
  const Row& templ = grid.TemplateRow();
  // These rows let the columns be judged by the log's longest texts although only one page of it
  // is made. They all lie at the top with page 0, a number no real page has, and DropWidest finds
  // them by it.
  for (const std::size_t index : with_widest ? Widest() : std::vector<std::size_t>()) {
    Row row = LogTD_Row(entries_[index], two_rooms_, language_);
    GridInfo_kk::Layout(row, {0, 0, area_width, row_height}, templ);
    row.Set_Page(0);
    row.Set_Sequence(0);
    row.Set_Line(0);
    rows.push_back(std::move(row));
  }
  if (page < 1 || lines < 1) return;
  // With 41 entries and 20 lines, page 3 starts at index 40 and ends at 41, so it has a single
  // row. A page past the end starts beyond `last`, and the loop adds nothing.
  const std::size_t first = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(lines);
  const std::size_t last = std::min(entries_.size(), first + static_cast<std::size_t>(lines));
  for (std::size_t i = first; i < last; ++i) {
    Row row = LogTD_Row(entries_[i], two_rooms_, language_);
    const int line = static_cast<int>(i - first) + (repeat_header ? 1 : 0);
    GridInfo_kk::Layout(row, {0, line * row_height, area_width, line * row_height + row_height}, templ);
    row.Set_Page(page);
    row.Set_Sequence(static_cast<int>(i) + 1);
    row.Set_Line(line);
    rows.push_back(std::move(row));
  }
}

// ---------------------------------------------------------------- versus and table-direction sheets

MatchSchedule_Collected MatchSchedule_Collect(const FieldOne_kk& field, const std::vector<int>& section_numbers,
                                              const RSnum_kk& cursor, bool last_round, int language) {
  // Makes both sheets' lines in one pass: a versus line for each table and a direction line for
  // each entry seated there. Sections that aren't found, or that have no such session, are passed
  // over without a trace.
  MatchSchedule_Collected out;
  out.match_type = field.Get_MatchType();
  out.field_name = field.Get_FieldName();
  // Counts the sections asked for, not those found. Only a single section gives its start and end
  // times, since several could differ and the title has room for one time.
  out.one_section = section_numbers.size() == 1;
  const bool individual = MatchType_IsIndividual(out.match_type);
  const int seats = individual ? 4 : 2;
  for (int number : section_numbers) {
    const GroupOne_kk* section = field.FindGroup_byId(number);
    if (section == nullptr) continue;
    const SessionOne_kk* session = last_round ? section->LastSession() : section->FindSession(cursor);
    if (session == nullptr) continue;
    if (out.one_section) {
      session->Get_StartTime(out.start);
      session->Get_EndTime(out.end);
    }
    const std::string section_name = section->Get_GroupName();
    for (const auto& [table_number, table_ptr] : session->Tables()) {
      const TableOne_kk& table = *table_ptr;
      const int signups[4] = {table.Get_SignupA(), table.Get_SignupB(), table.Get_SignupC(), table.Get_SignupD()};
      Recorder_VS_bySheet line;
      line.section_name = section_name;
      line.table = table.Get_TableNum();
      line.table_text = std::to_string(line.table);
      line.board_text = "(" + table.Board_ListText(language) + ")";
      // The pointers let one loop fill the a to d members by seat number. They point into `line`,
      // so they are good only within this turn of the loop.
      int* numbers[4] = {&line.entry_a, &line.entry_b, &line.entry_c, &line.entry_d};
      std::string* names[4] = {&line.entry_a_name, &line.entry_b_name, &line.entry_c_name, &line.entry_d_name};
      bool complete = true;
      for (int seat = 0; seat < seats; ++seat) {
        // One empty seat makes the whole table incomplete. For pairs or teams only the first two
        // signups are looked at.
        if (signups[seat] == 0) complete = false;
        if (const SignupOne_kk* entry = section->SignupList().FindEntry(signups[seat])) {
          *numbers[seat] = signups[seat];
          *names[seat] = entry->DisplayName(For::Page, out.match_type).Text();
        }
      }
      // The line is copied, not moved, because the loop below still reads its names through the
      // pointers.
      out.versus.push_back(line);
      for (int seat = 0; seat < seats; ++seat) {
        // An entry at an incomplete table is sent to table 0: if pair 5 has no opponents at table
        // 9, its versus line still says 9 while its direction line says 0. Empty seats, and
        // numbers the signup list doesn't know, get no direction line at all.
        if (*numbers[seat] == 0) continue;
        out.direction.push_back(
            {*numbers[seat], *names[seat], complete ? line.table : 0, section_name, seat});
      }
    }
    // Each section found overwrites these, so with several sections the last one's texts remain.
    out.round_name = session->RoundName();
    out.round_session = session->RoundSessionText(language);
  }
  return out;
}

namespace {

// The parts of a title the two schedule sheets have in common; the round's text is passed beside
// them because each sheet gets it from elsewhere.
struct ScheduleTitlePieces {
  std::string field_name;
  std::string section;
  std::string time;
};

template <typename Line>
std::string CommonSectionName(const std::vector<Line>& lines) {
  // A section is named in the title only when every line belongs to it. Lines from two sections,
  // or no lines at all, give an empty name.
  if (lines.empty()) return {};
  for (const Line& line : lines)
    if (line.section_name != lines.front().section_name) return {};
  return lines.front().section_name;
}

template <typename Line>
ScheduleTitlePieces TitlePieces(const MatchSchedule_Collected& data, const std::vector<Line>& lines) {
  ScheduleTitlePieces pieces;
  pieces.field_name = data.field_name;
  pieces.section = CommonSectionName(lines);
  // The time is left out when several sections were asked for or when the session has no time span
  // set.
  if (data.one_section && TimeSpan_IsSet(data.start, data.end))
    pieces.time = "(" + TimeRange_Text(data.start, data.end, false) + ")";
  return pieces;
}

// Event, section, round and session with its time, then the sheet.
std::string ScheduleTitle(const ScheduleTitlePieces& p, const std::string& round_session, const char* sheet,
                          int language) {
  // The space goes in together with the time, so a round without one has no blank at its end.
  return SheetTitle_Compose(p.field_name, p.section, round_session + (p.time.empty() ? "" : " " + p.time),
                            Text_SelectLanguage(sheet, language));
}

}  // namespace

std::string VersusSheet_Title(const MatchSchedule_Collected& data, const RSnum_kk& cursor, int language) {
  // The round is worded from the cursor and the round's name here, while the table-direction title
  // uses the text the session gave during collecting.
  return ScheduleTitle(TitlePieces(data, data.versus), RoundSession_DisplayName(language, cursor, data.round_name),
                       kText_MatchScheduleSheet, language);
}

std::string TableDirectionSheet_Title(const MatchSchedule_Collected& data, int language) {
  return ScheduleTitle(TitlePieces(data, data.direction), data.round_session, kText_TableDirectionSheet, language);
}
