#include "core/time_value.h"

#include <atomic>
#include <climits>
#include <ctime>

#include "core/compact_num.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"

namespace {

TimeValue SystemNow() { return static_cast<TimeValue>(std::time(nullptr)); }

std::atomic<TimeNowFunction> g_now{&SystemNow};

// Year, month etc. come in as 64-bit so that decoded texts cannot overflow tm's ints.
TimeValue FromFields64(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute, int64_t second) {
  const int64_t tm_year = year - 1900;
  const int64_t tm_mon = month - 1;
  for (int64_t v : {tm_year, tm_mon, day, hour, minute, second})
    if (v < INT_MIN || v > INT_MAX) return -1;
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
