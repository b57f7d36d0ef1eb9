// The plain-text form of entry lists: one line per entry,
//   number,name,leader,coach,phone;member,member,...;carry-over;penalty
// with ":" accepted in place of ";".
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>

#include "core/score_hundredths.h"
#include "core/stored_number.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "model/entry_list_sheet.h"
#include "model/entry_table_sums.h"
#include "model/signup_list.h"
#include "model/tree_node.h"

namespace {

struct FaultText {
  int fault;
  const char* literal;
};

const FaultText kFaultTexts[] = {
    {ImportFault_BadText, "文字编码无效||The text encoding is not valid||<其它>"},
    {ImportFault_BadNumber, "参赛号不是整数||The entry number is not a whole number||<其它>"},
    {ImportFault_TooManyFields, "已导入, 第五个以后的字段被忽略: %4||Imported; the fields after the fifth were ignored: %4||<其它>"},
    {ImportFault_TooManyGroups, "已导入, 第四部分以后的内容被忽略: %4||Imported; the parts after the fourth were ignored: %4||<其它>"},
    {ImportFault_BadCarryOver, "已导入, 带分不是数字, 按%4计||Imported; the carry-over is not a number and counts as %4||<其它>"},
    {ImportFault_BadPenalty, "已导入, 罚分不是数字, 按%4计||Imported; the penalty is not a number and counts as %4||<其它>"},
    {ImportFault_NumberTaken, "参赛号重复||The entry number is already taken||<其它>"},
    {ImportFault_CarryOutOfRange, "带分超出范围, 未导入||The carry-over would go out of range; not imported||<其它>"},
    {ImportFault_QuoteNotClosed,
     "引号没有闭合, 分不清各个字段, 未导入||A quote is opened and never closed, so the fields cannot be told apart; not imported||<其它>"},
    {ImportFault_TabsAndCommas,
     "已导入, 但字段既用制表符又用逗号分隔, 请核对||Imported; but its fields are separated both by tabs and by commas: check them||<其它>"},
    {ImportFault_QuoteKept, "已导入, 名字中留有引号: %4||Imported; a name keeps quote marks: %4||<其它>"},
    {ImportFault_TabRemoved, "已导入, 名字中的制表符已删除: %4||Imported; the tab in a name was removed: %4||<其它>"},
    {ImportFault_MemberSeparator, "队员名字会被拆开, 须为%4; 未导入||A member's name would be cut; write %4; not imported||<其它>"},
    {ImportFault_CellKeepsQuotes,
     "表格保存时加的引号无法去掉, 未导入: %4||The quote marks a spreadsheet added cannot be taken off this name; not imported: %4||<其它>"},
    {ImportFault_SheetLine,
     "表格保存的这一行还原不成参赛表的行, 未导入; 请在表格中以\",\"分列打开参赛表再保存, 或在这里改正这一行||A spreadsheet "
     "saved this line in a form that cannot be turned back into the list's line; not imported. Open the list in the "
     "spreadsheet with \",\" between the columns and save it again, or change the line here||<其它>"},
    {ImportFault_SheetError,
     "表格在一格中写了它的错误值%4, 不是写入的名字或数字, 未导入; 请在表格中改正这一格再保存, 或在这里改正这一行||A "
     "spreadsheet wrote its error value %4 in a cell, in place of the name or number that was there; not imported. "
     "Mend the cell in the spreadsheet and save again, or change the line here||<其它>"},
    {ImportFault_SheetValue,
     "表格把一格改写成了%4 (日期或真假值), 不是写入的名字或数字, 未导入; 请在表格中把这一格设为文本再改正, 或在这里改正这一行||A "
     "spreadsheet rewrote a cell as %4 (a date or a truth value), in place of the name or number that was there; not "
     "imported. Make the cell text in the spreadsheet and mend it, or change the line here||<其它>"},
    {ImportFault_AppendOnlyCarry,
     "参赛者已在表中, 只加上了带分; 这一行的名字、队员和罚分未导入||The entry is in the list already: only its carry-over "
     "is added; the names, members and penalty of this line are not taken||<其它>"},
    {ImportFault_AppendNothing,
     "参赛者已在表中, 这一行没有带分, 所以什么也没加上; 这一行的名字、队员和罚分未导入||The entry is in the list already "
     "and this line gives no carry-over, so nothing is added; the names, members and penalty of this line are not "
     "taken||<其它>"},
};

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The separators of the line format, with the full-width forms a Chinese input method types.
bool StartsWith(const std::string& text, size_t at, const char* piece) {
  return text.compare(at, std::char_traits<char>::length(piece), piece) == 0;
}
// The length of the field separator at `at` ("," "，" or a tab), 0 when there is none.
size_t FieldSeparatorAt(const std::string& text, size_t at) {
  if (text[at] == ',' || text[at] == '\t') return 1;
  return StartsWith(text, at, "，") ? 3 : 0;
}
// The length of the group separator at `at` (";" ":" "；" "："), 0 when there is none.
size_t GroupSeparatorAt(const std::string& text, size_t at) {
  if (text[at] == ';' || text[at] == ':') return 1;
  return StartsWith(text, at, "；") || StartsWith(text, at, "：") ? 3 : 0;
}

// One field of a line as read: its text, and whether it was quoted.
struct LineField {
  std::string text;
  bool quoted = false;
  bool after_quote = false;  // text followed the closing quote ("ab"c)
  std::string separator;     // the field separator that followed it ("," "，" or a tab), if any
};

// A line of an entry-list text cut into groups and fields, as a spreadsheet quotes them: a
// field whose first character (after blanks) is a double quote runs to the quote that closes
// it, "" standing for one quote, and holds any separator or line break as text.
struct ParsedLine {
  std::vector<std::vector<LineField>> groups;
  bool unclosed = false;  // a quote that never closes
  std::string rewritten;  // a value a spreadsheet quoting every text cell wrote unquoted (a date, TRUE)
};

// How a line's quoted fields are read: as fields (within a cell), as spreadsheet cells that
// may hold fields, or as the cells of a spreadsheet that quotes every text cell.
enum class Cells { None, Quoted, AllQuoted };
ParsedLine ParseLine(const std::string& text, size_t& at, size_t limit, Cells cells);

// A quoted field is a cell as a spreadsheet quotes it whole: what it holds may be several
// fields and groups of the line, themselves quoted ("""Smith, Jones"";Ann" holds a leader, a
// ";" and a member). Such a cell is cut again and its pieces join the line; false leaves the
// field whole (a name quoted for its comma or ";", a cell of names on several lines).
bool SpliceCell(ParsedLine& line, const LineField& field, Cells cells) {
  if (!field.quoted || field.after_quote) return false;
  const std::string& cell = field.text;
  if (cell.find_first_of("\r\n") != std::string::npos) return false;
  // Without quotes of its own it is one field, a ";" in it text, as a list written by hand or
  // by an earlier export quotes it ("Red;Blue" is one name), unless the writer quoted every
  // text cell of the line: then it is a cell like any other ("Plain;Ann" a name and a member).
  if (cell.find('"') == std::string::npos) {
    bool separator = false;
    for (size_t i = 0; i < cell.size() && !separator; ++i) separator = GroupSeparatorAt(cell, i) != 0;
    if (cells != Cells::AllQuoted || !separator) return false;
  }
  size_t at = 0;
  ParsedLine pieces = ParseLine(cell, at, cell.size(), Cells::None);
  if (pieces.unclosed) return false;
  if (pieces.groups.size() == 1 && pieces.groups[0].size() == 1 && !pieces.groups[0][0].quoted) return false;
  pieces.groups.back().back().separator = field.separator;
  for (size_t g = 0; g < pieces.groups.size(); ++g) {
    if (g > 0) line.groups.emplace_back();
    for (LineField& piece : pieces.groups[g]) line.groups.back().push_back(std::move(piece));
  }
  return true;
}

// Cuts `text` from `at` to the end of the line (or, inside a quoted field, of the lines it
// spans up to `limit`); `at` ends past the line end. A quoted field may be a spreadsheet's
// cell holding fields, as `cells` says (SpliceCell).
ParsedLine ParseLine(const std::string& text, size_t& at, size_t limit, Cells cells) {
  ParsedLine line;
  line.groups.emplace_back();
  for (;;) {
    LineField field;
    size_t p = at;
    while (p < limit && text[p] == ' ') ++p;
    if (p < limit && text[p] == '"') {
      field.quoted = true;
      ++p;
      bool closed = false;
      while (p < limit) {
        if (text[p] == '"') {
          if (p + 1 < limit && text[p + 1] == '"') {
            field.text += '"';
            p += 2;
            continue;
          }
          ++p;
          closed = true;
          break;
        }
        field.text += text[p++];
      }
      if (!closed) {
        line.unclosed = true;
        at = limit;
        line.groups.back().push_back(std::move(field));
        return line;
      }
      while (p < limit && text[p] == ' ') ++p;
      at = p;
    }
    // The rest of an unquoted field, or whatever follows a closing quote, up to a separator.
    std::string rest;
    while (at < limit && text.compare(at, 2, "\r\n") != 0 && FieldSeparatorAt(text, at) == 0 &&
           GroupSeparatorAt(text, at) == 0)
      rest += text[at++];
    if (field.quoted) {
      if (!rest.empty()) {
        field.after_quote = true;
        field.text += rest;
      }
    } else {
      field.text = rest;
    }
    if (at < limit && text.compare(at, 2, "\r\n") != 0)
      if (const size_t n = FieldSeparatorAt(text, at)) field.separator = text.substr(at, n);
    if (cells == Cells::None || !SpliceCell(line, field, cells)) line.groups.back().push_back(std::move(field));
    if (at >= limit || text.compare(at, 2, "\r\n") == 0) break;
    if (const size_t n = FieldSeparatorAt(text, at)) {
      at += n;
      continue;
    }
    at += GroupSeparatorAt(text, at);
    line.groups.emplace_back();
  }
  return line;
}

// A line as ParseLine cuts it, its quoted fields read as spreadsheet cells: when every field
// that is neither empty nor a number is quoted, the writer quoted every text cell.
// Such a writer leaves unquoted the values it rewrote (a date, TRUE): the line is still its, and
// the value is named, never read as a name.
ParsedLine ParseCells(const std::string& text, size_t& at, size_t limit) {
  size_t probe = at;
  const ParsedLine fields = ParseLine(text, probe, limit, Cells::None);
  bool all_quoted = !fields.unclosed, any_quoted = false;
  std::string rewritten;
  for (const auto& group : fields.groups)
    for (const LineField& field : group) {
      const std::string plain = Trimmed(field.text);
      any_quoted = any_quoted || (field.quoted && !plain.empty());
      if (field.quoted || plain.empty() || Text_IsDecimal(Text_FullWidthToAscii(plain))) continue;
      if (SheetCell_IsRewritten(plain)) {
        if (rewritten.empty()) rewritten = plain;
      } else {
        all_quoted = false;
      }
    }
  ParsedLine line = ParseLine(text, at, limit, all_quoted ? Cells::AllQuoted : Cells::Quoted);
  if (all_quoted && any_quoted) line.rewritten = rewritten;
  return line;
}

// Drops the empty fields and groups at the end (what a spreadsheet pads its rows with).
void DropEmptyEnds(ParsedLine& line) {
  for (auto& group : line.groups)
    while (!group.empty() && !group.back().quoted && Trimmed(group.back().text).empty()) group.pop_back();
  while (!line.groups.empty() && line.groups.back().empty()) line.groups.pop_back();
}

const LineField& FieldAt(const std::vector<LineField>& fields, size_t i) {
  static const LineField kEmpty;
  return i < fields.size() ? fields[i] : kEmpty;
}
const std::vector<LineField>& GroupAt(const ParsedLine& line, size_t i) {
  static const std::vector<LineField> kEmpty;
  return i < line.groups.size() ? line.groups[i] : kEmpty;
}

// A field written as the reader would take it back: the text as it stands, or quoted.
std::string FieldText(const LineField& field) {
  if (!field.quoted) return field.text;
  return "\"" + Text_ReplaceAll(field.text, "\"", "\"\"") + "\"";
}

// The fields after the first `keep`, joined as they were written (for the notice).
std::string FieldsAfter(const std::vector<LineField>& fields, size_t keep, const std::string& delimiter) {
  std::vector<std::string> rest;
  for (size_t i = keep; i < fields.size(); ++i) rest.push_back(FieldText(fields[i]));
  return StringList_Join(rest, delimiter);
}

// Quote marks left in a value read without quoting: a doubled quote, or one without its pair,
// is spreadsheet quoting that was not undone (or a name cut inside its quotes).
bool KeepsQuoting(const LineField& field) {
  if (field.after_quote) return true;
  if (field.quoted) return false;
  return field.text.find("\"\"") != std::string::npos ||
         std::count(field.text.begin(), field.text.end(), '"') % 2 != 0;
}

// A whole entry number: optional sign and digits, within ±(2^31 − 1).
bool ReadEntryNumber(const std::string& field, int& number) {
  const std::string text = Trimmed(field);
  size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  if (i >= text.size() || text.size() - i > 10) return false;
  for (size_t k = i; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') return false;
  const long long value = std::atoll(text.c_str());
  if (value > INT_MAX || value < -INT_MAX) return false;
  number = static_cast<int>(value);
  return true;
}

// Empty (0) or a plain decimal number. Any other text gives the hundredths of its leading
// plain number ("12kg" 12, "abc" or "inf" 0) and false, so the caller can say so.
bool ReadDecimal(const std::string& group, int& hundredths) {
  const std::string text = Trimmed(group);
  if (text.empty() || Text_IsDecimal(text)) {
    hundredths = Text_ToHundredths(text);
    return true;
  }
  size_t end = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  bool point = false;
  for (; end < text.size(); ++end) {
    if (text[end] == '.' && !point)
      point = true;
    else if (text[end] < '0' || text[end] > '9')
      break;
  }
  const std::string lead = text.substr(0, end);
  hundredths = Text_IsDecimal(lead) ? Text_ToHundredths(lead) : 0;
  return false;
}

std::string CarryText(long long hundredths) {
  const int value = static_cast<int>(std::clamp<long long>(hundredths, INT_MIN, INT_MAX));
  return Hundredths_ToText(value, true, false);
}

// A head whose fields are cut at tabs is a row of a tab-separated file: a comma in its cells
// is text ("Smith, Jones" is one leader), so the fields cut at commas are joined again. When
// the number cannot be told that way (3,Blue<tab>Lee), the head stays cut at both, and false
// says its fields could not be told apart.
bool CutHeadAtTabsOnly(ParsedLine& line) {
  if (line.groups.empty()) return true;
  std::vector<LineField>& head = line.groups[0];
  bool tab = false, comma = false;
  for (const LineField& field : head) (field.separator == "\t" ? tab : comma) |= !field.separator.empty();
  if (!tab || !comma) return true;
  std::vector<LineField> joined;
  bool open = false;  // the last field joined ends in a comma
  for (const LineField& field : head) {
    if (open) {
      LineField& last = joined.back();
      last.text += field.text;
      last.quoted = last.quoted || field.quoted;
      last.after_quote = last.after_quote || field.after_quote;
      last.separator = field.separator;
    } else {
      joined.push_back(field);
    }
    open = !field.separator.empty() && field.separator != "\t";
    if (open) joined.back().text += field.separator;
  }
  int number = 0;
  if (joined.empty() || !ReadEntryNumber(Text_FullWidthToAscii(joined[0].text), number)) return false;
  head = std::move(joined);
  return true;
}

}  // namespace


std::string EntryListField_Text(const std::string& value) {
  bool quote = false;
  for (const char* piece : {",", ";", ":", "，", "；", "：", "\t", "\r", "\n"})
    if (value.find(piece) != std::string::npos) quote = true;
  const auto lead = value.find_first_not_of(' ');
  if (lead != std::string::npos && value[lead] == '"') quote = true;
  if (KeepsQuoting(LineField{value, false, false, {}})) quote = true;
  return quote ? FieldText(LineField{value, true, false, {}}) : value;
}

namespace {

// A value that needs quoting only for what a spreadsheet quotes as well (a comma, a tab):
// quoted once, it is a cell of its own that the reader keeps whole.
bool SpreadsheetQuotesIt(const std::string& value) {
  if (value.find_first_of("\"\r\n;:") != std::string::npos) return false;
  for (const char* piece : {"，", "；", "："})
    if (value.find(piece) != std::string::npos) return false;
  return value.find_first_of(",\t") != std::string::npos && value.front() != ' ';
}

}  // namespace

std::string EntryListLine_Text(const std::vector<std::vector<std::string>>& groups) {
  // The cells a spreadsheet sees are the fields between commas, a ";" (and the fields on each
  // side of it) inside one. Each cell is written in the one form a spreadsheet writes it back
  // (a field quoted for a ";" quoted again with the cell), so that opening and saving the list
  // in a spreadsheet changes nothing the reader sees.
  std::vector<std::vector<std::string>> cells(1);
  for (size_t g = 0; g < groups.size(); ++g)
    for (size_t i = 0; i < groups[g].size() || (i == 0 && groups[g].empty()); ++i) {
      if (i > 0) cells.emplace_back();
      cells.back().push_back(i < groups[g].size() ? groups[g][i] : std::string());
    }
  std::string line;
  for (size_t c = 0; c < cells.size(); ++c) {
    if (c > 0) line += ",";
    if (cells[c].size() == 1 && SpreadsheetQuotesIt(cells[c][0])) {
      line += SheetCell_Text(cells[c][0], ',');
      continue;
    }
    std::string cell;
    for (size_t i = 0; i < cells[c].size(); ++i) cell += (i > 0 ? ";" : "") + EntryListField_Text(cells[c][i]);
    line += SheetCell_Text(cell, ',');
  }
  return line;
}

std::vector<std::string> EntryListLine_Groups(const std::string& line) {
  size_t at = 0;
  const ParsedLine parsed = ParseCells(line, at, line.size());
  std::vector<std::string> groups;
  for (const auto& group : parsed.groups) groups.push_back(FieldsAfter(group, 0, ","));
  return groups;
}

const char* SignupImport_FaultLiteral(int fault) {
  for (const FaultText& f : kFaultTexts)
    if (f.fault == fault) return f.literal;
  return "";
}

std::string SignupImport_ProblemText(const std::vector<SignupImportProblem>& problems, int language) {
  std::vector<std::string> lines;
  for (const SignupImportProblem& problem : problems) {
    const char* literal = SignupImport_FaultLiteral(problem.fault);
    // A fault's text names its detail "%4", after the three of the line it goes into; a cut
    // member's, what to write instead.
    const std::string detail = problem.fault == ImportFault_MemberSeparator
                                   ? Text_SelectLanguage(Member_CutAdvice(problem.detail), language)
                                   : problem.detail;
    const std::string reason = *literal ? Text_Fill(literal, language, {"", "", "", detail}) : std::string();
    lines.push_back(
        Text_Fill(kText_ImportProblemLine, language, {Int_ToText_ZeroDigit(problem.line), reason, problem.text}));
  }
  return StringList_Join(lines, "\r\n");
}

namespace {

// Where the line that begins at `at` ends (its "\r\n", or the end of the text).
size_t LineEnd(const std::string& text, size_t at) { return std::min(text.find("\r\n", at), text.size()); }

// A line that does not begin with a non-zero number: a heading or a comment. A quoted first
// field is looked into, as a spreadsheet may quote the number.
bool IsHeading(const std::string& line) {
  std::string first = line;
  const auto lead = first.find_first_not_of(' ');
  if (lead != std::string::npos && first[lead] == '"') {
    size_t at = 0;
    const ParsedLine parsed = ParseCells(line, at, line.size());
    first = FieldAt(GroupAt(parsed, 0), 0).text;
  }
  return Text_ToInt(Text_FullWidthToAscii(first)) == 0;
}

// Cuts the line that begins at `at`. A quoted field may run over the next lines (a
// spreadsheet cell with line breaks), but never over a line that begins an entry or is empty:
// a quote left open never swallows the entries below it. `end` gets where the lines taken end.
ParsedLine ParseEntryLine(const std::string& text, size_t at, size_t& end, int& lines) {
  const size_t first_end = LineEnd(text, at);
  end = first_end;
  lines = 1;
  for (;;) {
    size_t p = at;
    ParsedLine parsed = ParseCells(text, p, end);
    if (!parsed.unclosed) return parsed;
    if (end >= text.size()) break;
    const size_t next = end + 2;
    const size_t next_end = LineEnd(text, next);
    const std::string next_line = text.substr(next, next_end - next);
    if (next_line.empty() || !IsHeading(next_line)) break;
    end = next_end;
    ++lines;
  }
  // Still open over every line it may take: the first line alone, refused.
  end = first_end;
  lines = 1;
  size_t p = at;
  ParsedLine parsed = ParseCells(text, p, first_end);
  parsed.unclosed = true;
  return parsed;
}

// One entry line cut from the text, with the number of its first line for the problems.
struct ImportLine {
  int number = 0;
  std::string original;
  ParsedLine parsed;
};

// The next entry line from `at`, past headings and empty lines; `at` and `line_number` move
// past the lines it takes. Lines are walked by position so that a long text costs linear time.
std::optional<ImportLine> NextEntryLine(const std::string& all, size_t& at, int& line_number) {
  while (at < all.size()) {
    const size_t end = LineEnd(all, at);
    const std::string first_line = all.substr(at, end - at);
    ++line_number;
    // A line whose number cell a spreadsheet rewrote as its error value is no heading: it is
    // named with the value.
    if (first_line.empty() || (IsHeading(first_line) && SheetCell_ErrorValue(first_line).empty())) {
      at = end + 2;
      continue;
    }
    ImportLine line;
    line.number = line_number;
    int lines = 1;
    size_t taken_end = end;
    line.parsed = ParseEntryLine(all, at, taken_end, lines);
    line.original = all.substr(at, taken_end - at);
    at = taken_end + 2;
    line_number += lines - 1;
    return line;
  }
  return std::nullopt;
}

// What an entry line says, as the line format has it.
struct ImportedEntry {
  int refusal = 0;  // the fault that refuses the line, 0 when it is read
  int number = 0;
  std::vector<std::string> names;  // name, leader, coach, phone, as written
  int carry = 0;
  int penalty = 0;
};

using ImportNote = std::function<void(int fault, const std::string& detail)>;

// What the line format leaves out is ignored, and the notice says what it was, so that
// nothing is dropped silently and no usable line is lost.
void NoteLeftOut(ParsedLine& parsed, const ImportNote& note) {
  if (!CutHeadAtTabsOnly(parsed)) note(ImportFault_TabsAndCommas, "");
  if (parsed.groups.size() > 4) {
    std::vector<std::string> rest;
    for (size_t g = 4; g < parsed.groups.size(); ++g) rest.push_back(FieldsAfter(parsed.groups[g], 0, ","));
    note(ImportFault_TooManyGroups, StringList_Join(rest, ";"));
    parsed.groups.resize(4);
  }
  const std::vector<LineField>& head = GroupAt(parsed, 0);
  if (head.size() > 5) note(ImportFault_TooManyFields, FieldsAfter(head, 5, ","));
}

// A name keeps what was written: quoting that was not undone and tabs a name cannot hold
// are named.
void NoteKeptForms(const ParsedLine& parsed, const ImportNote& note) {
  const std::vector<LineField>& head = GroupAt(parsed, 0);
  for (size_t i = 1; i < 5; ++i)
    if (KeepsQuoting(FieldAt(head, i))) note(ImportFault_QuoteKept, FieldAt(head, i).text);
  for (const LineField& member : GroupAt(parsed, 1))
    if (KeepsQuoting(member)) note(ImportFault_QuoteKept, member.text);
  if (FieldAt(head, 1).text.find('\t') != std::string::npos) note(ImportFault_TabRemoved, FieldAt(head, 1).text);
  for (const LineField& member : GroupAt(parsed, 1))
    if (member.text.find('\t') != std::string::npos) note(ImportFault_TabRemoved, member.text);
}

// The carry-over and the penalty; one that is no number counts as its leading number, noted.
void ReadAmounts(const ParsedLine& parsed, ImportedEntry& entry, const ImportNote& note) {
  if (!ReadDecimal(Text_FullWidthToAscii(FieldsAfter(GroupAt(parsed, 2), 0, ",")), entry.carry))
    note(ImportFault_BadCarryOver, Hundredths_ToText(entry.carry, true, true));
  int penalty = 0;
  const bool penalty_read = ReadDecimal(Text_FullWidthToAscii(FieldsAfter(GroupAt(parsed, 3), 0, ",")), penalty);
  entry.penalty = penalty == INT_MIN ? INT_MAX : std::abs(penalty);
  if (!penalty_read) note(ImportFault_BadPenalty, Hundredths_ToText(entry.penalty, true, true));
}

// Reads an entry line; `notes` gathers what it left out, kept only if the entry is stored.
ImportedEntry ReadImportLine(ImportLine& line, std::vector<SignupImportProblem>& notes, std::string& detail) {
  ImportedEntry entry;
  if (!Utf8_IsValid(line.original)) {
    entry.refusal = ImportFault_BadText;
    return entry;
  }
  // Looked for in the line as written: read with ":" as ";", "Err:509" would be a name and a
  // carry-over.
  detail = SheetCell_ErrorValue(line.original);
  if (!detail.empty()) {
    entry.refusal = ImportFault_SheetError;
    return entry;
  }
  if (!line.parsed.rewritten.empty()) {
    entry.refusal = ImportFault_SheetValue;
    detail = line.parsed.rewritten;
    return entry;
  }
  if (line.parsed.unclosed) {
    entry.refusal = ImportFault_QuoteNotClosed;
    return entry;
  }
  DropEmptyEnds(line.parsed);
  const ImportNote note = [&](int fault, const std::string& left) {
    notes.push_back({line.number, line.original, fault, left});
  };
  NoteLeftOut(line.parsed, note);
  const std::vector<LineField>& head = GroupAt(line.parsed, 0);
  if (!ReadEntryNumber(Text_FullWidthToAscii(FieldAt(head, 0).text), entry.number)) {
    entry.refusal = ImportFault_BadNumber;
    return entry;
  }
  for (size_t i = 1; i < 5; ++i) entry.names.push_back(FieldAt(head, i).text);
  NoteKeptForms(line.parsed, note);
  ReadAmounts(line.parsed, entry, note);
  return entry;
}

// A member is stored as read: a comma in a quoted one is its own, as are the names of a cell
// on several lines.
std::vector<std::string> ImportedMembers(const ParsedLine& parsed) {
  std::vector<std::string> member_names;
  for (const LineField& member : GroupAt(parsed, 1)) {
    std::string flat = Text_ReplaceAll(member.text, "\r\n", "\n");
    std::replace(flat.begin(), flat.end(), '\r', '\n');
    std::vector<std::string> pieces;
    StringList_Split(pieces, flat, "\n", true);
    for (const std::string& piece : pieces)
      if (std::string clean = SignupField_Clean(piece); !clean.empty()) member_names.push_back(std::move(clean));
  }
  return member_names;
}

// A new entry takes what its line says.
void StoreImported(const MatchLock& held, SignupOne_kk& entry, const ImportedEntry& read,
                   const std::vector<std::string>& member_names, ScoreHundredths carry) {
  entry.Set_Name(held, SignupField_Clean(read.names[0]));
  entry.Set_Leader(held, read.names[1]);
  entry.Set_Coach(held, read.names[2]);
  entry.Set_PhoneDigits(held, read.names[3]);
  entry.Set_Members(held, member_names);
  entry.Set_CarryOver(held, carry);
  entry.Set_Penalty(held, read.penalty);
}

}  // namespace

namespace {

// One entry line of the text as read, before anything is stored.
struct LineRead {
  ImportLine line;
  ImportedEntry read;
  std::vector<SignupImportProblem> notes;  // what the line left out, told when it is stored
  std::vector<std::string> members;
  std::string cut;      // the joiner a peer would cut a member at, "" when none
  std::string detail;   // of the refusal
  int claimed = 0;      // the entry number the line is about, read or not (0: none)
};

// The number a line gives its entry even where the line is refused: the leading number of its
// first field.
int ClaimedNumber(const LineRead& one) {
  if (one.read.refusal == 0) return one.read.number;
  return Text_ToInt(Text_FullWidthToAscii(Trimmed(FieldAt(GroupAt(one.line.parsed, 0), 0).text)));
}

// What a line read from a spreadsheet's cells left out: its cells no longer fit the line's parts
// (one more, or a name where a number goes), as a cell moved or was added.
bool CellsDoNotFit(int fault) {
  return fault == ImportFault_TooManyFields || fault == ImportFault_TooManyGroups || fault == ImportFault_BadCarryOver ||
         fault == ImportFault_BadPenalty || fault == ImportFault_TabsAndCommas;
}

// Every entry line of `all`, read. A line of a spreadsheet's save that cannot be read, whose
// cells no longer fit the line, that holds a value the spreadsheet rewrote or that keeps quote
// marks the save put around a cell, is refused: its names would be stored changed.
std::vector<LineRead> ReadLines(const std::string& all, bool sheet, const SheetLineFaults& faults) {
  std::vector<LineRead> lines;
  int line_number = 0;
  size_t at = 0;
  while (std::optional<ImportLine> line = NextEntryLine(all, at, line_number)) {
    LineRead one;
    one.line = std::move(*line);
    one.read = ReadImportLine(one.line, one.notes, one.detail);
    if (faults.unreadable.count(one.line.number) != 0) one.read.refusal = ImportFault_SheetLine;
    if (const auto value = faults.rewritten.find(one.line.number);
        one.read.refusal == 0 && value != faults.rewritten.end()) {
      one.read.refusal = ImportFault_SheetValue;
      one.detail = value->second;
    }
    for (const SignupImportProblem& note : one.notes)
      if (sheet && one.read.refusal == 0 && note.fault == ImportFault_QuoteKept) {
        one.read.refusal = ImportFault_CellKeepsQuotes;
        one.detail = note.detail;
      } else if (sheet && one.read.refusal == 0 && CellsDoNotFit(note.fault)) {
        one.read.refusal = ImportFault_SheetLine;
      }
    if (one.read.refusal == 0) {
      one.members = ImportedMembers(one.line.parsed);
      Members_FirstCut(one.members, one.cut);
    }
    one.claimed = ClaimedNumber(one);
    lines.push_back(std::move(one));
  }
  return lines;
}

// How many lines of `lines` are taken whole, and how many problems the others have.
std::pair<int, int> ReadingScore(const std::vector<LineRead>& lines) {
  int whole = 0, problems = 0;
  for (const LineRead& one : lines) {
    const bool clean = one.read.refusal == 0 && one.notes.empty() && one.cut.empty();
    whole += clean ? 1 : 0;
    problems += clean ? 0 : 1 + static_cast<int>(one.notes.size());
  }
  return {whole, -problems};
}

// The text as the import reads it: the list's own form, or a spreadsheet's save with ";"
// turned back into it. One line alone can read either way ("1;Red" is entry 1 with the
// member Red, or the team Red saved with ";"), so the whole text decides: the reading that
// takes the most lines whole with the fewest problems, the list's own form where they are even.
struct TextReading {
  std::string text;
  bool sheet = false;
  SheetLineFaults faults;
  std::vector<LineRead> lines;
};

TextReading ReadText(const std::string& all) {
  TextReading best{all, false, {}, ReadLines(all, false, {})};
  if (all.find_first_of(";\t") == std::string::npos) return best;
  bool parts_left_out = false;
  for (const LineRead& one : best.lines)
    for (const SignupImportProblem& note : one.notes)
      parts_left_out = parts_left_out || note.fault == ImportFault_TooManyGroups ||
                       note.fault == ImportFault_BadCarryOver || note.fault == ImportFault_BadPenalty;
  // A save must show itself as one and read better than the list's own form: a quote of the
  // list's own lines is never taken for a spreadsheet's.
  auto score = ReadingScore(best.lines);
  const SheetSave saves[] = {
      {SheetOpened::AtSemicolon, ';'}, {SheetOpened::AtComma, ';'}, {SheetOpened::AtSemicolon, '\t'}};
  for (const SheetSave save : saves) {
    if (!EntryListSheet_Shows(all, save, parts_left_out)) continue;
    TextReading sheet;
    sheet.sheet = true;
    sheet.text = EntryListSheet_Lines(all, save, sheet.faults);
    sheet.lines = ReadLines(sheet.text, true, sheet.faults);
    const auto sheet_score = ReadingScore(sheet.lines);
    if (sheet_score > score || (save.opened == SheetOpened::AtSemicolon && sheet_score == score)) {
      score = sheet_score;
      best = std::move(sheet);
    }
  }
  return best;
}

// What a replacing import does: the lines it stores, in order (the first taken line of a
// number), the entries that stay as they are because their lines are refused and no line of
// their number is taken, and what it tells, line by line.
struct ReplacePlan {
  std::vector<const LineRead*> stored;
  std::set<int> kept;
  std::vector<SignupImportProblem> problems;
};

ReplacePlan PlanReplace(const std::vector<LineRead>& lines, const SignupList_kk& list) {
  ReplacePlan plan;
  std::set<int> taken, refused;
  for (const LineRead& one : lines) {
    int refusal = one.read.refusal;
    std::string detail = one.detail;
    // A carry-over a score cannot hold is refused with its line, never stored capped.
    if (refusal == 0 && !Hundredths_Add(one.read.carry, 0)) refusal = ImportFault_CarryOutOfRange;
    if (refusal == 0 && !one.cut.empty()) {
      refusal = ImportFault_MemberSeparator;
      detail = one.cut;
    }
    if (refusal == 0 && !taken.insert(one.read.number).second) refusal = ImportFault_NumberTaken;
    if (refusal != 0) {
      refused.insert(one.claimed);
      plan.problems.push_back({one.line.number, one.line.original, refusal, detail});
      continue;
    }
    plan.problems.insert(plan.problems.end(), one.notes.begin(), one.notes.end());
    plan.stored.push_back(&one);
  }
  for (const int number : refused)
    if (taken.count(number) == 0 && list.FindEntry(number) != nullptr) plan.kept.insert(number);
  return plan;
}

// Whether a line gives its entry, which the list has, a name, leader, coach, phone, members or
// penalty other than the entry's own: what appending leaves out. A part the line leaves empty
// gives nothing.
bool GivesOtherThan(const LineRead& one, const SignupOne_kk& entry) {
  const std::string name = SignupField_Clean(one.read.names[0]);
  const std::pair<std::string, std::string> heads[] = {{name, entry.Get_Name()},
                                                       {one.read.names[1], entry.Get_Leader()},
                                                       {one.read.names[2], entry.Get_Coach()},
                                                       {one.read.names[3], entry.Get_PhoneDigits()}};
  for (const auto& [given, own] : heads)
    if (!given.empty() && given != own) return true;
  if (!one.members.empty() && one.members != entry.Members()) return true;
  return one.read.penalty != 0 && one.read.penalty != entry.Get_Penalty();
}

// An appending import: a line of a number the list has adds its carry-over (and the batch) to
// that entry, what else it gives named; any other line makes its entry.
std::vector<SignupImportProblem> AppendLines(SignupList_kk& list, const MatchLock& held,
                                             const std::vector<LineRead>& lines, int batch) {
  std::vector<SignupImportProblem> problems;
  for (const LineRead& one : lines) {
    auto refuse = [&](int fault, const std::string& detail) {
      problems.push_back({one.line.number, one.line.original, fault, detail});
    };
    if (one.read.refusal != 0) {
      refuse(one.read.refusal, one.detail);
      continue;
    }
    // A carry-over a score cannot hold is refused with its line, never stored capped.
    SignupOne_kk* entry = list.FindEntry(one.read.number);
    std::optional<ScoreHundredths> carry_sum = Hundredths_Add(one.read.carry, batch);
    if (carry_sum && entry) carry_sum = Hundredths_Add(entry->Get_CarryOver(), *carry_sum);
    if (!carry_sum) {
      refuse(ImportFault_CarryOutOfRange, "");
      continue;
    }
    if (entry) {
      entry->Set_CarryOver(held, *carry_sum);
      problems.insert(problems.end(), one.notes.begin(), one.notes.end());
      // Only what was added is said to be: a line with no carry-over added nothing.
      const bool added = one.read.carry != 0 || batch != 0;
      if (GivesOtherThan(one, *entry))
        problems.push_back({one.line.number, one.line.original, added ? ImportFault_AppendOnlyCarry : ImportFault_AppendNothing,
                            "", one.read.number});
      continue;
    }
    // A member that a peer would cut is refused, what to write instead told.
    if (!one.cut.empty()) {
      refuse(ImportFault_MemberSeparator, one.cut);
      continue;
    }
    entry = list.AddEntry(held, one.read.number);
    if (!entry) {
      refuse(ImportFault_NumberTaken, "");
      continue;
    }
    problems.insert(problems.end(), one.notes.begin(), one.notes.end());
    StoreImported(held, *entry, one.read, one.members, *carry_sum);
  }
  return problems;
}

// The text as the import takes it: the separators of a Chinese input method (，；：) read as
// ASCII ones outside quotes, and the numbers read full-width digits; names, leaders, coaches,
// phones and members keep the forms they were written in ("张三（北京）" stays so). A byte-order
// mark a paste or a spreadsheet leaves before a line is no part of it.
std::string ImportedText(const std::string& text) {
  std::string all = Text_ReplaceAll(text, "\xEF\xBB\xBF", "");
  Text_NormalizeNewlines(all, "\r\n", false);
  return all;
}

// Problems name the lines as the director sees them in the text, not as read back from a
// spreadsheet's cells.
void NameOriginalLines(std::vector<SignupImportProblem>& problems, const TextReading& reading,
                       const std::string& all) {
  if (!reading.sheet) return;
  std::vector<std::string> lines;
  StringList_Split(lines, all, "\r\n", true);
  for (SignupImportProblem& problem : problems) {
    const int count = static_cast<int>(std::count(problem.text.begin(), problem.text.end(), '\n')) + 1;
    std::vector<std::string> original;
    for (int i = problem.line - 1; i < problem.line - 1 + count && i < static_cast<int>(lines.size()); ++i)
      original.push_back(lines[static_cast<size_t>(i)]);
    problem.text = StringList_Join(original, "\r\n");
  }
}

}  // namespace

std::vector<SignupImportProblem> SignupList_kk::ReplacePreview(const std::string& text, std::vector<int>& removed,
                                                               std::vector<int>& kept) const {
  const std::string all = ImportedText(text);
  const TextReading reading = ReadText(all);
  ReplacePlan plan = PlanReplace(reading.lines, *this);
  std::set<int> stored;
  for (const LineRead* one : plan.stored) stored.insert(one->read.number);
  removed.clear();
  for (const auto& [number, entry] : entries_)
    if (stored.count(number) == 0 && plan.kept.count(number) == 0) removed.push_back(number);
  kept.assign(plan.kept.begin(), plan.kept.end());
  NameOriginalLines(plan.problems, reading, all);
  return plan.problems;
}

std::vector<SignupImportProblem> SignupList_kk::ImportText(const MatchLock& held, const std::string& text,
                                                           bool append, const std::string& batch_text) {
  MATCH_CHECK_OR(held, *this, std::vector<SignupImportProblem>());
  const std::string all = ImportedText(text);
  const TextReading reading = ReadText(all);
  std::vector<SignupImportProblem> problems;
  if (!append) {
    // A refused line never costs its entry: what the list had under its number stays.
    ReplacePlan plan = PlanReplace(reading.lines, *this);
    ClearExcept(held, plan.kept);
    for (const LineRead* one : plan.stored)
      if (SignupOne_kk* entry = AddEntry(held, one->read.number))
        StoreImported(held, *entry, one->read, one->members, one->read.carry);
    problems = std::move(plan.problems);
  } else {
    problems = AppendLines(*this, held, reading.lines, Text_ToHundredths(batch_text));
  }
  NameOriginalLines(problems, reading, all);
  return problems;
}

std::string SignupList_kk::ExportText(int mode, const std::vector<int>& include,
                                      const std::vector<SignupOne_kk*>& entries, bool blank_lines, double percent,
                                      std::string& numbers) {
  std::vector<SignupOne_kk*> written;
  for (SignupOne_kk* entry : entries) {
    if (!entry) continue;
    if (!include.empty() && std::find(include.begin(), include.end(), entry->Get_EntryNum()) == include.end())
      continue;
    written.push_back(entry);
  }

  std::vector<std::string> lines;
  std::vector<int> written_numbers;
  for (SignupOne_kk* entry : written) {
    const int first = mode == 2 ? entry->Get_Rank() : entry->Get_EntryNum();
    std::vector<std::string> group1 = {Int_ToText_ZeroDigit(first), entry->Get_Name(), entry->Get_Leader(),
                                       entry->Get_Coach(), entry->Get_PhoneDigits()};
    while (group1.size() > 1 && group1.back().empty()) group1.pop_back();
    std::vector<std::string> group2;
    for (const std::string& member : entry->Members())
      if (!member.empty()) group2.push_back(member);

    std::string group3;
    if (mode == 0) {
      group3 = CarryText(entry->Get_CarryOver());
    } else if (mode == 1 || mode == 2) {
      const double standing = static_cast<double>(entry->StandingTotal()) / 100.0;
      group3 = CarryText(Score_ToHundredths(standing * percent / 100.0));
    } else if (mode == 3) {
      std::vector<int> opponents;
      for (const SignupOne_kk* other : written)
        if (other != entry && other->Find_Group() == entry->Find_Group()) opponents.push_back(other->Get_EntryNum());
      group3 = CarryText(MatchScores_against(*entry, opponents));
    }
    const std::string group4 =
        mode == 0 ? CarryText(-std::llabs(static_cast<long long>(entry->Get_Penalty()))) : std::string();

    std::vector<std::vector<std::string>> groups = {group1, group2, {group3}, {group4}};
    while (groups.size() > 1 && (groups.back().empty() || (groups.back().size() == 1 && groups.back()[0].empty())))
      groups.pop_back();
    lines.push_back(EntryListLine_Text(groups));
    written_numbers.push_back(entry->Get_EntryNum());
  }

  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    if (blank_lines && i > 0 && i % 10 == 0) text += "\r\n";
    text += lines[i];
  }
  numbers.clear();
  for (size_t i = 0; i < written_numbers.size(); ++i) {
    if (i > 0) numbers += ",";
    numbers += Int_ToText_ZeroDigit(written_numbers[i]);
  }
  return text;
}

