#pragma once
// The match scores table (ranking or knockout) and its menu, as rows built from the match
// tree. The builders read the tree and must run under the match mutex; what they return is
// a copy the window shows after the mutex is released.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/owner_mutex.h"
#include "dialogs/model/entry_dialogs.h"
#include "sheets/sheet_classes.h"
#include "ui_kit/model/popup_menu_model.h"

class FieldList_kk;
class FieldOne_kk;
class MatchLock;
class SignupOne_kk;

// Click ids of the score cells: a team table, an entry's session, an entry's whole event.
enum ScoreClick : int {
  ScoreClick_TeamTable = 21,
  ScoreClick_EntrySession = 23,
  ScoreClick_EntryAll = 25,
};

enum ScoreMenuId : int {
  ScoreMenu_Sort = 2003,
  ScoreMenu_ShowLast = 2008,
  ScoreMenu_Average = 2012,
  ScoreMenu_Export = 2022,
  ScoreMenu_ExportCarry = 2023,
  ScoreMenu_ExportRankCarry = 2024,
  ScoreMenu_ExportCrossed = 2026,
  ScoreMenu_ExportSerpentine = 2030,
};

// Column modes of the ranking table.
enum ScoreColumnMode : int {
  ScoreColumns_None = 0,
  ScoreColumns_Session = 1,
  ScoreColumns_Board = 3,
  ScoreColumns_Opponent = 5,
};

// The most last columns the score table shows on its own, as the question says (0-100).
inline constexpr int MatchScores_MaxShowLast = 100;

// What identifies a score window and how it shows its table.
struct MatchScores_State {
  std::string field_name;    // empty: the window is free
  std::string section_name;  // empty: the whole field
  int knockout_round = 0;
  bool crossed = false;
  bool sort = true;
  int show_last = 0;  // 0: every column; typed 0 to MatchScores_MaxShowLast
};

// What one build gives: the table and the copies the menu needs afterwards.
struct MatchScores_Built {
  bool found = false;  // false: the field or section is gone; keep the previous table
  int match_type = 0;
  int scoring_method = 0;
  SheetGridContent content;
};

// Column mode for the match type (and the crossed switch).
int MatchScores_ColumnMode(int match_type, bool crossed);
// The pair types whose entry column shows members.
bool MatchScores_PairType(int match_type);

// Builds the ranking or knockout table of the state (under the match mutex; the fields are
// recomputed by the caller). Nothing is recomputed here.
MatchScores_Built MatchScores_Build(const FieldList_kk& match, const MatchScores_State& state, int language);

// The window's entries in table order (ranking sort as the window shows them).
std::vector<SignupOne_kk*> MatchScores_Entries(const FieldList_kk& match, const MatchScores_State& state);

// The window's own menu items (appended to the grid window menu).
void MatchScores_AppendMenu(PopupMenu_Model& menu, int match_type, const MatchScores_State& state, int language);

// 2012: the message to show for the typed count: the refusal of a count outside 2 .. entries - 1
// (`refused` set when given), or "前3的平均分 : 11.83".
std::string MatchScores_AverageText(const std::vector<int>& own_scores, int n, int language, bool* refused = nullptr);
inline constexpr const char* ScoreText_NoEntries = "没有参赛者的成绩.||There are no entries with scores.||<其它>";

// The export mode of an export command (0..3), or -1.
int MatchScores_ExportMode(int id);
// The export text of the selected entries (empty selection: all), in table order.
std::string MatchScores_ExportText(const std::vector<SignupOne_kk*>& entries, int mode,
                                   const std::vector<int>& selected, bool blank_lines, double percent,
                                   std::string& numbers);
// 2030: mode 1 at 100 % of the entries that are not eliminated, without blank lines.
std::string MatchScores_SerpentineText(const std::vector<SignupOne_kk*>& entries);


// The realtime table of the field's chosen sections (under the match mutex); not found when
// the field is gone. Types other than 55, 51, 53, 31, 18 and 26 build an empty table.
MatchScores_Built RealtimeScores_Build(const FieldList_kk& match, const std::string& field_name,
                                       const std::vector<int>& section_ids, int language);

// What the score windows ask of the main match window; the desktop answers it.
class ScoreTables_Match {
 public:
  virtual ~ScoreTables_Match() = default;
  virtual FieldList_kk& ScoreMatchTree() = 0;
  // Every field recomputed (no round limit, no table, no section, no Butler); the caller
  // holds the mutex.
  virtual void ScoreRecalc(const MatchLock& held) = 0;
  // The scorecard openers (UI thread, mutex free).
  virtual void ShowTeamScorecard(const std::string& section, int key, int home, int away) = 0;
  virtual void ShowPairScorecard(const std::string& section, int entry, int round, int session) = 0;
};

// Takes the mutex, recomputes when asked, builds, releases: the copy to show. The caller
// renders it after the mutex is free, so a pad or an import can no longer pull entries out
// from under the window.
MatchScores_Built MatchScores_Gather(ScoreTables_Match& match, const MatchScores_State& state, bool recompute,
                                     int language);
MatchScores_Built RealtimeScores_Gather(ScoreTables_Match& match, const std::string& field_name,
                                        const std::vector<int>& section_ids, int language);
// Under the mutex: the window's entries' own scores (hundredths, no carry-over or penalty),
// or the export text of the chosen entries (`numbers` gets their numbers).
std::vector<int> MatchScores_OwnScores(ScoreTables_Match& match, const MatchScores_State& state);
SelectionRows MatchScores_SelectionRows(ScoreTables_Match& match, const MatchScores_State& state, int match_type,
                                        int language);
std::string MatchScores_GatherExport(ScoreTables_Match& match, const MatchScores_State& state, int mode,
                                     const std::vector<int>& selected, double percent, std::string& numbers);
std::string MatchScores_GatherSerpentine(ScoreTables_Match& match, const MatchScores_State& state);
