// The entry list, schedule, match schedule and table direction the online centre publishes,
// built from small hand-made matches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json_record.h"
#include "core/match_types.h"
#include "core/time_value.h"
#include "model/deal_groups.h"
#include "model/upload_records.h"
#include "online/center_header.h"
#include "online/online_commands.h"
#include "online/published_lists.h"
#include "scoring/field_recompute.h"
#include "tests/scoring/score_match.h"
#include "compact_json.h"
#include "tests/model/model_helpers.h"

namespace {

// The builders take the interface language as a plain int; the label tests below pair 0 with the
// Chinese words and 1 with the English ones.
constexpr int kChinese = 0;
constexpr int kEnglish = 1;

// The schedule's header row carries the current time, so its tests need a clock that stands still.
// Because the value is fixed, the expected text can be worked out from a second call.
TimeValue FixedNow() { return 1700000000; }

// Build reads the entries out of the group and ToJson fills the array passed to it. With hide set,
// the entry numbers are sent shifted. The key limits which sessions' penalties count, and -1 sets
// no limit.
Json::Value EntryArray(const GroupOne_kk& group, bool hide, int key) {
  Json::Value array(Json::arrayValue);
  SignupList_Publish::Build(group, hide, key).ToJson(array, true);
  return array;
}

// --- Entry list ---

TEST(PublishedEntryList, TotalsCarryOverAndPenalty) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  // Entry creates an entry the first time its number is asked for, so this call makes entry 1 as
  // well as giving the lock something to hold. The same lock then serves the setters of the other
  // entries.
  const MatchLock held(*m.Entry(1));
  m.Entry(held, 1)->Set_Name(held, "Lions");
  m.Entry(held, 2)->Set_Name(held, "Tigers");
  m.Entry(held, 2)->Set_CarryOver(held, 350);
  m.Entry(held, 3)->Set_Name(held, "Bears");
  m.Entry(held, 3)->Set_Penalty(held, 100);
  const Json::Value array = EntryArray(*m.group, false, -1);
  ASSERT_EQ(array.size(), 3u);
  // Totals, carry-overs and penalties are stored in hundredths. Comparing the whole object also
  // proves that key "4" is left out when an entry has neither carry-over nor penalty.
  EXPECT_EQ(CompactJson(array[0]), R"({"1":1,"2":"Lions","3":"0"})");
  EXPECT_EQ(Json_GetString(array[1], "3"), "3.5");
  // Key "4" is carry-over, slash, penalty. A stored 350 with no penalty reads "3.5/0", while a
  // penalty of 100 with no carry-over leaves the left side empty and reads "/-1". Both amounts
  // also show in the total under "3".
  EXPECT_EQ(Json_GetString(array[1], "4"), "3.5/0");
  EXPECT_EQ(Json_GetString(array[2], "3"), "-1");
  EXPECT_EQ(Json_GetString(array[2], "4"), "/-1");
}

// Fills the optional fields of one entry and compares the whole object, so an extra or missing key
// fails too. 4567 becomes "45.67" and 150 becomes "1.5". Two wins and one loss give "2/0/1", the
// middle count staying 0 because nothing sets it. The rank goes out as a number, not as text, and
// with no members there is no "9".
TEST(PublishedEntryList, CountersQuotientRankAndContacts) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  SignupOne_kk* e = m.Entry(4);
  const MatchLock held(*e);
  e->Set_Name(held, "Lions");
  e->Set_PhoneDigits(held, "1234");
  e->Set_Leader(held, "Lee");
  e->Set_Coach(held, "Kim");
  e->Set_Total(held, 4567);
  e->Set_MatchesWon(held, 2);
  e->Set_MatchesLost(held, 1);
  e->Set_ThirdValue(held, 150);
  e->Set_Rank(held, 3);
  const Json::Value array = EntryArray(*m.group, false, -1);
  EXPECT_EQ(CompactJson(array[0]), R"({"1":4,"2":"Lions","3":"45.67","6":"2/0/1","7":"1.5","8":3,"x":"1234","y":"Lee","z":"Kim"})");
}

