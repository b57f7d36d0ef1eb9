/*
 * Paints buttons, lines, card suits and bid texts on a Canvas, and fits texts to a width. The
 * painters work only through canvas calls, so they run alike on a recording canvas and on one that
 * shows pixels. Pens, fonts and colours selected along the way are put back before a painter
 * returns, but Gdi_DrawTextRect leaves the text background transparent. Suit shapes are derived
 * from one square by integer arithmetic. The eliding functions draw nothing: they measure in the
 * font selected at the time, so the caller must select the drawing font first.
 */
#include "ui_kit/model/gdi_draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/bridge_codes.h"
#include "core/text_util.h"
#include "ui_kit/model/color_ops.h"

namespace {

constexpr int SingleCentred = DrawText_SingleLine | DrawText_Center | DrawText_VCenter;

// Selects a pen for the lifetime of the object.
class PenScope {
 public:
  PenScope(Canvas& dc, const Gdi_Pen& pen) : dc_(dc), previous_(dc.SelectPen(pen)) {}
  ~PenScope() { dc_.SelectPen(previous_); }
  // A copy would select the old pen a second time when it is destroyed, perhaps in the middle of
  // other drawing.
  PenScope(const PenScope&) = delete;
  PenScope& operator=(const PenScope&) = delete;

