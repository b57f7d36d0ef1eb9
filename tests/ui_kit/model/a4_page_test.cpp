#include "ui_kit/model/a4_page.h"

#include <gtest/gtest.h>

#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "grid_view_fixture.h"
#include "ui_kit/model/canvas_recording.h"

namespace {

TEST(A4Zoom, FitsTheWidthCapsAt200AndKeeps100WhenNarrow) {
  const A4Zoom portrait = A4Page_ComputeZoom(false, false, 1010, 96, 96, {});
  EXPECT_NEAR(portrait.zoom, 1000 * 100.0 / 793, 1e-9);  // b = 793
  EXPECT_NEAR(portrait.zoom, 126.1, 0.05);
  EXPECT_EQ(portrait.units_x, portrait.units_y);
  EXPECT_EQ(portrait.units_x, 100 * static_cast<int>(2540000 / portrait.zoom) / 960);

  EXPECT_EQ(A4Page_ComputeZoom(false, false, 5000, 96, 96, {}).zoom, A4_MaxZoom);
  const A4Zoom narrow = A4Page_ComputeZoom(false, false, 59, 96, 96, portrait);
  EXPECT_EQ(narrow.zoom, 100);
  EXPECT_EQ(narrow.units_x, portrait.units_x);  // nothing else changes

  // Two pages side by side with a gap of 118.11024 pixels.
  const A4Zoom two = A4Page_ComputeZoom(false, true, 1700, 96, 96, {});
  EXPECT_NEAR(two.zoom, 1698 * 100.0 / (2 * 793 + 118.11024), 1e-9);
}

TEST(A4PageRect, ScreenRowsColumnsAndPaper) {
  const int wide = 40000;  // client width in units
  EXPECT_EQ(A4Page_PageRect(3, Output_Screen, false, false, wide).top, 60060);
  EXPECT_EQ(A4Page_PageRect(1, Output_Screen, false, false, wide).left, (wide - 21000) / 2);
  EXPECT_EQ(A4Page_PageRect(1, Output_Screen, false, false, 21100).left, 60);  // no room to centre
  const Gdi_Rect p3 = A4Page_PageRect(3, Output_Screen, false, true, wide);
  const Gdi_Rect p4 = A4Page_PageRect(4, Output_Screen, false, true, wide);
  const Gdi_Rect p1 = A4Page_PageRect(1, Output_Screen, false, true, wide);
  EXPECT_EQ(p3.left, p1.left);
  EXPECT_EQ(p3.top, 60 + 29700 + 300);
  EXPECT_EQ(p4.left, p1.left + 21300);
  EXPECT_EQ(p4.top, p3.top);
  EXPECT_EQ(A4Page_PageRect(2, Output_Printer, true, false, wide), (Gdi_Rect{0, 0, 29700, 21000}));
  EXPECT_EQ(A4Page_PageRect(5, Output_Picture, false, false, wide), (Gdi_Rect{0, 0, 21000, 29700}));
}

TEST(A4BodyRect, SameSizeInEveryMode) {
  const Gdi_Rect portrait{0, 0, 21000, 29700};
  EXPECT_EQ(A4Page_BodyRect(Output_Screen, portrait, false), (Gdi_Rect{1000, 1000, 20000, 28500}));
  EXPECT_EQ(A4Page_BodyRect(Output_Printer, portrait, false), (Gdi_Rect{500, 500, 19500, 28000}));
  EXPECT_EQ(A4Page_BodyRect(Output_Picture, portrait, false), (Gdi_Rect{100, 100, 19100, 27600}));
  EXPECT_EQ(A4Page_BodyRect(Output_Screen, {0, 0, 29700, 21000}, false),
            (Gdi_Rect{1000, 1000, 28700, 19800}));
  EXPECT_EQ(A4Page_BodyRect(Output_Screen, portrait, true).right, 20250);
  EXPECT_EQ(A4Page_BodyRect(Output_Screen, portrait.Offset(500, 700), false),
            (Gdi_Rect{1500, 1700, 20500, 29200}));
}

TimeValue FixedNow() {
  TimeValue t;
  Time_FromFields(t, 2024, 3, 5, 9, 5, 7);
  return t;
}

class HeaderFooterTest : public ::testing::Test {
 protected:
  void SetUp() override { Time_SetNowFunction(&FixedNow); }
  void TearDown() override { Time_SetNowFunction(nullptr); }
};

TEST_F(HeaderFooterTest, TitlePageNumberFooterAndClock) {
  TestGridView view;
  view.services.language = Lang_English;
  view.services.footer = "Club night";
  view.SetTitle(u"Ranking");
  RecordingCanvas dc;
  const Gdi_Rect page{0, 0, 29700, 21000};
  view.DrawHeaderFooter(dc, page, 1, 3, Output_Printer);
  const auto texts = dc.OpsOf(CanvasOp::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Club night (printed 2024-03-05 09:05)");
  EXPECT_EQ(texts[0].rect, (Gdi_Rect{500, 19300, 28200, 21000}));  // under the body
  EXPECT_EQ(texts[1].text, "Ranking (Page 1/3) ");
  EXPECT_EQ(texts[1].rect, (Gdi_Rect{500, 0, 28200, 500}));  // above the body
  EXPECT_EQ(texts[1].flags & DrawText_Bottom, DrawText_Bottom);
  EXPECT_EQ(texts[1].state.font.height, A4_HeaderFontHeight);
  EXPECT_EQ(texts[1].state.text_color, Color_Black);
  EXPECT_EQ(dc.Font(), Gdi_FontSpec());  // restored

  // An empty title stands in the window caption.
  view.SetTitle(u"");
  dc.Clear();
  view.DrawHeaderFooter(dc, page, 2, 2, Output_Screen);
  EXPECT_EQ(dc.Texts().back(), "-操作- (Page 2/2) ");

  // The Chinese page says its page and printing in Chinese.
  view.services.language = Lang_Chinese;
  view.SetTitle(u"成绩表");
  dc.Clear();
  view.DrawHeaderFooter(dc, page, 1, 3, Output_Printer);
  EXPECT_EQ(dc.Texts(), (std::vector<std::string>{"Club night (2024-03-05 09:05 打印)", "成绩表 (第1/3页) "}));
}

// Without a club name the footer printed "(none)" as if it were one; the time now stands alone.
TEST_F(HeaderFooterTest, NoClubNamePrintsTheTimeAlone) {
  const struct {
    int language;
    const char* footer;
  } cases[] = {{Lang_English, "Printed 2024-03-05 09:05"}, {Lang_Chinese, "2024-03-05 09:05 打印"}};
  for (const auto& c : cases) {
    TestGridView view;
    view.services.language = c.language;
    view.services.footer = "";
    view.SetTitle(u"Ranking");
    RecordingCanvas dc;
    view.DrawHeaderFooter(dc, {0, 0, 29700, 21000}, 1, 1, Output_Printer);
    ASSERT_FALSE(dc.Texts().empty());
    EXPECT_EQ(dc.Texts().front(), c.footer);
  }
}

// A page title longer than the page (a sixty-character field name before the section, round
// and table) was drawn right-aligned at full size and lost its start off the page's left: it
// is drawn smaller instead, whole, and so is a long club name in the footer.
TEST_F(HeaderFooterTest, ALongTitleOrClubIsDrawnSmallerNotCut) {
  TestGridView view;
  view.services.language = Lang_English;
  // Wider than the page at the header's font on the recording canvas (175 a character).
  view.services.footer = std::string(170, 'C');
  view.SetTitle(Utf8_ToWide(std::string(130, 'F') + " Section 1 Round 1 Table 1 Scorecard"));
  RecordingCanvas dc;
  view.DrawHeaderFooter(dc, {0, 0, 29700, 21000}, 1, 1, Output_Printer);
  const auto texts = dc.OpsOf(CanvasOp::Text);
  ASSERT_EQ(texts.size(), 2u);
  for (const CanvasOp& op : texts) {
    // Half the font height per character on the recording canvas.
    const int width = Utf8_CharCount(op.text) * op.state.font.height / 2;
    EXPECT_LE(width, op.rect.Width()) << op.text;
    EXPECT_LT(op.state.font.height, A4_HeaderFontHeight) << op.text;
  }
  EXPECT_EQ(dc.Font(), Gdi_FontSpec());  // restored
}

class LargeHeaderView : public TestGridView {
 public:
  bool LargeHeaderFont() override { return true; }
  bool HasFooter() override { return false; }
};

TEST_F(HeaderFooterTest, LargeFontAndNoFooter) {
  LargeHeaderView view;
  RecordingCanvas dc;
  view.DrawHeaderFooter(dc, {0, 0, 29700, 21000}, 1, 1, Output_Printer);
  const auto texts = dc.OpsOf(CanvasOp::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].state.font.height, A4_LargeHeaderFontHeight);
}

TEST(A4Colours, PrinterPaperColoursAndTheme) {
  TestGridView view;
  view.services.colours[Theme_Paper] = Color_Rgb(10, 20, 30);
  view.services.colours[Theme_Ink] = Color_Rgb(200, 200, 200);
  EXPECT_EQ(view.PaperColour(Output_Printer), Color_White);
  EXPECT_EQ(view.PaperColour(Output_Screen), Color_Rgb(10, 20, 30));
  EXPECT_EQ(view.ViewColour(Output_Printer, ViewColour_FadedInk), Color_Rgb(178, 178, 178));
  EXPECT_EQ(view.ViewColour(Output_Screen, ViewColour_Ink), Color_Rgb(200, 200, 200));
  EXPECT_EQ(view.ViewColour(Output_Printer, ViewColour_Titles), Color_Rgb(0, 64, 64));
  EXPECT_EQ(view.ViewColour(Output_Printer, 4), Color_Black);
}

TEST(A4Paint, DrawsOnlyVisiblePagesOnGrey) {
  TestGridView view;
  view.landscape = false;
  view.SetGridModel(u"T", Grid_TestTemplate(2), Grid_TestRows(60, 2), "");
  ASSERT_EQ(view.PageCount(), 3);
  view.SetScreen(1010, 700, 96, 96);
  RecordingCanvas dc;
  view.PaintPages(dc, {0, 0, 1010, 700}, 0);
  EXPECT_EQ(dc.Ops().front().color, Color_WindowGrey);
  int headers = 0;
  for (const auto& t : dc.Texts()) headers += t.find("页) ") != std::string::npos;
  EXPECT_EQ(headers, 1);  // 700 pixels show part of page 1 only
  EXPECT_GT(view.PagesContentHeight(20), 3 * 29700 * 100 / view.Zoom().units_y);
}

}  // namespace
