#pragma once
// The contract-and-result entry window without its widget, part one: cell codes and texts,
// the geometry as pure functions of the screen height, the client size and the language,
// the keys by which the window finds its results again, and the rules of which cells fit a
// result. Everything here reads the match only through arguments; callers hold the mutex.
#include <string>
#include <vector>

#include "model/round_number.h"
#include "ui_kit/model/gdi_types.h"
#include "ui_kit/model/window_menu_texts.h"

class FieldList_kk;
class GroupOne_kk;
class HistoryOne_newkk;
class TableOne_kk;

// --- cell codes ---
inline constexpr int InputContract_RowLimit = 5000;  // below: a row index
inline constexpr int CellCode_North = 10000;         // 10000..10003 declarer seats
inline constexpr int CellCode_CallBase = 10100;      // + call code: bids 10132..10166
inline constexpr int CellCode_Pass = 10167;
inline constexpr int CellCode_Cancel = 10170;
inline constexpr int CellCode_Double = 10200;
inline constexpr int CellCode_Redouble = 10201;
inline constexpr int CellCode_ResultBase = 10300;  // + tricks: 10287..10306
inline constexpr int CellCode_AdjustNS = 20101;
inline constexpr int CellCode_AdjustEW = 20102;
inline constexpr int CellCode_PresetNS = 20103;
inline constexpr int CellCode_PresetEW = 20104;

// Ids of the window menu.
enum InputContract_MenuId : int {
  InputContract_Menu_TestFill = 2001,
  InputContract_Menu_Clear = 2005,
  InputContract_Menu_Close = 2009,
};
// The preset adjustments' menu ids are 5000 + the value in hundredths.
inline constexpr int InputContract_PresetBase = 5000;

inline constexpr const char* kText_InputContractAdjustAsk =
    "请输入调整分数||Please enter the adjustment score (session)(cn:请输入调整分数)||<其它>";
// Said under the adjustment's question: %1 the side, %2 the board's unit ("%", "IMP").
inline constexpr const char* kText_InputContractAdjustNote =
    "%1的调整分, 单位 %2, 加在这副牌的得分上 (取消的牌只计调整分). 空白则去掉调整分.||%1's adjustment, in %2, "
    "added to the board's score (a cancelled board scores the adjustment alone). Empty takes the adjustment "
    "away.||<其它>";
inline constexpr const char* kText_InputContractTestFill =
    "(测试用)随机填充空的记录||(Test)Randomly fill in empty records(cn:[测试用]随机填充空的记录)||<其它>";
inline constexpr const char* kText_InputContractClear =
    "清除常规录入定约||Clear normal contract[cn:清除常规录入定约]||<其它>";
// The clearing of a complete result in the director's log ("%1" the result it held): for the
// pads to enter again, or the director's own where the pads cannot come back to it.
inline constexpr const char* kText_InputContractClearedForPads =
    "清除成绩, 由录分器重新录入: %1||Cleared for the pad to enter again: %1||<其它>";
inline constexpr const char* kText_InputContractCleared = "清除成绩: %1||Cleared: %1||<其它>";
// The same when the director's adjustment outlives the result ("%2" what the board holds now).
inline constexpr const char* kText_InputContractClearedForPadsKept =
    "清除成绩, 由录分器重新录入: %1; 现为: %2||Cleared for the pad to enter again: %1; now: %2||<其它>";
inline constexpr const char* kText_InputContractClearedKept = "清除成绩: %1; 现为: %2||Cleared: %1; now: %2||<其它>";
// Asked before a click takes away the result of a board ("%1") whose pad had finished its room:
// the clearing calls the pad back to the board, as the menu's clearing does.
inline constexpr const char* kText_InputContractClickClearAsk =
    "第%1副牌本桌已录完. 这一下会清除它的成绩, 录分器将回到这副牌重新录入. 清除吗?||Board %1 is finished at this "
    "table. This click clears its result, and the pad is called back to enter it again. Clear it?||<其它>";