 private:
  Canvas& dc_;
  Gdi_Pen previous_;
};

// Only the upper end of the width is limited; smaller values pass as given.
Gdi_Pen SolidPen(ColorRef color, int width) {
  return Gdi_Pen{color, std::min(width, Pen_MaxWidth), Pen_Solid};
}

// The background is switched to transparent so that the button's fill shows between the letters.
void DrawCaption(Canvas& dc, const std::string& caption, const Gdi_Rect& rect, ColorRef color) {
  const ColorRef old_color = dc.SetTextColor(color);
  const bool old_opaque = dc.SetOpaqueBackground(false);
  dc.DrawText(caption, rect, SingleCentred);
  dc.SetOpaqueBackground(old_opaque);
  dc.SetTextColor(old_color);
}

// Adds the height above and below, so the vertical centre stays put: 10..30 becomes -10..50, both
// centred on 20. A caption taller than its button gets room this way.
Gdi_Rect TripleHeight(const Gdi_Rect& r) { return {r.left, r.top - r.Height(), r.right, r.bottom + r.Height()}; }

// Width and height made even, one unit less when odd.
Gdi_Rect EvenBox(Gdi_Rect box) {
  // An even size makes the centre (left + right) / 2 exact, which keeps the suits symmetrical:
  // 3..10 becomes 3..9 with centre 6.
  if (box.Width() % 2 != 0) --box.right;
  if (box.Height() % 2 != 0) --box.bottom;
  return box;
}

// Narrowed by a tenth of its width on each side, then made even.
Gdi_Rect NarrowBox(const Gdi_Rect& box) {
  // A width of 25 loses 2 on each side, and the remaining 21 becomes 20. Below 10 the cut is 0.
  const int cut = box.Width() / 10;
  return EvenBox({box.left + cut, box.top, box.right - cut, box.bottom});
}

// The outline comes from the selected pen, so the caller selects one first. Only the height is
// looked at, as the callers pass squares.
void DrawDisc(Canvas& dc, const Gdi_Rect& r) {
  if (r.Height() >= 17) {
    dc.Ellipse(r, Color_Black);
    return;
  }
  // Small discs as octagons: an ellipse that small comes out lopsided.
  const int cut = r.Height() / 3;
  // The corners are cut by a third of the height: a disc 12 high has cuts of 4 and straight sides
  // of 4.
  dc.Polygon({{r.left + cut, r.top},
              {r.right - cut, r.top},
              {r.right, r.top + cut},
              {r.right, r.bottom - cut},
              {r.right - cut, r.bottom},
              {r.left + cut, r.bottom},
              {r.left, r.bottom - cut},
              {r.left, r.top + cut}},
             Color_Black);
}

// Three discs, a stem and a foot. In a box 0..32 the discs are 14 across: the top one spans x
// 9..23 from y -2, slightly above the box, and the side ones span 0..14 and 18..32 from y 13.
void DrawClub(Canvas& dc, const Gdi_Rect& square) {
  const Gdi_Rect b = EvenBox(square);
  const int w = b.Width();
  const int h = b.Height();
  const int cx = (b.left + b.right) / 2;
  const int my = (b.top + b.bottom) / 2;
  const int d = h * 45 / 100;
  PenScope pen(dc, SolidPen(Color_Black, 1));
  const int top = b.top - h / 16;
  DrawDisc(dc, {cx - d / 2, top, cx - d / 2 + d, top + d});
  const int side_top = my - d / 4;
  DrawDisc(dc, {b.left, side_top, b.left + d, side_top + d});
  DrawDisc(dc, {b.right - d, side_top, b.right, side_top + d});
  dc.Line({cx, b.top + h / 8}, {cx, b.bottom});
  const int foot = w / 8;
  // Stacks lines that get shorter upwards into a triangular foot. A box 32 wide has 4 of them,
  // with half widths 4, 3, 2 and 1.
  for (int i = 0; i < foot; ++i) {
    const int half = foot - i;
    dc.Line({cx - half, b.bottom - i}, {cx + half, b.bottom - i});
  }
}

// The half width is a third of the height, so a box 30 high gives a diamond 20 wide and 30 high.
void DrawDiamond(Canvas& dc, const Gdi_Rect& square) {
  const Gdi_Rect b = EvenBox(square);
  const int h = b.Height();
  const int cx = (b.left + b.right) / 2;
  const int my = (b.top + b.bottom) / 2;
  dc.FillPolygon({{cx, b.top}, {cx + h / 3, my}, {cx, b.bottom}, {cx - h / 3, my}}, Color_Diamonds);
}

// One polygon, clockwise from the bottom tip. `e` sizes the slopes of the two lobes and `g` the
// small offsets. A square of 60 gives a box 48 wide with e = 8 and g = 3: the lobes start 3 below
// the top and the notch between them lies 4 * 3 + 8 = 20 below it.
void DrawHeart(Canvas& dc, const Gdi_Rect& square) {
  const Gdi_Rect b = NarrowBox(square);
  const int L = b.left, R = b.right, T = b.top, B = b.bottom;
  const int cx = (L + R) / 2;
  const int my = (T + B) / 2;
  const int e = (R - L) / 6;
  const int g = e / 3 + 1;
  dc.FillPolygon({{cx, B},
                  {R - g, my + g},
                  {R, my - g},
                  {R, T + g + e},
                  {R - e, T + g},
                  {cx + e, T + g},
                  {cx, T + 4 * g + e},
                  {cx - e, T + g},
                  {L + e, T + g},
                  {L, T + g + e},
                  {L, my - g},
                  {L + g, my + g}},
                 Color_Hearts);
}

// The polygon is the blade with its two lower lobes; the stem and foot are drawn over it with
// lines. For a square of 60, e is 9, the lobes end at w1 = 55 and the notch between them is at w2
// = 46, measured from the top.
void DrawSpade(Canvas& dc, const Gdi_Rect& square) {
  const Gdi_Rect b = NarrowBox(square);
  const int L = b.left, R = b.right, T = b.top, B = b.bottom;
  const int cx = (L + R) / 2;
  const int my = (T + B) / 2;
  const int e = (R - L) / 6 + 1;
  const int w1 = B - e / 2 - 1;
  const int w2 = B - e / 2 - e - 1;
  dc.FillPolygon({{cx, T},
                  {R, my},
                  {R, w2},
                  {R - e, w1},
                  {cx + e, w1},
                  {cx, w2},
                  {cx - e, w1},
                  {L + e, w1},
                  {L, w2},
                  {L, my}},
                 Color_Spades);
  PenScope pen(dc, SolidPen(Color_Spades, 1));
  const int s1 = T + (B - T) / 8;
  // The foot goes below the box: with a height of 60, s1 is 7 and s2 is 60 + 53 / 8 = 66.
  const int s2 = B + (B - s1) / 8;
  dc.Line({cx, s1}, {cx, s2 - 1});
  dc.Line({cx - 1, s1}, {cx - 1, s2 - 1});
  const int k = (R - L) / 6;
  // Rows from s2 upwards, each one unit shorter at both ends, form the foot.
  for (int i = 0; i < k; ++i) {
    dc.Line({cx - k - 1 + i, s2 - i}, {cx + k + 1 - i, s2 - i});
  }
}

}  // namespace

