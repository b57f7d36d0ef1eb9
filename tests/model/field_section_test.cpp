/*
 * Checks fields and their sections as stored records and as live objects. JsonIO with false reads
 * a record and with true writes one, returning an empty text on success; the round-trip tests
 * write an object, read it into a new one and write that again to compare the texts. The other
 * tests cover how ids are given out, how sections are found, moved and removed, which deal list a
 * section uses, and which entries a new section starts with.
 */
#include <gtest/gtest.h>

#include "core/bridge_codes.h"
#include "core/json_record.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model_helpers.h"

// Every setting gets a value other than its default, so one that is not stored or not read back
// shows up as a difference.
TEST(Field, EverySettingRoundTrips) {
  // The setters demand a lock as proof of access; the objects in these tests mostly stand alone,
  // outside a match file, so this shared one is passed.
  const MatchLock& held = LooseNodeProof();
  FieldOne_kk field;
  field.Set_FieldId(held, 3);
  field.Set_FieldName(held, "Open Teams");
  field.Set_MatchType(held, 51);
  field.Set_ScoringMethod(held, 34);
  field.Set_PointsScale(held, "2=5~1000;1=4.99~-4.99;0=-5~-1000");
  field.Set_AcrossField(held, true);
  field.Set_VulSetting(held, 2);
  field.Set_ByeScore(held, 1250);
  field.Set_ByeImpScore(held, 300);
  field.Set_TieBreakByQuotients(held, true);
  Json::Value v = WrittenRecord(held, field);
  // The whole text is compared, so the keys and the way values are written are fixed here: flags
  // are stored as the number 1, not as true. Changing a key would leave existing files unreadable
  // for that setting.
  EXPECT_EQ(Json_ToText(v),
            "{\"1\":\"Open Teams\",\"2\":3,\"3\":51,\"4\":34,\"5\":1,\"6\":\"2=5~1000;1=4.99~-4.99;0=-5~-1000\","
            "\"7\":2,\"8\":1250,\"9\":300,\"k\":1}\n");

  FieldOne_kk back;
  EXPECT_EQ(back.JsonIO(held, v, false), "");
  EXPECT_EQ(back.Get_FieldId(), 3);
  EXPECT_EQ(back.Get_FieldName(), "Open Teams");
  EXPECT_EQ(back.Get_MatchType(), 51);
  EXPECT_EQ(back.Get_ScoringMethod(), 34);
  EXPECT_EQ(back.Get_PointsScale(), "2=5~1000;1=4.99~-4.99;0=-5~-1000");
  EXPECT_TRUE(back.Get_AcrossField());
  EXPECT_EQ(back.Get_VulSetting(), 2);
  EXPECT_EQ(back.Get_ByeScore(), 1250);
  EXPECT_EQ(back.Get_ByeImpScore(), 300);
  EXPECT_TRUE(back.Get_TieBreakByQuotients());
  // Writing the copy again catches a setting that the getters above do not cover.
  EXPECT_EQ(WrittenText(held, back), Json_ToText(v));
}

// A missing id is filled from a counter shared by the whole process. Tests run earlier may have
// moved it on, so the expectations are relative to the first id given and not to 1.
TEST(Field, IdsForRecordsWithoutOne) {
  const MatchLock& held = LooseNodeProof();
  Json::Value root;
  ASSERT_TRUE(Json_FromText(R"({"1":"0.12","_o":[{"1":"a"},{"1":"b","2":9},{"1":"c"},{"1":"d"}]})", root));
  const Json::Value again = root;  // reading takes the child records out of the record
  MatchFile_kk match;
  EXPECT_EQ(match.JsonIO(MatchLock::ForUnshared(match), root, false), "");
  const int first = match.Fields()[0]->Get_FieldId();
  EXPECT_GE(first, 1);
  // An id found in the record is kept and uses up no number: the next field without one gets first
  // + 1, not first + 2.
  EXPECT_EQ(match.Fields()[1]->Get_FieldId(), 9);
  EXPECT_EQ(match.Fields()[2]->Get_FieldId(), first + 1);
  EXPECT_EQ(match.Fields()[3]->Get_FieldId(), first + 2);
  // The counter is never reset: a later file goes on from it.
  MatchFile_kk other;
  root = again;
  EXPECT_EQ(other.JsonIO(MatchLock::ForUnshared(other), root, false), "");
  EXPECT_EQ(other.Fields()[0]->Get_FieldId(), first + 3);

  // Sections without an id (or below 1) take the section counter.
  Json::Value field;
  // Section B has -4, which is replaced as if it were missing, while the 6 of section C is kept.
  ASSERT_TRUE(Json_FromText(R"({"2":1,"_o":[{"0":"A"},{"0":"B","1":-4},{"0":"C","1":6}]})", field));
  FieldOne_kk f;
  EXPECT_EQ(f.JsonIO(held, field, false), "");
  const int g = f.Groups()[0]->Get_GroupId();
  EXPECT_GE(g, 1);
  EXPECT_EQ(f.Groups()[1]->Get_GroupId(), g + 1);
  EXPECT_EQ(f.Groups()[2]->Get_GroupId(), 6);
  // Sections read from a record must point back to the field that now holds them, as those made by
  // AddGroup do.
  for (const auto& group : f.Groups()) EXPECT_EQ(group->Father(), &f);
}

