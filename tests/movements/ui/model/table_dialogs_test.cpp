// The presenters of the line-up, schedule entry and manual match score dialogs, and the
// openers that read the match, run a dialog with the mutex free and apply it.
#include <gtest/gtest.h>

#include "tests/dialogs/model/typed_box_peek.h"

#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "dialogs/model/dialog_controls.h"
#include "model/deal_groups.h"
#include "movements/ui/model/lineup_dialog.h"
#include "movements/ui/model/match_score_dialog.h"
#include "movements/ui/model/schedule_entry_dialog.h"
#include "platform/program_asks.h"
#include "platform/prompt.h"
#include "scoring/field_recompute.h"
#include "tests/movements/round/table_dialog_fixture.h"

namespace {

using table_dialog_test::DialogMatch;
using table_dialog_test::MutexIsFree;
using D = CDlgFill_Line_Up_byRoundSession;

// Copies the item texts in list order, so a whole list can be compared in one expectation.
std::vector<std::string> Texts(const ComboModel& combo) {
  std::vector<std::string> texts;
  for (const ComboItem& item : combo.items) texts.push_back(item.text);
  return texts;
}

// A team match with four names a side, ready but not opened. OnInit is left to the test, because
// stored seat names must be set before it to be selected in the boxes.
D TeamLineUp(int language = 0) {
  D d;
  d.Set_Language(language);
  d.Set_Heading(language == 0 ? "填写出场表" : "Fill line-up(cn:填写出场表)...");
  d.Set_MatchType(MatchType_TeamSwiss);
  d.Set_TableTitle("A 第1轮 1桌");
  d.home_list = {"1.Ann", "1.Bob", "1.Cid", "1.Dan"};
  d.away_list = {"2.Eve", "2.Fay", "2.Gus", "2.Hal"};
  return d;
}

// --- Line-up ---

TEST(LineUpDialog, OpeningFillsEachSeatFromItsListAndSelectsTheStoredName) {
  D d = TeamLineUp();
  // Seats are numbered North, East, South, West for the open room as 0 to 3, then in the same
  // order for the closed room as 4 to 7.
  d.Set_SeatName(0, "1.ANN");  // another letter case
  d.Set_SeatName(1, "2.Fay");
  d.Set_SeatName(4, "2.nobody");
  d.OnInit();
  EXPECT_EQ(d.Caption(), " 填写出场表 (A 第1轮 1桌)");
  EXPECT_EQ(d.Control(D::kIdLabelNorth).text, "北");
  EXPECT_EQ(d.Control(D::kIdLabelEast).text, "东");
  EXPECT_EQ(d.Control(D::kIdLabelClosed).text, "闭室");  // not the English "Closed(闭)" in Chinese
  EXPECT_TRUE(d.Control(D::kIdLabelClosed).visible);
  D english = TeamLineUp(1);
  english.OnInit();
  EXPECT_EQ(english.Control(D::kIdLabelClosed).text, "Closed room");
  // The home team sits North-South in the open room and East-West in the closed room, so these
  // four boxes share its list and the other four take the away list.
  for (int box : {D::kIdNorth, D::kIdSouth, D::kIdEastClosed, D::kIdWestClosed})
    EXPECT_EQ(Texts(d.Control(box).combo), d.home_list) << box;
  for (int box : {D::kIdEast, D::kIdWest, D::kIdNorthClosed, D::kIdSouthClosed})
    EXPECT_EQ(Texts(d.Control(box).combo), d.away_list) << box;
  EXPECT_EQ(d.Control(D::kIdNorth).combo.selected, 0);
  EXPECT_EQ(d.Control(D::kIdEast).combo.selected, 1);
  // Seat 2 had no stored name and seat 4 had one that is in neither list. Both leave the box
  // without a selection instead of falling back to the first item, so an unknown player is not
  // silently replaced.
  EXPECT_EQ(d.Control(D::kIdSouth).combo.selected, -1);
  EXPECT_EQ(d.Control(D::kIdNorthClosed).combo.selected, -1);
  EXPECT_EQ(d.Control(kIdOk).text, "确 定");

  D e = TeamLineUp(1);
  e.OnInit();
  EXPECT_EQ(e.Control(D::kIdLabelWest).text, "West");
  EXPECT_EQ(e.Control(kIdCancel).text, "Cancel");
}

// When one seat of a pair is chosen, the dialog fills the other seat of that side from the same
// entry, provided the entry has exactly two names. With three names the partner is ambiguous and
// the seat is cleared. The last two types have no partner fill at all.
TEST(LineUpDialog, PairPartnerFillAndTypesWithoutIt) {
  struct Case {
    int type;
    std::vector<std::string> home;
    std::string south;  // after North chose "5.Ann"
  };
  // The text "5.Cid?" is a marker, not a player: it tells the loop below to expect South
  // unchanged.
  const Case cases[] = {
      {MatchType_PairSwiss, {"5.Ann", "5.Bob"}, "5.Bob"},
      {MatchType_Mitchell, {"5.Ann", "5.Bob", "5.Cid"}, ""},  // a three-member entry clears South
      {MatchType_TeamAmericanWhist, {"5.Ann", "5.Bob"}, "5.Cid?"},
      {MatchType_IndividualSheet, {"5.Ann", "5.Bob"}, "5.Cid?"},
  };
  for (const Case& c : cases) {
    D d;
    d.Set_MatchType(c.type);
    d.home_list = c.home;
    d.away_list = {"6.Eve", "6.Fay"};
    // South starts on the last home name. In the three-name case that is "5.Cid", so an empty
    // South afterwards shows that the choice was taken away and not merely missing from the start.
    d.Set_SeatName(2, c.home.back());
    d.OnInit();
    EXPECT_FALSE(d.Control(D::kIdNorthClosed).visible) << c.type;
    EXPECT_FALSE(d.Control(D::kIdLabelClosed).visible);
    // Selecting works on the combo model alone, so the dialog hears of the choice only through the
    // OnCommand call that follows. Leave that out and no partner is filled.
    ComboBox_SelectText(d.Control(D::kIdNorth).combo, "5.Ann");
    d.OnCommand(D::kIdNorth);
    if (c.south == "5.Cid?")  // no partner fill: South keeps its choice
      EXPECT_EQ(ComboBox_SelectedText(d.Control(D::kIdSouth).combo), c.home.back()) << c.type;
    else
      EXPECT_EQ(ComboBox_SelectedText(d.Control(D::kIdSouth).combo), c.south) << c.type;
  }
  // The same rule from the other direction: West is chosen and East follows. East has no stored
  // name here, so "6.Eve" can come only from the fill.
  D d;
  d.Set_MatchType(MatchType_PairSwiss);
  d.home_list = {"5.Ann", "5.Bob"};
  d.away_list = {"6.Eve", "6.Fay"};
  d.OnInit();
  ComboBox_SelectText(d.Control(D::kIdWest).combo, "6.Fay");
  d.OnCommand(D::kIdWest);
  EXPECT_EQ(ComboBox_SelectedText(d.Control(D::kIdEast).combo), "6.Eve");
}

// OK checks for empty seats before repeated names and returns the id of the box to focus, or 0
// when the names are accepted. The seat names are written back just in that last case.
TEST(LineUpDialog, OkRefusesEmptySeatThenRepeatsThenHandsBackTheNames) {
  ScriptedPrompt prompt;
  D d = TeamLineUp();
  d.SetPrompt(prompt);
  d.Set_SeatName(0, "old");
  d.OnInit();
  ComboBox_SelectText(d.Control(D::kIdNorth).combo, "1.Ann");
  ComboBox_SelectText(d.Control(D::kIdEast).combo, "2.Eve");
  ComboBox_SelectText(d.Control(D::kIdWest).combo, "2.Fay");
  // North, East and West are chosen, so South is the seat still missing.
  EXPECT_EQ(d.OnOk(), D::kIdSouth);
  ComboBox_SelectText(d.Control(D::kIdSouth).combo, "1.Bob");
  // North holds "1.Ann" already. Of the two boxes with the same name, the focus goes to North.
  ComboBox_SelectText(d.Control(D::kIdWestClosed).combo, "1.Ann");
  EXPECT_EQ(d.OnOk(), D::kIdNorth);
  ASSERT_EQ(prompt.asked().size(), 2u);
  EXPECT_EQ(prompt.asked()[0].text, "请选择牌手.");
  EXPECT_EQ(prompt.asked()[1].text, "1.Ann,不能重名.");
  EXPECT_EQ(d.Get_SeatName(0), "old");  // nothing taken before OK passes
  ComboBox_SelectText(d.Control(D::kIdWestClosed).combo, "1.Dan");
  // Three closed-room seats are still empty and OK passes all the same; they come back as empty
  // strings below.
  EXPECT_EQ(d.OnOk(), 0);
  const std::string expected[8] = {"1.Ann", "2.Eve", "1.Bob", "2.Fay", "", "", "", "1.Dan"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(d.Get_SeatName(i), expected[i]) << i;
}

TEST(LineUpDialog, ClosedRoomNamesOfOtherTypesKeepWhatTheOpenerSet) {
  D d;
  d.Set_MatchType(MatchType_PairSwiss);
  d.home_list = {"5.Ann", "5.Bob"};
  d.away_list = {"6.Eve", "6.Fay"};
  d.Set_SeatName(6, "kept");
  d.OnInit();
  // Two choices are enough for OK: North brings "5.Bob" to South and West brings "6.Fay" to East,
  // which fills the four open-room seats.
  ComboBox_SelectText(d.Control(D::kIdNorth).combo, "5.Ann");
  d.OnCommand(D::kIdNorth);
  ComboBox_SelectText(d.Control(D::kIdWest).combo, "6.Eve");
  d.OnCommand(D::kIdWest);
  ASSERT_EQ(d.OnOk(), 0);
  EXPECT_EQ(d.Get_SeatName(2), "5.Bob");
  // The closed-room boxes are not shown for a pair type, so OK must not write their empty
  // selection over the name that was set beforehand.
  EXPECT_EQ(d.Get_SeatName(6), "kept");
}

TEST(LineUpOpener, CancelLeavesTheMatchByteIdenticalAndOkWritesUnderTheMutex) {
  DialogMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  table_dialog_test::FillTeamSwiss(m);
  // A text snapshot of the whole match, so that a stray change anywhere in it shows up, not just
  // one at this table.
  const std::string before = m.Text();
  int runs = 0;
  // The callback stands in for the modal window, and its return value is what the user pressed:
  // false is Cancel. A name is chosen before cancelling to show that choices stay in the dialog
  // until OK.
  EXPECT_FALSE(TableMenu_FillLineUp(m.root, DialogMatch::Key(1, 1), 0, [&](D& d) {
    ++runs;
    // A modal dialog can stay open for long, so the opener must have let go of the match before it
    // runs the callback.
    EXPECT_TRUE(MutexIsFree(m.mutex));
    d.OnInit();
    ComboBox_SelectText(d.Control(D::kIdNorth).combo, "1.Ann");
    return false;
  }, Prompt_Hooks(Prompt_Current())));
  // Without this count an opener that never ran the dialog would pass too, since it would also
  // return false and leave the match as it was.
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(m.Text(), before);

  EXPECT_TRUE(TableMenu_FillLineUp(m.root, DialogMatch::Key(1, 1), 0, [&](D& d) {
    EXPECT_EQ(d.Get_MatchType(), MatchType_TeamSwiss);
    d.OnInit();
    // Listed by side for reading; the expected names further down follow the seat numbers instead,
    // so South is second here and third there.
    const std::pair<int, const char*> choices[] = {
        {D::kIdNorth, "1.Ann"},       {D::kIdSouth, "1.Bob"},       {D::kIdEast, "2.Eve"},
        {D::kIdWest, "2.Fay"},        {D::kIdNorthClosed, "2.Gus"}, {D::kIdSouthClosed, "2.Hal"},
        {D::kIdEastClosed, "1.Cid"}, {D::kIdWestClosed, "1.Dan"}};
    for (const auto& [box, name] : choices) ComboBox_SelectText(d.Control(box).combo, name);
    // OnOk gives 0 for acceptance, while the opener wants true for OK, hence the comparison.
    return d.OnOk() == 0;
  }, Prompt_Hooks(Prompt_Current())));
  const TableOne_kk* table = TableDialog_Find(m.root, DialogMatch::Key(1, 1));
  const std::string expected[8] = {"1.Ann", "2.Eve", "1.Bob", "2.Fay", "2.Gus", "1.Cid", "2.Hal", "1.Dan"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(table->Get_PlayerName(i), expected[i]) << i;
}

TEST(LineUpOpener, MissingEntryShowsTheMessageAndNoDialog) {
  ScriptedPrompt prompt;
  DialogMatch m(MatchType_PairSwiss, ScoringMethod_MatchPoints);
  // Table 1 seats entries 1 and 2, but entry 2 is never signed up. That is the missing entry the
  // message is about.
  m.Entry(1, "", {"Ann", "Bob"});
  m.Table(1, 1, 1, 2);
  bool ran = false;
  // The callback sets the flag and returns true, so a dialog that did open would count as accepted
  // and fail both this expectation and the next.
  EXPECT_FALSE(TableMenu_FillLineUp(m.root, DialogMatch::Key(1, 1), 0, [&](D&) { return ran = true; },
                                    Prompt_Hooks(prompt)));
  EXPECT_FALSE(ran);
  ASSERT_EQ(prompt.asked().size(), 1u);
  EXPECT_EQ(prompt.asked()[0].text, "无法获取报名对象");
}

// --- Schedule entry ---

using S = CDlgRoundStart_TimeManager_Add;

// FixedNow takes no arguments, so the time it returns has to live in a global.
TimeValue g_now = 0;
TimeValue FixedNow() { return g_now; }

// Holds the program's clock at one moment for the length of a test. The destructor takes the
// function out again, so the fixed time does not leak into later tests. Two of these must not
// overlap, as they share g_now and the first to go would remove the clock of both.
struct FixedClock {
  FixedClock(int year, int month, int day, int hour, int minute, int second) {
    Time_FromFields(g_now, year, month, day, hour, minute, second);
    Time_SetNowFunction(&FixedNow);
  }
  ~FixedClock() { Time_SetNowFunction(nullptr); }
};

// An in-memory target for the schedule dialog. It hands out its own match and list, takes a
// changed list whole, and counts the refreshes, so a test can tell storing a record from redrawing
// the view.
struct CountingView : ScheduleView_Target {
  FieldList_kk match;
  // Bound to the member above, which therefore has to be declared first.
  OwnerMutex& mutex = match.Mutex();
  RoundStartEnd_list list;
  int fills = 0;
  const FieldList_kk* ViewMatch() override { return &match; }
  const RoundStartEnd_list* RoundTimes(const MatchLock&) override { return &list; }
  bool Set_RoundTimes(const MatchLock&, const RoundStartEnd_list& changed) override {
    list = changed;
    return true;
  }
  void Fill() override { ++fills; }
};

TEST(ScheduleEntryDialog, OpeningProposesTheNextTenMinuteMark) {
  // 14:55:30 lies between two marks, so the proposed start is 15:00.
  FixedClock clock(2026, 12, 13, 14, 55, 30);
  S d;
  d.Set_Round(3);
  d.OnInit();
  EXPECT_EQ(d.Caption(), " 添加");
  EXPECT_EQ(d.Control(S::kIdNameLabel).text, " 轮(节)名");
  EXPECT_EQ(d.Control(S::kIdStartLabel).text, "开始时间");
  EXPECT_EQ(d.Control(S::kIdMultiSession).text, "多节比赛");
  EXPECT_EQ(d.Control(kIdOk).text, "添加");
  EXPECT_EQ(d.Control(S::kIdDate).text, "2026-12-13");
  EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(S::kIdHour)), "15");
  EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(S::kIdMinute)), "00");
  // The text shown and the list selection are separate: "15" is in the list, yet no item is
  // selected. A test that read only the selection would miss the proposed time.
  EXPECT_EQ(d.Control(S::kIdHour).combo.selected, -1);
  EXPECT_EQ(d.Control(S::kIdMinute).combo.selected, -1);
  // One item an hour from 06 gives 17 items up to 22. The box still takes hours outside that span
  // when they are typed.
  EXPECT_EQ(d.Control(S::kIdHour).combo.Count(), 17);
  EXPECT_EQ(d.Control(S::kIdHour).combo.items.front().text, "06");
  EXPECT_EQ(Texts(d.Control(S::kIdMinute).combo).size(), 12u);
  EXPECT_EQ(d.Control(S::kIdMinute).combo.items[1].text, "05");
  EXPECT_EQ(Time_ToDateHourMinute(d.Get_Start()), "2026-12-13 15:00");

  const ComboModel& rounds = d.Control(S::kIdRound).combo;
  ASSERT_EQ(rounds.Count(), 36);
  EXPECT_EQ(rounds.items[0].text, "第1轮");
  EXPECT_EQ(rounds.items[35].text, "第36轮");
  // The selection counts from zero, so round 3 is item 2.
  EXPECT_EQ(rounds.selected, 2);
  const ComboModel& sessions = d.Control(S::kIdSession).combo;
  ASSERT_EQ(sessions.Count(), 8);
  EXPECT_EQ(sessions.items[7].text, "第8节");
  EXPECT_EQ(sessions.selected, 0);
  // The session box matters only for matches of several sessions and stays greyed until the check
  // box is ticked.
  EXPECT_FALSE(d.Control(S::kIdSession).enabled);
  EXPECT_EQ(d.Control(S::kIdName).combo.Count(), 10);
  EXPECT_EQ(d.Control(S::kIdName).combo.selected, -1);
  EXPECT_EQ(d.Control(S::kIdName).combo.edit_text, "");
  const ComboModel& lengths = d.Control(S::kIdLength).combo;
  // 30 to 120 minutes in steps of five make 19 items.
  ASSERT_EQ(lengths.Count(), 19);
  EXPECT_EQ(lengths.items.front().text, "30分钟");
  EXPECT_EQ(lengths.items.back().text, "120分钟");
  EXPECT_EQ(lengths.Text(false), "60分钟");
  EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(S::kIdLength)), "60分钟");

  // Changing the model's tick has no effect by itself; the OnCommand call is what enables or greys
  // the session box.
  d.Control(S::kIdMultiSession).checked = true;
  d.OnCommand(S::kIdMultiSession);
  EXPECT_TRUE(d.Control(S::kIdSession).enabled);
  d.Control(S::kIdMultiSession).checked = false;
  d.OnCommand(S::kIdMultiSession);
  EXPECT_FALSE(d.Control(S::kIdSession).enabled);
}

