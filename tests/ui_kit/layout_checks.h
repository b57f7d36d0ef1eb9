// What a program can check of a window as the director sees it: every single-line text fits
// its box in the font it is drawn in (measured with the real fonts), a dialog's labels and
// buttons get the room their texts ask for, and each half of the bilingual texts speaks its
// language: no Chinese in the English half outside a "(cn:...)" hint, no English sentence in
// the Chinese half. Names the match carries are not the program's words and are left out.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/text_bilingual.h"
#include "ui_kit/model/canvas_recording.h"
#include "ui_kit/model/popup_menu_model.h"
#include "ui_kit/popup_menu_runner.h"
#include "ui_kit/qt_font.h"

namespace layout_check {

// A recording canvas that measures text with the fonts the screen and the printer use.
class MeasuringCanvas : public RecordingCanvas {
 public:
  Gdi_Size TextExtent(const std::string& text) override { return Measure(Font(), text); }
  static Gdi_Size Measure(const Gdi_FontSpec& font, const std::string& text) {
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetricsF metrics(Font_ForText(Gdi_FontCache_Get(font), s));
    return {static_cast<int>(metrics.horizontalAdvance(s) + 0.5), static_cast<int>(metrics.ascent() + metrics.descent() + 0.5)};
  }
};

inline bool IsChinese(char32_t c) {
  return (c >= 0x3000 && c <= 0x303f) || (c >= 0x3400 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) ||
         (c >= 0xff00 && c <= 0xffef);
}

inline std::u32string ToU32(const std::string& text) {
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  std::u32string out;
  for (const uint c : s.toUcs4()) out.push_back(static_cast<char32_t>(c));
  return out;
}

// Each `part` replaced by "x": a name stands as one letter, so the blanks around it stay apart
// and it makes no English word.
inline std::string ReplaceNames(std::string text, const std::string& part) {
  if (part.empty()) return text;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    text.replace(at, part.size(), "x");
  return text;
}

// The text without its "(cn:...)" and "[cn:...]" hints, brackets inside a hint included.
inline std::string WithoutHints(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const char open = text[i];
    if ((open == '(' || open == '[') && (text.compare(i + 1, 3, "cn:") == 0 || text.compare(i + 1, 3, "CN:") == 0)) {
      const char close = open == '(' ? ')' : ']';
      int depth = 0;
      size_t j = i;
      for (; j < text.size(); ++j) {
        if (text[j] == open) ++depth;
        if (text[j] == close && --depth == 0) break;
      }
      i = j + 1;
      continue;
    }
    out += text[i++];
  }
  return out;
}

// Three runs of two letters or more, parted only by blanks, commas and stops. Read by hand
// rather than with std::regex, whose libstdc++ code g++ 12 warns about under the sanitizers.
// A run in capitals only is a code or unit every language writes ("IMP VP IMP VP" heading the
// columns of a scale), no word of a sentence.
inline bool HasThreeEnglishWords(const std::string& text) {
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  auto parting = [](char c) { return c == ' ' || c == ',' || c == '.'; };
  int words = 0;  // words in a row so far, each followed by a parting
  size_t i = 0;
  while (i < text.size()) {
    size_t end = i;
    while (end < text.size() && letter(text[end])) ++end;
    if (end == i) {
      words = 0;
      ++i;
      continue;
    }
    // The run [i, end) is whole: a word only when at least two letters, one of them small.
    bool small = false;
    for (size_t k = i; k < end; ++k) small = small || (text[k] >= 'a' && text[k] <= 'z');
    if (end - i < 2 || !small) {
      words = 0;
      i = end;
      continue;
    }
    if (++words == 3) return true;
    size_t next = end;
    while (next < text.size() && parting(text[next])) ++next;
    if (next == end || next == text.size() || !letter(text[next])) words = 0;
    i = next;
  }
  return false;
}

// A number run into the word it counts ("1Session", "3round", "5tbl", "Round2"), as English
// puts "Session 1". Contracts ("3NT") and units ("32k") are no counted words.
inline bool HasNumberRunIntoItsWord(const std::string& text) {
  static const char* const kWords[] = {"round", "rounds", "session", "sessions", "table", "tables", "tbl",
                                       "board", "boards", "pair", "pairs", "team", "teams"};
  auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
  auto is_letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  for (size_t i = 0; i < text.size();) {
    if (!is_letter(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    std::string word;
    while (end < text.size() && is_letter(text[end])) word += lower(text[end++]);
    const bool after_digit = i > 0 && is_digit(text[i - 1]);
    const bool before_digit = end < text.size() && is_digit(text[end]);
    if (after_digit || before_digit)
      for (const char* counted : kWords)
        if (word == counted) return true;
    i = end;
  }
  return false;
}

inline bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// A contract as the sheets write it after the declarer's letter: level, strain, doubles.
inline bool IsContract(const std::string& run) {
  if (run.size() < 2 || run[0] < '1' || run[0] > '7') return false;
  size_t at = 1;
  if (run.compare(1, 2, "NT") == 0)
    at = 3;
  else if (run[1] == 'C' || run[1] == 'D' || run[1] == 'H' || run[1] == 'S')
    at = 2;
  else
    return false;
  while (at < run.size() && run[at] == 'X') ++at;
  return at == run.size();
}

// What is run together in one run of letters and digits, or empty: a seat letter run into its
// contract ("W3NT", "N1D"), a number run into a word ("1away", "Closed1", "9count", "Round2").
// Codes in capitals ("NS1", "3NT", "20VP", "A4") and one-letter units ("32k") are no words.
inline std::string RunTogetherFault(const std::string& run) {
  if (run.size() >= 3 && (run[0] == 'N' || run[0] == 'E' || run[0] == 'S' || run[0] == 'W') &&
      IsContract(run.substr(1)))
    return "a seat letter run into its contract";
  if (run == "Big5") return {};  // an encoding's name, written so
  bool digits = false, letters = false;
  for (const char c : run) (IsAsciiDigit(c) ? digits : letters) = true;
  if (!digits || !letters) return {};
  for (size_t i = 0; i < run.size();) {
    size_t end = i;
    while (end < run.size() && IsAsciiLetter(run[end])) ++end;
    if (end == i) {
      ++i;
      continue;
    }
    bool lower = false;
    for (size_t k = i; k < end; ++k) lower = lower || IsLower(run[k]);
    if (lower && end - i >= 2) return "a number run into a word";
    i = end;
  }
  return {};
}

// Each run of ASCII letters and digits of the text, in order.
inline std::vector<std::string> AlnumRuns(const std::string& text) {
  std::vector<std::string> runs;
  for (size_t i = 0; i < text.size();) {
    if (!IsAsciiLetter(text[i]) && !IsAsciiDigit(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && (IsAsciiLetter(text[end]) || IsAsciiDigit(text[end]))) ++end;
    runs.push_back(text.substr(i, end - i));
    i = end;
  }
  return runs;
}

// Debug notation between a word and a number: "datum=170", "round<2", "基准分=170". A
// contract's "=" ("4S= 420", "3NT = 400") stands apart from the score after it; a command
// line's option ("--add-port=9975") is a code.
inline bool HasNotation(const std::string& text) {
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    if ((text[i] != '=' && text[i] != '<') || !IsAsciiDigit(text[i + 1])) continue;
    const unsigned char before = static_cast<unsigned char>(text[i - 1]);
    if (!IsAsciiLetter(static_cast<char>(before)) && before < 0x80) continue;
    size_t word = i;
    while (word > 0 && (IsAsciiLetter(text[word - 1]) || text[word - 1] == '-')) --word;
    if (text.compare(word, 2, "--") == 0) continue;
    return true;
  }
  return false;
}

// A date that means "not set" shown as a value ("Created: 2000-01-01 00:00:00").
inline bool HasNotSetDate(const std::string& text) {
  for (const char* date : {"2000-01-01", "1970-01-01", "1900-01-01", "0000-00-00"})
    if (text.find(date) != std::string::npos) return true;
  return false;
}

// An English bracket glued to the word, number or bracket before it ("0(bye)", "57.5(dynamic)",
// "(one)(two)"); a "(cn:...)" hint follows its word directly.
inline bool HasBracketGlued(const std::string& text) {
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] != '(' || text.compare(i + 1, 3, "cn:") == 0) continue;
    const char before = text[i - 1];
    if (IsAsciiLetter(before) || IsAsciiDigit(before) || before == '%' || before == ')') return true;
  }
  return false;
}

