// Must not build: a dialog reaching around to the prompt its runner gave.
#include "dialogs/model/dialog_model.h"
#include "platform/prompt.h"

class ListDialog : public DialogModel {
 public:
  void OnInit() override {}
  int OnOk() override {
    const std::optional<std::string> answer = GivenPrompt()->AskText("Entries", "1~8");
    return answer ? static_cast<int>(answer->size()) : 0;
  }
};
