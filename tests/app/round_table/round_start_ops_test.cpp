// Starting rounds: round and session numbers, board groups, U-shaped pairing, refusals, the
// empty-list notice, all sections at once with the individual bye table, all rounds at once.
// Every dialog and message must find the match mutex free.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <mutex>
#include <string>
#include <vector>

#include "app/round_table/round_start_ops.h"
#include "core/json_record.h"
#include "core/match_types.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"
#include "platform/prompt.h"
#include "tests/app/round_table/checking_prompt.h"
#include "tests/model/model_helpers.h"
#include "tests/movements/round/table_dialog_fixture.h"

namespace {

using table_dialog_test::CheckingPrompt;
using table_dialog_test::MutexIsFree;

// A match held in memory with a single field, built fresh by each test. A test adds sections and
// earlier sessions through it, then hands root to the function being tested and inspects what was
// filed.
struct StartMatch {
  MatchFile_kk root;
  FieldOne_kk* field = nullptr;
  // Bound to the mutex inside root, so root has to stay declared before it: members are
  // initialised in declaration order.
  OwnerMutex& mutex = root.Mutex();

  StartMatch(int match_type, int scoring_method) {
    const MatchLock held = MatchLock::ForUnshared(root);
    field = root.AddField(held, std::make_unique<FieldOne_kk>());
    field->Set_FieldName(held, "Open");
    field->Set_MatchType(held, match_type);
    field->Set_ScoringMethod(held, scoring_method);
  }

  // The lock is a temporary that lasts until the end of the return statement, so the mutex is
  // released again before the caller goes on.
  GroupOne_kk* Section(int id, const std::string& name, const std::string& entries, const std::string& boards,
                       const std::string& movement = "") {
    return field->AddGroup(MatchLock(root), id, name, entries, boards, movement);
  }

  // Files an already played session. The pairs list is flat, two numbers per table, and tables
  // count from 1: {1, 2, 3, 4} gives 1 against 2 at table 1 and 3 against 4 at table 2. A 0 leaves
  // that seat empty, which makes a bye.
  SessionOne_kk* AddSession(GroupOne_kk* group, int round, int session, const std::vector<int>& pairs) {
    const MatchLock held(root);
    SessionOne_kk* s = FileNewSession(held, *group, RSnum_kk(round, session));
    // Comparing i + 1 with the size keeps an empty list from wrapping around as size() - 1 would,
    // and drops an unpaired last number.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
      s->AddTable(held, static_cast<int>(i / 2) + 1, pairs[i], pairs[i + 1], 0, 0, "1~8", field->Get_MatchType());
    return s;
  }

  // The whole match as text. Tests take it before and after a refused or cancelled start and
  // compare the two, which catches a change anywhere in what is written out.
  std::string Text() {
    Json::Value v;
    EXPECT_EQ(root.JsonIO(MatchLock(root), v, true), "");
    return Json_ToText(v);
  }
};

// Runs the round-start dialog: records what it showed and answers OK or Cancel.
struct DialogSpy {
  explicit DialogSpy(OwnerMutex* m) : mutex(m) {}
  OwnerMutex* mutex = nullptr;
  bool ok = true;
  int runs = 0;
  CDlgRoundStart seen;
  // The callbacks capture this, so the spy must outlive the returned object. The tests keep the
  // spy as a local and pass the result straight into the call.
  RoundStart_Dialogs Dialogs() {
    RoundStart_Dialogs d;
    d.round_start = [this](CDlgRoundStart& dialog) {
      ++runs;
      EXPECT_TRUE(MutexIsFree(*mutex));
      // Copied, because the tests look at the proposed round and tables after the start has
      // returned.
      seen = dialog;
      return ok;
    };
    // Answers Cancel whatever ok says; AllWinCancelEndsTheStart relies on that.
    d.all_win = [this](CDlgRoundStart_AllWinSwiss&) {
      EXPECT_TRUE(MutexIsFree(*mutex));
      return false;
    };
    return d;
  }
};

std::vector<std::string> BoardsOf(const VSList& list) {
  std::vector<std::string> boards;
  for (const auto& r : list) boards.push_back(r.Get_Boards());
  return boards;
}

}  // namespace

