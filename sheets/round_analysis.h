#pragma once
// What the director reads after a round: the board contrast (every table's result of a board
// side by side) with the contract statistics and datum of a board, the director's log of the
// round, and the lines of the versus and table-direction sheets handed out before the next
// round. Rows are collected from the match (the caller holds the match mutex) and built into
// grid content here, without a window.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/bridge_deal.h"
#include "model/round_number.h"
#include "model/table_key.h"
#include "model/td_log.h"
#include "sheets/round_sheets.h"
#include "sheets/scorecard_records.h"
#include "sheets/sheet_classes.h"
#include "ui_kit/model/canvas.h"
#include "ui_kit/model/popup_menu_model.h"

class FieldOne_kk;
class GroupOne_kk;
class HistoryOne_newkk;
class TableOne_kk;

// ---------------------------------------------------------------- board contrast

// One table's result of one board.
class OneHistory_contrast : public Scorecard_OneBoard<Reader::Page> {
 public:
  int contract_code = 0;
  int board = 0;
  std::string board_text;
  std::string ns_score_text;
  std::string ew_score_text;
  std::string ns_players;
  std::string ew_players;
  int table = 0;  // negated for a closed-room result and for the paired table of type 59
  bool flag = false;
};
using ContrastRows = std::vector<OneHistory_contrast>;

// The row of one result, with the players of both sides as given.
OneHistory_contrast BoardContrast_MakeContrastRow(const HistoryOne_newkk& result, int table_number,
                                                  const std::string& ns_players, const std::string& ew_players,
                                                  int scoring_method, int game_type, int language);
// The rows of one table for one board: the open room; the closed room (negated table) for the
// team matches; the paired table's open room (negated table) for type 59.
void BoardContrast_AddContrastRows(ContrastRows& rows, const TableOne_kk& table, const TableOne_kk* paired,
                                   int negated_table, int board, const GroupOne_kk& section, int match_type,
                                   int scoring_method, int game_type, int language);

// What the round menu copies under the match mutex for the board contrast.
struct BoardContrast_Collected {
  // Event, section, and the round and session of a round-by-round type: what the titles start with.
  std::string place;
  ContrastRows rows;
  int match_type = 0;
  int game_type = 0;
  DealList_kk deals;
};
// The caller holds the match mutex and has recomputed the fields. The round-by-round types
// take the clicked session only, the others every session of the section.
BoardContrast_Collected BoardContrast_Collect(FieldOne_kk& field, const GroupOne_kk& section,
                                              const RSnum_kk& clicked, int language);

// The distinct boards of the rows, ascending.
std::vector<int> BoardContrast_BoardList(const ContrastRows& rows);

// ---------------------------------------------------------------- contract statistics

class ContractStat {
 public:
  struct Line {
    std::string declarer;
    std::string contract_result;
    int tables = 0;
    int ns_score = 0;
    int share = 0;  // tenths of a percent, after building
  };
  using LineMap = std::unordered_map<std::string, Line, Fnv1a_Hash>;

  explicit ContractStat(int board = 0) : board_(board) {}
  int Board() const { return board_; }
  int Datum() const { return datum_; }
  const LineMap& Lines() const { return lines_; }

  // No line for an empty contract; a repeated key counts one more table, its score stays.
  void AddContract(const std::string& contract, const std::string& declarer, const std::string& result,
                   int ns_score);
  // Datum (average of the tables, from 6 tables on without one highest and one lowest, to
  // tens toward zero) and each line's share.
  void Build();

 private:
  LineMap lines_;
  int datum_ = 0;
  int board_ = 0;
};
inline void ContractStat_AddContract(ContractStat& stat, const std::string& contract, const std::string& declarer,
                                     const std::string& result, int ns_score) {
  stat.AddContract(contract, declarer, result, ns_score);
}
inline void ContractStat_Build(ContractStat& stat) { stat.Build(); }
// 333 gives "33.3%".
std::string ContractStat_PercentText(int tenths);

