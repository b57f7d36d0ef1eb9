#pragma once
// A colour as painters, stored settings and the colour chooser pass it: red in the lowest
// byte, green in the next, blue in the third.
#include <cstdint>

using ColorRef = std::uint32_t;

constexpr ColorRef Color_Rgb(int red, int green, int blue) {
  return static_cast<ColorRef>(red & 0xFF) | (static_cast<ColorRef>(green & 0xFF) << 8) |
         (static_cast<ColorRef>(blue & 0xFF) << 16);
}
constexpr int Color_Red(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int Color_Green(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int Color_Blue(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }
