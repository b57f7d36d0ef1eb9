/*
 * Draws a big screen's countdown onto a recording canvas and checks the texts, boxes and colours
 * that come out. A fixed clock stands in for the current time, so a test sets `g_now`, adjusts the
 * view built by `View()`, draws, then searches the returned texts or the canvas's recorded
 * operations. Progress through the boards is also computed directly, without a canvas, to pin its
 * figures.
 */
#include "screens/countdown_preview.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ui_kit/model/canvas_recording.h"

namespace {

// Shared by the whole process and not reset between tests, so a test sets it before it draws.
TimeValue g_now = 0;
TimeValue FixedNow() { return g_now; }

TimeValue At(int hour, int minute) {
  TimeValue t = 0;
  Time_FromFields(t, 2026, 5, 1, hour, minute, 0);
  return t;
}

class CountdownPreview : public ::testing::Test {
 protected:
  void SetUp() override { Time_SetNowFunction(&FixedNow); }
  void TearDown() override { Time_SetNowFunction(nullptr); }

  // The round runs from 18:00 to 19:00: the start is not stored, it follows from the end less 3600
  // seconds.
  BigScreen_CountdownPreview View() {
    BigScreen_CountdownPreview view;
    view.title = "Final";
    view.round_text = "R3";
    view.board_text = "1~8";
    view.end_time = At(19, 0);
    view.total_seconds = 3600;
    view.title_colour = 0x00FFFF;
    view.countdown_colour = 0xFFFFFF;
    view.overtime_colour = 0x4040FF;
    view.language = 1;
    return view;
  }
  std::vector<std::string> Draw(const BigScreen_CountdownPreview& view) {
    // Without this, operations of an earlier drawing would be counted in the box checks, which
    // read `dc` after the call.
    dc.Clear();
    BigScreen_DrawCountdownPreview(dc, rect, view);
    return dc.Texts();
  }
  bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  RecordingCanvas dc;
  Gdi_Rect rect{0, 0, 600, 360};
};

}  // namespace

TEST_F(CountdownPreview, DuringTheRound) {
  g_now = At(18, 20);
  const auto texts = Draw(View());
  EXPECT_TRUE(Has(texts, "R3 20:00"));
  EXPECT_TRUE(Has(texts, "Board 3"));
  EXPECT_TRUE(Has(texts, "40:00"));
  // 2400 seconds left means 1200 played. A board takes 448 seconds, two under 3600 / 8 = 450; two
  // boards use 896, so the third is 304 seconds in.
  const BigScreen_BoardProgress p = BigScreen_Progress("1~8", 3600, 2400, 1);
  EXPECT_EQ(p.per_board, 448);
  EXPECT_EQ(p.board_index, 3);
  EXPECT_EQ(p.progress, 304);
  // The green part is 304/448 of the box.
  const auto boxes = dc.OpsOf(CanvasOp::FillRoundRect);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].color, kCountdown_BoxColour);
  EXPECT_EQ(boxes[1].color, kCountdown_ProgressColour);
  EXPECT_EQ(boxes[1].rect.left, boxes[0].rect.left);
  EXPECT_EQ(boxes[1].rect.Width(), boxes[0].rect.Width() * 304 / 448);
  EXPECT_EQ(boxes[0].rect.right, rect.right);
  EXPECT_EQ(boxes[0].rect.bottom, rect.bottom);  // the bar at the bottom
  // The loop checks nothing when the text is absent; the `Has` check above is what proves it was
  // drawn.
  for (const auto& op : dc.OpsOf(CanvasOp::Text))
    if (op.text == "40:00") {
      EXPECT_EQ(op.state.text_color, 0xFFFFFFu);
    }
}

