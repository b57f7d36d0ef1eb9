#include <gtest/gtest.h>

#include <memory>

#include "core/bridge_codes.h"
#include "core/json_record.h"
#include "core/time_value.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "model_helpers.h"

namespace {

constexpr char k4S = 50;

std::vector<int> Boards(const TableOne_kk& table, int room) {
  std::vector<int> list;
  for (const auto& entry : table.Room(room)) list.push_back(entry.first);
  return list;
}

}  // namespace

TEST(Table, RoundLineCarriesEntriesAndBoards) {
  TableOne_kk team(4, 7, 8, 0, 0, "1~3,5", true);
  EXPECT_EQ(team.Get_TableNum(), 4);
  EXPECT_EQ(team.Get_SignupA(), 7);
  EXPECT_EQ(team.Get_SignupB(), 8);
  EXPECT_EQ(Boards(team, 0), (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(Boards(team, 1), (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(team.FindHistory_byBoard(5, 1)->Find_Table(), &team);
  EXPECT_TRUE(team.FindHistory_byBoard(5, 1)->Is_ClosedRoom());
  EXPECT_FALSE(team.FindHistory_byBoard(5, 0)->Is_ClosedRoom());
  EXPECT_EQ(team.Board_List(), "1~3,5");

  TableOne_kk pairs(1, 1, 2, 0, 0, "3~1", false);
  EXPECT_EQ(Boards(pairs, 0), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(pairs.Room(1).empty());
  TableOne_kk individual(2, 1, 2, 3, 4, "", false);
  EXPECT_EQ(individual.Get_SignupD(), 4);
  EXPECT_TRUE(individual.Room(0).empty());
  // A board list beyond the expansion bound gives no boards rather than a hang.
  TableOne_kk huge(3, 1, 2, 0, 0, "1~99999999", false);
  EXPECT_TRUE(huge.Room(0).empty());
}

TEST(Table, AddBoardsKeepsStayingResultsInBothRooms) {
  const MatchLock& held = LooseNodeProof();
  TableOne_kk table(1, 1, 2, 0, 0, "2~4", true);
  for (int room = 0; room < 2; ++room)
    for (int board : {2, 3, 4}) ASSERT_TRUE(table.FindHistory_byBoard(board, room)->Set_Result(held, k4S, 0, 2, room));
  table.Add_Boards(held, {1, 0, 2, 3});
  for (int room = 0; room < 2; ++room) {
    EXPECT_EQ(Boards(table, room), (std::vector<int>{1, 2, 3})) << room;
    EXPECT_EQ(table.FindHistory_byBoard(2, room)->Get_Result(), room);
    EXPECT_EQ(table.FindHistory_byBoard(3, room)->Get_ContractCode(), k4S);
    EXPECT_EQ(table.FindHistory_byBoard(1, room)->Get_ContractCode(), 0);
    EXPECT_EQ(table.FindHistory_byBoard(1, room)->Find_Table(), &table);
  }
  // A one-room table gets no closed room.
  TableOne_kk pairs(2, 1, 2, 0, 0, "1", false);
  pairs.Add_Boards(held, {5, 6});
  EXPECT_EQ(Boards(pairs, 0), (std::vector<int>{5, 6}));
  EXPECT_TRUE(pairs.Room(1).empty());
}

TEST(Table, CompletenessOfRooms) {
  const MatchLock& held = LooseNodeProof();
  TableOne_kk table(1, 1, 2, 0, 0, "1~3", true);
  EXPECT_EQ(table.First_InvalidBoard(0), 1);
  EXPECT_FALSE(table.Room_AllValid(0));
  EXPECT_TRUE(table.FindHistory_byBoard(1, 0)->Toggle_Contract(held, 'C'));
  EXPECT_TRUE(table.FindHistory_byBoard(2, 0)->Toggle_Contract(held, 'F'));
  EXPECT_EQ(table.First_InvalidBoard(0), 3);
  EXPECT_TRUE(table.FindHistory_byBoard(3, 0)->Set_Result(held, k4S, 0, 2, 0));
  EXPECT_EQ(table.First_InvalidBoard(0), -1);
  EXPECT_TRUE(table.Room_AllValid(0));
  table.Update_RoomsComplete(held);
  EXPECT_EQ(table.Get_Room0Complete(), 1);
  EXPECT_EQ(table.Get_Room1Complete(), 0);

  // Entering a result marks its own room incomplete again.
  table.Set_Room1Complete(held, 1);
  EXPECT_TRUE(table.FindHistory_byBoard(3, 1)->Set_Result(held, k4S, 0, 2, 1));
  EXPECT_EQ(table.Get_Room1Complete(), 0);
  EXPECT_EQ(table.Get_Room0Complete(), 1);
  EXPECT_TRUE(table.FindHistory_byBoard(3, 0)->Set_Result(held, k4S, 0, 2, 1));
  EXPECT_EQ(table.Get_Room0Complete(), 0);

  TableOne_kk empty;
  EXPECT_EQ(empty.First_InvalidBoard(0), 0);
  EXPECT_FALSE(empty.Room_AllValid(0));
  empty.Update_RoomsComplete(held);
  EXPECT_EQ(empty.Get_Room0Complete(), 1);
}

// When the pads that walk the sessions pass a room by. Boards 10~12 of a late table: each
// board is entered by the pads ("pad"), by the director ("td"), or not at all, by the pads or
// the director ("pad-" / "td-": touched, left incomplete); the room is then confirmed (the
// players' check, or the director's verification in the table menu) or not.
TEST(Table, RoomDoneForPadsNeedsAConfirmationOrTheDirectorsCompleteResults) {
  struct Case {
    const char* boards[3];
    bool confirmed;
    bool director_held;  // the director began to change a room the pads had passed by
    bool done;
  };
  const Case cases[] = {
      {{"pad", "pad", "pad"}, false, false, false},  // entered, not confirmed: the players confirm
      {{"pad", "pad", "pad"}, true, false, true},
      {{"td", "td", "td"}, false, false, true},      // the director entered every board
      {{"td", "td", "pad"}, false, false, false},    // one result is not the director's
      {{"td", "td", ""}, false, false, false},       // board 12 not entered: the pad may enter it
      {{"td", "td", "td-"}, false, false, false},    // the director's own result is incomplete
      {{"td", "td", ""}, true, false, true},         // verified: board 12 was not played
      {{"", "", ""}, true, false, true},
      {{"pad", "pad-", ""}, true, false, true},
      {{"td", "td", "td-"}, false, true, true},      // an edit under way keeps the pads away
      {{"td", "td", ""}, false, true, false},        // but not from a board left to them
      {{"td", "pad", "td-"}, false, true, false},
  };
  const MatchLock& held = LooseNodeProof();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.boards[0]) + "," + c.boards[1] + "," + c.boards[2] + (c.confirmed ? " confirmed" : "") +
                 (c.director_held ? " held" : ""));
    TableOne_kk table(4, 4, 8, 0, 0, "10~12", false);
    for (int i = 0; i < 3; ++i) {
      const std::string how = c.boards[i];
      HistoryOne_newkk* result = table.FindHistory_byBoard(10 + i, Room_Open);
      if (how.empty()) continue;
      if (how.back() == '-')
        ASSERT_TRUE(result->Toggle_Contract(held, k4S));  // no declarer, no result yet
      else
        ASSERT_TRUE(result->Set_Result(held, k4S, 0, Seat_South, 0));
      result->Set_ByDirector(held, how.rfind("td", 0) == 0);
    }
    if (c.confirmed) table.Set_RoomComplete(held, Room_Open, 1);
    table.Room_DirectorChanged(held, Room_Open, c.director_held);
    EXPECT_EQ(table.Room_DoneForPads(Room_Open), c.done);
    EXPECT_EQ(table.Room_Confirmed(Room_Open), c.confirmed);
  }
  // A room without boards holds no pad and is never done.
  TableOne_kk empty;
  empty.Set_RoomComplete(held, Room_Open, 1);
  EXPECT_FALSE(empty.Room_DoneForPads(Room_Open));
  EXPECT_FALSE(empty.Room_Confirmed(Room_Open));
  // Reopening the room to the pads forgets the director's edit.
  TableOne_kk table(4, 4, 8, 0, 0, "10", false);
  HistoryOne_newkk* result = table.FindHistory_byBoard(10, Room_Open);
  ASSERT_TRUE(result->Toggle_Contract(held, k4S));
  result->Set_ByDirector(held, true);
  table.Room_DirectorChanged(held, Room_Open, true);
  EXPECT_TRUE(table.Room_DoneForPads(Room_Open));
  table.Room_OpenToPads(held, Room_Open);
  result->Set_ByDirector(held, true);
  EXPECT_FALSE(table.Room_DoneForPads(Room_Open));
}

// A room's check (confirmed at the pads, or verified with a board left empty, or taken off by
// the director from a room whose results are all complete) and the director's hold are written
// with the table and read back by the opener as they were, each room on its own; a room whose
// results are all complete and that nobody checked or took the check off is closed by the opener
// as every such room; a record without them (an older file) reads as the results give them, and
// where the results give them none is written.
TEST(Table, RoomChecksAndHoldsReadBackFromTheRecord) {
  const struct {
    bool all_entered;  // every board of both rooms has a complete result, else board 10 only
    bool complete[2];
    bool held[2];
    bool taken_off[2];   // the director took the room's check off (at a pad or the table menu)
    const char* stored;  // the key's value, "" for no key
    bool reopened[2];    // the room's check after the opener
  } cases[] = {
      {false, {false, false}, {false, false}, {false, false}, "", {false, false}},
      {false, {true, false}, {false, false}, {false, false}, "1", {true, false}},
      {false, {false, true}, {false, false}, {false, false}, "2", {false, true}},
      {false, {true, true}, {false, true}, {false, false}, "11", {true, true}},
      {false, {false, false}, {true, false}, {false, false}, "4", {false, false}},
      {false, {false, false}, {false, false}, {true, true}, "", {false, false}},
      {true, {true, true}, {false, false}, {false, false}, "", {true, true}},
      // Complete and not yet confirmed by the players: the opener closes both rooms.
      {true, {false, false}, {false, false}, {false, false}, "", {true, true}},
      {true, {false, false}, {false, false}, {true, true}, "48", {false, false}},
      {true, {true, false}, {false, false}, {false, true}, "32", {true, false}},
      {true, {false, false}, {false, false}, {false, true}, "32", {true, false}},
      {true, {false, true}, {true, false}, {true, false}, "16", {false, true}},  // a hold on a complete room says nothing
  };
  const MatchLock& held = LooseNodeProof();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << (c.all_entered ? " all" : " some") << c.taken_off[0]
                                    << c.taken_off[1] << c.complete[0] << c.complete[1]);
    TableOne_kk table(4, 4, 8, 0, 0, "10~12", true);
    for (int room : {Room_Open, Room_Closed})
      for (int board = 10; board <= (c.all_entered ? 12 : (room == Room_Open ? 10 : 9)); ++board)
        ASSERT_TRUE(table.FindHistory_byBoard(board, room)->Set_Result(held, k4S, 0, Seat_South, 0));
    for (int room : {Room_Open, Room_Closed}) {
      if (c.taken_off[room]) table.Room_OpenToPads(held, room);
      table.Set_RoomComplete(held, room, c.complete[room] ? 1 : 0);
      table.Room_DirectorChanged(held, room, c.held[room]);
    }
    Json::Value record(Json::objectValue);
    ASSERT_EQ(table.JsonIO(held, record, true), "");
    EXPECT_EQ(record.isMember("V") ? std::to_string(record["V"].asInt()) : "", c.stored);
    const std::string written = Json_ToText(record);
    Json::Value reading = record;  // the reader takes the results out of the record
    TableOne_kk read;
    ASSERT_EQ(read.JsonIO(held, reading, false), "");
    read.Update_RoomsComplete(held);  // as the opener does
    for (int room : {Room_Open, Room_Closed}) {
      EXPECT_EQ(read.RoomComplete(room) != 0, c.reopened[room]) << room;
      if (c.reopened[room] == c.complete[room])
        EXPECT_EQ(read.Room_DoneForPads(room), table.Room_DoneForPads(room)) << room;
      else
        EXPECT_TRUE(read.Room_DoneForPads(room)) << room;
    }
    // Written again, the record is the same.
    Json::Value again(Json::objectValue);
    ASSERT_EQ(read.JsonIO(held, again, true), "");
    EXPECT_EQ(Json_ToText(again), written);
    // An older file, without the key: the opener checks every room whose results are complete.
    record.removeMember("V");
    TableOne_kk older;
    ASSERT_EQ(older.JsonIO(held, record, false), "");
    older.Update_RoomsComplete(held);
    for (int room : {Room_Open, Room_Closed}) EXPECT_EQ(older.RoomComplete(room) != 0, c.all_entered) << room;
  }
  // Verified with boards 11 and 12 empty: done for the pads after reading, as before writing.
  TableOne_kk verified(4, 4, 8, 0, 0, "10~12", false);
  verified.Set_RoomComplete(held, Room_Open, 1);
  Json::Value record(Json::objectValue);
  ASSERT_EQ(verified.JsonIO(held, record, true), "");
  TableOne_kk read;
  ASSERT_EQ(read.JsonIO(held, record, false), "");
  EXPECT_TRUE(read.Room_DoneForPads(Room_Open));
  EXPECT_TRUE(read.Room_Confirmed(Room_Open));
  record.removeMember("V");
  TableOne_kk older;
  ASSERT_EQ(older.JsonIO(held, record, false), "");
  EXPECT_FALSE(older.Room_DoneForPads(Room_Open));
}

