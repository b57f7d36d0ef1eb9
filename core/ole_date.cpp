/*
 * Converts time values to OLE dates and back through local calendar fields and a day number
 * counted from 1970-01-01. Both directions share the epoch and the two calendar helpers, which
 * must stay exact inverses.
 */
#include "core/ole_date.h"

#include <cmath>

#include "core/time_value.h"

namespace {

// Day numbers of the proleptic Gregorian calendar, 0 = 1970-01-01.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years run from March, so January and February count to the year before and a leap day falls
  // last.
  y -= m <= 2;
  // Division truncates toward zero; the shift by 399 makes it round down for negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Days since 1 March: 1 April gives (153 * 1 + 2) / 5 + 1 - 1 = 31.
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

const int64_t kOleEpoch = DaysFromCivil(1899, 12, 30);
// The range of the date controls: 0100-01-01 to 9999-12-31 23:59:59.
constexpr double kOleMin = -657434.0;
constexpr double kOleMax = 2958465.99999;

}  // namespace

OleDate Time_ToOleDate(int64_t time) {
  TimeFields f;
  if (!Time_ToFields(time, f) || f.year < 100 || f.year > 9999) return {0.0, OleDate_Invalid};
  const double days = static_cast<double>(DaysFromCivil(f.year, f.month, f.day) - kOleEpoch);
  const double fraction = (f.hour * 3600 + f.minute * 60 + f.second) / 86400.0;
  // Before the epoch the whole part counts days back and the fraction still runs forward.
  return {days >= 0 ? days + fraction : days - fraction, OleDate_Valid};
}

int64_t OleDate_ToTime(const OleDate& date) {
  // NaN passes both range comparisons, so it needs its own test.
  if (date.status != OleDate_Valid || !std::isfinite(date.date) || date.date < kOleMin || date.date > kOleMax)
    return -1;
  const double whole = std::trunc(date.date);
  // The fraction's size is the time of day even before the epoch: -1.25 is 1899-12-29 06:00.
  // Rounding can reach 86400, which the next line carries into the following day.
  const int64_t seconds = std::llround(std::fabs(date.date - whole) * 86400.0);
  const int64_t day = kOleEpoch + static_cast<int64_t>(whole) + seconds / 86400;
  const int64_t second_of_day = seconds % 86400;
  int64_t y;
  int m, d;
  CivilFromDays(day, y, m, d);
  TimeValue value;
  Time_FromFields(value, static_cast<int>(y), m, d, static_cast<int>(second_of_day / 3600),
                  static_cast<int>(second_of_day / 60 % 60), static_cast<int>(second_of_day % 60));
  return value;
}
