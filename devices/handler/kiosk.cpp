/*
 * Serves the self-printing kiosks: lists of the entries whose cards can be printed, and the cards
 * themselves as JSON. Install hooks Kiosk_Message into the device handler; it dispatches one
 * request under the match lock and then closes the connection. Lists and prints start from the
 * same choice of one session a section and share the test for a finished table. A print passes the
 * code, entry and table checks before the scores are recomputed, the card is sent and the print
 * log is marked; only then is the log saved.
 */
#include "devices/handler/kiosk.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "core/json_record.h"
#include "core/peer_text_json.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "devices/net_setting.h"
#include "devices/server_log.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/peer_joiners.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"
#include "online/self_print.h"
#include "scoring/field_recompute.h"
#include "sheets/scorecard_builders.h"


namespace {

constexpr const char* kKey_Version = "99";
constexpr const char* kKey_Code = "2";
constexpr const char* kKey_Authenticate = "82";
constexpr const char* kKey_Range = "61";
constexpr const char* kKey_Section = "11";
constexpr const char* kKey_Entry = "15";
// Holds the list in a list reply, but the deals in a card reply.
constexpr const char* kKey_List = "85";

// An individual event needs four entries at the table, other types only A and B. A pair table with
// A = 12 and B = 0 is incomplete, which the lists and the print check treat differently from an
// unfinished one.
bool SeatingComplete(const TableOne_kk& table, int match_type) {
  if (table.Get_SignupA() == 0 || table.Get_SignupB() == 0) return false;
  if (MatchType_IsIndividual(match_type)) return table.Get_SignupC() != 0 && table.Get_SignupD() != 0;
  return true;
}

bool Seated(const TableOne_kk& table, int entry) {
  std::vector<int> seated;
  table.Collect_Signups(seated);
  // Entry 0 stands for an empty seat, so it is refused even if the collected seats should contain
  // a 0.
  return entry != 0 && std::find(seated.begin(), seated.end(), entry) != seated.end();
}

Json::Value DealsJson(const std::vector<DealList_kk::DealOne_kk>& deals) {
  DealList_kk list;
  list.Deals() = deals;
  Json::Value value;
  list.JsonIO(value, true);
  return value;
}

}  // namespace

// The log is borrowed, not owned, and may be null: lists then read an empty log and MarkPrinted
// does nothing.
Kiosk_Services Kiosk_WindowServices(PrintLog* print_log, std::function<void()> save_print_log) {
  Kiosk_Services services;
  services.print_log = print_log;
  services.save_print_log = std::move(save_print_log);
  services.room_finished_flag = [](const TableOne_kk& table, int room) {
    return table.RoomFinished(room) != 0;
  };
  return services;
}

WndField_Kiosk::WndField_Kiosk(WndField_DeviceHandler& handler, Kiosk_Services services)
    : handler_(handler), services_(std::move(services)) {}

void WndField_Kiosk::Install() {
  // The lambda holds a bare `this`, so this object must outlive the handler's use of the entry.
  handler_.SetKioskEntry([this](const MatchLock& held, SocketId socket, const CommMsg_base& request) {
    Kiosk_Message(held, socket, request);
  });
}

int WndField_Kiosk::Language() const { return handler_.Host().LanguageIndex(); }

void WndField_Kiosk::Notice(SocketId socket, const char* literal, const std::string& entry_text) {
  handler_.SendNotice(socket, Text_Fill(literal, Language(), {entry_text}));
}

void WndField_Kiosk::Log(const std::string& text, SocketId socket) const {
  ServerLog("kiosk " + text + ": socket " + std::to_string(socket) + " peer " + handler_.PeerText(socket));
}

