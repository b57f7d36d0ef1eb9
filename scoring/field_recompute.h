#pragma once
// The one entry of the scoring engine: the main match window calls it, with the match mutex
// held, whenever results, tables, entries or scoring settings change.
#include <string>

class BridgeScoreSetting_kk;
class FieldList_kk;
class HistoryOne_newkk;
class FieldOne_kk;
class MatchLock;
class RSnum_kk;
class TableOne_kk;

// Recomputes every field of the match (with `group_id` above 0 only the fields holding that
// section): board, table and match scores, then, unless a single table is given, the entry
// totals up to `round_limit` (round x 10 + session; 0 or less for all), and the ranks. With
// the low byte of `butler_flag` set, team fields scored by IMPs, VPs or IMP section points
// also rebuild the Butler tables of every section.
void RecalcFields(const MatchLock& held, FieldList_kk& match, int butler_flag, int round_limit, TableOne_kk* table,
                  int group_id);

// FieldOne_kk::Calculate: recomputes one field's board, table and match scores, then, unless
// a single table is given, the entry totals up to `round_limit` and the ranks.
void FieldOne_Calculate(const MatchLock& held, FieldOne_kk& field, const BridgeScoreSetting_kk& settings,
                        int round_limit, TableOne_kk* table, int group_id);

// FieldOne_kk::FindTable: the table of a section at which entry A (or B when A is 0) sits in
// that round and session; for match type 59 where A and B meet in any session.
TableOne_kk* FieldOne_FindTable(const FieldOne_kk& field, const std::string& group_name, const RSnum_kk& number,
                                int a, int b);

// What the board of a result scores for its North-South (0) and East-West (1) side, in hundredths
// of the field's board unit (a percentage, IMPs...): the whole score with the adjustments added,
// and the part of it that is the side's adjustments (in a team match those of both rooms: the
// side's team is North-South in one room and East-West in the other); `counts` false for a side
// that counts for neither (nothing to compare with); `compared` false where the result itself had
// nothing to be compared with, so that a side's score is its adjustment alone.
struct BoardSides_Score {
  bool counts[2] = {false, false};
  bool compared[2] = {false, false};
  int score[2] = {0, 0};
  int adjust[2] = {0, 0};
  bool adjusted[2] = {false, false};
};

// The board's scores once the side's adjustment on `result` is `adjust` (its stored text, empty for
// none): the field is recomputed with it, read, and recomputed again with the adjustment it had,
// so the figures are the recompute's own in every method, and the match's scores are as they were
// when it returns. Under the caller's lock, which it never lets go.
BoardSides_Score Board_ScoresWithAdjust(const MatchLock& held, FieldList_kk& match, HistoryOne_newkk& result, int side,
                                        const std::string& adjust);
