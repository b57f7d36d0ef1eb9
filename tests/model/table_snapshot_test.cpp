/*
 * Drives one match through seating, bidding, playing and claim, and checks what a snapshot of a
 * table gives away at each stage. Each test builds its own Match, takes a MatchLock on its root
 * and passes that lock to the helpers that change pad state, calls or play. Snapshots are taken
 * afterwards, so a test that changes something must make a new one to see it. Pad snapshots depend
 * on the asking seat, while the live snapshot takes no seat and carries all four hands.
 */
#include <gtest/gtest.h>

#include "core/bridge_codes.h"
#include "model/table_snapshot.h"
#include "pad_match.h"
#include "tests/model/model_helpers.h"

using pad_match::Bid;
using pad_match::Card;
using pad_match::Match;

namespace {

// Starts from a new object on every call, so nothing from another seat's view can carry over
// between two checks.
VXPad4_Table_snapshot Snapshot(const Match& m, int asking_seat, int room = 0) {
  VXPad4_Table_snapshot snapshot;
  m.table->PadState(room).Make_Pad4Snapshot(snapshot, *m.table, room, asking_seat);
  return snapshot;
}

// Board 1 dealt: North opens 1S, South raises to 4S, all pass; North declares.
void DealAndBid(const MatchLock& held, Match& m) {
  DealList_kk::DealOne_kk deal = m.field->DealList_forGroup(7, 20)->FindByBoard(1);
  ChangePadState(held, *m.table, 0, [&](Pad4_TableBase_Realtime& pad) {
    // Only the deal, the stage and the names are set here. Calls are entered by the tests
    // themselves through m.Calls, so each picks how far the auction has gone.
    pad.Set_Deal(deal);
    pad.Set_State(PadStage_Bidding);
    for (int i = 0; i < 4; ++i) pad.Seat(i).Set_PlayerName(std::string(1, static_cast<char>('a' + i)));
  });
}

// Indexed by seat: 0 North, 1 East, 2 South, 3 West. A hand whose text is empty counts as hidden.
std::vector<bool> HandsShown(const VXPad4_Table_snapshot& s) {
  std::vector<bool> shown;
  for (int i = 0; i < 4; ++i) shown.push_back(!s.Seat(i).Get_Hand().Text().empty());
  return shown;
}

}  // namespace

TEST(TableSnapshotTest, SeatingStageShowsNamesAndReadyOnly) {
  Match m;
  const MatchLock held(m.root);
  ChangePadState(held, *m.table, 0, [](Pad4_TableBase_Realtime& pad) {
    pad.Seat(0).Set_PlayerName("Ann");
    pad.Seat(2).Set_Ready(true);
  });
  // A call is on record although the stage is still seating, so the empty auction text below comes
  // from the stage and not from a lack of calls.
  m.Calls(held, 1, {Bid(1, 3)});
  const auto s = Snapshot(m, 0);
  EXPECT_EQ(s.Get_Board(), -1);
  EXPECT_EQ(s.Get_Stage(), PadStage_Seating);
  EXPECT_EQ(s.Get_AuctionText(), "");
  EXPECT_EQ(s.Get_PlayText(), "");
  EXPECT_EQ(s.Get_Vul(), 0);
  EXPECT_EQ(s.Seat(0).Get_PlayerName(), "Ann");
  EXPECT_FALSE(s.Seat(0).Get_Ready());
  EXPECT_TRUE(s.Seat(2).Get_Ready());
  EXPECT_EQ(HandsShown(s), (std::vector<bool>{false, false, false, false}));
}

TEST(TableSnapshotTest, WhileBiddingEachPadSeesOnlyItsOwnHand) {
  Match m;
  const MatchLock held(m.root);
  DealAndBid(held, m);
  // Set on purpose, so that the false flag expected for seat 1 below can only come from the
  // bidding stage.
  ChangePadState(held, *m.table, 0, [&](Pad4_TableBase_Realtime& pad) { pad.Seat(1).Set_Ready(true); });
  m.Calls(held, 1, {Bid(1, 3), Call_Pass});
  for (int asking = 0; asking < 4; ++asking) {
    const auto s = Snapshot(m, asking);
    std::vector<bool> expected(4, false);
    expected[asking] = true;
    EXPECT_EQ(HandsShown(s), expected) << asking;
    EXPECT_EQ(s.Seat(asking).Get_Hand(), pad_match::SuitHand(asking));
    EXPECT_EQ(s.Get_Board(), 1);
    EXPECT_EQ(s.Get_Stage(), PadStage_Bidding);
    EXPECT_FALSE(s.Seat(1).Get_Ready());  // ready flags only while seating
    // Each call is one character followed by a space, the last one included.
    EXPECT_EQ(s.Get_AuctionText(), (std::string{Bid(1, 3), ' ', Call_Pass, ' '}));
    EXPECT_EQ(s.Get_SeatToAct(), 0);  // only for contracts entered as results
    EXPECT_EQ(s.Get_Contract(), 0);
    EXPECT_EQ(s.Seat(asking).Get_Points(), 0);  // the section does not show points
    EXPECT_EQ(s.Seat(asking).Get_Shape(), "");
  }
  EXPECT_EQ(Snapshot(m, 0).Get_Vul(), Vul_OfBoard(1, 0));
}

