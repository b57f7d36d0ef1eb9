#pragma once
// The free drawing operations every painter uses: filled and framed shapes, lines and
// dashes, button faces, the drawn suit symbols and call marks, and texts fitted into
// rectangles. They draw on any canvas, in its logical units.
#include <array>
#include <string>

#include "ui_kit/model/canvas.h"

inline constexpr int Pen_MaxWidth = 200;
inline constexpr int Dash_Length = 60;

// Call marks drawn by DrawStrainSymbol after the five strains (Suit_Clubs .. Suit_NoTrump).
enum StrainSymbolKind : int {
  StrainSymbol_Double = 5,
  StrainSymbol_Redouble = 6,
  StrainSymbol_Pass = 7,
};

inline constexpr ColorRef Color_Diamonds = Color_Rgb(128, 64, 0);
inline constexpr ColorRef Color_Hearts = Color_Rgb(220, 0, 32);
inline constexpr ColorRef Color_Spades = Color_Rgb(25, 48, 122);
inline constexpr ColorRef Color_ButtonDisabled = Color_Rgb(192, 192, 192);
inline constexpr ColorRef Color_LightLine = Color_Rgb(232, 232, 232);

// Status of a half-tone fill: 0 done, 2 a style the canvas cannot draw.
enum GdiPlusStatus : int { GdiPlus_Ok = 0, GdiPlus_InvalidParameter = 2 };

struct Gdi_ButtonFace {
  Gdi_Rect rect;
  std::string caption;  // UTF-8
  bool hover = false;
  // Enabled for the box and colour buttons; disabled for the state button.
  bool state = true;
  ColorRef base_color = Color_Rgb(240, 240, 240);
  ColorRef text_color = Color_Black;
  bool selected = false;
  ColorRef selection_color = Color_Rgb(0, 120, 215);
};

// Fill unless the fill is none, then a one-unit frame unless the frame is none.
void Gdi_FillFrameRect(Canvas& dc, const Gdi_Rect& rect, ColorRef fill, ColorRef frame);
// Rounded region with corner x corner ellipses: filled unless none; framed `width` wide and
// high unless the frame is none or width <= 0.
void Gdi_FillRoundRect(Canvas& dc, ColorRef fill, ColorRef frame, int width, int corner,
                       const Gdi_Rect& rect);
void GdiPlus_FillHalfTransparent(Canvas& dc, const Gdi_Rect& rect);
// The rectangle as a four-point path in a hatch; a failed fill leaves its status.
void Gdiplus_FillHatchQuad(Canvas& dc, int& status, int hatch, const Gdi_Rect& rect,
                           ColorRef fore, ColorRef back);

void Gdi_DrawLine(Canvas& dc, ColorRef color, int width, Gdi_Point from, Gdi_Point to);
void Gdi_MoveLine(Canvas& dc, Gdi_Point from, Gdi_Point to);
void Gdi_DrawRectLines(Canvas& dc, ColorRef color, int width, const Gdi_Rect& rect);
// Dashes of 60 with gaps of 60 in the selected pen; the last dash may pass the end by up to
// one step.
void Gdi_DashedLine(Canvas& dc, Gdi_Point from, Gdi_Point to);
void Gdi_DashedPolyline(Canvas& dc, ColorRef color, const std::array<Gdi_Point, 3>& points);
void Gdi_LightPolyline(Canvas& dc, const std::array<Gdi_Point, 3>& points);

void Gdi_DrawButtonBox(Canvas& dc, const Gdi_ButtonFace& face, bool pressed);
void Gdi_DrawColorButton(Canvas& dc, const Gdi_ButtonFace& face, bool pressed);
void Gdi_DrawStateButton(Canvas& dc, const Gdi_ButtonFace& face, bool pressed);

// Suit_Clubs .. Suit_Spades draw the suit shape in a square box; Suit_NoTrump "NT"; the
// StrainSymbol_* kinds "X", "XX", "Pass"; any other kind nothing.
void DrawStrainSymbol(const Gdi_Rect& rect, Canvas& dc, int kind);

// A text in a rectangle, in a smaller font of the face when it does not fit (at most 95 % of
// the height then), with an optional shadow and background colour (none: transparent).
void Gdi_DrawTextRect(int flags, Canvas& dc, const std::string& text, const std::string& face,
                      int height, bool shadow, ColorRef background, const Gdi_Rect& rect);
// The text as far as it goes in `width` in the selected font: whole, or cut after a whole
// character with "…" after it (only "…" when not even one character goes).
std::string Gdi_ElideText(Canvas& dc, const std::string& text, int width);
// A text ending in a path ("Open file: /home/td/…/open.dbx") as far as it goes in `width`: whole,
// or with "…" in place of the folders that do not fit, its start and the file's name kept;
// cut at its end as Gdi_ElideText does when not even the file's name goes.
std::string Gdi_ElidePath(Canvas& dc, const std::string& text, int width);
// One line that fits `width` and keeps its first character: `head` and `suffix` whole when
// they go, else as much of `head` as goes, then the word in `language` saying how many
// characters were not shown (`left_out` more were cut before it came), then `suffix`. Where
// not even that goes, the first character, the word and the suffix (the caller keeps the start
// in sight).
std::string Gdi_FitCounted(Canvas& dc, const std::string& head, std::size_t left_out, const std::string& suffix,
                           int width, int language);
// The text in the selected font, or in a smaller one of the face and weight when too wide.
void Gdi_DrawTextFit(int flags, Canvas& dc, const std::string& text, const Gdi_Rect& rect,
                     const std::string& face, bool bold);
