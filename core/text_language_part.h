#pragma once
// One language's part of a bilingual literal as a view into it, for work over many texts (a long
// log's) where a copy of each would cost more than the work.
#include <string_view>

// The part of "中文||English||<其它>" at `language`, as Text_SelectLanguage gives it: the whole
// text when that part is empty or missing.
inline std::string_view Text_LanguagePart(std::string_view literal, int language) {
  constexpr std::size_t npos = std::string_view::npos;
  // The next joiner (two bars) from `from`.
  const auto joiner = [literal](std::size_t from) {
    for (std::size_t at = literal.find('|', from); at != npos; at = literal.find('|', at + 1))
      if (at + 1 < literal.size() && literal[at + 1] == '|') return at;
    return npos;
  };
  std::size_t start = 0;
  for (int i = 0; i < language && start != npos; ++i) {
    start = joiner(start);
    if (start != npos) start += 2;
  }
  if (language < 0 || start == npos) return literal;
  const std::size_t end = joiner(start);
  const std::string_view part = literal.substr(start, end == npos ? end : end - start);
  return part.empty() ? literal : part;
}