// A word glued to its value by a colon ("password:46913", "(Rounds:7"); a time ("14:30") and a
// score ("22:12") are numbers on both sides.
inline bool HasValueGluedByColon(const std::string& text) {
  for (size_t i = 1; i + 1 < text.size(); ++i)
    if (text[i] == ':' && IsAsciiLetter(text[i - 1]) && (IsAsciiDigit(text[i + 1]) || text[i + 1] == '%')) return true;
  return false;
}

// A run of dashes standing between a name and its value ("1.Lions ------ Hal", "Ann ------ 100%")
// as a machine pads a column; a line of dashes alone parts a notice's blocks and is none.
inline bool HasDashFiller(const std::string& text) {
  for (size_t at = text.find("---"); at != std::string::npos; at = text.find("---", at + 1)) {
    const size_t line_start = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
    const size_t line_end = std::min(text.find('\n', at), text.size());
    const std::string before = text.substr(line_start, at - line_start);
    size_t after_at = at;
    while (after_at < line_end && text[after_at] == '-') ++after_at;
    const std::string after = text.substr(after_at, line_end - after_at);
    auto has_word = [](const std::string& part) {
      return part.find_first_not_of(" -\r\t") != std::string::npos;
    };
    if (has_word(before) && has_word(after)) return true;
  }
  return false;
}

// A blank between a word and the colon that gives its value ("Section A : 2", "东区 : 16"): a
// colon follows its word directly. A score's colon stands between two numbers ("10 : 10").
inline bool HasBlankBeforeColon(const std::string& text) {
  for (size_t at = text.find(" : "); at != std::string::npos; at = text.find(" : ", at + 1)) {
    if (at == 0 || at + 3 >= text.size() || !IsAsciiDigit(text[at + 3])) continue;
    const unsigned char before = static_cast<unsigned char>(text[at - 1]);
    if (IsAsciiLetter(static_cast<char>(before)) || before >= 0x80) return true;
  }
  return false;
}

// An "=" between two words, which gives no number ("Table num = Recorder num"); a contract's
// "=" ("N 4S = 420", "W 3NT =") has its contract before it.
inline bool HasEqualsBetweenWords(const std::string& text) {
  const long size = static_cast<long>(text.size());
  auto char_at = [&text, size](long at) { return at >= 0 && at < size ? text[static_cast<size_t>(at)] : '\0'; };
  auto word_at = [&char_at](long at, long step) {
    while (char_at(at) == ' ') at += step;
    bool small = false;
    int letters = 0;
    for (; IsAsciiLetter(char_at(at)); at += step, ++letters) small = small || IsLower(char_at(at));
    return letters >= 2 && small;
  };
  for (long i = 1; i + 1 < size; ++i)
    if (char_at(i) == '=' && word_at(i - 1, -1) && word_at(i + 1, 1)) return true;
  return false;
}

// Mixed-case words a Chinese view writes as they are: the bridge call and the program's codes.
inline bool IsSameInEveryLanguage(const std::string& word) {
  static const char* const kWords[] = {"Pass",  "All",     "MatchID", "Butler", "Datum", "ButlerIMP", "CrossIMP",
                                       "Wifi",  "Windows", "Mini",    "Field",  "vs"};
  for (const char* w : kWords)
    if (word == w) return true;
  return false;
}

// An English word in a Chinese view: a run of two letters or more with a small letter in it
// that is no code, unit or name ("away", "datum", "Stat", "No"). Codes in capitals pass.
inline std::string EnglishWordInChinese(std::string text) {
  // Texts every language writes the same way.
  for (const char* same : {"NS players", "EW players"}) text = ReplaceNames(text, same);
  for (size_t i = 0; i < text.size();) {
    if (!IsAsciiLetter(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && IsAsciiLetter(text[end])) ++end;
    const std::string word = text.substr(i, end - i);
    bool lower = false;
    for (const char c : word) lower = lower || IsLower(c);
    const bool extension = i > 0 && text[i - 1] == '.';  // a file's type, "*.txt"
    if (word.find_first_not_of('x') == std::string::npos) {  // names stand as "x"
      i = end;
      continue;
    }
    if (word.size() >= 2 && lower && !extension && !IsSameInEveryLanguage(word)) return word;
    i = end;
  }
  return {};
}

// A doubled blank between words (leading and trailing blanks are a cell's margin).
inline bool HasDoubledBlank(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  return first != std::string::npos && text.substr(first, last - first + 1).find("  ") != std::string::npos;
}

// A count's stand-in shown where its number belongs: an unfilled "%1", or a lone "N" or "n"
// counting the word after it ("Show the last N columns", "显示最后N列", "前n个"). A seat
// letter stands before a contract or a number ("N 1D", "N 3"), a name as "x".
inline bool HasBareCount(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') return true;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != 'N' && text[i] != 'n') continue;
    if (i > 0 && (IsAsciiLetter(text[i - 1]) || IsAsciiDigit(text[i - 1]))) continue;
    size_t next = i + 1;
    if (next < text.size() && (IsAsciiLetter(text[next]) || IsAsciiDigit(text[next]))) continue;
    while (next < text.size() && text[next] == ' ') ++next;
    if (next >= text.size()) continue;
    // Chinese after it ("N列", "n个"), or an English word of small letters ("N columns").
    if (static_cast<unsigned char>(text[next]) >= 0x80 && IsChinese(ToU32(text.substr(next, 3)).front())) return true;
    if (next > i + 1 && next + 1 < text.size() && IsLower(text[next]) && IsLower(text[next + 1])) return true;
  }
  return false;
}

// A Latin seat letter before a contract or a number ("N 1D", "W 3NT-1"): a Chinese page writes
// the seat 北, 东, 南, 西.
inline bool HasSeatLetterBeforeContract(const std::string& text) {
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] != 'N' && text[i] != 'E' && text[i] != 'S' && text[i] != 'W') continue;
    if (i > 0 && (IsAsciiLetter(text[i - 1]) || IsAsciiDigit(text[i - 1]))) continue;
    if (text[i + 1] == ' ' && text[i + 2] >= '1' && text[i + 2] <= '7') return true;
  }
  return false;
}