// After round 3 session 2, a new session gives 3,3 and a new round gives 4,0. With nothing played
// the same choice gives 0,1 or 1,0, so a plain round carries session number 0 and a first session
// carries round number 0.
TEST(RoundStartOps, NextRoundAndSessionNumbers) {
  struct Case {
    int last_round, last_session;  // 0,0: no session
    bool new_session;
    int round, session;
  } cases[] = {{3, 2, true, 3, 3}, {3, 2, false, 4, 0}, {0, 0, false, 1, 0}, {0, 0, true, 0, 1}};
  for (const Case& c : cases) {
    StartMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
    GroupOne_kk* group = m.Section(1, "A", "1~8", "1~8;9~16");
    if (c.last_round) m.AddSession(group, c.last_round, c.last_session, {1, 2, 3, 4, 5, 6, 7, 8});
    DialogSpy spy{&m.mutex};
    RoundStart_Switches switches;
    switches.new_session = c.new_session;
    ScriptedPrompt prompt;
    EXPECT_EQ(WndField_StartRound(m.root, 1, switches, 1, spy.Dialogs(), Prompt_Hooks(prompt)), RoundStart_Outcome::Created);
    EXPECT_EQ(spy.seen.round_session, RSnum_kk(c.round, c.session)) << c.last_round << "," << c.new_session;
    ASSERT_NE(group->FindSession(RSnum_kk(c.round, c.session)), nullptr);
    if (!c.last_round && !c.new_session) {
      // A section without sessions plays board group 1, four tables of the draw.
      EXPECT_EQ(BoardsOf(spy.seen.tables), std::vector<std::string>(4, "1~8"));
    }
  }
}

// The board group is picked by the number of sessions already filed, wrapping at the end of the
// list. With three groups, two sessions lead to the third group, 17~24, and three sessions lead
// back to the first, 1~8.
TEST(RoundStartOps, SwissBoardGroupFollowsTheSessionCount) {
  for (auto [sessions, boards] : {std::pair{2, "17~24"}, std::pair{3, "1~8"}}) {
    StartMatch m(MatchType_PairSwiss, ScoringMethod_MatchPoints);
    GroupOne_kk* group = m.Section(1, "A", "1~8", "1~8;9~16;17~24");
    // No pair of opponents occurs twice in these rounds, and enough unplayed pairings remain for a
    // further round in both cases.
    const std::vector<int> rounds[] = {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 3, 2, 4, 5, 7, 6, 8}, {1, 4, 2, 3, 5, 8, 6, 7}};
    for (int r = 0; r < sessions; ++r) m.AddSession(group, r + 1, 0, rounds[r]);
    DialogSpy spy{&m.mutex};
    ScriptedPrompt prompt;
    EXPECT_EQ(WndField_StartRound(m.root, 1, {}, 1, spy.Dialogs(), Prompt_Hooks(prompt)), RoundStart_Outcome::Created);
    const SessionOne_kk* made = group->FindSession(RSnum_kk(sessions + 1, 0));
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->Tables().size(), 4u);
    for (const auto& [number, table] : made->Tables()) EXPECT_EQ(table->Board_List(), boards) << sessions;
  }
}

// Folding pairs the top of the ranking with the bottom and works inwards. The order 5, 2, 7, 1, 3,
// 6, 4 gives 5-4, 2-6 and 7-3, and the middle entry 1 is left with the bye.
TEST(RoundStartOps, UShapedPairingFoldsTheRanking) {
  StartMatch m(MatchType_PairSwiss, ScoringMethod_MatchPoints);
  GroupOne_kk* group = m.Section(1, "A", "1~7", "1~8;9~16");
  // Entry 7 has the bye here and none of the folded pairs meet, so the expected pairing repeats
  // neither a match nor a bye.
  m.AddSession(group, 1, 0, {1, 2, 3, 4, 5, 6, 7, 0});
  const int ranked[] = {5, 2, 7, 1, 3, 6, 4};
  {
    const MatchLock held(m.root);
    // Totals run from 7000 for entry 5 down to 1000 for entry 4, all different, so no tie can
    // disturb the ranking.
    for (int i = 0; i < 7; ++i) group->SignupList().FindEntry(ranked[i])->Set_Total(held, 7000 - 1000 * i);
  }
  RoundStart_Switches switches;
  switches.u_shaped = true;
  {
    // The proposal is called directly here with the mutex held. The scope must close before
    // WndField_StartRound runs below, since the spy expects to find the mutex free.
    std::lock_guard<OwnerMutex> lock(m.mutex);
    const VSList list = RoundStart_ProposedVS(*group, switches, {});
    EXPECT_EQ(list, (VSList{{5, 4, 0, 0, "9~16"}, {2, 6, 0, 0, "9~16"}, {7, 3, 0, 0, "9~16"}, {1, 0, 0, 0, "9~16"}}));
  }
  DialogSpy spy{&m.mutex};
  ScriptedPrompt prompt;
  EXPECT_EQ(WndField_StartRound(m.root, 1, switches, 1, spy.Dialogs(), Prompt_Hooks(prompt)), RoundStart_Outcome::Created);
  const SessionOne_kk* made = group->FindSession(RSnum_kk(2, 0));
  ASSERT_NE(made, nullptr);
  // The filed tables, read in table order, must match the proposal above, bye included.
  std::vector<std::pair<int, int>> seats;
  for (const auto& [number, table] : made->Tables()) seats.emplace_back(table->Get_SignupA(), table->Get_SignupB());
  EXPECT_EQ(seats, (std::vector<std::pair<int, int>>{{5, 4}, {2, 6}, {7, 3}, {1, 0}}));
}

