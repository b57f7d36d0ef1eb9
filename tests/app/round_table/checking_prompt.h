#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/owner_mutex.h"
#include "platform/prompt.h"
#include "tests/movements/round/table_dialog_fixture.h"

namespace table_dialog_test {

// Counts every question and message shown while `mutex` was held; keeps the messages and the
// initial texts of the text questions.
struct CheckingPrompt : ScriptedPrompt {
  explicit CheckingPrompt(std::mutex& m) : mutex(m) {}
  OwnerMutex& mutex;
  int busy = 0;
  std::vector<std::string> messages;
  std::vector<std::string> initials;
  void Check() { busy += MutexIsFree(mutex) ? 0 : 1; }
  bool AskOkCancel(const std::string& text) override { return Check(), ScriptedPrompt::AskOkCancel(text); }
  bool AskYesNo(const std::string& text) override { return Check(), ScriptedPrompt::AskYesNo(text); }
  void ShowMessage(const std::string& text) override {
    Check();
    messages.push_back(text);
    ScriptedPrompt::ShowMessage(text);
  }
  std::optional<std::string> AskText(const std::string& text, const std::string& initial) override {
    Check();
    initials.push_back(initial);
    return ScriptedPrompt::AskText(text, initial);
  }
};

}  // namespace table_dialog_test
