#include "core/list_ops.h"

std::string StringList_PopFront(std::vector<std::string>& list) {
  if (list.empty()) return {};
  std::string first = std::move(list.front());
  list.erase(list.begin());
  return first;
}

int ScoreText_ColourKind(const std::string& text) {
  return text.find_first_of("#*") != std::string::npos ? 3 : 1;
}