// The board contrast of `board_num` (0 or below: every board) from the stored rows, titled
// after `place`; the statistics of the boards shown go to `stat`. A closed room's table shows
// its number with the room under it.
SheetGridContent BoardContrast_BuildContent(const std::string& place, int board_num, const ContrastRows& rows, int match_type, int language,
                                            ContractStat* stat);
// Board contrast menu ids.
enum BoardContrastMenuId : int {
  BoardContrastMenu_ContractStat = 2002,
  BoardContrastMenu_AllBoards = 2004,
  BoardContrastMenu_FirstBoard = 2012,
};
// Separator, 2002, 2004, the "Board num" caption (id 0) followed by one item per board.
void BoardContrast_AppendMenu(PopupMenu_Model& menu, int board_num, const std::vector<int>& boards, int language);
// The board of a board item; 0 for any other id.
int BoardContrast_MenuBoard(int id, const std::vector<int>& boards);

// "Open A Round 1 Contract statistics, board 5" after `place`; without the board part for board 0.
std::string ContractStat_Title(const std::string& place, int board_num, int language);
// Lines from the highest North-South score down; " (datum 170)" after the title when any.
SheetGridContent ContractStat_BuildContent(const std::string& title, const ContractStat& stat, int language);

// ---------------------------------------------------------------- drawing (0.01 mm)

inline constexpr const char* RoundAnalysis_TitleFace = "微软雅黑";
inline constexpr int BoardContrast_DiagramWiden = 800;
inline constexpr int ContractStat_TableLeft = 7900;
// The title at 90 % of the rectangle's height, left-aligned on one line, in RGB(0, 64, 64)
// on screen and paper alike; " (page)" after it when `page_count` is above 1.
void RoundAnalysis_DrawTitle(Canvas& dc, const Gdi_Rect& rect, const std::string& title, int page,
                             int page_count);
inline constexpr int ContractStat_DiagramWidth = 7200;
inline constexpr int ContractStat_DiagramHeight = 6200;
// What the board contrast's diagram leaves free above the table header.
inline constexpr int BoardContrast_ClearBelow = 100;
// The board contrast's diagram: in the subtitle band below the title, from the band's left
// widened 8 mm, as high as the band less 1 mm and as wide as the statistics box's proportions
// allow (never wider than the band).
Gdi_Rect BoardContrast_DiagramRect(const Gdi_Rect& title_rect, int subtitle_height);
// The statistics' diagram box: 72 x 62 mm, 1 mm right of and 12 mm below the top-left corner
// of the subtitle band, which is widened 8 mm to the left like the title.
Gdi_Rect ContractStat_DiagramBox(const Gdi_Rect& title_rect);
// The deal of a board from a deal list; an empty deal (board 0) when it has none.
DealList_kk::DealOne_kk RoundAnalysis_DealOf(const DealList_kk& deals, int board);

// ---------------------------------------------------------------- director's log

// Who made the change, in `language`: "TD clear" for the pads' clears, "TD cancel" for their
// cancels, "pad" for a pad's change to a complete result, "TD at pad" for the director's change
// there, "server" otherwise.
std::string LogTD_NameWord(int kind, int language);
// The log view's table column (headed kText_TableWord): the table's number with its room named
// where the match has two (`two_rooms`), the closed room always; empty for table 0 (an entry's
// score).
std::string LogTD_TableText(int table, bool two_rooms, int language);
// A heading of the log view clicked: the rows sorted by its column (the click's first value).
inline constexpr int LogTDClick_Sort = 1;
// The columns in their order.
enum LogTD_Column { LogTD_Time, LogTD_Name, LogTD_Operation, LogTD_Boards, LogTD_Table, LogTD_Columns };
// Every cell in `language`, the operation texts the server wrote included. Each heading sorts
// its column when clicked; the column sorted by (`sort_column`, none below 0) shows its
// direction after its heading.
SheetGridContent LogTD_BuildContent(const std::string& title, const Log_TD_list::EntryList& entries, bool two_rooms,
                                    int language, int sort_column = -1, bool descending = false);