// Covers the percent form of the total together with the shifted entry numbers.
TEST(PublishedEntryList, MatchPointsPercentAndHiddenNumbers) {
  ScoreMatch m(MatchType_Mitchell, ScoringMethod_MatchPoints);
  {
    // The braces release the lock before the list is built; the other entry-list tests build while
    // still holding theirs.
    const MatchLock held(m.root);
    m.Entry(held, 12)->Set_Total(held, 5512);
    // No setter is needed here: asking for -3 is enough to create it, and it must appear in the
    // list with a total of "0%".
    m.Entry(held, -3);
  }
  const Json::Value array = EntryArray(*m.group, true, -1);
  ASSERT_EQ(array.size(), 2u);
  // Negative numbers (Mitchell East-West) come first in the entry map.
  EXPECT_EQ(Json_GetInt(array[0], "1"), 29997);
  // Hiding adds 30000 to the number: 12 becomes 30012 and -3 becomes 29997. The sign survives as
  // being above or below 30000, so a pair's two directions stay distinct.
  EXPECT_EQ(Json_GetInt(array[1], "1"), 30012);
  EXPECT_EQ(Json_GetString(array[1], "3"), "55.12%");
  EXPECT_EQ(Json_GetString(array[0], "3"), "0%");
}

// The four entries cover the naming cases: members only, members with a name of their own, members
// with a bracketed second name, and nothing at all. The last one must have no "9" key, not an
// empty one.
TEST(PublishedEntryList, PairNamesAndMembers) {
  ScoreMatch m(MatchType_Mitchell, ScoringMethod_MatchPoints);
  const MatchLock held(*m.Entry(1));
  m.Entry(held, 1)->Set_Members(held, {"A", "B"});
  m.Entry(held, 2)->Set_Members(held, {"A", "B"});
  m.Entry(held, 2)->Set_Name(held, "Name");
  m.Entry(held, 3)->Set_Members(held, {"张三(Zhang San)", "李四"});
  m.Entry(held, 4);
  const Json::Value array = EntryArray(*m.group, false, -1);
  ASSERT_EQ(array.size(), 4u);
  // The centre reads the two members joined by "-", whatever a page joins them with.
  EXPECT_EQ(Json_GetString(array[0], "2"), "A-B");
  EXPECT_EQ(Json_GetString(array[1], "2"), "A-B (Name)");
  // In "9" the members are separated by ";", and each is split at its bracket into name and second
  // name. A member without brackets keeps the comma with nothing after it.
  EXPECT_EQ(Json_GetString(array[2], "9"), "张三,Zhang San;李四,");
  EXPECT_FALSE(array[3].isMember("9"));
}

// An entry that compared no board has no total on the pages ("-") and no rank; the centre still
// reads its total as the number the list fixes ("0%"), never the page's mark ("-%"), and learns
// that it is unranked from the missing rank.
TEST(PublishedEntryList, AnEntryThatComparedNothingSendsItsTotalNotThePagesMark) {
  ScoreMatch m(MatchType_Mitchell, ScoringMethod_MatchPoints);
  const MatchLock held(m.root);
  m.Entry(held, 1)->Set_Members(held, {"Ann", "Cid"});
  m.Entry(held, -1)->Set_Members(held, {"Bob", "Dee"});
  m.Entry(held, 2)->Set_Members(held, {"Eve", "Fay"});
  m.Entry(held, -2)->Set_Members(held, {"Gus", "Hal"});
  // This pair has not played either, but its carry-over must still reach the published total: 350
  // gives "3.5%" in the last check.
  m.Entry(held, -2)->Set_CarryOver(held, 350);
  // Table 1 played board 1, which no other table played; table 2 has not started.
  SessionOne_kk* session = m.Session(held, 1, 0);
  TableOne_kk* played = session->AddTable(held, 1, 1, -1, 0, 0, "1~1", MatchType_Mitchell);
  session->AddTable(held, 2, 2, -2, 0, 0, "2~2", MatchType_Mitchell);
  ASSERT_TRUE(played->FindHistory_byBoard(1, Room_Open)->Set_Result(held, 36, 0, 0, 0));  // 1NT= by North
  // The recalculation has to follow the stored result, since the unranked marks checked next
  // depend on it. Entry 1 has a result with nothing to compare it to and becomes unranked; entry 2
  // has no result at all and does not.
  RecalcFields(held, m.root, 0, 0, nullptr, m.group->Get_GroupId());
  ASSERT_TRUE(m.Entry(1)->Get_Unranked());
  ASSERT_FALSE(m.Entry(2)->Get_Unranked());
  std::string second;
  EXPECT_EQ(m.Entry(1)->Total_Text(For::Page, ScoringMethod_MatchPoints, second, 0).Text(), "-");

  const Json::Value array = EntryArray(*m.group, false, -1);
  ASSERT_EQ(array.size(), 4u);  // -2, -1, 1, 2
  // The missing "8" is how the absent rank shows. Comparing the whole object catches a rank sent
  // as 0 as well as a wrong total.
  EXPECT_EQ(CompactJson(array[1]), R"({"1":-1,"2":"Bob-Dee","3":"0%","9":"Bob,;Dee,"})");
  EXPECT_EQ(CompactJson(array[2]), R"({"1":1,"2":"Ann-Cid","3":"0%","9":"Ann,;Cid,"})");
  // Beside them, an entry that has not played keeps its number too.
  EXPECT_EQ(Json_GetString(array[3], "3"), "0%");
  EXPECT_EQ(Json_GetString(array[0], "3"), "3.5%");
}

