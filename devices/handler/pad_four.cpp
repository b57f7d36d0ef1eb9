/*
 * Runs a match table where each player has a pad: joining, seating, dealing, bidding, play, claims
 * and the end of a board. Each registered request passes one wrapper, which resolves the pad's
 * place before the handler runs. Calls, cards and results go into the table's board record, while
 * connections, hands and the stage live in the room's pad state. Handlers change a copy of that
 * state and an exit guard writes it back under the match lock. The stage goes from seating to
 * bidding to playing, with a claim in between where one is made, and the end of the board returns
 * it to seating.
 */
#include "devices/handler/pad_four.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/bridge_deal.h"
#include "core/bridge_play.h"
#include "core/json_record.h"
#include "core/peer_text_json.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "core/time_value.h"
#include "devices/handler/pad_single.h"
#include "devices/handler/pad_texts.h"
#include "devices/net_setting.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"
#include "model/table_snapshot.h"


namespace {

// These literals hold the same sentence in several languages, split at the double bars.
// Text_SelectLanguage picks one for the pad, and Text_Fill also puts values in for %1 and %2, so a
// text with placeholders has to go through Text_Fill.
constexpr const char* kText_ByeTable = "轮空牌桌,不能进入.||Bye table, unable to enter[cn:轮空牌桌,不能进入].||<其它>";
constexpr const char* kText_NoTeam = "无法获取[%1]队.||Unable to obtain [%1] team[cn:无法获取[%1]队].||<其它>";
constexpr const char* kText_FewMembers =
    "[%1]队, 队员不足%2人,不能进入||[%1]team, If there are less than %2 team members, they cannot "
    "enter[cn:[%1]队员不足%2人,不能进入].||<其它>";
constexpr const char* kText_NoDealList = "没有pbn发牌,不能进入.||Not pbn deal, unable to enter[cn:没有pbn发牌,不能进入.].||<其它>";
constexpr const char* kText_BoardNotDealt =
    "牌号[%1],在发牌列表中找不到.||Board %1 is not in the deal list[cn:牌号[%1],在发牌列表中找不到].||<其它>";
constexpr const char* kText_NoEntry = "无法获取队.|| Unable to get the team[cn:无法获取队].||<其它>";
constexpr const char* kText_BoardMismatch = "牌号不一致.||The board numbers do not agree[cn:牌号不一致].||<其它>";
constexpr const char* kText_BidListError =
    "叫牌过程和服务器上的不一致,请退出牌桌,点[刷新].||Bid list error.[cn:叫牌过程和服务器上的不一致,请退出牌桌,点[刷新].]||<其它>";
constexpr const char* kText_BadCard = "不是有效牌张.||Not a valid card.[cn:不是有效牌张].||<其它>";
constexpr const char* kText_NoPlayList = "无法获取出牌列表.||Unable to obtain the playing list.[cn:无法获取出牌列表].||<其它>";
constexpr const char* kText_PlayEnded = "出牌已经结束.||The game has ended.[cn:出牌已经结束].||<其它>";
constexpr const char* kText_CardPlayed = "牌张已出.||The card has been issued.[cn:牌张已出].||<其它>";
constexpr const char* kText_NotClaimStage = "不是出牌阶段.||It is not the card playing phase[cn:不是出牌阶段].||<其它>";
constexpr const char* kText_ClaimNotDeclarer = "不是庄家.||Not the declarer. [cn:不是庄家].||<其它>";
constexpr const char* kText_SeatDisagrees = "%1不同意声称.||%1 disagrees with the claim.[cn:%1不同意声称]||<其它>";
constexpr const char* kText_SomeoneDisagrees = "有人不同意声称.||An opponent does not agree with the claim.[cn:有人不同意声称]||<其它>";
constexpr const char* kText_SeatAgrees = "%1同意声称.||%1 agrees with the claim.[cn:%1同意声称]||<其它>";
constexpr const char* kText_SomeoneAgrees = "有人同意声称.||An opponent agrees with the claim.[cn:有人同意声称]||<其它>";
constexpr const char* kText_BoardEnded = "牌号:%1,%2||Board %1: %2||<其它>";
// Starts with its own comma or semicolon because Pad4_EndBoard appends it straight after the
// sentence about the ended board.
constexpr const char* kText_TableEnded = ",本桌比赛结束||; the table has finished||<其它>";

// In modes 3 and 5 there is no auction: a single bid from the seat the deal names as points leader
// becomes the contract at once. Code that reads the auction for the contract, the doubling or a
// pass-out must test this first.
bool ContractFromCall(int mode) { return mode == 3 || mode == 5; }

// The entries whose numbered names the pads show as home and away.
bool ShowsSideNames(int match_type) {
  return match_type == MatchType_TeamSwiss || match_type == MatchType_TeamRoundRobin ||
         match_type == MatchType_TeamKnockout || match_type == MatchType_TeamAmericanWhist ||
         MatchType_IsPair(match_type);
}

// The separator goes between items only, so "A" and "B" with ";" give "A;B" and an empty list
// gives "". Empty items are kept, which leaves the place of each item in the list intact.
std::string JoinTexts(const std::vector<std::string>& list, const char* separator) {
  std::string text;
  for (size_t i = 0; i < list.size(); ++i) text += (i == 0 ? "" : separator) + list[i];
  return text;
}

// True when `name` is one of the pieces the pad made of the list of 161 at its joiner but no
// whole name of the seat's entry.
bool CutFromPlayerList(const std::vector<std::string>& names, const std::string& name) {
  // A whole name wins over a piece: if one member's full name equals a fragment of another's, it
  // is still accepted.
  if (std::find(names.begin(), names.end(), name) != names.end()) return false;
  std::vector<std::string> pieces;
  // Repeats what the pad does with the list: join, then split at the same joiner. A single name
  // holding the joiner between "A" and "B" comes apart here, so "A" is found among the pieces and
  // reported as cut.
  StringList_Split(pieces, JoinTexts(names, kPadPlayers_Joiner), kPadPlayers_Joiner, true);
  return std::find(pieces.begin(), pieces.end(), name) != pieces.end();
}

std::string AuctionText(const HistoryOne_newkk& result) {
  // Auction_TextIO reads or writes depending on its last argument and takes an auction it may
  // change, so it is given a local copy and the record stays untouched.
  Auction_vx auction = result.Auction();
  std::string text;
  (void)Auction_TextIO(auction, text, true);  // writing refuses nothing
  return text;
}

// Entry 0 and an entry missing from the signup list both give an empty text, so the caller needs
// no test of its own.
PeerText SideName(const GroupOne_kk& group, int entry, int match_type) {
  const SignupOne_kk* signup = entry != 0 ? group.SignupList().FindEntry(entry) : nullptr;
  return signup != nullptr ? signup->NumberedName(For::Peer, match_type, false) : PeerText();
}

// Runs its action when the handler ends, on every path out of it: a handler changes a copy of
// the room's pad state and gives it back to the table under its proof.
template <class Action>
class OnExit {
 public:
  // The guard must be declared after the state its action refers to: locals are destroyed in
  // reverse order, so the action still finds that state alive. Copying is deleted because a second
  // guard would run the action twice.
  explicit OnExit(Action action) : action_(std::move(action)) {}
  OnExit(const OnExit&) = delete;
  OnExit& operator=(const OnExit&) = delete;
  ~OnExit() { action_(); }

