#pragma once
// Where a mapping puts a logical point on the device, truncated as the platform maps points:
// the tests' check of a mapping, the inverse of Canvas_Mapping::ToLogical.
#include "ui_kit/model/canvas.h"

inline Gdi_Point MappedPoint(const Canvas_Mapping& m, Gdi_Point p) {
  return {static_cast<int>((p.x - m.window_origin.x) * m.ScaleX()) + m.viewport_origin.x,
          static_cast<int>((p.y - m.window_origin.y) * m.ScaleY()) + m.viewport_origin.y};
}
