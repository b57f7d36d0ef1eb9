/*
 * Keeps one room's live pad state and turns the table's stored results into what its pads need.
 * The room object holds the stage, the deal, the seats and a pending claim, while calls and cards
 * are looked up in the table by board number and room. Set_Deal fills the hands but leaves the
 * stage to its caller; Drop_PlayedDeal and Void_Board bring the room back to seating. A cleared
 * board is remembered until Take_UntoldConnections has handed out a pad for every seat. The
 * table's own methods at the end build board lists, result lists and refusal texts.
 */
#include "model/table_pad_state.h"

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/bridge_play.h"
#include "core/json_record.h"
#include "core/peer_text_join.h"
#include "core/peer_text_json.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"


// Trick scoring is tested first, so it wins over the game type: a trick-scored field of game type
// 2 gives 5, not 3.
int Pad_ContractMode_of(int scoring_method, int game_type) {
  if (ScoringMethod_IsWinTrick(scoring_method)) return 5;
  return game_type == 2 ? 3 : 0;
}

namespace {

bool ContractFromResult(int mode) { return mode == 3 || mode == 5; }

// Its pads had begun the board: a call, a contract taken as the result's, or a card is stored.
// A board the director holds is his, whatever it holds.
bool BoardBegun(const HistoryOne_newkk& result, int mode) {
  if (result.Get_ByDirector()) return false;
  // An opening lead counts in every mode, so a board with a card stored is begun even if its
  // auction or contract is empty.
  if (PlayList_OpeningLead(result.Play()) != Card_None) return true;
  return ContractFromResult(mode) ? Call_IsBid(result.Get_ContractCode()) : !result.Auction().empty();
}

// Works on one character per card and keeps the hand's order: "abc" without "xb" leaves "ac".
// Cards that are not in the hand are ignored.
std::string TakeOut(const std::string& hand, const std::string& cards) {
  std::string left;
  for (char c : hand)
    if (cards.find(c) == std::string::npos) left += c;
  return left;
}

}  // namespace

// Stage, connections, player names and any pending claim stay untouched; the caller sets the
// stage.
void Pad4_TableBase_Realtime::Set_Deal(const DealList_kk::DealOne_kk& deal) {
  deal_ = deal;
  const std::string text = deal_.GetDealText();
  for (int i = 0; i < 4; ++i) {
    const size_t start = static_cast<size_t>(13 * i);
    // Seat 3 takes the 13 characters from position 39. The size test comes first because substr
    // throws when the start lies beyond the end; a deal without text gives four empty hands.
    seats_[i].Set_Hand(start < text.size() ? text.substr(start, 13) : std::string());
    seats_[i].Set_Ready(false);
  }
}

// Only the deal and the stage are reset. Hands and ready flags stay in the seats until the next
// Set_Deal replaces them.
void Pad4_TableBase_Realtime::Drop_PlayedDeal(const TableOne_kk& table, int room) {
  const int board = deal_.GetBoardNumber();
  if (board < 1) return;
  const HistoryOne_newkk* result = table.FindHistory_byBoard(board, room);
  if (result == nullptr || !result->Is_ValidResult()) return;
  deal_ = DealList_kk::DealOne_kk();
  state_ = PadStage_Seating;
}

// Since 0 marks a seat without a pad, asking for 0 finds the first free seat.
int Pad4_TableBase_Realtime::Seat_ofSocket(int connection) const {
  for (int i = 0; i < 4; ++i)
    if (seats_[i].connection == connection) return i;
  return -1;
}

std::vector<int> Pad4_TableBase_Realtime::Connected_Sockets() const {
  std::vector<int> list;
  for (const auto& seat : seats_)
    if (seat.connection != 0) list.push_back(seat.connection);
  return list;
}

// Only the connection and the name are cleared; the hand and the ready flag stay with the seat.
// The list is added to, not emptied, and seats without a pad are left out of it.
std::string Pad4_TableBase_Realtime::Release_Seat(int connection, std::vector<int>& others) {
  std::string name;
  for (auto& seat : seats_) {
    if (seat.connection == connection) {
      name = seat.Get_PlayerName();
      seat.connection = 0;
      seat.Set_PlayerName("");
    } else if (seat.connection != 0) {
      others.push_back(seat.connection);
    }
  }
  return name;
}