TEST(Table, DuplicateScoresAndBoardCounts) {
  const MatchLock& held = LooseNodeProof();
  TableOne_kk table(1, 1, 2, 0, 0, "1~4", false);
  EXPECT_TRUE(table.FindHistory_byBoard(1, 0)->Set_Result(held, k4S, 0, 2, 0));     // none vulnerable: 420
  EXPECT_TRUE(table.FindHistory_byBoard(2, 0)->Set_Result(held, k4S, 'D', 1, -1));  // E-W not vulnerable: 100 to N-S
  EXPECT_TRUE(table.FindHistory_byBoard(3, 0)->Toggle_Contract(held, 'C'));
  table.FindHistory_byBoard(4, 0)->Set_DupScore(held, 99);
  HistoryMap_CalcScores(held, table.Room(0), 0);
  EXPECT_EQ(table.FindHistory_byBoard(1, 0)->Get_DupScore(), 420);
  EXPECT_EQ(table.FindHistory_byBoard(2, 0)->Get_DupScore(), 100);
  EXPECT_EQ(table.FindHistory_byBoard(3, 0)->Get_DupScore(), 0);
  EXPECT_EQ(table.FindHistory_byBoard(4, 0)->Get_DupScore(), 0);

  std::map<int, int> counts;
  table.Add_BoardCounts(counts);
  EXPECT_EQ(counts.size(), 4u);
  TableOne_kk other(2, 3, 4, 0, 0, "3~5", false);
  other.Add_BoardCounts(counts);
  EXPECT_EQ(counts[3], 2);
  EXPECT_EQ(counts[5], 1);
  other.Fill_BoardCounts(counts);
  EXPECT_EQ(counts.size(), 3u);
}