// Names are unique without regard to case, and the lookup by name ignores case too, but
// Entries_ofGroups does not. The three must not be swapped for one another.
TEST(Field, SectionListOperations) {
  const MatchLock& held = LooseNodeProof();
  FieldOne_kk field;
  // An empty field still answers 1, not 0.
  EXPECT_EQ(field.MaxGroupNameLen(), 1);
  GroupOne_kk* a = field.AddGroup(held, 1, "A", "", "", "");
  GroupOne_kk* open = field.AddGroup(held, 2, "Open", "", "", "");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(field.AddGroup(held, 3, "open", "", "", ""), nullptr);  // same name in another case
  EXPECT_EQ(field.GroupCount(), 2);
  EXPECT_EQ(field.MaxGroupNameLen(), 5);
  EXPECT_EQ(field.FindGroup_byName("OPEN"), open);
  EXPECT_EQ(field.FindGroup_byId(1), a);
  EXPECT_EQ(field.GroupList(), (std::vector<std::pair<int, std::string>>{{1, "A"}, {2, "Open"}}));
  EXPECT_EQ(a->Father(), &field);

  // Entry 2 is added before entry 1, yet the list below reads 1, 2, 7: sections in their order,
  // and the entries of each by number. An empty name selects all sections.
  a->SignupList(held).AddEntry(held, 2);
  a->SignupList(held).AddEntry(held, 1);
  open->SignupList(held).AddEntry(held, 7);
  std::vector<int> numbers;
  for (SignupOne_kk* e : field.Entries_ofGroups("")) numbers.push_back(e->Get_EntryNum());
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 7}));
  EXPECT_EQ(field.Entries_ofGroups("Open").size(), 1u);
  EXPECT_EQ(field.Entries_ofGroups("open").size(), 0u);  // byte for byte

  EXPECT_EQ(field.GroupCount(), 2);
  // Removal hands the section over to the caller. Keeping it in taken leaves the pointer a valid
  // for the second attempt, which finds nothing to remove and returns null.
  std::unique_ptr<GroupOne_kk> taken = field.RemoveGroup(held, a);
  EXPECT_EQ(taken.get(), a);
  EXPECT_EQ(field.GroupCount(), 1);
  EXPECT_EQ(field.RemoveGroup(held, a), nullptr);
  (void)field.RemoveGroup(held, open);
  EXPECT_EQ(field.GroupCount(), 0);
}

