#include "model/table.h"

#include <cstdlib>

#include "core/bridge_codes.h"
#include "core/bridge_tables.h"
#include "core/json_record.h"
#include "core/match_types.h"
#include "core/number_list.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/text_list.h"
#include "model/board_result.h"
#include "model/child_list.h"
#include "model/field.h"
#include "model/section.h"
#include "model/session.h"

namespace {

const char* const kNameKeys[8] = {"2", "3", "4", "5", "6", "7", "8", "9"};
const char* const kSignupKeys[4] = {"a", "b", "c", "d"};
const char* const kModifiedKeys[4] = {"Q", "R", "S", "T"};

}  // namespace

TableOne_kk::TableOne_kk() {
  Time_Set2000(clocks_[0]);
  Time_Set2000(clocks_[1]);
}

TableOne_kk::TableOne_kk(int number, int a, int b, int c, int d, const std::string& boards, bool two_rooms)
    : TableOne_kk() {
  number_ = number;
  signups_[0] = a;
  signups_[1] = b;
  signups_[2] = c;
  signups_[3] = d;
  std::vector<int> list;
  // A board list beyond the expansion bound is refused whole: the table then gets no boards.
  (void)Text_ParseNumberList(list, boards, false);
  // A table being made is filed in no match yet.
  const MatchLock unfiled = MatchLock::ForUnshared(*this);
  for (int board : list) {
    FileHistory(unfiled, std::make_unique<HistoryOne_newkk>(board), 0);
    if (two_rooms) FileHistory(unfiled, std::make_unique<HistoryOne_newkk>(board), 1);
  }
}

TableOne_kk::~TableOne_kk() {
  ChildList_Drop(room0_);
  ChildList_Drop(room1_);
}

std::string TableOne_kk::Get_PlayerName(int index) const {
  return index >= 0 && index < 8 ? names_[index] : std::string();
}

void TableOne_kk::Set_PlayerName(const MatchLock& held, int index, const std::string& name) {
  MATCH_CHECK(held, *this);
  if (index >= 0 && index < 8) names_[index] = name;
}

std::string TableOne_kk::Get_ModifiedScore(int index) const {
  return index >= 0 && index < 4 ? modified_[index] : std::string();
}

void TableOne_kk::Set_ModifiedScore(const MatchLock& held, int index, const std::string& text) {
  MATCH_CHECK(held, *this);
  if (index >= 0 && index < 4) modified_[index] = text;
}

// --- Results of the rooms ---

HistoryOne_newkk* TableOne_kk::FindHistory_byBoard(int board, int room) const {
  const ResultMap& map = Room(room);
  auto it = map.find(board);
  return it == map.end() ? nullptr : it->second.get();
}

HistoryOne_newkk* TableOne_kk::FileHistory(const MatchLock& held, std::unique_ptr<HistoryOne_newkk> result, int room) {
  MATCH_CHECK_OR(held, *this, nullptr);
  result->SetFather(held, this);
  auto& slot = (room == Room_Open ? room0_ : room1_)[result->Get_BoardNum()];
  slot = std::move(result);
  return slot.get();
}

void TableOne_kk::Histories_ofRoom(std::vector<HistoryOne_newkk*>& list, int room) const {
  for (const auto& entry : Room(room)) list.push_back(entry.second.get());
}

std::vector<HistoryOne_newkk*> TableOne_kk::AddBoardsToRoom(const MatchLock& held, ResultMap& room,
                                                            const std::vector<int>& boards) {
  std::vector<HistoryOne_newkk*> added;
  ResultMap holding;
  holding.swap(room);
  for (int board : boards) {
    if (board <= 0) continue;
    auto it = holding.find(board);
    if (it != holding.end()) {
      room[board] = std::move(it->second);
      holding.erase(it);
    } else {
      auto result = std::make_unique<HistoryOne_newkk>(board);
      result->SetFather(held, this);
      added.push_back(result.get());
      room[board] = std::move(result);
    }
  }
  ChildList_Drop(holding);
  return added;
}

