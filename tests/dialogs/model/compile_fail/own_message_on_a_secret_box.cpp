// Must not build: a password box refused in the dialog's own words, which name no field.
#include "dialogs/model/dialog_model.h"

class PasswordDialog : public DialogModel {
 public:
  PasswordDialog() { DeclareSecret(kIdPassword, ControlKind::Edit, "密码||Password||<其它>"); }
  auto CheckPassword() { return StayOpen(kIdPassword, "密码太短.||Too short.||<其它>"); }
  static constexpr BoxId<Takes::Secret> kIdPassword{1001};
};
