// Builds: a number box declared as such, shown, and read by the toolkit.
#include "dialogs/model/dialog_model.h"
#include "platform/prompt.h"

class CountDialog : public DialogModel {
 public:
  CountDialog() { DeclareTyped(kIdCount, ControlKind::Edit, "桌数||Tables||<其它>", TypedRead_IntIn(1, 256)); }
  void OnInit() override { ShowTyped(kIdCount, "8"); }
  int OnOk() override {
    return TypedInt(kIdCount).Match(
        [&](int count) {
          tables = count;
          return 0;
        },
        [&] { return focus; });
  }
  static constexpr int kIdCount = 1001;
  int tables = 0;
};

int Tables(const TypedAsk& ask) {
  CountDialog dialog;
  dialog.OnInit();
  dialog.Control(CountDialog::kIdCount).typed.Set("１２");
  const int asked = TypedValue_Ask(ask, TypedRead_Int(), "Tables", "", "8", 1).Match([](int n) { return n; }, [] { return -1; });
  return dialog.OnOk() + asked;
}

// The door a menu asks through: the value read, or free text said to be such.
TypedAnswer<std::string> Code(const Prompt_Hooks& prompt) {
  return TypedValue_Ask(prompt.Asker(), TypedRead_FreeText(), "Code", "", "", 1);
}

// The door of window code holding a prompt.
TypedAnswer<int> Tables(Prompt& prompt) {
  return TypedValue_Ask(Prompt_Asker(prompt), TypedRead_IntIn(1, 256), "Tables", "", "8", 1);
}