// An entry's side in letters before its number ("NS2", "EW3.Ann - Bob"): a Chinese page names
// the side 南北 or 东西.
inline bool HasSideLettersBeforeNumber(const std::string& text) {
  for (const char* side : {"NS", "EW"})
    for (size_t at = text.find(side); at != std::string::npos; at = text.find(side, at + 1))
      if (at + 2 < text.size() && IsAsciiDigit(text[at + 2]) &&
          (at == 0 || (!IsAsciiLetter(text[at - 1]) && !IsAsciiDigit(text[at - 1]))))
        return true;
  return false;
}

// Why the text is not of the language's half, or empty. `names` are the match's own names.
inline std::string LanguageFault(std::string text, int language, const std::vector<std::string>& names) {
  // A stand-in where a value is missing.
  for (const char* placeholder : {"(none)", "(null)"})
    if (text.find(placeholder) != std::string::npos) return "a placeholder printed for a missing value";
  // The longer names first: "Ann" taken out of "Ann-Marie" would leave "Marie" as a word of its own.
  std::vector<std::string> longest_first = names;
  std::stable_sort(longest_first.begin(), longest_first.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  // A name shortened in its middle ("/tmp/bri…/fits/a.dbx", a path's folders given up) is
  // still the name: its start and its end are.
  static const std::string kEllipsis = "\u2026";
  for (size_t at = text.find(kEllipsis); at != std::string::npos; at = text.find(kEllipsis, at + 1)) {
    const size_t blank = text.rfind(' ', at);
    const size_t start = blank == std::string::npos ? 0 : blank + 1;
    const size_t end = std::min(text.find(' ', at), text.size());
    const std::string head = text.substr(start, at - start);
    const std::string tail = text.substr(at + kEllipsis.size(), end - at - kEllipsis.size());
    for (const std::string& name : longest_first)
      if (!head.empty() && name.size() > head.size() + tail.size() && name.compare(0, head.size(), head) == 0 &&
          name.compare(name.size() - tail.size(), tail.size(), tail) == 0) {
        text.replace(start, end - start, "x");
        at = start;
        break;
      }
  }
  for (const std::string& name : longest_first) text = ReplaceNames(text, name);
  if (HasBareCount(text)) return "a placeholder printed for a missing count";
  if (HasNotSetDate(text)) return "a date that means not set shown as a value";
  if (HasValueGluedByColon(WithoutHints(text))) return "a value glued to its word by a colon";
  if (HasEqualsBetweenWords(text)) return "an \"=\" that gives no number";
  if (HasBlankBeforeColon(text)) return "a blank before the colon of a value";
  if (HasDashFiller(text)) return "a run of dashes between a name and its value";
  if (HasDoubledBlank(text)) return "a doubled blank";
  if (HasNotation(text)) return "notation between a word and a number";
  for (const std::string& run : AlnumRuns(language == Lang_English ? WithoutHints(text) : text))
    if (const std::string fault = RunTogetherFault(run); !fault.empty()) return fault + " (" + run + ")";
  if (language == Lang_English) {
    if (HasBracketGlued(text)) return "no blank before a bracket";
    text = WithoutHints(text);
    for (const char32_t c : ToU32(text))
      if (IsChinese(c)) return "Chinese in the English half";
    if (HasNumberRunIntoItsWord(text)) return "a number run into its word";
    return {};
  }
  // A command line to type ("sudo ufw allow ...") is a code, whatever its words.
  for (size_t at = text.find("sudo "); at != std::string::npos; at = text.find("sudo ", at)) {
    const size_t end = text.find('\n', at);
    text.erase(at, end == std::string::npos ? std::string::npos : end - at);
  }
  if (HasSeatLetterBeforeContract(text)) return "a seat letter in the Chinese half (北, 东, 南, 西)";
  if (HasSideLettersBeforeNumber(text)) return "an entry's side in letters in the Chinese half (南北, 东西)";
  // Texts every language writes the same way.
  for (const char* same : {"NS players", "EW players"}) text = ReplaceNames(text, same);
  // Three English words in a row make a sentence; codes and units stand alone.
  if (HasThreeEnglishWords(text)) return "an English sentence in the Chinese half";
  if (const std::string word = EnglishWordInChinese(text); !word.empty())
    return "an English word in the Chinese half (" + word + ")";
  return {};
}

struct Faults {
  std::vector<std::string> found;
  void Add(const std::string& where, const std::string& what, const std::string& text) {
    found.push_back(where + ": " + what + ": \"" + text + "\"");
  }
  void Language(const std::string& where, const std::string& text, int language,
                const std::vector<std::string>& names) {
    const std::string fault = LanguageFault(text, language, names);
    if (!fault.empty()) Add(where, fault, text);
  }
};

// A text shortened with "…" to almost nothing ("r…"): the reader loses all of it.
inline bool ShortenedToNothing(const std::string& text) {
  static const std::string kEllipsis = "\u2026";
  if (text.size() < kEllipsis.size() || text.compare(text.size() - kEllipsis.size(), kEllipsis.size(), kEllipsis) != 0)
    return false;
  std::string kept = text.substr(0, text.size() - kEllipsis.size());
  while (!kept.empty() && kept.front() == ' ') kept.erase(0, 1);
  return ToU32(kept).size() < 6;
}

// A text shortened with "…" where the reader loses its words: only a hint ("(cn:...)",
// "[cn:...]") may give way at the end of a line, the program's words and values may not.
inline bool ShortenedLosingWords(const std::string& text) {
  static const std::string kEllipsis = "\u2026";
  if (text.size() < kEllipsis.size() || text.compare(text.size() - kEllipsis.size(), kEllipsis.size(), kEllipsis) != 0)
    return false;
  const std::string kept = text.substr(0, text.size() - kEllipsis.size());
  const size_t hint = std::max(kept.rfind("(cn:") == std::string::npos ? 0 : kept.rfind("(cn:") + 1,
                               kept.rfind("[cn:") == std::string::npos ? 0 : kept.rfind("[cn:") + 1);
  // Cut inside a hint that is still open.
  return hint == 0 || kept.find_first_of(")]", hint) != std::string::npos;
}

// The smallest text a director reads on the screen, in pixels.
constexpr int kSmallestReadFont = 11;

// Two lines drawn one under the other in the same box that part a word from its number
// ("Round" over "1 Session 2"): a number stays on the line of its word.
inline bool SplitsNumberFromWord(const CanvasOp& upper, const CanvasOp& lower) {
  if (upper.text.empty() || lower.text.empty()) return false;
  if (upper.rect.left != lower.rect.left || upper.rect.right != lower.rect.right) return false;
  if (lower.rect.top != upper.rect.bottom) return false;
  return IsAsciiLetter(upper.text.back()) && IsAsciiDigit(lower.text.front());
}

// Where the letters of a single-line text stand, as the canvas places them in its box: a
// clipped text no wider than its box, one drawn unclipped as wide as it is.
inline Gdi_Rect InkRect(const CanvasOp& op) {
  const Gdi_Size size = MeasuringCanvas::Measure(op.state.font, op.text);
  const int width = (op.flags & DrawText_NoClip) ? size.cx : std::min(size.cx, op.rect.Width());
  const int height = std::min(size.cy, op.rect.Height());
  int left = op.rect.left;
  if (op.flags & DrawText_Center)
    left += (op.rect.Width() - width) / 2;
  else if (op.flags & DrawText_Right)
    left = op.rect.right - width;
  int top = op.rect.top;
  if (op.flags & DrawText_VCenter)
    top += (op.rect.Height() - height) / 2;
  else if (op.flags & DrawText_Bottom)
    top = op.rect.bottom - height;
  return {left, top, left + width, top + height};
}

// Two texts whose letters stand on each other: the later one (a mark drawn on a blank of its
// own) hides the end of the earlier ("Lions of Shenzhe1"), though each fits its own box. Letters
// that touch side by side are no overlap; the same text drawn twice is a shadow.
inline bool InksOverlap(const CanvasOp& a, const CanvasOp& b) {
  if (a.text == b.text || !(a.state.mapping == b.state.mapping)) return false;
  const Gdi_Rect x = InkRect(a), y = InkRect(b);
  const int across = std::min(x.right, y.right) - std::max(x.left, y.left);
  const int down = std::min(x.bottom, y.bottom) - std::max(x.top, y.top);
  const int lower = std::min(x.Height(), y.Height());
  return across > std::max(2, lower / 10) && down > lower / 2;
}

inline bool IsSingleLine(const CanvasOp& op) {
  return (op.flags & DrawText_SingleLine) && op.text.find('\n') == std::string::npos &&
         op.text.find_first_not_of(' ') != std::string::npos;
}

// A text of more than one line in one box: its own line breaks, or broken at the box's width.
inline bool IsBlockOfLines(const CanvasOp& op) {
  return !IsSingleLine(op) && op.text.find_first_not_of(" \n") != std::string::npos &&
         (op.text.find('\n') != std::string::npos || (op.flags & DrawText_WordBreak));
}

// What a table cell writes: one line, a block of lines in one box, or two lines drawn each in a
// half of the cell ("Carry" over "over", a total over its carry-over, a pair's two names).
struct CellOfLines {
  Gdi_Rect box;
  std::vector<const CanvasOp*> lines;
  int FontHeight() const { return std::abs(lines.front()->state.font.height); }
};

inline bool SideBySide(const Gdi_Rect& a, const Gdi_Rect& b) { return a.right <= b.left || b.right <= a.left; }

// The cells of the drawn texts. Two single lines, one right under the other in boxes of one
// height and nearly one width, are one cell's two lines when the pair stands in a table's row:
// a text beside it fills the pair's height. Two one-line cells of a column pair so only beside
// a cell that spans both their rows; a heading over two columns and one of the headings under it
// are no pair.
inline std::vector<CellOfLines> CellsOfLines(const std::vector<CanvasOp>& texts) {
  std::vector<const CanvasOp*> singles;
  std::vector<CellOfLines> cells;
  for (const CanvasOp& op : texts) {
    if (IsSingleLine(op)) singles.push_back(&op);
    if (IsBlockOfLines(op)) cells.push_back({op.rect, {&op}});
  }
  std::stable_sort(singles.begin(), singles.end(),
                   [](const CanvasOp* a, const CanvasOp* b) { return a->rect.top < b->rect.top; });
  struct Pair {
    size_t upper, lower;
    Gdi_Rect box;
  };
  std::vector<Pair> pairs;
  for (size_t i = 0; i < singles.size(); ++i)
    for (size_t j = 0; j < singles.size(); ++j) {
      const CanvasOp &a = *singles[i], &b = *singles[j];
      if (i == j || a.rect.bottom != b.rect.top || std::abs(a.rect.Height() - b.rect.Height()) > 1 ||
          !(a.state.mapping == b.state.mapping))
        continue;
      const int shared = std::min(a.rect.right, b.rect.right) - std::max(a.rect.left, b.rect.left);
      if (shared * 5 < std::max(a.rect.Width(), b.rect.Width()) * 4) continue;
      pairs.push_back({i, j,
                       {std::min(a.rect.left, b.rect.left), a.rect.top, std::max(a.rect.right, b.rect.right),
                        b.rect.bottom}});
    }
  auto in_a_row = [&](const Pair& pair) {
    return std::any_of(texts.begin(), texts.end(), [&](const CanvasOp& op) {
      return op.rect.top == pair.box.top && op.rect.bottom == pair.box.bottom && SideBySide(op.rect, pair.box) &&
             op.state.mapping == singles[pair.upper]->state.mapping;
    });
  };
  std::vector<bool> used(singles.size(), false);
  for (const Pair& pair : pairs) {
    if (used[pair.upper] || used[pair.lower] || !in_a_row(pair)) continue;
    used[pair.upper] = used[pair.lower] = true;
    cells.push_back({pair.box, {singles[pair.upper], singles[pair.lower]}});
  }
  for (size_t i = 0; i < singles.size(); ++i)
    if (!used[i]) cells.push_back({singles[i]->rect, {singles[i]}});
  return cells;
}

// Two cells of one column: a line of each in a box of the same edges, drawn alike, the cells
// of one height.
inline bool InOneColumn(const CellOfLines& a, const CellOfLines& b) {
  if (a.box.Height() != b.box.Height() || !(a.lines.front()->state.mapping == b.lines.front()->state.mapping))
    return false;
  constexpr int kLineKind = DrawText_SingleLine | DrawText_WordBreak;
  for (const CanvasOp* x : a.lines)
    for (const CanvasOp* y : b.lines)
      if (x->rect.left == y->rect.left && x->rect.right == y->rect.right &&
          (x->flags & ~kLineKind) == (y->flags & ~kLineKind))
        return true;
  return false;
}

inline std::string SizesText(int a, int b) { return "(" + std::to_string(a) + " and " + std::to_string(b) + ")"; }

inline std::string LinesText(const CellOfLines& cell) {
  std::string text;
  for (const CanvasOp* line : cell.lines) text += (text.empty() ? "" : " / ") + line->text;
  return text;
}

// The cells of one top and bottom, in one mapping, grouped as rows in the order drawn; with
// `without_blocks` a name wrapped onto lines stands in no row of its own.
inline std::vector<std::vector<const CellOfLines*>> RowsOfCells(const std::vector<CellOfLines>& cells,
                                                                bool without_blocks) {
  std::vector<std::vector<const CellOfLines*>> rows;
  std::vector<bool> done(cells.size(), false);
  for (size_t i = 0; i < cells.size(); ++i) {
    if (done[i] || (without_blocks && IsBlockOfLines(*cells[i].lines.front()))) continue;
    std::vector<const CellOfLines*> row;
    for (size_t j = i; j < cells.size(); ++j) {
      const CellOfLines &a = cells[i], &b = cells[j];
      if (done[j] || (without_blocks && IsBlockOfLines(*b.lines.front())) || a.box.top != b.box.top ||
          a.box.bottom != b.box.bottom || !(a.lines.front()->state.mapping == b.lines.front()->state.mapping))
        continue;
      done[j] = true;
      row.push_back(&cells[j]);
    }
    rows.push_back(row);
  }
  return rows;
}

// A name broken onto lines is drawn in a box of its lines' height within its row: it joins
// the row it stands beside.
inline void AddWrappedNames(const std::vector<CellOfLines>& cells, std::vector<const CellOfLines*>& row) {
  const Gdi_Rect band{0, row.front()->box.top, 0, row.front()->box.bottom};
  for (const CellOfLines& block : cells)
    if (IsBlockOfLines(*block.lines.front()) && block.box.top >= band.top && block.box.bottom <= band.bottom &&
        block.lines.front()->state.mapping == row.front()->lines.front()->state.mapping &&
        std::all_of(row.begin(), row.end(), [&](const CellOfLines* cell) { return SideBySide(cell->box, block.box); }))
      row.push_back(&block);
}

// The size most cells of the row share (of two as common, the smaller); `most` how many share it.
inline int RowBody(const std::vector<const CellOfLines*>& row, int* most = nullptr) {
  std::map<int, int> counts;
  for (const CellOfLines* cell : row) ++counts[cell->FontHeight()];
  int body = 0, shared = 0;
  for (const auto& [size, count] : counts)
    if (count > shared) body = size, shared = count;
  if (most != nullptr) *most = shared;
  return body;
}

// A name a little too long for its column, drawn smaller alone (down to 70 % of the others)
// rather than make every name of its column as small: not a column of two sizes.
inline bool NameShrunkAlone(const CellOfLines& a, const CellOfLines& b) {
  const CellOfLines& smaller = a.FontHeight() < b.FontHeight() ? a : b;
  const CellOfLines& larger = a.FontHeight() < b.FontHeight() ? b : a;
  if (smaller.lines.size() != 1 || smaller.FontHeight() * 100 < larger.FontHeight() * 70) return false;
  const std::u32string text = ToU32(smaller.lines.front()->text);
  size_t letters = 0, digits = 0;
  for (const char32_t c : text) {
    letters += (c >= 0x80 || (c < 0x80 && std::isalpha(static_cast<int>(c)))) ? 1 : 0;
    digits += (c < 0x80 && std::isdigit(static_cast<int>(c))) ? 1 : 0;
  }
  return text.size() >= 10 && letters > digits;
}

// The cells of one column drawn in more than one size ("1200" smaller than the "280" above it,
// each shrunk alone to fit): cells one under another in one column share a size, a cell's two
// lines included. The heading of each run of cells keeps the size of its own row, which its
// neighbour headings share ("Carry" large over a small "over" read as two headings).
inline void CheckColumnSizes(const std::vector<CanvasOp>& texts, const std::string& where, Faults& faults) {
  const std::vector<CellOfLines> cells = CellsOfLines(texts);
  // (Two names of a column one over the other read as one cell's lines: one of them may be a
  // name shrunk alone.)
  const auto line_alone = [](const CanvasOp* line) { return CellOfLines{line->rect, {line}}; };
  for (const CellOfLines& cell : cells)
    if (cell.lines.size() == 2 && std::abs(cell.lines[1]->state.font.height) != cell.FontHeight() &&
        !NameShrunkAlone(line_alone(cell.lines[0]), line_alone(cell.lines[1])))
      faults.Add(where,
                 "one cell's lines in two sizes " +
                     SizesText(cell.FontHeight(), std::abs(cell.lines[1]->state.font.height)),
                 LinesText(cell));
  auto touches = [](const Gdi_Rect& upper, const Gdi_Rect& lower) {
    return upper.bottom == lower.top && !SideBySide(upper, lower);
  };
  std::vector<bool> seen(cells.size(), false);
  for (size_t i = 0; i < cells.size(); ++i) {
    if (seen[i]) continue;
    std::vector<const CellOfLines*> column;
    for (size_t j = i; j < cells.size(); ++j)
      if (!seen[j] && InOneColumn(cells[i], cells[j])) {
        seen[j] = true;
        column.push_back(&cells[j]);
      }
    // A cell with no cell of the column right above it heads a run of cells (a table's
    // heading, a card's title).
    auto heads_a_run = [&column](const CellOfLines* cell) {
      return std::none_of(column.begin(), column.end(),
                          [cell](const CellOfLines* other) { return other->box.bottom == cell->box.top; });
    };
    const CellOfLines* first = nullptr;
    for (const CellOfLines* cell : column) {
      if (heads_a_run(cell)) continue;
      if (first == nullptr) {
        first = cell;
      } else if (cell->FontHeight() != first->FontHeight() && !NameShrunkAlone(*first, *cell)) {
        faults.Add(where, "one column in two sizes " + SizesText(first->FontHeight(), cell->FontHeight()),
                   LinesText(*first) + " | " + LinesText(*cell));
        break;
      }
    }
  }
  // A table's heading row: the cells of one top and bottom, none with a text drawn right above
  // it, some with a cell right under. A first row of figures has headings over some of its cells.
  for (const auto& row : RowsOfCells(cells, false)) {
    auto has_above = [&](const CellOfLines* cell) {
      return std::any_of(cells.begin(), cells.end(),
                         [&](const CellOfLines& other) { return touches(other.box, cell->box); });
    };
    auto has_under = [&](const CellOfLines* cell) {
      return std::any_of(cells.begin(), cells.end(),
                         [&](const CellOfLines& other) { return touches(cell->box, other.box); });
    };
    auto two_lines = [](const CellOfLines* cell) {
      return cell->lines.size() > 1 || IsBlockOfLines(*cell->lines.front());
    };
    if (row.size() < 2 || !std::any_of(row.begin(), row.end(), two_lines) ||
        std::any_of(row.begin(), row.end(), has_above) || !std::any_of(row.begin(), row.end(), has_under))
      continue;
    // The headings of one line share a size, and those of two lines theirs: a heading of two
    // lines takes the size of its lines alone, never its row's other headings down with it.
    for (const bool of_two : {false, true}) {
      const CellOfLines* first = nullptr;
      for (const CellOfLines* cell : row) {
        if (two_lines(cell) != of_two) continue;
        if (first == nullptr) {
          first = cell;
        } else if (cell->FontHeight() != first->FontHeight()) {
          faults.Add(where, "one heading row in two sizes " + SizesText(first->FontHeight(), cell->FontHeight()),
                     LinesText(*first) + " | " + LinesText(*cell));
          break;
        }
      }
    }
  }
}

// A text drawn much smaller than the body of its table row, in percent of the size most of the
// row's texts share: a name shrunk to a third or a quarter of its neighbours (one long name once set the size
// of its whole column), a note in a column too narrow for it (the log's 3 pt Operation). A
// cell's two lines, and a long name wrapped onto two or three lines, stay above it.
constexpr int kMuchSmallerPercent = 45;

// The rows of a table: three cells or more of one top and bottom, side by side; a cell that
// wraps its text onto lines, within a row's height, belongs to that row.
inline void CheckRowBodies(const std::vector<CanvasOp>& texts, const std::string& where, Faults& faults) {
  const std::vector<CellOfLines> cells = CellsOfLines(texts);
  for (auto row : RowsOfCells(cells, true)) {
    if (row.size() < 3) continue;
    AddWrappedNames(cells, row);
    // The body is shared by three cells at least: a card's big number beside its words, or a
    // deal's hands beside its trick counts, make none.
    int most = 0;
    const int body = RowBody(row, &most);
    if (most < 3) continue;  // no body of like cells: a card, a deal diagram
    for (const CellOfLines* cell : row)
      if (cell->FontHeight() * 100 < body * kMuchSmallerPercent)
        faults.Add(where,
                   "drawn much smaller than its row's body (" + std::to_string(cell->FontHeight()) + " beside " +
                       std::to_string(body) + ")",
                   LinesText(*cell));
  }
}

// A text shrunk or wrapped to fit its column while the other columns of its table row leave
// width unused, in every row of theirs: "2.O'Brien-Walsh/Cork" wrapped small beside a round
// column half empty, a heading row drawn small for one heading while the members' column had
// room. A text is squeezed when it is drawn smaller than its row's body (a heading row: the
// body of the row under it) and fills its box, or is broken onto lines; it lacks the width it
// would take on one line at that size. The columns are found by their boxes' left edges (a
// corner mark or a label ends a cell's box sooner).
inline int WidestLine(const CanvasOp& op) {
  int widest = 0;
  std::istringstream lines(op.text);
  for (std::string line; std::getline(lines, line);)
    widest = std::max(widest, MeasuringCanvas::Measure(op.state.font, line).cx);
  return widest;
}

inline void CheckSpareWidth(const std::vector<CanvasOp>& texts, const std::string& where, Faults& faults) {
  const std::vector<CellOfLines> cells = CellsOfLines(texts);
  // The rows: three cells or more of one top and bottom, side by side.
  std::vector<std::vector<const CellOfLines*>> rows;
  for (auto row : RowsOfCells(cells, false)) {
    if (row.size() < 3) continue;
    AddWrappedNames(cells, row);
    rows.push_back(row);
  }
  // The size each row's texts are drawn in when none is squeezed: its body's, a heading row's
  // the body's under it, a row with a cell of two lines (a heading "Carry" over "over") the size
  // of two lines.
  std::vector<int> sizes;
  for (const auto& row : rows) {
    int size = RowBody(row);
    for (const auto& under : rows)
      if (under.front()->box.top == row.front()->box.bottom &&
          under.front()->lines.front()->state.mapping == row.front()->lines.front()->state.mapping)
        size = std::max(size, RowBody(under));
    // A cell of two lines is drawn, and its row with it, at four fifths of the size at most, no
    // taller than a line's half of the cell.
    const int whole = size;
    for (const CellOfLines* cell : row)
      if (cell->lines.size() == 2) size = std::min({size, whole * 80 / 100, cell->lines.front()->rect.Height()});
    sizes.push_back(size);
  }
  // What each column, by its edges, leaves unused in every row it has a text in, each line as
  // wide as at its row's size (a heading shrunk with its row, a name broken onto lines, leave
  // nothing unused); a column is
  // a table's when it holds texts of two rows at least (a card's boxes side by side are none).
  std::map<int, int> unused, texts_of;
  for (size_t r = 0; r < rows.size(); ++r)
    for (const CellOfLines* cell : rows[r]) {
      int widest = 0;
      for (const CanvasOp* line : cell->lines) {
        const int drawn = std::abs(line->state.font.height);
        int at = WidestLine(*line);
        if (IsBlockOfLines(*line)) {  // a name broken onto lines wants its one line
          std::string whole = line->text;
          std::replace(whole.begin(), whole.end(), '\n', ' ');
          Gdi_FontSpec font = line->state.font;
          font.height = sizes[r];
          at = MeasuringCanvas::Measure(font, whole).cx;
        } else if (drawn < sizes[r] && drawn > 0 && cell->lines.size() == 1) {
          at = at * sizes[r] / drawn;
        }
        widest = std::max(widest, at);
      }
      const int left = cell->box.Width() - widest - cell->box.Height() / 5;
      const auto [it, added] = unused.try_emplace(cell->box.left, left);
      if (!added) it->second = std::min(it->second, left);
      ++texts_of[cell->box.left];
    }
  for (size_t r = 0; r < rows.size(); ++r) {
    const auto& row = rows[r];
    const int size = sizes[r];
    // A table's row stands on or under another (a card's rows stand apart).
    const bool in_a_table = std::any_of(rows.begin(), rows.end(), [&](const auto& other) {
      return &other != &row && other.front()->lines.front()->state.mapping == row.front()->lines.front()->state.mapping &&
             (other.front()->box.top == row.front()->box.bottom || other.front()->box.bottom == row.front()->box.top);
    });
    if (!in_a_table) continue;
    // The squeezed texts of the row share what its other columns leave unused.
    std::vector<std::pair<const CellOfLines*, int>> squeezed;
    int lacking = 0;
    for (const CellOfLines* cell : row) {
      if (cell->lines.size() != 1) continue;  // a cell's two lines are drawn half size by design
      const CanvasOp& op = *cell->lines.front();
      const bool block = IsBlockOfLines(op);
      const int widest = WidestLine(op);
      if (texts_of[cell->box.left] < 2) continue;
      // A text a tenth smaller than its row, or not as wide as its box, was not squeezed.
      if (!block && (cell->FontHeight() * 10 >= size * 9 || widest * 100 < cell->box.Width() * 90)) continue;
      std::string whole = op.text;
      std::replace(whole.begin(), whole.end(), '\n', ' ');
      Gdi_FontSpec font = op.state.font;
      font.height = size;
      const int whole_width = MeasuringCanvas::Measure(font, whole).cx;
      const int lack = whole_width - cell->box.Width();
      if (lack * 10 <= whole_width) continue;  // a tenth short: a text that all but fits
      squeezed.emplace_back(cell, lack);
      lacking += lack;
    }
    if (squeezed.empty()) continue;
    int spare = 0;
    std::set<int> counted;
    for (const auto& [cell, lack] : squeezed) counted.insert(cell->box.left);
    for (const CellOfLines* other : row)
      if (counted.insert(other->box.left).second && texts_of[other->box.left] >= 2)
        spare += std::max(0, unused[other->box.left]);
    if (spare < lacking) continue;
    for (const auto& [cell, lack] : squeezed)
      faults.Add(where,
                 std::string(IsBlockOfLines(*cell->lines.front()) ? "wrapped" : "shrunk") +
                     " while its row's other columns leave width unused (" + std::to_string(lack) + " lacking, " +
                     std::to_string(spare) + " unused)",
                 cell->lines.front()->text);
  }
}

// The texts drawn on the canvas: each single line no wider and no taller than its box, a text
// drawn to wrap no taller than its box once wrapped, none shortened to nothing, no number
// parted from its word by a line break, no text drawn on another, one size to a column.
inline void CheckPainted(const MeasuringCanvas& dc, const std::string& where, int language,
                         const std::vector<std::string>& names, Faults& faults) {
  const std::vector<CanvasOp> texts = dc.OpsOf(CanvasOp::Text);
  for (size_t i = 0; i < texts.size(); ++i) {
    const CanvasOp& op = texts[i];
    if (op.text.empty()) continue;
    faults.Language(where, op.text, language, names);
    if (ShortenedToNothing(op.text))
      faults.Add(where, "shortened until nothing is left to read", op.text);
    else if (ShortenedLosingWords(op.text))
      faults.Add(where, "shortened where the reader loses words", op.text);
    if (std::abs(op.state.font.height) < kSmallestReadFont)
      faults.Add(where, "drawn too small to read (" + std::to_string(std::abs(op.state.font.height)) + " px)", op.text);
    if (i + 1 < texts.size() && SplitsNumberFromWord(op, texts[i + 1]))
      faults.Add(where, "a number on another line than its word", op.text + " | " + texts[i + 1].text);
    if (!(op.flags & DrawText_SingleLine) || op.text.find('\n') != std::string::npos) {
      if (!(op.flags & DrawText_WordBreak) && !(op.flags & DrawText_SingleLine) && op.rect.Width() > 0) {
        // Lines broken by the painter: each as wide as its box, all of them as tall.
        std::istringstream lines(op.text);
        int count = 0;
        for (std::string line; std::getline(lines, line); ++count) {
          const int width = MeasuringCanvas::Measure(op.state.font, line).cx;
          if (width > op.rect.Width() + op.rect.Height() / 10 + 2)
            faults.Add(where, "a line wider than its box (" + std::to_string(width) + " > " +
                                  std::to_string(op.rect.Width()) + ")", line);
        }
        const int height = count * MeasuringCanvas::Measure(op.state.font, "Ag").cy;
        if (height > op.rect.Height() * 125 / 100 + 2)
          faults.Add(where, "lines taller than their box (" + std::to_string(height) + " > " +
                                std::to_string(op.rect.Height()) + ")", op.text);
        continue;
      }
      if (!(op.flags & DrawText_WordBreak) || op.rect.Width() <= 0) continue;
      // Wrapped at the box's width, the lines must fit its height.
      const QString s = QString::fromUtf8(op.text.data(), static_cast<qsizetype>(op.text.size()));
      const QFontMetricsF metrics(Font_ForText(Gdi_FontCache_Get(op.state.font), s));
      const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, op.rect.Width(), 1e6), Qt::TextWordWrap, s);
      if (wrapped.height() > op.rect.Height() * 110 / 100 + 2)
        faults.Add(where,
                   "wrapped taller than its box (" + std::to_string(static_cast<int>(wrapped.height())) + " > " +
                       std::to_string(op.rect.Height()) + ")",
                   op.text);
      continue;
    }
    const Gdi_Size size = MeasuringCanvas::Measure(op.state.font, op.text);
    // A glyph's own side bearing is allowed.
    if (size.cx > op.rect.Width() + op.rect.Height() / 10 + 2)
      faults.Add(where, "wider than its box (" + std::to_string(size.cx) + " > " + std::to_string(op.rect.Width()) + ")",
                 op.text);
    if (size.cy > op.rect.Height() * 125 / 100 + 2)
      faults.Add(where,
                 "taller than its box (" + std::to_string(size.cy) + " > " + std::to_string(op.rect.Height()) + ")",
                 op.text);
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    if (!IsSingleLine(texts[i])) continue;
    for (size_t j = i + 1; j < texts.size(); ++j)
      if (IsSingleLine(texts[j]) && InksOverlap(texts[i], texts[j]))
        faults.Add(where, "drawn on another text", texts[i].text + " | " + texts[j].text);
  }
  CheckColumnSizes(texts, where, faults);
  CheckRowBodies(texts, where, faults);
  CheckSpareWidth(texts, where, faults);
}

