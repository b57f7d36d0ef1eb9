#pragma once
// Fonts from descriptors. A positive height is a cell height (ascent + descent) and becomes
// a pixel size through the family's em / (ascent + descent), measured once per family; a
// negative height is a character height (the em itself). The Windows faces the painters name
// fall back to WenQuanYi Micro Hei (Chinese, kana, Hangul), DejaVu Sans (suit symbols, Latin
// beyond Latin-1, Greek, Cyrillic, Hebrew, Arabic) and Loma (Thai).
#include <QFont>
#include <QStringList>

#include "ui_kit/model/gdi_types.h"

// The families tried for a face, in order.
QStringList Font_FamiliesFor(const std::string& face);
// The families in the order a text asks them: WenQuanYi behind DejaVu for a text it would
// draw blank in part (pinyin tone letters, ℃, Ⅴ), the given order otherwise.
QStringList Font_FamiliesForText(QStringList families, const QString& text);
// The font to draw and measure a text in: the font itself, or a copy of it asking its
// families in the text's order (same size, weight and style).
QFont Font_ForText(const QFont& font, const QString& text);
// em / (ascent + descent) of the family; UI thread only.
double Font_EmPerCellHeight(const QString& family);
// Pixel size for a descriptor height in the face's first family (at least 1).
int Font_PixelSize(const std::string& face, int height);
QFont Font_FromSpec(const Gdi_FontSpec& spec);
// The cached font of the descriptor (at most 31 kept; UI thread only).
QFont Gdi_FontCache_Get(const Gdi_FontSpec& spec);
