#pragma once
// The director's-log entries of a change of a room's results or boards (RoomChange), whoever
// made it: one entry a board, naming what it held before and after, adjustments included.
#include <string>
#include <vector>

class GroupOne_kk;
class Log_TD_list;
class MatchFile_kk;
class MatchLock;
class RoomChange;
class TableOne_kk;

// "%1" before, "%2" after: the director's change at the program.
inline constexpr const char* kText_ResultChangedLog = "修改: %1 改为 %2||Changed: %1 to %2||<其它>";
inline constexpr const char* kText_BoardAddedLog = "加入牌副||Board added||<其它>";
// "%1" what the board held.
inline constexpr const char* kText_BoardRemovedLog = "删除牌副: %1||Board removed: %1||<其它>";

// Under the match mutex, after the change: an entry for each board the change names, under the
// table's section, round/session and table (negative for the closed room), of `kind`. A first
// entry is its result alone, a change `changed_literal` filled with before and after, a board
// added or removed in words of its own. `match` null: the log changes and nothing is written.
// Returns how many entries were added.
int WndField_TDLog_AddRoomChange(const MatchLock& held, const MatchFile_kk* match, Log_TD_list& log,
                                 const TableOne_kk& table, const RoomChange& change, int kind,
                                 const char* changed_literal = kText_ResultChangedLog);

// Under the match mutex, after the change: one server entry under the table (its open room),
// for all its boards, `literal` filled in both languages with `values` (each a bilingual
// literal or a plain text). `match` null: the log changes and nothing is written.
void WndField_TDLog_AddTableScore(const MatchLock& held, const MatchFile_kk* match, Log_TD_list& log,
                                  const TableOne_kk& table, const char* literal, const std::vector<std::string>& values);

// The same for a score of an entry of `section` (its carry-over or penalty), which belongs to no
// table and no round: under round/session 0, which no round has (so deleting a round never takes
// it), table 0, no boards. The log view of every round of the section shows it.
void WndField_TDLog_AddEntryScore(const MatchLock& held, const MatchFile_kk* match, Log_TD_list& log,
                                  const GroupOne_kk& section, const char* literal, const std::vector<std::string>& values);
