/*
 * Checks the state behind the four players' pads at a table: the current deal, the stage, and the
 * hand, name and connection of each seat. One group of tests works on a state object directly;
 * another has the table rebuild the state from stored calls, cards and results, as after a
 * restart. The rebuilding picks one board of the room, deals it, takes the played cards out of the
 * hands and derives the stage from what has been entered. The last tests cover the texts and JSON
 * lists the table prepares for a pad. Seats count 0 to 3 from North through East and South to
 * West, and room 1 is the closed room.
 */
#include <gtest/gtest.h>

#include "core/bridge_codes.h"
#include "core/json_record.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "pad_match.h"
#include "tests/model/model_helpers.h"

using pad_match::Bid;
using pad_match::Card;
using pad_match::Match;

namespace {

DealList_kk::DealOne_kk Deal(int board) {
  DealList_kk::DealOne_kk deal;
  deal.SetBoardNumber(board);
  deal.SetDealText(pad_match::DealText());
  return deal;
}

// A hand is a string with one character for a card, so its length is the number of cards still
// held.
std::vector<size_t> HandSizes(const Pad4_TableBase_Realtime& pad) {
  std::vector<size_t> sizes;
  for (int i = 0; i < 4; ++i) sizes.push_back(pad.Seat(i).Get_Hand().size());
  return sizes;
}

const std::vector<size_t> kFull = {13, 13, 13, 13};

}  // namespace

TEST(PadStateTest, SetDealGivesEachSeatItsThirteenCards) {
  Pad4_TableBase_Realtime pad;
  // The ready flags are set first so that the test can see Set_Deal clear them.
  for (int i = 0; i < 4; ++i) pad.Seat(i).Set_Ready(true);
  pad.Set_State(PadStage_Seating);
  pad.Set_Deal(Deal(5));
  EXPECT_EQ(pad.CurrentDeal().GetBoardNumber(), 5);
  EXPECT_EQ(pad.Seat(0).Get_Hand(), pad_match::SuitHand(0));
  EXPECT_EQ(pad.Seat(3).Get_Hand(), pad_match::SuitHand(3));
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(pad.Seat(i).Get_Ready());
  EXPECT_EQ(pad.Get_State(), PadStage_Seating);  // the device server sets the stage

  DealList_kk::DealOne_kk short_deal;
  short_deal.SetBoardNumber(6);
  // The deal text is cut into hands from the front. Four cards all go to seat 0 and the next seat
  // gets an empty hand; a short text is no error.
  short_deal.SetDealText("0123");
  pad.Set_Deal(short_deal);
  EXPECT_EQ(pad.Seat(0).Get_Hand(), "0123");
  EXPECT_EQ(pad.Seat(1).Get_Hand(), "");
}

TEST(PadStateTest, AssignTakesTheTextsOverAndLeavesTheSourceEmpty) {
  DealList_kk::DealOne_kk source = Deal(9);
  source.SetDDSText("12345123451234512345");
  DealList_kk::DealOne_kk target = Deal(2);
  // Assign changes its argument: the texts move to the target. Code that still needs the source
  // deal must copy it beforehand.
  target.Assign(source);
  EXPECT_EQ(target.GetBoardNumber(), 9);
  EXPECT_EQ(target.GetDealText(), pad_match::DealText());
  EXPECT_EQ(target.DDSText(), "12345123451234512345");
  EXPECT_EQ(source.GetBoardNumber(), 9);  // the number is copied, not taken
  EXPECT_EQ(source.GetDealText(), "");
  EXPECT_EQ(source.DDSText(), "");
  // Moving a text onto itself could empty it, so this case needs its own handling.
  target.Assign(target);  // assigning to itself keeps the deal
  EXPECT_EQ(target.GetDealText(), pad_match::DealText());
}