// The chosen section is taken out and put first while the rest keep their order: C moves ABCD to
// CABD, where a plain swap would give CBAD.
TEST(Field, MoveToFrontKeepsTheOtherSectionsInOrder) {
  const MatchLock& held = LooseNodeProof();
  FieldOne_kk field;
  // The id comes from the letter, so A to D get 1 to 4.
  for (const char* name : {"A", "B", "C", "D"}) field.AddGroup(held, name[0] - 'A' + 1, name, "", "", "");
  const auto names = [&field] {
    std::string text;
    for (const auto& [id, name] : field.GroupList()) text += name;
    return text;
  };
  ASSERT_TRUE(field.MoveGroup_toFront(held, field.FindGroup_byName("C")));
  EXPECT_EQ(names(), "CABD");
  GroupOne_kk* d = field.FindGroup_byName("D");
  ASSERT_TRUE(field.MoveGroup_toFront(held, d));
  EXPECT_EQ(names(), "DCAB");
  // The move must leave the section's link to its field intact.
  EXPECT_EQ(d->Father(), &field);
  ASSERT_TRUE(field.MoveGroup_toFront(held, d));  // already first
  EXPECT_EQ(names(), "DCAB");

  FieldOne_kk other;
  // A section of another field is refused, and so is null; neither list may change.
  GroupOne_kk* stranger = other.AddGroup(held, 9, "Z", "", "", "");
  EXPECT_FALSE(field.MoveGroup_toFront(held, stranger));
  EXPECT_FALSE(field.MoveGroup_toFront(held, nullptr));
  EXPECT_EQ(names(), "DCAB");
  EXPECT_EQ(other.GroupCount(), 1);
}

// Each item reads points=bound~bound, with the bounds in either order, and 999 reports that no
// item matched. Callers must test for 999 before using the result as points.
TEST(Field, PointsScaleLookup) {
  const std::string pct = "2=100~55;1.5=54.99~51;1=50.99~49;0.5=48.99~45.01;0=45~0";
  EXPECT_DOUBLE_EQ(SectionPointsScale_Lookup(55, pct), 2);
  // This value lies in the gap between 54.99 and 55 and must still earn points, not fall through
  // to 999.
  EXPECT_DOUBLE_EQ(SectionPointsScale_Lookup(54.995, pct), 2);
  EXPECT_DOUBLE_EQ(SectionPointsScale_Lookup(52, pct), 1.5);
  EXPECT_DOUBLE_EQ(SectionPointsScale_Lookup(50, pct), 1);
  EXPECT_DOUBLE_EQ(SectionPointsScale_Lookup(45, pct), 0);
  EXPECT_DOUBLE_EQ(SectionPointsScale_Lookup(100.5, pct), 999);
  // The second item covers 15 to 30 although written backwards, so 17 fits both items and their
  // order in the text decides.
  EXPECT_DOUBLE_EQ(SectionPointsScale_Lookup(17, "1=10~20;2=30~15"), 1);  // first item wins
  // The scale also works for differences below zero: -3 lies between -4.99 and 4.99.
  EXPECT_DOUBLE_EQ(SectionPointsScale_Lookup(-3, "2=5~1000;1=4.99~-4.99;0=-5~-1000"), 1);
  EXPECT_DOUBLE_EQ(SectionPointsScale_Lookup(3, ""), 999);
  EXPECT_DOUBLE_EQ(SectionPointsScale_Lookup(30, "2=55"), 2);  // a missing bound reads 0
  EXPECT_DOUBLE_EQ(SectionPointsScale_Lookup(0, "x"), 0);
}

// The lists are compared by address, so the test shows which object is chosen, not merely one with
// equal content.
TEST(Field, DealListForSection) {
  const MatchLock& held = LooseNodeProof();
  FieldOne_kk field;
  GroupOne_kk* a = field.AddGroup(held, 1, "A", "", "", "");
  ChangeDealGroups(held, field, [&](DealGroupMap& groups) { groups[0].Add(1, "", ""); });
  ChangeDealGroups(held, field, [&](DealGroupMap& groups) { groups[21].Add(2, "", ""); });
  ChangeDealGroups(held, *a, [&](DealGroupMap& groups) { groups[0].Add(3, "", ""); });

  field.Set_MatchType(held, 15);  // fixed movement: key 0 whatever the round
  EXPECT_EQ(field.DealList_forGroup(1, 21), &a->DealGroups().at(0));
  // There is no section 9, so the field's own list is used.
  EXPECT_EQ(field.DealList_forGroup(9, 21), &field.DealGroups().at(0));
  field.Set_MatchType(held, 51);  // round by round: the code, falling back to the field's list
  EXPECT_EQ(field.DealList_forGroup(1, 21), &field.DealGroups().at(21));
  // Neither the section nor the field has key 31. The result is null; the list under key 0 does
  // not step in.
  EXPECT_EQ(field.DealList_forGroup(1, 31), nullptr);
  // Merely naming the key creates an empty list, and that is enough to hide the field's list for
  // round code 21.
  ChangeDealGroups(held, *a, [&](DealGroupMap& groups) { groups[21]; });
  EXPECT_EQ(field.DealList_forGroup(1, 21), &a->DealGroups().at(21));
}

