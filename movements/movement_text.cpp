/*
 * Reads, checks and writes movement texts, in which a line is a round and an entry A:B[:C:D][>G]
 * is a table. Lenient reading goes from MovementText_Normalize through MovementText_Lines and
 * MovementLine_Entries to MovementEntry_Parse, which fills what it finds, and the checks and
 * queries walk that same path. MovementText_TypedRead is the strict test for typed text. The
 * VSList functions turn lines or whole texts into table records and back. No state is kept between
 * calls.
 */
#include "movements/movement_text.h"

#include <algorithm>
#include <optional>

#include "core/match_types.h"
#include "core/stored_number.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "core/typed_number.h"
#include "movements/board_group_text.h"

namespace {

std::string WithoutBlanks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text)
    if (ch != ' ' && ch != '\t') out += ch;
  return out;
}

std::vector<std::string> Pieces(const std::string& text, const std::string& delimiter) {
  std::vector<std::string> pieces;
  StringList_Split(pieces, text, delimiter, false);
  return pieces;
}

// Leaves out 0, which stands for a bye or a missing group, and keeps the order of first
// occurrence.
void CollectOnce(std::vector<int>& seen, int value) {
  if (value != 0 && std::find(seen.begin(), seen.end(), value) == seen.end())
    seen.push_back(value);
}

std::string LineFault(size_t index, const char* fault, int language) {
  return Text_Fill(kMovementText_LineFault, language,
                   {Int_ToText_ZeroDigit(static_cast<int>(index + 1)), Text_SelectLanguage(fault, language)});
}

}  // namespace

namespace {

// One entry "A:B[:C:D][>G]" read strictly: every piece a whole number as typed.
bool TypedEntry_Reads(const std::string& entry) {
  const size_t cut = entry.find('>');
  std::vector<std::string> numbers;
  StringList_Split(numbers, entry.substr(0, cut), ":", false);
  if (numbers.size() != 2 && numbers.size() != 4) return false;
  for (const std::string& number : numbers)
    if (!TypedNumber_ToInt(number).HasValue()) return false;
  // The test for a missing > comes first, as npos + 1 would wrap to 0 and read the whole entry as
  // the group.
  return cut == std::string::npos || TypedNumber_ToIntIn(entry.substr(cut + 1), 0, INT32_MAX - 1).HasValue();
}

}  // namespace

// A refusal leaves the first offending line in bad_line, trimmed but otherwise as typed. Success
// leaves bad_line empty and returns the text unchanged, so normalising is left to the later
// reading steps.
TypedAnswer<std::string> MovementText_TypedRead(const std::string& text, std::string& bad_line) {
  bad_line.clear();
  std::vector<std::string> lines;
  // CR LF goes before the single CR; the other way round each CR LF would become two line breaks.
  StringList_Split(lines, Text_ReplaceAll(Text_ReplaceAll(text, "\r\n", "\n"), "\r", "\n"), "\n", true);
  for (const std::string& raw : lines) {
    const std::string line = Text_ReplaceAll(Text_ReplaceAll(Typed_PlainText(raw), " ", ""), "\t", "");
    if (line.rfind("//", 0) == 0 || line.find_first_of(":;") == std::string::npos) continue;
    // A blank inside a number refuses the line: "1 0:5" is neither pair 1 nor pair 10.
    if (!Typed_CompactText(raw).HasValue()) {
      bad_line = Text_TrimBlanks(raw);
      return TypedAnswer<std::string>::Refusal();
    }
    std::vector<std::string> entries;
    StringList_Split(entries, line, ";", false);
    // A semicolon at the line end, as in 1:2;3:4; is allowed: its empty last piece is dropped
    // before the entries are checked.
    if (!entries.empty() && entries.back().empty()) entries.pop_back();
    for (const std::string& entry : entries) {
      if (TypedEntry_Reads(entry)) continue;
      bad_line = Text_TrimBlanks(raw);
      return TypedAnswer<std::string>::Refusal();
    }
  }
  return TypedAnswer<std::string>::Read(text);
}

TypedReader<std::string> MovementText_TypedReader() {
  return {TypedKind::Line, [](const std::string& typed, std::string& fault) { return MovementText_TypedRead(typed, fault); },
          "1:2>1;3:4>2", {}, {}, {}};
}

std::string MovementText_Normalize(const std::string& text) {
  std::string s = text;
  Text_NormalizeNewlines(s, "\r\n", true);
  s = Text_FullWidthToAscii(s);
  s = Text_ReplaceAll(s, " ", "", 0);
  return Text_ReplaceAll(s, "\t", "", 0);
}

// Splits at CR LF only, so the text must have been through MovementText_Normalize or
// Text_NormalizeNewlines; with bare LF all rounds would stay one line.
std::vector<std::string> MovementText_Lines(const std::string& normalized) {
  return Pieces(normalized, "\r\n");
}

std::vector<std::string> MovementLine_Entries(const std::string& line) { return Pieces(line, ";"); }

