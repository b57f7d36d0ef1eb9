/*
 * Computes where A4 pages lie and draws them, in page units that do not change with zoom.
 * ComputeZoom turns client width and resolution into the units per pixel kept in zoom_; screen
 * rectangles, PixelsToUnits and ScreenMapping rest on that, so SetScreen and ComputeZoom come
 * first. PaintPages runs the screen path: zoom, mapping, then paper, body and header for each
 * visible page. Printing reuses PageRect and DrawHeaderFooter with another mode, which also picks
 * the colours.
 */
#include "ui_kit/model/a4_page.h"

#include <algorithm>

#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "ui_kit/model/color_ops.h"
#include "ui_kit/model/gdi_draw.h"

namespace {

// Page units: at zoom 100 the mapping lays 25400 of them over ten inches, so one is a hundredth of
// a millimetre and 1750 is 17.5 mm.
constexpr int BodyRightReserve = 1750;
constexpr int NarrowBodyReserve = 250;
constexpr int BodyBottomReserve = 2200;
constexpr int PictureMargin = 100;
constexpr int PictureBottomReserve = 2100;
constexpr int ScreenMargin = 1000;
constexpr int PrinterMargin = 500;
constexpr int CornerMark = 600;
constexpr double TwoPageGapPixels = 118.11024;
constexpr double CmPerInch = 2.54;

}  // namespace

A4Zoom A4Page_ComputeZoom(bool landscape, bool two_per_row, int client_width, int dpi_x,
                          int dpi_y, const A4Zoom& previous) {
  A4Zoom result = previous;
  const double page_cm = landscape ? 29.7 : 21.0;
  if (client_width < A4_MinZoomWidth) {
    // A very narrow window reports zoom 100 but keeps the previous extent and units, so the
    // mapping stays as it last was.
    result.zoom = 100;
    return result;
  }
  // Page width in pixels at zoom 100: portrait at 96 dpi gives 96 * 21.0 / 2.54, cut to 793. One
  // page per row in a client 803 wide then gets (803 - 10) * 100 / 793 = 100, before the upper
  // limit.
  const int b = static_cast<int>(dpi_x * page_cm / CmPerInch);
  double zoom = two_per_row ? (client_width - 2) * 100.0 / (2 * b + TwoPageGapPixels)
                            : (client_width - 10) * 100.0 / b;
  zoom = std::min(zoom, static_cast<double>(A4_MaxZoom));
  result.zoom = zoom;
  // Higher zoom means fewer units over the same ten inches: 25400 at zoom 100, 12700 at 200. At 96
  // dpi and zoom 100, units_x becomes 2645, the units in 100 pixels.
  result.window_extent = static_cast<int>(2540000 / zoom);
  // The logical point under device point (100, 100).
  result.units_x = 100 * result.window_extent / (dpi_x * 10);
  result.units_y = 100 * result.window_extent / (dpi_y * 10);
  return result;
}

Gdi_Rect A4Page_PageRect(int page, int mode, bool landscape, bool two_per_row, int client_units) {
  const int w = landscape ? A4_LongSide : A4_ShortSide;
  const int h = landscape ? A4_ShortSide : A4_LongSide;
  if (mode != Output_Screen) return {0, 0, w, h};
  int left = A4_ScreenTop;
  if (two_per_row) {
    left = (client_units - 2 * w) / 2;
  } else if (w + 2 * A4_ScreenTop < client_units) {
    left = (client_units - w) / 2;
  }
  // Pages count from 1, and a lower number is placed as page 1, so an empty document still has a
  // rectangle. With two per row, page 4 has index 3 and lands in row 1, column 1.
  const int index = std::max(page, 1) - 1;
  const int row = two_per_row ? index / 2 : index;
  const int column = two_per_row ? index % 2 : 0;
  const Gdi_Rect first{left, A4_ScreenTop, left + w, A4_ScreenTop + h};
  return first.Offset((w + A4_ScreenGap) * column, (h + A4_ScreenGap) * row);
}

Gdi_Rect A4Page_BodyRect(int mode, const Gdi_Rect& page, bool wide) {
  // The body has the same size in each mode: its height is the page height less 2200, its width
  // the page width less 1750 or 2000. Modes only shift it, by 100, 500 or 1000 from the corner, so
  // a page holds the same amount on screen and paper.
  int w = page.Width() - BodyRightReserve;
  if (!wide) w -= NarrowBodyReserve;
  if (mode == Output_Picture) {
    return {page.left + PictureMargin, page.top + PictureMargin, page.left + PictureMargin + w,
            page.bottom - PictureBottomReserve};
  }
  const int m = mode == Output_Printer ? PrinterMargin : ScreenMargin;
  return {page.left + m, page.top + m, page.left + m + w, page.bottom + m - BodyBottomReserve};
}

