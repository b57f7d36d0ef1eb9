// The match's side-file texts (director's log, bidding times): any text reads without a crash
// and, after one normalising write, a written text reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <string>
#include <vector>

#include "core/json_record.h"

#include "fuzz_check.h"
#include "model/bid_use_time.h"
#include "model/td_log.h"

namespace {
// Reads the text into a fresh record and returns what that record writes.
template <class Record, class IO>
std::string ReadWrite(std::string text, IO io) {
  Record record;
  io(record, text, false);
  std::string written;
  io(record, written, true);
  return written;
}

// The bidding-time record is a hash map written in its own order: compare its entries sorted.
std::string Sorted(const std::string& text) {
  Json::Value value;
  if (!Json_FromText(text, value) || !value.isArray()) return text;
  std::vector<std::string> rows;
  for (const auto& table : value) {
    const Json::Value boards = Json_GetMember(table, "3");
    if (!boards.isArray()) continue;
    for (const auto& board : boards)
      rows.push_back(Json_GetString(table, "1") + "/" + std::to_string(Json_GetInt(board, "1")) + "/" +
                     Json_GetString(board, "3"));
  }
  std::sort(rows.begin(), rows.end());
  std::string joined;
  for (const auto& row : rows) joined += row + "\n";
  return joined;
}

// The director's log is a hash map of per-table lists: keep each table's order, sort the tables.
std::string SortedByTable(const std::string& text) {
  Json::Value value;
  if (!Json_FromText(text, value) || !value.isArray()) return text;
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& entry : value)
    rows.emplace_back(std::to_string(Json_GetInt(entry, "1")) + "#" + std::to_string(Json_GetInt(entry, "3")) +
                          "#" + std::to_string(Json_GetInt(entry, "5")),
                      Json_ToText(entry));
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string joined;
  for (const auto& row : rows) joined += row.second;
  return joined;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int kind = data[0] % 3;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  // The first write may normalise (a gap of the bidding times reads back as 1, a missing log
  // time as the time of reading); from then on the text must stay the same.
  std::string first, second, third;
  auto run = [&](auto record_tag, auto io) {
    using Record = decltype(record_tag);
    first = ReadWrite<Record>(text, io);
    second = ReadWrite<Record>(first, io);
    third = ReadWrite<Record>(second, io);
  };
  if (kind == 0)
    run(Log_TD_list(), [](Log_TD_list& r, std::string& t, bool w) { r.JsonText(t, w); });
  else if (kind == 1)
    run(BidUseTime_list(), [](BidUseTime_list& r, std::string& t, bool w) { r.TextIO(t, w); });
  else
    run(BidUseTime_list::BoardTimes(),
        [](BidUseTime_list::BoardTimes& r, std::string& t, bool w) { r.TextIO(t, w); });
  if (kind == 0) {
    second = SortedByTable(second);
    third = SortedByTable(third);
  } else if (kind == 1) {
    second = Sorted(second);
    third = Sorted(third);
  }
  Fuzz_Check(second == third, "side-file text changes on a round trip", second, third);
  return 0;
}
