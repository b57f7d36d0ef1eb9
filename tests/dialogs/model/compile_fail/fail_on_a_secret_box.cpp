// Must not build: a password box refused in the dialog's own words, which name no field.
#include "dialogs/model/dialog_model.h"

class PasswordDialog : public DialogModel {
 public:
  PasswordDialog() { DeclareSecret(kIdPassword, ControlKind::Edit, "密码||Password||<其它>"); }
  auto CheckPassword() { return Fail("密码太短.||Too short.||<其它>", kIdPassword); }
  static constexpr SecretBoxId kIdPassword{1001};
};
