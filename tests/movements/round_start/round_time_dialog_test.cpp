// The round time dialog: lists, refusals naming the time typed, the next-day end and local time.
#include <gtest/gtest.h>

#include "tests/dialogs/model/typed_box_peek.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "dialogs/model/dialog_controls.h"
#include "movements/round_start/round_time_dialog.h"
#include "platform/prompt.h"

namespace {

using Dlg = CDlgRoundStart_SetRoundTime;

TimeValue At(int year, int month, int day, int hour, int minute) {
  TimeValue t = 0;
  Time_FromFields(t, year, month, day, hour, minute, 0);
  return t;
}

void Type(Dlg& d, const std::string& sh, const std::string& sm, const std::string& eh, const std::string& em) {
  d.Control(Dlg::kIdStartHour).typed.Set(sh);
  d.Control(Dlg::kIdStartMinute).typed.Set(sm);
  d.Control(Dlg::kIdEndHour).typed.Set(eh);
  d.Control(Dlg::kIdEndMinute).typed.Set(em);
}

// The dialog opened in `language` on the span `start`-`end` (none set when `start` is 0), its
// prompt scripted.
struct OpenedDialog {
  explicit OpenedDialog(int language, TimeValue start = 0, TimeValue end = 0) {
    d.SetPrompt(prompt);
    d.Set_Language(language);
    if (start != 0) {
      d.Set_StartTime(start);
      d.Set_EndTime(end);
    }
    d.OnInit();
  }
  ScriptedPrompt prompt;
  Dlg d;
};

// Sets TZ for one test and puts the old value back.
class ZoneGuard {
 public:
  explicit ZoneGuard(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneGuard() {
    if (had_) setenv("TZ", old_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::string old_;
  bool had_ = false;
};

}  // namespace

TEST(DialogHelpers, SplitFill) {
  ComboModel combo;
  combo.sorted = true;
  ComboBox_FillSplit(combo, "10|06|22", "|", "10");
  ASSERT_EQ(combo.Count(), 3);
  EXPECT_EQ(combo.items[0].text, "06");
  EXPECT_EQ(combo.Text(false), "10");
  ComboBox_FillSplit(combo, "", "|", "");
  EXPECT_EQ(combo.Count(), 0);
}

TimeValue FixedNow() { return At(2026, 12, 15, 18, 19); }

// A span not set (never set, start = end as a reloaded session without a time reads, an end
// not after the start) opens on the next ten-minute mark and an hour, which OK takes: never on
// 2000-01-01 00:00 nor on a zero-length span OK would keep.
TEST(RoundTimeDialog, SpanNotSetIsProposedTheNextMarkAndAnHour) {
  Time_SetNowFunction(&FixedNow);
  const struct {
    TimeValue start, end;
  } cases[] = {{0, 0}, {At(2026, 12, 15, 18, 19), At(2026, 12, 15, 18, 19)},
               {At(2026, 12, 15, 18, 19), At(2026, 12, 15, 17, 0)}};
  for (const auto& c : cases) {
    ScriptedPrompt prompt;
    Dlg d;
    d.SetPrompt(prompt);
    if (c.start != 0) {
      d.Set_StartTime(c.start);
      d.Set_EndTime(c.end);
    }
    EXPECT_EQ(TimeRange_Text(d.Get_StartTime(), d.Get_EndTime(), true), "");  // not set shows nothing
    d.OnInit();
    EXPECT_EQ(d.Control(Dlg::kIdDate).text, "2026-12-15");
    EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(Dlg::kIdStartHour)), "18");
    EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(Dlg::kIdStartMinute)), "20");
    EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(Dlg::kIdEndHour)), "19");
    EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(Dlg::kIdEndMinute)), "20");
    ASSERT_EQ(d.OnOk(), 0);
    EXPECT_EQ(TimeRange_Text(d.Get_StartTime(), d.Get_EndTime(), true), "2026-12-15 18:20-19:20");
    EXPECT_TRUE(prompt.asked().empty());
  }
  Time_SetNowFunction(nullptr);
  EXPECT_EQ(TimeRange_Text(At(2026, 12, 12, 9, 5), At(2026, 12, 12, 11, 30), false), "09:05-11:30");
}