// The title is built from parts that appear only when they apply: match type and scoring method,
// then scoring across the field, then the game type.
TEST(Field, GameTypeTitleAndPauseTexts) {
  const MatchLock& held = LooseNodeProof();
  FieldOne_kk field;
  field.Set_MatchType(held, 15);
  field.Set_ScoringMethod(held, 2);
  EXPECT_EQ(field.GameType(), 0);
  const std::string base = MatchType_Name(15, Lang_English) + " / " + ScoringMethod_Name(2, Lang_English);
  EXPECT_EQ(field.TitleText(Lang_English), base);
  field.Set_AcrossField(held, true);
  EXPECT_EQ(field.TitleText(Lang_English), base + "/Scoring Across The Field(cn:全场计分)");
  // Method 9 alone turns the game type from 0 to 7, which adds its name at the end of the title;
  // game type 0 added nothing.
  field.Set_ScoringMethod(held, 9);
  EXPECT_EQ(field.GameType(), 7);
  EXPECT_EQ(field.TitleText(Lang_Chinese),
            MatchType_Name(15, Lang_Chinese) + " / " + ScoringMethod_Name(9, Lang_Chinese) + " / 全场计分 / " +
                GameType_Name(7, Lang_Chinese));
  field.Set_ScoringMethod(held, 2);
  field.Set_AcrossField(held, false);
  // With the method back at 2 and across-field scoring off, the setting 1 is what brings the name
  // of game type 1 into the title.
  field.Set_VulSetting(held, 1);
  EXPECT_EQ(field.TitleText(Lang_English), base + " / " + GameType_Name(1, Lang_English));

  EXPECT_EQ(field.PauseTexts(Lang_English, false, false), (std::pair<std::string, std::string>{"", ""}));
  EXPECT_EQ(field.PauseTexts(Lang_English, true, true),
            (std::pair<std::string, std::string>{"Pause WIFI recorder(cn:暂停wifi录分器)",
                                                 "Pause self printing(cn:暂停自助打印)"}));
  // This text has WIFI in capitals, while the one in the pair above has it in small letters, so
  // they are two separate texts.
  EXPECT_EQ(Text_PauseRecorder(Lang_Chinese), "暂停WIFI录分器");
}

// Settings still at their defaults are left out of the record, which keeps it down to two keys.
// The setter for the start rank ignores values out of range and keeps the old one: 1 and 300 leave
// it at 0, 256 is accepted.
TEST(Section, NewSectionWritesOnlyIdNameAndSettings) {
  GroupOne_kk group;
  const MatchLock held(group);
  EXPECT_EQ(group.Get_RealtimePolicy(), -1);
  // The signup list exists from construction and already knows its section.
  EXPECT_EQ(group.SignupList().Father(), &group);
  group.Set_GroupId(held, 1);
  group.Set_GroupName(held, "A");
  Json::Value v = WrittenRecord(LooseNodeProof(), group);
  EXPECT_EQ(Json_ToText(v), "{\"0\":\"A\",\"1\":1}\n");
  group.Set_StartRank(held, 1);
  EXPECT_EQ(group.Get_StartRank(), 0);
  group.Set_StartRank(held, 300);
  EXPECT_EQ(group.Get_StartRank(), 0);
  group.Set_StartRank(held, 256);
  EXPECT_EQ(group.Get_StartRank(), 256);
}

