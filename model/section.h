#pragma once
// A section of a field: its settings, entries, sessions, deal groups, round times and
// recorder-number map.
#include <json/json.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/reader_text.h"
#include "core/time_value.h"
#include "model/deal_groups.h"
#include "model/entries.h"
#include "model/recorder_map.h"
#include "model/round_number.h"
#include "model/butler_data.h"
#include "model/tree_node.h"

class ScheduleList_Publish;
class HistoryOne_newkk;
class SessionOne_kk;
class TableOne_kk;

// Score input of a section's pads.
enum InputModeCode : int {
  InputMode_Normal = 0,
  InputMode_TrayNoScreen = 1,
  InputMode_TrayWithScreen = 2,
  InputMode_FourPadsBidding = 3,
  InputMode_FourPadsBiddingDummyPlay = 4,
  InputMode_FourPadsBiddingPlay = 5,
};

// How far back the last real-time upload is set when uploads are switched on, so the
// section is due at once.
inline constexpr int kRealtimeUpload_DueSeconds = 86400;

class GroupOne_kk : public CellBaseNode_withFatherNode {
 public:
  using SessionMap = std::map<int, std::unique_ptr<SessionOne_kk>>;

  GroupOne_kk();
  ~GroupOne_kk() override;

  bool Is_Group() const override { return true; }

  virtual bool Get_ShowHCP() const { return show_hcp_; }
  virtual void Set_ShowHCP(const MatchLock& held, bool on) {
    MATCH_CHECK(held, *this);
    show_hcp_ = on;
  }
  virtual int Get_GroupId() const { return id_; }
  virtual void Set_GroupId(const MatchLock& held, int id) {
    MATCH_CHECK(held, *this);
    id_ = id;
  }
  virtual std::string Get_GroupName() const { return name_; }
  virtual void Set_GroupName(const MatchLock& held, std::string name) {
    MATCH_CHECK(held, *this);
    name_ = std::move(name);
  }
  virtual int Get_OnlineId() const { return online_id_; }
  virtual void Set_OnlineId(const MatchLock& held, int id) {
    MATCH_CHECK(held, *this);
    online_id_ = id;
  }
  virtual TimeValue Get_LastRealtimeUpload() const { return last_realtime_upload_; }
  virtual void Set_LastRealtimeUpload(const MatchLock& held, TimeValue time) {
    MATCH_CHECK(held, *this);
    last_realtime_upload_ = time;
  }
  virtual int Get_RealtimePolicy() const { return realtime_policy_; }
  virtual void Set_RealtimePolicy(const MatchLock& held, int policy) {
    MATCH_CHECK(held, *this);
    realtime_policy_ = policy;
  }
  // Stores the policy (-1 off, 0 all boards finished, 1 or 2 boards missing, 9 no limit); any
  // policy from 0 on also makes the section due for upload now.
  void SetRealtimeUpload(const MatchLock& held, int policy);
  virtual int Get_InputMode() const { return input_mode_; }
  virtual void Set_InputMode(const MatchLock& held, int mode) {
    MATCH_CHECK(held, *this);
    input_mode_ = mode;
  }
  virtual bool Get_PauseRecorders() const { return pause_recorders_; }
  virtual void Set_PauseRecorders(const MatchLock& held, bool on) {
    MATCH_CHECK(held, *this);
    pause_recorders_ = on;
  }
  virtual bool Get_PauseSelfPrint() const { return pause_self_print_; }
  virtual void Set_PauseSelfPrint(const MatchLock& held, bool on) {
    MATCH_CHECK(held, *this);
    pause_self_print_ = on;
  }
  virtual int Get_PrintStartRound() const { return print_start_round_; }
  virtual void Set_PrintStartRound(const MatchLock& held, int round) {
    MATCH_CHECK(held, *this);
    print_start_round_ = round;
  }
  virtual int Get_StartTableNum() const { return start_table_num_; }
  virtual void Set_StartTableNum(const MatchLock& held, int number) {
    MATCH_CHECK(held, *this);
    start_table_num_ = number;
  }
  virtual int Get_StartRank() const { return start_rank_; }
  // 0 and 1 both mean ranks start at 1; a value outside 0..256, or 1, is kept as 0.
  virtual void Set_StartRank(const MatchLock& held, int rank) {
    MATCH_CHECK(held, *this);
    start_rank_ = (rank < 0 || rank > 256 || rank == 1) ? 0 : rank;
  }
  virtual int Get_RepeatVSRound() const { return repeat_vs_round_; }
  virtual void Set_RepeatVSRound(const MatchLock& held, int round) {
    MATCH_CHECK(held, *this);
    repeat_vs_round_ = round;
  }
  virtual std::string Get_SignupNumText() const { return signup_num_text_; }
  virtual void Set_SignupNumText(const MatchLock& held, std::string text) {
    MATCH_CHECK(held, *this);
    signup_num_text_ = std::move(text);
  }
  virtual std::string Get_BoardGroupText() const { return board_group_text_; }
  virtual void Set_BoardGroupText(const MatchLock& held, std::string text) {
    MATCH_CHECK(held, *this);
    board_group_text_ = std::move(text);
  }
  virtual std::string Get_MovementText() const { return movement_text_; }
  virtual void Set_MovementText(const MatchLock& held, std::string text) {
    MATCH_CHECK(held, *this);
    movement_text_ = std::move(text);
  }
  virtual std::string Get_AvoidanceText() const { return avoidance_text_; }
  virtual void Set_AvoidanceText(const MatchLock& held, std::string text) {
    MATCH_CHECK(held, *this);
    avoidance_text_ = std::move(text);
  }
  // The live feed's broadcast table numbers, in the order chosen; kept in the match file
  // ("L", a number-list text; older files without it read as none).
  virtual std::vector<int> Get_LiveTables() const { return live_tables_; }
  virtual void Set_LiveTables(const MatchLock& held, std::vector<int> tables) {
    MATCH_CHECK(held, *this);
    live_tables_ = std::move(tables);
  }
  virtual bool Get_AllRoundsStarted() const { return all_rounds_started_; }
  virtual void Set_AllRoundsStarted(const MatchLock& held, bool on) {
    MATCH_CHECK(held, *this);
    all_rounds_started_ = on;
  }
  // The round menu's countdown title and screen addresses, offered again at the next
  // countdown of the section (not kept in the match file).
  const std::string& CountdownTitle() const { return countdown_title_; }
  const std::vector<std::string>& CountdownScreens() const { return countdown_screens_; }
  void Set_Countdown(const MatchLock& held, const std::string& title, const std::vector<std::string>& screens) {
    MATCH_CHECK(held, *this);
    countdown_title_ = title;
    countdown_screens_ = screens;
  }