void WndField_Kiosk::Kiosk_Message(const MatchLock& held, SocketId socket, const CommMsg_base& request) {
  switch (request.MsgID()) {
    case kKioskMsg_Login: Kiosk_Login(socket, request, false); break;
    case kKioskMsg_PrintedList: Kiosk_Login(socket, request, true); break;
    case kKioskMsg_UnprintedList: Kiosk_UnprintedList(socket, request); break;
    case kKioskMsg_Print:
      // Kiosk_Print returns true only once a card was sent and marked, so a refused request never
      // triggers a save.
      if (Kiosk_Print(held, socket, request) && services_.save_print_log) services_.save_print_log();
      break;
    default: break;
  }
  // One request a connection: it goes once the reply, if any, is written.
  handler_.CloseSocket(socket);
}

// A kiosk may send no code at all; one that is sent must be right, whatever the kiosk's own
// switch says, so that a stranger's laptop cannot try codes under cover of the switch.
bool WndField_Kiosk::CodeRefused(SocketId socket, const CommMsg_base& request) {
  const std::string code = Json_GetString(request, kKey_Code);
  if (code.empty() || handler_.Settings().SelfPrint_CodeMatches(code)) return false;
  Log("access code refused", socket);
  Notice(socket, kText_KioskCodeWrong);
  return true;
}

// Picks one session for each section that is not paused and has sessions. The pointers are
// borrowed from the match and hold only while its sections and sessions stay in place.
std::vector<Kiosk_Session> WndField_Kiosk::Kiosk_Sessions() const {
  std::vector<Kiosk_Session> sessions;
  for (const auto& field : handler_.Host().Match().Fields()) {
    for (const auto& group : field->Groups()) {
      if (group->Get_PauseSelfPrint() || group->Sessions().empty()) continue;
      auto last = std::prev(group->Sessions().end());
      // A last session without results gives way to the one before it, whose cards are still
      // wanted. With sessions 1, 2 and 3 and nothing entered in 3, session 2 is taken. It steps
      // back once only, and a sole session is kept even when empty.
      if (!last->second->AnyResultEntered(field->Get_MatchType()) && last != group->Sessions().begin()) --last;
      sessions.push_back({field.get(), group.get(), last->second.get()});
    }
  }
  return sessions;
}

// A room counts as finished by the service's flag or by its own confirmation; either is enough.
// The open room must be finished, the closed room only when it is not empty, so a table played in
// one room does not wait for a second.
bool WndField_Kiosk::TableFinished(const TableOne_kk& table) const {
  auto room_finished = [&](int room) {
    if (services_.room_finished_flag && services_.room_finished_flag(table, room)) return true;
    return table.Room_Confirmed(room);
  };
  if (!room_finished(Room_Open)) return false;
  return table.Room(Room_Closed).empty() || room_finished(Room_Closed);
}

// Returns an empty text when exactly one card fits the entry, otherwise the notice to send, with
// the entry written as "3-12" for section 3, entry 12. Section 0 searches the sessions of every
// section given, so the same entry number in two sections ends as too many cards.
std::string WndField_Kiosk::Kiosk_CheckEntry(const std::vector<Kiosk_Session>& sessions, int section_id,
                                             int entry) const {
  const std::string entry_text = std::to_string(section_id) + "-" + std::to_string(entry);
  auto reason = [&](const char* literal) {
    return Text_Fill(literal, Language(), {entry_text});
  };
  int found = 0;
  for (const Kiosk_Session& at : sessions) {
    if (section_id != 0 && at.group->Get_GroupId() != section_id) continue;
    // An American whist team plays two tables of a session; both make one card.
    bool counted = false;
    for (const auto& [number, table] : at.session->Tables()) {
      if (!Seated(*table, entry)) continue;
      // The seat names an entry the section's signup list does not hold, so there is no contestant
      // to make a card for.
      if (at.group->SignupList().FindEntry(entry) == nullptr) return reason(kText_KioskNoContestant);
      if (counted) continue;
      ++found;
      // Stays false for other match types, so an entry seated at two tables of one session counts
      // twice and is refused.
      counted = at.field->Get_MatchType() == MatchType_TeamAmericanWhist;
    }
  }
  if (found == 0) return reason(kText_KioskNotFound);
  if (found > 1) return reason(kText_KioskManyCards);
  return {};
}

