#include <gtest/gtest.h>

#include "core/bridge_codes.h"
#include "core/bridge_play.h"

namespace {

char C(int suit, int rank) { return Card_Make(suit, rank); }
std::string Trick(std::initializer_list<char> cards) { return std::string(cards); }

constexpr int kNoTrump = 4, kClubs = 0, kHearts = 2, kSpades = 3;

// A full board, declarer South in hearts, every trick led by its winner's suit.
PlayList_vx FullBoard() {
  PlayList_vx play;
  for (int rank = 14; rank >= 2; --rank)
    for (int i = 0; i < 4; ++i) PlayList_AddCard(play, C(i, rank));
  return play;
}

}  // namespace

TEST(BridgePlay, TrickWinner) {
  const std::string t = Trick({'W', 'b', 'V', 'a'});  // S2 SK HA SQ
  EXPECT_EQ(Trick_Winner(kNoTrump, 0, t), 1);
  EXPECT_EQ(Trick_Winner(kHearts, 0, t), 2);
  EXPECT_EQ(Trick_Winner(kClubs, 0, t), 1);  // no trump played
  EXPECT_EQ(Trick_Winner(kNoTrump, 3, t), 0);
  // The higher trump wins though played before the lower one.
  EXPECT_EQ(Trick_Winner(kHearts, 1, Trick({C(3, 5), C(2, 10), C(2, 3), C(3, 14)})), 2);
  // A discard never wins, even of a higher rank.
  EXPECT_EQ(Trick_Winner(kNoTrump, 2, Trick({C(0, 3), C(1, 14), C(0, 2), C(3, 14)})), 2);
  EXPECT_EQ(Trick_Winner(kSpades, 2, Trick({C(0, 3), C(1, 14), C(0, 2), C(3, 2)})), 1);
  EXPECT_EQ(Trick_Winner(kSpades, 3, Trick({C(0, 3)})), 3);
  EXPECT_EQ(Trick_Winner(kSpades, 3, ""), 3);
}

TEST(BridgePlay, NextToPlayAndAdding) {
  PlayList_vx play;
  EXPECT_EQ(PlayList_NextToPlay(play, 3, kNoTrump), 0);
  EXPECT_EQ(PlayList_OpeningLead(play), '/');
  PlayList_AddCard(play, 'W');
  PlayList_AddCard(play, 'b');
  EXPECT_EQ(PlayList_NextToPlay(play, 3, kNoTrump), 2);
  PlayList_AddCard(play, 'V');
  PlayList_AddCard(play, 'a');
  ASSERT_EQ(play.size(), 1u);
  EXPECT_EQ(PlayList_NextToPlay(play, 3, kNoTrump), 1);  // East won with the king
  EXPECT_EQ(PlayList_NextToPlay(play, 3, kHearts), 2);   // South ruffed
  PlayList_AddCard(play, '0');
  ASSERT_EQ(play.size(), 2u);
  EXPECT_EQ(PlayList_OpeningLead(play), 'W');
  EXPECT_TRUE(PlayList_HasCard(play, 'V'));
  EXPECT_FALSE(PlayList_HasCard(play, 'c'));
  EXPECT_FALSE(PlayList_IsComplete(play));
  EXPECT_TRUE(PlayList_IsComplete(FullBoard()));
}

TEST(BridgePlay, FollowingSuit) {
  PlayList_vx play;
  const std::string hand = Trick({C(3, 4), C(2, 9), C(0, 5)});
  EXPECT_TRUE(PlayList_FollowsSuit(play, hand, C(2, 9)));  // opening lead: anything
  PlayList_AddCard(play, C(3, 10));
  EXPECT_TRUE(PlayList_FollowsSuit(play, hand, C(3, 4)));
  EXPECT_FALSE(PlayList_FollowsSuit(play, hand, C(2, 9)));  // still holds a spade
  EXPECT_TRUE(PlayList_FollowsSuit(play, Trick({C(2, 9), C(0, 5)}), C(0, 5)));  // void: discard
  for (char c : Trick({C(3, 11), C(3, 12), C(3, 13)})) PlayList_AddCard(play, c);
  EXPECT_TRUE(PlayList_FollowsSuit(play, hand, C(2, 9)));  // trick complete: a new lead
}

TEST(BridgePlay, TextForms) {
  PlayList_vx play;
  PlayList_FromText(play, "WbVa01234");
  ASSERT_EQ(play.size(), 3u);
  EXPECT_EQ(play[2], "4");
  PlayList_FromText(play, "WbVa0123");
  ASSERT_EQ(play.size(), 2u);
  EXPECT_EQ(PlayList_ToText(play), "WbVa0123");
  PlayList_FromText(play, "");
  EXPECT_TRUE(play.empty());
  PlayList_FromText(play, "WbV");
  ASSERT_EQ(play.size(), 1u);
  EXPECT_EQ(StringList_Concat({"ab", "", "c"}), "abc");

  const PlayList_vx full = FullBoard();
  PlayList_vx back;
  PlayList_FromText(back, PlayList_ToText(full));
  EXPECT_EQ(back, full);
}

TEST(BridgePlay, TextWithLeaders) {
  PlayList_vx play;
  PlayList_FromText(play, "WbVa0");
  // Declarer West: North leads; no trump: East wins and leads the club.
  EXPECT_EQ(PlayList_ToTextWithLeaders(play, 3, 36), "0WbVa10");
  // Hearts (34 = 1H): South ruffs.
  EXPECT_EQ(PlayList_ToTextWithLeaders(play, 3, 34), "0WbVa20");
  EXPECT_EQ(PlayList_ToTextWithLeaders(play, -1, 36), "");
  EXPECT_EQ(PlayList_ToTextWithLeaders(play, 3, 'C'), "");
  EXPECT_EQ(PlayList_ToTextWithLeaders(FullBoard(), 2, 50).size(), 65u);
}

TEST(BridgePlay, TricksOfSide) {
  // Every trick: clubs, diamonds, hearts, spades of one rank; in no trump the leader wins.
  const PlayList_vx full = FullBoard();
  EXPECT_EQ(PlayList_TricksWonBySide(full, 1, 0, kNoTrump), 13);  // East leads and wins all
  EXPECT_EQ(PlayList_TricksWonBySide(full, 0, 0, kNoTrump), 0);
  // Spades trump: the fourth card wins; East leads, North ruffs, North leads, West ruffs...
  EXPECT_EQ(PlayList_TricksWonBySide(full, 0, 0, kSpades) + PlayList_TricksWonBySide(full, 1, 0, kSpades), 13);

  // A claim in the middle of a trick counts only the complete tricks before it.
  PlayList_vx claimed(full.begin(), full.begin() + 3);
  claimed.push_back(full[3].substr(0, 2));
  EXPECT_EQ(PlayList_TricksWonBySide(claimed, 1, 0, kNoTrump), 3);
}
