/*
 * Turns round records into the grid content of the versus sheet and the table-direction sheet, and
 * keeps the display choices that go with them. Both builders write a header row, copy the records,
 * take them off the front one run at a time, pad the run with blank records to whole rows and emit
 * cells until a row is full. The direction sheet sorts its records first, because its runs depend
 * on that order. The display choices live in one mutex-guarded object, read from a JSON file at
 * first use; the builders get the column count as an argument, while the menu reads that object.
 */
#include "sheets/round_sheets.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "core/data_folder.h"
#include "core/json_record.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "core/text_util.h"
#include "model/match_texts.h"
#include "sheets/sheet_texts.h"

namespace {

using Cell = GridInfo_kk::Grid_CellInfo_kk;
using Row = GridInfo_kk::Grid_RowInfo_kk;

constexpr int kBorder_GroupEnd = CellBorder_Bottom | CellBorder_ThickRight;  // 0x408
constexpr int kBorder_HomeCell = CellBorder_Top | CellBorder_Right | CellBorder_Bottom | CellBorder_ThickLeft;
constexpr int kBorder_Box = CellBorder_Left | CellBorder_Top | CellBorder_Right | CellBorder_Bottom;

constexpr const char* kVersus_EntryKind = "entry";
constexpr const char* kText_SeatN = "N||N||<其它>";
constexpr const char* kText_SeatS = "S||S||<其它>";
constexpr const char* kText_SeatE = "E||E||<其它>";
constexpr const char* kText_SeatW = "W||W||<其它>";
constexpr const char* kText_TableBoards = "桌 (牌)||Table (Board)||<其它>";
constexpr const char* kText_ByeEntry = "0(轮空)||0 (Bye)||<其它>";
constexpr const char* kText_TeamTable = "队 (桌)||Team (Table)||<其它>";
constexpr const char* kText_SeatHome = "主||home||<其它>";
constexpr const char* kText_SeatAway = "客||away||<其它>";
// Indexed by the seat number in DirectionCell_SeatText, so the order must stay North, East, South,
// West. Seats 1 and 3 are thus East and West, which DirectionSheet_Build colours blue.
const char* const kText_IndiSeats[4] = {kText_SeatNameNorth, kText_SeatNameEast, kText_SeatNameSouth,
                                        kText_SeatNameWest};
// A table number and the seat there: "5主" in Chinese, "5 home" in English, never "5home".
constexpr const char* kText_TableAndSeat = "%1%2||%1 %2||<其它>";

constexpr const char* kText_OneColumn = "单列显示||One column display[cn:单列显示]||<其它>";
constexpr const char* kText_TwoColumns = "两列显示||Two column display[cn:两列显示]||<其它>";
constexpr const char* kText_ShowBoards = "显示牌号||Show board numbers||<其它>";
const char* const kText_DirectionColumns[5] = {
    "2列显示||2 column display[cn:2列显示]||<其它>", "3列显示||3 column display[cn:3列显示]||<其它>",
    "4列显示||4 column display[cn:4列显示]||<其它>", "5列显示||5 column display[cn:5列显示]||<其它>",
    "6列显示||6 column display[cn:6列显示]||<其它>"};

Cell MakeCell(const std::string& text, float weight, int alignment, int colour, int border) {
  Cell cell = GridInfo_kk::Grid_CellInfo_kk_byText(text, weight);
  cell.Set_Alignment(alignment);
  cell.Set_ColourKind(colour);
  cell.Set_BorderFlags(border);
  return cell;
}

// A placeholder for a column that a wider cell to its left covers. SectionTitleRow adds one per
// covered column so that the row keeps its full number of cells: a span of 6 gives the title cell
// and five of these.
Cell Covered() {
  Cell cell = GridInfo_kk::Grid_CellInfo_kk_byText("", 0);
  cell.Set_ColumnSpan(-1);
  return cell;
}

// A shaded row with the section name across the whole width.
Row SectionTitleRow(const std::string& name, int span) {
  Row row;
  row.Set_Tag(RowTag_Shaded);
  Cell cell = MakeCell(name, 0, DrawText_Center, CellColour_Ink, kBorder_GroupEnd);
  cell.Set_ColumnSpan(span);
  row.Cells().push_back(cell);
  for (int i = 1; i < span; ++i) row.Cells().push_back(Covered());
  return row;
}

// --- the column settings file ---

struct ColumnSettings {
  // Guards the fields below. It is not recursive, so code holding it must not call
  // Multi_ColumnDisplay or Multi_ColumnDisplay_Forget.
  std::mutex mutex;
  bool read = false;
  // 0 until the file or a change sets it; a query puts the default in its place.
  int versus = 0;
  int direction = 0;
  bool board_numbers = false;
};

ColumnSettings& Settings() {
  static ColumnSettings settings;
  return settings;
}

std::string SettingsPath() { return DataFolder_Path() + kMultiColumn_FileName; }

// The caller holds the mutex. Numbers are taken from the file without a range check; the query in
// Multi_ColumnDisplay makes up for that.
void ReadOnce(ColumnSettings& s) {
  if (s.read) return;
  // Set before the file is opened, so an absent, empty or malformed file is tried once and not
  // again at each query. The fields then keep their unset values.
  s.read = true;
  Json::Value value;
  const std::string text = File_ReadText(SettingsPath());
  if (text.empty() || !Json_FromText(text, value) || !value.isObject()) return;
  s.versus = Json_GetExactInt(value, "1").value_or(s.versus);
  s.direction = Json_GetExactInt(value, "2").value_or(s.direction);
  const std::optional<bool> boards = Json_GetExactBool(value, "3");
  // Key "3" is accepted as a boolean or as an integer, where non-zero means on; WriteFile writes
  // the boolean form only.
  s.board_numbers = boards ? *boards : Json_GetExactInt(value, "3").value_or(0) != 0;
}

// The caller holds the mutex. Unset values are left out, so reading the file back gives the same
// state: a lone choice of two versus columns writes just key "1" with 2.
void WriteFile(const ColumnSettings& s) {
  Json::Value value(Json::objectValue);
  if (s.versus != 0) value["1"] = s.versus;
  if (s.direction != 0) value["2"] = s.direction;
  if (s.board_numbers) value["3"] = true;
  const std::string text = Json_ToText(value);
  // A settings file that cannot be written leaves the choice in memory for this run.
  (void)File_ReplaceWhole(SettingsPath(), text.data(), text.size());
}

// Which match types may carry a side prefix before their entry numbers: on the versus sheet the
// pair types except PairSwiss, on the direction sheet only the five listed. The builders still
// turn the prefix on only when a negative entry occurs.
bool PairPrefixType(int match_type, bool direction) {
  if (direction)
    return match_type == MatchType_PairCommunication || match_type == MatchType_Mitchell ||
           match_type == MatchType_ByeStandMitchell || match_type == MatchType_MitchellRover ||
           match_type == MatchType_ScrambledMitchell;
  return MatchType_IsPair(match_type) && match_type != MatchType_PairSwiss;
}

}  // namespace