TEST(ScheduleEntryDialog, LateEveningMovesToTheNextDayAndEnglishTexts) {
  // The next mark after 23:55 is midnight, which carries over the day, the month and the year at
  // once.
  FixedClock clock(2026, 12, 31, 23, 55, 0);
  S d;
  d.Set_Language(1);
  d.Set_Round(37);  // beyond the list: nothing selected
  d.OnInit();
  EXPECT_EQ(d.Control(S::kIdDate).text, "2027-01-01");
  EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(S::kIdHour)), "00");
  EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(S::kIdMinute)), "00");
  EXPECT_EQ(d.Control(S::kIdRound).combo.selected, -1);
  EXPECT_EQ(d.Control(S::kIdRound).combo.items[0].text, "Round 1");
  EXPECT_EQ(d.Control(S::kIdSession).combo.items[0].text, "Session 1");
  EXPECT_EQ(d.Control(S::kIdName).combo.Count(), 10);
  EXPECT_EQ(d.Control(S::kIdName).combo.items[1].text, "Round of 32, session 1");
  EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(S::kIdLength)), "60 minutes");
  EXPECT_EQ(d.Caption(), " Add[cn:添加]");
  EXPECT_EQ(d.Control(S::kIdLengthLabel).text, "Length");
}

// Goes through refusals, storing, replacing and a second session on one dialog. Unlike the other
// dialogs here, a successful OK does not return 0, because the window stays open for the next
// record. Later steps build on the records and counters left by earlier ones, so their order
// matters.
TEST(ScheduleEntryDialog, AddRefusesFaultsStoresRecordsAndStaysOpen) {
  FixedClock clock(2026, 12, 13, 14, 55, 30);
  ScriptedPrompt prompt;
  CountingView view;
  S d;
  d.SetPrompt(prompt);
  d.Set_Round(3);
  d.Set_TargetView(&view);
  d.OnInit();
  // Each row types one bad text into one box. The untouched parts keep the proposed 15:00, which
  // is why hour "24" is reported as "24:00" and minute "60" as "15:60".
  const struct {
    int box;
    std::string text;
    int focus;
    int language;
    std::string message;
  } faults[] = {{S::kIdHour, "24", S::kIdHour, Lang_Chinese, "开始时间: \"24:00\" 不是 00:00 到 23:59 之间的时间."},
                {S::kIdHour, "24", S::kIdHour, Lang_English,
                 "Start time: \"24:00\" is not a time from 00:00 to 23:59."},
                {S::kIdMinute, "60", S::kIdMinute, Lang_Chinese, "开始时间: \"15:60\" 不是 00:00 到 23:59 之间的时间."},
                {S::kIdMinute, "3o", S::kIdMinute, Lang_English,
                 "Start time: \"15:3o\" is not a time from 00:00 to 23:59."},
                // A time that does not read is refused, never taken as 0.
                {S::kIdHour, "", S::kIdHour, Lang_Chinese, "开始时间: \":00\" 不是 00:00 到 23:59 之间的时间."},
                {S::kIdHour, "7：30", S::kIdHour, Lang_Chinese,
                 "开始时间: \"7：30:00\" 不是 00:00 到 23:59 之间的时间."},
                {S::kIdHour, "-1", S::kIdHour, Lang_Chinese, "开始时间: \"-1:00\" 不是 00:00 到 23:59 之间的时间."},
                {S::kIdLength, "abc", S::kIdLength, Lang_Chinese, "时长: \"abc\" 不是 10 到 2147483647 之间的整数."},
                {S::kIdLength, "４５分", S::kIdLength, Lang_English,
                 "Length: \"４５分\" is not a whole number from 10 to 2147483647."},
                // Too short: the box, the text as typed and the least length are named.
                {S::kIdLength, "5", S::kIdLength, Lang_Chinese, "时长: \"5\" 不是 10 到 2147483647 之间的整数."},
                {S::kIdLength, "9 minutes", S::kIdLength, Lang_English,
                 "Length: \"9 minutes\" is not a whole number from 10 to 2147483647."}};
  for (const auto& f : faults) {
    // Works on a copy so that the bad text and the language of one row do not carry over to the
    // next. The original dialog is still as opened when the storing part begins.
    S copy = d;
    copy.Set_Language(f.language);
    copy.Control(f.box).typed.Set(f.text);
    EXPECT_EQ(copy.OnOk(), f.focus);
    EXPECT_EQ(copy.Focus(), f.focus);
    EXPECT_EQ(prompt.asked().back().text, f.message);
  }
  EXPECT_TRUE(view.list.Empty());
  EXPECT_EQ(view.fills, 0);

  d.Control(S::kIdHour).typed.Set("7");
  d.Control(S::kIdLength).typed.Set("45分钟");
  d.Control(S::kIdName).combo.edit_text = "半决赛";
  EXPECT_NE(d.OnOk(), 0);  // stays open
  EXPECT_EQ(view.fills, 1);
  // Records are keyed by round x 10 + session index, so round 3 without sessions is 30.
  ASSERT_EQ(view.list.Records().count(30), 1u);
  const auto& first = view.list.Records().at(30);
  EXPECT_EQ(first.Get_Name(), "半决赛");
  EXPECT_EQ(Time_ToDateHourMinute(first.Get_Start()), "2026-12-13 07:00");
  // Times are in seconds: 45 minutes are 2700.
  EXPECT_EQ(first.Get_End() - first.Get_Start(), 45 * 60);
  EXPECT_EQ(d.Get_RSCode(), 30);
  EXPECT_EQ(d.Get_Length(), 45);

  // The same round again replaces the first record.
  d.Control(S::kIdName).combo.edit_text = "决赛";
  EXPECT_NE(d.OnOk(), 0);
  EXPECT_EQ(view.list.Records().size(), 1u);
  EXPECT_EQ(view.list.Records().at(30).Get_Name(), "决赛");

  // 第3节 with multi-session: code round × 10 + 2.
  d.Control(S::kIdMultiSession).checked = true;
  d.OnCommand(S::kIdMultiSession);
  // Item 2 is the third session, which gives the key 3 x 10 + 2 = 32. The record under 30 stays
  // beside it.
  d.Control(S::kIdSession).combo.selected = 2;
  EXPECT_NE(d.OnOk(), 0);
  EXPECT_EQ(view.list.Records().count(32), 1u);
  EXPECT_EQ(d.Get_Session(), 2);
  EXPECT_EQ(view.fills, 3);
  // Counts successful additions, including the one that replaced a record, so it reads 3 while the
  // list holds 2.
  EXPECT_EQ(d.added, 3);

  // No round selected: refused with the focus on the round box, nothing stored.
  d.Control(S::kIdRound).combo.selected = -1;
  EXPECT_EQ(d.OnOk(), S::kIdRound);
  EXPECT_EQ(prompt.asked().back().text, "请选择轮次.");
  // Still the records 30 and 32, and the view was not refreshed either.
  EXPECT_EQ(view.list.Records().size(), 2u);
  EXPECT_EQ(view.fills, 3);
}

