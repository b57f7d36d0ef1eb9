#pragma once
// The scorecards as the desktop's result views: the window menu is print and close only, and
// close goes back to the view the card was opened from (a score table), or to the main match
// window when it was opened from there. UI thread only.
#include <QPoint>

#include "sheets/ui/scorecard_windows.h"

// The menu's top-left corner: centred on the cursor; its top at the options button's bottom
// edge when asked from the button (source 0), else at the cursor.
QPoint ScorecardMenu_Position(const QPoint& cursor, int menu_width, int source, int button_bottom);

// What both concrete scorecards add to their base. UI thread only.
template <class Base>
class ScorecardResult_Window : public Base {
 public:
  void ShowWindowMenu(int source) override;
  // 1001 prints through the print dialog; 1009 closes back.
  void OnResultMenu(int id);
  // Runs the menu at the given corner; the chosen id or 0. Tests answer it.
  virtual int RunScorecardMenu(const PopupMenu_Model& menu, const QPoint& at);
};

class WndGrid_Scorecard_team : public ScorecardResult_Window<WndGridBase_Scorecard_team> {
  Q_OBJECT
};

class WndGrid_Scorecard_pairIndi : public ScorecardResult_Window<WndGridBase_Scorecard_PairIndi> {
  Q_OBJECT
};
