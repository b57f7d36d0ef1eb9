// The upload dialogs' presenters: which switches a field may carry, the remembered policy and
// the line-up deadlines, including a deadline whose hour the list does not hold.
#include <gtest/gtest.h>

#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "dialogs/model/dialog_controls.h"
#include "online/online_dialogs.h"
#include "platform/prompt.h"

namespace {

// Drives the upload dialogs' presenters without a window: values go in through setters, OnInit
// fills the controls, a test changes a control or sends a button command, and OnOk moves the
// controls into what the getters return. OnOk gives 0 when it accepts; a refused line-up dialog
// gives the id of the control at fault instead, leaves its message in the scripted prompt and
// keeps the earlier values. Setters therefore come before OnInit, and getters are read after OnOk.
// The remembered real-time policy is shared between dialog objects, so its test resets it at both
// ends.
TimeValue At(int hour, int minute, int day = 31) {
  TimeValue t = 0;
  // Calls that leave out the day fall on the same date, so their results compare by clock time
  // alone. A deadline worked back from At(0, 3) crosses into 30 January.
  Time_FromFields(t, 2026, 1, day, hour, minute, 0);
  return t;
}

// Both halves must be for teams: Mitchell with TeamVP fails on the match type, and TeamSwiss with
// BoardAMatch fails on the scoring.
TEST(UploadSettingDialog, ButlerAndDatumOnlyForTeamFieldsScoredByTeams) {
  const struct {
    int match_type;
    int scoring;
    bool allowed;
  } cases[] = {{MatchType_PairSwiss, ScoringMethod_MatchPoints, false},
               {MatchType_Mitchell, ScoringMethod_TeamVP, false},
               {MatchType_TeamSwiss, ScoringMethod_TeamVP, true},
               {MatchType_TeamRoundRobin, ScoringMethod_TeamIMP, true},
               {MatchType_TeamKnockout, ScoringMethod_TeamSection, true},
               {MatchType_TeamAmericanWhist, ScoringMethod_TeamIMP, true},
               {MatchType_TeamSwiss, ScoringMethod_BoardAMatch, false}};
  for (const auto& c : cases) {
    CDlgUp_Setting d;
    d.Set_Language(Lang_English);
    d.Set_MatchType(c.match_type);
    d.Set_ScoringMethod(c.scoring);
    // The first two places are the entry list and the play data, the last two Butler and datum.
    // Both of those are asked for in every case, so a false coming back can only be the field's
    // type or scoring refusing them.
    d.Set_Switches({true, false, true, true, true});
    d.OnInit();
    EXPECT_EQ(d.Control(CDlgUp_Setting::kIdButler).enabled, c.allowed) << c.match_type << "/" << c.scoring;
    EXPECT_EQ(d.Control(CDlgUp_Setting::kIdDatum).checked, c.allowed);
    EXPECT_TRUE(d.Control(CDlgUp_Setting::kIdEntryList).checked);
    EXPECT_FALSE(d.Control(CDlgUp_Setting::kIdPlayData).checked);
    ASSERT_EQ(d.OnOk(), 0);
    // A tick the field may not carry is dropped, not refused: PairSwiss with MatchPoints still
    // gets 0 from OnOk, and its last two switches come back false.
    const UploadSwitches expected{true, false, true, c.allowed, c.allowed};
    EXPECT_EQ(d.Get_Switches(), expected);
  }
  CDlgUp_Setting d;
  d.Set_Language(Lang_English);
  d.OnInit();
  EXPECT_EQ(d.Caption(), " Up setting[cn:上传选择]");
  EXPECT_EQ(d.Control(CDlgUp_Setting::kIdButler).text, "Bulter");
  d.Control(CDlgUp_Setting::kIdPlayData).checked = true;
  ASSERT_EQ(d.OnOk(), 0);
  EXPECT_TRUE(d.Get_Switches()[1]);
}

// Nothing ticked still uploads the round's results themselves: the switches only add parts to them.
TEST(UploadSettingDialog, NothingTickedStillTakesOk) {
  for (int language : {Lang_Chinese, Lang_English}) {
    ScriptedPrompt prompt;
    CDlgUp_Setting d;
    d.Set_Language(language);
    d.SetPrompt(prompt);
    d.Set_MatchType(MatchType_TeamSwiss);
    d.Set_Switches({false, false, false, false, false});
    d.OnInit();
    EXPECT_TRUE(d.PressOk().Closes());
    // An empty record of questions shows that OK closed without a warning, in either language.
    EXPECT_TRUE(prompt.asked().empty());
  }
}

TEST(TeamListUploadDialog, HidesOnlyWhenChecked) {
  CDlgp_Setting_TeamList d;
  d.OnInit();
  EXPECT_FALSE(d.Control(CDlgp_Setting_TeamList::kIdHideTeamNumbers).checked);
  ASSERT_EQ(d.OnOk(), 0);
  EXPECT_FALSE(d.Get_HideTeamNumbers());
  // Ticking the box is read only by the next OnOk, and the same object can take OK twice, each
  // press reading the box afresh.
  d.Control(CDlgp_Setting_TeamList::kIdHideTeamNumbers).checked = true;
  ASSERT_EQ(d.OnOk(), 0);
  EXPECT_TRUE(d.Get_HideTeamNumbers());
}

TEST(RealtimeStartDialog, PreselectsAllPlayedThenTheLastChoice) {
  // The remembered policy outlives each dialog object, so without this reset the preselected row
  // would depend on which tests ran earlier.
  CDlgRealScore_online_start::ResetRememberedPolicy();
  CDlgRealScore_online_start first;
  first.OnInit();
  const ComboModel& list = first.Control(CDlgRealScore_online_start::kIdPolicy).combo;
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(ComboBox_SelectedText(list), "全部打完");
  // The last row carries 9 although its index is 3, so a row number can't stand in for a policy
  // value.
  EXPECT_EQ(list.items[3].data, 9);
  first.Control(CDlgRealScore_online_start::kIdPolicy).combo.selected = 2;
  ASSERT_EQ(first.OnOk(), 0);
  EXPECT_EQ(first.Get_Policy(), 2);

  CDlgRealScore_online_start second;
  second.OnInit();
  EXPECT_EQ(second.Control(CDlgRealScore_online_start::kIdPolicy).combo.selected, 2);
  // With no row selected OK still succeeds, and the policy reads as kNoValue instead of the 2
  // remembered from the first dialog.
  second.Control(CDlgRealScore_online_start::kIdPolicy).combo.selected = -1;
  ASSERT_EQ(second.OnOk(), 0);
  EXPECT_EQ(second.Get_Policy(), kNoValue);
  CDlgRealScore_online_start::ResetRememberedPolicy();
}

using LineUp = CDlgLineUp_OnLine_Start;

// The line-up dialog opened as the online command opens it.
void Open(LineUp& d, int language, TimeValue start, TimeValue end, const std::string& title,
          const std::string& password) {
  d.Set_Language(language);
  d.Set_StartTime(start);
  d.Set_EndTime(end);
  d.Set_Title(title);
  d.Set_Password(password);
  // OnInit comes last because it fills the caption, the password box and the deadline boxes from
  // the values set above.
  d.OnInit();
}

TEST(LineUpStartDialog, DeadlinesFromTheStartAndTheChoiceButtons) {
  ScriptedPrompt prompt;
  LineUp d;
  d.SetPrompt(prompt);
  Open(d, Lang_English, At(6, 10), At(8, 0), "Round 3", "init");
  EXPECT_EQ(d.Caption(), " Online line-up entry[cn:在线填写出场表] Round 3 (06:10 - 08:00)");
  EXPECT_EQ(d.Control(LineUp::kIdPassword).text, "init");
  // Both deadlines start out five minutes before the round: 06:10 gives 06:05 for home and away
  // alike.
  for (int id : {LineUp::kIdHomeHour, LineUp::kIdAwayHour})
    EXPECT_EQ(ComboBox_SelectedText(d.Control(id).combo), "06");
  for (int id : {LineUp::kIdHomeMinute, LineUp::kIdAwayMinute})
    EXPECT_EQ(ComboBox_SelectedText(d.Control(id).combo), "05");
  ASSERT_EQ(d.OnOk(), 0);
  EXPECT_EQ(d.Get_HomeDeadline(), At(6, 5));
  EXPECT_EQ(d.Get_AwayDeadline(), At(6, 5));

  // Home choice: away 05:55, whose hour is not one of the list's: shown in its place, and OK
  // keeps 05:55 (not 00:55).
  d.OnCommand(LineUp::kIdHomeChoice);
  EXPECT_EQ(ComboBox_SelectedText(d.Control(LineUp::kIdAwayHour).combo), "05");
  EXPECT_EQ(ComboBox_SelectedText(d.Control(LineUp::kIdAwayMinute).combo), "55");
  ASSERT_EQ(d.OnOk(), 0);
  EXPECT_EQ(d.Get_HomeDeadline(), At(6, 5));
  EXPECT_EQ(d.Get_AwayDeadline(), At(5, 55));

  // The buttons work from the start time, not from what the other button left: away returns from
  // 05:55 to 06:05, and home goes ten minutes earlier, to 05:55.
  d.OnCommand(LineUp::kIdAwayChoice);
  EXPECT_EQ(ComboBox_SelectedText(d.Control(LineUp::kIdHomeHour).combo), "05");
  ASSERT_EQ(d.OnOk(), 0);
  EXPECT_EQ(d.Get_HomeDeadline(), At(5, 55));
  EXPECT_EQ(d.Get_AwayDeadline(), At(6, 5));

  // The director's picks win.
  ComboBox_SelectText(d.Control(LineUp::kIdHomeHour).combo, "09");
  ComboBox_SelectText(d.Control(LineUp::kIdHomeMinute).combo, "30");
  ASSERT_EQ(d.OnOk(), 0);
  // A picked time is not held to the round's hours: 09:30 lies after the 08:00 end and is taken
  // without a question.
  EXPECT_EQ(d.Get_HomeDeadline(), At(9, 30));
  EXPECT_TRUE(prompt.asked().empty());
}

// The deadline lists are read as one typed time: a list text that does not read is refused
// naming the deadline and the time as read (a deadline worked out keeps no old value), and nothing changes (it fell back to the computed
// part, or to 11 and 0 / 10, without a word).
TEST(LineUpStartDialog, ADeadlineThatDoesNotReadIsRefusedNamingIt) {
  const struct {
    int hour_id, minute_id;
    const char* hour_item;
    const char* minute_item;
    // Indexed by the language constant, so the Chinese text must stay first and the English
    // second.
    const char* message[2];
  } cases[] = {
      {LineUp::kIdHomeHour, LineUp::kIdHomeMinute, "9点", "30",
       {"主队填写截止时间: \"9点:30\" 不是 00:00 到 23:59 之间的时间.",
        "End time, home: \"9点:30\" is not a time from 00:00 to 23:59."}},
      {LineUp::kIdAwayHour, LineUp::kIdAwayMinute, "24", "00",
       {"客队填写截止时间: \"24:00\" 不是 00:00 到 23:59 之间的时间.",
        "End time, away: \"24:00\" is not a time from 00:00 to 23:59."}},
  };
  for (int language : {Lang_Chinese, Lang_English}) {
    for (const auto& c : cases) {
      ScriptedPrompt prompt;
      LineUp d;
      d.SetPrompt(prompt);
      Open(d, language, At(18, 10), At(20, 0), "", "pw");
      ComboModel& hours = d.Control(c.hour_id).combo;
      // Rewriting the selected row's text keeps the selection, so the box now reads as the bad
      // item. The index is valid because OnInit has already selected 18 and 05.
      hours.items[static_cast<size_t>(hours.selected)].text = c.hour_item;
      ComboModel& minutes = d.Control(c.minute_id).combo;
      minutes.items[static_cast<size_t>(minutes.selected)].text = c.minute_item;
      // A bad time is reported on the hour box of its pair, which also takes the focus. "24:00"
      // consists of digits but is out of range, so it is refused just like "9点:30".
      EXPECT_EQ(d.OnOk(), c.hour_id);
      EXPECT_EQ(d.Focus(), c.hour_id);
      ASSERT_EQ(prompt.asked().size(), 1u);
      EXPECT_EQ(prompt.asked()[0].text, c.message[language]);
      // No OK has succeeded on this dialog, so 18:05 is the deadline worked out from the 18:10
      // start when it was opened.
      EXPECT_EQ(d.Get_HomeDeadline(), At(18, 5));
      EXPECT_EQ(d.Get_AwayDeadline(), At(18, 5));
    }
  }
}

TEST(LineUpStartDialog, AnEmptyPasswordKeepsItOpen) {
  for (int language : {Lang_Chinese, Lang_English}) {
    ScriptedPrompt prompt;
    LineUp d;
    d.SetPrompt(prompt);
    d.Set_Language(language);
    d.Set_StartTime(At(18, 5));
    d.Set_EndTime(At(20, 0));
    d.OnInit();
    EXPECT_EQ(d.OnOk(), LineUp::kIdPassword);
    ASSERT_EQ(prompt.asked().size(), 1u);
    // No password was given before: the box is empty and nothing is kept.
    EXPECT_EQ(prompt.asked()[0].text, language == Lang_English
                                          ? "PWD init[cn:初始填报密码]: the box is empty: it must be a "
                                            "password of at least 1 character."
                                          : "各队初始填报密码: 未填写, 须为至少1个字符的密码.");
    EXPECT_TRUE(d.Get_Password().empty());
    // A refused OK leaves the dialog usable: once the box is filled, the same object accepts and
    // gives the deadline 18:00 for the 18:05 start.
    d.Control(LineUp::kIdPassword).text = "pw1";
    ASSERT_EQ(d.OnOk(), 0);
    EXPECT_EQ(d.Get_Password(), "pw1");
    EXPECT_EQ(d.Get_HomeDeadline(), At(18, 0));
  }
}

TEST(LineUpStartDialog, AStoredPasswordEmptiedIsKept) {
  for (int language : {Lang_Chinese, Lang_English}) {
    ScriptedPrompt prompt;
    LineUp d;
    d.SetPrompt(prompt);
    d.Set_Language(language);
    d.Set_StartTime(At(18, 5));
    d.Set_EndTime(At(20, 0));
    d.Set_Password("club7");
    d.OnInit();
    // This empties the box only; the stored "club7" stays, which is why the message here adds that
    // the old value is kept.
    d.Control(LineUp::kIdPassword).text.clear();
    EXPECT_EQ(d.OnOk(), LineUp::kIdPassword);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, language == Lang_English
                                          ? "PWD init[cn:初始填报密码]: the box is empty: it must be a "
                                            "password of at least 1 character; the old value is kept."
                                          : "各队初始填报密码: 未填写, 须为至少1个字符的密码, 原值未改.");
    EXPECT_EQ(d.Get_Password(), "club7");
  }
}

