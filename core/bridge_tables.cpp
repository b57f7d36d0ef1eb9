/*
 * Turns a contract result into a signed duplicate score, a point difference into IMPs, and an IMP
 * margin into victory points. Contract_Score checks its input and derives the vulnerability from
 * the board, leaves the arithmetic to Contract_DuplicateScore, and flips the sign for an East-West
 * declarer. VP_FromIMPs limits the boards, drops the sign of the margin, and reads the curve of
 * VP_Continuous through a step that rounds to hundredths and caps at 20.
 */
#include "core/bridge_tables.h"

#include <cmath>

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/score_hundredths.h"

namespace {

int LimitBoards(int boards) { return boards < 1 ? 1 : boards > 99 ? 99 : boards; }

double RoundedCappedVP(int boards, double margin) {
  const double u = std::floor(static_cast<double>(VP_Continuous(boards, margin)) * 100 + 0.5) / 100;
  // The curve reaches 20 at the blitz margin and goes on rising beyond it, hence the cap.
  return u > 20 ? 20 : u;
}

// Total for n doubled undertricks: vulnerable -200, -500, -800; not vulnerable -100, -300, -500,
// then 300 more for each, so n = 4 gives -800.
int DoubledDown(int n, bool vulnerable) {
  if (vulnerable) return -300 * n + 100;
  if (n <= 3) return n == 1 ? -100 : n == 2 ? -300 : -500;
  return -300 * n + 400;
}

}  // namespace

int Contract_DuplicateScore(int level, int strain, char doubled, int result, bool vulnerable) {
  const int factor = doubled == Call_Redouble ? 4 : doubled == Call_Double ? 2 : 1;
  if (result < 0) {
    const int n = -result;
    if (factor == 1) return (vulnerable ? -100 : -50) * n;
    return DoubledDown(n, vulnerable) * (factor / 2);
  }
  int tricks;
  if (strain == Suit_Clubs || strain == Suit_Diamonds) tricks = 20 * level;
  else if (strain == Suit_Hearts || strain == Suit_Spades) tricks = 30 * level;
  else tricks = 30 * level + 10;
  tricks *= factor;

  int bonus;
  // Game is judged on the trick points after doubling. Two spades doubled, not vulnerable, with
  // one overtrick: 60 * 2 = 120 earns 300, plus 50 and 100, in all 570.
  if (tricks < 100) bonus = 50;
  else if (level == 6) bonus = vulnerable ? 1250 : 800;
  else if (level == 7) bonus = vulnerable ? 2000 : 1300;
  else bonus = vulnerable ? 500 : 300;

  const int insult = factor == 4 ? 100 : factor == 2 ? 50 : 0;
  int overtrick;
  if (factor == 1) overtrick = (strain == Suit_Clubs || strain == Suit_Diamonds) ? 20 : 30;
  else overtrick = (vulnerable ? 200 : 100) * (factor / 2);
  return tricks + bonus + insult + result * overtrick;
}

int Contract_Score(char contract, char doubled, int declarer, int result, int board, int game_type) {
  if (!Call_IsBid(contract)) return 0;
  if (!Seat_IsValid(declarer) || result < -13 || result > 6) return 0;
  const bool vulnerable = Vul_SeatIsVulnerable(Vul_OfBoard(board, game_type), declarer);
  if (GameType_IgnoresDoubles(game_type)) doubled = 0;
  const int score = Contract_DuplicateScore(Call_Level(contract), Call_Strain(contract), doubled, result, vulnerable);
  return Seat_IsNorthSouth(declarer) ? score : -score;
}

int IMP_FromPoints(int points) {
  static const int kSteps[24] = {20,  50,  90,  130,  170,  220,  270,  320,  370,  430,  500,  600,
                                 750, 900, 1100, 1300, 1500, 1750, 2000, 2250, 2500, 3000, 3500, 4000};
  // Widened before negation, since the lowest int has no positive counterpart in int. Each step is
  // the lowest difference for its IMP: 45 gives 1, 50 gives 2.
  const long long d = points < 0 ? -static_cast<long long>(points) : points;
  int imps = 0;
  while (imps < 24 && d >= kSteps[imps]) ++imps;
  return points < 0 ? -imps : imps;
}

std::string IMP_RangeText(int imps) {
  static const char* const kTexts[24] = {
      "0 - 10",      "20 - 40",      "50 - 80",     "90 - 120",    "130 - 160",   "170 - 210",  "220 - 260",
      "270 - 310",   "320 - 360",   "370 - 420",   "430 - 490",   "500 - 590",   "600 - 740",  "750 - 890",
      "900 - 1090",  "1100 - 1290", "1300 - 1490", "1500 - 1740", "1750 - 1990", "2000 - 2240",
      "2250 - 2490", "2500 - 2990", "3000 - 3490", "3500 - 3990"};
  if (imps == 24) return Scale_LastBandText(4000);
  return imps >= 0 && imps < 24 ? kTexts[imps] : "error";
}

std::string Scale_LastBandText(int from) { return std::to_string(from) + "+"; }

float VP_Continuous(int boards, double margin) {
  if (Score_ToHundredths(margin) == 0) return 10.0f;
  const float tau = static_cast<float>(std::sqrt(5.0)) - 2.0f;
  const float blitz = 15.0f * static_cast<float>(std::sqrt(static_cast<double>(boards)));
  const float m = static_cast<float>(margin);
  return 10.0f + 10.0f * (1.0f - std::pow(tau, m / blitz)) / (1.0f - tau);
}

std::pair<double, double> VP_FromIMPs(int boards, double margin) {
  const int n = LimitBoards(boards);
  const double m = std::fabs(margin);
  double u = RoundedCappedVP(n, m);
  const ScoreHundredths h = Score_ToHundredths(m);
  if (h % 100 == 0 && h >= 200) {
    const double a = RoundedCappedVP(n, m - 1);
    const double b = RoundedCappedVP(n, m + 1);
    // For whole margins from 2 up, u gains 0.01 when the step to the next margin is larger than
    // the step from the previous one, which evens out rounding on a curve whose steps should
    // shrink. The 0.01 inside trunc absorbs floating-point error.
    if (std::trunc((b - u) * 1000 + 0.01) > std::trunc((u - a) * 1000 + 0.01)) u += static_cast<double>(0.01f);
  }
  const double v = 20 - u + static_cast<double>(0.00001f);
  // A margin of zero takes the second branch; both values are then about 10.
  return margin > 0 ? std::make_pair(u, v) : std::make_pair(v, u);
}

int VP_BlitzMargin(int boards) {
  const double x = 15 * std::sqrt(static_cast<double>(LimitBoards(boards)));
  const double whole = std::trunc(x);
  const int t = static_cast<int>(whole);
  // A fractional blitz margin is rounded up: 16 boards give exactly 60, 20 boards give 67.08 and
  // so 68.
  return Score_ToHundredths(x) == Score_ToHundredths(whole) ? t : t + 1;
}