 private:
  Action action_;
};

// A card is one character of the hand, and just its first occurrence is removed. A hand without
// the card comes back unchanged.
std::string RemoveCard(const std::string& hand, char card) {
  std::string left = hand;
  const auto at = left.find(card);
  if (at != std::string::npos) left.erase(at, 1);
  return left;
}

}  // namespace

WndField_PadFour::WndField_PadFour(WndField_DeviceHandler& handler, WndField_PadSingle& single)
    : handler_(handler), single_(single) {}

// Wraps a member function as a pad handler. The work every request needs first is done here, in a
// fixed order: find the place, refresh the language, tell of a voided board, then run the handler.
void WndField_PadFour::Register(int id, Handler handler) {
  const bool ok = handler_.RegisterPadHandler(
      id, [this, handler](const MatchLock& held, SocketId socket, const CommMsg_base& msg,
                          const TableOne_TableNum& pad) {
        const Place at = single_.MakePlace(held, socket, msg, pad);
        // Past this point the handlers use table, group, field and session without testing them. A
        // request whose place is incomplete ends here and its handler is not run.
        if (at.table == nullptr || at.group == nullptr || at.field == nullptr || at.session == nullptr) return;
        // Keeps the language of a seated pad current, since later messages about a voided board
        // are sent from the stored position and not from a request.
        if (auto seated = handler_.Pad4_Connections().find(at.socket); seated != handler_.Pad4_Connections().end())
          seated->second.language = at.language;
        TellVoidedBoard(held, *at.table, at.room);
        (this->*handler)(held, at, msg);
      });
  (void)ok;
}

void WndField_PadFour::RegisterHandlers() {
  // The sweep is hung behind pad messages, so seated pads in other rooms hear of a voided board
  // without having to send a request themselves.
  handler_.SetAfterPadMessage([this](const MatchLock& held) { TellVoidedBoards(held); });
  Register(kPad4Msg_Join, &WndField_PadFour::Pad4_Join);
  Register(kPad4Msg_TakeSeat, &WndField_PadFour::Pad4_TakeSeat);
  Register(kPad4Msg_Ready, &WndField_PadFour::Pad4_Ready);
  Register(kPad4Msg_Call, &WndField_PadFour::Pad4_Call);
  Register(kPad4Msg_MarkCall, &WndField_PadFour::Pad4_MarkCall);
  Register(kPad4Msg_PlayCard, &WndField_PadFour::Pad4_PlayCard);
  Register(kPad4Msg_Claim, &WndField_PadFour::Pad4_Claim);
  Register(kPad4Msg_ClaimAnswer, &WndField_PadFour::Pad4_ClaimAnswer);
}

// Gives the stored state, not the copy a handler is working on. Until that handler's guard has
// run, a read through here still shows the state from before its changes.
const Pad4_TableBase_Realtime& WndField_PadFour::Room(const Place& at) const { return at.table->PadState(at.room); }

void WndField_PadFour::TellVoidedBoard(const MatchLock& held, TableOne_kk& table, int room_index) {
  // Zero means no board was voided. Testing it first spares the copy below for rooms with nothing
  // to tell.
  if (table.PadState(room_index).VoidedBoard() == 0) return;
  Pad4_TableBase_Realtime room = table.PadState(room_index);
  const int board = room.VoidedBoard();
  // Every seated pad of the room hears it once, the one asking included, before its request is
  // answered; a pad that sits down later (the four had left a finished table) hears it then.
  const std::vector<int> untold = room.Take_UntoldConnections();
  // With nobody left to tell, nothing is written back, so repeated sweeps over the same room cost
  // little.
  if (untold.empty()) return;
  // Taking the untold connections changed only the copy. Without this store the next sweep would
  // find the same pads again and repeat the message.
  table.Set_PadState(held, room_index, room);
  const auto& seated = handler_.Pad4_Connections();
  for (const int socket : untold) {
    const auto position = seated.find(socket);
    // A connection without a recorded position has no known language and gets the Chinese text.
    const int language = position != seated.end() ? position->second.language : Lang_Chinese;
    handler_.Send(socket, CommMsg_base(true, Text_Fill(kText_Pad4BoardVoided, language, {std::to_string(board)})));
  }
}

void WndField_PadFour::TellVoidedBoards(const MatchLock& held) {
  // The positions are copied out before any message is sent, so the sending loop does not walk the
  // connection map. Four pads of one room list that room four times; the first visit empties its
  // untold list and the others send nothing.
  std::vector<Pad4_Position> rooms;
  for (const auto& [socket, position] : handler_.Pad4_Connections()) rooms.push_back(position);
  for (const Pad4_Position& position : rooms)
    if (TableOne_kk* table = handler_.Pad4_Table(held, position)) TellVoidedBoard(held, *table, position.room);
}

void WndField_PadFour::TellVoidedBoards() {
  // For callers that do not hold the match lock yet; handlers already have it and use the overload
  // that takes it.
  const MatchLock lock(handler_.Host().Match());
  TellVoidedBoards(lock);
}


void WndField_PadFour::Notice(const Place& at, const char* literal) {
  handler_.SendNotice(at.socket, Text_SelectLanguage(literal, at.language));
}

void WndField_PadFour::Toast(const Place& at, const char* literal) {
  handler_.Send(at.socket, CommMsg_base(true, Text_SelectLanguage(literal, at.language)));
}

