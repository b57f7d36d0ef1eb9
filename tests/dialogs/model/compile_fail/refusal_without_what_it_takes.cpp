// Must not build: a box refused without saying what it takes, as if answering a refusal already
// shown; its refusal would name no rule.
#include "dialogs/model/dialog_model.h"

class ScaleDialog : public DialogModel {
 public:
  ScaleDialog() { DeclareTyped(kIdScale, ControlKind::Edit, "场分方案||Scale||<其它>", TypedRead_Int()); }
  void OnInit() override {}
  OkAnswer OnOk() override {
    if (TypedEmpty(kIdScale)) return Refuse(kIdScale);
    return 0;
  }
  static constexpr BoxId<Takes::Typed> kIdScale{1001};
};
