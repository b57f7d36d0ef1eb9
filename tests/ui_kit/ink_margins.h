#pragma once
// The room between a printed text's ink and its cell's rules, read off the pages as the club
// sees them: each page of the PDF rendered by pdftoppm, the table's rules found as long straight
// runs of grey or black, and every dark pixel inside a cell (rules on its four sides) measured
// to the nearest rule along its row and its column.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/ui_kit/pdf_pages.h"

namespace ink_margins {

// A page in grey, one byte a pixel (0 black, 255 white), and which pixels are without colour.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> grey;
  std::vector<bool> neutral;
  unsigned char At(int x, int y) const { return grey[static_cast<size_t>(y) * width + x]; }
  bool Neutral(int x, int y) const { return neutral.empty() || neutral[static_cast<size_t>(y) * width + x]; }
};

// A binary PPM as pdftoppm writes it; empty when it cannot be read.
inline Picture ReadPpm(const std::string& path) {
  Picture picture;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return picture;
  int width = 0, height = 0, most = 0;
  if (std::fscanf(file, "P6 %d %d %d", &width, &height, &most) == 3 && most == 255 && width > 0 && height > 0) {
    std::fgetc(file);  // the one blank after the header
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    if (std::fread(rgb.data(), 1, rgb.size(), file) == rgb.size()) {
      picture.width = width;
      picture.height = height;
      picture.grey.resize(rgb.size() / 3);
      picture.neutral.resize(rgb.size() / 3);
      for (size_t i = 0; i < picture.grey.size(); ++i) {
        const int r = rgb[3 * i], g = rgb[3 * i + 1], b = rgb[3 * i + 2];
        picture.grey[i] = static_cast<unsigned char>((299 * r + 587 * g + 114 * b) / 1000);
        picture.neutral[i] = std::max({r, g, b}) - std::min({r, g, b}) < 24;
      }
    }
  }
  std::fclose(file);
  return picture;
}

constexpr int kDpi = 300;
inline double Millimetres(int pixels) { return pixels * 25.4 / kDpi; }
inline int Pixels(double millimetres) { return static_cast<int>(std::lround(millimetres * kDpi / 25.4)); }