// A member is given as "number.name" plus a rate. The tag up to the dot is dropped, the bracketed
// part becomes the second field, and the rate follows as a third field only when it isn't empty.
TEST(PublishedEntryList, MembersTextWithRates) {
  SignupList_Publish::MemberList_publish members;
  members.AddMember(PeerText_Plain("7.张三(Zhang San)"), PeerText_Plain("87.5"));
  members.AddMember(PeerText_Plain("7.李四"), PeerText_Plain(""));
  EXPECT_EQ(members.ToText(), "张三,Zhang San,87.5;李四,");
  SignupList_Publish::MemberList_publish untagged;
  // Without a dot there is no tag to cut at, and the name comes out empty, leaving just the comma
  // between the two name fields. An empty list, by contrast, gives an empty string.
  untagged.AddMember(PeerText_Plain("NoDot"), PeerText_Plain(""));
  EXPECT_EQ(untagged.ToText(), ",");
  EXPECT_EQ(SignupList_Publish::MemberList_publish().ToText(), "");
  // A member stored before names holding the joiners were refused (an older match file): the
  // centre reads it as one member of three parts, its ";" and "," sent as "_".
  SignupList_Publish::MemberList_publish old;
  old.AddMember(PeerText_Plain("7.Cy;Cz(coach, Di#)"), PeerText_Plain("50"));
  old.AddMember(PeerText_Plain("7.Ed"), PeerText_Plain(""));
  // The brackets are still split first, so "Cy;Cz" and "coach, Di#" are cleaned separately. Only
  // the two joiners are replaced; the "#" and the blank stay as they are.
  EXPECT_EQ(old.ToText(), "Cy_Cz,coach_ Di#,50;Ed,");
}

TEST(PublishedEntryList, TeamMembersCarryTheirAppearanceRate) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  const MatchLock held(m.root);
  m.Entry(held, 1)->Set_Name(held, "Lions");
  m.Entry(held, 1)->Set_Members(held, {"Ann", "Bob", "Cat", "Dan", "Eve"});
  m.Entry(held, 2)->Set_Name(held, "Tigers");
  m.Entry(held, 2)->Set_Members(held, {"Gus", "Hal", "Ivy", "Jon"});
  // Entry 1 is home and entry 2 away, on eight boards. No result is stored in this test, so the
  // rates come from the seats, the boards and the room marks alone.
  TableOne_kk* t = m.Session(held, 1, 0)->AddTable(held, 1, 1, 2, 0, 0, "1~8", MatchType_TeamSwiss);
  // Room 0 North, East, South, West; room 1 the same.
  const std::string names[8] = {"1.Ann", "2.Gus", "1.Bob", "2.Hal", "2.Ivy", "1.Cat", "2.Jon", "1.Dan"};
  for (int i = 0; i < 8; ++i) t->Set_PlayerName(held, i, names[i]);
  t->Set_RoomComplete(held, Room_Open, 1);
  t->Set_RoomComplete(held, Room_Closed, 1);
  const Json::Value array = EntryArray(*m.group, false, -1);
  const std::string lions = Json_GetString(array[0], "9");
  EXPECT_EQ(lions.rfind("Ann,,", 0), 0u) << lions;
  // Ann sat for 8 of the 8 boards, hence 100. The empty field between the commas is the second
  // name she doesn't have; it keeps the rate in third place.
  EXPECT_NE(lions.find("Ann,,100"), std::string::npos) << lions;
  EXPECT_NE(lions.find(";Eve,"), std::string::npos) << lions;
  EXPECT_EQ(lions.substr(lions.size() - 5), ";Eve,") << lions;  // never sat: no rate
}

