/*
 * Runs the drawing helpers and the path and line fitting functions against a RecordingCanvas,
 * which keeps a list of operations with their colours, rectangles and state instead of painting. A
 * typical test gives the canvas a font or colour as the caller would, calls one helper, reads the
 * recorded operations back and then checks that the caller's state has returned. The index of an
 * operation is its drawing order, so it also tells what lies on top. Operations pile up on a
 * canvas until Clear, so a test that reuses one either clears it or counts the earlier operations
 * too.
 */
#include "ui_kit/model/gdi_draw.h"

#include <gtest/gtest.h>

#include "core/bridge_codes.h"
#include "ui_kit/model/canvas_recording.h"
#include "ui_kit/model/color_ops.h"
#include "tests/ui_kit/model/mapped_point.h"

namespace {

// Also the expected value for the call marks below: DrawStrainSymbol has to pass exactly these
// flags by itself.
constexpr int Flags = DrawText_SingleLine | DrawText_Center | DrawText_VCenter;

// Characters are half as wide as the font is high: "abcd" at 100 is 200 wide.
TEST(DrawTextRect, ShrinksByTheOverflowAtMost95Percent) {
  // The new height is the old one times rect width over text width: 4 characters are 200 wide, so
  // 50 / 200 leaves 25. In the second case 5000 / 5050 would leave 99, and the cap brings it down
  // to 95.
  struct Case {
    int rect_width;
    int chars;
    int expected_height;
  } cases[] = {
      {50, 4, 25},        // four times too wide
      {5000, 101, 95},    // 1 % too wide: never above 95 %
      {5050, 101, 100},   // fits: the given height and font
  };
  for (const Case& c : cases) {
    RecordingCanvas dc;
    dc.SelectFont(Gdi_FontSpec(100, "宋体"));
    Gdi_DrawTextRect(Flags, dc, std::string(c.chars, 'W'), "微软雅黑", 100, false, Color_None,
                     {0, 0, c.rect_width, 100});
    const auto texts = dc.OpsOf(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].state.font.height, c.expected_height) << c.rect_width;
    // The two faces differ on purpose: the face passed as an argument shows up when the text is
    // shrunk, while a text that fits is drawn in the font already selected.
    EXPECT_EQ(texts[0].state.font.face, c.expected_height == 100 ? "宋体" : "微软雅黑");
    EXPECT_EQ(dc.Font().height, 100);  // the caller's font is back
  }
}

TEST(DrawTextRect, ShadowBackgroundAndEmptyText) {
  RecordingCanvas dc;
  dc.SelectFont(Gdi_FontSpec(100, "宋体"));
  dc.SetTextColor(Color_Rgb(10, 20, 30));
  // An empty text leaves no trace even with a shadow and a background asked for, so no blank box
  // is painted.
  Gdi_DrawTextRect(Flags, dc, "", "宋体", 100, true, Color_White, {0, 0, 1000, 100});
  EXPECT_TRUE(dc.Ops().empty());

  Gdi_DrawTextRect(Flags, dc, "黑桃", "宋体", 100, true, Color_Rgb(1, 2, 3), {0, 0, 1000, 100});
  const auto texts = dc.OpsOf(CanvasOp::Text);
  ASSERT_EQ(texts.size(), 2u);
  // The shadow is recorded first and so lies under the text. It is moved by 8 both ways and takes
  // the inverse of the caller's text colour: 255 - 10 = 245, 255 - 20 = 235, 255 - 30 = 225.
  EXPECT_EQ(texts[0].rect, (Gdi_Rect{8, 8, 1008, 108}));
  EXPECT_EQ(texts[0].color, Color_Rgb(245, 235, 225));
  EXPECT_FALSE(texts[0].state.opaque_background);
  EXPECT_EQ(texts[1].color, Color_Rgb(10, 20, 30));
  // The background is filled in the second pass, behind the text proper. The mode must be off
  // again afterwards, or the caller's next text would get a filled box too.
  EXPECT_TRUE(texts[1].state.opaque_background);
  EXPECT_EQ(texts[1].state.background_color, Color_Rgb(1, 2, 3));
  EXPECT_FALSE(dc.State().opaque_background);
}

