/*
 * Passes questions and messages to a prompt, and refuses them while the calling thread holds the
 * match mutex. Prompt_Hooks and the typed asker run Prompt_MayAsk before they call a prompt, and
 * the default and scripted prompts run it again themselves, so a direct call to those is covered
 * too. A refused question gets its Cancel answer. The installed prompt is an unowned pointer
 * swapped by Prompt_Install, and ScriptedPrompt occupies it for its own lifetime.
 */
#include "platform/prompt.h"

#include <cstdio>
#include <iostream>

#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "platform/program_asks.h"

namespace {

class DefaultPrompt : public Prompt {
 public:
  bool AskOkCancel(const std::string& text) override {
    Note("AskOkCancel", text);
    return false;
  }
  bool AskYesNo(const std::string& text) override {
    Note("AskYesNo", text);
    return false;
  }
  void ShowMessage(const std::string& text) override { Note("ShowMessage", text); }
  std::optional<ColorRef> ChooseColour(ColorRef initial) override {
    Note("ChooseColour", Prompt_ColourText(initial));
    return std::nullopt;
  }
  std::optional<Prompt_Font> ChooseFont(const Prompt_Font& initial) override {
    Note("ChooseFont", Prompt_FontText(initial));
    return std::nullopt;
  }

 private:
  // Private as in the base class; Prompt_Asker, a friend of Prompt, still reaches it through the
  // virtual call.
  std::optional<std::string> AskText(const std::string& text, const std::string&) override {
    Note("AskText", text);
    return std::nullopt;
  }
  static void Note(const char* call, const std::string& text) {
    // The check decides only whether the text is written; the callers above return the same Cancel
    // answer either way.
    if (Prompt_MayAsk(call, text)) std::cerr << text << "\n";
  }
};

DefaultPrompt default_prompt;
Prompt* current_prompt = nullptr;

}  // namespace

std::string Prompt_ColourText(ColorRef colour) {
  // Eight bytes hold the seven characters of a text such as "#FF8000" and the terminator.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", Color_Red(colour), Color_Green(colour), Color_Blue(colour));
  return text;
}

std::string Prompt_FontText(const Prompt_Font& font) { return font.bold ? font.face + ", bold" : font.face; }

// The check gets the call spelled out, as in AskYesNo("Delete?"), so that a report can name the
// question.
bool Prompt_MayAsk(const char* call, const std::string& text) {
  return OwnerMutex_MayAsk(std::string(call) + "(\"" + text + "\")");
}

void RefusingPrompt::Report(const char* call, const std::string& text) const {
  OwnerMutex_Report(Text_FillBoth(literal_, {who_, std::string(call) + "(\"" + text + "\")"}));
}

Prompt& Prompt_Current() { return current_prompt != nullptr ? *current_prompt : default_prompt; }

Prompt* Prompt_Install(Prompt* prompt) {
  Prompt* previous = current_prompt;
  current_prompt = prompt;
  return previous;
}

bool Prompt_Hooks::AskOkCancel(const std::string& text) const {
  // The short circuit matters: a refused question gives false without reaching the prompt.
  return Prompt_MayAsk("AskOkCancel", text) && prompt_->AskOkCancel(text);
}

bool Prompt_Hooks::AskYesNo(const std::string& text) const {
  return Prompt_MayAsk("AskYesNo", text) && prompt_->AskYesNo(text);
}

void Prompt_Hooks::ShowMessage(const std::string& text) const {
  if (Prompt_MayAsk("ShowMessage", text)) prompt_->ShowMessage(text);
}

// The returned functions keep a pointer to the prompt, so the prompt must outlive them; `joint` is
// copied.
TypedAsk Prompt_Asker(Prompt& prompt, const std::string& joint) {
  Prompt* asked = &prompt;
  return {[asked, joint](const std::string& caption, const std::string& note, const std::string& initial) {
            // With the default joint, caption "Name" and note "Required" become "Name\nRequired";
            // without a note no trailing joint is left.
            const std::string text = note.empty() ? caption : caption + joint + note;
            // The empty optional is spelled with its full type because both returns of the lambda
            // must deduce the same type; a bare std::nullopt would not compile.
            if (!Prompt_MayAsk("AskText", text)) return std::optional<std::string>();
            return asked->AskText(text, initial);
          },
          [asked](const std::string& text) {
            if (Prompt_MayAsk("ShowMessage", text)) asked->ShowMessage(text);
          }};
}

TypedAsk Prompt_Hooks::Asker() const {
  TypedAsk asker = Prompt_Asker(*prompt_);
  // A question supplied by the caller replaces only the asking half. Its message half is swapped
  // for the prompt's, on a copy, so question_ stays as it was given.
  if (!question_) return asker;
  TypedAsk question = *question_;
  question.show_message = std::move(asker.show_message);
  return question;
}

ScriptedPrompt::ScriptedPrompt() : previous_(Prompt_Install(this)) {}

// Puts back whatever was installed at construction, so nested scripts must be destroyed in reverse
// order.
ScriptedPrompt::~ScriptedPrompt() { Prompt_Install(previous_); }

bool ScriptedPrompt::NextAnswer() {
  if (answers_.empty()) return false;
  const bool answer = answers_.front();
  answers_.pop_front();
  return answer;
}

// A question refused for a held match mutex is still recorded (so a test sees what was asked)
// but takes no scripted answer: the caller gets the Cancel answer, as in the program.
bool ScriptedPrompt::AskOkCancel(const std::string& text) {
  asked_.push_back({Asked::OkCancel, text});
  // NextAnswer() stands on the right so that a refused question does not use up an answer meant
  // for a later one.
  return Prompt_MayAsk("AskOkCancel", text) && NextAnswer();
}

bool ScriptedPrompt::AskYesNo(const std::string& text) {
  asked_.push_back({Asked::YesNo, text});
  return Prompt_MayAsk("AskYesNo", text) && NextAnswer();
}

// There is no answer to withhold, so the check runs only for its report and its result is dropped.
void ScriptedPrompt::ShowMessage(const std::string& text) {
  asked_.push_back({Asked::Message, text});
  (void)Prompt_MayAsk("ShowMessage", text);
}

std::optional<std::string> ScriptedPrompt::AskText(const std::string& text, const std::string&) {
  asked_.push_back({Asked::Text, text});
  if (!Prompt_MayAsk("AskText", text)) return std::nullopt;
  // An exhausted script and a scripted nullopt look the same to the caller, but the latter is used
  // up.
  if (texts_.empty()) return std::nullopt;
  auto answer = std::move(texts_.front());
  texts_.pop_front();
  return answer;
}

std::optional<ColorRef> ScriptedPrompt::ChooseColour(ColorRef initial) {
  const std::string text = Prompt_ColourText(initial);
  asked_.push_back({Asked::Colour, text});
  // The ask check comes before the test for an empty script, so a violation is reported even when
  // no colours are left.
  if (!Prompt_MayAsk("ChooseColour", text) || colours_.empty()) return std::nullopt;
  const std::optional<ColorRef> answer = colours_.front();
  colours_.pop_front();
  return answer;
}

std::optional<Prompt_Font> ScriptedPrompt::ChooseFont(const Prompt_Font& initial) {
  const std::string text = Prompt_FontText(initial);
  asked_.push_back({Asked::Font, text});
  if (!Prompt_MayAsk("ChooseFont", text) || fonts_.empty()) return std::nullopt;
  // Moved out before pop_front(), which destroys the queued element.
  std::optional<Prompt_Font> answer = std::move(fonts_.front());
  fonts_.pop_front();
  return answer;
}