// With `change` set, stores `value`, rewrites the file and returns 1 whether or not the write
// succeeded. Otherwise `value` is ignored, and for the versus or direction setting the column
// count comes back. The lock is held through the file access, so two threads cannot interleave
// their reads and writes.
int Multi_ColumnDisplay(bool change, int value, int which) {
  ColumnSettings& s = Settings();
  std::lock_guard<std::mutex> lock(s.mutex);
  ReadOnce(s);
  if (change) {
    switch (which) {
      case MultiColumn_Versus: s.versus = value; break;
      case MultiColumn_Direction: s.direction = value; break;
      case MultiColumn_BoardNumbers: s.board_numbers = value == 1; break;
      // An unknown `which` leaves before WriteFile, as nothing has changed.
      default: return 1;
    }
    WriteFile(s);
    return 1;
  }
  switch (which) {
    case MultiColumn_Versus:
      // The range is checked here and not when the value is stored, so an unset 0 or a stored 7
      // becomes 1. The correction stays in memory and reaches the file only with a later change.
      if (s.versus < 1 || s.versus > 2) s.versus = 1;
      return s.versus;
    case MultiColumn_Direction:
      if (s.direction < 2 || s.direction > 6) s.direction = 3;
      return s.direction;
    default: return 0;
  }
}

