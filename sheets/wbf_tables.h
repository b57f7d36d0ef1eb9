#pragma once
// The two reference sheets: the WBF IMP scale and the WBF continuous 20-point VP scale for a
// number of boards; the VP sheet's own menu and its single-result calculator.
#include <string>

#include "sheets/sheet_classes.h"
#include "sheets/sheet_menu.h"
#include "ui_kit/model/popup_menu_model.h"

inline constexpr int WBF_IMPSheet_RowHeight = 1500;
inline constexpr int WBF_VPSheet_MaxRowHeight = 2000;
inline constexpr int WBF_VPMenu_Calculator = 2002;
inline constexpr int WBF_VPMenu_FirstBoards = 2007;  // 2007..2026: 1..20 boards
inline constexpr int WBF_VPMenu_LastBoards = 2026;

// Header of three IMP / base-point pairs, 8 rows of 3 pairs (1-8, 9-16, 17-24).
SheetGridContent WndGrid_WBF_IMP_Sheet_BuildRows(int language);

// Pairs per row: boards * 27 / 100, at least 4.
int WBF_VPSheet_PairsPerRow(int boards);
// Every margin 0..VP_BlitzMargin(boards) with "winner : loser", k pairs to a row.
SheetGridContent WndGrid_WBF_VP_Sheet_BuildRows(int boards, int language);
// The screen table height of page 1 over the rows plus two, at most 2000.
int WBF_VPSheet_RowHeight(int table_height, int row_count);

// The VP sheet's own items: the calculator, a separator, 1 to 20 boards.
void WndGrid_WBF_VP_Sheet_AppendMenu(PopupMenu_Model& menu, int language);
// The board count of a menu id 2007..2026; 0 for any other id.
int WBF_VPMenu_Boards(int id);

// "first : second" of VP_FromIMPs, two decimals at most.
std::string WBF_VPResultText(int boards, double margin);
// The calculator: board count (default "8"), then the margin (default "0.5"); Cancel at
// either question stops without a message. The result goes to the prompt's message box.
void WndGrid_WBF_VP_Sheet_Calculator(Sheet_DesktopServices& desktop, int language);
