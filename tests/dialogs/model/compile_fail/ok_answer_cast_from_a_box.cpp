// Must not build: what OK answers cast from a typed box's id.
#include <utility>

#include "dialogs/model/dialog_model.h"

class CountDialog : public DialogModel {
 public:
  using Answer = decltype(std::declval<DialogModel&>().OnOk());
  CountDialog() { DeclareTyped(kIdCount, ControlKind::Edit, "桌数||Tables||<其它>", TypedRead_IntIn(1, 256)); }
  void OnInit() override {}
  Answer OnOk() override {
    DialogPrompt().ShowMessage("Not 13 tables.");
    return static_cast<Answer>(kIdCount);
  }
  static constexpr BoxId<Takes::Typed> kIdCount{1001};
};
