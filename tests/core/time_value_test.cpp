#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "core/time_value.h"

namespace {

// Runs a test in a given time zone and puts the old one back afterwards.
class TimeValueTest : public testing::Test {
 protected:
  void UseZone(const char* tz) {
    if (!saved_) {
      const char* old = std::getenv("TZ");
      saved_ = old ? std::optional<std::string>(old) : std::optional<std::string>(std::string("\x01"));
    }
    setenv("TZ", tz, 1);
    tzset();
  }
  void TearDown() override {
    if (saved_) {
      if (*saved_ == "\x01")
        unsetenv("TZ");
      else
        setenv("TZ", saved_->c_str(), 1);
      tzset();
    }
    Time_SetNowFunction(nullptr);
  }
  std::optional<std::string> saved_;
};

// The rules of Central European time written out, so no zone database is needed.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* kShanghai = "CST-8";

TimeValue At(int y, int mo, int d, int h, int mi, int s) {
  TimeValue v;
  Time_FromFields(v, y, mo, d, h, mi, s);
  return v;
}

TimeValue g_fixed_now = 0;
TimeValue FixedNow() { return g_fixed_now; }

}  // namespace

TEST_F(TimeValueTest, NotSetIsYear2000) {
  UseZone(kShanghai);
  TimeValue v = 12345;
  Time_Set2000(v);
  EXPECT_EQ(v, 946684800 - 8 * 3600);
  EXPECT_FALSE(Time_IsSet(v));
  EXPECT_TRUE(Time_IsSet(Time_AddSpan(v, 1)));
  EXPECT_FALSE(Time_IsSet(Time_SubtractSpan(v, 1)));
  EXPECT_EQ(Time_ToCompactText(v), "000110");
}

TEST_F(TimeValueTest, FieldsCarryOverAndArithmetic) {
  UseZone(kShanghai);
  EXPECT_EQ(Time_ToDateTimeText(At(2024, 2, 30, 0, 0, 0)), "2024-03-01 00:00:00");
  EXPECT_EQ(Time_ToDateTimeText(At(2024, 1, 32, 0, 0, 0)), "2024-02-01 00:00:00");
  const TimeValue ten = At(2024, 3, 5, 10, 0, 0), nine = At(2024, 3, 5, 9, 0, 0);
  EXPECT_EQ(Time_Subtract(ten, nine), 3600);
  EXPECT_EQ(Time_Subtract(nine, ten), -3600);
  EXPECT_TRUE(Time_IsLater(ten, nine));
  EXPECT_FALSE(Time_IsLater(ten, ten));
}

TEST_F(TimeValueTest, Texts) {
  UseZone(kShanghai);
  const TimeValue v = At(2024, 3, 5, 9, 5, 7);
  EXPECT_EQ(Time_ToIsoDate(v), "2024-03-05");
  EXPECT_EQ(Time_ToDateText(v), "2024-03-05");
  EXPECT_EQ(Time_ToCompactDate(v), "20240305");
  EXPECT_EQ(Time_ToHourMinute(v), "09:05");
  EXPECT_EQ(Time_ToDateTimeText(v), "2024-03-05 09:05:07");
  EXPECT_EQ(Time_ToDateHourMinute(v), "2024-03-05 09:05");
  EXPECT_EQ(Time_ToHourMinute(At(2024, 1, 9, 0, 0, 59)), "00:00");
  EXPECT_EQ(Time_ToDateText(At(2024, 1, 31, 23, 59, 59)), "2024-01-31");
}

TEST_F(TimeValueTest, CompactTextExamples) {
  UseZone(kShanghai);
  EXPECT_EQ(Time_ToCompactText(At(2024, 3, 5, 14, 30, 7)), ">N753H");
  EXPECT_EQ(Time_ToCompactText(At(2064, 3, 5, 14, 30, 7)), ">N75301");
  EXPECT_EQ(Time_ToCompactText(At(1999, 12, 31, 23, 59, 59)), "GkkO</1");
  TimeValue v = 0;
  Time_FromCompactText(v, ">N753H");
  EXPECT_EQ(v, At(2024, 3, 5, 14, 30, 7));
  Time_FromCompactText(v, ">N753");  // no year characters: the year 2000
  EXPECT_EQ(v, At(2000, 3, 5, 14, 30, 7));
  Time_FromCompactText(v, "00002H");  // day 0 carries back to the last day of the month before
  EXPECT_EQ(Time_ToDateText(v), "2024-01-31");
  Time_FromCompactText(v, "0001");  // malformed: not set
  EXPECT_FALSE(Time_IsSet(v));
  // Hostile year fields never overflow; the value is simply far off.
  Time_FromCompactText(v, "000110ooooo1");
  Time_FromCompactText(v, "000110/ooooo1");
  Time_FromCompactText(v, "\x80\x80\x80\x80\x80\x80");
}

