// Builds: a number box declared as such, shown, and read by the toolkit.
#include "dialogs/model/dialog_model.h"
#include "platform/prompt.h"

class CountDialog : public DialogModel {
 public:
  CountDialog() {
    DeclareTyped(kIdCount, ControlKind::Edit, "桌数||Tables||<其它>", TypedRead_IntIn(1, 256));
    Declare(kIdChoice, ControlKind::Combo);
  }
  void OnInit() override { ShowTyped(kIdCount, "8", TypedKeeps::Nothing); }
  OkAnswer OnOk() override {
    if (Control(kIdChoice).combo.selected < 0) return StayOpen(kIdChoice, "请选择||Choose one||<其它>");
    // Nothing chosen yet for the next record: the dialog stays open, nothing shown.
    if (Control(kIdChoice).combo.selected == 0) return StayOpen(kIdChoice);
    return TypedInt(kIdCount).Either(
        [&](int count) -> OkAnswer {
          // A value read that breaks a rule of the dialog is refused by the box, quoting it.
          if (count == 13) return Refuse(kIdCount, "非13的桌数||a number of tables other than 13||<其它>");
          tables = count;
          return 0;
        },
        [&] { return StayRefused(); });
  }
  // A command tells its own message, or puts the cursor back, answering no OK.
  void OnCommand(int id) override {
    if (id == kIdChoice) Tell(kIdChoice, "请选择||Choose one||<其它>");
    else FocusOn(kIdCount);
  }
  static constexpr BoxId<Takes::Typed> kIdCount{1001};
  static constexpr int kIdChoice = 1002;
  int tables = 0;
};

int Tables(const TypedAsk& ask) {
  CountDialog dialog;
  dialog.OnInit();
  dialog.Control(CountDialog::kIdCount).typed.Set("１２");
  const int asked = TypedValue_Ask(ask, TypedRead_Int(), "Tables", "", "8", 1, TypedKeeps::OldValue).Either([](int n) { return n; }, [] { return -1; });
  return dialog.OnOk().Focus() + asked;
}

// The door a menu asks through: the value read, or free text said to be such.
TypedAnswer<std::string> Code(const Prompt_Hooks& prompt) {
  return TypedValue_Ask(prompt.Asker(), TypedRead_FreeText(), "Code", "", "", 1, TypedKeeps::OldValue);
}

// The door of window code holding a prompt.
TypedAnswer<int> Tables(Prompt& prompt) {
  return TypedValue_Ask(Prompt_Asker(prompt), TypedRead_IntIn(1, 256), "Tables", "", "8", 1, TypedKeeps::OldValue);
}

// Builds: a name and a password box, refused by the toolkit (a name quoted, a password not).
class NameDialog : public DialogModel {
 public:
  NameDialog() {
    DeclareText(kIdName, ControlKind::Edit, "组号||Section name||<其它>");
    DeclareSecret(kIdPassword, ControlKind::Edit, "密码||Password||<其它>");
  }
  OkAnswer CheckName() {
    if (Control(kIdName).text.size() > 20) return Refuse(kIdName, "最多20个字符||at most 20 letters||<其它>");
    if (Control(kIdPassword).text.size() < 4) return Refuse(kIdPassword, "至少4个字符||at least 4 letters||<其它>");
    return 0;
  }
  static constexpr BoxId<Takes::Text> kIdName{1003};
  static constexpr BoxId<Takes::Secret> kIdPassword{1004};
};
