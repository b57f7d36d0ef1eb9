// Must not build: a typed box refused in the dialog's own words, which name neither the field nor
// the text typed.
#include "dialogs/model/dialog_model.h"

class CountDialog : public DialogModel {
 public:
  CountDialog() { DeclareTyped(kIdCount, ControlKind::Edit, "桌数||Tables||<其它>", TypedRead_IntIn(1, 256)); }
  void OnInit() override {}
  int OnOk() override {
    return TypedInt(kIdCount).Either(
        [&](int count) { return count == 13 ? StayOpen(kIdCount, "桌数不能为13.||Not 13 tables.||<其它>") : 0; },
        [&] { return focus; });
  }
  static constexpr BoxId<Takes::Typed> kIdCount{1001};
};
