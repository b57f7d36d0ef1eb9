#pragma once
// Entry totals and ranking: bye scores, the sums of every entry over the rounds of its
// section, and the ranks of a section or of a whole field.
#include <map>
#include <vector>

class FieldOne_kk;
class GroupOne_kk;
class MatchLock;
class SignupOne_kk;
class TableOne_kk;

// Hundredths divided by a count, rounded to hundredths; 0 for a count of 0 or less.
int Hundredths_Divide(long long hundredths, int count);
// The IMP quotient of the team VP and section-point methods, in hundredths, from IMPs for
// and against in hundredths: for / against, or for + 300 when nothing stands against.
// Nothing for and nothing against keeps the IMPs against (`imps_against`).
int IMP_Quotient(int imps_for, int imps_against);

// Ranks every entry of the list from `start_rank` (1 when 0 or less). North-South and
// East-West pairs of a Mitchell movement (positive and other numbers) are ranked apart.
void SignupVector_Rank(const MatchLock& held, std::vector<SignupOne_kk*>& list, int match_type, int scoring_method,
                       bool tie_break, int start_rank);

// GroupOne_kk::Calc_Byes: scores of the entries at incomplete tables, by the bye settings of
// the field.
void GroupOne_Calc_Byes(const MatchLock& held, GroupOne_kk& group, int match_type, int scoring_method, int bye_score,
                        int bye_second);
// GroupOne_kk::Average_OtherRounds: the entry's mean match score (value 0) or raw score
// (value 1) over its complete tables, one per round, in hundredths; 0 without any.
int GroupOne_Average_OtherRounds(const GroupOne_kk& group, int entry, int match_type, int value);
// GroupOne_kk::Calc_Totals: totals and counters of every entry over the rounds up to the
// limit (round x 10 + session; 0 or less for all).
void GroupOne_Calc_Totals(const MatchLock& held, GroupOne_kk& group, int bye_score, int bye_second, int round_limit);

// SignupOne_kk::RankAmong: the entry's rank among the sorted list (the entries with a preset
// rank are skipped and their ranks then stepped over, using up `preset_counts`: absolute
// preset rank to the number of entries holding it).
int SignupOne_RankAmong(const SignupOne_kk& entry, const std::vector<SignupOne_kk*>& sorted,
                        std::map<int, int> preset_counts, int scoring_method, bool tie_break, int start_rank);

// FieldOne_kk::Calc_Ranking: ranks the entries of every section, or of the whole field
// across the field.
void FieldOne_Calc_Ranking(const MatchLock& held, FieldOne_kk& field, bool tie_break);