TEST(ScheduleEntryDialog, TimesAndLengthsAreStoredAsTyped) {
  FixedClock clock(2026, 12, 13, 14, 55, 30);
  ScriptedPrompt prompt;
  // Hour "0" is midnight and minute "5" is :05 though the lists run 06-22 and 00, 05 .. 55; full
  // width reads as ASCII; the length the list proposes in English is read with its unit.
  const struct {
    // An empty length means that the box is left alone, so the proposed 60 minutes are read back
    // together with their unit.
    int language;
    std::string hour, minute, length;
    std::string start;
    int minutes;
  } cases[] = {{Lang_Chinese, "0", "5", "45分钟", "2026-12-13 00:05", 45},
               {Lang_English, "0", "5", "", "2026-12-13 00:05", 60},
               {Lang_English, "２３", "０７", "１２０", "2026-12-13 23:07", 120},
               {Lang_Chinese, "\u3000９ ", "0", " 90 分钟", "2026-12-13 09:00", 90}};
  for (const auto& c : cases) {
    CountingView view;
    S d;
    d.SetPrompt(prompt);
    d.Set_Language(c.language);
    d.Set_Round(1);
    d.Set_TargetView(&view);
    d.OnInit();
    d.Control(S::kIdHour).typed.Set(c.hour);
    d.Control(S::kIdMinute).typed.Set(c.minute);
    if (!c.length.empty()) d.Control(S::kIdLength).typed.Set(c.length);
    // The prompt is shared by the cases, so the number of questions is compared with the one just
    // before OK. The last message is read only when the check fails, and then there is at least
    // one.
    const size_t asked = prompt.asked().size();
    EXPECT_EQ(d.OnOk(), kIdOk) << c.hour;
    EXPECT_EQ(prompt.asked().size(), asked) << prompt.asked().back().text;
    ASSERT_EQ(view.list.Records().count(10), 1u) << c.hour;
    const auto& record = view.list.Records().at(10);
    EXPECT_EQ(Time_ToDateHourMinute(record.Get_Start()), c.start);
    EXPECT_EQ(record.Get_End() - record.Get_Start(), c.minutes * 60);
    // What was typed stays in the boxes for the next record.
    EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(S::kIdHour)), c.hour);
  }
}

