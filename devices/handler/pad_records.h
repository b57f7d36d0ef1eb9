#pragma once
// Records that the pad messages carry as JSON objects: one board of a room as a single pad
// sees it, the line-up form of a room and the lines of the movement sheet. Keys and defaults
// are what the pads read; zero, false and empty leave their key out. Every text is a PeerText:
// a page's wording does not build where one is set.
#include <json/json.h>

#include <string>
#include <vector>

#include "core/reader_text.h"

class BoardOne_InputData {
 public:
  virtual ~BoardOne_InputData() = default;

  virtual int Get_BoardNum() const { return board_; }  // "3"
  virtual void Set_BoardNum(int board) { board_ = board; }
  virtual char Get_ContractCode() const { return contract_; }  // "11"
  virtual void Set_ContractCode(char code) { contract_ = code; }
  virtual char Get_Doubling() const { return doubling_; }  // "12": 0, 'D', 'E'
  virtual void Set_Doubling(char marker) { doubling_ = marker; }
  virtual int Get_Declarer() const { return declarer_; }  // "13", -1 none
  virtual void Set_Declarer(int seat) { declarer_ = seat; }
  virtual char Get_Lead() const { return lead_; }  // "15"
  virtual void Set_Lead(char card) { lead_ = card; }
  virtual int Get_Result() const { return result_; }  // "16", 7 none
  virtual void Set_Result(int tricks) { result_ = tricks; }
  virtual PeerText Get_AuctionText() const { return auction_; }  // "21"
  virtual void Set_AuctionText(const PeerText& text) { auction_ = text; }
  virtual bool Get_Tray() const { return tray_; }  // "1"
  virtual void Set_Tray(bool on) { tray_ = on; }
  virtual bool Get_Screen() const { return screen_; }  // "2"
  virtual void Set_Screen(bool on) { screen_ = on; }
  virtual bool Get_MiniBridge() const { return mini_; }  // "7"
  virtual void Set_MiniBridge(bool on) { mini_ = on; }
  virtual bool Get_TrickScoring() const { return tricks_; }  // "8"
  virtual void Set_TrickScoring(bool on) { tricks_ = on; }
  virtual int Get_Vul() const { return vul_; }  // "5"
  virtual void Set_Vul(int vul) { vul_ = vul; }
  virtual PeerText Get_NorthName() const { return names_[0]; }  // "31"
  virtual void Set_NorthName(const PeerText& name) { names_[0] = name; }
  virtual PeerText Get_SouthName() const { return names_[1]; }  // "32"
  virtual void Set_SouthName(const PeerText& name) { names_[1] = name; }
  virtual PeerText Get_EastName() const { return names_[2]; }  // "33"
  virtual void Set_EastName(const PeerText& name) { names_[2] = name; }
  virtual PeerText Get_WestName() const { return names_[3]; }  // "34"
  virtual void Set_WestName(const PeerText& name) { names_[3] = name; }
  virtual int Get_PointsLeader() const { return points_leader_; }  // "51"
  virtual void Set_PointsLeader(int seat) { points_leader_ = seat; }
  virtual PeerText Get_NSPoints() const { return ns_points_; }  // "52"
  virtual void Set_NSPoints(const PeerText& text) { ns_points_ = text; }
  virtual PeerText Get_EWPoints() const { return ew_points_; }  // "53"
  virtual void Set_EWPoints(const PeerText& text) { ew_points_ = text; }

  // Writes every field into `value`, or reads them back (an absent key reads 0 or empty, not
  // the constructor's -1 and 7).
  void JsonIO(Json::Value& value, bool write);

 private:
  int board_ = 0;
  char contract_ = 0;
  char doubling_ = 0;
  int declarer_ = -1;
  char lead_ = 0;
  int result_ = 7;
  PeerText auction_;
  bool tray_ = false;
  bool screen_ = false;
  bool mini_ = false;
  bool tricks_ = false;
  int vul_ = 0;
  PeerText names_[4];  // North, South, East, West
  int points_leader_ = 0;
  PeerText ns_points_;
  PeerText ew_points_;
};

// The line-up form of one room.
class Set_Line_up_toPad {
 public:
  virtual ~Set_Line_up_toPad() = default;
  virtual PeerText Get_NorthName() const { return texts_[0]; }  // "1"
  virtual void Set_NorthName(const PeerText& name) { texts_[0] = name; }
  virtual PeerText Get_SouthName() const { return texts_[1]; }  // "2"
  virtual void Set_SouthName(const PeerText& name) { texts_[1] = name; }
  virtual PeerText Get_EastName() const { return texts_[2]; }  // "3"
  virtual void Set_EastName(const PeerText& name) { texts_[2] = name; }
  virtual PeerText Get_WestName() const { return texts_[3]; }  // "4"
  virtual void Set_WestName(const PeerText& name) { texts_[3] = name; }
  virtual PeerText Get_HomeText() const { return texts_[4]; }  // "5"
  virtual void Set_HomeText(const PeerText& text) { texts_[4] = text; }
  virtual PeerText Get_AwayText() const { return texts_[5]; }  // "6"
  virtual void Set_AwayText(const PeerText& text) { texts_[5] = text; }
  virtual PeerText Get_Caption() const { return texts_[6]; }  // "7"
  virtual void Set_Caption(const PeerText& text) { texts_[6] = text; }

  // "<entry>.<name>" of the entries sitting North-South ("8") and East-West ("9").
  std::vector<PeerText> ns_members;
  std::vector<PeerText> ew_members;

  void ToJson(Json::Value& value) const;

 private:
  PeerText texts_[7];
};

// The movement sheet of a pad: three columns a line.
class Movement_Sheet_recorder_toPad {
 public:
  class Table_Movement_Sheet_toPad {
   public:
    virtual ~Table_Movement_Sheet_toPad() = default;
    virtual PeerText Get_Left() const { return left_; }  // "1"
    virtual void Set_Left(const PeerText& text) { left_ = text; }
    virtual PeerText Get_Middle() const { return middle_; }  // "2"
    virtual void Set_Middle(const PeerText& text) { middle_ = text; }
    virtual PeerText Get_Right() const { return right_; }  // "5"
    virtual void Set_Right(const PeerText& text) { right_ = text; }

   private:
    PeerText left_;
    PeerText middle_;
    PeerText right_;
  };

  void AddLine(const PeerText& left, const PeerText& middle, const PeerText& right);
  // One object per line appended to the array.
  void ToJson(Json::Value& array) const;
  const std::vector<Table_Movement_Sheet_toPad>& Lines() const { return lines_; }

 private:
  std::vector<Table_Movement_Sheet_toPad> lines_;
};
