/*
 * Checks a session of the match model: its JSON record, its table list, the tests for entered
 * results, the round names and the lookup of a pair's players. The fixture pins the clock to a
 * fixed minute, because reading a record can fill in times taken from now. Tests that need a match
 * type or sibling sessions build a section in the fixture's field and file sessions under it; the
 * others use a session on the stack. Changes take a MatchLock as proof of the lock, while the
 * getters and searches take none.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "model_helpers.h"

namespace {

constexpr char k4S = 50;

// Seconds are fixed at zero, so two times built from the same fields compare equal.
TimeValue At(int year, int month, int day, int hour, int minute) {
  TimeValue t;
  Time_FromFields(t, year, month, day, hour, minute, 0);
  return t;
}

TimeValue FixedNow() { return At(2026, 3, 5, 14, 3); }

// A round-start record as the movement code hands it over.
struct VSRecord {
  // AddTable reads these getters as the entries of the new table: home 3 becomes signup A, away 4
  // is found by FindTable_byEntry, and the two zeros are empty seats. The board text "1~2" is a
  // range and gives two results in room 0.
  int Get_Home() const { return 3; }
  int Get_Away() const { return 4; }
  int Get_Third() const { return 0; }
  int Get_Fourth() const { return 0; }
  std::string Get_Boards() const { return "1~2"; }
};

class SessionTest : public ::testing::Test {
 protected:
  // The now function is shared by the whole program, so it is set before each test and cleared
  // again afterwards; left in place it would freeze the clock for tests outside this fixture.
  void SetUp() override { Time_SetNowFunction(&FixedNow); }
  void TearDown() override { Time_SetNowFunction(nullptr); }

  // A field of the given match type with one section.
  GroupOne_kk* MakeGroup(int match_type) {
    // The match type belongs to the field, not to the section, so one lock on the field covers
    // both changes.
    const MatchLock held = MatchLock::ForUnshared(field_);
    field_.Set_MatchType(held, match_type);
    return field_.AddGroup(held, 1, "A", "", "", "");
  }
  SessionOne_kk* AddSession(GroupOne_kk* group, int code) {
    // The code is round times ten plus session: 32 is round 3, session 2, and 30 is session 0 of
    // the same round.
    return FileNewSession(MatchLock(*group), *group, RSnum_kk::FromCode(code));  // filed in no match
  }

  FieldOne_kk field_;
};

}  // namespace

TEST_F(SessionTest, RecordOfNewAndNumberedSessions) {
  SessionOne_kk session;
  // Nothing differs from the defaults, so no key is written and the value stays null.
  EXPECT_EQ(WrittenText(session), "null\n");
  const MatchLock held(session);  // filed in no match
  session.Set_RSnum(held, RSnum_kk(2, 1));
  // Round 2, session 1 is stored as 2 * 10 + 1 = 21 under key "1".
  EXPECT_EQ(WrittenText(session), "{\"1\":21}\n");
  Json::Value v = WrittenRecord(session);
  SessionOne_kk back;
  // The last argument false means read, and an empty return text means that no error was found.
  EXPECT_EQ(back.JsonIO(MatchLock(back), v, false), "");
  EXPECT_EQ(back.Get_RSnum().Get_Round(), 2);
  EXPECT_EQ(back.Get_RSnum().Get_Session(), 1);
}

TEST_F(SessionTest, TimesAreWrittenOnlyWhenTheyDiffer) {
  SessionOne_kk session;
  const MatchLock held(session);  // filed in no match
  session.Set_StartTime(held, At(2026, 4, 1, 10, 0));
  // An end equal to the start is no time span, so neither time reaches the record.
  session.Set_EndTime(held, At(2026, 4, 1, 10, 0));
  EXPECT_EQ(WrittenText(session), "null\n");
  // Moving the end alone to 12:00 is enough for both times to be written, the unchanged start
  // included.
  session.Set_EndTime(held, At(2026, 4, 1, 12, 0));
  session.Set_Name(held, "Final");
  Json::Value v = WrittenRecord(session);
  EXPECT_EQ(Json_GetString(v, "3"), "Final");
  EXPECT_EQ(Json_GetString(v, "5"), Time_ToCompactText(At(2026, 4, 1, 10, 0)));
  EXPECT_EQ(Json_GetString(v, "6"), Time_ToCompactText(At(2026, 4, 1, 12, 0)));

  SessionOne_kk back;
  EXPECT_EQ(back.JsonIO(MatchLock(back), v, false), "");
  TimeValue start, end;
  back.Get_StartTime(start);
  back.Get_EndTime(end);
  EXPECT_EQ(start, At(2026, 4, 1, 10, 0));
  EXPECT_EQ(end, At(2026, 4, 1, 12, 0));
  EXPECT_EQ(back.Get_Name(), "Final");
}

TEST_F(SessionTest, MissingAndOldTimesOnRead) {
  Json::Value none;
  SessionOne_kk session;
  // A record without times is no error: start and end both become the current time.
  EXPECT_EQ(session.JsonIO(MatchLock(session), none, false), "");
  TimeValue start, end;
  session.Get_StartTime(start);
  session.Get_EndTime(end);
  EXPECT_EQ(start, FixedNow());
  EXPECT_EQ(end, FixedNow());

  Json::Value old;
  // Both stored times lie almost two years before the fixed now and are replaced on reading. From
  // 14:03:00 the window runs from 14:03:50 to 14:13:50; it is ten minutes wide, so it holds one
  // ten-minute mark, 14:10.
  Json_SetTime(old, "5", At(2024, 5, 1, 8, 0));
  Json_SetTime(old, "6", At(2024, 5, 1, 9, 0));
  EXPECT_EQ(session.JsonIO(MatchLock(session), old, false), "");
  session.Get_StartTime(start);
  session.Get_EndTime(end);
  // A placeholder is no time of the session: not a made-up minute after the next mark.
  EXPECT_EQ(start, At(2026, 3, 5, 14, 10));  // the ten-minute mark 50..650 s ahead
  EXPECT_EQ(end, start);
  EXPECT_FALSE(TimeSpan_IsSet(start, end));
  EXPECT_EQ(TimeRange_Text(start, end, true), "");
}

TEST_F(SessionTest, ReadingReplacesTablesAndTheLaterTableWins) {
  SessionOne_kk session;
  // Table 9 is there before the read and must be gone after it, since the record's list replaces
  // the tables and is not merged into them.
  session.AddTable(MatchLock(session), 9, 1, 2, 0, 0, "1", 11);
  Json::Value v;
  ASSERT_TRUE(Json_FromText(R"({"1":10,"_o":[{"1":2,"a":1},{"1":2,"a":5},{"1":1,"_V":[{"1":"1}=2}Z"}]}]})", v));
  // The returned error does not undo the read: tables 1 and 2 are both in place afterwards, so a
  // caller must not take a non-empty text to mean an unchanged session.
  EXPECT_EQ(session.JsonIO(MatchLock(session), v, false), kText_ResultOutOfRange);
  EXPECT_EQ(session.Tables().size(), 2u);
  EXPECT_EQ(session.GetTable(9), nullptr);
  EXPECT_EQ(session.GetTable(2)->Get_SignupA(), 5);
  // Reading also links a table to its session, which the upward searches depend on.
  EXPECT_EQ(session.GetTable(2)->Find_Session(), &session);
}

TEST_F(SessionTest, AddingFindingAndDeletingTables) {
  GroupOne_kk* group = MakeGroup(11);
  SessionOne_kk* s = AddSession(group, 10);
  // An empty session has no first table and answers 0 for both the highest and the lowest number.
  EXPECT_EQ(s->FirstTable(), nullptr);
  EXPECT_EQ(s->MaxTableNum(), 0);
  EXPECT_EQ(s->MinTableNum(), 0);
  TableOne_kk* t3 = s->AddTable(MatchLock(*s), 3, VSRecord(), 11);
  // Signup A is 0 here, so table 5 has one side missing. It counts among the signed tables but not
  // among the seated ones.
  s->AddTable(MatchLock(*s), 5, 0, 7, 0, 0, "3", 11);
  EXPECT_EQ(t3->Get_SignupA(), 3);
  EXPECT_EQ(t3->Room(0).size(), 2u);
  EXPECT_TRUE(t3->Room(1).empty());
  EXPECT_EQ(s->FirstTable(), t3);
  EXPECT_EQ(s->MaxTableNum(), 5);
  EXPECT_EQ(s->MinTableNum(), 3);
  EXPECT_EQ(s->FindTable_byEntry(4, 11), t3);
  EXPECT_EQ(s->FindTable_byEntry(0, 11), nullptr);  // an empty seat is no entry
  EXPECT_EQ(s->TableNums_Seated(11), (std::vector<int>{3}));
  EXPECT_EQ(s->TableNums_Signed(), "3,5");
  // Deleting a number that is not in the session changes nothing.
  s->DeleteTable_byNum(MatchLock(*s), 4);
  EXPECT_EQ(s->Tables().size(), 2u);
  s->DeleteTable_byNum(MatchLock(*s), 3);
  EXPECT_EQ(s->FirstTable()->Get_TableNum(), 5);
}

TEST_F(SessionTest, TeamSessionsHaveClosedRooms) {
  GroupOne_kk* group = MakeGroup(51);
  SessionOne_kk* s = AddSession(group, 10);
  s->AddTable(MatchLock(*s), 3, 1, 2, 0, 0, "1~2", 51);
  s->AddTable(MatchLock(*s), 4, 5, 6, 0, 0, "1~2", 51);
  EXPECT_EQ(s->GetTable(4)->Room(1).size(), 2u);
  // A closed room is named by the negative table number, and the closed rooms follow after the
  // open ones.
  EXPECT_EQ(s->TableNums_Signed(), "3~4,-3~-4");

  std::vector<HistoryOne_newkk*> list;
  s->Collect_Histories(list, 0, true);
  // Two tables with two rooms of two boards give 8 results, ordered by table, then room, then
  // board. Index 1 is therefore board 2 of the first open room, index 2 starts its closed room and
  // index 4 starts the next table.
  ASSERT_EQ(list.size(), 8u);
  EXPECT_EQ(list[1]->Get_BoardNum(), 2);
  EXPECT_TRUE(list[2]->Is_ClosedRoom());
  EXPECT_FALSE(list[4]->Is_ClosedRoom());
  list.clear();
  // A negative number picks the closed room of that table, here the two boards of table 4.
  s->Collect_Histories(list, -4, true);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(list[0]->Is_ClosedRoom());
  EXPECT_EQ(list[0]->Find_Table()->Get_TableNum(), 4);
  s->Collect_Histories(list, 3, false);
  EXPECT_EQ(list.size(), 4u);

  std::map<int, int> counts;
  // With 0 the tables are counted together, and board 1 gets 2 for two tables although four rooms
  // play it. The next call adds table 4 to the same map, giving 3.
  s->Add_BoardCounts(counts, 0);
  EXPECT_EQ(counts[1], 2);
  s->Add_BoardCounts(counts, 4);
  EXPECT_EQ(counts[1], 3);
}

TEST_F(SessionTest, ResultsEntered) {
  const MatchLock& held = LooseNodeProof();
  GroupOne_kk* group = MakeGroup(71);
  SessionOne_kk* s = AddSession(group, 10);
  TableOne_kk* full = s->AddTable(held, 1, 1, 2, 3, 4, "1", 71);
  TableOne_kk* short_one = s->AddTable(held, 2, 5, 6, 7, 0, "1", 71);
  // This match type needs four entries at a table, so the 0 in the fourth seat leaves table 2
  // unseated.
  EXPECT_EQ(s->TableNums_Seated(71), (std::vector<int>{1}));
  EXPECT_FALSE(s->AnyResultEntered(71));
  EXPECT_FALSE(s->AllResultsEntered(71));
  // Contract and declarer without a result count for nothing.
  EXPECT_TRUE(full->FindHistory_byBoard(1, 0)->Set_Result(held, k4S, 0, 2, kResult_None));
  // A result at the table that is not fully seated does not make the session count as started.
  EXPECT_TRUE(short_one->FindHistory_byBoard(1, 0)->Toggle_Contract(held, 'C'));
  EXPECT_FALSE(s->AnyResultEntered(71));
  EXPECT_TRUE(full->FindHistory_byBoard(1, 0)->Toggle_Contract(held, 'C'));
  EXPECT_TRUE(s->AnyResultEntered(71));
  EXPECT_FALSE(s->AllResultsEntered(71));  // the complete flag is not set yet
  full->Update_RoomsComplete(held);
  EXPECT_TRUE(s->AllResultsEntered(71));

  SessionOne_kk empty;
  // With no table there is nothing to wait for, so an empty session counts as complete.
  EXPECT_TRUE(empty.AllResultsEntered(11));
}

TEST_F(SessionTest, TeamSessionNeedsBothRoomsComplete) {
  const MatchLock& held = LooseNodeProof();
  GroupOne_kk* group = MakeGroup(53);
  SessionOne_kk* s = AddSession(group, 10);
  TableOne_kk* t = s->AddTable(held, 1, 1, 2, 0, 0, "1", 53);
  EXPECT_TRUE(t->FindHistory_byBoard(1, 0)->Toggle_Contract(held, 'C'));
  t->Update_RoomsComplete(held);
  EXPECT_FALSE(s->AllResultsEntered(53));
  // The match type comes from the caller, so the same half-finished table is complete for a type
  // with one room and incomplete for 53.
  EXPECT_TRUE(s->AllResultsEntered(51 + 8));  // 59 has one room
  EXPECT_TRUE(t->FindHistory_byBoard(1, 1)->Toggle_Contract(held, 'F'));
  t->Update_RoomsComplete(held);
  EXPECT_TRUE(s->AllResultsEntered(53));
}

TEST_F(SessionTest, RoundNamesLiveOnSessionZero) {
  GroupOne_kk* group = MakeGroup(11);
  SessionOne_kk* s30 = AddSession(group, 30);
  SessionOne_kk* s32 = AddSession(group, 32);
  EXPECT_EQ(s32->RoundName_orDefault(Lang_Chinese), "第3轮");
  EXPECT_EQ(s32->RoundName_orDefault(Lang_English), "Round 3");
  const MatchLock held(field_);  // filed in no match
  // The name is set through session 2 but stored on session 0 of round 3, where its sibling
  // sessions read it back.
  s32->SetRoundName(held, "Semi-final");
  EXPECT_EQ(s30->Get_Name(), "Semi-final");
  EXPECT_EQ(s32->Get_Name(), "");
  EXPECT_EQ(s32->RoundName(), "Semi-final");
  EXPECT_EQ(s32->RoundName_orDefault(Lang_English), "Semi-final");
  // Session numbers start at 0, so code 32 is shown to people as Session 3.
  EXPECT_EQ(s32->RoundSessionText(Lang_English), "Semi-final Session 3");

  // Without a session 0 of its round nothing is found or stored.
  SessionOne_kk* s41 = AddSession(group, 41);
  s41->SetRoundName(held, "x");
  EXPECT_EQ(s41->RoundName(), "");
  EXPECT_EQ(s41->Get_Name(), "");
}

TEST_F(SessionTest, PairNamesOfAnEntry) {
  const MatchLock& held = LooseNodeProof();
  SessionOne_kk s;
  TableOne_kk* t1 = s.AddTable(held, 1, 2, 5, 0, 0, "", 11);
  TableOne_kk* t2 = s.AddTable(held, 2, 5, 9, 0, 0, "", 11);
  const std::string names1[4] = {"N1", "E1", "S1", "W1"};
  const std::string names2[4] = {"N2", "E2", "S2", "W2"};
  t1->Set_RoomLineUp(held, names1, 0);
  t2->Set_RoomLineUp(held, names2, 0);
  // Entry 5 sits East-West at table 1 and North-South at table 2. The flag true asks for the
  // North-South seats, which are places 0 and 2 of the line-up, and false for places 1 and 3. An
  // entry without a table gives two empty names.
  EXPECT_EQ(s.PairNames_ofEntry(5, true), std::make_pair(std::string("N2"), std::string("S2")));
  EXPECT_EQ(s.PairNames_ofEntry(5, false), std::make_pair(std::string("E1"), std::string("W1")));
  EXPECT_EQ(s.PairNames_ofEntry(7, false), std::make_pair(std::string(), std::string()));
}
