/*
 * Maps a control id to a new window of the class that draws that sheet. Each call builds another
 * window and hands over its ownership, so a caller that wants one window per id has to keep the
 * first.
 */
#include "sheets/ui/sheet_views.h"

#include "sheets/sheet_classes.h"
#include "sheets/ui/a4_page_windows.h"
#include "sheets/ui/reference_sheets.h"
#include "sheets/ui/team_list_window.h"
#include "sheets/ui/round_analysis_windows.h"
#include "sheets/ui/round_sheet_windows.h"
#include "sheets/ui/schedule_window.h"
#include "sheets/ui/scorecard_result_windows.h"

std::unique_ptr<BridgeWnd_base> SheetView_Create(int control_id) {
  switch (control_id) {
    case SheetId_IMPSheet: return std::make_unique<WndGrid_WBF_IMP_Sheet>();
    case SheetId_VPSheet: return std::make_unique<WndGrid_WBF_VP_Sheet>();
    case SheetId_MovementSheet: return std::make_unique<WndGrid_MovementSheet>();
    case SheetId_TeamList: return std::make_unique<WndGrid_TeamList>();
    case SheetId_BoardContrast: return std::make_unique<WndGrid_BoardContrast>();
    case SheetId_ContractStat: return std::make_unique<WndGrid_ContractStat>();
    case SheetId_LogTD: return std::make_unique<WndGrid_Log_TD>();
    case SheetId_MatchSchedule: return std::make_unique<WndGrid_MatchSchedule>();
    case SheetId_RiChengSheet: return std::make_unique<WndGrid_RiCheng_Sheet>();
    // The scorecards are built as their result-view classes, not the WndGridBase ones, because
    // only the former go back to the calling window or the main views on close; the base menu just
    // hides the card.
    case SheetId_ScorecardTeam: return std::make_unique<WndGrid_Scorecard_team>();
    case SheetId_ScorecardPairIndi: return std::make_unique<WndGrid_Scorecard_pairIndi>();
    case SheetId_PrintCardTableNum2027: return std::make_unique<WndA4_PrintCard_TableNum2027>();
    case SheetId_PrintCardLineUp: return std::make_unique<WndA4_PrintCard_LineUp>();
    case SheetId_DealsImport: return std::make_unique<WndA4_Deals_Import>();
    case SheetId_TextShowScreen: return std::make_unique<WndA4_TextShow_Screen>();
    // An id without a case above ends here, so the caller must test for null; a new sheet class
    // needs its own case.
    default: return nullptr;
  }
}
