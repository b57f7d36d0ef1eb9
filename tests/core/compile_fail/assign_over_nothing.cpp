// Must not build: a number given over the nothing of a text that does not read.
#include <string>

#include "core/typed_number.h"

void Rows(const std::string& typed) {
  auto v = TypedNumber_ToInt(typed);
  v = 0;
}
