/*
 * Pins the codes shared by the bridge rules: seats 0 to 3 from North clockwise, vulnerability 0 to
 * 3, suits 0 to 4 from clubs to no trump, and one character per card. The functions are called
 * without any state between them, so the checks do not depend on order. Values outside a range are
 * tried too and must give a fixed answer.
 */
#include <gtest/gtest.h>

#include "core/bridge_codes.h"
#include "core/text_bilingual.h"

TEST(BridgeCodes, VulnerabilityOfStandardCycle) {
  // none, NS, EW, both, NS, EW, both, none, EW, both, none, NS, both, none, NS, EW
  const int expected[16] = {0, 1, 2, 3, 1, 2, 3, 0, 2, 3, 0, 1, 3, 0, 1, 2};
  for (int board = 1; board <= 64; ++board) {
    EXPECT_EQ(Vul_OfBoard(board, 0), expected[(board - 1) % 16]) << board;
    EXPECT_EQ(Vul_OfBoard(board, 5), expected[(board - 1) % 16]) << board;  // unlisted types
  }
  EXPECT_EQ(Vul_OfBoard(0, 0), 2);  // as board 16
  EXPECT_EQ(Vul_OfBoard(-3, 0), 0);
}

TEST(BridgeCodes, VulnerabilityOfChicagoAndNeverVulnerableTypes) {
  // The dealer's side is vulnerable on boards 2 and 3: East deals board 2, which gives 2 (EW), and
  // South deals board 3, which gives 1 (NS).
  const int chicago[4] = {3, 0, 2, 1};  // by board mod 4
  for (int board = 0; board <= 20; ++board) EXPECT_EQ(Vul_OfBoard(board, 1), chicago[board % 4]) << board;
  EXPECT_EQ(Vul_OfBoard(-2, 1), 0);
  for (int board = -2; board <= 40; ++board) {
    EXPECT_EQ(Vul_OfBoard(board, 2), 0);
    EXPECT_EQ(Vul_OfBoard(board, 7), 0);
  }
}

TEST(BridgeCodes, SeatsAndDealer) {
  EXPECT_EQ(Seat_Mark(For::Peer, 0), "N");
  EXPECT_EQ(Seat_Mark(For::Peer, 3), "W");
  EXPECT_EQ(Seat_Mark(For::Peer, -1), "seat err");
  EXPECT_EQ(Seat_Mark(For::Peer, 4), "seat err");
  EXPECT_EQ(Seat_Name(1, true), "东");
  EXPECT_EQ(Seat_Name(2, false), "South");
  EXPECT_EQ(Seat_Name(7, true), "seat err");
  // A text a person reads writes the seat in its language, before a contract too.
  EXPECT_EQ(Seat_Mark(For::Page, Seat_North, Lang_Chinese).Text(), "北");
  EXPECT_EQ(Seat_Mark(For::Page, Seat_West, Lang_English).Text(), "W");
  EXPECT_EQ(Seat_Mark(For::Page, Seat_None, Lang_Chinese).Text(), "seat err");
  EXPECT_EQ(Seat_WithContract(For::Page, Seat_East, "3NT-1", Lang_Chinese).Text(), "东 3NT-1");
  EXPECT_EQ(Seat_WithContract(For::Page, Seat_South, "4S", Lang_English).Text(), "S 4S");
  // Without a seat the contract stands alone, so a passed-out board shows no "seat err" before
  // "Pass".
  EXPECT_EQ(Seat_WithContract(For::Page, Seat_None, "Pass", Lang_Chinese).Text(), "Pass");
  EXPECT_TRUE(Seat_IsNorthSouth(2));
  EXPECT_FALSE(Seat_IsNorthSouth(3));
  EXPECT_FALSE(Seat_IsNorthSouth(-1));
  EXPECT_EQ(Board_Dealer(1), 0);
  EXPECT_EQ(Board_Dealer(4), 3);
  EXPECT_EQ(Board_Dealer(5), 0);
  EXPECT_EQ(Board_Dealer(0), -1);
}

TEST(BridgeCodes, VulTexts) {
  EXPECT_EQ(Vul_Name(0, true), " 双无");
  EXPECT_EQ(Vul_Name(3, false), "Both");
  EXPECT_EQ(Vul_Name(4, true), "err vul");
  EXPECT_TRUE(Vul_SeatIsVulnerable(1, 2));
  EXPECT_FALSE(Vul_SeatIsVulnerable(1, 1));
  EXPECT_TRUE(Vul_SeatIsVulnerable(2, 3));
  EXPECT_FALSE(Vul_SeatIsVulnerable(3, -1));
}

TEST(BridgeCodes, SuitsAndCards) {
  EXPECT_EQ(Suit_Text(3, true), "\xE2\x99\xA0");
  EXPECT_EQ(Suit_Text(0, false), "C");
  EXPECT_EQ(Suit_Text(4, true), "NT");
  EXPECT_EQ(Suit_Text(-1, false), "err suitID");
  // The literal is split because a hex escape takes in all hex digits after it, and the A would
  // join \xA0.
  EXPECT_EQ(Card_ToText('c', true), "\xE2\x99\xA0" "A");
  // Each suit has thirteen codes from its deuce up: '8' is 8 above '0', so the ten of clubs, and
  // '=' is 13 above, the deuce of diamonds.
  EXPECT_EQ(Card_ToText('8', false), "C10");
  EXPECT_EQ(Card_ToText('0', false), "C2");
  EXPECT_EQ(Card_ToText('=', false), "D2");
  EXPECT_EQ(Card_ToText('V', false), "HA");
  EXPECT_EQ(Card_ToText('/', false), "err suitID2");
  // '/' lies just below the first card code and gives back its own code, 47, which no suit can
  // equal.
  EXPECT_EQ(Card_Suit('/'), 47);
  EXPECT_EQ(Card_Suit('W'), 3);
  EXPECT_EQ(Card_Rank('W'), 2);
  EXPECT_EQ(Card_Make(2, 14), 'V');
  EXPECT_EQ(Hand_CardsOfSuit("0W/1cJ", 0), "01");
  EXPECT_EQ(Hand_CardsOfSuit("0W1", 2), "");
}

TEST(BridgeCodes, GameTypeNames) {
  EXPECT_EQ(GameType_Name(0, Lang_English), "Normal");
  EXPECT_EQ(GameType_Name(9, Lang_Chinese), "常规");
  EXPECT_EQ(GameType_Name(1, Lang_English), "Chicago Bridge");
  EXPECT_EQ(GameType_Name(2, Lang_Chinese), "Mini桥牌");
  EXPECT_EQ(GameType_Name(7, Lang_English), "All no vul");
  EXPECT_EQ(GameType_Name(7, Lang_Other), "<其它>");
}
