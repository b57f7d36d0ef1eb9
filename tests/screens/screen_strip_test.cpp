/*
 * Checks the screen strip: slot geometry, hit testing, entry labels, clearing, painting and the
 * table info panel. The fixture swaps the time source for a fixed clock and fills the model's pool
 * under its mutex. Paint tests draw into a recording canvas and then examine the recorded
 * operations, so no real window is needed. Geometry tests call the layout functions directly with
 * plain rectangles.
 */
#include "screens/screen_strip.h"

#include <gtest/gtest.h>

#include "ui_kit/model/canvas_recording.h"

namespace {

// Shared by all tests in the file and not reset between them, so expectations must be relative to
// it rather than to the starting value.
TimeValue g_now = 1700000000;
TimeValue FixedNow() { return g_now; }

class NamedPicture : public CanvasPicture {
 public:
  std::string Name() const override { return "job"; }
  Gdi_Size Size() const override { return {10, 10}; }
};

class Pictures : public ScreenStrip_Pictures {
 public:
  // Ignores which picture is asked for and hands out the same member, so the pointer is valid only
  // as long as this object lives.
  const CanvasPicture* Of(const ScreenPicture_Ptr&) override { return &picture; }
  NamedPicture picture;
};

class ScreenContent_Fake : public ScreenContent_Source {};

class Strip : public ::testing::Test {
 protected:
  void SetUp() override { Time_SetNowFunction(&FixedNow); }
  void TearDown() override { Time_SetNowFunction(nullptr); }
  // Locks the pool mutex itself, so callers must not already hold it. The addresses form the
  // entry's key, and ips must not be empty because of the modulo.
  void Add(const std::vector<std::string>& ips, int jobs, ScreenContent_Source* source) {
    BigScreen_vx::PoolOne_screen e;
    e.SetKey(ips);
    auto picture = std::make_shared<ScreenPicture>(ScreenPicture_Filled(4, 3, 0, 0, 0));
    // Deals jobs out in turn: 3 jobs over 2 addresses go to the first, the second, then the first
    // again.
    for (int i = 0; i < jobs; ++i) e.AddJob(ips[static_cast<std::size_t>(i) % ips.size()], picture, false);
    std::lock_guard lock(model.pool.mu);
    model.pool.AddPool(e, source);
  }
  ScreenStrip_model model;
  Pictures pictures;
};

}  // namespace

TEST_F(Strip, SlotGeometryAndHitTest) {
  EXPECT_EQ(ScreenStrip_SlotWidth(100), 132);
  // Slot 0 spans x 2 to 134 and slot 1 starts at 140, a pitch of 138 with a 6 pixel gap.
  EXPECT_EQ(ScreenStrip_SlotRect(0, 100), (Gdi_Rect{2, 2, 134, 98}));
  EXPECT_EQ(ScreenStrip_SlotRect(1, 100).left, 140);
  const Gdi_Rect client{0, 0, 300, 100};
  EXPECT_EQ(ScreenStrip_HitTest({10, 50}, client, 3), 0);
  EXPECT_EQ(ScreenStrip_HitTest({137, 50}, client, 3), -1);  // the gap
  EXPECT_EQ(ScreenStrip_HitTest({150, 50}, client, 3), 1);
  EXPECT_EQ(ScreenStrip_HitTest({150, 50}, client, 1), -1);
  EXPECT_EQ(ScreenStrip_HitTest({290, 50}, client, 3), 2);
  // x 420 would fall in slot 3, which starts at 2 + 3 * 138 = 416, but the client ends at 300.
  EXPECT_EQ(ScreenStrip_HitTest({420, 50}, client, 4), -1);  // past the right edge
}

TEST_F(Strip, LabelsAndClear) {
  ScreenContent_Fake window;
  Add({"192.168.100.11", "192.168.100.12"}, 3, &window);
  Add({"10.0.0.5"}, 1, nullptr);
  {
    std::lock_guard lock(model.pool.mu);
    EXPECT_EQ(ScreenStrip_LabelText(*model.pool.entries[0]), " x3 192.168.100.11# ... r");
    EXPECT_EQ(ScreenStrip_LabelText(*model.pool.entries[1]), " x1 10.0.0.5");
  }
  // Clearing queues both addresses of the entry and removes it, so the second entry moves to index
  // 0.
  EXPECT_TRUE(model.ClearEntry(0));
  EXPECT_FALSE(model.ClearEntry(5));
  std::lock_guard lock(model.pool.mu);
  EXPECT_EQ(model.pool.clear_queue, (std::deque<std::string>{"192.168.100.11", "192.168.100.12"}));
  ASSERT_EQ(model.pool.entries.size(), 1u);
  EXPECT_EQ(model.pool.entries[0]->key, "10.0.0.5");
}

