#pragma once
// One row per sheet class: what each result view answers to the toolkit layers (page
// orientation, paper colours, title and subtitle bands, row heights, header repeat, closing
// note, sending to big screens, printing) and whether it has menu items of its own. The
// windows read their answers from here, so every view answers alike and tests need no display.
#include <optional>
#include <string>
#include <vector>

#include "ui_kit/model/grid_info.h"

// The three families of sheet windows.
enum SheetFamily : int {
  SheetFamily_Grid = 0,       // grid sheet with the shared grid window menu
  SheetFamily_Scorecard = 1,  // grid sheet with a window menu of its own
  SheetFamily_A4 = 2,         // A4 page window with the shared A4 window menu
};

// How a grid sheet answers its row height.
enum SheetRowHeightRule : int {
  SheetRowHeight_Stored = 0,     // the height stored for the control id, else the default
  SheetRowHeight_Fixed = 1,      // always `row_height_fixed`, whatever is stored or handed in
  SheetRowHeight_FitsPage = 2,   // computed from the page by the sheet itself
};

// Control ids of the views the desktop owns singly; the pooled score windows have none.
enum SheetControlId : int {
  SheetId_MatchSchedule = 15689,
  SheetId_RiChengSheet = 15690,
  SheetId_TeamList = 15693,
  SheetId_PrintCardLineUp = 15694,
  SheetId_PrintCardTableNum = 15695,
  SheetId_PrintCardTableNum2027 = 15696,
  SheetId_DealsImport = 15697,
  SheetId_VPSheet = 15699,
  SheetId_IMPSheet = 15700,
  SheetId_MovementSheet = 15701,
  SheetId_ScorecardTeam = 15779,
  SheetId_ScorecardPairIndi = 15781,
  SheetId_BoardContrast = 15783,
  SheetId_ContractStat = 15784,
  SheetId_LogTD = 15787,
  SheetId_TextShowScreen = 15793,
};

struct SheetClass_Row {
  const char* class_name = "";
  int control_id = 0;  // 0: pooled
  SheetFamily family = SheetFamily_Grid;
  // Page answers. A row gives the default where a window decides by a property (the
  // table-number card's landscape and footer, the versus sheet's header repeat, the score
  // table's real-time switch for knockouts).
  bool landscape = true;
  bool paper_colours = false;
  bool header_shown = true;
  bool footer_shown = true;
  bool two_pages_per_row = false;
  // Grid answers (0.01 mm).
  int title_height = 1200;
  int subtitle_height = 800;
  int default_row_height = 1200;
  SheetRowHeightRule row_height_rule = SheetRowHeight_Stored;
  int row_height_fixed = 0;
  bool repeat_header = true;
  bool closing_note = true;
  bool cell_click = false;
  // Window-menu answers.
  bool static_send = true;     // grid: static sending; A4: sending to big screens at all
  bool realtime_send = false;
  bool rebuild_for_screens = false;
  bool row_height_adjustable = true;
  bool printable = true;
  // Copies handed to the printer; 0 keeps the printer's own count.
  int print_copies = 0;
  bool class_menu_items = false;
};

// Every sheet class of the tree, grid sheets first, then the scorecards and the A4 pages.
const std::vector<SheetClass_Row>& SheetClass_Table();
// The row of a class that must exist (a programming error otherwise: the grid defaults).
const SheetClass_Row& SheetClass_Get(const std::string& class_name);

// What a row builder hands a grid window: title, subtitle and the table (template row and
// rows), all copied, so the window shows them until it is built again.
struct SheetGridContent {
  std::u16string title;
  std::string subtitle;
  GridInfo_kk grid;
};
