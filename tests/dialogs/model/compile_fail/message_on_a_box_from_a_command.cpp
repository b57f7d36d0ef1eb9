// Must not build: a command tells the director about a typed box in the dialog's own words, which
// name neither the field nor the text typed.
#include "dialogs/model/dialog_model.h"

class CountDialog : public DialogModel {
 public:
  CountDialog() { DeclareTyped(kIdCount, ControlKind::Edit, "桌数||Tables||<其它>", TypedRead_IntIn(1, 256)); }
  void OnInit() override {}
  OkAnswer OnOk() override { return 0; }
  void OnCommand(int) override { Tell(kIdCount, "桌数不能为13.||Not 13 tables.||<其它>"); }
  static constexpr BoxId<Takes::Typed> kIdCount{1001};
};
