// Builds: a typed reader's answer taken only with both of its ways out, the value and the refusal.
#include <string>
#include <vector>

#include "core/typed_number.h"

int Rows(const std::string& typed, int old_rows) {
  return TypedNumber_ToInt(typed).Either([](int rows) { return rows; }, [&] { return old_rows; });
}

bool Boards(const std::string& typed, std::vector<int>& boards) {
  return TypedNumber_ToList(typed, false).Into(boards);
}

bool Scale(const std::string& typed, std::string& scale) {
  const auto read = TypedNumber_ToScale(typed);
  return read.Either([&](const std::string& plain) { scale = plain; return true; }, [] { return false; });
}

int Asked(const TypedAsk& ask, int old_rows) {
  return TypedValue_Ask(ask, TypedRead_IntIn(1, 99), "Rows", "", "8", 1, TypedKeeps::OldValue)
      .Either([](int rows) { return rows; }, [&] { return old_rows; });
}
