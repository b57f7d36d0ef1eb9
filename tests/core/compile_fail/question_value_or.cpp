// Must not build: a refused or cancelled question made 0.
#include <string>

#include "core/typed_number.h"

int Rows(const TypedAsk& ask) { return TypedValue_Ask(ask, TypedRead_Int(), "Rows", "", "8", 1, TypedKeeps::OldValue).value_or(0); }
