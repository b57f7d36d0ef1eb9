#pragma once
// The records that carry a scorecard's content. Each is one template over its reader: the
// scorecard windows and printed pages fill the page's (`Reader::Page`, texts as PageText), the
// self-print kiosk the peer's (`Reader::Peer`, texts as PeerText), and only the peer's writes
// JSON. Keys follow core/json_record.h: an integer 0 and an empty text leave no member, and
// reading never throws.
#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

#include "core/reader_text.h"
#include "model/table_texts.h"

// The result of one board in one room.
template <Reader R>
class Scorecard_OneBoard {
 public:
  using Text = ReaderText<R>;

  Scorecard_OneBoard() = default;
  Scorecard_OneBoard(const Scorecard_OneBoard&) = default;
  Scorecard_OneBoard& operator=(const Scorecard_OneBoard&) = default;
  virtual ~Scorecard_OneBoard() = default;

  virtual int Get_Declarer() const { return declarer_; }
  virtual void Set_Declarer(int seat) { declarer_ = seat; }
  virtual int Get_Strain() const { return strain_; }
  virtual void Set_Strain(int strain) { strain_ = strain; }
  virtual const Text& Get_Contract() const { return contract_; }
  virtual void Set_Contract(Text text) { contract_ = std::move(text); }
  virtual const Text& Get_Lead() const { return lead_; }
  virtual void Set_Lead(Text text) { lead_ = std::move(text); }
  virtual const Text& Get_Result() const { return result_; }
  virtual void Set_Result(Text text) { result_ = std::move(text); }
  virtual int Get_NSScore() const { return ns_score_; }
  virtual void Set_NSScore(int score) { ns_score_ = score; }
  virtual const Text& Get_Auction() const { return auction_; }
  virtual void Set_Auction(Text text) { auction_ = std::move(text); }

  // "1", "3", "5", "7", "9", "2". The strain is no part of it and keeps its value on reading.
  void JsonIO(Json::Value& record, bool write)
    requires(R == Reader::Peer);

  bool operator==(const Scorecard_OneBoard& other) const;

 private:
  int declarer_ = 0;
  int strain_ = -1;
  Text contract_;
  Text lead_;
  Text result_;
  int ns_score_ = 0;
  Text auction_;
};

// One line of a pair or individual scorecard.
template <Reader R>
class OneBoard_pair : public Scorecard_OneBoard<R> {
 public:
  using Text = ReaderText<R>;

  OneBoard_pair() = default;
  OneBoard_pair(const OneBoard_pair&) = default;
  OneBoard_pair& operator=(const OneBoard_pair&) = default;

  virtual int Get_Board() const { return board_; }
  virtual void Set_Board(int board) { board_ = board; }
  virtual const Text& Get_VulMark() const { return vul_mark_; }
  virtual void Set_VulMark(Text text) { vul_mark_ = std::move(text); }
  virtual const Text& Get_NSPoints() const { return ns_points_; }
  virtual void Set_NSPoints(Text text) { ns_points_ = std::move(text); }
  virtual const Text& Get_EWPoints() const { return ew_points_; }
  virtual void Set_EWPoints(Text text) { ew_points_ = std::move(text); }
  virtual const Text& Get_NSPlayers() const { return ns_players_; }
  virtual void Set_NSPlayers(Text text) { ns_players_ = std::move(text); }
  virtual const Text& Get_EWPlayers() const { return ew_players_; }
  virtual void Set_EWPlayers(Text text) { ew_players_ = std::move(text); }

  // Flat: the room line's keys, then "11", "13", "15", "16", "17", "18".
  void JsonIO(Json::Value& record, bool write)
    requires(R == Reader::Peer);
  // Writing only, for Json_AppendRows.
  void ToJson(Json::Value& record) const
    requires(R == Reader::Peer);

  bool operator==(const OneBoard_pair& other) const;

 private:
  int board_ = 0;
  Text vul_mark_;  // " " nobody, "|" NS, "-" EW, "+" both vulnerable
  Text ns_points_;
  Text ew_points_;
  Text ns_players_;
  Text ew_players_;
};

