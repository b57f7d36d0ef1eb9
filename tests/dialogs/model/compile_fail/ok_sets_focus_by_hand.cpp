// Must not build: a typed box refused in the dialog's own words, the focus set on it by hand and
// returned, so the refusal names neither the field nor the text typed. (Written over what OK
// answers, so it builds wherever a dialog could do this.)
#include <utility>

#include "dialogs/model/dialog_model.h"

class CountDialog : public DialogModel {
 public:
  CountDialog() { DeclareTyped(kIdCount, ControlKind::Edit, "桌数||Tables||<其它>", TypedRead_IntIn(1, 256)); }
  void OnInit() override {}
  decltype(std::declval<DialogModel&>().OnOk()) OnOk() override {
    DialogPrompt().ShowMessage("Not 13 tables.");
    focus = kIdCount;
    return focus;
  }
  static constexpr BoxId<Takes::Typed> kIdCount{1001};
};
