#include "model/section_queries.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "core/match_types.h"
#include "core/number_list.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/text_list.h"
#include "core/text_util.h"
#include "model/field.h"
#include "model/match_texts.h"
#include "model/section.h"
#include "model/session.h"
#include "model/board_result.h"
#include "model/table.h"
#include "model/upload_records.h"


std::string RSnum_NameText(const RSnum_kk& number, bool with_session, int language) {
  std::string text = Text_Fill(kText_RoundName, language, {Int_ToText(number.Get_Round(), true)});
  // Sessions are stored from 0 but shown from 1: round 3 with session 1 reads as session 2, while
  // session 0 is named, as 1, only when `with_session` asks for it.
  if (number.Get_Session() >= 1 || with_session)
    text += " " + Text_Fill(kText_SessionName, language, {Int_ToText(number.Get_Session() + 1, true)});
  return text;
}

PeerText RSnum_NameText(ForPeer, const RSnum_kk& number, bool with_session, int language) {
  return PeerText_Worded(language, RSnum_NameText(number, with_session, language));
}

int Node_FieldType(const CellBaseNode_withFatherNode* node) {
  // A null node gives 0 just as a node outside a field does, so callers can compare the result
  // with a match type without a check of their own.
  const FieldOne_kk* field = node ? node->Find_Field() : nullptr;
  return field ? field->Get_MatchType() : 0;
}

namespace {

// A template so that const and writable sections share one rule. A section without a field, or in
// a field not scored across its sections, stands for itself; otherwise the field's first section
// does. The result is null for a null section and for an across-scored field that has no sections,
// so callers must check it.
template <class Group>
Group* StandIn(Group* section) {
  if (!section) return nullptr;
  const FieldOne_kk* field = section->Find_Field();
  if (!field || !field->Get_AcrossField()) return section;
  return field->Groups().empty() ? nullptr : field->Groups().front().get();
}

}  // namespace

GroupOne_kk* Node_CurrentSession(GroupOne_kk* section) { return StandIn(section); }

int Node_CurrentSessionArg(const GroupOne_kk* section) {
  const GroupOne_kk* stand_in = StandIn(section);
  return stand_in ? stand_in->Get_OnlineId() : 0;
}

void Node_CurrentSessionCall(const MatchLock& held, GroupOne_kk* section, int id) {
  if (GroupOne_kk* stand_in = Node_CurrentSession(section)) stand_in->Set_OnlineId(held, id);
}

std::string UploadPolicy_Text(int policy, int language) {
  switch (policy) {
    case -1: return Text_SelectLanguage("不上传||No upload||<其它>", language);
    case 0: return Text_SelectLanguage("全部打完||All boards played||<其它>", language);
    case 1: return Text_SelectLanguage("差1副||1 board to play||<其它>", language);
    case 2: return Text_SelectLanguage("差2副||2 boards to play||<其它>", language);
    case 9: return Text_SelectLanguage("不限制||No limit||<其它>", language);
    // The policies are not a continuous range: 3 to 8 end here too, and this word is the same in
    // both languages.
    default: return "error";
  }
}

// Sessions and numbers.

SessionOne_kk* GroupOne_kk::FindRound(int round) const { return FindSession(RSnum_kk(round, 0)); }

SessionOne_kk* GroupOne_kk::LastSession() const {
  return sessions_.empty() ? nullptr : sessions_.rbegin()->second.get();
}

int GroupOne_kk::LastRoundNum() const { return LastRSnum().Get_Round(); }

// The map is ordered by code, so its last key is the highest round and, within it, the highest
// session. Without sessions the default number is returned, which `LastRoundNum` and `NextRSnum`
// then build on.
RSnum_kk GroupOne_kk::LastRSnum() const {
  return sessions_.empty() ? RSnum_kk() : RSnum_kk::FromCode(sessions_.rbegin()->first);
}

// After round 3 session 1, a new session gives round 3 session 2, and a new round gives round 4
// session 0. Nothing is filed here; the number is only worked out. The `max` keeps the session
// from going below 0.
RSnum_kk GroupOne_kk::NextRSnum(bool new_session) const {
  const RSnum_kk last = LastRSnum();
  if (new_session) return RSnum_kk(last.Get_Round(), std::max(0, last.Get_Session() + 1));
  return RSnum_kk(last.Get_Round() + 1, 0);
}

