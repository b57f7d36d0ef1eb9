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

std::string Text_ReplaceAll(const std::string& text, const std::string& find, const std::string& replacement,
                            size_t start) {
  if (find.empty() || find == replacement) return text;
  // Built piece by piece so that long texts with many hits stay linear.
  std::string out = text.substr(0, start < text.size() ? start : text.size());
  size_t pos = out.size();
  for (size_t hit; (hit = text.find(find, pos)) != std::string::npos; pos = hit + find.size()) {
    out.append(text, pos, hit - pos);
    out += replacement;
  }
  if (pos < text.size()) out.append(text, pos, std::string::npos);
  return out;
}

void Text_NormalizeNewlines(std::string& text, const std::string& line_end, bool trim) {
  text = Text_ReplaceAll(text, "\r\n", "\n");
  text = Text_ReplaceAll(text, "\r", "\n");
  text = Text_ReplaceAll(text, "\n", line_end);
  if (trim)
    while (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
}

std::string Text_ToLower(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}
