// Must not build: a refused box's nothing made a number, the refusal shown and the box read anyway.
#include "dialogs/model/dialog_model.h"

class CountDialog : public DialogModel {
 public:
  CountDialog() { DeclareTyped(kIdCount, ControlKind::Edit, "桌数||Tables||<其它>", TypedRead_IntIn(1, 256)); }
  void OnInit() override {}
  int OnOk() override {
    tables = TypedInt(kIdCount).value_or(8);
    const auto boards = TypedList(kIdBoards);
    if (boards) count = boards->size();
    return 0;
  }
  static constexpr BoxId<Takes::Typed> kIdCount{1001};
  static constexpr BoxId<Takes::Typed> kIdBoards{1002};
  int tables = 0;
  size_t count = 0;
};
