/*
 * Checks the team round-robin movements, first as literal text for a few codes and then by rules
 * over the whole catalogue. Small helpers fetch the movement text of a code and the catalogue, and
 * the rule test parses each movement into rounds and tables before counting who meets whom. A code
 * splits by 100: the remainder is the team count and the quotient picks the variant, so 105 is
 * five teams in variant 1 and 204 is four teams in variant 2. Codes from 316 up are sixteen-team
 * movements with rules of their own.
 */
#include <gtest/gtest.h>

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

std::string Movement(int code) { return Template_TeamRoundRobin(code, 2, 0, Lang_Chinese).movement; }

// Code 0 is passed to have the list filled through the pointer; the returned texts are dropped.
std::vector<TemplateCatalogueEntry> Catalogue(int language) {
  std::vector<TemplateCatalogueEntry> list;
  Template_TeamRoundRobin(0, 2, 0, language, &list);
  return list;
}

TEST(RoundRobinTemplates, TellingRows) {
  EXPECT_EQ(Movement(4), "2:3;1:4\n3:1;4:2\n1:2;3:4");
  EXPECT_EQ(Movement(105), "3:5;4:2\n5:4;1:3\n4:1;2:5\n2:3;5:1\n1:2;3:4");
  EXPECT_EQ(Movement(204), "2:3;1:4\n3:1;4:2");
  const auto sixteen = Lines(Movement(16));
  ASSERT_EQ(sixteen.size(), 15u);
  EXPECT_EQ(sixteen.front(), "2:15;3:14;4:13;5:12;6:11;7:10;8:9;1:16");
  EXPECT_EQ(sixteen.back(), "1:2;3:4;5:6;7:8;9:10;11:12;13:14;15:16");
  EXPECT_EQ(Lines(Movement(316)).front(),
            "8:15>1;2:9>1;3:10>1;4:11>1;5:12>1;6:13>1;7:14>1;1:16>1");
  // An odd count of the first variant plays the next even table; team 6 becomes the bye.
  EXPECT_EQ(Movement(5), Movement(6));
  // Two empty texts would also be equal, so this shows that team 6 really stands in the movement.
  EXPECT_NE(Movement(5).find(":6"), std::string::npos);
}

TEST(RoundRobinTemplates, BoardGroupsComeFromTheDealMode) {
  const TemplateTexts t = Template_ForMatchType(MatchType_TeamRoundRobin, 316, 0, 2, 3, 0);
  EXPECT_EQ(t.board_groups, "1~2;3~4;5~6");
  for (const auto& round : Template_Rounds(t.movement))
    for (const auto& e : round) EXPECT_EQ(e.group, 1);
  // Board counts are pulled into 1 to 32: 0 gives one board and 40 gives 1~32.
  EXPECT_EQ(Template_TeamRoundRobin(8, 0, 0, 0).board_groups, "1");
  EXPECT_EQ(Template_TeamRoundRobin(8, 40, 0, 0).board_groups, "1~32");
  // An unknown code still yields board groups, with an empty movement.
  EXPECT_EQ(Template_TeamRoundRobin(999, 2, 0, 0), (TemplateTexts{"1~2", ""}));
}

TEST(RoundRobinTemplates, CatalogueLabels) {
  const auto english = Catalogue(Lang_English);
  ASSERT_FALSE(english.empty());
  EXPECT_EQ(english.front(), (TemplateCatalogueEntry{4, "4 teams (2018 version)"}));
  EXPECT_EQ(Catalogue(Lang_Chinese).front().label, "4队(标准2018版)");
  bool found_bc = false;
  for (const auto& entry : english) {
    if (entry.code == 316) {
      EXPECT_EQ(entry.label, "4x4 team round robin (Starry Sky V)");
    }
    if (entry.code == 317) {
      EXPECT_EQ(entry.label, "4x4 (Three Gorges version)");
    }
    if (entry.code == 111) {
      EXPECT_EQ(entry.label, "11 teams (BC version)");
      found_bc = true;
    }
  }
  EXPECT_TRUE(found_bc);
  // Adding or dropping a catalogue row changes this sum of 53.
  EXPECT_EQ(english.size(), 21u + 19u + 11u + 2u);
}

