#pragma once
// Scores held as integer hundredths (12.5 is 1250) so that sums and ties are exact and every
// score prints the same way; number-range texts (1~5,7,9) and the small int-list operations
// of the scoring engine.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

using ScoreHundredths = int32_t;

// Half away from zero, after adding 0.000001 to the magnitude so that values stored
// slightly below their decimal form (0.285) round as that form does. Non-finite and
// out-of-range values are held at the int32 limits (NaN gives 0).
ScoreHundredths Score_ToHundredths(double x);
// True for a plain decimal number: blanks around it, an optional sign, digits, and an
// optional point with more digits (at least one digit in all, at most 12).
bool Text_IsDecimal(const std::string& text);

// The sum, or nullopt when it lies beyond what a score holds (the int32 range): arithmetic
// on stored scores refuses such a result rather than wrapping or capping it.
std::optional<ScoreHundredths> Hundredths_Add(ScoreHundredths a, ScoreHundredths b);

// "-", integer part, "." and two fraction digits; `trim` drops trailing fraction zeros (and
// the point); 0 gives "0" with `zero_digit` and the empty text without.
std::string Hundredths_ToText(int64_t hundredths, bool trim, bool zero_digit);
std::string Score_ToText(double x, bool zero_digit);
// Three fraction digits, trailing zeros always dropped; 0 gives "0".
std::string Thousandths_ToText(int thousandths);

// NumberRangeText of the list in its order: runs that go up by one are written first~last.
std::string IntList_ToRangeText(const std::vector<int>& list);
// The same, but runs may also go down by one (5,4,3 gives 5~3). Empties the list.
std::string IntList_ToRangeText2(std::vector<int>& list);
// Values 0 and above ascending, then negative ones descending (closed-room tables).
std::string IntList_ToSortedRangeText(const std::vector<int>& list);
// The values joined by ", ".
std::string IntList_ToCommaText(const std::vector<int>& list);

// Removes every element that equals a value of `other`; the rest keeps its order.
void IntList_RemoveValues(std::vector<int>& list, const std::vector<int>& other);
// The mean truncated toward zero; with 5 or more values the list is sorted and loses its
// highest and lowest value first (the caller sees this). 0 for an empty list.
int IntList_AverageWithoutExtremes(std::vector<int>& list);
