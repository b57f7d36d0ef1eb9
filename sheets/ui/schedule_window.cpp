/*
 * Shows the round times of one schedule owner and lets the user delete, change or add them. The
 * window keeps the owner, not the list: the list is looked up again under the match lock for each
 * fill. A click leads from OnCellClick through the row menu to OnRowCommand, which changes the
 * match and then refills the window. The add dialog reads and writes through RoundTimes and
 * Set_RoundTimes.
 */
#include "sheets/ui/schedule_window.h"

#include <QCursor>

#include "core/text_bilingual.h"
#include "model/match_root.h"
#include "movements/round_start/round_time_dialog.h"
#include "movements/ui/round_start_windows.h"
#include "movements/ui/table_dialog_windows.h"
#include "platform/prompt.h"
#include "ui_kit/popup_menu_runner.h"

WndGrid_RiCheng_Sheet::WndGrid_RiCheng_Sheet() : Interface_BridgeWnd_Grid_base(SheetClass_Get("WndGrid_RiCheng_Sheet")) {}

void WndGrid_RiCheng_Sheet::SetMatch(FieldList_kk* match) { match_ = match; }

// The result belongs to the match, so use it only while the lock passed in is held.
const RoundStartEnd_list* WndGrid_RiCheng_Sheet::RoundTimes(const MatchLock& held) {
  return match_ != nullptr ? ScheduleSheet_Resolve(held, *match_, owner_) : nullptr;
}

bool WndGrid_RiCheng_Sheet::Set_RoundTimes(const MatchLock& held, const RoundStartEnd_list& list) {
  return match_ != nullptr && ScheduleSheet_Store(held, *match_, owner_, list);
}

void WndGrid_RiCheng_Sheet::Fill(const ScheduleSheet_Owner* owner, const std::string& name) {
  if (owner != nullptr) {
    owner_ = *owner;
    Set_Name(name);
  }
  SheetGridContent content;
  if (match_ == nullptr) {
    content = ScheduleSheet_Build(owner_, Get_Name(), nullptr, LanguageIndex());
  } else {
    // The lock spans both the lookup and the build, because the builder reads the list through a
    // pointer; it is released before the window is updated.
    const MatchLock lock(*match_);
    content = ScheduleSheet_Build(owner_, Get_Name(), RoundTimes(lock), LanguageIndex());
  }
  ShowContent(content);
}

void WndGrid_RiCheng_Sheet::OnCellClick(int, int, const Info_OnClick& click) {
  if (click.Get_ID() != kScheduleSheet_ClickId) return;
  // The record is named by the key carried in the click, not by its row in the grid.
  OnRowCommand(RunRowMenu(ScheduleSheet_RowMenu(LanguageIndex())), click.Get_Second());
}

// An id of 0, from a menu closed without a choice, changes nothing and skips the refill. After a
// delete or modify the window is refilled whatever the outcome, so a cancelled question just shows
// the current list again.
void WndGrid_RiCheng_Sheet::OnRowCommand(int id, int key) {
  if (match_ == nullptr) return;
  const int language = LanguageIndex();
  if (id == ScheduleSheetMenu_Delete) {
    (void)ScheduleSheet_Delete(*match_, owner_, key, [this, language] {
      return WindowPrompt().AskOkCancel(Text_SelectLanguage(kScheduleSheet_DeleteQuestion, language));
    });
  } else if (id == ScheduleSheetMenu_Modify) {
    (void)ScheduleSheet_Modify(*match_, owner_, key,
                               [this](TimeValue& start, TimeValue& end) { return EditRoundTime(start, end); });
  } else {
    return;
  }
  Fill(nullptr, "");
}

void WndGrid_RiCheng_Sheet::ExtendGridMenu(PopupMenu_Model* menu, int id) {
  if (menu != nullptr) {
    ScheduleSheet_AppendMenu(*menu, LanguageIndex());
    return;
  }
  if (id == ScheduleSheetMenu_Add && match_ != nullptr) OpenAddDialog();
}

int WndGrid_RiCheng_Sheet::RunRowMenu(const PopupMenu_Model& menu) { return PopupMenu_Run(menu, this, QCursor::pos()); }

bool WndGrid_RiCheng_Sheet::EditRoundTime(TimeValue& start, TimeValue& end) {
  CDlgRoundStart_SetRoundTime dialog;
  dialog.Set_Language(LanguageIndex());
  dialog.Set_StartTime(start);
  dialog.Set_EndTime(end);
  // The caller's times are written only after the dialog is accepted; Cancel leaves both as they
  // were.
  if (!RunDialog(dialog, this)) return false;
  start = dialog.Get_StartTime();
  end = dialog.Get_EndTime();
  return true;
}

void WndGrid_RiCheng_Sheet::OpenAddDialog() { ScheduleView_OpenAdd_Run(*this, LanguageIndex(), this); }