void Pad4_TableBase_Realtime::Await_Opponents(std::vector<int>& list, int declarer, int claimed_result) {
  list.clear();
  for (int offset : {1, 3}) {
    // Offsets 1 and 3 are the seats left and right of declarer: for South (2) they are West (3)
    // and East ((2 + 3) % 4 = 1). The second modulo keeps the index in 0..3 for a negative
    // declarer too. An opponent without a pad is not awaited.
    const int connection = seats_[SeatIndex(((declarer + offset) % 4 + 4) % 4)].connection;
    if (connection != 0) list.push_back(connection);
  }
  awaited_ = list;
  claimed_result_ = claimed_result;
}

int Pad4_TableBase_Realtime::Current_ContractCode(const TableOne_kk& table, int room) const {
  if (state_ != PadStage_Playing && state_ != PadStage_Claim) return 0;
  const HistoryOne_newkk* result = table.FindHistory_byBoard(deal_.GetBoardNumber(), room);
  if (result == nullptr) return 255;
  if (ContractFromResult(table.Pad_ContractMode())) return static_cast<unsigned char>(result->Get_ContractCode());
  return static_cast<unsigned char>(Auction_FinalContract(result->Auction()));
}

int Pad4_TableBase_Realtime::Current_Strain(const TableOne_kk& table, int room) const {
  if (state_ != PadStage_Playing && state_ != PadStage_Claim) return -1;
  // Tested before the code is read, because Current_ContractCode answers 255 here and that must
  // not enter the strain arithmetic.
  if (table.FindHistory_byBoard(deal_.GetBoardNumber(), room) == nullptr) return -1;
  const int code = Current_ContractCode(table, room);
  // Bid codes start at 32 and run through five strains per level, so 38 gives 6 % 5 = 1.
  return Call_IsBid(code) ? (code - 32) % 5 : -1;
}

int Pad4_TableBase_Realtime::Seat_toAct(const TableOne_kk& table, int room) const {
  if (state_ == PadStage_Seating) return -1;
  const int board = deal_.GetBoardNumber();
  const HistoryOne_newkk* result = table.FindHistory_byBoard(board, room);
  if (result == nullptr) return -1;
  // With the contract taken from the result there is no auction to follow, so the deal's points
  // leader is the answer at every stage except seating.
  if (ContractFromResult(table.Pad_ContractMode())) return deal_.PointsLeader();
  if (Auction_IsFinished(result->Auction())) return Auction_Declarer(result->Auction(), board);
  return Auction_NextSeat(result->Auction(), board);
}

void Pad4_TableBase_Realtime::Void_Board(int board) {
  // Any board other than the one in play is ignored here, and so is a room still seating;
  // Tell_Cleared serves a board that is already finished.
  if (board < 1 || state_ == PadStage_Seating || deal_.GetBoardNumber() != board) return;
  deal_ = DealList_kk::DealOne_kk();
  state_ = PadStage_Seating;
  awaited_.clear();
  claimed_result_ = 0;
  for (auto& seat : seats_) {
    seat.Set_Hand("");
    seat.Set_Ready(false);
  }
  Tell_Cleared(board);
}

// One board is remembered at a time: a later one takes its place and marks all four seats as
// untold again.
void Pad4_TableBase_Realtime::Tell_Cleared(int board) {
  if (board < 1) return;
  voided_board_ = board;
  untold_.fill(true);
}

void Pad4_TableBase_Realtime::Forget_VoidedBoard() {
  voided_board_ = 0;
  untold_.fill(false);
}

// Read VoidedBoard() before this call, as the call that reaches the last seat sets it to 0. With
// three pads seated the first call returns three connections and keeps the board; once a fourth
// pad sits down, the next call returns that one and forgets the board.
std::vector<int> Pad4_TableBase_Realtime::Take_UntoldConnections() {
  std::vector<int> connections;
  if (voided_board_ == 0) return connections;
  bool all_told = true;
  for (int i = 0; i < 4; ++i) {
    if (untold_[i] && seats_[i].connection != 0) {
      connections.push_back(seats_[i].connection);
      untold_[i] = false;
    }
    // Evaluated after the flag above is cleared, so a seat told in this very pass counts as told,
    // while an untold empty seat keeps the board remembered.
    all_told = all_told && !untold_[i];
  }
  if (all_told) voided_board_ = 0;
  return connections;
}

