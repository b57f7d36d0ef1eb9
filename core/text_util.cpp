#include "core/text_util.h"

std::string Text_TakeToken(std::string& text, const std::string& delimiter) {
  const auto pos = text.find(delimiter);
  if (pos == std::string::npos) {
    std::string piece;
    piece.swap(text);
    return piece;
  }
  std::string piece = text.substr(0, pos);
  text.erase(0, pos + delimiter.size());
  return piece;
}

std::string Text_GetPart(const std::string& text, int index, const std::string& delimiter) {
  if (index < 0) return {};
  std::string rest = text;
  for (int i = 0; !rest.empty(); ++i) {
    std::string piece = Text_TakeToken(rest, delimiter);
    if (i == index) return piece;
  }
  return {};
}