TEST(RoundStartOps, TeamSwissWithOddTeamsGivesOneByeTable) {
  StartMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  GroupOne_kk* group = m.Section(1, "A", "1~7", "1~8");
  DialogSpy spy{&m.mutex};
  ScriptedPrompt prompt;
  EXPECT_EQ(WndField_StartRound(m.root, 1, {}, 1, spy.Dialogs(), Prompt_Hooks(prompt)), RoundStart_Outcome::Created);
  const SessionOne_kk* made = group->FindSession(RSnum_kk(1, 0));
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->Tables().size(), 4u);
  int byes = 0;
  std::set<int> seated;
  for (const auto& [number, table] : made->Tables()) {
    byes += table->Is_Bye(MatchType_TeamSwiss) ? 1 : 0;
    seated.insert(table->Get_SignupA());
    seated.insert(table->Get_SignupB());
    // Two rooms for the team matches.
    EXPECT_FALSE(table->Room(Room_Closed).empty());
  }
  EXPECT_EQ(byes, 1);
  // Four tables have eight seats, and the set holds eight different values, so each team sits
  // exactly once and the single 0 is the bye.
  EXPECT_EQ(seated, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// Seven players are one short. The refusal comes as one message in the chosen language, before the
// dialog is run, and leaves the match text as it was.
TEST(RoundStartOps, IndividualSwissNeedsEightPlayers) {
  const std::pair<int, const char*> cases[] = {{Lang_English, "An individual Swiss needs at least 8 players."},
                                               {Lang_Chinese, "个人瑞士赛至少需要8人。"}};
  for (const auto& [language, refusal] : cases) {
    StartMatch m(MatchType_IndividualSwiss, ScoringMethod_MatchPoints);
    m.Section(1, "A", "1~7", "1~8");
    const std::string before = m.Text();
    DialogSpy spy{&m.mutex};
    CheckingPrompt prompt(m.mutex);
    EXPECT_EQ(WndField_StartRound(m.root, 1, {}, language, spy.Dialogs(), Prompt_Hooks(prompt)), RoundStart_Outcome::Refused);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, refusal);
    EXPECT_EQ(prompt.busy, 0);
    EXPECT_EQ(spy.runs, 0);
    EXPECT_EQ(m.Text(), before);
  }
}

// The notice does not stop the start: the dialog still runs once, with an empty table list. The
// outcome is Cancelled because the spy declines, and no session is filed.
TEST(RoundStartOps, EmptyListIsToldAndTheDialogStillOpens) {
  // A Mitchell section without a movement text proposes nothing.
  StartMatch m(MatchType_Mitchell, ScoringMethod_MatchPoints);
  GroupOne_kk* group = m.Section(1, "A", "1~6", "1~8");
  DialogSpy spy{&m.mutex};
  spy.ok = false;
  CheckingPrompt prompt(m.mutex);
  const std::string before = m.Text();
  EXPECT_EQ(WndField_StartRound(m.root, 1, {}, 1, spy.Dialogs(), Prompt_Hooks(prompt)), RoundStart_Outcome::Cancelled);
  ASSERT_EQ(prompt.asked().size(), 1u);
  EXPECT_EQ(prompt.asked()[0].text, "Unable to get round table(cn:无法获取轮对阵表)");
  EXPECT_EQ(prompt.busy, 0);
  EXPECT_EQ(spy.runs, 1);
  EXPECT_TRUE(spy.seen.tables.empty());
  EXPECT_TRUE(group->Sessions().empty());
  EXPECT_EQ(m.Text(), before);
}