  // Read returns the first refusal of a result record below it ("" when all were clean);
  // the rest of the section is read all the same.
  [[nodiscard]] std::string JsonIO(const MatchLock& held, Json::Value& record, bool write);

  const SessionMap& Sessions() const { return sessions_; }
  SessionOne_kk* FindSession(const RSnum_kk& number) const;
  // Makes this section the session's father and files it under its code; a session already
  // filed there is deleted.
  SessionOne_kk* FileSession(const MatchLock& held, std::unique_ptr<SessionOne_kk> session);
  void ClearSessions(const MatchLock& held);
  void DeleteSession(const MatchLock& held, const RSnum_kk& number);
  // The entries seated at a table of any session where a board has a complete result.
  std::set<int> Entries_withResults() const;
  // Where pads walk the sessions (`MatchType_PadsFollowSessions`): the seated tables of
  // sessions before the last that are not done for pads although the last session has a
  // table of their number, so that number's pad still goes to them: the first such table of
  // each number, in session order.
  std::vector<const TableOne_kk*> Tables_HoldingPads(int match_type) const;

  // The entry list is a node of the match: each of its changes checks the proof itself (one
  // report for one refused change), so the proof here only keeps the writable list out of reach
  // without one.
  SignupList_kk& SignupList(const MatchLock& /*held*/) { return signups_; }
  const SignupList_kk& SignupList() const { return signups_; }
  // The parts below are read as they are and changed as a whole copy under the proof, so
  // nothing that can write them is handed out beyond it.
  const DealGroupMap& DealGroups() const { return deal_groups_; }
  void Set_DealGroups(const MatchLock& held, DealGroupMap groups) {
    MATCH_CHECK(held, *this);
    deal_groups_ = std::move(groups);
  }
  const RoundStartEnd_list& RoundTimes() const { return round_times_; }
  void Set_RoundTimes(const MatchLock& held, RoundStartEnd_list times) {
    MATCH_CHECK(held, *this);
    round_times_ = std::move(times);
  }
  const RecorderNumberMap& RecorderMap() const { return recorder_map_; }
  void Set_RecorderMap(const MatchLock& held, RecorderNumberMap map) {
    MATCH_CHECK(held, *this);
    recorder_map_ = std::move(map);
  }
  const Calc_butler_datum& ButlerData() const { return butler_; }
  void Set_ButlerData(const MatchLock& held, Calc_butler_datum&& butler) {
    MATCH_CHECK(held, *this);
    butler_ = std::move(butler);
  }
  // Moves the Butler data out (to be changed and set again); empty when refused.
  Calc_butler_datum Take_ButlerData(const MatchLock& held) {
    MATCH_CHECK_OR(held, *this, Calc_butler_datum());
    return std::exchange(butler_, Calc_butler_datum());
  }

