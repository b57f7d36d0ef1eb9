// The recorder-number index, its duplicate report, the recorder check, the count of
// recorders needed and the table's description text.
#include <gtest/gtest.h>

#include "core/match_types.h"
#include "devices/handler/device_handler.h"
#include "devices/handler/recorder_index.h"
#include "handler_match.h"
#include "recording_host.h"
#include "tests/model/model_helpers.h"

namespace {

// Builds the map from recorder number to section id and checks what happens when two sections
// claim one number. The section met last takes the entry and is the one named in the report; a
// paused section takes no part.
TEST(RecorderIndex, ADuplicateNamesTheLaterSectionWhichWinsAndIsGivenAsANotice) {
  RecordingHost host;
  FieldOne_kk* field = AddTestField(host.match, MatchType_Mitchell);
  GroupOne_kk* a = AddTestSection(*field, 1, "A", 8);
  GroupOne_kk* b = AddTestSection(*field, 2, "B", 8);
  GroupOne_kk* paused = AddTestSection(*field, 3, "P", 8);
  {
    // This lock ends with the block, before the rebuild. The host tries the match mutex when a
    // notice arrives, so a lock still held here would turn mutex_free false.
    const MatchLock held(host.match);
    ChangeRecorderMap(held, *a, [&](RecorderNumberMap& map) { RecorderNumberMap_Set(map, 7, 7, Seat_None); });
    ChangeRecorderMap(held, *a, [&](RecorderNumberMap& map) { RecorderNumberMap_Set(map, 8, 8, Seat_None); });
    ChangeRecorderMap(held, *b, [&](RecorderNumberMap& map) { RecorderNumberMap_Set(map, 7, 1, Seat_None); });
    ChangeRecorderMap(held, *paused, [&](RecorderNumberMap& map) { RecorderNumberMap_Set(map, 8, 1, Seat_None); });  // paused: no duplicate
    paused->Set_PauseRecorders(held, true);
  }
  WndField_DeviceHandler handler(host);
  const std::string report = handler.Rebuild_RecNumIndex();
  EXPECT_EQ(report, "Recorder number 7 is used twice (section B)[cn:录分器编号重复]");  // never "(B:7)"
  ASSERT_EQ(host.Notices().size(), 1u);
  EXPECT_EQ(host.Notices()[0].text, report);
  EXPECT_TRUE(host.Notices()[0].mutex_free);
  // Number 7 is claimed by sections 1 and 2, so 2 stays. Number 8 is claimed by section 1 and by
  // paused section 3, so it still leads to 1.
  EXPECT_EQ(handler.RecNumIndex().number_index, (std::map<int, int>{{7, 2}, {8, 1}}));

  // Language 0 is Chinese. The rebuilds below share one handler and host, so the notice count
  // carries over from the first part.
  host.language = 0;
  {
    const MatchLock held(host.match);
    ChangeRecorderMap(held, *b, [&](RecorderNumberMap& map) { map.clear(); });
  }
  EXPECT_EQ(handler.Rebuild_RecNumIndex(), "");
  // Still the one notice from the first rebuild: an empty report is not shown to the user.
  EXPECT_EQ(host.Notices().size(), 1u);
  {
    const MatchLock held(host.match);
    ChangeRecorderMap(held, *b, [&](RecorderNumberMap& map) { RecorderNumberMap_Set(map, 8, 2, Seat_None); });
  }
  EXPECT_EQ(handler.Rebuild_RecNumIndex(), "录分器编号 8 重复 (B)");
}

// Counts one recorder for a complete table of a pairs section and two for a team table, which is
// played in two rooms, looking at the last session of the section.
TEST(RecorderIndex, TheCountReportsCompleteTablesOfLastSessionsTwiceForTeams) {
  MatchFile_kk match;
  GroupOne_kk* teams = AddTestSection(*AddTestField(match, MatchType_TeamSwiss), 1, "T", 8, {10, 20});
  // Round 1 gets a ninth table while round 2 stays the last session. If earlier sessions counted,
  // the section would need 18 recorders and not 16.
  teams->FindSession(RSnum_kk(1, 0))
      ->AddTable(MatchLock(*teams), 9, 17, 18, 0, 0, "1~2", MatchType_TeamSwiss);  // earlier session
  // The 8 complete tables of round 2 times two rooms give 16.
  EXPECT_EQ(WndField_RecorderCount_Report(match, Lang_English),
            std::make_pair(16, std::string("T: 16\r\n ----- Total: 16 -----")));
  // "Sum" stood in the Chinese report too.
  EXPECT_EQ(WndField_RecorderCount_Report(match, Lang_Chinese).second, "T: 16\r\n ----- 合计: 16 -----");

  FieldOne_kk* pairs = AddTestField(match, MatchType_Mitchell, 2);
  GroupOne_kk* p = AddTestSection(*pairs, 2, "P", 3);
  // Table 4 has a pair on one side and 0 on the other, so it is not complete and P stays at 3
  // recorders.
  p->FindSession(RSnum_kk(1, 0))->AddTable(MatchLock(*p), 4, 7, 0, 0, 0, "1~2", MatchType_Mitchell);  // a bye table
  {
    GroupOne_kk* q = AddTestSection(*pairs, 3, "Q", 5);
    const MatchLock held(match);
    // Pausing takes Q's five tables out of both the lines and the total, which is 16 + 3 = 19 and
    // would otherwise be 24.
    q->Set_PauseRecorders(held, true);
  }
  pairs->AddGroup(MatchLock(*pairs), 4, "E", "", "", "");  // no session: no line
  EXPECT_EQ(WndField_RecorderCount_Report(match, Lang_English).second, "T: 16\r\nP: 3\r\n ----- Total: 19 -----");
}

// Follows the check list through two builds of the same index. A section without a map gives its
// tables their own numbers, negative for the closed room; a section with a map contributes just
// the mapped numbers that lead to a complete table.
TEST(RecorderIndex, TheCheckListsMapLessTablesBothRoomsAndMappedCompleteTables) {
  MatchFile_kk match;
  AddTestSection(*AddTestField(match, MatchType_TeamSwiss), 2, "T", 2);
  Index_RecNum_TableInfo index;
  WndField_Build_RecNumTableCheck(index, match, 1);
  // Each line names the recorder's place as a director reads it: never "-2=T (2), 0, -2".
  const std::string teams =
      "Recorder -2: closed room, section T, table 2\r\nRecorder -1: closed room, section T, table 1\r\n"
      "Recorder 1: open room, section T, table 1\r\nRecorder 2: open room, section T, table 2\r\n";
  // Two team tables in two rooms make four recorders, listed in ascending number, which puts the
  // closed room first.
  EXPECT_EQ(index.ReportText(Lang_English), "Recorders: 4\r\n" + teams);
  EXPECT_EQ(index.ReportText(Lang_Chinese), "录分器: 4台\r\n录分器 -2: 闭室 T 2桌\r\n录分器 -1: 闭室 T 1桌\r\n"
                                            "录分器 1: 开室 T 1桌\r\n录分器 2: 开室 T 2桌\r\n");

  FieldOne_kk* pairs = AddTestField(match, MatchType_Mitchell, 2);
  GroupOne_kk* m = AddTestSection(*pairs, 5, "M", 2, {10, 20});
  // Table 3 has one pair only; the map entry 12 below points at it and must therefore give no
  // line.
  m->FindSession(RSnum_kk(2, 0))->AddTable(MatchLock(*m), 3, 5, 0, 0, 0, "1~2", MatchType_Mitchell);  // not complete
  {
    const MatchLock held(match);
    ChangeRecorderMap(held, *m, [&](RecorderNumberMap& map) { RecorderNumberMap_Set(map, 11, 1, Seat_None); });
    ChangeRecorderMap(held, *m, [&](RecorderNumberMap& map) { RecorderNumberMap_Set(map, 12, 3, Seat_None); });
    ChangeRecorderMap(held, *m, [&](RecorderNumberMap& map) { RecorderNumberMap_Set(map, 13, 4, Seat_None); });  // no such table
    ChangeRecorderMap(held, *m, [&](RecorderNumberMap& map) { RecorderNumberMap_Set(map, 2, 2, Seat_None); });   // 2 is T's already
  }
  WndField_Build_RecNumTableCheck(index, match, 1);
  // T's four recorders and M's number 11 make 5. Numbers 12 and 13 drop out, and number 2 is
  // reported under M while its line still shows T. This differs from the number index, where the
  // later section takes over the entry.
  EXPECT_EQ(index.ReportText(Lang_English),
            "Recorders: 5\r\n" + teams + "Recorder 11: section M, table 1, Round 2\r\n"
            "------------------\r\nRecorder number 2 is used twice (section M)[cn:录分器编号重复]\r\n");
  // The count stood run into "count rec" in both languages ("9count rec").
  EXPECT_EQ(index.ReportText(Lang_Chinese).substr(0, std::string("录分器: 5台\r\n").size()), "录分器: 5台\r\n");
}

// The sign of the recorder number picks the room of a team table, 3 for open and -3 for closed,
// and the last argument picks the language, 0 for Chinese and 1 for English.
TEST(RecorderIndex, TheTableTextNamesRoomSectionTableAndRound) {
  MatchFile_kk match;
  GroupOne_kk* teams = AddTestSection(*AddTestField(match, MatchType_TeamRoundRobin), 1, "T", 3, {30});
  const TableOne_kk& table = *teams->FindSession(RSnum_kk(3, 0))->GetTable(3);
  EXPECT_EQ(WndField_TableInfoText(table, 3, 0), "开室T3桌  第3轮");
  EXPECT_EQ(WndField_TableInfoText(table, -3, 1), "Closed room, Section T, Table 3, Round 3");
  {
    const MatchLock held(match);
    // A round name replaces the words "Round 3" altogether. The table reference taken earlier
    // stays in use, so the text has to read the name at the time of the call.
    teams->FindSession(RSnum_kk(3, 0))->SetRoundName(held, "Final");
  }
  EXPECT_EQ(WndField_TableInfoText(table, 3, 1), "Open room, Section T, Table 3, Final");
  GroupOne_kk* pairs = AddTestSection(*AddTestField(match, MatchType_Mitchell, 2), 2, "A", 1);
  // A pairs table is played in one room, so no room is named.
  EXPECT_EQ(WndField_TableInfoText(*pairs->FindSession(RSnum_kk(1, 0))->GetTable(1), 1, 1), "Section A, Table 1, Round 1");
  // The director's call read "开室T3桌  Final" with a doubled blank; the pads' caption keeps it.
  // The call box wrapped "Round" away from "1": a number is held to its word.
  EXPECT_EQ(WndField_TableCallText(table, 3, 0), "开室 T\u00a03桌 Final");
  EXPECT_EQ(WndField_TableCallText(table, -3, 1), "Closed room, Section T, Table\u00a03, Final");
  EXPECT_EQ(WndField_TableCallText(*pairs->FindSession(RSnum_kk(1, 0))->GetTable(1), 1, 1),
            "Section A, Table\u00a01, Round\u00a01");
}

// With no field in the match the name is empty, not an error. The test holds no lock of its own
// around the calls.
TEST(RecorderIndex, TheCurrentFieldNameIsReadUnderTheMutex) {
  RecordingHost host;
  WndField_DeviceHandler handler(host);
  EXPECT_EQ(handler.CurrentFieldName(), "");
  AddTestField(host.match, MatchType_Mitchell, 1, "Swiss pairs");
  EXPECT_EQ(handler.CurrentFieldName(), "Swiss pairs");
}

}  // namespace
