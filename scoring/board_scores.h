#pragma once
// Board scores of pair and individual events: every result of a list gets its raw
// North-South score and, board by board, the two sides' scores in the field's method with
// the director's adjustments added. Runs under the caller's match mutex.
#include <utility>
#include <vector>

class BridgeScoreSetting_kk;
class HistoryOne_newkk;
class MatchLock;

// Complete and not cancelled: the results that enter comparisons.
bool Result_EntersComparison(const HistoryOne_newkk& result);
// The result's board score counts for the side (0 North-South, 1 East-West): the result is
// complete (or cancelled) and the side has a score on it.
bool Result_CountsForSide(const HistoryOne_newkk& result, int side);
// North-South duplicate score of a result with a contract and a result (0 for the others);
// in methods 8 and 9 the tricks North-South took.
int Result_RawScore(const HistoryOne_newkk& result, int method, int game_type);

// Scores every board of the list whose results include one at a seated table.
void Calc_BoardsOfList(const MatchLock& held, const std::vector<HistoryOne_newkk*>& list, int match_type, int method,
                       int game_type, const BridgeScoreSetting_kk& settings);
// Raw score, NS board score and EW board score of every result of one board; `board_max` is
// the board maximum N of the list.
void Calc_OneBoard(const MatchLock& held, const std::vector<HistoryOne_newkk*>& results, int method, int game_type,
                   const BridgeScoreSetting_kk& settings, int board_max);
// NS and EW score of one result against the others of its board, before adjustment; the raw
// scores must be set. 0 and 0 for a result that does not enter comparisons.
std::pair<double, double> Calc_ResultAgainstOthers(const HistoryOne_newkk& result,
                                                   const std::vector<HistoryOne_newkk*>& board, int method,
                                                   int board_max);
