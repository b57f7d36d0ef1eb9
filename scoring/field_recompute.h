#pragma once
// The one entry of the scoring engine: the main match window calls it, with the match mutex
// held, whenever results, tables, entries or scoring settings change.
class FieldList_kk;
class TableOne_kk;

// Recomputes every field of the match (with `group_id` above 0 only the fields holding that
// section): board, table and match scores, then, unless a single table is given, the entry
// totals up to `round_limit` (round x 10 + session; 0 or less for all), and the ranks. With
// the low byte of `butler_flag` set, team fields scored by IMPs, VPs or IMP section points
// also rebuild the Butler tables of every section.
void RecalcFields(FieldList_kk& match, int butler_flag, int round_limit, TableOne_kk* table, int group_id);
