/*
 * Two parallel sets of plain value records carry a table out of the match: one is written to JSON
 * for the pads, the other is grouped by section for the relay. A builder fills them through the
 * setters, through the references that Seat returns and through the public members, and a reader
 * then takes the values out by copy. No setter here locks or checks anything, so a record must be
 * complete before another thread reads it. The two sets share field names but not all keys, so a
 * key read in one cannot be carried over to the other.
 */
#pragma once
// Snapshots of a table for the four pads of a room and for the live-broadcast relay: plain
// copies of what each may see, built under the match mutex and used after it is released.
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bridge_codes.h"
#include "core/reader_text.h"
#include "core/time_value.h"


// One room for its pads. Keys of the pads' message in brackets.
class VXPad4_Table_snapshot {
 public:
  // A seat starts as false, 0 and empty, which are the values whose keys are left out. A seat
  // nobody filled therefore writes none of its five keys, and the receiver has to take a missing
  // key as that default.
  class VXPad4_Seat_snapshot {
   public:
    virtual ~VXPad4_Seat_snapshot() = default;
    virtual PeerText Get_PlayerName() const { return player_name_; }  // "1"
    virtual void Set_PlayerName(const PeerText& name) { player_name_ = name; }
    virtual bool Get_Ready() const { return ready_; }  // "3"
    virtual void Set_Ready(bool ready) { ready_ = ready; }
    virtual PeerText Get_Hand() const { return hand_; }  // "5"
    virtual void Set_Hand(const PeerText& hand) { hand_ = hand; }
    // A value of 0 leaves "7" out, so on the wire it looks the same as points that were never set.
    virtual int Get_Points() const { return points_; }  // "7"
    virtual void Set_Points(int points) { points_ = points; }
    virtual PeerText Get_Shape() const { return shape_; }  // "8"
    virtual void Set_Shape(const PeerText& shape) { shape_ = shape; }

    // Keys "1", "3", "5", "7", "8"; zero, false and empty leave their key out.
    void JsonIO(Json::Value& value, bool write);

   private:
    PeerText player_name_;
    bool ready_ = false;
    PeerText hand_;
    int points_ = 0;
    PeerText shape_;
  };

  // Declaring the destructor takes away the implicit move but keeps the copy: std::move on a
  // snapshot still copies its texts and all four seats.
  virtual ~VXPad4_Table_snapshot() = default;
  virtual int Get_ContractMode() const { return contract_mode_; }  // "1"
  virtual void Set_ContractMode(int mode) { contract_mode_ = mode; }
  virtual PeerText Get_SideAText() const { return side_a_; }  // "H"
  virtual void Set_SideAText(const PeerText& text) { side_a_ = text; }
  virtual PeerText Get_SideBText() const { return side_b_; }  // "I"
  virtual void Set_SideBText(const PeerText& text) { side_b_ = text; }
  virtual int Get_Board() const { return board_; }  // "3"
  virtual void Set_Board(int board) { board_ = board; }
  virtual int Get_Vul() const { return vul_; }  // "4"
  virtual void Set_Vul(int vul) { vul_ = vul; }
  virtual int Get_Stage() const { return stage_; }  // "5"
  virtual void Set_Stage(int stage) { stage_ = stage; }
  virtual PeerText Get_AuctionText() const { return auction_; }  // "6"
  virtual void Set_AuctionText(const PeerText& text) { auction_ = text; }
  virtual PeerText Get_PlayText() const { return play_; }  // "7"
  virtual void Set_PlayText(const PeerText& text) { play_ = text; }
  virtual int Get_SeatToAct() const { return seat_to_act_; }  // "8"
  virtual void Set_SeatToAct(int seat) { seat_to_act_ = seat; }
  // One char code, not a text; 0 is the starting value and leaves "9" out of the message.
  virtual char Get_Contract() const { return contract_; }  // "9"
  virtual void Set_Contract(char code) { contract_ = code; }

