#pragma once
// One page of an A4 view drawn into a picture at a chosen resolution, for looking at pages
// offscreen and measuring where their texts land.
#include <QImage>
#include <QPainter>

#include "ui_kit/a4_page_view.h"
#include "ui_kit/qt_canvas.h"

inline QImage PagePicture(WndA4pageView_kkbase& view, int page, int dpi) {
  const Gdi_Rect r = view.PageRect(page, Output_Picture);
  constexpr double UnitsPerInch = 2540;
  QImage image(static_cast<int>(r.Width() * dpi / UnitsPerInch), static_cast<int>(r.Height() * dpi / UnitsPerInch),
               QImage::Format_RGB888);
  image.fill(Color_ToQColor(view.PaperColour(Output_Picture)));
  QPainter painter(&image);
  QtCanvas dc(painter);
  Canvas_Mapping mapping;
  mapping.viewport_extent = {dpi * 10, dpi * 10};
  mapping.window_extent = {25400, 25400};
  dc.SetMapping(mapping);
  view.DrawPage(dc, r, Gdi_Rect{}, page, Output_Picture);
  return image;
}
