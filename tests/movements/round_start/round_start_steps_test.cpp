// The steps around the dialogs: the match mutex is free while a dialog runs, Cancel leaves
// the match byte-identical, OK applies what the dialog showed, and a round/session key taken
// while the dialog was open is refused with the existing session kept.
#include "tests/dialogs/model/typed_box_peek.h"
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/json_record.h"
#include "core/match_types.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/table.h"
#include "movements/round/next_round.h"
#include "movements/round_start/round_start_steps.h"
#include "platform/program_asks.h"
#include "platform/prompt.h"
#include "tests/model/model_helpers.h"

namespace {

// Builds one match in memory: a field of the given type with section 7, whose entries 1 to 8 are
// named Team1 to Team8 and whose rounds have two board groups, 1~8 and 9~16. The tests reach the
// section both by its id, as the commands do, and by the pointer kept here.
struct StepMatch {
  MatchFile_kk root;
  FieldOne_kk* field = nullptr;
  GroupOne_kk* group = nullptr;
  // Bound to the mutex inside root, so it has to stay declared after root: members are initialised
  // in the order of their declaration.
  OwnerMutex& mutex = root.Mutex();

  // No other thread can know the match yet, so the building steps run under a ForUnshared lock.
  // Naming the teams then takes a normal lock on the section.
  explicit StepMatch(int match_type) {
    const MatchLock built = MatchLock::ForUnshared(root);
    field = root.AddField(built, std::make_unique<FieldOne_kk>());
    field->Set_MatchType(built, match_type);
    field->Set_ScoringMethod(built, ScoringMethod_TeamIMP);
    group = field->AddGroup(built, 7, "A", "1~8", "1~8;9~16", "");
    const MatchLock held(*group);
    // The entry is used without a null check, which holds because the list "1~8" given to AddGroup
    // covers n from 1 to 8.
    for (int n = 1; n <= 8; ++n) group->SignupList().FindEntry(n)->Set_Name(held, "Team" + std::to_string(n));
  }

  // Takes the lock itself. Code that already holds one, such as a dialog callback playing another
  // command, calls the overload below with it.
  SessionOne_kk* AddSession(int round, int session, const std::vector<int>& pairs) {
    const MatchLock held(root);
    return AddSession(held, round, session, pairs);
  }
  // Reads pairs two numbers at a time and numbers the tables from 1: {1, 2, 3, 4} gives table 1
  // with 1 against 2 and table 2 with 3 against 4. An odd number left at the end gets no table.
  SessionOne_kk* AddSession(const MatchLock& held, int round, int session, const std::vector<int>& pairs) {
    SessionOne_kk* s = FileNewSession(held, *group, RSnum_kk(round, session));
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
      s->AddTable(held, static_cast<int>(i / 2) + 1, pairs[i], pairs[i + 1], 0, 0, "1~8", field->Get_MatchType());
    return s;
  }

  // Gives the whole match as JSON text, so that two states can be compared as strings. The
  // temporary lock ends with the JsonIO statement, before the value is turned into text. An empty
  // string from JsonIO means it succeeded.
  std::string Text() {
    Json::Value v;
    EXPECT_EQ(root.JsonIO(MatchLock(root), v, true), "");
    return Json_ToText(v);
  }

  // Tries the mutex without waiting and gives it back at once, so a dialog callback can call it
  // and carry on with the mutex as it was.
  bool MutexFree() {
    if (!mutex.try_lock()) return false;
    mutex.unlock();
    return true;
  }
};

// A fixed pairing that ignores the section: 1 against 2 and 3 against 4. The boards "x" are a
// marker; a dialog row that shows "9~16" instead proves that the boards came from the section.
VSList Proposal(const GroupOne_kk&) {
  VSList list;
  VSList_Append(list, 1, 2, 0, 0, "x");
  VSList_Append(list, 3, 4, 0, 0, "x");
  return list;
}

}  // namespace

