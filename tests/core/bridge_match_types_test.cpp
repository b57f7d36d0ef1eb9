/*
 * Checks the lookups that turn integer match-type and scoring-method codes into names, units and
 * yes/no classes. Texts are compared as exact strings per language, while the class predicates are
 * swept over a range of codes against full sets of expected members. A code added to a class
 * therefore fails here until its set is extended too. The tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/match_types.h"
#include "core/text_bilingual.h"

TEST(MatchTypes, Names) {
  for (int lang : {Lang_Chinese, Lang_English, Lang_Other}) EXPECT_EQ(MatchType_Name(0, lang), "(null)");
  // Codes without a name give an empty string, unlike code 0 above, which has a text of its own.
  for (int code : {12, 20, 74, -1}) EXPECT_EQ(MatchType_Name(code, Lang_English), "") << code;
  // Two different movements: the director must tell them apart in English too.
  EXPECT_EQ(MatchType_Name(18, Lang_English), "Mitchell (Same board)");
  EXPECT_EQ(MatchType_Name(26, Lang_English), "Howell (Same board)");
  EXPECT_NE(MatchType_Name(26, Lang_Chinese), MatchType_Name(18, Lang_Chinese));
  EXPECT_EQ(MatchType_Name(15, Lang_Chinese), "双人-米切尔移位");
  EXPECT_EQ(MatchType_Name(59, Lang_English), "Team-American Whist Movement");
  EXPECT_EQ(MatchType_Name(73, Lang_Other), "<其它>");
}

TEST(MatchTypes, ScoringMethodNamesAndUnits) {
  EXPECT_EQ(ScoringMethod_Name(34, Lang_Chinese), "IMP场分");
  EXPECT_EQ(ScoringMethod_Name(34, Lang_English), "IMP section point[cn:IMP场分]");
  // Codes 13 and 34 share both name and unit, so neither text can be mapped back to one code.
  for (int code : {13, 34}) {
    EXPECT_EQ(ScoringMethod_Unit(code, Lang_Chinese), "场分") << code;
    EXPECT_EQ(ScoringMethod_Unit(code, Lang_English), "Section point") << code;
  }
  for (int lang : {Lang_Chinese, Lang_English, Lang_Other}) {
    EXPECT_EQ(ScoringMethod_Name(11, lang), "ButlerIMP");
    EXPECT_EQ(ScoringMethod_Unit(2, lang), "%");
    EXPECT_EQ(ScoringMethod_Unit(8, lang), "%");
  }
  EXPECT_EQ(ScoringMethod_Name(13, Lang_English), "IMP section point[cn:IMP场分]");
  EXPECT_EQ(ScoringMethod_Name(13, Lang_Chinese), "IMP场分");
  EXPECT_EQ(ScoringMethod_Name(8, Lang_English), "win trick%[cn:赢墩%]");
  EXPECT_EQ(ScoringMethod_Unit(3, Lang_English), "Section point");
  EXPECT_EQ(ScoringMethod_Unit(35, Lang_Chinese), "分");
  EXPECT_EQ(ScoringMethod_Unit(39, Lang_English), "Trick score(cn:墩分)");
  EXPECT_EQ(ScoringMethod_Unit(ScoringMethod_TrickDifference, Lang_Chinese), "墩");
  // The leading space belongs to the text: appended to 3 it gives "3 tricks", while the Chinese
  // unit gives "3墩".
  EXPECT_EQ(ScoringMethod_Unit(ScoringMethod_TrickDifference, Lang_English), " tricks");  // after a number
  EXPECT_EQ(ScoringMethod_Name(0, Lang_English), "null");
  // The check for a non-empty name is needed because an empty Chinese name would also differ from
  // the English one.
  for (int code : {9, 39}) {
    EXPECT_FALSE(ScoringMethod_Name(code, Lang_Chinese).empty());
    EXPECT_NE(ScoringMethod_Name(code, Lang_Chinese), ScoringMethod_Name(code, Lang_English));
  }
  for (int code : {1, 4, 10, 18, 32, 40, -2}) {
    EXPECT_EQ(ScoringMethod_Name(code, Lang_English), "") << code;
    EXPECT_EQ(ScoringMethod_Unit(code, Lang_English), "") << code;
    // Unlike the name and unit, the board unit of an unlisted code is the word "none", not an
    // empty string.
    EXPECT_EQ(ScoringMethod_BoardUnitCode(code), "none") << code;
  }
  // The board unit does not follow from the unit: code 2 has unit "%" but board unit "none", and
  // code 3 has "Section point" but "%".
  EXPECT_EQ(ScoringMethod_BoardUnitCode(2), "none");
  EXPECT_EQ(ScoringMethod_BoardUnitCode(3), "%");
  EXPECT_EQ(ScoringMethod_BoardUnitCode(17), "IMP");
  EXPECT_EQ(ScoringMethod_BoardUnitCode(35), "BAT");
  EXPECT_EQ(ScoringMethod_BoardUnitCode(39), "Dun");
}

TEST(MatchTypes, PredicatesHoldExactlyForTheirCodes) {
  struct Case {
    bool (*predicate)(int);
    std::set<int> codes;
    const char* name;
  };
  // Some sets build on others: IsPairMovement is IsPair without 18, 26 and 31, and IsPairOrTeam is
  // the union of IsPair and IsTeam. A new code usually belongs in several rows.
  const Case cases[] = {
      {MatchType_IsPair, {11, 15, 16, 17, 18, 19, 21, 22, 23, 26, 31}, "IsPair"},
      {MatchType_IsPairMovement, {11, 15, 16, 17, 19, 21, 22, 23}, "IsPairMovement"},
      {MatchType_IsFixedMovement, {11, 15, 16, 17, 19, 21, 22, 23, 71}, "IsFixedMovement"},
      {MatchType_IsRoundByRound, {18, 26, 31, 51, 53, 55, 73}, "IsRoundByRound"},
      {MatchType_IsPairOrTeamRoundByRound, {18, 26, 31, 51, 53, 55}, "IsPairOrTeamRoundByRound"},
      {MatchType_IsPairOrTeamSwiss, {31, 51}, "IsPairOrTeamSwiss"},
      {MatchType_IsSwissDraw, {31, 51}, "IsSwissDraw"},
      {MatchType_IsLiveScored, {18, 26, 31, 51, 53, 55}, "IsLiveScored"},
      {MatchType_IsTeam, {51, 53, 55, 59}, "IsTeam"},
      {MatchType_IsTeamMatch, {51, 53, 55}, "IsTeamMatch"},
      {MatchType_IsIndividual, {71, 73}, "IsIndividual"},
      {MatchType_IsPairOrTeam, {11, 15, 16, 17, 18, 19, 21, 22, 23, 26, 31, 51, 53, 55, 59}, "IsPairOrTeam"},
      {ScoringMethod_IsSectionPoints, {3, 13, 17, 33, 34}, "IsSectionPoints"},
      {ScoringMethod_IsPairSectionPoints, {3, 13, 17}, "IsPairSectionPoints"},
      {ScoringMethod_IsTeamSectionPoints, {33, 34}, "IsTeamSectionPoints"},
      {ScoringMethod_IsVP, {17, 33}, "IsVP"},
      {ScoringMethod_IsWinTrick, {8, 9, 39}, "IsWinTrick"},
  };
  // The sweep also proves the false cases: for IsTeam, 59 is in the set and must give true, 60 is
  // not and must give false.
  for (const auto& c : cases)
    for (int code = -5; code <= 100; ++code)
      EXPECT_EQ(c.predicate(code), c.codes.count(code) == 1) << c.name << " " << code;
}

TEST(MatchTypes, TeamImpScored) {
  EXPECT_TRUE(MatchType_IsTeamImpScored(51, 31));
  EXPECT_TRUE(MatchType_IsTeamImpScored(59, 34));
  EXPECT_FALSE(MatchType_IsTeamImpScored(51, 35));
  // Method 33 qualifies but type 31 is a pair event, so both halves of the condition must hold.
  EXPECT_FALSE(MatchType_IsTeamImpScored(31, 33));
  // Every pair of codes: team types 51, 53, 55, 59 with the IMP methods 31, 33, 34 only.
  const std::set<int> teams = {51, 53, 55, 59}, methods = {31, 33, 34};
  // Of the 106 x 56 = 5936 combinations, just 4 x 3 = 12 may be true.
  for (int type = -5; type <= 100; ++type)
    for (int method = -5; method <= 50; ++method)
      EXPECT_EQ(MatchType_IsTeamImpScored(type, method), teams.count(type) == 1 && methods.count(method) == 1)
          << type << " " << method;
}
