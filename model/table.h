#pragma once
// A table of one session: the entries seated at it, the players' names, the board results
// of its open room (room 0) and, for the two-room team types, of its closed room (room 1),
// carry-over, penalties and typed scores, and the values the scoring engine computes.
#include <json/json.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/match_types.h"
#include "core/time_value.h"
#include "model/imp_middle_data.h"
#include "model/table_pad_state.h"
#include "model/table_texts.h"
#include "model/tree_node.h"

class FieldOne_kk;
class GroupOne_kk;
class HistoryOne_newkk;
class VXLive_Table_snapshot_comm;
class SessionOne_kk;
class SignupList_kk;
class SignupOne_kk;

// The part of a table that the scoring engine computes; never stored.
class TableOne_scoring_newkk {
 public:
  TableOne_scoring_newkk() = default;
  virtual ~TableOne_scoring_newkk() = default;

  virtual int Get_SessionCounter0() const { return counters_[0]; }
  virtual void Set_SessionCounter0(const MatchLock& held, int v) {
    MATCH_CHECK(held, CalcNode());
    counters_[0] = v;
  }
  virtual int Get_SessionCounter1() const { return counters_[1]; }
  virtual void Set_SessionCounter1(const MatchLock& held, int v) {
    MATCH_CHECK(held, CalcNode());
    counters_[1] = v;
  }
  virtual int Get_SessionCounter2() const { return counters_[2]; }
  virtual void Set_SessionCounter2(const MatchLock& held, int v) {
    MATCH_CHECK(held, CalcNode());
    counters_[2] = v;
  }
  virtual int Get_SessionCounter3() const { return counters_[3]; }
  virtual void Set_SessionCounter3(const MatchLock& held, int v) {
    MATCH_CHECK(held, CalcNode());
    counters_[3] = v;
  }

  // Hundredths: match score and IMPs of sides a and b, session results of sides a and b.
  int Get_ScoreA() const { return score_a_; }
  void Set_ScoreA(const MatchLock& held, int hundredths) {
    MATCH_CHECK(held, CalcNode());
    score_a_ = hundredths;
  }
  int Get_ScoreB() const { return score_b_; }
  void Set_ScoreB(const MatchLock& held, int hundredths) {
    MATCH_CHECK(held, CalcNode());
    score_b_ = hundredths;
  }
  int Get_ImpsA() const { return imps_a_; }
  void Set_ImpsA(const MatchLock& held, int hundredths) {
    MATCH_CHECK(held, CalcNode());
    imps_a_ = hundredths;
  }
  int Get_ImpsB() const { return imps_b_; }
  void Set_ImpsB(const MatchLock& held, int hundredths) {
    MATCH_CHECK(held, CalcNode());
    imps_b_ = hundredths;
  }
  int Get_SessionResultA() const { return session_result_a_; }
  void Set_SessionResultA(const MatchLock& held, int hundredths) {
    MATCH_CHECK(held, CalcNode());
    session_result_a_ = hundredths;
  }
  int Get_SessionResultB() const { return session_result_b_; }
  void Set_SessionResultB(const MatchLock& held, int hundredths) {
    MATCH_CHECK(held, CalcNode());
    session_result_b_ = hundredths;
  }
  void Set_MiddleData(const MatchLock& held, const IMP_calc_MiddleData& middle) {
    MATCH_CHECK(held, CalcNode());
    middle_ = middle;
  }
  const IMP_calc_MiddleData& MiddleData() const { return middle_; }

 protected:
  // The table these values belong to, whose match the proof of a change must cover.
  virtual const CellBaseNode_withFatherNode& CalcNode() const = 0;

 private:
  int score_a_ = 0;
  int score_b_ = 0;
  int imps_a_ = 0;
  int imps_b_ = 0;
  IMP_calc_MiddleData middle_;
  int session_result_a_ = 0;
  int session_result_b_ = 0;
  int counters_[4] = {};
};

class TableOne_kk : public TableOne_scoring_newkk, public CellBaseNode_withFatherNode {
 public:
  using ResultMap = std::map<int, std::unique_ptr<HistoryOne_newkk>>;

