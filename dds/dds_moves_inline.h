// The parts of move generation inlined into the search (dds_solver.cpp); the rest is in
// dds_moves.cpp, which weighs with the same rules.
#pragma once

#include <cstdint>

#include "dds/dds_solver.h"

// The move list of a hand following with two groups, in the order given.
inline int DDS_Solver::ServeTwoGroups(int depth, int suit, bool highFirst, int highRank,
                                      unsigned highSequence, int lowRank,
                                      unsigned lowSequence) {
  plyMovesType& ply = moves_[depth];
  cardMoveType& high = ply.move[highFirst ? 0 : 1];
  cardMoveType& low = ply.move[highFirst ? 1 : 0];
  high.suit = static_cast<uint8_t>(suit);
  high.rank = static_cast<uint8_t>(highRank);
  high.sequence = static_cast<uint16_t>(highSequence);
  low.suit = static_cast<uint8_t>(suit);
  low.rank = static_cast<uint8_t>(lowRank);
  low.sequence = static_cast<uint16_t>(lowSequence);
  lowestWin_[depth][0] = lowestWin_[depth][1] = lowestWin_[depth][2] = lowestWin_[depth][3] = 0;
  ply.last = 1;
  ply.current = 0;
  ply.restSorted = true;
  return 2;
}

// Most hands that follow suit hold one group of equivalent cards, which is the only move: it
// needs no weight, and the node ends after it whatever the lowest winning ranks say (a longer
// listing resets them).
template <int kPlayed>
inline int DDS_Solver::GenerateMoves(positionType& position, int depth) {
  if constexpr (kPlayed != 0) {
    const int hand = (position.trickLeader[depth] + kPlayed) & 3;
    const int ledSuit = position.winningCard[depth + kPlayed].suit;
    const unsigned holding = position.cards[hand][ledSuit];
    if (holding) {
      const unsigned top = 1u << (31 - __builtin_clz(holding));
      // Another hand's card, or one lying on the table in this trick, splits a group.
      const unsigned breakers = ~(holding | position.playedRanks[ledSuit]);
      const unsigned low = holding & (0u - holding);
      if ((breakers & (top - low)) == 0) {
        plyMovesType& ply = moves_[depth];
        cardMoveType& move = ply.move[0];
        move.suit = static_cast<uint8_t>(ledSuit);
        move.rank = static_cast<uint8_t>(__builtin_ctz(top) + 2);
        move.sequence = static_cast<uint16_t>(holding ^ top);
        ply.last = 0;
        ply.current = 0;
        ply.restSorted = true;
        return 1;
      }
      if constexpr (kPlayed == 1 || kPlayed == 2) {
        // Second or third hand with two groups: the lower group first only when it weighs
        // more, as the sort would place it; no weight is read afterwards.
        const unsigned split = 1u << (31 - __builtin_clz(breakers & (top - 1)));
        const unsigned lower = holding & (split - 1);
        const unsigned lowerTop = 1u << (31 - __builtin_clz(lower));
        if ((breakers & (lowerTop - low)) == 0 && options_.moveOrdering) {
          const int highRank = __builtin_ctz(top) + 2;
          const int lowRank = __builtin_ctz(lowerTop) + 2;
          const unsigned highSequence = (holding & ~(split - 1)) ^ top;
          const unsigned lowSequence = lower ^ lowerTop;
          auto weight = [&](int rank, unsigned sequence) {
            return kPlayed == 1 ? SecondHandFollowWeight(position, depth, rank, sequence != 0)
                                : ThirdHandFollowWeight(position, depth, rank, sequence != 0);
          };
          const bool lowFirst = weight(lowRank, lowSequence) > weight(highRank, highSequence);
          return ServeTwoGroups(depth, ledSuit, !lowFirst, highRank, highSequence, lowRank,
                                lowSequence);
        }
      }
      if constexpr (kPlayed == 3) {
        // Fourth hand with two groups, where no weight is read (see OrderFourthHandFollowing):
        // the higher group first only when it alone beats the opponents' winning card.
        const unsigned split = 1u << (31 - __builtin_clz(breakers & (top - 1)));
        const unsigned lower = holding & (split - 1);
        const unsigned lowerTop = 1u << (31 - __builtin_clz(lower));
        if (depth < options_.fourthHandLookAheadDepth && (breakers & (lowerTop - low)) == 0 &&
            options_.moveOrdering) {
          const int first = position.trickLeader[depth];
          const cardMoveType& win = position.winningCard[depth + 1];
          const int highRank = __builtin_ctz(top) + 2;
          const int lowRank = __builtin_ctz(lowerTop) + 2;
          const bool partnerWins = position.trickWinner[depth + 1] == ((first + 1) & 3);
          const bool contest = !partnerWins && win.suit == ledSuit;  // cards above it win
          const bool highFirst = contest && highRank > win.rank && lowRank < win.rank;
          return ServeTwoGroups(depth, ledSuit, highFirst, highRank,
                                (holding & ~(split - 1)) ^ top, lowRank, lower ^ lowerTop);
        }
      }
      return ListMoves<kPlayed, true>(position, depth);
    }
  }
  return ListMoves<kPlayed, false>(position, depth);
}

