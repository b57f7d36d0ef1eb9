#pragma once
// Publishing the pages of a table or A4 window to the big screens, and the window menu those
// windows share: print, publish statically or in real time, row height (tables), the window's
// own items, back to the main window. Everything here runs on the UI thread; the pool's mutex
// is held only while an entry goes into the pool.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/prompt.h"
#include "screens/screen_dialogs.h"
#include "screens/screen_list.h"
#include "screens/screen_pool.h"
#include "ui_kit/model/canvas.h"
#include "ui_kit/model/popup_menu_model.h"

// Window menu ids.
enum : int {
  WindowMenu_Print = 1001,
  WindowMenu_A4Publish = 1005,
  WindowMenu_A4Close = 1009,
  WindowMenu_RowHeightAsk = 1010,
  WindowMenu_RowsBase = 1011,  // plus n rows, n from 6 to 25
  WindowMenu_PublishStatic = 1105,
  WindowMenu_PublishRealtime = 1107,
  WindowMenu_Close = 1109,
};
inline constexpr int kWindowMenu_MinRows = 6;
inline constexpr int kWindowMenu_MaxRows = 25;
// Height in 0.01 mm that the rows of a table, header row included, fill together.
inline constexpr int kWindowMenu_TableHeight = 17200;
inline constexpr int kWindowMenu_MinRowHeight = 500;
// The highest row height a view keeps (RowHeight_Max).
inline constexpr int kWindowMenu_MaxRowHeight = 3000;

// Page drawing in picture mode; the page is a screen picture.
inline constexpr int kScreenPage_PictureMode = 2;
// Logical units (0.01 mm) a screen picture spans, across and down.
inline constexpr int kScreenPage_WidthUnits = 27900;
inline constexpr int kScreenPage_HeightUnits = 18700;

// One picture to make: page `page` (from 0) for `address`, at the screen's size.
struct ScreenPublish_Job {
  int page = 0;
  std::string address;
  int width = 0;
  int height = 0;
  bool clear = false;
  bool operator==(const ScreenPublish_Job&) const = default;
};

// The pictures of a publication in sending order. Clearing: every job with one page per
// screen or in real time on page 1, else the 清屏 choice on page 1; later pages never clear
// (one page per screen aside). One page per screen gives page t to the t-th address (an empty
// address when there are fewer). Sizes from the screen list, 100 × 100 for an unknown address.
std::vector<ScreenPublish_Job> ScreenPublish_Plan(const std::vector<std::string>& addresses, int page_count,
                                                  bool realtime, bool clear, bool one_page,
                                                  const ScreenList& screens);

// The anisotropic mapping that makes 279 × 187 mm of a page span `width` × `height` pixels
// on a device of the given pixels per inch.
Canvas_Mapping ScreenPage_Mapping(int width, int height, int dpi_x, int dpi_y);

// The page drawing of a window, as publishing needs it.
class ScreenPage_Drawer {
 public:
  virtual ~ScreenPage_Drawer() = default;
  virtual int PageCount() = 0;
  // Pages from 1.
  virtual Gdi_Rect PageRect(int page, int mode) = 0;
  virtual void ApplyPaperColours() {}
  virtual void DrawPage(Canvas& dc, const Gdi_Rect& page_rect, const Gdi_Rect& repaint, int page, int mode) = 0;
};

// Page `page` (from 0) of the drawer on a canvas of `width` × `height` pixels: mapped, filled
// with the screen background, drawn in picture mode; the canvas's mapping is restored.
void ScreenPage_Render(Canvas& dc, ScreenPage_Drawer& drawer, int page, int width, int height, int dpi_x,
                       int dpi_y, ColorRef background);

