// The read and apply steps of the line-up, manual match score and schedule entry dialogs on a
// whole match.
#include <gtest/gtest.h>

#include "core/match_types.h"
#include "model/deal_groups.h"
#include "scoring/field_recompute.h"
#include "table_dialog_fixture.h"

namespace {

using table_dialog_test::DialogMatch;

// A key holds the section id, the round with its session, and the table number, never a pointer. A
// dialog can keep it while the match changes, and looking it up again gives either the current
// table or null.
TEST(TableDialogKey, FindsTheTableAgainAndNothingOnceGone) {
  DialogMatch m(MatchType_PairSwiss, ScoringMethod_MatchPoints);
  TableOne_kk* table = m.Table(2, 7, 1, 2);
  const TableDialog_Key key{1, RSnum_kk(2, 0), 7};
  EXPECT_EQ(TableDialog_Find(m.root, key), table);
  {
    const MatchLock held(m.root);
    // Session(2) already exists, so the fixture returns it before reaching its own lock, and the
    // proof held here is the only one taken.
    m.Session(2)->DeleteTable_byNum(held, 7);
  }
  EXPECT_EQ(TableDialog_Find(m.root, key), nullptr);
  // An unknown section id ends the search with null, just as a missing table does.
  EXPECT_EQ(TableDialog_Find(m.root, TableDialog_Key{9, RSnum_kk(2, 0), 7}), nullptr);
}

// Slots 0 to 3 are the first room and 4 to 7 the second. Names come back exactly as stored, so
// "ann" is not replaced by the matching "1.Ann", while the two choice lists are built from the
// members as entry number, dot, name.
TEST(LineUpSteps, ReadsNamesListsAndTitle) {
  DialogMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  table_dialog_test::FillTeamSwiss(m);
  TableOne_kk* table = TableDialog_Find(m.root, DialogMatch::Key(1, 1));
  {
    const MatchLock held(m.root);
    table->Set_PlayerName(held, 0, "ann");
    table->Set_PlayerName(held, 5, "1.Cid");
  }
  LineUpDialog_Inputs in;
  ASSERT_EQ(LineUp_Read(m.root, DialogMatch::Key(1, 1), 0, in), "");
  EXPECT_EQ(in.match_type, MatchType_TeamSwiss);
  EXPECT_EQ(in.heading, "填写出场表");
  EXPECT_EQ(in.table_title, table->Title_Text(nullptr, nullptr, nullptr, 0));
  EXPECT_EQ(in.names[0], "ann");
  EXPECT_EQ(in.names[5], "1.Cid");
  EXPECT_EQ(in.home_list, (std::vector<std::string>{"1.Ann", "1.Bob", "1.Cid", "1.Dan"}));
  EXPECT_EQ(in.away_list, (std::vector<std::string>{"2.Eve", "2.Fay", "2.Gus", "2.Hal"}));
  // The read must let go of the mutex before it returns, or the rest of the program would wait for
  // as long as the dialog stays open.
  EXPECT_TRUE(table_dialog_test::MutexIsFree(m.mutex));
}

// Both sides need an entry in the list. A number without an entry and the 0 of a bye get the same
// refusal, worded in the language asked for, and a table that does not exist is refused as well.
TEST(LineUpSteps, MissingEntryOrTableIsRefused) {
  DialogMatch m(MatchType_PairSwiss, ScoringMethod_MatchPoints);
  m.Entry(1, "", {"Ann", "Bob"});
  m.Table(1, 1, 1, 2);  // entry 2 is not in the list
  m.Table(1, 2, 1, 0);  // a bye
  LineUpDialog_Inputs in;
  EXPECT_EQ(LineUp_Read(m.root, DialogMatch::Key(1, 1), 0, in), "无法获取报名对象");
  EXPECT_EQ(LineUp_Read(m.root, DialogMatch::Key(1, 2), 1, in), "The entry cannot be found(cn:无法获取报名对象).");
  EXPECT_NE(LineUp_Read(m.root, DialogMatch::Key(1, 9), 0, in), "");
}

TEST(LineUpSteps, ApplyWritesEightNamesAndSkipsAGoneTable) {
  DialogMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  table_dialog_test::FillTeamSwiss(m);
  // Position i goes to name slot i, in the order North, East, South, West for each room. In the
  // second room the away team sits North-South, so its names come first there.
  const std::string names[8] = {"1.Ann", "2.Eve", "1.Bob", "2.Fay", "2.Gus", "1.Cid", "2.Hal", "1.Dan"};
  ASSERT_TRUE(LineUp_Apply(m.root, DialogMatch::Key(1, 1), names));
  const TableOne_kk* table = TableDialog_Find(m.root, DialogMatch::Key(1, 1));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(table->Get_PlayerName(i), names[i]);
  {
    const MatchLock held(m.root);
    m.Session(1)->DeleteTable_byNum(held, 2);
  }
  // The text is taken after the deletion, so any difference found below can only come from the
  // apply step.
  const std::string before = m.Text();
  EXPECT_FALSE(LineUp_Apply(m.root, DialogMatch::Key(1, 2), names));
  EXPECT_EQ(m.Text(), before);
}

// No recompute runs before the read, so the scores it reports must be worked out by the read
// itself. At table 1, board 1 gives 420 in one room and 450 in the other, and the 30 points make
// one IMP for the away team.
TEST(MatchScoreSteps, ReadRecomputesTheTableAndBuildsTheInformation) {
  DialogMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  table_dialog_test::FillTeamSwiss(m);
  TableOne_kk* t2 = m.Table(2, 1, 1, 2);  // the same two teams meet again in round 2
  MatchScoreDialog_Inputs in;
  ASSERT_EQ(MatchScore_Read(m.root, DialogMatch::Key(1, 1), 0, in), "");
  const TableOne_kk* t1 = TableDialog_Find(m.root, DialogMatch::Key(1, 1));
  // Scores are whole numbers in hundredths of a VP: 1086 is 10.86.
  EXPECT_EQ(t1->Get_ScoreB(), 1086);  // computed by the read: one IMP to the away team
  EXPECT_EQ(in.scoring_method, ScoringMethod_TeamVP);
  EXPECT_EQ(in.home_label, t1->SignupName_Text(m.group->SignupList(), MatchType_TeamSwiss, true, 0));
  EXPECT_EQ(in.away_label, t1->SignupName_Text(m.group->SignupList(), MatchType_TeamSwiss, false, 0));
  EXPECT_EQ(in.scores, (MatchScore_Texts{t1->Score1_Text(), t1->Score2_Text(), t1->Score3_Text(), t1->Score4_Text()}));
  // Only rounds before the table's own round count. Round 1 has none, and the meeting already
  // filed in round 2 must not show up here.
  EXPECT_EQ(in.info, "第1轮之前:\r\n主队或南北: 之前没有比赛\r\n客队或东西: 之前没有比赛\r\n");
  // Round 2 shows each side's record of round 1, in the director's language.
  // Round 1 gave the away team 10.86 VP of 20, the home team 9.14.
  ASSERT_EQ(MatchScore_Read(m.root, DialogMatch::Key(2, 1), Lang_English, in), "");
  EXPECT_EQ(in.info,
            "Before round 2:\r\nHome or NS: won 9.14, lost 10.86 a round on average\r\n"
            "Away or EW: won 10.86, lost 9.14 a round on average\r\n");
  // The same figures are expected as in English, so the language changes the wording only.
  ASSERT_EQ(MatchScore_Read(m.root, DialogMatch::Key(2, 1), Lang_Chinese, in), "");
  EXPECT_EQ(in.info, "第2轮之前:\r\n主队或南北: 每轮平均得 9.14, 失 10.86\r\n客队或东西: 每轮平均得 10.86, 失 9.14\r\n");
  (void)t2;
}

// The team Swiss fixture: a manual 18:2 replaces the table's VPs and moves the ranking,
// clearing restores the computed VPs, and an unedited OK freezes nothing.
TEST(MatchScoreSteps, ManualScoreMovesRankingAndClearingRestores) {
  DialogMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  table_dialog_test::FillTeamSwiss(m);
  const TableDialog_Key key = DialogMatch::Key(1, 1);
  {
    // Ranks exist only after a recompute of the fields. The lock ends with this block, before the
    // dialog steps are called.
    const MatchLock held(m.root);
    RecalcFields(held, m.root, 0, 0, nullptr, 1);
  }
  TableOne_kk* t1 = TableDialog_Find(m.root, key);
  // These values are kept now because the manual score overwrites both fields; the cleared dialog
  // must bring back exactly these.
  const int computed_a = t1->Get_ScoreA();
  const int computed_b = t1->Get_ScoreB();
  // The starting position makes the later checks meaningful: team 1 has fewer than 18 VPs and does
  // not lead, so both its score and its rank have to move.
  ASSERT_LT(computed_a, 1800);
  ASSERT_EQ(m.Find(3)->Get_Rank(), 1);
  ASSERT_GT(m.Find(1)->Get_Rank(), 1);

  MatchScoreDialog_Inputs in;
  ASSERT_EQ(MatchScore_Read(m.root, key, 0, in), "");
  // OK with every box as it was opened changes nothing.
  const std::string before = m.Text();
  // The step compares the texts as opened with the texts as typed. When they are equal it returns
  // false and stores nothing, not even the values on show.
  EXPECT_FALSE(MatchScore_Apply(m.root, key, in.scores, in.scores));
  EXPECT_EQ(m.Text(), before);
  EXPECT_EQ(t1->Get_ModifiedScore(0), "");

  // Two boxes are edited and the other two keep their shown text. One edit is enough for all four
  // boxes to be stored.
  MatchScore_Texts typed = in.scores;
  typed[0] = "18";
  typed[1] = "2";
  ASSERT_TRUE(MatchScore_Apply(m.root, key, in.scores, typed));
  EXPECT_EQ(t1->Get_ModifiedScore(0), "18");
  EXPECT_EQ(t1->Get_ModifiedScore(1), "2");
  EXPECT_EQ(t1->Get_ModifiedScore(2), in.scores[2]);  // stored as shown
  EXPECT_EQ(t1->Get_ScoreA(), 1800);
  EXPECT_EQ(t1->Get_ScoreB(), 200);
  // Totals and ranks follow at once, without another recompute.
  EXPECT_EQ(m.Find(1)->Get_Total(), 1800);
  // Team 1 now has 1800 against the 1646 of team 3, so the two change places at the top.
  EXPECT_EQ(m.Find(1)->Get_Rank(), 1);
  EXPECT_EQ(m.Find(3)->Get_Rank(), 2);

  // Both first boxes emptied: all four manual scores go, the computed VPs come back.
  ASSERT_EQ(MatchScore_Read(m.root, key, 0, in), "");
  // Reopened, the box shows the manual text as it was typed, not the computed score.
  EXPECT_EQ(in.scores[0], "18");
  // The first two boxes decide. With both empty, the 5s in the last two are dropped along with the
  // rest instead of being stored.
  MatchScore_Texts cleared = {"", "", "5", "5"};
  ASSERT_TRUE(MatchScore_Apply(m.root, key, in.scores, cleared));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t1->Get_ModifiedScore(i), "");
  EXPECT_EQ(t1->Get_ScoreA(), computed_a);
  EXPECT_EQ(t1->Get_ScoreB(), computed_b);
  // Team 1 falls back to its computed score, and team 3 leads again without a recompute by the
  // caller.
  EXPECT_EQ(m.Find(3)->Get_Rank(), 1);

