/*
 * Decides which entries a self-print request covers and remembers which scorecards have been
 * printed. ParseText turns the range text into items, and the list's AddFiltered and AddMarked
 * combine Matches with a lookup in the print log before storing a row for ToJson. The log is a set
 * of text keys made from section, round key and entry, so marking, asking and erasing must use the
 * same three values to meet. PrintLog_Serialize adds the text form around PrintLog_JsonIO, and
 * reading replaces the log's former content.
 */
#include "online/self_print.h"

#include <vector>

#include "core/json_record.h"
#include "core/peer_text_json.h"
#include "core/match_types.h"
#include "core/number_list.h"
#include "core/text_util.h"
#include "model/peer_joiners.h"
#include "model/upload_records.h"

namespace {

// Shorter log texts cannot hold an array with a key.
constexpr size_t kPrintLog_MinText = 3;

}  // namespace

// --- Range list ---

void SelfPrint_vx::PartialMatchingPrinting_list::ParseText(const std::string& range_text) {
  // Cleared before the early return, so a blank range text leaves an empty list, which Matches
  // takes as no restriction.
  items_.clear();
  // Wide joiners are turned into plain ones before splitting, because the loop below looks for a
  // single joiner only.
  std::string text = Text_ReplaceAll(range_text, kRangeList_WidePartJoiner, kRangeList_PartJoiner);
  text = Text_ReplaceAll(text, "～", "~");
  text = Text_ReplaceAll(text, " ", "");
  if (text.empty()) return;
  text = Text_ToUpper(text);
  while (!text.empty()) {
    const std::string item = Text_TakeToken(text, kRangeList_PartJoiner);
    // Doubled or trailing joiners give empty items. Kept, such an item would have no section and
    // no entries and so match everything.
    if (item.empty()) continue;
    PartialMatchingPrinting_one one;
    const size_t hash = item.find(kRangeList_SectionEnd);
    // "A#1~3" gives section "A" and the numbers "1~3". For "B" nothing is found, so the whole item
    // is the section and its entry set stays empty.
    one.section = item.substr(0, hash);
    if (hash != std::string::npos) {
      // A second mark ends the numbers and the rest is ignored: in "A#1~3#9" the marks are at 1
      // and 5, so the three characters "1~3" are taken.
      const size_t second = item.find(kRangeList_SectionEnd, hash + 1);
      const std::string numbers =
          second == std::string::npos ? item.substr(hash + 1) : item.substr(hash + 1, second - hash - 1);
      std::vector<int> list;
      if (Text_ParseNumberList(list, numbers, true)) {
        one.entries.insert(list.begin(), list.end());
      } else {
        one.refused = true;
      }
    }
    // A refused item is stored too. If it were dropped, a range made only of refused items would
    // become an empty list and let every entry through.
    items_.push_back(std::move(one));
  }
}

bool SelfPrint_vx::PartialMatchingPrinting_list::Matches(int entry, const std::string& section_name) const {
  if (items_.empty()) return true;
  // The range text lost its blanks: "Open A" is asked for as "OPENA".
  const std::string name = Text_ReplaceAll(section_name, " ", "");
  for (const auto& item : items_) {
    if (item.refused) continue;
    const bool section_ok = item.section.empty() || Text_EqualsNoCase(item.section, name);
    const bool entry_ok = item.entries.empty() || item.entries.count(entry) > 0;
    // Section and entry must fit within the same item: "A#1;B#2" does not cover entry 2 of section
    // A.
    if (section_ok && entry_ok) return true;
  }
  return false;
}

// --- Print list ---

void SelfPrint_vx::SignupList_SelfPrint::SignupOne_SelfPrint::JsonIO(Json::Value& record, bool write) {
  Json_IO_Int(record, "4", section_id_, write, 0);
  Json_IO_PeerText(record, "5", section_name_, write);
  Json_IO_Int(record, "6", entry_, write, 0);
  Json_IO_PeerText(record, "7", entry_name_, write);
  Json_IO_Bool(record, "9", flag_, write);
}

void SelfPrint_vx::SignupList_SelfPrint::Add(int section_id, int entry, const PeerText& section_name,
                                             const PeerText& entry_name, bool flag) {
  SignupOne_SelfPrint row;
  row.Set_SectionId(section_id);
  row.Set_SectionName(section_name);
  row.Set_EntryNum(entry);
  row.Set_EntryName(entry_name);
  row.Set_Flag(flag);
  rows_.push_back(std::move(row));
}

