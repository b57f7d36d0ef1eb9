#pragma once
// A canvas that draws nothing and keeps every call with the state it was made in. Text is
// measured with a fixed advance per character (a percentage of the font height), so the
// fit rules of the painters come out exact in tests.
#include <string>
#include <vector>

#include "core/text_bilingual.h"  // Utf8_CharCount, which the measuring uses
#include "ui_kit/model/canvas.h"

struct CanvasOp {
  enum Kind {
    FillRect,
    FrameRect,
    FillRoundRect,
    FrameRoundRect,
    FillPolygon,
    Ellipse,
    Polygon,
    Line,
    FillAlpha,
    FillHatch,
    Text,
    Picture,
  };
  Kind kind = FillRect;
  Gdi_Rect rect;
  std::vector<Gdi_Point> points;
  ColorRef color = Color_None;   // fill, frame or fore colour
  ColorRef color2 = Color_None;  // hatch background
  int width = 0;                 // frame width, corner (round rects), alpha or hatch style
  int height = 0;                // frame height
  int corner = 0;
  std::string text;  // drawn text or picture name
  int flags = 0;
  CanvasState state;  // font, colours, pen and mapping in force
};

class RecordingCanvas : public Canvas {
 public:
  // Width of one character in percent of the font's (absolute) height.
  explicit RecordingCanvas(int advance_percent = 50) : advance_percent_(advance_percent) {}

  const std::vector<CanvasOp>& Ops() const { return ops_; }
  std::vector<CanvasOp> OpsOf(CanvasOp::Kind kind) const;
  // The drawn texts in order.
  std::vector<std::string> Texts() const;
  void Clear() { ops_.clear(); }

  void FillRect(const Gdi_Rect& rect, ColorRef color) override;
  void FrameRect(const Gdi_Rect& rect, ColorRef color, int width, int height) override;
  void FillRoundRect(const Gdi_Rect& rect, int corner, ColorRef color) override;
  void FrameRoundRect(const Gdi_Rect& rect, int corner, ColorRef color, int width,
                      int height) override;
  void FillPolygon(const std::vector<Gdi_Point>& points, ColorRef color) override;
  void Ellipse(const Gdi_Rect& rect, ColorRef fill) override;
  void Polygon(const std::vector<Gdi_Point>& points, ColorRef fill) override;
  void Line(Gdi_Point from, Gdi_Point to) override;
  void FillAlpha(const Gdi_Rect& rect, ColorRef color, int alpha) override;
  bool FillHatch(const std::vector<Gdi_Point>& points, int hatch, ColorRef fore,
                 ColorRef back) override;
  int DrawText(const std::string& text, const Gdi_Rect& rect, int flags) override;
  Gdi_Size TextExtent(const std::string& text) override;
  void StretchPicture(const CanvasPicture& picture, const Gdi_Rect& rect) override;

 private:
  CanvasOp& Add(CanvasOp::Kind kind);
  int advance_percent_;
  std::vector<CanvasOp> ops_;
};

