// Must not build: window code asking the desktop's prompt for raw text to read it its own way.
#include "dialogs/setup_dialogs.h"

int Rows(DialogsPrompt& prompt) {
  const std::optional<std::string> answer = prompt.AskText("Rows", "8");
  return answer ? static_cast<int>(answer->size()) : 0;
}