  // After an unedited OK a corrected result still changes the table.
  ASSERT_EQ(MatchScore_Read(m.root, key, 0, in), "");
  EXPECT_FALSE(MatchScore_Apply(m.root, key, in.scores, in.scores));
  using namespace scoring_test;
  {
    const MatchLock held(m.root);
    // Board 1 is now 420 in both rooms. The one-IMP win disappears, and the two sides must come
    // out equal after the recompute.
    Play(held, t1, 1, 1, Bid(4, kS), kNorth, 0);  // the closed room made it too: a flat match
    RecalcFields(held, m.root, 0, 0, nullptr, 1);
  }
  EXPECT_EQ(t1->Get_ScoreA(), t1->Get_ScoreB());
  // Had the unedited OK stored the shown scores as manual ones, the old score would still stand
  // here.
  EXPECT_NE(t1->Get_ScoreA(), computed_a);
}

// The table disappears between opening the dialog and pressing OK. The typed scores differ from
// the opened ones, so only the missing table can be the reason for returning false.
TEST(MatchScoreSteps, GoneTableChangesNothing) {
  DialogMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  table_dialog_test::FillTeamSwiss(m);
  MatchScoreDialog_Inputs in;
  ASSERT_EQ(MatchScore_Read(m.root, DialogMatch::Key(1, 2), 0, in), "");
  {
    const MatchLock held(m.root);
    m.Session(1)->DeleteTable_byNum(held, 2);
  }
  const std::string before = m.Text();
  EXPECT_FALSE(MatchScore_Apply(m.root, DialogMatch::Key(1, 2), in.scores, {"18", "2", "", ""}));
  EXPECT_EQ(m.Text(), before);
  EXPECT_NE(MatchScore_Read(m.root, DialogMatch::Key(1, 2), 0, in), "");
}