TEST(PadStateTest, ConnectionsSeatsAndClaims) {
  Pad4_TableBase_Realtime pad;
  // Seat 1 stays without a connection at first. 0 means none, and such seats are left out of the
  // lists of connections.
  pad.Seat(0).connection = 11;
  pad.Seat(0).Set_PlayerName("Ann");
  pad.Seat(2).connection = 13;
  pad.Seat(3).connection = 14;
  EXPECT_EQ(pad.Seat_ofSocket(13), 2);
  // An unknown connection gives -1, because 0 is a real seat, North.
  EXPECT_EQ(pad.Seat_ofSocket(99), -1);
  EXPECT_EQ(pad.Connected_Sockets(), (std::vector<int>{11, 13, 14}));

  std::vector<int> list;
  // The opponents of seat 2 are seats 3 and 1. Seat 1 has no connection yet, so West is the one
  // awaited.
  pad.Await_Opponents(list, 2, -1);  // declarer South, only West connected
  EXPECT_EQ(list, std::vector<int>{14});
  EXPECT_EQ(pad.AwaitedConnections(), std::vector<int>{14});
  EXPECT_EQ(pad.Get_ClaimedResult(), -1);
  pad.Seat(1).connection = 12;
  pad.Await_Opponents(list, 2, 1);
  // The list starts with the seat after the declarer, so West's 14 comes before East's 12. The
  // earlier content was replaced; otherwise 14 would stand twice.
  EXPECT_EQ(list, (std::vector<int>{14, 12}));

  std::vector<int> others;
  // Releasing returns the name of the player who left and lists the connections that remain, so
  // the caller can tell them. The seat loses both its name and its connection.
  EXPECT_EQ(pad.Release_Seat(11, others), "Ann");
  EXPECT_EQ(others, (std::vector<int>{12, 13, 14}));
  EXPECT_EQ(pad.Seat(0).connection, 0);
  EXPECT_EQ(pad.Seat(0).Get_PlayerName(), "");
  others.clear();
  // A connection that sits nowhere gives an empty name and no error.
  EXPECT_EQ(pad.Release_Seat(99, others), "");
}

TEST(PadStateTest, DropPlayedDealOnlyWhenTheResultIsComplete) {
  Match m;
  const MatchLock held(m.root);
  Pad4_TableBase_Realtime pad = m.table->PadState(0);  // changed as the handlers do: a copy
  pad.Set_Deal(Deal(1));
  pad.Set_State(PadStage_Playing);
  // Board 1 has no result yet, so neither the deal nor the stage may change: the players are still
  // in it.
  pad.Drop_PlayedDeal(*m.table, 0);
  EXPECT_EQ(pad.CurrentDeal().GetBoardNumber(), 1);
  EXPECT_EQ(pad.Get_State(), PadStage_Playing);
  // The last argument 0 is a real result, unlike kResult_None, and makes the board complete.
  EXPECT_TRUE(m.Result(1)->Set_Result(held, Bid(4, 3), 0, 0, 0));
  pad.Drop_PlayedDeal(*m.table, 0);
  // Board number 0 with an empty text means that no deal is on the pads.
  EXPECT_EQ(pad.CurrentDeal().GetBoardNumber(), 0);
  EXPECT_EQ(pad.CurrentDeal().GetDealText(), "");
  EXPECT_EQ(pad.Get_State(), PadStage_Seating);
}

TEST(PadStateTest, ContractStrainAndSeatToActFromTheAuction) {
  Match m;
  const MatchLock held(m.root);
  Pad4_TableBase_Realtime pad = m.table->PadState(0);  // changed as the handlers do: a copy
  EXPECT_EQ(pad.Seat_toAct(*m.table, 0), -1);  // stage 0
  pad.Set_Deal(Deal(1));
  pad.Set_State(PadStage_Bidding);
  // Before the first bid the contract code is 0, while the strain is -1 because 0 would be a
  // strain of its own.
  EXPECT_EQ(pad.Current_ContractCode(*m.table, 0), 0);
  EXPECT_EQ(pad.Current_Strain(*m.table, 0), -1);
  EXPECT_EQ(pad.Seat_toAct(*m.table, 0), 0);  // board 1: North deals
  m.Calls(held, 1, {Bid(1, 3), Call_Pass});
  // North bid and East passed, so the turn is at seat 2.
  EXPECT_EQ(pad.Seat_toAct(*m.table, 0), 2);
  m.Calls(held, 1, {Bid(4, 3), Call_Pass, Call_Pass, Call_Pass});
  pad.Set_State(PadStage_Playing);
  EXPECT_EQ(pad.Current_ContractCode(*m.table, 0), Bid(4, 3));
  EXPECT_EQ(pad.Current_Strain(*m.table, 0), 3);
  EXPECT_EQ(pad.Seat_toAct(*m.table, 0), 0);  // North bid spades first

  pad.Set_Deal(Deal(9));  // a board the table does not play
  // 255 says that the table has no such board. It differs from the 0 of a board without a bid, and
  // callers have to tell the two apart.
  EXPECT_EQ(pad.Current_ContractCode(*m.table, 0), 255);
  EXPECT_EQ(pad.Current_Strain(*m.table, 0), -1);
  EXPECT_EQ(pad.Seat_toAct(*m.table, 0), -1);
}