TEST(RoundStartSteps, CancelLeavesTheMatchByteIdentical) {
  StepMatch m(MatchType_TeamSwiss);
  m.AddSession(1, 0, {1, 2, 3, 4, 5, 6, 7, 8});
  const std::string before = m.Text();
  int runs = 0;
  // Takes the base DialogModel so that it serves all four dialog types. It runs OnInit before
  // refusing, so filling the controls is covered by the comparison too.
  auto cancel = [&](DialogModel& d) {
    ++runs;
    EXPECT_TRUE(m.MutexFree());
    d.OnInit();
    return false;
  };
  EXPECT_EQ(RoundStart_ConfirmAndCreate(m.root, 7, false, 0, Proposal,
                                        [&](CDlgRoundStart& d) {
                                          cancel(d);
                                          // Changes the seating before Cancel, so the comparison
                                          // at the end also shows that edits made in the dialog
                                          // stay there.
                                          d.ApplyVSOperation(CDlgRoundStart::kMenu_LargerHome);
                                          return false;
                                        }, Prompt_Hooks(Prompt_Current())),
            RoundStart_Outcome::Cancelled);
  // Round 1 exists, so the false result comes from Cancel and not from a session that could not be
  // found.
  EXPECT_FALSE(RoundMenu_ModifyRoundTime(m.root, 7, RSnum_kk(1, 0), 0,
                                         [&](CDlgRoundStart_SetRoundTime& d) { return cancel(d); }));
  EXPECT_FALSE(SectionMenu_AllWinSwiss(m.root, 7, false, 0,
                                       [&](CDlgRoundStart_AllWinSwiss& d) { return cancel(d); }));
  EXPECT_FALSE(SectionMenu_KnockoutResult(m.root, 7, 0,
                                          [&](CDlgRoundStart_Elimination& d) { return cancel(d); }));
  // A command that gave up before opening its dialog would also return false and change nothing.
  // The count of four rules that out.
  EXPECT_EQ(runs, 4);
  EXPECT_EQ(m.Text(), before);
}

TEST(RoundStartSteps, OkCreatesTheSessionAsTheDialogShowedIt) {
  StepMatch m(MatchType_TeamSwiss);
  {
    const MatchLock held(m.root);
    // With 3 as the section's first table, the two proposed pairs go to tables 3 and 4. The dialog
    // row and the stored table are both checked for the 3.
    m.group->Set_StartTableNum(held, 3);
  }
  // The existing round 1 is what makes the dialog propose round 2, and with it the second board
  // group, 9~16.
  m.AddSession(1, 0, {1, 2, 3, 4});
  TimeValue start = 0, end = 0;
  Time_FromFields(start, 2026, 12, 13, 9, 0, 0);
  Time_FromFields(end, 2026, 12, 13, 12, 0, 0);
  const auto outcome = RoundStart_ConfirmAndCreate(m.root, 7, false, 1, Proposal, [&](CDlgRoundStart& d) {
    EXPECT_TRUE(m.MutexFree());
    d.OnInit();
    // Round 2 of the section, its board group 2 for every table, the section's first table.
    EXPECT_EQ(d.round_session, RSnum_kk(2, 0));
    EXPECT_EQ(d.Caption(), "Start new round");
    // The teams as every page names them.
    EXPECT_EQ(d.Control(CDlgRoundStart::kIdList).combo.items[0].text, "3\t1.Team1\t2.Team2\t9~16");
    // The larger number becomes the home side, so 1 against 2 turns into 2 against 1. The stored
    // table must show SignupA 2 and SignupB 1, which differs from what Proposal gave.
    d.ApplyVSOperation(CDlgRoundStart::kMenu_LargerHome);
    d.Set_StartTime(start);
    d.Set_EndTime(end);
    // OnOk returns 0 when it accepts the input, while the callback has to return true for OK,
    // hence the comparison.
    return d.OnOk() == 0;
  }, Prompt_Hooks(Prompt_Current()));
  ASSERT_EQ(outcome, RoundStart_Outcome::Created);
  const SessionOne_kk* s = m.group->FindSession(RSnum_kk(2, 0));
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Tables().size(), 2u);
  const TableOne_kk* first = s->Tables().begin()->second.get();
  EXPECT_EQ(first->Get_TableNum(), 3);
  EXPECT_EQ(first->Get_SignupA(), 2);
  EXPECT_EQ(first->Get_SignupB(), 1);
  TimeValue stored = 0;
  s->Get_EndTime(stored);
  EXPECT_EQ(stored, end);
}

