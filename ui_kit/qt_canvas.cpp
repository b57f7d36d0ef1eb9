/*
 * Draws the toolkit's canvas calls through a QPainter. StateChanged puts the canvas mapping and
 * font on the painter, after which the drawing methods pass logical coordinates straight on and
 * read pen, text colour and background from State(). PixelX and PixelY convert one device pixel
 * back to logical units, which keeps thin pens and frames visible at small scales. DrawText and
 * TextExtent both choose their font through Font_ForText, so a line is measured with the same
 * family order it is drawn in.
 */
#include "ui_kit/qt_canvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include "platform/qt/cstring_text.h"
#include "ui_kit/qt_font.h"

namespace {

// The right edge of a QRectF is left + width, without the minus one of QRect; the frame arithmetic
// below relies on that.
QRectF ToQRect(const Gdi_Rect& r) { return QRectF(r.left, r.top, r.Width(), r.Height()); }

QPolygonF ToQPolygon(const std::vector<Gdi_Point>& points) {
  QPolygonF polygon;
  for (const Gdi_Point& p : points) polygon << QPointF(p.x, p.y);
  return polygon;
}

// Hatch_DottedGrid has no case here and gives NoBrush like an unknown code; FillHatch tells the
// two apart.
Qt::BrushStyle HatchToQt(int hatch) {
  switch (hatch) {
    case Hatch_Horizontal: return Qt::HorPattern;
    case Hatch_Vertical: return Qt::VerPattern;
    case Hatch_ForwardDiagonal: return Qt::FDiagPattern;
    case Hatch_BackwardDiagonal: return Qt::BDiagPattern;
    case Hatch_Cross: return Qt::CrossPattern;
    case Hatch_DiagonalCross: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
  }
}

// One 8 x 8 cell of the dotted grid: every other pixel of its top row and left column.
QImage DottedGridTile(const QColor& fore, const QColor& back) {
  QImage tile(8, 8, QImage::Format_RGB32);
  tile.fill(back);
  for (int i = 0; i < 8; i += 2) {
    tile.setPixelColor(i, 0, fore);
    tile.setPixelColor(0, i, fore);
  }
  return tile;
}

}  // namespace

QColor Color_ToQColor(ColorRef color, int alpha) {
  return QColor(Color_Red(color), Color_Green(color), Color_Blue(color), alpha);
}

// Each axis gets exactly one alignment: centre wins over right, and vertical centre over bottom.
// Word break with vertical centre but no single line comes out as left, top and word wrap.
int DrawText_ToQtFlags(int flags) {
  int qt = 0;
  if (flags & DrawText_Center) {
    qt |= Qt::AlignHCenter;
  } else if (flags & DrawText_Right) {
    qt |= Qt::AlignRight;
  } else {
    qt |= Qt::AlignLeft;
  }
  // Vertical placement only holds for single lines, as on the platform.
  if ((flags & DrawText_SingleLine) && (flags & DrawText_VCenter)) {
    qt |= Qt::AlignVCenter;
  } else if ((flags & DrawText_SingleLine) && (flags & DrawText_Bottom)) {
    qt |= Qt::AlignBottom;
  } else {
    qt |= Qt::AlignTop;
  }
  if (flags & DrawText_SingleLine) qt |= Qt::TextSingleLine;
  if (flags & DrawText_WordBreak) qt |= Qt::TextWordWrap;
  if (flags & DrawText_NoClip) qt |= Qt::TextDontClip;
  return qt;
}

QtCanvas::QtCanvas(QPainter& painter)
    : painter_(painter), base_(painter.transform()), base_font_(painter.font()) {
  // Must follow the saving of base_ and base_font_, since it replaces both the transform and the
  // font on the painter.
  StateChanged();
}

QtCanvas::~QtCanvas() {
  // A painter that has already ended accepts neither a transform nor a font.
  if (!painter_.isActive()) return;
  painter_.setTransform(base_);
  painter_.setFont(base_font_);
}

void QtCanvas::StateChanged() {
  const Canvas_Mapping& m = State().mapping;
  const double sx = m.ScaleX();
  const double sy = m.ScaleY();
  // The window origin lands on the viewport origin: with window 100, viewport 20 and scale 0.5, x
  // = 100 gives 50 + (20 - 50) = 20.
  const QTransform mapping(sx, 0, 0, sy, m.viewport_origin.x - m.window_origin.x * sx,
                           m.viewport_origin.y - m.window_origin.y * sy);
  // Qt applies the left factor first, so the mapping runs before the device transform. Starting
  // from base_ rather than the current transform keeps repeated calls from piling up.
  painter_.setTransform(mapping * base_);
  // Without font_applied_, a first font equal to a default descriptor would pass for one already
  // set.
  if (!font_applied_ || !(applied_font_ == Font())) {
    painter_.setFont(Gdi_FontCache_Get(Font()));
    applied_font_ = Font();
    font_applied_ = true;
  }
}