TEST(PadStateTest, MiniBridgeTakesTheContractOfTheResult) {
  Match m(15, 2, 2);
  const MatchLock held(m.root);
  EXPECT_EQ(Pad_ContractMode_of(2, 2), 3);
  EXPECT_EQ(Pad_ContractMode_of(8, 0), 5);
  // The first argument goes before the second: 39 gives mode 5 even with game type 2, which
  // together with 2 gives mode 3.
  EXPECT_EQ(Pad_ContractMode_of(39, 2), 5);
  EXPECT_EQ(Pad_ContractMode_of(2, 0), 0);
  Pad4_TableBase_Realtime pad = m.table->PadState(0);  // changed as the handlers do: a copy
  pad.Set_Deal(Deal(1));
  pad.Set_State(PadStage_Playing);
  // No calls are stored for this board, so the contract and strain below can come from the result
  // alone.
  EXPECT_TRUE(m.Result(1)->Set_Result(held, Bid(3, 4), 0, 1, 7));
  EXPECT_EQ(pad.Current_ContractCode(*m.table, 0), Bid(3, 4));
  EXPECT_EQ(pad.Current_Strain(*m.table, 0), 4);
  // Without an auction there is no dealer's turn to follow; the seat is worked out from the cards
  // of the deal.
  EXPECT_EQ(pad.Seat_toAct(*m.table, 0), pad.CurrentDeal().PointsLeader());
}

TEST(PadStateTest, RestoreFromStoredResults) {
  {  // finished auction and two tricks: play stage, the played cards gone
    Match m;
    const MatchLock held(m.root);
    m.Calls(held, 1, {Bid(1, 3), Call_Pass, Bid(4, 3), Call_Pass, Call_Pass, Call_Pass});
    ChangePlay(held, *m.Result(1), [](PlayList_vx& play) {
      // In the test deal a seat holds a single suit, so seat 1 plays suit 1, seat 2 suit 2, and so
      // on. A trick therefore takes one card from each hand.
      play.push_back({Card(1, 14), Card(2, 2), Card(3, 2), Card(0, 2)});
      play.push_back({Card(1, 13), Card(2, 3), Card(3, 3), Card(0, 3)});
    });
    m.table->Restore_PadState(held, 0);
    const auto& pad = m.table->PadState(0);
    EXPECT_EQ(pad.Get_State(), PadStage_Playing);
    // Two tricks leave 13 - 2 = 11 cards with each seat.
    EXPECT_EQ(HandSizes(pad), (std::vector<size_t>{11, 11, 11, 11}));
    EXPECT_EQ(pad.Seat(1).Get_Hand().find(Card(1, 14)), std::string::npos);
    // A card not yet played must still be there; the length alone would not show that the right
    // cards were removed.
    EXPECT_NE(pad.Seat(1).Get_Hand().find(Card(1, 12)), std::string::npos);
  }
  {  // an auction under way: bidding stage, full hands
    Match m;
    const MatchLock held(m.root);
    m.Calls(held, 1, {Bid(1, 3), Call_Pass, Bid(2, 3)});
    m.table->Restore_PadState(held, 0);
    EXPECT_EQ(m.table->PadState(0).Get_State(), PadStage_Bidding);
    EXPECT_EQ(HandSizes(m.table->PadState(0)), kFull);
  }
  {  // finished auction, no card yet: play stage, full hands
    Match m;
    const MatchLock held(m.root);
    // The three passes after the bid end the auction; the opening pass does not count towards
    // them.
    m.Calls(held, 1, {Call_Pass, Bid(1, 4), Call_Pass, Call_Pass, Call_Pass});
    m.table->Restore_PadState(held, 0);
    EXPECT_EQ(m.table->PadState(0).Get_State(), PadStage_Playing);
    EXPECT_EQ(HandSizes(m.table->PadState(0)), kFull);
  }
  {  // nothing entered: first stage with the board dealt
    Match m;
    // The temporary lock lives until the end of the statement and so covers the whole call.
    m.table->Restore_PadState(MatchLock(m.root), 0);
    EXPECT_EQ(m.table->PadState(0).Get_State(), PadStage_Seating);
    EXPECT_EQ(m.table->PadState(0).CurrentDeal().GetBoardNumber(), 1);
    EXPECT_EQ(HandSizes(m.table->PadState(0)), kFull);
  }
  {  // the first unfinished board is the one restored
    Match m;
    const MatchLock held(m.root);
    m.Finish(held, 1);
    // A single pass is enough for a board to count as begun, so board 2 is restored in the bidding
    // stage.
    m.Calls(held, 2, {Call_Pass});
    m.table->Restore_PadState(held, 0);
    EXPECT_EQ(m.table->PadState(0).CurrentDeal().GetBoardNumber(), 2);
    EXPECT_EQ(m.table->PadState(0).Get_State(), PadStage_Bidding);
  }
  {  // without deals nothing is dealt
    Match m(15, 2, 0, false);
    const MatchLock held(m.root);
    // A call is stored, but without cards the auction cannot go on at the pads, so the stage stays
    // at the first one.
    m.Calls(held, 1, {Call_Pass});
    m.table->Restore_PadState(held, 0);
    EXPECT_EQ(m.table->PadState(0).Get_State(), PadStage_Seating);
    EXPECT_EQ(m.table->PadState(0).CurrentDeal().GetBoardNumber(), 0);
  }
}

