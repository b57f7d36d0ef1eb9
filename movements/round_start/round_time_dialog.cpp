#include "movements/round_start/round_time_dialog.h"

#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "dialogs/model/dialog_controls.h"
#include "dialogs/model/dialog_texts.h"

CDlgRoundStart_SetRoundTime::CDlgRoundStart_SetRoundTime() {
  Time_Set2000(start_);
  Time_Set2000(end_);
  Declare(kIdDate, ControlKind::Date);
  Declare(kIdStartLabel, ControlKind::Label);
  DeclareTypedTime(kIdStartHour, kIdStartMinute, ControlKind::EditableCombo, kText_StartTimeLabel);
  Declare(kIdStartColon, ControlKind::Label, ":");
  Declare(kIdEndLabel, ControlKind::Label);
  DeclareTypedTime(kIdEndHour, kIdEndMinute, ControlKind::EditableCombo, kText_EndTimeLabel);
  Declare(kIdEndColon, ControlKind::Label, ":");
  for (int id : {kIdStartHour, kIdStartMinute, kIdEndHour, kIdEndMinute}) {
    Control(id).combo.sorted = true;
    Control(id).min_width = 90;
  }
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgRoundStart_SetRoundTime::OnInit() {
  caption_ = Lang(" 设置时间|| Setting time ||<其它>");
  SetText(kIdStartLabel, kText_StartTimeLabel);
  SetText(kIdEndLabel, kText_EndTimeLabel);
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  // A time never set shows a proposal: a refusal then keeps nothing.
  const TypedKeeps keeps = TimeSpan_IsSet(start_, end_) ? TypedKeeps::OldValue : TypedKeeps::Nothing;
  if (keeps == TypedKeeps::Nothing) TimeSpan_Propose(start_, end_);
  Control(kIdDate).text = Time_ToIsoDate(start_);
  TimeFields s, e;
  Time_ToFields(start_, s);
  Time_ToFields(end_, e);
  const struct {
    int id;
    const char* list;
    int value;
  } boxes[] = {{kIdStartHour, kHourList, s.hour},
               {kIdStartMinute, kMinuteList, s.minute},
               {kIdEndHour, kHourList, e.hour},
               {kIdEndMinute, kMinuteList, e.minute}};
  for (const auto& box : boxes) {
    // A value outside the list (hour 23, minute 07) still shows in the edit part.
    const std::string text = Int_ToZeroPaddedText(box.value);
    ComboBox_FillSplit(Control(box.id).combo, box.list, "|", text);
    ShowTyped(box.id, text, keeps);
  }
}

OkAnswer CDlgRoundStart_SetRoundTime::OnOk() {
  // A time that does not read is refused (its label named), never taken as 0 or a default.
  TypedTime typed_start;
  if (!TypedHourMinute(kIdStartHour).Into(typed_start)) return StayRefused();
  TypedTime typed_end;
  if (!TypedHourMinute(kIdEndHour).Into(typed_end)) return StayRefused();
  return Store(typed_start, typed_end);
}

OkAnswer CDlgRoundStart_SetRoundTime::Store(const TypedTime& typed_start, const TypedTime& typed_end) {
  const int start_hour = typed_start.hour;
  const int start_minute = typed_start.minute;
  const int end_hour = typed_end.hour;
  const int end_minute = typed_end.minute;
  // The picked date; a date the picker could not give keeps the start's date.
  TimeFields date;
  Time_ToFields(start_, date);
  Time_ReadIsoDate(Control(kIdDate).text, date);
  TimeValue start = 0, end = 0;
  Time_FromFields(start, date.year, date.month, date.day, start_hour, start_minute, 0);
  Time_FromFields(end, date.year, date.month, date.day, end_hour, end_minute, 0);
  // An end before the start is on the next day; built from the fields so a night with a
  // summer-time change keeps the clock time typed.
  if (start == end) return Refuse(kIdEndHour, kText_EndOtherThanStart);
  if (Time_IsLater(start, end)) Time_FromFields(end, date.year, date.month, date.day + 1, end_hour, end_minute, 0);
  start_ = start;
  end_ = end;
  return 0;
}