// A schedule view over a section's list, counting its refills.
struct SectionScheduleView : ScheduleView_Target {
  // The view only borrows the match, so the DialogMatch has to outlive it.
  DialogMatch& m;
  // Stands for a section that was removed while its view stayed open: the list is then null and a
  // change is refused.
  bool gone = false;
  int fills = 0;
  // It starts true and is only ever set to false, so one refill under the mutex is remembered
  // through all later ones.
  bool mutex_free_at_fill = true;
  explicit SectionScheduleView(DialogMatch& match) : m(match) {}
  const FieldList_kk* ViewMatch() override { return &m.root; }
  // The list belongs to the section, so the pointer is handed out only to a caller that holds this
  // match's mutex, with a proof that covers the section.
  const RoundStartEnd_list* RoundTimes(const MatchLock& held) override {
    EXPECT_FALSE(table_dialog_test::MutexIsFree(m.mutex)) << "the list is reached without the match mutex";
    EXPECT_TRUE(held.Covers(*m.group)) << "the list is reached under another match's proof";
    return gone ? nullptr : &m.group->RoundTimes();
  }
  bool Set_RoundTimes(const MatchLock& held, const RoundStartEnd_list& list) override {
    EXPECT_FALSE(table_dialog_test::MutexIsFree(m.mutex)) << "the list is changed without the match mutex";
    if (gone) return false;
    m.group->Set_RoundTimes(held, list);
    return true;
  }
  // Refilling has to happen after the mutex is released. The check is recorded here and judged by
  // the test.
  void Fill() override {
    ++fills;
    if (!table_dialog_test::MutexIsFree(m.mutex)) mutex_free_at_fill = false;
  }
};

