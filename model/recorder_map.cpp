#include "model/recorder_map.h"

#include <climits>
#include <cstdlib>
#include <optional>
#include <set>

#include "core/bridge_codes.h"
#include "core/stored_number.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "core/typed_number.h"

void RecorderNumberMap_Set(RecorderNumberMap& map, int number, int table, int seat) {
  map[number] = RecorderPlace{table, seat};
}

namespace {

// Slot 0 the single pad, slots 1..4 the seats North to West.
struct RoomSlots {
  int slot[5] = {0, 0, 0, 0, 0};
  bool Present() const {
    for (int v : slot)
      if (v > 0) return true;
    return false;
  }
  std::string Text() const {
    if (slot[0] > 0) return Int_ToText(slot[0], true);
    std::string text;
    for (int i = 1; i <= 4; ++i) {
      if (i > 1) text += ",";
      text += Int_ToText(slot[i], true);
    }
    return text;
  }
};

int AbsTable(int table) { return table == INT_MIN ? INT_MAX : std::abs(table); }

using PlaceList = std::vector<std::pair<int, RecorderPlace>>;

// The recorder numbers of one room's part and their places, in the order the map takes them.
PlaceList ReadPart(std::string part) {
  PlaceList places;
  if (part.size() <= 2) return places;
  const int table = Text_TakeIntToken(part, "=");
  int n[4];
  for (int& v : n) v = Text_TakeIntToken(part, ",");
  int single = 0;
  if (n[1] == 0 && n[2] == 0 && n[3] == 0) {
    single = n[0];
    n[0] = 0;
  }
  if (table == 0) return places;
  if (single != 0) places.push_back({single, {table, -1}});
  if (n[0] != 0) places.push_back({n[0], {table, 0}});
  if (n[1] != 0) places.push_back({n[1], {table, 1}});
  if (n[2] > 0) places.push_back({n[2], {table, 2}});
  if (n[3] > 0) places.push_back({n[3], {table, 3}});
  return places;
}

// The places of one line: its open-room part, then the part after the first ";".
PlaceList ReadLine(const std::string& line) {
  if (line.size() <= 2) return {};
  const auto semicolon = line.find(';');
  PlaceList places = ReadPart(line.substr(0, semicolon));
  if (semicolon != std::string::npos) {
    const PlaceList closed = ReadPart(line.substr(semicolon + 1));
    places.insert(places.end(), closed.begin(), closed.end());
  }
  return places;
}

// One room's part "T=P" or "T=N,E,S,W" read strictly (plain, without blanks): the table on the
// room's side of 0, one to four recorder numbers not below 0.
bool TypedPart_Reads(const std::string& part, bool closed) {
  const size_t equals = part.find('=');
  if (equals == std::string::npos) return false;
  const bool on_its_side = TypedNumber_ToInt(part.substr(0, equals))
                               .Either([closed](int table) { return closed ? table < 0 : table > 0; }, [] { return false; });
  if (!on_its_side) return false;
  std::vector<std::string> numbers;
  StringList_Split(numbers, part.substr(equals + 1), ",", false);
  if (numbers.empty() || numbers.size() > 4) return false;
  for (const std::string& number : numbers)
    if (!TypedNumber_ToIntIn(number, 0, INT_MAX - 1).HasValue()) return false;
  return true;
}

}  // namespace

TypedAnswer<std::string> RecorderNumberMap_TypedLines(const std::string& text, std::string& bad_line) {
  bad_line.clear();
  std::vector<std::string> lines;
  StringList_Split(lines, Text_ReplaceAll(Text_ReplaceAll(Text_ReplaceAll(text, "\r\n", "\n"), "\r", "\n"), "|", "\n"),
                   "\n", true);
  std::string plain_text;
  for (const std::string& raw : lines) {
    // A blank inside a number refuses the line: "1 0=101" is neither table 1 nor table 10.
    std::string line;
    if (!Typed_CompactText(raw).Into(line)) {
      bad_line = Text_TrimBlanks(raw);
      return TypedAnswer<std::string>::Refusal();
    }
    if (line.empty()) continue;
    const size_t semicolon = line.find(';');
    const std::string open = line.substr(0, semicolon);
    const std::string closed = semicolon == std::string::npos ? std::string() : line.substr(semicolon + 1);
    const bool reads = (open.empty() || TypedPart_Reads(open, false)) && (closed.empty() || TypedPart_Reads(closed, true)) &&
                       !(open.empty() && closed.empty());
    if (!reads) {
      bad_line = Text_TrimBlanks(raw);
      return TypedAnswer<std::string>::Refusal();
    }
    plain_text += line + "\r\n";
  }
  return TypedAnswer<std::string>::Read(plain_text);
}