TEST(ScheduleEntryOpener, ProposesTheNextRoundAndRunsWithTheMutexFree) {
  CountingView view;
  // Round 4 is the latest on the schedule, so the dialog should open on round 5.
  view.list.Add(RSnum_kk(4, 0), "", 0, 60);
  int proposed = 0;
  ScheduleView_OpenAdd(view, 0, [&](S& d) {
    proposed = d.Get_Round();
    EXPECT_TRUE(MutexIsFree(view.mutex));
    return false;
  });
  EXPECT_EQ(proposed, 5);
}

// --- Manual match score ---

using M = CDlgInputMatchScore;

// Two conditions govern the second row: the method decides whether the check box is offered, and
// the tick decides whether the row is shown. Right after opening the tick is off, so the row is
// hidden even for the methods that have one.
TEST(MatchScoreDialog, SecondRowOnlyForSectionPointMethodsAndOnlyWhileTicked) {
  for (int method : {2, 3, 12, 13, 17, 31, 33, 34, 35}) {
    M d;
    d.Set_ScoringMethod(method);
    d.Set_Caption("修改比赛分(积分编排/循环)");
    d.Set_Scores({"12", "8", "30", "-30"});
    d.OnInit();
    const bool second = method == 3 || method == 13 || method == 17 || method == 33 || method == 34;
    EXPECT_EQ(d.Control(M::kIdSecondCheck).visible, second) << method;
    EXPECT_FALSE(d.Control(M::kIdSecondCheck).checked);
    for (int id : std::initializer_list<int>{M::kIdSecondHome, M::kIdSecondAway, M::kIdSecondColon, M::kIdSecondUnit})
      EXPECT_FALSE(d.Control(id).visible) << method;
    EXPECT_EQ(d.Control(M::kIdFirstUnit).text, ScoringMethod_Unit(method, 0));
    EXPECT_EQ(d.Control(M::kIdSecondUnit).text, ScoringMethod_BoardUnitCode(method));
    // The text goes into the box even while it is hidden. That lets the stored second score
    // survive an OK for a method that never shows it.
    EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(M::kIdSecondHome)), "30");
  }
  M d;
  d.Set_ScoringMethod(ScoringMethod_TeamVP);
  d.Set_Caption("Modify match score (swiss/cycle)[cn:修改比赛分(瑞士/循环)]");
  d.Set_Language(1);
  d.OnInit();
  EXPECT_EQ(d.Caption(), " Modify match score (swiss/cycle)[cn:修改比赛分(瑞士/循环)]");
  EXPECT_EQ(d.Control(M::kIdSecondCheck).text, "Input second score(cn:输入第2比分)");
  // Ticking and unticking are both tried, since the row has to disappear again and not just
  // appear.
  d.Control(M::kIdSecondCheck).checked = true;
  d.OnCommand(M::kIdSecondCheck);
  EXPECT_TRUE(d.Control(M::kIdSecondHome).visible);
  d.Control(M::kIdSecondCheck).checked = false;
  d.OnCommand(M::kIdSecondCheck);
  EXPECT_FALSE(d.Control(M::kIdSecondUnit).visible);
}