// Each line of the movement text is a round, with tables split by semicolons and the board group
// after the > sign. With round 1 filed, the second line applies: 1:-2>2 seats 1 against -2 on the
// second group, 5~8.
TEST(RoundStartOps, MitchellAndHowellFromTheMovementText) {
  struct Case {
    int match_type;
    std::string movement;
    VSList round2;
  } cases[] = {
      {MatchType_Mitchell, "1:-1>1;2:-2>2\r\n1:-2>2;2:-1>1", {{1, -2, 0, 0, "5~8"}, {2, -1, 0, 0, "1~4"}}},
      {MatchType_CompleteHowell, "1:2>1;3:4>2\r\n1:3>2;4:2>1", {{1, 3, 0, 0, "5~8"}, {4, 2, 0, 0, "1~4"}}},
  };
  for (const Case& c : cases) {
    StartMatch m(c.match_type, ScoringMethod_MatchPoints);
    GroupOne_kk* group = m.Section(1, "A", "1~4", "1~4;5~8", c.movement);
    {
      const MatchLock held(*group);
      // With 5 as the starting number the two tables of the round become 5 and 6, so round2[1] is
      // looked up at table 6 below.
      group->Set_StartTableNum(held, 5);
    }
    // This session just makes round 2 the next one. Its pairs differ from the first Mitchell line,
    // and the expected tables still come from the movement text.
    m.AddSession(group, 1, 0, {1, 2, 3, 4});
    DialogSpy spy{&m.mutex};
    ScriptedPrompt prompt;
    EXPECT_EQ(WndField_StartRound(m.root, 1, {}, 1, spy.Dialogs(), Prompt_Hooks(prompt)), RoundStart_Outcome::Created);
    EXPECT_EQ(spy.seen.tables, c.round2) << c.match_type;
    const SessionOne_kk* made = group->FindSession(RSnum_kk(2, 0));
    ASSERT_NE(made, nullptr);
    // Numbered from the section's starting table.
    ASSERT_NE(made->GetTable(5), nullptr);
    EXPECT_EQ(made->GetTable(6)->Get_SignupA(), c.round2[1].Get_Home());
    EXPECT_EQ(made->GetTable(6)->Board_List(), c.round2[1].Get_Boards());
  }
}

TEST(RoundStartOps, AllSectionsSeatTheIndividualLeftoversAtAnExtraTable) {
  // 22 players, five tables of four: players 21 and 22 sit out.
  const std::string same = "1:2:3:4>1;5:6:7:8>1;9:10:11:12>1;13:14:15:16>1;17:18:19:20>1";
  // Table 2 plays board group 2 while the others play group 1. Without one common group the two
  // leftover players get no extra table, and the section is reported instead.
  const std::string differing = "1:2:3:4>1;5:6:7:8>2;9:10:11:12>1;13:14:15:16>1;17:18:19:20>1";
  StartMatch m(MatchType_IndividualSheet, ScoringMethod_MatchPoints);
  GroupOne_kk* a = m.Section(1, "A", "1~22", "1~4;5~8", differing);
  GroupOne_kk* b = m.Section(2, "B", "1~22", "1~4;5~8", same);
  GroupOne_kk* c = m.Section(3, "C", "1~22", "1~4;5~8", differing);
  // The list made from the movement holds its 20 players; two more have signed up.
  {
    const MatchLock held(m.root);
    for (GroupOne_kk* g : {a, b, c})
      for (int n : {21, 22}) g->SignupList(held).AddEntry(held, n);
  }
  CheckingPrompt prompt(m.mutex);
  const std::string report = WndField_StartNextRound_AllSections(m.root, 2, 1, Time_Now(), Prompt_Hooks(prompt));
  EXPECT_EQ(report, "[A],[C],");
  ASSERT_EQ(prompt.asked().size(), 1u);
  // Both sections are named in a single message, which starts with the same text the function
  // returns.
  EXPECT_EQ(prompt.asked()[0].text, "[A],[C], a table has a bye; start its new round separately[cn:有轮空，需单独开始新一轮]");
  EXPECT_EQ(prompt.busy, 0);

  const SessionOne_kk* sb = b->FindSession(RSnum_kk(1, 0));
  ASSERT_NE(sb, nullptr);
  ASSERT_EQ(sb->Tables().size(), 6u);
  const TableOne_kk* extra = sb->GetTable(6);
  // The leftovers take the first two seats of table 6, after the five tables of the movement; the
  // other two seats stay 0.
  EXPECT_EQ((std::vector<int>{extra->Get_SignupA(), extra->Get_SignupB(), extra->Get_SignupC(), extra->Get_SignupD()}),
            (std::vector<int>{21, 22, 0, 0}));
  // The extra table plays the group shared by the other five.
  EXPECT_EQ(extra->Board_List(), "1~4");
  // The others get their five tables without the two.
  for (GroupOne_kk* g : {a, c}) {
    ASSERT_NE(g->FindSession(RSnum_kk(1, 0)), nullptr);
    EXPECT_EQ(g->FindSession(RSnum_kk(1, 0))->Tables().size(), 5u);
  }
  // Next time round 2, which the movement does not have: nothing, no report.
  ScriptedPrompt quiet;
  EXPECT_EQ(WndField_StartNextRound_AllSections(m.root, 1, 1, Time_Now(), Prompt_Hooks(quiet)), "");
  // Still one session, so running past the end of the movement does not file an empty round.
  EXPECT_EQ(b->Sessions().size(), 1u);
  EXPECT_TRUE(quiet.asked().empty());
}

