#pragma once
// The start and end of one round or session: a date and two times of day.
#include <string>

#include "core/time_value.h"
#include "dialogs/model/dialog_model.h"

// What the end time takes when it equals the start: a span of no length is no time of a round.
inline constexpr const char* kText_EndOtherThanStart =
    "不同于开始时间的时间 (一轮要有时长)||a time other than the start time (a round takes some time)||<其它>";

class CDlgRoundStart_SetRoundTime : public DialogModel {
 public:
  enum {
    kIdDate = 1133, kIdStartLabel = 1131,
    kIdEndLabel = 1132, kIdStartColon = -1, kIdEndColon = -2
  };
  static constexpr BoxId<Takes::Typed> kIdStartHour{1124};
  static constexpr BoxId<Takes::Typed> kIdStartMinute{1125};
  static constexpr BoxId<Takes::Typed> kIdEndHour{1127};
  static constexpr BoxId<Takes::Typed> kIdEndMinute{1128};
  static constexpr const char* kHourList = "06|07|08|09|10|11|12|13|14|15|16|17|18|19|20|21|22";
  static constexpr const char* kMinuteList = "00|05|10|15|20|25|30|35|40|45|50|55";

  CDlgRoundStart_SetRoundTime();

  virtual TimeValue Get_StartTime() const { return start_; }
  virtual void Set_StartTime(TimeValue time) { start_ = time; }
  virtual TimeValue Get_EndTime() const { return end_; }
  virtual void Set_EndTime(TimeValue time) { end_ = time; }

  // A span not set (never set, or an end not after the start) is proposed one (TimeSpan_Propose).
  void OnInit() override;
  // A time that does not read, or out of range, is refused naming it; the focus goes to its box.
  // An end equal to the start is refused; the focus goes to the end hour.
  OkAnswer OnOk() override;

 private:
  // Stores the two times read, the end on the next day when it is before the start.
  OkAnswer Store(const TypedTime& typed_start, const TypedTime& typed_end);
  TimeValue start_ = 0;
  TimeValue end_ = 0;
};
