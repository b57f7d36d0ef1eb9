// Must not build: the answer asked whether it read, then taken out by value().
#include <string>

#include "core/typed_number.h"

int Rows(const std::string& typed) {
  const auto v = TypedNumber_ToIntIn(typed, 0, 100);
  return v.has_value() ? v.value() : 0;
}
