/*
 * Checks the names of deal modes in several languages, the modes offered for a match type, and the
 * number of board groups a mode loops through. Mode 0 is in all the lists tested here, and stands
 * alone where nothing else applies.
 */
#include "movements/deal_modes.h"

#include <gtest/gtest.h>

#include "core/match_types.h"
#include "core/text_bilingual.h"

namespace {

TEST(DealModes, NameOfAModeAndOfNoMode) {
  EXPECT_EQ(DealMode_Name(DealMode_Normal, Lang_Chinese), "常规发牌");
  EXPECT_EQ(DealMode_Name(DealMode_Barometer, Lang_English), "Barometer deal(cn:同轮同牌)");
  EXPECT_EQ(DealMode_Name(2, Lang_English), "2 board group loop(cn:两牌组循环)");
  const std::pair<int, const char*> unknown[] = {
      {Lang_Chinese, "未知的发牌方式"}, {Lang_English, "Unknown deal type"}, {Lang_Other, "<其它>"}};
  // 10, 12 and 16 lie between modes that are offered, such as 9 and 17, so a test of the lowest
  // and highest number would not be enough.
  for (const auto& [language, name] : unknown)
    for (int mode : {12, -1, 20, 10, 16}) EXPECT_EQ(DealMode_Name(mode, language), name) << mode;
}

TEST(DealModes, ModesOfEachMatchType) {
  using V = std::vector<int>;
  EXPECT_EQ(DealModes_forMatchType(MatchType_TeamAmericanWhist, 7), V{0});
  // The second argument decides here: 8 adds mode 19, while 7 and -9999 leave mode 0 alone.
  EXPECT_EQ(DealModes_forMatchType(MatchType_TeamAmericanWhist, 8), (V{0, 19}));
  EXPECT_EQ(DealModes_forMatchType(MatchType_TeamAmericanWhist, -9999), V{0});
  EXPECT_EQ(DealModes_forMatchType(MatchType_ByeStandMitchell, -9999), V{0});
  EXPECT_EQ(DealModes_forMatchType(MatchType_MitchellRover, 15), V{0});
  EXPECT_EQ(DealModes_forMatchType(MatchType_TeamSwiss, 8), (V{0, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(DealModes_forMatchType(MatchType_HowellSameBoards, 8), (V{0, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(DealModes_forMatchType(MatchType_Mitchell, 8), (V{0, 1, 17}));
  EXPECT_EQ(DealModes_forMatchType(MatchType_PairCommunication, 8), (V{0, 1, 17}));
  EXPECT_EQ(DealModes_forMatchType(MatchType_ScrambledMitchell, 8), (V{0, 17}));
  EXPECT_EQ(DealModes_forMatchType(MatchType_IndividualSheet, 101), (V{0, 17, 18}));
  EXPECT_EQ(DealModes_forMatchType(MatchType_ShortHowell, 14), (V{0, 17, 18}));
  EXPECT_EQ(DealModes_forMatchType(12, 8), V{0});
}

TEST(DealModes, LoopGroupCount) {
  EXPECT_EQ(DealMode_LoopGroupCount(2), 2);
  EXPECT_EQ(DealMode_LoopGroupCount(9), 9);
  // Modes outside the loops give 1, not 0, and so does -9999.
  for (int mode : {0, 1, 10, 17, 19, -9999}) EXPECT_EQ(DealMode_LoopGroupCount(mode), 1);
}

}  // namespace