  // North, East, South, West ("N", "M", "S", "W"); any other seat reads as West.
  VXPad4_Seat_snapshot& Seat(int seat) { return seats_[Seat_IsValid(seat) ? seat : Seat_West]; }
  // Both forms of Seat fall back in the same way, so a bad number cannot index past seats_[4].
  // Through the non-const form the fallback is writable: storing a hand with Seat(7) replaces
  // West's hand.
  const VXPad4_Seat_snapshot& Seat(int seat) const { return seats_[Seat_IsValid(seat) ? seat : Seat_West]; }

  // The pads' form: "1", "3", "4", "5", "6", "7", "H", "I", "8", "9" and the seat objects
  // "N", "M" (East), "S", "W"; never "2". Zero and empty leave their key out.
  void ToJson(Json::Value& value) const;

 private:
  // The zero starting values match the rule for leaving keys out, so a field that is not set adds
  // nothing to the pads' message.
  int contract_mode_ = 0;
  PeerText side_a_;
  PeerText side_b_;
  int board_ = 0;
  int vul_ = 0;
  int stage_ = 0;
  PeerText auction_;
  PeerText play_;
  int seat_to_act_ = 0;
  char contract_ = 0;
  VXPad4_Seat_snapshot seats_[4];
};

// One table for the live relay (relay keys in brackets); every text is the relay's form.
class VXLive_Table_snapshot_comm {
 public:
  // The relay gets just the name and the hand of a seat; readiness, points and shape exist for the
  // pads alone.
  class VXLive_Seat_snapshot {
   public:
    virtual ~VXLive_Seat_snapshot() = default;
    virtual PeerText Get_PlayerName() const { return player_name_; }  // "1"
    virtual void Set_PlayerName(const PeerText& name) { player_name_ = name; }
    virtual PeerText Get_Hand() const { return hand_; }  // "5"
    virtual void Set_Hand(const PeerText& hand) { hand_ = hand; }

   private:
    PeerText player_name_;
    PeerText hand_;
  };

  // A room part; built empty and not filled here.
  class VXLive_TableOne_openclose_base {
   public:
    virtual ~VXLive_TableOne_openclose_base() = default;
    virtual int Get_Value1() const { return value1_; }
    virtual void Set_Value1(int v) { value1_ = v; }
    virtual int Get_Value2() const { return value2_; }
    virtual void Set_Value2(int v) { value2_ = v; }
    virtual int Get_Value3() const { return value3_; }
    virtual void Set_Value3(int v) { value3_ = v; }
    virtual PeerText Get_Text1() const { return text1_; }
    virtual void Set_Text1(const PeerText& t) { text1_ = t; }
    virtual PeerText Get_Text2() const { return text2_; }
    virtual void Set_Text2(const PeerText& t) { text2_ = t; }
    virtual int Get_Value4() const { return value4_; }
    virtual void Set_Value4(int v) { value4_ = v; }
    virtual bool Get_Flag() const { return flag_; }
    virtual void Set_Flag(bool f) { flag_ = f; }

    // A bare array without the fallback of Seat(): the index must be 0 to 3.
    VXLive_Seat_snapshot seats[4];

   private:
    int value1_ = 0;
    int value2_ = 0;
    int value3_ = 0;
    PeerText text1_;
    PeerText text2_;
    int value4_ = 0;
    bool flag_ = false;
  };

  VXLive_Table_snapshot_comm() = default;
  virtual ~VXLive_Table_snapshot_comm() = default;