// An end typed equal to the start is no span: refused naming the end time, quoting it as typed and
// saying what it takes, the focus on the end hour, the times unchanged.
TEST(RoundTimeDialog, ZeroLengthSpanIsRefused) {
  for (int language : {0, 1}) {
    const TimeValue start = At(2026, 12, 12, 9, 0), end = At(2026, 12, 12, 11, 0);
    OpenedDialog opened(language, start, end);
    auto& [prompt, d] = opened;
    Type(d, "20", "00", "20", "00");
    EXPECT_EQ(d.OnOk(), Dlg::kIdEndHour);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, language == 0 ? "结束时间: \"20:00\" 不可用, 须为不同于开始时间的时间 (一轮要有时长), 原值未改."
                                                    : "End time: \"20:00\" cannot be taken: it must be a time other than "
                                                      "the start time (a round takes some time); the old value is kept.");
    EXPECT_EQ(d.Get_StartTime(), start);
    EXPECT_EQ(d.Get_EndTime(), end);
  }
}

// A round whose time was never set is proposed one: a time typed over it and refused keeps
// nothing, and says so no more than a full stop.
TEST(RoundTimeDialog, ARefusalOverATimeNeverSetKeepsNothing) {
  for (int language : {0, 1}) {
    OpenedDialog opened(language);
    auto& [prompt, d] = opened;
    Type(d, "24", "00", "10", "00");
    EXPECT_EQ(d.OnOk(), Dlg::kIdStartHour);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, language == 0 ? "开始时间: \"24:00\" 不是 00:00 到 23:59 之间的时间."
                                                    : "Start time: \"24:00\" is not a time from 00:00 to 23:59.");
  }
}

TEST(RoundTimeDialog, ListsHoldDayHoursAndFiveMinuteSteps) {
  Dlg d;
  d.Set_Language(1);
  d.Set_StartTime(At(2026, 12, 12, 23, 7));
  d.Set_EndTime(At(2026, 12, 13, 1, 30));
  d.OnInit();
  const ComboModel& hours = d.Control(Dlg::kIdStartHour).combo;
  ASSERT_EQ(hours.Count(), 17);
  EXPECT_EQ(hours.items.front().text, "06");
  EXPECT_EQ(hours.items.back().text, "22");
  const ComboModel& minutes = d.Control(Dlg::kIdEndMinute).combo;
  ASSERT_EQ(minutes.Count(), 12);
  EXPECT_EQ(minutes.items.back().text, "55");
  // Values outside the lists still show.
  EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(Dlg::kIdStartHour)), "23");
  EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(Dlg::kIdStartMinute)), "07");
  EXPECT_EQ(d.Caption(), " Setting time ");
  EXPECT_EQ(d.Control(Dlg::kIdStartLabel).text, "Start time");
}

TEST(RoundTimeDialog, OkBuildsBothTimesOnThePickedDate) {
  const struct {
    const char *sh, *sm, *eh, *em;
    int start_hour, start_minute, end_day, end_hour, end_minute;
  } cases[] = {
      {"18", "10", "19", "25", 18, 10, 12, 19, 25},  // same day
      {"22", "30", "00", "30", 22, 30, 13, 0, 30},   // past midnight: next day
      {"23", "00", "23", "55", 23, 0, 12, 23, 55},   // typed 23 beyond the list passes
      {"１８", "３０", " 19 ", "\u3000０５", 18, 30, 12, 19, 5},  // what a Chinese input method types
  };
  for (const auto& c : cases) {
    ScriptedPrompt prompt;
    Dlg d;
    d.SetPrompt(prompt);
    d.OnInit();
    d.Control(Dlg::kIdDate).text = "2026-12-12";
    Type(d, c.sh, c.sm, c.eh, c.em);
    ASSERT_EQ(d.OnOk(), 0) << c.sh << ":" << c.sm;
    TimeFields s, e;
    ASSERT_TRUE(Time_ToFields(d.Get_StartTime(), s));
    ASSERT_TRUE(Time_ToFields(d.Get_EndTime(), e));
    EXPECT_EQ(s.year, 2026);
    EXPECT_EQ(s.day, 12);
    EXPECT_EQ(s.hour, c.start_hour);
    EXPECT_EQ(s.minute, c.start_minute);
    EXPECT_EQ(e.day, c.end_day) << c.sh << ":" << c.sm;
    EXPECT_EQ(e.hour, c.end_hour);
    EXPECT_EQ(e.minute, c.end_minute);
    EXPECT_TRUE(prompt.asked().empty());
  }
}