MovementEntry MovementEntry_Parse(const std::string& entry) {
  MovementEntry out;
  std::string numbers = WithoutBlanks(entry);
  // The first > ends the numbers and all behind it is kept as text, so boards can be a group
  // number as in 1:2>3 or a board list as in 1:2>1~4.
  const auto arrow = numbers.find('>');
  if (arrow != std::string::npos) {
    out.boards = numbers.substr(arrow + 1);
    numbers.erase(arrow);
  }
  int* const fields[] = {&out.a, &out.b, &out.c, &out.d};
  for (int* field : fields) {
    if (numbers.empty()) break;
    *field = Text_TakeIntToken(numbers, ":");
  }
  return out;
}

MovementEntryNumbers MovementEntry_ParseNumbers(const std::string& entry) {
  const MovementEntry e = MovementEntry_Parse(entry);
  return {e.a, e.b, e.c, e.d, Text_ToInt(e.boards)};
}

std::string MovementEntry_Text(int a, int b, int c, int d, const std::string& boards) {
  std::string out = Int_ToText_ZeroDigit(a) + ":" + Int_ToText_ZeroDigit(b);
  // C and D appear together or not at all: one of them being nonzero is enough to write both.
  if (c != 0 || d != 0) out += ":" + Int_ToText_ZeroDigit(c) + ":" + Int_ToText_ZeroDigit(d);
  if (!boards.empty()) out += ">" + boards;
  return out;
}

std::string MovementEntry_Text_Group(int a, int b, int c, int d, int group) {
  return MovementEntry_Text(a, b, c, d, group > 0 ? Int_ToText_ZeroDigit(group) : "");
}

std::string MovementEntry_StripGroup(const std::string& entry) {
  return entry.substr(0, entry.find('>'));
}

void MovementText_AppendLine(std::string& text, const std::string& line) {
  if (!text.empty()) text += "\n";
  text += line;
}

void MovementLine_AppendEntry(std::string& line, int a, int b, int group) {
  if (!line.empty()) line += ";";
  line += MovementEntry_Text_Group(a, b, 0, 0, group);
}

bool MovementText_IsMovementLine(const std::string& line) {
  const std::string s = WithoutBlanks(line);
  if (s.size() < 5 || s.starts_with("//")) return false;
  int half_empty = 0;
  int seated = 0;
  for (const auto& entry : MovementLine_Entries(s)) {
    const MovementEntry e = MovementEntry_Parse(entry);
    if ((e.a == 0) != (e.b == 0)) ++half_empty;
    if (e.a != 0 || e.b != 0) ++seated;
  }
  // 1:2;3:4 passes. 10:11>1 fails with one seated table, and 1:0;2:0;3:0 fails with three
  // half-empty ones; an entry 0:0 counts in neither sum.
  return half_empty <= 2 && seated >= 2;
}

// Counts the lines of the split without testing them, whereas MovementText_RoundToVSList counts
// movement lines only.
int MovementText_RoundCount(const std::string& text) {
  if (text.empty()) return 0;
  return static_cast<int>(MovementText_Lines(MovementText_Normalize(text)).size());
}

int MovementText_TableCount(const std::string& text) {
  const auto lines = MovementText_Lines(MovementText_Normalize(text));
  return lines.empty() ? 0 : static_cast<int>(MovementLine_Entries(lines.front()).size());
}

std::string MovementText_Validate(const std::string& text, bool individual, bool skip_duplicate,
                                  bool require_group, int language, std::string* faulty_line) {
  const auto lines = MovementText_Lines(MovementText_Normalize(text));
  for (size_t n = 0; n < lines.size(); ++n) {
    // Set before the checks so that each early return leaves the right line behind. After success
    // it holds the last line checked, which is why MovementText_Breaks clears it.
    if (faulty_line != nullptr) *faulty_line = lines[n];
    if (!MovementText_IsMovementLine(lines[n]))
      return LineFault(n, kMovementText_NotMovementLine, language);
    // Fresh for each line: a number may sit only once in a round but comes back in later ones.
    std::vector<int> seen;
    for (const auto& entry : MovementLine_Entries(lines[n])) {
      const MovementEntryNumbers e = MovementEntry_ParseNumbers(entry);
      if (require_group && e.group <= 0)
        return LineFault(n, kMovementText_InvalidGroup, language);
      if (skip_duplicate) continue;
      const int count = individual ? 4 : 2;
      const int numbers[] = {e.a, e.b, e.c, e.d};
      for (int k = 0; k < count; ++k) {
        if (numbers[k] == 0) continue;
        if (std::find(seen.begin(), seen.end(), numbers[k]) != seen.end())
          return LineFault(n, kMovementText_DuplicateEntry, language);
        seen.push_back(numbers[k]);
      }
    }
  }
  return {};
}

namespace {

// %1 the fault of the first line that does not do ("Line 3: ...").
constexpr const char* kText_MovementLinesTake = "每行都可用的轮转表 (%1)||a movement whose every line does (%1)||<其它>";
// %1 the number of board groups given.
constexpr const char* kText_MovementGroupsTake =
    "只用到所填 %1 个牌组的轮转表||a movement with only the %1 board groups given||<其它>";

}  // namespace

