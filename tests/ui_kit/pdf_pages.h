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
// word when the first has words; a word of the first page drawn on a later page at a size the
// first page never gives it (each page drawn smaller than the one before, a header shrunk).
inline std::vector<std::string> SizeFaults(const std::vector<Page>& pages) {
  std::vector<std::string> faults;
  if (pages.empty()) return {"no page could be read"};
  std::map<std::string, std::vector<double>> first_sizes;
  for (const Word& word : pages[0].words)
    if (Telling(word.text)) first_sizes[word.text].push_back(word.Height());
  for (size_t p = 1; p < pages.size(); ++p) {
    const Page& page = pages[p];
    const std::string where = "page " + std::to_string(p + 1) + "/" + std::to_string(pages.size());
    if (OtherSize(page.width, pages[0].width) || OtherSize(page.height, pages[0].height))
      faults.push_back(where + " is " + Points(page.width) + " x " + Points(page.height) + ", page 1 " +
                       Points(pages[0].width) + " x " + Points(pages[0].height));
    if (page.words.empty() && !pages[0].words.empty()) faults.push_back(where + " is blank");
    std::set<std::string> told;
    for (const Word& word : page.words) {
      const auto sizes = first_sizes.find(word.text);
      if (sizes == first_sizes.end() || told.count(word.text) != 0) continue;
      bool same = false;
      for (const double size : sizes->second) same = same || !OtherSize(size, word.Height());
      if (same) continue;
      told.insert(word.text);
      faults.push_back(where + ": \"" + word.text + "\" is " + Points(word.Height()) + " high, on page 1 " +
                       Points(sizes->second.front()));
    }
  }
  return faults;
}

}  // namespace pdf_pages
