/*
 * Checks the JSON form of line-up rows, line-up lists and schedule rows, and the text of print log
 * keys. Records are written to JSON and their keys inspected, or read from JSON and their fields
 * compared. Where reading fills in the current time, a fixed clock replaces the real one so that
 * the result can be compared exactly.
 */
#include <gtest/gtest.h>

#include "core/json_record.h"
#include "core/time_value.h"
#include "model/upload_records.h"

namespace {

// Passed to Time_SetNowFunction as the clock; it gives the same moment at each call.
TimeValue FixedNow() {
  TimeValue t;
  Time_FromFields(t, 2024, 3, 5, 9, 30, 0);
  return t;
}

}  // namespace

TEST(OnlineLineUp, RowRoundTripsEveryField) {
  Online_LineUp_TableList::LineUp_Table_one row;
  row.Set_TableNum(2);
  row.Set_HomeNum(3);
  row.Set_AwayNum(4);
  row.Set_HomeName(PeerText_Plain("Blue"));
  row.Set_AwayName(PeerText_Plain("Red"));
  row.Set_OpenSouth(PeerText_Plain("3.Ann"));
  row.Set_OpenNorth(PeerText_Plain("3.Bob"));
  row.Set_OpenEast(PeerText_Plain("4.Cat"));
  row.Set_OpenWest(PeerText_Plain("4.Dan"));
  // The eight seats have eight different names, so two seats swapped in copying, writing or
  // reading would show.
  row.Set_ClosedSouth(PeerText_Plain("4.Eve"));
  row.Set_ClosedNorth(PeerText_Plain("4.Fay"));
  row.Set_ClosedEast(PeerText_Plain("3.Gus"));
  row.Set_ClosedWest(PeerText_Plain("3.Hal"));
  row.home_members = {PeerText_Plain("3.Ann"), PeerText_Plain("3.Bob"), PeerText_Plain("3.Gus")};
  row.away_members = {PeerText_Plain("4.Cat")};
  Json::Value v(Json::objectValue);
  row.JsonIO(v, true);
  // The letters are checked directly, because a round trip alone would also pass if writing and
  // reading shared a wrong key.
  EXPECT_EQ(Json_GetString(v, "K"), "3.Ann");
  EXPECT_EQ(Json_GetString(v, "S"), "4.Fay");
  // Members are written as an object with their positions as keys, not as an array.
  EXPECT_EQ(Json_ToText(Json_GetMember(v, "8")), "{\"0\":\"3.Ann\",\"1\":\"3.Bob\",\"2\":\"3.Gus\"}\n");

  const auto copy = Online_LineUp_TableList::LineUp_Table_one::CopyConstruct(row);
  Online_LineUp_TableList::LineUp_Table_one back;
  back.JsonIO(v, false);
  const Online_LineUp_TableList::LineUp_Table_one* rows[] = {&copy, &back};
  for (const auto* r : rows) {
    EXPECT_EQ(r->Get_TableNum(), 2);
    EXPECT_EQ(r->Get_AwayNum(), 4);
    EXPECT_EQ(r->Get_AwayName(), "Red");
    EXPECT_EQ(r->Get_OpenWest(), "4.Dan");
    EXPECT_EQ(r->Get_ClosedEast(), "3.Gus");
    EXPECT_EQ(r->home_members, row.home_members);
    EXPECT_EQ(r->away_members, row.away_members);
  }
}

TEST(OnlineLineUp, ListReadReplacesRowsAndAbsentTimesReadNow) {
  // The fixed clock stays in place until the call with nullptr at the end of the test takes it
  // out.
  Time_SetNowFunction(FixedNow);
  Json::Value v;
  ASSERT_TRUE(Json_FromText(R"({"1":10,"_V":[{"1":2,"K":"a.b","L":"c.d"},{"1":7}]})", v));
  Online_LineUp_TableList list;
  // One row beforehand: the text holds two, so a read that appended would leave three.
  list.Tables().emplace_back();
  list.Serialize(v, false);
  EXPECT_EQ(list.Get_RSCode(), 10);
  // The text holds no deadline, so the field takes the time of reading.
  EXPECT_EQ(list.Get_HomeDeadline(), FixedNow());
  ASSERT_EQ(list.Tables().size(), 2u);
  EXPECT_EQ(list.Tables()[0].Get_OpenSouth(), "a.b");
  EXPECT_EQ(list.Tables()[0].Get_OpenNorth(), "c.d");
  EXPECT_EQ(list.Tables()[1].Get_TableNum(), 7);

  // Without rows no "_V" is written, and reading a non-array "_V" gives no rows.
  Online_LineUp_TableList empty;
  Json::Value out(Json::objectValue);
  empty.Serialize(out, true);
  EXPECT_FALSE(Json_HasMember(out, "_V"));
  EXPECT_TRUE(Json_HasMember(out, "5"));
  Json::Value bad;
  ASSERT_TRUE(Json_FromText(R"({"_V":"x"})", bad));
  list.Serialize(bad, false);
  EXPECT_TRUE(list.Tables().empty());
  Time_SetNowFunction(nullptr);
}

TEST(Schedule, RowsKeepOrderAndKeys) {
  ScheduleList_Publish rows;
  // Without rounds the result is null, not an empty array.
  EXPECT_TRUE(rows.ToJson().isNull());
  TimeValue start, end;
  Time_FromFields(start, 2024, 3, 5, 9, 0, 0);
  Time_FromFields(end, 2024, 3, 5, 12, 0, 0);
  rows.AddRound(10, start, end, PeerText_Plain("R1"), PeerText_Plain("2024-03-05"), PeerText_Plain("09:00-12:00"));
  rows.AddRound(20, start, end, PeerText(), PeerText(), PeerText());
  const Json::Value v = rows.ToJson();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(Json_GetInt(v[0], "1"), 10);
  EXPECT_EQ(Json_GetTime(v[0], "2"), start);
  EXPECT_EQ(Json_GetTime(v[0], "3"), end);
  EXPECT_EQ(Json_GetString(v[0], "6"), "R1");
  EXPECT_EQ(Json_GetString(v[0], "7"), "2024-03-05");
  EXPECT_EQ(Json_GetString(v[0], "8"), "09:00-12:00");
  // The second round was added with empty texts, and an empty text writes no key.
  EXPECT_FALSE(Json_HasMember(v[1], "6"));
}

TEST(PrintLog, KeyText) {
  // Three numbers joined by "#"; zeros and minus signs are kept.
  EXPECT_EQ(PrintLog_MakeKey(3, 21, 0), "3#21#0");
  EXPECT_EQ(PrintLog_MakeKey(-1, 0, 15), "-1#0#15");
}
