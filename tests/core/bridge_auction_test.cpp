#include <gtest/gtest.h>

#include <initializer_list>

#include "core/bridge_auction.h"
#include "core/text_bilingual.h"
#include "core/time_value.h"

namespace {

Auction_vx Calls(std::initializer_list<int> codes) {
  Auction_vx a;
  for (int c : codes) Auction_Append(a, static_cast<char>(c), false);
  return a;
}

constexpr int P = 'C', X = 'D', XX = 'E';
constexpr int C1 = 32, D1 = 33, H1 = 34, S1 = 35, NT1 = 36, C2 = 37, H2 = 39, S4 = 50;

}  // namespace

TEST(BridgeAuction, FinishingRule) {
  EXPECT_FALSE(Auction_IsFinished(Calls({})));
  EXPECT_FALSE(Auction_IsFinished(Calls({P, P, P})));
  EXPECT_TRUE(Auction_IsFinished(Calls({P, P, P, P})));
  EXPECT_TRUE(Auction_IsPassedOut(Calls({P, P, P, P})));
  EXPECT_TRUE(Auction_IsFinished(Calls({C1, P, P, P})));
  EXPECT_FALSE(Auction_IsPassedOut(Calls({C1, P, P, P})));
  EXPECT_EQ(Auction_FinalContract(Calls({C1, P, P, P})), C1);
  EXPECT_EQ(Auction_FinalContract(Calls({C1, P, P})), 0);
  EXPECT_EQ(Auction_FinalContract(Calls({P, P, P, P})), 'C');
  EXPECT_TRUE(Auction_IsFinished(Calls({'F', P, P, P})));
}

TEST(BridgeAuction, CheckCallRefusals) {
  struct Case {
    std::initializer_list<int> calls;
    int next;
    const char* expected;
  };
  const Case cases[] = {
      {{C1, P, P, P}, P, Auction_Msg_Finished},
      {{P, P, P, P}, C1, Auction_Msg_Finished},
      {{}, P, ""},
      {{}, 0, Auction_Msg_NotACall},
      {{}, 'F', Auction_Msg_NotACall},
      {{}, 70 + 2, Auction_Msg_NotACall},
      {{H1}, H1, Auction_Msg_TooLow},
      {{H1}, D1, Auction_Msg_TooLow},
      {{H1}, S1, ""},
      {{}, X, Auction_Msg_NoBidToDouble},
      {{P, P}, XX, Auction_Msg_NoBidToDouble},
      {{H1}, X, ""},                               // opponents' bid
      {{H1, P, P}, X, ""},                         // balancing double
      {{H1, P}, X, Auction_Msg_DoublePartner},     // partner's bid
      {{H1, X}, X, Auction_Msg_DoubleNeedsBid},
      {{H1, X, XX}, X, Auction_Msg_DoubleNeedsBid},
      {{S1, X}, XX, ""},
      {{S1, X, P}, XX, Auction_Msg_RedoublePartner},
      {{S1, X, P, P}, XX, ""},
      {{S1}, XX, Auction_Msg_RedoubleNeedsDouble},
      {{S1, X, XX}, XX, Auction_Msg_RedoubleNeedsDouble},
      {{S1, X, XX, P}, C2, ""},
  };
  for (const auto& c : cases) {
    const Auction_vx a = Calls(c.calls);
    EXPECT_EQ(Auction_CheckCall(a, static_cast<char>(c.next)), c.expected)
        << "after " << c.calls.size() << " calls, next " << c.next;
  }
}

TEST(BridgeAuction, RefusalLiteralsAreWholeBilingualTexts) {
  EXPECT_EQ(Text_SelectLanguage(Auction_Msg_TooLow, Lang_English), " too small!");
  EXPECT_EQ(Text_SelectLanguage(Auction_Msg_Finished, Lang_Chinese), "叫牌已经结束!");
  EXPECT_EQ(Text_SelectLanguage(Auction_Msg_DoublePartner, Lang_English), "not double partner!");
}