TEST(DrawTextFit, SmallerFontOfTheFaceAndWeight) {
  RecordingCanvas dc;
  dc.SelectFont(Gdi_FontSpec(200, "宋体"));
  Gdi_DrawTextFit(Flags, dc, "12345678", {0, 0, 400, 200}, "Microsoft Sans Serif", true);
  const auto texts = dc.OpsOf(CanvasOp::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].state.font.height, 100);  // 800 wide in 400: 50 %
  EXPECT_TRUE(texts[0].state.font.bold);
  // The whole font is compared, so a helper that restored the height but left its own face or bold
  // weight selected would fail here.
  EXPECT_EQ(dc.Font(), Gdi_FontSpec(200, "宋体"));
}

TEST(StrainSymbol, HeartPolygon) {
  RecordingCanvas dc;
  DrawStrainSymbol({0, 0, 1000, 1000}, dc, Suit_Hearts);
  const auto polys = dc.OpsOf(CanvasOp::FillPolygon);
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0].color, Color_Rgb(220, 0, 32));
  // The outline starts at the lower tip and goes up the right side, through the notch at (500,
  // 313) and down the left. The halves mirror each other about x = 500, as 855 and 145 do. The
  // comparison depends on order, so the same shape begun at another point fails.
  const std::vector<Gdi_Point> expected{{500, 1000}, {855, 545}, {900, 455}, {900, 178},
                                        {767, 45},   {633, 45},  {500, 313}, {367, 45},
                                        {233, 45},   {100, 178}, {100, 455}, {145, 545}};
  EXPECT_EQ(polys[0].points, expected);
}

TEST(StrainSymbol, ShapesInACentredSquareAndCallMarks) {
  RecordingCanvas dc;
  // A wide rectangle: the suit box is the height's square in its middle.
  DrawStrainSymbol({0, 0, 3001, 1001}, dc, Suit_Diamonds);
  auto polys = dc.OpsOf(CanvasOp::FillPolygon);
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0].color, Color_Rgb(128, 64, 0));
  // The centre is x = 1500 and the half width 333, a third of the square's side: 1500 + 333 = 1833
  // and 1500 - 333 = 1167. Scaling by the rectangle's width instead would stretch the diamond
  // sideways.
  EXPECT_EQ(polys[0].points, (std::vector<Gdi_Point>{{1500, 0}, {1833, 500}, {1500, 1000}, {1167, 500}}));

  dc.Clear();
  DrawStrainSymbol({0, 0, 1000, 1000}, dc, Suit_Spades);
  polys = dc.OpsOf(CanvasOp::FillPolygon);
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0].color, Color_Rgb(25, 48, 122));
  EXPECT_EQ(polys[0].points.size(), 10u);
  EXPECT_EQ(polys[0].points[0], (Gdi_Point{500, 0}));
  // The spade is more than its polygon: some of it is stroked as lines, so a check of the polygon
  // alone would miss that part.
  EXPECT_FALSE(dc.OpsOf(CanvasOp::Line).empty());

  dc.Clear();
  DrawStrainSymbol({0, 0, 1000, 1000}, dc, Suit_Clubs);
  EXPECT_EQ(dc.OpsOf(CanvasOp::Ellipse).size(), 3u);
  dc.Clear();
  DrawStrainSymbol({0, 0, 16, 16}, dc, Suit_Clubs);  // tiny discs become octagons
  EXPECT_EQ(dc.OpsOf(CanvasOp::Polygon).size(), 3u);
  // The pen is back at its default after the small shape as well, so the octagon path restores
  // what it selects.
  EXPECT_EQ(dc.State().pen, Gdi_Pen());

  // These kinds are written as text, not drawn as shapes, and bring their own colour.
  struct Mark {
    int kind;
    const char* text;
    ColorRef colour;
  } marks[] = {{Suit_NoTrump, "NT", Color_Black},
               {StrainSymbol_Double, "X", Color_Rgb(240, 32, 32)},
               {StrainSymbol_Redouble, "XX", Color_Rgb(32, 32, 128)},
               {StrainSymbol_Pass, "Pass", Color_Black}};
  for (const Mark& m : marks) {
    RecordingCanvas marks_dc;
    // A colour that none of the marks uses, so the checks can tell a mark's own colour from the
    // caller's and see the caller's come back.
    marks_dc.SetTextColor(Color_Rgb(9, 9, 9));
    DrawStrainSymbol({0, 0, 300, 100}, marks_dc, m.kind);
    const auto texts = marks_dc.OpsOf(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, m.text);
    EXPECT_EQ(texts[0].color, m.colour);
    EXPECT_EQ(texts[0].flags, Flags);
    EXPECT_EQ(marks_dc.TextColor(), Color_Rgb(9, 9, 9));
  }
  RecordingCanvas none;
  // Kinds on either side of the known range are ignored without drawing, so a caller may pass a
  // value that has no symbol.
  DrawStrainSymbol({0, 0, 300, 100}, none, 8);
  DrawStrainSymbol({0, 0, 300, 100}, none, -1);
  EXPECT_TRUE(none.Ops().empty());
}