std::vector<SessionOne_kk*> GroupOne_kk::SessionsForPublish() const {
  std::vector<SessionOne_kk*> list;
  if (sessions_.empty()) return list;
  // Until all rounds are marked as started, only the latest session is offered, as a list of one.
  if (!all_rounds_started_) {
    list.push_back(sessions_.rbegin()->second.get());
    return list;
  }
  for (const auto& entry : sessions_) list.push_back(entry.second.get());
  return list;
}

std::pair<TimeValue, TimeValue> GroupOne_kk::RoundTime_Get(const RSnum_kk& number) const {
  // The choice is made for each number: a section that has its own record for round 1 only still
  // takes round 2 from the field. With no field, the section's own list gives its answer for a
  // number it has no record of.
  if (round_times_.Records().count(number.Code())) return round_times_.Get(number);
  const FieldOne_kk* field = Find_Field();
  if (field) return field->RoundTimes().Get(number);
  return round_times_.Get(number);
}

void GroupOne_kk::RoundTimeList(ScheduleList_Publish& rows, int language) const {
  const FieldOne_kk* field = Find_Field();
  // Here one whole list is chosen, unlike in `RoundTime_Get`: a single record of the section's own
  // hides all of the field's times from the schedule. The field's list is used only when the
  // section's is empty.
  const RoundStartEnd_list times = (round_times_.Empty() && field) ? field->RoundTimes() : round_times_;
  const bool with_session = times.AnyTimeSet();
  rows.Clear();
  const TimeValue now = Time_Now();
  // The centre shows the head row's captions and the round names in the director's language.
  rows.AddRound(1, now, now, PeerText_Plain(name_), Text_SelectLanguage(For::Peer, kText_ScheduleDate, language),
                Text_SelectLanguage(For::Peer, kText_TimeLabel, language));
  std::string last_date;
  for (const auto& [key, record] : times.Records()) {
    const PeerText name = record.Get_Name().empty()
                              ? RSnum_NameText(For::Peer, RSnum_kk::FromCode(key), with_session, language)
                              : PeerText_Plain(record.Get_Name());
    // A day's date stands on its first round only.
    const bool same_day = Time_ToDateText(record.Get_Start()) == last_date;
    // The comparison is with the row just before, so this must be updated on every pass. Three
    // rounds on one day show the date, then two blanks; the next day shows its date again.
    last_date = Time_ToDateText(record.Get_Start());
    rows.AddRound(key, record.Get_Start(), record.Get_End(), name,
                  PeerText_Plain(same_day ? std::string() : Time_ToDateText(record.Get_Start())),
                  PeerText_Plain(Time_ToHourMinute(record.Get_Start()) + "-" + Time_ToHourMinute(record.Get_End())));
  }
}

// The round is looked up by its session 0, so the stored name used is that of the round's first
// session. The stored name is returned as it stands, whatever the language.
std::string GroupOne_kk::SessionNameText(int round, int language) const {
  const SessionOne_kk* session = FindRound(round);
  if (!session) return "none";
  const std::string name = session->Get_Name();
  if (!name.empty()) return name;
  return Text_Fill(kText_RoundName, language, {Int_ToText(round, true)});
}

PeerText GroupOne_kk::SessionNameText(ForPeer, int round, int language) const {
  return PeerText_Worded(language, SessionNameText(round, language));
}

// Tables and results.

namespace {

bool HoldsPair(const TableOne_kk& table, int x, int y) {
  const int a = table.Get_SignupA();
  const int b = table.Get_SignupB();
  return (a == x && b == y) || (a == y && b == x);
}

}  // namespace

// `x` and `y` may come in either order; the flag alone decides the seating. For 3 and 5, true
// finds the table with 3 in seat a and 5 in seat b, and false finds the one with 5 in seat a.
TableOne_kk* GroupOne_kk::FindTable_byPair(int x, int y, bool home_below_away) const {
  for (const auto& [key, session] : sessions_)
    for (const auto& [number, table] : session->Tables())
      if (HoldsPair(*table, x, y) && (table->Get_SignupA() < table->Get_SignupB()) == home_below_away)
        return table.get();
  return nullptr;
}