// Asked before a click takes away what the four pads of the table bid or made on board "%1":
// the clearing voids the board on the four pads, as the menu's clearing does.
inline constexpr const char* kText_InputContractClickClearFourPadsAsk =
    "第%1副牌由本桌四个平板叫牌和打牌. 这一下会清除它, 四个平板将重新叫牌和打牌. 清除吗?||Board %1 is bid and "
    "played on this table's four pads. This click clears it, and the four pads bid and play it again. Clear "
    "it?||<其它>";
// Asked before a board is cleared whose table's pad has gone on and cannot come back to it.
inline constexpr const char* kText_InputContractClearAsk =
    "这张桌的录分器已进入以后的轮次, 不会再回到这副牌. 仍要清除, 并在本窗口录入这副牌吗?||The pad of this table "
    "is in a later round and will not go back to this board. Clear it all the same, to enter it in this "
    "window?||<其它>";
inline constexpr const char* kText_InputContractTestAsk =
    "只在测试时使用，正式比赛不要使用.||Use only when testing; never in an official competition.(cn:"
    "只在测试时使用，正式比赛不要使用)||<其它>";
// Asked before a click changes a board whose result the pads confirmed, and before an adjustment
// changes a played board whoever entered it: %1 the table, %2 the board, %3 what it holds, %4
// what it will hold.
inline constexpr const char* kText_InputContractAdjustOverPadsAsk =
    "%1桌第%2副牌由录分器确认: %3. 改为 %4 吗?||Board %2 of table %1 as the pads confirmed it: %3. Replace that "
    "with %4?||<其它>";
// The same question over a result the director entered or corrected.
inline constexpr const char* kText_InputContractAdjustAskDirectors =
    "%1桌第%2副牌: %3. 改为 %4 吗?||Board %2 of table %1: %3. Replace that with %4?||<其它>";
// Told when the board a question asked about was changed by its pad before the answer.
inline constexpr const char* kText_InputContractChangedMeanwhile =
    "询问期间录分器改动了这副牌, 所以没有做任何修改. 请看过新的成绩后再决定.||"
    "The pad changed this board while you were asked, so nothing was changed. Look at its new result "
    "and choose again.||<其它>";
// Said under the question before an adjustment over a played result: what the board will then
// score for each side, so an adjustment added to a result is never taken for an artificial score.
// %1 the sides' lines.
inline constexpr const char* kText_InputContractThenScores = "这副牌将计为:\n%1||The board will then score:\n%1||<其它>";
inline constexpr const char* kText_InputContractSideNS = "南北||North-South||<其它>";
inline constexpr const char* kText_InputContractSideEW = "东西||East-West||<其它>";
// %1 the side, %2 the board's score with its unit, %3 the result's own score, %4 the adjustment.
inline constexpr const char* kText_InputContractSideAdded =
    "%1 %2: 成绩的 %3 加调整分 %4||%1 %2: the result's %3 and %4 added||<其它>";
// A side whose score is its adjustment alone: the result had nothing to be compared with.
inline constexpr const char* kText_InputContractSideAlone =
    "%1 %2: 只计调整分 (成绩没有可比较的)||%1 %2: the adjustment alone (the result has nothing to compare "
    "with)||<其它>";
inline constexpr const char* kText_InputContractSideScore = "%1 %2: 成绩本身||%1 %2: the result's own||<其它>";
inline constexpr const char* kText_InputContractSideNoScore =
    "%1: 不计分 (没有可比较的成绩)||%1: no score (nothing to compare with)||<其它>";
// A table is named as every page names it ("3桌"), its room after it.
inline constexpr const char* kText_InputContractTableOpenRoom = "%1桌开室||Table %1, open room||<其它>";
inline constexpr const char* kText_InputContractTableClosed = "%1桌闭室||Table %1, closed room||<其它>";

// Every cell in drawing order: bids, pass, cancel, X, XX, seats, results, adjustments.
const std::vector<int>& InputContract_CellCodes();
// The cell's caption in the language; "error" for a code that is no cell.
std::string InputContract_CellText(int code, int language);
// Tricks of a result cell, 7 (none) for any other code.
int CellCode_ToResult(int code);
// 68 for X, 69 for XX, 255 for anything else.
int CellCode_DoubleCall(int code);
// The preset adjustments in menu order, in hundredths.
const std::vector<int>& InputContract_PresetValues();