// Fills the stored settings and child lists, checks the keys written, then reads the record into a
// new section and compares both the values and the rewritten text.
TEST(Section, EverySettingRoundTrips) {
  const MatchLock& held = LooseNodeProof();
  GroupOne_kk group;
  group.Set_GroupId(held, 5);
  group.Set_GroupName(held, "B");
  group.Set_OnlineId(held, 77);
  group.Set_PauseRecorders(held, true);
  group.Set_PauseSelfPrint(held, true);
  group.Set_PrintStartRound(held, 3);
  group.Set_ShowHCP(held, true);
  group.Set_InputMode(held, InputMode_FourPadsBiddingPlay);
  group.Set_StartTableNum(held, 11);
  group.Set_StartRank(held, 5);
  group.Set_RepeatVSRound(held, 4);
  group.Set_AvoidanceText(held, "11,13;17,18,19");
  group.Set_SignupNumText(held, "1~8");
  group.Set_BoardGroupText(held, "1-4");
  group.Set_MovementText(held, "1,2;3,4");
  group.Set_LiveTables(held, {5, 1, 12});
  // Stored under "33" as the text "2=3", as checked below.
  ChangeRecorderMap(held, group, [&](RecorderNumberMap& map) { RecorderNumberMap_Set(map, 3, 2, -1); });
  group.SignupList(held).AddEntry(held, 4);
  ChangeDealGroups(held, group, [&](DealGroupMap& groups) { groups[0].Add(1, "", ""); });
  TimeValue t;
  Time_FromFields(t, 2024, 3, 5, 9, 0, 0);
  ChangeRoundTimes(held, group, [&](RoundStartEnd_list& times) { times.Add(RSnum_kk(1, 0), "R1", t, 90); });
  FileNewSession(held, group, RSnum_kk(2, 1));
  // Run-time values are never stored.
  group.Set_RealtimePolicy(held, 2);
  // Both run-time values are set before writing, so the key count would show if either reached the
  // record.
  group.Set_AllRoundsStarted(held, true);

  Json::Value v = WrittenRecord(held, group);
  for (const char* key : {"0", "1", "2", "4", "5", "X", "21", "x", "6", "61", "11", "c", "7", "8", "9", "L", "33",
                          "a", "f", "e", "_o"})
    EXPECT_TRUE(v.isMember(key)) << key;
  // Together with the list of keys this is an exact check: a new stored setting fails here until
  // its key is added above and the count raised.
  EXPECT_EQ(v.size(), 21u);
  EXPECT_EQ(v["33"].asString(), "2=3");
  EXPECT_EQ(v["L"].asString(), "5,1,12");  // in the order chosen
  EXPECT_EQ(v["x"].asInt(), 5);

  GroupOne_kk back;
  Json::Value read = v;  // reading takes the lists out of the record
  EXPECT_EQ(back.JsonIO(held, read, false), "");
  EXPECT_EQ(back.Get_GroupId(), 5);
  EXPECT_EQ(back.Get_GroupName(), "B");
  EXPECT_EQ(back.Get_OnlineId(), 77);
  EXPECT_TRUE(back.Get_PauseRecorders());
  EXPECT_TRUE(back.Get_PauseSelfPrint());
  EXPECT_EQ(back.Get_PrintStartRound(), 3);
  EXPECT_TRUE(back.Get_ShowHCP());
  // The number behind InputMode_FourPadsBiddingPlay is what a file holds, so renumbering the
  // constants would change the meaning of saved matches.
  EXPECT_EQ(back.Get_InputMode(), 5);
  EXPECT_EQ(back.Get_StartTableNum(), 11);
  EXPECT_EQ(back.Get_StartRank(), 5);
  EXPECT_EQ(back.Get_RepeatVSRound(), 4);
  EXPECT_EQ(back.Get_AvoidanceText(), "11,13;17,18,19");
  EXPECT_EQ(back.Get_SignupNumText(), "1~8");
  EXPECT_EQ(back.Get_BoardGroupText(), "1-4");
  EXPECT_EQ(back.Get_MovementText(), "1,2;3,4");
  EXPECT_EQ(back.Get_LiveTables(), (std::vector<int>{5, 1, 12}));
  EXPECT_EQ(back.RecorderMap(), group.RecorderMap());
  EXPECT_NE(back.SignupList().FindEntry(4), nullptr);
  EXPECT_EQ(back.DealGroups().size(), 1u);
  EXPECT_EQ(back.RoundTimes().Get(RSnum_kk(1, 0)), group.RoundTimes().Get(RSnum_kk(1, 0)));
  // The session must be found before its parent is read on the next line, so a missing one stops
  // the test here.
  ASSERT_NE(back.FindSession(RSnum_kk(2, 1)), nullptr);
  EXPECT_EQ(back.FindSession(RSnum_kk(2, 1))->Father(), &back);
  // The new section shows the defaults, not the 2 and true set on the one that was written.
  EXPECT_EQ(back.Get_RealtimePolicy(), -1);
  EXPECT_FALSE(back.Get_AllRoundsStarted());
  Json::Value again = WrittenRecord(held, back);
  EXPECT_EQ(Json_ToText(again), Json_ToText(v));
}