void TableOne_kk::Add_Boards(const MatchLock& held, const std::vector<int>& boards) {
  MATCH_CHECK(held, *this);
  const bool reachable = Room_ReachableByPads();
  const bool closed_room = !room1_.empty();
  const bool was_done[2] = {Room_DoneForPads(Room_Open), closed_room && Room_DoneForPads(Room_Closed)};
  const std::vector<HistoryOne_newkk*> added[2] = {
      AddBoardsToRoom(held, room0_, boards),
      closed_room ? AddBoardsToRoom(held, room1_, boards) : std::vector<HistoryOne_newkk*>{}};
  // A new board is the pads' to play: a room they had finished is theirs again, as a board
  // cleared for them makes it, so the pad is called back to it, and its first entry of the new
  // board is logged as an entry after a clear is. A room no pad comes back to keeps its check;
  // its new board is the director's to enter.
  for (int room : {Room_Open, Room_Closed}) {
    const int r = room == Room_Open ? 0 : 1;
    if (added[r].empty() || !reachable) continue;
    if (was_done[r])
      for (HistoryOne_newkk* result : added[r]) result->Set_AddedForPads(held);
    Room_BackToPads(held, room);
  }
}

int TableOne_kk::First_InvalidBoard(int room) const {
  const ResultMap& map = Room(room);
  if (map.empty()) return 0;
  for (const auto& entry : map)
    if (!entry.second->Is_ValidResult()) return entry.first;
  return -1;
}

bool TableOne_kk::Room_AllValid(int room) const {
  const ResultMap& map = Room(room);
  if (map.empty()) return false;
  for (const auto& entry : map)
    if (!entry.second->Is_ValidResult()) return false;
  return true;
}

namespace {

size_t CountComplete(const TableOne_kk::ResultMap& map) {
  size_t count = 0;
  for (const auto& entry : map)
    if (entry.second->Is_ValidResult()) ++count;
  return count;
}

}  // namespace

bool TableOne_kk::Side_Uncompared(int side) const {
  if (!Get_ModifiedScore(0).empty() || !Get_ModifiedScore(1).empty()) return false;
  bool any = false;
  for (const auto& [board, result] : room0_) {
    if (!result->Is_ValidResult()) continue;
    if (!result->Side_Uncompared(side)) return false;
    any = true;
  }
  return any;
}

bool TableOne_kk::Scores_NotPlayed() const {
  if (!Get_ModifiedScore(0).empty() || !Get_ModifiedScore(1).empty()) return false;
  if (Get_ScoreA() != 0 || Get_ScoreB() != 0) return false;
  for (const ResultMap* room : {&room0_, &room1_})
    for (const auto& [board, result] : *room)
      if (result->Is_ValidResult()) return false;
  return true;
}

bool TableOne_kk::Board_ClosedToPads(const HistoryOne_newkk& result, int room) const {
  return result.Get_ByDirector() || RoomComplete(room) != 0;
}

bool TableOne_kk::Room_Confirmed(int room) const { return !Room(room).empty() && RoomComplete(room) != 0; }

bool TableOne_kk::Room_DoneForPads(int room) const {
  if (Room_Confirmed(room)) return true;
  const ResultMap& map = Room(room);
  if (map.empty()) return false;
  // A board the pads may still enter, or one they entered and have not confirmed, holds them.
  for (const auto& [board, result] : map)
    if (!result->Get_ByDirector()) return false;
  return Room_AllValid(room) || director_held_[room == Room_Open ? 0 : 1] != 0;
}

void TableOne_kk::Room_DirectorChanged(const MatchLock& held, int room, bool was_done) {
  MATCH_CHECK(held, *this);
  if (was_done) director_held_[room == Room_Open ? 0 : 1] = 1;
}

void TableOne_kk::Room_OpenToPads(const MatchLock& held, int room) {
  MATCH_CHECK(held, *this);
  Set_RoomComplete(held, room, 0);
  director_held_[room == Room_Open ? 0 : 1] = 0;
  check_taken_off_[room == Room_Open ? 0 : 1] = 1;
  // Each result is a node: it checks the proof of its own change.
  for (const auto& entry : Room(room)) entry.second->Set_ByDirector(held, false);
}