  // Entry totals and Butler tables are computed by the scoring engine, above the model:
  // GroupOne_Calc_Totals and kin in scoring/entry_totals.h, GroupOne_CalcButlerDatum in
  // scoring/butler.h.

  // Queries over the sessions, tables and results of the section (section_queries.cpp).
  SessionOne_kk* FindRound(int round) const;
  SessionOne_kk* LastSession() const;
  int LastRoundNum() const;
  RSnum_kk LastRSnum() const;
  RSnum_kk NextRSnum(bool new_session) const;
  std::vector<SessionOne_kk*> SessionsForPublish() const;
  std::pair<TimeValue, TimeValue> RoundTime_Get(const RSnum_kk& number) const;
  void RoundTimeList(ScheduleList_Publish& rows, int language) const;
  // The round's stored name, "第3轮" / " 3Round" when it has none, "none" without the round.
  std::string SessionNameText(int round, int language) const;
  // The centre's form: the same name, in the language its record names.
  PeerText SessionNameText(ForPeer reader, int round, int language) const;

  // Tables and results; an entry "sits" at a table in seat "a" or "b" (individual types also
  // "c" or "d").
  TableOne_kk* FindTable_byPair(int x, int y, bool home_below_away) const;
  // True when some table has no counterpart with the lower number on the other side.
  bool AnyPairNotFound() const;
  TableOne_kk* FindTable_byPairRound(int x, int y, int round) const;
  TableOne_kk* FindTable_byPairNth(int x, int y, int n, int match_type) const;
  TableOne_kk* FindTable_byEntrySession(int entry, int key, int match_type) const;
  TableOne_kk* FindTable_byEntryRoundSession(int entry, int round, int session, int match_type) const;
  HistoryOne_newkk* FindHistory_byEntry(int entry, int board, int match_type) const;
  // Open-room results of every session for (0, 0), else of that session.
  void Collect_Histories(std::vector<HistoryOne_newkk*>& results, const RSnum_kk& number) const;
  void Count_BoardColumns(std::map<int, int>& counts, const RSnum_kk& number, int table) const;
  // The round's tables grouped by their seated entries ("0^3^5").
  void HashTablesOfRound(std::unordered_map<std::string, std::vector<TableOne_kk*>>& groups, int round) const;
  // (home, away) of each distinct pairing of the round, in table order.
  std::vector<std::pair<int, int>> PairingsOfRound(int round) const;
  std::pair<std::string, std::string> FirstTableTexts_ofEntry(int entry, bool north_south) const;
  // Valid boards of the entry in the round (with "√" when its table is complete), and
  // "(boards)" when some are not valid.
  std::pair<std::string, std::string> EntryRoundScoreText(int round, int entry, int match_type) const;
  // The entry's average scores won and lost per round in the rounds before `round`, as one
  // phrase in the language ("won 6.85, lost 13.15 a round on average").
  std::string RecordText(int entry, int round, int language) const;
  // The entry's scores at tables with an empty seat, followed by "#"; empty for 0.
  std::string OpponentsText(int entry, int match_type) const;

 private:
  SessionMap sessions_;
  DealGroupMap deal_groups_;
  RoundStartEnd_list round_times_;
  bool show_hcp_ = false;
  RecorderNumberMap recorder_map_;
  int id_ = 0;
  std::string name_;
  int online_id_ = 0;
  TimeValue last_realtime_upload_;
  int realtime_policy_ = -1;
  int input_mode_ = InputMode_Normal;
  bool pause_recorders_ = false;
  bool pause_self_print_ = false;
  int print_start_round_ = 0;
  int start_table_num_ = 0;
  int start_rank_ = 0;
  int repeat_vs_round_ = 0;
  std::string signup_num_text_;
  std::string board_group_text_;
  std::string movement_text_;
  std::string avoidance_text_;
  std::vector<int> live_tables_;
  SignupList_kk signups_;
  Calc_butler_datum butler_;
  bool all_rounds_started_ = false;
  std::string countdown_title_;
  std::vector<std::string> countdown_screens_;
};