// Four lines of text give two rounds: the two starting with // are skipped without using up a
// round number, and the final line break adds none. Round 2 therefore comes from the fourth line.
TEST(RoundStartOps, AllRoundsSkipCommentLines) {
  StartMatch m(MatchType_Mitchell, ScoringMethod_MatchPoints);
  GroupOne_kk* group = m.Section(1, "A", "1~4", "1~4;5~8", "//first\r\n1:-1>1;2:-2>2\r\n// between\r\n1:-2>2;2:-1>1\r\n");
  const TimeValue now = Time_Now();
  EXPECT_EQ(WndField_StartAllRounds(m.root, 1, now), 2);
  EXPECT_TRUE(group->Get_AllRoundsStarted());
  ASSERT_EQ(group->Sessions().size(), 2u);
  const SessionOne_kk* r2 = group->FindSession(RSnum_kk(2, 0));
  ASSERT_NE(r2, nullptr);
  EXPECT_EQ(r2->GetTable(1)->Get_SignupB(), -2);
  EXPECT_EQ(r2->GetTable(1)->Board_List(), "5~8");
  TimeValue start, end;
  r2->Get_StartTime(start);
  r2->Get_EndTime(end);
  // The time passed in is stored as both start and end, so it can be compared exactly.
  EXPECT_EQ(start, now);
  EXPECT_EQ(end, now);
  EXPECT_TRUE(MutexIsFree(m.mutex));
}

// With the all_win switch on, the all_win dialog comes before the round-start dialog. Declining it
// ends the start, so the spy counts no runs and the match stays unchanged.
TEST(RoundStartOps, AllWinCancelEndsTheStart) {
  StartMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  GroupOne_kk* group = m.Section(1, "A", "1~8", "1~8");
  m.AddSession(group, 1, 0, {1, 2, 3, 4, 5, 6, 7, 8});
  const std::string before = m.Text();
  DialogSpy spy{&m.mutex};
  RoundStart_Switches switches;
  switches.all_win = true;
  ScriptedPrompt prompt;
  EXPECT_EQ(WndField_StartRound(m.root, 1, switches, 1, spy.Dialogs(), Prompt_Hooks(prompt)), RoundStart_Outcome::Cancelled);
  EXPECT_EQ(spy.runs, 0);
  EXPECT_EQ(m.Text(), before);
}

// Eight teams fill four tables of two. Nine individuals at four to a table need three tables,
// which leaves three of the twelve seats empty.
TEST(RoundStartOps, KnockoutAndIndividualSwissSeatEveryEntryOnce) {
  struct Case {
    int match_type, scoring_method;
    std::string entries;
    size_t tables;
    int players;
  } cases[] = {{MatchType_TeamKnockout, ScoringMethod_TeamIMP, "1~8", 4, 8},
               {MatchType_IndividualSwiss, ScoringMethod_MatchPoints, "1~9", 3, 9}};
  for (const Case& c : cases) {
    StartMatch m(c.match_type, c.scoring_method);
    GroupOne_kk* group = m.Section(1, "A", c.entries, "1~8;9~16");
    DialogSpy spy{&m.mutex};
    ScriptedPrompt prompt;
    EXPECT_EQ(WndField_StartRound(m.root, 1, {}, 1, spy.Dialogs(), Prompt_Hooks(prompt)), RoundStart_Outcome::Created);
    const SessionOne_kk* made = group->FindSession(RSnum_kk(1, 0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Tables().size(), c.tables) << c.match_type;
    // A multiset keeps repeats. Its size and the number of different values must both equal the
    // player count, so an entry seated twice or left out would show.
    std::multiset<int> seated;
    for (const auto& [number, table] : made->Tables()) {
      EXPECT_EQ(table->Board_List(), "1~8");
      for (int e : {table->Get_SignupA(), table->Get_SignupB(), table->Get_SignupC(), table->Get_SignupD()})
        if (e != 0) seated.insert(e);
    }
    EXPECT_EQ(static_cast<int>(seated.size()), c.players) << c.match_type;
    EXPECT_EQ(static_cast<int>(std::set<int>(seated.begin(), seated.end()).size()), c.players) << c.match_type;
  }
}