TEST(RoundStartSteps, KeyTakenWhileTheDialogWasOpenIsRefused) {
  // Not handed over by name: the command gets it through Prompt_Current(), so it has to exist
  // before that call is made.
  ScriptedPrompt prompt;
  StepMatch m(MatchType_TeamSwiss);
  m.AddSession(1, 0, {1, 2, 3, 4});
  const auto outcome = RoundStart_ConfirmAndCreate(m.root, 7, false, 0, Proposal, [&](CDlgRoundStart& d) {
    d.OnInit();
    // Another command files round 2 meanwhile, with a result.
    const MatchLock held(m.root);
    // Uses the overload that takes the lock already held here. Teams 5 to 8 differ from the
    // proposed 1 to 4, so SignupA tells afterwards which of the two sessions survived.
    SessionOne_kk* other = m.AddSession(held, 2, 0, {5, 6, 7, 8});
    auto result = std::make_unique<HistoryOne_newkk>();
    result->Set_BoardNum(held, 3);
    // Gives the other session a result on board 3, which would be lost if the new session replaced
    // it.
    other->Tables().begin()->second->FileHistory(held, std::move(result), Room_Open);
    return true;
  }, Prompt_Hooks(Prompt_Current()));
  EXPECT_EQ(outcome, RoundStart_Outcome::Refused);
  // Exactly one message, and the checks below read it by index, so the test stops here if there is
  // none.
  ASSERT_EQ(prompt.asked().size(), 1u);
  EXPECT_EQ(prompt.asked()[0].text, "该轮次已经存在, 不能覆盖");
  const SessionOne_kk* kept = m.group->FindSession(RSnum_kk(2, 0));
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(kept->Tables().size(), 2u);
  const TableOne_kk* table = kept->Tables().begin()->second.get();
  EXPECT_EQ(table->Get_SignupA(), 5);
  EXPECT_NE(table->FindHistory_byBoard(3, Room_Open), nullptr);
}

TEST(RoundStartSteps, SectionGoneMeanwhileIsRefused) {
  ScriptedPrompt prompt;
  StepMatch m(MatchType_TeamSwiss);
  const auto outcome = RoundStart_ConfirmAndCreate(m.root, 7, false, 1, Proposal, [&](CDlgRoundStart&) {
    const MatchLock held(m.root);
    // Renumbering the section makes the lookup of id 7 fail after the dialog closes, while the
    // object stays alive and can still be examined through m.group.
    m.group->Set_GroupId(held, 8);
    return true;
  }, Prompt_Hooks(Prompt_Current()));
  EXPECT_EQ(outcome, RoundStart_Outcome::Refused);
  EXPECT_EQ(prompt.asked().at(0).text, "The section no longer exists");
  // The callback said OK, yet no session may be filed in the section that used to have the number
  // 7.
  EXPECT_TRUE(m.group->Sessions().empty());
}

