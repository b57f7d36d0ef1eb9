#pragma once
// Colour mixing and colour texts, and centring one rectangle in another.
#include <string>

#include "ui_kit/model/gdi_types.h"

// Per channel a + (b - a) * percent / 100, the division truncating towards zero.
ColorRef Color_Blend(ColorRef a, ColorRef b, int percent);
// Decimal red, green and blue joined by "," (red first).
std::string Color_ToText(ColorRef color);
// 0.299 R + 0.587 G + 0.114 B.
double Color_Luminance(ColorRef color);
// Luminance above 160.
bool Color_IsLight(ColorRef color);
// Each channel 255 minus its value.
ColorRef Color_Invert(ColorRef color);
// Mixed `percent` towards black when light, otherwise towards white.
ColorRef Color_ShadeAway(ColorRef color, int percent);

// The inner rectangle moved, size kept, so that its centre (integer halves of the corner
// sums) is the outer one's.
Gdi_Rect Rect_CentreIn(const Gdi_Rect& inner, const Gdi_Rect& outer);
