#pragma once
// The start and end of one round or session: a date and two times of day.
#include <string>

#include "core/time_value.h"
#include "dialogs/model/dialog_model.h"

// With the date "2026-12-12 18:10-19:25" (the start's date), without it "18:10-19:25".
std::string TimeRange_Text(TimeValue start, TimeValue end, bool with_date);

class CDlgRoundStart_SetRoundTime : public DialogModel {
 public:
  enum {
    kIdDate = 1133, kIdStartLabel = 1131, kIdStartHour = 1124, kIdStartMinute = 1125,
    kIdEndLabel = 1132, kIdEndHour = 1127, kIdEndMinute = 1128, kIdStartColon = -1, kIdEndColon = -2
  };
  static constexpr const char* kHourList = "06|07|08|09|10|11|12|13|14|15|16|17|18|19|20|21|22";
  static constexpr const char* kMinuteList = "00|05|10|15|20|25|30|35|40|45|50|55";

  CDlgRoundStart_SetRoundTime();

  virtual TimeValue Get_StartTime() const { return start_; }
  virtual void Set_StartTime(TimeValue time) { start_ = time; }
  virtual TimeValue Get_EndTime() const { return end_; }
  virtual void Set_EndTime(TimeValue time) { end_ = time; }

  void OnInit() override;
  // A time that does not read, or out of range, is refused naming it; the focus goes to its box.
  int OnOk() override;

 private:
  // Stores the two times read, the end on the next day when it is before the start.
  int Store(const TypedTime& typed_start, const TypedTime& typed_end);
  TimeValue start_ = 0;
  TimeValue end_ = 0;
};