  // Empty table, as the match-file reader makes it.
  TableOne_kk();
  // A table of a round line: seats a..d and an empty result for every board of the list,
  // in both rooms with `two_rooms`.
  TableOne_kk(int number, int a, int b, int c, int d, const std::string& boards, bool two_rooms);
  ~TableOne_kk() override;

  bool Is_Table() const override { return true; }

  virtual int Get_TableNum() const { return number_; }
  virtual void Set_TableNum(const MatchLock& held, int number) {
    MATCH_CHECK(held, *this);
    number_ = number;
  }
  virtual int Get_SignupA() const { return signups_[0]; }
  virtual void Set_SignupA(const MatchLock& held, int entry) {
    MATCH_CHECK(held, *this);
    signups_[0] = entry;
  }
  virtual int Get_SignupB() const { return signups_[1]; }
  virtual void Set_SignupB(const MatchLock& held, int entry) {
    MATCH_CHECK(held, *this);
    signups_[1] = entry;
  }
  virtual int Get_SignupC() const { return signups_[2]; }
  virtual void Set_SignupC(const MatchLock& held, int entry) {
    MATCH_CHECK(held, *this);
    signups_[2] = entry;
  }
  virtual int Get_SignupD() const { return signups_[3]; }
  virtual void Set_SignupD(const MatchLock& held, int entry) {
    MATCH_CHECK(held, *this);
    signups_[3] = entry;
  }
  virtual int Get_ForfeitSignup() const { return forfeit_; }
  virtual void Set_ForfeitSignup(const MatchLock& held, int entry) {
    MATCH_CHECK(held, *this);
    forfeit_ = entry;
  }
  virtual uint8_t Get_Room0Complete() const { return complete_[0]; }
  virtual void Set_Room0Complete(const MatchLock& held, uint8_t flag) {
    MATCH_CHECK(held, *this);
    complete_[0] = flag;
  }
  virtual uint8_t Get_Room1Complete() const { return complete_[1]; }
  virtual void Set_Room1Complete(const MatchLock& held, uint8_t flag) {
    MATCH_CHECK(held, *this);
    complete_[1] = flag;
  }
  virtual uint8_t Get_Reserved0() const { return reserved_[0]; }
  virtual void Set_Reserved0(const MatchLock& held, uint8_t flag) {
    MATCH_CHECK(held, *this);
    reserved_[0] = flag;
  }
  virtual uint8_t Get_Reserved1() const { return reserved_[1]; }
  virtual void Set_Reserved1(const MatchLock& held, uint8_t flag) {
    MATCH_CHECK(held, *this);
    reserved_[1] = flag;
  }
  virtual void Get_Room0Clock(TimeValue& time) const { time = clocks_[0]; }
  virtual void Set_Room0Clock(const MatchLock& held, TimeValue time) {
    MATCH_CHECK(held, *this);
    clocks_[0] = time;
  }
  virtual void Get_Room1Clock(TimeValue& time) const { time = clocks_[1]; }
  virtual void Set_Room1Clock(const MatchLock& held, TimeValue time) {
    MATCH_CHECK(held, *this);
    clocks_[1] = time;
  }
  virtual uint8_t Get_LiveBroadcast() const { return live_; }
  virtual void Set_LiveBroadcast(const MatchLock& held, uint8_t flag) {
    MATCH_CHECK(held, *this);
    live_ = flag;
  }
  // Player names: index 0..3 room 0 North, East, South, West (keys "2".."5"), 4..7 room 1
  // (keys "6".."9"). An index outside 0..7 reads empty and stores nothing.
  virtual std::string Get_PlayerName(int index) const;
  virtual void Set_PlayerName(const MatchLock& held, int index, const std::string& name);
  // Typed scores: 0 score a ("Q"), 1 score b ("R"), 2 IMPs a ("S"), 3 IMPs b ("T").
  virtual std::string Get_ModifiedScore(int index) const;
  virtual void Set_ModifiedScore(const MatchLock& held, int index, const std::string& text);