bool GroupOne_kk::AnyPairNotFound() const {
  for (const auto& [key, session] : sessions_)
    for (const auto& [number, table] : session->Tables()) {
      const int a = table->Get_SignupA();
      const int b = table->Get_SignupB();
      // Asks for the reverse seating: for a 3-5 table the flag is false, which looks for 5-3, and
      // for a 5-3 table it is true, which looks for 3-5. Each table starts a new search of the
      // whole section, so the cost grows with the square of the number of tables.
      if (!FindTable_byPair(a, b, a >= b)) return true;
    }
  return false;
}

TableOne_kk* GroupOne_kk::FindTable_byPairRound(int x, int y, int round) const {
  for (const auto& [key, session] : sessions_) {
    // Matches every session of the round, not just session 0, so a pair that meets only in a later
    // session is still found.
    if (key / 10 != round) continue;
    for (const auto& [number, table] : session->Tables())
      if (HoldsPair(*table, x, y)) return table.get();
  }
  return nullptr;
}

// `n` counts from 0 over the pair's meetings in session and table order, in either seating. For
// American whist teams `n` is ignored, and the first table whose seat a holds the lower number is
// returned.
TableOne_kk* GroupOne_kk::FindTable_byPairNth(int x, int y, int n, int match_type) const {
  int skipped = 0;
  for (const auto& [key, session] : sessions_)
    for (const auto& [number, table] : session->Tables()) {
      if (!HoldsPair(*table, x, y)) continue;
      if (match_type == MatchType_TeamAmericanWhist) {
        if (table->Get_SignupA() < table->Get_SignupB()) return table.get();
        continue;
      }
      if (skipped++ == n) return table.get();
    }
  return nullptr;
}

// `key` is a full session code, not a round: only that one session is searched.
TableOne_kk* GroupOne_kk::FindTable_byEntrySession(int entry, int key, int match_type) const {
  auto it = sessions_.find(key);
  if (it == sessions_.end()) return nullptr;
  for (const auto& [number, table] : it->second->Tables())
    if (table->Has_Signup(entry, match_type)) return table.get();
  return nullptr;
}

TableOne_kk* GroupOne_kk::FindTable_byEntryRoundSession(int entry, int round, int session, int match_type) const {
  return FindTable_byEntrySession(entry, RSnum_kk(round, session).Code(), match_type);
}

HistoryOne_newkk* GroupOne_kk::FindHistory_byEntry(int entry, int board, int match_type) const {
  for (const auto& [key, session] : sessions_)
    for (const auto& [number, table] : session->Tables())
      if (table->Has_Signup(entry, match_type))
        if (HistoryOne_newkk* result = table->FindHistory_byBoard(board, 0)) return result;
  // A table of the entry that lacks the board does not end the search; later tables and sessions
  // are tried before giving up.
  return nullptr;
}

void GroupOne_kk::Collect_Histories(std::vector<HistoryOne_newkk*>& results, const RSnum_kk& number) const {
  for (const auto& [key, session] : sessions_)
    if (number.Code() == 0 || key == number.Code()) session->Collect_Histories(results, 0, false);
}

void GroupOne_kk::Count_BoardColumns(std::map<int, int>& counts, const RSnum_kk& number, int table) const {
  for (const auto& [key, session] : sessions_)
    if (number.Code() == 0 || key == number.Code()) session->Add_BoardCounts(counts, table);
}

void GroupOne_kk::HashTablesOfRound(std::unordered_map<std::string, std::vector<TableOne_kk*>>& groups,
                                   int round) const {
  for (const auto& [key, session] : sessions_) {
    if (key / 10 != round) continue;
    // Tables are added to what `groups` already holds, so a caller wanting this round alone must
    // pass an empty map.
    for (const auto& [number, table] : session->Tables()) groups[table->SignupKey_Text()].push_back(table.get());
  }
}

