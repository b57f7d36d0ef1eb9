#pragma once
// The prompt shown to the director: Qt message boxes over the active window.
#include "platform/prompt.h"

class QtPrompt : public Prompt {
 public:
  bool AskOkCancel(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  void ShowMessage(const std::string& text) override;

 protected:
  // Asked only through Prompt_Asker; open to a test of the box's own check.
  std::optional<std::string> AskText(const std::string& text, const std::string& initial) override;
};