TEST(MatchScoreDialog, OkHandsBackHiddenBoxesAsTypedAndClearsWithTheFirstScore) {
  M d;
  d.Set_ScoringMethod(ScoringMethod_TeamIMP);  // no check box, yet the second texts come back
  d.Set_Scores({"1", "2", "30", "-30"});
  d.OnInit();
  // A text that is no number is refused naming its side, and the scores stay as they were.
  ScriptedPrompt prompt;
  d.SetPrompt(prompt);
  d.Set_HomeLabel("1.Dragons");
  // Opened a second time so that the home label set just before takes part; the refusal below
  // names the side by it.
  d.OnInit();
  d.Control(M::kIdFirstHome).typed.Set("18x");
  EXPECT_EQ(d.OnOk(), M::kIdFirstHome);
  ASSERT_EQ(prompt.asked().size(), 1u);
  EXPECT_EQ(prompt.asked()[0].text, "1.Dragons: \"18x\" 不是 -21474836.46 到 21474836.46 之间最多两位小数的数字, 原值未改.");
  // OK reads the boxes before it stores any of them, so one bad text leaves the four scores as
  // they were.
  EXPECT_EQ(d.Scores(), (MatchScore_Texts{"1", "2", "30", "-30"}));
  // Full-width forms are stored as they read; a plain number as typed.
  d.Control(M::kIdFirstHome).typed.Set("１８．５");
  d.Control(M::kIdFirstAway).typed.Set("－２");
  // Kept as "-30.0" in the result: the reading checks a plain number but does not reformat it.
  d.Control(M::kIdSecondAway).typed.Set("-30.0");
  ASSERT_EQ(d.OnOk(), 0);
  EXPECT_EQ(d.Scores(), (MatchScore_Texts{"18.5", "-2", "30", "-30.0"}));
  // Emptying both first scores means that there is no typed score at all. The second pair is then
  // cleared as well, even the "5" typed after it.
  d.Control(M::kIdFirstHome).typed.Set("");
  d.Control(M::kIdFirstAway).typed.Set("");
  d.Control(M::kIdSecondHome).typed.Set("5");
  ASSERT_EQ(d.OnOk(), 0);
  EXPECT_EQ(d.Scores(), (MatchScore_Texts{"", "", "", ""}));
}

