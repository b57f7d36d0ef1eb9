#pragma once
// The window menus every sheet view shares, as plain rows: the grid window menu and the A4
// window menu, each with the class's own items in the middle; and what the sheet windows ask
// of the desktop beyond the root services (its text question and closing a view).
#include <functional>
#include <optional>
#include <string>

#include "core/text_bilingual.h"
#include "sheets/sheet_classes.h"
#include "ui_kit/model/popup_menu_model.h"

enum SheetMenuId : int {
  SheetMenu_Print = 1001,
  SheetMenu_A4Publish = 1005,
  SheetMenu_A4Close = 1009,
  SheetMenu_RowHeight = 1010,
  SheetMenu_GridPublish = 1105,
  SheetMenu_GridRealtime = 1107,
  SheetMenu_GridClose = 1109,
  // Items of a class's own menu start here.
  SheetMenu_FirstClassItem = 2002,
};

inline const BilingualText SheetText_Print = "打印...||Print...||<其它>";
inline const BilingualText SheetText_Publish =
    "静态发布到大屏...||Static projection to big screen[cn:静态发布到大屏]...||<其它>";
inline const BilingualText SheetText_Realtime =
    "实时发布到大屏...||Real time send to big screen[cn:实时发布到大屏]...||<其它>";
inline const BilingualText SheetText_RowHeight = "自定义...||Adjust row height[cn:调整行高]...||<其它>";
inline const char SheetText_RowHeightPrompt[] = "500-3000, 0.01mm";
inline const BilingualText SheetText_Close =
    "关闭(回到主窗口)||Close(Back to the main window)||<其它>";

// What a grid view answers for its window menu (from its class row, or decided at run time).
struct SheetGridMenu_Answers {
  bool static_send = true;
  bool realtime_send = false;
  bool row_height_adjustable = true;
};
SheetGridMenu_Answers SheetGridMenu_AnswersOf(const SheetClass_Row& row);

// Appends the class's own items (called with the menu being built).
using SheetMenu_OwnItems = std::function<void(PopupMenu_Model&)>;

// Print, the big-screen entries the answers allow, the row-height entry, the own items, a
// separator and Close.
PopupMenu_Model SheetMenu_GridWindow(const SheetGridMenu_Answers& answers, int language,
                                     const SheetMenu_OwnItems& own_items);
// Print when printable, the big-screen entry when the page may be sent, the own items, a
// separator and Close.
PopupMenu_Model SheetMenu_A4Window(bool printable, bool publishable, int language,
                                   const SheetMenu_OwnItems& own_items);

// The row height typed after the row-height entry: its leading number held to 500..3000.
int SheetRowHeight_FromAnswer(const std::string& answer);

// What the sheet windows ask of the desktop that owns them.
class Sheet_DesktopServices {
 public:
  virtual ~Sheet_DesktopServices() = default;
  // The desktop's one-line question, full-width forms made ASCII; nullopt on Cancel.
  virtual std::optional<std::string> AskSheetText(const std::string& caption, const std::string& prompt,
                                                  const std::string& initial) = 0;
  // Hides the view and shows the main match window again.
  virtual void CloseSheetView() = 0;
};
