#pragma once
// The scoring formulas on plain values: rounding of computed scores, tricks of a result,
// a result against the others of its board, the pair Butler datum, the points of a team
// board and the match score of a team match. The model wiring sits in board_scores and
// table_scores.
#include <string>
#include <utility>
#include <vector>

#include "core/match_types.h"

// Methods 2, 3 and 8: scores in match-point percent.
bool ScoringMethod_IsMatchPoints(int method);
// The match-point methods and trick-difference points (9): a board's scores share a fixed sum
// and a side that had nothing to be compared with has no score at all, not 0. In the IMP
// methods a board's scores sum to 0, and 0 is the average.
bool ScoringMethod_ZeroIsNotAverage(int method);

// Two decimals: sign kept, (|x| + 0.000001) x 100 + r truncated, divided by 100.
double Score_RoundTwo(double x, double r);
// A match-point percent: r = 0.4 above 50 (so a percent ending in exactly 5 at the third
// decimal rounds down on the winning side), 0.5 otherwise.
double Percent_Round(double percent);
// Both sides of a percent pair, each by Percent_Round. When the two unrounded values sum to
// 100 the side below 50 is taken as 100 minus the other, so the pair still sums to 100.00
// where the 0.4 rule has kept the winning side down (a third decimal above 5 and below 6).
std::pair<double, double> Percent_RoundPair(double ns, double ew);

// Tricks taken by North-South: contract level + 6 + result for the declaring side, the rest
// of the 13 for the other. 0 without a bid contract, declarer 0..3 and a result -13..+6.
int Tricks_NorthSouth(int contract, int declarer, int result);
// Trick-difference points of a side that took d tricks more: 4, 3.5, 3, 2, 1, 0.5, 0 for
// d >= 3, 2, 1, 0, -1, -2, <= -3.
double TrickDifference_Points(int d);

// North-South and East-West score of the raw score `own` against the other raw scores of its
// board. `board_scores` holds every raw score of the board that enters comparisons, `own`
// among them (one occurrence of it is left out); `board_max` is the board maximum N of the
// list. Match-point methods give the two rounded percents (Percent_RoundPair); methods 9,
// 11, 12, 13 and 17 the two averages per comparison rounded to two decimals; other methods
// 0 and 0. No comparison gives 0 and 0.
std::pair<double, double> Board_ScoresAgainstOthers(int own, const std::vector<int>& board_scores, int method,
                                                    int board_max);

// The raw match-point total m of a result with c comparisons scaled up to the board maximum
// N; returns (m', c'). Unchanged unless 1 <= c < N - 1.
std::pair<double, int> MatchPoints_Scaled(double m, int c, int board_max);

// Datum of the pair Butler method: the mean of the scores truncated toward zero, without the
// highest and the lowest when there are five or more; 0 for none.
int Butler_Datum(std::vector<int> scores);
// IMPs of raw score - datum on the IMP scale, cut to -limit..+limit.
int Butler_IMPs(int raw, int datum, int limit);

// Home and away points of one team board with point difference d (open room minus the
// comparison room, North-South); for method 39 the difference of North-South tricks.
std::pair<double, double> TeamBoard_Points(int method, int d, int trick_difference);

// The four values of a table: match scores and raw scores of home and away.
struct TableScoreValues {
  double home = 0;
  double away = 0;
  double home_raw = 0;
  double away_raw = 0;
};

// Match score of a team match from the two IMP (or point) totals: methods 31, 35, 39 the
// totals themselves; 33 victory points over `boards` boards; 34 section points of the two
// margins by the scale. 33 and 34 keep the totals as raw scores.
TableScoreValues TeamMatch_Scores(int method, double home, double away, int boards, const std::string& scale);

// One board of a pair table: its NS and EW board scores in hundredths, and whether each counts
// for its side (a side without a score on the board counts it for neither).
struct PairBoardScore {
  int ns = 0;
  int ew = 0;
  bool ns_counts = true;
  bool ew_counts = true;
};
// Methods whose table score adds the board scores (9, 11, 12, 13, 17) rather than averaging
// match-point percents (2, 3, 8).
bool ScoringMethod_TableSumsBoards(int method);
// A side's sum over the boards that count for it, scaled to the boards the table was given:
// the average on the counted boards times `given`; unchanged when every board counted; 0
// when none did.
double BoardSum_Scaled(double sum, int counted, int given);
// Table score of a pair or individual table from its boards; `open_results` is the number of
// open-room results of the table (the boards it was given and the board count of the VP
// scale). Each side averages (2, 3, 8) or, scaled to the boards given, sums (9, 11, 12, 13,
// 17) the boards that count for it.
TableScoreValues PairTable_Scores(int method, const std::vector<PairBoardScore>& boards, int open_results,
                                  const std::string& scale);

// A side's adjustment on a team board: "(+1.5)", "(-2)", or "(0)" for a 0 the director gave;
// "" when the side was given none (`given` false).
std::string AdjustValue_Text(double value, bool given);
