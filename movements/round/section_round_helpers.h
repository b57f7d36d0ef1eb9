#pragma once
// Section operations around the rounds: renumbering entries everywhere in a section, checks
// on its line-ups, the pairs that count as met for the Swiss draw, and the section's title
// and settings summary. None takes a lock; the caller holds the match mutex.
#include <map>
#include <string>

#include "core/text_bilingual.h"
#include "model/tree_node.h"
#include "movements/swiss_draw.h"

class GroupOne_kk;
class MatchLock;

// Names of the score-input methods, by code 0..5.
inline constexpr const char* kText_InputModeNames[] = {
    "常规录入||Normal input(cn:常规录入)||<其它>",
    "电子推盘(无拉幕)||Electronic board tray (no screen)[cn:电子推盘(无拉幕)]||<其它>",
    "电子推盘(有拉幕)||Electronic board tray (with screen)[cn:电子推盘(有拉幕)]||<其它>",
    "4平板(只叫牌)||4 pad (Only bidding)[cn:4平板(只叫牌)]||<其它>",
    "4平板(叫牌,明手录入打牌)||4 pad (bidding and Dummy input playing)[cn:4平板(叫牌,明手录入打牌)]||<其它>",
    "4平板(叫牌/打牌)||4 pad (bidding/playing)[cn:4平板(叫牌/打牌)]||<其它>",
};
inline constexpr const char* kText_SummaryStartTable = "; 起始桌号||; Starting table number(cn:起始桌号)||<其它>";
inline constexpr const char* kText_SummaryRepeatRound = "; 重复对阵轮||; rounds with a repeated match(cn:重复对阵轮)||<其它>";

// Refusals of the renumbering.
inline constexpr const char* kText_RenumberZero = "参赛号不能为0||An entry number cannot be 0||<其它>";
inline constexpr const char* kText_RenumberTaken =
    "新参赛号已被使用: %1||The new entry number is already in use: %1||<其它>";

// The name of a score-input method in the language; "error" for an unknown code.
std::string InputMode_Name(int code, int language);

// A numbered placeholder name ("12.1", player 1 of entry 12) of the old entry takes the new
// number; a part in round brackets stays. Other names, and names shorter than 2 bytes, stay.
void PlayerName_Renumber(int old_number, int new_number, std::string& name);

// Renumbers every entry of the map (old → new) in increasing order of the old numbers; with
// `two_pass` through new + 10000 first, so numbers can be swapped or shifted. The whole map
// is checked first: it is refused, with nothing changed, when a step would give an entry a
// number in use, the detour included.
[[nodiscard]] std::string GroupOne_RenumberSignups(const MatchLock& held, GroupOne_kk& group,
                                                   const std::map<int, int>& numbers, bool two_pass);

// True when two tables of the section, over all sessions, seat the same home and away pair
// (a bye counts as entry 0, so two byes of one entry repeat). Empty tables (0:0) count not.
bool GroupOne_HasRepeatedVS(const GroupOne_kk& group);

// True when the movement text, or failing that a table of a session, has a missing side.
bool GroupOne_HasIncompleteTable(const GroupOne_kk& group);

// Adds the pairs of the sessions from the repeat-VS round on (every session when it is 0 or
// less): home and away, or for the individual types the two partnerships and a bye for each
// player whose side had no opponents.
void GroupOne_CollectMetPairs(const GroupOne_kk& group, MetPairs& met, int match_type);


// " 对数: 24; 起始桌号: 5; 重复对阵轮3; 4平板(只叫牌)": the entry count, the starting table and
// the repeat-VS round when above 0, and the score-input method.
std::string GroupOne_SettingsSummaryText(const GroupOne_kk& group, int language);
