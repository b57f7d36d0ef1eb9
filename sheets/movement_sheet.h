#pragma once
// The movement sheet: a section's movement text as rounds by tables, with the entries that
// meet at each table and the boards they play, as a grid for the sheet window and as the
// HTML table sent to the online centre.
#include <string>
#include <utility>

#include "sheets/sheet_classes.h"

inline constexpr int MovementSheet_MaxRowHeight = 2500;

// Title, header row of tables (each spanning its columns), the seat row, one row per round;
// subtitle "Boards group: " and the board-groups text. `normalized` receives the normalised
// movement text (the sheet keeps it to size its rows).
SheetGridContent WndGrid_MovementSheet_BuildRows(const std::string& title, int match_type,
                                                 const std::string& movement_text,
                                                 const std::string& board_groups, int first_table,
                                                 int language, std::string* normalized = nullptr);
// The rounds of a normalised movement text, as the sheet counts them.
int MovementSheet_RoundCount(const std::string& normalized);
// (table height - 200) / (rounds + 2), at most 2500.
int MovementSheet_RowHeight(int table_height, int rounds);

// The board-groups text unchanged and the HTML table of the movement.
std::pair<std::string, std::string> MovementSheetHtml(int match_type, const std::string& movement_text,
                                                      const std::string& board_groups, int first_table,
                                                      int language);
