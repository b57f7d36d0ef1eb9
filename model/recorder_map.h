#pragma once
// Map from a score pad's recorder number to the table, room and seat that the pad serves.
#include <map>
#include <string>
#include <vector>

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
// Reads either form; blanks and tabs anywhere are ignored, bad pieces are skipped.
void RecorderNumberMap_FromText(RecorderNumberMap& map, const std::string& text);
