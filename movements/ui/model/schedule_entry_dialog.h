#pragma once
// Adds planned rounds and sessions to a schedule view: each Add stores one record at once
// through the view and the dialog stays open for the next one until it is closed.
#include <string>

#include "core/time_value.h"
#include "dialogs/model/dialog_model.h"
#include "dialogs/model/section_wizard.h"
#include "movements/round/table_dialog_steps.h"

class CDlgRoundStart_TimeManager_Add : public DialogModel {
 public:
  enum {
    kIdRound = 1143, kIdSession = 1146, kIdMultiSession = 1147, kIdName = 1114, kIdDate = 1133,
    kIdNameLabel = 1150, kIdStartLabel = 1131,
    kIdLengthLabel = -1,  // "时长" and ":" have no id of their own
    kIdColon = -2
  };
  static constexpr BoxId<Takes::Typed> kIdHour{1124};
  static constexpr BoxId<Takes::Typed> kIdMinute{1125};
  static constexpr BoxId<Takes::Typed> kIdLength{1145};
  CDlgRoundStart_TimeManager_Add();

  virtual int Get_Round() const { return round_; }
  virtual void Set_Round(int round) { round_ = round; }
  virtual int Get_Session() const { return session_; }
  virtual void Set_Session(int session) { session_ = session; }
  virtual int Get_RSCode() const { return code_; }
  virtual void Set_RSCode(int code) { code_ = code; }
  virtual TimeValue Get_Start() const { return start_; }
  virtual void Set_Start(TimeValue start) { start_ = start; }
  virtual int Get_Length() const { return length_; }
  virtual void Set_Length(int minutes) { length_ = minutes; }
  // The view that opened the dialog; Add writes through it (nothing is stored without one).
  void Set_TargetView(ScheduleView_Target* view) { view_ = view; }

  void OnInit() override;
  // Add: stores one record and keeps the dialog open; at a fault the message has been shown
  // and the box at fault is returned. Never 0: only Cancel closes the dialog.
  OkAnswer OnOk() override;
  void OnCommand(int id) override;

  // Records stored by this dialog so far.
  int added = 0;

 private:
  int round_ = 1;
  int session_ = 0;
  int code_ = 0;
  TimeValue start_ = 0;
  int length_ = 60;
  ScheduleView_Target* view_ = nullptr;
};

// The schedule view's "添加..." (command 2002): the proposed round read under the mutex, then
// the dialog, which stores its records itself. Nothing is read back.
void ScheduleView_OpenAdd(ScheduleView_Target& view, int language,
                          const DialogRunner<CDlgRoundStart_TimeManager_Add>& run);