  // Carry-over ("K", "L") and penalties ("M", "N") of sides a and b, hundredths. They only
  // arrive with the table's record (or a hand-built match).
  int Get_CarryA() const { return carry_[0]; }
  int Get_CarryB() const { return carry_[1]; }
  void Set_Carry(const MatchLock& held, int a, int b) {
    MATCH_CHECK(held, *this);
    carry_[0] = a, carry_[1] = b;
  }
  int Get_PenaltyA() const { return penalty_[0]; }
  int Get_PenaltyB() const { return penalty_[1]; }
  void Set_Penalty(const MatchLock& held, int a, int b) {
    MATCH_CHECK(held, *this);
    penalty_[0] = a, penalty_[1] = b;
  }

  uint8_t RoomComplete(int room) const { return room == Room_Open ? complete_[0] : complete_[1]; }
  void Set_RoomComplete(const MatchLock& held, int room, uint8_t flag) {
    MATCH_CHECK(held, *this);
    (room == Room_Open ? complete_[0] : complete_[1]) = flag;
    // Checked again: the director's taking the check off no longer stands.
    if (flag != 0) (room == Room_Open ? check_taken_off_[0] : check_taken_off_[1]) = 0;
  }
  // The room's last board has ended on its four pads (memory only; the kiosk reads it).
  uint8_t RoomFinished(int room) const { return room == Room_Open ? finished_[0] : finished_[1]; }
  void Set_RoomFinished(const MatchLock& held, int room, uint8_t flag) {
    MATCH_CHECK(held, *this);
    (room == Room_Open ? finished_[0] : finished_[1]) = flag;
  }
  // A pad request was mapped to the room since the match was opened (the two reserved flags).
  uint8_t PadActive(int room) const { return room == Room_Open ? reserved_[0] : reserved_[1]; }
  void Set_PadActive(const MatchLock& held, int room, uint8_t flag) {
    MATCH_CHECK(held, *this);
    (room == Room_Open ? reserved_[0] : reserved_[1]) = flag;
  }

