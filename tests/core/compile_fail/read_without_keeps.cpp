// Must not build: a typed value read and refused without saying whether a stored value is kept.
#include <functional>
#include <string>

#include "core/typed_number.h"

bool Rows(const std::function<void(const std::string&)>& show, const std::string& typed, int& rows) {
  return TypedValue_Read(show, TypedRead_IntIn(1, 99), "Rows", typed, 1).Into(rows);
}
