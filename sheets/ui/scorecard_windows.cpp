/*
 * Gives the scorecard windows their plain print and close menu, and the entry points that fill
 * them. Each BuildGrid stores the return window and then lets the base class copy the record and
 * show or print the card.
 */
#include "sheets/ui/scorecard_windows.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPushButton>

#include "core/owner_mutex.h"
#include "ui_kit/model/print_policy.h"
#include "ui_kit/popup_menu_runner.h"

void WndGridBase_Scorecard::ShowWindowMenu(int /*source*/) {
  // The menu runs a nested event loop until the user answers, so it is not opened when the owner
  // mutex check refuses.
  if (!OwnerMutex_MayAsk("WndGridBase_Scorecard::ShowWindowMenu")) return;
  const PopupMenu_Model model = WindowMenu();
  QMenu menu(this);
  PopupMenu_Fill(menu, model);
  const QPoint cursor = QCursor::pos();
  int top = cursor.y();
  if (QPushButton* button = OptionsButton()) top = button->mapToGlobal(QPoint(0, button->height())).y();
  const QAction* chosen = menu.exec(QPoint(cursor.x() - menu.sizeHint().width() / 2, top));
  // The action is null when the menu is dismissed without a choice.
  if (chosen != nullptr) OnWindowMenuCommand(PopupMenu_ChosenId(chosen));
}

void WndGridBase_Scorecard::OnWindowMenuCommand(int id) {
  if (id == ScorecardMenu_Print) {
    last_menu_print_ = Print(1, PrintMode_Dialog);
  } else if (id == ScorecardMenu_Close) {
    hide();
  }
}

void WndGridBase_Scorecard_team::BuildGrid(const TeamScorecard_record& record, BridgeWnd_base* return_window) {
  // The window is refilled for card after card, so the scroll offset is reset before the new
  // content goes in.
  OnScrollBar(Scroll_Top, 0);
  SetReturnWindow(return_window);
  WndGridBase_Scorecard_team_kk<WndGridBase_Scorecard>::BuildGrid(record);
}

void WndGridBase_Scorecard_PairIndi::BuildGrid(const PairScorecard_record& record, BridgeWnd_base* return_window) {
  // Set before the fill, because the base BuildGrid may already show the window.
  SetReturnWindow(return_window);
  WndGridBase_Scorecard_PairIndi_kk<WndGridBase_Scorecard>::BuildGrid(record);
}
