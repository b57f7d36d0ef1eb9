/*
 * Checks the Mitchell family of movements, in which the visiting pairs carry negative numbers, so
 * home pair 1 and visiting pair -1 are different pairs. Small cases are compared with exact text
 * and show how pairs and groups move. The last test sweeps the sizes of each variant and reads the
 * movements back through the helpers of template_check.h. ExpectSoundMitchell holds the checks
 * shared by three of the variants, while the others are checked in place because their limits on
 * rounds and meetings differ.
 */
#include <gtest/gtest.h>

#include "core/match_types.h"
#include "movements/deal_modes.h"
#include "movements/movement_templates.h"
#include "template_check.h"

namespace {

std::vector<std::string> Lines(const std::string& movement) {
  return MovementText_Lines(MovementText_Normalize(movement));
}

// Visiting pairs move up one table and groups move down one. With four tables the visitors skip a
// table before round three, so table 1 sees -1, -4, -2 and then -1 again. Leaving out the first
// round starts the text at the normal second round and adds a new fourth line at the end.
TEST(MitchellTemplates, MitchellEightPairs) {
  const TemplateTexts t = Template_Mitchell(8, 4, 3, DealMode_Normal, false);
  EXPECT_EQ(t.board_groups, "1~3;4~6;7~9;10~12");
  EXPECT_EQ(t.movement,
            "1:-1>1;2:-2>2;3:-3>3;4:-4>4\n1:-4>2;2:-1>3;3:-2>4;4:-3>1\n"
            "1:-2>3;2:-3>4;3:-4>1;4:-1>2\n1:-1>4;2:-2>1;3:-3>2;4:-4>3");
  const TemplateTexts first_unplayed = Template_Mitchell(8, 4, 3, DealMode_FirstRoundNotPlayed, false);
  EXPECT_EQ(first_unplayed.movement,
            "1:-4>2;2:-1>3;3:-2>4;4:-3>1\n1:-2>3;2:-3>4;3:-4>1;4:-1>2\n"
            "1:-1>4;2:-2>1;3:-3>2;4:-4>3\n1:-4>1;2:-1>2;3:-2>3;4:-3>4");
  // Seven pairs use the same four tables and placeholders.
  EXPECT_EQ(Template_Mitchell(7, 4, 3, DealMode_Normal, false), t);
}

// The limit of 24 is inclusive. A larger number is not cut to 24 but replaced by 1, so 25 gives
// the same groups as 0.
TEST(MitchellTemplates, BoardsPerGroupOutsideOneToTwentyFourCountsAsOne) {
  EXPECT_EQ(Template_Mitchell(8, 2, 0, DealMode_Normal, false).board_groups, "1;2;3;4");
  EXPECT_EQ(Template_Mitchell(8, 2, 25, DealMode_Normal, false).board_groups, "1;2;3;4");
  EXPECT_EQ(Template_Mitchell(8, 2, 24, DealMode_Normal, false).board_groups,
            "1~24;25~48;49~72;73~96");
}

TEST(MitchellTemplates, BarometerPlaysTheRoundsGroupEverywhere) {
  const TemplateTexts t = Template_Mitchell(10, 3, 2, DealMode_Barometer, false);
  EXPECT_EQ(t.board_groups, "1~2;3~4;5~6");
  const auto rounds = Template_Rounds(t.movement);
  ASSERT_EQ(rounds.size(), 3u);
  for (size_t r = 0; r < rounds.size(); ++r)
    for (const auto& e : rounds[r]) EXPECT_EQ(e.group, static_cast<int>(r) + 1);
}

// Mode 3 gives three groups, fewer than the five rounds, so the groups start again in round four.
TEST(MitchellTemplates, SameBoardsLoopOverTheModesGroups) {
  const TemplateTexts t = Template_ForMatchType(MatchType_MitchellSameBoards, 10, 5, 2, 3, 0);
  EXPECT_EQ(t.board_groups, "1~2;3~4;5~6");
  const auto rounds = Template_Rounds(t.movement);
  ASSERT_EQ(rounds.size(), 5u);
  const int expected[] = {1, 2, 3, 1, 2};
  for (size_t r = 0; r < rounds.size(); ++r)
    for (const auto& e : rounds[r]) EXPECT_EQ(e.group, expected[r]);
}

// The boards are shared out over the rounds: five pairs play two rounds of 12 boards, while 25
// pairs play twelve rounds of 2. Three tables need three groups, which makes 36 boards for five
// pairs.
TEST(MitchellTemplates, Communication) {
  const TemplateTexts five = Template_ForMatchType(MatchType_PairCommunication, 5, 0, 0, 0, 0);
  EXPECT_EQ(five.board_groups, "1~12;13~24;25~36");
  EXPECT_EQ(Lines(five.movement).size(), 2u);
  // The moves come before the first line.
  EXPECT_EQ(Lines(five.movement)[0], "1:-3>2;2:-1>3;3:-2>1");
  const TemplateTexts many = Template_Communication(25);
  EXPECT_EQ(Lines(many.movement).size(), 12u);
  EXPECT_EQ(Template_Rounds(many.movement)[0].size(), 13u);
  EXPECT_EQ(many.board_groups.substr(0, 8), "1~2;3~4;");
}

// Group 3 is at no table in the first round, while tables 1 and 4 both play group 1.
TEST(MitchellTemplates, ByeStandRelaySharesTablesOneAndLast) {
  const TemplateTexts t = Template_ForMatchType(MatchType_ByeStandMitchell, 8, 0, 2, 0, 0);
  EXPECT_EQ(Lines(t.movement)[0], "1:-1>1;2:-2>2;3:-3>4;4:-4>1");
  EXPECT_EQ(Lines(t.movement).size(), 4u);
}

// Fifteen pairs fill seven tables, and the one left over is the rover, number 8. It sits out the
// first round, then takes the home seat of table 2 in round two, so home pair 2 is missing there.
TEST(MitchellTemplates, RoverTakesTheSeatsOfItsOrder) {
  const TemplateTexts t = Template_ForMatchType(MatchType_MitchellRover, 15, 0, 2, 0, 0);
  const auto rounds = Template_Rounds(t.movement);
  ASSERT_EQ(rounds.size(), 7u);
  for (const auto& e : rounds[0]) EXPECT_NE(e.a, 8);
  EXPECT_EQ(rounds[1][1].a, 8);
  EXPECT_EQ(rounds[1][0].a, 1);
  // Every table plays its own group: pair -7 no longer meets group 2 twice.
  EXPECT_EQ(Template_GroupReplays(rounds), 0);
}

TEST(MitchellTemplates, ScrambledSwitchesTheLaterRounds) {
  const auto rounds = Template_Rounds(Template_ScrambledMitchell(10, 5, 2, DealMode_Normal).movement);
  ASSERT_EQ(rounds.size(), 5u);
  // A negative first number means that the visiting pair has the home seat, which starts with the
  // third round (r = 2). Template_Key orders the two numbers, so meetings are counted the same
  // whichever way they sit.
  for (size_t r = 0; r < rounds.size(); ++r)
    for (const auto& e : rounds[r]) EXPECT_EQ(e.a < 0, r >= 2) << r;
}

// The message for an unknown type is returned in the place of the board groups. Drawn match types
// also have an empty movement, but their first text holds real groups, one for mode 0 and four for
// mode 4.
TEST(MitchellTemplates, UnknownAndDrawnMatchTypes) {
  EXPECT_EQ(Template_ForMatchType(12, 8, 4, 2, 0, Lang_Chinese), (TemplateTexts{"未支持的比赛类型", ""}));
  EXPECT_EQ(Template_ForMatchType(12, 8, 4, 2, 0, Lang_English),
            (TemplateTexts{"This match type has no movement template.", ""}));
  EXPECT_EQ(Template_ForMatchType(MatchType_IndividualSwiss, 16, 0, 3, 0, 0),
            (TemplateTexts{"1~3", ""}));
  EXPECT_EQ(Template_ForMatchType(MatchType_TeamSwiss, 16, 0, 2, 4, 0),
            (TemplateTexts{"1~2;3~4;5~6;7~8", ""}));
}

// Rounds in which no two pairs of a Mitchell may meet twice.
int MeetingRounds(int tables) { return tables % 2 == 1 ? tables : tables - 1; }

// Meetings are limited only over the rounds given by MeetingRounds, because with an even number of
// tables the last round brings the first opponents back. Pass groups_repeat as true for variants
// that loop over few groups, as the replay check would fail there.
void ExpectSoundMitchell(const TemplateTexts& t, int tables, bool groups_repeat,
                         const std::string& what) {
  const auto rounds = Template_Rounds(t.movement);
  EXPECT_EQ(Template_DoubleSeats(rounds), 0) << what;
  EXPECT_LE(Template_MostMeetings(rounds, static_cast<size_t>(MeetingRounds(tables))), 1) << what;
  if (!groups_repeat) {
    EXPECT_EQ(Template_GroupReplays(rounds), 0) << what;
  }
  for (const auto& round : rounds) EXPECT_EQ(round.size(), static_cast<size_t>(tables)) << what;
}

TEST(MitchellTemplates, EveryOfferedSizeIsSound) {
  for (int pairs = 5; pairs <= 256; ++pairs) {
    const int t = (pairs + 1) / 2;
    for (int mode : DealModes_forMatchType(MatchType_Mitchell, pairs)) {
      // Without its first round the movement has one sound round less, so asking for t rounds
      // would bring replays.
      const int rounds = mode == DealMode_FirstRoundNotPlayed ? t - 1 : t;
      if (rounds < 2) continue;
      const TemplateTexts tt = Template_ForMatchType(MatchType_Mitchell, pairs, rounds, 2, mode, 0);
      EXPECT_EQ(Template_Rounds(tt.movement).size(), static_cast<size_t>(rounds));
      ExpectSoundMitchell(tt, t, false, "15/" + std::to_string(pairs) + "/" + std::to_string(mode));
    }
  }
  for (int pairs = 4; pairs <= 28; ++pairs)
    for (int mode : DealModes_forMatchType(MatchType_MitchellSameBoards, pairs)) {
      const int t = (pairs + 1) / 2;
      ExpectSoundMitchell(Template_ForMatchType(MatchType_MitchellSameBoards, pairs, t, 2, mode, 0),
                          t, true, "18/" + std::to_string(pairs));
    }
  for (int pairs = 5; pairs <= 28; ++pairs)
    for (int mode : DealModes_forMatchType(MatchType_ScrambledMitchell, pairs)) {
      const int t = (pairs + 1) / 2;
      ExpectSoundMitchell(Template_ForMatchType(MatchType_ScrambledMitchell, pairs, t, 2, mode, 0),
                          t, false, "19/" + std::to_string(pairs) + "/" + std::to_string(mode));
    }
  // The board check relies on whole-number division: 11 rounds give 11 * 2 = 22 boards and pass,
  // while 5 rounds would give 5 * 4 = 20 and fail.
  for (int pairs = 5; pairs <= 36; ++pairs) {
    const TemplateTexts tt = Template_ForMatchType(MatchType_PairCommunication, pairs, 0, 0, 0, 0);
    const auto rounds = Template_Rounds(tt.movement);
    EXPECT_EQ(Template_DoubleSeats(rounds), 0);
    EXPECT_LE(Template_MostMeetings(rounds, rounds.size()), 1) << pairs;
    EXPECT_EQ(Template_GroupReplays(rounds), 0) << pairs;
    // Every pair plays 24 boards or close below.
    EXPECT_GE(static_cast<int>(rounds.size()) * (24 / static_cast<int>(rounds.size())), 24 - 2);
  }
  // These sizes all give an even number of tables. Here no two pairs may meet twice over all t
  // rounds, a stricter limit than the t - 1 rounds that ExpectSoundMitchell allows for even
  // tables.
  for (int pairs : {7, 8, 11, 12, 15, 16, 19, 20, 23, 24}) {
    const int t = (pairs + 1) / 2;
    const TemplateTexts tt = Template_ForMatchType(MatchType_ByeStandMitchell, pairs, 0, 2, 0, 0);
    const auto rounds = Template_Rounds(tt.movement);
    EXPECT_EQ(rounds.size(), static_cast<size_t>(t));
    EXPECT_EQ(Template_DoubleSeats(rounds), 0);
    EXPECT_LE(Template_MostMeetings(rounds, rounds.size()), 1) << pairs;
    EXPECT_EQ(Template_GroupReplays(rounds), 0) << pairs;
  }
  for (int pairs : {15, 17, 19, 21, 23, 25, 27, 29}) {
    // Rounded down, unlike the other variants, because the odd pair becomes rover t + 1 instead of
    // opening another table. With 15 pairs there are 7 tables and 7 rounds, with 17 pairs 8 tables
    // and also 7 rounds.
    const int t = pairs / 2;
    const TemplateTexts tt = Template_ForMatchType(MatchType_MitchellRover, pairs, 0, 2, 0, 0);
    const auto rounds = Template_Rounds(tt.movement);
    EXPECT_EQ(rounds.size(), static_cast<size_t>(t % 2 == 1 ? t : t - 1));
    EXPECT_EQ(Template_DoubleSeats(rounds), 0) << pairs;
    // Only the rover may meet a pair twice: with nine tables no rover order gives it eight
    // new opponents on eight new groups, and its order keeps the groups new.
    for (const auto& [key, count] : Template_Meetings(rounds, rounds.size()))
      if (key.second != t + 1) {
        // Visiting numbers are negative, so the home number is the second part of the key, and
        // comparing that part with t + 1 is enough to leave out the rover's meetings.
        EXPECT_EQ(count, 1) << pairs;
      }
    EXPECT_EQ(Template_GroupReplays(rounds), 0) << pairs;
    // The rover plays in every round but the first.
    int rover_rounds = 0;
    for (const auto& round : rounds)
      for (const auto& e : round) {
        if (e.a == t + 1) ++rover_rounds;
      }
    // No double seats were found above, so the rover adds at most one to the count in each round.
    EXPECT_EQ(rover_rounds, static_cast<int>(rounds.size()) - 1) << pairs;
  }
}

}  // namespace
