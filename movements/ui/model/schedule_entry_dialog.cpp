/*
 * Runs a form that turns a chosen round, a name, a start and a length into schedule records, one
 * for each press of Add. OnInit fills the lists and proposes a start; OnOk gathers the controls
 * into one struct, lets ScheduleEntry_Build make a record or name a fault, and passes the record
 * to the view. The private fields then hold the last record built, and its start supplies the date
 * if the picker's text cannot be read next time. ScheduleView_OpenAdd has to set language, round
 * and view before the run, because OnInit and OnOk depend on them.
 */
#include "movements/ui/model/schedule_entry_dialog.h"

#include <vector>

#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "dialogs/model/dialog_controls.h"
#include "dialogs/model/dialog_texts.h"
#include "model/session.h"
#include "movements/table_dialog_rules.h"
#include "platform/prompt.h"

// Most texts and the list items wait for OnInit, since the language is set after construction.
CDlgRoundStart_TimeManager_Add::CDlgRoundStart_TimeManager_Add() {
  Declare(kIdRound, ControlKind::Combo);
  Declare(kIdMultiSession, ControlKind::Check);
  Declare(kIdSession, ControlKind::Combo);
  Declare(kIdNameLabel, ControlKind::Label);
  Declare(kIdName, ControlKind::EditableCombo);
  Control(kIdName).min_width = 220;
  Declare(kIdStartLabel, ControlKind::Label);
  Declare(kIdDate, ControlKind::Date);
  // Hour and minute are declared as a pair, which is why OnOk reads both through the hour's id.
  DeclareTypedTime(kIdHour, kIdMinute, ControlKind::EditableCombo, kText_StartTimeLabel);
  Declare(kIdColon, ControlKind::Label, ":");
  // Sorting goes by text, so the items must be zero-padded: "06" comes before "10", while a plain
  // "6" would come after it.
  for (int id : {kIdHour, kIdMinute}) {
    Control(id).combo.sorted = true;
    Control(id).min_width = 80;
  }
  Declare(kIdLengthLabel, ControlKind::Label);
  DeclareTyped(kIdLength, ControlKind::EditableCombo, kText_ScheduleLength, ScheduleEntry_LengthReader());
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgRoundStart_TimeManager_Add::OnInit() {
  SetCaption("添加||Add[cn:添加]||<其它>");
  Control(kIdNameLabel).text = " " + Lang("轮(节)名||Round/session name||<其它>");
  SetText(kIdStartLabel, kText_StartTimeLabel);
  SetText(kIdMultiSession, "多节比赛||Multi sess||<其它>");
  SetText(kIdLengthLabel, kText_ScheduleLength);
  SetText(kIdOk, kText_ButtonAdd);
  SetText(kIdCancel, kText_ButtonCancel);

  ComboBox_FillFromRangeText(Control(kIdRound).combo, round_, "1~" + std::to_string(kSchedule_MaxRound),
                             Lang(kText_RoundName), false, 0, "");
  ComboBox_FillFromRangeText(Control(kIdSession).combo, 1, "1~" + std::to_string(kSchedule_MaxSession),
                             Lang(kText_SessionName), false, 0, "");
  // The session list starts disabled to match the unticked box. It is filled all the same, and
  // OnOk reads its code either way, passing multi_session along with it.
  Control(kIdMultiSession).checked = false;
  Control(kIdSession).enabled = false;

  // The presets are just offers: the edit text is cleared after the fill so that the name starts
  // empty.
  ComboModel& name = Control(kIdName).combo;
  ComboBox_FillTextList(name, ScheduleEntry_NamePresets(language_), -1);
  name.edit_text.clear();

  // This must come before the fields are taken, so that date, hour and minute all show the same
  // adjusted start.
  Time_NextTenMinuteMark(start_);
  TimeFields fields;
  Time_ToFields(start_, fields);
  Control(kIdDate).text = Time_ToIsoDate(start_);
  ComboModel& hour = Control(kIdHour).combo;
  hour.Clear();
  // The list offers 06 to 22, but the box is editable, so a start at 23 can still be shown or
  // typed.
  for (int h = 6; h <= 22; ++h) hour.Add(Int_ToZeroPaddedText(h), h);
  ShowTyped(kIdHour, Int_ToZeroPaddedText(fields.hour), TypedKeeps::Nothing);
  ComboModel& minute = Control(kIdMinute).combo;
  minute.Clear();
  for (int m = 0; m < 60; m += 5) minute.Add(Int_ToZeroPaddedText(m), m);
  ShowTyped(kIdMinute, Int_ToZeroPaddedText(fields.minute), TypedKeeps::Nothing);

  std::vector<int> lengths;
  // Offers 30, 35 and so on up to 120, which makes 19 lengths, with 60 as the proposal.
  for (int m = 30; m <= 120; m += 5) lengths.push_back(m);
  ComboModel& length = Control(kIdLength).combo;
  ComboBox_FillFromNumberList(length, lengths, 60, Lang(kText_ScheduleMinutes), false, 0, "");
  // A new record: the start and the length are proposals, no stored value a refusal keeps.
  ShowTyped(kIdLength, length.Text(false), TypedKeeps::Nothing);
}

// Unticking disables the session list without clearing it, so ticking again brings back the same
// choice.
void CDlgRoundStart_TimeManager_Add::OnCommand(int id) {
  if (id == kIdMultiSession) Control(kIdSession).enabled = Control(kIdMultiSession).checked;
}

OkAnswer CDlgRoundStart_TimeManager_Add::OnOk() {
  ScheduleEntry_Controls c;
  c.round = ComboBox_SelectedCode(Control(kIdRound).combo);
  c.multi_session = Control(kIdMultiSession).checked;
  c.session_number = ComboBox_SelectedCode(Control(kIdSession).combo);
  c.name = Control(kIdName).combo.edit_text;
  // A date the picker could not give is the start's date.
  TimeFields date;
  Time_ToFields(start_, date);
  Time_ReadIsoDate(Control(kIdDate).text, date);
  c.year = date.year, c.month = date.month, c.day = date.day;
  // A missing round is told before the boxes are read.
  if (c.round >= 1) {
    // The time is read first and a refusal stops there, so one press reports one bad box. With no
    // round chosen, start and minutes stay unread and the fault is left to ScheduleEntry_Build.
    if (!TypedHourMinute(kIdHour).Into(c.start) || !TypedInt(kIdLength).Into(c.minutes)) return StayRefused();
  }

  ScheduleEntry_Record record;
  std::string message;
  const ScheduleEntry_FaultBox fault = ScheduleEntry_Build(c, language_, record, message);
  // The round is a list; the length is the typed box, refused naming it and quoting its text.
  if (fault == ScheduleEntry_FaultBox::Round) return StayOpen(kIdRound, message);
  if (fault != ScheduleEntry_FaultBox::None) return Refuse(kIdLength, Text_Fill(kText_ScheduleLengthTakes, language_, {std::to_string(kSchedule_MinMinutes)}));
  // These take over the built record even when no view is set; added counts just the records the
  // view accepted.
  round_ = record.round;
  session_ = record.session;
  code_ = record.code;
  start_ = record.start;
  length_ = record.minutes;
  if (view_ && ScheduleView_AddRecord(*view_, record)) ++added;
  // The dialog stays open for the next record.
  return StayOpen(kIdOk);
}

void ScheduleView_OpenAdd(ScheduleView_Target& view, int language,
                          const DialogRunner<CDlgRoundStart_TimeManager_Add>& run) {
  // The dialog holds a plain pointer to the view and writes through it at each Add, so the view
  // must stay alive for the whole run.
  CDlgRoundStart_TimeManager_Add dialog;
  dialog.Set_Language(language);
  dialog.Set_Round(ScheduleView_ProposedRound(view));
  dialog.Set_TargetView(&view);
  (void)OwnerMutex_RunDialog(run, dialog);  // Cancel ends it; the records are stored already
}