std::vector<std::pair<int, int>> GroupOne_kk::PairingsOfRound(int round) const {
  std::vector<std::pair<int, int>> pairings;
  std::set<std::string> seen;
  for (const auto& [key, session] : sessions_) {
    if (key / 10 != round) continue;
    for (const auto& [number, table] : session->Tables()) {
      const int a = table->Get_SignupA();
      const int b = table->Get_SignupB();
      // The lower number goes first so that both seatings give the same text. If 5-3 is met before
      // 3-5, only (5, 3) is returned, keeping the seats of the first table.
      const std::string text = Int_ToText(std::min(a, b), true) + "-" + Int_ToText(std::max(a, b), true);
      if (seen.insert(text).second) pairings.emplace_back(a, b);
    }
  }
  return pairings;
}

std::pair<std::string, std::string> GroupOne_kk::FirstTableTexts_ofEntry(int entry, bool north_south) const {
  for (const auto& [key, session] : sessions_) {
    auto texts = session->PairNames_ofEntry(entry, north_south);
    // One text that is not empty is enough to stop; the other may still be empty.
    if (!texts.first.empty() || !texts.second.empty()) return texts;
  }
  return {};
}

namespace {

// Neither cancelled nor cancelled by the director, and complete.
bool CountsAsPlayed(const HistoryOne_newkk* result) {
  // Null is accepted because a board may have no result in the other room; it then counts as not
  // played.
  if (!result) return false;
  const char code = result->Get_ContractCode();
  return code != 'F' && code != 'G' && result->Is_ValidResult();
}

}  // namespace

// The total comes from the open room's boards. With 16 boards there and 14 valid, the texts are
// "14" and "(16)"; with all 16 valid and the table complete, they are "16√" and an empty text.
std::pair<std::string, std::string> GroupOne_kk::EntryRoundScoreText(int round, int entry, int match_type) const {
  const bool two_rooms = MatchType_IsTeamMatch(match_type);
  int total = 0;
  int valid = 0;
  std::string mark;
  for (const auto& [key, session] : sessions_) {
    if (key / 10 != round) continue;
    for (const auto& [number, table] : session->Tables()) {
      if (!table->Has_Signup(entry, match_type)) continue;
      for (const auto& [board, result] : table->Room(0)) {
        ++total;
        if (!CountsAsPlayed(result.get())) continue;
        // In a team match a board is valid only when both rooms have played it, so one finished
        // room does not raise the count.
        if (two_rooms && !CountsAsPlayed(table->FindHistory_byBoard(board, 1))) continue;
        ++valid;
      }
      // An empty closed room does not hold back the mark, which lets tables played in one room get
      // it.
      const bool closed_done = table->Room(1).empty() || table->Get_Room1Complete();
      mark = (table->Get_Room0Complete() && closed_done) ? "√" : "";
    }
  }
  return {Int_ToText(valid, true) + mark, valid == total ? std::string() : "(" + Int_ToText(total, true) + ")"};
}

std::string GroupOne_kk::RecordText(int entry, int round, int language) const {
  const int match_type = Node_FieldType(this);
  if (match_type == MatchType_TeamKnockout)
    return Text_SelectLanguage("淘汰赛不计平均分||no average in a knockout||<其它>", language);
  if (MatchType_IsIndividual(match_type))
    return Text_SelectLanguage("个人赛不计平均分||no average in an individual event||<其它>", language);
  std::map<int, int> own;
  std::map<int, int> opp;
  for (const auto& [key, session] : sessions_) {
    const int session_round = key / 10;
    // Stopping is enough, since sessions come in rising code order and no earlier round can
    // follow.
    if (session_round >= round) break;
    for (const auto& [number, table] : session->Tables()) {
      if (table->Get_SignupA() == entry) {
        // Stored by round, so a later session of the same round replaces the earlier score and the
        // round counts once in the average.
        own[session_round] = table->Get_ScoreA();
        opp[session_round] = table->Get_ScoreB();
      } else if (table->Get_SignupB() == entry) {
        own[session_round] = table->Get_ScoreB();
        opp[session_round] = table->Get_ScoreA();
      }
    }
  }
  if (own.empty()) return Text_SelectLanguage("之前没有比赛||no earlier round||<其它>", language);
  const double rounds = static_cast<double>(own.size());
  double own_sum = 0;
  double opp_sum = 0;
  for (const auto& entry_score : own) own_sum += entry_score.second;
  for (const auto& entry_score : opp) opp_sum += entry_score.second;
  // Scores are held in hundredths, hence the 100. Rounds won 700 and 670 give 1370 / 200 = 6.85,
  // and lost 1300 and 1330 give 2630 / 200 = 13.15. The early return for no rounds keeps the
  // divisor above 0.
  return Text_Fill("每轮平均得 %1, 失 %2||won %1, lost %2 a round on average||<其它>", language,
                   {Score_ToText(own_sum / (rounds * 100), true), Score_ToText(opp_sum / (rounds * 100), true)});
}

