/*
 * Builds the views of a table that are sent out: one tailored to a single pad's seat, and a live
 * one of room 0 that carries all four hands. Both start from a blank snapshot, take the modes from
 * the field, add auction and play from the stored result of the current board, and then fill in
 * the seats. The pad view limits which hands are included; the live view has no asking seat and
 * does not. ToJson then writes the pad view under short keys.
 */
#include "model/table_snapshot.h"

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/bridge_play.h"
#include "core/json_record.h"
#include "core/peer_text_json.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/section.h"
#include "model/table.h"

namespace {

struct FieldModes {
  int contract_mode = 0;
  int game_type = 0;
};

// Without a field both modes stay 0, which the snapshots treat as a contract bid on the pads.
FieldModes ModesOf(const FieldOne_kk* field) {
  FieldModes modes;
  if (field == nullptr) return modes;
  modes.game_type = field->GameType();
  modes.contract_mode = Pad_ContractMode_of(field->Get_ScoringMethod(), modes.game_type);
  return modes;
}

}  // namespace

VXLive_GroupOne_comm::VXLive_GroupOne_comm() { Time_Set2000(time_); }

// One list of keys serves both reading and writing, so the two directions cannot drift apart.
void VXPad4_Table_snapshot::VXPad4_Seat_snapshot::JsonIO(Json::Value& value, bool write) {
  Json_IO_PeerText_byInt(value, 1, player_name_, write);
  Json_IO_Bool_byInt(value, 3, ready_, write);
  Json_IO_PeerText_byInt(value, 5, hand_, write);
  Json_IO_Int_byInt(value, 7, points_, write);
  Json_IO_PeerText_byInt(value, 8, shape_, write);
}

void VXPad4_Table_snapshot::ToJson(Json::Value& value) const {
  // The JSON operations take their fields by reference; the snapshot only writes.
  VXPad4_Table_snapshot copy = *this;
  Json_IO_Int_byInt(value, 1, copy.contract_mode_, true);
  Json_IO_Int_byInt(value, 3, copy.board_, true);
  Json_IO_Int_byInt(value, 4, copy.vul_, true);
  Json_IO_Int_byInt(value, 5, copy.stage_, true);
  Json_SetPeerText_byInt(value, 6, auction_);
  Json_SetPeerText_byInt(value, 7, play_);
  Json_SetPeerText(value, "H", side_a_);
  Json_SetPeerText(value, "I", side_b_);
  Json_IO_Int_byInt(value, 8, copy.seat_to_act_, true);
  Json_IO_Char_byInt(value, 9, copy.contract_, true);
  // Indexed by seat number: East, seat 1, goes out under "M".
  static const char* const kSeatKeys[4] = {"N", "M", "S", "W"};
  for (int seat = Seat_North; seat <= Seat_West; ++seat) {
    Json::Value object(Json::objectValue);
    copy.seats_[seat].JsonIO(object, true);
    value[kSeatKeys[seat]] = std::move(object);
  }
}