using BackupList = CDlgOnline_BackupFileList;

TEST(BackupListDialog, OneRowNotPreselectedAndNoRowDoesNothing) {
  BackupList d;
  d.Set_Language(Lang_English);
  d.Set_Names({"2026-01-31 Final"});
  d.OnInit();
  EXPECT_EQ(d.Caption(), " Please select a file[cn:请选择文件]");
  ASSERT_EQ(d.Control(BackupList::kIdList).combo.Count(), 1);
  // Even a single row must be chosen by hand, so neither OK nor Delete can act on a file nobody
  // picked.
  EXPECT_EQ(d.Control(BackupList::kIdList).combo.selected, -1);
  EXPECT_NE(d.OnOk(), 0);
  d.OnCommand(BackupList::kIdDelete);
  // Delete without a row leaves the end code at End_Cancel and the name empty, so a caller sees
  // nothing to delete.
  EXPECT_EQ(d.Get_EndCode(), BackupList::End_Cancel);
  EXPECT_TRUE(d.Get_ChosenName().empty());
  d.Control(BackupList::kIdList).combo.selected = 0;
  d.OnCommand(BackupList::kIdDelete);
  EXPECT_EQ(d.Get_EndCode(), BackupList::End_Delete);
  EXPECT_EQ(d.Get_ChosenName(), "2026-01-31 Final");
  ASSERT_EQ(d.OnOk(), 0);
  EXPECT_EQ(d.Get_EndCode(), BackupList::End_Ok);
}

}  // namespace

