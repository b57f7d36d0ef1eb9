// Must not build: an hour and minute box declared under plain numbers, refused in the dialog's own
// words once the end equals the start.
#include "dialogs/model/dialog_model.h"

class SpanDialog : public DialogModel {
 public:
  SpanDialog() { DeclareTypedTime(kIdHour, kIdMinute, ControlKind::Edit, "结束时间||End time||<其它>"); }
  void OnInit() override {}
  int OnOk() override { return StayOpen(kIdHour, "结束时间与开始时间相同||The end is the start||<其它>"); }
  static constexpr int kIdHour = 1001;
  static constexpr int kIdMinute = 1002;
};