// Drops the state in memory and leaves the file alone, so the next Multi_ColumnDisplay call reads
// it again. The values must be reset along with the flag, because ReadOnce keeps the current value
// for a key the file lacks.
void Multi_ColumnDisplay_Forget() {
  ColumnSettings& s = Settings();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.read = false;
  s.versus = 0;
  s.direction = 0;
  s.board_numbers = false;
}

// --- versus sheet ---

std::string VersusRecords_CommonSection(const std::vector<Recorder_VS_bySheet>& records) {
  // An empty answer can mean no records as well as differing sections, so a caller that cares must
  // test the list itself.
  if (records.empty()) return "";
  for (const auto& r : records)
    if (r.section_name != records.front().section_name) return "";
  return records.front().section_name;
}

// Removes the leading records that share the first one's section and returns them. Only neighbours
// are joined: a section that turns up again further down becomes a second run with its own title
// row.
std::vector<Recorder_VS_bySheet> VersusRecords_TakeSection(std::vector<Recorder_VS_bySheet>& records) {
  if (records.empty()) return {};
  const std::string name = records.front().section_name;
  auto end = std::find_if(records.begin(), records.end(),
                          [&name](const Recorder_VS_bySheet& r) { return r.section_name != name; });
  std::vector<Recorder_VS_bySheet> run(records.begin(), end);
  records.erase(records.begin(), end);
  return run;
}

std::string VersusCell_EntryText(int number, const std::string& name, bool filler, bool ew_prefix, int language) {
  // Entry 0 is a bye at a real table, but stays blank in a record that only pads the row.
  if (number == 0) return filler ? "" : Text_SelectLanguage(kText_ByeEntry, language);
  return SidePrefix::Words(language).If(ew_prefix).Text(number) + "." + name;
}

// The header of `columns` groups side by side: home, table (with its boards), away; the
// individual's four seats around the table. `widths` are a side's and the table's.
void AddVersusHeader(Row& templ, int match_type, int columns, std::pair<float, float> widths, bool board_numbers,
                     int language) {
  auto text = [language](const char* literal) { return Text_SelectLanguage(literal, language); };
  const bool individual = MatchType_IsIndividual(match_type);
  const auto [s, t] = widths;
  std::string home = "", away = "";
  if (MatchType_IsTeamMatch(match_type)) {
    home = text(kText_HomeTeam);
    away = text(kText_AwayTeam);
  } else if (MatchType_IsPair(match_type)) {
    home = text(kText_SideNS);
    away = text(kText_SideEW);
  } else if (individual) {
    home = text(kText_SeatN);
    away = text(kText_SeatE);
  }
  const std::string table = text(board_numbers ? kText_TableBoards : kText_TableWord);
  for (int g = 0; g < columns; ++g) {
    std::vector<Cell> group;
    group.push_back(GridInfo_kk::Grid_CellInfo_kk_byText(home, s));
    if (individual) group.push_back(GridInfo_kk::Grid_CellInfo_kk_byText(text(kText_SeatS), s));
    group.push_back(GridInfo_kk::Grid_CellInfo_kk_byText(table, t));
    group.push_back(GridInfo_kk::Grid_CellInfo_kk_byText(away, s));
    if (individual) group.push_back(GridInfo_kk::Grid_CellInfo_kk_byText(text(kText_SeatW), s));
    // The thick right edge sets groups apart when several stand side by side.
    group.back().Set_BorderFlags(kBorder_GroupEnd);
    // The entries' columns, home and away alike, stand as wide and draw their names at one size.
    for (Cell& cell : group)
      if (&cell != &group[individual ? 2 : 1]) cell.Set_Kind(kVersus_EntryKind);
    for (const auto& cell : group) templ.Cells().push_back(cell);
  }
}

