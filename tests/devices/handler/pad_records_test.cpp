// The pad records' JSON, key for key as the pads read it.
#include <gtest/gtest.h>

#include "core/json_record.h"
#include "devices/handler/pad_records.h"
#include "model/table_snapshot.h"
#include "tests/model/pad_match.h"

namespace {

// Checks the exact JSON text of pad records, so a changed key, a default that is newly written or
// an empty value that is no longer dropped fails a test. Records are filled through their setters
// and written by ToJson, or by JsonIO with true; JsonIO with false reads the same keys back.
// Written hands ToJson an empty object and returns its text, which ends in a newline that the
// expected strings must carry. The snapshot test takes one room through two stages, before and
// after a deal is set.
template <class Record>
std::string Written(const Record& record) {
  Json::Value value(Json::objectValue);
  record.ToJson(value);
  return Json_ToText(value);
}

TEST(PadRecords, BoardInputWritesOnlyWhatDiffersFromZeroAndReadsAbsentAsZero) {
  BoardOne_InputData board;
  Json::Value value(Json::objectValue);
  board.JsonIO(value, true);
  // A fresh board starts with -1 under 13 and 7 under 16, so these two appear although nothing was
  // set.
  EXPECT_EQ(Json_ToText(value), "{\"13\":-1,\"16\":7}\n");

  Json::Value made;
  ASSERT_TRUE(Json_FromText("{\"3\":5}", made));
  // The same board is read into, so its -1 and 7 must be overwritten: a key absent from the input
  // sets 0 and does not keep the old value.
  board.JsonIO(made, false);
  EXPECT_EQ(board.Get_BoardNum(), 5);
  EXPECT_EQ(board.Get_Declarer(), 0);
  EXPECT_EQ(board.Get_Result(), 0);

  BoardOne_InputData full;
  full.Set_BoardNum(12);
  full.Set_ContractCode('A');
  full.Set_Doubling('D');
  full.Set_Declarer(Seat_East);
  full.Set_Lead('7');
  full.Set_Result(-2);
  full.Set_AuctionText(PeerText_Plain("A C!"));
  full.Set_Tray(true);
  full.Set_TrickScoring(true);
  full.Set_Vul(3);
  full.Set_NorthName(PeerText_Plain("N"));
  full.Set_SouthName(PeerText_Plain("S"));
  full.Set_EastName(PeerText_Plain("E"));
  full.Set_WestName(PeerText_Plain("W"));
  full.Set_PointsLeader(-1);
  full.Set_NSPoints(PeerText_Plain("21"));
  Json::Value out(Json::objectValue);
  full.JsonIO(out, true);
  // Keys sort as text, not as numbers, so "11" comes before "3". Characters go out as their codes
  // ('A' is 65, '7' is 55) and true as 1.
  EXPECT_EQ(Json_ToText(out),
            "{\"1\":1,\"11\":65,\"12\":68,\"13\":1,\"15\":55,\"16\":-2,\"21\":\"A C!\",\"3\":12,\"31\":\"N\","
            "\"32\":\"S\",\"33\":\"E\",\"34\":\"W\",\"5\":3,\"51\":-1,\"52\":\"21\",\"8\":1}\n");
  BoardOne_InputData back;
  back.JsonIO(out, false);
  Json::Value again(Json::objectValue);
  back.JsonIO(again, true);
  EXPECT_EQ(Json_ToText(again), Json_ToText(out));
}

TEST(PadRecords, LineUpAndMovementSheetLeaveEmptyTextsOut) {
  EXPECT_EQ(Written(Set_Line_up_toPad()), "{}\n");
  Set_Line_up_toPad form;
  form.Set_NorthName(PeerText_Plain("Li"));
  form.Set_WestName(PeerText_Plain("Wu"));
  form.Set_Caption(PeerText_Plain("A3Table  Round 1"));
  // The empty middle member is skipped but its index is not reused, so the third stays under "2".
  form.ns_members = {PeerText_Plain("3.Li"), PeerText(), PeerText_Plain("3.Lu")};
  EXPECT_EQ(Written(form), "{\"1\":\"Li\",\"4\":\"Wu\",\"7\":\"A3Table  Round 1\",\"8\":{\"0\":\"3.Li\",\"2\":\"3.Lu\"}}\n");

  Movement_Sheet_recorder_toPad sheet;
  sheet.AddLine(PeerText_Plain("1"), PeerText(), PeerText_Plain("2"));
  sheet.AddLine(PeerText_Plain("Round"), PeerText_Plain("NS"), PeerText_Plain("EW"));
  // A sheet writes a list of lines, so it needs an array where Written would supply an object.
  Json::Value array(Json::arrayValue);
  sheet.ToJson(array);
  EXPECT_EQ(Json_ToText(array), "[{\"1\":\"1\",\"5\":\"2\"},{\"1\":\"Round\",\"2\":\"NS\",\"5\":\"EW\"}]\n");
}

TEST(PadRecords, FourPadSnapshotWithoutDealShowsReadySeatsAndEastUnderM) {
  pad_match::Match m;
  const MatchLock held(m.root);
  Pad4_TableBase_Realtime room = m.table->PadState(0);  // changed as the handlers do: a copy
  room.Seat(Seat_North).Set_PlayerName("Ann");
  room.Seat(Seat_North).Set_Ready(true);
  room.Seat(Seat_East).Set_PlayerName("Bob");
  room.Seat(Seat_East).Set_Ready(true);
  VXPad4_Table_snapshot snapshot;
  room.Make_Pad4Snapshot(snapshot, *m.table, 0, Seat_North);
  EXPECT_EQ(Written(snapshot),
            "{\"3\":-1,\"M\":{\"1\":\"Bob\",\"3\":1},\"N\":{\"1\":\"Ann\",\"3\":1},\"S\":{},\"W\":{}}\n");

  DealList_kk::DealOne_kk deal;
  deal.SetBoardNumber(1);
  deal.SetDealText(pad_match::DealText());
  room.Set_Deal(deal);
  room.Set_State(PadStage_Bidding);
  // The snapshot is filled a second time, so the absent keys below also prove that the ready marks
  // of the first filling are gone.
  room.Make_Pad4Snapshot(snapshot, *m.table, 0, Seat_North);
  Json::Value value(Json::objectValue);
  snapshot.ToJson(value);
  EXPECT_EQ(Json_GetInt(value, "3"), 1);
  EXPECT_EQ(Json_GetInt(value, "5"), PadStage_Bidding);
  EXPECT_FALSE(Json_HasMember(value, "2"));
  EXPECT_FALSE(Json_HasMember(value["N"], "3"));
  EXPECT_FALSE(Json_HasMember(value["M"], "3"));
  EXPECT_EQ(Json_GetString(value["N"], "5").size(), 13u);  // the asking seat's own hand only
  EXPECT_FALSE(Json_HasMember(value["M"], "5"));
}

}  // namespace
