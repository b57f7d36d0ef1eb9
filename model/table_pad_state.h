#pragma once
// The live pad state of one room of a table played with four pads (one per seat): who sits
// where, the board in play, the cards left in every hand and the stage of the board; and the
// records that the table prepares for its pads. Held only in memory, never in the match file.
#include <json/json.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/bridge_codes.h"
#include "core/bridge_deal.h"
#include "core/reader_text.h"

class TableOne_kk;
class VXPad4_Table_snapshot;

// Stages of a room.
enum : int { PadStage_Seating = 0, PadStage_Bidding = 3, PadStage_Playing = 5, PadStage_Claim = 7 };

// 5 for the trick scoring methods, otherwise 3 for game type 2, otherwise 0. With 3 and 5
// the contract is entered as a result instead of being bid on the pads.
int Pad_ContractMode_of(int scoring_method, int game_type);

class Pad4_TableBase_Realtime {
 public:
  class Pad4_SeatBase_realtime {
   public:
    virtual ~Pad4_SeatBase_realtime() = default;
    virtual std::string Get_PlayerName() const { return player_name_; }
    virtual void Set_PlayerName(const std::string& name) { player_name_ = name; }
    virtual std::string Get_Hand() const { return hand_; }
    virtual void Set_Hand(const std::string& hand) { hand_ = hand; }
    virtual bool Get_Ready() const { return ready_; }
    virtual void Set_Ready(bool ready) { ready_ = ready; }

    // The pad's connection in this seat; 0 = no pad. The device server writes it.
    int connection = 0;

   private:
    std::string player_name_;
    std::string hand_;
    bool ready_ = false;
  };

  virtual ~Pad4_TableBase_Realtime() = default;
  virtual int Get_State() const { return state_; }
  virtual void Set_State(int state) { state_ = state; }

  DealList_kk::DealOne_kk& CurrentDeal() { return deal_; }
  const DealList_kk::DealOne_kk& CurrentDeal() const { return deal_; }
  // Seats North, East, South, West; any other seat reads as West.
  Pad4_SeatBase_realtime& Seat(int seat) { return seats_[SeatIndex(seat)]; }
  const Pad4_SeatBase_realtime& Seat(int seat) const { return seats_[SeatIndex(seat)]; }
  int Get_ClaimedResult() const { return claimed_result_; }
  std::vector<int>& AwaitedConnections() { return awaited_; }
  const std::vector<int>& AwaitedConnections() const { return awaited_; }

  // The deal becomes the current one and every seat gets its 13 cards; ready flags clear.
  void Set_Deal(const DealList_kk::DealOne_kk& deal);
  // Ends the current board (empty deal, stage 0) once the room holds a complete result of it.
  void Drop_PlayedDeal(const TableOne_kk& table, int room);
  // The first seat whose connection is this one; -1 when none.
  int Seat_ofSocket(int connection) const;
  std::vector<int> Connected_Sockets() const;
  // Frees the seat of the connection and answers its player's name; the other seats'
  // connections are appended to `others`.
  std::string Release_Seat(int connection, std::vector<int>& others);
  // The connected opponents of declarer (left-hand first) go into `list` and become the
  // awaited connections of the claim of `claimed_result`.
  void Await_Opponents(std::vector<int>& list, int declarer, int claimed_result);
  // 0 outside play and claim, 255 without a result of the board, else its contract code.
  int Current_ContractCode(const TableOne_kk& table, int room) const;
  // 0..4 during play or claim with a bid contract, else -1.
  int Current_Strain(const TableOne_kk& table, int room) const;
  // The seat to call while bidding, declarer once the contract is known, or -1.
  int Seat_toAct(const TableOne_kk& table, int room) const;
  // Rebuilds the stage and hands from the room's stored results after a file is opened.
  void Restore_fromResults(const TableOne_kk& table, int room);
  // The director cleared the board: when it is the one in play, its play and any claim awaiting
  // an answer are void (the room waits for its pads to be ready for it again), and the board is
  // kept to be told to the four pads at their next message (Take_UntoldConnections).
  void Void_Board(int board);
  // A board the four pads had finished, cleared by the director: they play it again after the
  // one under way, and are told so at once, as for the board in play.
  void Tell_Cleared(int board);
  // The board voided since the pads were last told, 0 for none; told once.
  int VoidedBoard() const { return voided_board_; }
  // The caller told every pad itself: nothing is left to tell.
  void Forget_VoidedBoard();
  // The connections of the seated pads not yet told of the voided board, counted as told from
  // now on. A seat without a pad (the pads left a finished table) is told when one sits in it;
  // the board is forgotten once all four seats have heard it.
  std::vector<int> Take_UntoldConnections();
  // What the pad in `asking_seat` may see of the room: its own hand while a board is in
  // play, dummy for everyone once the opening lead is made (table_snapshot.cpp).
  void Make_Pad4Snapshot(VXPad4_Table_snapshot& snapshot, const TableOne_kk& table, int room,
                         int asking_seat) const;

