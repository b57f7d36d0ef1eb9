#include "core/time_value.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <ctime>
#include <optional>

#include "core/compact_num.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"

namespace {

TimeValue SystemNow() { return static_cast<TimeValue>(std::time(nullptr)); }

std::atomic<TimeNowFunction> g_now{&SystemNow};

std::atomic<int64_t> g_zone_searches{0};

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from 1970-01-01 to the first of a month of the proleptic Gregorian calendar; a month
// outside 1-12 carries into the year.
int64_t DaysToMonth(int64_t year, int64_t month) {
  year += FloorDiv(month - 1, 12);
  month -= 12 * FloorDiv(month - 1, 12);
  if (month <= 2) --year;
  const int64_t era = FloorDiv(year, 400);
  const int64_t year_of_era = year - era * 400;
  const int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

// The clock reading of local fields as seconds counted as if the zone were UTC.
int64_t LocalSeconds(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute, int64_t second) {
  return (DaysToMonth(year, month) + day - 1) * 86400 + hour * 3600 + minute * 60 + second;
}

// The zone's offset from UTC at a moment, from the rules the C library read once.
std::optional<int64_t> OffsetAt(int64_t value, int64_t* local = nullptr) {
  const std::time_t t = static_cast<std::time_t>(value);
  std::tm tm{};
  if (localtime_r(&t, &tm) == nullptr) return std::nullopt;
  if (local != nullptr)
    *local = LocalSeconds(int64_t{tm.tm_year} + 1900, int64_t{tm.tm_mon} + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                          tm.tm_sec);
  return tm.tm_gmtoff;
}

// The moment a local clock reading stands for when the zone's clocks show it once: each offset
// the zone has within a day of the reading gives the one moment that could show it with that
// offset, and the reading is settled when exactly one of them does; the same moment mktime
// gives. None for a reading skipped or shown twice (a change of offset), which only mktime's
// own search decides, as it always has.
std::optional<TimeValue> UnambiguousMoment(int64_t local) {
  std::optional<TimeValue> found;
  int64_t tried[3];
  int tries = 0;
  for (int64_t probe : {local - 86400, local, local + 86400}) {
    const std::optional<int64_t> offset = OffsetAt(probe);
    if (!offset) return std::nullopt;
    if (std::find(tried, tried + tries, *offset) != tried + tries) continue;
    tried[tries++] = *offset;
    int64_t shown = 0;
    if (OffsetAt(local - *offset, &shown) != offset || shown != local) continue;
    if (found) return std::nullopt;
    found = local - *offset;
  }
  return found;
}

// Year, month etc. come in as 64-bit so that decoded texts cannot overflow tm's ints.
TimeValue FromFields64(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute, int64_t second) {
  const int64_t tm_year = year - 1900;
  const int64_t tm_mon = month - 1;
  for (int64_t v : {tm_year, tm_mon, day, hour, minute, second})
    if (v < INT_MIN || v > INT_MAX) return -1;
  // mktime reads the zone anew on every call (a file's status each time when TZ is not set),
  // which a log of 200,000 times turned into a minute's wait: the offsets around the moment
  // settle it instead, and mktime is asked only near a change of offset.
  if (const std::optional<TimeValue> moment = UnambiguousMoment(LocalSeconds(year, month, day, hour, minute, second)))
    return *moment;
  g_zone_searches.fetch_add(1, std::memory_order_relaxed);
  std::tm tm{};
  tm.tm_year = static_cast<int>(tm_year);
  tm.tm_mon = static_cast<int>(tm_mon);
  tm.tm_mday = static_cast<int>(day);
  tm.tm_hour = static_cast<int>(hour);
  tm.tm_min = static_cast<int>(minute);
  tm.tm_sec = static_cast<int>(second);
  // -1 lets the C library decide summer time from the date itself; 0 would read summer
  // clock times as standard time and shift them by an hour.
  tm.tm_isdst = -1;
  return static_cast<TimeValue>(std::mktime(&tm));
}

std::string Two(int v) { return Int_ToZeroPaddedText(v); }

std::string DateText(const TimeFields& f) {
  return Int_ToText_ZeroDigit(f.year) + "-" + Two(f.month) + "-" + Two(f.day);
}

TimeFields Fields(TimeValue value) {
  TimeFields f;
  Time_ToFields(value, f);
  return f;
}

}  // namespace

int64_t Time_ZoneSearches() { return g_zone_searches.load(std::memory_order_relaxed); }

void Time_SetNowFunction(TimeNowFunction now) { g_now.store(now ? now : &SystemNow); }

void Time_Set2000(TimeValue& value) { Time_FromFields(value, 2000, 1, 1, 0, 0, 0); }

void Time_FromFields(TimeValue& value, int year, int month, int day, int hour, int minute, int second) {
  value = FromFields64(year, month, day, hour, minute, second);
}

void Time_Now(TimeValue& value) { value = Time_Now(); }
TimeValue Time_Now() { return g_now.load()(); }


bool Time_IsLater(TimeValue value, TimeValue other) { return value > other; }

bool Time_IsSet(TimeValue value) {
  TimeValue not_set;
  Time_Set2000(not_set);
  return value > not_set;
}

int64_t Time_Subtract(TimeValue value, TimeValue other) { return value - other; }
TimeValue Time_SubtractSpan(TimeValue value, int64_t seconds) { return value - seconds; }
TimeValue Time_AddSpan(TimeValue value, int64_t seconds) { return value + seconds; }

void Time_NextTenMinuteMark(TimeValue& value) {
  TimeFields f = Fields(Time_Now() + 650);
  Time_FromFields(value, f.year, f.month, f.day, f.hour, f.minute - f.minute % 10, 0);
}

bool TimeSpan_IsSet(TimeValue start, TimeValue end) { return Time_IsSet(start) && Time_IsLater(end, start); }

void TimeSpan_Propose(TimeValue& start, TimeValue& end) {
  Time_NextTenMinuteMark(start);
  end = Time_AddSpan(start, 3600);
  TimeFields first, last;
  if (Time_ToFields(start, first) && Time_ToFields(end, last) && last.day != first.day)
    Time_FromFields(end, first.year, first.month, first.day, 23, 59, 0);
}

std::string TimeRange_Text(TimeValue start, TimeValue end, bool with_date) {
  if (!TimeSpan_IsSet(start, end)) return {};
  const std::string times = Time_ToHourMinute(start) + "-" + Time_ToHourMinute(end);
  return with_date ? Time_ToDateText(start) + " " + times : times;
}

bool Time_ToFields(TimeValue value, TimeFields& fields) {
  fields = TimeFields{};
  std::tm tm{};
  const std::time_t t = static_cast<std::time_t>(value);
  if (localtime_r(&t, &tm) == nullptr) return false;
  fields.year = tm.tm_year + 1900;
  fields.month = tm.tm_mon + 1;
  fields.day = tm.tm_mday;
  fields.hour = tm.tm_hour;
  fields.minute = tm.tm_min;
  fields.second = tm.tm_sec;
  return true;
}

std::string Time_ToCompactText(TimeValue value) {
  const TimeFields f = Fields(value);
  return CompactNum_Encode(f.hour) + CompactNum_Encode(f.minute) + CompactNum_Encode(f.second) +
         CompactNum_Encode(f.day) + CompactNum_Encode(f.month) + CompactNum_Encode(f.year - 2000);
}

void Time_FromCompactText(TimeValue& value, const std::string& text) {
  if (text.size() < 5) {
    Time_Set2000(value);
    return;
  }
  auto field = [&](size_t i) { return static_cast<int64_t>(CompactNum_Decode(text.substr(i, 1))); };
  const int64_t year = 2000 + static_cast<int64_t>(CompactNum_Decode(text.substr(5)));
  value = FromFields64(year, field(4), field(3), field(0), field(1), field(2));
}

std::string Time_ToIsoDate(TimeValue value) { return DateText(Fields(value)); }
std::string Time_ToDateText(TimeValue value) { return DateText(Fields(value)); }

std::string Time_ToCompactDate(TimeValue value) {
  const TimeFields f = Fields(value);
  return Int_ToText_ZeroDigit(f.year) + Two(f.month) + Two(f.day);
}

std::string Time_ToHourMinute(TimeValue value) {
  const TimeFields f = Fields(value);
  return Two(f.hour) + ":" + Two(f.minute);
}

std::string Time_ToDateTimeText(TimeValue value) {
  const TimeFields f = Fields(value);
  return DateText(f) + " " + Two(f.hour) + ":" + Two(f.minute) + ":" + Two(f.second);
}

std::string Time_ToDateHourMinute(TimeValue value) {
  const TimeFields f = Fields(value);
  return DateText(f) + " " + Two(f.hour) + ":" + Two(f.minute);
}

bool Time_ReadIsoDate(const std::string& text, TimeFields& fields) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  int parts[3] = {0, 0, 0};
  const size_t starts[3] = {0, 5, 8};
  const size_t lengths[3] = {4, 2, 2};
  for (int k = 0; k < 3; ++k)
    for (size_t i = starts[k]; i < starts[k] + lengths[k]; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      parts[k] = parts[k] * 10 + (text[i] - '0');
    }
  fields.year = parts[0];
  fields.month = parts[1];
  fields.day = parts[2];
  return true;
}
