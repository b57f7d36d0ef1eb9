// Must not build: the same with the id laundered into a plain number, in a second statement.
#include <utility>

#include "dialogs/model/dialog_model.h"

class CountDialog : public DialogModel {
 public:
  CountDialog() { DeclareTyped(kIdCount, ControlKind::Edit, "桌数||Tables||<其它>", TypedRead_IntIn(1, 256)); }
  void OnInit() override {}
  decltype(std::declval<DialogModel&>().OnOk()) OnOk() override {
    DialogPrompt().ShowMessage("Not 13 tables.");
    const int box = kIdCount.id;
    return box;
  }
  static constexpr BoxId<Takes::Typed> kIdCount{1001};
};