TEST(Table, RecordWritesAndReadsEveryStoredField) {
  const MatchLock& held = LooseNodeProof();
  TableOne_kk empty;
  EXPECT_EQ(WrittenText(empty), "null\n");

  TableOne_kk table(3, 5, 6, 0, 0, "2", true);
  table.Set_ForfeitSignup(held, 6);
  const std::string names[8] = {"5.Ann", "6.Bob", "5.Cy", "6.Di", "6.Ed", "5.Flo", "6.Gus", "5.Hal"};
  table.Set_LineUp(held, names);
  table.Set_Carry(held, 150, -50);
  table.Set_Penalty(held, 300, -100);
  table.Set_ModifiedScore(held, 0, "12");
  table.Set_ModifiedScore(held, 3, "-1.5");
  EXPECT_TRUE(table.FindHistory_byBoard(2, 1)->Set_Result(held, k4S, 0, 2, 0));
  // The closed room's one board is complete and the director took its check off: "V" keeps it off.
  table.Room_OpenToPads(held, Room_Closed);
  const std::string text = WrittenText(table);
  EXPECT_EQ(text,
            "{\"1\":3,\"2\":\"5.Ann\",\"3\":\"6.Bob\",\"4\":\"5.Cy\",\"5\":\"6.Di\",\"6\":\"6.Ed\",\"7\":\"5.Flo\","
            "\"8\":\"6.Gus\",\"9\":\"5.Hal\",\"H\":6,\"K\":150,\"L\":-50,\"M\":300,\"N\":-100,\"Q\":\"12\",\"T\":\"-1.5\","
            "\"V\":32,\"_C\":[{\"1\":\"2}32}+\"}],\"_V\":[{\"1\":\"2}}2\"}],\"a\":5,\"b\":6}\n");

  Json::Value v;
  ASSERT_TRUE(Json_FromText(text, v));
  TableOne_kk back(9, 1, 1, 1, 1, "7~9", true);
  EXPECT_EQ(back.JsonIO(MatchLock(back), v, false), "");
  EXPECT_EQ(WrittenText(back), text);
  EXPECT_EQ(back.Get_SignupC(), 0);
  EXPECT_EQ(Boards(back, 0), (std::vector<int>{2}));
  EXPECT_EQ(back.FindHistory_byBoard(2, 1)->Find_Table(), &back);
}

