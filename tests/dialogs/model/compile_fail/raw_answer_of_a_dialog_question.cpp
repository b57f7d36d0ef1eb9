// Must not build: a dialog asking its prompt for raw text to read it its own way.
#include "dialogs/model/dialog_model.h"
#include "platform/prompt.h"

class ListDialog : public DialogModel {
 public:
  void OnInit() override {}
  int OnOk() override {
    const std::optional<std::string> answer = DialogPrompt().AskText("Entries", "1~8");
    return answer ? static_cast<int>(answer->size()) : 0;
  }
};
