#pragma once
// The entry list of one section without a window: its rows, the avoidance groups read from
// the section's avoidance text, its row and grid menus and the commands they run. The view
// keeps only the field name, the section id and entry numbers, and looks them up again under
// the match mutex at every fill and every write, so a section or an entry removed meanwhile
// shows an empty table or makes the command do nothing.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/owner_mutex.h"
#include "core/typed_number.h"
#include "model/signup_list.h"
#include "sheets/sheet_classes.h"
#include "ui_kit/model/popup_menu_model.h"

class CDlgFindPlayer;
class CDlgSignupEliminate;
class CDlgSignupInfo_Input;
class CDlgSignupList_Import;
class CDlgSignupList_Selected;
class FieldList_kk;
class FieldOne_kk;
class GroupOne_kk;
class MatchLock;
class SignupOne_kk;

enum TeamListMenuId : int {
  // Row menu.
  TeamListMenu_TeamInfo = 2002,
  TeamListMenu_CarryOver = 2004,
  TeamListMenu_BatchCarry = 2005,
  TeamListMenu_Penalty = 2006,
  TeamListMenu_Eliminate = 2008,
  TeamListMenu_PresetRank = 2010,
  TeamListMenu_BatchRank = 2011,
  // Grid menu.
  TeamListMenu_Draw = 2002,
  TeamListMenu_Avoidance = 2102,
  TeamListMenu_ShowAll = 2103,  // group k is 2103 + k
  TeamListMenu_HideNegative = 31,
  TeamListMenu_FindPlayer = 39,
  TeamListMenu_SortByRank = 2012,
  TeamListMenu_Import = 2022,
  TeamListMenu_AppendImport = 2023,
};

// The question before a replacing import removes entries that no line of the text keeps: "%1"
// how many, "%3" their numbers; with results also "%2" the numbers of those that have results.
inline constexpr const char* kText_ImportRemoves =
    "导入将删除不在文件中的参赛者: %1个 (%3), 都还没有成绩. 继续导入吗?||Entries not in the file that the import "
    "removes: %1 (%3); none of them has results yet. Go on with the import?||<其它>";
inline constexpr const char* kText_ImportRemovesWithResults =
    "导入将删除不在文件中的参赛者: %1个 (%3), 其中已有成绩的参赛号: %2. 继续导入吗?||Entries not in the file that the "
    "import removes: %1 (%3); those that already have results: %2. Go on with the import?||<其它>";
// Before that question: the entries whose lines are refused, which stay as they are ("%1").
inline constexpr const char* kText_ImportKeeps =
    "以下参赛者的行未导入, 保持原样(连同成绩), 不删除: %1||Entries whose lines are not imported stay as they are, "
    "with their results, and are not removed: %1||<其它>";

// Heads the lines the import cannot take as written, shown before the question of what it removes.
inline constexpr const char* kText_ImportProblemLines =
    "导入不能照原样读入的行:||Lines of the file the import cannot take as written:||<其它>";
// After an appending import, above those lines: the entry, or the entries, the list had, of which
// only the carry-over was taken ("%1" the number, or their numbers).
inline constexpr const char* kText_AppendOnlyCarryOne =
    "参赛者%1: 已加上带分; 名字、队员和罚分保持原样, 文件中的未导入 (\"导入...\"会替换)||Entry %1: its carry-over is "
    "added; its name, members and penalty stay as they were, those of the file are not taken (Import... replaces "
    "them)||<其它>";
inline constexpr const char* kText_AppendOnlyCarry =
    "参赛者%1: 已加上带分; 名字、队员和罚分保持原样, 文件中的未导入 (\"导入...\"会替换它们)||Entries %1: their carry-over "
    "is added; their names, members and penalty stay as they were, those of the file are not taken (Import... "
    "replaces them)||<其它>";
// The same for the entries of which nothing was taken: their lines gave no carry-over.
inline constexpr const char* kText_AppendNothingOne =
    "参赛者%1: 文件没有给带分, 什么也没加上; 名字、队员和罚分保持原样, 文件中的未导入 (\"导入...\"会替换)||Entry %1: "
    "the file gives no carry-over, so nothing is added; its name, members and penalty stay as they were, those of "
    "the file are not taken (Import... replaces them)||<其它>";
inline constexpr const char* kText_AppendNothing =
    "参赛者%1: 文件没有给带分, 什么也没加上; 名字、队员和罚分保持原样, 文件中的未导入 (\"导入...\"会替换它们)||Entries "
    "%1: the file gives no carry-over, so nothing is added; their names, members and penalty stay as they were, "
    "those of the file are not taken (Import... replaces them)||<其它>";
// What the import tells when it has run, through the window's prompt: the entries of which an
// appending import took only the carry-over, then every line not taken as written with why;
// empty when every line was taken whole.
std::string TeamList_ImportReport(const std::vector<SignupImportProblem>& problems, int language);

// Click id of the name and member cells; the second integer is the entry number.
inline constexpr int TeamList_ClickEntry = 1;

// What the view keeps between fills.
struct TeamList_State {
  std::string field_name;
  int section_id = 0;
  std::string filter;  // number-list text; empty shows every entry
  bool hide_negative = false;
  bool sort_by_rank = false;
};

// The rows of the section (caller holds the match mutex); a null section gives the header
// row alone. `entry_numbers` gets every entry's number in display order before filtering.
SheetGridContent TeamList_BuildRows(const FieldOne_kk* field, const GroupOne_kk* group, const TeamList_State& state,
                                    int language, std::vector<int>* entry_numbers);
// The section the state names, or null (caller holds the match mutex).
GroupOne_kk* TeamList_FindGroup(FieldList_kk& match, const TeamList_State& state, FieldOne_kk** field);

