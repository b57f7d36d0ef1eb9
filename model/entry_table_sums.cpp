#include "model/entry_table_sums.h"

#include "model/signup_one.h"

// The tables do not carry seats, penalties or scores yet; until they do nothing is charged.
long long TablePenalties_ofEntry(const SignupOne_kk&, int) { return 0; }

long long MatchScores_against(const SignupOne_kk&, const std::vector<int>&) { return 0; }
