#pragma once
// The schedule window of a field or section: its round times as a table, a row menu to delete
// or change a round's times, and "添加..." in the window menu, which opens the schedule entry
// dialog writing through this window. The list is named by owner and found again under the
// match mutex at every fill and command; the mutex is never held across a question or
// dialog. UI thread only.
#include <mutex>
#include <string>

#include "core/owner_mutex.h"
#include "movements/round/table_dialog_steps.h"
#include "sheets/schedule_sheet.h"
#include "sheets/ui/sheet_window.h"

class WndGrid_RiCheng_Sheet : public Interface_BridgeWnd_Grid_base, public ScheduleView_Target {
  Q_OBJECT
 public:
  WndGrid_RiCheng_Sheet();

  // The match the schedules belong to; without one the window shows its header.
  void SetMatch(FieldList_kk* match);
  // With an owner: it and the name become the window's; none keeps both. Builds and shows.
  void Fill(const ScheduleSheet_Owner* owner, const std::string& name);
  const ScheduleSheet_Owner& Owner() const { return owner_; }
  virtual std::string Get_Name() const { return name_; }
  virtual void Set_Name(const std::string& name) { name_ = name; }

  // The row menu of the clicked record.
  void OnCellClick(int row, int column, const Info_OnClick& click) override;
  void OnRowCommand(int id, int key);
  // Appends "添加..." or, without a menu, runs it.
  void ExtendGridMenu(PopupMenu_Model* menu, int id) override;

  // --- the schedule entry dialog's target ---
  const FieldList_kk* ViewMatch() override { return match_; }
  const RoundStartEnd_list* RoundTimes(const MatchLock& held) override;
  bool Set_RoundTimes(const MatchLock& held, const RoundStartEnd_list& list) override;
  void Fill() override { Fill(nullptr, ""); }

  // --- what tests answer ---
  // The row menu at the cursor; the chosen id or 0.
  virtual int RunRowMenu(const PopupMenu_Model& menu);
  // The round-time dialog on the two times; false on Cancel.
  virtual bool EditRoundTime(TimeValue& start, TimeValue& end);
  // The schedule entry dialog, adding through this window.
  virtual void OpenAddDialog();

 private:
  FieldList_kk* match_ = nullptr;
  ScheduleSheet_Owner owner_;
  std::string name_;
};