PopupMenu_Model TeamList_RowMenu(int match_type, const std::string& numbered_name, int language);
void TeamList_AppendGridMenu(PopupMenu_Model& menu, const std::string& avoidance_text, bool hide_negative,
                             bool sort_by_rank, int language);

// The match the view works on: its mutex, its root and the recompute of the field holding a
// section (called with the match mutex held, as every recompute hook is: it must not lock it
// again).
struct TeamList_Match {
  FieldList_kk* match = nullptr;
  std::function<void(const MatchLock& held, int section_id)> recalc;
  std::function<void(const std::string&)> notice_with_version;
  // Under the match mutex, after a command changed the carry-over or penalty of an entry of
  // `section` (typed, in batch or imported): its director's-log entry, `literal` filled in both
  // languages with `values` (the window adds it, WndField_TDLog_AddEntryScore).
  std::function<void(const MatchLock& held, const GroupOne_kk& section, const char* literal,
                     const std::vector<std::string>& values)>
      log_score;
  // With the mutex free, after such a change: the match and its log on disk now.
  std::function<void()> save_now;
};

// The fill and the commands; the window fills the seams. Seams are called with the match
// mutex released.
class TeamList_Logic {
 public:
  virtual ~TeamList_Logic() = default;

  void SetMatch(TeamList_Match match) { match_ = std::move(match); }
  TeamList_State& State() { return state_; }
  const std::vector<int>& EntryNumbers() const { return entry_numbers_; }

  // The main window's entry-list command: recompute the section's field, keep the section,
  // empty the filter, hide-negative off, fill. False when the section does not exist.
  bool OpenSection(int section_id);
  void FillList();
  // The row menu of the clicked entry and its command.
  void OnEntryClick(int entry_number);
  // Menu given: append the grid items; none: run `id`.
  void GridMenu(PopupMenu_Model* menu, int id);

 protected:
  // --- seams ---
  virtual int Language() = 0;
  virtual void ShowRows(const SheetGridContent& content) = 0;
  virtual int RunPopup(const PopupMenu_Model& menu) = 0;
  // The one-line questions, asked and read only through TypedValue_Ask: the list gets the value
  // read, never the answer; a refusal is shown as the list's other messages are.
  virtual TypedAsk Questions() = 0;
  virtual void MessageBox(const std::string& text) = 0;
  // OK/Cancel question; true only for OK.
  virtual bool AskOkCancel(const std::string& text) = 0;
  virtual bool RunInfo(CDlgSignupInfo_Input& dialog) = 0;
  virtual bool RunEliminate(CDlgSignupEliminate& dialog) = 0;
  virtual bool RunSelected(CDlgSignupList_Selected& dialog) = 0;
  virtual bool RunFindPlayer(CDlgFindPlayer& dialog) = 0;
  virtual bool RunImport(CDlgSignupList_Import& dialog) = 0;
  // True while this object holds the match mutex (the seams must never see it so).
  bool Holding() const { return holding_; }

 private:
  class Hold;
  // The row menu's commands, one each (a table in RowCommand dispatches); true when the
  // list must be filled again.
  struct RowCmd;
  void RowCommand(int id, int entry_number);
  bool Row_TeamInfo(const RowCmd& c);
  bool Row_CarryOver(const RowCmd& c);
  bool Row_Penalty(const RowCmd& c);
  bool Row_BatchCarry(const RowCmd& c);
  bool Row_Eliminate(const RowCmd& c);
  bool Row_PresetRank(const RowCmd& c);
  // Asks for a number: hundredths, or with `whole` an int. A text that does not read is
  // refused with a message naming the field (`caption`); refused then and on Cancel. An empty
  // answer is 0 where `empty_is_zero` (the list shows 0 as an empty cell).
  TypedAnswer<int> AskNumber(const std::string& caption, const std::string& note, const std::string& initial,
                             bool whole, bool empty_is_zero);
  // Adds `amount` (refused when 0 or when a sum would pass what a score holds) to the carry-over
  // of the entries `numbers`.
  bool AddCarry(const std::vector<int>& numbers, ScoreHundredths amount);
  // Runs the dialog the clicked row filled; OK writes what it gives back into that entry.
  template <class Dialog, class Fill, class Write>
  bool Row_EditInDialog(const RowCmd& c, bool (TeamList_Logic::*run)(Dialog&), bool recompute, Fill fill,
                        Write write);
  // Writes through the entries found again now; nothing when the section is gone. A change of a
  // score is logged and saved (LogScoreChanges).
  void WriteEntries(const std::vector<int>& numbers, bool recompute,
                    const std::function<void(const MatchLock&, SignupOne_kk&)>& change);
  // Under the mutex, after a change of the section's entries: each carry-over and penalty that
  // differs from `before` (each entry's by number, 0 for an entry new since) goes to the log.
  // True when one did.
  struct EntryScores;
  bool LogScoreChanges(const MatchLock& held, const GroupOne_kk& group, const EntryScores& before);
  // With the mutex free: on disk after a score changed.
  void SaveScores(bool changed);
  void Draw();
  void AskAvoidance();
  void FindPlayer();
  void Import(bool append);
  // Replacing import: the director agrees to lose the entries the text does not hold (asked
  // with the match mutex free; nothing asked when there are none).
  bool ImportRemoval_Confirmed(const std::string& text);
  std::vector<std::pair<int, std::string>> SelectionRows(bool all_ascending);
  bool Selected(const std::string& caption, std::vector<int>& numbers);

  TeamList_Match match_;
  TeamList_State state_;
  std::vector<int> entry_numbers_;
  bool holding_ = false;
};
