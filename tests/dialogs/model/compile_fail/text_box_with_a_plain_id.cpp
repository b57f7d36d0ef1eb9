// Must not build: a name box declared under a plain number, which StayOpen would take with a message of the dialog's own.
#include "dialogs/model/dialog_model.h"

class NameDialog : public DialogModel {
 public:
  NameDialog() { DeclareText(kIdName, ControlKind::Edit, "组号||Section name||<其它>"); }
  auto CheckName() { return StayOpen(kIdName, "组号太长.||The name is too long.||<其它>"); }
  enum { kIdName = 1001 };
};