TEST(BridgeAuction, DeclarerIsFirstOfSideToNameStrain) {
  // Call i belongs to seat (dealer + i) mod 4, dealer (board - 1) mod 4; the declarer is the
  // first player of the last bidder's side to name the last bid's strain.
  struct Case {
    std::initializer_list<int> calls;
    int board;
    int declarer;
  };
  const Case cases[] = {
      // Dealer North: N 1H, E P, S 2H -> North named hearts first for North-South.
      {{H1, P, H2, P, P, P}, 1, 0},
      // N 1H, E P, S P, W 2H: hearts were named first by North, but West's side bid 2H -> West.
      {{H1, P, P, H2, P, P, P}, 1, 3},
      // N 1H, E 2H (a heart overcall, last bid) -> East, not North.
      {{H1, H2, P, P, P}, 1, 1},
      // N 1C, E 1H, S P, W 2H -> East, first heart bid of East-West.
      {{C1, H1, P, H2, P, P, P}, 1, 1},
      // Dealer East: the same calls, E 1C, S 1H, W P, N 2H -> South.
      {{C1, H1, P, H2, P, P, P}, 2, 2},
      // N 1C, E P, S 1H, W P, N 2H: North bid last but South named hearts first -> South.
      {{C1, P, H1, P, H2, P, P, P}, 1, 2},
      // N 1H, E 1S, S P, W 4S, N X: the double does not change the declarer -> East.
      {{H1, S1, P, S4, X, P, P, P}, 1, 1},
      // Dealer West (board 4): W 1H, N P, E P, S 2H -> South, not West.
      {{H1, P, P, H2, P, P, P}, 4, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Auction_Declarer(Calls(c.calls), c.board), c.declarer) << "board " << c.board << ", " << c.calls.size();
  EXPECT_EQ(Auction_Declarer(Calls({H1, P, H2, P, P}), 1), -1);  // not finished
  EXPECT_EQ(Auction_Declarer(Calls({P, P, P, P}), 1), 'C');
  EXPECT_EQ(Auction_Declarer(Calls({C1, P, P, P}), 0), -1);  // no dealer

  const ContractInfo_oneHistory info = Auction_ContractInfo(Calls({P, S1, P, S4, X, P, P, XX, P, P, P}), 3);
  EXPECT_EQ(info.GetContract(), S4);
  EXPECT_EQ(info.GetDoubled(), 'E');
  EXPECT_EQ(info.GetDeclarer(), 3);  // dealer South, West opened 1S

  const ContractInfo_oneHistory out = Auction_ContractInfo(Calls({P, P, P, P}), 1);
  EXPECT_EQ(out.GetContract(), 'C');
  EXPECT_EQ(out.GetDeclarer(), -1);
  EXPECT_EQ(out.GetDoubled(), 0);

  const ContractInfo_oneHistory open = Auction_ContractInfo(Calls({C1, P}), 1);
  EXPECT_EQ(open.GetContract(), 0);
  EXPECT_EQ(open.GetDeclarer(), -1);
}

TEST(BridgeAuction, FinalDoubleAndNextSeat) {
  EXPECT_EQ(Auction_FinalDouble(Calls({C1, X, P, P, P})), 'D');
  EXPECT_EQ(Auction_FinalDouble(Calls({C1, X, NT1, P, P, P})), 0);
  EXPECT_EQ(Auction_NextSeat(Calls({}), 3), 2);
  EXPECT_EQ(Auction_NextSeat(Calls({C1, P}), 4), 1);
  EXPECT_EQ(Auction_NextSeat(Calls({C1, P, P, P}), 1), -1);
  EXPECT_EQ(Auction_LastBid(Calls({C1, H1, X})), H1);
  EXPECT_EQ(Auction_LastBid(Calls({P, P})), 0);
}

TEST(BridgeAuction, CallTexts) {
  EXPECT_EQ(Call_ToText(36, Lang_English), "1NT");
  EXPECT_EQ(Call_ToText(50, Lang_English), "4S");
  EXPECT_EQ(Call_ToText(66, Lang_English), "7NT");
  EXPECT_EQ(Call_ToText('C', Lang_Chinese), "Pass");
  EXPECT_EQ(Call_ToText('E', Lang_Chinese), "XX");
  EXPECT_EQ(Call_ToText('F', Lang_English), "Cancel");
  EXPECT_EQ(Call_ToText('G', Lang_Chinese), "TD取消");
  EXPECT_EQ(Call_ToText(0, Lang_English), "-5err suitID");
  EXPECT_EQ(Call_ToShortText(36), "1N");
  EXPECT_EQ(Call_ToShortText('C'), "P");
  EXPECT_EQ(Call_ToShortText(44), "3H");
  EXPECT_EQ(Call_Strain(66), 4);
  EXPECT_EQ(Call_Strain(67), -1);
}

TEST(BridgeAuction, AuctionTextBothWays) {
  Auction_vx a;
  std::string text = "C D!";
  EXPECT_EQ(Auction_TextIO(a, text, false), "");
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].GetCallCode(), 'C');
  EXPECT_EQ(a[0].GetCallFlag(), 0);
  EXPECT_EQ(a[1].GetCallCode(), 'D');
  EXPECT_EQ(a[1].GetCallFlag(), 1);
  EXPECT_EQ(a[1].GetMarkFlag(), 0);

  text = std::string(1, char(C1)) + "+" + "C*" + std::string(1, char(H1)) + " ";
  EXPECT_EQ(Auction_TextIO(a, text, false), "");
  EXPECT_TRUE(a[0].GetCallFlag() && a[0].GetMarkFlag());
  EXPECT_TRUE(!a[1].GetCallFlag() && a[1].GetMarkFlag());
  std::string back;
  EXPECT_EQ(Auction_TextIO(a, back, true), "");
  EXPECT_EQ(back, text);
  const std::string compact{char(C1 + 40), char('C' + 40), char(H1)};
  EXPECT_EQ(Auction_ToCompactText(a), compact);

  // An odd length is malformed: the complete pairs are kept and the caller is told.
  std::string odd = "C D";
  EXPECT_EQ(Auction_TextIO(a, odd, false), Auction_Msg_BadText);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].GetCallCode(), 'C');
}

