// Must not build: the answer put into a box already holding a fallback, whether it read left unasked.
#include <string>

#include "core/typed_number.h"

int Rows(const std::string& typed) {
  int rows = 8;
  TypedNumber_ToInt(typed).Into(rows);
  return rows;
}
