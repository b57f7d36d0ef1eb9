#pragma once
// Board-group texts: the boards of a section's rounds as groups separated by ";", each group
// a number list such as 1~4 or 1,5,9. Movement entries name a group by its number (from 1).
// The text is stored as typed; every operation here works on a normalised copy.
#include <string>
#include <vector>

// Full-width semicolon, comma and hyphen-minus become ASCII; blanks and tabs are removed.
std::string BoardGroupText_Normalize(const std::string& text);

// Group i of n groups of m boards: consecutive boards ((i - 1) * m + 1 ~ i * m), or
// interleaved (i, i + n, i + 2n, ...). The empty text when i <= 0 or m <= 0.
std::string BoardGroupText_Group(int group, int group_count, int boards_per_group,
                                 bool interleaved);

// Groups 1 .. n joined with ";"; the empty text when n < 1.
std::string BoardGroupText_Build(int group_count, int boards_per_group, bool interleaved);

// Number of groups, at least 1 (empty middle groups count, a trailing ";" opens none).
int BoardGroupText_Count(const std::string& text);

// Group k (from 1), or the empty text when there is no such group.
std::string BoardGroupText_Nth(const std::string& text, int group);

// Two entry-number lists in one text: `first` is the list before the first ";", `second` the
// list after it, each read as a number list with repeats skipped. Positive template
// placeholders take their numbers from `first` (home or N-S), negative ones from `second`;
// a text without ";" fills `first` only. A full-width ";" divides too. Both lists are empty
// when either part would expand beyond the number-list bound.
struct NumberListPair {
  std::vector<int> first;
  std::vector<int> second;
};
NumberListPair NumberListPair_Split(const std::string& text);