  // --- Results of the rooms (0 open, 1 closed; any other room reads as the closed one) ---
  const ResultMap& Room(int room) const { return room == Room_Open ? room0_ : room1_; }
  HistoryOne_newkk* FindHistory_byBoard(int board, int room) const;
  // Makes this table the result's father and files it under its board number in the room.
  HistoryOne_newkk* FileHistory(const MatchLock& held, std::unique_ptr<HistoryOne_newkk> result, int room);
  // Appends the room's results in board order.
  void Histories_ofRoom(std::vector<HistoryOne_newkk*>& list, int room) const;
  // Room 0, and room 1 when it has results, take exactly the given boards: results of
  // boards that stay are kept, new boards get empty results, the others are deleted. A room
  // given a new board goes back to its pads where they still come (Room_ReachableByPads).
  void Add_Boards(const MatchLock& held, const std::vector<int>& boards);
  // 0 for an empty room; the first board without a complete result; -1 when all are complete.
  int First_InvalidBoard(int room) const;
  bool Room_AllValid(int room) const;
  // The side (0 home, 1 away) has no score at this table: no manual score is in force, and
  // the open room holds a complete result, none of whose board scores counts for that side.
  bool Side_Uncompared(int side) const;
  // Neither side has a score at this table.
  bool Scores_Uncompared() const { return Side_Uncompared(0) && Side_Uncompared(1); }
  // Nothing is played at the table yet: no result entered in either room, no score typed by
  // hand and none given. Its scores are no 0: every text of them reads "-" (kText_NotCompared).
  bool Scores_NotPlayed() const;
  // A pad without the referee password may not change the result: the director entered or
  // corrected it at the program, or the room's check was confirmed or verified.
  bool Board_ClosedToPads(const HistoryOne_newkk& result, int room) const;
  // The players confirmed the room's results at the pad, or the director verified the room in
  // the table menu, whatever it holds: its empty boards are boards not played.
  bool Room_Confirmed(int room) const;
  // The pads that walk the sessions pass this room by: it is confirmed, or the director entered
  // or corrected every one of its results and they are complete (or the director is still
  // editing a room that was already passed by: a pad is never pulled back to it by that edit).
  bool Room_DoneForPads(int room) const;
  // The director's change of a result of the room; `was_done` is Room_DoneForPads before it.
  void Room_DirectorChanged(const MatchLock& held, int room, bool was_done);
  // The director reopens the room: its check flag and every result's director mark cleared.
  void Room_OpenToPads(const MatchLock& held, int room);
  // The pads of this table still come to its session: its section's pads walk the sessions
  // (back to the earliest unfinished one), or this is the section's last session.
  bool Room_ReachableByPads() const;
  // Its section's boards are bid and played on four pads a table, not entered at one pad.
  bool Played_OnFourPads() const;
  // The director clears a result for the pads to enter again (at four pads its auction and play
  // with it, so they bid and play it anew): it is theirs (no director's mark),
  // and a room they had finished is theirs again (its check and the director's hold go), so its
  // pad is called back to it. True when it held an entry: it is then marked so that the pads'
  // entry of it is logged as the clearing is.
  bool Room_ClearForPads(const MatchLock& held, int room, HistoryOne_newkk& result);
  // A result the director reset at a pad (or cleared for the pads): it is the pads' (no
  // director's mark), the room they had finished is theirs again (its check, the four pads'
  // end of it and the director's hold go, the claim on the board in play is void), and with
  // `had_entry` their entry of it is logged as the clearing is.
  void Room_GiveBackToPads(const MatchLock& held, int room, HistoryOne_newkk& result, bool had_entry);
  // Sets (never clears) the complete flag of each room whose results are all complete, but for
  // a room whose check the director took off and nobody checked again.
  void Update_RoomsComplete(const MatchLock& held);
  // Rebuilds the pad state of a room from its stored results.
  void Restore_PadState(const MatchLock& held, int room);
  void Add_BoardCounts(std::map<int, int>& counts) const;
  void Fill_BoardCounts(std::map<int, int>& counts) const;
  // Room 0's boards as a range text, "1~8", as stored and typed.
  std::string Board_List() const;
  // Room 0's boards as a person reads them: "1~3, 5" in English, "1~3、5" in Chinese.
  std::string Board_ListText(int language) const;

  // --- Clocks ---
  void Set_RoomClock(const MatchLock& held, int room);
  // -1 when the room's clock is not set, else the seconds since it was set.
  int RoomClock_Seconds(int room) const;

  // --- Line-ups (North, East, South, West) ---
  void Set_LineUp(const MatchLock& held, const std::string (&names)[8]);
  void Set_RoomLineUp(const MatchLock& held, const std::string (&names)[4], int room);
  void PlayerName_atSeat(const MatchLock& held, const std::string& name, int seat, int room);
  // The last given name already seated in the other room (then all eight names are
  // cleared), else the empty text.
  std::string RoomPlayerNames(const MatchLock& held, const std::string (&names)[4], bool closed_room);

  // --- Who sits where ---
  int Signup_atSeat(int match_type, int seat, bool closed_room) const;
  void Collect_Signups(std::vector<int>& list) const;
  std::set<int> Signup_Set() const;
  bool Is_NSSignup(int entry) const;
  bool Has_Signup(int entry, int match_type) const;
  bool Is_Bye(int match_type) const;
  // Distinct seat entries (0 included) ascending, joined by "^": "0^3^5".
  std::string SignupKey_Text() const;

  // --- Scores and sums ---
  // (carry-over sum, penalty sum) in hundredths; scope 0 this table, 1 the sessions of this
  // round, 3 those of this round up to this session. Penalties always count negative.
  std::pair<int, int> Sum_CarryPenalty(int entry, int scope) const;
  std::pair<std::string, std::string> CarryPenalty_Text(int entry, int scope) const;
  void Set_SignupScore(const MatchLock& held, int entry, int score, int imps, int match_type);
  // 5 for the trick scoring methods, 3 for game type 2, else 0.
  int Pad_ContractMode() const;