void Pad4_TableBase_Realtime::Make_Pad4Snapshot(VXPad4_Table_snapshot& snapshot, const TableOne_kk& table, int room,
                                                int asking_seat) const {
  // Starting blank matters for secrecy: a hand filled in for another seat earlier would otherwise
  // remain in a reused snapshot.
  snapshot = VXPad4_Table_snapshot();
  const bool in_play = state_ != PadStage_Seating;
  const int board = in_play ? deal_.GetBoardNumber() : -1;
  snapshot.Set_Board(board);
  snapshot.Set_Stage(state_);
  const FieldModes modes = ModesOf(table.Find_Field());
  snapshot.Set_ContractMode(modes.contract_mode);
  const bool contract_from_result = modes.contract_mode == 3 || modes.contract_mode == 5;

  const HistoryOne_newkk* result = in_play ? table.FindHistory_byBoard(board, room) : nullptr;
  if (in_play) {
    // Vulnerability is worked out only in mode 0; the modes that take the contract from the result
    // send 0.
    snapshot.Set_Vul(modes.contract_mode != 0 ? 0 : Vul_OfBoard(board, modes.game_type));
    if (result != nullptr) {
      snapshot.Set_AuctionText(PeerText_Plain(Auction_ToText(result->Auction())));
      snapshot.Set_PlayText(PeerText_Plain(PlayList_ToText(result->Play())));
      if (contract_from_result) {
        snapshot.Set_SeatToAct(Seat_toAct(table, room));
        snapshot.Set_Contract(result->Get_ContractCode());
      }
    }
  }

  int dummy = Seat_None;
  if (state_ == PadStage_Playing || state_ == PadStage_Claim) {
    // In these two stages Seat_toAct answers declarer, or -1 without a result. Dummy sits
    // opposite: declarer East (1) gives (1 + 2) % 4 = 3, West.
    const int declarer = Seat_toAct(table, room);
    if (Seat_IsValid(declarer)) dummy = (declarer + 2) % 4;
  }
  // Dummy goes down only after the opening lead.
  if (result != nullptr && PlayList_OpeningLead(result->Play()) == Card_None) dummy = Seat_None;

  const GroupOne_kk* group = table.Find_Group();
  const bool show_points = modes.contract_mode != 0 || (group != nullptr && group->Get_ShowHCP());
  for (int i = 0; i < 4; ++i) {
    VXPad4_Table_snapshot::VXPad4_Seat_snapshot& seat = snapshot.Seat(i);
    seat.Set_PlayerName(PeerText_Plain(seats_[i].Get_PlayerName()));
    // Ready flags count only while the room is seating; once a board is under way they are sent as
    // false.
    seat.Set_Ready(in_play ? false : seats_[i].Get_Ready());
    if (!in_play) continue;
    // The other hands are left unset, so a pad receives its own cards and, after the lead,
    // dummy's. An asking seat outside 0..3 receives dummy's alone.
    if (i == asking_seat || i == dummy) seat.Set_Hand(PeerText_Plain(seats_[i].Get_Hand()));
    if (show_points) {
      // Points and shape come from the deal, not from the cards left, so they stay the same as
      // cards are played. They are sent for all four seats.
      seat.Set_Points(deal_.HandPoints(i));
      seat.Set_Shape(PeerText_Plain(deal_.HandShapeText(i)));
    }
  }
}

void TableOne_kk::Make_LiveSnapshot(VXLive_Table_snapshot_comm& snapshot, const CellBaseNode_withFatherNode* node) const {
  snapshot = VXLive_Table_snapshot_comm();
  snapshot.Set_TableNum(Get_TableNum());
  snapshot.Set_Flag(false);
  // The field is looked up through the given node, not through this table; a null node gives mode
  // 0.
  const FieldModes modes = ModesOf(node != nullptr ? node->Find_Field() : nullptr);
  snapshot.Set_ContractMode(modes.contract_mode);
  const Pad4_TableBase_Realtime& pad = PadState(0);
  const bool in_play = pad.Get_State() != PadStage_Seating;
  if (in_play) {
    const int board = pad.CurrentDeal().GetBoardNumber();
    snapshot.Set_Board(board);
    snapshot.Set_Vul(modes.contract_mode == 0 ? Vul_OfBoard(board, modes.game_type) : 0);
    if (const HistoryOne_newkk* result = FindHistory_byBoard(board, 0)) {
      snapshot.Set_AuctionText(PeerText_Plain(Auction_ToText(result->Auction())));
      snapshot.Set_PlayText(PeerText_Plain(PlayList_ToText(result->Play())));
      if (modes.contract_mode == 3 || modes.contract_mode == 5) {
        snapshot.Set_SeatToAct(pad.Seat_toAct(*this, 0));
        snapshot.Set_Contract(result->Get_ContractCode());
      }
    }
  }
  // The names as the players gave them, the hands as codes.
  for (int i = 0; i < 4; ++i) {
    snapshot.Seat(i).Set_PlayerName(PeerText_Plain(pad.Seat(i).Get_PlayerName()));
    // All four hands are included as soon as a board is under way, without waiting for the opening
    // lead.
    if (in_play) snapshot.Seat(i).Set_Hand(PeerText_Plain(pad.Seat(i).Get_Hand()));
  }
}
