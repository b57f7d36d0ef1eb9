#pragma once
// Message boxes and questions go through a prompt the caller hands down (the window's, or a
// test's script), so tests can answer them.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/colour_ref.h"
#include "core/typed_number.h"

// A font as the font chooser offers and answers it: the face, and whether it is bold.
struct Prompt_Font {
  std::string face;
  bool bold = false;
  bool operator==(const Prompt_Font&) const = default;
};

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
  // The colour chooser, opened on `initial`; nullopt on Cancel.
  virtual std::optional<ColorRef> ChooseColour(ColorRef initial) = 0;
  // The font chooser (screen fonts), opened on `initial`: the chosen face and whether it is
  // bold; nullopt on Cancel.
  virtual std::optional<Prompt_Font> ChooseFont(const Prompt_Font& initial) = 0;

 private:
  // One-line text input; nullopt on Cancel. Asked only as a typed question (Prompt_Asker), so
  // whoever holds a prompt gets the value read, never the answer to read its own way.
  virtual std::optional<std::string> AskText(const std::string& text, const std::string& initial) = 0;
  friend TypedAsk Prompt_Asker(Prompt& prompt, const std::string& joint);
};

// The prompt's one-line question as a typed question, asked and read only through
// TypedValue_Ask: the caption and its note joined by `joint` into the prompt's text, each question
// passing the ask check first; refusals are shown as the prompt's messages.
TypedAsk Prompt_Asker(Prompt& prompt, const std::string& joint = "\n");

// How the ask check, a report and a script name what a chooser was opened on: a colour as
// "#RRGGBB", a font as its face with ", bold" when it is bold.
std::string Prompt_ColourText(ColorRef colour);
std::string Prompt_FontText(const Prompt_Font& font);

// Stands where a window or dialog was given no prompt: each question and message is refused
// and reported through the rule report (`literal`, a bilingual text, filled with `who` and the
// call with its text), and gets its Cancel answer; nothing is shown.
class RefusingPrompt : public Prompt {
 public:
  RefusingPrompt(std::string literal, std::string who) : literal_(std::move(literal)), who_(std::move(who)) {}
  bool AskOkCancel(const std::string& text) override { return Report("AskOkCancel", text), false; }
  bool AskYesNo(const std::string& text) override { return Report("AskYesNo", text), false; }
  void ShowMessage(const std::string& text) override { Report("ShowMessage", text); }
  std::optional<ColorRef> ChooseColour(ColorRef initial) override {
    return Report("ChooseColour", Prompt_ColourText(initial)), std::nullopt;
  }
  std::optional<Prompt_Font> ChooseFont(const Prompt_Font& initial) override {
    return Report("ChooseFont", Prompt_FontText(initial)), std::nullopt;
  }

 private:
  std::optional<std::string> AskText(const std::string& text, const std::string&) override {
    Report("AskText", text);
    return std::nullopt;
  }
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
  // `question`, when given, asks the one-line questions in place of the prompt (the desktop's
  // text dialog); its refusals are still the prompt's messages.
  Prompt_Hooks(Prompt& prompt, std::optional<TypedAsk> question) : prompt_(&prompt), question_(std::move(question)) {}

  bool AskOkCancel(const std::string& text) const;
  bool AskYesNo(const std::string& text) const;
  void ShowMessage(const std::string& text) const;
  // The command's one-line questions, asked and read only through TypedValue_Ask with the
  // reader of what the question takes (TypedRead_FreeText for a name or a code): a command gets
  // the value read, never the answer to read its own way. Refusals go to ShowMessage.
  TypedAsk Asker() const;

 private:
  Prompt* prompt_;
  std::optional<TypedAsk> question_;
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
  // `text` is the question or message; for a chooser, what it was opened on
  // (Prompt_ColourText, Prompt_FontText).
  struct Asked {
    enum Kind { OkCancel, YesNo, Message, Text, Colour, Font } kind;
    std::string text;
  };

  ScriptedPrompt();  // installs itself
  ~ScriptedPrompt() override;  // puts back the prompt it replaced
  ScriptedPrompt(const ScriptedPrompt&) = delete;
  ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;

  void Answer(bool ok_or_yes) { answers_.push_back(ok_or_yes); }
  void AnswerText(std::optional<std::string> text) { texts_.push_back(std::move(text)); }
  void AnswerColour(std::optional<ColorRef> colour) { colours_.push_back(colour); }
  void AnswerFont(std::optional<Prompt_Font> font) { fonts_.push_back(std::move(font)); }
  const std::vector<Asked>& asked() const { return asked_; }

  bool AskOkCancel(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  std::optional<ColorRef> ChooseColour(ColorRef initial) override;
  std::optional<Prompt_Font> ChooseFont(const Prompt_Font& initial) override;

 protected:
  // Open to a test's prompt built over the script, asked like any prompt through Prompt_Asker.
  std::optional<std::string> AskText(const std::string& text, const std::string& initial) override;

 private:
  bool NextAnswer();
  Prompt* previous_ = nullptr;
  std::deque<bool> answers_;
  std::deque<std::optional<std::string>> texts_;
  std::deque<std::optional<ColorRef>> colours_;
  std::deque<std::optional<Prompt_Font>> fonts_;
  std::vector<Asked> asked_;
};
