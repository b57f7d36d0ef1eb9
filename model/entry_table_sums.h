#pragma once
// What an entry gathers from the tables of its section: the penalties charged to it and
// the match scores it made against given opponents.
#include <vector>

class SignupOne_kk;

// Sum of minus the absolute table penalties ("M" as entry "a", "N" as entry "b") over the
// tables of every session of the entry's section whose code is not above `round_key`;
// a round key of 0 or below takes all sessions.
long long TablePenalties_ofEntry(const SignupOne_kk& entry, int round_key);

// Sum of the entry's match scores against each opponent, counting for each opponent only
// the latest session (highest code) in which the two met at a table of the entry's section.
long long MatchScores_against(const SignupOne_kk& entry, const std::vector<int>& opponents);