TEST(TableSnapshotTest, DummyIsShownToEveryoneOnlyAfterTheOpeningLead) {
  Match m;
  const MatchLock held(m.root);
  DealAndBid(held, m);
  // Three passes after 4S close the auction. North named spades first for the side, which makes
  // North declarer and South dummy.
  m.Calls(held, 1, {Bid(1, 3), Call_Pass, Bid(4, 3), Call_Pass, Call_Pass, Call_Pass});
  ChangePadState(held, *m.table, 0, [&](Pad4_TableBase_Realtime& pad) { pad.Set_State(PadStage_Playing); });
  // Declarer North, dummy South; before the lead nobody sees South's cards.
  EXPECT_EQ(HandsShown(Snapshot(m, 1)), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(HandsShown(Snapshot(m, 0)), (std::vector<bool>{true, false, false, false}));

  // East sits after declarer North and leads. From this first card on, the play is no longer empty
  // and dummy may be seen.
  ChangePlay(held, *m.Result(1), [&](PlayList_vx& play) { PlayList_AddCard(play, Card(1, 14)); });
  ChangePadState(held, *m.table, 0, [](Pad4_TableBase_Realtime& pad) {
    auto& east = pad.Seat(1);
    // The play list and the pad's hand are changed separately, so the test shortens East's hand
    // itself. That is why the loop compares the asking seat with the pad's current hand and not
    // with SuitHand.
    east.Set_Hand(east.Get_Hand().substr(0, 12));
  });
  for (int asking = 0; asking < 4; ++asking) {
    const auto s = Snapshot(m, asking);
    EXPECT_EQ(s.Seat(2).Get_Hand(), pad_match::SuitHand(2)) << asking;
    EXPECT_EQ(s.Seat(asking).Get_Hand(), m.table->PadState(0).Seat(asking).Get_Hand());
    EXPECT_EQ(s.Get_PlayText(), std::string(1, Card(1, 14)));
  }
  // West now sees dummy's hand, seat 2, beside its own, seat 3.
  EXPECT_EQ(HandsShown(Snapshot(m, 3)), (std::vector<bool>{false, false, true, true}));
  // A claim keeps dummy in view.
  ChangePadState(held, *m.table, 0, [&](Pad4_TableBase_Realtime& pad) { pad.Set_State(PadStage_Claim); });
  EXPECT_EQ(HandsShown(Snapshot(m, 0)), (std::vector<bool>{true, false, true, false}));
}

TEST(TableSnapshotTest, MiniBridgeShowsPointsAndShapesWithoutVulnerability) {
  Match m(15, 2, 2);
  const MatchLock held(m.root);
  DealAndBid(held, m);
  // No calls are made in this test. The contract is entered as a result, which is what fills the
  // contract and the seat to act.
  EXPECT_TRUE(m.Result(1)->Set_Result(held, Bid(2, 4), 0, 0, 7));
  ChangePadState(held, *m.table, 0, [&](Pad4_TableBase_Realtime& pad) { pad.Set_State(PadStage_Playing); });
  const auto s = Snapshot(m, 3);
  EXPECT_EQ(s.Get_ContractMode(), 3);
  EXPECT_EQ(s.Get_Vul(), 0);
  EXPECT_EQ(s.Get_Contract(), Bid(2, 4));
  const auto& deal = m.table->PadState(0).CurrentDeal();
  EXPECT_EQ(s.Get_SeatToAct(), deal.PointsLeader());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s.Seat(i).Get_Points(), deal.HandPoints(i));
    EXPECT_EQ(s.Seat(i).Get_Shape(), deal.HandShapeText(i));
    // Keeps the comparison above from passing on two empty strings.
    EXPECT_FALSE(s.Seat(i).Get_Shape().Text().empty());
  }
}

TEST(TableSnapshotTest, ShowHcpSwitchOfTheSection) {
  Match m;
  const MatchLock held(m.root);
  DealAndBid(held, m);
  m.group->Set_ShowHCP(held, true);
  const auto s = Snapshot(m, 0);
  EXPECT_EQ(s.Get_ContractMode(), 0);
  // 4 + 3 + 2 + 1 = 10. North is asking, so points are shown for a seat other than the asker's
  // own.
  EXPECT_EQ(s.Seat(3).Get_Points(), 10);  // West holds the spades: A K Q J
  EXPECT_FALSE(s.Seat(3).Get_Shape().Text().empty());
}

TEST(TableSnapshotTest, LiveSnapshotOfTheOpenRoom) {
  Match m(53, 31);
  const MatchLock held(m.root);
  ChangePadState(held, *m.table, 0, [](Pad4_TableBase_Realtime& pad) { pad.Seat(0).Set_PlayerName("Ann"); });
  VXLive_Table_snapshot_comm live;
  m.table->Make_LiveSnapshot(live, m.table);
  EXPECT_EQ(live.Get_TableNum(), 1);
  EXPECT_EQ(live.Get_Board(), 0);
  EXPECT_EQ(live.Seat(0).Get_PlayerName(), "Ann");
  EXPECT_EQ(live.Seat(0).Get_Hand(), "");
  EXPECT_EQ(live.Get_AuctionText(), "");

  DealAndBid(held, m);
  m.Calls(held, 1, {Bid(1, 3)});
  // The closed room is not looked at.
  ChangePadState(held, *m.table, 1, [](Pad4_TableBase_Realtime& closed) { closed.Set_State(PadStage_Playing); });
  // Fills the same object again, so the board number 0 and the empty texts from the first call
  // must be overwritten.
  m.table->Make_LiveSnapshot(live, m.session);
  EXPECT_EQ(live.Get_Board(), 1);
  EXPECT_EQ(live.Get_Vul(), Vul_OfBoard(1, 0));
  EXPECT_EQ(live.Get_AuctionText(), (std::string{Bid(1, 3), ' '}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(live.Seat(i).Get_Hand(), pad_match::SuitHand(i));

  VXLive_GroupOne_comm group;
  EXPECT_FALSE(Time_IsSet(group.Get_Time()));
  // Stores a separate copy of the snapshot, owned by the group.
  group.tables.push_back(std::make_unique<VXLive_Table_snapshot_comm>(live));
  EXPECT_EQ(group.tables[0]->Get_Board(), 1);
}