// `kind` 0 lists entries with their printed mark, 1 asks for the printed ones and 2 for the
// unprinted. Kiosk_Login passes 0 or 1, Kiosk_UnprintedList 2.
Json::Value WndField_Kiosk::BuildList(const std::string& range_text, int kind) const {
  SelfPrint_vx::PartialMatchingPrinting_list range;
  range.ParseText(range_text);
  SelfPrint_vx::SignupList_SelfPrint list;
  // Static because `log` below is a reference that has to outlive this statement when the service
  // has no log.
  static const PrintLog kNoLog;
  const PrintLog& log = services_.print_log != nullptr ? *services_.print_log : kNoLog;
  for (const Kiosk_Session& at : Kiosk_Sessions()) {
    const int match_type = at.field->Get_MatchType();
    const int round_key = at.session->Get_RSnum().Code();
    const int section_id = at.group->Get_GroupId();
    // A name typed before such names were refused reaches the kiosk whole, its range joiners
    // replaced, and is matched in that form.
    const PeerText section_name = PeerText_Plain(SectionName_ForKiosk(at.group->Get_GroupName()));
    for (const auto& [number, table] : at.session->Tables()) {
      const bool complete = SeatingComplete(*table, match_type);
      // A team table lacking an opponent is left out. In other types an incomplete table is listed
      // without being finished, since there may be no play to wait for: a pair alone at its table
      // appears at once, two pairs only after TableFinished.
      if (MatchType_IsTeamMatch(match_type) && !complete) continue;
      if (complete && !TableFinished(*table)) continue;
      std::vector<int> seated;
      table->Collect_Signups(seated);
      for (int entry : seated) {
        const SignupOne_kk* one = at.group->SignupList().FindEntry(entry);
        // Skipped quietly here; a print request for the same entry gets a notice from
        // Kiosk_CheckEntry.
        if (one == nullptr) continue;
        const PeerText name = one->DisplayName(For::Peer, match_type);
        if (kind == 0)
          list.AddMarked(section_id, entry, &range, log, round_key, section_name, name);
        else
          list.AddFiltered(section_id, entry, &range, log, round_key, kind == 1, section_name, name);
      }
    }
  }
  Json::Value record(Json::objectValue);
  list.ToJson(record);
  return record;
}

void WndField_Kiosk::Kiosk_Login(SocketId socket, const CommMsg_base& request, bool printed_only) {
  // The version is checked before the code, so an outdated app is told to update whatever code it
  // sent. Both the login and the printed list pass through here.
  if (Version_ToNumber(Json_GetString(request, kKey_Version)) < Version_ToNumber(kKiosk_MinAppVersion)) {
    Notice(socket, kText_KioskAppTooOld);
    return;
  }
  if (CodeRefused(socket, request)) return;
  CommMsg_base reply(printed_only ? kKioskMsg_PrintedList : kKioskMsg_Login);
  // The kiosk's own switch goes back as it came; it plays no part in the code check above.
  Json_SetBool(reply, kKey_Authenticate, Json_GetBool(request, kKey_Authenticate));
  Json_SetMember(reply, kKey_List, BuildList(Json_GetString(request, kKey_Range), printed_only ? 1 : 0));
  handler_.Send(socket, reply);
}

void WndField_Kiosk::Kiosk_UnprintedList(SocketId socket, const CommMsg_base& request) {
  if (CodeRefused(socket, request)) return;
  CommMsg_base reply(kKioskMsg_UnprintedList);
  Json_SetMember(reply, kKey_List, BuildList(Json_GetString(request, kKey_Range), 2));
  handler_.Send(socket, reply);
}

void WndField_Kiosk::MarkPrinted(int section_id, int round_key, int entry) {
  // The log takes the entry before the round, the reverse of this method's parameters. All three
  // are ints, so a swap would compile unnoticed.
  if (services_.print_log != nullptr) PrintLog_MarkPrinted(*services_.print_log, section_id, entry, round_key);
}

