#pragma once
// Movement texts: one line per round, one entry per table, entries separated by ";".
// An entry is A:B[>G] (pairs, teams) or A:B:C:D[>G] (individuals, A and B partners); G is the
// board group of the table. The same entry form with a board text after ">" and the numbers in
// record order is the line-up list text of the round-start dialogs.
#include <optional>
#include <string>
#include <vector>

#include "core/typed_number.h"

#include "core/text_bilingual.h"
#include "movements/lineup_list.h"

// Validation messages.
// %1 the line's number, %2 what is wrong with it.
inline constexpr const char* kMovementText_LineFault = "第%1行: %2||Line %1: %2||<其它>";
inline constexpr const char* kMovementText_NotMovementLine =
    "不是合法的轮转行.||This is not a movement line.||<其它>";
inline constexpr const char* kMovementText_InvalidGroup =
    "无效的牌组号.||Invalid board group number.||<其它>";
inline constexpr const char* kMovementText_DuplicateEntry =
    "参赛号重复.||An entry number is written twice.||<其它>";

// What an entry holds; missing numbers read as 0.
struct MovementEntry {
  int a = 0;
  int b = 0;
  int c = 0;
  int d = 0;
  std::string boards;  // the text after the first ">"
  bool operator==(const MovementEntry&) const = default;
};

struct MovementEntryNumbers {
  int a = 0;
  int b = 0;
  int c = 0;
  int d = 0;
  int group = 0;
  bool operator==(const MovementEntryNumbers&) const = default;
};

// Line ends become CR LF, trailing line ends go, full-width characters become ASCII, then
// blanks and tabs are removed.
std::string MovementText_Normalize(const std::string& text);

// Lines of a normalised text (cut at CR LF; a trailing line end opens no further line).
std::vector<std::string> MovementText_Lines(const std::string& normalized);
// Entries of a line (cut at ";"; a trailing ";" opens no further entry).
std::vector<std::string> MovementLine_Entries(const std::string& line);

MovementEntry MovementEntry_Parse(const std::string& entry);
MovementEntryNumbers MovementEntry_ParseNumbers(const std::string& entry);
// A:B, then :C:D only when C or D is non-zero, then >boards when boards is not empty.
std::string MovementEntry_Text(int a, int b, int c, int d, const std::string& boards);
// The same with the group written only when it is greater than 0.
std::string MovementEntry_Text_Group(int a, int b, int c, int d, int group);
std::string MovementEntry_StripGroup(const std::string& entry);
// Builders of movement texts: a line is added after a line end, an entry (a against b, the
// group written only when greater than 0) after a ";".
void MovementText_AppendLine(std::string& text, const std::string& line);
void MovementLine_AppendEntry(std::string& line, int a, int b, int group);

bool MovementText_IsMovementLine(const std::string& line);
int MovementText_RoundCount(const std::string& text);
int MovementText_TableCount(const std::string& text);

// A movement text as the director types it, read line by line with the typed readers
// (full-width forms as elsewhere): a line holding ":" or ";" is table entries, each two or four
// whole numbers between ":" and at most a board-group number after ">"; other lines (headings,
// "//" comments, empty lines) stand. The text as typed, or nothing with `bad_line` the line
// that does not read, as typed.
TypedAnswer<std::string> MovementText_TypedRead(const std::string& text, std::string& bad_line);
// The same as a typed reader (its refusal shows the form of a line).
TypedReader<std::string> MovementText_TypedReader();

// Empty when valid; otherwise the message for the first faulty line in the language, with
// `faulty_line`, when given, that line.
std::string MovementText_Validate(const std::string& text, bool individual, bool skip_duplicate,
                                  bool require_group, int language, std::string* faulty_line = nullptr);

// What a movement typed for a section of `match_type` with `group_count` board groups breaks, as the
// refusal of its box says what the box takes, in the language ("a movement whose every line does
// (Line 3: ...)"); empty when it does. `faulty_line` gets the line at fault, empty when the fault is
// the whole text's. The new-section wizard and the movement dialog refuse a movement by it alike.
std::string MovementText_Breaks(const std::string& text, int match_type, int group_count, int language,
                                std::string& faulty_line);

// One normalised movement line as the line-up of its round; board texts come from the
// board-group text ("1024" for a group that does not exist).
VSList MovementLine_ToVSList(const std::string& line, const std::string& board_groups);
// Round `round` (from 1, counting movement lines only); empty when there is no such round.
VSList MovementText_RoundToVSList(const std::string& text, int round,
                                  const std::string& board_groups);

// Distinct non-zero entry numbers of the movement lines, in order of first appearance.
std::vector<int> MovementText_EntryNumbers(const std::string& text);
// Distinct non-zero group numbers of the movement lines, in order of first appearance.
std::vector<int> MovementText_BoardGroups(const std::string& text);
bool MovementText_PairMeetsOnGroup(const std::string& text, int x, int y, int group);
bool MovementText_HasIncompleteTable(const std::string& text, int match_type);

// The line-up list text: one entry home:away[:third:fourth][>boards] per record, joined by LF.
std::string VSList_ToText(const VSList& list);
void VSList_FromText(VSList& list, const std::string& text);