bool TableOne_kk::Room_ReachableByPads() const {
  const SessionOne_kk* session = Find_Session();
  const GroupOne_kk* group = Find_Group();
  const FieldOne_kk* field = Find_Field();
  if (session == nullptr || group == nullptr || field == nullptr) return false;
  return MatchType_PadsFollowSessions(field->Get_MatchType()) || group->LastSession() == session;
}

bool TableOne_kk::Room_ClearForPads(const MatchLock& held, int room, HistoryOne_newkk& result) {
  MATCH_CHECK_OR(held, *this, false);
  const bool had_entry = result.Has_Entry();
  // Four pads play it again from its first call: the auction and play they had finished would
  // leave them nothing to bid or play. A single pad enters the result; the auction stays.
  const bool four_pads = Played_OnFourPads();
  result.Clear_Result(held, four_pads);
  if (four_pads) result.Set_Play(held, PlayList_vx());
  Room_GiveBackToPads(held, room, result, had_entry);
  return had_entry;
}

bool TableOne_kk::Played_OnFourPads() const {
  const GroupOne_kk* group = Find_Group();
  return group != nullptr && group->Get_InputMode() >= InputMode_FourPadsBidding;
}

void TableOne_kk::Room_GiveBackToPads(const MatchLock& held, int room, HistoryOne_newkk& result, bool had_entry) {
  MATCH_CHECK(held, *this);
  result.Set_ByDirector(held, false);
  if (had_entry) result.Set_ClearedForPads(held, true);
  // A claim or a play of the board on the four pads would end it on what is no longer there.
  Pad4_TableBase_Realtime& pads = room == Room_Open ? pad_[0] : pad_[1];
  pads.Void_Board(result.Get_BoardNum());
  if (had_entry && Played_OnFourPads()) pads.Tell_Cleared(result.Get_BoardNum());
  Room_BackToPads(held, room);
}

void TableOne_kk::Room_BackToPads(const MatchLock& held, int room) {
  MATCH_CHECK(held, *this);
  // The room's check, the four pads' end of it and the director's hold no longer stand: the
  // pads owe it a board.
  Set_RoomComplete(held, room, 0);
  Set_RoomFinished(held, room, 0);
  director_held_[room == Room_Open ? 0 : 1] = 0;
}

bool TableOne_kk::RoomComplete_byResults(int room) const {
  // The closed room is measured against the open room's boards.
  if (room == Room_Open) return CountComplete(room0_) == room0_.size();
  return !room1_.empty() && CountComplete(room1_) == room0_.size();
}

void TableOne_kk::Update_RoomsComplete(const MatchLock& held) {
  MATCH_CHECK(held, *this);
  // A check the director took off stays off; any other room whose results are all complete is
  // closed, whether its players confirmed it or not.
  if (RoomComplete_byResults(Room_Open) && check_taken_off_[0] == 0) complete_[0] = 1;
  if (RoomComplete_byResults(Room_Closed) && check_taken_off_[1] == 0) complete_[1] = 1;
}

void TableOne_kk::Restore_PadState(const MatchLock& held, int room) {
  Pad4_TableBase_Realtime state = PadState(room);
  state.Restore_fromResults(*this, room);
  Set_PadState(held, room, state);
}

void TableOne_kk::Drop_PadPlayedDeal(const MatchLock& held, int room) {
  MATCH_CHECK(held, *this);
  (room == Room_Open ? pad_[0] : pad_[1]).Drop_PlayedDeal(*this, room);
}

std::string TableOne_kk::Release_PadSeat(const MatchLock& held, int room, int connection, std::vector<int>& others) {
  MATCH_CHECK_OR(held, *this, std::string());
  return (room == Room_Open ? pad_[0] : pad_[1]).Release_Seat(connection, others);
}

