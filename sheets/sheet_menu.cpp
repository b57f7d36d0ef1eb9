/*
 * Assembles the shared window menus of grid sheets and A4 pages from a few yes/no answers, and
 * turns a typed row height into a usable one. In both menus the items of the sheet class come
 * after the shared ones and before the separator and Close.
 */
#include "sheets/sheet_menu.h"

#include <algorithm>

#include "ui_kit/model/row_height_store.h"

// The values are matched by position, so their order must follow the fields of
// SheetGridMenu_Answers.
SheetGridMenu_Answers SheetGridMenu_AnswersOf(const SheetClass_Row& row) {
  return {row.static_send, row.realtime_send, row.row_height_adjustable};
}

PopupMenu_Model SheetMenu_GridWindow(const SheetGridMenu_Answers& answers, int language,
                                     const SheetMenu_OwnItems& own_items) {
  PopupMenu_Model menu;
  menu.AddItem(SheetMenu_Print, Text_SelectLanguage(SheetText_Print, language));
  if (answers.static_send) menu.AddItem(SheetMenu_GridPublish, Text_SelectLanguage(SheetText_Publish, language));
  if (answers.realtime_send)
    menu.AddItem(SheetMenu_GridRealtime, Text_SelectLanguage(SheetText_Realtime, language));
  if (answers.row_height_adjustable)
    menu.AddItem(SheetMenu_RowHeight, Text_SelectLanguage(SheetText_RowHeight, language));
  // The callback may be empty; calling an empty one would throw. A scorecard row, with all three
  // answers false, gets Print, its own items, a separator and Close.
  if (own_items) own_items(menu);
  menu.AddSeparator();
  menu.AddItem(SheetMenu_GridClose, Text_SelectLanguage(SheetText_Close, language));
  return menu;
}

PopupMenu_Model SheetMenu_A4Window(bool printable, bool publishable, int language,
                                   const SheetMenu_OwnItems& own_items) {
  PopupMenu_Model menu;
  if (printable) menu.AddItem(SheetMenu_Print, Text_SelectLanguage(SheetText_Print, language));
  if (publishable) menu.AddItem(SheetMenu_A4Publish, Text_SelectLanguage(SheetText_Publish, language));
  if (own_items) own_items(menu);
  menu.AddSeparator();
  menu.AddItem(SheetMenu_A4Close, Text_SelectLanguage(SheetText_Close, language));
  return menu;
}

int SheetRowHeight_FromAnswer(const std::string& answer) {
  // Numbers outside the limits are moved to the nearest limit and not refused.
  return std::clamp(Text_ToInt(answer), RowHeight_Min, RowHeight_Max);
}
