#pragma once
// The table menu of the field tree (right click on a table row) without its widget: the
// values read when it opens, the rows with their greying, and every command. Each command
// finds the table again by section id, round/session and number under the match mutex, so a
// table deleted meanwhile changes nothing; dialogs, text inputs, messages and the windows of
// other parts run through the hooks and the window's prompt with the mutex free.
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/prompt.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "dialogs/model/dialog_model.h"
#include "dialogs/model/dialog_texts.h"
#include "dialogs/model/section_wizard.h"  // DialogRunner
#include "model/match_texts.h"
#include "movements/round/table_dialog_steps.h"
#include "ui_kit/model/popup_menu_model.h"

class CDlgFill_Line_Up_byRoundSession;
class CDlgInputMatchScore;
class CDlgSetSignupNum_forTable;
class FieldList_kk;
class MatchLock;
class PrintLog;
class RoomChange;
class TableOne_kk;

enum TableMenuId {
  TableMenuCmd_InputContract = 2002,
  TableMenuCmd_Verified = 2003,
  TableMenuCmd_MatchScore = 2004,
  TableMenuCmd_CarryA = 2006,
  TableMenuCmd_CarryB = 2007,
  TableMenuCmd_PenaltyA = 2008,
  TableMenuCmd_PenaltyB = 2009,
  TableMenuCmd_RebuildBoards = 2022,
  TableMenuCmd_FillLineUp = 2032,
  TableMenuCmd_SetSignupNum = 2062,
  TableMenuCmd_Scorecard_NS = 2066,
  TableMenuCmd_Scorecard_EW = 2067,
  TableMenuCmd_Scorecard = 2070,
  TableMenuCmd_DeleteTable = 41,
  TableMenuCmd_AddTable = 42,
};

inline constexpr const char* kText_TableVerified = "核对已完成||Verification completed(cn:核对已完成)...||<其它>";
// The clicked table goes, whichever its number.
inline constexpr const char* kText_DeleteTableMenu = "删除此桌||Delete this table(cn:删除此桌)...||<其它>";
inline constexpr const char* kText_ScorecardNS = "南北核对表(组)||NS Scorecard (Section)[cn:南北记分表(全组)]||<其它>";
inline constexpr const char* kText_ScorecardEW = "东西核对表(组)||EW Scorecard (Section)[cn:东西记分表(全组)]||<其它>";
// What the board list of a table takes: board numbers, each above 0 (a 0 or a negative number
// typed is refused, never left out in silence).
inline constexpr const char* kText_NoBoards = "每个牌号都大于0的列表||a list of board numbers, each above 0||<其它>";
inline constexpr const char* kText_BoardsLoseResults =
    "这些牌的结果将被删除: %1. 继续么?||The results of these boards will be deleted: %1. Go on?||<其它>";
inline constexpr const char* kText_EntryHasTable =
    "参赛号已经有牌桌了,不能添加||There is already a card table and cannot be added[cn:参赛号已经有牌桌了,不能添加]||<其它>";
inline constexpr const char* kText_EntriesAllZero =
    "参赛号不能都为0||Entry numbers cannot all be 0[cn:参赛号不能都为0]||<其它>";
inline constexpr const char* kText_DeleteTableCode =
    "删除桌需输入密码71940||A password (71940) is required to delete a table[cn:删除桌需输入密码71940]||<其它>";
// %1 the table, %2 how many boards of it hold a complete result (both rooms), which go with it.
inline constexpr const char* kText_AskDeleteTable =
    "谨慎! 要删除%1桌么? 它的%2个已完成的成绩将一起删除.||Careful! Delete table %1? Its %2 complete results "
    "are deleted with it.||<其它>";
inline constexpr const char* kText_NoTeamForScorecard =
    "牌桌中没有队号,不能查看记分表||There is no team number in the table, so the scoresheet cannot be viewed"
    "(cn:牌桌中没有队号,不能查看记分表)||<其它>";
inline constexpr const char* kText_PasswordError = "密码错误。||Wrong password.||<其它>";
// A wrong confirmation code is refused quoting what was typed (it is no secret): the question's
// field and what it takes, %1 the code.
inline constexpr const char* kText_DeleteTableCodeField = "删除牌桌的密码||Password to delete the table||<其它>";
inline constexpr const char* kText_DeleteRoundCodeField = "删除轮节的密码||Password to delete a round or session||<其它>";
inline constexpr const char* kText_ConfirmCodeTakes = "密码 %1||the password %1||<其它>";
// A confirmation that the director means it, not a secret: typed exactly, nothing else.
inline constexpr const char* kTableDelete_Code = "71940";

