// Must not build: the focus set by a helper function in another file.
#include <utility>

#include "dialogs/model/dialog_model.h"
#include "own_refusal_helper.h"

class CountDialog : public DialogModel {
 public:
  CountDialog() { DeclareTyped(kIdCount, ControlKind::Edit, "桌数||Tables||<其它>", TypedRead_IntIn(1, 256)); }
  void OnInit() override {}
  decltype(std::declval<DialogModel&>().OnOk()) OnOk() override {
    DialogPrompt().ShowMessage("Not 13 tables.");
    (void)RefuseInOwnWords(*this, kIdCount);
    return {};
  }
  static constexpr BoxId<Takes::Typed> kIdCount{1001};
};
