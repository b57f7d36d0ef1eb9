/*
 * Turns drawing calls into a list of records instead of pixels. A drawing method gets a new record
 * from Add, which already holds the canvas state of that moment, and fills in its own arguments.
 * OpsOf and Texts then filter that list in call order, returning copies that outlive Clear.
 */
#include "ui_kit/model/canvas_recording.h"

#include <cstdlib>

// The reference points into ops_, so it holds only until the next Add, which may move the vector's
// storage. The state is copied, so later selections leave earlier records as they were.
CanvasOp& RecordingCanvas::Add(CanvasOp::Kind kind) {
  CanvasOp& op = ops_.emplace_back();
  op.kind = kind;
  op.state = State();
  return op;
}

std::vector<CanvasOp> RecordingCanvas::OpsOf(CanvasOp::Kind kind) const {
  std::vector<CanvasOp> result;
  for (const CanvasOp& op : ops_) {
    if (op.kind == kind) result.push_back(op);
  }
  return result;
}

std::vector<std::string> RecordingCanvas::Texts() const {
  std::vector<std::string> result;
  for (const CanvasOp& op : ops_) {
    if (op.kind == CanvasOp::Text) result.push_back(op.text);
  }
  return result;
}

void RecordingCanvas::FillRect(const Gdi_Rect& rect, ColorRef color) {
  CanvasOp& op = Add(CanvasOp::FillRect);
  op.rect = rect;
  op.color = color;
}

void RecordingCanvas::FrameRect(const Gdi_Rect& rect, ColorRef color, int width, int height) {
  CanvasOp& op = Add(CanvasOp::FrameRect);
  op.rect = rect;
  op.color = color;
  op.width = width;
  op.height = height;
}

void RecordingCanvas::FillRoundRect(const Gdi_Rect& rect, int corner, ColorRef color) {
  CanvasOp& op = Add(CanvasOp::FillRoundRect);
  op.rect = rect;
  op.corner = corner;
  op.color = color;
}

void RecordingCanvas::FrameRoundRect(const Gdi_Rect& rect, int corner, ColorRef color,
                                     int width, int height) {
  CanvasOp& op = Add(CanvasOp::FrameRoundRect);
  op.rect = rect;
  op.corner = corner;
  op.color = color;
  op.width = width;
  op.height = height;
}

void RecordingCanvas::FillPolygon(const std::vector<Gdi_Point>& points, ColorRef color) {
  CanvasOp& op = Add(CanvasOp::FillPolygon);
  op.points = points;
  op.color = color;
}

void RecordingCanvas::Ellipse(const Gdi_Rect& rect, ColorRef fill) {
  CanvasOp& op = Add(CanvasOp::Ellipse);
  op.rect = rect;
  op.color = fill;
}

void RecordingCanvas::Polygon(const std::vector<Gdi_Point>& points, ColorRef fill) {
  CanvasOp& op = Add(CanvasOp::Polygon);
  op.points = points;
  op.color = fill;
}

// A line takes no colour or width of its own, so both are copied from the selected pen.
void RecordingCanvas::Line(Gdi_Point from, Gdi_Point to) {
  CanvasOp& op = Add(CanvasOp::Line);
  op.points = {from, to};
  op.color = State().pen.color;
  op.width = State().pen.width;
}

void RecordingCanvas::FillAlpha(const Gdi_Rect& rect, ColorRef color, int alpha) {
  CanvasOp& op = Add(CanvasOp::FillAlpha);
  op.rect = rect;
  op.color = color;
  // The opacity is kept in `width`.
  op.width = alpha;
}

bool RecordingCanvas::FillHatch(const std::vector<Gdi_Point>& points, int hatch, ColorRef fore,
                                ColorRef back) {
  // Tested before Add, so a refused style leaves no record. Hatch_DottedGrid (43) is refused too.
  if (hatch < Hatch_Horizontal || hatch > Hatch_DiagonalCross) return false;
  CanvasOp& op = Add(CanvasOp::FillHatch);
  op.points = points;
  op.width = hatch;
  op.color = fore;
  op.color2 = back;
  return true;
}

// Returns one line's height, whatever the rectangle, flags or line breaks in the text.
int RecordingCanvas::DrawText(const std::string& text, const Gdi_Rect& rect, int flags) {
  CanvasOp& op = Add(CanvasOp::Text);
  op.text = text;
  op.rect = rect;
  op.flags = flags;
  op.color = State().text_color;
  return std::abs(State().font.height);
}

// Font heights may be negative, hence the absolute value. Four characters at height -20 and 50
// percent measure 4 * 20 * 50 / 100 = 40 wide and 20 high.
Gdi_Size RecordingCanvas::TextExtent(const std::string& text) {
  const int height = std::abs(Font().height);
  return {Utf8_CharCount(text) * height * advance_percent_ / 100, height};
}

void RecordingCanvas::StretchPicture(const CanvasPicture& picture, const Gdi_Rect& rect) {
  CanvasOp& op = Add(CanvasOp::Picture);
  op.text = picture.Name();
  op.rect = rect;
}