std::string GroupOne_kk::OpponentsText(int entry, int match_type) const {
  int64_t sum = 0;
  for (const auto& [key, session] : sessions_)
    for (const auto& [number, table] : session->Tables()) {
      // Only tables with an empty seat count here. Seats a and c take the table's first score and
      // the other seats its second.
      if (!table->Is_Bye(match_type) || !table->Has_Signup(entry, match_type)) continue;
      sum +=
          (entry == table->Get_SignupA() || entry == table->Get_SignupC()) ? table->Get_ScoreA() : table->Get_ScoreB();
    }
  if (sum == 0) return {};
  return Hundredths_ToText(static_cast<int>(sum), true, true) + "#";
}

std::string FieldSection_Title(const std::string& field_name, const std::string& section_name) {
  if (section_name.empty()) return field_name;
  return field_name + " " + section_name;
}

std::string SheetTitle_Compose(const std::string& field_name, const std::string& section_name,
                               const std::string& round_session, const std::string& sheet) {
  std::vector<std::string> pieces;
  for (const std::string& piece :
       {field_name, section_name == field_name ? std::string() : section_name, round_session, sheet}) {
    const size_t first = piece.find_first_not_of(' ');
    // Trims blanks at both ends and drops a piece made only of blanks. For " Open " the first
    // letter is at 1 and the last at 4, so 4 + 1 - 1 = 4 characters are kept.
    if (first != std::string::npos) pieces.push_back(piece.substr(first, piece.find_last_not_of(' ') + 1 - first));
  }
  return StringList_Join(pieces, " ");
}

std::optional<std::vector<int>> AvoidGroups_Numbers(const std::string& group) {
  std::vector<int> list;
  if (!Text_ParseNumberList(list, group, false)) return std::nullopt;
  return list;
}

std::vector<std::string> AvoidGroups_Split(const std::string& text) {
  std::vector<std::string> groups;
  const std::string ascii = Text_FullWidthToAscii(text);
  if (ascii.empty()) return groups;
  size_t start = 0;
  for (;;) {
    const size_t end = ascii.find(';', start);
    // Empty groups are kept, because the other functions number groups by position: "A;;B" gives
    // three groups with B third, and a ";" at the end adds an empty last group.
    groups.push_back(ascii.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return groups;
}

std::string AvoidGroups_Group(const std::string& text, int k) {
  const std::vector<std::string> groups = AvoidGroups_Split(text);
  // The range is checked before indexing. An empty group inside the range comes back as an empty
  // text, not as "None".
  if (k < 1 || k > static_cast<int>(groups.size())) return "None";
  return groups[k - 1];
}

std::string AvoidGroups_OfEntry(const std::string& text, int number, int language) {
  std::vector<int> marks;
  const std::vector<std::string> groups = AvoidGroups_Split(text);
  for (size_t k = 0; k < groups.size(); ++k) {
    const std::optional<std::vector<int>> list = AvoidGroups_Numbers(groups[k]);
    // A group whose numbers cannot be read is passed over but keeps its position. If the number
    // stands in the first and third of three groups, the result lists 1 and 3 even when the second
    // is unreadable.
    if (!list || std::find(list->begin(), list->end(), number) == list->end()) continue;
    marks.push_back(static_cast<int>(k) + 1);
  }
  return Text_JoinNumbers(marks, language);
}
