#pragma once
// Map from a score pad's recorder number to the table, room and seat that the pad serves.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/typed_number.h"

struct RecorderPlace {
  int table = 0;  // positive: open room; negated table number: closed room
  int seat = -1;  // -1 one pad for the whole room; 0..3 North, East, South, West
  friend bool operator==(const RecorderPlace&, const RecorderPlace&) = default;
};

using RecorderNumberMap = std::map<int, RecorderPlace>;

void RecorderNumberMap_Set(RecorderNumberMap& map, int number, int table, int seat);
// Stored form (lines joined by "|") or dialog form (lines joined by "\r\n", tabs before the
// closed room).
std::string RecorderNumberMap_ToText(const RecorderNumberMap& map, bool for_file);
// Reads either form as the program writes it; blanks and tabs anywhere are ignored, bad pieces
// are skipped. Not for what the director types: RecorderNumberMap_TypedRead.
void RecorderNumberMap_FromText(RecorderNumberMap& map, const std::string& text);
// The map as the director types it in either form, read with the typed readers (full-width
// forms as elsewhere): each line "T=P" or "T=N,E,S,W" for the open room (T above 0), then
// optionally ";" and "-T=..." for the closed room, every number whole and recorder numbers not
// below 0. The lines in their plain form (ASCII, no blanks, one a line), or nothing with
// `bad_line` the line that does not read, as typed.
TypedAnswer<std::string> RecorderNumberMap_TypedLines(const std::string& text, std::string& bad_line);
// The map of such a text. One recorder serves one place: a number given to two tables, rooms or
// seats, on one line or on two, is refused too (the stored form's reader would keep the last
// without a word), with `bad_line` the line that gives it again and `repeat`, when given, what
// that line takes (bilingual), naming the number and the line that gave it first.
TypedAnswer<RecorderNumberMap> RecorderNumberMap_TypedRead(const std::string& text, std::string& bad_line,
                                                           std::string* repeat = nullptr);

// What a line of the map takes when it gives a recorder number again, for the refusal that quotes
// it: "%1" the number, "%2" the line that gave it first (given twice in one line: "%1" alone).
inline constexpr const char* kText_RecorderGivenTwice =
    "不再用录分器%1的行 (\"%2\" 已用它): 一个录分器只能对应一张桌的一个房间或座位||a line without recorder %1 "
    "(\"%2\" already has it): one recorder serves one table, room or seat||<其它>";
inline constexpr const char* kText_RecorderGivenTwiceInLine =
    "只用一次录分器%1的行: 一个录分器只能对应一张桌的一个房间或座位||a line with recorder %1 only once: one "
    "recorder serves one table, room or seat||<其它>";
// A line that gives a room of a table (the table as the map writes it, "%1") a second time, after
// the line "%2".
inline constexpr const char* kText_RecorderRoomGivenTwice =
    "不再给桌%1的行 (\"%2\" 已给它): 每张桌的每个房间只写一行||a line without table %1 (\"%2\" already gives it): "
    "one line for each room of a table||<其它>";
// Lines typed, none of which gives a recorder number above 0.
inline constexpr const char* kText_RecorderMapEmpty =
    "至少一个大于0的录分器号: 所写的行没有给任何桌录分器||at least one recorder number above 0: the lines as typed "
    "give no table a recorder||<其它>";
