#include "ui_kit/qt_font.h"

#include <QFontMetricsF>
#include <QHash>

#include <cmath>

#include "platform/qt/cstring_text.h"
#include "ui_kit/model/font_cache.h"

namespace {

constexpr const char* Family_Chinese = "WenQuanYi Micro Hei";
constexpr const char* Family_Symbols = "DejaVu Sans";
constexpr const char* Family_Thai = "Loma";

// What WenQuanYi Micro Hei draws whole: ASCII and Latin-1, general punctuation (not its empty
// overline) and the CJK blocks (Hangul jamo; radicals to Yi; Hangul syllables; compatibility
// ideographs to the full-width forms). Beyond Latin-1 its letters are empty outlines or a lone
// macron (the pinyin letters with a caron or a toned ü) and its capitals of them are missing.
bool Chinese_DrawsWhole(char32_t c) {
  return c <= 0xFF || (c >= 0x2010 && c <= 0x205E && c != 0x203E) || (c >= 0x1100 && c <= 0x11FF) ||
         (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFFEF);
}

}  // namespace

QStringList Font_FamiliesFor(const std::string& face) {
  if (face == "宋体" || face == "微软雅黑") return {Family_Chinese, Family_Symbols, Family_Thai};
  // A Latin face: its letters and suit symbols from DejaVu, Chinese names from WenQuanYi.
  if (Gdi_FontSpec_Matches(Gdi_FontSpec(0, face), Gdi_FontSpec(0, "Microsoft Sans Serif"))) {
    return {Family_Symbols, Family_Chinese, Family_Thai};
  }
  return {Utf8_ToCString(face), Family_Chinese, Family_Symbols, Family_Thai};
}

// Qt draws each character from the first family that maps it, drawn or not; so WenQuanYi goes
// behind DejaVu for a text it would leave blank in part. Its Chinese still comes from WenQuanYi,
// which DejaVu lacks, and every other text keeps the Latin it always had.
QStringList Font_FamiliesForText(QStringList families, const QString& text) {
  const qsizetype chinese = families.indexOf(Family_Chinese);
  const qsizetype symbols = families.indexOf(Family_Symbols);
  if (chinese < 0 || symbols < chinese) return families;
  for (const char32_t c : text.toUcs4()) {
    if (!Chinese_DrawsWhole(c)) {
      families.move(chinese, symbols);
      break;
    }
  }
  return families;
}

QFont Font_ForText(const QFont& font, const QString& text) {
  const QStringList families = Font_FamiliesForText(font.families(), text);
  if (families == font.families()) return font;
  QFont moved(font);
  moved.setFamilies(families);
  return moved;
}

double Font_EmPerCellHeight(const QString& family) {
  static QHash<QString, double> measured;
  auto it = measured.constFind(family);
  if (it != measured.constEnd()) return it.value();
  constexpr int probe = 1000;
  QFont font(family);
  font.setPixelSize(probe);
  const QFontMetricsF metrics(font);
  const double cell = metrics.ascent() + metrics.descent();
  const double ratio = cell > 0 ? probe / cell : 1.0;
  measured.insert(family, ratio);
  return ratio;
}

int Font_PixelSize(const std::string& face, int height) {
  if (height < 0) return -height;
  const int pixels =
      static_cast<int>(std::lround(height * Font_EmPerCellHeight(Font_FamiliesFor(face).front())));
  return pixels < 1 ? 1 : pixels;
}

QFont Font_FromSpec(const Gdi_FontSpec& spec) {
  QFont font;
  font.setFamilies(Font_FamiliesFor(spec.face));
  font.setPixelSize(Font_PixelSize(spec.face, spec.height));
  font.setWeight(spec.bold ? QFont::Black : QFont::Normal);
  font.setItalic(spec.italic);
  font.setUnderline(spec.underline);
  return font;
}

QFont Gdi_FontCache_Get(const Gdi_FontSpec& spec) {
  static Gdi_FontCacheList<QFont> cache;
  return cache.Get(spec, [](const Gdi_FontSpec& s) { return Font_FromSpec(s); });
}