void Gdi_FillFrameRect(Canvas& dc, const Gdi_Rect& rect, ColorRef fill, ColorRef frame) {
  if (fill != Color_None) dc.FillRect(rect, fill);
  if (frame != Color_None) dc.FrameRect(rect, frame, 1, 1);
}

// The frame goes on after the fill, which would otherwise cover it. Color_None skips either part,
// and a width of 0 or less skips the frame.
void Gdi_FillRoundRect(Canvas& dc, ColorRef fill, ColorRef frame, int width, int corner,
                       const Gdi_Rect& rect) {
  if (fill != Color_None) dc.FillRoundRect(rect, corner, fill);
  if (frame != Color_None && width > 0) dc.FrameRoundRect(rect, corner, frame, width, width);
}

// Covers one unit less than the rectangle in each direction, so 100 wide fills 99. Opacity 127 of
// 255 is about half.
void GdiPlus_FillHalfTransparent(Canvas& dc, const Gdi_Rect& rect) {
  const Gdi_Rect area{rect.left, rect.top, rect.left + (rect.right - rect.left - 1),
                      rect.top + (rect.bottom - rect.top - 1)};
  dc.FillAlpha(area, Color_Rgb(0, 64, 128), 127);
}

void Gdiplus_FillHatchQuad(Canvas& dc, int& status, int hatch, const Gdi_Rect& rect,
                           ColorRef fore, ColorRef back) {
  const std::vector<Gdi_Point> quad{{rect.left, rect.top},
                                    {rect.right, rect.top},
                                    {rect.right, rect.bottom},
                                    {rect.left, rect.bottom}};
  // Written only on failure, so the caller sets `status` beforehand, and one variable can gather
  // the outcome of several calls.
  if (!dc.FillHatch(quad, hatch, fore, back)) status = GdiPlus_InvalidParameter;
}

void Gdi_DrawLine(Canvas& dc, ColorRef color, int width, Gdi_Point from, Gdi_Point to) {
  PenScope pen(dc, SolidPen(color, width));
  dc.Line(from, to);
}

// Uses whatever pen is selected, unlike Gdi_DrawLine, which brings its own.
void Gdi_MoveLine(Canvas& dc, Gdi_Point from, Gdi_Point to) { dc.Line(from, to); }

void Gdi_DrawRectLines(Canvas& dc, ColorRef color, int width, const Gdi_Rect& r) {
  PenScope pen(dc, SolidPen(color, width));
  dc.Line({r.left, r.top}, {r.right, r.top});
  dc.Line({r.right, r.top}, {r.right, r.bottom});
  dc.Line({r.right, r.bottom}, {r.left, r.bottom});
  dc.Line({r.left, r.bottom}, {r.left, r.top});
}

// `n` is the length in pieces of Dash_Length, fractions included, and (sx, sy) is the step of one
// piece. Even pieces are drawn and odd ones left as gaps: at n = 4.5 dashes start at pieces 0, 2
// and 4. Each end is computed from `from`, so rounding does not add up along the line.
void Gdi_DashedLine(Canvas& dc, Gdi_Point from, Gdi_Point to) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double n = std::sqrt(dx * dx + dy * dy) / Dash_Length;
  if (!(n > 0)) return;  // a point has no direction to dash along
  const double sx = dx / n;
  const double sy = dy / n;
  for (int k = 0; k <= n; k += 2) {
    dc.Line({from.x + static_cast<int>(k * sx), from.y + static_cast<int>(k * sy)},
            {from.x + static_cast<int>((k + 1) * sx), from.y + static_cast<int>((k + 1) * sy)});
  }
}

