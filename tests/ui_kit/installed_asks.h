#pragma once
// Tests stand in for start-up: a root window given these asks the script the test installed
// last (ScriptedPrompt, ScriptedFileChooser), so a test may make its scripts after the window.
#include <optional>
#include <string>

#include "platform/program_asks.h"
#include "tests/support/as_typed.h"
#include "ui_kit/bridge_wnd_base.h"

class InstalledPrompt : public Prompt {
 public:
  bool AskOkCancel(const std::string& text) override { return Prompt_Current().AskOkCancel(text); }
  bool AskYesNo(const std::string& text) override { return Prompt_Current().AskYesNo(text); }
  void ShowMessage(const std::string& text) override { Prompt_Current().ShowMessage(text); }
  std::optional<ColorRef> ChooseColour(ColorRef initial) override { return Prompt_Current().ChooseColour(initial); }
  std::optional<Prompt_Font> ChooseFont(const Prompt_Font& initial) override {
    return Prompt_Current().ChooseFont(initial);
  }

 private:
  std::optional<std::string> AskText(const std::string& text, const std::string& initial) override {
    return AsTyped_Ask(Prompt_Asker(Prompt_Current()), text, initial);
  }
};

class InstalledFileChooser : public FileChooser {
 public:
  std::optional<std::string> OpenPath(const std::string& filter, const std::string& extension,
                                      const std::string& initial_name) override {
    return FileChooser_Current().OpenPath(filter, extension, initial_name);
  }
  std::optional<std::string> SavePath(const std::string& filter, const std::string& extension,
                                      const std::string& initial_name, bool ask_overwrite = true) override {
    return FileChooser_Current().SavePath(filter, extension, initial_name, ask_overwrite);
  }
  std::string ClipboardText() override { return FileChooser_Current().ClipboardText(); }
};

// The prompt and file chooser that ask the test's installed scripts, for a constructor that
// takes them as start-up hands them over.
inline Prompt& InstalledAsks_Prompt() {
  static InstalledPrompt prompt;
  return prompt;
}
inline FileChooser& InstalledAsks_Files() {
  static InstalledFileChooser files;
  return files;
}

// Gives the root the test's installed prompt and file chooser, as start-up gives the program's.
inline void GiveInstalledAsks(BridgeWnd_base& root) {
  root.SetWindowPrompt(&InstalledAsks_Prompt());
  root.SetWindowFiles(&InstalledAsks_Files());
}
