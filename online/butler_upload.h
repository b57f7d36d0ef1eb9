#pragma once
// The two Butler upload records of the online centre: the players' Butler ranking of a
// section and the datum of every board with the Butler IMPs of both rooms of one round and
// session. The section's Butler data fills them (Calc_butler_datum, model/butler_data.h);
// a property that is 0 or empty is not written. Every text is the centre's form.
#include <json/json.h>

#include <string>
#include <vector>

#include "core/reader_text.h"
#include "model/butler_data.h"
#include "model/two_room_seats.h"

class GroupOne_kk;
class RSnum_kk;

class Butlerlist_Online {
 public:
  // One player of the ranking.
  class ButlerOne_Online {
   public:
    virtual ~ButlerOne_Online() = default;
    virtual int Get_Rank() const { return rank_; }
    virtual void Set_Rank(int rank) { rank_ = rank; }
    virtual PeerText Get_Name() const { return name_; }
    virtual void Set_Name(const PeerText& name) { name_ = name; }
    // Thousandths texts.
    virtual PeerText Get_AdjustedAverage() const { return adjusted_average_; }
    virtual void Set_AdjustedAverage(const PeerText& text) { adjusted_average_ = text; }
    virtual PeerText Get_Average() const { return average_; }
    virtual void Set_Average(const PeerText& text) { average_ = text; }
    virtual PeerText Get_OpponentsAverage() const { return opponents_average_; }
    virtual void Set_OpponentsAverage(const PeerText& text) { opponents_average_ = text; }
    virtual int Get_Boards() const { return boards_; }
    virtual void Set_Boards(int boards) { boards_ = boards; }
    virtual PeerText Get_IMPs() const { return imps_; }
    virtual void Set_IMPs(const PeerText& text) { imps_ = text; }
    virtual PeerText Get_TeamName() const { return team_name_; }
    virtual void Set_TeamName(const PeerText& name) { team_name_ = name; }

    // Keys "1" to "6", the IMPs under "9" and the team under "7".
    void ToJson(Json::Value& record) const;

   private:
    int rank_ = 0;
    PeerText name_;
    PeerText adjusted_average_;
    PeerText average_;
    PeerText opponents_average_;
    int boards_ = 0;
    PeerText imps_;
    PeerText team_name_;
  };

  void Add(const ButlerOne_Online& row) { rows_.push_back(row); }
  const std::vector<ButlerOne_Online>& Rows() const { return rows_; }
  // Appends one object per row, in list order, to the array.
  void ToJson(Json::Value& array) const;

 private:
  std::vector<ButlerOne_Online> rows_;
};

class DatumList_up_Online {
 public:
  virtual ~DatumList_up_Online() = default;
  // One Butler table: its number, the two rooms' IMP sums, the eight players and the two
  // entries' names.
  class Online_DatumTable_up : public TwoRoomSeats {
   public:
    virtual int Get_TableNum() const { return table_; }
    virtual void Set_TableNum(int number) { table_ = number; }
    virtual int Get_OpenIMPs() const { return open_imps_; }
    virtual void Set_OpenIMPs(int imps) { open_imps_ = imps; }
    virtual int Get_ClosedIMPs() const { return closed_imps_; }
    virtual void Set_ClosedIMPs(int imps) { closed_imps_ = imps; }
    virtual PeerText Get_HomeName() const { return home_name_; }
    virtual void Set_HomeName(const PeerText& name) { home_name_ = name; }
    virtual PeerText Get_AwayName() const { return away_name_; }
    virtual void Set_AwayName(const PeerText& name) { away_name_ = name; }

    // The seats (model/two_room_seats.h) under open room "h" South, "i" North, "j" East,
    // "k" West; closed room "l" to "o" likewise.
    void ToJson(Json::Value& record) const;

   private:
    int table_ = 0;
    int open_imps_ = 0;
    int closed_imps_ = 0;
    PeerText home_name_;
    PeerText away_name_;
  };

  // One board of a table played in both rooms.
  class Online_DatumBoard_up {
   public:
    virtual ~Online_DatumBoard_up() = default;
    virtual int Get_TableNum() const { return table_; }
    virtual void Set_TableNum(int number) { table_ = number; }
    virtual int Get_BoardNum() const { return board_; }
    virtual void Set_BoardNum(int number) { board_ = number; }
    // Decimal texts, "0" for 0.
    virtual PeerText Get_OpenIMPs() const { return open_imps_; }
    virtual void Set_OpenIMPs(const PeerText& text) { open_imps_ = text; }
    virtual PeerText Get_ClosedIMPs() const { return closed_imps_; }
    virtual void Set_ClosedIMPs(const PeerText& text) { closed_imps_ = text; }
    virtual int Get_Datum() const { return datum_; }
    virtual void Set_Datum(int datum) { datum_ = datum; }

    void ToJson(Json::Value& record) const;

   private:
    int table_ = 0;
    int board_ = 0;
    PeerText open_imps_;
    PeerText closed_imps_;
    int datum_ = 0;
  };

  virtual int Get_RSCode() const { return rs_code_; }
  virtual void Set_RSCode(int code) { rs_code_ = code; }

  void AddTable(const Online_DatumTable_up& row) { tables_.push_back(row); }
  void AddBoard(const Online_DatumBoard_up& row) { boards_.push_back(row); }
  const std::vector<Online_DatumTable_up>& Tables() const { return tables_; }
  const std::vector<Online_DatumBoard_up>& Boards() const { return boards_; }

  // Write only, whatever the direction: "1", then "_T" and "_B" when they have rows.
  void ToJson(Json::Value& record, bool write) const;

 private:
  int rs_code_ = 0;
  std::vector<Online_DatumTable_up> tables_;
  std::vector<Online_DatumBoard_up> boards_;
};

// Calc_butler_datum::PlayerList_Butler::FillButlerlist_Online: one upload row per player in
// player-text order.
void PlayerList_Butler_FillButlerlist_Online(const Calc_butler_datum::PlayerList_Butler& players,
                                             Butlerlist_Online& list);
// Calc_butler_datum::FillDatumList_up_Online: the datum upload of one round and session.
void Calc_butler_datum_FillDatumList_up_Online(const Calc_butler_datum& butler, DatumList_up_Online& list,
                                               const RSnum_kk& number, const GroupOne_kk& group);