TEST(BridgeAuction, CallsAreStampedByTheProgramClock) {
  Time_SetNowFunction([]() -> TimeValue { return 1700000000; });
  Auction_vx a;
  Auction_Append(a, 'C', false);
  std::string text = "D ";
  Auction_vx b;
  EXPECT_EQ(Auction_TextIO(b, text, false), "");
  Time_SetNowFunction(nullptr);
  EXPECT_EQ(a[0].GetTime(), 1700000000);
  EXPECT_EQ(b[0].GetTime(), 1700000000);
}

TEST(BridgeAuction, MarkLastCallOfSeat) {
  Auction_vx a = Calls({C1, P, H1, P, S1});
  EXPECT_TRUE(Auction_MarkLastCallOfSeat(a, 1, 0));  // North: calls 0 and 4
  EXPECT_EQ(a[4].GetMarkFlag(), 1);
  EXPECT_EQ(a[0].GetMarkFlag(), 0);
  Auction_vx b = Calls({C1, P});
  EXPECT_FALSE(Auction_MarkLastCallOfSeat(b, 1, 3));
}

TEST(BridgeAuction, AlignedAuction) {
  const Auction_vx five = Calls({C1, P, P, H1, P});
  EXPECT_EQ(Auction_AlignedToWest(five, 3).size(), 8u);
  EXPECT_EQ(Auction_AlignedToWest(five, 3)[2].GetCallCode(), 0);
  EXPECT_EQ(Auction_AlignedToWest(five, 3)[3].GetCallCode(), C1);
  EXPECT_EQ(Auction_AlignedToWest(five, 4).size(), 5u);
  EXPECT_EQ(Auction_AlignedToWest(five, 0).size(), 5u);
  EXPECT_EQ(Auction_RowCount(five, 1), 2);
  EXPECT_EQ(Auction_RowCount(Calls({C1, P, P}), 1), 1);
  EXPECT_EQ(Auction_RowCount(Calls({}), 3), 0);
}