// What the menu shows of the table, read under the mutex when it opens.
struct TableMenu_State {
  TableDialog_Key key;
  int match_type = 0;
  int scoring_method = 0;
  bool bye = false;
  bool verified = false;  // the check-completed flag (of both rooms for 51, 53, 55)
  std::string modified_score;  // "(Q:R)" or empty
  int entry_a = 0;
  int entry_b = 0;
  std::string name_a;  // numbered names from the entry list, empty when not in it
  std::string name_b;
  std::string carry_a, carry_b;      // hundredths texts, empty for 0
  std::string penalty_a, penalty_b;  // negative, empty for 0
};

// The node chain of the current field: section by name, session, table. False (and no
// menu) when any of them is gone. The entries are named as the pages in `language` name them.
[[nodiscard]] bool TableMenu_Read(FieldList_kk& match, const std::string& section_name,
                                  const RSnum_kk& number, int table_num, TableMenu_State& state, int language);

PopupMenu_Model TableMenu_Build(const TableMenu_State& state, int language);

// The windows and dialogs the commands open; an unset hook leaves its command doing nothing.
// Under the match mutex, after a command changed a room's results or boards: its director's-log
// entries (the window adds them, WndField_TDLog_AddRoomChange).
using TableMenu_LogChange = std::function<void(const MatchLock& held, const TableOne_kk& table, const RoomChange& change)>;

// Under the match mutex, after a command changed a score of the table that the director typed
// (match score, carry-over, penalty): its director's-log entry, `literal` filled in both
// languages with `values` (the window adds it, WndField_TDLog_AddTableScore).
using TableMenu_LogScore = std::function<void(const MatchLock& held, const TableOne_kk& table, const char* literal,
                                              const std::vector<std::string>& values)>;

struct TableMenu_Hooks {
  explicit TableMenu_Hooks(Prompt& window_prompt) : prompt(window_prompt) {}
  // `question`, when given, asks the one-line questions in place of the window's prompt.
  TableMenu_Hooks(Prompt& window_prompt, std::optional<TypedAsk> question) : prompt(window_prompt, std::move(question)) {}
  // Its questions and messages: the prompt of the window running the menu; its one-line
  // questions only through TypedValue_Ask (prompt.Asker()), so a command gets the value read.
  Prompt_Hooks prompt;
  DialogRunner<CDlgSetSignupNum_forTable> signup_dialog;
  DialogRunner<CDlgInputMatchScore> match_score_dialog;
  DialogRunner<CDlgFill_Line_Up_byRoundSession> lineup_dialog;
  // The contract-and-result entry window on the table.
  std::function<void(const TableDialog_Key&)> open_contract_entry;
  // The scorecard of one entry over the whole section (pair and individual types).
  std::function<void(const TableDialog_Key&, int entry)> show_entry_scorecard;
  // This table's team scorecard.
  std::function<void(const TableDialog_Key&)> show_team_scorecard;
  // The pair scorecard of the entry for this round and session.
  std::function<void(const TableDialog_Key&, int entry)> show_pair_scorecard;
  // Notice with the program version (doubled entries after 2062).
  std::function<void(const std::string&)> show_notice;
  // Under the match mutex: the self-print log whose entries 2003 erases, and its saving.
  PrintLog* print_log = nullptr;
  std::function<void()> save_print_log;
  // Re-lay out and repaint the field tree.
  std::function<void()> refresh;
  TableMenu_LogChange log_change;
  TableMenu_LogScore log_score;
};

// Runs the chosen command on the table of `state`. True when the match was changed.
bool TableMenu_Run(int id, const TableMenu_State& state, FieldList_kk& match, int language,
                   const TableMenu_Hooks& hooks);

// --- the commands one by one (each also reachable through TableMenu_Run) ---

// 2003: verified becomes unverified and the other way round (both rooms for the team
// matches, one set room counting as not verified); the seated entries' self-print marks go.
// Unverifying opens the rooms to the pads again, the results entered at the program too.
bool TableMenu_ToggleVerified(FieldList_kk& match, const TableDialog_Key& key,
                              const TableMenu_Hooks& hooks);
// 2006..2009: the value (read from the typed text before) stored as absolute hundredths; a
// change goes to `log_score` when given, naming the side and the value before and after.
bool TableMenu_SetCarryPenalty(FieldList_kk& match, const TableDialog_Key& key, int id,
                               int hundredths, const TableMenu_LogScore& log_score = {});
// 2022: the table keeps exactly these boards (a repeat once; the typed list is refused when a
// number is 0 or below);
// each room's boards added and removed go to `log_change` when given (the director's log).
bool TableMenu_SetBoards(FieldList_kk& match, const TableDialog_Key& key,
                         const std::vector<int>& boards, const TableMenu_LogChange& log_change = {});
// 42: refusal text, or empty with `added` the new table's number.
[[nodiscard]] std::string TableMenu_AddTable(FieldList_kk& match, const TableDialog_Key& key,
                                             int a, int b, int c, int d, int& added);
