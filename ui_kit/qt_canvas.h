#pragma once
// The canvas over a QPainter, for widgets, QImage and the printer alike. The mapping of the
// canvas is put on top of the painter's own transform, and the painter is handed back with the
// transform and font it came with: a canvas made for each printed page over the one painter of
// the document starts from the device, never from the page before (each page would shrink by
// the mapping again). Fonts come from the font cache. Lines and frames thinner than a device
// pixel are drawn one pixel wide, as the platform's pens are.
#include <QImage>
#include <QPainter>
#include <QTransform>

#include "ui_kit/model/canvas.h"
#include "ui_kit/model/text_extent_cache.h"

class QtCanvasPicture : public CanvasPicture {
 public:
  QtCanvasPicture(std::string name, QImage image) : name_(std::move(name)), image_(std::move(image)) {}
  std::string Name() const override { return name_; }
  Gdi_Size Size() const override { return {image_.width(), image_.height()}; }
  const QImage& Image() const { return image_; }

 private:
  std::string name_;
  QImage image_;
};

class QtCanvas : public Canvas {
 public:
  // The painter must be active and outlive the canvas.
  explicit QtCanvas(QPainter& painter);
  ~QtCanvas() override;
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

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

 protected:
  void StateChanged() override;

 private:
  QPen CurrentPen() const;
  int DrawLine(const QString& text, const Gdi_Rect& rect, int flags);
  // Logical units of one device pixel along each axis.
  double PixelX() const;
  double PixelY() const;

  QPainter& painter_;
  QTransform base_;
  QFont base_font_;
  Gdi_FontSpec applied_font_;
  bool font_applied_ = false;
};

// The texts every Qt canvas has measured, kept for the process.
TextExtentCache& TextExtentCache_Process();

QColor Color_ToQColor(ColorRef color, int alpha = 255);
int DrawText_ToQtFlags(int flags);
