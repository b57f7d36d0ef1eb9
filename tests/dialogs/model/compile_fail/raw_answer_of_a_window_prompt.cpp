// Must not build: window code asking the prompt it holds for raw text to read it its own way.
#include "platform/prompt.h"

int Tables(Prompt& prompt) {
  const std::optional<std::string> answer = prompt.AskText("Tables", "8");
  return answer ? static_cast<int>(answer->size()) : 0;
}
