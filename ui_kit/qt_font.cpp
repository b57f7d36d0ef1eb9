#include "ui_kit/qt_font.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>
#include <QRawFont>

#include <cmath>

#include "platform/qt/cstring_text.h"
#include "ui_kit/model/font_cache.h"

namespace {

constexpr const char* Family_Chinese = "WenQuanYi Micro Hei";
constexpr const char* Family_Symbols = "DejaVu Sans";
constexpr const char* Family_Thai = "Loma";

// Whether WenQuanYi Micro Hei leaves the character blank where it maps it: an empty outline
// (the pinyin letters with a caron or a toned ü, the tone marks, ℃, Ⅴ and more), or anything
// beyond Latin Extended-A up to the combining marks, where its letters are empty or a lone
// macron (ǖ). Blanks, controls and format characters draw nothing anywhere. Measured once per
// character; UI thread only.
bool Chinese_LeavesBlank(char32_t c) {
  if (c >= 0x0180 && c <= 0x02FF) return true;
  const QChar::Category category = QChar::category(c);
  if (category == QChar::Separator_Space || category == QChar::Separator_Line ||
      category == QChar::Separator_Paragraph || category == QChar::Other_Control || category == QChar::Other_Format) {
    return false;
  }
  static QHash<char32_t, bool> measured;
  const auto it = measured.constFind(c);
  if (it != measured.constEnd()) return it.value();
  // Kept to the end: a face outliving the application would be torn down after Qt's font engines.
  static const QRawFont* const face = new QRawFont(QRawFont::fromFont(QFont(Family_Chinese)));
  const QList<quint32> glyphs = face->glyphIndexesForString(QString::fromUcs4(&c, 1));
  const bool blank = glyphs.size() == 1 && glyphs[0] != 0 && face->pathForGlyph(glyphs[0]).isEmpty();
  measured.insert(c, blank);
  return blank;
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
    if (Chinese_LeavesBlank(c)) {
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
