// Must not build: a typed box declared under a plain number, which StayOpen would take with a message of the dialog's own.
#include "dialogs/model/dialog_model.h"

class CountDialog : public DialogModel {
 public:
  CountDialog() { DeclareTyped(kIdCount, ControlKind::Edit, "桌数||Tables||<其它>", TypedRead_IntIn(1, 256)); }
  void OnInit() override {}
  int OnOk() override { return StayOpen(kIdCount, "桌数不能为13.||Not 13 tables.||<其它>"); }
  enum { kIdCount = 1001 };
};