// What publishing and the window menus need of the desktop and the Qt layer.
class ScreenPublish_Services {
 public:
  virtual ~ScreenPublish_Services() = default;
  virtual int Language() = 0;
  // The prompt of the window whose menu runs the command.
  virtual Prompt& ServicesPrompt() = 0;
  // The strip's pool; the strip is created when missing.
  virtual BigScreen_vx::PoolList_screen& Pool() = 0;
  // Repaint the strip without erasing; called with the pool's mutex held.
  virtual void RepaintStrip() = 0;
  // Screen colour 11.
  virtual ColorRef ScreenBackground() = 0;
  // A 24-bit picture of the size with `draw` run on a canvas over it (pixels per inch given).
  virtual ScreenPicture_Ptr RenderPicture(int width, int height,
                                          const std::function<void(Canvas&, int dpi_x, int dpi_y)>& draw) = 0;
  // Modal; true on OK.
  virtual bool RunSelection(CDlgScreen_Selected& dialog) = 0;
  // The desktop's one-line questions, asked and read only through TypedValue_Ask: a menu gets
  // the value read, never the answer to read its own way. Refusals go to ServicesPrompt().
  // Without a desktop each question is cancelled.
  virtual TypedAsk Asker();
  // Back to the main match window and the strip.
  virtual void ShowMainViews() = 0;
  // The screens of "Screen_code.txt".
  virtual ScreenList LoadScreens();
};

// Renders every planned picture and puts them as one entry (key: the addresses joined with
// "#") into the pool, with `source` as its real-time window (none: static). No pages give an
// entry without jobs.
void ScreenPublish_ToPool(ScreenPublish_Services& services, ScreenPage_Drawer& drawer,
                          const std::vector<std::string>& addresses, bool realtime, bool clear, bool one_page,
                          ScreenContent_Source* source);

// A table window as its menu sees it.
class ScreenPublish_GridWindow : public ScreenContent_Source, public ScreenPage_Drawer {
 public:
  virtual bool CanPublishStatic() = 0;
  virtual bool CanPublishRealtime() = 0;
  virtual bool CanAdjustRowHeight() = 0;
  // With a menu: append the window's own items; with an id the shared menu does not handle.
  virtual void ExtendGridMenu(PopupMenu_Model* menu, int chosen) = 0;
  // 0.01 mm.
  virtual int GetRowHeight() = 0;
  virtual void SetRowHeight(int height) = 0;
  // Relayout, scroll range, repaint without erasing.
  virtual void AfterRowHeight() = 0;
  virtual void PrintWithDialog() = 0;

  // The choice of the last OK, offered at the next opening.
  std::vector<std::string> publish_ips;
  bool publish_one_page = false;
};

// An A4 page window as its menu sees it.
class ScreenPublish_A4Window : public ScreenPage_Drawer {
 public:
  virtual bool OffersPrint() = 0;
  virtual bool OffersPublish() = 0;
  virtual int PrintCopies() = 0;
  virtual void ExtendPageMenu(PopupMenu_Model* menu, int chosen) = 0;
  virtual void PrintPages(int copies) = 0;

  std::vector<std::string> publish_ips;
};

PopupMenu_Model WindowMenu_GridModel(ScreenPublish_GridWindow& window, int language);
// Acts on the chosen id (0: nothing chosen).
void WindowMenu_GridCommand(ScreenPublish_GridWindow& window, ScreenPublish_Services& services, int id);
PopupMenu_Model WindowMenu_A4Model(ScreenPublish_A4Window& window, int language);
void WindowMenu_A4Command(ScreenPublish_A4Window& window, ScreenPublish_Services& services, int id);

// Table windows publish through this; real time names the window as the entry's source.
void BridgeWnd_Grid_PublishToScreens(ScreenPublish_GridWindow& window, ScreenPublish_Services& services,
                                     const std::vector<std::string>& addresses, bool realtime, bool clear,
                                     bool one_page);
void WndA4pageView_PublishToScreens(ScreenPublish_A4Window& window, ScreenPublish_Services& services,
                                    const std::vector<std::string>& addresses, bool clear, bool one_page);
