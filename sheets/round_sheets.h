#pragma once
// The versus sheet and the table direction sheet as grid tables, and the column settings
// file both share. The records are copies the round's builders made under the match mutex;
// nothing here reads the match. No display needed.
#include <string>
#include <vector>

#include "sheets/sheet_classes.h"
#include "ui_kit/model/popup_menu_model.h"

// One line of the versus sheet (one per table).
struct Recorder_VS_bySheet {
  std::string section_name;
  int table = 0;  // 0: a filler
  std::string table_text;
  std::string board_text;  // "(1~8)"
  int entry_a = 0;         // home / N-S (individual: N); negative for Mitchell E-W; 0 a bye
  std::string entry_a_name;
  int entry_b = 0;  // away / E-W (individual: E)
  std::string entry_b_name;
  int entry_c = 0;  // individual: S
  std::string entry_c_name;
  int entry_d = 0;  // individual: W
  std::string entry_d_name;
  bool operator==(const Recorder_VS_bySheet&) const = default;
};

// One line of the table direction sheet (one per seated entry).
struct Recorder_TableDirection {
  int entry = 0;  // negative for Mitchell E-W pairs; 0 a filler
  std::string entry_name;
  int table = 0;  // 0: a bye table, or a filler
  std::string section_name;
  int seat = 0;  // 0 home / N-S / N, 1 away / E-W / E, 2 S, 3 W
  bool operator==(const Recorder_TableDirection&) const = default;
};

// --- "Multi_ColumnDisplay.txt" ---

enum MultiColumn_Key : int {
  MultiColumn_Versus = 1,        // column groups of the versus sheet, 1 or 2
  MultiColumn_Direction = 2,     // column groups of the direction sheet, 2 to 6
  MultiColumn_BoardNumbers = 3,  // kept in the file only
};
inline constexpr const char* kMultiColumn_FileName = "Multi_ColumnDisplay.txt";

// The one accessor of the file, read once per process at the first use. A query answers the
// value ("3" always false), a value out of range answering its default; a change stores the
// value, writes the whole file and answers 1.
int Multi_ColumnDisplay(bool change, int value, int which);
// Forgets what was read, so the next use reads the file again (a new data folder in tests).
void Multi_ColumnDisplay_Forget();

// --- versus sheet ---

// The shared section name, or "" when two differ.
std::string VersusRecords_CommonSection(const std::vector<Recorder_VS_bySheet>& records);
// Takes the leading run of records with the first one's section name.
std::vector<Recorder_VS_bySheet> VersusRecords_TakeSection(std::vector<Recorder_VS_bySheet>& records);
// "NS3.Lions" ("南北3.Lions" on a Chinese page), "3.Lions", the bye text, or "" in a filler.
std::string VersusCell_EntryText(int number, const std::string& name, bool filler, bool ew_prefix, int language);
// The whole versus sheet: `columns` groups, board numbers shown or not.
SheetGridContent VersusSheet_Build(const std::string& title, const std::vector<Recorder_VS_bySheet>& records,
                                   int match_type, int columns, bool board_numbers, int language);

// --- table direction sheet ---

std::string DirectionRecords_CommonSection(const std::vector<Recorder_TableDirection>& records);
// "A#+    7": section, "#", "+" or "," by sign, the number right-aligned in five.
std::string DirectionRecords_SortKey(const Recorder_TableDirection& record);
// Ordered by key; of two records with one key the later stays.
std::vector<Recorder_TableDirection> DirectionRecords_Sort(const std::vector<Recorder_TableDirection>& records);
// Takes the leading run with the first one's section and sign.
std::vector<Recorder_TableDirection> DirectionRecords_TakeGroup(std::vector<Recorder_TableDirection>& records);
// "NS3.Lions" ("南北3.Lions" on a Chinese page), "3.Lions".
std::string DirectionCell_EntryLabel(int number, const std::string& name, bool ew_prefix, int language);
std::string DirectionCell_SeatText(int table, int seat, int match_type, int language);
SheetGridContent DirectionSheet_Build(const std::string& title, const std::vector<Recorder_TableDirection>& records,
                                      int match_type, int columns, int language);

// --- the view's own menu items ---

enum MatchScheduleMenu : int {
  MatchScheduleMenu_OneColumn = 2002,
  MatchScheduleMenu_TwoColumns = 2003,
  MatchScheduleMenu_BoardNumbers = 2010,
  MatchScheduleMenu_Direction2 = 2033,
  MatchScheduleMenu_Direction6 = 2037,
};
// Appended after a separator: the versus items or the direction items, marks from the file.
void MatchSchedule_AppendMenu(PopupMenu_Model& menu, bool versus_mode, bool board_numbers, int language);