// What a filler knows of one pair line, in the order it knows it.
template <Reader R>
struct Scorecard_PairLine_flat {
  ReaderText<R> ns_players;
  ReaderText<R> ew_players;
  int board = 0;
  ReaderText<R> vul_mark;
  int declarer = 0;
  ReaderText<R> contract;
  ReaderText<R> lead;
  ReaderText<R> result;
  int ns_score = 0;
  ReaderText<R> ns_points;
  ReaderText<R> ew_points;
  ReaderText<R> auction;
};

// The pair scorecard's list operations (members of the pair scorecard window, kept here so
// that the kiosk handler uses them without a window).
template <Reader R>
void WndGridBase_Scorecard_PairIndi_AddBoardLine(std::vector<OneBoard_pair<R>>& lines,
                                                 Scorecard_PairLine_flat<R> line);
// "_L", the lines in order; nothing for an empty list.
void WndGridBase_Scorecard_PairIndi_ScorecardToJson(const std::vector<OneBoard_pair<Reader::Peer>>& lines,
                                                    Json::Value& record);

// One board of a team match.
template <Reader R>
class TeamScorecard_OneBoard {
 public:
  using Text = ReaderText<R>;

  TeamScorecard_OneBoard() = default;
  TeamScorecard_OneBoard(const TeamScorecard_OneBoard&) = default;
  TeamScorecard_OneBoard& operator=(const TeamScorecard_OneBoard&) = default;
  virtual ~TeamScorecard_OneBoard() = default;

  virtual int Get_Board() const { return board_; }
  virtual void Set_Board(int board) { board_ = board; }
  virtual const Text& Get_VulMark() const { return vul_mark_; }
  virtual void Set_VulMark(Text text) { vul_mark_ = std::move(text); }
  virtual int Get_Difference() const { return difference_; }
  virtual void Set_Difference(int difference) { difference_ = difference; }
  virtual const Text& Get_HomePoints() const { return home_points_; }
  virtual void Set_HomePoints(Text text) { home_points_ = std::move(text); }
  virtual const Text& Get_AwayPoints() const { return away_points_; }
  virtual void Set_AwayPoints(Text text) { away_points_ = std::move(text); }

  Scorecard_OneBoard<R> open_room;
  Scorecard_OneBoard<R> closed_room;

  // "1", "3", "7", "8", "9" on the record, the rooms as objects under "5" and "6" (always
  // written); a room read from anything but an object reads as an empty room line.
  void JsonIO(Json::Value& record, bool write)
    requires(R == Reader::Peer);
  void ToJson(Json::Value& record) const
    requires(R == Reader::Peer);

  bool operator==(const TeamScorecard_OneBoard& other) const;

 private:
  int board_ = 0;
  Text vul_mark_;
  int difference_ = 0;  // from the home team's side
  Text home_points_;
  Text away_points_;
};

// What a filler knows of one team board, in the order it knows it.
template <Reader R>
struct TeamScorecard_Board_flat {
  int board = 0;
  ReaderText<R> vul_mark;
  int open_declarer = 0;
  ReaderText<R> open_contract;
  ReaderText<R> open_lead;
  ReaderText<R> open_result;
  int open_ns_score = 0;
  int closed_declarer = 0;
  ReaderText<R> closed_contract;
  ReaderText<R> closed_lead;
  ReaderText<R> closed_result;
  int closed_ns_score = 0;
  int difference = 0;
  ReaderText<R> home_points;
  ReaderText<R> away_points;
  ReaderText<R> open_auction;
  ReaderText<R> closed_auction;
};

// The ten header texts of a team scorecard, in the order of their keys "1" to "10".
template <Reader R>
struct TeamScorecard_Header_flat {
  ReaderText<R> home_team;
  ReaderText<R> away_team;
  ReaderText<R> open_north;
  ReaderText<R> open_south;
  ReaderText<R> open_east;
  ReaderText<R> open_west;
  ReaderText<R> closed_north;
  ReaderText<R> closed_south;
  ReaderText<R> closed_east;
  ReaderText<R> closed_west;
};