TEST(FilledShapes, NoneAndZeroWidthDrawNothing) {
  RecordingCanvas dc;
  // Two separate reasons to draw nothing meet here: the fill has no colour, and the frame has a
  // colour but zero width.
  Gdi_FillRoundRect(dc, Color_None, Color_Black, 0, 5, {0, 0, 100, 100});
  Gdi_FillFrameRect(dc, {0, 0, 10, 10}, Color_None, Color_None);
  EXPECT_TRUE(dc.Ops().empty());
  Gdi_FillRoundRect(dc, Color_White, Color_Black, 10, 1, {0, 0, 100, 100});
  Gdi_FillFrameRect(dc, {0, 0, 10, 10}, Color_Rgb(1, 1, 1), Color_Rgb(2, 2, 2));
  // Two operations for each call, the fill before its frame; the other way round the fill would
  // cover the inner part of the frame.
  ASSERT_EQ(dc.Ops().size(), 4u);
  EXPECT_EQ(dc.Ops()[0].kind, CanvasOp::FillRoundRect);
  EXPECT_EQ(dc.Ops()[1].kind, CanvasOp::FrameRoundRect);
  EXPECT_EQ(dc.Ops()[1].width, 10);
  EXPECT_EQ(dc.Ops()[3].kind, CanvasOp::FrameRect);
  EXPECT_EQ(dc.Ops()[3].width, 1);

  GdiPlus_FillHalfTransparent(dc, {0, 0, 100, 50});
  // The recorded rectangle is one unit smaller at the right and bottom: 100 by 50 ends at 99 and
  // 49.
  EXPECT_EQ(dc.Ops().back().rect, (Gdi_Rect{0, 0, 99, 49}));
  EXPECT_EQ(dc.Ops().back().width, 127);
  int status = GdiPlus_Ok;
  Gdiplus_FillHatchQuad(dc, status, Hatch_Cross, {0, 0, 10, 10}, Color_Black, Color_White);
  EXPECT_EQ(status, GdiPlus_Ok);
  // A refused hatch style is reported through the status argument, so the caller has to read it
  // after the call.
  Gdiplus_FillHatchQuad(dc, status, 40, {0, 0, 10, 10}, Color_Black, Color_White);
  EXPECT_EQ(status, GdiPlus_InvalidParameter);
}

TEST(Lines, DashesPenLimitAndRestoredPen) {
  RecordingCanvas dc;
  Gdi_DrawLine(dc, Color_Rgb(1, 2, 3), 500, {0, 0}, {10, 0});
  ASSERT_EQ(dc.Ops().size(), 1u);
  // A width of 500 is cut to the pen's limit instead of being refused.
  EXPECT_EQ(dc.Ops()[0].width, Pen_MaxWidth);
  EXPECT_EQ(dc.State().pen, Gdi_Pen());

  dc.Clear();
  // The 300 units are cut into five parts of 60 and the even ones drawn: 0 to 60, 120 to 180, 240
  // to 300. An odd count puts a dash at both ends, so the line's end points stay visible.
  Gdi_DashedLine(dc, {0, 0}, {300, 0});  // n = 5: dashes at 0, 2, 4
  const auto dashes = dc.OpsOf(CanvasOp::Line);
  ASSERT_EQ(dashes.size(), 3u);
  EXPECT_EQ(dashes[0].points, (std::vector<Gdi_Point>{{0, 0}, {60, 0}}));
  EXPECT_EQ(dashes[2].points, (std::vector<Gdi_Point>{{240, 0}, {300, 0}}));
  dc.Clear();
  // A line without length has no parts to cut and draws nothing.
  Gdi_DashedLine(dc, {5, 5}, {5, 5});
  EXPECT_TRUE(dc.Ops().empty());

  Gdi_DashedPolyline(dc, Color_Rgb(96, 96, 96), {{{0, 0}, {0, 120}, {120, 120}}});
  ASSERT_EQ(dc.Ops().size(), 4u);
  EXPECT_EQ(dc.Ops()[0].width, 20);
  Gdi_DrawRectLines(dc, Color_Black, 10, {0, 0, 10, 10});
  // The canvas was not cleared: four dashes of the polyline plus the four sides of the rectangle.
  EXPECT_EQ(dc.OpsOf(CanvasOp::Line).size(), 8u);
}