// --- geometry ---
struct InputContract_Units {
  int u = 0;  // screen height * 33 / 1000
  int d = 0;  // u * 78 / 100
  int h = 0;  // cell height u * 115 / 100
  int g = 0;  // gap h / 7
  static InputContract_Units FromScreen(int screen_height);
};

// Where the entry window goes over the main match window's client rectangle.
Gdi_Rect InputContract_PlaceWindow(int screen_height, const Gdi_Rect& client);

struct InputContract_Geometry {
  InputContract_Units units;
  int language = 0;
  Gdi_Rect client;
  Gdi_Rect content, left_panel, right_panel, middle;
  Gdi_Point origin;  // the button grid's origin

  static InputContract_Geometry Make(int screen_height, const Gdi_Rect& client, int language);
  // Empty for a code that is no cell.
  Gdi_Rect CellRect(int code) const;
  // The title bar across the top.
  Gdi_Rect TitleRect() const { return {client.left, client.top, client.right, client.top + units.u}; }
};

// --- keys ---
// A result as the window keeps it: never a pointer, found again under the mutex each time.
struct InputContract_Key {
  int field_id = 0;
  int section_id = 0;
  int rs_code = 0;  // round * 10 + session
  int table = 0;    // table number, always positive
  int room = 0;     // Room_Open or Room_Closed
  int board = 0;
  bool operator==(const InputContract_Key&) const = default;
  // Table number as the logs keep it: negative for the closed room.
  int SignedTable() const { return room == 0 ? table : -table; }
};

struct InputContract_Found {
  GroupOne_kk* group = nullptr;
  TableOne_kk* table = nullptr;
  HistoryOne_newkk* result = nullptr;
  int match_type = 0;
  int scoring_method = 0;
  explicit operator bool() const { return result != nullptr; }
};

// The result of the key, or empty when its section, session, table or board has gone.
InputContract_Found InputContract_Resolve(const FieldList_kk& match, const InputContract_Key& key);

struct InputContract_Collected {
  std::vector<InputContract_Key> keys;
  std::string title;  // section name, a blank, the round/session text
  int match_type = 0;
  bool found = false;  // the section and session exist
};

// The results of table `table` (0: every table) of the session of `number` in the section
// named `section_name` of the current field: table by table, open room then closed room.
InputContract_Collected InputContract_Collect(FieldList_kk& match, const std::string& section_name, int table,
                                              const RSnum_kk& number, int language);

// --- rules ---
// A table whose entries are all set: "a" and "b", and for the individual types also "c"
// and "d".
bool InputContract_TableSeated(const TableOne_kk* table, int match_type);
// Whether the cell may be chosen for the result (null: no result, nothing enabled).
bool InputContract_CellEnabled(int code, const HistoryOne_newkk* result, const TableOne_kk* table,
                               int match_type);
// The cell that shows what the result holds (its seat, contract, double, result).
bool InputContract_CellSelected(int code, const HistoryOne_newkk* result);

// --- rows ---
struct InputContract_RowPlace {
  int index = 0;         // into the key list
  Gdi_Rect rect;         // content coordinates (not scrolled)
  bool header = false;   // a table header strip lies directly above
  Gdi_Rect header_rect;  // when `header`
};

// Rows of the keys that still resolve, stacked in the middle column from the right panel's
// top, with 1.5 rows before each new table or room. Callers hold the mutex.
std::vector<InputContract_RowPlace> InputContract_LayoutRows(const FieldList_kk& match,
                                                             const std::vector<InputContract_Key>& keys,
                                                             const InputContract_Geometry& geometry);
// The bottom of the last row plus 20; 0 without rows.
int InputContract_ContentHeight(const std::vector<InputContract_RowPlace>& rows);

// "Table 4 (NS4 : EW3)", and in a team match "Table 5, open room (3 : 7)" / "Table 5, closed room
// (3 : 7)", with " : c : d" when either is set; each entry as the pages name it, a bye as "0 (bye)".
std::string InputContract_TableHeaderText(const TableOne_kk& table, int room, int match_type, int language);
