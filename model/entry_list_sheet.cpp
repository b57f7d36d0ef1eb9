#include "model/entry_list_sheet.h"

#include <vector>

#include "core/text_util.h"

namespace {

// The cells of one line cut at ";" as a spreadsheet reads them: a cell that begins with a quote
// runs to the quote that closes it ("" one quote) and takes what follows it up to the next ";";
// a quote anywhere else is text. False when a quote never closes.
bool SheetCells(const std::string& line, std::vector<std::string>& cells, std::vector<bool>* quoted = nullptr) {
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
    const size_t end = std::min(line.find(';', at), line.size());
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

}  // namespace

std::string SheetCell_Text(const std::string& cell, char separator) {
  if (cell.find_first_of(std::string("\"\t\r\n") + separator) == std::string::npos) return cell;
  return "\"" + Text_ReplaceAll(cell, "\"", "\"\"") + "\"";
}

bool EntryListSheet_Shows(const std::string& text, SheetOpened opened, bool parts_left_out) {
  CommaSigns signs;
  signs.any_sign = parts_left_out;
  std::vector<std::string> cells;
  std::vector<bool> quoted;
  bool entry_lines = false;
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find("\r\n", at), text.size());
    const std::string line = text.substr(at, end - at);
    at = end + 2;
    // Headings and lines that cannot be cut tell nothing.
    if (!SheetCells(line, cells, &quoted) || LeadingNumber(cells[0]) == 0) continue;
    entry_lines = true;
    if (opened == SheetOpened::AtSemicolon) {
      const size_t number = LeadingNumber(cells[0]);
      if (quoted[0] && cells[0].find_first_not_of(' ', number) != std::string::npos &&
          cells[0][cells[0].find_first_not_of(' ', number)] == ',')
        return true;
    } else {
      ReadCommaSigns(cells, quoted, signs);
    }
    if (end == text.size()) break;
  }
  return opened == SheetOpened::AtComma && entry_lines && signs.every_first_cell_a_number && signs.any_sign;
}

std::string EntryListSheet_Lines(const std::string& text, SheetOpened opened, std::set<int>& unreadable) {
  std::string out;
  std::vector<std::string> cells;
  int number = 0;
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find("\r\n", at), text.size());
    const std::string line = text.substr(at, end - at);
    ++number;
    if (number > 1) out += "\r\n";
    std::string back;
    // Opened at ",", each cell goes back in the form the export gave it, which is the form a
    // spreadsheet writes with ",". Opened at ";" (or cut nowhere), the cells joined are the line
    // unless the opening took a quote of the line for a cell's (then the line, opened again,
    // gives other cells): that line cannot be told.
    bool readable = SheetCells(line, cells);
    for (size_t c = 0; readable && c < cells.size(); ++c) {
      if (c > 0) back += opened == SheetOpened::AtComma ? "," : ";";
      back += opened == SheetOpened::AtComma ? SheetCell_Text(cells[c], ',') : cells[c];
    }
    std::vector<std::string> again;
    // A line saved as one cell is the line whole (a spreadsheet that cut nothing, at tabs).
    if (readable && opened == SheetOpened::AtSemicolon && cells.size() > 1)
      readable = SheetCells(back, again) && again == cells;
    if (!readable) unreadable.insert(number);
    out += readable ? back : line;
    if (end == text.size()) break;
    at = end + 2;
  }
  return out;
}