inline std::string Utf8(const QString& s) { return s.toUtf8().toStdString(); }

// Where a box that wraps its text breaks a paragraph, as Qt lays it out at `width` in `font`:
// why a break is wrong, or empty. A number stays on the line of its word ("Table" | "3",
// "小组" | "3桌", "3" | "桌"), no word is broken inside, no line is wider than the box.
inline std::string LineBreakFault(const QString& paragraph, const QFont& font, qreal width,
                                  const QTextOption& option = QTextOption()) {
  QTextLayout layout(paragraph, font);
  layout.setTextOption(option);
  std::vector<std::pair<int, qreal>> lines;  // start, natural width
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    lines.emplace_back(line.textStart(), line.naturalTextWidth());
  }
  layout.endLayout();
  auto blank = [](QChar c) { return c == ' ' || c == QChar(0x00a0); };
  auto word = [](QChar c) { return c.isLetter(); };
  for (size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].second > width + 1) return "a line wider than its box";
    if (k == 0) continue;
    const int at = lines[k].first;
    int last = at - 1;
    while (last >= 0 && blank(paragraph[last])) --last;
    if (last < 0 || at >= paragraph.size()) continue;
    const bool at_blank = last < at - 1;
    const QChar before = paragraph[last], after = paragraph[at];
    const std::string where = " (" + Utf8(paragraph.mid(std::max(0, at - 12), std::min(at, 12))) + " | " +
                              Utf8(paragraph.mid(at, 12)) + ")";
    if ((word(before) && after.isDigit()) || (!at_blank && before.isDigit() && word(after)))
      return "a number on another line than its word" + where;
    if (!at_blank && before.unicode() < 0x80 && after.unicode() < 0x80 && word(before) && word(after))
      return "a word broken across lines" + where;
  }
  return {};
}

