// Must not build: a list that does not read becomes the list {0}.
#include <string>
#include <vector>

#include "core/typed_number.h"

std::vector<int> Boards(const std::string& typed) { return TypedNumber_ToList(typed, false).value_or(std::vector<int>{0}); }