TEST(Table, LaterRecordOfABoardWinsAndBadRecordsAreReported) {
  Json::Value v;
  ASSERT_TRUE(Json_FromText(R"({"_V":[{"1":"5}=2}*"},{"1":"5}}2"},{"1":"6}=2}Z"}],"_C":7})", v));
  TableOne_kk table;
  EXPECT_EQ(table.JsonIO(MatchLock(table), v, false), kText_ResultOutOfRange);
  EXPECT_EQ(table.Room(0).size(), 2u);
  EXPECT_EQ(table.FindHistory_byBoard(5, 0)->Get_ContractCode(), 0);
  EXPECT_EQ(table.FindHistory_byBoard(6, 0)->Get_Result(), kResult_None);
  EXPECT_TRUE(table.Room(1).empty());
}

TEST(Table, SeatsAndEntries) {
  TableOne_kk team(1, 3, 5, 0, 0, "", true);
  EXPECT_EQ(team.Signup_atSeat(53, 0, true), 5);
  EXPECT_EQ(team.Signup_atSeat(53, 1, true), 3);
  EXPECT_EQ(team.Signup_atSeat(53, 2, false), 3);
  EXPECT_EQ(team.Signup_atSeat(59, 0, true), 3);  // 59 has no closed room
  EXPECT_EQ(team.Signup_atSeat(40, 0, false), 0);
  EXPECT_EQ(team.SignupKey_Text(), "0^3^5");
  EXPECT_FALSE(team.Is_Bye(53));
  EXPECT_TRUE(team.Is_Bye(71));
  EXPECT_TRUE(team.Is_NSSignup(3));
  EXPECT_FALSE(team.Is_NSSignup(5));

  TableOne_kk individual(2, 1, 2, 3, 4, "", false);
  EXPECT_EQ(individual.Signup_atSeat(71, 3, false), 4);
  EXPECT_EQ(individual.Signup_atSeat(71, 4, false), 0);
  EXPECT_FALSE(individual.Is_Bye(71));
  EXPECT_TRUE(individual.Has_Signup(4, 73));
  EXPECT_FALSE(individual.Has_Signup(4, 11));
  std::vector<int> list{9};
  TableOne_kk bye(3, 4, 0, 0, 0, "", false);
  bye.Collect_Signups(list);
  EXPECT_EQ(list, (std::vector<int>{9, 4}));
  EXPECT_TRUE(bye.Is_Bye(11));
  EXPECT_EQ(individual.Signup_Set(), (std::set<int>{1, 2, 3, 4}));
}