void HistoryMap_CalcScores(const MatchLock& held, const TableOne_kk::ResultMap& room, int game_type) {
  for (const auto& [board, result] : room) {
    int score = 0;
    if (result->Get_ContractCode() == Call_Pass || (result->Is_ValidResult() && Call_IsBid(result->Get_ContractCode())))
      score = Contract_Score(result->Get_ContractCode(), result->Get_Doubled(), result->Get_Declarer(),
                             result->Get_Result(), board, game_type);
    result->Set_DupScore(held, score);
  }
}

void TableOne_kk::Add_BoardCounts(std::map<int, int>& counts) const {
  for (const auto& entry : room0_) ++counts[entry.first];
}

void TableOne_kk::Fill_BoardCounts(std::map<int, int>& counts) const {
  counts.clear();
  Add_BoardCounts(counts);
}

std::vector<int> TableOne_kk::Room0_Boards() const {
  std::vector<int> list;
  for (const auto& entry : room0_) list.push_back(entry.first);
  return list;
}

std::string TableOne_kk::Board_List() const { return IntList_ToSortedRangeText(Room0_Boards()); }

std::string TableOne_kk::Board_ListText(int language) const {
  return IntList_ToSortedRangeList(Room0_Boards(), language);
}

// --- Clocks ---

void TableOne_kk::Set_RoomClock(const MatchLock& held, int room) {
  MATCH_CHECK(held, *this);
  clocks_[room == Room_Open ? 0 : 1] = Time_Now();
}

int TableOne_kk::RoomClock_Seconds(int room) const {
  const TimeValue clock = clocks_[room == Room_Open ? 0 : 1];
  if (!Time_IsSet(clock)) return -1;
  return static_cast<int>(std::llabs(Time_Subtract(Time_Now(), clock)));
}

// --- Line-ups ---

void TableOne_kk::Set_LineUp(const MatchLock& held, const std::string (&names)[8]) {
  MATCH_CHECK(held, *this);
  for (int i = 0; i < 8; ++i) names_[i] = names[i];
}

void TableOne_kk::Set_RoomLineUp(const MatchLock& held, const std::string (&names)[4], int room) {
  MATCH_CHECK(held, *this);
  const int base = room == Room_Open ? 0 : 4;
  for (int i = 0; i < 4; ++i) names_[base + i] = names[i];
}

void TableOne_kk::PlayerName_atSeat(const MatchLock& held, const std::string& name, int seat, int room) {
  MATCH_CHECK(held, *this);
  if (!Seat_IsValid(seat)) return;
  names_[(room == Room_Open ? 0 : 4) + seat] = name;
}

std::string TableOne_kk::RoomPlayerNames(const MatchLock& held, const std::string (&names)[4], bool closed_room) {
  MATCH_CHECK_OR(held, *this, std::string());
  const int other = closed_room ? 0 : 4;
  std::string answer;
  for (const std::string& name : names)
    for (int i = 0; i < 4; ++i)
      if (names_[other + i] == name) {
        answer = name;
        break;
      }
  if (!answer.empty())
    for (std::string& name : names_) name.clear();
  return answer;
}

// --- Who sits where ---

int TableOne_kk::Signup_atSeat(int match_type, int seat, bool closed_room) const {
  if (MatchType_IsIndividual(match_type)) return Seat_IsValid(seat) ? signups_[seat] : 0;
  const bool pair_like = MatchType_IsPair(match_type) || match_type == MatchType_TeamAmericanWhist;
  const bool team = MatchType_IsTeamMatch(match_type);
  if (!pair_like && !team) return 0;
  const bool north_south = Seat_IsNorthSouth(seat);
  // In the closed room the sides change over.
  const bool side_a = team && closed_room ? !north_south : north_south;
  return side_a ? signups_[0] : signups_[1];
}

void TableOne_kk::Collect_Signups(std::vector<int>& list) const {
  for (int entry : signups_)
    if (entry != 0) list.push_back(entry);
}

std::set<int> TableOne_kk::Signup_Set() const {
  std::vector<int> list;
  Collect_Signups(list);
  return std::set<int>(list.begin(), list.end());
}

bool TableOne_kk::Is_NSSignup(int entry) const { return entry == signups_[0] || entry == signups_[2]; }