double QtCanvas::PixelX() const {
  // The device length of one logical x unit, which also holds under rotation. At scale 0.5 a pixel
  // is 2 units; a collapsed axis falls back to 1.
  const double scale = std::hypot(painter_.transform().m11(), painter_.transform().m12());
  return scale > 0 ? 1.0 / scale : 1.0;
}

double QtCanvas::PixelY() const {
  const double scale = std::hypot(painter_.transform().m21(), painter_.transform().m22());
  return scale > 0 ? 1.0 / scale : 1.0;
}

QPen QtCanvas::CurrentPen() const {
  const Gdi_Pen& pen = State().pen;
  if (pen.color == Color_None) return QPen(Qt::NoPen);
  QPen qpen(Color_ToQColor(pen.color));
  // Thinner than a device pixel: a cosmetic one-pixel pen.
  qpen.setWidthF(pen.width < std::max(PixelX(), PixelY()) ? 0.0 : pen.width);
  qpen.setStyle(pen.style == Pen_Dotted ? Qt::DotLine : Qt::SolidLine);
  // Qt's default square cap would run half a pen width past each end point.
  qpen.setCapStyle(Qt::FlatCap);
  return qpen;
}

void QtCanvas::FillRect(const Gdi_Rect& rect, ColorRef color) {
  if (color == Color_None) return;
  painter_.fillRect(ToQRect(rect), Color_ToQColor(color));
}

void QtCanvas::FrameRect(const Gdi_Rect& rect, ColorRef color, int width, int height) {
  if (color == Color_None || rect.IsEmpty()) return;
  const QRectF r = ToQRect(rect);
  // width is the thickness of the side bars, height that of the top and bottom bars. All four lie
  // inside the rectangle and overlap at the corners, which does not show because the colour is
  // opaque.
  const double w = std::max<double>(width, PixelX());
  const double h = std::max<double>(height, PixelY());
  const QColor c = Color_ToQColor(color);
  painter_.fillRect(QRectF(r.left(), r.top(), r.width(), h), c);
  painter_.fillRect(QRectF(r.left(), r.bottom() - h, r.width(), h), c);
  painter_.fillRect(QRectF(r.left(), r.top(), w, r.height()), c);
  painter_.fillRect(QRectF(r.right() - w, r.top(), w, r.height()), c);
}

void QtCanvas::FillRoundRect(const Gdi_Rect& rect, int corner, ColorRef color) {
  if (color == Color_None) return;
  QPainterPath path;
  // corner is a diameter, so 10 gives a radius of 5.
  path.addRoundedRect(ToQRect(rect), corner / 2.0, corner / 2.0);
  painter_.fillPath(path, Color_ToQColor(color));
}

void QtCanvas::FrameRoundRect(const Gdi_Rect& rect, int corner, ColorRef color, int width,
                              int height) {
  if (color == Color_None) return;
  const double w = std::max<double>(width, PixelX());
  const double h = std::max<double>(height, PixelY());
  const QRectF outer = ToQRect(rect);
  QPainterPath path;
  // Odd-even filling leaves the inner shape empty, so one fill paints just the ring. The inner
  // radius shrinks by the border: corner 10 with border 2 gives 3, and never less than 0.
  path.setFillRule(Qt::OddEvenFill);
  path.addRoundedRect(outer, corner / 2.0, corner / 2.0);
  path.addRoundedRect(outer.adjusted(w, h, -w, -h), std::max(0.0, corner / 2.0 - w),
                      std::max(0.0, corner / 2.0 - h));
  painter_.fillPath(path, Color_ToQColor(color));
}

void QtCanvas::FillPolygon(const std::vector<Gdi_Point>& points, ColorRef color) {
  if (color == Color_None || points.size() < 3) return;
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  path.addPolygon(ToQPolygon(points));
  path.closeSubpath();
  painter_.fillPath(path, Color_ToQColor(color));
}

// The outline comes from the state's pen. Pen and brush are both set anew because the painter
// keeps those of the call before.
void QtCanvas::Ellipse(const Gdi_Rect& rect, ColorRef fill) {
  painter_.setPen(CurrentPen());
  painter_.setBrush(fill == Color_None ? QBrush(Qt::NoBrush) : QBrush(Color_ToQColor(fill)));
  painter_.drawEllipse(ToQRect(rect));
}

void QtCanvas::Polygon(const std::vector<Gdi_Point>& points, ColorRef fill) {
  painter_.setPen(CurrentPen());
  painter_.setBrush(fill == Color_None ? QBrush(Qt::NoBrush) : QBrush(Color_ToQColor(fill)));
  painter_.drawPolygon(ToQPolygon(points), Qt::OddEvenFill);
}

