#pragma once
// An entry list as a spreadsheet saved it with ";" between its cells, the CSV of the many
// locales whose decimal mark is a comma: the cells read back and turned into the lines the
// export wrote. Whether a text is such a save is judged on the whole text by the import
// (model/entry_list_text.cpp), as one line alone can read either way.
#include <set>
#include <string>

// How a spreadsheet cut the list into the cells it saved with ";": at "," (each cell a field of
// the line, the line's ";" inside cells), or at ";" (the cells joined with ";" are the line).
enum class SheetOpened { AtComma, AtSemicolon };

// A cell as a spreadsheet writes it with `separator`: whole in quotes, each quote doubled,
// when it holds a quote, the separator, a tab or a line break; as it stands otherwise.
std::string SheetCell_Text(const std::string& cell, char separator);

// Whether `text` (lines ended by "\r\n") shows what a spreadsheet's save with ";" of a list it
// opened so shows and the list's own form does not. Opened at ";": a line whose first cell the
// save quoted begins with an entry number and ",". Opened at ",": the first cell of every line
// is an entry number (with the list's ";" and what follows inside its quotes), and a cell holds
// the list's ";", or a line has more cells than the list has parts, or a cell is quoted that
// needs no quotes (a save quoting every text cell), or, `parts_left_out`, reading the text in
// the list's own form leaves parts out.
bool EntryListSheet_Shows(const std::string& text, SheetOpened opened, bool parts_left_out);

// `text` (lines ended by "\r\n") with each line's ";"-separated cells turned back into a line
// of the list, one line for each: a line whose quoted cell never closes, or whose opening at
// ";" took the line's own quotes for a cell's, is left as it is and its number (from 1) put in
// `unreadable`.
std::string EntryListSheet_Lines(const std::string& text, SheetOpened opened, std::set<int>& unreadable);
