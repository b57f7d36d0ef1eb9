/*
 * Ties recorder numbers to sections and tables of the match and words the outcome for reports and
 * pad captions. The passes over the whole match share one walk that skips paused sections. The
 * number lookup and the table check fill separate parts of the same index object, and each clears
 * only its own part, so refreshing one leaves the other as it was. The report text reads only what
 * the last check stored, so the check has to run before it. In team matches a table number carries
 * its room in the sign, negative for the closed room.
 */
#include "devices/handler/recorder_index.h"

#include <array>
#include <cstdlib>
#include <set>

#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/match_texts.h"
#include "model/round_number.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"


namespace {

// Both sides seated (all four seats for the individual types).
bool TableComplete(const TableOne_kk& table, int match_type) { return !table.Is_Bye(match_type); }

// Sections come in the order the match holds its fields and their groups; that order decides which
// of two sections counts as the later one of a duplicate. Numbers of a paused section neither take
// a place nor clash.
template <class Visit>
void ForEachActiveSection(const FieldList_kk& match, Visit visit) {
  for (const auto& field : match.Fields())
    for (const auto& group : field->Groups())
      if (!group->Get_PauseRecorders()) visit(*field, *group);
}

}  // namespace

std::string RecNum_DuplicateText(const std::string& group_name, int number, int language) {
  return Text_Fill(kText_RecNumDuplicated, language, {Int_ToText(number, true), group_name});
}

// The first entry of a number stays; a later one leaves only a message naming its own section. The
// number lookup does the opposite and lets the later section win.
void Index_RecNum_TableInfo::Add(int recorder_num, const Index_RecNum_One& entry, int language) {
  if (check_entries.count(recorder_num)) {
    duplicate_messages.push_back(RecNum_DuplicateText(entry.Get_GroupName(), recorder_num, language));
    return;
  }
  check_entries.emplace(recorder_num, entry);
}

std::string Index_RecNum_TableInfo::ReportText(int language) const {
  // The count is of distinct numbers: a number claimed by two sections counts once here and shows
  // again among the duplicates below.
  std::string text =
      Text_Fill("录分器: %1台||Recorders: %1||<其它>", language, {Int_ToText(static_cast<int>(check_entries.size()), true)}) +
      "\r\n";
  for (const auto& [number, entry] : check_entries) {
    // Where the recorder sits, as the director names it: room, section, table and round.
    const int table = entry.Get_TableNum();
    // The sign is read only for team tables. Table -3 prints as closed room, table 3, since the
    // number itself is shown without its sign.
    const char* line = !entry.two_rooms ? kText_RecorderAtTable : table < 0 ? kText_RecorderAtClosed : kText_RecorderAtOpen;
    text += Text_Fill(line, language, {Int_ToText(number, true), entry.Get_GroupName(), Int_ToText(std::abs(table), true)});
    if (entry.rs.Code() != 0)
      text += Text_Fill(kText_RecorderAtRound, language, {RoundSession_DisplayName(language, entry.rs, "")});
    text += "\r\n";
  }
  if (!duplicate_messages.empty()) {
    text += "------------------\r\n";
    for (const auto& message : duplicate_messages) text += message + "\r\n";
  }
  return text;
}

// With number 7 in section ids 3 and then 5, the lookup ends as 7 -> 5 and the returned text names
// the second section. A further duplicate overwrites that text, so one message at most comes back.
std::string WndField_Rebuild_RecNumIndex(Index_RecNum_TableInfo& index, const FieldList_kk& match, int language) {
  index.number_index.clear();
  std::string report;
  ForEachActiveSection(match, [&](const FieldOne_kk&, const GroupOne_kk& group) {
    for (const auto& [number, place] : group.RecorderMap()) {
      auto [it, added] = index.number_index.emplace(number, group.Get_GroupId());
      if (added) continue;
      report = RecNum_DuplicateText(group.Get_GroupName(), number, language);
      // emplace leaves an existing value alone, so the later section has to be written in by hand.
      it->second = group.Get_GroupId();
    }
  });
  return report;
}

