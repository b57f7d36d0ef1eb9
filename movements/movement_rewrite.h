#pragma once
// Rewriting of movement texts: template placeholders to entry numbers, board groups per
// round, renumbered entries, and column alignment for display. Every operation normalises the
// text first and rebuilds it entry by entry; every line is rewritten alike.
#include <string>

// A and B equal to `old_number` become `new_number` (for match types 71 and 73 also C and D).
// Lines are separated by LF.
std::string MovementText_ReplaceEntryNumber(const std::string& text, int old_number,
                                            int new_number, int match_type);

// Placeholder x > 0 becomes the x-th number of the first list of the number-list pair text
// (0 beyond it); -x becomes the x-th number of the second list when there is one. Lines are
// separated by CR LF; empty lines are dropped.
std::string MovementText_ApplyEntryNumbers(const std::string& template_text,
                                           const std::string& number_lists);

// Every entry of line i (from 1, every line counts) gets group i.
std::string MovementText_SetGroupsByLine(const std::string& text);
// Every entry of line i gets group ((i - 1) mod n) + 1.
std::string MovementText_SetGroupsCyclic(const std::string& text, int group_count);
// Every entry of the last line gets group k + 1; the other lines stay as they are.
std::string MovementText_SetLastLineGroup(const std::string& text, int group_index);

// Pads the entries with blanks into columns two bytes wider than the widest entry; every
// line ends with CR LF.
std::string MovementText_AlignColumns(const std::string& text);