TEST(Buttons, FillFrameAndCaptionByState) {
  Gdi_ButtonFace face;
  face.rect = {0, 0, 200, 100};
  face.caption = "确定";
  face.base_color = Color_Rgb(0, 0, 0);
  face.text_color = Color_White;
  RecordingCanvas dc;
  Gdi_DrawButtonBox(dc, face, true);
  ASSERT_EQ(dc.Ops().size(), 3u);
  // Shares of 255 are truncated: 5 % is 12.75 and gives 12, 20 % is exactly 51. The operations
  // come as fill, frame, caption.
  EXPECT_EQ(dc.Ops()[0].color, Color_Rgb(12, 12, 12));   // dark: 5 % towards white
  EXPECT_EQ(dc.Ops()[1].color, Color_Rgb(51, 51, 51));   // frame 20 %
  EXPECT_EQ(dc.Ops()[1].width, 5);
  EXPECT_EQ(dc.Ops()[1].corner, 15);
  EXPECT_EQ(dc.Ops()[2].color, Color_White);

  dc.Clear();
  face.state = true;  // the state button reads the switch as "disabled"
  Gdi_DrawStateButton(dc, face, false);
  EXPECT_EQ(dc.Ops()[0].color, Color_Rgb(192, 192, 192));
  EXPECT_EQ(dc.Ops()[2].color, Color_Rgb(128, 128, 128));
  // The caption's box reaches one button height, 100, beyond the top and the bottom. Its middle
  // stays at 50, so a vertically centred caption does not move.
  EXPECT_EQ(dc.Ops()[2].rect, (Gdi_Rect{0, -100, 200, 200}));

  dc.Clear();
  face.state = true;
  face.selected = true;
  face.selection_color = Color_White;
  face.hover = true;
  Gdi_DrawColorButton(dc, face, false);
  // The fill follows the white selection colour, not the black base: it ends just below white.
  EXPECT_EQ(dc.Ops()[0].color, Color_Rgb(235, 235, 235));
  EXPECT_EQ(dc.Ops()[1].color, Color_Rgb(127, 127, 127));

  dc.Clear();
  face.rect = {};
  Gdi_DrawButtonBox(dc, face, false);
  EXPECT_TRUE(dc.Ops().empty());
}

