/*
 * Builds, once, the constant table of answers that the sheet windows look up by class name. The
 * three small builders each start from the defaults in SheetClass_Row and set what a family
 * shares. BuildTable then adjusts single fields and pushes the rows in the order grid sheets,
 * scorecards, A4 pages. Readers get references into one static table that never changes after it
 * is built, so a reference may be kept for as long as the program runs.
 */
#include "sheets/sheet_classes.h"

namespace {

// The row stores the pointer and not a copy of the text, so the name must outlive the table. The
// string literals passed below do.
SheetClass_Row Grid(const char* name, int id) {
  SheetClass_Row row;
  row.class_name = name;
  row.control_id = id;
  return row;
}

SheetClass_Row Scorecard(const char* name, int id) {
  SheetClass_Row row = Grid(name, id);
  row.family = SheetFamily_Scorecard;
  // Their own window menu has neither the big-screen nor the row-height entries.
  row.static_send = false;
  row.row_height_adjustable = false;
  row.class_menu_items = true;
  return row;
}

// Four bools of the same type follow one another, then three more after the paper group, so a
// swapped argument compiles without a word. Check a call against the parameter order. `publish`
// lands in static_send, which for an A4 page means sending to big screens at all.
SheetClass_Row Page(const char* name, int id, bool landscape, bool paper, bool header, bool footer,
                    bool two_per_row, bool publish, bool printable, int copies) {
  SheetClass_Row row;
  row.class_name = name;
  row.control_id = id;
  row.family = SheetFamily_A4;
  row.landscape = landscape;
  row.paper_colours = paper;
  row.header_shown = header;
  row.footer_shown = footer;
  row.two_pages_per_row = two_per_row;
  row.static_send = publish;
  row.printable = printable;
  row.print_copies = copies;
  row.row_height_adjustable = false;
  row.class_menu_items = true;
  return row;
}

std::vector<SheetClass_Row> BuildTable() {
  std::vector<SheetClass_Row> t;

  // The unit is 0.01 mm, so 1500 gives rows of 15 mm. The height is fixed, so the menu entry for
  // changing it is switched off as well; the two settings belong together.
  SheetClass_Row imp = Grid("WndGrid_WBF_IMP_Sheet", SheetId_IMPSheet);
  imp.row_height_rule = SheetRowHeight_Fixed;
  imp.row_height_fixed = 1500;
  imp.row_height_adjustable = false;
  t.push_back(imp);

  SheetClass_Row vp = Grid("WndGrid_WBF_VP_Sheet", SheetId_VPSheet);
  // The sheet computes this height from the page, so a height chosen by the user would have no
  // place in it, and the row-height entry is off.
  vp.row_height_rule = SheetRowHeight_FitsPage;
  vp.row_height_adjustable = false;
  vp.class_menu_items = true;
  t.push_back(vp);

  SheetClass_Row movement = Grid("WndGrid_MovementSheet", SheetId_MovementSheet);
  movement.row_height_rule = SheetRowHeight_FitsPage;
  movement.closing_note = false;
  movement.row_height_adjustable = false;
  t.push_back(movement);

  SheetClass_Row contrast = Grid("WndGrid_BoardContrast", SheetId_BoardContrast);
  contrast.landscape = false;
  contrast.paper_colours = true;
  contrast.title_height = 800;
  contrast.subtitle_height = 3700;
  contrast.static_send = false;
  contrast.class_menu_items = true;
  t.push_back(contrast);

  SheetClass_Row stat = Grid("WndGrid_ContractStat", SheetId_ContractStat);
  stat.landscape = false;
  stat.paper_colours = true;
  stat.title_height = 650;
  stat.default_row_height = 750;
  stat.static_send = false;
  t.push_back(stat);

  SheetClass_Row log = Grid("WndGrid_Log_TD", SheetId_LogTD);
  log.landscape = false;
  log.paper_colours = true;
  log.default_row_height = 750;
  log.static_send = false;
  t.push_back(log);

  SheetClass_Row schedule = Grid("WndGrid_MatchSchedule", SheetId_MatchSchedule);
  schedule.repeat_header = false;  // repeated only while the versus sheet's property is set
  schedule.class_menu_items = true;
  t.push_back(schedule);

  SheetClass_Row richeng = Grid("WndGrid_RiCheng_Sheet", SheetId_RiChengSheet);
  richeng.landscape = false;
  richeng.cell_click = true;
  richeng.class_menu_items = true;
  t.push_back(richeng);

  SheetClass_Row teams = Grid("WndGrid_TeamList", SheetId_TeamList);
  teams.cell_click = true;
  teams.class_menu_items = true;
  t.push_back(teams);

  // Control id 0 marks a pooled window: several may exist, so there is no single id under which to
  // keep a setting such as a stored row height.
  SheetClass_Row scores = Grid("WndGrid_Match_Scores", 0);
  scores.cell_click = true;
  scores.realtime_send = true;  // not for knockouts (match type 55): the window decides
  scores.rebuild_for_screens = true;
  scores.class_menu_items = true;
  t.push_back(scores);

  SheetClass_Row live = Grid("WndGrid_Match_Scores_Realtime", 0);
  live.static_send = false;
  live.realtime_send = true;
  live.rebuild_for_screens = true;
  t.push_back(live);

  t.push_back(Scorecard("WndGrid_Scorecard_team", SheetId_ScorecardTeam));
  t.push_back(Scorecard("WndGrid_Scorecard_pairIndi", SheetId_ScorecardPairIndi));

  // name, id, landscape, paper colours, header, footer, two per row, big screens, printable, copies
  t.push_back(Page("WndA4_PrintCard_TableNum", SheetId_PrintCardTableNum, false, true, false, true, true,
                   false, true, 1));
  t.push_back(Page("WndA4_PrintCard_TableNum2027", SheetId_PrintCardTableNum2027, false, true, false, false,
                   true, false, true, 2));
  t.push_back(Page("WndA4_PrintCard_LineUp", SheetId_PrintCardLineUp, true, true, false, false, true, false,
                   true, 2));
  t.push_back(Page("WndA4_TextShow_Screen", SheetId_TextShowScreen, true, false, true, true, false, true,
                   false, 0));
  t.push_back(Page("WndA4_Deals_Import", SheetId_DealsImport, false, true, true, true, false, false, true, 0));
  return t;
}

}  // namespace

const std::vector<SheetClass_Row>& SheetClass_Table() {
  // A function-local static is built on the first call, and the language guarantees that this
  // happens once even when threads race for it.
  static const std::vector<SheetClass_Row> table = BuildTable();
  return table;
}

// A linear search that compares the text of the names, not the pointers. The first match wins, so
// class names must stay unique in BuildTable.
const SheetClass_Row& SheetClass_Get(const std::string& class_name) {
  for (const SheetClass_Row& row : SheetClass_Table())
    if (class_name == row.class_name) return row;
  // An unknown name gets a row of plain defaults with an empty class name and control id 0. It is
  // static because the function returns a reference.
  static const SheetClass_Row fallback;
  return fallback;
}