// The example of the members text played out: 张三(Zhang San) sits 7 of the team's 8 boards,
// 李四 none. The seats hold the plain names, as the line-up and the round's name filling
// put them; the published members are tagged with the team's number.
TEST(PublishedEntryList, PlayedTeamMatchPublishesEveryMembersRate) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  const MatchLock held(m.root);
  m.Entry(held, 1)->Set_Name(held, "Bears");
  m.Entry(held, 1)->Set_Members(held, {"张三(Zhang San)", "李四", "Bears-S", "Bears-E", "Bears-W"});
  m.Entry(held, 2)->Set_Name(held, "Lions");
  m.Entry(held, 2)->Set_Members(held, {"Gus", "Hal", "Ivy", "Jon"});
  // Room 0 North, East, South, West; room 1 the same. Bears are home: N-S open, E-W closed.
  const std::string round1[8] = {"张三(Zhang San)", "Gus", "Bears-S", "Hal", "Ivy", "Bears-E", "Jon", "Bears-W"};
  // 张三 is replaced by Bears-S at North, so the one board of this round counts against 张三: 7 of 8
  // is 87.5. Bears-S, Bears-E and Bears-W sit in both rounds and reach 8 of 8. Bears-X is not
  // among the team's members and must not appear in the published list.
  const std::string round2[8] = {"Bears-S", "Gus", "Bears-E", "Hal", "Ivy", "Bears-W", "Jon", "Bears-X"};
  // Holds only a pointer to the seat names, so the arrays must outlive the loop that uses it.
  struct Round {
    int round;
    const char* boards;
    const std::string* names;
  };
  for (const Round& r : {Round{1, "1~7", round1}, Round{2, "8~8", round2}}) {
    TableOne_kk* t = m.Session(held, r.round, 0)->AddTable(held, 1, 1, 2, 0, 0, r.boards, MatchType_TeamSwiss);
    for (int i = 0; i < 8; ++i) t->Set_PlayerName(held, i, r.names[i]);
    t->Set_RoomComplete(held, Room_Open, 1);
    t->Set_RoomComplete(held, Room_Closed, 1);
  }
  const Json::Value array = EntryArray(*m.group, false, -1);
  ASSERT_EQ(array.size(), 2u);
  // The rate is counted over the team's boards, not over boards times rooms: playing in one room
  // throughout gives 100, not 50. The order is that of the member list, not of the seats.
  EXPECT_EQ(CompactJson(array[0]),
            R"({"1":1,"2":"Bears","3":"0","9":"张三,Zhang San,87.5;李四,;Bears-S,,100;Bears-E,,100;Bears-W,,100"})");
  EXPECT_EQ(Json_GetString(array[1], "9"), "Gus,,100;Hal,,100;Ivy,,100;Jon,,100");
}

// With the field setting on, building from either section must give the same three entries. Entry
// 2 is created before entry 1 to show that the order comes from the numbers, not from creation.
TEST(PublishedEntryList, AcrossTheFieldListsEverySectionInFieldOrder) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  // The temporary lock lasts until the end of this statement, so it is released before the next
  // one is taken.
  m.field->Set_AcrossField(MatchLock(*m.field), true);
  GroupOne_kk* b = m.AddGroup(MatchLock(m.root), 2, "B");
  const MatchLock held(*m.Entry(2));
  m.Entry(held, 2)->Set_Name(held, "A2");
  m.Entry(held, 1)->Set_Name(held, "A1");
  m.Entry(held, 1, b)->Set_Name(held, "B1");
  // The casts give both items the same pointer type, which a braced list in a range-for needs.
  for (const GroupOne_kk* given : {static_cast<const GroupOne_kk*>(m.group), static_cast<const GroupOne_kk*>(b)}) {
    const Json::Value array = EntryArray(*given, false, -1);
    ASSERT_EQ(array.size(), 3u);
    EXPECT_EQ(Json_GetString(array[0], "2"), "A1");
    EXPECT_EQ(Json_GetString(array[1], "2"), "A2");
    EXPECT_EQ(Json_GetString(array[2], "2"), "B1");
  }
  // With the setting off, section B publishes only its own entry again.
  m.field->Set_AcrossField(held, false);
  EXPECT_EQ(EntryArray(*b, false, -1).size(), 1u);
}

// These penalties are set on tables, not on the entry, and still show in the entry's "4". Key 11
// takes in round 1 session 1 only: 100 gives "/-1". Key 21 adds round 2 session 1: 100 + 200 = 300
// gives "/-3". Keys 0 and -1 both count everything.
TEST(PublishedEntryList, PenaltiesCountUpToTheKey) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  const MatchLock held(m.root);
  m.Entry(held, 1)->Set_Name(held, "Lions");
  m.Entry(held, 2)->Set_Name(held, "Tigers");
  // The first amount belongs to the first entry of the table and the second to its opponent, so
  // both penalties here fall on entry 1, which is array[0] below.
  m.Session(held, 1, 1)->AddTable(held, 1, 1, 2, 0, 0, "", MatchType_TeamSwiss)->Set_Penalty(held, 100, 0);
  m.Session(held, 2, 1)->AddTable(held, 1, 1, 2, 0, 0, "", MatchType_TeamSwiss)->Set_Penalty(held, 200, 0);
  const struct {
    int key;
    const char* penalty;
  } cases[] = {{11, "/-1"}, {21, "/-3"}, {0, "/-3"}, {-1, "/-3"}};
  for (const auto& c : cases) {
    const Json::Value array = EntryArray(*m.group, false, c.key);
    EXPECT_EQ(Json_GetString(array[0], "4"), c.penalty) << c.key;
  }
}