// The refusals come first and each sends its own notice, so a failed request costs no
// recalculation and leaves the print log alone.
bool WndField_Kiosk::Kiosk_Print(const MatchLock& held, SocketId socket, const CommMsg_base& request) {
  if (CodeRefused(socket, request)) return false;
  const int section_id = Json_GetInt(request, kKey_Section);
  const int entry = Json_GetInt(request, kKey_Entry);
  const std::vector<Kiosk_Session> sessions = Kiosk_Sessions();
  const std::string reason = Kiosk_CheckEntry(sessions, section_id, entry);
  if (!reason.empty()) {
    handler_.SendNotice(socket, reason);
    return false;
  }
  GroupOne_kk* group = handler_.Host().Match().FindGroup_byId(section_id);
  // Section 0 can pass the entry check, which then searches every section, so the lookup by id
  // needs an answer of its own.
  if (group == nullptr) {
    Notice(socket, kText_KioskNoSection);
    return false;
  }
  FieldOne_kk* field = group->Find_Field();
  const int match_type = field != nullptr ? field->Get_MatchType() : 0;
  const TableOne_kk* first = nullptr;
  for (const Kiosk_Session& at : sessions) {
    if (at.group != group) continue;
    for (const auto& [number, table] : at.session->Tables()) {
      if (!Seated(*table, entry)) continue;
      // Only a fully seated table holds the card back here. An incomplete one passes, as in the
      // lists of pair events; the team card tests its table again before it is built.
      if (SeatingComplete(*table, match_type) && !TableFinished(*table)) {
        Notice(socket, kText_KioskIncomplete);
        return false;
      }
      // The first table found supplies the team card and, for every type, the round under which
      // the print is marked.
      if (first == nullptr) first = table.get();
    }
  }
  if (first == nullptr) {  // the check above found it; kept for safety
    Notice(socket, kText_KioskNotFound, std::to_string(section_id) + "-" + std::to_string(entry));
    return false;
  }
  // Done before a card is built, because the builders read their scores from the match.
  RecalcFields(held, handler_.Host().Match(), 0, -1, nullptr, 0);

  bool sent = false;
  if (MatchType_IsTeamMatch(match_type)) {
    sent = Kiosk_SendTeamScorecard(socket, *first, section_id, entry);
  } else if (match_type == MatchType_PairSwiss || match_type == MatchType_MitchellSameBoards ||
             match_type == MatchType_HowellSameBoards || match_type == MatchType_IndividualSwiss) {
    // The table lets a Swiss card cover one session. The same-boards types pass it too, but
    // Kiosk_SendPairScorecard does not use it for them.
    sent = Kiosk_SendPairScorecard(socket, first, *group, entry);
  } else if (MatchType_IsFixedMovement(match_type)) {
    sent = Kiosk_SendPairScorecard(socket, nullptr, *group, entry);
  } else if (match_type == MatchType_TeamAmericanWhist) {
    sent = Kiosk_SendWhistScorecards(socket, *group, entry);
  }
  if (!sent) return false;
  const SessionOne_kk* session = first->Find_Session();
  // This is the round code BuildList looks up, so the lists show the entry as printed. Pair and
  // whist cards may already have been marked under 0, as cards not tied to one session; that mark
  // alone would not match a list's round.
  MarkPrinted(section_id, session != nullptr ? session->Get_RSnum().Code() : 0, entry);
  Log("print section " + std::to_string(section_id) + " entry " + std::to_string(entry), socket);
  return true;
}

// Does not mark the log, because the whist path calls it once for each table; marking is left to
// the callers.
bool WndField_Kiosk::Kiosk_SendTeamScorecard(SocketId socket, const TableOne_kk& table, int section_id, int entry) {
  if (!TableFinished(table)) {
    Notice(socket, kText_KioskNotPlayedEnd);
    return false;
  }
  const TeamScorecard_Built<Reader::Peer> built =
      TeamScoreSheet_Text(For::Peer, table, Language(), handler_.Settings().Get_PrintDeals());
  CommMsg_base reply(kKioskMsg_TeamCard);
  Json::Value data(Json::objectValue);
  built.data.ToJson(data);
  Json_SetMember(reply, "66", std::move(data));
  Json_SetPeerText(reply, "83", built.title);
  Json_SetPeerText(reply, "102", built.unit);
  Json_SetInt(reply, "81", built.game_type);
  Json_SetInt(reply, kKey_Section, section_id);
  Json_SetInt(reply, kKey_Entry, entry);
  if (!built.deals.empty()) Json_SetMember(reply, kKey_List, DealsJson(built.deals));
  handler_.Send(socket, reply);
  return true;
}