// Second hand's weight for a card of the led suit: the search weighs two groups with it in
// line, the move weighing every card it follows with.
inline int DDS_Solver::SecondHandFollowWeight(const positionType& pos, int depth, int r,
                                              bool sequence) const {
  const auto& c = pos.cards;
  const int f = pos.trickLeader[depth];
  const int th = (f + 2) & 3;  // third hand
  const int p = (f + 3) & 3;   // fourth hand, partner of the hand to play
  const int t = trump_;
  const cardMoveType& led = pos.winningCard[depth + 1];
  const int s = led.suit;
  const int lr = led.rank;
  const unsigned lbit = bitMapRank_[lr];
  const unsigned rbit = bitMapRank_[r];
  const bool sideLed = t != 4 && s != t;
  auto lowestRank = [](unsigned holding) { return holding ? __builtin_ctz(holding) + 2 : 0; };
  bool wins;
  if (rbit > lbit && rbit > c[th][s]) {
    if (sideLed && !c[th][s] && c[th][t])
      wins = !c[p][s] && c[p][t] && c[p][t] > c[th][t];
    else
      wins = true;
  } else if (c[p][s] > (lbit | c[th][s])) {
    wins = (sideLed && !c[th][s]) ? !c[th][t] : true;
  } else if (lbit > rbit && lbit > c[th][s] && lbit > c[p][s]) {
    wins = sideLed && !c[p][s] && c[p][t] && !(!c[th][s] && c[th][t] && c[th][t] >= c[p][t]);
  } else {
    wins = sideLed && !c[p][s] && c[p][t];
  }
  if (wins) {
    const int thLow = lowestRank(c[th][s]);
    if (!(thLow > r)) {
      if (!(c[p][s] > lbit) || !(c[f][s] > c[p][s])) {
        if (r <= lr) {
          if (!c[p][s]) return 45 - r;
          return sequence ? 50 - r : 45 - r;
        }
        if (c[p][s] > rbit) return 75 - r;
        if (c[th][s] < rbit) return 70 - r;
        return sequence ? 60 - r : 45 - r;
      }
      return 60 - r;
    }
    return 45 - r;
  }
  const int thLow = lowestRank(c[th][s]);
  const int pLow = lowestRank(c[p][s]);
  if (!(thLow > r) && !(pLow > r) && r > lr) return sequence ? 20 - r : 10 - r;
  return -r;
}

// The same for third hand.
inline int DDS_Solver::ThirdHandFollowWeight(const positionType& pos, int depth, int r,
                                             bool sequence) const {
  const auto& c = pos.cards;
  const int f = pos.trickLeader[depth];
  const int o = (f + 3) & 3;
  const int t = trump_;
  const bool trumpNamed = t != 4;
  const cardMoveType& led = pos.winningCard[depth + 2];
  const int ls = led.suit;
  const unsigned lbit = bitMapRank_[led.rank];
  const unsigned rbit = bitMapRank_[r];
  const cardMoveType& win = pos.winningCard[depth + 1];
  const bool beats = (ls == win.suit && r > win.rank) || (trumpNamed && ls == t && win.suit != t);
  bool wins;
  if (beats) {
    wins = c[o][ls] < rbit && !(trumpNamed && ls != t && !c[o][ls] && c[o][t]);
  } else {
    const bool oCannotRuff = !trumpNamed || ls == t || !c[o][t];
    wins = pos.trickWinner[depth + 1] == f &&
           ((!c[o][ls] && oCannotRuff) || (c[o][ls] && c[o][ls] < lbit));
  }
  if (wins) return 60 - r;
  if (!beats) return -10 - r;
  if (r == pos.secondCard[ls].rank) return 25;
  return sequence ? 20 - r : 10 - r;
}
