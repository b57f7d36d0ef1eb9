#include "model/entry_list_sheet.h"

#include <cstring>
#include <vector>

#include "core/text_util.h"

namespace {

// The cells of one line cut at `separator` as a spreadsheet reads them: a cell that begins with
// a quote runs to the quote that closes it ("" one quote) and takes what follows it up to the
// next separator; a quote anywhere else is text. False when a quote never closes.
bool SheetCells(const std::string& line, std::vector<std::string>& cells, std::vector<bool>* quoted = nullptr,
                char separator = ';') {
  cells.assign(1, std::string());
  if (quoted) quoted->assign(1, false);
  for (size_t at = 0; at <= line.size();) {
    std::string& cell = cells.back();
    if (at < line.size() && line[at] == '"') {
      if (quoted) quoted->back() = true;
      bool closed = false;
      for (++at; at < line.size(); ++at) {
        if (line[at] != '"') {
          cell += line[at];
        } else if (at + 1 < line.size() && line[at + 1] == '"') {
          cell += '"';
          ++at;
        } else {
          closed = true;
          ++at;
          break;
        }
      }
      if (!closed) return false;
    }
    const size_t end = std::min(line.find(separator, at), line.size());
    cell += line.substr(at, end - at);
    if (end == line.size()) return true;
    cells.emplace_back();
    if (quoted) quoted->push_back(false);
    at = end + 1;
  }
  return true;
}

// The length of the entry number `cell` begins with (blanks and a sign before it), 0 when none.
size_t LeadingNumber(const std::string& cell) {
  size_t at = cell.find_first_not_of(' ');
  if (at == std::string::npos) return 0;
  if (cell[at] == '+' || cell[at] == '-') ++at;
  const size_t digits = at;
  while (at < cell.size() && cell[at] >= '0' && cell[at] <= '9') ++at;
  return at > digits ? at : 0;
}

// What the lines of a text show of a save with ";" of a list opened at ",".
struct CommaSigns {
  bool every_first_cell_a_number = true;
  bool any_sign = false;
};

void ReadCommaSigns(const std::vector<std::string>& cells, const std::vector<bool>& quoted, CommaSigns& signs) {
  const std::string& first = cells[0];
  const size_t number = LeadingNumber(first);
  const size_t rest = first.find_first_not_of(' ', number);
  if (rest != std::string::npos && !(quoted[0] && first[rest] == ';')) signs.every_first_cell_a_number = false;
  if (cells.size() > 4) signs.any_sign = true;
  for (size_t c = 0; c < cells.size(); ++c) {
    if (!quoted[c]) continue;
    if (cells[c].find(';') != std::string::npos) signs.any_sign = true;
    if (!cells[c].empty() && cells[c].find_first_of("\";,\t\r\n") == std::string::npos) signs.any_sign = true;
  }
}

// Whether a cell may end or begin at `at` of `line`: its ends, a separator of the list or of a
// save, a blank, a quote or a line break.
bool CellEdgeBefore(const std::string& line, size_t at) {
  if (at == 0 || std::strchr(",;:\t\" ", line[at - 1]) != nullptr) return true;
  for (const char* wide : {"，", "；", "："})
    if (at >= 3 && line.compare(at - 3, 3, wide) == 0) return true;
  return false;
}
bool CellEdgeAfter(const std::string& line, size_t at) {
  if (at >= line.size() || std::strchr(",;:\t\" \r\n", line[at]) != nullptr) return true;
  for (const char* wide : {"，", "；", "："})
    if (line.compare(at, 3, wide) == 0) return true;
  return false;
}

// The length of the digits of `text` from `at`.
size_t DigitsAt(const std::string& text, size_t at) {
  size_t end = at;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  return end - at;
}

// A date as spreadsheets write one: day, month and year in either order of the locales
// ("03/04/26", "4.3.2026") or the year first ("2026-03-04"), one separator throughout. A phone
// number's groups ("138-1234-5678") are no date.
bool IsSheetDate(const std::string& text) {
  size_t lengths[3] = {0, 0, 0};
  size_t at = 0;
  char separator = 0;
  for (int part = 0; part < 3; ++part) {
    lengths[part] = DigitsAt(text, at);
    if (lengths[part] == 0) return false;
    at += lengths[part];
    if (part == 2) break;
    if (at >= text.size() || std::strchr("/-.", text[at]) == nullptr) return false;
    if (separator != 0 && text[at] != separator) return false;
    separator = text[at++];
  }
  if (at != text.size()) return false;
  if (lengths[0] == 4) return lengths[1] <= 2 && lengths[2] <= 2;
  return lengths[0] <= 2 && lengths[1] <= 2 && (lengths[2] == 2 || lengths[2] == 4);
}

// A time with its seconds, as a spreadsheet writes a time it read ("05:12:00", "5:12:00 PM").
bool IsSheetTime(const std::string& text) {
  std::string rest = text;
  for (const char* half : {" AM", " PM"})
    if (rest.size() > 3 && rest.compare(rest.size() - 3, 3, half) == 0) rest.resize(rest.size() - 3);
  const size_t hours = DigitsAt(rest, 0);
  return hours >= 1 && hours <= 2 && rest.size() == hours + 6 && rest[hours] == ':' && DigitsAt(rest, hours + 1) == 2 &&
         rest[hours + 3] == ':' && DigitsAt(rest, hours + 4) == 2;
}

}  // namespace