 private:
  static int SeatIndex(int seat) { return Seat_IsValid(seat) ? seat : Seat_West; }

  int state_ = PadStage_Seating;
  DealList_kk::DealOne_kk deal_;
  Pad4_SeatBase_realtime seats_[4];
  int claimed_result_ = 0;
  std::vector<int> awaited_;
  int voided_board_ = 0;
  std::array<bool, 4> untold_{};
};

// The boards of a room for a pad and the labels of its four seats.
class BoardNumList_toPad {
 public:
  virtual ~BoardNumList_toPad() = default;
  virtual PeerText Get_NorthText() const { return north_; }
  virtual void Set_NorthText(const PeerText& text) { north_ = text; }
  virtual PeerText Get_SouthText() const { return south_; }
  virtual void Set_SouthText(const PeerText& text) { south_ = text; }
  virtual PeerText Get_EastText() const { return east_; }
  virtual void Set_EastText(const PeerText& text) { east_ = text; }
  virtual PeerText Get_WestText() const { return west_; }
  virtual void Set_WestText(const PeerText& text) { west_ = text; }

  // (board number, still to be entered), ascending.
  std::vector<std::pair<int, bool>> boards;

  // "1".."4" North, South, East, West; "V_" [{"7": board, "9": 1 when to enter}].
  void ToJson(Json::Value& value) const;

 private:
  PeerText north_;
  PeerText south_;
  PeerText east_;
  PeerText west_;
};

// The results of a room as a pad shows them.
class BoardHistoryList_toPad {
 public:
  struct BoardHistory_one {
    int board = 0;
    PeerText result_text;
    int score = 0;
  };
  static void AddOne(std::vector<BoardHistory_one>& list, int board, const PeerText& result_text, int score);
  // Each element appended to the array as {"1": board, "3": result text, "5": score}.
  static void ToJson(const std::vector<BoardHistory_one>& list, Json::Value& array);
};

// Refusals and texts of the table's pad operations.
inline constexpr const char* kText_PlayerAlreadySeated = "牌手[%1]已经在牌桌,%2.||Player [%1] is already at the table,%2[cn:牌手[%1]已经在牌桌,%2].||<其它>";
inline constexpr const char* kText_SeatedOpenRoom = ",开室||,Open.||<其它>";
inline constexpr const char* kText_SeatedClosedRoom = ",闭室.||,Closed.||<其它>";
inline constexpr const char* kText_NoPbnDeal = "没有pbn发牌.||Not pbn deal[cn:没有pbn发牌.].||<其它>";
inline constexpr const char* kText_NoUnfinishedBoard = "没有未打完的牌.||Not pbn deal[cn:没有未打完的牌].||<其它>";
inline constexpr const char* kText_CannotGetDeal = "无法获得发牌.||Unable to obtain cards[cn:无法获得发牌].||<其它>";