// The director cleared a board the four pads had finished while they played the next one, and
// the program stopped: the board under way is restored, the cleared one waits until it ends.
TEST(PadStateTest, RestoreKeepsTheBoardUnderWayBeforeABoardClearedForThePads) {
  struct Case {
    const char* name;
    int game_type;  // 2: Mini Bridge, the contract is entered as the result
    int stage;
    bool by_director = false;  // board 2's contract is the director's: the pads had not begun it
  };
  // In the first two cases the pads had begun board 2, and it comes back although the cleared
  // board 1 is unfinished and earlier. In the third the contract is the director's, so board 2
  // counts as not begun and board 1 is dealt.
  for (const Case& c : {Case{"a call made", 0, PadStage_Bidding}, Case{"a contract taken", 2, PadStage_Playing},
                        Case{"the director's contract", 2, PadStage_Seating, true}}) {
    SCOPED_TRACE(c.name);
    Match m(15, 2, c.game_type);
    const MatchLock held(m.root);
    m.group->Set_InputMode(held, InputMode_FourPadsBidding);
    ASSERT_TRUE(m.Result(1)->Set_Result(held, Bid(1, 4), 0, 0, 0));
    // A contract with kResult_None is taken but not played out, which is how a Mini Bridge board
    // looks while it is under way.
    if (c.game_type == 2)
      ASSERT_TRUE(m.Result(2)->Set_Result(held, Bid(2, 2), 0, 1, kResult_None));
    else
      m.Calls(held, 2, {Bid(1, 4)});
    m.Result(2)->Set_ByDirector(held, c.by_director);
    // Clearing takes board 1 back to unfinished. It must come before the restore, which would
    // otherwise pass over board 1 as complete.
    EXPECT_TRUE(m.table->Room_ClearForPads(held, 0, *m.Result(1)));
    m.table->Restore_PadState(held, 0);
    EXPECT_EQ(m.table->PadState(0).CurrentDeal().GetBoardNumber(), c.by_director ? 1 : 2);
    EXPECT_EQ(m.table->PadState(0).Get_State(), c.stage);
    // No card is stored for board 2 and board 1 is cleared, so the hands are full in all three
    // cases.
    EXPECT_EQ(HandSizes(m.table->PadState(0)), kFull);
  }
}