TEST(RoundStartSteps, RoundTimeIsStoredInTheSession) {
  StepMatch m(MatchType_TeamSwiss);
  SessionOne_kk* s = m.AddSession(1, 0, {1, 2});
  TimeValue start = 0, end = 0;
  Time_FromFields(start, 2026, 12, 13, 22, 30, 0);
  Time_FromFields(end, 2026, 12, 13, 23, 30, 0);
  {
    const MatchLock held(m.root);
    s->Set_StartTime(held, start);
    s->Set_EndTime(held, end);
  }
  ASSERT_TRUE(RoundMenu_ModifyRoundTime(m.root, 7, RSnum_kk(1, 0), 0, [&](CDlgRoundStart_SetRoundTime& d) {
    EXPECT_TRUE(m.MutexFree());
    d.OnInit();
    EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(CDlgRoundStart_SetRoundTime::kIdStartHour)), "22");
    // Changes the end hour alone. The minutes stay at 30, so the end reads 00:30, which is before
    // the start at 22:30 and therefore falls on the next day.
    d.Control(CDlgRoundStart_SetRoundTime::kIdEndHour).typed.Set("00");
    return d.OnOk() == 0;
  }));
  TimeValue a = 0, b = 0;
  s->Get_StartTime(a);
  s->Get_EndTime(b);
  EXPECT_EQ(TimeRange_Text(a, b, true), "2026-12-13 22:30-00:30");
  // From 22:30 to 00:30 is two hours, 7200 seconds. An end left on the same day would give a
  // negative difference.
  EXPECT_EQ(Time_Subtract(b, a), 7200);
  // Round 5 has no session, so the result is false even though this callback would have accepted.
  EXPECT_FALSE(RoundMenu_ModifyRoundTime(m.root, 7, RSnum_kk(5, 0), 0,
                                         [](CDlgRoundStart_SetRoundTime&) { return true; }));
}

TEST(RoundStartSteps, AllWinAndKnockoutHandBackTheirPairing) {
  StepMatch m(MatchType_TeamKnockout);
  m.AddSession(1, 0, {1, 2, 3, 4, 5, 6, 7, 8});
  const auto winners = SectionMenu_KnockoutResult(m.root, 7, 1, [&](CDlgRoundStart_Elimination& d) {
    EXPECT_TRUE(m.MutexFree());
    d.OnInit();
    EXPECT_EQ(d.Get_NewRoundNum(), 2);
    EXPECT_EQ(d.table_rows.size(), 4u);
    EXPECT_EQ(d.table_rows[0].home_name, "Team1");
    EXPECT_EQ(d.table_rows[0].away_name, "Team2");
    for (auto& row : d.table_rows) row.winner = row.home;  // no results here: the director decides
    // Runs again after the winners are set, so that the dialog is filled from rows that name one.
    d.OnInit();
    // One match to a line, home and away parted by a colon. The pairing comes back as a flat list,
    // two numbers to a match: 1, 3, 5, 7.
    d.Control(CDlgRoundStart_Elimination::kIdPlan).typed.Set("1:3\r\n5:7");
    return d.OnOk() == 0;
  });
  ASSERT_TRUE(winners.has_value());
  EXPECT_EQ(winners->pairing, (std::vector<int>{1, 3, 5, 7}));

  StepMatch swiss(MatchType_TeamSwiss);
  swiss.AddSession(1, 0, {1, 2, 3, 4, 5, 6, 7, 8});
  const auto area = SectionMenu_AllWinSwiss(swiss.root, 7, true, 0, [&](CDlgRoundStart_AllWinSwiss& d) {
    EXPECT_TRUE(swiss.MutexFree());
    EXPECT_EQ(d.table_rows.size(), 4u);
    // The true passed to the command above arrives in the dialog as its U-shaped setting.
    EXPECT_TRUE(d.Get_UShaped());
    EXPECT_EQ(d.team_rows.size(), 8u);
    d.OnInit();
    d.Control(CDlgRoundStart_AllWinSwiss::kIdByRank).checked = true;
    d.OnCommand(CDlgRoundStart_AllWinSwiss::kIdNext);
    d.ApplyCheckCount(2004);
    d.OnCommand(CDlgRoundStart_AllWinSwiss::kIdNext);
    return d.OnOk() == 0;
  });
  ASSERT_TRUE(area.has_value());
  // Four entry numbers, read in twos, make two matches. The checks below use the first of them.
  EXPECT_EQ(area->pairing.size(), 4u);
  // The next-round builder seats the winners' area first.
  VSList next;
  {
    // The builder is called directly here, without a command around it that would take the mutex,
    // so the test holds it for the call.
    std::lock_guard lock(swiss.mutex);
    GroupOne_NextRoundVS(*swiss.group, next, false, false, area->pairing, {}, false);
  }
  ASSERT_FALSE(next.empty());
  EXPECT_EQ(next[0].Get_Home(), area->pairing[0]);
  EXPECT_EQ(next[0].Get_Away(), area->pairing[1]);

  // A knockout section without a session has nothing to show.
  StepMatch fresh(MatchType_TeamKnockout);
  // The callback would accept, so the empty result shows that the command gave up for want of a
  // session.
  EXPECT_FALSE(SectionMenu_KnockoutResult(fresh.root, 7, 0,
                                          [](CDlgRoundStart_Elimination&) { return true; }));
}

