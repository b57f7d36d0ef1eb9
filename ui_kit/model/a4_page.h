#pragma once
// A4 pages in 0.01 mm: the screen zoom that fits a window's width, where each page lies on
// screen, on paper and in a big-screen picture, the body inside a page, the page colours and
// the paper, header and footer every page carries. The window layer feeds it the client
// size, screen resolution and scroll position and paints through a canvas.
#include <string>

#include "ui_kit/model/canvas.h"
#include "ui_kit/model/wnd_desktop_base.h"

// Where a page is drawn.
enum OutputMode : int { Output_Screen = 0, Output_Printer = 1, Output_Picture = 2 };

// Roles of ViewColour.
enum ViewColourRole : int {
  ViewColour_Ink = 1,
  ViewColour_FadedInk = 2,
  ViewColour_Titles = 5,
  ViewColour_RedAccent = 8,
  ViewColour_BlueAccent = 9,
};

inline constexpr int A4_ShortSide = 21000;
inline constexpr int A4_LongSide = 29700;
inline constexpr int A4_ScreenTop = 60;
inline constexpr int A4_ScreenGap = 300;
inline constexpr int A4_HeaderFontHeight = 350;
inline constexpr int A4_LargeHeaderFontHeight = 560;
inline constexpr int A4_MaxZoom = 200;
inline constexpr int A4_MinZoomWidth = 60;
inline constexpr ColorRef Color_PageShadow = Color_Rgb(32, 32, 32);
inline constexpr ColorRef Color_PaperLight = Color_Rgb(248, 248, 240);
inline constexpr const char* A4_Face = "微软雅黑";

struct A4Zoom {
  double zoom = 100;
  int units_x = 0;  // page units per 100 pixels; 0 until the first computation
  int units_y = 0;
  int window_extent = 0;  // of the screen mapping, both axes
};

// The zoom for a client `client_width` pixels wide; below 60 pixels the previous units stay
// and the zoom is 100.
A4Zoom A4Page_ComputeZoom(bool landscape, bool two_per_row, int client_width, int dpi_x,
                          int dpi_y, const A4Zoom& previous);
// Page p of a view; `client_units` is the client width in page units (screen only).
Gdi_Rect A4Page_PageRect(int page, int mode, bool landscape, bool two_per_row, int client_units);
// The body of a page: the same size in every mode, placed by the mode's margin.
Gdi_Rect A4Page_BodyRect(int mode, const Gdi_Rect& page, bool wide);

class A4PageView_kkmodel {
 public:
  virtual ~A4PageView_kkmodel() = default;

  // --- what each view answers ---
  virtual bool IsLandscape() = 0;
  virtual bool UsePaperColours() = 0;
  // Draws the content of one page; the repaint rectangle matters on screen only.
  virtual void DrawPage(Canvas& dc, const Gdi_Rect& page, const Gdi_Rect& repaint, int page_no,
                        int mode) = 0;
  // UTF-16, as the titles of the views are kept.
  virtual std::u16string PageTitle() = 0;
  virtual int PageCount() = 0;
  virtual Gdi_Rect PageRect(int page, int mode);
  virtual bool WideBody() = 0;
  virtual bool HasHeader() = 0;
  virtual bool HasFooter() = 0;
  virtual bool LargeHeaderFont() = 0;
  virtual bool TwoPagesPerRow() = 0;
  // The desktop root's services; nullptr when the view has no desktop root.
  virtual Wnd_Desktop_base_kk* PageServices() = 0;

  // --- the window layer sets these before painting ---
  void SetScreen(int client_width, int client_height, int dpi_x, int dpi_y);
  int ClientWidth() const { return client_width_; }
  int ClientHeight() const { return client_height_; }

  double ComputeZoom();
  const A4Zoom& Zoom() const { return zoom_; }
  Gdi_Rect PixelsToUnits(const Gdi_Rect& pixels) const;
  // Logical units to pixels on screen (the zoom must have been computed).
  Canvas_Mapping ScreenMapping(int scroll_position) const;
  Gdi_Rect BodyRect(int mode, const Gdi_Rect& page, bool wide) const {
    return A4Page_BodyRect(mode, page, wide);
  }
  ColorRef PaperColour(int mode);
  ColorRef ViewColour(int mode, int role);
  ColorRef ThemeColour(int id);
  void DrawPaper(Canvas& dc, const Gdi_Rect& page, ColorRef paper, bool wide);
  void DrawHeaderFooter(Canvas& dc, const Gdi_Rect& page, int page_no, int count, int mode);
  // Pixels: the bottom of the last page on screen plus the margin `unit` + 1.
  int PagesContentHeight(int unit);
  // Paints the visible pages of a client area scrolled down by `scroll_position` pixels.
  void PaintPages(Canvas& dc, const Gdi_Rect& client, int scroll_position);

 private:
  int client_width_ = 0;
  int client_height_ = 0;
  int dpi_x_ = 96;
  int dpi_y_ = 96;
  A4Zoom zoom_;
};