void WndField_PadFour::Broadcast(const Place& at, const CommMsg_base& msg) {
  // Goes to every connected pad of the stored state, the sender included. Connections a handler
  // has changed only in its copy are not seen here.
  const std::vector<int> sockets = Room(at).Connected_Sockets();
  handler_.Send(std::vector<SocketId>(sockets.begin(), sockets.end()), msg);
}

bool WndField_PadFour::SeatOk(const Place& at) {
  // Handlers index the room's seats with the pad's seat, so they check it here first. The refusal
  // is sent from here and the caller just returns.
  if (Seat_IsValid(at.pad.seat)) return true;
  Notice(at, kText_PadNotFourPads);
  return false;
}

// Sends its own refusal, so a false result means the pad has been answered. It reads the stored
// state, so a board that is to be dropped must be dropped before this call.
bool WndField_PadFour::BoardAndStageOk(const Place& at, int board, int stage, const char* wrong_stage) {
  const Pad4_TableBase_Realtime& room = Room(at);
  // The stage first: a board dropped meanwhile is told as over, not as another board.
  if (room.Get_State() != stage) {
    Toast(at, wrong_stage);
    return false;
  }
  if (board != room.CurrentDeal().GetBoardNumber()) {
    Toast(at, kText_BoardMismatch);
    return false;
  }
  return true;
}

// --- Checks shared by the handlers ---

std::string WndField_PadFour::Pad4_CheckTable(const MatchLock& held, TableOne_kk& table, int table_num, int seat,
                                              int language) {
  // Returns an empty text when the pad may enter, otherwise the reason in the pad's language. Join
  // and seat taking both use it. The order matters: later tests rely on the field, group and
  // session found by the earlier ones.
  if (table_num == 0 || !Seat_IsValid(seat)) return Text_SelectLanguage(kText_PadNotFourPads, language);
  const FieldOne_kk* field = table.Find_Field();
  GroupOne_kk* group = table.Find_Group();
  const SessionOne_kk* session = table.Find_Session();
  if (field == nullptr || group == nullptr || session == nullptr)
    return Text_SelectLanguage(kText_PadNotFourPads, language);
  const int match_type = field->Get_MatchType();
  if (table.Is_Bye(match_type)) return Text_SelectLanguage(kText_ByeTable, language);
  // The sign of the table number carries the room: -5 is the closed room of table 5, and 5 its
  // open room.
  const int room = table_num < 0 ? Room_Closed : Room_Open;
  // Done before the callers copy the room's state. A copy taken earlier would bring the dropped
  // deal back when it is stored.
  table.Drop_PadPlayedDeal(held, room);

  // Several seats can belong to one entry, as the four seats of a team match belong to two teams.
  // Collecting distinct entries checks each of them once.
  std::vector<int> entries;
  for (int s = Seat_North; s <= Seat_West; ++s) {
    const int entry = table.Signup_atSeat(match_type, s, false);
    if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(entry);
  }
  // The least number of players an entry must have: four for a team, two for a pair, one for any
  // other kind. A team with three names is refused with its number and the 4.
  const size_t needed = MatchType_IsTeam(match_type) ? 4 : MatchType_IsPair(match_type) ? 2 : 1;
  for (int entry : entries) {
    const SignupOne_kk* signup = group->SignupList().FindEntry(entry);
    if (signup == nullptr) return Text_Fill(kText_NoTeam, language, {std::to_string(entry)});
    std::vector<std::string> names;
    signup->Collect_PlayerNames(names, false);
    if (names.size() < needed)
      return Text_Fill(kText_FewMembers, language, {std::to_string(entry), std::to_string(needed)});
  }

  const DealList_kk* deals = table.Find_Field()->DealList_forGroup(group->Get_GroupId(), session->Get_RSnum().Code());
  if (deals == nullptr) return Text_SelectLanguage(kText_NoDealList, language);
  // The board numbers are taken from the open room whichever room the pad is in. Checking them all
  // now refuses the table at the door instead of stopping it at a board that has no deal.
  std::set<int> boards;
  for (const auto& [board, result] : table.Room(Room_Open)) boards.insert(board);
  if (const int missing = deals->FirstMissingBoard(boards); missing != 0)
    return Text_Fill(kText_BoardNotDealt, language, {std::to_string(missing)});
  // Either condition is enough: all boards of this room have a valid result, or the room has been
  // confirmed.
  if (table.Room_AllValid(room) || table.Room_Confirmed(room)) return Text_SelectLanguage(kText_Pad4PlayEnd, language);
  return {};
}

// --- 161 join, 162 take a seat, 166 ready ---

void WndField_PadFour::Pad4_Join(const MatchLock& held, const Place& at, const CommMsg_base& msg) {
  // The versions are compared for equality, so a newer pad application is refused just like an
  // older one.
  if (Version_ToNumber(Json_GetString(msg, kPadKey_AppVersion)) != Version_ToNumber(kPad4_ServerVersion))
    return Notice(at, kText_Pad4Version);
  // The reason is already in the pad's language, so it is sent as it is and not passed through
  // Notice, which expects a literal with all languages.
  const std::string refusal = Pad4_CheckTable(held, *at.table, at.pad.table_num, at.pad.seat, at.language);
  if (!refusal.empty()) return handler_.SendNotice(at.socket, refusal);
  if (!single_.Pad_CheckTableKind(at.socket, *at.group, true, at.language)) return;
  // The room is part of the lookup of a seat's entry, so the names offered are those of the entry
  // sitting there in this room.
  const bool closed = at.room != Room_Open;
  const SignupOne_kk* entry =
      at.group->SignupList().FindEntry(at.table->Signup_atSeat(at.match_type, at.pad.seat, closed));
  if (entry == nullptr) return Notice(at, kText_NoEntry);

  // Joining changes no seat. The pad receives the names it can choose from, and the seat is taken
  // only by the separate request that sends one back.
  CommMsg_kk reply(kPad4Msg_Join);
  Json_SetString(reply, "87", at.table->Title_Text(at.session, at.group, at.field, at.language));
  Json_SetInt(reply, "14", at.pad.seat);
  std::vector<std::string> names;
  entry->Collect_PlayerNames(names, true);
  // The names travel as one joined text which the pad splits again; CutFromPlayerList depends on
  // the same joiner.
  Json_SetString(reply, "110", JoinTexts(names, kPadPlayers_Joiner));
  if (ShowsSideNames(at.match_type)) {
    Json_SetPeerText(reply, "121", SideName(*at.group, at.table->Get_SignupA(), at.match_type));
    Json_SetPeerText(reply, "122", SideName(*at.group, at.table->Get_SignupB(), at.match_type));
  }
  Json_SetInt(reply, "8", at.match_type);
  Json_SetInt(reply, "125", closed ? 1 : 0);
  handler_.Send(at.socket, reply);
}

