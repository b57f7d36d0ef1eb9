#pragma once
// The play of a board as a list of tricks; each trick holds its card codes in playing
// order, leader first. Every trick but the last holds four cards.
#include <string>
#include <vector>

using PlayList_vx = std::vector<std::string>;

// Seat of the winning card; the player of card i is (leader + i) mod 4. Trump 4 = no trump.
int Trick_Winner(int trump, int leader, const std::string& trick);
int PlayList_NextToPlay(const PlayList_vx& play, int declarer, int trump);
char PlayList_OpeningLead(const PlayList_vx& play);
std::string PlayList_ToText(const PlayList_vx& play);
std::string StringList_Concat(const std::vector<std::string>& list);
void PlayList_FromText(PlayList_vx& play, const std::string& text);
// Each trick preceded by its leader's digit; "" unless the declarer is 0..3 and the
// contract a bid.
std::string PlayList_ToTextWithLeaders(const PlayList_vx& play, int declarer, char contract);
void PlayList_AddCard(PlayList_vx& play, char card);
bool PlayList_HasCard(const PlayList_vx& play, char card);
bool PlayList_IsComplete(const PlayList_vx& play);
// side 0 North-South, 1 East-West; only complete tricks among the first 13 count.
int PlayList_TricksWonBySide(const PlayList_vx& play, int side, int declarer, int trump);
inline int PlayList_TricksOfSide(const PlayList_vx& play, int side, int declarer, int trump) {
  return PlayList_TricksWonBySide(play, side, declarer, trump);
}
// False when the card would not follow the suit led to the current trick although the
// player's remaining hand still holds that suit.
bool PlayList_FollowsSuit(const PlayList_vx& play, const std::string& remaining_hand, char card);