void QtCanvas::Line(Gdi_Point from, Gdi_Point to) {
  painter_.setPen(CurrentPen());
  painter_.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

void QtCanvas::FillAlpha(const Gdi_Rect& rect, ColorRef color, int alpha) {
  // Qt makes a colour invalid when its alpha lies outside 0 .. 255, hence the clamp.
  painter_.fillRect(ToQRect(rect), Color_ToQColor(color, std::clamp(alpha, 0, 255)));
}

bool QtCanvas::FillHatch(const std::vector<Gdi_Point>& points, int hatch, ColorRef fore,
                         ColorRef back) {
  const Qt::BrushStyle style = HatchToQt(hatch);
  // Returns before anything is painted, so false means the area is untouched.
  if (style == Qt::NoBrush && hatch != Hatch_DottedGrid) return false;
  QPainterPath path;
  path.addPolygon(ToQPolygon(points));
  path.closeSubpath();
  // Qt's hatch patterns paint only their lines, so the background has to go down first.
  painter_.fillPath(path, Color_ToQColor(back));
  if (hatch == Hatch_DottedGrid) {
    painter_.save();
    // Anchored at the device origin, as a hatch is, so neighbouring fills line up.
    painter_.setBrushOrigin(0, 0);
    painter_.fillPath(path, QBrush(DottedGridTile(Color_ToQColor(fore), Color_ToQColor(back))));
    painter_.restore();
  } else {
    painter_.fillPath(path, QBrush(Color_ToQColor(fore), style));
  }
  return true;
}

// The lines of a text are measured one by one; when they ask their families in different
// orders (one holds pinyin tone letters), each is drawn in its own, under the one before.
int QtCanvas::DrawText(const std::string& text, const Gdi_Rect& rect, int flags) {
  const QString s = Utf8_ToCString(text);
  const QStringList lines = s.split(QChar('\n'));
  const QFont font = painter_.font();
  // Compares with the order for the whole text: if one line alone needs the moved order, the whole
  // text has it too, and the plain lines are the ones that differ.
  const auto own_order = [&](const QString& line) { return Font_ForText(font, line) != Font_ForText(font, s); };
  if ((flags & DrawText_SingleLine) || std::none_of(lines.begin(), lines.end(), own_order)) {
    return DrawLine(s, rect, flags);
  }
  const int line_height = static_cast<int>(std::lround(QFontMetricsF(font).height()));
  int top = rect.top;
  for (const QString& line : lines) {
    // A wrapped line may fill several rows, so top advances by the height DrawLine reports. An
    // empty line counts as one row of the painter's font.
    top += line.isEmpty() ? line_height : DrawLine(line, {rect.left, top, rect.right, rect.bottom}, flags);
  }
  return top - rect.top;
}

int QtCanvas::DrawLine(const QString& s, const Gdi_Rect& rect, int flags) {
  const QRectF r = ToQRect(rect);
  const int qt_flags = DrawText_ToQtFlags(flags);
  painter_.save();
  // The restore below undoes this font, so applied_font_ still tells what the painter holds.
  painter_.setFont(Font_ForText(painter_.font(), s));
  // Intersecting keeps a clip that the painter already had.
  if (!(flags & DrawText_NoClip)) painter_.setClipRect(r, Qt::IntersectClip);
  const QRectF bounds = painter_.boundingRect(r, qt_flags, s);
  // The background covers the measured text, not the whole rectangle, and has to be painted before
  // the text.
  if (State().opaque_background && State().background_color != Color_None) {
    painter_.fillRect(bounds, Color_ToQColor(State().background_color));
  }
  painter_.setPen(Color_ToQColor(State().text_color));
  painter_.drawText(r, qt_flags, s);
  painter_.restore();
  return static_cast<int>(std::lround(bounds.height()));
}

TextExtentCache& TextExtentCache_Process() {
  static TextExtentCache cache;
  return cache;
}

// A font of one descriptor measures alike on the screen, the printer and a picture (pixel sizes).
Gdi_Size QtCanvas::TextExtent(const std::string& text) {
  return TextExtentCache_Process().Get(text, Font(), [&] {
    const QString s = Utf8_ToCString(text);
    // The result is filed under Font(), so the painter must hold that font; StateChanged puts it
    // there.
    const QFontMetricsF metrics(Font_ForText(painter_.font(), s));
    return Gdi_Size{static_cast<int>(std::lround(metrics.horizontalAdvance(s))),
                    static_cast<int>(std::lround(metrics.ascent() + metrics.descent()))};
  });
}

void QtCanvas::StretchPicture(const CanvasPicture& picture, const Gdi_Rect& rect) {
  const auto* qt_picture = dynamic_cast<const QtCanvasPicture*>(&picture);
  // A picture of another class, or one with a null image, draws nothing.
  if (qt_picture == nullptr || qt_picture->Image().isNull()) return;
  painter_.save();
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter_.drawImage(ToQRect(rect), qt_picture->Image());
  painter_.restore();
}
