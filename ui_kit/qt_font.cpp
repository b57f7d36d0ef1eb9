#include "ui_kit/qt_font.h"

#include <QFontMetricsF>
#include <QHash>

#include <cmath>

#include "platform/qt/cstring_text.h"
#include "ui_kit/model/font_cache.h"

namespace {

constexpr const char* Family_Chinese = "WenQuanYi Micro Hei";
constexpr const char* Family_Symbols = "DejaVu Sans";

}  // namespace

QStringList Font_FamiliesFor(const std::string& face) {
  if (face == "宋体" || face == "微软雅黑") return {Family_Chinese, Family_Symbols};
  // A Latin face: its letters and suit symbols from DejaVu, Chinese names from WenQuanYi.
  if (Gdi_FontSpec_Matches(Gdi_FontSpec(0, face), Gdi_FontSpec(0, "Microsoft Sans Serif"))) {
    return {Family_Symbols, Family_Chinese};
  }
  return {Utf8_ToCString(face), Family_Chinese, Family_Symbols};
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
