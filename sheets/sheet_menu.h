#pragma once
// What the sheet windows ask of the desktop that owns them beyond the root services. Their
// window menus are the shared table and A4 menus of the big-screen publishing; the own items
// of a sheet class start at SheetMenu_FirstClassItem.
#include <optional>
#include <string>

#include "core/typed_number.h"
#include "platform/prompt.h"

class ScreenPublish_Services;

// Items of a class's own menu start here.
inline constexpr int SheetMenu_FirstClassItem = 2002;

class Sheet_DesktopServices {
 public:
  virtual ~Sheet_DesktopServices() = default;
  // What the shared window menu prints, publishes and closes through; nullptr when the
  // desktop has none.
  virtual ScreenPublish_Services* SheetPublishServices() = 0;
  // The desktop's prompt: the sheets' messages and questions.
  virtual Prompt& SheetPrompt() = 0;

  // Its one-line questions, asked and read only through TypedValue_Ask with the reader of what
  // the question takes (TypedRead_FreeText for a title or a name): a sheet gets the value read,
  // never the answer to read its own way. A refusal is shown as the sheet's other messages are.
  TypedAsk Asker() {
    return {[this](const std::string& caption, const std::string& note, const std::string& initial) {
              return AskSheetText(caption, note, initial);
            },
            [this](const std::string& text) { SheetPrompt().ShowMessage(text); }};
  }

 private:
  // The desktop's one-line question, the answer as typed; nullopt on Cancel.
  virtual std::optional<std::string> AskSheetText(const std::string& caption, const std::string& prompt,
                                                  const std::string& initial) = 0;
};
