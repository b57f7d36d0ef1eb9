#pragma once
// The scorecard windows: the team scorecard and the pair and individual scorecard on A4
// pages, with the deals of their boards. The desktop creates each once (CreateChild) and the
// openers refill it with BuildGrid, which copies the record and shows the window (mode
// GridData_Show) or prints it at once (GridData_PrintNow). What is drawn is decided in
// sheets/scorecard_view.h; these classes add the widget, the window menu and printing.
// UI thread only.
#include "sheets/scorecard_view.h"
#include "ui_kit/bridge_wnd_grid.h"

class WndGridBase_Scorecard : public WndGridBase_Scorecard_kk<BridgeWnd_Grid_base> {
  Q_OBJECT

 public:
  int ScorecardLanguage() override { return LanguageIndex(); }
  // Print, a separator and close, centred under the cursor below the options button. The
  // concrete scorecards of the result views replace it with their own.
  void ShowWindowMenu(int source) override;
  // Carries out a command of the window menu.
  void OnWindowMenuCommand(int id);
  // What the last print from the window menu came to.
  PrintResult LastMenuPrint() const { return last_menu_print_; }
  // The view to show again when the scorecard is closed from a result view's menu; may be null.
  BridgeWnd_base* ReturnWindow() const { return return_window_; }

 protected:
  void SetReturnWindow(BridgeWnd_base* window) { return_window_ = window; }

 private:
  PrintResult last_menu_print_ = Print_Done;
  BridgeWnd_base* return_window_ = nullptr;
};

class WndGridBase_Scorecard_team : public WndGridBase_Scorecard_team_kk<WndGridBase_Scorecard> {
  Q_OBJECT

 public:
  // The one entry of the openers: scrolls to the top, keeps the return window and copies of
  // the data and deals, and shows or prints the card.
  void BuildGrid(const TeamScorecard_record& record, BridgeWnd_base* return_window);
};

class WndGridBase_Scorecard_PairIndi : public WndGridBase_Scorecard_PairIndi_kk<WndGridBase_Scorecard> {
  Q_OBJECT

 public:
  // The one entry of the openers, as for the team scorecard; the title prefix stays empty.
  void BuildGrid(const PairScorecard_record& record, BridgeWnd_base* return_window);
};