// Whole seconds from 1970 (years before 2000 have a negative year field) to past 2064 (a
// two-character year field), stepped so that every hour, minute and second value occurs.
TEST_F(TimeValueTest, CompactTextRoundTripsWithoutSummerTime) {
  UseZone(kShanghai);
  const TimeValue from = At(1970, 1, 1, 8, 0, 0), to = At(2070, 1, 1, 0, 0, 0);
  for (TimeValue v = from; v < to; v += 3607) {
    TimeValue back = 0;
    Time_FromCompactText(back, Time_ToCompactText(v));
    ASSERT_EQ(back, v) << Time_ToDateTimeText(v);
  }
}

TEST_F(TimeValueTest, SummerTimesKeepTheirClockTime) {
  UseZone(kBerlin);
  const TimeValue summer = At(2024, 7, 1, 12, 0, 0);
  EXPECT_EQ(summer, 1719828000);  // 10:00 UTC
  EXPECT_EQ(Time_ToDateTimeText(summer), "2024-07-01 12:00:00");
  const TimeValue winter = At(2024, 1, 1, 12, 0, 0);
  EXPECT_EQ(Time_ToDateTimeText(winter), "2024-01-01 12:00:00");

  // Round trip over the spring and autumn changes and the whole summer, minute by minute
  // around the changes and hourly in between.
  for (TimeValue v = At(2024, 3, 30, 0, 0, 0); v < At(2024, 11, 1, 0, 0, 0); v += 3593) {
    TimeValue back = 0;
    Time_FromCompactText(back, Time_ToCompactText(v));
    // The hour repeated in autumn is ambiguous in local fields; it may read as either.
    if (Time_ToDateHourMinute(v).starts_with("2024-10-27 02:")) continue;
    ASSERT_EQ(back, v) << Time_ToDateTimeText(v);
  }
  for (TimeValue v = At(2024, 3, 31, 0, 0, 0); v < At(2024, 3, 31, 6, 0, 0); v += 61) {
    TimeValue back = 0;
    Time_FromCompactText(back, Time_ToCompactText(v));
    ASSERT_EQ(back, v) << Time_ToDateTimeText(v);
  }
}

TEST_F(TimeValueTest, NextTenMinuteMarkUsesTheClock) {
  UseZone(kShanghai);
  Time_SetNowFunction(&FixedNow);
  struct Case { int h, m, s; const char* mark; };
  const Case cases[] = {{14, 3, 20, "14:10"}, {14, 9, 10, "14:20"}, {14, 0, 0, "14:10"}, {23, 55, 0, "00:00"}};
  for (const auto& c : cases) {
    g_fixed_now = At(2024, 3, 5, c.h, c.m, c.s);
    TimeValue mark;
    Time_NextTenMinuteMark(mark);
    EXPECT_EQ(Time_ToHourMinute(mark), c.mark);
    EXPECT_GE(mark - g_fixed_now, 50);
    EXPECT_LE(mark - g_fixed_now, 650);
  }
  EXPECT_EQ(Time_Now(), g_fixed_now);
  Time_SetNowFunction(nullptr);
  EXPECT_NEAR(static_cast<double>(Time_Now()), static_cast<double>(std::time(nullptr)), 5.0);
}