// Team count a variant code names; the first variant plays an odd count on the next table.
int Teams(int code) { return code % 100; }

TEST(RoundRobinTemplates, EveryCatalogueCodeIsSound) {
  for (const auto& entry : Catalogue(Lang_Chinese)) {
    const int code = entry.code;
    const std::string what = std::to_string(code);
    const auto rounds = Template_Rounds(Movement(code));
    ASSERT_FALSE(rounds.empty()) << what;
    EXPECT_EQ(Template_DoubleSeats(rounds), 0) << what;
    const auto met = Template_Meetings(rounds, rounds.size());
    // With no pair meeting twice, the size of met is the number of games, so the counts below
    // prove completeness.
    EXPECT_EQ(Template_MostMeetings(rounds, rounds.size()), 1) << what;
    const int variant = code / 100;
    int n = Teams(code);
    if (code >= 316) {
      // Four cities: every team of the other cities once, none of its own.
      ASSERT_EQ(rounds.size(), 12u);
      for (const auto& round : rounds) {
        EXPECT_EQ(round.size(), 8u);
        for (const auto& e : round) EXPECT_EQ(e.group, 1);
      }
      // 12 rounds of 8 tables give 96, which is the 120 pairs of 16 teams less 4 x 6 inside the
      // cities.
      EXPECT_EQ(met.size(), 96u);
      for (const auto& [key, count] : met) EXPECT_NE((key.first - 1) / 4, (key.second - 1) / 4);
      continue;
    }
    if (variant == 0 && n % 2 == 1) ++n;
    if (variant == 2) {
      ASSERT_EQ(rounds.size(), static_cast<size_t>(n / 2)) << what;
      // Half plays half: code 204 has 2 rounds and 2 x 2 = 4 meetings.
      EXPECT_EQ(met.size(), static_cast<size_t>(n / 2 * n / 2)) << what;
      for (const auto& [key, count] : met) {
        EXPECT_LE(key.first, n / 2);
        EXPECT_GT(key.second, n / 2);
      }
    } else if (n % 2 == 0) {
      ASSERT_EQ(rounds.size(), static_cast<size_t>(n - 1)) << what;
      EXPECT_EQ(met.size(), static_cast<size_t>(n * (n - 1) / 2)) << what;
    } else {
      // Odd count of the second variant: one team idle each round, each team idle once.
      ASSERT_EQ(rounds.size(), static_cast<size_t>(n)) << what;
      EXPECT_EQ(met.size(), static_cast<size_t>(n * (n - 1) / 2)) << what;
      for (size_t r = 0; r < rounds.size(); ++r) {
        EXPECT_EQ(rounds[r].size(), static_cast<size_t>((n - 1) / 2));
        for (const auto& e : rounds[r]) {
          EXPECT_NE(e.a, static_cast<int>(r) + 1);
          EXPECT_NE(e.b, static_cast<int>(r) + 1);
        }
      }
      continue;
    }
    for (size_t r = 0; r < rounds.size(); ++r) {
      const int round = static_cast<int>(r) + 1;
      EXPECT_EQ(rounds[r].size(), static_cast<size_t>(n / 2)) << what;
      const auto& last = rounds[r].back();
      // Round r ends with team r against team n, in either order; for 16 teams that runs from 1:16
      // to 15:16.
      EXPECT_EQ(Template_Key(last.a, last.b), Template_Key(round, n)) << what << "/" << round;
      if (variant != 1) {
        // Team n changes sides by round: code 4 ends its rounds with 1:4, 4:2 and 3:4.
        EXPECT_EQ(last.a, round % 2 == 1 ? round : n) << what << "/" << round;
      }
    }
  }
}

}  // namespace