// Each paragraph of a text box that wraps, broken where the box breaks it.
inline void CheckWrappedBox(const QPlainTextEdit& box, const std::string& where, Faults& faults) {
  const qreal width = box.viewport()->width() - 2 * box.document()->documentMargin();
  if (width <= 0) return;
  // The blocks' own text: the plain text of the box has its no-break blanks turned to blanks.
  for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
    if (const std::string fault =
            LineBreakFault(block.text(), box.font(), width, box.document()->defaultTextOption());
        !fault.empty())
      faults.Add(where, fault, Utf8(block.text()));
}

// Every row of a list or tree, each of its columns, and the rows under it.
inline void CheckRows(const QAbstractItemModel& model, const QModelIndex& parent, const std::string& where,
                      int language, const std::vector<std::string>& names, Faults& faults) {
  for (int row = 0; row < model.rowCount(parent); ++row)
    for (int column = 0; column < model.columnCount(parent); ++column) {
      const QModelIndex index = model.index(row, column, parent);
      const std::string text = Utf8(model.data(index, Qt::DisplayRole).toString());
      if (!text.empty()) faults.Language(where, text, language, names);
      if (column == 0) CheckRows(model, index, where, language, names, faults);
    }
}

// The width a heading asks of its section: its text in the header's font (or the section's
// own), its icon, the header's margins and, where the header shows which column sorts, the
// arrow any section may come to carry. Measured by the style that draws the header.
inline int HeadingWidth(const QHeaderView& header, int section) {
  const QAbstractItemModel& model = *header.model();
  const Qt::Orientation orientation = header.orientation();
  QStyleOptionHeader option;
  option.initFrom(&header);
  option.orientation = orientation;
  option.section = section;
  option.text = model.headerData(section, orientation, Qt::DisplayRole).toString();
  const QVariant font = model.headerData(section, orientation, Qt::FontRole);
  option.fontMetrics = QFontMetrics(font.isValid() ? qvariant_cast<QFont>(font) : header.font());
  const QVariant icon = model.headerData(section, orientation, Qt::DecorationRole);
  if (icon.canConvert<QIcon>()) option.icon = qvariant_cast<QIcon>(icon);
  if (header.isSortIndicatorShown()) option.sortIndicator = QStyleOptionHeader::SortDown;
  return header.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header).width();
}

