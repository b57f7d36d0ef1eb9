// Must not build: a typed box refused in the dialog's own words and its id returned for the focus.
#include <utility>

#include "dialogs/model/dialog_model.h"

class CountDialog : public DialogModel {
 public:
  CountDialog() { DeclareTyped(kIdCount, ControlKind::Edit, "桌数||Tables||<其它>", TypedRead_IntIn(1, 256)); }
  void OnInit() override {}
  decltype(std::declval<DialogModel&>().OnOk()) OnOk() override {
    DialogPrompt().ShowMessage("Not 13 tables.");
    return kIdCount;
  }
  static constexpr BoxId<Takes::Typed> kIdCount{1001};
};
