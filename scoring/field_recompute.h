#pragma once
// The one entry of the scoring engine: the main match window calls it, with the match mutex
// held, whenever results, tables, entries or scoring settings change.
#include <string>

class BridgeScoreSetting_kk;
class FieldList_kk;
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
