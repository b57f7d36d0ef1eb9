/*
 * Checks the sheets for individual play, where an entry seats four players as a:b:c:d>group. Exact
 * lines fix how chosen sheets are built, and the catalogue test fixes the order of the codes and
 * their labels. The last test walks through kShapes, builds each sheet, and compares its rounds,
 * tables, players and groups with the listed numbers. It also takes the accepted partnership
 * repeats from a second table, so a changed sheet may need both tables updated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "movements/board_group_text.h"
#include "movements/deal_modes.h"
#include "movements/movement_templates.h"
#include "template_check.h"

namespace {

std::vector<std::string> Lines(const std::string& movement) {
  return MovementText_Lines(MovementText_Normalize(movement));
}

// Code 0 is not a sheet. The call is made for the list it fills, and the returned texts are
// dropped.
std::vector<TemplateCatalogueEntry> Catalogue(int language) {
  std::vector<TemplateCatalogueEntry> list;
  Template_Individual(0, 2, 0, language, &list);
  return list;
}

// In sheet 101 player 8 keeps the first seat while the others and the group go up by one each
// round, with 7 wrapping to 1: 5:7:3:4>1 becomes 6:1:4:5>2.
TEST(IndividualTemplates, CyclicAndBlockSheets) {
  const auto sheet101 = Lines(Template_Individual(101, 2, 0, 0).movement);
  ASSERT_EQ(sheet101.size(), 7u);
  EXPECT_EQ(sheet101[0], "8:1:6:2>1;5:7:3:4>1");
  EXPECT_EQ(sheet101[1], "8:2:7:3>2;6:1:4:5>2");
  EXPECT_EQ(sheet101[6], "8:7:5:1>7;4:6:2:3>7");
  // In these three sheets the first seat keeps its player, while other seats rotate within a
  // block. For 28 players the second seat reads 21 and then 15, the wrap from the end of the block
  // 15 to 21 back to its start.
  EXPECT_EQ(Lines(Template_Individual(121, 2, 0, 0).movement)[1].substr(0, 30),
            "1:21:10:27>2;2:15:11:28>3;3:16");
  EXPECT_EQ(Lines(Template_Individual(129, 2, 0, 0).movement)[1].substr(0, 26),
            "1:22:32:36>2;2:12:33:37>3;");
  EXPECT_EQ(Lines(Template_Individual(131, 2, 0, 0).movement)[1].substr(0, 26),
            "1:26:38:42>2;2:14:39:43>3;");
  EXPECT_EQ(Lines(Template_Individual(113, 2, 0, 0).movement)[0],
            "9:6:2:14>1;11:5:4:8>2;15:18:7:17>3;16:3:12:13>5");
}

TEST(IndividualTemplates, DealModesAndBoards) {
  const TemplateTexts barometer =
      Template_ForMatchType(MatchType_IndividualSheet, 101, 0, 3, DealMode_Barometer, 0);
  EXPECT_EQ(barometer.board_groups, "1~3;4~6;7~9;10~12;13~15;16~18;19~21");
  const auto rounds = Template_Rounds(barometer.movement);
  ASSERT_EQ(rounds.size(), 7u);
  for (size_t r = 0; r < rounds.size(); ++r)
    for (const auto& e : rounds[r]) EXPECT_EQ(e.group, static_cast<int>(r) + 1);
  EXPECT_EQ(Template_Individual(101, 2, DealMode_FirstBoardIsGroup, 0).board_groups,
            "1,8;2,9;3,10;4,11;5,12;6,13;7,14");
  EXPECT_EQ(BoardGroupText_Nth(Template_Individual(101, 0, 0, 0).board_groups, 2), "2");
  // A request for 40 boards is cut to 32 per group, which makes the second group 33~64, while 0
  // counts as one board.
  EXPECT_EQ(BoardGroupText_Nth(Template_Individual(101, 40, 0, 0).board_groups, 2), "33~64");
  // An unknown code gives two empty texts and no message.
  EXPECT_EQ(Template_Individual(199, 2, 0, 0), (TemplateTexts{"", ""}));
}

TEST(IndividualTemplates, CatalogueLabels) {
  const auto english = Catalogue(Lang_English);
  ASSERT_EQ(english.size(), 33u);
  EXPECT_EQ(english.front(), (TemplateCatalogueEntry{101, "8 players, 2 tables, 7 rounds"}));
  EXPECT_EQ(english.back().code, 133);
  // The codes run from 101 without a gap, so list index i is code 101 + i; index 17 below is sheet
  // 118.
  for (size_t i = 0; i < english.size(); ++i) EXPECT_EQ(english[i].code, 101 + static_cast<int>(i));
  const auto chinese = Catalogue(Lang_Chinese);
  EXPECT_EQ(chinese[17].label, "24人,6桌,7轮");
  EXPECT_EQ(english[17].label, "24 players, 6 tables, 7 rounds.");
  EXPECT_EQ(english[18].label, "24 players, 6 tables, 12 rounds.");
  EXPECT_EQ(chinese[9].label, "16人,4桌,12轮, 3/4豪威尔");
}

// The numbers a sheet must show when read back. Players may exceed four per table, as with 9
// players at 2 tables, where one sits out each round. Groups may exceed rounds, as in sheet 127
// with 9 groups over 7 rounds.
struct Shape {
  int code, players, tables, rounds, groups;
};

const Shape kShapes[] = {
    {101, 8, 2, 7, 7},     {102, 9, 2, 9, 9},     {103, 10, 2, 10, 10},  {104, 11, 2, 11, 11},
    {105, 12, 3, 11, 11},  {106, 13, 3, 11, 11},  {107, 13, 3, 13, 13},  {108, 14, 3, 11, 11},
    {109, 15, 3, 15, 15},  {110, 16, 4, 12, 12},  {111, 16, 4, 15, 15},  {112, 17, 4, 15, 15},
    {113, 18, 4, 9, 9},    {114, 18, 4, 15, 15},  {115, 20, 5, 15, 15},  {116, 20, 5, 19, 20},
    {117, 20, 5, 20, 20},  {118, 24, 6, 7, 7},    {119, 24, 6, 12, 12},  {120, 24, 6, 23, 23},
    {121, 28, 7, 7, 7},    {122, 28, 7, 21, 21},  {123, 28, 7, 27, 27},  {124, 32, 8, 8, 8},
    {125, 32, 8, 12, 12},  {126, 32, 8, 31, 31},  {127, 36, 9, 7, 9},    {128, 40, 10, 13, 13},
    {129, 44, 11, 11, 11}, {130, 48, 12, 11, 12}, {131, 52, 13, 13, 13}, {132, 56, 14, 13, 14},
    {133, 60, 15, 12, 15},
};

// Partnerships formed again in the sheets of our own design; the other sheets form none.
// Twenty players over twenty rounds must repeat at least ten.
const std::map<int, int> kDesignedPartnershipRepeats = {
    {109, 0}, {111, 0}, {115, 0}, {116, 0}, {117, 10}, {118, 0}, {122, 0}, {123, 0},
    {124, 0}, {125, 0}, {126, 0}, {127, 0}, {130, 0}, {132, 0}, {133, 0},
};

TEST(IndividualTemplates, EverySheetIsSound) {
  for (const Shape& shape : kShapes) {
    const std::string what = std::to_string(shape.code);
    const TemplateTexts t = Template_ForMatchType(MatchType_IndividualSheet, shape.code, 0, 2, 0, 0);
    const auto rounds = Template_Rounds(t.movement);
    ASSERT_EQ(rounds.size(), static_cast<size_t>(shape.rounds)) << what;
    std::set<int> players;
    std::set<int> groups;
    for (const auto& round : rounds) {
      ASSERT_EQ(round.size(), static_cast<size_t>(shape.tables)) << what;
      for (const auto& e : round) {
        // Template_Seated drops zeros, so a count of four means that no seat of the entry is
        // empty.
        EXPECT_EQ(Template_Seated(e).size(), 4u) << what;
        for (int p : Template_Seated(e)) players.insert(p);
        groups.insert(e.group);
      }
    }
    // The size of the set together with its lowest number 1 and highest number shape.players
    // proves that the numbers have no gap.
    EXPECT_EQ(static_cast<int>(players.size()), shape.players) << what;
    EXPECT_EQ(*players.begin(), 1) << what;
    EXPECT_EQ(*players.rbegin(), shape.players) << what;
    EXPECT_EQ(static_cast<int>(groups.size()), shape.groups) << what;
    EXPECT_EQ(BoardGroupText_Count(t.board_groups), shape.groups) << what;
    EXPECT_EQ(Template_DoubleSeats(rounds), 0) << what;
    EXPECT_EQ(Template_GroupReplays(rounds), 0) << what;
    const auto designed = kDesignedPartnershipRepeats.find(shape.code);
    // A code missing from the map is expected to have no repeats. Sheet 117 forms 20 * 5 * 2 = 200
    // partnerships, but twenty players have only 190 different ones, which leaves the 10 repeats.
    EXPECT_EQ(Template_PartnershipRepeats(rounds),
              designed == kDesignedPartnershipRepeats.end() ? 0 : designed->second)
        << what;
    // In these two sheets the boards stay at their tables for the whole match, so each table keeps
    // its group of round one.
    if (shape.code == 124 || shape.code == 127) {
      for (const auto& round : rounds)
        for (size_t table = 0; table < round.size(); ++table)
          EXPECT_EQ(round[table].group, rounds[0][table].group) << what;
    }
  }
}

}  // namespace