  // --- Pads (table_pad_state.cpp, table_snapshot.cpp) ---
  using Pad4_TableBase_Realtime = ::Pad4_TableBase_Realtime;
  // The live pad state of a room (0 open, any other the closed room); never stored.
  const Pad4_TableBase_Realtime& PadState(int room) const { return room == Room_Open ? pad_[0] : pad_[1]; }
  void Set_PadState(const MatchLock& held, int room, const Pad4_TableBase_Realtime& state) {
    MATCH_CHECK(held, *this);
    (room == Room_Open ? pad_[0] : pad_[1]) = state;
  }
  // The room's pad state's own changes made in place under the proof: the board ended once the
  // room holds its complete result, and a connection's seat freed (its player's name answered,
  // the other seats' connections appended to `others`).
  void Drop_PadPlayedDeal(const MatchLock& held, int room);
  std::string Release_PadSeat(const MatchLock& held, int room, int connection, std::vector<int>& others);
  // The room's boards (to enter unless done or `all_done`) and seat labels as JSON.
  void Build_BoardNumList_toPad(Json::Value& value, bool all_done, int room, int match_type) const;
  // The room's results, in board order, appended to the array.
  void BoardHistories_toPad(Json::Value& array, int room, int language) const;
  // The already-seated refusal when a pad seat of the table holds the name, else "".
  [[nodiscard]] std::string Check_PlayerSeated(const std::string& name, int match_type, int language) const;
  // The deal of the room's first unfinished board, or a refusal.
  [[nodiscard]] std::string Deal_forPad(int room, int language, DealList_kk::DealOne_kk& deal) const;
  // The open room as the live relay shows it; the field is found from `node`.
  void Make_LiveSnapshot(VXLive_Table_snapshot_comm& snapshot, const CellBaseNode_withFatherNode* node) const;
  // --- Texts (table_texts.cpp) ---
  // Values are hundredths texts without trailing zeros; "side a" is the entry in seat "a".
  // What a peer reads is a number also where nothing counts yet; a page reads "-"
  // (kText_NotCompared) for a side that counts for neither side or a table where nothing is played.
  template <Reader R>
  TableScore_Texts<R> Score_Texts(ForReader<R> reader, int match_type, int scoring_method, int entry) const;
  std::vector<std::string> PlayData_Texts(int match_type, int scoring_method) const;
  // "南北 55%, 东西 45%" / "NS 55%, EW 45%" of the score sheets (kText_ScoresNSEW).
  template <Reader R>
  ReaderText<R> ScoresNSEW_Text(ForReader<R> reader, int scoring_method, int language) const;
  // Complete boards of room 0 ("√" once the room is marked complete), and "(boards)" when
  // some are missing.
  std::pair<std::string, std::string> PlayedCount_Text() const;
  // The entry's score at this table, "#" at a bye, "*" after a score typed in; a page reads "-"
  // where the entry's side counts for neither side or nothing is played at a table that is no bye.
  template <Reader R>
  ReaderText<R> Score_Text_forSignup(ForReader<R> reader, int entry, int match_type) const;
  // (style code, text): style 3 marks a bye or a modified score.
  template <Reader R>
  std::pair<int, ReaderText<R>> SideScore_Text(ForReader<R> reader, bool side_a, int match_type, int scoring_method,
                                               int language) const;
  std::string ModifiedScore_Text() const;
  std::string Score1_Text() const;
  std::string Score2_Text() const;
  std::string Score3_Text() const;
  std::string Score4_Text() const;
  TeamScorecard_sum_List TeamScorecard_SumRows(int match_type, int scoring_method, int language) const;
  TeamScorecard_sum_List Score_SumRows(int scoring_method, int language) const;
  // The winner's entry number (0 for a tie) and its scoring summary in `text`, in `language`.
  int Dump_Text(std::string& text, int language) const;
  // Both take the reader's language for an entry's side ("南北2", "NS2").
  std::string SignupName_Text(const SignupList_kk& list, int match_type, bool side_a, int language) const;
  // One side's names: as a peer's record keeps them (the kiosk's scorecard) the players joined
  // with "-", an entry without a name by its number with its side in letters ("NS3"); as a page
  // shows them "A - B", the side in the reader's words ("南北3").
  PeerText VS_Text(ForPeer, bool north_south, const SignupList_kk& list, int match_type, bool closed_room) const;
  PageText VS_Text(ForPage, bool north_south, const SignupList_kk& list, int match_type, bool closed_room,
                   int language) const;
  // Each of the three may be null; it is then found through the father chain.
  std::string Title_Text(const SessionOne_kk* session, const GroupOne_kk* group, const FieldOne_kk* field,
                         int language) const;
  // The section name, " " and the session's display name, as a four-pad seat shows it.
  std::string SeatLabel_Text(const GroupOne_kk* group, const SessionOne_kk* session, int language) const;
  // One line per seat whose player name contains `searched`, each ending "\r\n".
  std::string FindPlayer_Text(const std::string& searched, int match_type, int language) const;
  // The given names already seated in the room.
  std::vector<std::string> SeatedNames(const std::string (&names)[4], int room) const;
  bool Is_NameSeated(const std::string& name, int room) const;

