#pragma once
// The prompt shown to the director: Qt message boxes, the one-line question and the colour
// and font choosers over the window they belong to (Window_Owner).
#include "platform/prompt.h"

class QtPrompt : public Prompt {
 public:
  bool AskOkCancel(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  std::optional<ColorRef> ChooseColour(ColorRef initial) override;
  std::optional<Prompt_Font> ChooseFont(const Prompt_Font& initial) override;

 protected:
  // Asked only through Prompt_Asker; open to a test of the box's own check.
  std::optional<std::string> AskText(const std::string& text, const std::string& initial) override;
};
