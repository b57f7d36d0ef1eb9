#pragma once
// Entry totals and ranking: bye scores, the sums of every entry over the rounds of its
// section, and the ranks of a section or of a whole field. The operations of the sections,
// fields and entries themselves are declared with those classes in model/.
#include <vector>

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
void SignupVector_Rank(std::vector<SignupOne_kk*>& list, int match_type, int scoring_method, bool tie_break,
                       int start_rank);
