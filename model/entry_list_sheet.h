#pragma once
// An entry list as a spreadsheet saved it with ";" or tabs between its cells: the cells read
// back and turned into the lines the export wrote. Whether a text is such a save is judged on
// the whole text by the import (model/entry_list_text.cpp), as one line alone can read either
// way. A cell the spreadsheet rewrote (its error value, a date, a truth value) is told, never
// read as what was written.
#include <map>
#include <set>
#include <string>

// How a spreadsheet cut the list into the cells it saved: at "," (each cell a field of the
// line, the line's ";" inside cells), or at ";" (the cells joined with ";" are the line); and
// what it saved them with (";" or a tab; opened at ",", only ";": a tab save of a list opened
// at "," is the list's own tab form).
enum class SheetOpened { AtComma, AtSemicolon };
struct SheetSave {
  SheetOpened opened = SheetOpened::AtSemicolon;
  char separator = ';';
};

// A cell as a spreadsheet writes it with `separator`: whole in quotes, each quote doubled,
// when it holds a quote, the separator, a tab or a line break; as it stands otherwise.
std::string SheetCell_Text(const std::string& cell, char separator);

// The error value a spreadsheet writes in place of a cell it cannot compute ("Err:509",
// "#VALUE!", "#NAME?", "#DIV/0!", "#N/A" ...) where one stands as a cell of `line` (between
// separators of a list or of a save, blanks or quotes), "" when none. Looked for in the line as
// written, before any ":" is read as ";".
std::string SheetCell_ErrorValue(const std::string& line);
// Whether `cell` is what a spreadsheet writes for a value it turned a text into: a date
// ("03/04/26", "2026-03-04", "04.03.2026"), a time with seconds ("05:12:00") or a truth value
// ("TRUE", "FALSE").
bool SheetCell_IsRewritten(const std::string& cell);

// Whether `text` (lines ended by "\r\n") shows what a spreadsheet's save of a list it opened so
// shows and the list's own form does not. Opened at ";": a line whose first cell holds an entry
// number and ",", the save having quoted it (";") or cut the line at tabs. Opened at ",": the
// first cell of every line is an entry number (with the list's ";" and what follows inside its
// quotes), and a cell holds the list's ";", or a line has more cells than the list has parts,
// or a cell is quoted that needs no quotes (a save quoting every text cell), or,
// `parts_left_out`, reading the text in the list's own form leaves parts out.
bool EntryListSheet_Shows(const std::string& text, SheetSave save, bool parts_left_out);

// What of a save's lines cannot be taken as the list's lines (numbered from 1): a line whose
// quoted cell never closes, or whose opening at ";" took the line's own quotes for a cell's
// (`unreadable`); a line holding a cell the spreadsheet rewrote (`rewritten`, with that cell:
// in a save quoting every text cell, only a cell it left unquoted).
struct SheetLineFaults {
  std::set<int> unreadable;
  std::map<int, std::string> rewritten;
};

// `text` (lines ended by "\r\n") with each line's cells turned back into a line of the list,
// one line for each; a line that cannot be read is left as it is and named in `faults`.
std::string EntryListSheet_Lines(const std::string& text, SheetSave save, SheetLineFaults& faults);
