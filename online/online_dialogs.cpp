/*
 * Keeps the state and rules of five dialogs as models, with no window code. Constructors declare
 * the controls, setters bring values in, OnInit fills the controls from them, and OnOk moves the
 * answers back into members that the getters report. Setters therefore have to run before OnInit.
 * The line-up and backup dialogs can refuse OK, and both also act on buttons through OnCommand.
 * The upload policy is the one answer that outlives its dialog, in a variable shared by all
 * instances.
 */
#include "online/online_dialogs.h"

#include <algorithm>

#include "core/match_types.h"
#include "core/score_hundredths.h"
#include "core/text_util.h"
#include "core/typed_number.h"
#include "dialogs/model/dialog_controls.h"
#include "dialogs/model/dialog_texts.h"
#include "model/section_queries.h"

// Both tests must hold: a team Swiss scored by VPs passes, the same event under a scoring not
// listed here does not, nor does a non-team type whatever its scoring.
bool UploadSetting_ButlerDatumAllowed(int match_type, int scoring_method) {
  const bool team = match_type == MatchType_TeamSwiss || match_type == MatchType_TeamRoundRobin ||
                    match_type == MatchType_TeamKnockout || match_type == MatchType_TeamAmericanWhist;
  const bool scored = scoring_method == ScoringMethod_TeamIMP || scoring_method == ScoringMethod_TeamVP ||
                      scoring_method == ScoringMethod_TeamSection;
  return team && scored;
}

// --- 168 ---

