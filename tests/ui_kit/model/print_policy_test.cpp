#include "ui_kit/model/print_policy.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintPolicy, DialogOnlyWhenTheModeAsks) {
  PrinterMemory memory;
  EXPECT_TRUE(Print_ShowsDialog(PrintMode_Remembered, memory));  // first print of the process
  EXPECT_TRUE(Print_ShowsDialog(PrintMode_Dialog, memory));
  memory.chosen = true;
  EXPECT_FALSE(Print_ShowsDialog(PrintMode_Remembered, memory));
  EXPECT_TRUE(Print_ShowsDialog(PrintMode_Dialog, memory));
  EXPECT_TRUE(Print_ShowsDialog(PrintMode_ChooseOnly, memory));
}

TEST(PrintPolicy, CopiesOneOrTwoOverride) {
  EXPECT_EQ(Print_Copies(1, 4), 1);
  EXPECT_EQ(Print_Copies(2, 4), 2);
  EXPECT_EQ(Print_Copies(0, 4), 4);
  EXPECT_EQ(Print_Copies(3, 4), 4);
}

TEST(PrintPolicy, CopiesOfAPageRangeGoOutCollatedOrPageByPage) {
  EXPECT_EQ(Print_PageSequence(3, 5, 2, true), (std::vector<int>{3, 4, 5, 3, 4, 5}));
  EXPECT_EQ(Print_PageSequence(3, 5, 2, false), (std::vector<int>{3, 3, 4, 4, 5, 5}));
  EXPECT_EQ(Print_PageSequence(1, 2, 0, true), (std::vector<int>{1, 2}));
}

TEST(PrintPolicy, PaperLimits) {
  EXPECT_EQ(Print_PaperCm(2159, 2794), (PaperCm{21.59, 27.94}));  // Letter stays Letter
  EXPECT_EQ(Print_PaperCm(500, 800), (PaperCm{21, 29.7}));        // 5 x 8 cm: A4
  EXPECT_EQ(Print_PaperCm(700, 900), (PaperCm{21, 29.7}));
  EXPECT_EQ(Print_PaperCm(4200, 5940), (PaperCm{29.7, 42}));      // A2: A3
  EXPECT_EQ(Print_PaperCm(2971, 4210), (PaperCm{29.71, 42.1}));
}

TEST(PrintPolicy, ScalingFollowsTheSheetInBothOrientations) {
  // A4 either way: 0.01 mm per unit exactly.
  EXPECT_EQ(Print_WindowExtent(false, {21, 29.7}), (Gdi_Size{25400, 25400}));
  EXPECT_EQ(Print_WindowExtent(true, {21, 29.7}), (Gdi_Size{25400, 25400}));
  // Letter portrait: each axis stretched on its own.
  const Gdi_Size portrait = Print_WindowExtent(false, {21.59, 27.94});
  EXPECT_NEAR(portrait.cx, 24705, 1);
  EXPECT_NEAR(portrait.cy, 27000, 1);
  // Letter landscape: x along the long side, so 29700 units fill 27.94 cm, not 21.59.
  const Gdi_Size landscape = Print_WindowExtent(true, {21.59, 27.94});
  EXPECT_NEAR(landscape.cx, 27000, 1);
  EXPECT_NEAR(landscape.cy, 24705, 1);
  const double printed_cm = 29700.0 * 10 / landscape.cx * 2.54;  // inches x 2.54
  EXPECT_NEAR(printed_cm, 27.94, 0.01);
}

TEST(PrintPolicy, DocumentName) {
  TimeValue t;
  Time_FromFields(t, 2024, 3, 5, 9, 5, 7);
  EXPECT_EQ(Print_DocumentName(t, 1), "vxPrint2024-03-05 09:05:07 doc  No-1");
}

}  // namespace
