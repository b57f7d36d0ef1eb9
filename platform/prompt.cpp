#include "platform/prompt.h"

#include <iostream>

namespace {

class DefaultPrompt : public Prompt {
 public:
  bool AskOkCancel(const std::string& text) override { return Note(text), false; }
  bool AskYesNo(const std::string& text) override { return Note(text), false; }
  void ShowMessage(const std::string& text) override { Note(text); }
  std::optional<std::string> AskText(const std::string& text, const std::string&) override {
    Note(text);
    return std::nullopt;
  }

 private:
  static void Note(const std::string& text) { std::cerr << text << "\n"; }
};

DefaultPrompt default_prompt;
Prompt* current_prompt = nullptr;

}  // namespace

Prompt& Prompt_Current() { return current_prompt != nullptr ? *current_prompt : default_prompt; }

Prompt* Prompt_Install(Prompt* prompt) {
  Prompt* previous = current_prompt;
  current_prompt = prompt;
  return previous;
}

ScriptedPrompt::ScriptedPrompt() : previous_(Prompt_Install(this)) {}

ScriptedPrompt::~ScriptedPrompt() { Prompt_Install(previous_); }

bool ScriptedPrompt::NextAnswer() {
  if (answers_.empty()) return false;
  const bool answer = answers_.front();
  answers_.pop_front();
  return answer;
}

bool ScriptedPrompt::AskOkCancel(const std::string& text) {
  asked_.push_back({Asked::OkCancel, text});
  return NextAnswer();
}

bool ScriptedPrompt::AskYesNo(const std::string& text) {
  asked_.push_back({Asked::YesNo, text});
  return NextAnswer();
}

void ScriptedPrompt::ShowMessage(const std::string& text) { asked_.push_back({Asked::Message, text}); }

std::optional<std::string> ScriptedPrompt::AskText(const std::string& text, const std::string&) {
  asked_.push_back({Asked::Text, text});
  if (texts_.empty()) return std::nullopt;
  auto answer = std::move(texts_.front());
  texts_.pop_front();
  return answer;
}
