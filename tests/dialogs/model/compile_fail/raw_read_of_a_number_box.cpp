// Must not build: a dialog reading its number box's raw text to read it its own way.
#include <cstdlib>

#include "dialogs/model/dialog_model.h"

class CountDialog : public DialogModel {
 public:
  CountDialog() { DeclareTyped(kIdCount, ControlKind::Edit, "桌数||Tables||<其它>", TypedRead_IntIn(1, 256)); }
  void OnInit() override {}
  int OnOk() override {
    tables = std::atoi(Control(kIdCount).typed.text_.c_str());
    return 0;
  }
  static constexpr BoxId<Takes::Typed> kIdCount{1001};
  int tables = 0;
};
