#pragma once
// Every page of a printed PDF read back as the club reads it: each word with its box
// (pdftotext -bbox), page by page, and the checks a multi-page print must pass: every page the
// size of the first, and every text that the first page also carries drawn at a size the first
// page gives it.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pdf_pages {

struct Word {
  std::string text;
  double left = 0, top = 0, right = 0, bottom = 0;  // points, from the page's top left
  double Height() const { return bottom - top; }
};

struct Page {
  double width = 0, height = 0;  // points
  std::vector<Word> words;
};

inline std::string Run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer{};
  for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

inline double Attribute(const std::string& tag, const std::string& name) {
  const size_t at = tag.find(" " + name + "=\"");
  if (at == std::string::npos) return 0;
  return std::atof(tag.c_str() + at + name.size() + 3);
}

inline std::string Unescaped(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [from, to] : entities)
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
      text.replace(at, std::string(from).size(), to);
  return text;
}

// Every page of the PDF, in order; empty when it cannot be read.
inline std::vector<Page> Read(const std::string& pdf) {
  const std::string html = Run("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
  std::vector<Page> pages;
  for (size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
    const size_t end = html.find('>', at);
    if (end == std::string::npos) break;
    const std::string tag = html.substr(at, end - at + 1);
    if (tag.rfind("<page ", 0) == 0) {
      pages.push_back({Attribute(tag, "width"), Attribute(tag, "height"), {}});
    } else if (tag.rfind("<word ", 0) == 0 && !pages.empty()) {
      const size_t close = html.find("</word>", end);
      if (close == std::string::npos) break;
      pages.back().words.push_back({Unescaped(html.substr(end + 1, close - end - 1)), Attribute(tag, "xMin"),
                                    Attribute(tag, "yMin"), Attribute(tag, "xMax"), Attribute(tag, "yMax")});
      at = close;
    }
  }
  return pages;
}

inline std::string Points(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f pt", value);
  return text;
}

// A word that says what it is wherever it stands (a heading, a label, a name), not a lone
// figure that one page draws as a card's table number and another as a cell.
inline bool Telling(const std::string& text) {
  int letters = 0;
  for (const unsigned char c : text)
    if (c >= 0x80 || std::isalpha(c)) ++letters;
  return letters >= 2;
}

// Apart by more than a rounding of the PDF's boxes.
inline bool OtherSize(double a, double b) { return std::fabs(a - b) > std::max(0.4, 0.03 * std::max(a, b)); }

// The faults of a printed document: a page of another size than the first; a page without a
// word when the first has words; a word of the first page drawn on a later page only at sizes
// the first page never gives it (each page drawn smaller than the one before, a header shrunk).
inline std::vector<std::string> SizeFaults(const std::vector<Page>& pages, const std::set<std::string>& own = {}) {
  std::vector<std::string> faults;
  if (pages.empty()) return {"no page could be read"};
  // The words every page carries (the header and footer, the title, the column headings): a
  // word of the first page alone may stand on a later page in another part at a size of its
  // own ("Bridge" of a club's name in a row, of the closing note under the last table).
  std::map<std::string, std::vector<double>> first_sizes;
  // `own`: the club's own words (of a long name), which the closing note may also hold.
  for (const Word& word : pages[0].words)
    if (Telling(word.text) && own.count(word.text) == 0) first_sizes[word.text].push_back(word.Height());
  for (size_t p = 1; p < pages.size(); ++p) {
    std::set<std::string> on_page;
    for (const Word& word : pages[p].words) on_page.insert(word.text);
    std::erase_if(first_sizes, [&](const auto& entry) { return on_page.count(entry.first) == 0; });
  }
  for (size_t p = 1; p < pages.size(); ++p) {
    const Page& page = pages[p];
    const std::string where = "page " + std::to_string(p + 1) + "/" + std::to_string(pages.size());
    if (OtherSize(page.width, pages[0].width) || OtherSize(page.height, pages[0].height))
      faults.push_back(where + " is " + Points(page.width) + " x " + Points(page.height) + ", page 1 " +
                       Points(pages[0].width) + " x " + Points(pages[0].height));
    if (page.words.empty() && !pages[0].words.empty()) faults.push_back(where + " is blank");
    // A word may stand elsewhere on a later page at a size of its own (a closing note under the
    // last table); it is a fault when none of its places on the page keeps a size of page 1.
    std::map<std::string, std::pair<bool, double>> kept;  // by text: a size of page 1 kept, a size seen
    for (const Word& word : page.words) {
      const auto sizes = first_sizes.find(word.text);
      if (sizes == first_sizes.end()) continue;
      auto& [same, seen] = kept.try_emplace(word.text, false, word.Height()).first->second;
      for (const double size : sizes->second) same = same || !OtherSize(size, word.Height());
    }
    for (const auto& [text, found] : kept)
      if (!found.first)
        faults.push_back(where + ": \"" + text + "\" is " + Points(found.second) + " high, on page 1 " +
                         Points(first_sizes[text].front()));
  }
  return faults;
}

// A figure alone ("150", "-1", "3.51", "0"), not a word.
inline bool IsFigure(const std::string& text) {
  size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  bool digit = false;
  for (; i < text.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      digit = true;
    } else if (text[i] != '.' && text[i] != '%') {
      return false;
    }
  }
  return digit;
}

