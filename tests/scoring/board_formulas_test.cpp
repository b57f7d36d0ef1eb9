// Worked boards: every expected number below is computed by hand from the scoring rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scoring/board_formulas.h"

namespace {

struct AgainstCase {
  const char* name;
  int method;
  std::vector<int> board;  // raw scores of the board that enter comparisons
  int own;
  int board_max;
  double ns;
  double ew;
};

class AgainstOthers : public ::testing::TestWithParam<AgainstCase> {};

TEST_P(AgainstOthers, GivesHandComputedScores) {
  const AgainstCase& c = GetParam();
  const auto got = Board_ScoresAgainstOthers(c.own, c.board, c.method, c.board_max);
  EXPECT_DOUBLE_EQ(got.first, c.ns) << c.name;
  EXPECT_DOUBLE_EQ(got.second, c.ew) << c.name;
}

const std::vector<int> kFive = {420, 420, 450, 400, -50};
const std::vector<int> kSeven = {100, 50, 50, 50, 50, 100, 200, 200};
const std::vector<int> kThree = {620, 600, 100};
const std::vector<int> kFour = {420, 400, 450, 100};
const std::vector<int> kCross = {420, 450, -50, 420};
const std::vector<int> kTricks = {9, 7, 10, 9};

INSTANTIATE_TEST_SUITE_P(
    Cases, AgainstOthers,
    ::testing::Values(
        // Match points, full board (c = N - 1): m / 2c.
        AgainstCase{"mp top", 2, kFive, 450, 5, 100, 0},
        AgainstCase{"mp 5 of 8", 2, kFive, 420, 5, 62.5, 37.5},
        AgainstCase{"mp 2 of 8", 2, kFive, 400, 5, 25, 75},
        AgainstCase{"mp bottom", 2, kFive, -50, 5, 0, 100},
        AgainstCase{"section mp same percents", 3, kFive, 420, 5, 62.5, 37.5},
        // 9 of 14 = 64.2857: 0.4 keeps 64.28; the other side is 35.72 so the pair is 100.
        AgainstCase{"mp 9 of 14", 2, kSeven, 100, 8, 64.28, 35.72},
        // 13 of 14 = 92.857 -> 92.86 and 7.142857 -> 7.14.
        AgainstCase{"mp 13 of 14", 2, kSeven, 200, 8, 92.86, 7.14},
        // Neuberg, N = 10, n = 3: m' = m x 10 / 3 + 7 / 3 of 18.
        AgainstCase{"neuberg top", 2, kThree, 620, 10, 87.04, 12.96},
        AgainstCase{"neuberg middle", 2, kThree, 600, 10, 50, 50},
        AgainstCase{"neuberg bottom", 2, kThree, 100, 10, 12.96, 87.04},
        // N = 5, n = 3: m' = m + (m + 1) x 2 / 4 of 8.
        // N = 6 is the smallest board maximum scaled by Neuberg: 4 of 6 results, the middle
        // score 400 beats 100 only, m = 2 of 6; m' = 2 x 6 / 4 + 2 / 4 = 3.5 of 10 = 35 %.
        // (The small-field rule would give 2 + 3 x 2 / 5 = 3.2, 32 %.)
        AgainstCase{"neuberg at six", 2, kFour, 400, 6, 35, 65},
        // N = 5 just below: the same m = 2 with 3 of 5 results is 2 + 3 x 2 / 4 = 3.5 of 8
        // (Neuberg would give 2 x 5 / 3 + 2 / 3 = 4 of 8, 50 %); see "small middle" below.
        AgainstCase{"small top", 2, kThree, 620, 5, 81.25, 18.75},
        AgainstCase{"small middle", 2, kThree, 600, 5, 43.75, 56.25},
        AgainstCase{"small bottom", 2, kThree, 100, 5, 6.25, 93.75},
        AgainstCase{"trick mp", 8, kTricks, 10, 4, 100, 0},
        // Cross-IMPs: 450 vs 420, -50, 420 = 1 + 11 + 1 = 13 over 3.
        AgainstCase{"cross top", 12, kCross, 450, 4, 4.33, -4.33},
        AgainstCase{"cross middle", 12, kCross, 420, 4, 3, -3},
        AgainstCase{"cross bottom", 12, kCross, -50, 4, -10.33, 10.33},
        AgainstCase{"imp section same as cross", 13, kCross, 450, 4, 4.33, -4.33},
        AgainstCase{"vp same as cross", 17, kCross, 450, 4, 4.33, -4.33},
        // Trick difference: 9 vs 7, 10, 9 = 3.5 + 1 + 2 and 0.5 + 3 + 2 over 3.
        AgainstCase{"tricks 9", 9, kTricks, 9, 4, 2.17, 1.83},
        AgainstCase{"tricks 10", 9, kTricks, 10, 4, 3.33, 0.67},
        AgainstCase{"tricks 7", 9, kTricks, 7, 4, 0.33, 3.67},
        AgainstCase{"alone", 2, {420}, 420, 10, 0, 0},
        AgainstCase{"alone imps", 12, {420}, 420, 10, 0, 0},
        AgainstCase{"two results no scaling", 2, {420, 400}, 420, 2, 100, 0},
        AgainstCase{"unknown method", 35, kFive, 420, 5, 0, 0}),
    [](const auto& param_info) {
      std::string n = param_info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(Percent, RoundsWithPointFourAboveFifty) {
  EXPECT_DOUBLE_EQ(Percent_Round(55.555), 55.55);
  EXPECT_DOUBLE_EQ(Percent_Round(44.445), 44.45);
  EXPECT_DOUBLE_EQ(Percent_Round(55.556), 55.56);
  // Each side of 50 with a third decimal of exactly 5 (39.5 and 40.5 of 80):
  // 50.625 -> 5062.5 + 0.4 -> 50.62; 49.375 -> 4937.5 + 0.5 -> 49.38.
  EXPECT_DOUBLE_EQ(Percent_Round(50.625), 50.62);
  EXPECT_DOUBLE_EQ(Percent_Round(49.375), 49.38);
  EXPECT_DOUBLE_EQ(Percent_Round(64.2857142857), 64.28);
  EXPECT_DOUBLE_EQ(Percent_Round(35.7142857143), 35.71);
  EXPECT_DOUBLE_EQ(Score_RoundTwo(-10.335, 0.5), -10.34);
}

TEST(Percent, PairSumsToHundredWhenTheValuesDo) {
  const auto a = Percent_RoundPair(55.555, 44.445);
  EXPECT_DOUBLE_EQ(a.first, 55.55);
  EXPECT_DOUBLE_EQ(a.second, 44.45);
  const auto b = Percent_RoundPair(100.0 * 5 / 14, 100.0 * 9 / 14);
  EXPECT_DOUBLE_EQ(b.first, 35.72);
  EXPECT_DOUBLE_EQ(b.second, 64.28);
  // Values that do not sum to 100 are each rounded by themselves.
  const auto c = Percent_RoundPair(60.005, 30.005);
  EXPECT_DOUBLE_EQ(c.first, 60.0);
  EXPECT_DOUBLE_EQ(c.second, 30.01);
}

TEST(Percent, EveryMatchPointPairSumsToHundred) {
  for (int c = 1; c <= 60; ++c)
    for (int n = 2; n <= c + 1; ++n)  // n results of a board whose maximum is c + 1
      for (int m = 0; m <= 2 * (n - 1); ++m) {
        const auto [ms, cs] = MatchPoints_Scaled(m, n - 1, c + 1);
        const auto p = Percent_RoundPair(ms / (2.0 * cs) * 100, (2.0 * cs - ms) / (2.0 * cs) * 100);
        ASSERT_EQ(std::llround(p.first * 100) + std::llround(p.second * 100), 10000) << c << " " << n << " " << m;
      }
}

TEST(MatchPoints, ScalingOnlyForMissingResults) {
  EXPECT_EQ(MatchPoints_Scaled(4, 2, 3), std::make_pair(4.0, 2));
  EXPECT_EQ(MatchPoints_Scaled(4, 0, 10), std::make_pair(4.0, 0));
  EXPECT_EQ(MatchPoints_Scaled(4, 4, 5), std::make_pair(4.0, 4));
  EXPECT_EQ(MatchPoints_Scaled(4, 2, 5), std::make_pair(6.5, 4));
  const auto neuberg = MatchPoints_Scaled(4, 2, 10);
  EXPECT_NEAR(neuberg.first, 47.0 / 3, 1e-9);
  EXPECT_EQ(neuberg.second, 9);
  // N = 6, n = 5: m x 6 / 5 + 1 / 5. (With one result missing both rules agree: 3 + 4 / 5.)
  EXPECT_NEAR(MatchPoints_Scaled(3, 4, 6).first, 3.8, 1e-9);
}

// Each side of the N >= 6 threshold with two or more results missing, where the two rules part
// (with one missing they agree). n = c + 1 results of a board whose maximum is N.
TEST(MatchPoints, NeubergFromSixSmallFieldRuleUpToFive) {
  struct Case {
    double m;
    int c, board_max;
    double scaled;  // m' of the rule for this N; the other rule's value beside it
    int c_scaled;
  } cases[] = {
      {2, 3, 6, 3.5, 5},  // N = 6, n = 4: 2 x 6 / 4 + 2 / 4 = 3.5 (small-field 2 + 3 x 2 / 5 = 3.2)
      {0, 3, 6, 0.5, 5},  // bottom: 0 x 6 / 4 + 2 / 4 = 0.5 (small-field 0 + 1 x 2 / 5 = 0.4)
      {6, 3, 6, 9.5, 5},  // top: 6 x 6 / 4 + 2 / 4 = 9.5 (small-field 6 + 7 x 2 / 5 = 8.8)
      {2, 4, 7, 3.2, 6},  // N = 7, n = 5: 2 x 7 / 5 + 2 / 5 = 3.2 (small-field 2 + 3 x 2 / 6 = 3)
      {2, 2, 5, 3.5, 4},  // N = 5, n = 3: 2 + 3 x 2 / 4 = 3.5 (Neuberg 2 x 5 / 3 + 2 / 3 = 4)
      {0, 2, 5, 0.5, 4},  // bottom: 0 + 1 x 2 / 4 = 0.5 (Neuberg 2 / 3)
      {1, 1, 4, 7.0 / 3, 3},  // N = 4, n = 2: 1 + 2 x 2 / 3 = 7 / 3 (Neuberg 1 x 4 / 2 + 2 / 2 = 3)
  };
  for (const Case& c : cases) {
    const auto [m, cc] = MatchPoints_Scaled(c.m, c.c, c.board_max);
    EXPECT_NEAR(m, c.scaled, 1e-9) << c.m << " with " << c.c << " comparisons of " << c.board_max;
    EXPECT_EQ(cc, c.c_scaled) << c.m << " with " << c.c << " comparisons of " << c.board_max;
  }
}

// Contract codes: 32 + (level - 1) x 5 + strain (4 = NT).
constexpr int k1C = 32, k1NT = 36, k3NT = 46, k4S = 50, k7NT = 66;

TEST(Tricks, CountTheTricksActuallyTaken) {
  struct Case {
    int contract, declarer, result, ns_tricks;
  } cases[] = {
      {k1C, 0, 2, 9},      // the 1-level example: 1C+2 by North, 9 tricks
      {k1NT, 3, -1, 7},    // 1NT-1 by West: East-West 6, North-South 7
      {k3NT, 2, 0, 9},     // 3NT making by South: 9, not the 7 of result + 7
      {k3NT, 1, 0, 4},     // 3NT making by East: North-South 4
      {k4S, 1, -1, 4},     // 4S-1 by East: East-West 9
      {k7NT, 0, 0, 13},    // grand slam
      {k7NT, 0, -13, 0},   // every trick lost
      {k4S, 0, 6, 13},     // a result past 13 tricks is held at 13
      {'C', 0, 0, 0},      // passed out
      {'F', 0, 0, 0},      // cancelled
      {k3NT, -1, 0, 0},    // no declarer
      {k3NT, 0, 7, 0},     // no result
  };
  for (const auto& c : cases)
    EXPECT_EQ(Tricks_NorthSouth(c.contract, c.declarer, c.result), c.ns_tricks)
        << c.contract << " " << c.declarer << " " << c.result;
}

TEST(Tricks, DifferencePoints) {
  const double expected[] = {0, 0, 0.5, 1, 2, 3, 3.5, 4, 4};
  for (int d = -4; d <= 4; ++d) EXPECT_DOUBLE_EQ(TrickDifference_Points(d), expected[d + 4]) << d;
}

TEST(Butler, DatumDropsExtremesFromFiveScores) {
  EXPECT_EQ(Butler_Datum({400, 420, 450, 600}), 467);
  EXPECT_EQ(Butler_Datum({-100, 400, 420, 450, 600}), 423);
  EXPECT_EQ(Butler_Datum({}), 0);
  EXPECT_EQ(Butler_Datum({-50, -75}), -62);  // truncated toward zero
}

TEST(Butler, ImpsAreCutToTheLimit) {
  EXPECT_EQ(Butler_IMPs(600, 467, 15), 4);
  EXPECT_EQ(Butler_IMPs(2467, 467, 15), 15);
  EXPECT_EQ(Butler_IMPs(1467, 467, 15), 14);
  EXPECT_EQ(Butler_IMPs(-1600, 467, 15), -15);
  EXPECT_EQ(Butler_IMPs(2467, 467, 24), 19);
}

TEST(TeamBoard, PointsByMethod) {
  struct Case {
    int method, d, tricks;
    double home, away;
  } cases[] = {
      {31, 30, 0, 1, 0},    {31, -30, 0, 0, 1},  {31, 10, 0, 0, 0},   {33, 720, 0, 12, 0},
      {34, -720, 0, 0, 12}, {35, 0, 0, 1, 1},    {35, 10, 0, 2, 0},   {35, -10, 0, 0, 2},
      {39, 0, 2, 3.5, 0.5}, {39, 0, -4, 0, 4},   {39, 0, 0, 2, 2},    {2, 100, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const auto got = TeamBoard_Points(c.method, c.d, c.tricks);
    EXPECT_DOUBLE_EQ(got.first, c.home) << c.method << " " << c.d;
    EXPECT_DOUBLE_EQ(got.second, c.away) << c.method << " " << c.d;
  }
}

const std::string kScale = "20=100~50;15=49.99~10;10=9.99~-9.99;5=-10~-49.99;0=-50~-100";

TEST(TeamMatch, ScoresByMethod) {
  auto v = TeamMatch_Scores(31, 23, 11, 12, kScale);
  EXPECT_DOUBLE_EQ(v.home, 23);
  EXPECT_DOUBLE_EQ(v.away, 11);
  EXPECT_DOUBLE_EQ(v.home_raw, 0);
  v = TeamMatch_Scores(33, 23, 11, 12, kScale);  // 12 IMPs over 12 boards
  EXPECT_NEAR(v.home, 13.71, 0.005);
  EXPECT_NEAR(v.away, 6.29, 0.005);
  EXPECT_DOUBLE_EQ(v.home_raw, 23);
  EXPECT_DOUBLE_EQ(v.away_raw, 11);
  v = TeamMatch_Scores(33, 11, 23, 12, kScale);
  EXPECT_NEAR(v.home, 6.29, 0.005);
  EXPECT_NEAR(v.away, 13.71, 0.005);
  v = TeamMatch_Scores(34, 23, 11, 12, kScale);  // +12 and -12 on the scale
  EXPECT_DOUBLE_EQ(v.home, 15);
  EXPECT_DOUBLE_EQ(v.away, 5);
  v = TeamMatch_Scores(35, 9, 7, 8, kScale);
  EXPECT_DOUBLE_EQ(v.home, 9);
  EXPECT_DOUBLE_EQ(v.away, 7);
}

TEST(PairTable, AveragesSumsAndConversions) {
  // 60 %, 70 % and a cancelled board adjusted to 50 %.
  auto v = PairTable_Scores(2, {{6000, 4000}, {7000, 3000}, {5000, 5000}}, 3, kScale);
  EXPECT_DOUBLE_EQ(v.home, 60);
  EXPECT_DOUBLE_EQ(v.away, 40);
  // A board that counts with 0 for both sides pulls both down...
  v = PairTable_Scores(2, {{6000, 4000}, {7000, 3000}, {0, 0}}, 3, kScale);
  EXPECT_DOUBLE_EQ(v.home, 43.33);
  EXPECT_DOUBLE_EQ(v.away, 23.33);
  // ...but a cancelled board without adjustment counts for neither side: 65 and 35.
  v = PairTable_Scores(2, {{6000, 4000}, {7000, 3000}, {0, 0, false, false}}, 3, kScale);
  EXPECT_DOUBLE_EQ(v.home, 65);
  EXPECT_DOUBLE_EQ(v.away, 35);
  // An adjustment of 60 for North-South alone: (60 + 70 + 60) / 3 = 63.33; East-West over its
  // two boards, (40 + 30) / 2 = 35.
  v = PairTable_Scores(2, {{6000, 4000}, {7000, 3000}, {6000, 0, true, false}}, 3, kScale);
  EXPECT_DOUBLE_EQ(v.home, 63.33);
  EXPECT_DOUBLE_EQ(v.away, 35);
  v = PairTable_Scores(2, {}, 3, kScale);
  EXPECT_DOUBLE_EQ(v.home, 0);
  EXPECT_DOUBLE_EQ(v.away, 0);
  // Method 3: the percents become raw scores and the scale gives the section points.
  v = PairTable_Scores(3, {{6000, 4000}, {7000, 3000}}, 2, kScale);
  EXPECT_DOUBLE_EQ(v.home_raw, 65);
  EXPECT_DOUBLE_EQ(v.away_raw, 35);
  EXPECT_DOUBLE_EQ(v.home, 20);
  EXPECT_DOUBLE_EQ(v.away, 15);
  // IMP methods sum: +5.5, +3, -1 = 7.5.
  const std::vector<PairBoardScore> imps = {{550, -550}, {300, -300}, {-100, 100}};
  v = PairTable_Scores(12, imps, 3, kScale);
  EXPECT_DOUBLE_EQ(v.home, 7.5);
  EXPECT_DOUBLE_EQ(v.away, -7.5);
  v = PairTable_Scores(13, imps, 3, kScale);
  EXPECT_DOUBLE_EQ(v.home, 10);
  EXPECT_DOUBLE_EQ(v.away, 10);
  EXPECT_DOUBLE_EQ(v.home_raw, 7.5);
  v = PairTable_Scores(17, imps, 3, kScale);  // 7.5 IMPs over 3 boards
  EXPECT_NEAR(v.home, 14.46, 0.005);
  EXPECT_NEAR(v.away, 5.54, 0.005);
  // Summed methods scale a side's sum to the boards the table was given: trick-difference
  // points 3 and 2 on two counted boards of three, 5 / 2 x 3 = 7.5; East-West's 1 and 2 over
  // all three boards (the third an adjustment of 1.5), 4.5 unscaled.
  v = PairTable_Scores(9, {{300, 100}, {200, 200}, {0, 150, false, true}}, 3, kScale);
  EXPECT_DOUBLE_EQ(v.home, 7.5);
  EXPECT_DOUBLE_EQ(v.away, 4.5);
  // Cross-IMPs: +5.5 and +3 of three boards given scale to 12.75.
  v = PairTable_Scores(12, {{550, -550}, {300, -300}, {0, 0, false, false}}, 3, kScale);
  EXPECT_DOUBLE_EQ(v.home, 12.75);
  EXPECT_DOUBLE_EQ(v.away, -12.75);
}

TEST(AdjustText, SignAndBrackets) {
  EXPECT_EQ(AdjustValue_Text(1.5, true), "(+1.5)");
  EXPECT_EQ(AdjustValue_Text(-2, true), "(-2)");
  // A 0 the director gave is shown; a side given nothing shows nothing.
  EXPECT_EQ(AdjustValue_Text(0.004, true), "(0)");
  EXPECT_EQ(AdjustValue_Text(0, true), "(0)");
  EXPECT_EQ(AdjustValue_Text(0, false), "");
  EXPECT_EQ(AdjustValue_Text(1.5, false), "");
}

}  // namespace