TEST(MatchScoreOpener, CancelAndUneditedOkChangeNothingAnEditIsStoredAndRanked) {
  DialogMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  table_dialog_test::FillTeamSwiss(m);
  {
    // The scope ends the lock before the opener is called, because the dialog callback expects the
    // mutex to be free. The recompute gives the table its computed score, so the snapshot below
    // already holds it and later differences come from the edits.
    const MatchLock held(m.root);
    RecalcFields(held, m.root, 0, 0, nullptr, 1);
  }
  const TableDialog_Key key = DialogMatch::Key(1, 1);
  const std::string before = m.Text();
  std::string caption;
  EXPECT_FALSE(TableMenu_ModifyMatchScore(m.root, key, 0, "", [&](M& d) {
    EXPECT_TRUE(MutexIsFree(m.mutex));
    d.OnInit();
    caption = d.Caption();
    d.Control(M::kIdFirstHome).typed.Set("18");
    return false;
  }, Prompt_Hooks(Prompt_Current())));
  EXPECT_EQ(caption, " 修改比赛分(积分编排/循环)");
  EXPECT_EQ(m.Text(), before);
  // The dialog itself accepts here, but nothing was typed, so the opener reports no change.
  // Pressing OK on an unedited dialog must not turn the computed score into a typed one.
  EXPECT_FALSE(TableMenu_ModifyMatchScore(m.root, key, 0, "", [&](M& d) {
    d.OnInit();
    return d.OnOk() == 0;
  }, Prompt_Hooks(Prompt_Current())));
  EXPECT_EQ(m.Text(), before);

  // Over the score the table's results give, the edit is asked first (naming both), then
  // stored, and what the table counted before and after goes to the log.
  std::string shown;
  std::vector<std::string> logged;
  // Receives the lock along with the table, so it is called while the match is still held. It
  // keeps the old and new score as one string for comparing.
  const MatchScore_LogChange log = [&](const MatchLock&, const TableOne_kk& t, const std::string& was,
                                       const std::string& now) {
    EXPECT_EQ(t.Get_TableNum(), 1);
    logged.push_back(was + "|" + now);
  };
  // Cancel comes first: its pass must leave the match equal to the snapshot, which would no longer
  // hold after the pass that stores.
  for (const bool ok : {false, true}) {
    ScriptedPrompt prompt;
    prompt.Answer(ok);
    // The dialog accepts in both passes, so the result depends on the answer to the question that
    // follows it.
    EXPECT_EQ(TableMenu_ModifyMatchScore(m.root, key, 1, "Modify match score 33", [&](M& d) {
      d.OnInit();
      EXPECT_EQ(d.Caption(), " Modify match score 33");
      EXPECT_EQ(d.Control(M::kIdHomeLabel).text, "1.Dragons");
      // Taken before typing, so the expected message is built from the computed score instead of a
      // number written into the test.
      shown = MatchScore_Text(d.Scores(), d.Get_ScoringMethod());
      d.Control(M::kIdFirstHome).typed.Set("18");
      d.Control(M::kIdFirstAway).typed.Set("2");
      return d.OnOk() == 0;
    }, Prompt_Hooks(prompt), log), ok);
    ASSERT_EQ(prompt.asked().size(), 1u);
    // Searching backwards from position 0 finds the text only at the start, which makes this a
    // prefix test.
    EXPECT_EQ(prompt.asked()[0].text.rfind("The match score " + shown + " of table 1 is that of the results of ", 0), 0u)
        << prompt.asked()[0].text;
    EXPECT_NE(prompt.asked()[0].text.find("Replace it with 18 : 2 (0 : 1), so that"), std::string::npos);
    if (!ok) {
      EXPECT_EQ(m.Text(), before);
    }
  }
  // The section-point method's second score (computed 0 : 1) stays beside the typed first one.
  EXPECT_EQ(logged, std::vector<std::string>{shown + "|18 : 2 (0 : 1)"});
  // The pointer is kept and read again after the edits in the next loop, which relies on an edit
  // changing the table in place.
  const TableOne_kk* table = TableDialog_Find(m.root, key);
  EXPECT_EQ(table->Get_ModifiedScore(0), "18");
  EXPECT_EQ(table->Get_ModifiedScore(1), "2");
  // The ranking follows the typed score, so storing it also has to recompute the section.
  EXPECT_EQ(m.Find(1)->Get_Rank(), 1);
  // Typed again over the same results: asked again, naming the typed score it replaces; Cancel
  // changes and logs nothing, OK stores and logs it.
  for (const bool ok : {false, true}) {
    ScriptedPrompt again;
    again.Answer(ok);
    EXPECT_EQ(TableMenu_ModifyMatchScore(m.root, key, 1, "", [&](M& d) {
      d.OnInit();
      // Only the home score is typed; the away score stays 2, hence "17 : 2" in the question.
      d.Control(M::kIdFirstHome).typed.Set("17");
      return d.OnOk() == 0;
    }, Prompt_Hooks(again), log), ok);
    ASSERT_EQ(again.asked().size(), 1u);
    EXPECT_EQ(again.asked()[0].text.rfind("The match score 18 : 2 (0 : 1) of table 1 was typed over the results of ", 0),
              0u)
        << again.asked()[0].text;
    EXPECT_NE(again.asked()[0].text.find("Replace it with 17 : 2 (0 : 1)?"), std::string::npos);
    EXPECT_EQ(table->Get_ModifiedScore(0), ok ? "17" : "18");
    EXPECT_EQ(logged.size(), ok ? 2u : 1u);
  }
  EXPECT_EQ(logged.back(), "18 : 2 (0 : 1)|17 : 2 (0 : 1)");
}

