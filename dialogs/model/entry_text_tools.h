#pragma once
// Text operations behind the entry-list dialogs: number replacement pairs, the snake-order
// export, the find-player name list, the round-name length rule and the match-file info.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/typed_number.h"

// Pairs "old>new", one a line, read by the typed pairing reader (full-width forms too, blanks
// around the numbers), empty lines skipped. Nullopt, with the line in `bad_line`, when a line is
// not two whole numbers around ">", names 0 (no entry has it) or repeats an old number of a
// line above: no line typed is left out.
TypedAnswer<std::map<int, int>> SignupReplace_ReadPairs(const std::string& text, std::string& bad_line);
// One line "old>new\r\n" a pair in ascending old number.
std::string SignupReplace_WritePairs(const std::map<int, int>& pairs);
// What the pairs break first, in ascending old number: what the replacements take, naming the
// new number at fault (in `language`), for the refusal of the box that holds them; empty when
// every pair may be applied. `existing` holds the entry numbers of the section.
std::string SignupReplace_CheckPairs(const std::map<int, int>& pairs, const std::set<int>& existing, int language);

// Non-empty names once each, in the order of their legacy code-page bytes.
std::vector<std::string> PlayerNames_Sorted(const std::vector<std::string>& names);

// Round names are stored in at most 12 bytes of the legacy code page.
inline constexpr int kRoundName_MaxBytes = 12;
bool RoundName_Fits(const std::string& name);

// "Creator: …\r\nCreated with version: …\r\nCreated: …\r\n\r\n<path>\r\n" in the language; a line
// whose value is not set is left out. The path stays whole: the box wraps it.
std::string MatchFileInfo_Text(const std::string& creator, const std::string& version, const std::string& time_text,
                               const std::string& path, int language);
