// Must not build: a menu command asking for raw text to read it its own way.
#include "platform/prompt.h"

int Tables(const Prompt_Hooks& prompt) {
  const std::optional<std::string> answer = prompt.AskText("Tables", "8");
  return answer ? static_cast<int>(answer->size()) : 0;
}
