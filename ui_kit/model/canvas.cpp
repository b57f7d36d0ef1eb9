/*
 * Holds what is selected on a drawing surface: a setter swaps one field, tells the derived canvas
 * through StateChanged and returns the old value, while Save and Restore stack whole copies of the
 * state.
 */
#include "ui_kit/model/canvas.h"

#include <utility>

// Undoes the mapping on each axis. A viewport extent of 0 gives scale 0, which counts as 1 here to
// avoid dividing by zero. With scale 0.5 and zero origins, pixel 30 becomes 60.
Gdi_Point Canvas_Mapping::ToLogical(Gdi_Point p) const {
  const double sx = ScaleX() == 0 ? 1.0 : ScaleX();
  const double sy = ScaleY() == 0 ? 1.0 : ScaleY();
  return {static_cast<int>((p.x - viewport_origin.x) / sx) + window_origin.x,
          static_cast<int>((p.y - viewport_origin.y) / sy) + window_origin.y};
}

Gdi_FontSpec Canvas::SelectFont(const Gdi_FontSpec& font) {
  Gdi_FontSpec previous = std::exchange(state_.font, font);
  StateChanged();
  return previous;
}

ColorRef Canvas::SetTextColor(ColorRef color) {
  ColorRef previous = std::exchange(state_.text_color, color);
  StateChanged();
  return previous;
}

bool Canvas::SetOpaqueBackground(bool opaque) {
  bool previous = std::exchange(state_.opaque_background, opaque);
  StateChanged();
  return previous;
}

ColorRef Canvas::SetBackgroundColor(ColorRef color) {
  ColorRef previous = std::exchange(state_.background_color, color);
  StateChanged();
  return previous;
}

Gdi_Pen Canvas::SelectPen(const Gdi_Pen& pen) {
  Gdi_Pen previous = std::exchange(state_.pen, pen);
  StateChanged();
  return previous;
}

Canvas_Mapping Canvas::SetMapping(const Canvas_Mapping& mapping) {
  Canvas_Mapping previous = std::exchange(state_.mapping, mapping);
  StateChanged();
  return previous;
}

void Canvas::Save() { saved_.push_back(state_); }

void Canvas::Restore() {
  if (saved_.empty()) return;
  state_ = std::move(saved_.back());
  saved_.pop_back();
  StateChanged();
}
