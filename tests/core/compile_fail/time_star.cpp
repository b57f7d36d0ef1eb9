// Must not build: a time taken out without its refusal.
#include <string>

#include "core/typed_number.h"

int Hour(const std::string& typed) { return (*TypedNumber_ToTime(typed)).hour + TypedNumber_ToTime(typed)->minute; }
