// Must not build: a question that does not say whether its refusal keeps a stored value.
#include <string>
#include <vector>

#include "core/typed_number.h"

bool Boards(const TypedAsk& ask, std::vector<int>& boards) {
  return TypedValue_Ask(ask, TypedRead_List(true), "Boards", "", "1~8", 1).Into(boards);
}
