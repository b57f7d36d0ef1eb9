#pragma once
// The records that carry a scorecard's content, for the scorecard windows and for the
// self-print kiosk, which gets the same content as JSON. Keys follow core/json_record.h: an
// integer 0 and an empty text leave no member, and reading never throws.
#include <json/json.h>

#include <string>
#include <vector>

#include "model/table_texts.h"

// The result of one board in one room.
class Scorecard_OneBoard {
 public:
  Scorecard_OneBoard() = default;
  Scorecard_OneBoard(const Scorecard_OneBoard&) = default;
  Scorecard_OneBoard& operator=(const Scorecard_OneBoard&) = default;
  virtual ~Scorecard_OneBoard() = default;

  virtual int Get_Declarer() const { return declarer_; }
  virtual void Set_Declarer(int seat) { declarer_ = seat; }
  virtual int Get_Strain() const { return strain_; }
  virtual void Set_Strain(int strain) { strain_ = strain; }
  virtual std::string Get_Contract() const { return contract_; }
  virtual void Set_Contract(const std::string& text) { contract_ = text; }
  virtual std::string Get_Lead() const { return lead_; }
  virtual void Set_Lead(const std::string& text) { lead_ = text; }
  virtual std::string Get_Result() const { return result_; }
  virtual void Set_Result(const std::string& text) { result_ = text; }
  virtual int Get_NSScore() const { return ns_score_; }
  virtual void Set_NSScore(int score) { ns_score_ = score; }
  virtual std::string Get_Auction() const { return auction_; }
  virtual void Set_Auction(const std::string& text) { auction_ = text; }

  // "1", "3", "5", "7", "9", "2". The strain is no part of it and keeps its value on reading.
  void JsonIO(Json::Value& record, bool write);

  bool operator==(const Scorecard_OneBoard& other) const;

 private:
  int declarer_ = 0;
  int strain_ = -1;
  std::string contract_;
  std::string lead_;
  std::string result_;
  int ns_score_ = 0;
  std::string auction_;
};

// One line of a pair or individual scorecard.
class OneBoard_pair : public Scorecard_OneBoard {
 public:
  OneBoard_pair() = default;
  OneBoard_pair(const OneBoard_pair&) = default;
  OneBoard_pair& operator=(const OneBoard_pair&) = default;

  virtual int Get_Board() const { return board_; }
  virtual void Set_Board(int board) { board_ = board; }
  virtual std::string Get_VulMark() const { return vul_mark_; }
  virtual void Set_VulMark(const std::string& text) { vul_mark_ = text; }
  virtual std::string Get_NSPoints() const { return ns_points_; }
  virtual void Set_NSPoints(const std::string& text) { ns_points_ = text; }
  virtual std::string Get_EWPoints() const { return ew_points_; }
  virtual void Set_EWPoints(const std::string& text) { ew_points_ = text; }
  virtual std::string Get_NSPlayers() const { return ns_players_; }
  virtual void Set_NSPlayers(const std::string& text) { ns_players_ = text; }
  virtual std::string Get_EWPlayers() const { return ew_players_; }
  virtual void Set_EWPlayers(const std::string& text) { ew_players_ = text; }

  // Flat: the room line's keys, then "11", "13", "15", "16", "17", "18".
  void JsonIO(Json::Value& record, bool write);
  // Writing only, for Json_AppendRows.
  void ToJson(Json::Value& record) const;

  bool operator==(const OneBoard_pair& other) const;

 private:
  int board_ = 0;
  std::string vul_mark_;  // " " nobody, "|" NS, "-" EW, "+" both vulnerable
  std::string ns_points_;
  std::string ew_points_;
  std::string ns_players_;
  std::string ew_players_;
};

// What a filler knows of one pair line, in the order it knows it.
struct Scorecard_PairLine_flat {
  std::string ns_players;
  std::string ew_players;
  int board = 0;
  std::string vul_mark;
  int declarer = 0;
  std::string contract;
  std::string lead;
  std::string result;
  int ns_score = 0;
  std::string ns_points;
  std::string ew_points;
  std::string auction;
};

// The pair scorecard's list operations (members of the pair scorecard window, kept here so
// that the kiosk handler uses them without a window).
void WndGridBase_Scorecard_PairIndi_AddBoardLine(std::vector<OneBoard_pair>& lines, Scorecard_PairLine_flat line);
// "_L", the lines in order; nothing for an empty list.
void WndGridBase_Scorecard_PairIndi_ScorecardToJson(const std::vector<OneBoard_pair>& lines, Json::Value& record);

// One board of a team match.
class TeamScorecard_OneBoard {
 public:
  TeamScorecard_OneBoard() = default;
  TeamScorecard_OneBoard(const TeamScorecard_OneBoard&) = default;
  TeamScorecard_OneBoard& operator=(const TeamScorecard_OneBoard&) = default;
  virtual ~TeamScorecard_OneBoard() = default;

  virtual int Get_Board() const { return board_; }
  virtual void Set_Board(int board) { board_ = board; }
  virtual std::string Get_VulMark() const { return vul_mark_; }
  virtual void Set_VulMark(const std::string& text) { vul_mark_ = text; }
  virtual int Get_Difference() const { return difference_; }
  virtual void Set_Difference(int difference) { difference_ = difference; }
  virtual std::string Get_HomePoints() const { return home_points_; }
  virtual void Set_HomePoints(const std::string& text) { home_points_ = text; }
  virtual std::string Get_AwayPoints() const { return away_points_; }
  virtual void Set_AwayPoints(const std::string& text) { away_points_ = text; }