// A table's rules are grey or black, lighter than that the shades of rows (5 %, 8 %) and of a
// label's box (15 %); a coloured frame (a deal diagram's green) is no table's.
constexpr unsigned char kRuleGrey = 212;
// The dark core of a letter's strokes.
constexpr unsigned char kInkGrey = 128;
inline bool RulePixel(const Picture& p, int x, int y) { return p.At(x, y) < kRuleGrey && p.Neutral(x, y); }
// Nearer a rule than this, a dark pixel is the rule's own edge where two rules meet.
constexpr int kRuleEdge = 3;
// Whether a run (along row or column `line`, from `from` to `to`) is a rule's: paper a little to
// each side of most of it, where a large letter's long stroke is thick (a movement's "(2)").
inline bool Thin(const Picture& p, int from, int to, int line, bool along_row, int least) {
  const int most = std::max(3, least / 20);  // a thick rule's 0.3 mm, and a little
  const auto dark = [&](int x, int y) { return x >= 0 && y >= 0 && x < p.width && y < p.height && RulePixel(p, x, y); };
  int thin = 0;
  for (int k = from; k < to; ++k) {
    int across = 1;
    for (int d = 1; d <= most && (along_row ? dark(k, line - d) : dark(line - d, k)); ++d) ++across;
    for (int d = 1; d <= most && (along_row ? dark(k, line + d) : dark(line + d, k)); ++d) ++across;
    thin += across <= most;
  }
  return 3 * thin >= to - from;
}
// The rule pixels: runs along a row or a column longer than any letter's stroke.
inline std::vector<bool> Rules(const Picture& p, int least) {
  std::vector<bool> rule(p.grey.size(), false);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width;) {
      int end = x;
      while (end < p.width && RulePixel(p, end, y)) ++end;
      if (end - x >= least && Thin(p, x, end, y, true, least))
        for (int k = x; k < end; ++k) rule[static_cast<size_t>(y) * p.width + k] = true;
      x = end + 1;
    }
  for (int x = 0; x < p.width; ++x)
    for (int y = 0; y < p.height;) {
      int end = y;
      while (end < p.height && RulePixel(p, x, end)) ++end;
      if (end - y >= least && Thin(p, y, end, x, false, least))
        for (int k = y; k < end; ++k) rule[static_cast<size_t>(k) * p.width + x] = true;
      y = end + 1;
    }
  // A dotted rule (between a match's two rows, a score table's sessions): a thin run of dots
  // with paper a little to each side, its gaps short; a letter's strokes stand taller than it.
  const int gap = std::max(3, least / 18), side = std::max(2, least / 30);
  const auto light = [&](int x, int y) { return x < 0 || y < 0 || x >= p.width || y >= p.height || p.At(x, y) >= kRuleGrey; };
  for (int across = 0; across < 2; ++across) {
    const int length = across == 0 ? p.width : p.height, lines = across == 0 ? p.height : p.width;
    for (int line = 0; line < lines; ++line) {
      const auto at = [&](int k) { return across == 0 ? std::pair{k, line} : std::pair{line, k}; };
      const auto dot = [&](int k) {
        const auto [x, y] = at(k);
        if (!RulePixel(p, x, y)) return false;
        return across == 0 ? light(x, y - side) && light(x, y + side) : light(x - side, y) && light(x + side, y);
      };
      for (int k = 0; k < length;) {
        if (!dot(k)) { ++k; continue; }
        int end = k, last = k, dots = 0;
        while (end < length && end - last <= gap) {
          if (dot(end)) last = end, ++dots;
          ++end;
        }
        if (last - k >= least && dots * 5 >= last - k)
          for (int j = k; j <= last; ++j)
            if (dot(j)) {
              const auto [x, y] = at(j);
              rule[static_cast<size_t>(y) * p.width + x] = true;
            }
        k = last + 1;
      }
    }
  }
  return rule;
}

struct Near {
  int x = 0, y = 0;     // the ink's pixel
  int distance = 0;     // to the nearest rule, pixels
  const char* side = "";
};

// The ink pixels of a page nearer a rule than `margin` pixels, each cell's worst once: an ink
// pixel counts when rules stand on all four sides of it (a cell's text, not a title's).
// `per_mm`: the picture's pixels to a millimetre of the page (a screen's differ from paper's).
inline std::vector<Near> TooNear(const Picture& p, int margin, double per_mm = kDpi / 25.4) {
  const auto Pixels = [per_mm](double millimetres) { return static_cast<int>(std::lround(millimetres * per_mm)); };
  const std::vector<bool> rule = Rules(p, Pixels(9.0));
  const auto is_rule = [&](int x, int y) { return rule[static_cast<size_t>(y) * p.width + x]; };
  constexpr unsigned short None = 0xFFFF;
  // The distance up to the nearest rule pixel of each pixel's column, top down.
  std::vector<unsigned short> up(p.grey.size(), None);
  for (int x = 0; x < p.width; ++x)
    for (int y = 0, last = -1; y < p.height; ++y) {
      if (last >= 0) up[static_cast<size_t>(y) * p.width + x] = static_cast<unsigned short>(std::min(y - last, 0xFFFE));
      if (is_rule(x, y)) last = y;
    }
  std::vector<int> below(p.width, -1);  // each column's nearest rule under the row, bottom up
  std::vector<int> left(p.width), right(p.width);
  std::vector<Near> found;
  static const char* const names[4] = {"left", "right", "top", "bottom"};
  for (int y = p.height - 1; y >= 0; --y) {
    for (int x = 0, last = -1; x < p.width; ++x) {
      left[x] = last < 0 ? -1 : x - last;
      if (is_rule(x, y)) last = x;
    }
    for (int x = p.width - 1, last = -1; x >= 0; --x) {
      right[x] = last < 0 ? -1 : last - x;
      if (is_rule(x, y)) last = x;
    }
    for (int x = 0; x < p.width; ++x) {
      if (p.At(x, y) < kInkGrey && !is_rule(x, y)) {
        const unsigned short u = up[static_cast<size_t>(y) * p.width + x];
        const int sides[4] = {left[x], right[x], u == None ? -1 : u, below[x] < 0 ? -1 : below[x] - y};
        if (std::none_of(std::begin(sides), std::end(sides), [](int d) { return d < 0; })) {
          const int k = static_cast<int>(std::min_element(std::begin(sides), std::end(sides)) - std::begin(sides));
          if (sides[k] <= margin && sides[k] > std::min(kRuleEdge, Pixels(0.25))) {
            // One finding a cell: the ink that stands nearest its rule.
            bool merged = false;
            for (Near& near : found)
              if (std::abs(near.x - x) < Pixels(6) && std::abs(near.y - y) < Pixels(6)) {
                if (sides[k] < near.distance) near = {x, y, sides[k], names[k]};
                merged = true;
                break;
              }
            if (!merged) found.push_back({x, y, sides[k], names[k]});
          }
        }
      }
    }
    for (int x = 0; x < p.width; ++x)
      if (is_rule(x, y)) below[x] = y;
  }
  return found;
}

