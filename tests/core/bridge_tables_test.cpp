#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/bridge_auction.h"
#include "core/bridge_tables.h"

namespace {

// Duplicate scoring written trick by trick from the laws, independent of the table form.
int ReferenceScore(int level, int strain, int doubling /*0,1,2*/, int result, bool vul) {
  const int mult = doubling == 0 ? 1 : doubling == 1 ? 2 : 4;
  if (result < 0) {
    int total = 0;
    for (int k = 1; k <= -result; ++k) {
      int each;
      if (doubling == 0) each = vul ? 100 : 50;
      else if (vul) each = k == 1 ? 200 : 300;
      else each = k == 1 ? 100 : k <= 3 ? 200 : 300;
      if (doubling == 2) each *= 2;
      total -= each;
    }
    return total;
  }
  int contracted = 0;
  for (int trick = 1; trick <= level; ++trick) {
    int value = strain <= 1 ? 20 : 30;
    if (strain == 4 && trick == 1) value = 40;
    contracted += value * mult;
  }
  int score = contracted;
  score += contracted >= 100 ? (vul ? 500 : 300) : 50;
  if (level == 6) score += vul ? 750 : 500;
  if (level == 7) score += vul ? 1500 : 1000;
  if (doubling == 1) score += 50;
  if (doubling == 2) score += 100;
  for (int k = 0; k < result; ++k) {
    if (doubling == 0) score += strain <= 1 ? 20 : 30;
    else score += (vul ? 200 : 100) * (doubling == 2 ? 2 : 1);
  }
  return score;
}

const char kMarkers[3] = {0, 'D', 'E'};
char Contract(int level, int strain) { return static_cast<char>(32 + (level - 1) * 5 + strain); }

// Boards 1..16 under the standard cycle: none, NS, EW, both, ...
const int kVul16[16] = {0, 1, 2, 3, 1, 2, 3, 0, 2, 3, 0, 1, 3, 0, 1, 2};

bool DeclarerVul(int vul, int seat) {
  return vul == 3 || (vul == 1 && seat % 2 == 0) || (vul == 2 && seat % 2 == 1);
}

}  // namespace

TEST(BridgeTables, DuplicateScoreMatchesLawsForEveryContract) {
  int compared = 0;
  for (int level = 1; level <= 7; ++level)
    for (int strain = 0; strain <= 4; ++strain)
      for (int d = 0; d < 3; ++d)
        for (int vul = 0; vul < 2; ++vul)
          for (int result = -(level + 6); result <= 7 - level; ++result) {
            EXPECT_EQ(Contract_DuplicateScore(level, strain, kMarkers[d], result, vul == 1),
                      ReferenceScore(level, strain, d, result, vul == 1))
                << level << "/" << strain << " dbl " << d << " vul " << vul << " result " << result;
            ++compared;
          }
  EXPECT_EQ(compared, 7 * 5 * 3 * 2 * 14);
}

TEST(BridgeTables, ContractScoreKnownValues) {
  EXPECT_EQ(Contract_Score(50, 0, 0, 0, 1, 0), 420);   // 4S N, none vul
  EXPECT_EQ(Contract_Score(50, 0, 1, 0, 1, 0), -420);  // by East
  EXPECT_EQ(Contract_Score(46, 'D', 0, -3, 2, 0), -800);  // 3NT X down 3, NS vul
  EXPECT_EQ(Contract_Score(66, 'E', 2, 0, 4, 0), 2980);   // 7NT XX making, both vul
  EXPECT_EQ(Contract_Score(46, 0, 0, 1, 4, 0), 630);
  EXPECT_EQ(Contract_Score(36, 'D', 0, 0, 1, 0), 180);
  EXPECT_EQ(Contract_Score(37, 'D', 0, 0, 1, 0), 180);
  EXPECT_EQ(Contract_Score(32, 'E', 0, 0, 1, 0), 230);
  EXPECT_EQ(Contract_Score(59, 0, 0, 0, 1, 0), 980);
  EXPECT_EQ(Contract_Score(66, 0, 0, 0, 4, 0), 2220);
  EXPECT_EQ(Contract_Score(50, 'D', 0, -4, 1, 0), -800);
  EXPECT_EQ(Contract_Score(50, 'E', 0, -4, 4, 0), -2200);
  EXPECT_EQ(Contract_Score(50, 0, 0, -3, 4, 0), -300);
}

TEST(BridgeTables, ContractScoreFollowsBoardAndGameType) {
  for (int board = 1; board <= 32; ++board)
    for (int game_type : {0, 1, 2, 7})
      for (int seat = 0; seat < 4; ++seat)
        for (int d = 0; d < 3; ++d)
          for (int result : {-5, -1, 0, 2}) {
            const int level = 3, strain = (board + seat) % 5;
            int vul = kVul16[(board - 1) % 16];
            if (game_type == 1) vul = (const int[4]){3, 0, 2, 1}[board % 4];
            if (game_type == 2 || game_type == 7) vul = 0;
            const int dbl = game_type == 2 ? 0 : d;
            int expected = ReferenceScore(level, strain, dbl, result, DeclarerVul(vul, seat));
            if (seat % 2 == 1) expected = -expected;
            EXPECT_EQ(Contract_Score(Contract(level, strain), kMarkers[d], seat, result, board, game_type), expected)
                << "board " << board << " type " << game_type << " seat " << seat << " dbl " << d;
          }
}