// The headings of a list or table as its header shows them: each in its language, from its
// column's edge, and as wide as its section lets it be, or Qt cuts it with "…". A last section
// that stretches takes what the view has left; a row heading is as wide as the header.
inline void CheckHeader(const QHeaderView& header, const std::string& where, int language,
                        const std::vector<std::string>& names, Faults& faults) {
  if (header.model() == nullptr) return;
  int last = -1;
  for (int visual = header.count() - 1; visual >= 0 && last < 0; --visual)
    if (!header.isSectionHidden(header.logicalIndex(visual))) last = header.logicalIndex(visual);
  for (int section = 0; section < header.count(); ++section) {
    if (header.isSectionHidden(section)) continue;
    const std::string text =
        Utf8(header.model()->headerData(section, header.orientation(), Qt::DisplayRole).toString());
    if (text.empty()) continue;
    faults.Language(where, text, language, names);
    // The header gives its margin; a blank before the heading pushes it off its column's edge.
    if (text.front() == ' ') faults.Add(where, "a heading that begins with a blank", text);
    const bool horizontal = header.orientation() == Qt::Horizontal;
    if (horizontal && section == last && header.stretchLastSection()) continue;
    const int given = horizontal ? header.sectionSize(section) : header.width();
    const int wanted = HeadingWidth(header, section);
    if (wanted > given + 1)
      faults.Add(where,
                 "a heading cut (" + std::to_string(wanted) + " wanted, " + std::to_string(given) + " given)",
                 text);
  }
}

