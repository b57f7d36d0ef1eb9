// Must not build: a typed box refused in the dialog's own words, then kept open on it with nothing
// more shown.
#include "dialogs/model/dialog_model.h"

class CountDialog : public DialogModel {
 public:
  CountDialog() { DeclareTyped(kIdCount, ControlKind::Edit, "桌数||Tables||<其它>", TypedRead_IntIn(1, 256)); }
  void OnInit() override {}
  OkAnswer OnOk() override {
    DialogPrompt().ShowMessage("Not 13 tables.");
    return StayOpen(kIdCount);
  }
  static constexpr TypedBoxId kIdCount{1001};
};
