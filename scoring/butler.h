#pragma once
// Butler tables of team fields: every board result of a round against the datum of that
// board over both rooms of every table, the Butler IMPs per table and per player, and the
// players' Butler ranking, kept in the section's Calc_butler_datum (model/butler_data.h).
#include <vector>

#include "model/butler_data.h"

class GroupOne_kk;
class HistoryOne_newkk;
class MatchLock;
class RSnum_kk;
class TableOne_kk;

// Three decimals kept as thousandths: sign kept, (|x| + 0.000001) x 1000 + 0.5 truncated.
int Thousandths_Round(double x);

// Match types and scoring methods for which the field recompute builds Butler tables.
bool Butler_Applies(int match_type, int scoring_method);

// Calc_butler_datum::BoardButler: the datum of one board's results and one record per
// complete, not cancelled result.
std::vector<Calc_butler_datum::ButlerIMP_oneHistory> Calc_butler_datum_BoardButler(
    const std::vector<const HistoryOne_newkk*>& results);
// Calc_butler_datum::BuildRoundRecord: the table map and Butler IMP lists of one round record
// from its tables (type 59: both tables of each match are in the list).
void Calc_butler_datum_BuildRoundRecord(const std::vector<TableOne_kk*>& tables, int match_type,
                                        const RSnum_kk& number, Calc_butler_datum::RoundRecord& record);

// GroupOne_kk::CalcButlerDatum: rebuilds the section's Butler records, then its player list.
void GroupOne_CalcButlerDatum(const MatchLock& held, GroupOne_kk& group, int match_type);
// GroupOne_kk::CalcPlayerButler: rebuilds the player list from the Butler records.
void GroupOne_CalcPlayerButler(const MatchLock& held, GroupOne_kk& group);
