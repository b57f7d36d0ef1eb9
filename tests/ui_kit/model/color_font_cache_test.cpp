/*
 * Checks colour and rectangle arithmetic against worked values, then drives a font cache whose
 * handles are plain integers. The cache tests share a fixture that replaces the clock with a
 * settable variable, so a test decides when each font was last used. A counter that rises with
 * each font made tells hits from misses.
 */
#include <gtest/gtest.h>

#include "core/time_value.h"
#include "ui_kit/model/color_ops.h"
#include "ui_kit/model/font_cache.h"

namespace {

// With 70 percent from white to black the change is -178.5, cut to -178, which gives 77; rounding
// down would give 76.
TEST(ColorOps, BlendTruncatesTowardsZero) {
  struct Case {
    ColorRef a, b;
    int percent;
    ColorRef expected;
  } cases[] = {
      {Color_Black, Color_White, 70, Color_Rgb(178, 178, 178)},
      {Color_White, Color_Black, 70, Color_Rgb(77, 77, 77)},
      {Color_Rgb(10, 20, 30), Color_White, 0, Color_Rgb(10, 20, 30)},
      {Color_Rgb(10, 20, 30), Color_White, 100, Color_White},
      {Color_Rgb(255, 255, 240), Color_Black, 25, Color_Rgb(192, 192, 180)},
  };
  for (const Case& c : cases) EXPECT_EQ(Color_Blend(c.a, c.b, c.percent), c.expected) << c.percent;
}

TEST(ColorOps, TextLuminanceAndCentring) {
  EXPECT_EQ(Color_ToText(Color_Rgb(1, 2, 3)), "1,2,3");
  EXPECT_EQ(Color_ToText(Color_Rgb(255, 128, 0)), "255,128,0");
  EXPECT_EQ(Color_None, Color_Rgb(255, 1, 254));
  EXPECT_TRUE(Color_IsLight(Color_White));
  EXPECT_FALSE(Color_IsLight(Color_Rgb(160, 160, 160)));
  EXPECT_EQ(Color_ShadeAway(Color_White, 5), Color_Rgb(243, 243, 243));
  // The spare width is 101 - 10 = 91 and half of it is cut to 45, so left is 145; the height
  // leaves 41, halved to 20.
  EXPECT_EQ(Rect_CentreIn({0, 0, 10, 10}, {100, 100, 201, 151}), (Gdi_Rect{145, 120, 155, 130}));
}

// Keeps its value from one test to the next, so a test that depends on age sets it first.
TimeValue g_now = 1000;
TimeValue FixedNow() { return g_now; }

class FontCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { Time_SetNowFunction(&FixedNow); }
  void TearDown() override { Time_SetNowFunction(nullptr); }
  int created = 0;
  int Get(Gdi_FontSpec spec) {
    // The maker runs on a miss only, so the returned number is the order in which that font was
    // made.
    return cache.Get(spec, [this](const Gdi_FontSpec&) { return ++created; });
  }
  Gdi_FontCacheList<int> cache;
};

TEST_F(FontCacheTest, FacesMatchWithoutLetterCase) {
  const int a = Get(Gdi_FontSpec(350, "Microsoft Sans Serif"));
  const int b = Get(Gdi_FontSpec(350, "MICROSOFT sans serif"));
  EXPECT_EQ(a, b);
  Gdi_FontSpec bold(350, "microsoft sans serif");
  bold.bold = true;
  EXPECT_NE(Get(bold), a);
  EXPECT_EQ(Get(Gdi_FontSpec(350, "宋体")), Get(Gdi_FontSpec(350, "宋体")));
  // The three are the regular face, its bold form and 宋体.
  EXPECT_EQ(created, 3);
}

TEST_F(FontCacheTest, FullCacheDropsTheTwoLeastRecentlyUsed) {
  // Fonts 1..31 asked at second 1000 + h, then font 5 again: 1 and 2 are the oldest.
  for (int h = 1; h <= 31; ++h) {
    g_now = 1000 + h;
    Get(Gdi_FontSpec(h, "宋体"));
  }
  g_now = 2000;
  Get(Gdi_FontSpec(5, "宋体"));  // a hit still trims first
  ASSERT_EQ(cache.Entries().size(), 29u);
  EXPECT_EQ(cache.Entries().front().spec.height, 3);  // 1 and 2 went first
  EXPECT_EQ(created, 31);
  Get(Gdi_FontSpec(1, "宋体"));
  EXPECT_EQ(created, 32);  // 1 was dropped, so it is made again
  EXPECT_EQ(cache.Entries().size(), 30u);
}

// With equal times position decides: fonts 1 and 2 go, and font 100 joins at the tail, giving 31 -
// 2 + 1 = 30.
TEST_F(FontCacheTest, EqualLastUseDropsNearestTheHead) {
  g_now = 5000;  // whole seconds: every font shares one moment
  for (int h = 1; h <= 31; ++h) Get(Gdi_FontSpec(h, "宋体"));
  Get(Gdi_FontSpec(100, "宋体"));
  ASSERT_EQ(cache.Entries().size(), 30u);
  EXPECT_EQ(cache.Entries()[0].spec.height, 3);
  EXPECT_EQ(cache.Entries().back().spec.height, 100);
  for (int round = 0; round < 20; ++round) Get(Gdi_FontSpec(200 + round, "宋体"));
  EXPECT_LE(cache.Entries().size(), static_cast<size_t>(FontCache_MaxFonts));
}

}  // namespace
