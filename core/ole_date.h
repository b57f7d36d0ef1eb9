#pragma once
// OLE dates (days since 1899-12-30 00:00, the time of day as the fraction) as the date and
// time controls hold them, and their conversion to and from the system's time values.
#include <cstdint>

enum OleDateStatus : int { OleDate_Valid = 0, OleDate_Invalid = 1, OleDate_Null = 2 };

struct OleDate {
  double date = 0.0;
  OleDateStatus status = OleDate_Valid;
};

// The OLE date of the same local calendar date and time; invalid when the value has no
// local calendar fields or lies outside the years 100 to 9999.
OleDate Time_ToOleDate(int64_t time);
// The time value of the same local date and time; -1 when the status is not valid or the
// date is not a calendar date.
int64_t OleDate_ToTime(const OleDate& date);
