#pragma once
// The windows of the line-up, schedule entry and manual match score dialogs, and the menu
// entry points that run them over the match (the table menu's commands, the schedule view's
// "添加...").
#include <mutex>
#include <string>
#include <vector>

#include "dialogs/thin_dialog.h"
#include "movements/round/table_dialog_steps.h"

class CDlgFill_Line_Up_byRoundSession;
class CDlgInputMatchScore;
class CDlgRoundStart_TimeManager_Add;
class FieldList_kk;
class QWidget;

// Grid rows of each dialog's controls.
std::vector<std::vector<int>> DialogRows_FillLineUp();
std::vector<std::vector<int>> DialogRows_ScheduleEntryAdd();
std::vector<std::vector<int>> DialogRows_InputMatchScore();

// The schedule entry window: hour, ":" and minute side by side beside the date.
class ScheduleEntryWindow : public ThinDialog {
  Q_OBJECT
 public:
  explicit ScheduleEntryWindow(CDlgRoundStart_TimeManager_Add& model, QWidget* parent = nullptr);
};

bool RunDialog(CDlgFill_Line_Up_byRoundSession& model, QWidget* parent = nullptr);
// Returns when the director closes it; each Add has stored its record already.
bool RunDialog(CDlgRoundStart_TimeManager_Add& model, QWidget* parent = nullptr);
bool RunDialog(CDlgInputMatchScore& model, QWidget* parent = nullptr);

// The schedule view's "添加..." (command 2002).
void ScheduleView_OpenAdd_Run(ScheduleView_Target& view, int language, QWidget* parent);