// Brings back seating, bidding or play, but not a pending claim: such a board resumes in play.
// When a lookup fails before Set_Deal, the room is left as it was.
void Pad4_TableBase_Realtime::Restore_fromResults(const TableOne_kk& table, int room) {
  const SessionOne_kk* session = table.Find_Session();
  const GroupOne_kk* group = table.Find_Group();
  FieldOne_kk* field = table.Find_Field();
  if (session == nullptr || group == nullptr || field == nullptr) return;
  const DealList_kk* deals = field->DealList_forGroup(group->Get_GroupId(), session->Get_RSnum().Code());
  if (deals == nullptr) return;
  const int mode = Pad_ContractMode_of(field->Get_ScoringMethod(), field->GameType());
  // The board under way is the one its pads had begun: a board the director cleared before it
  // waits until it ends, as it did before the program stopped.
  int board = table.First_InvalidBoard(room);
  if (board < 1) return;
  // Replaces the default choice with the first unfinished board that was begun: if board 1 was
  // cleared and board 3 has calls stored, 3 is restored.
  for (const auto& [number, stored] : table.Room(room)) {
    if (!stored->Is_ValidResult() && BoardBegun(*stored, mode)) {
      board = number;
      break;
    }
  }
  const DealList_kk::DealOne_kk deal = deals->FindByBoard(board);
  if (deal.GetBoardNumber() < 1) return;
  Set_Deal(deal);
  const HistoryOne_newkk* result = table.FindHistory_byBoard(board, room);
  if (result == nullptr) return;
  // Without an opening lead the hands stay at the full 13 cards, and only the stage has to be
  // found.
  if (PlayList_OpeningLead(result->Play()) == Card_None) {
    if (ContractFromResult(mode)) {
      if (Call_IsBid(result->Get_ContractCode())) state_ = PadStage_Playing;
      return;
    }
    if (result->Auction().empty()) return;
    state_ = Auction_IsFinished(result->Auction()) ? PadStage_Playing : PadStage_Bidding;
    return;
  }
  const std::string played = StringList_Concat(result->Play());
  // The full hands from Set_Deal are the starting point. Every seat is offered all the played
  // cards and loses just those it held, so it does not matter who played which card.
  for (auto& seat : seats_) seat.Set_Hand(TakeOut(seat.Get_Hand(), played));
  state_ = PadStage_Playing;
}

// --- Records for pads ---

void BoardNumList_toPad::ToJson(Json::Value& value) const {
  // The keys follow this order, North, South, East, West, which differs from the seat numbers,
  // where East is 1 and South 2.
  const PeerText* texts[4] = {&north_, &south_, &east_, &west_};
  for (int i = 0; i < 4; ++i) Json_SetPeerText_byInt(value, i + 1, *texts[i]);
  Json::Value list(Json::arrayValue);
  for (const auto& [board, to_enter] : boards) {
    Json::Value one;
    Json_SetInt_byInt(one, 7, board);
    Json_SetBool_byInt(one, 9, to_enter);
    list.append(one);
  }
  // A room without boards gets no "V_" member at all, rather than an empty list.
  if (!list.empty()) Json_SetMember(value, "V_", list);
}

void BoardHistoryList_toPad::AddOne(std::vector<BoardHistory_one>& list, int board, const PeerText& result_text,
                                    int score) {
  list.push_back(BoardHistory_one{board, result_text, score});
}

void BoardHistoryList_toPad::ToJson(const std::vector<BoardHistory_one>& list, Json::Value& array) {
  // An existing array is kept and extended; any other value, null included, is replaced by a new
  // array.
  if (!array.isArray()) array = Json::Value(Json::arrayValue);
  for (const auto& one : list) {
    Json::Value record(Json::objectValue);
    Json_SetInt_byInt(record, 1, one.board);
    Json_SetPeerText_byInt(record, 3, one.result_text);
    Json_SetInt_byInt(record, 5, one.score);
    array.append(record);
  }
}

// --- The table's pad operations ---

namespace {

// A seat of an individual's board list: "N: " and the entry's numbered name.
PeerText SeatEntry_Text(ForPeer, int seat, const SignupOne_kk& entry, int match_type) {
  return PeerText_Joined({Seat_Mark(For::Peer, seat), ": ", entry.NumberedName(For::Peer, match_type, false)});
}

// A result as the players confirm it: an adjustment stands with it, also under a result cleared.
PeerText CheckedResult_Text(ForPeer, const HistoryOne_newkk& result, int method, int language) {
  const PeerText text = result.Result_Text(For::Peer, method, language);
  if (!result.Has_Adjust()) return text;
  const PeerText adjust = PeerText_Plain(result.Adjust_Text());
  return text == PeerText() ? adjust : PeerText_Joined({text, " ", adjust});
}

}  // namespace