// The pad and entry-window grids run West, North, East, South: the first call stands in the
// dealer's column whatever the board (dealers North, East, South, West for boards 1 to 4).
TEST(BridgeAuction, AlignedToNorthPutsTheFirstCallUnderTheDealer) {
  const Auction_vx calls = Calls({C1, P});
  const int dealer_column[] = {1, 2, 3, 0};  // W=0 N=1 E=2 S=3
  for (int board = 1; board <= 16; ++board) {
    const Auction_vx aligned = Auction_AlignedToNorth(calls, board);
    const size_t empty = aligned.size() - calls.size();
    EXPECT_EQ(static_cast<int>(empty), dealer_column[(board - 1) % 4]) << board;
    for (size_t k = 0; k < empty; ++k) EXPECT_EQ(aligned[k].GetCallCode(), 0) << board;
    EXPECT_EQ(aligned[empty].GetCallCode(), C1) << board;
  }
}

TEST(BridgeAuction, ContractTextAndDisplay) {
  ContractInfo_oneHistory c;
  c.SetContract(S4);
  c.SetDoubled('E');
  c.SetDeclarer(0);
  std::string text;
  EXPECT_EQ(c.TextIO(text, true), "");
  EXPECT_EQ(text, std::string("E") + char(50));
  EXPECT_EQ(c.DisplayText(Lang_English), "N 4SXX");

  ContractInfo_oneHistory r;
  EXPECT_EQ(r.TextIO(text, false), "");
  EXPECT_EQ(r.GetContract(), S4);
  EXPECT_EQ(r.GetDoubled(), 'E');
  EXPECT_EQ(r.GetDeclarer(), 0);

  std::string doubled_west = std::string(1, char('0' + 14)) + char(36);
  EXPECT_EQ(r.TextIO(doubled_west, false), "");
  EXPECT_EQ(r.DisplayText(Lang_English), "W 1NTX");

  std::string passed_out = std::string("0") + 'C';
  EXPECT_EQ(r.TextIO(passed_out, false), "");
  EXPECT_EQ(r.DisplayText(Lang_English), "All Pass");

  std::string byte31 = std::string("3") + char(31);
  EXPECT_EQ(r.TextIO(byte31, false), "");
  EXPECT_EQ(r.GetContract(), 0);
  EXPECT_EQ(r.GetDeclarer(), 2);
  EXPECT_EQ(r.DisplayText(Lang_English), "S");

  std::string one_byte = "3";
  EXPECT_EQ(r.TextIO(one_byte, false), Contract_Msg_BadText);
  EXPECT_EQ(r.GetDeclarer(), -1);
  EXPECT_EQ(r.DisplayText(Lang_English), "--");

  ContractInfo_oneHistory empty;
  EXPECT_EQ(empty.TextIO(text, true), "");
  EXPECT_EQ(text, "");

  ContractInfo_oneHistory cancelled;
  cancelled.SetContract('G');
  EXPECT_EQ(cancelled.DisplayText(Lang_English), "TD Cancel");
}

TEST(BridgeAuction, Samples) {
  Auction_vx a;
  Auction_FillSample(a, 0);
  ASSERT_EQ(a.size(), 8u);
  EXPECT_EQ(a[3].GetCallCode(), 41);
  EXPECT_EQ(a[3].GetCallFlag(), 1);
  EXPECT_TRUE(Auction_IsFinished(a));
  Auction_FillSample(a, 1);
  ASSERT_EQ(a.size(), 11u);
  EXPECT_EQ(Auction_FinalContract(a), 44);
  EXPECT_TRUE(Auction_SameCalls(a, Calls({32, 67, 67, 39, 40, 41, 42, 44, 67, 67, 67})));
  EXPECT_FALSE(Auction_SameCalls(a, Calls({32})));
}
