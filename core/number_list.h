#pragma once
// Reads number-list texts such as 1~5,7;9 (ranges with "~", items separated by "," or ";",
// full-width forms accepted) into a list of ints.
#include <string>
#include <vector>

// The most numbers one text may expand to; a typed or stored range beyond it is refused
// rather than expanded, so no text can hang the program or exhaust memory.
inline constexpr int NumberList_MaxCount = 100000;

// Fills `list` (emptied first) in text order. A range a~b counts down when b < a; a missing
// or unreadable number reads as 0 (5~ gives 5..0). With `skip_repeats` a value already in
// the list is not added again. Returns false, with the list left empty, when the text
// would expand to more than NumberList_MaxCount numbers; otherwise true.
[[nodiscard]] bool Text_ParseNumberList(std::vector<int>& list, std::string text, bool skip_repeats);