bool TableOne_kk::Has_Signup(int entry, int match_type) const {
  if (entry == signups_[0] || entry == signups_[1]) return true;
  return MatchType_IsIndividual(match_type) && (entry == signups_[2] || entry == signups_[3]);
}

bool TableOne_kk::Is_Bye(int match_type) const {
  if (signups_[0] == 0 || signups_[1] == 0) return true;
  return MatchType_IsIndividual(match_type) && (signups_[2] == 0 || signups_[3] == 0);
}

std::string TableOne_kk::SignupKey_Text() const {
  const std::set<int> values(std::begin(signups_), std::end(signups_));
  std::string text;
  for (int v : values) {
    if (!text.empty()) text += "^";
    text += Int_ToText(v, true);
  }
  return text;
}

// --- Scores and sums ---

std::pair<int, int> TableOne_kk::Contribution(int entry) const {
  std::pair<int, int> sums{0, 0};
  if (entry == signups_[0]) sums = {carry_[0], -std::abs(penalty_[0])};
  if (entry == signups_[1]) sums = {carry_[1], -std::abs(penalty_[1])};
  return sums;
}

std::pair<int, int> TableOne_kk::Sum_CarryPenalty(int entry, int scope) const {
  const SessionOne_kk* own = Find_Session();
  const GroupOne_kk* group = own ? own->Find_Group() : nullptr;
  if (scope == 0 || !group) return Contribution(entry);
  const RSnum_kk number = own->Get_RSnum();
  std::pair<int, int> sums{0, 0};
  for (const auto& [code, session] : group->Sessions()) {
    const RSnum_kk n = session->Get_RSnum();
    if (n.Get_Round() != number.Get_Round()) continue;
    if (scope == 3 && n.Get_Session() > number.Get_Session()) continue;
    for (const auto& [table_num, table] : session->Tables()) {
      const auto one = table->Contribution(entry);
      sums.first += one.first;
      sums.second += one.second;
    }
  }
  return sums;
}

std::pair<std::string, std::string> TableOne_kk::CarryPenalty_Text(int entry, int scope) const {
  const auto sums = Sum_CarryPenalty(entry, scope);
  return {Hundredths_ToText(sums.first, true, false), Hundredths_ToText(sums.second, true, false)};
}

void TableOne_kk::Set_SignupScore(const MatchLock& held, int entry, int score, int imps, int match_type) {
  MATCH_CHECK(held, *this);
  if (MatchType_IsFixedMovement(match_type)) {
    for (const auto& [board, result] : room0_) {
      result->Set_Uncompared(held, false, false);  // a bye score is a score
      if (entry == signups_[0]) result->Set_Points0(held, score);
      if (entry == signups_[1]) result->Set_Points1(held, score);
      if (MatchType_IsIndividual(match_type) && entry == signups_[2]) result->Set_PointsC(held, score);
      if (MatchType_IsIndividual(match_type) && entry == signups_[3]) result->Set_PointsD(held, score);
    }
    return;
  }
  if (entry == signups_[0] || match_type == MatchType_IndividualSwiss) {
    Set_ScoreA(held, score);
    Set_ImpsA(held, imps);
  }
  if (entry == signups_[1] || match_type == MatchType_IndividualSwiss) {
    Set_ScoreB(held, score);
    Set_ImpsB(held, imps);
  }
}

int TableOne_kk::Pad_ContractMode() const {
  const FieldOne_kk* field = Find_Field();
  if (!field) return 0;
  if (ScoringMethod_IsWinTrick(field->Get_ScoringMethod())) return 5;
  if (field->Get_VulSetting() == 2) return 3;
  return 0;
}

// --- Record ---

namespace {

// Every bit of the rooms' checks (key "V") the program writes.
constexpr int kRoomChecks_AllBits = 63;

void WriteRoom(const MatchLock& held, const TableOne_kk::ResultMap& map, Json::Value& record, const char* key) {
  Json::Value list(Json::arrayValue);
  for (const auto& entry : map) {
    Json::Value one;
    entry.second->JsonIO(held, one, true);
    list.append(std::move(one));
  }
  if (!list.empty()) Json_SetMember(record, key, std::move(list));
}

}  // namespace