Gdi_Rect A4PageView_kkmodel::PageRect(int page, int mode) {
  const int client_units = PixelsToUnits({0, 0, client_width_, client_height_}).Width();
  return A4Page_PageRect(page, mode, IsLandscape(), TwoPagesPerRow(), client_units);
}

void A4PageView_kkmodel::SetScreen(int client_width, int client_height, int dpi_x, int dpi_y) {
  client_width_ = client_width;
  client_height_ = client_height;
  // Kept at 1 or more because the zoom divides by it.
  dpi_x_ = std::max(dpi_x, 1);
  dpi_y_ = std::max(dpi_y, 1);
}

double A4PageView_kkmodel::ComputeZoom() {
  zoom_ = A4Page_ComputeZoom(IsLandscape(), TwoPagesPerRow(), client_width_, dpi_x_, dpi_y_, zoom_);
  return zoom_.zoom;
}

Gdi_Rect A4PageView_kkmodel::PixelsToUnits(const Gdi_Rect& r) const {
  return {r.left * zoom_.units_x / 100, r.top * zoom_.units_y / 100, r.right * zoom_.units_x / 100,
          r.bottom * zoom_.units_y / 100};
}

Canvas_Mapping A4PageView_kkmodel::ScreenMapping(int scroll_position) const {
  Canvas_Mapping m;
  // At least 1 even before a zoom has been computed. One extent serves both axes, as the viewport
  // carries the resolution of each. Scrolling moves the origin in pixels, not units.
  m.window_extent = {std::max(zoom_.window_extent, 1), std::max(zoom_.window_extent, 1)};
  m.viewport_extent = {dpi_x_ * 10, dpi_y_ * 10};
  m.viewport_origin = {0, -scroll_position};
  return m;
}

ColorRef A4PageView_kkmodel::ThemeColour(int id) {
  Wnd_Desktop_base_kk* root = PageServices();
  return root != nullptr ? root->ThemeColour(id, 0, 0) : Color_Black;
}

ColorRef A4PageView_kkmodel::PaperColour(int mode) {
  if (mode == Output_Screen && UsePaperColours()) return Color_PaperLight;
  if (mode == Output_Printer) return Color_White;
  return ThemeColour(Theme_Paper);
}

ColorRef A4PageView_kkmodel::ViewColour(int mode, int role) {
  // Screen pages in paper colours take the printer's inks. The faded ink asks this method for the
  // plain ink and in that case blends it with the printer's white, not with the light screen
  // paper.
  const int counted = mode == Output_Screen && UsePaperColours() ? Output_Printer : mode;
  const bool paper = counted == Output_Printer;
  switch (role) {
    case ViewColour_Ink: return paper ? Color_Black : ThemeColour(Theme_Ink);
    case ViewColour_FadedInk:
      return Color_Blend(ViewColour(mode, ViewColour_Ink), PaperColour(counted), 70);
    case ViewColour_Titles: return paper ? Color_Rgb(0, 64, 64) : ThemeColour(Theme_Titles);
    case ViewColour_RedAccent: return paper ? Color_Rgb(208, 0, 0) : ThemeColour(Theme_RedAccent);
    case ViewColour_BlueAccent: return paper ? Color_Rgb(0, 0, 192) : ThemeColour(Theme_BlueAccent);
    default: return Color_Black;
  }
}

void A4PageView_kkmodel::DrawPaper(Canvas& dc, const Gdi_Rect& r, ColorRef paper, bool wide) {
  constexpr int Shadow = 60;
  dc.FillRect(Gdi_Rect{r.right - Shadow, r.top, r.right, r.bottom}.Offset(Shadow, Shadow), Color_PageShadow);
  dc.FillRect(Gdi_Rect{r.left, r.bottom - Shadow, r.right, r.bottom}.Offset(Shadow, Shadow), Color_PageShadow);
  dc.FillRect(r, paper);
  Gdi_FillRoundRect(dc, Color_None, Color_WindowGrey, 10, 1, r);
  const int x1 = r.left + ScreenMargin;
  const int y1 = r.top + ScreenMargin;
  // These corners repeat BodyRect for the screen: 1750 - 1000 leaves 750 at the right, 2200 - 1000
  // leaves 1200 at the bottom. Change the two together or the marks leave the body.
  const int x2 = r.right - 750 - (wide ? 0 : NarrowBodyReserve);
  const int y2 = r.bottom - 1200;
  Gdi_LightPolyline(dc, {Gdi_Point{x1, y1 - CornerMark}, {x1, y1}, {x1 - CornerMark, y1}});
  Gdi_LightPolyline(dc, {Gdi_Point{x1, y2 + CornerMark}, {x1, y2}, {x1 - CornerMark, y2}});
  Gdi_LightPolyline(dc, {Gdi_Point{x2, y1 - CornerMark}, {x2, y1}, {x2 + CornerMark, y1}});
  Gdi_LightPolyline(dc, {Gdi_Point{x2, y2 + CornerMark}, {x2, y2}, {x2 + CornerMark, y2}});
}