TEST_F(Strip, PaintsThumbnailsAndNoLabelWithoutJobs) {
  Add({"192.168.100.11"}, 2, nullptr);
  {
    std::lock_guard lock(model.pool.mu);
    // An entry with no jobs, which must add neither a picture nor a label to the counts below.
    model.pool.entries.push_back(std::make_unique<BigScreen_vx::PoolOne_screen>());
  }
  model.hover = 0;
  RecordingCanvas dc;
  model.Paint(dc, {0, 0, 400, 100}, 1080, pictures, 1);
  EXPECT_EQ(dc.OpsOf(CanvasOp::Picture).size(), 1u);
  EXPECT_EQ(dc.Texts(), (std::vector<std::string>{" x2 192.168.100.11"}));
  const auto frames = dc.OpsOf(CanvasOp::FrameRoundRect);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].color, kScreenStrip_HoverColour);
  EXPECT_TRUE(model.pool.mu.try_lock());  // painting let go of the mutex
  model.pool.mu.unlock();
}

TEST_F(Strip, CountdownEntryDrawsItsPreview) {
  BigScreen_vx::PoolOne_screen e;
  e.SetKey({"192.168.100.11"});
  ScreenJob_one job;
  job.screen_address = "192.168.100.11";
  job.countdown = true;
  // 600 seconds of the hour have passed and 3000 remain, hence the expected "50:00".
  job.start_time = g_now - 600;
  job.end_time = g_now + 3000;
  job.background_colour = 0x123456;
  e.jobs.push_back(job);
  {
    std::lock_guard lock(model.pool.mu);
    model.pool.AddPool(e, nullptr);
  }
  RecordingCanvas dc;
  model.Paint(dc, {0, 0, 400, 100}, 1080, pictures, 1);
  const auto fills = dc.OpsOf(CanvasOp::FillRect);
  ASSERT_GE(fills.size(), 2u);
  EXPECT_EQ(fills[1].color, 0x123456u);
  const auto texts = dc.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "50:00"), texts.end());
}

TEST_F(Strip, TableInfoPanelLivesTenSecondsOrWhileTheMouseMoves) {
  std::array<std::string, ScreenStrip_model::kInfoTexts> texts{"N", "S", "E", "W", "", "", "", ""};
  model.ShowTableInfo("Table 3  Boards 1-8", texts);
  // The tenth second still counts. Touching here restarts the period, so the panel survives to 20
  // seconds and is gone at 21.
  g_now += 10;
  EXPECT_EQ(model.TableInfoTexts().headline, "Table 3  Boards 1-8");
  model.TouchTableInfo();
  g_now += 10;
  EXPECT_EQ(model.TableInfoTexts().texts[0], "N");
  g_now += 1;
  EXPECT_TRUE(model.TableInfoTexts().headline.empty());
  model.TouchTableInfo();  // nothing to keep alive
  EXPECT_TRUE(model.TableInfoTexts().headline.empty());

  // The panel has expired by now, so it must be shown again before painting.
  model.ShowTableInfo("Table 3", texts);
  RecordingCanvas dc;
  model.Paint(dc, {0, 0, 1000, 240}, 1000, pictures, 1);
  // Only block 1 has texts: one block filled, darkened 30 %.
  std::vector<ColorRef> fills;
  for (const auto& op : dc.OpsOf(CanvasOp::FillRect)) fills.push_back(op.color);
  EXPECT_NE(std::find(fills.begin(), fills.end(), ScreenStrip_BlockColour(kScreenStrip_Block1)), fills.end());
  EXPECT_EQ(std::find(fills.begin(), fills.end(), ScreenStrip_BlockColour(kScreenStrip_Block2)), fills.end());
  // 70 % of 255 is 178.5, which is expected to round up to 179.
  EXPECT_EQ(ScreenStrip_BlockColour(0xFFFFFF), Color_Rgb(179, 179, 179));
}

TEST_F(Strip, PanelLayout) {
  const ScreenStrip_PanelLayout layout = ScreenStrip_Panel({0, 0, 1000, 240}, 1000, {200, 33});
  EXPECT_EQ(layout.unit, 33);
  // The width is 200 for the text plus twice the unit, 266, centred on x 500: 367 to 633.
  EXPECT_EQ(layout.headline, (Gdi_Rect{367, 4, 633, 4 + 36}));
  // Integer division truncates at each step: n is 108, block 1 is 378 wide from 111 to 489, and
  // block 2 starts at 111 + 385 = 496.
  const int n = 33 * 33 / 10;
  EXPECT_EQ(layout.block1, (Gdi_Rect{500 - 11 - n * 35 / 10, 42, 500 - 11, 42 + n}));
  EXPECT_EQ(layout.block2.left, layout.block1.left + layout.block1.Width() * 102 / 100);
  // A headline wider than the strip takes its full width.
  EXPECT_EQ(ScreenStrip_Panel({0, 0, 100, 240}, 1000, {200, 33}).headline.left, 0);
}