// The word of the page that stands at or nearest a pixel.
inline std::string WordAt(const pdf_pages::Page& page, int x, int y) {
  const double px = x * 72.0 / kDpi, py = y * 72.0 / kDpi;
  const pdf_pages::Word* best = nullptr;
  double best_distance = 1e9;
  for (const pdf_pages::Word& word : page.words) {
    const double dx = std::max({word.left - px, 0.0, px - word.right});
    const double dy = std::max({word.top - py, 0.0, py - word.bottom});
    const double distance = std::hypot(dx, dy);
    if (distance < best_distance) best = &word, best_distance = distance;
  }
  return best == nullptr ? std::string("?") : best->text;
}

// The texts of the PDF's pages whose ink comes nearer a cell's rule than `least_mm`, as
// "page n: "word" 0.4 mm from its left rule at (x, y) mm": its first `first_pages` and its last
// (a long print's middle pages are drawn as those are).
inline std::vector<std::string> Faults(const std::string& pdf, double least_mm = 1.0, size_t first_pages = 4) {
  std::vector<std::string> faults;
  const std::vector<pdf_pages::Page> pages = pdf_pages::Read(pdf);
  const std::string stem = (std::filesystem::temp_directory_path() /
                            ("ink_margins_" + std::to_string(::getpid()) + "_" +
                             std::filesystem::path(pdf).stem().string()))
                               .string();
  for (size_t n = 1; n <= pages.size(); ++n) {
    if (n > first_pages && n < pages.size()) continue;
    const std::string page_no = std::to_string(n);
    pdf_pages::Run("pdftoppm -r " + std::to_string(kDpi) + " -f " + page_no + " -l " + page_no +
                   " -singlefile '" + pdf + "' '" + stem + "' 2>/dev/null");
    const Picture picture = ReadPpm(stem + ".ppm");
    std::filesystem::remove(stem + ".ppm");
    if (picture.grey.empty()) {
      faults.push_back("page " + page_no + " could not be rendered");
      continue;
    }
    // A rendering's rounding (a pixel each side) apart.
    for (const Near& near : TooNear(picture, Pixels(least_mm) - 2)) {
      char where[160];
      std::snprintf(where, sizeof where, "%.2f mm from its %s rule at (%.1f, %.1f) mm", Millimetres(near.distance),
                    near.side, Millimetres(near.x), Millimetres(near.y));
      faults.push_back("page " + page_no + ": \"" + WordAt(pages[n - 1], near.x, near.y) + "\" " + where);
    }
  }
  return faults;
}

}  // namespace ink_margins
