// Must not build: a name box declared under a plain number, which Fail would take.
#include "dialogs/model/dialog_model.h"

class NameDialog : public DialogModel {
 public:
  NameDialog() { DeclareText(kIdName, ControlKind::Edit, "组号||Section name||<其它>"); }
  auto CheckName() { return Fail("组号太长.||The name is too long.||<其它>", kIdName); }
  enum { kIdName = 1001 };
};
