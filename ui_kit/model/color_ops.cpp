/*
 * Computes colours channel by channel and centres rectangles, in plain functions that keep no
 * state.
 */
#include "ui_kit/model/color_ops.h"

namespace {

// Truncation favours the start value, so swapping a and b can change the result: 5 to 10 at 50
// percent gives 7, 10 to 5 gives 8.
int BlendChannel(int a, int b, int percent) { return a + (b - a) * percent / 100; }

}  // namespace

ColorRef Color_Blend(ColorRef a, ColorRef b, int percent) {
  return Color_Rgb(BlendChannel(Color_Red(a), Color_Red(b), percent),
                   BlendChannel(Color_Green(a), Color_Green(b), percent),
                   BlendChannel(Color_Blue(a), Color_Blue(b), percent));
}

std::string Color_ToText(ColorRef color) {
  return std::to_string(Color_Red(color)) + "," + std::to_string(Color_Green(color)) + "," +
         std::to_string(Color_Blue(color));
}

double Color_Luminance(ColorRef color) {
  return 0.299 * Color_Red(color) + 0.587 * Color_Green(color) + 0.114 * Color_Blue(color);
}

bool Color_IsLight(ColorRef color) { return Color_Luminance(color) > 160; }

ColorRef Color_Invert(ColorRef color) {
  return Color_Rgb(255 - Color_Red(color), 255 - Color_Green(color), 255 - Color_Blue(color));
}

ColorRef Color_ShadeAway(ColorRef color, int percent) {
  return Color_Blend(color, Color_IsLight(color) ? Color_Black : Color_White, percent);
}

// Compares centres, not sizes, so an inner rectangle larger than the outer one sticks out on both
// sides. Inner 0..20 in outer 10..50 moves by 30 - 10 = 20, to 20..40.
Gdi_Rect Rect_CentreIn(const Gdi_Rect& inner, const Gdi_Rect& outer) {
  const int dx = (outer.left + outer.right) / 2 - (inner.left + inner.right) / 2;
  const int dy = (outer.top + outer.bottom) / 2 - (inner.top + inner.bottom) / 2;
  return inner.Offset(dx, dy);
}
