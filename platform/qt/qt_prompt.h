#pragma once
// The prompt shown to the director: Qt message boxes over the active window.
#include "platform/prompt.h"

class QtPrompt : public Prompt {
 public:
  bool AskOkCancel(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  std::optional<std::string> AskText(const std::string& text, const std::string& initial) override;
};
