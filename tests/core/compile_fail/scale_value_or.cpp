// Must not build: a scale that does not read becomes a scale of its own.
#include <string>

#include "core/typed_number.h"

std::string Scale(const std::string& typed) { return TypedNumber_ToScale(typed).value_or("2=0~100"); }
