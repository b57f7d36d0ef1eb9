// Must not build: a name box refused in the dialog's own words, which quote nothing typed.
#include "dialogs/model/dialog_model.h"

class NameDialog : public DialogModel {
 public:
  NameDialog() { DeclareText(kIdName, ControlKind::Edit, "组号||Section name||<其它>"); }
  auto CheckName() {
    return Control(kIdName).text.size() > 20 ? StayOpen(kIdName, "组号太长.||The name is too long.||<其它>") : 0;
  }
  static constexpr BoxId<Takes::Text> kIdName{1001};
};
