/*
 * Checks the conversion between time values and OLE dates, which count days from 1899-12-30 with
 * the time of day as a fraction. Each test picks a zone first, because the day number comes from
 * local fields; TearDown removes it again. Known values, refused values and a long round trip are
 * covered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "core/ole_date.h"
#include "core/time_value.h"

namespace {

class OleDateTest : public testing::Test {
 protected:
  void Zone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  void TearDown() override {
    unsetenv("TZ");
    tzset();
  }
  static TimeValue At(int y, int mo, int d, int h, int mi, int s) {
    TimeValue v;
    Time_FromFields(v, y, mo, d, h, mi, s);
    return v;
  }
};

}  // namespace

TEST_F(OleDateTest, KnownDates) {
  Zone("CST-8");
  EXPECT_DOUBLE_EQ(Time_ToOleDate(At(2000, 1, 1, 0, 0, 0)).date, 36526.0);
  // Day 45356 is 2024-03-05, and 18 of 24 hours give .75.
  EXPECT_DOUBLE_EQ(Time_ToOleDate(At(2024, 3, 5, 18, 0, 0)).date, 45356.75);
  EXPECT_EQ(Time_ToOleDate(At(2024, 3, 5, 18, 0, 0)).status, OleDate_Valid);
  EXPECT_EQ(OleDate_ToTime({45356.75, OleDate_Valid}), At(2024, 3, 5, 18, 0, 0));
  EXPECT_EQ(OleDate_ToTime({36526.0, OleDate_Valid}), At(2000, 1, 1, 0, 0, 0));
  // Before the epoch the fraction still counts forward from the start of the day.
  EXPECT_DOUBLE_EQ(Time_ToOleDate(At(1899, 12, 29, 6, 0, 0)).date, -1.25);
  EXPECT_EQ(OleDate_ToTime({-1.25, OleDate_Valid}), At(1899, 12, 29, 6, 0, 0));
  // Day zero has two spellings for one time: -0.25 and 0.25 both mean 06:00 on 1899-12-30.
  EXPECT_EQ(OleDate_ToTime({-0.25, OleDate_Valid}), At(1899, 12, 30, 6, 0, 0));
  // A fraction a hair below the next second still reads as that second.
  EXPECT_EQ(OleDate_ToTime({45356.75 - 1e-9, OleDate_Valid}), At(2024, 3, 5, 18, 0, 0));
  // 1e-9 of a day is about 0.09 milliseconds; rounding it away here must also carry into the next
  // day.
  EXPECT_EQ(OleDate_ToTime({45356.0 - 1e-9, OleDate_Valid}), At(2024, 3, 5, 0, 0, 0));
}

TEST_F(OleDateTest, InvalidDatesGiveMinusOne) {
  Zone("CST-8");
  EXPECT_EQ(OleDate_ToTime({45356.75, OleDate_Invalid}), -1);
  EXPECT_EQ(OleDate_ToTime({45356.75, OleDate_Null}), -1);
  EXPECT_EQ(OleDate_ToTime({1e300, OleDate_Valid}), -1);
  EXPECT_EQ(OleDate_ToTime({std::nan(""), OleDate_Valid}), -1);
  EXPECT_EQ(Time_ToOleDate(INT64_MAX).status, OleDate_Invalid);
}

TEST_F(OleDateTest, RoundTripsWholeSeconds) {
  for (const char* zone : {"CST-8", "CET-1CEST,M3.5.0,M10.5.0/3"}) {
    Zone(zone);
    // A day plus 13 seconds per step moves the time of day along, so the 40 years pass through the
    // whole clock about twice.
    for (TimeValue v = At(2000, 1, 1, 0, 0, 0); v < At(2040, 1, 1, 0, 0, 0); v += 86413) {
      const OleDate ole = Time_ToOleDate(v);
      ASSERT_EQ(ole.status, OleDate_Valid);
      const TimeValue back = OleDate_ToTime(ole);
      // Local text is compared first because it must match even in the repeated hour, where the
      // time value itself may differ by an hour.
      ASSERT_EQ(Time_ToDateTimeText(back), Time_ToDateTimeText(v)) << zone;
      // The repeated autumn hour is ambiguous in local fields and may read as either.
      TimeFields f;
      Time_ToFields(v, f);
      if (!(f.month == 10 && f.hour == 2)) {
        ASSERT_EQ(back, v) << zone << " " << Time_ToDateTimeText(v);
      }
    }
  }
}