std::string SheetCell_Text(const std::string& cell, char separator) {
  if (cell.find_first_of(std::string("\"\t\r\n") + separator) == std::string::npos) return cell;
  return "\"" + Text_ReplaceAll(cell, "\"", "\"\"") + "\"";
}

std::string SheetCell_ErrorValue(const std::string& line) {
  // Microsoft's and Google's error values, and LibreOffice's own; LibreOffice writes most of
  // its errors as "Err:" and three digits.
  static const char* const kErrorValues[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!",     "#NAME?",   "#NUM!",
                                             "#N/A",   "#SPILL!", "#CALC!",  "#FIELD!",   "#BLOCKED!", "#CONNECT!",
                                             "#BUSY!", "#UNKNOWN!", "#ERROR!", "#GETTING_DATA"};
  for (size_t at = 0; at < line.size(); ++at) {
    if (!CellEdgeBefore(line, at)) continue;
    if (line.compare(at, 4, "Err:") == 0 && DigitsAt(line, at + 4) == 3 && CellEdgeAfter(line, at + 7))
      return line.substr(at, 7);
    if (line[at] != '#') continue;
    for (const char* value : kErrorValues) {
      const size_t length = std::strlen(value);
      if (line.compare(at, length, value) == 0 && CellEdgeAfter(line, at + length)) return value;
    }
  }
  return {};
}

bool SheetCell_IsRewritten(const std::string& cell) {
  const size_t first = cell.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const std::string text = cell.substr(first, cell.find_last_not_of(' ') - first + 1);
  return text == "TRUE" || text == "FALSE" || IsSheetDate(text) || IsSheetTime(text);
}

bool EntryListSheet_Shows(const std::string& text, SheetSave save, bool parts_left_out) {
  CommaSigns signs;
  signs.any_sign = parts_left_out;
  std::vector<std::string> cells;
  std::vector<bool> quoted;
  bool entry_lines = false;
  // A save with tabs pads its rows: every entry line is cut at tabs.
  bool head_cell = false, every_line_cut = true;
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find("\r\n", at), text.size());
    const std::string line = text.substr(at, end - at);
    at = end + 2;
    // Headings and lines that cannot be cut tell nothing.
    if (!SheetCells(line, cells, &quoted, save.separator) || LeadingNumber(cells[0]) == 0) continue;
    entry_lines = true;
    if (save.opened == SheetOpened::AtSemicolon) {
      // The head as one cell: quoted for its "," in a save with ";", one of several in a save
      // with tabs (the list's own form never parts its head from its members with a tab).
      const size_t rest = cells[0].find_first_not_of(' ', LeadingNumber(cells[0]));
      const bool head = rest != std::string::npos && cells[0][rest] == ',';
      if (save.separator != '\t' && head && quoted[0]) return true;
      head_cell = head_cell || (head && cells.size() > 1);
      every_line_cut = every_line_cut && cells.size() > 1;
    } else {
      ReadCommaSigns(cells, quoted, signs);
    }
    if (end == text.size()) break;
  }
  if (save.opened == SheetOpened::AtSemicolon) return save.separator == '\t' && head_cell && every_line_cut;
  return entry_lines && signs.every_first_cell_a_number && signs.any_sign;
}

std::string EntryListSheet_Lines(const std::string& text, SheetSave save, SheetLineFaults& faults) {
  std::string out;
  std::vector<std::string> cells;
  std::vector<bool> quoted;
  int number = 0;
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find("\r\n", at), text.size());
    const std::string line = text.substr(at, end - at);
    ++number;
    if (number > 1) out += "\r\n";
    std::string back;
    // Opened at ",", each cell goes back in the form the export gave it, which is the form a
    // spreadsheet writes with ",". Opened at ";" (or cut nowhere), the cells joined with ";" are
    // the line unless the opening took a quote of the line for a cell's (then the line, opened
    // again, gives other cells): that line cannot be told.
    bool readable = SheetCells(line, cells, &quoted, save.separator);
    for (size_t c = 0; readable && c < cells.size(); ++c) {
      if (c > 0) back += save.opened == SheetOpened::AtComma ? "," : ";";
      back += save.opened == SheetOpened::AtComma ? SheetCell_Text(cells[c], ',') : cells[c];
    }
    std::vector<std::string> again;
    // A line saved as one cell is the line whole (a spreadsheet that cut nothing, at tabs).
    if (readable && save.opened == SheetOpened::AtSemicolon && cells.size() > 1)
      readable = SheetCells(back, again) && again == cells;
    if (!readable) faults.unreadable.insert(number);
    // A cell left unquoted that holds a date or a truth value is the spreadsheet's value, not
    // what the list said there ("3/4" read as a date, "True" as a truth value).
    for (size_t c = 0; readable && c < cells.size(); ++c)
      if (!quoted[c] && SheetCell_IsRewritten(cells[c])) {
        faults.rewritten.emplace(number, cells[c]);
        break;
      }
    out += readable ? back : line;
    if (end == text.size()) break;
    at = end + 2;
  }
  return out;
}