// After a restart the four pads are dealt the board under way, also when a board they finished
// before it still holds its auction and play: the finished board is never dealt again.
TEST(PadStateTest, ARestartDealsTheBoardUnderWayAfterABoardThePadsFinished) {
  for (const bool lead : {false, true}) {
    SCOPED_TRACE(lead ? "board 2's lead made" : "board 2's auction under way");
    Match m;
    const MatchLock held(m.root);
    m.group->Set_InputMode(held, InputMode_FourPadsBiddingPlay);
    // Board 1: bid, led to and ended on the four pads.
    m.Calls(held, 1, {Bid(1, 3), Call_Pass, Call_Pass, Call_Pass});
    // The stored trick is deliberate: a finished board that still holds calls and cards looks much
    // like one under way, and its result is what tells them apart.
    ChangePlay(held, *m.Result(1), [](PlayList_vx& play) { play.push_back({Card(1, 14), Card(2, 2), Card(3, 2), Card(0, 2)}); });
    ASSERT_TRUE(m.Result(1)->Set_Result(held, Bid(1, 3), 0, 0, 0));
    ASSERT_TRUE(m.Result(1)->Is_ValidResult());
    if (lead) {
      m.Calls(held, 2, {Bid(2, 4), Call_Pass, Call_Pass, Call_Pass});
      // One card of an open trick is already gone from its holder's hand, so seat 1 comes back
      // with 12 cards and the others with 13.
      ChangePlay(held, *m.Result(2), [](PlayList_vx& play) { play.push_back({Card(1, 13)}); });
    } else {
      m.Calls(held, 2, {Bid(2, 4)});
    }
    m.root.ResetPendingResults(held);  // what opening the match file does
    // The reference is taken after the restore, so it reads the rebuilt state.
    const Pad4_TableBase_Realtime& pad = m.table->PadState(0);
    EXPECT_EQ(pad.CurrentDeal().GetBoardNumber(), 2);
    EXPECT_EQ(pad.Get_State(), lead ? PadStage_Playing : PadStage_Bidding);
    EXPECT_EQ(HandSizes(pad), lead ? (std::vector<size_t>{13, 12, 13, 13}) : kFull);
  }
}

TEST(PadStateTest, RestoreWhenTheContractIsEnteredAsAResult) {
  Match m(15, 2, 2);  // Mini Bridge
  const MatchLock held(m.root);
  EXPECT_TRUE(m.Result(1)->Set_Result(held, Bid(2, 2), 0, 0, 7));
  m.table->Restore_PadState(held, 0);
  // No calls are stored, yet the play stage is reached, because in this mode a contract in the
  // result stands in for a finished auction.
  EXPECT_EQ(m.table->PadState(0).Get_State(), PadStage_Playing);

  Match none(15, 2, 2);
  const MatchLock none_held(none.root);
  none.Calls(none_held, 1, {Bid(1, 1)});  // calls do not count in this mode
  none.table->Restore_PadState(none_held, 0);
  EXPECT_EQ(none.table->PadState(0).Get_State(), PadStage_Seating);
  // The first board is dealt all the same, so the pads are ready for its contract to be entered.
  EXPECT_EQ(none.table->PadState(0).CurrentDeal().GetBoardNumber(), 1);
}

TEST(PadStateTest, CheckPlayerSeated) {
  Match pairs;
  const MatchLock pairs_held(pairs.root);
  // The same call with type 15 must skip this room, since a pair match plays in room 0 alone.
  ChangePadState(pairs_held, *pairs.table, 1, [&](Pad4_TableBase_Realtime& pad) { pad.Seat(0).Set_PlayerName("Bob"); });
  ChangePadState(pairs_held, *pairs.table, 0, [&](Pad4_TableBase_Realtime& pad) { pad.Seat(2).Set_PlayerName("Ann Lee"); });
  EXPECT_EQ(pairs.table->Check_PlayerSeated("Bob", 15, Lang_English), "");  // closed room ignored
  // Names are compared without regard to case, and the message repeats the name as it was asked
  // for, not as it is stored.
  EXPECT_EQ(pairs.table->Check_PlayerSeated("ann lee", 15, Lang_English),
            "Player [ann lee] is already at the table," + Seat_Mark(For::Peer, 2).Text() + "[cn:牌手[ann lee]已经在牌桌," +
                Seat_Mark(For::Peer, 2).Text() + "].");

  Match teams(53, 31);
  const MatchLock teams_held(teams.root);
  // In a team match both rooms are searched, and the message ends with the room, so the player can
  // find the seat.
  ChangePadState(teams_held, *teams.table, 1, [&](Pad4_TableBase_Realtime& pad) { pad.Seat(3).Set_PlayerName("Bob"); });
  EXPECT_EQ(teams.table->Check_PlayerSeated("BOB", 53, Lang_Chinese),
            "牌手[BOB]已经在牌桌,W.,闭室.");  // a pad reads the seat's letter in every language
  ChangePadState(teams_held, *teams.table, 0, [&](Pad4_TableBase_Realtime& pad) { pad.Seat(0).Set_PlayerName("Cy"); });
  EXPECT_EQ(teams.table->Check_PlayerSeated("Cy", 53, Lang_English),
            "Player [Cy] is already at the table,N[cn:牌手[Cy]已经在牌桌,N].,Open.");
  // Nobody has this name yet. A name that looks like a placeholder must be compared as plain text.
  EXPECT_EQ(teams.table->Check_PlayerSeated("%2", 53, Lang_English),
            "");
  ChangePadState(teams_held, *teams.table, 0, [&](Pad4_TableBase_Realtime& pad) { pad.Seat(1).Set_PlayerName("%2"); });
  // The name goes into the message unchanged. If "%2" were filled in again after the name was
  // inserted, the seat would appear inside the brackets.
  EXPECT_EQ(teams.table->Check_PlayerSeated("%2", 53, Lang_Chinese), "牌手[%2]已经在牌桌,E.,开室");
}

