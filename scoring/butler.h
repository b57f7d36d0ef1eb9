#pragma once
// Butler tables of team fields: every board result of a round against the datum of that
// board over both rooms of every table, the Butler IMPs per table and per player, and the
// players' Butler ranking. The operations are declared with the section (model/section.h)
// and with Calc_butler_datum (model/scoring_calls.h).

// Three decimals kept as thousandths: sign kept, (|x| + 0.000001) x 1000 + 0.5 truncated.
int Thousandths_Round(double x);

// Match types and scoring methods for which the field recompute builds Butler tables.
bool Butler_Applies(int match_type, int scoring_method);