// Each leg is dashed on its own, so the pattern starts afresh with a dash at the middle point.
void Gdi_DashedPolyline(Canvas& dc, ColorRef color, const std::array<Gdi_Point, 3>& points) {
  PenScope pen(dc, SolidPen(color, 20));
  Gdi_DashedLine(dc, points[0], points[1]);
  Gdi_DashedLine(dc, points[1], points[2]);
}

void Gdi_LightPolyline(Canvas& dc, const std::array<Gdi_Point, 3>& points) {
  PenScope pen(dc, SolidPen(Color_LightLine, 1));
  dc.Line(points[0], points[1]);
  dc.Line(points[1], points[2]);
}

void Gdi_DrawButtonBox(Canvas& dc, const Gdi_ButtonFace& face, bool pressed) {
  const Gdi_Rect& r = face.rect;
  if (r.IsEmpty()) return;
  const ColorRef base = face.base_color;
  ColorRef fill = Color_ButtonDisabled;
  // A nonzero `state` means enabled here. Pressed and hover shades add up: 5 percent first, then 8
  // percent of the result.
  if (face.state) {
    fill = pressed ? Color_ShadeAway(base, 5) : base;
    if (face.hover) fill = Color_ShadeAway(fill, 8);
  }
  const int h = r.Height();
  // Frame and corner grow with the height: 100 high gives a frame of 5 and a corner of 15, while
  // 30 high gives 1, raised to 2, and a corner of 4. The frame colour comes from the base colour
  // even on a disabled button.
  Gdi_FillRoundRect(dc, fill, Color_ShadeAway(base, 20), std::max(2, h * 5 / 100), h * 15 / 100, r);
  DrawCaption(dc, face.caption, r, face.state ? face.text_color : Color_WindowGrey);
}

void Gdi_DrawColorButton(Canvas& dc, const Gdi_ButtonFace& face, bool pressed) {
  const Gdi_Rect& r = face.rect;
  if (r.IsEmpty()) return;
  ColorRef fill = Color_ButtonDisabled;
  if (face.state) {
    // Selection replaces the base colour before shading, so pressed and hover still show on a
    // selected button. The frame keeps using the base colour.
    ColorRef c = face.selected ? face.selection_color : face.base_color;
    if (pressed) c = Color_ShadeAway(c, 5);
    fill = face.hover ? Color_ShadeAway(c, 8) : c;
  }
  Gdi_FillRoundRect(dc, fill, Color_Blend(face.base_color, face.text_color, 50), 1, 5, r);
  DrawCaption(dc, face.caption, TripleHeight(r), face.state ? face.text_color : Color_WindowGrey);
}

void Gdi_DrawStateButton(Canvas& dc, const Gdi_ButtonFace& face, bool pressed) {
  const Gdi_Rect& r = face.rect;
  if (r.IsEmpty()) return;
  // Here a nonzero `state` greys the button, the reverse of the two painters above, so the same
  // face cannot be handed to either kind unchanged.
  const bool disabled = face.state;
  ColorRef fill = Color_ButtonDisabled;
  if (!disabled) {
    fill = face.base_color;
    if (pressed) fill = Color_ShadeAway(fill, 5);
    if (face.hover) fill = Color_ShadeAway(fill, 8);
  }
  Gdi_FillRoundRect(dc, fill, Color_ShadeAway(face.base_color, 15), 1, 5, r);
  DrawCaption(dc, face.caption, TripleHeight(r), disabled ? Color_WindowGrey : face.text_color);
}

