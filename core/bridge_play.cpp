/*
 * Finds trick winners, turns to play and trick counts from a list of trick strings, and converts
 * that list to and from one flat string of card codes. Winners are not stored: functions that need
 * a leader start at the seat after declarer and replay the tricks through Trick_Winner, each
 * winner leading the next trick. The results therefore hold only when the cards stand in playing
 * order with four to every trick but the last, the shape PlayList_AddCard builds.
 */
#include "core/bridge_play.h"

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"

int Trick_Winner(int trump, int leader, const std::string& trick) {
  if (trick.empty()) return leader;
  char best = trick[0];
  int winner = leader;
  const int n = static_cast<int>(trick.size()) < 4 ? static_cast<int>(trick.size()) : 4;
  // First pass: only a higher card of the suit led replaces the best, so a discard cannot win.
  // With leader 3, a winning third card (i = 2) gives seat (3 + 2) % 4 = 1.
  for (int i = 1; i < n; ++i) {
    if (Card_Suit(trick[i]) == Card_Suit(best) && Card_Rank(trick[i]) > Card_Rank(best)) {
      best = trick[i];
      winner = (leader + i) % 4;
    }
  }
  if (trump != Suit_NoTrump) {
    for (int i = 1; i < n; ++i) {
      if (Card_Suit(trick[i]) != trump) continue;
      // The first trump beats any plain card; after that only a higher trump does.
      if (Card_Suit(best) != trump || Card_Rank(trick[i]) > Card_Rank(best)) {
        best = trick[i];
        winner = (leader + i) % 4;
      }
    }
  }
  return winner;
}

int PlayList_NextToPlay(const PlayList_vx& play, int declarer, int trump) {
  int leader = (declarer + 1) % 4;
  for (const auto& trick : play) {
    // A short trick is the one in progress: leader 2 and three cards played give seat (2 + 3) % 4
    // = 1.
    if (trick.size() != 4) return (leader + static_cast<int>(trick.size())) % 4;
    leader = Trick_Winner(trump, leader, trick);
  }
  return leader;
}

char PlayList_OpeningLead(const PlayList_vx& play) {
  if (play.empty() || play[0].empty()) return Card_None;
  return play[0][0];
}

std::string StringList_Concat(const std::vector<std::string>& list) {
  std::string text;
  for (const auto& s : list) text += s;
  return text;
}

std::string PlayList_ToText(const PlayList_vx& play) { return StringList_Concat(play); }

void PlayList_FromText(PlayList_vx& play, const std::string& text) {
  play.clear();
  size_t pos = 0;
  while (pos < text.size()) {
    // A rest of up to four bytes becomes the last trick, so 8 bytes give 4 + 4 with no empty trick
    // behind.
    if (text.size() - pos < 5) {
      play.push_back(text.substr(pos));
      break;
    }
    play.push_back(text.substr(pos, 4));
    pos += 4;
  }
}

std::string PlayList_ToTextWithLeaders(const PlayList_vx& play, int declarer, char contract) {
  if (!Seat_IsValid(declarer) || !Call_IsBid(contract)) return "";
  const int trump = Call_Strain(contract);
  int leader = (declarer + 1) % 4;
  std::string text;
  for (const auto& trick : play) {
    text += static_cast<char>('0' + leader);
    text += trick;
    // An unfinished trick has no winner, so no further leader can be derived.
    if (trick.size() < 4) break;
    leader = Trick_Winner(trump, leader, trick);
  }
  return text;
}

void PlayList_AddCard(PlayList_vx& play, char card) {
  if (play.empty() || play.back().size() >= 4) play.emplace_back();
  play.back() += card;
}

bool PlayList_HasCard(const PlayList_vx& play, char card) {
  for (const auto& trick : play)
    if (trick.find(card) != std::string::npos) return true;
  return false;
}

bool PlayList_IsComplete(const PlayList_vx& play) { return PlayList_ToText(play).size() == 52; }

int PlayList_TricksWonBySide(const PlayList_vx& play, int side, int declarer, int trump) {
  int leader = (declarer + 1) % 4;
  int count = 0;
  for (size_t i = 0; i < play.size() && i < 13; ++i) {
    if (play[i].size() != 4) break;
    leader = Trick_Winner(trump, leader, play[i]);
    // Side 1 counts tricks won by a seat that is not North-South; another value counts the
    // North-South ones.
    if ((side == 1) != Seat_IsNorthSouth(leader)) ++count;
  }
  return count;
}

bool PlayList_FollowsSuit(const PlayList_vx& play, const std::string& remaining_hand, char card) {
  if (play.empty()) return true;
  const std::string& trick = play.back();
  if (trick.empty() || trick.size() >= 4) return true;
  const int led = Card_Suit(trick[0]);
  if (Card_Suit(card) == led) return true;
  return Hand_CardsOfSuit(remaining_hand, led).empty();
}