TEST(BridgeTables, ContractScoreWithoutResultIsZero) {
  EXPECT_EQ(Contract_Score(50, 0, 0, 7, 1, 0), 0);
  EXPECT_EQ(Contract_Score(50, 0, 0, -14, 1, 0), 0);
  EXPECT_EQ(Contract_Score(50, 0, -1, 0, 1, 0), 0);
  EXPECT_EQ(Contract_Score(50, 0, 4, 0, 1, 0), 0);
  for (char c : {char(0), 'C', 'F', 'G'}) EXPECT_EQ(Contract_Score(c, 0, 0, 0, 1, 0), 0);
  // Mini bridge: doubled scores as undoubled, without the insult.
  EXPECT_EQ(Contract_Score(50, 'D', 0, 0, 7, 2), 420);
  EXPECT_EQ(Contract_Score(50, 'E', 0, -2, 7, 2), -100);
}

TEST(BridgeTables, ImpScaleAtEveryBoundary) {
  const int steps[24] = {20,  50,  90,  130,  170,  220,  270,  320,  370,  430,  500,  600,
                         750, 900, 1100, 1300, 1500, 1750, 2000, 2250, 2500, 3000, 3500, 4000};
  EXPECT_EQ(IMP_FromPoints(0), 0);
  for (int k = 0; k < 24; ++k) {
    EXPECT_EQ(IMP_FromPoints(steps[k] - 10), k) << steps[k];
    EXPECT_EQ(IMP_FromPoints(steps[k] - 1), k) << steps[k];
    EXPECT_EQ(IMP_FromPoints(steps[k]), k + 1) << steps[k];
    EXPECT_EQ(IMP_FromPoints(-steps[k]), -(k + 1)) << steps[k];
    EXPECT_EQ(IMP_FromPoints(-(steps[k] - 1)), -k) << steps[k];
  }
  EXPECT_EQ(IMP_FromPoints(10), 0);
  EXPECT_EQ(IMP_FromPoints(40), 1);
  EXPECT_EQ(IMP_FromPoints(-430), -10);
  EXPECT_EQ(IMP_FromPoints(1740), 17);
  EXPECT_EQ(IMP_FromPoints(5000), 24);
  EXPECT_EQ(IMP_FromPoints(-2147483647 - 1), -24);
}

TEST(BridgeTables, ImpRangeTexts) {
  EXPECT_EQ(IMP_RangeText(0), "0 - 10");
  EXPECT_EQ(IMP_RangeText(1), "20 - 40");
  EXPECT_EQ(IMP_RangeText(23), "3500 - 3990");
  EXPECT_EQ(IMP_RangeText(24), "4000+");  // open-ended, as a person writes a scale's last band
  EXPECT_EQ(IMP_RangeText(25), "error");
  EXPECT_EQ(IMP_RangeText(-1), "error");
}

TEST(BridgeTables, BlitzMargin) {
  EXPECT_EQ(VP_BlitzMargin(16), 60);
  EXPECT_EQ(VP_BlitzMargin(10), 48);
  EXPECT_EQ(VP_BlitzMargin(9), 45);
  EXPECT_EQ(VP_BlitzMargin(0), 15);
  EXPECT_EQ(VP_BlitzMargin(150), VP_BlitzMargin(99));
}

TEST(BridgeTables, VictoryPointsOfZeroAndSignedMargins) {
  auto zero = VP_FromIMPs(16, 0);
  EXPECT_DOUBLE_EQ(zero.first, 10 + static_cast<double>(0.00001f));
  EXPECT_DOUBLE_EQ(zero.second, 10);
  auto win = VP_FromIMPs(16, 1);
  EXPECT_NEAR(win.first, 10.31, 1e-9);
  auto lose = VP_FromIMPs(16, -1);
  EXPECT_DOUBLE_EQ(lose.first, win.second);
  EXPECT_DOUBLE_EQ(lose.second, win.first);
  auto blitz = VP_FromIMPs(16, 75);
  EXPECT_DOUBLE_EQ(blitz.first, 20);
  EXPECT_DOUBLE_EQ(blitz.second, static_cast<double>(0.00001f));
  EXPECT_EQ(VP_FromIMPs(0, 7), VP_FromIMPs(1, 7));
  EXPECT_EQ(VP_FromIMPs(150, 7), VP_FromIMPs(99, 7));
}