// --- Schedule ---

class PublishedSchedule : public ::testing::Test {
 protected:
  void SetUp() override { Time_SetNowFunction(&FixedNow); }
  // The clock function is shared by the whole process, so it has to be taken out again or later
  // tests would run with the frozen time. TearDown runs even when an ASSERT has ended the test
  // early.
  void TearDown() override { Time_SetNowFunction(nullptr); }
};

TEST_F(PublishedSchedule, HeaderAndDates) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  TimeValue day1 = 0;
  TimeValue day2 = 0;
  Time_FromFields(day1, 2026, 3, 5, 9, 0, 0);
  Time_FromFields(day2, 2026, 3, 6, 9, 0, 0);
  {
    const MatchLock held(m.root);
    // The last argument is a length in minutes: 180 from 09:00 ends at 12:00, the range checked
    // below. The second time is offset in seconds, 4 * 3600, so round 2 starts at 13:00 on the
    // same day.
    ChangeRoundTimes(held, *m.group, [&](RoundStartEnd_list& times) { times.Add(RSnum_kk(1, 0), "", day1, 180); });
    ChangeRoundTimes(held, *m.group, [&](RoundStartEnd_list& times) { times.Add(RSnum_kk(2, 0), "Final", Time_AddSpan(day1, 4 * 3600), 60); });
    ChangeRoundTimes(held, *m.group, [&](RoundStartEnd_list& times) { times.Add(RSnum_kk(3, 0), "", day2, 60); });
  }
  for (int language : {kChinese, kEnglish}) {
    ScheduleList_Publish rows;
    m.group->RoundTimeList(rows, language);
    const Json::Value array = rows.ToJson();
    // Three round times plus the header row, which comes first.
    ASSERT_EQ(array.size(), 4u);
    // Formatting the expected time with the library's own function keeps the check independent of
    // the machine's time zone.
    const std::string now = Time_ToCompactText(FixedNow());
    EXPECT_EQ(CompactJson(array[0]), "{\"1\":1,\"2\":\"" + now + "\",\"3\":\"" + now + "\",\"6\":\"A\",\"7\":\"" +
                                  (language == kChinese ? "日期" : "Date") + "\",\"8\":\"" +
                                  (language == kChinese ? "时间" : "Time") + "\"}");
    EXPECT_EQ(Json_GetString(array[1], "7"), "2026-03-05");
    EXPECT_EQ(Json_GetString(array[1], "8"), "09:00-12:00");
    // The date is written only on the first row of a day. Round 2 falls on the same day as round 1
    // and has no "7"; round 3 is a day later and has it again.
    EXPECT_FALSE(array[2].isMember("7"));
    EXPECT_EQ(Json_GetString(array[2], "6"), "Final");
    EXPECT_EQ(Json_GetString(array[3], "7"), "2026-03-06");
  }
}

TEST_F(PublishedSchedule, NoRoundTimesGivesTheHeaderOnly) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  ScheduleList_Publish rows;
  m.group->RoundTimeList(rows, kEnglish);
  // The header is added whether or not the group has times, so an empty schedule still has one
  // row.
  EXPECT_EQ(rows.Rows().size(), 1u);
}

// --- Match schedule ---

TEST(PublishedMatchSchedule, TeamTablesAndBye) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  const MatchLock held(*m.Entry(1));
  m.Entry(held, 1)->Set_Name(held, "Lions");
  m.Entry(held, 2)->Set_Name(held, "Tigers");
  m.Entry(held, 7)->Set_Name(held, "Bears");
  SessionOne_kk* s = m.Session(held, 2, 1);
  s->AddTable(held, 1, 1, 2, 0, 0, "", MatchType_TeamSwiss);
  // Entry 0 stands for an empty seat. The table keeps its own row and number in this list, with
  // "bye" in the opponent's place.
  s->AddTable(held, 4, 7, 0, 0, 0, "", MatchType_TeamSwiss);
  const Online_MatchSchedule list = Online_MatchSchedule::Build(*m.group, RSnum_kk(2, 1));
  Json::Value record(Json::objectValue);
  list.ToJson(record);
  // The record holds the rows under "_V" and the title under "1", beside them.
  const Json::Value rows = Json_GetMember(record, "_V");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(CompactJson(rows[0]), R"({"1":1,"3":"1.Lions","4":"2.Tigers"})");
  EXPECT_EQ(CompactJson(rows[1]), R"({"1":4,"3":"7.Bears","4":"bye"})");
  EXPECT_EQ(Json_GetString(record, "1").substr(0, 1), " ");
  // The title is the session's Chinese text with a blank in front, so code comparing titles has to
  // allow for that blank.
  EXPECT_EQ(list.Get_Title(), " " + s->RoundSessionText(kChinese));
  EXPECT_TRUE(record.isMember("3"));
}

