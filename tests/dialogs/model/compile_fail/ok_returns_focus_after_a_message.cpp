// Must not build: a value read, then refused in the dialog's own words, answered with the focus the
// reader left (a box it did not refuse).
#include <utility>

#include "dialogs/model/dialog_model.h"

class CountDialog : public DialogModel {
 public:
  CountDialog() { DeclareTyped(kIdCount, ControlKind::Edit, "桌数||Tables||<其它>", TypedRead_IntIn(1, 256)); }
  void OnInit() override {}
  decltype(std::declval<DialogModel&>().OnOk()) OnOk() override {
    const bool thirteen = TypedInt(kIdCount).Either([](int count) { return count == 13; }, [] { return false; });
    if (thirteen) DialogPrompt().ShowMessage("Not 13 tables.");
    return focus;
  }
  static constexpr BoxId<Takes::Typed> kIdCount{1001};
};
