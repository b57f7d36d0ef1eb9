#pragma once
// One drawing surface with the platform's device-context calls, in logical units. Screen,
// printer and big-screen pictures share it; the Qt canvas draws with QPainter and the
// recording canvas keeps every call for tests. The selected font, colours, pen and mapping
// live here, so both canvases save and restore them alike.
#include <string>
#include <vector>

#include "ui_kit/model/gdi_types.h"

enum PenStyle : int { Pen_Solid = 0, Pen_Dotted = 1 };

// A pen of colour Color_None draws nothing.
struct Gdi_Pen {
  ColorRef color = Color_Black;
  int width = 1;
  PenStyle style = Pen_Solid;
  bool operator==(const Gdi_Pen&) const = default;
};

// Anisotropic mapping: device = (logical - window origin) * viewport extent / window extent
// + viewport origin, each axis on its own.
struct Canvas_Mapping {
  Gdi_Point window_origin;
  Gdi_Size window_extent{1, 1};
  Gdi_Point viewport_origin;
  Gdi_Size viewport_extent{1, 1};

  double ScaleX() const { return window_extent.cx == 0 ? 1.0 : double(viewport_extent.cx) / window_extent.cx; }
  double ScaleY() const { return window_extent.cy == 0 ? 1.0 : double(viewport_extent.cy) / window_extent.cy; }
  Gdi_Point ToLogical(Gdi_Point p) const;
  bool operator==(const Canvas_Mapping&) const = default;
};

// Hatch styles of the half-tone fills, by the platform's numbers.
enum HatchStyle : int {
  Hatch_Horizontal = 0,
  Hatch_Vertical = 1,
  Hatch_ForwardDiagonal = 2,
  Hatch_BackwardDiagonal = 3,
  Hatch_Cross = 4,
  Hatch_DiagonalCross = 5,
  Hatch_DottedGrid = 43,  // dotted horizontal and vertical lines, 8 pixels apart
};

// A picture a canvas can stretch into a rectangle; the Qt layer holds the pixels.
class CanvasPicture {
 public:
  virtual ~CanvasPicture() = default;
  virtual std::string Name() const = 0;
  virtual Gdi_Size Size() const = 0;
};

struct CanvasState {
  Gdi_FontSpec font;
  ColorRef text_color = Color_Black;
  bool opaque_background = false;
  ColorRef background_color = Color_White;
  Gdi_Pen pen;
  Canvas_Mapping mapping;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Each setter returns what was selected before, for the caller to select again.
  Gdi_FontSpec SelectFont(const Gdi_FontSpec& font);
  ColorRef SetTextColor(ColorRef color);
  bool SetOpaqueBackground(bool opaque);
  ColorRef SetBackgroundColor(ColorRef color);
  Gdi_Pen SelectPen(const Gdi_Pen& pen);
  Canvas_Mapping SetMapping(const Canvas_Mapping& mapping);

  const CanvasState& State() const { return state_; }
  const Gdi_FontSpec& Font() const { return state_.font; }
  ColorRef TextColor() const { return state_.text_color; }

  void Save();
  // Without a matching Save nothing changes.
  void Restore();

  virtual void FillRect(const Gdi_Rect& rect, ColorRef color) = 0;
  // A frame `width` wide and `height` high inside the rectangle's edges.
  virtual void FrameRect(const Gdi_Rect& rect, ColorRef color, int width, int height) = 0;
  // Rounded regions with corner ellipses corner x corner.
  virtual void FillRoundRect(const Gdi_Rect& rect, int corner, ColorRef color) = 0;
  virtual void FrameRoundRect(const Gdi_Rect& rect, int corner, ColorRef color, int width,
                              int height) = 0;
  // A region of the points, alternate fill, no outline.
  virtual void FillPolygon(const std::vector<Gdi_Point>& points, ColorRef color) = 0;
  // Outlined with the selected pen and filled unless the fill is none.
  virtual void Ellipse(const Gdi_Rect& rect, ColorRef fill) = 0;
  virtual void Polygon(const std::vector<Gdi_Point>& points, ColorRef fill) = 0;
  // With the selected pen.
  virtual void Line(Gdi_Point from, Gdi_Point to) = 0;
  // Colour with opacity 0..255 (half-transparent fills).
  virtual void FillAlpha(const Gdi_Rect& rect, ColorRef color, int alpha) = 0;
  // False for a hatch style this canvas cannot draw.
  virtual bool FillHatch(const std::vector<Gdi_Point>& points, int hatch, ColorRef fore,
                         ColorRef back) = 0;
  // UTF-8 text with DrawText flags, in the selected font and text colour, on the background
  // when it is opaque. Returns the height of the drawn text.
  virtual int DrawText(const std::string& text, const Gdi_Rect& rect, int flags) = 0;
  // Width and height of the text in the selected font, single line.
  virtual Gdi_Size TextExtent(const std::string& text) = 0;
  virtual void StretchPicture(const CanvasPicture& picture, const Gdi_Rect& rect) = 0;

 protected:
  // Called after the state changed (select, save, restore), so a canvas can follow it.
  virtual void StateChanged() {}

 private:
  CanvasState state_;
  std::vector<CanvasState> saved_;
};
