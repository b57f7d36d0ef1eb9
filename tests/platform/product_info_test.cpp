#include <gtest/gtest.h>

#include "platform/product_info.h"

TEST(ProductInfo, TitleInTheLanguageWithOptionalVersion) {
  EXPECT_EQ(App_VersionText(), "7.26.79");
  EXPECT_EQ(App_ProductTitle(0, false), "桥牌计分");
  EXPECT_EQ(App_ProductTitle(0, true), "桥牌计分 V7.26.79");
  EXPECT_EQ(App_ProductTitle(1, false), "Bridge Scorer");
  EXPECT_EQ(App_ProductTitle(1, true), "Bridge Scorer V7.26.79");
  // Like every literal of the system: the placeholder for language 2, the whole literal
  // outside the range.
  EXPECT_EQ(App_ProductTitle(2, false), "<其它>");
  EXPECT_EQ(App_ProductTitle(-1, false), "桥牌计分||Bridge Scorer||<其它>");
}