void SelfPrint_vx::SignupList_SelfPrint::AddFiltered(int section_id, int entry,
                                                     const PartialMatchingPrinting_list* range, const PrintLog& log,
                                                     int round_key, bool printed_wanted,
                                                     const PeerText& section_name, const PeerText& entry_name) {
  // A null range means no restriction, as an empty one does.
  if (range && !range->Matches(entry, section_name.Text())) return;
  if (PrintLog_IsPrinted(log, section_id, entry, round_key) != printed_wanted) return;
  Add(section_id, entry, section_name, entry_name, false);
}

void SelfPrint_vx::SignupList_SelfPrint::AddMarked(int section_id, int entry, const PartialMatchingPrinting_list* range,
                                                   const PrintLog& log, int round_key,
                                                   const PeerText& section_name, const PeerText& entry_name) {
  if (range && !range->Matches(entry, section_name.Text())) return;
  Add(section_id, entry, section_name, entry_name, !PrintLog_IsPrinted(log, section_id, entry, round_key));
}

void SelfPrint_vx::SignupList_SelfPrint::ToJson(Json::Value& record) const {
  Json::Value rows(Json::arrayValue);
  for (const auto& row : rows_) {
    // JsonIO can also read into the row and is therefore not const, so a const row has to be
    // copied before writing.
    SignupOne_SelfPrint copy = row;
    Json::Value one(Json::objectValue);
    copy.JsonIO(one, true);
    rows.append(std::move(one));
  }
  if (rows.empty()) {
    // Removes rows left in the record by an earlier write. The test comes first because
    // removeMember does not accept a value such as an array.
    if (record.isObject()) record.removeMember("_o");
    return;
  }
  Json_SetMember(record, "_o", std::move(rows));
}

// --- Print log ---

void PrintLog_MarkPrinted(PrintLog& log, int section_id, int entry, int round_key) {
  // The key takes the round before the entry, while this function takes the entry first. All are
  // plain ints, so a swapped pair compiles and simply marks another card.
  log.keys[PrintLog_MakeKey(section_id, round_key, entry)] = true;
}

bool PrintLog_IsPrinted(const PrintLog& log, int section_id, int entry, int round_key) {
  // The presence of the key is what counts; the stored bool is not looked at.
  return log.keys.count(PrintLog_MakeKey(section_id, round_key, entry)) > 0;
}

// Takes the round key before the entry, the reverse of PrintLog_MarkPrinted and
// PrintLog_IsPrinted. Erasing a key that is not there does nothing.
void PrintLog_Erase(PrintLog& log, int section_id, int round_key, int entry) {
  log.keys.erase(PrintLog_MakeKey(section_id, round_key, entry));
}

void PrintLog_EraseEntries(PrintLog& log, int section_id, int round_key, const std::set<int>& entries) {
  for (int entry : entries) PrintLog_Erase(log, section_id, round_key, entry);
}

int PrintLog_TableRoundKey(int match_type, int session_key) {
  return MatchType_IsRoundByRound(match_type) ? session_key : 0;
}

void PrintLog_JsonIO(PrintLog& log, Json::Value& array, bool write) {
  if (write) {
    if (!array.isArray()) array = Json::Value(Json::arrayValue);
    // The map is unordered, so the order of the array can differ between two writes of the same
    // keys.
    for (const auto& [key, printed] : log.keys) {
      Json::Value one(Json::objectValue);
      Json_SetString(one, "1", key);
      Json_SetInt(one, "3", 1);
      array.append(std::move(one));
    }
    return;
  }
  log.keys.clear();
  if (!array.isArray()) return;
  for (const Json::Value& one : array) {
    const std::string key = Json_GetString(one, "1");
    // Only "1" is read; "3" has no effect. Objects without a key text are skipped and repeated
    // keys merge into one.
    if (!key.empty()) log.keys[key] = true;
  }
}

void PrintLog_Serialize(PrintLog& log, std::string& text, bool write) {
  if (write) {
    text.clear();
    if (log.keys.empty()) return;
    Json::Value array(Json::arrayValue);
    PrintLog_JsonIO(log, array, true);
    text = Json_ToText(array);
    return;
  }
  // Cleared before the checks, so text that is too short or does not parse leaves an empty log,
  // not the previous one.
  log.keys.clear();
  if (text.size() < kPrintLog_MinText) return;
  Json::Value array;
  if (!Json_FromText(text, array)) return;
  PrintLog_JsonIO(log, array, false);
}