// The knockout and all-win dialogs show the last session's tables: winner by score, then by
// total points, then by boards won; a seat without an entry makes a bye won by the other side.
TEST(RoundStartSteps, TableRowsNameTheWinnerOfEachTable) {
  StepMatch m(MatchType_TeamSwiss);
  SessionOne_kk* s = m.AddSession(1, 0, {1, 2, 3, 4, 5, 6, 7, 8});
  s->AddTable(MatchLock(*s), 5, 0, 2, 0, 0, "1~8", MatchType_TeamSwiss);  // bye against team 2
  auto table = [&](int n) { return s->GetTable(n); };
  {
    const MatchLock held(m.root);
    // Scores are stored in hundredths: 1200 against 800 is shown as 12:8 further down.
    table(1)->Set_ScoreA(held, 1200);  // the score decides
    table(1)->Set_ScoreB(held, 800);
    table(2)->Set_ScoreA(held, 1000);  // equal score, total points decide
    table(2)->Set_ScoreB(held, 1000);
    // With the scores level, 30 total points against 45 give table 2 to its away side, entry 4.
    ChangeMiddleData(held, *table(2), [&](IMP_calc_MiddleData& middle) { middle.SetValue(IMP_calc_MiddleData::kTotalPointsA, 30); });
    ChangeMiddleData(held, *table(2), [&](IMP_calc_MiddleData& middle) { middle.SetValue(IMP_calc_MiddleData::kTotalPointsB, 45); });
    table(3)->Set_ScoreA(held, 1000);  // equal score and points, boards won decide
    table(3)->Set_ScoreB(held, 1000);
    // Score and total points are level, so 5 boards won against 3 give table 3 to its home side,
    // entry 5.
    ChangeMiddleData(held, *table(3), [&](IMP_calc_MiddleData& middle) { middle.SetValue(IMP_calc_MiddleData::kBoardsWonA, 5); });
    ChangeMiddleData(held, *table(3), [&](IMP_calc_MiddleData& middle) { middle.SetValue(IMP_calc_MiddleData::kBoardsWonB, 3); });
  }
  // Table 4 ties everywhere: no winner.

  const TableInfoRows_AllWin rows = GroupOne_TableInfoRows(*m.group, *s, Lang_English);
  // The loop below indexes want by the row number, so the test must stop here if the count differs
  // from its five entries.
  ASSERT_EQ(rows.size(), 5u);
  // The expected row. The winner is an entry number and not a side, with 0 for no winner.
  struct Want {
    int table, home, away;
    const char* home_name;
    const char* away_name;
    int winner;
  };
  const Want want[] = {{1, 1, 2, "Team1", "Team2", 1}, {2, 3, 4, "Team3", "Team4", 4}, {3, 5, 6, "Team5", "Team6", 5},
                       {4, 7, 8, "Team7", "Team8", 0}, {5, 0, 2, "", "Team2", 2}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].table, want[i].table) << i;
    EXPECT_EQ(rows[i].home, want[i].home) << i;
    EXPECT_EQ(rows[i].away, want[i].away) << i;
    EXPECT_EQ(rows[i].home_name, want[i].home_name) << i;
    EXPECT_EQ(rows[i].away_name, want[i].away_name) << i;
    EXPECT_EQ(rows[i].winner, want[i].winner) << i;
  }
  EXPECT_EQ(rows[0].score_text, "Score 12:8\r\nTotal points 0:0\r\nBoards won 0:0");
  // A bye shows this one word in place of the three score lines.
  EXPECT_EQ(rows[4].score_text, "Bye");
  EXPECT_EQ(GroupOne_TableInfoRows(*m.group, *s, Lang_Chinese)[0].score_text, "比分 12:8\r\n总分 0:0\r\n赢牌数 0:0");
}

