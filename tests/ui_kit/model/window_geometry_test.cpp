/*
 * Checks the arithmetic behind a window's button strip, its scroll position, wheel input and popup
 * menu rows, all without opening a window. Button sizes derive from one unit taken from the screen
 * height. Scroll tests set the range first, since it fixes the limit that later moves are clamped
 * to.
 */
#include "ui_kit/model/window_geometry.h"

#include <gtest/gtest.h>

#include "ui_kit/model/popup_menu_model.h"

namespace {

TEST(ButtonLayout, PlacesByPlacementWidthAndClose) {
  const int u = BridgeWnd_Unit(1080);
  EXPECT_EQ(u, 35);
  EXPECT_EQ(BridgeWnd_ButtonFontHeight(u), 27);
  const Gdi_Rect client{0, 0, 1000, 600};

  // With a unit of 35, the close button is 1.5 units wide (52 after truncation) and the options
  // button 4.5 (157), or 7 (245) when wide. Options sit left of close, or at the right edge
  // without it.
  ButtonLayout top = BridgeWnd_LayoutButtons(client, u, ButtonPlacement_Top, false, true);
  EXPECT_EQ(top.close, (Gdi_Rect{948, 0, 1000, 35}));
  EXPECT_EQ(top.options, (Gdi_Rect{948 - 157, 0, 948, 35}));

  ButtonLayout wide = BridgeWnd_LayoutButtons(client, u, ButtonPlacement_Top, true, false);
  EXPECT_FALSE(wide.has_close);
  EXPECT_EQ(wide.options, (Gdi_Rect{1000 - 245, 0, 1000, 35}));

  ButtonLayout bottom = BridgeWnd_LayoutButtons(client, u, 3, false, true);
  EXPECT_EQ(bottom.close, (Gdi_Rect{948, 565, 1000, 600}));
  EXPECT_EQ(bottom.options.bottom, 600);

  ButtonLayout none = BridgeWnd_LayoutButtons(client, u, ButtonPlacement_None, false, true);
  EXPECT_FALSE(none.has_options);
  EXPECT_EQ(none.close, (Gdi_Rect{948, 0, 1000, 35}));
}

TEST(Scrolling, ShortContentHasNoLimitAndIgnoresTheWheel) {
  ScrollState s;
  s.UpdateRange(300, 480);
  // The maximum never drops below the page height, so the limit, maximum less page, is 0 here.
  EXPECT_EQ(s.maximum, 480);
  EXPECT_EQ(s.Limit(), 0);
  EXPECT_FALSE(s.Wheel(-120, 480));
  EXPECT_EQ(s.position, 0);
}

TEST(Scrolling, WheelStepsByASixteenthAndClamps) {
  ScrollState s;
  s.UpdateRange(1000, 480);
  EXPECT_EQ(s.Limit(), 520);
  EXPECT_TRUE(s.Wheel(-360, 480));  // three notches in one message: one step
  EXPECT_EQ(s.position, 30);
  EXPECT_TRUE(s.Wheel(120, 480));
  EXPECT_EQ(s.position, 0);
  EXPECT_FALSE(s.Wheel(120, 480));
  EXPECT_TRUE(s.Bar(Scroll_Bottom, 0, 480));
  EXPECT_EQ(s.position, 520);
  EXPECT_FALSE(s.Wheel(-120, 480));
  // A page step is nine tenths of the view, 432 of 480, and a line step is a sixteenth, 30.
  s.Bar(Scroll_PageUp, 0, 480);
  EXPECT_EQ(s.position, 520 - 432);
  s.Bar(Scroll_ThumbTrack, 77, 480);
  EXPECT_EQ(s.position, 77);
  s.Bar(Scroll_LineDown, 0, 480);
  EXPECT_EQ(s.position, 107);
  // The end of a drag carries a position too, but it must not move the view.
  s.Bar(Scroll_EndScroll, 400, 480);
  EXPECT_EQ(s.position, 107);
  s.Bar(Scroll_Top, 0, 480);
  EXPECT_EQ(s.position, 0);
}

TEST(Scrolling, ShorterContentBelowThePositionReturnsToTop) {
  ScrollState s;
  s.UpdateRange(5000, 500);
  s.Bar(Scroll_ThumbPosition, 4000, 500);
  ASSERT_EQ(s.position, 4000);
  // The new limit is 1500, yet the position goes to 0 rather than to that limit.
  s.UpdateRange(2000, 500);
  EXPECT_EQ(s.position, 0);
}

TEST(Wheel, SmallDeltasGatherToANotch) {
  WheelAccumulator wheel;
  EXPECT_EQ(wheel.Add(-40), 0);
  EXPECT_EQ(wheel.Add(-40), 0);
  EXPECT_EQ(wheel.Add(-40), -120);
  EXPECT_EQ(wheel.Add(360), 360);
  // The 100 is held back as less than a notch of 120; the opposite sign then discards it, so -100
  // and -20 make a full notch.
  EXPECT_EQ(wheel.Add(100), 0);
  EXPECT_EQ(wheel.Add(-100), 0);  // turning back starts afresh
  EXPECT_EQ(wheel.Add(-20), -120);
}

TEST(PopupMenuModel, RowsAndFind) {
  PopupMenu_Model menu;
  menu.AddItem(1001, "添加", true, false);
  menu.AddSeparator();
  menu.AddItem(1015, "设置", false, true);
  ASSERT_EQ(menu.Rows().size(), 3u);
  EXPECT_TRUE(menu.Rows()[1].separator);
  ASSERT_NE(menu.Find(1015), nullptr);
  EXPECT_FALSE(menu.Find(1015)->enabled);
  EXPECT_TRUE(menu.Find(1015)->checked);
  // The separator takes up a row but can't be found by ID 0.
  EXPECT_EQ(menu.Find(0), nullptr);
}

}  // namespace