// A dialog as shown: a title that says what it is, labels, buttons and the headings of its
// lists with the room their texts need, every text in its language.
inline void CheckDialog(QWidget& dialog, const std::string& where, int language, const std::vector<std::string>& names,
                        Faults& faults) {
  const std::string title = Utf8(dialog.windowTitle().trimmed());
  if (title.empty() || title.find_first_not_of("0123456789") == std::string::npos)
    faults.Add(where, "a window title that does not say what the window is", title);
  if (dialog.windowTitle().startsWith(' '))
    faults.Add(where, "a window title that begins with a blank", Utf8(dialog.windowTitle()));
  faults.Language(where, title, language, names);
  // The title bar holds the title beside its buttons (about 120 pixels); a narrower window cuts
  // it ("Swiss teams with all-win: start a n").
  const int title_wanted = dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + 120;
  if (dialog.isWindow() && title_wanted > dialog.width())
    faults.Add(where,
               "a window title cut by its title bar (" + std::to_string(title_wanted) + " wanted, " +
                   std::to_string(dialog.width()) + " given)",
               title);
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&dialog)) continue;
    std::string text;
    bool fit_checked = false;
    if (auto* label = qobject_cast<QLabel*>(w)) {
      text = Utf8(label->text());
      fit_checked = !label->wordWrap() && !text.empty();
      // A wrapped label needs the height its lines take at its width.
      if (label->wordWrap() && !text.empty() && label->heightForWidth(label->width()) > label->height() + 1)
        faults.Add(where,
                   "wrapped taller than its box (" + std::to_string(label->heightForWidth(label->width())) + " > " +
                       std::to_string(label->height()) + ")",
                   text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      text = Utf8(button->text());
      fit_checked = !text.empty();
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < combo->count(); ++i) faults.Language(where, Utf8(combo->itemText(i)), language, names);
    } else if (auto* date = qobject_cast<QDateTimeEdit*>(w)) {
      // A date picker shows the date of the day the director opens it: its box holds the
      // widest date of a year in its format ("Wednesday, September 30, 2026"), not only today's.
      const auto* edit = date->findChild<QLineEdit*>();
      int widest = 0;
      std::string widest_text;
      for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(1)) {
        const QString shown = date->locale().toString(day, date->displayFormat());
        if (const int width = date->fontMetrics().horizontalAdvance(shown); width > widest) {
          widest = width;
          widest_text = Utf8(shown);
        }
      }
      if (edit != nullptr && widest > edit->width() - 4)
        faults.Add(where,
                   "a date cut on some day of the year (" + std::to_string(widest) + " wanted, " +
                       std::to_string(edit->width() - 4) + " given)",
                   widest_text);
    } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
      CheckHeader(*header, where, language, names, faults);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
      // A list's rows, ticked or not, are read as the labels are.
      if (view->model()) CheckRows(*view->model(), view->rootIndex(), where, language, names, faults);
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(w)) {
      // A text to read (a notice, the calls): each line in its language, none past the box.
      // A box that breaks its lines anywhere holds data for another program (an export's
      // JSON): its texts are that program's, only their staying inside the box is the window's.
      const bool data = box->wordWrapMode() == QTextOption::WrapAnywhere;
      if (!data)
        for (const QString& line : box->toPlainText().split('\n'))
          if (!line.trimmed().isEmpty()) faults.Language(where, Utf8(line), language, names);
      if (box->horizontalScrollBar()->isVisible())
        faults.Add(where, "lines running past their box behind a scroll bar", Utf8(box->toPlainText().left(60)));
      if (!data && box->lineWrapMode() != QPlainTextEdit::NoWrap) CheckWrappedBox(*box, where, faults);
    }
    // A control that runs past the window's edge is cut there, whatever its own size.
    const QRect inside(w->mapTo(&dialog, QPoint(0, 0)), w->size());
    if (inside.right() > dialog.width() + 1 || inside.bottom() > dialog.height() + 1)
      faults.Add(where, "runs past the window's edge", text.empty() ? w->objectName().toStdString() : text);
    if (text.empty()) continue;
    faults.Language(where, text, language, names);
    if (fit_checked && w->sizeHint().width() > w->width() + 1)
      faults.Add(where,
                 "cut (" + std::to_string(w->sizeHint().width()) + " wanted, " + std::to_string(w->width()) + " given)",
                 text);
  }
}

// A popup menu: every label in its language, and the menu no taller than the screen.
inline void CheckMenu(const PopupMenu_Model& model, const std::string& where, int language,
                      const std::vector<std::string>& names, int screen_height, Faults& faults) {
  for (const PopupMenu_Row& row : model.Rows()) {
    if (row.separator) continue;
    faults.Language(where, row.label, language, names);
    // An English command begins with a capital, as its neighbours do ("delete one table ...").
    // One that begins with its number ("6 rows", "4 pad ...") reads as a count.
    const size_t first = row.label.find_first_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    if (language == Lang_English && first != std::string::npos && IsLower(row.label[first]) &&
        row.label.compare(first, 2, "vs") != 0)
      faults.Add(where, "a command that does not begin with a capital", row.label);
  }
  QMenu menu;
  PopupMenu_Fill(menu, model);
  menu.adjustSize();
  if (menu.sizeHint().height() > screen_height)
    faults.Add(where, "taller than the screen (" + std::to_string(menu.sizeHint().height()) + ")", "");
}

}  // namespace layout_check