TEST(Table, LineUpsAndTheOtherRoomCheck) {
  const MatchLock& held = LooseNodeProof();
  TableOne_kk table(1, 1, 2, 0, 0, "", true);
  const std::string open[4] = {"1.A", "2.B", "1.C", "2.D"};
  table.Set_RoomLineUp(held, open, 0);
  table.PlayerName_atSeat(held, "x", 4, 1);  // no such seat
  const std::string fresh[4] = {"2.E", "1.F", "2.G", "1.H"};
  EXPECT_EQ(table.RoomPlayerNames(held, fresh, true), "");
  table.Set_RoomLineUp(held, fresh, 1);
  EXPECT_EQ(table.Get_PlayerName(4), "2.E");

  const std::string repeat[4] = {"2.E", "2.B", "1.X", "1.Y"};
  EXPECT_EQ(table.RoomPlayerNames(held, repeat, true), "2.B");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(table.Get_PlayerName(i), "") << i;
}

TEST(Table, RoomClock) {
  const MatchLock& held = LooseNodeProof();
  TableOne_kk table;
  EXPECT_EQ(table.RoomClock_Seconds(0), -1);
  table.Set_RoomClock(held, 1);
  EXPECT_EQ(table.RoomClock_Seconds(0), -1);
  EXPECT_GE(table.RoomClock_Seconds(1), 0);
  EXPECT_LE(table.RoomClock_Seconds(1), 1);
}