void WndField_PadFour::Pad4_TakeSeat(const MatchLock& held, const Place& at, const CommMsg_base& msg) {
  const std::string name = Json_GetString(msg, "118");
  // Seating is a request of its own and the table may have changed since the join, so the full
  // check runs again.
  const std::string refusal = Pad4_CheckTable(held, *at.table, at.pad.table_num, at.pad.seat, at.language);
  if (!refusal.empty()) return handler_.SendNotice(at.socket, refusal);
  if (!single_.Pad_CheckTableKind(at.socket, *at.group, true, at.language)) return;
  // Copied after Pad4_CheckTable, which may have dropped a deal from the stored state. From here
  // on every return writes this copy back, changed or not.
  Pad4_TableBase_Realtime room = Room(at);
  const OnExit store([&] { at.table->Set_PadState(held, at.room, room); });
  Pad4_TableBase_Realtime::Pad4_SeatBase_realtime& seat = room.Seat(at.pad.seat);
  // A pad that sat down without a name still holds the seat through its connection; a
  // second pad asking for it hears that it is taken, whatever name it gives.
  if (!seat.Get_PlayerName().empty() || seat.connection != 0) return Toast(at, kText_Pad4SeatTaken);
  // A member whose name holds the list's joiner (a match file written before such names were
  // refused) reaches the pad cut; the piece it sends back is no player's name and is not stored.
  std::vector<std::string> offered;
  if (const SignupOne_kk* entry = at.group->SignupList().FindEntry(
          at.table->Signup_atSeat(at.match_type, at.pad.seat, at.room != Room_Open)))
    entry->Collect_PlayerNames(offered, true);
  if (!name.empty() && CutFromPlayerList(offered, name))
    return handler_.SendNotice(at.socket, Text_Fill(kText_Pad4NameCut, at.language, {name}));
  // An empty name is no player, so it cannot be seated elsewhere.
  if (!name.empty()) {
    // A text that is not empty is the reason why this player cannot sit here, already in the pad's
    // language.
    const std::string seated = at.table->Check_PlayerSeated(name, at.match_type, at.language);
    if (!seated.empty()) return handler_.SendNotice(at.socket, seated);
  }
  seat.Set_PlayerName(name);
  // The connection marks the seat as taken even when the name is empty. Name and connection are
  // set only after the last refusal, so a refused pad leaves no trace in the seat.
  seat.connection = static_cast<int>(at.socket);
  // The table keeps the name as well as the pad state. A pad without a name does not touch the
  // name the table holds.
  if (!name.empty()) at.table->PlayerName_atSeat(held, name, at.pad.seat, at.room);

  // Collects the other pads to be told about the newcomer. Seats without a connection are left
  // out, and so is any other seat held by this same connection.
  std::vector<int> others;
  for (int s = Seat_North; s <= Seat_West; ++s)
    if (s != at.pad.seat && room.Seat(s).connection != 0 && room.Seat(s).connection != seat.connection)
      others.push_back(room.Seat(s).connection);

  // Built from the changed copy, so the snapshot already shows the newcomer in the seat.
  VXPad4_Table_snapshot snapshot;
  room.Make_Pad4Snapshot(snapshot, *at.table, at.room, at.pad.seat);
  if (ShowsSideNames(at.match_type)) {
    snapshot.Set_SideAText(SideName(*at.group, at.table->Get_SignupA(), at.match_type));
    snapshot.Set_SideBText(SideName(*at.group, at.table->Get_SignupB(), at.match_type));
  }
  Json::Value json(Json::objectValue);
  snapshot.ToJson(json);
  CommMsg_kk reply(kPad4Msg_Snapshot);
  Json_SetString(reply, "87", at.table->SeatLabel_Text(at.group, at.session, at.language));
  Json_SetInt(reply, "14", at.pad.seat);
  Json_SetInt(reply, "8", at.match_type);
  Json_SetInt(reply, "10", at.table->Get_TableNum());
  Json_SetBool(reply, "82", at.room != Room_Open);
  Json_SetMember(reply, "86", std::move(json));
  handler_.Send(at.socket, reply);

  // Creates the position or overwrites an earlier one for this connection. The sweep for voided
  // boards finds rooms and languages through it, so a pad without this entry would not bring its
  // room into the sweep.
  Pad4_Position& position = handler_.Pad4_Connections()[at.socket];
  position.field_id = at.field->Get_FieldId();
  position.group_id = at.group->Get_GroupId();
  position.rs = at.session->Get_RSnum();
  // The room is stored in a field of its own, so the table number is kept without the minus sign
  // that marks the closed room in messages.
  position.table_num = at.table->Get_TableNum();
  position.room = at.room;
  position.language = at.language;

  if (!others.empty()) {
    CommMsg_kk seated(kPad4Msg_TakeSeat);
    Json_SetString(seated, "118", name);
    Json_SetInt(seated, "14", at.pad.seat);
    handler_.Send(std::vector<SocketId>(others.begin(), others.end()), seated);
  }
  handler_.Host().RequestRepaint();
}