void WndField_Build_RecNumTableCheck(Index_RecNum_TableInfo& index, const FieldList_kk& match, int language) {
  index.check_entries.clear();
  index.duplicate_messages.clear();
  ForEachActiveSection(match, [&](const FieldOne_kk& field, const GroupOne_kk& group) {
    const int match_type = field.Get_MatchType();
    Index_RecNum_TableInfo::Index_RecNum_One entry;
    entry.Set_GroupId(group.Get_GroupId());
    entry.Set_GroupName(group.Get_GroupName());
    entry.two_rooms = MatchType_IsTeamMatch(match_type);
    // Without a map, the table numbers themselves serve as recorder numbers. They are gathered
    // from every session, and the set keeps a table that recurs in several rounds from being
    // reported as its own duplicate. A team section with tables 1 and 2 gives -2, -1, 1 and 2.
    // Seating is not looked at here, and the round stays unset.
    if (group.RecorderMap().empty()) {
      std::set<int> numbers;
      for (const auto& [key, session] : group.Sessions())
        for (const auto& [number, table] : session->Tables()) {
          numbers.insert(number);
          if (MatchType_IsTeamMatch(match_type)) numbers.insert(-number);
        }
      for (int number : numbers) {
        entry.Set_TableNum(number);
        index.Add(number, entry, language);
      }
      return;
    }
    const SessionOne_kk* last = group.LastSession();
    if (last == nullptr) return;
    entry.rs = last->Get_RSnum();
    for (const auto& [number, place] : group.RecorderMap()) {
      // Sessions hold tables under positive numbers, hence the abs; the entry below keeps the
      // signed number so that the room survives.
      const TableOne_kk* table = last->GetTable(std::abs(place.table));
      if (table == nullptr || !TableComplete(*table, match_type)) continue;
      entry.Set_TableNum(place.table);
      index.Add(number, entry, language);
    }
  });
}

std::pair<int, std::string> WndField_RecorderCount_Report(const FieldList_kk& match, int language) {
  int total = 0;
  std::string text;
  ForEachActiveSection(match, [&](const FieldOne_kk& field, const GroupOne_kk& group) {
    const SessionOne_kk* last = group.LastSession();
    if (last == nullptr) return;
    const int match_type = field.Get_MatchType();
    int count = 0;
    for (const auto& [number, table] : last->Tables())
      if (TableComplete(*table, match_type)) ++count;
    // A team table needs a recorder in each room: 6 complete tables count as 12.
    if (MatchType_IsTeamMatch(match_type)) count *= 2;
    total += count;
    if (!text.empty()) text += "\r\n";
    text += group.Get_GroupName() + ": " + Int_ToText(count, true);
  });
  text += "\r\n" + Text_Fill(" ----- 合计: %1 -----|| ----- Total: %1 -----||<其它>", language, {Int_ToText(total, true)});
  return {total, text};
}

namespace {

// `literals`: no rooms, open room, closed room.
std::string TablePlaceText(const TableOne_kk& table, int signed_table_num, int language,
                           const std::array<const char*, 3>& literals) {
  // Each ancestor may be missing: without a field the wording names no room, and without a section
  // or session its part of the text is empty.
  const FieldOne_kk* field = table.Find_Field();
  const GroupOne_kk* group = table.Find_Group();
  const SessionOne_kk* session = table.Find_Session();
  const char* literal = literals[0];
  if (field != nullptr && MatchType_IsTeamMatch(field->Get_MatchType()))
    literal = signed_table_num >= 0 ? literals[1] : literals[2];
  return Text_Fill(literal, language,
                   {group != nullptr ? group->Get_GroupName() : std::string(), Int_ToText(table.Get_TableNum(), true),
                    session != nullptr ? session->RoundName_orDefault(language) : std::string()});
}

}  // namespace

std::string WndField_TableInfoText(const TableOne_kk& table, int signed_table_num, int language) {
  return TablePlaceText(table, signed_table_num, language, {kText_TableInfo, kText_TableInfoOpen, kText_TableInfoClosed});
}

PeerText WndField_TableInfoText(ForPeer, const TableOne_kk& table, int signed_table_num, int language) {
  return PeerText_Worded(language, WndField_TableInfoText(table, signed_table_num, language));
}

// Only a blank directly before a digit is replaced, so in "Section A, Table 3" the line may still
// break before "Table" but not before "3". The inserted character is no ordinary blank, so the
// search moves on past it.
std::string WndField_TableCallText(const TableOne_kk& table, int signed_table_num, int language) {
  std::string text = TablePlaceText(table, signed_table_num, language,
                                    {"%1 %2桌 %3||Section %1, Table %2, %3||<其它>",
                                     "开室 %1 %2桌 %3||Open room, Section %1, Table %2, %3||<其它>",
                                     "闭室 %1 %2桌 %3||Closed room, Section %1, Table %2, %3||<其它>"});
  // The call box wraps its lines: a number stays on the line of its word ("Round 1").
  for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1))
    if (at + 1 < text.size() && text[at + 1] >= '0' && text[at + 1] <= '9') text.replace(at, 1, "\u00a0");
  return text;
}
