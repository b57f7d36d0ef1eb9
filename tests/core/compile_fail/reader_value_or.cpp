// Must not build: a typed reader's own function run and its nothing made 0.
#include <string>

#include "core/typed_number.h"

int Rows(const std::string& typed) {
  std::string fault;
  return TypedRead_Int().read(typed, fault).value_or(0);
}
