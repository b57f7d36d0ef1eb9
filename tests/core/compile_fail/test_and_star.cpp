// Must not build: the answer tested and taken out, its nothing made 0.
#include <string>

#include "core/typed_number.h"

int Rows(const std::string& typed) {
  auto v = TypedNumber_ToInt(typed);
  return v ? *v : 0;
}