  // Read returns the first refusal of a result record ("" when all were read cleanly).
  [[nodiscard]] std::string JsonIO(const MatchLock& held, Json::Value& record, bool write);
  // The record read last held a value of the rooms' checks that the program does not write;
  // they were read from the results (MatchFile_DamagedChecksNotice names the table).
  bool CheckFlags_Damaged() const { return checks_damaged_; }

 protected:
  const CellBaseNode_withFatherNode& CalcNode() const override { return *this; }

 private:
  std::string SideNames(bool north_south, const SignupList_kk& list, int match_type, bool closed_room,
                        const char* joiner, const std::function<std::string(int)>& entry_number,
                        const std::function<std::string(const SignupOne_kk&)>& entry_name) const;
  // A room its pads had finished owes them a board (cleared for them, or new): its pad is
  // called back to it at its next request.
  void Room_BackToPads(const MatchLock& held, int room);
  // True when a board of the list was new to the room.
  // The boards that were not in the room, each a new empty result.
  std::vector<HistoryOne_newkk*> AddBoardsToRoom(const MatchLock& held, ResultMap& room, const std::vector<int>& boards);
  std::pair<int, int> Contribution(int entry) const;
  // Every board of the room has a complete result, the closed room measured against the open
  // room's boards: what Update_RoomsComplete marks.
  bool RoomComplete_byResults(int room) const;
  std::vector<int> Room0_Boards() const;
  // The winner of Dump_Text, without its text.
  int Winner() const;

  int number_ = 0;
  int signups_[4] = {};
  int forfeit_ = 0;
  ResultMap room0_;
  ResultMap room1_;
  uint8_t complete_[2] = {};
  uint8_t reserved_[2] = {};
  uint8_t finished_[2] = {};
  // The pads had passed the room by when the director began to change it. Kept in the match
  // file with the check flags (key "V"), so a restart finds the pads where they were.
  uint8_t director_held_[2] = {};
  // The director took the room's check off (Room_OpenToPads: at a pad or by taking the
  // verification away) and it was not checked again since: the opener leaves it off even when its
  // results are all complete (Update_RoomsComplete). Kept in the match file with the check flags
  // (key "V"). A room merely not yet confirmed by its players is no such room: the opener closes
  // it as every room whose results are all complete.
  uint8_t check_taken_off_[2] = {};
  bool checks_damaged_ = false;
  TimeValue clocks_[2];
  uint8_t live_ = 0;
  std::string names_[8];
  int carry_[2] = {};
  int penalty_[2] = {};
  std::string modified_[4];
  Pad4_TableBase_Realtime pad_[2];
};

// Section name, " ", the session's round/session text.
std::string SectionRound_Text(const GroupOne_kk* group, const SessionOne_kk* session, int language);

// Stores the North-South duplicate score of every result of the room.
void HistoryMap_CalcScores(const MatchLock& held, const TableOne_kk::ResultMap& room, int game_type);