CDlgUp_Setting::CDlgUp_Setting() {
  // kSwitchIds has the same order as UploadSwitches, so position i means the same switch in both;
  // OnInit and OnOk rely on that when they copy by index.
  for (int id : kSwitchIds) Declare(id, ControlKind::Check);
  Control(kIdButler).text = "Bulter";
  Control(kIdDatum).text = "Datum";
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgUp_Setting::OnInit() {
  caption_ = " " + Lang("上传选择||Up setting[cn:上传选择]||<其它>");
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  SetText(kIdEntryList, "参赛表/最新总分/最新名次||Team list/Score/Ranking[cn:参赛表/最新总分/最新名次]||<其它>");
  SetText(kIdPlayData, "打牌数据||Play data[cn:打牌数据]||<其它>");
  SetText(kIdPbnDeals, "PBN牌型||PBN deal[cn:PBN牌型]||<其它>");
  // This has to come before the copy loop below. Entries 3 and 4 are Butler and datum; clearing
  // them as well as disabling the boxes keeps a tick set through Set_Switches from being shown or
  // returned. The stored values change here already, not only on OK.
  if (!UploadSetting_ButlerDatumAllowed(match_type_, scoring_method_)) {
    Control(kIdButler).enabled = false;
    Control(kIdDatum).enabled = false;
    switches_[3] = false;
    switches_[4] = false;
  }
  for (std::size_t i = 0; i < kSwitchIds.size(); ++i) Control(kSwitchIds[i]).checked = switches_[i];
}

OkAnswer CDlgUp_Setting::OnOk() {
  // Disabled boxes are read too; OnInit unticked them, so they come back false.
  for (std::size_t i = 0; i < kSwitchIds.size(); ++i) switches_[i] = Control(kSwitchIds[i]).checked;
  return 0;
}

// --- 338 ---

CDlgp_Setting_TeamList::CDlgp_Setting_TeamList() {
  Declare(kIdHideTeamNumbers, ControlKind::Check);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgp_Setting_TeamList::OnInit() {
  SetCaption("上传参赛表||Upload the entry list[cn:上传参赛表]||<其它>");
  SetText(kIdHideTeamNumbers, "隐藏队号||Hide team numbers[cn:隐藏队号]||<其它>");
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
}

OkAnswer CDlgp_Setting_TeamList::OnOk() {
  hide_ = Control(kIdHideTeamNumbers).checked;
  return 0;
}

// --- 336 ---

namespace {
// Survives the dialog object: OnOk writes it and the next OnInit preselects it, so a new instance
// opens on the last accepted choice.
int g_remembered_policy = 0;  // UI thread only
}  // namespace

int CDlgRealScore_online_start::RememberedPolicy() { return g_remembered_policy; }
void CDlgRealScore_online_start::ResetRememberedPolicy() { g_remembered_policy = 0; }

CDlgRealScore_online_start::CDlgRealScore_online_start() {
  Declare(kIdPolicyLabel, ControlKind::Label);
  Declare(kIdPolicy, ControlKind::Combo);
  Control(kIdPolicy).min_width = 160;
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgRealScore_online_start::OnInit() {
  caption_ = " " + Lang("开启在线实时成绩||Start online real score[cn:开启在线实时成绩]||<其它>");
  SetText(kIdPolicyLabel, "一副牌的上传条件||Upload a board when[cn:一副牌的上传条件]||<其它>");
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  ComboModel& list = Control(kIdPolicy).combo;
  list.Clear();
  // The policy code goes in as the row's data, since code and row number differ: code 9 sits in
  // row 3, and FindData turns a remembered 9 back into that row.
  for (int policy : {0, 1, 2, 9}) list.Add(UploadPolicy_Text(policy, Get_Language()), policy);
  list.selected = list.FindData(g_remembered_policy);
}

OkAnswer CDlgRealScore_online_start::OnOk() {
  policy_ = ComboBox_SelectedCode(Control(kIdPolicy).combo);
  // Remembered on OK alone, so cancelling leaves the earlier choice in force for the next dialog.
  g_remembered_policy = policy_;
  return 0;
}

// --- 359 ---

CDlgLineUp_OnLine_Start::CDlgLineUp_OnLine_Start() {
  Time_Set2000(start_);
  Time_Set2000(end_);
  Time_Set2000(home_deadline_);
  Time_Set2000(away_deadline_);
  Declare(kIdHomeLabel, ControlKind::Label);
  Declare(kIdHomeHour, ControlKind::Combo);
  Declare(kIdHomeColon, ControlKind::Label, ":");
  Declare(kIdHomeMinute, ControlKind::Combo);
  Declare(kIdAwayLabel, ControlKind::Label);
  Declare(kIdAwayHour, ControlKind::Combo);
  Declare(kIdAwayColon, ControlKind::Label, ":");
  Declare(kIdAwayMinute, ControlKind::Combo);
  Declare(kIdHomeChoice, ControlKind::Button);
  Declare(kIdAwayChoice, ControlKind::Button);
  Declare(kIdPasswordLabel, ControlKind::Label);
  DeclareSecret(kIdPassword, ControlKind::Edit, kText_PasswordLabel);
  for (int id : {kIdHomeHour, kIdHomeMinute, kIdAwayHour, kIdAwayMinute}) Control(id).min_width = 70;
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgLineUp_OnLine_Start::OnInit() {
  caption_ = Lang(" 在线填写出场表|| Online line-up entry[cn:在线填写出场表]||<其它>") + " " + title_ + " (" +
             Time_ToHourMinute(start_) + " - " + Time_ToHourMinute(end_) + ")";
  SetText(kIdHomeLabel, kText_HomeDeadline);
  SetText(kIdAwayLabel, kText_AwayDeadline);
  SetText(kIdPasswordLabel, kText_PasswordLabel);
  SetText(kIdHomeChoice, "主队选择权||Home team chooses[cn:主队选择权]||<其它>");
  SetText(kIdAwayChoice, "客队选择权||Away team chooses[cn:客队选择权]||<其它>");
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  Control(kIdPassword).text = password_;
  // Only a password given before is an old value to keep.
  if (password_.empty()) KeepsNothing();
  // Worked out from the start each time, replacing deadlines accepted earlier. The span is in
  // seconds: a start at 19:00 gives both sides 18:55. ShowDeadlines reads these members, so they
  // must be set first.
  home_deadline_ = away_deadline_ = Time_SubtractSpan(start_, 5 * 60);
  ShowDeadlines();
}

namespace {

// The list with `value` selected, put in its place among the list's own where it is not one of them:
// a deadline of 18:57 (a round starting at 19:02) shows 57, never an empty box.
void ShowListed(ComboModel& combo, const char* list, int value) {
  const std::string shown = Int_ToZeroPaddedText(value);
  std::vector<std::string> items;
  StringList_Split(items, list, "|", true);
  // Two-digit texts: their order is the numbers'.
  if (std::find(items.begin(), items.end(), shown) == items.end())
    items.insert(std::lower_bound(items.begin(), items.end(), shown), shown);
  // Rebuilt from the fixed list on each call, so an extra item such as 57 from an earlier time
  // does not linger. The shown text is among the items by now, so a row gets selected.
  combo.Clear();
  for (const std::string& item : items) {
    const int index = combo.Add(item, 0);
    if (item == shown) combo.selected = index;
  }
}

}  // namespace

void CDlgLineUp_OnLine_Start::ShowDeadlines() {
  const struct {
    int hour_id;
    int minute_id;
    TimeValue time;
  } rows[] = {{kIdHomeHour, kIdHomeMinute, home_deadline_}, {kIdAwayHour, kIdAwayMinute, away_deadline_}};
  for (const auto& row : rows) {
    TimeFields fields;
    Time_ToFields(row.time, fields);
    // Hours outside 06 to 22 are added too: 23 lands after 22, 05 before 06. The date is not
    // shown; it stays in the member, where ReadDeadline picks it up.
    ShowListed(Control(row.hour_id).combo, kHourList, fields.hour);
    ShowListed(Control(row.minute_id).combo, kMinuteList, fields.minute);
  }
}

void CDlgLineUp_OnLine_Start::OnCommand(int id) {
  if (id != kIdHomeChoice && id != kIdAwayChoice) return;
  // Both times are counted from the start, not from the deadlines shown, so repeated presses
  // cannot shift them further. The side with the choice gets the later time: for a start at 19:00,
  // home choice gives home 18:55 and away 18:45. Times picked by hand in the lists are
  // overwritten.
  const TimeValue base = Time_SubtractSpan(start_, 5 * 60);
  const TimeValue earlier = Time_SubtractSpan(base, 10 * 60);
  home_deadline_ = id == kIdHomeChoice ? base : earlier;
  away_deadline_ = id == kIdHomeChoice ? earlier : base;
  ShowDeadlines();
}

TypedAnswer<TimeValue> CDlgLineUp_OnLine_Start::ReadDeadline(int hour_id, int minute_id, TimeValue computed,
                                                             const char* label, OkAnswer& refused) {
  TimeFields shown;
  Time_ToFields(computed, shown);
  // A list without a selection keeps the computed deadline's part: its empty text would read
  // as 0, and 05:55 would become 00:55.
  const ComboModel& hours = Control(hour_id).combo;
  const ComboModel& minutes = Control(minute_id).combo;
  const std::string typed =
      TypedTime_Text(hours.selected >= 0 ? ComboBox_SelectedText(hours) : Int_ToZeroPaddedText(shown.hour),
                     minutes.selected >= 0 ? ComboBox_SelectedText(minutes) : Int_ToZeroPaddedText(shown.minute));
  TypedTime time;
  if (!TypedNumber_ToTime(typed).Into(time)) {
    // A deadline is worked out afresh each time the dialog opens: none was stored to keep.
    refused = StayOpen(hour_id, TypedTime_Refusal(Lang(label), typed, language_, TypedKeeps::Nothing));
    return TypedAnswer<TimeValue>::Refusal();
  }
  // The date of the deadline worked out: the start's, or the day before for a start just after
  // midnight (23:58 for a round starting at 00:03).
  TimeValue deadline = 0;
  Time_FromFields(deadline, shown.year, shown.month, shown.day, time.hour, time.minute, 0);
  return TypedAnswer<TimeValue>::Read(deadline);
}

// Reads everything into locals first, in the order home, away, password, and returns the first
// refusal. The members change only once all three are good, so after a refusal the deadlines still
// hold the computed dates and fallbacks that the next ReadDeadline needs.
OkAnswer CDlgLineUp_OnLine_Start::OnOk() {
  OkAnswer refused = 0;
  TimeValue home = 0;
  if (!ReadDeadline(kIdHomeHour, kIdHomeMinute, home_deadline_, kText_HomeDeadline, refused).Into(home)) return refused;
  TimeValue away = 0;
  if (!ReadDeadline(kIdAwayHour, kIdAwayMinute, away_deadline_, kText_AwayDeadline, refused).Into(away)) return refused;
  const std::string password = Control(kIdPassword).text;
  if (password.empty()) return Refuse(kIdPassword, kText_PasswordTakes);
  home_deadline_ = home;
  away_deadline_ = away;
  password_ = password;
  return 0;
}

// --- 329 ---

CDlgOnline_BackupFileList::CDlgOnline_BackupFileList() {
  Declare(kIdList, ControlKind::CheckList);
  Control(kIdList).row_checks = false;
  Control(kIdList).min_width = 360;
  Declare(kIdDelete, ControlKind::Button);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgOnline_BackupFileList::OnInit() {
  caption_ = " " + Lang("请选择文件||Please select a file[cn:请选择文件]||<其它>");
  SetText(kIdList, "文件列表||File list[cn:文件列表]||<其它>");
  SetText(kIdDelete, kText_ButtonDelete);
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  ComboModel& rows = Control(kIdList).combo;
  rows.Clear();
  for (const std::string& name : names_) rows.Add(name, 0);
  rows.selected = -1;
  // A dialog opened again must not report its previous end. chosen_ is not cleared here, so its
  // name counts only together with End_Ok or End_Delete.
  end_code_ = End_Cancel;
}

std::string CDlgOnline_BackupFileList::FirstSelectedRow() const {
  const ComboModel& rows = Control(kIdList).combo;
  // Covers both no selection (-1) and an index past the end, so the cast and the access below get
  // a valid row.
  if (rows.selected < 0 || rows.selected >= rows.Count()) return {};
  return rows.items[static_cast<std::size_t>(rows.selected)].text;
}

OkAnswer CDlgOnline_BackupFileList::OnOk() {
  if (Control(kIdList).combo.selected < 0) return StayOpen(kIdList);
  chosen_ = FirstSelectedRow();
  end_code_ = End_Ok;
  return 0;
}

void CDlgOnline_BackupFileList::OnCommand(int id) {
  if (id != kIdDelete || Control(kIdList).combo.selected < 0) return;
  // Nothing is deleted here: the name and the end code tell the caller what was asked for.
  chosen_ = FirstSelectedRow();
  end_code_ = End_Delete;
}