  // The text, the table number and the flag have no relay key noted, unlike the fields that follow
  // them.
  virtual PeerText Get_Text() const { return text_; }
  virtual void Set_Text(const PeerText& text) { text_ = text; }
  virtual int Get_TableNum() const { return table_num_; }
  virtual void Set_TableNum(int number) { table_num_ = number; }
  virtual bool Get_Flag() const { return flag_; }
  virtual void Set_Flag(bool flag) { flag_ = flag; }
  virtual int Get_ContractMode() const { return contract_mode_; }  // "1"
  virtual void Set_ContractMode(int mode) { contract_mode_ = mode; }
  // This value takes "6", which is the auction in the pads' message. The relay's later keys are
  // shifted by one against the pads: auction "7" for "6", play "8" for "7", seat to act "9" for
  // "8", contract "10" for "9".
  virtual int Get_Value() const { return value_; }  // "6"
  virtual void Set_Value(int value) { value_ = value; }
  virtual PeerText Get_TextH() const { return text_h_; }  // "H"
  virtual void Set_TextH(const PeerText& text) { text_h_ = text; }
  virtual PeerText Get_TextI() const { return text_i_; }  // "I"
  virtual void Set_TextI(const PeerText& text) { text_i_ = text; }
  virtual int Get_Board() const { return board_; }  // "3"
  virtual void Set_Board(int board) { board_ = board; }
  virtual int Get_Vul() const { return vul_; }  // "4"
  virtual void Set_Vul(int vul) { vul_ = vul; }
  virtual PeerText Get_AuctionText() const { return auction_; }  // "7"
  virtual void Set_AuctionText(const PeerText& text) { auction_ = text; }
  virtual PeerText Get_PlayText() const { return play_; }  // "8"
  virtual void Set_PlayText(const PeerText& text) { play_ = text; }
  virtual int Get_SeatToAct() const { return seat_to_act_; }  // "9"
  virtual void Set_SeatToAct(int seat) { seat_to_act_ = seat; }
  virtual char Get_Contract() const { return contract_; }  // "10"
  virtual void Set_Contract(char code) { contract_ = code; }

  // North, East, South, West ("N", "M", "S", "W"); any other seat reads as West.
  VXLive_Seat_snapshot& Seat(int seat) { return seats_[Seat_IsValid(seat) ? seat : Seat_West]; }
  const VXLive_Seat_snapshot& Seat(int seat) const { return seats_[Seat_IsValid(seat) ? seat : Seat_West]; }
  // Each room has seats of its own, apart from those behind Seat(); filling one set leaves the
  // other untouched.
  VXLive_TableOne_openclose_base open_room;
  VXLive_TableOne_openclose_base closed_room;

 private:
  PeerText text_;
  int table_num_ = 0;
  bool flag_ = false;
  int contract_mode_ = 0;
  int value_ = 0;
  PeerText text_h_;
  PeerText text_i_;
  int board_ = 0;
  int vul_ = 0;
  PeerText auction_;
  PeerText play_;
  int seat_to_act_ = 0;
  char contract_ = 0;
  VXLive_Seat_snapshot seats_[4];
};

// The live snapshot of one section; it owns its table snapshots.
class VXLive_GroupOne_comm {
 public:
  VXLive_GroupOne_comm();
  virtual ~VXLive_GroupOne_comm() = default;
  // The tables are held by unique_ptr and cannot be copied. Deleting the copy also rules out the
  // implicit move, so a section is handed on by pointer or reference.
  VXLive_GroupOne_comm(const VXLive_GroupOne_comm&) = delete;
  VXLive_GroupOne_comm& operator=(const VXLive_GroupOne_comm&) = delete;

  virtual PeerText Get_TextA() const { return text_a_; }  // "A"
  virtual void Set_TextA(const PeerText& text) { text_a_ = text; }
  virtual PeerText Get_TextC() const { return text_c_; }  // "C"
  virtual void Set_TextC(const PeerText& text) { text_c_ = text; }
  virtual TimeValue Get_Time() const { return time_; }
  virtual void Set_Time(TimeValue time) { time_ = time; }

  // Because each table is a separate heap object, a pointer to one stays good while the vector
  // grows; it ends when its element is removed or the section is destroyed.
  std::vector<std::unique_ptr<VXLive_Table_snapshot_comm>> tables;

 private:
  PeerText text_a_;
  PeerText text_c_;
  TimeValue time_;
};