// The cells of a record follow the header's order, which for individuals is N, S, table, E, W,
// hence entries a, c, table, b, d. Changing one order means changing the other.
SheetGridContent VersusSheet_Build(const std::string& title, const std::vector<Recorder_VS_bySheet>& records,
                                   int match_type, int columns, bool board_numbers, int language) {
  const bool individual = MatchType_IsIndividual(match_type);
  const int c = std::max(columns, 1);
  const float d = 100.0f / static_cast<float>(c);
  // Widths are percentages of the sheet. One column gives the table 13 and each side 43.5, or
  // 21.75 for each of an individual's four seats. Two columns with board numbers give 50 per
  // group, 11.5 for the table and 19.25 per side. The wider table share applies only from two
  // columns on.
  const float t = d * (board_numbers && c >= 2 ? 0.23f : 0.13f);
  float s = (d - t) / 2;
  if (individual) s /= 2;

  SheetGridContent content;
  content.title = Utf8_ToWide(title);
  Row& templ = content.grid.TemplateRow();
  AddVersusHeader(templ, match_type, c, {s, t}, board_numbers, language);

  bool ew_prefix = false;
  // One negative entry anywhere turns the prefix on for the whole sheet, so that all sections are
  // labelled alike.
  if (PairPrefixType(match_type, false))
    ew_prefix = std::any_of(records.begin(), records.end(),
                            [](const Recorder_VS_bySheet& r) { return r.entry_a < 0 || r.entry_b < 0; });
  const bool section_titles = VersusRecords_CommonSection(records).empty() && !records.empty();
  const int home_align = individual ? DrawText_Center : DrawText_Right;
  const int away_align = individual ? DrawText_Center : DrawText_Left;

  std::vector<Recorder_VS_bySheet> rest = records;
  while (!rest.empty()) {
    // The run is padded to a multiple of the column count: five records in two columns get one
    // blank and fill three rows. Without it the last records of a section would never complete a
    // row and would be lost.
    std::vector<Recorder_VS_bySheet> run = VersusRecords_TakeSection(rest);
    const std::string section = run.front().section_name;
    while (run.size() % static_cast<size_t>(c) != 0) run.push_back(Recorder_VS_bySheet{});
    if (section_titles) content.grid.Rows().push_back(SectionTitleRow(section, c * (individual ? 5 : 3)));
    Row row;
    for (const auto& r : run) {
      const bool filler = r.table == 0;
      auto entry = [&](int number, const std::string& name) {
        return VersusCell_EntryText(number, name, filler, ew_prefix, language);
      };
      std::string a = entry(r.entry_a, r.entry_a_name);
      std::string b = entry(r.entry_b, r.entry_b_name);
      if (!individual) {
        a = "  " + a + " ";
        b = " " + b + "  ";
      }
      row.Cells().push_back(MakeCell(a, s, home_align, CellColour_RedAccent, kBorder_HomeCell));
      if (individual)
        row.Cells().push_back(MakeCell(entry(r.entry_c, r.entry_c_name), s, DrawText_Center, CellColour_RedAccent,
                                       kBorder_Box));
      const std::string table_text = r.table_text + (board_numbers ? " " + r.board_text : "");
      row.Cells().push_back(MakeCell(table_text, t, DrawText_Center, CellColour_Ink, kBorder_Box));
      row.Cells().push_back(MakeCell(b, s, away_align, CellColour_BlueAccent, kBorder_Box));
      if (individual)
        row.Cells().push_back(MakeCell(entry(r.entry_d, r.entry_d_name), s, DrawText_Center, CellColour_BlueAccent,
                                       kBorder_Box));
      // A row is complete at three cells per group, or five for individuals, as in the header: two
      // groups of pairs make six. The moved-from row is then replaced by a fresh one.
      if (row.Cells().size() == templ.Cells().size()) {
        content.grid.Rows().push_back(std::move(row));
        row = Row();
      }
    }
  }
  return content;
}