bool WndField_Kiosk::Kiosk_SendPairScorecard(SocketId socket, const TableOne_kk* table, GroupOne_kk& group,
                                             int entry) {
  const FieldOne_kk* field = group.Find_Field();
  const int match_type = field != nullptr ? field->Get_MatchType() : 0;
  // One session's card needs a Swiss type, a table and a print start round of 0. With a start
  // round of 3 the builder gets no table and the 3 instead, and the card is marked under round 0.
  const bool by_session = table != nullptr && group.Get_PrintStartRound() == 0 &&
                          (match_type == MatchType_PairSwiss || match_type == MatchType_IndividualSwiss);
  const bool deals = handler_.Settings().Get_PrintDeals();
  const PairScorecard_Built<Reader::Peer> built =
      by_session ? ScoreSheetText_pairIndi(For::Peer, group, entry, Language(), table, true, 0, deals)
                 : ScoreSheetText_pairIndi(For::Peer, group, entry, Language(), nullptr, true,
                                           group.Get_PrintStartRound(), deals);
  CommMsg_base reply(kKioskMsg_PairCard);
  Json::Value lines(Json::objectValue);
  WndGridBase_Scorecard_PairIndi_ScorecardToJson(built.lines, lines);
  Json_SetMember(reply, "66", std::move(lines));
  // The card's place as the kiosk heads it itself; the desktop's title around it ("Scorecard",
  // the entry) is the page's.
  Json_SetPeerText(reply, "87", built.heading);
  Json_SetPeerText(reply, "88", built.score_text);
  Json_SetInt(reply, "81", built.game_type);
  Json_SetInt(reply, kKey_Section, group.Get_GroupId());
  Json_SetInt(reply, kKey_Entry, entry);
  // Deals go along only with the card of one session; a card over several rounds is sent without
  // them.
  if (by_session && !built.deals.empty()) Json_SetMember(reply, kKey_List, DealsJson(built.deals));
  handler_.Send(socket, reply);
  const SessionOne_kk* session = by_session ? table->Find_Session() : nullptr;
  MarkPrinted(group.Get_GroupId(), session != nullptr ? session->Get_RSnum().Code() : 0, entry);
  return true;
}

// Gathers the entry's tables over every round and sends a team card for each. All are checked
// before the first is sent, so one unfinished table stops the request with no card out.
bool WndField_Kiosk::Kiosk_SendWhistScorecards(SocketId socket, GroupOne_kk& group, int entry) {
  std::map<std::string, const TableOne_kk*> tables;
  const int last_round = group.LastRoundNum();
  for (int round = 1; round <= last_round; ++round) {
    const SessionOne_kk* session = group.FindSession(RSnum_kk(round, 0));
    if (session == nullptr) continue;
    for (const auto& [number, table] : session->Tables()) {
      if (entry == 0 || (table->Get_SignupA() != entry && table->Get_SignupB() != entry)) continue;
      if (!TableFinished(*table)) {
        Notice(socket, kText_KioskCheckIncomplete);
        return false;
      }
      // Keeps the first table for each signup key: a later table with an equal key adds no second
      // card. The map also sets the sending order, by key and not by round.
      tables.emplace(table->SignupKey_Text(), table.get());
    }
  }
  if (tables.empty()) {
    Notice(socket, kText_KioskNoMatchingTable);
    return false;
  }
  for (const auto& [key, table] : tables)
    if (!Kiosk_SendTeamScorecard(socket, *table, group.Get_GroupId(), entry)) return false;
  MarkPrinted(group.Get_GroupId(), 0, entry);
  return true;
}