// Right after File → Open no table has its match score yet: the earlier rounds' records read
// "won 0, lost 0" until something recomputed the whole section. The dialog recomputes it.
TEST(MatchScoreOpener, EarlierRoundsAreScoredWhenTheDialogOpensOnAFreshMatch) {
  DialogMatch m(MatchType_TeamSwiss, ScoringMethod_TeamIMP);
  table_dialog_test::FillTeamSwiss(m);
  // Round 2 pairs teams 1 and 3, which sat at different tables in round 1. Each side's history
  // therefore comes from a different result.
  m.Table(2, 1, 1, 3);
  // Round 1 by hand: board 1 at table 1 is 420 against 450, 30 points, 1 IMP to team 2; at
  // table 2 420 and +50, 470 points, 10 IMPs to team 3; board 2 is flat at both.
  std::string info;
  // No recompute is done by the test here, so correct numbers can come only from the opener. The
  // callback cancels, as the text is wanted and not an edit.
  EXPECT_FALSE(TableMenu_ModifyMatchScore(m.root, DialogMatch::Key(2, 1), 1, "", [&](M& d) {
    d.OnInit();
    info = d.Control(M::kIdInfo).text;  // as the dialog shows it
    return false;
  }, Prompt_Hooks(Prompt_Current())));
  // One round has been played, so the averages are the plain IMPs: team 1 lost 1 and team 3 won
  // 10.
  EXPECT_EQ(info,
            "Before round 2:\r\nHome or NS: won 0, lost 1 a round on average\r\n"
            "Away or EW: won 10, lost 0 a round on average\r\n");
}

}  // namespace