void DrawStrainSymbol(const Gdi_Rect& rect, Canvas& dc, int kind) {
  // The range test needs the four suits to be numbered in a row with clubs first and spades last;
  // `default` below then stands for spades.
  if (kind >= Suit_Clubs && kind <= Suit_Spades) {
    const int side = rect.Height();
    // The side follows the height alone: a rectangle 100 x 40 gets a 40 square at x 30..70, while
    // one narrower than its height is overrun on both sides.
    const Gdi_Rect square = Rect_CentreIn({0, 0, side, side}, rect);
    switch (kind) {
      case Suit_Clubs: DrawClub(dc, square); break;
      case Suit_Diamonds: DrawDiamond(dc, square); break;
      case Suit_Hearts: DrawHeart(dc, square); break;
      default: DrawSpade(dc, square); break;
    }
    return;
  }
  const char* text = nullptr;
  ColorRef color = Color_Black;
  switch (kind) {
    case Suit_NoTrump: text = "NT"; break;
    case StrainSymbol_Double: text = "X"; color = Color_Rgb(240, 32, 32); break;
    case StrainSymbol_Redouble: text = "XX"; color = Color_Rgb(32, 32, 128); break;
    case StrainSymbol_Pass: text = "Pass"; break;
    // An unknown kind draws nothing and leaves the canvas as it was.
    default: return;
  }
  const ColorRef old_color = dc.SetTextColor(color);
  dc.DrawText(text, rect, SingleCentred);
  dc.SetTextColor(old_color);
}

// The text is measured in the font already selected, which should be the one `face` and `height`
// describe, since the smaller font is derived from them.
void Gdi_DrawTextRect(int flags, Canvas& dc, const std::string& text, const std::string& face,
                      int height, bool shadow, ColorRef background, const Gdi_Rect& rect) {
  if (text.empty()) return;
  const Gdi_Size extent = dc.TextExtent(text);
  int used_height = height;
  bool selected = false;
  Gdi_FontSpec previous;
  if (extent.cx > rect.Width()) {
    // Text 200 wide in a rectangle of 150 gives 75 percent, so height 20 becomes 15. The cap of 95
    // makes even a slight overflow shrink visibly, and the floor of 1 keeps the percentage above
    // zero.
    const int percent = std::clamp(rect.Width() * 100 / extent.cx, 1, 95);
    used_height = height * percent / 100;
    previous = dc.SelectFont(Gdi_FontSpec(used_height, face));
    selected = true;
  }
  // Drawn first, so that the text itself lies on top. The shift follows the height really used:
  // 350 gives 28.
  if (shadow) {
    const int shift = used_height * 8 / 100;
    const ColorRef old_color = dc.SetTextColor(Color_Invert(dc.TextColor()));
    dc.DrawText(text, rect.Offset(shift, shift), flags);
    dc.SetTextColor(old_color);
  }
  if (background != Color_None) {
    dc.SetOpaqueBackground(true);
    const ColorRef old_back = dc.SetBackgroundColor(background);
    dc.DrawText(text, rect, flags);
    dc.SetBackgroundColor(old_back);
  } else {
    dc.SetOpaqueBackground(false);
    dc.DrawText(text, rect, flags);
  }
  // The background mode ends up transparent whatever it was on entry; a caller that needs it
  // opaque must set it again.
  dc.SetOpaqueBackground(false);
  if (selected) dc.SelectFont(previous);
}

// Drops one character at a time from the end and measures again with the ellipsis. With characters
// one unit wide and a width of 5, "abcdefg" becomes "abcd…". The ellipsis alone comes back even
// when it is too wide.
std::string Gdi_ElideText(Canvas& dc, const std::string& text, int width) {
  if (dc.TextExtent(text).cx <= width) return text;
  static const std::string ellipsis = "\u2026";
  std::string kept = text;
  while (!kept.empty()) {
    // Back by one whole UTF-8 character.
    size_t end = kept.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(kept[end]) & 0xC0) == 0x80) --end;
    // `end` is now the first byte of the last character, so the cut never leaves half a UTF-8
    // sequence.
    kept.resize(end);
    const std::string shown = kept + ellipsis;
    if (dc.TextExtent(shown).cx <= width) return shown;
  }
  return ellipsis;
}