// --- table direction sheet ---

std::string DirectionRecords_CommonSection(const std::vector<Recorder_TableDirection>& records) {
  if (records.empty()) return "";
  for (const auto& r : records)
    if (r.section_name != records.front().section_name) return "";
  return records.front().section_name;
}

std::string DirectionRecords_SortKey(const Recorder_TableDirection& record) {
  const int number = record.entry < 0 ? -record.entry : record.entry;
  // "+" sorts before ",", so entries from 0 up precede the negative ones of their section. Padding
  // to five characters makes text order follow number order: entry 2 gives "A#+    2", ahead of
  // "A#+   10", and entry -12 gives "A#,   12".
  return record.section_name + "#" + (record.entry >= 0 ? "+" : ",") + Text_PadLeft(std::to_string(number), 5, ' ');
}

std::vector<Recorder_TableDirection> DirectionRecords_Sort(const std::vector<Recorder_TableDirection>& records) {
  std::map<std::string, Recorder_TableDirection> by_key;
  // Records with the same section, sign and number share a key, and the last one replaces those
  // before it.
  for (const auto& r : records) by_key[DirectionRecords_SortKey(r)] = r;
  std::vector<Recorder_TableDirection> sorted;
  sorted.reserve(by_key.size());
  for (auto& [key, r] : by_key) sorted.push_back(std::move(r));
  return sorted;
}

// Ends the run at a change of section or of sign, so negative entries start on a new row. It
// relies on the order DirectionRecords_Sort gives.
std::vector<Recorder_TableDirection> DirectionRecords_TakeGroup(std::vector<Recorder_TableDirection>& records) {
  if (records.empty()) return {};
  const std::string name = records.front().section_name;
  const bool negative = records.front().entry < 0;
  auto end = std::find_if(records.begin(), records.end(), [&](const Recorder_TableDirection& r) {
    return r.section_name != name || (r.entry < 0) != negative;
  });
  std::vector<Recorder_TableDirection> run(records.begin(), end);
  records.erase(records.begin(), end);
  return run;
}

// Unlike the versus cell, entry 0 gets no bye text here; on this sheet a bye shows in the seat
// text, through table 0.
std::string DirectionCell_EntryLabel(int number, const std::string& name, bool ew_prefix, int language) {
  return SidePrefix::Words(language).If(ew_prefix).Text(number) + "." + name;
}

// Table 0 reads as a bye whatever the seat. For teams and pairs seat 0 is the first side and any
// other value the second: table 12, seat 1 of a team match reads "12 away" in English. An
// individual's seat outside 0 to 3, or another match type, leaves the bare table number.
std::string DirectionCell_SeatText(int table, int seat, int match_type, int language) {
  if (table == 0) return Text_SelectLanguage(kText_ByeWord, language);
  const std::string number = std::to_string(table);
  const char* word = nullptr;
  if (MatchType_IsTeamMatch(match_type))
    word = seat == 0 ? kText_SeatHome : kText_SeatAway;
  else if (MatchType_IsPair(match_type))
    word = seat == 0 ? kText_SideNS : kText_SideEW;
  else if (MatchType_IsIndividual(match_type) && seat >= 0 && seat <= 3)
    word = kText_IndiSeats[seat];
  if (word == nullptr) return number;
  return Text_Fill(kText_TableAndSeat, language, {number, Text_SelectLanguage(word, language)});
}