// Every minute and hour box shows the deadline it holds, even one off the lists' steps: a round
// starting at 19:02 has its deadline at 18:57, which left both minute boxes empty.
TEST(LineUpStartDialog, EveryBoxShowsTheDeadlineItHolds) {
  // The home deadline is the start less 5 minutes, and the away one less 15 once home has the
  // choice: 19:02 gives 18:57 and 18:47, and 00:03 gives 23:58 and 23:48 of the day before.
  const struct {
    TimeValue start;
    const char* home_hour;
    const char* home_minute;
    const char* away_hour;
    const char* away_minute;  // once the home team has the choice
  } cases[] = {
      {At(19, 2), "18", "57", "18", "47"},
      {At(18, 10), "18", "05", "17", "55"},
      {At(0, 3), "23", "58", "23", "48"},
  };
  for (const auto& c : cases) {
    LineUp d;
    d.Set_Language(Lang_English);
    d.Set_StartTime(c.start);
    d.Set_EndTime(At(23, 0));
    d.OnInit();
    EXPECT_EQ(ComboBox_SelectedText(d.Control(LineUp::kIdHomeHour).combo), c.home_hour);
    EXPECT_EQ(ComboBox_SelectedText(d.Control(LineUp::kIdHomeMinute).combo), c.home_minute);
    d.OnCommand(LineUp::kIdHomeChoice);
    EXPECT_EQ(ComboBox_SelectedText(d.Control(LineUp::kIdAwayHour).combo), c.away_hour);
    EXPECT_EQ(ComboBox_SelectedText(d.Control(LineUp::kIdAwayMinute).combo), c.away_minute);
    // The listed steps stay, in order, the deadline's own among them.
    const ComboModel& minutes = d.Control(LineUp::kIdAwayMinute).combo;
    // Comparing the texts works as numeric order because they are two digits wide, as in "05"
    // before "10". The strict comparison also rules out a deadline's minute being listed twice.
    for (int i = 1; i < minutes.Count(); ++i) EXPECT_LT(minutes.items[i - 1].text, minutes.items[i].text);
    // No password was set, and an empty box would make OK refuse before the deadline could be
    // checked.
    d.Control(LineUp::kIdPassword).text = "pw";
    ASSERT_EQ(d.OnOk(), 0);
    // This compares the clock time only, so 23:48 on the wrong date would pass here; the two
    // bounds below settle the date.
    EXPECT_EQ(Time_ToHourMinute(d.Get_AwayDeadline()), std::string(c.away_hour) + ":" + c.away_minute);
    // Before the start, on the day before where the start is just after midnight.
    EXPECT_LT(d.Get_AwayDeadline(), c.start);
    // The span is in seconds, one hour. For the 00:03 start, 23:48 on 30 January lies 15 minutes
    // before and fits, while the same time on 31 January would fail the check above.
    EXPECT_GT(d.Get_AwayDeadline(), Time_SubtractSpan(c.start, 60 * 60));
  }
}