// A time that does not read, or lies outside the day, is refused naming its label and the
// time as typed ("hour:minute"); the dialog stays open on the box at fault and the times are
// not changed. Before, junk counted as 0 and an hour 24 only moved the focus, without a word.
TEST(RoundTimeDialog, TimeThatDoesNotReadIsRefusedNamingItsBox) {
  const struct {
    const char *sh, *sm, *eh, *em;
    int focus;
    const char* typed;
    const char* label[2];
  } cases[] = {
      {"", "00", "10", "00", Dlg::kIdStartHour, ":00", {"开始时间", "Start time"}},
      {"10", "abc", "10", "00", Dlg::kIdStartMinute, "10:abc", {"开始时间", "Start time"}},
      {"10", "00", "9点", "00", Dlg::kIdEndHour, "9点:00", {"结束时间", "End time"}},
      {"10", "00", "11", "3.5", Dlg::kIdEndMinute, "11:3.5", {"结束时间", "End time"}},
      {"24", "00", "10", "00", Dlg::kIdStartHour, "24:00", {"开始时间", "Start time"}},
      {"-1", "00", "10", "00", Dlg::kIdStartHour, "-1:00", {"开始时间", "Start time"}},
      {"10", "60", "10", "00", Dlg::kIdStartMinute, "10:60", {"开始时间", "Start time"}},
      {"10", "00", "２４", "00", Dlg::kIdEndHour, "２４:00", {"结束时间", "End time"}},
      {"10", "00", "10", "75", Dlg::kIdEndMinute, "10:75", {"结束时间", "End time"}},
      {"10:30", "00", "10", "00", Dlg::kIdStartHour, "10:30:00", {"开始时间", "Start time"}},
  };
  for (int language : {0, 1}) {
    for (const auto& c : cases) {
      ScriptedPrompt prompt;
      Dlg d;
      d.SetPrompt(prompt);
      d.Set_Language(language);
      const TimeValue start = At(2026, 12, 12, 9, 0);
      const TimeValue end = At(2026, 12, 12, 10, 0);
      d.Set_StartTime(start);
      d.Set_EndTime(end);
      d.OnInit();
      Type(d, c.sh, c.sm, c.eh, c.em);
      EXPECT_EQ(d.OnOk(), c.focus) << c.typed;
      EXPECT_EQ(d.Focus(), c.focus);
      ASSERT_EQ(prompt.asked().size(), 1u);
      EXPECT_EQ(prompt.asked()[0].text,
                std::string(c.label[language]) + ": \"" + c.typed +
                    (language == 0 ? "\" 不是 00:00 到 23:59 之间的时间, 原值未改."
                                   : "\" is not a time from 00:00 to 23:59; the old value is kept."));
      EXPECT_EQ(d.Get_StartTime(), start);
      EXPECT_EQ(d.Get_EndTime(), end);
    }
  }
}

TEST(RoundTimeDialog, SummerDateKeepsItsClockTime) {
  ZoneGuard zone("Europe/Berlin");
  Dlg d;
  d.Set_StartTime(At(2026, 7, 14, 14, 0));
  d.Set_EndTime(At(2026, 7, 14, 17, 0));
  d.OnInit();
  EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(Dlg::kIdStartHour)), "14");
  ASSERT_EQ(d.OnOk(), 0);
  TimeFields s;
  ASSERT_TRUE(Time_ToFields(d.Get_StartTime(), s));
  EXPECT_EQ(s.hour, 14);
  EXPECT_EQ(TimeRange_Text(d.Get_StartTime(), d.Get_EndTime(), true), "2026-07-14 14:00-17:00");
  // The day the clocks go back has 25 hours: 22:00 to 01:00 still ends at 01:00 the next day.
  Dlg night;
  night.OnInit();
  night.Control(Dlg::kIdDate).text = "2026-10-25";
  Type(night, "22", "00", "01", "00");
  ASSERT_EQ(night.OnOk(), 0);
  EXPECT_EQ(TimeRange_Text(night.Get_StartTime(), night.Get_EndTime(), true), "2026-10-25 22:00-01:00");
  TimeFields e;
  ASSERT_TRUE(Time_ToFields(night.Get_EndTime(), e));
  EXPECT_EQ(e.day, 26);
}