// Adding goes through the view: fetch the list under the lock, store the changed list, release,
// then refill once. The proposed round is 1 for an empty list and one past the filed round
// afterwards, so a record for round 4 leads to 5.
TEST(ScheduleViewSteps, ProposedRoundAndAddUnderTheMutexThenRefill) {
  DialogMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  SectionScheduleView view(m);
  EXPECT_EQ(ScheduleView_ProposedRound(view), 1);
  ScheduleEntry_Record record;
  record.round = 4;
  record.session = 1;
  record.code = 41;
  record.name = "决赛 第1节";
  Time_FromFields(record.start, 2026, 12, 13, 9, 30, 0);
  record.minutes = 90;
  ASSERT_TRUE(ScheduleView_AddRecord(view, record));
  EXPECT_EQ(view.fills, 1);
  EXPECT_TRUE(view.mutex_free_at_fill);
  const auto& records = m.group->RoundTimes().Records();
  // Records are looked up by their code, so the new one is found under 41 and not under its round.
  ASSERT_EQ(records.count(41), 1u);
  EXPECT_EQ(records.at(41).Get_Name(), "决赛 第1节");
  // The record gives a length in minutes, while the stored times are in seconds: 90 minutes make
  // an end 5400 after the start.
  EXPECT_EQ(records.at(41).Get_End() - records.at(41).Get_Start(), 90 * 60);
  EXPECT_EQ(ScheduleView_ProposedRound(view), 5);
  view.gone = true;
  EXPECT_FALSE(ScheduleView_AddRecord(view, record));
  // A refused add must not refill the view, so the count stays at 1.
  EXPECT_EQ(view.fills, 1);
  // Without a list the proposal falls back to 1, although the section's records still reach round
  // 4.
  EXPECT_EQ(ScheduleView_ProposedRound(view), 1);
}

}  // namespace
