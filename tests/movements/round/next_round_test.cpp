/*
 * Checks how the next round of a section is made and stored. GroupOne_NextRoundVS gives a VSList,
 * by copying seats, following a bracket, taking a movement line or drawing a Swiss round, and
 * GroupOne_AddSession_fromVS turns such a list into a session with numbered tables. The cases
 * build a section, add earlier sessions where the draw depends on them, and compare the result.
 * Others cover filling player names from an earlier session, the upload time, and a draw from
 * calculated standings.
 */
#include "movements/round/next_round.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/match_types.h"
#include "core/owner_mutex.h"
#include "core/random_seam.h"
#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "model/board_result.h"
#include "round_fixture.h"
#include "tests/scoring/match_builder.h"

namespace {

using round_test::Names;
using round_test::SectionFixture;
using round_test::SetNames;
using Texts = std::vector<std::string>;

// Boards stand before the third and fourth seats here, unlike in the constructor, so that two-seat
// tables need no zeros. The default 1 is the boards text expected where a case gives its section
// none.
TableDataOne_byVS Rec(int home, int away, const std::string& boards = "1", int third = 0, int fourth = 0) {
  return TableDataOne_byVS(home, away, third, fourth, boards);
}

// The 99:98 record is put in beforehand to show that the call replaces the list, also when the
// outcome is empty. The caller's pairs and the winners are passed in the order caller, winners.
VSList Next(const SectionFixture& s, bool new_session = false, const std::vector<int>& caller = {},
            const std::vector<int>& winners = {}, bool random = false) {
  VSList list{Rec(99, 98)};
  GroupOne_NextRoundVS(*s.group, list, new_session, random, caller, winners, false);
  return list;
}

TEST(NextRound, NewSessionCopiesTheSeatsOfTheLastSession) {
  SectionFixture s(MatchType_TeamRoundRobin, ScoringMethod_TeamVP, "1~4");
  // Without an earlier session there are no seats to copy.
  EXPECT_TRUE(Next(s, true).empty());
  s.Table(1, 1, 1, 2);
  s.Table(1, 2, 3, 4);
  // Table 11 is added before table 10, yet 2:3 comes first in the result: the tables are copied in
  // number order. Only seats are taken over, from the latest session alone; the boards 5~8 are
  // not.
  s.Session(2)->AddTable(s.held, 11, 4, 1, 0, 0, "5~8", MatchType_TeamRoundRobin);
  s.Session(2)->AddTable(s.held, 10, 2, 3, 0, 0, "5~8", MatchType_TeamRoundRobin);
  EXPECT_EQ(Next(s, true), (VSList{Rec(2, 3), Rec(4, 1)}));
}

TEST(NextRound, RoundBoardsCycleThroughTheGroupsBySessionCount) {
  struct Case {
    int match_type;
    int sessions;
    const char* boards;
  };
  // The group is the number of existing sessions modulo 3, counted from the first: 3 gives 1~4
  // again, 4 gives 5~8 and 2 gives 9~12. A Mitchell keeps the boards already in its records.
  const Case cases[] = {
      {MatchType_TeamSwiss, 3, "1~4"},
      {MatchType_TeamSwiss, 4, "5~8"},
      {MatchType_TeamSwiss, 0, "1~4"},
      {MatchType_IndividualSwiss, 2, "9~12"},
      {MatchType_Mitchell, 1, "x"},
  };
  for (const Case& c : cases) {
    SectionFixture s(c.match_type, ScoringMethod_MatchPoints, "1~4", "1~4;5~8;9~12");
    for (int round = 1; round <= c.sessions; ++round) s.Session(round);
    VSList list{Rec(1, 2, "x"), Rec(3, 4, "x")};
    GroupOne_SetRoundBoards(*s.group, c.match_type, list);
    EXPECT_EQ(list, (VSList{Rec(1, 2, c.boards), Rec(3, 4, c.boards)})) << c.match_type << " " << c.sessions;
  }
}

TEST(NextRound, KnockoutFirstRoundFollowsTheBracket) {
  SectionFixture eight(MatchType_TeamKnockout, ScoringMethod_TeamIMP, "1~8", "1~16");
  // Seed 8 stays in the signup list and is only marked as eliminated, so the bracket still has
  // eight places.
  eight.group->SignupList().FindEntry(8)->Set_EliminatedRound(eight.held, 1);
  const VSList tables = Next(eight);
  ASSERT_EQ(tables.size(), 4u);
  // Seed 8 is out: seed 1 beside its place plays the bye, the other matches keep their seeds.
  EXPECT_EQ(tables, (VSList{Rec(1, 0, "1~16"), Rec(5, 4, "1~16"), Rec(3, 6, "1~16"), Rec(7, 2, "1~16")}));
  // An unknown number in the eighth place does the same.
  SectionFixture seven(MatchType_TeamKnockout, ScoringMethod_TeamIMP, "1~7", "1~16");
  seven.group->Set_SignupNumText(seven.held, "1~7,99");
  EXPECT_EQ(Next(seven), (VSList{Rec(1, 0, "1~16"), Rec(5, 4, "1~16"), Rec(3, 6, "1~16"), Rec(7, 2, "1~16")}));

  // Six entries: the two top seeds play byes; nobody is left out.
  SectionFixture six(MatchType_TeamKnockout, ScoringMethod_TeamIMP, "1~6", "1~16");
  // The bracket of eight reads 1-8, 5-4, 3-6, 7-2. With places 7 and 8 empty, 1 and 2 have no
  // opponent, and 2 moves to the home seat.
  EXPECT_EQ(Next(six), (VSList{Rec(1, 0, "1~16"), Rec(5, 4, "1~16"), Rec(3, 6, "1~16"), Rec(2, 0, "1~16")}));
  SectionFixture five(MatchType_TeamKnockout, ScoringMethod_TeamIMP, "1~5", "1~16");
  EXPECT_EQ(Next(five), (VSList{Rec(1, 0, "1~16"), Rec(5, 4, "1~16"), Rec(3, 0, "1~16"), Rec(2, 0, "1~16")}));

  // Numbers that are no entry leave empty places: each seed beside one goes through.
  SectionFixture unknown(MatchType_TeamKnockout, ScoringMethod_TeamIMP, "1~4", "b");
  // Places 5 to 8 hold unknown numbers, so each bracket match keeps one real entry: 5-4 becomes
  // 4:0 and 7-2 becomes 2:0.
  unknown.group->Set_SignupNumText(unknown.held, "1,2,3,4,9,10,11,12");
  EXPECT_EQ(Next(unknown), (VSList{Rec(1, 0, "b"), Rec(4, 0, "b"), Rec(3, 0, "b"), Rec(2, 0, "b")}));

  SectionFixture none(MatchType_TeamKnockout, ScoringMethod_TeamIMP, "", "b");
  EXPECT_TRUE(Next(none).empty());
}

TEST(NextRound, LaterKnockoutRoundsPairTheWinners) {
  SectionFixture s(MatchType_TeamKnockout, ScoringMethod_TeamIMP, "1~8", "1~16");
  // A session has to exist for this to be a later round; otherwise the bracket would be drawn.
  s.Table(1, 1, 1, 8);
  // The winners are paired in the order they are passed, not by number, and an odd one out gets
  // the bye.
  EXPECT_EQ(Next(s, false, {}, {5, 1, 3}), (VSList{Rec(5, 1, "1~16"), Rec(3, 0, "1~16")}));
  // Without winners the list stays empty; the first round is not drawn again.
  EXPECT_TRUE(Next(s).empty());
}

TEST(NextRound, FixedMovementTakesTheNextLine) {
  std::string movement;
  for (int line = 1; line <= 7; ++line)
    movement += "1:" + std::to_string(line + 1) + ">" + std::to_string(line) + ";9:10>" + std::to_string(line) + "\r\n";
  SectionFixture s(MatchType_CompleteHowell, ScoringMethod_MatchPoints, "", "1~2;3~4;5~6;7~8;9~10;11~12;13~14",
                   movement);
  EXPECT_EQ(Next(s), (VSList{Rec(1, 2, "1~2"), Rec(9, 10, "1~2")}));
  s.Session(1);
  EXPECT_EQ(Next(s), (VSList{Rec(1, 3, "3~4"), Rec(9, 10, "3~4")}));
  s.Session(7);
  EXPECT_TRUE(Next(s).empty());
}

TEST(SwissDrawVS, TeamsAvoidAndRepair) {
  SectionFixture s(MatchType_TeamSwiss, ScoringMethod_TeamIMP, "1~4");
  s.group->Set_AvoidanceText(s.held, "3,4");
  // Pairing in order gives 1:2 and leaves 3:4, which the avoidance forbids. The pair 1:2 is
  // therefore given up for 2:3 and 1:4.
  EXPECT_EQ(Next(s), (VSList{Rec(2, 3), Rec(1, 4)}));
}

TEST(SwissDrawVS, AvoidanceGroupsHoldInRoundOne) {
  SectionFixture s(MatchType_TeamSwiss, ScoringMethod_TeamIMP, "11,13,17,18,19,20");
  s.group->Set_AvoidanceText(s.held, "11,13;17,18,19");
  // 11 may not meet 13 and takes 17, then 13 takes 18. That leaves 19 for 20, who is in no
  // avoidance group.
  EXPECT_EQ(Next(s), (VSList{Rec(11, 17), Rec(13, 18), Rec(19, 20)}));
}

TEST(SwissDrawVS, CallersPairsComeFirst) {
  SectionFixture s(MatchType_TeamSwiss, ScoringMethod_TeamIMP, "1~7");
  // The caller's numbers are paired as given and the odd 7 gets the bye; 1 to 4 are then drawn
  // among themselves.
  EXPECT_EQ(Next(s, false, {6, 5, 7}), (VSList{Rec(6, 5), Rec(7, 0), Rec(1, 2), Rec(3, 4)}));
}

TEST(SwissDrawVS, ByeAndRepeatsFollowTheEarlierRounds) {
  SectionFixture s(MatchType_TeamSwiss, ScoringMethod_TeamIMP, "1~9");
  s.Table(1, 1, 1, 2);
  s.Table(1, 2, 3, 4);
  s.Table(1, 3, 5, 6);
  s.Table(1, 4, 7, 8);
  // The bye is stored like other tables, with 0 as one side, and the next draw has to find it
  // there.
  s.Table(1, 5, 0, 9);
  // Round 2 is even: the larger number sits home.
  EXPECT_EQ(Next(s), (VSList{Rec(3, 1), Rec(4, 2), Rec(7, 5), Rec(9, 6), Rec(0, 8)}));

  // From repeat round 2 on, round 1 no longer counts: 9 may take the bye again.
  s.group->Set_RepeatVSRound(s.held, 2);
  EXPECT_EQ(Next(s).back(), Rec(0, 9));
}

TEST(SwissDrawVS, TeamsThatHaveMetStillMeet) {
  SectionFixture s(MatchType_TeamSwiss, ScoringMethod_TeamIMP, "1~3");
  // With 3 out, only 1 and 2 are left, and they have met. The rule against repeats gives way so
  // that both still play.
  s.group->SignupList().FindEntry(3)->Set_EliminatedRound(s.held, 1);
  s.Table(1, 1, 1, 2);
  EXPECT_EQ(Next(s), (VSList{Rec(2, 1)}));
}

TEST(SwissDrawVS, IndividualsWhoSatOutDoNotSitOutAgain) {
  SectionFixture s(MatchType_IndividualSwiss, ScoringMethod_MatchPoints, "1~10");
  VSList round1 = Next(s);
  EXPECT_EQ(round1, (VSList{Rec(1, 3, "1", 2, 4), Rec(5, 7, "1", 6, 8), Rec(9, 0, "1", 10, 0)}));
  // The round has to be stored before the next draw, which reads from the sessions who sat out. An
  // empty answer means that the session was added.
  ASSERT_EQ(GroupOne_AddSession_fromVS(s.held, *s.group, MatchType_IndividualSwiss, round1, RSnum_kk(1, 0), 0, 0), "");
  // 9 and 10 sat out in round 1, so the incomplete table now takes 7 and 8.
  EXPECT_EQ(Next(s).back(), Rec(7, 0, "1", 8, 0));
}

TEST(SwissDrawVS, RandomDrawRepeatsWithTheSameSeed) {
  SectionFixture s(MatchType_PairSwiss, ScoringMethod_MatchPoints, "1~11");
  Random_Seed(5);
  const VSList a = Next(s, false, {}, {}, true);
  // Seeding again restarts the random numbers; without it the second draw would go on where the
  // first stopped and could differ.
  Random_Seed(5);
  const VSList b = Next(s, false, {}, {}, true);
  EXPECT_EQ(a, b);
  ASSERT_EQ(a.size(), 6u);
  std::vector<int> seated;
  for (const auto& r : a) {
    seated.push_back(r.Get_Home());
    seated.push_back(r.Get_Away());
  }
  std::sort(seated.begin(), seated.end());
  // Eleven entries and one 0 fill the twelve seats, so each entry is seated once and there is a
  // single bye.
  EXPECT_EQ(seated, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(AddSession, TablesAreNumberedFromTheStartingTable) {
  struct Case {
    int start;
    std::vector<int> numbers;
  };
  // A starting number of 0 or below counts as 1, while 11 gives tables 11, 12 and 13.
  const Case cases[] = {{0, {1, 2, 3}}, {-4, {1, 2, 3}}, {1, {1, 2, 3}}, {11, {11, 12, 13}}};
  for (const Case& c : cases) {
    SectionFixture s(MatchType_TeamSwiss, ScoringMethod_TeamIMP, "1~6");
    s.group->Set_StartTableNum(s.held, c.start);
    const VSList list{Rec(1, 2, "1~2"), Rec(3, 4, "1~2"), Rec(5, 0, "1~2")};
    ASSERT_EQ(GroupOne_AddSession_fromVS(s.held, *s.group, MatchType_TeamSwiss, list, RSnum_kk(2, 1), 100, 200), "");
    const SessionOne_kk* session = s.group->FindSession(RSnum_kk(2, 1));
    ASSERT_TRUE(session);
    std::vector<int> numbers;
    for (const auto& entry : session->Tables()) numbers.push_back(entry.first);
    EXPECT_EQ(numbers, c.numbers);
    const TableOne_kk* first = session->GetTable(c.numbers.front());
    EXPECT_EQ(first->Get_SignupA(), 1);
    EXPECT_EQ(first->Get_SignupB(), 2);
    // The boards 1~2 give two records in each room, since a team match plays them in both.
    EXPECT_EQ(first->Room(Room_Open).size(), 2u);
    EXPECT_EQ(first->Room(Room_Closed).size(), 2u);
    TimeValue start = 0, end = 0;
    session->Get_StartTime(start);
    session->Get_EndTime(end);
    EXPECT_EQ(start, 100);
    EXPECT_EQ(end, 200);
    // The new session must point back to the section that holds it.
    EXPECT_EQ(session->Father(), s.group);
  }
}

TEST(AddSession, AnExistingSessionIsNotReplaced) {
  SectionFixture s(MatchType_TeamSwiss, ScoringMethod_TeamIMP, "1~4");
  ASSERT_EQ(GroupOne_AddSession_fromVS(s.held, *s.group, MatchType_TeamSwiss, {Rec(1, 2, "1~2")}, RSnum_kk(1, 0), 0, 0), "");
  // Keeps the address of a stored record, so that the check after the refused call is about this
  // very record and not one with equal contents.
  HistoryOne_newkk* result = s.group->FindSession(RSnum_kk(1, 0))->GetTable(1)->FindHistory_byBoard(1, Room_Open);
  ASSERT_TRUE(result);
  ASSERT_TRUE(result->Set_Result(s.held, 32 + 5 * 2 + 4, 0, 0, 0));

  const std::string refusal =
      GroupOne_AddSession_fromVS(s.held, *s.group, MatchType_TeamSwiss, {Rec(3, 4, "1~2")}, RSnum_kk(1, 0), 0, 0);
  // The refusal carries several languages in one string, so the English part is picked out before
  // comparing.
  EXPECT_EQ(Text_SelectLanguage(refusal, Lang_English), "This round/session already exists and is not replaced");
  const TableOne_kk* table = s.group->FindSession(RSnum_kk(1, 0))->GetTable(1);
  EXPECT_EQ(table->Get_SignupA(), 1);
  EXPECT_EQ(table->FindHistory_byBoard(1, Room_Open), result);
  EXPECT_TRUE(result->Is_ValidResult());
  // The refused call must not leave a second session behind either.
  EXPECT_EQ(s.group->Sessions().size(), 1u);
}

// A clock standing still makes the expected times exact.
TimeValue FixedNow() { return 1'700'000'000; }

TEST(RealtimeUpload, APolicyFromZeroOnMakesTheSectionDue) {
  Time_SetNowFunction(FixedNow);
  SectionFixture s(MatchType_PairSwiss, ScoringMethod_MatchPoints, "1~4");
  struct Case {
    int policy;
    TimeValue last;
  };
  // A negative policy leaves the last upload time at 5. From 0 on it is set to 86400 before the
  // clock, here 1,699,913,600, whatever the policy's value.
  const Case cases[] = {{-1, 5}, {0, FixedNow() - 86400}, {2, FixedNow() - 86400}, {9, FixedNow() - 86400}};
  for (const Case& c : cases) {
    // The previous row may have moved the time, so each one starts from 5 again.
    s.group->Set_LastRealtimeUpload(s.held, 5);
    s.group->SetRealtimeUpload(s.held, c.policy);
    EXPECT_EQ(s.group->Get_RealtimePolicy(), c.policy);
    EXPECT_EQ(s.group->Get_LastRealtimeUpload(), c.last) << c.policy;
  }
  // Takes the fixed clock out again; otherwise later cases in the same process would keep reading
  // it.
  Time_SetNowFunction(nullptr);
}

// Names are given in the order North, East, South, West. Round 1 seats 1 against 2 and 3 against 4
// with full names, so entry 1 is Ann and Bob and entry 4 is Gus and Hal. Round 2 seats 1 against 4
// and 3 against 2 and knows only Ann. Each case gets its own section, so changes do not carry
// over.
struct HowellNames : ::testing::Test {
  SectionFixture s{MatchType_CompleteHowell, ScoringMethod_MatchPoints, "1~4"};
  TableOne_kk* later1 = nullptr;
  TableOne_kk* later2 = nullptr;

  void SetUp() override {
    SetNames(s.held, s.Table(1, 1, 1, 2), "Ann", "Cid", "Bob", "Dan");
    SetNames(s.held, s.Table(1, 2, 3, 4), "Eve", "Gus", "Fay", "Hal");
    later1 = s.Table(2, 1, 1, 4);
    later2 = s.Table(2, 2, 3, 2);
    SetNames(s.held, later1, "Ann", "", "", "");
  }
};

TEST_F(HowellNames, MissingNamesComeFromTheEarliestSession) {
  // One call for later1 fills the whole session: later2 seats 3 against 2 and gets Eve and Fay
  // from one round 1 table, Cid and Dan from the other.
  GroupOne_FillTableNames_fromSignups(s.held, *s.group, MatchType_CompleteHowell, *later1);
  EXPECT_EQ(Names(later1), (Texts{"Ann", "Gus", "Bob", "Hal"}));
  EXPECT_EQ(Names(later2), (Texts{"Eve", "Cid", "Fay", "Dan"}));
}

TEST_F(HowellNames, NothingChangesForACompleteTableOrAnotherType) {
  // later1 has no empty name now, so the call stops there and later2 stays empty too, although
  // round 1 could fill it.
  SetNames(s.held, later1, "Ann", "X", "Y", "Z");
  GroupOne_FillTableNames_fromSignups(s.held, *s.group, MatchType_CompleteHowell, *later1);
  EXPECT_EQ(Names(later2), (Texts{"", "", "", ""}));

  GroupOne_FillTableNames_fromSignups(s.held, *s.group, MatchType_TeamSwiss, *later2);
  EXPECT_EQ(Names(later2), (Texts{"", "", "", ""}));

  // One session only.
  SectionFixture one(MatchType_CompleteHowell, ScoringMethod_MatchPoints, "1~4");
  TableOne_kk* t = one.Table(1, 1, 1, 2);
  // With a single session there is no earlier one to take names from.
  GroupOne_FillTableNames_fromSignups(one.held, *one.group, MatchType_CompleteHowell, *t);
  EXPECT_EQ(Names(t), (Texts{"", "", "", ""}));
}

// The field tree asks without storing anything: the names the filling would give count as
// seated, and the table keeps its own names.
TEST_F(HowellNames, TheLineUpTestCountsTheNamesTheEntriesWouldFillInAndStoresNone) {
  for (int entry = 1; entry <= 4; ++entry) {
    const std::string n = std::to_string(entry);
    // These names differ from those of round 1, so a later check can tell which source was used.
    s.group->SignupList().FindEntry(entry)->Set_Members(s.held, {"P" + n, "Q" + n});
  }
  // The earliest session gives every empty seat of the open room a name.
  EXPECT_FALSE(TableOne_LineUpNeeded(*s.group, MatchType_CompleteHowell, *later1, Room_Open));
  EXPECT_EQ(Names(later1), (Texts{"Ann", "", "", ""}));
  EXPECT_EQ(Names(later2), (Texts{"", "", "", ""}));
  // A type that fills nothing leaves East, South and West empty: the line-up is needed.
  EXPECT_TRUE(TableOne_LineUpNeeded(*s.group, MatchType_PairSwiss, *later1, Room_Open));
  // Once filled for a pad, the answer is the same.
  GroupOne_FillTableNames_fromSignups(s.held, *s.group, MatchType_CompleteHowell, *later1);
  // East is Gus from round 1 and not a member name of entry 4: the earlier session goes before the
  // signup list.
  EXPECT_EQ(Names(later1), (Texts{"Ann", "Gus", "Bob", "Hal"}));
  EXPECT_FALSE(TableOne_LineUpNeeded(*s.group, MatchType_CompleteHowell, *later1, Room_Open));
}

TEST(LineUpRecord, CopyTakesAllFiveValues) {
  TableDataOne_byVS copy;
  // The five values all differ, so that a field left out or copied into the wrong place shows.
  copy.TableDataOne_byVS_copy(Rec(1, 2, "3~4", 5, 6));
  EXPECT_EQ(copy, Rec(1, 2, "3~4", 5, 6));
}

}  // namespace

namespace {

// The next Swiss round is drawn from the standings, where an entry that compared nothing
// stands after every ranked one, whatever its total. A pair Swiss (31) round by match points:
//   table 1 (1 v 2) played board 3 only, North-South given 60 by the director: pair 1 60 %,
//     pair 2 compared nothing (no total, no rank);
//   tables 2 (3 v 4) and 3 (5 v 6) on boards 1~2: 4S N = +420 and 4S N +1 +450, 3NT N -1 -100
//     and 3NT N = +600: pairs 4 and 5 100 %, 3 and 6 0 %.
// Pair 2's 0 ties with pairs 3 and 6; by its lower number (and a won/lost quotient of 0, as 6's)
// it would stand before 6. It stands last, and is drawn at the last table.
TEST(SwissDrawVS, AnEntryThatComparedNothingStandsLast) {
  using namespace scoring_test;
  // Entries, session and tables have to be in place before results are played, and the standings
  // exist only after Calculate.
  MatchBuilder b(MatchType_PairSwiss, ScoringMethod_MatchPoints);
  for (int n = 1; n <= 6; ++n) b.group->SignupList(b.held).AddEntry(b.held, n);
  SessionOne_kk* round = b.Session(1, 0);
  TableOne_kk* t1 = b.Table(round, 1, 1, 2, "3");
  TableOne_kk* t2 = b.Table(round, 2, 3, 4, "1~2");
  TableOne_kk* t3 = b.Table(round, 3, 5, 6, "1~2");
  // The adjustment of 60 goes to side 0 of this one result. No other table plays board 3, so there
  // is nothing to compare it with.
  Play(b.held, t1, 0, 3, Bid(2, kH), kSouth, 0)->Set_Adjust(b.held, 0, "60");
  Play(b.held, t2, 0, 1, Bid(4, kS), kNorth, 0);
  Play(b.held, t3, 0, 1, Bid(4, kS), kNorth, 1);
  Play(b.held, t2, 0, 2, Bid(3, kNT), kNorth, -1);
  Play(b.held, t3, 0, 2, Bid(3, kNT), kNorth, 0);
  b.Calculate();
  const SignupList_kk& list = b.group->SignupList();
  ASSERT_TRUE(list.FindEntry(2)->Get_Unranked());
  // Totals hold percent times 100, so 60 % reads 6000.
  EXPECT_EQ(list.FindEntry(1)->Get_Total(), 6000);
  // 3 and 6 really scored 0. The total alone can therefore not place 2 behind them; the unranked
  // mark must.
  EXPECT_EQ(list.FindEntry(3)->Get_Total(), 0);
  EXPECT_EQ(list.FindEntry(6)->Get_Total(), 0);

  const std::vector<int> standings = list.RankedActiveNums(2, ScoringMethod_MatchPoints, false);
  // The size is asserted first because the next checks take the last element and step three places
  // in.
  ASSERT_EQ(standings.size(), 6u);
  EXPECT_EQ(standings.back(), 2);
  EXPECT_EQ(std::vector<int>(standings.begin() + 3, standings.end()), (std::vector<int>{3, 6, 2}));
  const VSList drawn = GroupOne_SwissDrawVS(*b.group, 2, MatchType_PairSwiss, ScoringMethod_MatchPoints, false, {}, false);
  ASSERT_EQ(drawn.size(), 3u);
  // Either seat will do, since which of the two sits home is not the point here.
  EXPECT_TRUE(drawn.back().Get_Home() == 2 || drawn.back().Get_Away() == 2);
}

}  // namespace