// Keeps the last separator and the name after it, and shortens what stands before. With one unit
// per character and a width of 11, "docs/deals/a.txt" becomes "docs…/a.txt". Without a separator,
// or when the name alone is too wide, the text is cut at its end instead.
std::string Gdi_ElidePath(Canvas& dc, const std::string& text, int width) {
  if (dc.TextExtent(text).cx <= width) return text;
  static const std::string ellipsis = "\u2026";
  const size_t slash = text.find_last_of("/\\");
  if (slash == std::string::npos) return Gdi_ElideText(dc, text, width);
  const std::string tail = ellipsis + text.substr(slash);
  if (dc.TextExtent(tail).cx > width) return Gdi_ElideText(dc, text, width);
  std::string head = text.substr(0, slash);
  while (!head.empty()) {
    if (dc.TextExtent(head + tail).cx <= width) return head + tail;
    // Back by one whole UTF-8 character.
    size_t end = head.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(head[end]) & 0xC0) == 0x80) --end;
    head.resize(end);
  }
  return tail;
}

// `left_out` counts characters dropped before this call; the word that replaces the cut part
// counts those together with the ones cut here.
std::string Gdi_FitCounted(Canvas& dc, const std::string& head, std::size_t left_out, const std::string& suffix,
                           int width, int language) {
  // Where each character of the head starts, and its end.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < head.size(); ++i)
    if ((static_cast<unsigned char>(head[i]) & 0xC0) != 0x80) starts.push_back(i);
  const std::size_t count = starts.size();
  // The extra entry lets starts[count] stand for the whole head.
  starts.push_back(head.size());
  const auto with = [&](std::size_t kept) {
    const std::size_t cut = left_out + count - kept;
    return head.substr(0, starts[kept]) + (cut > 0 ? PeerText_CutWord(cut, language) : std::string()) + suffix;
  };
  if (left_out == 0 && dc.TextExtent(with(count)).cx <= width) return with(count);
  // The most characters that go with the word, found by halving: one character more kept
  // takes at most a digit from the word's number, so the width grows with the count kept.
  std::size_t low = count > 0 ? 1 : 0, high = count > 0 ? count - (left_out == 0 ? 1 : 0) : 0;
  if (high < low) high = low;
  // Even the shortest form is too wide; it is returned all the same, so the result can exceed
  // `width`.
  if (dc.TextExtent(with(low)).cx > width) return with(low);
  while (low < high) {
    // Rounded up so that the range always shrinks: with low 4 and high 5, rounding down would try
    // 4 for ever.
    const std::size_t mid = low + (high - low + 1) / 2;
    if (dc.TextExtent(with(mid)).cx <= width)
      low = mid;
    else
      high = mid - 1;
  }
  return with(low);
}

// Takes the smaller height from the measured text, not from a parameter: text 300 x 40 in a
// rectangle of 240 gives 80 percent, so height 32. Face and weight must be passed because the
// smaller font is built anew.
void Gdi_DrawTextFit(int flags, Canvas& dc, const std::string& text, const Gdi_Rect& rect,
                     const std::string& face, bool bold) {
  if (text.empty()) return;
  const Gdi_Size extent = dc.TextExtent(text);
  bool selected = false;
  Gdi_FontSpec previous;
  if (extent.cx > rect.Width()) {
    const int percent = std::clamp(rect.Width() * 100 / extent.cx, 1, 95);
    Gdi_FontSpec smaller(extent.cy * percent / 100, face);
    smaller.bold = bold;
    previous = dc.SelectFont(smaller);
    selected = true;
  }
  // There is one reduction and no second measuring. Colours and background mode are the caller's.
  dc.DrawText(text, rect, flags);
  if (selected) dc.SelectFont(previous);
}
