#pragma once
// Message boxes and questions go through a prompt the caller hands down (the window's, or a
// test's script), so tests can answer them.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/typed_number.h"

class Prompt {
 public:
  virtual ~Prompt() = default;
  // OK/Cancel question with the question icon and Cancel as the default button.
  // True only for OK; closing the box counts as Cancel.
  virtual bool AskOkCancel(const std::string& text) = 0;
  // Yes/No question with No as the default button. True only for Yes.
  virtual bool AskYesNo(const std::string& text) = 0;
  // Plain message with an OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // One-line text input; nullopt on Cancel.
  virtual std::optional<std::string> AskText(const std::string& text, const std::string& initial) = 0;
};

// Stands where a window or dialog was given no prompt: each question and message is refused
// and reported through the rule report (`literal`, a bilingual text, filled with `who` and the
// call with its text), and gets its Cancel answer; nothing is shown.
class RefusingPrompt : public Prompt {
 public:
  RefusingPrompt(std::string literal, std::string who) : literal_(std::move(literal)), who_(std::move(who)) {}
  bool AskOkCancel(const std::string& text) override { return Report("AskOkCancel", text), false; }
  bool AskYesNo(const std::string& text) override { return Report("AskYesNo", text), false; }
  void ShowMessage(const std::string& text) override { Report("ShowMessage", text); }
  std::optional<std::string> AskText(const std::string& text, const std::string&) override {
    Report("AskText", text);
    return std::nullopt;
  }

 private:
  void Report(const char* call, const std::string& text) const;
  std::string literal_;
  std::string who_;
};

// The questions and messages of a menu or sheet command, asked of the prompt its caller hands
// down (the window's, or a test's): there is no default, so a command cannot reach around its
// window to a global prompt. Each passes the ask check first, scripted or not.
class Prompt_Hooks {
 public:
  explicit Prompt_Hooks(Prompt& prompt) : prompt_(&prompt) {}
  // `question` asks the one-line questions in place of the prompt (the desktop's text dialog).
  Prompt_Hooks(Prompt& prompt, TypedAsk::AskText question) : prompt_(&prompt), question_(std::move(question)) {}

  bool AskOkCancel(const std::string& text) const;
  bool AskYesNo(const std::string& text) const;
  void ShowMessage(const std::string& text) const;
  // The command's one-line questions, asked and read only through TypedValue_Ask with the
  // reader of what the question takes (TypedRead_FreeText for a name or a code): a command gets
  // the value read, never the answer to read its own way. Refusals go to ShowMessage.
  TypedAsk Asker() const;

 private:
  Prompt* prompt_;
  TypedAsk::AskText question_;
};

// Every prompt runs this first: false (and the violation reported, naming the call and its
// text) when the calling thread holds the match mutex; the prompt then gives its Cancel answer
// without showing anything.
bool Prompt_MayAsk(const char* call, const std::string& text);

// Answers from a script, in order, and records everything asked; an exhausted script
// answers with the defaults. It stands for the program's prompt while it lives (tests stand in
// for the start-up); a window tree or dialog asks it only when the test hands it down.
class ScriptedPrompt : public Prompt {
 public:
  struct Asked {
    enum Kind { OkCancel, YesNo, Message, Text } kind;
    std::string text;
  };

  ScriptedPrompt();  // installs itself
  ~ScriptedPrompt() override;  // puts back the prompt it replaced
  ScriptedPrompt(const ScriptedPrompt&) = delete;
  ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;

  void Answer(bool ok_or_yes) { answers_.push_back(ok_or_yes); }
  void AnswerText(std::optional<std::string> text) { texts_.push_back(std::move(text)); }
  const std::vector<Asked>& asked() const { return asked_; }

  bool AskOkCancel(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  std::optional<std::string> AskText(const std::string& text, const std::string& initial) override;

 private:
  bool NextAnswer();
  Prompt* previous_ = nullptr;
  std::deque<bool> answers_;
  std::deque<std::optional<std::string>> texts_;
  std::vector<Asked> asked_;
};