// Both individual types must give the four seats as "3" to "6". Only entries 1 to 3 are created,
// so the 9 in the fourth seat matches no entry and reads "bye", just as a 0 does.
TEST(PublishedMatchSchedule, IndividualRowsCarryFourNames) {
  for (int type : {MatchType_IndividualSheet, MatchType_IndividualSwiss}) {
    ScoreMatch m(type, ScoringMethod_MatchPoints);
    const MatchLock held(m.root);
    for (int n = 1; n <= 3; ++n) m.Entry(held, n)->Set_Members(held, {"P" + std::to_string(n)});
    m.Session(held, 1, 0)->AddTable(held, 1, 1, 2, 3, 9, "", type);
    const Online_MatchSchedule list = Online_MatchSchedule::Build(*m.group, RSnum_kk(1, 0));
    Json::Value record(Json::objectValue);
    list.ToJson(record);
    EXPECT_EQ(CompactJson(Json_GetMember(record, "_V")[0]), R"({"1":1,"3":"1.P1","4":"2.P2","5":"3.P3","6":"bye"})")
        << type;
  }
}

// The list is asked for from C, which has no such session. The rows still come from A and B, and
// the title from B, the last section that has the session.
TEST(PublishedMatchSchedule, TitleFromTheLastSectionWithTheSession) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  const MatchLock held(m.root);
  m.field->Set_AcrossField(held, true);
  GroupOne_kk* b = m.AddGroup(held, 2, "B");
  GroupOne_kk* c = m.AddGroup(held, 3, "C");
  m.Session(held, 1, 0)->Set_Name(held, "Open");
  // A table with no entries in its seats still yields a row, so each of the two sections
  // contributes one.
  m.Session(held, 1, 0)->AddTable(held, 1, 0, 0, 0, 0, "", MatchType_TeamSwiss);
  m.Session(held, 1, 0, b)->Set_Name(held, "Second");
  m.Session(held, 1, 0, b)->AddTable(held, 1, 0, 0, 0, 0, "", MatchType_TeamSwiss);
  (void)c;  // without the session: skipped
  for (int language : {kChinese, kEnglish}) {
    (void)language;  // the title is Chinese whatever the interface language
    const Online_MatchSchedule list = Online_MatchSchedule::Build(*c, RSnum_kk(1, 0));
    EXPECT_EQ(list.Get_Title(), " " + m.Session(held, 1, 0, b)->RoundSessionText(kChinese));
    ASSERT_EQ(list.Rows().size(), 2u);
    EXPECT_EQ(list.Rows()[0].Get_SectionName(), "A");
    EXPECT_EQ(list.Rows()[1].Get_SectionName(), "B");
  }
}

// --- Table direction ---

