// Must not build: the focus set by hand through a reference to it.
#include <utility>

#include "dialogs/model/dialog_model.h"

class CountDialog : public DialogModel {
 public:
  CountDialog() { DeclareTyped(kIdCount, ControlKind::Edit, "桌数||Tables||<其它>", TypedRead_IntIn(1, 256)); }
  void OnInit() override {}
  decltype(std::declval<DialogModel&>().OnOk()) OnOk() override {
    int& box = focus;
    DialogPrompt().ShowMessage("Not 13 tables.");
    box = kIdCount;
    return {};
  }
  static constexpr BoxId<Takes::Typed> kIdCount{1001};
};
