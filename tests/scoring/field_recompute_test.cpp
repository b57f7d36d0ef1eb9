// The field recompute over a whole match: the hand-built match of the model tests, extended
// with results, recomputed and checked against totals and ranks worked out by hand; what the
// caller's arguments narrow; and that recomputing again changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "core/owner_mutex.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/table.h"
#include "scoring/field_recompute.h"
#include "tests/model/match_fixture.h"

namespace {

constexpr int k4S = 50;

// Every value the recompute writes, as one text.
std::string Computed(const MatchFile_kk& match) {
  std::ostringstream out;
  for (const auto& field : match.Fields()) {
    for (const auto& group : field->Groups()) {
      out << "section " << group->Get_GroupName() << "\n";
      for (const auto& [number, e] : group->SignupList().Entries()) {
        out << " entry " << number << ": " << e->Get_Total() << " " << e->Get_SecondTotal() << " "
            << e->Get_ThirdValue() << " " << e->Get_Rank() << " " << e->Get_MatchesWon() << "/" << e->Get_MatchesTied()
            << "/" << e->Get_MatchesLost() << " " << e->Get_BoardsCounted() << " " << e->Get_MatchesPlayed() << " "
            << e->Get_PointsFor() << " " << e->Get_PointsAgainst() << "\n";
      }
      for (const auto& [code, session] : group->Sessions()) {
        for (const auto& [number, t] : session->Tables()) {
          out << " table " << code << "/" << number << ": " << t->Get_ScoreA() << " " << t->Get_ScoreB() << " "
              << t->Get_ImpsA() << " " << t->Get_ImpsB() << " " << t->Get_SessionResultA() << " "
              << t->Get_SessionResultB();
          for (int i = 0; i < IMP_calc_MiddleData::kCount; ++i) out << " " << t->MiddleData().Value(i);
          out << "\n";
          for (int room = 0; room < 2; ++room)
            for (const auto& [board, r] : t->Room(room))
              out << "  " << room << "/" << board << ": " << r->Get_DupScore() << " " << r->Get_Points0() << " "
                  << r->Get_Points1() << " " << r->Get_RoomDiff() << " " << r->Get_SideText0() << "|"
                  << r->Get_SideText1() << "\n";
        }
      }
      const Calc_butler_datum& b = group->ButlerData();
      for (const auto& record : b.rounds) {
        out << " butler " << record->number.Code() << "\n";
        for (const auto& [number, d] : record->tables) {
          out << "  " << number;
          for (const auto& h : d.open_room) out << " o" << h.board << ":" << h.datum << ":" << h.imps;
          for (const auto& h : d.closed_room) out << " c" << h.board << ":" << h.datum << ":" << h.imps;
          out << "\n";
        }
      }
      for (const auto& [text, p] : b.player_list.players)
        out << " player " << text << ": " << p.average << " " << p.opponents_average << " " << p.rank << "\n";
    }
  }
  return out.str();
}

// The fixture's pair field scored by match points with one more result, and the team
// field's second session played in the open room too.
std::unique_ptr<MatchFile_kk> ExtendedMatch() {
  std::unique_ptr<MatchFile_kk> match = MatchFixture_Build();
  const MatchLock held(*match);
  FieldOne_kk* pairs = match->Fields()[0].get();
  pairs->Set_ScoringMethod(held, 2);
  TableOne_kk* t2 = pairs->Groups()[0]->FindSession(RSnum_kk(1, 0))->GetTable(2);
  EXPECT_TRUE(t2->FindHistory_byBoard(3, 0)->Set_Result(held, k4S, 0, 0, 0));  // 420, not vulnerable
  FieldOne_kk* teams = match->Fields()[1].get();
  TableOne_kk* t3 = teams->Groups()[0]->FindSession(RSnum_kk(1, 1))->GetTable(1);
  EXPECT_TRUE(t3->FindHistory_byBoard(5, 0)->Set_Result(held, k4S, 0, 2, -1));  // -100 against the closed room's 620
  return match;
}

SignupOne_kk* Entry(const MatchFile_kk& match, int field, int number) {
  return match.Fields()[field]->Groups()[0]->SignupList().FindEntry(number);
}

TEST(FieldRecompute, WholeMatchTotalsAndRanksByHand) {
  auto match = ExtendedMatch();
  const MatchLock held_match(*match);
  RecalcFields(held_match, *match, 1, -1, nullptr, 0);

  // Pairs, 3 boards each. Board 3: 1300 against 420 is a top, then the adjustments 60 and 40
  // are added; boards 1 and 2 have no comparison and count for neither side, so each pair's
  // average is its board 3: 100 + 60, 0 + 40, 0 and 100.
  const struct {
    int number, total, rank;
  } pairs[] = {{1, 16000, 1}, {2, 4000, 3}, {3, 0, 4}, {4, 10000, 2}};
  for (const auto& p : pairs) {
    const SignupOne_kk* e = Entry(*match, 0, p.number);
    EXPECT_EQ(e->Get_Total(), p.total) << "pair " << p.number;
    EXPECT_EQ(e->Get_Rank(), p.rank) << "pair " << p.number;
    EXPECT_EQ(e->Get_BoardsCounted(), 1) << "pair " << p.number;
  }

  // Teams: round 1 is held by its latest session 11 only, where 2 (home) and 1 meet. The match
  // of session 10 was 11 to 5 IMPs for 1; board 5 of session 11 adds 12 to 1 (-100 against
  // 620). Teams 3 and 4 played in session 10 only and get nothing. Table penalties: 1 -3.00,
  // 2 -1.00.
  const SignupOne_kk* t1 = Entry(*match, 1, 1);
  const SignupOne_kk* t2 = Entry(*match, 1, 2);
  EXPECT_EQ(t1->Get_Total(), 2300);
  EXPECT_EQ(t2->Get_Total(), 500);
  EXPECT_EQ(t1->Get_MatchesWon(), 1);
  EXPECT_EQ(t2->Get_MatchesLost(), 1);
  EXPECT_EQ(t1->Get_PointsFor(), 720);
  EXPECT_EQ(t2->Get_PointsAgainst(), 720);
  EXPECT_EQ(Entry(*match, 1, 3)->Get_MatchesPlayed(), 0);
  EXPECT_EQ(t1->Get_Rank(), 1);
  EXPECT_EQ(t2->Get_Rank(), 2);
  EXPECT_EQ(Entry(*match, 1, 3)->Get_Rank(), 3);
  EXPECT_EQ(Entry(*match, 1, 4)->Get_Rank(), 3);

  // Butler tables of session 10 (session 11 is forfeited). Board 1 datum (590 + 600 + 430) / 3
  // = 540, board 2 (1370 + 300) / 2 = 835, board 3 (0 + 190) / 2 = 95.
  const Calc_butler_datum& butler = match->Fields()[1]->Groups()[0]->ButlerData();
  ASSERT_EQ(butler.rounds.size(), 1u);
  EXPECT_EQ(butler.rounds[0]->number.Code(), 10);
  const auto& d1 = butler.rounds[0]->tables.at(1);
  ASSERT_EQ(d1.open_room.size(), 3u);
  EXPECT_EQ(d1.open_room[0].datum, 540);
  EXPECT_EQ(d1.open_room[0].imps, 2);
  EXPECT_EQ(d1.open_room[1].imps, 11);
  EXPECT_EQ(d1.open_room[2].imps, -3);
  const auto& players = butler.player_list.players;
  EXPECT_EQ(players.at("1.Ann").imps, 10);
  EXPECT_EQ(players.at("1.Ann").average, 3333);
  EXPECT_EQ(players.at("2.Ed").imps, -6);
  EXPECT_EQ(players.at("3.Ivy").imps, -3);
  // Every adjusted average is 0 and no team has a name, so the player texts decide,
  // descending as zero-padded keys: the longer texts first.
  EXPECT_EQ(players.at("3.Kit").rank, 1);
  EXPECT_EQ(players.at("1.Ann").rank, 7);
  EXPECT_EQ(players.at("4.Lu").rank, 8);
  EXPECT_EQ(players.at("1.Cy").rank, 12);
}

TEST(FieldRecompute, RecomputingAgainChangesNothing) {
  auto match = ExtendedMatch();
  const MatchLock held_match(*match);
  RecalcFields(held_match, *match, 1, -1, nullptr, 0);
  const std::string first = Computed(*match);
  RecalcFields(held_match, *match, 1, -1, nullptr, 0);
  EXPECT_EQ(Computed(*match), first);

  // A fresh match recomputed once gives the same values as one recomputed many times, also
  // after recomputes of one table, one section and a round limit in between.
  auto other = ExtendedMatch();
  const MatchLock held_other(*other);
  RecalcFields(held_other, *other, 0, 10, nullptr, 0);
  RecalcFields(held_other, *other, 0, -1, other->Fields()[1]->Groups()[0]->FindSession(RSnum_kk(1, 0))->GetTable(1), 0);
  RecalcFields(held_other, *other, 0, -1, nullptr, 2);
  RecalcFields(held_other, *other, 1, -1, nullptr, 0);
  EXPECT_EQ(Computed(*other), first);
}

TEST(FieldRecompute, ButlerOnlyWithTheFlagsLowByte) {
  auto match = ExtendedMatch();
  const MatchLock held_match(*match);
  const Calc_butler_datum& butler = match->Fields()[1]->Groups()[0]->ButlerData();
  RecalcFields(held_match, *match, 0x100, -1, nullptr, 0);
  EXPECT_TRUE(butler.Empty());
  RecalcFields(held_match, *match, 0x101, -1, nullptr, 0);
  EXPECT_FALSE(butler.Empty());
  // Not for a pair field, nor for a team field scored by board-a-match.
  EXPECT_TRUE(match->Fields()[0]->Groups()[0]->ButlerData().Empty());
  auto bam = ExtendedMatch();
  const MatchLock held_bam(*bam);
  bam->Fields()[1]->Set_ScoringMethod(held_bam, 35);
  RecalcFields(held_bam, *bam, 1, -1, nullptr, 0);
  EXPECT_TRUE(bam->Fields()[1]->Groups()[0]->ButlerData().Empty());
}

TEST(FieldRecompute, ATableSkipsTheTotalsAndASectionIdSkipsOtherFields) {
  auto match = ExtendedMatch();
  const MatchLock held_match(*match);
  SignupOne_kk* pair = Entry(*match, 0, 1);
  SignupOne_kk* team = Entry(*match, 1, 1);
  pair->Set_Total(held_match, 777);
  team->Set_Total(held_match, 888);
  RecalcFields(held_match, *match, 0, -1, nullptr, 2);  // only the team field holds section id 2
  EXPECT_EQ(pair->Get_Total(), 777);
  EXPECT_EQ(team->Get_Total(), 2300);

  team->Set_Total(held_match, 888);
  TableOne_kk* t1 = match->Fields()[1]->Groups()[0]->FindSession(RSnum_kk(1, 0))->GetTable(1);
  t1->Set_ScoreA(held_match, 0);
  RecalcFields(held_match, *match, 0, -1, t1, 0);
  EXPECT_EQ(t1->Get_ScoreA(), 1100);  // the table's own round is scored again
  EXPECT_EQ(team->Get_Total(), 888);  // the totals wait for a full recompute
  EXPECT_EQ(pair->Get_Total(), 777);  // in every field
}

TEST(FieldRecompute, RoundLimitTotalsOnlyTheRoundsNamed) {
  auto match = ExtendedMatch();
  const MatchLock held_match(*match);
  RecalcFields(held_match, *match, 0, 10, nullptr, 0);
  // Session 10 alone: team 1 won 11 to 5, team 3 has its typed 15.
  EXPECT_EQ(Entry(*match, 1, 1)->Get_Total(), 1100);
  EXPECT_EQ(Entry(*match, 1, 2)->Get_Total(), 500);
  EXPECT_EQ(Entry(*match, 1, 3)->Get_Total(), 1500);
  // Board and table scores of later sessions are computed all the same.
  TableOne_kk* t3 = match->Fields()[1]->Groups()[0]->FindSession(RSnum_kk(1, 1))->GetTable(1);
  EXPECT_EQ(t3->Get_ScoreB(), 2300);
}

TEST(FieldRecompute, FindTableOfAField) {
  auto match = ExtendedMatch();
  const MatchLock held_match(*match);
  const FieldOne_kk* teams = match->Fields()[1].get();
  EXPECT_EQ(FieldOne_FindTable(*teams, "t", RSnum_kk(1, 0), 4, 0)->Get_TableNum(), 2);
  EXPECT_EQ(FieldOne_FindTable(*teams, "T", RSnum_kk(1, 0), 0, 2)->Get_TableNum(), 1);
  EXPECT_EQ(FieldOne_FindTable(*teams, "T", RSnum_kk(2, 0), 1, 2), nullptr);
  EXPECT_EQ(FieldOne_FindTable(*teams, "X", RSnum_kk(1, 0), 1, 2), nullptr);
  FieldOne_kk* whist = match->Fields()[1].get();
  whist->Set_MatchType(held_match, 59);
  const TableOne_kk* found = FieldOne_FindTable(*whist, "T", RSnum_kk(9, 9), 1, 2);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Get_SignupA(), 1);
  EXPECT_EQ(FieldOne_FindTable(*whist, "T", RSnum_kk(1, 0), 1, 3), nullptr);
}

}  // namespace
