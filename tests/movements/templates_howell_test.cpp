/*
 * Checks the Howell and American Whist movements in two ways: small sizes are compared with exact
 * text, and the whole range of sizes is parsed back and tested for properties. An entry reads as
 * side:side>board group, entries of a round are joined by semicolons, and each round is a line.
 * The sweeps take their deal modes mostly from DealModes_forMatchType, so a mode added there is
 * tested without a change here. The helpers of template_check.h then count double seats, meetings
 * and replayed groups.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "core/match_types.h"
#include "movements/deal_modes.h"
#include "movements/movement_templates.h"
#include "movements/board_group_text.h"
#include "template_check.h"

namespace {

std::vector<std::string> Lines(const std::string& movement) {
  return MovementText_Lines(MovementText_Normalize(movement));
}

TEST(HowellTemplates, CompleteHowellShiftsRoundOne) {
  const TemplateTexts t = Template_ForMatchType(MatchType_CompleteHowell, 7, 0, 2, 0, 0);
  EXPECT_EQ(t.board_groups, "1~2;3~4;5~6;7~8;9~10;11~12;13~14");
  ASSERT_EQ(Lines(t.movement).size(), 7u);
  // Number 8 stays at the first table, and each later round adds one to the other numbers and to
  // the group, with 7 wrapping to 1. So 6:3>4 becomes 7:4>5, and 4:5>7 becomes 5:6>1. Seven pairs
  // still use the number 8, which then has no pair behind it.
  EXPECT_EQ(Lines(t.movement)[0], "8:1>1;6:3>4;7:2>6;4:5>7");
  EXPECT_EQ(Lines(t.movement)[1], "8:2>2;7:4>5;1:3>7;5:6>1");
}

// This size does not follow the plain shift, so the full text is compared. Shifting 5:2>4 would
// give 1:3>5, but round two has 1:3>4, and in the last round all three tables play group 5.
TEST(HowellTemplates, ThreeTablesAreStoredWhole) {
  const TemplateTexts t = Template_Howell(6, 1, DealMode_Normal, false);
  EXPECT_EQ(t.board_groups, "1;2;3;4;5");
  EXPECT_EQ(t.movement,
            "6:1>1;3:4>2;5:2>4\n6:2>2;4:5>3;1:3>4\n6:3>3;5:1>2;2:4>1\n6:4>4;1:2>3;3:5>1\n"
            "6:5>5;2:3>5;4:1>5");
}

// With the first board as the group number, four pairs have three groups, and group g holds boards
// g and g + 3.
TEST(HowellTemplates, DealModesReshapeTheGroups) {
  EXPECT_EQ(Template_Howell(4, 2, DealMode_FirstBoardIsGroup, false).board_groups,
            "1,4;2,5;3,6");
  const auto barometer = Template_Rounds(Template_Howell(8, 2, DealMode_Barometer, false).movement);
  for (size_t r = 0; r < barometer.size(); ++r)
    for (const auto& e : barometer[r]) EXPECT_EQ(e.group, static_cast<int>(r) + 1);
  const TemplateTexts loop = Template_ForMatchType(MatchType_HowellSameBoards, 10, 0, 2, 4, 0);
  EXPECT_EQ(loop.board_groups, "1~2;3~4;5~6;7~8");
  const auto rounds = Template_Rounds(loop.movement);
  ASSERT_EQ(rounds.size(), 9u);
  // Nine rounds loop over four groups in the order 1, 2, 3, 4, 1, 2, 3, 4, 1.
  for (size_t r = 0; r < rounds.size(); ++r)
    for (const auto& e : rounds[r]) EXPECT_EQ(e.group, static_cast<int>(r % 4) + 1);
  // Sizes without a stored table keep their board groups.
  EXPECT_EQ(Template_Howell(28, 1, DealMode_Normal, false).movement, "");
  EXPECT_EQ(BoardGroupText_Count(Template_Howell(28, 1, DealMode_Normal, false).board_groups), 27);
}

// Table positions count from zero here, so positions 3 and 4 are tables 4 and 5, and positions 10
// and 11 are tables 11 and 12. Twelve pairs are too few for a short Howell and give an empty
// movement.
TEST(HowellTemplates, ShortAndThreeQuarterHowells) {
  const TemplateTexts s = Template_ForMatchType(MatchType_ShortHowell, 20, 0, 1, 0, 0);
  EXPECT_EQ(BoardGroupText_Count(s.board_groups), 11);
  const auto rounds = Template_Rounds(s.movement);
  ASSERT_EQ(rounds.size(), 11u);
  EXPECT_EQ(MovementEntry_Text_Group(rounds[1][0].a, rounds[1][0].b, 0, 0, rounds[1][0].group),
            "18:2>2");
  EXPECT_EQ(MovementEntry_Text_Group(rounds[1][3].a, rounds[1][3].b, 0, 0, rounds[1][3].group),
            "20:3>5");
  // Tables 4 and 5 share their boards with ten tables.
  for (const auto& round : rounds) EXPECT_EQ(round[3].group, round[4].group);
  const auto q = Template_Rounds(Template_ThreeQuarterHowell(24, 1, DealMode_Normal).movement);
  ASSERT_EQ(q.size(), 13u);
  for (const auto& round : q) EXPECT_EQ(round[10].group, round[11].group);
  EXPECT_EQ(Template_ShortHowell(12, 1, DealMode_Normal).movement, "");
}

TEST(HowellTemplates, EveryOfferedSizeIsSound) {
  for (int pairs = 4; pairs <= 26; ++pairs) {
    // An odd number of pairs is rounded up to full tables, so 7 pairs use the same four tables as
    // 8.
    const int t = (pairs + 1) / 2;
    for (int mode : DealModes_forMatchType(MatchType_CompleteHowell, pairs)) {
      const auto rounds =
          Template_Rounds(Template_ForMatchType(MatchType_CompleteHowell, pairs, 0, 2, mode, 0).movement);
      ASSERT_EQ(rounds.size(), static_cast<size_t>(2 * t - 1)) << pairs;
      EXPECT_EQ(Template_DoubleSeats(rounds), 0) << pairs;
      const auto met = Template_Meetings(rounds, rounds.size());
      // With 2t numbers there are t * (2t - 1) different meetings, 28 for four tables. This count
      // together with one meeting per key proves that every two numbers meet exactly once.
      EXPECT_EQ(met.size(), static_cast<size_t>(t * (2 * t - 1))) << pairs;
      for (const auto& [key, count] : met) {
        EXPECT_EQ(count, 1) << pairs;
        // Template_Key puts the smaller number first, so testing the first against 1 and the
        // second against 2t bounds both.
        EXPECT_GE(key.first, 1);
        EXPECT_LE(key.second, 2 * t);
      }
      EXPECT_EQ(Template_GroupReplays(rounds), 0) << pairs << "/" << mode;
    }
    // Replayed groups are not counted here, because this match type loops over few groups and so
    // repeats them by design.
    const auto same = Template_Rounds(Template_ForMatchType(MatchType_HowellSameBoards, pairs, 0, 2, 3, 0).movement);
    EXPECT_EQ(Template_DoubleSeats(same), 0);
    EXPECT_EQ(Template_MostMeetings(same, same.size()), 1);
  }
  struct Part {
    int type, first, last, rounds;
  };
  // These movements stop before everyone has met, so the test asks for at most one meeting instead
  // of a full set. The round count is fixed for the whole range of sizes: 11 for the short and 13
  // for the three-quarter Howell.
  for (const Part& part : {Part{MatchType_ShortHowell, 13, 20, 11},
                           Part{MatchType_ThreeQuarterHowell, 15, 24, 13}})
    for (int pairs = part.first; pairs <= part.last; ++pairs)
      for (int mode : DealModes_forMatchType(part.type, pairs)) {
        const auto rounds =
            Template_Rounds(Template_ForMatchType(part.type, pairs, 0, 2, mode, 0).movement);
        ASSERT_EQ(rounds.size(), static_cast<size_t>(part.rounds)) << pairs;
        for (const auto& round : rounds) EXPECT_EQ(round.size(), static_cast<size_t>((pairs + 1) / 2));
        EXPECT_EQ(Template_DoubleSeats(rounds), 0) << pairs;
        EXPECT_EQ(Template_MostMeetings(rounds, rounds.size()), 1) << pairs;
        EXPECT_EQ(Template_GroupReplays(rounds), 0) << part.type << "/" << pairs << "/" << mode;
      }
}

// Each table keeps its home team, and a match is played twice on the same group with the sides
// exchanged: 1:4>2 in the first round is answered by 4:1>2 in the third. In the last round of six
// teams both halves, such as 1:4>7 and 4:1>7, are played at the same time.
TEST(AmericanWhistTemplates, FourAndSixTeams) {
  const TemplateTexts four = Template_ForMatchType(MatchType_TeamAmericanWhist, 4, 0, 1, 0, 0);
  EXPECT_EQ(four.board_groups, "1;2;3;4;5;6");
  EXPECT_EQ(four.movement,
            "1:4>2;2:1>3;3:2>4;4:3>1\n1:2>3;2:3>4;3:4>1;4:1>2\n1:3>5;2:4>6;3:1>5;4:2>6");
  const TemplateTexts six = Template_AmericanWhist(6, 1, DealMode_SameBoardsLastRound);
  EXPECT_EQ(BoardGroupText_Count(six.board_groups), 7);
  ASSERT_EQ(Lines(six.movement).size(), 5u);
  EXPECT_EQ(Lines(six.movement)[4], "1:4>7;2:5>7;3:6>7;4:1>7;5:2>7;6:3>7");
  const TemplateTexts three = Template_AmericanWhist(3, 1, DealMode_Normal);
  EXPECT_EQ(three.movement, "1:3>2;2:1>3;3:2>1\n1:2>3;2:3>1;3:1>2");
  EXPECT_EQ(Template_AmericanWhist(18, 1, DealMode_Normal).movement, "");
}

// Template_DoubleSeats would not fit here, because every team sits twice in a round, once at home
// and once visiting.
TEST(AmericanWhistTemplates, EveryOfferedSizeIsSound) {
  for (int n : {3, 5, 7, 9, 11, 13, 15, 4, 6, 8, 10, 12, 14, 16})
    for (int mode : DealModes_forMatchType(MatchType_TeamAmericanWhist, n)) {
      const TemplateTexts t = Template_ForMatchType(MatchType_TeamAmericanWhist, n, 0, 1, mode, 0);
      const auto rounds = Template_Rounds(t.movement);
      ASSERT_EQ(rounds.size(), static_cast<size_t>(n - 1)) << n;
      std::map<std::pair<int, int>, int> met;
      std::set<std::tuple<int, int, int>> entries;
      // A pair is its team with its side: home (0) or visiting (1).
      std::map<std::pair<int, int>, std::set<int>> groups;
      int replays = 0;
      for (const auto& round : rounds) {
        ASSERT_EQ(round.size(), static_cast<size_t>(n));
        for (size_t table = 0; table < round.size(); ++table) {
          const auto& e = round[table];
          EXPECT_EQ(e.a, static_cast<int>(table) + 1);
          EXPECT_NE(e.a, e.b) << n;
          ++met[{e.a, e.b}];
          entries.insert({e.a, e.b, e.group});
          // The side is part of the key because both pairs of a team play the same group at
          // different tables. Counting by team alone would report each match as a replay.
          if (!groups[{e.a, 0}].insert(e.group).second) ++replays;
          if (!groups[{e.b, 1}].insert(e.group).second) ++replays;
        }
      }
      EXPECT_EQ(replays, 0) << n << "/" << mode;
      // The keys keep home and visitor apart, so four teams give 12 meetings, which is three
      // rounds of four tables.
      EXPECT_EQ(met.size(), static_cast<size_t>(n * (n - 1))) << n;
      for (const auto& [key, count] : met) EXPECT_EQ(count, 1) << n;
      // A match can only be compared when the return entry has the same group, so the group is
      // part of the entry looked up.
      for (const auto& [a, b, g] : entries) EXPECT_TRUE(entries.count({b, a, g})) << n;
      for (const auto& round : rounds) {
        std::set<int> seen;
        for (const auto& e : round) EXPECT_TRUE(seen.insert(e.b).second) << n;
      }
    }
}

}  // namespace
