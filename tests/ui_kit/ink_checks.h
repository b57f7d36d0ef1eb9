#pragma once
// Whether each letter of a text drawn in a picture has ink where it stands: a face that maps a
// letter to an empty outline (or a lone accent) leaves its place blank, one that lacks it draws
// a box. The places come from laying the text out in the font it was drawn in, scaled onto the
// box the text took.
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace ink_check {

inline std::string Utf8(const QString& s) { return s.toUtf8().toStdString(); }

// Names of every script a club may bring: the pinyin ones hold each tone letter WenQuanYi
// leaves blank, small and capital.
struct ScriptNames {
  const char* script;
  std::vector<std::string> names;
};

inline const std::vector<ScriptNames>& EveryScript() {
  static const std::vector<ScriptNames> scripts = {
      {"Chinese", {"张伟", "欧阳娜娜"}},
      {"pinyin", {"Lǚ Xiǎo", "Nǐ Lǜ", "Chǒu Zǔ", "Lǘ Lǖ", "LǙ XIǍO", "NǏ LǛ", "ǑUYÁNG ZǓ", "LǗ LǕ"}},
      {"Latin", {"Müller", "Dvořák", "Łukasz Żółć", "François Ñúñez"}},
      {"Cyrillic", {"Пётр Иванов"}},
      {"Greek", {"Γιώργος Παπαδόπουλος"}},
      {"Hebrew", {"שרה לוי"}},
      {"Arabic", {"فاطمة محمد"}},
      {"Thai", {"สมชาย ศรีสุข"}},
      {"Japanese", {"やまだ サクラ", "山田太郎"}},
      {"Korean", {"김민준", "이서연"}},
  };
  return scripts;
}

// One laid-out line of the text in the font.
struct Layout {
  QTextLayout layout;
  QTextLine line;
  Layout(const QString& text, const QFont& font) : layout(text, font) {
    layout.beginLayout();
    line = layout.createLine();
    layout.endLayout();
  }
};

// The letters no family of the font has (drawn as a box), as text.
inline std::string MissingLetters(const QFont& font, const QString& text) {
  Layout laid(text, font);
  int missing = 0;
  for (const QGlyphRun& run : laid.layout.glyphRuns())
    for (const quint32 glyph : run.glyphIndexes()) missing += glyph == 0 ? 1 : 0;
  return missing == 0 ? "" : std::to_string(missing) + " letters of \"" + Utf8(text) + "\" drawn as boxes";
}

// Each letter or figure of the text (a grapheme: a letter with its marks) and its span from
// the text's start, in the font's pixels; right to left scripts by where they stand.
struct Letter {
  QString text;
  double from = 0, to = 0;
};

inline std::vector<Letter> Letters(const QFont& font, const QString& text) {
  Layout laid(text, font);
  std::vector<Letter> letters;
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  for (qsizetype at = 0, next; at < text.size(); at = next) {
    next = graphemes.toNextBoundary();
    if (next < 0) next = text.size();
    if (!text.at(at).isLetterOrNumber()) continue;
    const double a = laid.line.cursorToX(static_cast<int>(at));
    const double b = laid.line.cursorToX(static_cast<int>(next));
    letters.push_back({text.mid(at, next - at), std::min(a, b), std::max(a, b)});
  }
  return letters;
}

inline double Width(const QFont& font, const QString& text) {
  Layout laid(text, font);
  return laid.line.naturalTextWidth();
}

inline int DarkPixels(const QImage& image, const QRectF& r) {
  const QRect box = r.toAlignedRect().intersected(image.rect());
  int dark = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  return dark;
}

// The letters of a text laid out in `font` that stand without ink in `box` of the picture
// (the box the whole text took, in the picture's pixels). A letter asks for the ink of a small
// one such as the Hebrew yod; a Latin letter for some in the box's lower half too, where its
// body stands, so that a lone accent over an empty place is not enough.
inline std::vector<std::string> InklessLetters(const QImage& image, const QRectF& box, const QFont& font,
                                               const QString& text) {
  std::vector<std::string> faults;
  const double width = Width(font, text);
  if (width <= 0 || box.width() <= 0) return {"\"" + Utf8(text) + "\" takes no room"};
  const double scale = box.width() / width;
  const int least = std::max(2, static_cast<int>(box.height() * box.height() / 100));
  for (const Letter& letter : Letters(font, text)) {
    // A pixel in from each side: the next letter's edge is not this one's ink.
    const double left = box.left() + letter.from * scale + 1, right = box.left() + letter.to * scale - 1;
    const QRectF place(left, box.top(), std::max(1.0, right - left), box.height());
    const int dark = DarkPixels(image, place);
    const bool latin = letter.text.at(0).script() == QChar::Script_Latin;
    const int body = DarkPixels(image, place.adjusted(0, box.height() / 2, 0, 0));
    if (dark < least || (latin && body < least / 2))
      faults.push_back("\"" + Utf8(letter.text) + "\" of \"" + Utf8(text) + "\" has " + std::to_string(dark) +
                       " dark pixels, " + std::to_string(body) + " in the lower half (at least " +
                       std::to_string(least) + ")");
  }
  return faults;
}

}  // namespace ink_check
