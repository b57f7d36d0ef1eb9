#pragma once
// The small value types every painter passes around: colour references, rectangles, points,
// the text-drawing flags and the font descriptor. Logical units are whatever the canvas is
// mapped to (0.01 mm on pages, pixels in plain windows).
#include <cstdint>
#include <string>
#include <utility>

#include "core/colour_ref.h"


// RGB(255, 1, 254) stands for "no colour" wherever an operation accepts none.
inline constexpr ColorRef Color_None = 16646655;
static_assert(Color_None == Color_Rgb(255, 1, 254));
inline constexpr ColorRef Color_Black = Color_Rgb(0, 0, 0);
inline constexpr ColorRef Color_White = Color_Rgb(255, 255, 255);
inline constexpr ColorRef Color_WindowGrey = Color_Rgb(128, 128, 128);

struct Gdi_Point {
  int x = 0;
  int y = 0;
  bool operator==(const Gdi_Point&) const = default;
};

struct Gdi_Size {
  int cx = 0;
  int cy = 0;
  bool operator==(const Gdi_Size&) const = default;
};

// Right and bottom are exclusive, as on the platform the painters were written for.
struct Gdi_Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  Gdi_Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  Gdi_Rect Deflate(int dx, int dy) const { return {left + dx, top + dy, right - dx, bottom - dy}; }
  bool Intersects(const Gdi_Rect& o) const {
    return !IsEmpty() && !o.IsEmpty() && left < o.right && o.left < right && top < o.bottom &&
           o.top < bottom;
  }
  bool operator==(const Gdi_Rect&) const = default;
};

// Text-drawing flags, with the values of the drawing calls they stand for.
enum DrawTextFlag : int {
  DrawText_Left = 0x0,
  DrawText_Top = 0x0,
  DrawText_Center = 0x1,
  DrawText_Right = 0x2,
  DrawText_VCenter = 0x4,
  DrawText_Bottom = 0x8,
  DrawText_WordBreak = 0x10,
  DrawText_SingleLine = 0x20,
  DrawText_NoClip = 0x100,
};

inline constexpr int Font_WeightNormal = 400;
inline constexpr int Font_WeightBold = 900;

// The font descriptor and key of the font cache. A positive height is a cell height
// (ascent + descent); a negative one is a character height, as the platform's fonts take it.
struct Gdi_FontSpec {
  int height = 18;
  bool bold = false;
  bool underline = false;
  bool italic = false;
  std::string face = "宋体";  // UTF-8

  Gdi_FontSpec() = default;
  Gdi_FontSpec(int h, std::string face_name) : height(h), face(std::move(face_name)) {}
  void Set(int h, std::string face_name) {
    height = h;
    face = std::move(face_name);
    bold = underline = italic = false;
  }
  int Weight() const { return bold ? Font_WeightBold : Font_WeightNormal; }
  bool operator==(const Gdi_FontSpec&) const = default;
};

// Same height, switches and face, the face compared without regard to letter case.
bool Gdi_FontSpec_Matches(const Gdi_FontSpec& a, const Gdi_FontSpec& b);