std::string MovementText_Breaks(const std::string& text, int match_type, int group_count, int language,
                                std::string& faulty_line) {
  faulty_line.clear();
  // American Whist skips the duplicate check, and a team round robin may leave out the board
  // groups.
  const std::string fault =
      MovementText_Validate(text, MatchType_IsIndividual(match_type), match_type == MatchType_TeamAmericanWhist,
                            match_type != MatchType_TeamRoundRobin, language, &faulty_line);
  if (!fault.empty()) return Text_Fill(kText_MovementLinesTake, language, {fault});
  // From here the fault concerns the movement as a whole, so no line is named.
  faulty_line.clear();
  for (int group : MovementText_BoardGroups(text))
    if (group > group_count) return Text_Fill(kText_MovementGroupsTake, language, {std::to_string(group_count)});
  return {};
}

VSList MovementLine_ToVSList(const std::string& line, const std::string& board_groups) {
  VSList list;
  for (const auto& entry : MovementLine_Entries(line)) {
    const MovementEntryNumbers e = MovementEntry_ParseNumbers(entry);
    // A missing group counts as group 1, and where the lookup gives no text the record gets 1024,
    // so its board text is not empty.
    std::string boards = BoardGroupText_Nth(board_groups, e.group < 1 ? 1 : e.group);
    if (boards.empty()) boards = "1024";
    // Four numbers name partners side by side: 1:2:3:4 gives home 1, away 3, third 2, fourth 4, as
    // in VSList_AddFours.
    if (e.c == 0 && e.d == 0)
      VSList_Append(list, e.a, e.b, 0, 0, boards);
    else
      VSList_Append(list, e.a, e.c, e.b, e.d, boards);
  }
  return list;
}

VSList MovementText_RoundToVSList(const std::string& text, int round,
                                  const std::string& board_groups) {
  int count = 0;
  for (const auto& line : MovementText_Lines(MovementText_Normalize(text))) {
    if (!MovementText_IsMovementLine(line)) continue;
    // round counts from 1 and skipped lines do not shift it; 0 or a number past the last round
    // ends in the empty list.
    if (++count == round) return MovementLine_ToVSList(line, board_groups);
  }
  return {};
}

std::vector<int> MovementText_EntryNumbers(const std::string& text) {
  std::vector<int> numbers;
  for (const auto& line : MovementText_Lines(MovementText_Normalize(text))) {
    if (!MovementText_IsMovementLine(line)) continue;
    for (const auto& entry : MovementLine_Entries(line)) {
      const MovementEntry e = MovementEntry_Parse(entry);
      for (int value : {e.a, e.b, e.c, e.d}) CollectOnce(numbers, value);
    }
  }
  return numbers;
}

std::vector<int> MovementText_BoardGroups(const std::string& text) {
  std::vector<int> groups;
  for (const auto& line : MovementText_Lines(MovementText_Normalize(text))) {
    if (!MovementText_IsMovementLine(line)) continue;
    for (const auto& entry : MovementLine_Entries(line))
      CollectOnce(groups, MovementEntry_ParseNumbers(entry).group);
  }
  return groups;
}

bool MovementText_PairMeetsOnGroup(const std::string& text, int x, int y, int group) {
  for (const auto& line : MovementText_Lines(MovementText_Normalize(text))) {
    if (!MovementText_IsMovementLine(line)) continue;
    for (const auto& entry : MovementLine_Entries(line)) {
      const MovementEntryNumbers e = MovementEntry_ParseNumbers(entry);
      if (e.group != group) continue;
      // Either seating counts, so 3:5 and 5:3 are the same meeting.
      if ((e.a == x && e.b == y) || (e.a == y && e.b == x)) return true;
    }
  }
  return false;
}

bool MovementText_HasIncompleteTable(const std::string& text, int match_type) {
  if (text.empty()) return false;
  const bool individual = MatchType_IsIndividual(match_type);
  for (const auto& line : MovementText_Lines(MovementText_Normalize(text))) {
    for (const auto& entry : MovementLine_Entries(line)) {
      const MovementEntry e = MovementEntry_Parse(entry);
      if (e.a == 0 || e.b == 0) return true;
      if (individual && (e.c == 0 || e.d == 0)) return true;
    }
  }
  return false;
}

std::string VSList_ToText(const VSList& list) {
  std::string out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += "\n";
    const auto& r = list[i];
    out += MovementEntry_Text(r.Get_Home(), r.Get_Away(), r.Get_Third(), r.Get_Fourth(),
                              r.Get_Boards());
  }
  return out;
}

void VSList_FromText(VSList& list, const std::string& text) {
  list.clear();
  std::string s = text;
  // The split needs CR LF, while VSList_ToText writes LF.
  Text_NormalizeNewlines(s, "\r\n", true);
  for (const auto& line : MovementText_Lines(s)) {
    const MovementEntry e = MovementEntry_Parse(line);
    // C and D go straight to third and fourth, as VSList_ToText writes them, whereas
    // MovementLine_ToVSList takes C as away. MovementEntry_Parse keeps a board text such as 1~4
    // whole, which the numeric parse would not.
    VSList_Append(list, e.a, e.b, e.c, e.d, e.boards);
  }
}
