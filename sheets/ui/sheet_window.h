#pragma once
// The layer every result view stands on: a grid sheet or an A4 page window that takes its
// answers to the toolkit from its class row and opens the shared window menu (the options
// button and a right click give the same menu). UI thread only.
#include <string>
#include <vector>

#include "sheets/sheet_classes.h"
#include "sheets/sheet_menu.h"
#include "ui_kit/a4_page_view.h"
#include "ui_kit/bridge_wnd_grid.h"

// The big screens a view was sent to last, offered again at the next sending.
struct SheetChosenScreens {
  std::vector<std::string> ips;
  bool flag = false;
};

// The grid sheets with the grid window menu.
class Interface_BridgeWnd_Grid_base : public BridgeWnd_Grid_base {
  Q_OBJECT

 public:
  explicit Interface_BridgeWnd_Grid_base(const SheetClass_Row& row);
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

  // --- the grid-interface answers ---
  virtual bool TeamListFlag() { return false; }
  virtual bool MayPublishStatic() { return row_.static_send; }
  virtual bool MayPublishRealtime() { return row_.realtime_send; }
  virtual void RebuildForScreens() {}
  virtual bool RowHeightAdjustable() { return row_.row_height_adjustable; }
  // Menu and id 0: append the class's own items; no menu: carry out the chosen id.
  virtual void GridMenu(PopupMenu_Model* /*menu*/, int /*id*/) {}
  // The row height of a sheet fitted to its page.
  virtual int FittedRowHeight() { return DefaultRowHeight(); }
  // Sending to big screens; the screen publishing fills it in.
  virtual void PublishToScreens(bool /*realtime*/) {}

  // The window menu as rows, and what a chosen id does.
  PopupMenu_Model WindowMenuModel();
  void OnWindowMenu(int id);
  void ShowWindowMenu(int source) override;
  // Runs the menu; the chosen id or 0. Tests answer it.
  virtual int RunMenu(const PopupMenu_Model& menu);

  // Shows a builder's content (copied) in show mode.
  void ShowContent(const SheetGridContent& content);
  // The desktop's sheet services; nullptr outside a desktop.
  Sheet_DesktopServices* Desktop();

  SheetChosenScreens& ChosenScreens() { return screens_; }

 private:
  void AskRowHeight();
  SheetClass_Row row_;
  SheetChosenScreens screens_;
};

// The A4 page windows with the A4 window menu; each page draws its own pages.
class SheetA4_Window : public Interface_BridgeWnd_A4Page_base {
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
  virtual void PublishToScreens() {}

  PopupMenu_Model WindowMenuModel();
  void OnWindowMenu(int id);
  void ShowWindowMenu(int source) override;
  virtual int RunMenu(const PopupMenu_Model& menu);
  Sheet_DesktopServices* Desktop();
  SheetChosenScreens& ChosenScreens() { return screens_; }

 private:
  SheetClass_Row row_;
  SheetChosenScreens screens_;
};