void WndField_PadFour::Pad4_Ready(const MatchLock& held, const Place& at, const CommMsg_base&) {
  if (!single_.Pad_CheckTableKind(at.socket, *at.group, true, at.language)) return;
  if (!SeatOk(at)) return;
  // A board the director completed meanwhile must not hold the table up.
  at.table->Drop_PadPlayedDeal(held, at.room);
  // The copy follows the drop above, so that storing it does not bring the dropped board back.
  Pad4_TableBase_Realtime room = Room(at);
  const OnExit store([&] { at.table->Set_PadState(held, at.room, room); });
  // Readiness deals a board: never while one is being bid or played.
  if (room.Get_State() != PadStage_Seating) return Toast(at, kText_Pad4BoardRunning);
  room.Seat(at.pad.seat).Set_Ready(true);
  // All four seats must be ready. The first three announce their seat to the room and the fourth
  // one deals the board.
  bool all_ready = true;
  for (int s = Seat_North; s <= Seat_West; ++s) all_ready = all_ready && room.Seat(s).Get_Ready();
  if (!all_ready) {
    CommMsg_kk ready(kPad4Msg_Ready);
    Json_SetInt(ready, "14", at.pad.seat);
    return Broadcast(at, ready);
  }

  DealList_kk::DealOne_kk deal;
  // On a refusal the four seats stay ready and the stage stays at seating, so another ready from
  // one of the pads tries the deal again. The reason goes to the whole room, in the language of
  // the pad that completed the four.
  const std::string refusal = at.table->Deal_forPad(at.room, at.language, deal);
  if (!refusal.empty()) {
    const std::vector<int> sockets = room.Connected_Sockets();
    handler_.Send(std::vector<SocketId>(sockets.begin(), sockets.end()), CommMsg_base(false, refusal));
    return;
  }
  // The deal has to be set before the hands are read from the seats further down.
  room.Set_Deal(deal);
  // Answers still awaited for a claim on an earlier board must not count for this one.
  room.AwaitedConnections().clear();
  room.Set_State(PadStage_Bidding);

  const int mode = at.table->Pad_ContractMode();
  const int board = deal.GetBoardNumber();
  // Points and shapes are sent in every mode except 0, and in mode 0 only if the group shows them.
  // Otherwise both texts are absent and the leader is sent as 0.
  const bool with_points = mode != 0 || at.group->Get_ShowHCP();
  std::vector<std::string> shapes, points;
  int leader = 0;
  if (with_points) {
    deal.HandTexts(shapes, points);
    // In modes 3 and 5 this is the one seat whose bid Pad4_Call accepts.
    leader = deal.PointsLeader();
  }
  // The vulnerability follows from the board number and is worked out only in mode 0; the other
  // modes send 0.
  const int vul = mode == 0 ? Vul_OfBoard(board, at.field->GameType()) : 0;
  // Each pad gets the cards of its own seat only, so the message is built anew for every seat. A
  // seat without a connection is passed over.
  for (int s = Seat_North; s <= Seat_West; ++s) {
    const int connection = room.Seat(s).connection;
    if (connection == 0) continue;
    CommMsg_kk hand(kPad4Msg_Deal);
    Json_SetInt(hand, "25", board);
    Json_SetInt(hand, "14", s);
    Json_SetString(hand, "18", room.Seat(s).Get_Hand());
    Json_SetInt(hand, "17", leader);
    if (with_points) {
      Json_SetString(hand, "83", JoinTexts(points, ";"));
      Json_SetString(hand, "81", JoinTexts(shapes, ";"));
    }
    Json_SetInt(hand, "127", vul);
    handler_.Send(static_cast<SocketId>(connection), hand);
  }
  handler_.Host().RequestRepaint();
}

// --- 168 a call, 169 a mark ---

void WndField_PadFour::Pad4_Call(const MatchLock& held, const Place& at, const CommMsg_base& msg) {
  if (!SeatOk(at)) return;
  const int board = Json_GetInt(msg, "25");
  const int code = Json_GetInt(msg, "27");
  const bool flag = Json_GetBool(msg, "82");
  std::string pad_text = Json_GetString(msg, "83");
  // Drop, copy, guard, then check is the order in each handler that drops a deal: the copy must
  // not hold the dropped board, and the check reads the stored state.
  at.table->Drop_PadPlayedDeal(held, at.room);
  Pad4_TableBase_Realtime room = Room(at);
  const OnExit store([&] { at.table->Set_PadState(held, at.room, room); });
  if (!BoardAndStageOk(at, board, PadStage_Bidding, kText_Pad4NotBidding)) return;
  // Bids form one range of codes; pass, double and redouble are tested singly. Anything else is
  // refused here, before the code is narrowed to a char below.
  const bool is_bid = code >= Call_FirstBid && code <= Call_LastBid;
  if (!is_bid && code != Call_Pass && code != Call_Double && code != Call_Redouble) return Toast(at, kText_Pad4BadCall);
  HistoryOne_newkk* result = at.table->FindHistory_byBoard(board, at.room);
  const int seat = at.pad.seat;

  if (ContractFromCall(at.table->Pad_ContractMode())) {
    if (seat != room.CurrentDeal().PointsLeader()) return Toast(at, kText_Pad4NotDeclarer);
    // Without an auction only a bid can be the contract.
    if (!is_bid) return Toast(at, kText_Pad4BadCall);
    if (result == nullptr) return Notice(at, kText_CallNoBoard);
    // Stores the contract with the calling seat as declarer, no doubling and no result yet. Play
    // starts at once, since there is no auction to wait for.
    if (!result->Set_Result(held, code, 0, seat, kResult_None)) return Toast(at, kText_Pad4BadCall);
    room.Set_State(PadStage_Playing);
    CommMsg_kk contract(kPad4Msg_Contract);
    Json_SetInt(contract, "27", code);
    Broadcast(at, contract);
    handler_.Host().RequestRepaint();
    return;
  }

  if (result == nullptr) return Notice(at, kText_CallNoBoard);
  if (Auction_IsFinished(result->Auction())) return Notice(at, kText_BiddingEnded);
  // The turn follows from the dealer, which the board number fixes, and the calls made so far. On
  // board 1 North deals, so after two calls it is South's turn.
  if (Auction_NextSeat(result->Auction(), board) != seat) return Notice(at, kText_Pad4NotYourTurn);
  // The pad may send the auction as it sees it. If that cannot be read or differs from the record,
  // the call is refused, because it was made against another state of the bidding. Without the
  // text the comparison is skipped.
  if (!pad_text.empty()) {
    Auction_vx pad_auction;
    if (!Auction_TextIO(pad_auction, pad_text, false).empty() || !Auction_SameCalls(pad_auction, result->Auction()))
      return Notice(at, kText_BidListError);
  }
  // Checks the call against the bidding so far. The refusal comes back in all languages and is
  // narrowed to the pad's one here.
  const std::string refusal = Auction_CheckCall(result->Auction(), static_cast<char>(code));
  if (!refusal.empty()) return handler_.SendNotice(at.socket, Text_SelectLanguage(refusal, at.language));

  // Clears contract, declarer and result before the auction grows, so the record holds no contract
  // from earlier while bidding goes on.
  const bool cleared = result->Set_Result(held, 0, 0, -1, kResult_None);
  (void)cleared;
  Auction_vx auction = result->Auction();
  Auction_Append(auction, static_cast<char>(code), flag);
  auction.back().SetTime(Time_Now());
  // The local auction is moved into the record and must not be read after this line; everything
  // below asks the record again.
  result->Set_Auction(held, std::move(auction));
  const bool finished = Auction_IsFinished(result->Auction());
  // The call's index counts from zero: the fourth call of an auction is passed as 3.
  single_.Pad_RecordBidTime(held, at, board, static_cast<int>(result->Auction().size()) - 1, finished, bid_save_);
  handler_.Host().RequestRepaint();
  // With four passes there is nothing to play. The board ends straight from the bidding stage, and
  // the room gets the end message instead of the usual reply with the auction.
  if (finished && Auction_IsPassedOut(result->Auction()))
    return Pad4_EndBoard(held, room, *at.table, at.room != Room_Open, true, 0, at.language);
  if (finished) {
    // The stage and the record's contract change together: SeatToPlay needs the stage as well as a
    // valid declarer and strain.
    room.Set_State(PadStage_Playing);
    result->Apply_AuctionContract(held);
  }
  CommMsg_kk reply(kPad4Msg_Call);
  // The whole auction is sent, not just the new call, so each pad can replace its list. The stage
  // sent with it is read from the changed copy and tells the pads when bidding is over.
  Json_SetString(reply, "27", AuctionText(*result));
  Json_SetInt(reply, "81", room.Get_State());
  Json_SetBool(reply, "82", handler_.Settings().Get_FourPadSound());
  Broadcast(at, reply);
}