TEST(Table, CarryOverAndPenaltySums) {
  const MatchLock& held = LooseNodeProof();
  GroupOne_kk group;
  auto add = [&](int code, int carry_a, int penalty_a) {
    SessionOne_kk* s = FileNewSession(held, group, RSnum_kk::FromCode(code));
    TableOne_kk* t = s->AddTable(held, 1, 7, 8, 0, 0, "", 51);
    t->Set_Carry(held, carry_a, 20);
    t->Set_Penalty(held, penalty_a, 0);
    return t;
  };
  add(10, 100, 3);
  TableOne_kk* mid = add(11, 1000, -3);
  add(12, 10000, 0);
  add(20, 7, 7);
  EXPECT_EQ(mid->Sum_CarryPenalty(7, 0), std::make_pair(1000, -3));
  EXPECT_EQ(mid->Sum_CarryPenalty(7, 1), std::make_pair(11100, -6));
  EXPECT_EQ(mid->Sum_CarryPenalty(7, 3), std::make_pair(1100, -6));
  EXPECT_EQ(mid->Sum_CarryPenalty(8, 1), std::make_pair(60, 0));
  EXPECT_EQ(mid->Sum_CarryPenalty(9, 3), std::make_pair(0, 0));
  EXPECT_EQ(mid->CarryPenalty_Text(7, 3), std::make_pair(std::string("11"), std::string("-0.06")));
  EXPECT_EQ(mid->CarryPenalty_Text(9, 3), std::make_pair(std::string(""), std::string("")));
  // A table that is in no section sums itself.
  TableOne_kk loose(1, 7, 8, 0, 0, "", false);
  loose.Set_Carry(held, 5, 0);
  EXPECT_EQ(loose.Sum_CarryPenalty(7, 3), std::make_pair(5, 0));
}

TEST(Table, ByeScoreStore) {
  TableOne_kk fixed(1, 4, 0, 0, 0, "1~2", false);
  const MatchLock held(fixed);  // tables filed in no match: the proof covers every one
  fixed.Set_SignupScore(held, 4, 6000, 300, 11);
  EXPECT_EQ(fixed.FindHistory_byBoard(2, 0)->Get_Points0(), 6000);
  EXPECT_EQ(fixed.Get_ScoreA(), 0);

  TableOne_kk swiss(2, 4, 0, 0, 0, "1", true);
  swiss.Set_SignupScore(held, 4, 1800, 1200, 51);
  EXPECT_EQ(swiss.Get_ScoreA(), 1800);
  EXPECT_EQ(swiss.Get_ImpsA(), 1200);
  EXPECT_EQ(swiss.Get_ScoreB(), 0);
  EXPECT_EQ(swiss.FindHistory_byBoard(1, 0)->Get_Points0(), 0);

  TableOne_kk individual(3, 1, 2, 3, 0, "1", false);
  individual.Set_SignupScore(held, 9, 50, 5, 73);
  EXPECT_EQ(individual.Get_ScoreA(), 50);
  EXPECT_EQ(individual.Get_ImpsB(), 5);
}

TEST(Table, PadContractModeFollowsTheField) {
  FieldOne_kk field;
  GroupOne_kk* group = field.AddGroup(MatchLock(field), 1, "A", "", "", "");
  auto session = std::make_unique<SessionOne_kk>();
  SessionOne_kk* s = group->FileSession(MatchLock(field), std::move(session));
  TableOne_kk* table = s->AddTable(MatchLock(*s), 1, 1, 2, 0, 0, "1", 11);
  EXPECT_EQ(table->Pad_ContractMode(), 0);
  field.Set_VulSetting(MatchLock(field), 2);
  EXPECT_EQ(table->Pad_ContractMode(), 3);
  field.Set_ScoringMethod(MatchLock(field), 39);
  EXPECT_EQ(table->Pad_ContractMode(), 5);
  EXPECT_EQ(TableOne_kk().Pad_ContractMode(), 0);
}
