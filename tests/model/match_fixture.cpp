/*
 * Builds the sample match from the root down: each field gets its own data, is filed in the root,
 * and is then filled with a section, sessions, tables and board results. One MatchLock taken at
 * the top is passed through all helpers. Steps that can fail are wrapped in EXPECT, so a broken
 * fixture shows up in the test that asked for it. The values are varied on purpose, and some
 * boards and rooms are left without a result.
 */
#include "match_fixture.h"

#include <gtest/gtest.h>

#include "core/bridge_auction.h"
#include "core/bridge_play.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "model_helpers.h"

namespace {

// Contract codes run in steps of one through clubs, diamonds, hearts, spades and notrump, five to
// a level, from 1C = 32. So 4H is 32 + 3 * 5 + 2 = 49 and 7NT is 32 + 6 * 5 + 4 = 66.
constexpr char k1C = 32, k3NT = 46, k4H = 49, k4S = 50, k6D = 58, k7NT = 66;

TimeValue At(int hour, int minute) {
  TimeValue t;
  Time_FromFields(t, 2026, 4, 1, hour, minute, 0);
  return t;
}

// A session lasts two and a half hours from a full hour: a start_hour of 10 gives 10:00 to 12:30.
// Start hours above 21 would push the end past midnight.
SessionOne_kk* AddSession(const MatchLock& held, GroupOne_kk* group, int code, int start_hour, const std::string& name) {
  SessionOne_kk* session = FileNewSession(held, *group, RSnum_kk::FromCode(code));
  session->Set_StartTime(held, At(start_hour, 0));
  session->Set_EndTime(held, At(start_hour + 2, 30));
  session->Set_Name(held, name);
  return session;
}

GroupOne_kk* AddSection(const MatchLock& held, FieldOne_kk* field, int id, const std::string& name) {
  GroupOne_kk* group = field->AddGroup(held, id, name, "", "", "");
  // The tables name their sides by these entry numbers, so 1 to 4 must be in the list for the
  // pairings 1 v 2 and 3 v 4.
  for (int entry = 1; entry <= 4; ++entry) group->SignupList(held).AddEntry(held, entry);
  return group;
}

void Auction(const MatchLock& held, HistoryOne_newkk* r, const std::string& calls) {
  std::string text = calls;
  // An empty return means that the calls were accepted; any other text fails the running test and
  // is printed by EXPECT_EQ.
  ChangeAuction(held, *r, [&](Auction_vx& auction) { EXPECT_EQ(Auction_TextIO(auction, text, false), ""); });
}

void BuildPairs(const MatchLock& held, FieldOne_kk* field) {
  GroupOne_kk* group = AddSection(held, field, 1, "A");
  SessionOne_kk* s = AddSession(held, group, 10, 10, "Day one");
  TableOne_kk* t1 = s->AddTable(held, 1, 1, 2, 0, 0, "1~3", field->Get_MatchType());
  TableOne_kk* t2 = s->AddTable(held, 2, 3, 4, 0, 0, "1~3", field->Get_MatchType());

  // Board 1, dealer North: 1C, pass, 1S (flagged), pass, 4S, three passes (the last one
  // marked); South declares and makes eleven tricks.
  HistoryOne_newkk* r = t1->FindHistory_byBoard(1, 0);
  Auction(held, r, "  C #!C 2 C C C*");
  // Takes the contract from the auction entered just above, so it has to come after it. The result
  // that follows is relative to that contract: 4S needs ten tricks, and 1 makes eleven.
  r->Apply_AuctionContract(held);
  r->Set_ResultOnly(held, 1);
  for (char card : std::string("8@4D")) ChangePlay(held, *r, [&](PlayList_vx& play) { PlayList_AddCard(play, card); });
  // The same card as the first one in the play above; change both together.
  r->Set_Lead(held, '8');
  EXPECT_TRUE(t1->FindHistory_byBoard(2, 0)->Toggle_Contract(held, 'C'));
  r = t1->FindHistory_byBoard(3, 0);
  EXPECT_TRUE(r->Set_Result(held, k3NT, 0, 1, -13));
  r->Set_Adjust(held, 0, "60%");
  r->Set_Adjust(held, 1, "40%");

  EXPECT_TRUE(t2->FindHistory_byBoard(1, 0)->Toggle_Contract(held, 'F'));
  EXPECT_TRUE(t2->FindHistory_byBoard(2, 0)->Toggle_Contract(held, 'G'));
  // Board 3 of table 2 stays empty.
  t1->Update_RoomsComplete(held);
  // Called once the results are in. Table 1 then has an entry on all three boards and table 2
  // lacks board 3, so the section holds a finished and an unfinished table.
  t2->Update_RoomsComplete(held);
}

void BuildTeams(const MatchLock& held, FieldOne_kk* field) {
  const int type = field->Get_MatchType();
  GroupOne_kk* group = AddSection(held, field, 2, "T");
  SessionOne_kk* s10 = AddSession(held, group, 10, 13, "Round of 16");
  SessionOne_kk* s11 = AddSession(held, group, 11, 16, "");

  TableOne_kk* t1 = s10->AddTable(held, 1, 1, 2, 0, 0, "1~4", type);
  // The number before the point is the entry. The first four names are room 0, the last four room
  // 1, and the teams swap places between them: entry 1 has positions 0 and 2 in the first room, 1
  // and 3 in the second.
  const std::string line_up[8] = {"1.Ann", "2.Bob", "1.Cy", "2.Di", "2.Ed", "1.Flo", "2.Gus", "1.Hal"};
  t1->Set_LineUp(held, line_up);
  t1->Set_Carry(held, 350, 0);
  t1->Set_Penalty(held, -300, 100);
  // Over these four results the declarer argument runs through 0, 1, 2 and 3, so each seat
  // declares once.
  EXPECT_TRUE(t1->FindHistory_byBoard(1, 0)->Set_Result(held, k4H, 'D', 0, 0));
  EXPECT_TRUE(t1->FindHistory_byBoard(1, 1)->Set_Result(held, k4S, 'E', 1, -2));
  EXPECT_TRUE(t1->FindHistory_byBoard(2, 0)->Set_Result(held, k6D, 0, 2, 6 - 6));
  EXPECT_TRUE(t1->FindHistory_byBoard(2, 1)->Set_Result(held, k7NT, 0, 3, 6 - 12));
  EXPECT_TRUE(t1->FindHistory_byBoard(3, 0)->Toggle_Contract(held, 'C'));
  // The largest possible overtrick count: 1C needs seven tricks, and 6 more make all thirteen.
  EXPECT_TRUE(t1->FindHistory_byBoard(3, 1)->Set_Result(held, k1C, 0, 0, 6));
  EXPECT_TRUE(t1->FindHistory_byBoard(4, 1)->Toggle_Contract(held, 'F'));
  t1->FindHistory_byBoard(4, 1)->Set_Adjust(held, 1, "-3");
  // Room 0 has no entry for board 4 while room 1 has all four boards, so the two rooms of this
  // table differ.
  t1->Update_RoomsComplete(held);

  TableOne_kk* t2 = s10->AddTable(held, 2, 3, 4, 0, 0, "1~4", type);
  const std::string open_room[4] = {"3.Ivy", "4.Jo", "3.Kit", "4.Lu"};
  // Just room 0 gets names, which leaves a table with half a line-up.
  t2->Set_RoomLineUp(held, open_room, 0);
  t2->Set_Carry(held, -120, 120);
  t2->Set_ModifiedScore(held, 0, "15");
  // Index 1 is skipped, so typed scores stand beside one that was never typed, and one of them has
  // a fraction.
  t2->Set_ModifiedScore(held, 2, "3.5");
  EXPECT_TRUE(t2->FindHistory_byBoard(1, 0)->Set_Result(held, k3NT, 0, 2, 1));

  TableOne_kk* t3 = s11->AddTable(held, 1, 2, 1, 0, 0, "5~6", type);
  t3->Set_ForfeitSignup(held, 1);
  EXPECT_TRUE(t3->FindHistory_byBoard(5, 1)->Set_Result(held, k4S, 0, 0, 0));
}

}  // namespace