TEST(PadStateTest, DealForPad) {
  DealList_kk::DealOne_kk deal;
  Match m;
  // An empty return means success, and the deal is then filled in for the first unfinished board.
  EXPECT_EQ(m.table->Deal_forPad(0, Lang_English, deal), "");
  EXPECT_EQ(deal.GetBoardNumber(), 1);
  EXPECT_EQ(deal.GetDealText(), pad_match::DealText());
  {
    const MatchLock held(m.root);
    for (int b = 1; b <= 3; ++b) m.Finish(held, b);
  }
  // With boards 1 to 3 finished there is nothing left to deal, and the pad gets a text that says
  // so.
  EXPECT_EQ(m.table->Deal_forPad(0, Lang_English, deal), Text_SelectLanguage(kText_NoUnfinishedBoard, 1));

  Match no_deals(15, 2, 0, false);
  EXPECT_EQ(no_deals.table->Deal_forPad(0, Lang_Chinese, deal), "没有pbn发牌.");

  Match missing;
  {
    const MatchLock held(missing.root);
    ChangeDealGroups(held, *missing.field, [](DealGroupMap& groups) {
      std::vector<DealList_kk::DealOne_kk>& deals = groups[0].Deals();
      // Deals are still present, but the one for board 1 is gone. This has a text of its own,
      // different from the one for a match without deals.
      deals.erase(deals.begin());
    });
  }
  EXPECT_EQ(missing.table->Deal_forPad(0, Lang_English, deal), Text_SelectLanguage(kText_CannotGetDeal, Lang_English));
}

TEST(PadStateTest, BoardHistoriesForPad) {
  Match m;
  const MatchLock held(m.root);
  EXPECT_TRUE(m.Result(1)->Set_Result(held, Bid(4, 3), 0, 0, 0));
  m.Result(1)->Set_DupScore(held, 420);
  Json::Value array;
  m.table->BoardHistories_toPad(array, 0, Lang_English);
  // Boards without a result are listed too, so the array has one element for each of the three
  // boards.
  ASSERT_EQ(array.size(), 3u);
  EXPECT_EQ(array[0]["1"].asInt(), 1);
  EXPECT_EQ(array[0]["3"].asString(), m.Result(1)->Result_Text(For::Peer, 2, Lang_English));
  EXPECT_EQ(array[0]["5"].asInt(), 420);
  // An untouched board carries its number alone; the missing keys tell the pad that nothing was
  // entered.
  EXPECT_EQ(Json_ToText(array[1]), "{\"1\":2}\n");

  Match tricks(15, 8);
  {
    const MatchLock tricks_held(tricks.root);
    tricks.Result(1)->Set_DupScore(tricks_held, 420);
  }
  Json::Value t;
  tricks.table->BoardHistories_toPad(t, 0, Lang_English);
  EXPECT_FALSE(t[0].isMember("5"));
}