void WndField_PadFour::Pad4_MarkCall(const MatchLock& held, const Place& at, const CommMsg_base& msg) {
  const int board = Json_GetInt(msg, "25");
  // The seat whose call is marked comes from the message, and it need not be that seat's turn.
  const int seat = Json_GetInt(msg, "14");
  at.table->Drop_PadPlayedDeal(held, at.room);
  Pad4_TableBase_Realtime room = Room(at);
  const OnExit store([&] { at.table->Set_PadState(held, at.room, room); });
  if (!BoardAndStageOk(at, board, PadStage_Bidding, kText_Pad4NotBidding)) return;
  HistoryOne_newkk* result = at.table->FindHistory_byBoard(board, at.room);
  if (result == nullptr) return Notice(at, kText_CallNoBoard);
  if (Auction_IsFinished(result->Auction())) return Notice(at, kText_BiddingEnded);
  Auction_vx auction = result->Auction();
  // Marks the latest call of that seat in a copy of the auction. A seat that has not called yet
  // has nothing to mark, and the record stays as it was.
  if (!Auction_MarkLastCallOfSeat(auction, board, seat)) return Notice(at, kText_SeatNotCalled);
  result->Set_Auction(held, std::move(auction));
  CommMsg_kk reply(kPad4Msg_Call);
  Json_SetString(reply, "27", AuctionText(*result));
  Json_SetInt(reply, "81", room.Get_State());
  Broadcast(at, reply);
}

// --- 173 a card ---

int WndField_PadFour::SeatToPlay(const Place& at) const {
  // Works from the stored state and the board's record, and returns Seat_None whenever one of them
  // gives no answer: no board, the wrong stage, no declarer or no strain. The caller must test for
  // that value.
  const Pad4_TableBase_Realtime& room = Room(at);
  const HistoryOne_newkk* result = at.table->FindHistory_byBoard(room.CurrentDeal().GetBoardNumber(), at.room);
  if (room.CurrentDeal().GetBoardNumber() < 1 || result == nullptr) return Seat_None;
  if (room.Get_State() != PadStage_Playing && room.Get_State() != PadStage_Claim) return Seat_None;
  const int declarer = room.Seat_toAct(*at.table, at.room);
  const int strain = room.Current_Strain(*at.table, at.room);
  if (!Seat_IsValid(declarer) || strain < 0) return Seat_None;
  // The next seat is derived from the cards played, not kept in a variable. The seat after the
  // declarer leads first, so West leads against South; later the winner of a trick leads the next
  // one.
  return PlayList_NextToPlay(result->Play(), declarer, strain);
}