void TableOne_kk::Build_BoardNumList_toPad(Json::Value& value, bool all_done, int room, int match_type) const {
  BoardNumList_toPad list;
  // With all_done set, no board is offered for entry, whatever its result says.
  for (const auto& [board, result] : Room(room)) list.boards.emplace_back(board, !all_done && !result->Is_Done());
  if (MatchType_IsIndividual(match_type)) {
    const GroupOne_kk* group = Find_Group();
    // A missing group, entry number 0 or an unknown entry leaves the seat's label empty.
    auto label = [&](int seat, int entry_number) {
      const SignupOne_kk* entry = group && entry_number != 0 ? group->SignupList().FindEntry(entry_number) : nullptr;
      return entry ? SeatEntry_Text(For::Peer, seat, *entry, match_type) : PeerText();
    };
    list.Set_NorthText(label(Seat_North, Get_SignupA()));
    list.Set_SouthText(label(Seat_South, Get_SignupC()));
    list.Set_EastText(label(Seat_East, Get_SignupB()));
    list.Set_WestText(label(Seat_West, Get_SignupD()));
  } else {
    // The table keeps eight names, four per room: East (1) of the open room is name 1, East of the
    // other room name 5.
    const int first = room == Room_Open ? 0 : 4;
    // The names as the players gave them.
    auto name = [&](int seat) { return PeerText_Plain(Get_PlayerName(first + seat)); };
    list.Set_NorthText(name(Seat_North));
    list.Set_EastText(name(Seat_East));
    list.Set_SouthText(name(Seat_South));
    list.Set_WestText(name(Seat_West));
  }
  list.ToJson(value);
}

void TableOne_kk::BoardHistories_toPad(Json::Value& array, int room, int language) const {
  const FieldOne_kk* field = Find_Field();
  const int method = field ? field->Get_ScoringMethod() : 0;
  std::vector<BoardHistoryList_toPad::BoardHistory_one> list;
  for (const auto& [board, result] : Room(room)) {
    // Trick scoring methods send 0 in place of a duplicate score.
    const int score = ScoringMethod_IsWinTrick(method) ? 0 : result->Get_DupScore();
    BoardHistoryList_toPad::AddOne(list, board, CheckedResult_Text(For::Peer, *result, method, language), score);
  }
  BoardHistoryList_toPad::ToJson(list, array);
}

std::string TableOne_kk::Check_PlayerSeated(const std::string& name, int match_type, int language) const {
  const bool two_rooms = MatchType_IsTeamMatch(match_type);
  // A team match is searched in both rooms, any other match in room 0 alone. The first seat whose
  // name matches, ignoring case, decides the text; an empty answer means the name was not found.
  for (int room = 0; room < (two_rooms ? 2 : 1); ++room) {
    const Pad4_TableBase_Realtime& pad = PadState(room);
    for (int seat = 0; seat < 4; ++seat) {
      if (!Text_EqualsNoCase(pad.Seat(seat).Get_PlayerName(), name)) continue;
      std::string text = Text_Fill(kText_PlayerAlreadySeated, language, {name, Seat_Mark(For::Peer, seat).Text()});
      if (two_rooms)
        text += Text_SelectLanguage(room == Room_Open ? kText_SeatedOpenRoom : kText_SeatedClosedRoom, language);
      return text;
    }
  }
  return {};
}

// An empty answer means success. The deal is written only then, so after a refusal the caller's
// deal is unchanged.
std::string TableOne_kk::Deal_forPad(int room, int language, DealList_kk::DealOne_kk& deal) const {
  const SessionOne_kk* session = Find_Session();
  const GroupOne_kk* group = Find_Group();
  FieldOne_kk* field = Find_Field();
  const DealList_kk* deals = nullptr;
  if (session && group && field) deals = field->DealList_forGroup(group->Get_GroupId(), session->Get_RSnum().Code());
  if (deals == nullptr) return Text_SelectLanguage(kText_NoPbnDeal, language);
  const int board = First_InvalidBoard(room);
  if (board < 1) return Text_SelectLanguage(kText_NoUnfinishedBoard, language);
  const DealList_kk::DealOne_kk found = deals->FindByBoard(board);
  if (found.GetBoardNumber() <= 0) return Text_SelectLanguage(kText_CannotGetDeal, language);
  deal = found;
  return {};
}
