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
// below 0. The map, or nothing with `bad_line` the line that does not read, as typed.
TypedAnswer<RecorderNumberMap> RecorderNumberMap_TypedRead(const std::string& text, std::string& bad_line);
