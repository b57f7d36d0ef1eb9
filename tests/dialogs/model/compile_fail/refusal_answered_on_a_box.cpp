// Must not build: a box's refusal meant, but only an answer to a refusal already shown written, so
// the dialog would stay open on the box with nothing shown to the director.
#include "dialogs/model/dialog_model.h"

class ScaleDialog : public DialogModel {
 public:
  ScaleDialog() { DeclareTyped(kIdScale, ControlKind::Edit, "场分方案||Scale||<其它>", TypedRead_Int()); }
  void OnInit() override {}
  OkAnswer OnOk() override {
    if (TypedEmpty(kIdScale)) return StayRefused(kIdScale);
    return 0;
  }
  static constexpr BoxId<Takes::Typed> kIdScale{1001};
};