// Local fields either side of the spring and autumn changes read as the moment the clock showed
// them (UTC by hand: CET is UTC+1, CEST UTC+2), and the moment is shown as those fields again.
TEST_F(TimeValueTest, FieldsEitherSideOfAChangeReadAsTheirMoment) {
  UseZone(kBerlin);
  struct Case {
    int y, mo, d, h, mi, s;
    TimeValue utc;
    const char* shown;
  };
  const Case cases[] = {
      {2026, 3, 29, 1, 59, 59, 1774745999, "2026-03-29 01:59:59"},   // 00:59:59 UTC, the last CET second
      {2026, 3, 29, 3, 0, 0, 1774746000, "2026-03-29 03:00:00"},     // 01:00 UTC, the first CEST one
      {2026, 3, 28, 2, 30, 0, 1774661400, "2026-03-28 02:30:00"},    // a day before the skipped hour
      {2026, 3, 30, 2, 30, 0, 1774830600, "2026-03-30 02:30:00"},    // a day after it, in summer time
      {2026, 7, 1, 12, 0, 0, 1782900000, "2026-07-01 12:00:00"},     // 10:00 UTC
      {2026, 10, 25, 1, 59, 59, 1792886399, "2026-10-25 01:59:59"},  // 23:59:59 UTC the day before
      {2026, 10, 25, 3, 0, 0, 1792893600, "2026-10-25 03:00:00"},    // 02:00 UTC, winter time again
      {2026, 10, 24, 2, 30, 0, 1792801800, "2026-10-24 02:30:00"},   // a day before the repeated hour
      {2026, 10, 26, 2, 30, 0, 1792978200, "2026-10-26 02:30:00"},   // a day after it
      {2026, 3, 28, 24, 90, 0, 1774746000 - 1800, "2026-03-29 01:30:00"},  // fields that carry over
  };
  for (const Case& c : cases) {
    const TimeValue v = At(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(v, c.utc) << c.shown;
    EXPECT_EQ(Time_ToDateTimeText(v), c.shown);
    TimeValue back = 0;
    Time_FromCompactText(back, Time_ToCompactText(v));
    EXPECT_EQ(back, v) << c.shown;
  }
}

// Local fields give the moment mktime gives (the C library's own reading of the zone), the
// skipped and repeated hours too, in zones with and without summer time, north and south, with
// half-hour offsets and half-hour changes; every ten minutes and odd seconds around each change.
TEST_F(TimeValueTest, FieldsReadAsTheCLibraryReadsThemAroundEveryChange) {
  const char* zones[] = {kBerlin, kShanghai, "EST5EDT,M3.2.0,M11.1.0", "AEST-10AEDT,M10.1.0,M4.1.0/3",
                         "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", "<-0330>3:30"};
  for (const char* zone : zones) {
    UseZone(zone);
    for (const int month : {3, 4, 10, 11}) {
      for (int day = 1; day <= 31; ++day) {
        for (int minute = 0; minute < 24 * 60; minute += 10) {
          const int second = (day * 7 + minute) % 60;
          std::tm tm{};
          tm.tm_year = 2026 - 1900;
          tm.tm_mon = month - 1;
          tm.tm_mday = day;
          tm.tm_hour = minute / 60;
          tm.tm_min = minute % 60;
          tm.tm_sec = second;
          tm.tm_isdst = -1;
          const TimeValue expected = static_cast<TimeValue>(std::mktime(&tm));
          ASSERT_EQ(At(2026, month, day, minute / 60, minute % 60, second), expected)
              << zone << " 2026-" << month << "-" << day << " " << minute / 60 << ":" << minute % 60;
        }
      }
    }
  }
}

// A log's worth of times is read without asking the C library to search the zone for each:
// only a reading skipped or repeated by a change of offset is left to that search.
TEST_F(TimeValueTest, OnlyReadingsAtAChangeSearchTheZone) {
  UseZone(kBerlin);
  const int64_t before = Time_ZoneSearches();
  TimeValue v = 0;
  for (int i = 0; i < 10000; ++i) {
    // Ten thousand entries over a week that holds the spring change, read as the log reads them.
    const TimeValue written = At(2026, 3, 26, 9, 0, 0) + static_cast<TimeValue>(i) * 61;
    Time_FromCompactText(v, Time_ToCompactText(written));
    ASSERT_EQ(v, written) << Time_ToDateTimeText(written);
  }
  EXPECT_EQ(Time_ZoneSearches(), before);
  // The hour the clocks skip and the hour they show twice are left to the C library.
  At(2026, 3, 29, 2, 30, 0);
  At(2026, 10, 25, 2, 30, 0);
  EXPECT_EQ(Time_ZoneSearches(), before + 2);
}