// The header texts of a team scorecard, by key "1" + value.
enum TeamScorecard_Text {
  TeamScorecard_HomeTeam,
  TeamScorecard_AwayTeam,
  TeamScorecard_OpenNorth,
  TeamScorecard_OpenSouth,
  TeamScorecard_OpenEast,
  TeamScorecard_OpenWest,
  TeamScorecard_ClosedNorth,
  TeamScorecard_ClosedSouth,
  TeamScorecard_ClosedEast,
  TeamScorecard_ClosedWest,
  TeamScorecard_TextCount
};

// The whole content of one team scorecard.
template <Reader R>
class TeamScorecard_data {
 public:
  using Text = ReaderText<R>;

  TeamScorecard_data() = default;
  TeamScorecard_data(const TeamScorecard_data&) = default;
  TeamScorecard_data& operator=(const TeamScorecard_data&) = default;
  virtual ~TeamScorecard_data() = default;

  virtual const Text& Get_HomeTeam() const { return texts_[TeamScorecard_HomeTeam]; }
  virtual void Set_HomeTeam(Text text) { texts_[TeamScorecard_HomeTeam] = std::move(text); }
  virtual const Text& Get_AwayTeam() const { return texts_[TeamScorecard_AwayTeam]; }
  virtual void Set_AwayTeam(Text text) { texts_[TeamScorecard_AwayTeam] = std::move(text); }
  virtual const Text& Get_OpenNorth() const { return texts_[TeamScorecard_OpenNorth]; }
  virtual void Set_OpenNorth(Text text) { texts_[TeamScorecard_OpenNorth] = std::move(text); }
  virtual const Text& Get_OpenSouth() const { return texts_[TeamScorecard_OpenSouth]; }
  virtual void Set_OpenSouth(Text text) { texts_[TeamScorecard_OpenSouth] = std::move(text); }
  virtual const Text& Get_OpenEast() const { return texts_[TeamScorecard_OpenEast]; }
  virtual void Set_OpenEast(Text text) { texts_[TeamScorecard_OpenEast] = std::move(text); }
  virtual const Text& Get_OpenWest() const { return texts_[TeamScorecard_OpenWest]; }
  virtual void Set_OpenWest(Text text) { texts_[TeamScorecard_OpenWest] = std::move(text); }
  virtual const Text& Get_ClosedNorth() const { return texts_[TeamScorecard_ClosedNorth]; }
  virtual void Set_ClosedNorth(Text text) { texts_[TeamScorecard_ClosedNorth] = std::move(text); }
  virtual const Text& Get_ClosedSouth() const { return texts_[TeamScorecard_ClosedSouth]; }
  virtual void Set_ClosedSouth(Text text) { texts_[TeamScorecard_ClosedSouth] = std::move(text); }
  virtual const Text& Get_ClosedEast() const { return texts_[TeamScorecard_ClosedEast]; }
  virtual void Set_ClosedEast(Text text) { texts_[TeamScorecard_ClosedEast] = std::move(text); }
  virtual const Text& Get_ClosedWest() const { return texts_[TeamScorecard_ClosedWest]; }
  virtual void Set_ClosedWest(Text text) { texts_[TeamScorecard_ClosedWest] = std::move(text); }
  const Text& HeaderText(TeamScorecard_Text which) const { return texts_[which]; }

  std::vector<TeamScorecard_OneBoard<R>> lines;
  // Set whole by the fillers (`TableOne_kk::TeamScorecard_SumRows`), so a refill replaces it.
  TeamScorecard_sum_List sums;

  void AddBoard(TeamScorecard_Board_flat<R> board);
  // The team texts as they are; of each player text only its name part.
  void SetHeaderTexts(TeamScorecard_Header_flat<R> header);
  // The board lines and the player texts go; the team texts and the sum lines stay.
  void Clear();
  // "1" to "10", "31" (the sum-list text) and "_L"; nothing empty is written.
  void ToJson(Json::Value& record) const
    requires(R == Reader::Peer);

  bool operator==(const TeamScorecard_data& other) const;

 private:
  Text texts_[TeamScorecard_TextCount];
};