TEST(PublishedTableDirection, Labels) {
  // Seat 0 or 1 is home or away for teams and NS or EW for pairs; for individuals 0 to 3 run
  // North, East, South, West. Individual labels spell out East and West but keep N and S as
  // letters, and in English they drop the word "Table": "3N", "3East". The American whist case
  // gives the bare table number. Table 0 is a bye, whatever the seat.
  const struct {
    int type;
    int table;
    int seat;
    int language;
    const char* label;
  } cases[] = {
      {MatchType_TeamSwiss, 4, 0, kChinese, "4桌-主"},
      {MatchType_TeamKnockout, 4, 1, kEnglish, "4Table-away"},
      {MatchType_Mitchell, 2, 0, kEnglish, "2Table-NS"},
      // The centre's own labels, the same letters in both languages, not a page's 南北/东西.
      {MatchType_PairSwiss, 2, 1, kChinese, "2桌-EW"},
      {MatchType_Mitchell, 2, 0, kChinese, "2桌-NS"},
      {MatchType_PairSwiss, 2, 0, kEnglish, "2Table-NS"},
      {MatchType_IndividualSheet, 3, 0, kChinese, "3桌-N"},
      {MatchType_IndividualSheet, 3, 1, kChinese, "3桌-东"},
      {MatchType_IndividualSheet, 3, 2, kChinese, "3桌-S"},
      {MatchType_IndividualSheet, 3, 3, kChinese, "3桌-西"},
      {MatchType_IndividualSwiss, 3, 0, kEnglish, "3N"},
      {MatchType_IndividualSwiss, 3, 1, kEnglish, "3East"},
      {MatchType_IndividualSwiss, 3, 2, kEnglish, "3S"},
      {MatchType_IndividualSwiss, 3, 3, kEnglish, "3West"},
      {MatchType_TeamAmericanWhist, 5, 0, kChinese, "5"},
      {MatchType_TeamSwiss, 0, 0, kChinese, "轮空"},
      {MatchType_IndividualSheet, 0, 2, kEnglish, "Bye"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Online_TableDirection::DirectionLabel(c.type, c.table, c.seat, c.language), c.label)
        << c.type << " " << c.table << " " << c.seat;
}

// Here the lone entry's direction is just "Bye", without the table number 4 that the match
// schedule keeps. The empty seat gets no row of its own, so two tables give three rows.
TEST(PublishedTableDirection, IncompleteTableIsABye) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  const MatchLock held(*m.Entry(1));
  m.Entry(held, 1)->Set_Name(held, "Lions");
  m.Entry(held, 2)->Set_Name(held, "Tigers");
  m.Entry(held, 7)->Set_Name(held, "Bears");
  SessionOne_kk* s = m.Session(held, 1, 0);
  s->AddTable(held, 1, 1, 2, 0, 0, "", MatchType_TeamSwiss);
  s->AddTable(held, 4, 7, 0, 0, 0, "", MatchType_TeamSwiss);
  const Online_TableDirection list = Online_TableDirection::Build(*m.group, RSnum_kk(1, 0), kEnglish);
  Json::Value record(Json::objectValue);
  list.ToJson(record);
  const Json::Value rows = Json_GetMember(record, "_V");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(CompactJson(rows[0]), R"({"2":1,"3":"1.Lions","4":"1Table-home"})");
  EXPECT_EQ(CompactJson(rows[1]), R"({"2":2,"3":"2.Tigers","4":"1Table-away"})");
  EXPECT_EQ(CompactJson(rows[2]), R"({"2":7,"3":"7.Bears","4":"Bye"})");
}

TEST(PublishedTableDirection, SameNumberInTwoSectionsAcrossTheField) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  m.field->Set_AcrossField(MatchLock(*m.field), true);
  GroupOne_kk* b = m.AddGroup(MatchLock(m.root), 2, "B");
  const MatchLock held(*m.Entry(5));
  m.Entry(held, 5)->Set_Name(held, "Lions");
  m.Entry(held, 6)->Set_Name(held, "Tigers");
  m.Entry(held, 5, b)->Set_Name(held, "Bears");
  m.Entry(held, 6, b)->Set_Name(held, "Wolves");
  // B's table is added first and the sides are swapped between the sections, so the test fails if
  // rows follow creation order or if an entry is looked up by number alone: 5 is away in A but
  // home in B.
  m.Session(held, 1, 0, b)->AddTable(held, 1, 5, 6, 0, 0, "", MatchType_TeamSwiss);
  m.Session(held, 1, 0)->AddTable(held, 1, 6, 5, 0, 0, "", MatchType_TeamSwiss);
  const Online_TableDirection list = Online_TableDirection::Build(*b, RSnum_kk(1, 0), kChinese);
  ASSERT_EQ(list.Rows().size(), 4u);
  EXPECT_EQ(list.Rows()[0].Get_SectionName(), "A");
  EXPECT_EQ(list.Rows()[0].Get_EntryNum(), 5);
  // Across the field the same number occurs in both sections, so the section's name goes in front
  // of it.
  EXPECT_EQ(list.Rows()[0].Get_NameText(), "A 5.Lions");
  EXPECT_EQ(list.Rows()[0].Get_Direction(), "1桌-客");
  EXPECT_EQ(list.Rows()[2].Get_SectionName(), "B");
  EXPECT_EQ(list.Rows()[2].Get_NameText(), "B 5.Bears");
  EXPECT_EQ(list.Rows()[2].Get_Direction(), "1桌-主");
}