void WndField_PadFour::Pad4_PlayCard(const MatchLock& held, const Place& at, const CommMsg_base& msg) {
  const int board = Json_GetInt(msg, "25");
  // The seat whose card is played is sent along, because in bridge the declarer also plays dummy's
  // cards. It must be the seat the play list expects next.
  const int seat = Json_GetInt(msg, "14");
  const int code = Json_GetInt(msg, "18");
  at.table->Drop_PadPlayedDeal(held, at.room);
  Pad4_TableBase_Realtime room = Room(at);
  const OnExit store([&] { at.table->Set_PadState(held, at.room, room); });
  if (!BoardAndStageOk(at, board, PadStage_Playing, kText_Pad4NotPlaying)) return;
  if (!Seat_IsValid(seat) || seat != SeatToPlay(at)) return Toast(at, kText_Pad4NotPlayingSeat);
  if (code < Card_First || code > Card_Last) return Toast(at, kText_BadCard);
  const char card = static_cast<char>(code);
  HistoryOne_newkk* result = at.table->FindHistory_byBoard(board, at.room);
  if (result == nullptr) return Toast(at, kText_NoPlayList);
  // A copy is extended and stored once at the end, so a refusal on the way leaves the record's
  // play unchanged.
  PlayList_vx play = result->Play();
  if (PlayList_IsComplete(play)) return Toast(at, kText_PlayEnded);
  if (PlayList_HasCard(play, card)) return Toast(at, kText_CardPlayed);
  const std::string hand = room.Seat(seat).Get_Hand();
  // The hand in the pad state shrinks with every card, so it shows what the seat still holds. The
  // follow-suit test needs it as it was before this card is removed.
  if (hand.find(card) == std::string::npos) return Toast(at, kText_Pad4NotInHand);
  if (!PlayList_FollowsSuit(play, hand, card)) return Toast(at, kText_Pad4FollowSuit);

  // Must be read before the card is added, since afterwards the list has an opening lead in any
  // case.
  const bool opening_lead = PlayList_OpeningLead(play) == Card_None;
  room.Seat(seat).Set_Hand(RemoveCard(hand, card));
  PlayList_AddCard(play, card);
  std::string last_trick;
  // True when this card leads the thirteenth trick. The three other seats then hold one card each,
  // which is added for them in playing order: after a lead from seat 3 come seats 0, 1 and 2.
  if (play.size() == 13 && play.back().size() == 1) {
    // Nothing is left to decide: the other three play their last cards.
    for (int step = 1; step <= 3; ++step) {
      Pad4_TableBase_Realtime::Pad4_SeatBase_realtime& next = room.Seat((seat + step) % 4);
      const std::string left = next.Get_Hand();
      // A card is added only if the seat holds exactly one and it has not been played, so the list
      // gets no duplicates. The hand is emptied in either case.
      if (left.size() == 1 && !PlayList_HasCard(play, left[0])) PlayList_AddCard(play, left[0]);
      next.Set_Hand("");
    }
    // The full trick goes out with the reply, because the pads receive no separate messages for
    // the cards added here.
    last_trick = play.back();
  }
  result->Set_Play(held, play);

  CommMsg_kk reply(kPad4Msg_PlayCard);
  Json_SetInt(reply, "25", board);
  Json_SetInt(reply, "14", seat);
  Json_SetInt(reply, "18", code);
  Json_SetString(reply, "83", last_trick);
  // Dummy's hand is shown to the room only after the opening lead. The seat opposite the declarer
  // is two further on: declarer 3 gives dummy 1, whose cards go under the key 132.
  if (opening_lead) {
    const int declarer = room.Seat_toAct(*at.table, at.room);
    if (Seat_IsValid(declarer)) {
      const int dummy = (declarer + 2) % 4;
      Json_SetString(reply, std::to_string(131 + dummy), room.Seat(dummy).Get_Hand());
    }
  }
  Json_SetBool(reply, "82", handler_.Settings().Get_FourPadSound());
  Broadcast(at, reply);
  handler_.Host().RequestRepaint();
  // Comes after the broadcast, so the pads see the last card before the message that ends the
  // board. The 0 is not used as a result, because the flag before it says none is given.
  if (PlayList_IsComplete(play)) Pad4_EndBoard(held, room, *at.table, at.room != Room_Open, false, 0, at.language);
}

// --- 174 claim, 175 answer ---

void WndField_PadFour::Pad4_Claim(const MatchLock& held, const Place& at, const CommMsg_base& msg) {
  // The claim is counted relative to the contract, not as a number of tricks: 0 means just made,
  // -1 one down.
  const int claimed = Json_GetInt(msg, "81");
  Pad4_TableBase_Realtime room = Room(at);
  const OnExit store([&] { at.table->Set_PadState(held, at.room, room); });
  if (room.Get_State() != PadStage_Playing && room.Get_State() != PadStage_Claim)
    return Toast(at, kText_NotClaimStage);
  const int declarer = room.Seat_toAct(*at.table, at.room);
  if (!Seat_IsValid(at.pad.seat) || at.pad.seat != declarer) return Toast(at, kText_ClaimNotDeclarer);
  // The result is stored as the board's result: it must be a number of tricks.
  const int contract = room.Current_ContractCode(*at.table, at.room);
  if (!Call_IsBid(contract)) return Toast(at, kText_Pad4ClaimRange);
  // For a contract at the four level, -1 gives 4 + 6 - 1 = 9 tricks and is accepted, while 4 would
  // give 14 and is refused. The sum is done in long long so that an extreme number from the
  // message cannot overflow.
  const long long tricks = static_cast<long long>(Call_Level(contract)) + 6 + claimed;
  if (tricks < 0 || tricks > 13) return Toast(at, kText_Pad4ClaimRange);
  std::vector<int> opponents;
  // Fills the list of the opponents' connections and notes in the room whose answers are awaited.
  // Both opponents must be connected for the claim to stand.
  room.Await_Opponents(opponents, declarer, claimed);
  if (opponents.size() < 2) {
    // Nobody saw this claim, so nobody may agree to it.
    room.AwaitedConnections().clear();
    return Toast(at, kText_Pad4NoOpponent);
  }
  room.Set_State(PadStage_Claim);
  CommMsg_kk claim(kPad4Msg_Claim);
  Json_SetInt(claim, "81", claimed);
  Json_SetInt(claim, "14", declarer);
  // All four hands go along, so the opponents can judge the claim. Only they receive the message.
  for (int s = Seat_North; s <= Seat_West; ++s) Json_SetString(claim, std::to_string(131 + s), room.Seat(s).Get_Hand());
  handler_.Send(std::vector<SocketId>(opponents.begin(), opponents.end()), claim);
}

void WndField_PadFour::Pad4_ClaimAnswer(const MatchLock& held, const Place& at, const CommMsg_base& msg) {
  const bool agreed = Json_GetBool(msg, "82");
  Pad4_TableBase_Realtime room = Room(at);
  const OnExit store([&] { at.table->Set_PadState(held, at.room, room); });
  if (room.Get_State() != PadStage_Playing && room.Get_State() != PadStage_Claim)
    return Toast(at, kText_NotClaimStage);
  const int declarer = room.Seat_toAct(*at.table, at.room);
  // The answering seat is found from the connection, not from what the message says. It may be
  // unknown, in which case the declarer gets the text without a seat.
  const int answering = room.Seat_ofSocket(static_cast<int>(at.socket));
  const int declarer_pad = Seat_IsValid(declarer) ? room.Seat(declarer).connection : 0;
  // Tells the declarer about an answer and does nothing if the declarer's seat has no connection.
  // The text is in the language of the answering pad.
  auto tell_declarer = [&](const char* seat_text, const char* someone_text) {
    if (declarer_pad == 0) return;
    const std::string text = Seat_IsValid(answering) ? Text_Fill(seat_text, at.language, {Seat_Mark(For::Peer, answering).Text()})
                                                     : Text_SelectLanguage(someone_text, at.language);
    handler_.Send(static_cast<SocketId>(declarer_pad), CommMsg_base(true, text));
  };
  std::vector<int>& awaited = room.AwaitedConnections();
  if (!agreed) {
    tell_declarer(kText_SeatDisagrees, kText_SomeoneDisagrees);
    // The claim is dead: a later agreement must not end the board on it.
    awaited.clear();
    return;
  }
  const auto it = std::find(awaited.begin(), awaited.end(), static_cast<int>(at.socket));
  // Only an opponent who was shown the claim may agree to it.
  if (it == awaited.end()) return;
  // Each connection is taken off the list with its first agreement, so one opponent agreeing twice
  // cannot stand in for the other.
  awaited.erase(it);
  tell_declarer(kText_SeatAgrees, kText_SomeoneAgrees);
  // The last awaited agreement ends the board with the claimed result, passed as given so that it
  // is not counted from the tricks played.
  if (awaited.empty())
    Pad4_EndBoard(held, room, *at.table, at.room != Room_Open, true, room.Get_ClaimedResult(), at.language);
}