  Scorecard_OneBoard open_room;
  Scorecard_OneBoard closed_room;

  // "1", "3", "7", "8", "9" on the record, the rooms as objects under "5" and "6" (always
  // written); a room read from anything but an object reads as an empty room line.
  void JsonIO(Json::Value& record, bool write);
  void ToJson(Json::Value& record) const;

  bool operator==(const TeamScorecard_OneBoard& other) const;

 private:
  int board_ = 0;
  std::string vul_mark_;
  int difference_ = 0;  // from the home team's side
  std::string home_points_;
  std::string away_points_;
};

// What a filler knows of one team board, in the order it knows it.
struct TeamScorecard_Board_flat {
  int board = 0;
  std::string vul_mark;
  int open_declarer = 0;
  std::string open_contract;
  std::string open_lead;
  std::string open_result;
  int open_ns_score = 0;
  int closed_declarer = 0;
  std::string closed_contract;
  std::string closed_lead;
  std::string closed_result;
  int closed_ns_score = 0;
  int difference = 0;
  std::string home_points;
  std::string away_points;
  std::string open_auction;
  std::string closed_auction;
};

// The ten header texts of a team scorecard, in the order of their keys "1" to "10".
struct TeamScorecard_Header_flat {
  std::string home_team;
  std::string away_team;
  std::string open_north;
  std::string open_south;
  std::string open_east;
  std::string open_west;
  std::string closed_north;
  std::string closed_south;
  std::string closed_east;
  std::string closed_west;
};

// The whole content of one team scorecard.
class TeamScorecard_data {
 public:
  enum Text {
    Text_HomeTeam,
    Text_AwayTeam,
    Text_OpenNorth,
    Text_OpenSouth,
    Text_OpenEast,
    Text_OpenWest,
    Text_ClosedNorth,
    Text_ClosedSouth,
    Text_ClosedEast,
    Text_ClosedWest,
    Text_Count
  };

  TeamScorecard_data() = default;
  TeamScorecard_data(const TeamScorecard_data&) = default;
  TeamScorecard_data& operator=(const TeamScorecard_data&) = default;
  virtual ~TeamScorecard_data() = default;

  virtual std::string Get_HomeTeam() const { return texts_[Text_HomeTeam]; }
  virtual void Set_HomeTeam(const std::string& text) { texts_[Text_HomeTeam] = text; }
  virtual std::string Get_AwayTeam() const { return texts_[Text_AwayTeam]; }
  virtual void Set_AwayTeam(const std::string& text) { texts_[Text_AwayTeam] = text; }
  virtual std::string Get_OpenNorth() const { return texts_[Text_OpenNorth]; }
  virtual void Set_OpenNorth(const std::string& text) { texts_[Text_OpenNorth] = text; }
  virtual std::string Get_OpenSouth() const { return texts_[Text_OpenSouth]; }
  virtual void Set_OpenSouth(const std::string& text) { texts_[Text_OpenSouth] = text; }
  virtual std::string Get_OpenEast() const { return texts_[Text_OpenEast]; }
  virtual void Set_OpenEast(const std::string& text) { texts_[Text_OpenEast] = text; }
  virtual std::string Get_OpenWest() const { return texts_[Text_OpenWest]; }
  virtual void Set_OpenWest(const std::string& text) { texts_[Text_OpenWest] = text; }
  virtual std::string Get_ClosedNorth() const { return texts_[Text_ClosedNorth]; }
  virtual void Set_ClosedNorth(const std::string& text) { texts_[Text_ClosedNorth] = text; }
  virtual std::string Get_ClosedSouth() const { return texts_[Text_ClosedSouth]; }
  virtual void Set_ClosedSouth(const std::string& text) { texts_[Text_ClosedSouth] = text; }
  virtual std::string Get_ClosedEast() const { return texts_[Text_ClosedEast]; }
  virtual void Set_ClosedEast(const std::string& text) { texts_[Text_ClosedEast] = text; }
  virtual std::string Get_ClosedWest() const { return texts_[Text_ClosedWest]; }
  virtual void Set_ClosedWest(const std::string& text) { texts_[Text_ClosedWest] = text; }
  // The text of key "1" + `which`.
  const std::string& HeaderText(Text which) const { return texts_[which]; }

  std::vector<TeamScorecard_OneBoard> lines;
  // Set whole by the fillers (`TableOne_kk::TeamScorecard_SumRows`), so a refill replaces it.
  TeamScorecard_sum_List sums;

  void AddBoard(TeamScorecard_Board_flat board);
  // The team texts as they are; of each player text only its name part.
  void SetHeaderTexts(TeamScorecard_Header_flat header);
  // The board lines and the player texts go; the team texts and the sum lines stay.
  void Clear();
  // "1" to "10", "31" (the sum-list text) and "_L"; nothing empty is written.
  void ToJson(Json::Value& record) const;

  bool operator==(const TeamScorecard_data& other) const;

 private:
  std::string texts_[Text_Count];
};