TEST(PublishedTableDirection, MitchellEastWestBeforeNorthSouth) {
  ScoreMatch m(MatchType_Mitchell, ScoringMethod_MatchPoints);
  const MatchLock held(m.root);
  // The number's minus sign becomes part of the made-up name: entry -2 has the member "N-2". In
  // "EW2.N-2-M" below, only the second hyphen is the joiner.
  for (int n : {1, 2, -1, -2}) m.Entry(held, n)->Set_Members(held, {"N" + std::to_string(n), "M"});
  SessionOne_kk* s = m.Session(held, 1, 0);
  s->AddTable(held, 1, 1, -1, 0, 0, "", MatchType_Mitchell);
  s->AddTable(held, 2, 2, -2, 0, 0, "", MatchType_Mitchell);
  const Online_TableDirection list = Online_TableDirection::Build(*m.group, RSnum_kk(1, 0), kEnglish);
  std::vector<int> order;
  for (const auto& row : list.Rows()) order.push_back(row.Get_EntryNum());
  // Rows are in ascending entry number, not table order, so the East-West pair of table 2 comes
  // first.
  EXPECT_EQ(order, (std::vector<int>{-2, -1, 1, 2}));
  EXPECT_EQ(list.Rows()[0].Get_Direction(), "2Table-EW");
  EXPECT_EQ(list.Rows()[2].Get_Direction(), "1Table-NS");
  // A Chinese interface changes the labels' table word only; the names are the centre's in
  // every language: the side in letters, the members joined by "-".
  const Online_TableDirection chinese = Online_TableDirection::Build(*m.group, RSnum_kk(1, 0), kChinese);
  ASSERT_EQ(chinese.Rows().size(), 4u);
  // The side letters replace the sign in front of the number: -2 is shown as EW2 and 1 as NS1.
  EXPECT_EQ(chinese.Rows()[0].Get_NameText(), "EW2.N-2-M");
  EXPECT_EQ(chinese.Rows()[0].Get_Direction(), "2桌-EW");
  EXPECT_EQ(chinese.Rows()[2].Get_NameText(), "NS1.N1-M");
  EXPECT_EQ(chinese.Rows()[2].Get_Direction(), "1桌-NS");
  const Online_MatchSchedule schedule = Online_MatchSchedule::Build(*m.group, RSnum_kk(1, 0));
  Json::Value record(Json::objectValue);
  schedule.ToJson(record);
  EXPECT_EQ(CompactJson(Json_GetMember(record, "_V")[0]), R"({"1":1,"3":"NS1.N1-M","4":"EW1.N-1-M"})");
}

// The centre's schedule and direction titles end with the session's times as its record reads
// them: " (date start-end)", a session without a time too.
TEST(PublishedTableDirection, TitlesCarryTheSessionsTimesAlways) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  const MatchLock held(m.root);
  SessionOne_kk* s = m.Session(held, 1, 0);
  s->AddTable(held, 1, 1, 2, 0, 0, "", MatchType_TeamSwiss);
  TimeValue start = 0, end = 0;
  s->Get_StartTime(start);
  s->Get_EndTime(end);
  ASSERT_FALSE(Time_IsSet(start));  // no time given: the not-set time, "2000-01-01 00:00"
  // Both messages go through the same builder as a real upload would, with an empty account, and
  // the title is read from the message's payload.
  for (const int id : {kCenterMsg_MatchSchedule, kCenterMsg_TableDirection}) {
    CommMsg_base msg;
    ASSERT_TRUE(OnlineMsg_BuildSessionList(msg, id, *m.group, RSnum_kk(1, 0), CenterAccount{}, kEnglish));
    const std::string title = Json_GetString(Json_GetMember(msg, kCenterKey_Payload), "1");
    // The end is given as a time only; the date appears once, with the start.
    EXPECT_TRUE(title.ends_with(" (2000-01-01 00:00-00:00)")) << title;
  }
}

// One method serves both directions: true writes the row into the object and false reads it back.
// The negative number has to survive, because its sign tells East-West from North-South.
TEST(PublishedTableDirection, RowsReadBack) {
  Online_TableDirection::TableDirection_one row;
  row.Set_SectionName(PeerText_Plain("A"));
  row.Set_EntryNum(-3);
  row.Set_NameText(PeerText_Plain("A EW3.X-Y"));
  row.Set_Direction(PeerText_Plain("2Table-EW"));
  Json::Value object(Json::objectValue);
  row.JsonIO(object, true);
  Online_TableDirection::TableDirection_one back;
  back.JsonIO(object, false);
  EXPECT_EQ(back.Get_EntryNum(), -3);
  EXPECT_EQ(back.Get_NameText(), "A EW3.X-Y");
  EXPECT_EQ(back.Get_Direction(), "2Table-EW");
}

}  // namespace
