#pragma once
// Moments as 64-bit seconds since 1970-01-01 00:00:00 UTC, turned into calendar fields and
// back in local time, with the texts shown on screens and pages and the six-character
// CompactTimeText that the match file and the messages store.
#include <cstdint>
#include <string>

using TimeValue = int64_t;

// Local calendar fields of a moment; month 1-12, year in full.
struct TimeFields {
  int year = 2000;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The clock that Time_Now reads. Tests (and anything else that must fix "now") set their
// own; nullptr restores the system clock.
using TimeNowFunction = TimeValue (*)();
void Time_SetNowFunction(TimeNowFunction now);

// 2000-01-01 00:00:00 local time, which means "not set".
void Time_Set2000(TimeValue& value);
// Local calendar fields to a value; out-of-range fields carry over as mktime carries them
// (day 32 of January is February 1). Summer time is decided by the date, so a summer
// moment keeps its clock time. -1 when the fields cannot be converted at all.
void Time_FromFields(TimeValue& value, int year, int month, int day, int hour, int minute, int second);
// How many conversions of local fields so far needed the C library's own search of the zone
// (mktime, which reads the zone anew each time): only those near a change of offset do.
int64_t Time_ZoneSearches();
void Time_Now(TimeValue& value);
TimeValue Time_Now();
bool Time_IsLater(TimeValue value, TimeValue other);
// Strictly later than 2000-01-01 00:00:00 local time.
bool Time_IsSet(TimeValue value);
int64_t Time_Subtract(TimeValue value, TimeValue other);
TimeValue Time_SubtractSpan(TimeValue value, int64_t seconds);
TimeValue Time_AddSpan(TimeValue value, int64_t seconds);
// The next ten-minute mark 50 to 650 seconds after now (14:03:20 gives 14:10:00).
void Time_NextTenMinuteMark(TimeValue& value);

// The start and end of a round, a session or a countdown. A span is set when its start is set
// and its end comes later: the match file keeps one never set as start = end, and no page
// shows such a span as a time.
bool TimeSpan_IsSet(TimeValue start, TimeValue end);
// The span proposed where none is set: the next ten-minute mark and an hour after it, the end
// kept on the start's day (a time dialog sets hours and minutes of one day).
void TimeSpan_Propose(TimeValue& start, TimeValue& end);
// With the date "2026-12-12 18:10-19:25" (the start's date), without it "18:10-19:25"; the
// empty text for a span not set.
std::string TimeRange_Text(TimeValue start, TimeValue end, bool with_date);

// Local calendar fields; false (and the fields of 2000-01-01 00:00:00) when the value is
// beyond what local-time conversion accepts.
bool Time_ToFields(TimeValue value, TimeFields& fields);

// CompactTimeText: CompactNumText of hour, minute, second, day, month and year - 2000.
std::string Time_ToCompactText(TimeValue value);
// Characters 1-5 one by one, the rest together as the year - 2000; out-of-range fields carry
// over. A text shorter than five characters is malformed and reads as "not set".
void Time_FromCompactText(TimeValue& value, const std::string& text);

std::string Time_ToIsoDate(TimeValue value);          // 2024-03-05
// The year, month and day of a date picker's ISO date "2024-03-05" into `fields` (the rest
// untouched); false, and `fields` untouched, for any other text.
bool Time_ReadIsoDate(const std::string& text, TimeFields& fields);
std::string Time_ToDateText(TimeValue value);         // 2024-03-05
std::string Time_ToCompactDate(TimeValue value);      // 20240305
std::string Time_ToHourMinute(TimeValue value);       // 09:05
std::string Time_ToDateTimeText(TimeValue value);     // 2024-03-05 09:05:07
std::string Time_ToDateHourMinute(TimeValue value);   // 2024-03-05 09:05