TEST_F(CountdownPreview, BeforeTheStartAndAfterTheEnd) {
  // Five minutes before the 18:00 start: the countdown shows the wait between equals signs, and
  // the elapsed time beside the round is negative.
  g_now = At(17, 55);
  auto texts = Draw(View());
  EXPECT_TRUE(Has(texts, "=05:00="));
  EXPECT_TRUE(Has(texts, "R3 -05:00"));
  EXPECT_TRUE(Has(texts, "1~8"));
  EXPECT_EQ(dc.OpsOf(CanvasOp::FillRoundRect).size(), 1u);  // no green part before the start

  // Two minutes past the end: the time runs on below zero in the overtime colour, and the board
  // box is gone.
  g_now = At(19, 2);
  texts = Draw(View());
  EXPECT_TRUE(Has(texts, "-02:00"));
  EXPECT_TRUE(dc.OpsOf(CanvasOp::FillRoundRect).empty());
  for (const auto& op : dc.OpsOf(CanvasOp::Text))
    if (op.text == "-02:00") {
      EXPECT_EQ(op.state.text_color, 0x4040FFu);
    }
}

TEST_F(CountdownPreview, LongCountdownsAndNoBar) {
  g_now = At(17, 0);
  BigScreen_CountdownPreview view = View();
  // 6000 seconds are 100 minutes, shown as such and not turned into hours; 17:00 is exactly the
  // start.
  view.total_seconds = 6000;
  view.end_time = At(18, 40);
  EXPECT_TRUE(Has(Draw(view), "100:00"));
  EXPECT_EQ(BigScreen_MinutesText(-6005), "-100:05");

  view = View();
  view.round_text.clear();
  view.board_text.clear();
  g_now = At(18, 20);
  Draw(view);
  EXPECT_TRUE(dc.OpsOf(CanvasOp::FillAlpha).empty());
  EXPECT_TRUE(dc.OpsOf(CanvasOp::FillRoundRect).empty());
}

TEST_F(CountdownPreview, ShortBoardTimeShowsTheFirstBoard) {
  // 20 boards in 30 seconds: -1 second a board.
  const BigScreen_BoardProgress p = BigScreen_Progress("5~24", 30, 10, 1);
  EXPECT_LE(p.per_board, 0);
  EXPECT_TRUE(p.box);
  EXPECT_EQ(p.text, "Board 5");
  EXPECT_EQ(p.progress, 0);
  g_now = At(18, 0);
  BigScreen_CountdownPreview view = View();
  view.board_text = "5~24";
  view.total_seconds = 30;
  view.end_time = g_now + 20;
  EXPECT_TRUE(Has(Draw(view), "Board 5"));
  // The single box is the background; no green part is drawn at progress 0.
  EXPECT_EQ(dc.OpsOf(CanvasOp::FillRoundRect).size(), 1u);
  // Without numbers the progress reads 0.
  EXPECT_EQ(BigScreen_Progress("abc", 3600, 1800, 0).text, "当前进度:0");
}

// A round's name longer than the bar goes as far as it fits beside the board's box and says how
// many of its characters are not shown; the time after it always shows, in both languages.
TEST_F(CountdownPreview, ALongRoundNameSaysHowMuchIsNotShown) {
  g_now = At(18, 20);
  for (const auto& [language, word] : {std::pair{0, "个字未显示"}, std::pair{1, "more characters not shown"}}) {
    BigScreen_CountdownPreview view = View();
    view.language = language;
    view.round_text = std::string(300, 'R');
    Draw(view);
    const auto boxes = dc.OpsOf(CanvasOp::FillRoundRect);
    ASSERT_FALSE(boxes.empty());
    bool found = false;
    for (const auto& op : dc.OpsOf(CanvasOp::Text)) {
      // Only the round's text starts with R, so the other texts are skipped.
      if (op.text.rfind("R", 0) != 0) continue;
      found = true;
      EXPECT_NE(op.text.find(word), std::string::npos) << op.text;
      EXPECT_TRUE(op.text.ends_with(" 20:00")) << op.text;
      // Drawn where it is read: within its place, left of the board's box.
      EXPECT_LE(op.rect.right, boxes[0].rect.left);
      // The extent depends on the selected font, so the text is measured in the one it was drawn
      // with.
      dc.SelectFont(op.state.font);
      EXPECT_LE(dc.TextExtent(op.text).cx, op.rect.Width()) << op.text;
    }
    EXPECT_TRUE(found);
  }
}