namespace {

// The map of lines that each read: one recorder serves one place.
TypedAnswer<RecorderNumberMap> ReadPlainLines(const std::string& plain, std::string& bad_line,
                                                               std::string* repeat) {
  // Every piece now reads as written, so the reader of the stored form takes each line whole;
  // a number met again at another place is one it would keep the last of without a word.
  std::map<int, std::string> line_of;
  // The line that gave each room (signed table) its recorders: a second line for the room would
  // take the place of the first without a word.
  std::map<int, std::string> room_line;
  RecorderNumberMap map;
  std::vector<std::string> lines;
  StringList_Split(lines, plain, "\r\n", true);
  for (const std::string& line : lines) {
    for (const auto& [number, place] : ReadLine(line)) {
      const auto [at, first] = line_of.insert({number, line});
      if (first || map.at(number) == place) {
        RecorderNumberMap_Set(map, number, place.table, place.seat);
        continue;
      }
      bad_line = line;
      if (repeat != nullptr) {
        const std::string number_text = Int_ToText(number, true);
        *repeat = at->second == line ? Text_FillBoth(kText_RecorderGivenTwiceInLine, {number_text})
                                     : Text_FillBoth(kText_RecorderGivenTwice, {number_text, at->second});
      }
      return TypedAnswer<RecorderNumberMap>::Refusal();
    }
    // The line that gave each room (signed table) its recorders: a second line for the room
    // would take the place of the first in the stored form without a word.
    std::set<int> rooms;
    for (const auto& [number, place] : ReadLine(line)) rooms.insert(place.table);
    for (const int table : rooms) {
      const auto [at, first] = room_line.insert({table, line});
      if (first) continue;
      bad_line = line;
      if (repeat != nullptr) *repeat = Text_FillBoth(kText_RecorderRoomGivenTwice, {Int_ToText(table, true), at->second});
      return TypedAnswer<RecorderNumberMap>::Refusal();
    }
  }
  // Lines typed that give no recorder at all ("1=0") would clear the map without a word.
  if (map.empty() && !lines.empty()) {
    bad_line = lines.front();
    if (repeat != nullptr) *repeat = Text_FillBoth(kText_RecorderMapEmpty, {});
    return TypedAnswer<RecorderNumberMap>::Refusal();
  }
  return TypedAnswer<RecorderNumberMap>::Read(map);
}

}  // namespace

TypedAnswer<RecorderNumberMap> RecorderNumberMap_TypedRead(const std::string& text, std::string& bad_line,
                                                           std::string* repeat) {
  if (repeat != nullptr) repeat->clear();
  return RecorderNumberMap_TypedLines(text, bad_line).Either(
      [&](const std::string& plain) { return ReadPlainLines(plain, bad_line, repeat); },
      [] { return TypedAnswer<RecorderNumberMap>::Refusal(); });
}

std::string RecorderNumberMap_ToText(const RecorderNumberMap& map, bool for_file) {
  std::set<int> tables;
  for (const auto& entry : map) tables.insert(AbsTable(entry.second.table));
  std::string result;
  for (int t : tables) {
    RoomSlots open, closed;
    for (const auto& [number, place] : map) {
      if (AbsTable(place.table) != t) continue;
      RoomSlots& room = place.table < 0 ? closed : open;
      if (place.seat == Seat_None || Seat_IsValid(place.seat)) room.slot[place.seat + 1] = number;
    }
    std::string line;
    if (open.Present()) line = Int_ToText(t, true) + "=" + open.Text();
    if (closed.Present()) {
      line += ";";
      if (!for_file) {
        if (line.size() < 11) line += "\t";
        line += "\t";
      }
      line += "-" + Int_ToText(t, true) + "=" + closed.Text();
    }
    if (line.empty()) continue;
    if (!result.empty()) result += for_file ? "|" : "\r\n";
    result += line;
  }
  return result;
}

void RecorderNumberMap_FromText(RecorderNumberMap& map, const std::string& text) {
  std::string rest = Text_ReplaceAll(text, "|", "\r\n", 0);
  rest = Text_ReplaceAll(rest, " ", "", 0);
  rest = Text_ReplaceAll(rest, "\t", "", 0);
  map.clear();
  while (!rest.empty()) {
    for (const auto& [number, place] : ReadLine(Text_TakeToken(rest, "\r\n")))
      RecorderNumberMap_Set(map, number, place.table, place.seat);
  }
}
