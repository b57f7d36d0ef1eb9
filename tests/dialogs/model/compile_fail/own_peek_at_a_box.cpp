// Must not build: a dialog defining its own peek at a typed box's text, to read it its own way.
#include "dialogs/model/dialog_model.h"

struct TypedBoxText_Peek {
  static const std::string& Text(const DlgControl& box) { return box.typed.text_; }
};

class CountDialog : public DialogModel {
 public:
  CountDialog() { DeclareTyped(kIdCount, ControlKind::Edit, "桌数||Tables||<其它>", TypedRead_IntIn(1, 256)); }
  void OnInit() override {}
  int OnOk() override {
    shown = TypedBoxText_Peek::Text(Control(kIdCount));
    return 0;
  }
  static constexpr BoxId<Takes::Typed> kIdCount{1001};
  std::string shown;
};