// --- End of a board ---

void WndField_PadFour::Pad4_EndBoard(const MatchLock& held, Pad4_TableBase_Realtime& room, TableOne_kk& table,
                                     bool closed_room, bool result_given, int result, int language) {
  // Ends the board in the caller's copy of the room state and does not store it itself: the
  // caller's guard does that on return. A caller without such a guard would lose the change of
  // stage.
  const int room_index = closed_room ? Room_Closed : Room_Open;
  const int board = room.CurrentDeal().GetBoardNumber();
  // In the seating stage no board is running, so a second call for the same board does nothing.
  if (room.Get_State() == PadStage_Seating || board < 1) return;
  HistoryOne_newkk* record = table.FindHistory_byBoard(board, room_index);
  if (record == nullptr) return;
  const FieldOne_kk* field = table.Find_Field();
  const int mode = table.Pad_ContractMode();
  bool stored = false;
  // The director completed, corrected or checked the board while it was played (a claim's
  // answer comes without any other message): the table's result stays the director's.
  const bool kept = record->Is_ValidResult() || table.Board_ClosedToPads(*record, room_index);
  // A passed-out board is stored as a pass without a declarer, whatever result the caller handed
  // in.
  if (!kept && !ContractFromCall(mode) && Auction_IsPassedOut(record->Auction())) {
    stored = record->Set_Result(held, Call_Pass, 0, -1, kResult_None);
  } else if (!kept) {
    // The director may have cleared the result meanwhile (made the board the pads' again): the
    // contract is the auction's once more.
    if (!ContractFromCall(mode) && !Call_IsBid(record->Get_ContractCode()) && Auction_IsFinished(record->Auction()))
      record->Apply_AuctionContract(held);
    const int code = room.Current_ContractCode(table, room_index);
    const int declarer = record->Get_Declarer();
    // Doubling exists only where there was an auction.
    const int doubling = ContractFromCall(mode) ? 0 : Auction_FinalDouble(record->Auction());
    int value = result;
    // The result is counted from the tricks when the caller gives none: tricks won by the
    // declarer's side, less the level, less 6. Nine tricks in a contract at the four level give
    // -1, ten give 0.
    if (!result_given && Call_IsBid(code) && Seat_IsValid(declarer)) {
      const int side = Seat_IsNorthSouth(declarer) ? 0 : 1;
      value = PlayList_TricksWonBySide(record->Play(), side, declarer, Call_Strain(code)) - Call_Level(code) - 6;
    }
    const char lead = PlayList_OpeningLead(record->Play());
    // Stored with contract, doubling and declarer together, and then the opening lead is added
    // from the play list.
    stored = record->Set_Result(held, code, doubling, declarer, value);
    record->Set_Lead(held, lead);
  }
  (void)stored;  // a result that cannot be stored leaves the board to the director
  handler_.MarkStored();
  if (!kept && !record->Is_ValidResult()) {
    // Nothing complete to end the board on (the director cleared it meanwhile): it is played
    // again, never ended on an empty result.
    room.Void_Board(board);
    // Voiding the board marks it for the sweep that tells the pads. They are told directly just
    // below, so the mark is removed again; otherwise they would hear it twice.
    room.Forget_VoidedBoard();
    const std::vector<int> sockets = room.Connected_Sockets();
    handler_.Send(std::vector<SocketId>(sockets.begin(), sockets.end()),
                  CommMsg_base(true, Text_Fill(kText_Pad4BoardVoided, language, {std::to_string(board)})));
    handler_.Host().RequestRepaint();
    return;
  }
  // The closed room is logged with the negative table number, the same sign rule as in the pads'
  // messages.
  handler_.LogBoardEnteredAgain(held, table, closed_room ? -table.Get_TableNum() : table.Get_TableNum(), *record);

  const int method = field != nullptr ? field->Get_ScoringMethod() : 0;
  // A board the director holds without a result ends on the director's word, never on an empty one.
  std::string result_text = record->Result_Text(For::Peer, method, language).Text();
  if (result_text.empty()) result_text = Text_SelectLanguage(kText_ResultNone, language);
  std::string text = Text_Fill(kText_BoardEnded, language, {std::to_string(board), result_text});
  // The deal, the awaited answers and the stage are reset together. The return to seating is what
  // lets the pads report ready for the next board.
  room.CurrentDeal() = DealList_kk::DealOne_kk();
  room.AwaitedConnections().clear();
  room.Set_State(PadStage_Seating);
  // Asked after the result has been stored, so the board just ended no longer counts as open. Zero
  // or less means this room has no board left to play.
  const bool table_done = table.First_InvalidBoard(room_index) <= 0;
  if (table_done) {
    text += Text_SelectLanguage(kText_TableEnded, language);
    table.Set_RoomFinished(held, room_index, 1);
  }
  // Why the board ended on another result: a sentence of its own, on its own line.
  if (kept) text += "\n" + Text_Fill(kText_PadBoardClosed, language, {std::to_string(board)});
  // The list serves both the end message and the closing of the connections, so both reach the
  // same pads.
  const std::vector<int> sockets = room.Connected_Sockets();
  CommMsg_kk end(kPad4Msg_BoardEnd);
  Json_SetString(end, "92", text);
  handler_.Send(std::vector<SocketId>(sockets.begin(), sockets.end()), end);
  if (table_done) {
    // Closed only after the 178 queued before has been written.
    for (int socket : sockets) handler_.CloseSocket(static_cast<SocketId>(socket));
  }
  handler_.Host().RequestRepaint();
}
