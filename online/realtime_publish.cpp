/*
 * Chooses one section whose upload interval has run out and fills a JSON message with its latest
 * session: round text, table scores, deals, play data and entry list. Realtime_PickDueSection
 * walks fields and sections, stamps the first one due, has its results recomputed and passes it to
 * Realtime_BuildMessage. That works out the hidden boards once and uses the same set for the deals
 * and the play data, so the two parts agree on what is held back. The stamp kept on the section is
 * what carries over to the next call and lets other sections have their turn.
 */
#include "online/realtime_publish.h"

#include <cstdlib>
#include <map>
#include <vector>

#include "core/json_record.h"
#include "core/match_types.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/section_queries.h"
#include "model/session.h"
#include "model/table.h"
#include "online/play_data.h"
#include "online/published_lists.h"
#include "online/realtime_upload.h"
#include "scoring/field_recompute.h"

namespace {

int MatchTypeOf(const GroupOne_kk& section) {
  const FieldOne_kk* field = section.Find_Field();
  return field ? field->Get_MatchType() : 0;
}

// A table whose results are published: every seat taken and nobody forfeiting.
bool Realtime_TableCounts(const TableOne_kk& table, int match_type) {
  return !table.Is_Bye(match_type) && table.Get_ForfeitSignup() == 0;
}

// The home entry's boards of the round, as the section counts them.
PeerText RoundScoreText(const GroupOne_kk& section, int round, int home, int match_type) {
  const auto [first, second] = section.EntryRoundScoreText(round, home, match_type);
  // With the parts "12" and "8" the text is "12/8"; with an empty second part it is "12" alone,
  // without a slash.
  return PeerText_Plain(second.empty() ? first : first + "/" + second);
}

}  // namespace

std::set<int> Realtime_HiddenBoards(const GroupOne_kk& section, int policy) {
  std::set<int> hidden;
  const SessionOne_kk* latest = section.LastSession();
  if (!latest || policy == kRealtimePolicy_AllBoards) return hidden;
  const int T = MatchTypeOf(section);
  // Board number to count of unfinished results, added up over all counted tables and rooms. A
  // board whose results are all finished never enters the map and so cannot be hidden.
  std::map<int, int> unfinished;
  for (const auto& [number, table] : latest->Tables()) {
    if (!Realtime_TableCounts(*table, T)) continue;
    for (int room : {Room_Open, Room_Closed}) {
      // Only team matches use the second room. The break relies on the closed room standing last
      // in the list.
      if (room == Room_Closed && !MatchType_IsTeamMatch(T)) break;
      std::vector<HistoryOne_newkk*> results;
      table->Histories_ofRoom(results, room);
      for (const HistoryOne_newkk* h : results)
        if (!h->Is_ValidResult()) ++unfinished[h->Get_BoardNum()];
    }
  }
  // The policy is the number of unfinished results still tolerated. With policy 1, a board with
  // two unfinished results is hidden (2 > 1) and a board with one is shown; with policy 0 a single
  // unfinished result hides the board.
  for (const auto& [board, count] : unfinished)
    if (count > policy) hidden.insert(board);
  return hidden;
}

void Realtime_BuildMessage(const GroupOne_kk& section, CommMsg_base& msg, int language,
                           const CenterAccount& account) {
  WndField_SetCenterHeader(msg, kCenterMsg_Realtime, account, language, Node_CurrentSessionArg(&section));
  const SessionOne_kk* latest = section.LastSession();
  const FieldOne_kk* field = section.Find_Field();
  if (!latest || !field) return;
  const int T = field->Get_MatchType();
  const RSnum_kk number = latest->Get_RSnum();
  const std::set<int> hidden = Realtime_HiddenBoards(section, section.Get_RealtimePolicy());

  Json_SetString(msg, kRealtimeKey_RoundText, section.SessionNameText(number.Get_Round(), language));

  RealtimeScore_up_Online tables;
  for (const auto& [table_number, table] : latest->Tables()) {
    // The same test as in Realtime_HiddenBoards, so a table left out of the scores does not hold
    // back a board either.
    if (!Realtime_TableCounts(*table, T)) continue;
    tables.Add(RealtimeScore_up_Online::MakeRow(
        *table, section, RoundScoreText(section, number.Get_Round(), table->Get_SignupA(), T), language));
  }
  Json::Value table_array(Json::arrayValue);
  tables.ToJson(table_array);
  Json_SetMember(msg, kRealtimeKey_Tables, std::move(table_array));

  PBNlist_up_Online deals;
  // Deals are stored per round and session under the number's code. A session without such a group
  // sends no deals, but the rest of the message is still filled.
  const auto deal_group = section.DealGroups().find(number.Code());
  if (deal_group != section.DealGroups().end())
    for (const auto& deal : deal_group->second.Deals())
      if (!hidden.count(deal.GetBoardNumber())) deals.Add(PBNlist_up_Online::MakeRow(deal, *field, language));
  Json::Value deal_array(Json::arrayValue);
  deals.ToJson(deal_array);
  Json_SetMember(msg, kRealtimeKey_Deals, std::move(deal_array));

  PlayData_Online::PlayData_Session play = PlayData_Online::PlayData_Session::Build(*latest, hidden, language);
  Json::Value play_record(Json::objectValue);
  play.ToJson(play_record, true);
  Json_SetMember(msg, kRealtimeKey_PlayData, std::move(play_record));

  const SignupList_Publish entries = SignupList_Publish::Build(section, false, -1);
  Json::Value entry_array(Json::arrayValue);
  entries.ToJson(entry_array, true);
  Json_SetMember(msg, kRealtimeKey_Entries, std::move(entry_array));
}

std::string Realtime_PickDueSection(const MatchLock& held, FieldList_kk& match, const std::string& host_reached,
                                    TimeValue now, int language, const CenterAccount& account, CommMsg_base& msg) {
  for (const auto& field : match.Fields()) {
    if (!MatchType_IsPairOrTeamRoundByRound(field->Get_MatchType())) continue;
    for (const auto& group : field->Groups()) {
      GroupOne_kk& section = *group;
      if (section.Get_RealtimePolicy() < 0) continue;
      // This test and the next come before the stamp, so a section that cannot be sent does not
      // use up the pass for the sections behind it.
      if (Node_CurrentSessionArg(&section) <= 0) continue;
      if (!section.LastSession()) continue;
      // The absolute difference keeps a clock that was set back from blocking uploads: with a last
      // upload at 10000 and now at 9500 the distance is 500, so the section is due. A signed
      // difference would stay below 300 until the clock had caught up.
      if (std::llabs(now - section.Get_LastRealtimeUpload()) < kRealtime_IntervalSeconds) continue;
      // Stamped before anything is built, so the next call moves on to the next due section.
      // Without the stamp the first section would be chosen each time and the later ones never
      // reached.
      section.Set_LastRealtimeUpload(held, now);
      // Its turn passes unsent until a centre has been reached in this run.
      if (host_reached.empty()) return {};
      // Must run before the message is built, which reads scores from the model.
      RecalcFields(held, match, 0, 0, nullptr, section.Get_GroupId());
      Realtime_BuildMessage(section, msg, language, account);
      return host_reached;
    }
  }
  return {};
}
