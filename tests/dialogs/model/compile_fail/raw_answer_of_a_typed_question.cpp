// Must not build: a menu taking the answer of a typed question to read it its own way.
#include <string>

#include "core/typed_number.h"

int Rows(const TypedAsk& ask) {
  const std::optional<std::string> answer = ask.ask_text_("Rows", "", "8");
  return answer ? static_cast<int>(answer->size()) : 0;
}