// The figures of a page in runs whose middles (`middle` of each) stand within a point of the
// next: one under the other in a column, or side by side on a row's line.
template <class Middle>
std::vector<std::vector<const Word*>> FigureRuns(const Page& page, Middle middle) {
  std::vector<const Word*> figures;
  for (const Word& word : page.words)
    if (IsFigure(word.text)) figures.push_back(&word);
  std::sort(figures.begin(), figures.end(), [&](const Word* a, const Word* b) { return middle(a) < middle(b); });
  std::vector<std::vector<const Word*>> runs;
  for (size_t k = 0; k < figures.size(); ++k) {
    if (k == 0 || middle(figures[k]) - middle(figures[k - 1]) >= 1.0) runs.emplace_back();
    runs.back().push_back(figures[k]);
  }
  return runs;
}

// The highest of a run, and the lowest at half its height at least: a figure less than half as
// high is another kind of text that happens to stand with the run (a deal diagram's, a note's).
inline std::pair<const Word*, const Word*> HighestAndLowest(const std::vector<const Word*>& run) {
  const Word* high = run.front();
  for (const Word* word : run)
    if (word->Height() > high->Height()) high = word;
  const Word* low = high;
  for (const Word* word : run)
    if (word->Height() < low->Height() && word->Height() * 2 >= high->Height()) low = word;
  return {high, low};
}

// The figures of a run one under the other in parts: a part ends where the next stands further
// below than four of its heights (a title's "1" over a table's column is none of the column's).
inline std::vector<std::vector<const Word*>> ColumnParts(std::vector<const Word*> run) {
  std::sort(run.begin(), run.end(), [](const Word* a, const Word* b) { return a->top < b->top; });
  std::vector<std::vector<const Word*>> parts;
  for (size_t k = 0; k < run.size(); ++k) {
    if (k == 0 || run[k]->top - run[k - 1]->bottom > 4 * std::max(run[k]->Height(), run[k - 1]->Height()))
      parts.emplace_back();
    parts.back().push_back(run[k]);
  }
  return parts;
}

// The figures of one column of a table (centred in cells of one column, so their middles stand
// one under the other) drawn at more than one size, page by page: "150" smaller than the "50"
// above it.
inline std::vector<std::string> FigureColumnFaults(const std::vector<Page>& pages) {
  std::vector<std::string> faults;
  for (size_t p = 0; p < pages.size(); ++p)
    for (const auto& whole : FigureRuns(pages[p], [](const Word* w) { return (w->left + w->right) / 2; }))
      for (const auto& run : ColumnParts(whole)) {
        if (run.size() < 3) continue;  // a column, not two figures that happen to stand one under the other
        const auto [high, low] = HighestAndLowest(run);
        if (OtherSize(low->Height(), high->Height()))
          faults.push_back("page " + std::to_string(p + 1) + ": \"" + low->text + "\" is " + Points(low->Height()) +
                           " high under \"" + high->text + "\" at " + Points(high->Height()) + " in one column");
      }
  return faults;
}

// The figures of one row of a table (their middles on one line) drawn at more than one size,
// page by page: a carry-over "150" drawn smaller than the "94" beside it.
inline std::vector<std::string> FigureRowFaults(const std::vector<Page>& pages) {
  std::vector<std::string> faults;
  for (size_t p = 0; p < pages.size(); ++p)
    for (const auto& run : FigureRuns(pages[p], [](const Word* w) { return (w->top + w->bottom) / 2; })) {
      const auto [high, low] = HighestAndLowest(run);
      if (OtherSize(low->Height(), high->Height()))
        faults.push_back("page " + std::to_string(p + 1) + ": \"" + low->text + "\" is " + Points(low->Height()) +
                         " high beside \"" + high->text + "\" at " + Points(high->Height()) + " in one row");
    }
  return faults;
}