// Values printed in the WBF 2013 VP scales; the loser gets the rest of 20.
TEST(BridgeTables, VictoryPointsMatchThePublishedWbfTable) {
  struct Case {
    int boards;
    int margin;
    long hundredths;
  };
  const Case cases[] = {
      {20, 0, 1000},  {20, 1, 1028},  {20, 7, 1183},  {20, 15, 1361},
      {20, 30, 1623}, {20, 57, 1925}, {20, 58, 1933}, {20, 67, 1999},
      {20, 68, 2000}, {16, 14, 1375}, {16, 20, 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.boards) + " boards, margin " + std::to_string(c.margin));
    const auto won = VP_FromIMPs(c.boards, c.margin);
    EXPECT_EQ(std::lround(won.first * 100), c.hundredths);
    EXPECT_EQ(std::lround(won.second * 100), 2000 - c.hundredths);
    const auto lost = VP_FromIMPs(c.boards, -c.margin);
    EXPECT_EQ(std::lround(lost.first * 100), 2000 - c.hundredths);
    EXPECT_EQ(std::lround(lost.second * 100), c.hundredths);
  }
}

// The convexity step on each side of its conditions: u, a and b are the continuous VP of the
// margin, of the margin - 1 and of the margin + 1, each rounded to hundredths (B = 15 x sqrt N);
// a whole margin of 2 or more gains 0.01 when b - u is more than u - a.
TEST(BridgeTables, VictoryPointsConvexityStepFromMarginTwo) {
  struct Case {
    int boards;
    double margin;
    long hundredths;
  } cases[] = {
      // 34 boards, B = 87.46: 10.21428 -> u 10.21, a 10.00, b 10.42506 -> 10.43; b - u = 0.22 is
      // more than u - a = 0.21, but a margin of 1 takes no step: 10.21.
      {34, 1, 1021},
      // 34 boards, margin 3: u 10.63239 -> 10.63, a 10.43, b 10.83632 -> 10.84; 0.21 > 0.20: 10.64.
      {34, 3, 1064},
      // 44 boards, B = 99.50, margin 2 (the smallest that steps): u 10.37439 -> 10.37, a 10.18856
      // -> 10.19, b 10.55756 -> 10.56; 0.19 > 0.18: 10.38.
      {44, 2, 1038},
      // 44 boards, margin 3: u 10.56, a 10.37, b 10.73808 -> 10.74; 0.18 is not more than 0.19: 10.56.
      {44, 3, 1056},
      // A fraction takes no step: 32 boards, 4.5 IMPs: u 10.96478 -> 10.96, a (3.5) 10.75673 ->
      // 10.76, b (5.5) 11.16933 -> 11.17; 0.21 > 0.20 would step a whole margin, 4.5 stays 10.96.
      {32, 4.5, 1096},
  };
  for (const Case& c : cases) {
    const auto won = VP_FromIMPs(c.boards, c.margin);
    EXPECT_EQ(std::lround(won.first * 100), c.hundredths) << c.boards << " boards, margin " << c.margin;
    const auto lost = VP_FromIMPs(c.boards, -c.margin);
    EXPECT_EQ(std::lround(lost.second * 100), c.hundredths) << c.boards << " boards, margin -" << c.margin;
  }
  // 99 boards is the largest scale: 15 x sqrt 99 = 149.25 gives a sheet margin of 150 (98 boards
  // would give 15 x sqrt 98 = 148.49, 149).
  EXPECT_EQ(VP_BlitzMargin(99), 150);
  EXPECT_EQ(VP_BlitzMargin(98), 149);
  EXPECT_EQ(VP_BlitzMargin(100), 150);
}

TEST(BridgeTables, VictoryPointsForEveryBoardCount) {
  const double tail = static_cast<double>(0.00001f);
  for (int n = 1; n <= 99; ++n) {
    const int blitz = VP_BlitzMargin(n);
    double previous = 10;
    for (int tenths = 0; tenths <= (blitz + 5) * 10; ++tenths) {
      const double m = tenths / 10.0;
      const auto vp = VP_FromIMPs(n, m);
      const double u = m > 0 ? vp.first : vp.second;
      // The two sides always share 20 VP (plus the tie-break hair of the side not ahead).
      EXPECT_NEAR(vp.first + vp.second, 20 + tail, 1e-9) << n << " " << m;
      // Whole margins never earn less than smaller ones. (A fraction just above a whole
      // margin may sit one hundredth below it: whole margins get the table's convexity step.)
      if (tenths % 10 == 0) {
        EXPECT_GE(u, previous) << n << " " << m;
        previous = u;
      }
      EXPECT_LE(u, 20.0) << n << " " << m;
      EXPECT_NEAR(u * 100, std::round(u * 100), 1e-4) << n << " " << m;  // two decimals
      const auto neg = VP_FromIMPs(n, -m);
      if (m > 0) {
        EXPECT_EQ(neg.first, vp.second);
        EXPECT_EQ(neg.second, vp.first);
      }
    }
    EXPECT_DOUBLE_EQ(VP_FromIMPs(n, blitz).first, 20) << n;
  }
}