TEST(RecordingCanvas, SaveRestoreAndMapping) {
  RecordingCanvas dc;
  dc.Save();
  dc.SelectFont(Gdi_FontSpec(560, "微软雅黑"));
  dc.SetTextColor(Color_Rgb(5, 5, 5));
  Canvas_Mapping map;
  map.viewport_extent = {960, 960};
  map.window_extent = {254000, 254000};
  map.viewport_origin = {0, -100};
  dc.SetMapping(map);
  // 21000 x 960 / 254000 is 79.4 and 2540 x 960 / 254000 is 9.6. The scaled part is truncated
  // before the origin is added, so y is 9 - 100 = -91; rounding would give -90.
  EXPECT_EQ(MappedPoint(dc.State().mapping, {21000, 2540}), (Gdi_Point{79, -91}));
  // Width counts characters, not bytes: four characters of 280 make 1120, although the suit signs
  // take three bytes each in UTF-8.
  EXPECT_EQ(dc.TextExtent("♠A♥K"), (Gdi_Size{1120, 560}));
  dc.Restore();
  EXPECT_EQ(dc.Font(), Gdi_FontSpec());
  EXPECT_EQ(dc.State().mapping, Canvas_Mapping());
  dc.Restore();  // unbalanced: nothing happens
  EXPECT_EQ(dc.TextColor(), Color_Black);

  struct Emblem : CanvasPicture {
    std::string Name() const override { return "emblem"; }
    Gdi_Size Size() const override { return {400, 438}; }
  };
  // The picture's own 400 by 438 plays no part in the recorded rectangle: it is stretched to the
  // square it is given.
  dc.StretchPicture(Emblem(), {0, 0, 2200, 2200});
  ASSERT_EQ(dc.OpsOf(CanvasOp::Picture).size(), 1u);
  EXPECT_EQ(dc.OpsOf(CanvasOp::Picture)[0].text, "emblem");
  EXPECT_EQ(dc.OpsOf(CanvasOp::Picture)[0].rect, (Gdi_Rect{0, 0, 2200, 2200}));
}

}  // namespace

// A status naming a long path gives up the folders in its middle, its start and the file's
// name kept; a text whose file name alone does not go is cut at its end. Ten-pixel font, five
// pixels a character.
TEST(ElidePath, MiddleFoldersGiveWay) {
  const std::string text = "Open file: /home/td/matches/open.dbx";  // 36 characters, 180 px
  // The ellipsis is a single character here and takes five pixels like the others, so it uses up
  // one place of the width.
  const struct {
    int width;
    const char* shown;
  } cases[] = {
      {180, "Open file: /home/td/matches/open.dbx"},  // fits whole
      {150, "Open file: /home/td/\u2026/open.dbx"},     // 30 characters: 20 of the start, then "…/open.dbx"
      {50, "\u2026/open.dbx"},                          // 10 characters: the file's name alone
      {40, "Open fi\u2026"},                            // 8: not even the name, cut at the end
  };
  for (const auto& c : cases) {
    RecordingCanvas dc;
    dc.SelectFont(Gdi_FontSpec(10, "宋体"));
    EXPECT_EQ(Gdi_ElidePath(dc, text, c.width), c.shown) << c.width;
  }
  RecordingCanvas dc;
  dc.SelectFont(Gdi_FontSpec(10, "宋体"));
  // No folder to give up: 9 characters and "…" in 50 px.
  EXPECT_EQ(Gdi_ElidePath(dc, "no path in this long text", 50), "no path i\u2026");
}

// A line fitted to its width keeps its first character and says how many characters it does
// not show, counting those cut before it came; one that goes whole is left as it is. Ten-pixel
// font, five pixels a character.
TEST(FitCounted, KeepsTheStartAndCountsTheRest) {
  const struct {
    const char* head;
    // Characters dropped before the call. They are added to those cut here, and a count above zero
    // brings the note even when the whole head fits, as in the case 1000 wide.
    std::size_t left_out;
    int width;
    int language;
    const char* shown;
  } cases[] = {
      {"abcdef", 0, 100, 1, "abcdef (V1)"},                                   // 11 characters go whole
      {"abcdef", 0, 50, 1, "a ... (5 more characters not shown) (V1)"},       // not even two: the first alone
      {"abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ", 0, 215, 1,
       "abc ... (43 more characters not shown) (V1)"},  // 43 characters
      {"abcdef", 100, 1000, 1, "abcdef ... (100 more characters not shown) (V1)"},  // cut before: said
      {"张三李四王五赵六钱七孙八周九吴十郑一冯二张三李四王五赵六钱七孙八周九吴十郑一冯二", 0, 150, 0,
       "张三李四王五赵 ……(后面还有 33 个字未显示) (V1)"},
  };
  for (const auto& c : cases) {
    RecordingCanvas dc;
    dc.SelectFont(Gdi_FontSpec(10, "宋体"));
    // The suffix is never cut and its five characters count towards the width: the line of 43
    // characters fills 215 exactly, and one more letter of the head would need 220. Language 0
    // gives the Chinese note, 1 the English.
    EXPECT_EQ(Gdi_FitCounted(dc, c.head, c.left_out, " (V1)", c.width, c.language), c.shown) << c.width;
  }
}