std::string TableOne_kk::JsonIO(const MatchLock& held, Json::Value& record, bool write) {
  MATCH_CHECK_OR(held, *this, kText_MatchChangeRefused);
  std::string refusal;
  if (write) {
    WriteRoom(held, room0_, record, "_V");
    WriteRoom(held, room1_, record, "_C");
  } else {
    ChildList_Drop(room0_);
    ChildList_Drop(room1_);
    for (int room = 0; room < 2; ++room) {
      Json::Value list = Json_TakeMember(record, room == Room_Open ? "_V" : "_C");
      if (!list.isArray()) continue;
      if (list.size() > kMatchMax_ResultsPerRoom) {
        if (refusal.empty()) refusal = kText_MatchListTooLong;
        continue;
      }
      for (Json::Value& one : list) {
        auto result = std::make_unique<HistoryOne_newkk>();
        const std::string message = result->JsonIO(held, one, false);
        if (refusal.empty()) refusal = message;
        FileHistory(held, std::move(result), room);
      }
    }
  }
  Json_IO_Int(record, "1", number_, write, 0);
  for (int i = 0; i < 8; ++i) Json_IO_String(record, kNameKeys[i], names_[i], write, "");
  for (int i = 0; i < 4; ++i) Json_IO_Int(record, kSignupKeys[i], signups_[i], write, 0);
  Json_IO_Int(record, "H", forfeit_, write, 0);
  Json_IO_Int(record, "K", carry_[0], write, 0);
  Json_IO_Int(record, "L", carry_[1], write, 0);
  Json_IO_Int(record, "M", penalty_[0], write, 0);
  Json_IO_Int(record, "N", penalty_[1], write, 0);
  for (int i = 0; i < 4; ++i) Json_IO_String(record, kModifiedKeys[i], modified_[i], write, "");
  // The rooms' check (confirmed at the pads or verified by the director) and the director's
  // hold where the results alone do not give them back: bits 0 and 1 a check of the open and
  // closed room with a board not complete (the opener sets the check of a room all complete,
  // Update_RoomsComplete), bits 2 and 3 their hold while a board is not complete, bits 4 and 5
  // the check the director took off a room whose results are all complete, which the opener then
  // leaves off. A room its players have not confirmed yet writes no bit: the opener closes it, as
  // every room whose results are all complete. So a file without the key reads as before.
  int checks = 0;
  if (write) {
    for (int room : {Room_Open, Room_Closed}) {
      const int r = room == Room_Open ? 0 : 1;
      if (complete_[r] != 0 && !RoomComplete_byResults(room)) checks |= 1 << r;
      if (director_held_[r] != 0 && !Room_AllValid(room)) checks |= 4 << r;
      if (complete_[r] == 0 && check_taken_off_[r] != 0 && !Room(room).empty() && RoomComplete_byResults(room))
        checks |= 16 << r;
    }
  }
  if (write) {
    Json_IO_Int(record, "V", checks, write, 0);
  } else {
    // Only a whole number of the six bits is what the program writes. Anything else (a text, a
    // fraction, a switch, a list, a value beyond the bits) tells nothing of the director's
    // decisions: it is read as no key at all, the checks the results give, and the director is
    // told which table to look at (CheckFlags_Damaged).
    const std::optional<int> exact = Json_HasMember(record, "V") ? Json_GetExactInt(record, "V") : std::optional<int>(0);
    checks_damaged_ = !exact || *exact < 0 || *exact > kRoomChecks_AllBits;
    checks = checks_damaged_ ? 0 : *exact;
    for (int r : {0, 1}) {
      complete_[r] = (checks & (1 << r)) != 0 ? 1 : 0;
      director_held_[r] = (checks & (4 << r)) != 0 ? 1 : 0;
      check_taken_off_[r] = (checks & (16 << r)) != 0 ? 1 : 0;
    }
  }
  return refusal;
}
