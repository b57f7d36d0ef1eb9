/*
 * Checks what a section answers about its rounds, schedule, tables, boards and scores. The first
 * tests use a section or field filed in no match; the later ones build a QueryMatch, whose helpers
 * find or file the session and then add the table. A MatchLock is handed to the changing calls as
 * proof, while the queries are called without one. Sessions are often addressed by code, ten times
 * the round plus the session, and scores are stored in hundredths.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/section_queries.h"
#include "model/session.h"
#include "model/table.h"
#include "model/upload_records.h"
#include "model_helpers.h"

namespace {

constexpr int kCn = 0;
constexpr int kEn = 1;

// The sections here are filed in a field of no match: their own proof covers them.
SessionOne_kk* AddSession(GroupOne_kk& group, int round, int session) {
  return FileNewSession(MatchLock(group), group, RSnum_kk(round, session));
}

TimeValue At(int day, int hour, int minute) {
  TimeValue t;
  Time_FromFields(t, 2024, 3, day, hour, minute, 0);
  return t;
}

}  // namespace

TEST(RSnumName, SessionPartOnlyWhenSplitOrAsked) {
  EXPECT_EQ(RSnum_NameText(RSnum_kk(3, 0), false, kCn), "第3轮");
  EXPECT_EQ(RSnum_NameText(RSnum_kk(3, 0), false, kEn), "Round 3");
  // The flag forces the session part, which shows the stored session plus one.
  EXPECT_EQ(RSnum_NameText(RSnum_kk(3, 0), true, kEn), "Round 3 Session 1");
  EXPECT_EQ(RSnum_NameText(RSnum_kk(3, 1), false, kCn), "第3轮 第2节");
}

TEST(SectionSessions, LastAndNextNumbers) {
  GroupOne_kk group;
  EXPECT_EQ(group.LastSession(), nullptr);
  EXPECT_EQ(group.LastRoundNum(), 0);
  // With no session the last code counts as 0: a new round gives 10, round 1 session 0, while a
  // new session gives 1, round 0 session 1. After code 21 the same steps give 30 and 22.
  EXPECT_EQ(group.NextRSnum(false).Code(), 10);
  EXPECT_EQ(group.NextRSnum(true).Code(), 1);
  EXPECT_TRUE(group.SessionsForPublish().empty());

  SessionOne_kk* r1 = AddSession(group, 1, 0);
  AddSession(group, 2, 0);
  SessionOne_kk* r2s1 = AddSession(group, 2, 1);
  EXPECT_EQ(group.FindRound(1), r1);
  EXPECT_EQ(group.FindRound(3), nullptr);
  EXPECT_EQ(group.LastSession(), r2s1);
  EXPECT_EQ(group.LastRSnum().Code(), 21);
  EXPECT_EQ(group.LastRoundNum(), 2);
  EXPECT_EQ(group.NextRSnum(true).Code(), 22);
  EXPECT_EQ(group.NextRSnum(false).Code(), 30);

  // Until all rounds are marked started, the last session alone is offered for publishing.
  ASSERT_EQ(group.SessionsForPublish().size(), 1u);
  EXPECT_EQ(group.SessionsForPublish()[0], r2s1);
  const MatchLock held(group);  // filed in no match
  group.Set_AllRoundsStarted(held, true);
  EXPECT_EQ(group.SessionsForPublish().size(), 3u);
}

TEST(SectionSchedule, DateOnlyOnFirstRowOfEachDay) {
  // The heading row takes its start time from the clock, so the clock is pinned. The function set
  // here would outlive the test, so it is put back at the end.
  Time_SetNowFunction([] { return At(1, 8, 0); });
  FieldOne_kk field;
  GroupOne_kk* group = field.AddGroup(MatchLock(field), 1, "A", "", "", "");
  // The last argument is the length in minutes: 09:00 plus 120 gives the 11:00 checked below.
  ChangeRoundTimes(MatchLock(field), field, [&](RoundStartEnd_list& times) { times.Add(RSnum_kk(1, 0), "", At(5, 9, 0), 120); });
  ChangeRoundTimes(MatchLock(field), field, [&](RoundStartEnd_list& times) { times.Add(RSnum_kk(2, 0), "Final", At(5, 13, 0), 90); });
  ChangeRoundTimes(MatchLock(field), field, [&](RoundStartEnd_list& times) { times.Add(RSnum_kk(3, 0), "", At(6, 9, 5), 60); });

  ScheduleList_Publish rows;
  // This stale row must vanish: RoundTimeList rebuilds the list, giving one heading and three
  // rounds.
  rows.AddRound(99, 0, 0, PeerText(), PeerText(), PeerText());
  group->RoundTimeList(rows, kEn);
  ASSERT_EQ(rows.Rows().size(), 4u);
  const auto& head = rows.Rows()[0];
  EXPECT_EQ(head.Get_Number(), 1);
  EXPECT_EQ(head.Get_Start(), At(1, 8, 0));
  EXPECT_EQ(head.Get_Name(), "A");
  EXPECT_EQ(head.Get_Date(), "Date");
  EXPECT_EQ(head.Get_Time(), "Time");
  EXPECT_EQ(rows.Rows()[1].Get_Number(), 10);
  EXPECT_EQ(rows.Rows()[1].Get_Name(), "Round 1");
  EXPECT_EQ(rows.Rows()[1].Get_Date(), "2024-03-05");
  EXPECT_EQ(rows.Rows()[1].Get_Time(), "09:00-11:00");
  EXPECT_EQ(rows.Rows()[2].Get_Name(), "Final");
  EXPECT_EQ(rows.Rows()[2].Get_Date(), "");
  EXPECT_EQ(rows.Rows()[3].Get_Date(), "2024-03-06");
  EXPECT_EQ(rows.Rows()[3].Get_Time(), "09:05-10:05");

  // The section's own times win over the field's; a split round names every session.
  const MatchLock held(field);  // filed in no match
  ChangeRoundTimes(held, *group, [&](RoundStartEnd_list& times) { times.Add(RSnum_kk(1, 1), "", At(7, 10, 0), 30); });
  // The section now has one time of its own, so the field's three are left out of the list: a
  // heading and one row remain.
  group->RoundTimeList(rows, kCn);
  ASSERT_EQ(rows.Rows().size(), 2u);
  EXPECT_EQ(rows.Rows()[0].Get_Date(), "日期");
  EXPECT_EQ(rows.Rows()[1].Get_Name(), "第1轮 第2节");
  EXPECT_EQ(group->RoundTime_Get(RSnum_kk(1, 1)).first, At(7, 10, 0));
  // Asking for a single round still falls back to the field when the section has no time for it.
  EXPECT_EQ(group->RoundTime_Get(RSnum_kk(2, 0)).first, At(5, 13, 0));
  Time_SetNowFunction(nullptr);
}

TEST(SectionField, StandInSectionAndOnlineId) {
  FieldOne_kk field;
  field.Set_MatchType(MatchLock(field), 15);
  GroupOne_kk* a = field.AddGroup(MatchLock(field), 1, "A", "", "", "");
  GroupOne_kk* b = field.AddGroup(MatchLock(field), 2, "B", "", "", "");
  EXPECT_EQ(Node_FieldType(b), 15);
  EXPECT_EQ(Node_FieldType(&field), 15);
  EXPECT_EQ(Node_FieldType(nullptr), 0);
  EXPECT_EQ(Node_CurrentSession(b), b);
  const MatchLock held(field);  // filed in no match: covers the field's branch
  Node_CurrentSessionCall(held, b, 77);
  EXPECT_EQ(b->Get_OnlineId(), 77);
  // With this set, section a stands in for b: the id written through b lands on a and is read back
  // from there.
  field.Set_AcrossField(MatchLock(field), true);
  EXPECT_EQ(Node_CurrentSession(b), a);
  Node_CurrentSessionCall(held, b, 88);
  EXPECT_EQ(a->Get_OnlineId(), 88);
  EXPECT_EQ(Node_CurrentSessionArg(b), 88);
}

TEST(UploadPolicy, Names) {
  const struct {
    int policy;
    const char* chinese;
    const char* english;
  } cases[] = {{-1, "不上传", "No upload"},      {0, "全部打完", "All boards played"}, {1, "差1副", "1 board to play"},
               {2, "差2副", "2 boards to play"}, {9, "不限制", "No limit"},            {3, "error", "error"}};
  for (const auto& c : cases) {
    EXPECT_EQ(UploadPolicy_Text(c.policy, Lang_Chinese), c.chinese) << c.policy;
    EXPECT_EQ(UploadPolicy_Text(c.policy, Lang_English), c.english) << c.policy;
  }
}

namespace {

// Section "A" of a field of the given type; tables are added per session.
struct QueryMatch {
  MatchFile_kk root;
  FieldOne_kk* field = nullptr;
  GroupOne_kk* group = nullptr;
  int type;

  explicit QueryMatch(int match_type) : type(match_type) {
    const MatchLock held = MatchLock::ForUnshared(root);
    field = root.AddField(held, std::make_unique<FieldOne_kk>());
    field->Set_MatchType(held, match_type);
    group = field->AddGroup(held, 1, "A", "", "", "");
  }
  // Found or filed, and added, as the scoring tests' match does.
  SessionOne_kk* Session(int round, int session = 0) {
    // Supplies a proof itself; a test that already holds a lock calls the overload taking held.
    return WithFixtureProof(root, [&](const MatchLock& held) { return Session(held, round, session); });
  }
  SessionOne_kk* Session(const MatchLock& held, int round, int session = 0) {
    if (SessionOne_kk* s = group->FindSession(RSnum_kk(round, session))) return s;
    return FileNewSession(held, *group, RSnum_kk(round, session));
  }
  TableOne_kk* Table(int round, int session, int number, int a, int b, const char* boards = "1~2") {
    return WithFixtureProof(root,
                            [&](const MatchLock& held) { return Table(held, round, session, number, a, b, boards); });
  }
  TableOne_kk* Table(const MatchLock& held, int round, int session, int number, int a, int b,
                     const char* boards = "1~2") {
    // The session is filed on demand, so a test can start with its tables.
    return Session(held, round, session)->AddTable(held, number, a, b, 0, 0, boards, type);
  }
};

// Enters one result for a board in one room, 0 being the open room and 1 the closed. A failed
// ASSERT leaves this helper only, not the calling test.
void Play(const MatchLock& held, TableOne_kk* table, int board, int room, int code = 'C') {
  MATCH_CHECK(held, *table);
  ASSERT_TRUE(table->FindHistory_byBoard(board, room)->Set_Result(held, code, 0, -1, 7));
}

}  // namespace

TEST(SectionNames, RoundNameOrDefault) {
  QueryMatch m(15);
  EXPECT_EQ(m.group->SessionNameText(3, kCn), "none");
  m.Session(3);
  EXPECT_EQ(m.group->SessionNameText(3, kCn), "第3轮");
  EXPECT_EQ(m.group->SessionNameText(3, kEn), "Round 3");
  {
    const MatchLock held(m.root);
    m.Session(held, 3)->Set_Name(held, "Final");
  }
  EXPECT_EQ(m.group->SessionNameText(3, kEn), "Final");
}

TEST(SectionTables, FindByPairAndCounterparts) {
  QueryMatch m(59);
  TableOne_kk* t1 = m.Table(1, 0, 1, 3, 5);
  TableOne_kk* t2 = m.Table(1, 0, 2, 5, 3);
  TableOne_kk* t3 = m.Table(2, 0, 1, 5, 3);
  // Both calls find the table whose entries stand in the reverse of the order asked: 5 and 3 give
  // table 1, where 3 meets 5, and 3 and 5 give table 2.
  EXPECT_EQ(m.group->FindTable_byPair(5, 3, true), t1);
  EXPECT_EQ(m.group->FindTable_byPair(3, 5, false), t2);
  EXPECT_EQ(m.group->FindTable_byPairRound(3, 5, 2), t3);
  EXPECT_EQ(m.group->FindTable_byPairRound(3, 5, 3), nullptr);
  // The count starts at 1 and runs on through the rounds. Type 15 takes 5 against 3 as written:
  // table 2 of round 1, then table 1 of round 2, then nothing. For type 59 the second is 3 against
  // 5.
  EXPECT_EQ(m.group->FindTable_byPairNth(5, 3, 1, 15), t2);
  EXPECT_EQ(m.group->FindTable_byPairNth(5, 3, 2, 15), t3);
  EXPECT_EQ(m.group->FindTable_byPairNth(5, 3, 3, 15), nullptr);
  EXPECT_EQ(m.group->FindTable_byPairNth(5, 3, 2, 59), t1);
  EXPECT_FALSE(m.group->AnyPairNotFound());
  m.Table(2, 0, 2, 7, 7);  // a bye against a bye has no counterpart
  EXPECT_TRUE(m.group->AnyPairNotFound());
}

TEST(SectionTables, FindByEntryAndResults) {
  QueryMatch m(73);
  // AddTable is called directly because the Table helper leaves seats c and d at 0. Entry 3 sits
  // at c here and at d in the next session.
  TableOne_kk* t1 = m.Session(1)->AddTable(MatchLock(m.root), 1, 1, 2, 3, 4, "1~2", 73);
  TableOne_kk* t2 = m.Session(1, 1)->AddTable(MatchLock(m.root), 4, 5, 6, 7, 3, "3~4", 73);
  EXPECT_EQ(m.group->FindTable_byEntrySession(3, 10, 73), t1);
  EXPECT_EQ(m.group->FindTable_byEntrySession(3, 10, 15), nullptr);  // seat "c" counts only for individuals
  EXPECT_EQ(m.group->FindTable_byEntryRoundSession(3, 1, 1, 73), t2);
  EXPECT_EQ(m.group->FindTable_byEntrySession(3, 20, 73), nullptr);
  // Entry 3 has boards 1 and 2 at t1 and 3 and 4 at t2, so board 4 leads to t2 and board 5 to
  // nothing.
  EXPECT_EQ(m.group->FindHistory_byEntry(3, 4, 73), t2->FindHistory_byBoard(4, 0));
  EXPECT_EQ(m.group->FindHistory_byEntry(3, 5, 73), nullptr);

  std::vector<HistoryOne_newkk*> results;
  m.group->Collect_Histories(results, RSnum_kk(1, 1));
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0]->Get_BoardNum(), 3);
  // A default round number takes all sessions, and results are appended: the 2 already there plus
  // 4 make 6.
  m.group->Collect_Histories(results, RSnum_kk());
  EXPECT_EQ(results.size(), 6u);

  std::map<int, int> counts;
  // Table number 4 limits the count to boards 3 and 4; 0 sets no limit. The second call adds to
  // the same map.
  m.group->Count_BoardColumns(counts, RSnum_kk(), 4);
  EXPECT_EQ(counts, (std::map<int, int>{{3, 1}, {4, 1}}));
  m.group->Count_BoardColumns(counts, RSnum_kk(1, 0), 0);
  EXPECT_EQ(counts, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
}

TEST(SectionTables, RoundGroupsAndPairings) {
  QueryMatch m(51);
  TableOne_kk* t1 = m.Table(1, 0, 1, 3, 5);
  TableOne_kk* t2 = m.Table(1, 1, 1, 5, 3);
  TableOne_kk* t3 = m.Table(1, 1, 2, 4, 0);
  m.Table(2, 0, 1, 3, 4);
  std::unordered_map<std::string, std::vector<TableOne_kk*>> groups;
  m.group->HashTablesOfRound(groups, 1);
  EXPECT_EQ(groups.size(), 2u);
  // The key holds the distinct entry numbers in ascending order, 0 included, so 3-5 and 5-3 share
  // a group.
  EXPECT_EQ(groups["0^3^5"], (std::vector<TableOne_kk*>{t1, t2}));
  EXPECT_EQ(groups["0^4"], (std::vector<TableOne_kk*>{t3}));
  // Sessions of the round are merged, and a pair keeps the order of its first table: 5-3 from
  // session 1 adds nothing.
  EXPECT_EQ(m.group->PairingsOfRound(1), (std::vector<std::pair<int, int>>{{3, 5}, {4, 0}}));
  EXPECT_TRUE(m.group->PairingsOfRound(5).empty());
}

TEST(SectionTables, FirstPairNamesOfAnEntry) {
  QueryMatch m(26);
  const MatchLock held(m.root);
  m.Table(held, 1, 0, 1, 3, 5);
  TableOne_kk* t = m.Table(held, 2, 0, 1, 3, 5);
  EXPECT_EQ(m.group->FirstTableTexts_ofEntry(3, true), std::make_pair(std::string(), std::string()));
  t->Set_PlayerName(held, 0, "3.N");
  t->Set_PlayerName(held, 2, "3.S");
  t->Set_PlayerName(held, 1, "5.E");
  // Round 1 has no names for entry 3, so the answer comes from round 2. Seats 0 and 2 belong to
  // entry 3, seats 1 and 3 to entry 5, whose second name is still empty.
  EXPECT_EQ(m.group->FirstTableTexts_ofEntry(3, true), std::make_pair(std::string("3.N"), std::string("3.S")));
  EXPECT_EQ(m.group->FirstTableTexts_ofEntry(5, false), std::make_pair(std::string("5.E"), std::string()));
}

TEST(SectionTables, PlayedBoardsOfAnEntryInARound) {
  QueryMatch m(53);
  TableOne_kk* t = m.Table(1, 0, 1, 3, 5, "1~4");
  EXPECT_EQ(m.group->EntryRoundScoreText(1, 3, 53), std::make_pair(std::string("0"), std::string("(4)")));
  const MatchLock held(m.root);
  Play(held, t, 1, 0);
  Play(held, t, 1, 1);
  Play(held, t, 2, 0);           // closed room still open
  Play(held, t, 3, 0, 'F');      // cancelled
  Play(held, t, 3, 1, 'F');
  // Board 1 alone counts: board 2 lacks a room and board 3 is cancelled. The total in brackets
  // stays 4, cancelled board included.
  EXPECT_EQ(m.group->EntryRoundScoreText(1, 3, 53), std::make_pair(std::string("1"), std::string("(4)")));
  Play(held, t, 2, 1);
  Play(held, t, 4, 0);
  Play(held, t, 4, 1);
  t->Set_Room0Complete(held, 1);
  EXPECT_EQ(m.group->EntryRoundScoreText(1, 5, 53), std::make_pair(std::string("3"), std::string("(4)")));
  t->Set_Room1Complete(held, 1);
  // The tick needs both rooms marked complete; the 3 stands for boards 1, 2 and 4.
  EXPECT_EQ(m.group->EntryRoundScoreText(1, 5, 53), std::make_pair(std::string("3√"), std::string("(4)")));
  // A pair event looks at the open room only.
  EXPECT_EQ(m.group->EntryRoundScoreText(1, 5, 26), std::make_pair(std::string("3√"), std::string("(4)")));
  EXPECT_EQ(m.group->EntryRoundScoreText(2, 5, 53), std::make_pair(std::string("0"), std::string("")));
}

TEST(SectionTables, RecordOfEarlierRounds) {
  QueryMatch m(51);
  const MatchLock held(m.root);
  TableOne_kk* t1 = m.Table(held, 1, 0, 1, 3, 5);
  TableOne_kk* t2 = m.Table(held, 2, 0, 1, 7, 3);
  // This score would distort the average plainly if the round asked about were counted with the
  // earlier ones.
  m.Table(held, 3, 0, 1, 3, 9)->Set_ScoreA(held, 9999);
  t1->Set_ScoreA(held, 1800);
  t1->Set_ScoreB(held, 1200);
  // Entry 3 is side B here, so it won ScoreB, 1500, and lost ScoreA, 1000.
  t2->Set_ScoreA(held, 1000);
  t2->Set_ScoreB(held, 1500);
  EXPECT_EQ(m.group->RecordText(3, 1, Lang_English), "no earlier round");
  EXPECT_EQ(m.group->RecordText(3, 1, Lang_Chinese), "之前没有比赛");
  EXPECT_EQ(m.group->RecordText(3, 2, Lang_English), "won 18, lost 12 a round on average");
  // (18 + 15) / 2 won, (12 + 10) / 2 lost.
  EXPECT_EQ(m.group->RecordText(3, 3, Lang_English), "won 16.5, lost 11 a round on average");
  EXPECT_EQ(m.group->RecordText(3, 3, Lang_Chinese), "每轮平均得 16.5, 失 11");
  // The field's type decides the answer: the same tables and scores now give no average.
  m.field->Set_MatchType(held, 55);
  EXPECT_EQ(m.group->RecordText(3, 3, Lang_English), "no average in a knockout");
  m.field->Set_MatchType(held, 73);
  EXPECT_EQ(m.group->RecordText(3, 3, Lang_Chinese), "个人赛不计平均分");
}

TEST(SectionTables, ScoresAgainstByes) {
  QueryMatch m(15);
  const MatchLock held(m.root);
  // Points from tables against entry 0 are summed, whichever side the entry has: 12.50 plus 5.00
  // gives 17.5. The 9999 against entry 4 stays out.
  m.Table(held, 1, 0, 1, 3, 0)->Set_ScoreA(held, 1250);
  m.Table(held, 2, 0, 1, 0, 3)->Set_ScoreB(held, 500);
  m.Table(held, 3, 0, 1, 3, 4)->Set_ScoreA(held, 9999);
  EXPECT_EQ(m.group->OpponentsText(3, 15), "17.5#");
  EXPECT_EQ(m.group->OpponentsText(4, 15), "");
}
