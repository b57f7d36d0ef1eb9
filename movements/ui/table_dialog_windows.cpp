/*
 * Lays out the line-up, schedule entry and match score dialogs as rows of control ids and runs
 * each modally over its presenter. Two of them use the plain ThinDialog_Exec; the schedule entry
 * has a window of its own, which regroups the time boxes after the base class has placed them.
 * ScheduleView_OpenAdd_Run joins the presenter's opening step to that window by passing RunDialog
 * as the runner.
 */
#include "movements/ui/table_dialog_windows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>

#include "dialogs/thin_dialog.h"
#include "movements/ui/model/lineup_dialog.h"
#include "movements/ui/model/match_score_dialog.h"
#include "movements/ui/model/schedule_entry_dialog.h"

std::vector<std::vector<int>> DialogRows_FillLineUp() {
  using D = CDlgFill_Line_Up_byRoundSession;
  // The two negative ids fill the first cells of the top row, so the closed-room label stands over
  // the third column.
  return {{D::kIdCorner, D::kIdOpenHead, D::kIdLabelClosed},
          {D::kIdLabelNorth, D::kIdNorth, D::kIdNorthClosed},
          {D::kIdLabelSouth, D::kIdSouth, D::kIdSouthClosed},
          {D::kIdLabelWest, D::kIdWest, D::kIdWestClosed},
          {D::kIdLabelEast, D::kIdEast, D::kIdEastClosed}};
}

std::vector<std::vector<int>> DialogRows_ScheduleEntryAdd() {
  using D = CDlgRoundStart_TimeManager_Add;
  // ScheduleEntryWindow relies on the start row being at index 2 with the hour in column 2; moving
  // either means changing its addWidget call too.
  return {{D::kIdRound, D::kIdMultiSession, D::kIdSession},
          {D::kIdNameLabel, D::kIdName},
          {D::kIdStartLabel, D::kIdDate, D::kIdHour, D::kIdColon, D::kIdMinute},
          {D::kIdLengthLabel, D::kIdLength}};
}

ScheduleEntryWindow::ScheduleEntryWindow(CDlgRoundStart_TimeManager_Add& model, QWidget* parent)
    : ThinDialog(model, DialogRows_ScheduleEntryAdd(), parent) {
  using D = CDlgRoundStart_TimeManager_Add;
  QGridLayout* grid = PageGrid();
  auto* time = new QWidget(Page());
  auto* row = new QHBoxLayout(time);
  row->setContentsMargins(0, 0, 0, 0);
  for (int id : std::initializer_list<int>{D::kIdHour, D::kIdColon, D::kIdMinute}) {
    QWidget* w = ControlWidget(id);
    // Each widget leaves the grid before joining the new row, so that a single layout manages it.
    grid->removeWidget(w);
    if (id != D::kIdColon) w->setMinimumWidth(70);
    row->addWidget(w);
  }
  // The stretch takes the spare width and keeps the three widgets together at the left.
  row->addStretch();
  // Row 2, column 2 is the cell the hour box has just left, right after the label and the date.
  grid->addWidget(time, 2, 2);
}

std::vector<std::vector<int>> DialogRows_InputMatchScore() {
  using D = CDlgInputMatchScore;
  // The second score's boxes, colon and unit share one row, which the presenter's ShowSecondRow
  // shows or hides as a whole.
  return {{D::kIdHomeLabel, D::kIdGap, D::kIdAwayLabel},
          {D::kIdFirstHome, D::kIdFirstColon, D::kIdFirstAway, D::kIdFirstUnit},
          {D::kIdSecondCheck},
          {D::kIdSecondHome, D::kIdSecondColon, D::kIdSecondAway, D::kIdSecondUnit},
          {D::kIdInfo}};
}

bool RunDialog(CDlgFill_Line_Up_byRoundSession& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_FillLineUp(), parent);
}

bool RunDialog(CDlgRoundStart_TimeManager_Add& model, QWidget* parent) {
  ScheduleEntryWindow dialog(model, parent);
  dialog.Open();
  return dialog.exec() == QDialog::Accepted;
}

bool RunDialog(CDlgInputMatchScore& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_InputMatchScore(), parent);
}



void ScheduleView_OpenAdd_Run(ScheduleView_Target& view, int language, QWidget* parent) {
  // The lambda captures the parent alone; the presenter is created inside ScheduleView_OpenAdd and
  // handed in.
  ScheduleView_OpenAdd(view, language, [parent](CDlgRoundStart_TimeManager_Add& d) { return RunDialog(d, parent); });
}