// A bad list of broadcast tables must not cost the section: each record loads without an error and
// keeps its name, and just the usable table numbers survive.
TEST(Section, BroadcastTablesOfOlderOrDamagedRecords) {
  const MatchLock& held = LooseNodeProof();
  struct Case {
    const char* record;
    std::vector<int> tables;
  };
  const Case cases[] = {
      {R"({"1":2,"0":"B"})", {}},                   // written before the tables were kept
      {R"({"1":2,"0":"B","L":7})", {}},             // not a text
      {R"({"1":2,"0":"B","L":"3,0,-2,3,x"})", {3}},  // repeats and non-tables dropped
      {R"({"1":2,"0":"B","L":"1~99999999"})", {}},  // beyond the reader's bound
  };
  for (const Case& c : cases) {
    Json::Value record;
    ASSERT_TRUE(Json_FromText(c.record, record)) << c.record;
    GroupOne_kk group;
    EXPECT_EQ(group.JsonIO(held, record, false), "") << c.record;
    EXPECT_EQ(group.Get_GroupName(), "B") << c.record;
    EXPECT_EQ(group.Get_LiveTables(), c.tables) << c.record;
  }
}

// Sessions are keyed by round code, so the third record, with code 10 again, replaces the first
// and two sessions remain.
TEST(Section, LaterSessionWithTheSameKeyWins) {
  const MatchLock& held = LooseNodeProof();
  Json::Value v;
  ASSERT_TRUE(Json_FromText(R"({"_o":[{"1":10,"3":"first"},{"1":20},{"1":10,"3":"second"}]})", v));
  GroupOne_kk group;
  EXPECT_EQ(group.JsonIO(held, v, false), "");
  EXPECT_EQ(group.Sessions().size(), 2u);
  Json::Value out;
  // The session is written out to read key "3" from its record.
  EXPECT_EQ(group.FindSession(RSnum_kk(1, 0))->JsonIO(held, out, true), "");
  EXPECT_EQ(out["3"].asString(), "second");
  group.DeleteSession(held, RSnum_kk(1, 0));
  // Deleting a session that does not exist does nothing; the one with code 20 is still there.
  group.DeleteSession(held, RSnum_kk(5, 0));
  EXPECT_EQ(group.Sessions().size(), 1u);
  group.ClearSessions(held);
  EXPECT_TRUE(group.Sessions().empty());
}

// The entries come from one of the two texts. The movement text names 1 to 4 and is used alone,
// otherwise "1~9" would have produced nine entries. The entry-number text is stored as given, even
// when it repeats itself.
TEST(Field, NewSectionGetsItsEntries) {
  const MatchLock& held = LooseNodeProof();
  auto numbers_of = [](const GroupOne_kk* group) {
    std::vector<SignupOne_kk*> list;
    group->SignupList().Entries_toVector(list, true);
    std::vector<int> numbers;
    for (const SignupOne_kk* e : list) numbers.push_back(e->Get_EntryNum());
    // Sorted so that the test depends on which entries exist and not on the order in which the
    // list returns them.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
  };
  FieldOne_kk field;
  // Both lists of the entry-number text, each number once.
  GroupOne_kk* a = field.AddGroup(held, 1, "A", "1~3;1~3", "", "");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(numbers_of(a), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(a->Get_SignupNumText(), "1~3;1~3");
  // A movement text wins over the entry-number text.
  GroupOne_kk* b = field.AddGroup(held, 2, "B", "1~9", "", "1:2;3:4\r\n1:4;3:2");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(numbers_of(b), (std::vector<int>{1, 2, 3, 4}));
}
