// Must not build: a typed box declared under a plain number, which Fail would take.
#include "dialogs/model/dialog_model.h"

class CountDialog : public DialogModel {
 public:
  CountDialog() { DeclareTyped(kIdCount, ControlKind::Edit, "桌数||Tables||<其它>", TypedRead_IntIn(1, 256)); }
  void OnInit() override {}
  int OnOk() override { return Fail("桌数不能为13.||Not 13 tables.||<其它>", kIdCount); }
  enum { kIdCount = 1001 };
};