// One entry's row of the log view, as LogTD_BuildContent builds it.
GridInfo_kk::Grid_RowInfo_kk LogTD_Row(const Log_TD_list::Log_TD_one& entry, bool two_rooms, int language);

// The log view's rows, made a page at a time from the entries it keeps: a log of many thousand
// entries held whole as rows took hundreds of megabytes, and measuring every row at each repaint
// held the window for minutes. Each page is measured with the few entries whose texts look the
// widest of their columns (by their characters, a Chinese one counting two), so every page is
// laid out alike while only a page's rows and those few are measured.
class LogTD_PagedRows {
 public:
  // Entries measured with every page, at most, for each column.
  static constexpr std::size_t WidestPerColumn = 3;

  // Keeps the entries in their order.
  void Set(Log_TD_list::EntryList entries, bool two_rooms, int language);
  // Forgets every entry, its memory freed.
  void Release();
  std::size_t Count() const { return entries_.size(); }
  // The entries measured with every page, by index in list order.
  const std::vector<std::size_t>& Widest() const { return widest_; }
  // The pages of `lines` rows (Grid_PageLines) the entries fill, 1 without entries.
  int PageCount(int lines) const;
  // The grid's rows become those of `page`, laid out, numbered and placed on their lines as
  // Grid_Paginate does; `with_widest`: after the rows of the widest entries (page 0: measured,
  // never drawn), which the drawing of the page drops again (DropWidest).
  void MakePage(GridInfo_kk& grid, int page, int lines, int area_width, int row_height, bool repeat_header,
                bool with_widest) const;
  // The grid's rows less those of the widest entries.
  void DropWidest(GridInfo_kk& grid) const;
  // The entries in the order of a column (LogTD_Column) as the view shows it, rows equal there
  // in the order they were kept; the time ascending gives that order back.
  void SortBy(int column, bool descending);
  const Log_TD_list::EntryList& Entries() const { return entries_; }

 private:
  void MeasureWidest();

  Log_TD_list::EntryList entries_;
  std::vector<std::size_t> kept_at_;  // each entry's place in the order it was kept
  std::vector<std::size_t> widest_;
  bool two_rooms_ = false;
  int language_ = 0;
};
// The sheet name after the round's place in the log view's title.
inline constexpr const char* kText_DirectorsLog = "裁判日志||Director's log||<其它>";

// ---------------------------------------------------------------- versus and table-direction sheets

// What the round menu copies under the match mutex for either sheet.
struct MatchSchedule_Collected {
  std::string field_name;
  int match_type = 0;
  std::vector<Recorder_VS_bySheet> versus;
  std::vector<Recorder_TableDirection> direction;
  bool one_section = false;
  TimeValue start;
  TimeValue end;
  std::string round_name;     // versus sheet: the round's custom name
  std::string round_session;  // direction sheet: the session's round/session text
};
// The caller holds the match mutex. `cursor` is the clicked round and session.
MatchSchedule_Collected MatchSchedule_Collect(const FieldOne_kk& field, const std::vector<int>& section_numbers,
                                              const RSnum_kk& cursor, bool last_round, int language);
// Titles, built after the mutex is released.
std::string VersusSheet_Title(const MatchSchedule_Collected& data, const RSnum_kk& cursor, int language);
std::string TableDirectionSheet_Title(const MatchSchedule_Collected& data, int language);

// The versus-sheet view's two fill operations; the view implements them.
class MatchSchedule_FillTarget {
 public:
  virtual ~MatchSchedule_FillTarget() = default;
  virtual void Fill_VersusSheet(const std::string& title, std::vector<Recorder_VS_bySheet> lines,
                                int match_type) = 0;
  virtual void Fill_TableDirection(const std::string& title, std::vector<Recorder_TableDirection> lines,
                                   int match_type) = 0;
};
