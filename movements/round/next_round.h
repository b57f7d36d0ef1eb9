#pragma once
// The two ends of starting a round on a section: the proposed tables of the next round or of
// a new session (from the movement text, by the Swiss draw or by the knockout bracket), and
// the session created from the tables the director accepted. Also the real-time upload
// policy and the filling of missing player names. None takes a lock; the caller holds the
// match mutex.
#include <string>
#include <vector>

#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "model/round_number.h"
#include "model/tree_node.h"
#include "movements/lineup_list.h"

class GroupOne_kk;
class MatchLock;
class TableOne_kk;

inline constexpr const char* kText_SessionExists =
    "该轮次已经存在, 不能覆盖||This round/session already exists and is not replaced||<其它>";

// The section's proposal, replacing `result`. A new session copies the seats of the last
// session with board text "1". Otherwise by the field's match type: a knockout's first round
// from the entry order, a later one from `knockout_winners` (in table order); the Swiss draw
// (with `random`, `caller_entries` and `ranking_switch`); any other type the movement line of
// the next round (none beyond the last line).
void GroupOne_NextRoundVS(const GroupOne_kk& group, VSList& result, bool new_session, bool random,
                          const std::vector<int>& caller_entries, const std::vector<int>& knockout_winners,
                          bool ranking_switch);

// The Swiss draw of round `round` on the section's entries in play, ranked for that round
// (`ranking_switch` counts penalties). The caller's entries are left out of the draw and
// seated first, two by two (four by four for individuals). Every table gets board text "1".
VSList GroupOne_SwissDrawVS(const GroupOne_kk& group, int round, int match_type, int scoring_method,
                            bool random, const std::vector<int>& caller_entries, bool ranking_switch);

// For the round-by-round types every table gets the board group (sessions so far mod
// groups) + 1 of the section's board-group text; other types keep their board texts.
void GroupOne_SetRoundBoards(const GroupOne_kk& group, int match_type, VSList& list);

// Creates the session with one table per record, numbered from the section's starting table
// (at least 1). Refused, with nothing changed, when the section has a session of that round
// and session already, so no results are lost.
[[nodiscard]] std::string GroupOne_AddSession_fromVS(const MatchLock& held, GroupOne_kk& group, int match_type,
                                                     const VSList& list, const RSnum_kk& number, TimeValue start,
                                                     TimeValue end);


// For the pair movement types and the American Whist teams from the second session on: when
// the table lacks a name of its open room, every table of its session gets its empty North
// and South names from the home entry's names in its earliest session, and East and West
// from the away entry's.
void GroupOne_FillTableNames_fromSignups(const MatchLock& held, GroupOne_kk& group, int match_type,
                                         const TableOne_kk& table);

// The room's line-up must be entered before its boards: a pair or team table (no bye) whose
// room still lacks a name of an entry that has enough member names to choose from (4 for a
// team, 2 for a pair). The names are counted as the filling from the entries above leaves
// them, so the field tree, which stores nothing, and the pads, which fill them first, see the
// same answer.
bool TableOne_LineUpNeeded(const GroupOne_kk& group, int match_type, const TableOne_kk& table, int room);