// The round-start dialog names entries as every page does: an East-West pair "EW4" / "东西4",
// never "-4", with its players where it has them, under the program's words for the sides.
TEST(RoundStartSteps, TheDialogNamesEntriesAsThePagesDo) {
  MatchFile_kk root;
  GroupOne_kk* group = nullptr;
  {
    const MatchLock built = MatchLock::ForUnshared(root);
    FieldOne_kk* field = root.AddField(built, std::make_unique<FieldOne_kk>());
    field->Set_MatchType(built, MatchType_Mitchell);
    field->Set_ScoringMethod(built, ScoringMethod_MatchPoints);
    // Negative numbers are the East-West pairs, so the section has the entries 1, 2, -1 and -2.
    group = field->AddGroup(built, 7, "A", "1~2,-1~-2", "1~4", "");
    ASSERT_NE(group, nullptr);
  }
  {
    const MatchLock held(root);
    ASSERT_NE(group->SignupList().FindEntry(-2), nullptr);
    // Players are given to one pair on each side, so the rows cover names with and without players
    // for both North-South and East-West.
    group->SignupList().FindEntry(1)->Set_Members(held, {"Ann", "Bob"});
    group->SignupList().FindEntry(-2)->Set_Members(held, {"Cai", "Dai"});
  }
  const auto propose = [](const GroupOne_kk&) {
    VSList list;
    VSList_Append(list, 1, -1, 0, 0, "1~4");
    VSList_Append(list, 2, -2, 0, 0, "1~4");
    // Entry 3 is not in the section's list, yet the row still has to name it NS3. The 0 opposite
    // stands for a bye.
    VSList_Append(list, 3, 0, 0, 0, "1~4");
    return list;
  };
  const struct {
    int language;
    const char* heading;
    std::vector<std::string> rows;
  } cases[] = {
      {Lang_English, "Table\tNS\tEW\tBoards", {"1\tNS1.Ann - Bob\tEW1\t1~4", "2\tNS2\tEW2.Cai - Dai\t1~4", "3\tNS3\t0 (bye)\t1~4"}},
      {Lang_Chinese, "桌号\t南北\t东西\t牌号", {"1\t南北1.Ann - Bob\t东西1\t1~4", "2\t南北2\t东西2.Cai - Dai\t1~4", "3\t南北3\t0(轮空)\t1~4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    (void)RoundStart_ConfirmAndCreate(root, 7, false, c.language, propose, [&](CDlgRoundStart& d) {
      d.OnInit();
      EXPECT_EQ(d.Control(CDlgRoundStart::kIdList).text, c.heading);
      std::vector<std::string> rows;
      for (const ComboItem& item : d.Control(CDlgRoundStart::kIdList).combo.items) rows.push_back(item.text);
      EXPECT_EQ(rows, c.rows);
      // Cancelling files no session, so the second language starts from the same match as the
      // first.
      return false;
    }, Prompt_Hooks(Prompt_Current()));
  }
}