void A4PageView_kkmodel::DrawHeaderFooter(Canvas& dc, const Gdi_Rect& r, int page_no, int count,
                                          int mode) {
  const int height = LargeHeaderFont() ? A4_LargeHeaderFontHeight : A4_HeaderFontHeight;
  // Font, text colour and background mode are saved here and put back at the end; an early return
  // in between would leave them changed for the next drawing.
  const Gdi_FontSpec old_font = dc.SelectFont(Gdi_FontSpec(height, A4_Face));
  const bool black = mode == Output_Printer || (mode == Output_Screen && UsePaperColours());
  const ColorRef c = black ? Color_Black : ThemeColour(Theme_Ink);
  const ColorRef old_color = dc.SetTextColor(c);
  const bool old_opaque = dc.SetOpaqueBackground(false);
  const ColorRef line = Color_Blend(c, PaperColour(mode), 25);
  const Gdi_Rect body = BodyRect(mode, r, WideBody());
  constexpr int LineWidth = 10;
  Wnd_Desktop_base_kk* root = PageServices();
  const int language = root != nullptr ? root->UiLanguage() : Lang_Chinese;
  // A long club or page title is drawn smaller rather than lose its start off the page's left.
  if (HasFooter()) {
    // Without a club the time stands alone: no stand-in name is printed in its place.
    const std::string club = root != nullptr ? root->FooterText() : std::string();
    const std::string when = Time_ToDateHourMinute(Time_Now());
    const std::string footer =
        club.empty() ? Text_Fill("%1 打印||Printed %1||<其它>", language, {when})
                     : club + " (" + Text_Fill("%1 打印||printed %1||<其它>", language, {when}) + ")";
    Gdi_DrawTextRect(DrawText_SingleLine | DrawText_Right, dc, footer, A4_Face, height, false, Color_None,
                     {body.left, body.bottom, body.right, r.bottom});
    Gdi_DrawLine(dc, line, LineWidth, {body.left, body.bottom}, {body.right, body.bottom});
  }
  if (HasHeader()) {
    Gdi_DrawLine(dc, line, LineWidth, {body.left, body.top}, {body.right, body.top});
    const std::string pages = std::to_string(page_no) + "/" + std::to_string(count);
    const std::string header =
        Wide_ToUtf8(PageTitle()) + " (" + Text_Fill("第%1页||Page %1||<其它>", language, {pages}) + ") ";
    Gdi_DrawTextRect(DrawText_SingleLine | DrawText_Right | DrawText_Bottom, dc, header, A4_Face, height, false,
                     Color_None, {body.left, r.top, body.right, body.top});
  }
  dc.SetOpaqueBackground(old_opaque);
  dc.SetTextColor(old_color);
  dc.SelectFont(old_font);
}

int A4PageView_kkmodel::PagesContentHeight(int unit) {
  // Before the first paint there may be no units yet. If the client is too narrow to compute them,
  // the height is 0 and there is nothing to scroll.
  if (zoom_.units_y == 0) ComputeZoom();
  if (zoom_.units_y == 0) return 0;
  const Gdi_Rect last = PageRect(PageCount(), Output_Screen);
  // Units back to pixels: a bottom of 30000 at 2645 units per 100 pixels gives 1134, plus the unit
  // and 1.
  return last.bottom * 100 / zoom_.units_y + unit + 1;
}

void A4PageView_kkmodel::PaintPages(Canvas& dc, const Gdi_Rect& client, int scroll_position) {
  dc.FillRect(client, Color_WindowGrey);
  const ColorRef old_color =
      dc.SetTextColor(UsePaperColours() ? Color_Black : ThemeColour(Theme_Ink));
  ComputeZoom();
  const Canvas_Mapping old_mapping = dc.SetMapping(ScreenMapping(scroll_position));
  const Gdi_Rect visible = PixelsToUnits(client.Offset(0, scroll_position));
  const int count = PageCount();
  bool drawn = false;
  for (int page = 1; page <= count; ++page) {
    const Gdi_Rect r = PageRect(page, Output_Screen);
    if (!r.Intersects(visible)) {
      // Pages run downwards, so once some have been drawn the first one outside ends the search.
      if (drawn) break;
      continue;
    }
    drawn = true;
    DrawPaper(dc, r, PaperColour(Output_Screen), WideBody());
    DrawPage(dc, r, visible, page, Output_Screen);
    DrawHeaderFooter(dc, r, page, count, Output_Screen);
  }
  dc.SetMapping(old_mapping);
  dc.SetTextColor(old_color);
}