std::string Serpentine_Build(const std::string& source, int groups, int percent) {
  const int g = std::clamp(groups, 1, 16);
  std::vector<std::string> lines;
  std::string rest = source;
  while (!rest.empty()) lines.push_back(Text_TakeToken(rest, "\r\n"));
  while (lines.size() % static_cast<size_t>(g) != 0) lines.emplace_back();
  const size_t rows = lines.size() / static_cast<size_t>(g);

  std::string result;
  for (int k = 0; k < g; ++k) {
    std::vector<std::string> members;
    for (size_t r = 0; r < rows; ++r) {
      const size_t column = r % 2 == 0 ? static_cast<size_t>(k) : static_cast<size_t>(g - 1 - k);
      const std::string& line = lines[r * static_cast<size_t>(g) + column];
      if (!line.empty()) members.push_back(line);
    }
    if (!result.empty()) result += "---------------------\r\n";
    std::string numbers;
    for (size_t i = 0; i < members.size(); ++i) {
      if (i > 0) numbers += ",";
      numbers += std::to_string(Text_ToInt(members[i]));
    }
    result += numbers + "\r\n";
    for (const std::string& line : members) {
      // Cut as the import cuts it: a quoted name keeps its ";".
      const std::vector<std::string> parts = EntryListLine_Groups(line);
      auto part = [&](size_t i) { return i < parts.size() ? parts[i] : std::string(); };
      const std::string head = part(0);
      const std::string names = part(1);
      const std::string carry = part(2);
      const double value = Text_ToHundredths(carry) / 100.0 * percent / 100.0;
      const std::string carry_text = Score_ToHundredths(value) == 0 ? std::string() : Score_ToText(value, false);
      std::string out = head + ";" + names + ";" + carry_text;
      Text_TrimRightChar(out, ';');
      result += out + "\r\n";
    }
  }
  return result;
}