// A figure whose middle is not on its row's line: the words beside it on the left (its row's
// name or figures) stand with their middles higher or lower by more than a fifth of their height.
inline std::vector<std::string> OffTheLineFaults(const std::vector<Page>& pages, const std::string& figure) {
  std::vector<std::string> faults;
  for (size_t p = 0; p < pages.size(); ++p)
    for (const Word& word : pages[p].words) {
      if (word.text != figure) continue;
      const Word* beside = nullptr;
      for (const Word& other : pages[p].words)
        if (&other != &word && other.right <= word.left && other.bottom > word.top && other.top < word.bottom &&
            (beside == nullptr || other.right > beside->right))
          beside = &other;
      if (beside == nullptr) continue;
      const double off = (word.top + word.bottom) / 2 - (beside->top + beside->bottom) / 2;
      if (std::fabs(off) > beside->Height() / 5)
        faults.push_back("page " + std::to_string(p + 1) + ": \"" + figure + "\" stands " + Points(off) +
                         (off > 0 ? " below" : " above") + " the line of \"" + beside->text + "\" beside it");
    }
  return faults;
}

// The faults of a sheet's names, over all its pages: the names of one kind (`ordinary`, every
// team's "12.Team") at more than one size; a word of one of `long_names` (a long name broken as
// it may be) below 70 % of them; two words over each other.
template <class Ordinary>
std::vector<std::string> NameFaults(const std::vector<Page>& pages, Ordinary ordinary,
                                    const std::vector<std::string>& long_names) {
  std::vector<std::string> faults;
  const Word* small = nullptr;
  const Word* large = nullptr;
  std::vector<double> sizes;
  for (const Page& page : pages)
    for (const Word& word : page.words)
      if (ordinary(word.text)) {
        sizes.push_back(word.Height());
        if (small == nullptr || word.Height() < small->Height()) small = &word;
        if (large == nullptr || word.Height() > large->Height()) large = &word;
      }
  if (sizes.empty()) return faults;
  if (OtherSize(small->Height(), large->Height()))
    faults.push_back("\"" + small->text + "\" at " + Points(small->Height()) + ", \"" + large->text + "\" at " +
                     Points(large->Height()));
  std::sort(sizes.begin(), sizes.end());
  const double usual = sizes[sizes.size() / 2];
  // A piece of the long name: the number before it ("1.") left out; a whole word of an English
  // name ("Northern", never the "North" of a deal's dealer), two Chinese characters or more.
  const auto of_long_name = [&long_names](const std::string& text) {
    const size_t dot = text.find('.');
    const std::string piece = dot == std::string::npos ? text : text.substr(dot + 1);
    return std::any_of(long_names.begin(), long_names.end(), [&piece](const std::string& long_name) {
      if (long_name.empty() || !Telling(piece) || long_name.find(piece) == std::string::npos) return false;
      if (static_cast<unsigned char>(piece[0]) >= 0x80) return piece.size() >= 6;
      const size_t at = long_name.find(piece);
      const size_t end = at + piece.size();
      return (at == 0 || long_name[at - 1] == ' ') && (end == long_name.size() || long_name[end] == ' ');
    });
  };
  for (size_t p = 0; p < pages.size(); ++p) {
    const std::vector<Word>& words = pages[p].words;
    for (const Word& word : words)
      if (of_long_name(word.text) && word.Height() < 0.7 * usual - 0.2)
        faults.push_back("page " + std::to_string(p + 1) + ": \"" + word.text + "\" of the long name at " +
                         Points(word.Height()) + " beside names at " + Points(usual));
    for (size_t a = 0; a < words.size(); ++a)
      for (size_t b = a + 1; b < words.size(); ++b) {
        const Word& x = words[a];
        const Word& y = words[b];
        const auto named = [&](const std::string& text) { return ordinary(text) || of_long_name(text); };
        if (!named(x.text) && !named(y.text)) continue;  // the names, not a deal's diagram
        const double across = std::min(x.right, y.right) - std::max(x.left, y.left);
        const double down = std::min(x.bottom, y.bottom) - std::max(x.top, y.top);
        if (across > 0.2 * std::min(x.right - x.left, y.right - y.left) &&
            down > 0.3 * std::min(x.Height(), y.Height()))
          faults.push_back("page " + std::to_string(p + 1) + ": \"" + x.text + "\" over \"" + y.text + "\"");
      }
  }
  return faults;
}

}  // namespace pdf_pages
