// What a program can check of a window as the director sees it: every single-line text fits
// its box in the font it is drawn in (measured with the real fonts), a dialog's labels and
// buttons get the room their texts ask for, and each half of the bilingual texts speaks its
// language: no Chinese in the English half outside a "(cn:...)" hint, no English sentence in
// the Chinese half. Names the match carries are not the program's words and are left out.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QWidget>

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
    const QFontMetricsF metrics(Gdi_FontCache_Get(font));
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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
    // The run [i, end) is whole: a word only when at least two letters.
    if (end - i < 2) {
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

// Why the text is not of the language's half, or empty. `names` are the match's own names.
inline std::string LanguageFault(std::string text, int language, const std::vector<std::string>& names) {
  for (const std::string& name : names) text = ReplaceNames(text, name);
  if (language == Lang_English) {
    text = WithoutHints(text);
    for (const char32_t c : ToU32(text))
      if (IsChinese(c)) return "Chinese in the English half";
    if (HasNumberRunIntoItsWord(text)) return "a number run into its word";
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    if (first != std::string::npos && text.substr(first, last - first + 1).find("  ") != std::string::npos)
      return "a doubled blank";
    return {};
  }
  // Three English words in a row make a sentence; codes and units stand alone.
  if (HasThreeEnglishWords(text)) return "an English sentence in the Chinese half";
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

// The texts drawn on the canvas: each single line no wider and no taller than its box.
inline void CheckPainted(const MeasuringCanvas& dc, const std::string& where, int language,
                         const std::vector<std::string>& names, Faults& faults) {
  for (const CanvasOp& op : dc.OpsOf(CanvasOp::Text)) {
    if (op.text.empty()) continue;
    faults.Language(where, op.text, language, names);
    if (!(op.flags & DrawText_SingleLine) || op.text.find('\n') != std::string::npos) continue;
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
}

inline std::string Utf8(const QString& s) { return s.toUtf8().toStdString(); }

// A dialog as shown: a title that says what it is, labels and buttons with the room their
// texts need, every text in its language.
inline void CheckDialog(QWidget& dialog, const std::string& where, int language, const std::vector<std::string>& names,
                        Faults& faults) {
  const std::string title = Utf8(dialog.windowTitle().trimmed());
  if (title.empty() || title.find_first_not_of("0123456789") == std::string::npos)
    faults.Add(where, "a window title that does not say what the window is", title);
  faults.Language(where, title, language, names);
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&dialog)) continue;
    std::string text;
    bool fit_checked = false;
    if (auto* label = qobject_cast<QLabel*>(w)) {
      text = Utf8(label->text());
      fit_checked = !label->wordWrap() && !text.empty();
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      text = Utf8(button->text());
      fit_checked = !text.empty();
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < combo->count(); ++i) faults.Language(where, Utf8(combo->itemText(i)), language, names);
    }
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
  for (const PopupMenu_Row& row : model.Rows())
    if (!row.separator) faults.Language(where, row.label, language, names);
  QMenu menu;
  PopupMenu_Fill(menu, model);
  menu.adjustSize();
  if (menu.sizeHint().height() > screen_height)
    faults.Add(where, "taller than the screen (" + std::to_string(menu.sizeHint().height()) + ")", "");
}

}  // namespace layout_check
