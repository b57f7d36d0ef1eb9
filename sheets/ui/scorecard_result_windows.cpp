/*
 * Runs the window menu of the desktop's result scorecards and carries out the choice. The menu is
 * measured and placed, run through a virtual call that can be answered without a popup, and its id
 * is passed on to print the card or to close it and show where it came from.
 */
#include "sheets/ui/scorecard_result_windows.h"

#include <QCursor>
#include <QMenu>
#include <QPushButton>

#include "screens/screen_publish.h"
#include "sheets/sheet_menu.h"
#include "ui_kit/popup_menu_runner.h"

// With the cursor at x 500 and a menu 120 wide, the left edge is at 440.
QPoint ScorecardMenu_Position(const QPoint& cursor, int menu_width, int source, int button_bottom) {
  return QPoint(cursor.x() - menu_width / 2, source == 0 ? button_bottom : cursor.y());
}

template <class Base>
void ScorecardResult_Window<Base>::ShowWindowMenu(int source) {
  const PopupMenu_Model model = this->WindowMenu();
  // Filled only to learn the menu's width; the menu that runs is made separately from the same
  // model.
  QMenu probe;
  PopupMenu_Fill(probe, model);
  const QPoint cursor = QCursor::pos();
  int button_bottom = cursor.y();
  if (QPushButton* button = this->OptionsButton())
    button_bottom = button->mapToGlobal(QPoint(0, button->height())).y();
  OnResultMenu(RunScorecardMenu(model, ScorecardMenu_Position(cursor, probe.sizeHint().width(), source, button_bottom)));
}

template <class Base>
void ScorecardResult_Window<Base>::OnResultMenu(int id) {
  if (id == ScorecardMenu_Print) {
    this->OnWindowMenuCommand(id);
  } else if (id == ScorecardMenu_Close) {
    this->hide();
    // Without a return window the card was not opened from a score table, so the desktop is asked
    // for its main views.
    if (BridgeWnd_base* back = this->ReturnWindow()) {
      back->show();
      back->raise();
    } else if (auto* desktop = dynamic_cast<Sheet_DesktopServices*>(this->RootWnd())) {
      if (ScreenPublish_Services* services = desktop->SheetPublishServices()) services->ShowMainViews();
    }
  }
}

template <class Base>
int ScorecardResult_Window<Base>::RunScorecardMenu(const PopupMenu_Model& menu, const QPoint& at) {
  return PopupMenu_Run(menu, this, at);
}

// The template's bodies are in this source, so each base in use must be instantiated here or its
// users would not link.
template class ScorecardResult_Window<WndGridBase_Scorecard_team>;
template class ScorecardResult_Window<WndGridBase_Scorecard_PairIndi>;
