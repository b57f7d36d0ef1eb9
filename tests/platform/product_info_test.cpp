#include <gtest/gtest.h>

#include "platform/product_info.h"

TEST(ProductInfo, TitleInTheLanguageWithOptionalVersion) {
  EXPECT_EQ(App_VersionText(), "7.26.79");
  EXPECT_EQ(App_ProductTitle(0, false), "桥牌计分");
  EXPECT_EQ(App_ProductTitle(0, true), "桥牌计分 V7.26.79");
  for (int language : {1, 2, -1}) {
    EXPECT_EQ(App_ProductTitle(language, false), "Bridge Scorer");
    EXPECT_EQ(App_ProductTitle(language, true), "Bridge Scorer V7.26.79");
  }
}
