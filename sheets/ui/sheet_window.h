#pragma once
// The layer every result view stands on: a grid sheet or an A4 page window that takes its
// answers to the toolkit and to the shared window menu from its class row (the options button
// and a right click give the same menu). UI thread only.
#include <string>
#include <vector>

#include "screens/screen_publish.h"
#include "sheets/sheet_classes.h"
#include "sheets/sheet_menu.h"
#include "ui_kit/a4_page_view.h"
#include "ui_kit/bridge_wnd_grid.h"

// The grid sheets with the shared table window menu.
class Interface_BridgeWnd_Grid_base : public BridgeWnd_Grid_base, public ScreenPublish_GridWindow {
  Q_OBJECT

 public:
  explicit Interface_BridgeWnd_Grid_base(const SheetClass_Row& row);
  ~Interface_BridgeWnd_Grid_base() override;
  const SheetClass_Row& ClassRow() const { return row_; }

  // --- page and grid answers, from the class row ---
  bool IsLandscape() override { return row_.landscape; }
  bool UsePaperColours() override { return row_.paper_colours; }
  int TitleHeight() override { return row_.title_height; }
  int SubtitleHeight() override { return GetSubtitle().empty() ? 0 : row_.subtitle_height; }
  // Stored by control id, fixed, or fitted to the page as the class row says; fixed and
  // fitted heights ignore a value handed in and store nothing.
  int RowHeight(int value) override;
  int DefaultRowHeight() override { return row_.default_row_height; }
  bool RepeatHeader() override { return row_.repeat_header; }
  bool ClosingNote() override { return row_.closing_note; }
  void OnCellClick(int row, int column, const Info_OnClick& click) override;
  // The row height of a sheet fitted to its page.
  virtual int FittedRowHeight() { return DefaultRowHeight(); }
  virtual bool TeamListFlag() { return false; }

  // --- the shared menu's answers ---
  bool CanPublishStatic() override { return row_.static_send; }
  bool CanPublishRealtime() override { return row_.realtime_send; }
  bool CanAdjustRowHeight() override { return row_.row_height_adjustable; }
  // Menu and id 0: append the class's own items; no menu: carry out the chosen id.
  void ExtendGridMenu(PopupMenu_Model* /*menu*/, int /*chosen*/) override {}
  int GetRowHeight() override { return RowHeight(0); }
  void SetRowHeight(int height) override { (void)RowHeight(height); }
  void AfterRowHeight() override { Refresh(true, true, true); }
  void PrintWithDialog() override;
  // The page drawing both bases ask for is the grid's.
  int PageCount() override { return GridView_kkmodel::PageCount(); }
  Gdi_Rect PageRect(int page, int mode) override { return A4PageView_kkmodel::PageRect(page, mode); }
  void DrawPage(Canvas& dc, const Gdi_Rect& page, const Gdi_Rect& repaint, int page_no, int mode) override {
    GridView_kkmodel::DrawPage(dc, page, repaint, page_no, mode);
  }
  // Real-time windows call this from RefreshRealtime; nothing without the desktop's services.
  void PublishToScreens(const std::vector<std::string>& addresses, bool realtime, bool clear, bool one_page);

  // The shared menu and the class's own items, run and acted on; nothing outside a desktop.
  void ShowWindowMenu(int source) override;

  // Shows a builder's content (copied) in show mode.
  void ShowContent(const SheetGridContent& content);
  // The desktop's sheet services; nullptr outside a desktop.
  Sheet_DesktopServices* Desktop();
  ScreenPublish_Services* PublishServices();

 private:
  SheetClass_Row row_;
  // Set once a publication reached the pool, which may then name this window as its source.
  bool published_ = false;
};

// The A4 page windows with the shared A4 window menu; each page draws its own pages and adds
// its own items through PageMenu.
class SheetA4_Window : public Interface_BridgeWnd_A4Page_base, public ScreenPublish_A4Window {
  Q_OBJECT

 public:
  explicit SheetA4_Window(const SheetClass_Row& row);
  const SheetClass_Row& ClassRow() const { return row_; }

  bool IsLandscape() override { return row_.landscape; }
  bool UsePaperColours() override { return row_.paper_colours; }
  bool WideBody() override { return false; }
  bool HasHeader() override { return row_.header_shown; }
  bool HasFooter() override { return row_.footer_shown; }
  bool LargeHeaderFont() override { return false; }
  bool TwoPagesPerRow() override { return row_.two_pages_per_row; }
  bool MayPublish() override { return row_.static_send; }
  bool MayPrint() override { return row_.printable; }
  int PrintCopies() override { return row_.print_copies; }
  Gdi_Rect PageRect(int page, int mode) override { return A4PageView_kkmodel::PageRect(page, mode); }

  // --- the shared menu's answers ---
  bool OffersPrint() override { return MayPrint(); }
  bool OffersPublish() override { return MayPublish(); }
  void ExtendPageMenu(PopupMenu_Model* menu, int chosen) override { PageMenu(menu, chosen); }
  void PrintPages(int copies) override;

  void ShowWindowMenu(int source) override;
  Sheet_DesktopServices* Desktop();
  ScreenPublish_Services* PublishServices();

 private:
  SheetClass_Row row_;
};
