// Must not build: a typed box refused, its answer dropped, and the dialog closed over the refusal.
#include "dialogs/model/dialog_model.h"

class CountDialog : public DialogModel {
 public:
  CountDialog() { DeclareTyped(kIdCount, ControlKind::Edit, "桌数||Tables||<其它>", TypedRead_IntIn(1, 256)); }
  void OnInit() override {}
  OkAnswer OnOk() override {
    Refuse(kIdCount, "非13的桌数||a number of tables other than 13||<其它>");
    return 0;
  }
  static constexpr BoxId<Takes::Typed> kIdCount{1001};
};