TimeValue MatchFixture_CreateTime() { return At(9, 0); }

std::unique_ptr<MatchFile_kk> MatchFixture_Build() {
  auto root = std::make_unique<MatchFile_kk>();
  // Held for the whole build, so the helpers must use this proof and not lock again. On return the
  // lock is released before the caller goes on; the match itself stays at the same address, as
  // just its owning pointer moves.
  const MatchLock building(*root);
  root->Set_MatchName(building, "Spring Cup");
  root->Set_CreateVersion(building, "7.26.79");
  root->Set_Creator(building, "Riverside Club");
  root->Set_CreateTime(building, MatchFixture_CreateTime());
  BridgeScoreSetting_kk settings = root->Settings();
  settings.Set_PairImpMaxPerBoard(18);
  settings.Set_SwissWithPenalty(true);
  root->Set_Settings(building, settings);

  auto pairs = std::make_unique<FieldOne_kk>();
  pairs->Set_FieldId(building, 1);
  pairs->Set_FieldName(building, "Open Pairs");
  // Has to be set before BuildPairs, which reads the type back from the field and gives it to its
  // tables.
  pairs->Set_MatchType(building, 11);
  pairs->Set_ScoringMethod(building, 1);
  BuildPairs(building, root->AddField(building, std::move(pairs)));

  auto teams = std::make_unique<FieldOne_kk>();
  teams->Set_FieldId(building, 2);
  teams->Set_FieldName(building, "Teams");
  teams->Set_MatchType(building, 51);
  teams->Set_ScoringMethod(building, 31);
  // The field is filed first and filled afterwards through the pointer that AddField returns; the
  // local unique_ptr is empty from then on.
  BuildTeams(building, root->AddField(building, std::move(teams)));
  return root;
}