SheetGridContent DirectionSheet_Build(const std::string& title, const std::vector<Recorder_TableDirection>& records,
                                      int match_type, int columns, int language) {
  const int c = std::max(columns, 1);
  const float width = 100.0f / static_cast<float>(c);
  SheetGridContent content;
  content.title = Utf8_ToWide(title);
  const bool section_titles = DirectionRecords_CommonSection(records).empty() && !records.empty();
  for (int i = 0; i < c; ++i)
    content.grid.TemplateRow().Cells().push_back(MakeCell(" " + Text_SelectLanguage(kText_TeamTable, language),
                                                          width, DrawText_Left, CellColour_Ink, kBorder_GroupEnd));
  bool ew_prefix = false;
  if (PairPrefixType(match_type, true))
    ew_prefix = std::any_of(records.begin(), records.end(), [](const Recorder_TableDirection& r) { return r.entry < 0; });

  std::vector<Recorder_TableDirection> rest = DirectionRecords_Sort(records);
  while (!rest.empty()) {
    std::vector<Recorder_TableDirection> run = DirectionRecords_TakeGroup(rest);
    const std::string section = run.front().section_name;
    while (run.size() % static_cast<size_t>(c) != 0) run.push_back(Recorder_TableDirection{});
    // The title heads each run, so a section with entries of both signs shows it twice.
    if (section_titles) content.grid.Rows().push_back(SectionTitleRow(section, c));
    Row row;
    for (const auto& r : run) {
      // Table 0 alone is not enough here, since a real entry with a bye has it too; number and
      // name must also be empty for the cell to stay blank and without a label.
      const bool filler = r.entry == 0 && r.table == 0 && r.entry_name.empty();
      Cell cell = MakeCell(filler ? "" : " " + DirectionCell_EntryLabel(r.entry, r.entry_name, ew_prefix, language), width,
                           DrawText_Left, r.seat == 1 || r.seat == 3 ? CellColour_BlueAccent : CellColour_RedAccent,
                           kBorder_GroupEnd);
      if (!filler) cell.Set_Label(DirectionCell_SeatText(r.table, r.seat, match_type, language));
      row.Cells().push_back(cell);
      if (static_cast<int>(row.Cells().size()) == c) {
        content.grid.Rows().push_back(std::move(row));
        row = Row();
      }
    }
  }
  return content;
}

void MatchSchedule_AppendMenu(PopupMenu_Model& menu, bool versus_mode, bool board_numbers, int language) {
  menu.AddSeparator();
  if (versus_mode) {
    // Takes the settings mutex, so the menu must not be built while it is held. The board-number
    // tick, by contrast, comes from the caller's argument.
    const int groups = Multi_ColumnDisplay(false, 0, MultiColumn_Versus);
    menu.AddItem(MatchScheduleMenu_OneColumn, Text_SelectLanguage(kText_OneColumn, language), true, groups == 1);
    menu.AddItem(MatchScheduleMenu_TwoColumns, Text_SelectLanguage(kText_TwoColumns, language), true, groups == 2);
    menu.AddSeparator();
    menu.AddItem(MatchScheduleMenu_BoardNumbers, Text_SelectLanguage(kText_ShowBoards, language), true,
                 board_numbers);
    return;
  }
  const int groups = Multi_ColumnDisplay(false, 0, MultiColumn_Direction);
  // The ids must run without gaps, as they index the five texts. The tick needs the two-column id
  // to be 2033: with three columns, 2031 + 3 ticks 2034.
  for (int id = MatchScheduleMenu_Direction2; id <= MatchScheduleMenu_Direction6; ++id)
    menu.AddItem(id, Text_SelectLanguage(kText_DirectionColumns[id - MatchScheduleMenu_Direction2], language), true,
                 id == 2031 + groups);
}
