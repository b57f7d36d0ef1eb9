/*
 * Fills three grid windows with reference tables. A builder makes the rows for the current
 * language and ShowContent puts them into the window. The VP and movement sheets also work out a
 * row height from the screen height of page 1's table area; the movement sheet counts its rounds
 * from the stored text, so that text must be stored before the height is asked for.
 */
#include "sheets/ui/reference_sheets.h"

#include "sheets/movement_sheet.h"
#include "sheets/wbf_tables.h"

WndGrid_WBF_IMP_Sheet::WndGrid_WBF_IMP_Sheet()
    : Interface_BridgeWnd_Grid_base(SheetClass_Get("WndGrid_WBF_IMP_Sheet")) {}

void WndGrid_WBF_IMP_Sheet::Fill() { ShowContent(WndGrid_WBF_IMP_Sheet_BuildRows(LanguageIndex())); }

WndGrid_WBF_VP_Sheet::WndGrid_WBF_VP_Sheet()
    : Interface_BridgeWnd_Grid_base(SheetClass_Get("WndGrid_WBF_VP_Sheet")) {}

void WndGrid_WBF_VP_Sheet::Fill(int boards) { ShowContent(WndGrid_WBF_VP_Sheet_BuildRows(boards, LanguageIndex())); }

int WndGrid_WBF_VP_Sheet::FittedRowHeight() {
  return WBF_VPSheet_RowHeight(TableArea(1, Output_Screen).Height(), static_cast<int>(Rows().size()));
}

// One method serves two calls: with a menu it appends the items and ignores the id, without one it
// runs the id. Id 2007 refills the table for 1 board, 2026 for 20.
void WndGrid_WBF_VP_Sheet::ExtendGridMenu(PopupMenu_Model* menu, int id) {
  if (menu != nullptr) {
    WndGrid_WBF_VP_Sheet_AppendMenu(*menu, LanguageIndex());
    return;
  }
  if (id == WBF_VPMenu_Calculator) {
    if (Sheet_DesktopServices* desktop = Desktop()) WndGrid_WBF_VP_Sheet_Calculator(*desktop, LanguageIndex());
  } else if (const int boards = WBF_VPMenu_Boards(id); boards > 0) {
    Fill(boards);
  }
}

WndGrid_MovementSheet::WndGrid_MovementSheet()
    : Interface_BridgeWnd_Grid_base(SheetClass_Get("WndGrid_MovementSheet")) {}

void WndGrid_MovementSheet::Fill(const std::string& title, int match_type, const std::string& movement_text,
                                 const std::string& board_groups, int first_table) {
  std::string normalized;
  const SheetGridContent content = WndGrid_MovementSheet_BuildRows(title, match_type, movement_text, board_groups,
                                                                   first_table, LanguageIndex(), &normalized);
  // The builder's normalized text is kept, not the caller's, because FittedRowHeight counts the
  // rounds in it.
  Set_SheetMovementText(normalized);
  Set_BoardGroupsText(board_groups);
  ShowContent(content);
}

int WndGrid_MovementSheet::FittedRowHeight() {
  return MovementSheet_RowHeight(TableArea(1, Output_Screen).Height(),
                                 MovementSheet_RoundCount(Get_SheetMovementText()));
}