TEST(PadStateTest, BoardListForPad) {
  Match pairs;
  const MatchLock pairs_held(pairs.root);
  pairs.Finish(pairs_held, 2);
  pairs.table->Set_PlayerName(pairs_held, 0, "Ann");  // room 0 North
  pairs.table->Set_PlayerName(pairs_held, 1, "Bo");   // room 0 East
  // The index is room * 4 + seat: 6 = 1 * 4 + 2, which is South in the closed room.
  pairs.table->Set_PlayerName(pairs_held, 6, "Cy");   // room 1 South
  Json::Value value;
  pairs.table->Build_BoardNumList_toPad(value, false, 0, 15);
  // Key "9" marks a board that still waits for a result, so the finished board 2 lacks it. The
  // name keys do not follow the seat numbers: North is "1", South is "2" and East is "3".
  EXPECT_EQ(Json_ToText(value), "{\"1\":\"Ann\",\"3\":\"Bo\",\"V_\":[{\"7\":1,\"9\":1},{\"7\":2},{\"7\":3,\"9\":1}]}\n");
  Json::Value done;
  // With the flag true the boards are listed without the waiting mark, whether they are finished
  // or not.
  pairs.table->Build_BoardNumList_toPad(done, true, 0, 15);
  EXPECT_EQ(Json_ToText(done["V_"]), "[{\"7\":1},{\"7\":2},{\"7\":3}]\n");
  Json::Value closed;
  pairs.table->Build_BoardNumList_toPad(closed, false, 1, 15);
  EXPECT_EQ(Json_ToText(closed), "{\"2\":\"Cy\"}\n");  // the closed room has no boards

  Match solo(71, 2);
  SignupOne_kk* entry = nullptr;
  {
    const MatchLock held(solo.root);
    // In an individual match the seat names come from the entries. 12 is in the list and gives a
    // name; the empty 0 and the unknown 5 must leave their keys out rather than write an empty
    // text.
    solo.table->Set_SignupA(held, 12);
    solo.table->Set_SignupD(held, 0);
    solo.table->Set_SignupB(held, 5);  // not in the entry list
    entry = solo.group->SignupList(held).AddEntry(held, 12);
    entry->Set_Name(held, "Lee");
  }
  Json::Value individual;
  solo.table->Build_BoardNumList_toPad(individual, false, 0, 71);
  EXPECT_EQ(Json_GetString(individual, "1"), "N: " + entry->NumberedName(For::Peer, 71, false).Text());
  EXPECT_FALSE(individual.isMember("3"));
  EXPECT_FALSE(individual.isMember("4"));
}

// Opening a file rebuilds the pad state of every room that still waits for results (the
// second room only for two-room team matches); a room whose results are all in is left alone.
TEST(PadStateTest, ResetPendingResultsRestoresOnlyUnfinishedRooms) {
  {
    Match m(MatchType_TeamSwiss, ScoringMethod_TeamIMP);
    const MatchLock held(m.root);
    for (int board = 1; board <= 3; ++board) m.Finish(held, board, Room_Open);
    // The claim stage serves as a marker: a rebuild would not produce it from finished boards, so
    // finding it again shows that the room was left alone.
    ChangePadState(held, *m.table, Room_Open, [&](Pad4_TableBase_Realtime& pad) { pad.Set_State(PadStage_Claim); });  // a finished room keeps its state
    m.Finish(held, 1, Room_Closed);
    m.Calls(held, 2, {Bid(1, 3), Call_Pass}, Room_Closed);
    m.root.ResetPendingResults(held);
    EXPECT_EQ(m.table->PadState(Room_Open).Get_State(), PadStage_Claim);
    // The room was never dealt a board in this test, and the reset must not deal one either.
    EXPECT_EQ(m.table->PadState(Room_Open).CurrentDeal().GetBoardNumber(), 0);
    const auto& closed = m.table->PadState(Room_Closed);
    EXPECT_EQ(closed.Get_State(), PadStage_Bidding);
    // In the closed room board 1 is finished, so the auction of board 2 is the one that comes
    // back.
    EXPECT_EQ(closed.CurrentDeal().GetBoardNumber(), 2);
    EXPECT_EQ(HandSizes(closed), kFull);
  }
  {  // pairs: one room only
    Match m(MatchType_Mitchell);
    const MatchLock held(m.root);
    m.Calls(held, 1, {Call_Pass});
    // The closed room of a pair match has no boards to play, so its marker must also survive the
    // reset while the open room is rebuilt.
    ChangePadState(held, *m.table, Room_Closed, [&](Pad4_TableBase_Realtime& pad) { pad.Set_State(PadStage_Claim); });
    m.root.ResetPendingResults(held);
    EXPECT_EQ(m.table->PadState(Room_Open).Get_State(), PadStage_Bidding);
    EXPECT_EQ(m.table->PadState(Room_Open).CurrentDeal().GetBoardNumber(), 1);
    EXPECT_EQ(m.table->PadState(Room_Closed).Get_State(), PadStage_Claim);
    EXPECT_EQ(m.table->PadState(Room_Closed).CurrentDeal().GetBoardNumber(), 0);
  }
}
