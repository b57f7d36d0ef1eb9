// Move generation (one move per group of equivalent cards) and the ordering weights.
#include <algorithm>
#include <cassert>

#include "dds/dds_solver.h"

#include "dds/dds_bits.h"
#include "dds/dds_moves_inline.h"

namespace {

inline int LowestRank(unsigned holding) { return holding ? __builtin_ctz(holding) + 2 : 0; }

// What a lead adds to its base, by who heads the suit and which card it is.
struct LeadRungs {
  int bareTopOpposite;      // an opponent's top card is single
  int ownTopPartnerSecond;  // the leader holds the top, partner the second card
  int ownTopCard;           // the top card itself (its rank is not taken off)
  int belowOwnTop;
  int partnerTopOwnSecond;
  int partnerTop;
  int secondInSequence;     // opponents head the suit: the second card with equals below
  int other;
  int bestMove;             // the move the search found best here before
};
constexpr LeadRungs kLeadWins{40, 50, 31, 19, 50, 35, 40, 30, 50};
constexpr LeadRungs kLeadLoses{20, 35, 16, 4, 35, 20, 20, 4, 30};

// The heaviest move first; the rest is ordered by SortRest when a second move is tried.
// Inlined where the moves are weighed.
__attribute__((always_inline)) inline void SortByWeight(plyMovesType& ply, int count) {
  cardMoveType* m = ply.move;
  if (count < 2) return;
  if (count == 2) {
    if (m[1].weight > m[0].weight) std::swap(m[0], m[1]);
    return;
  }
  cardMoveType carried = m[0];
  for (int i = 1; i < count; ++i)
    if (m[i].weight > carried.weight) std::swap(carried, m[i]);
  m[0] = carried;
  ply.restSorted = false;
}

// The same for moves whose weights are still in `weight` (by listing place): each is set on
// its move as the pass reaches it.
__attribute__((always_inline)) inline void SortByWeight(plyMovesType& ply, int count,
                                                         const int* weight) {
  cardMoveType* m = ply.move;
  m[0].weight = static_cast<int16_t>(weight[0]);
  if (count < 2) return;
  if (count == 2) {
    m[1].weight = static_cast<int16_t>(weight[1]);
    if (m[1].weight > m[0].weight) std::swap(m[0], m[1]);
    return;
  }
  cardMoveType carried = m[0];
  for (int i = 1; i < count; ++i) {
    m[i].weight = static_cast<int16_t>(weight[i]);
    if (m[i].weight > carried.weight) std::swap(carried, m[i]);
  }
  m[0] = carried;
  ply.restSorted = false;
}

}  // namespace

// Following suit in fourth seat every card weighs differently (30 - r for a card that beats
// the opponents' winning card, less than 15 - r for any other, and 30 - r or 24 - r for all when
// partner wins), so the sorted order is known: the cards that win, cheapest first, then the
// rest, cheapest first. The listing has them highest first, so two reversals give it without
// sorting. Where the table look-ahead runs the weights are still set: it may raise one and
// sort again; elsewhere nothing reads them.
__attribute__((always_inline)) inline void DDS_Solver::OrderFourthHandFollowing(
    const positionType& pos, int depth, int n) {
  cardMoveType* m = moves_[depth].move;
  const int f = pos.trickLeader[depth];
  const int ls = pos.winningCard[depth + 3].suit;
  const cardMoveType& win = pos.winningCard[depth + 1];
  const int ws = win.suit;
  const int wr = win.rank;
  const bool partnerWins = pos.trickWinner[depth + 1] == ((f + 1) & 3);
  const bool trumpSuit = trump_ != 4 && ls == trump_;
  int above = 0;  // moves that beat the winning card, at the front of the listing
  if (!partnerWins && ls == ws)
    while (above < n && m[above].rank > wr) ++above;
  std::reverse(m, m + above);
  std::reverse(m + above, m + n);
  if (depth < options_.fourthHandLookAheadDepth) return;
  for (int i = 0; i < n; ++i) {
    const int r = m[i].rank;
    int w;
    if (partnerWins)
      w = trumpSuit ? 24 - r : 30 - r;
    else if (i < above)
      w = 30 - r;
    else if (ls == ws && trumpSuit)
      w = -r;
    else
      w = 14 - r;
    m[i].weight = static_cast<int16_t>(w);
  }
}

namespace {

// Whether a lead of suit s wins its trick: the top card (it can only be ruffed, unless
// partner overruffs), and any other card (partner must win it, or ruff it when void).
// `side`: a trump is named and s is not it.
using HandSuits = uint16_t[4][4];
__attribute__((always_inline)) inline bool LeadTopWins(const HandSuits& c, int lho, int pard,
                                                       int rho, int s, int t, bool side) {
  if (!side) return true;
  if (!c[pard][s] && c[pard][t])
    return (c[lho][s] || c[pard][t] > c[lho][t]) && (c[rho][s] || c[pard][t] > c[rho][t]);
  return (c[lho][s] || !c[lho][t]) && (c[rho][s] || !c[rho][t]);
}

__attribute__((always_inline)) inline bool LeadOtherWins(const HandSuits& c, int lho, int pard,
                                                         int rho, int s, int t, bool side,
                                                         bool lhoRuffs, bool rhoRuffs) {
  if (c[pard][s] > (c[lho][s] | c[rho][s])) return !(lhoRuffs || rhoRuffs);
  if (!(side && !c[pard][s] && c[pard][t])) return false;
  if (lhoRuffs && rhoRuffs) return c[pard][t] > (c[lho][t] | c[rho][t]);
  if (lhoRuffs) return c[pard][t] > c[lho][t];
  if (rhoRuffs) return c[pard][t] > c[rho][t];
  return true;
}

}  // namespace

// What the leads of one suit share: only the top card, the second card when its sequence
// counts, and the move found best before weigh differently from the rest, which weigh the same
// less their rank.
__attribute__((always_inline)) inline DDS_Solver::LeadSuitWeights DDS_Solver::LeadWeights(
    const positionType& pos, int depth, int s) const {
  const auto& c = pos.cards;
  const auto& len = pos.suitLength;
  const int q = pos.trickLeader[depth];
  const int lho = (q + 1) & 3, rho = (q + 3) & 3, pard = (q + 2) & 3;
  const int t = trump_;
  const bool side = t != 4 && s != t;
  const bool lhoRuffs = side && !c[lho][s] && c[lho][t];
  const bool rhoRuffs = side && !c[rho][s] && c[rho][t];
  const int suitBonus = (lhoRuffs || rhoRuffs) ? -12 : 0;
  const int cL = len[lho][s] ? 4 * len[lho][s] : depth + 4;
  const int cR = len[rho][s] ? 4 * len[rho][s] : depth + 4;
  const int base = suitBonus - 2 * cL - 2 * cR;
  const topCardType& top = pos.topCard[s];
  const topCardType& second = pos.secondCard[s];
  // The top card (when the leader holds it) and every other card.
  const bool winsTop = LeadTopWins(c, lho, pard, rho, s, t, side);
  const bool winsOther = LeadOtherWins(c, lho, pard, rho, s, t, side, lhoRuffs, rhoRuffs);
  const LeadRungs& kTop = winsTop ? kLeadWins : kLeadLoses;
  const LeadRungs& kOther = winsOther ? kLeadWins : kLeadLoses;
  const bool singletonTop =
      (top.hand == lho && len[lho][s] == 1) || (top.hand == rho && len[rho][s] == 1);
  LeadSuitWeights k;
  k.topRank = 0;
  k.sequenceRank = 0;
  if (singletonTop) {
    k.otherAdd = base + kOther.bareTopOpposite;
  } else if (top.hand == q) {
    k.topRank = top.rank;
    if (second.hand == pard && second.rank != 0) {
      k.otherAdd = base + kOther.ownTopPartnerSecond;
      k.topWeight = base - top.rank + kTop.ownTopPartnerSecond;
    } else {
      k.otherAdd = base + kOther.belowOwnTop;
      k.topWeight = base + kTop.ownTopCard;
    }
  } else if (top.hand == pard) {
    k.otherAdd = base + (second.hand == q ? kOther.partnerTopOwnSecond : kOther.partnerTop);
  } else {
    k.otherAdd = base + kOther.other;
    k.sequenceRank = second.rank;
    k.sequenceAdd = base + kOther.secondInSequence;
  }
  const cardMoveType& best = bestMove_[depth];
  k.bestRank = best.suit == s ? best.rank : 0;
  k.bestAdd = kOther.bestMove;
  if (k.topRank != 0 && k.bestRank == k.topRank) k.topWeight += kTop.bestMove;
  return k;
}

template <int kPlayed>
__attribute__((always_inline)) inline void DDS_Solver::WeighMoves(const positionType& pos,
                                                                 int depth, int n, bool follows) {
  plyMovesType& ply = moves_[depth];
  const int hand = (pos.trickLeader[depth] + kPlayed) & 3;
  // Weighed into a local array first: a store to a move's weight could change the position's
  // cards as far as the compiler knows, which would make it load them again for every move.
  int weight[14];
  if constexpr (kPlayed == 0) {
    // The moves come suit by suit; the terms a suit's leads share are worked out once.
    int i = 0;
    do {
      const int suit = ply.move[i].suit;
      const LeadSuitWeights k = LeadWeights(pos, depth, suit);
      int best = i;
      do {
        const cardMoveType& move = ply.move[i];
        const int r = move.rank;
        int w;
        if (r == k.topRank) {
          w = k.topWeight;
        } else {
          w = ((r == k.sequenceRank && move.sequence) ? k.sequenceAdd : k.otherAdd) - r;
          if (r == k.bestRank) w += k.bestAdd;
        }
        assert(w == MoveWeight<kPlayed>(pos, move, depth, pos.cards[hand][move.suit]));
        weight[i] = w;
        if (w > weight[best]) best = i;
        ++i;
      } while (i < n && ply.move[i].suit == suit);
      // The best card of each suit comes before every second-best card of any suit.
      weight[best] += 500;
    } while (i < n);
  } else if (!follows) {
    // The best card of each suit comes before every second-best card of any suit.
    // Selects without branches: weights are far above this floor.
    int bestOfSuit[4] = {-1, -1, -1, -1};
    int bestWeight[4] = {-100000, -100000, -100000, -100000};
    // A discard of a suit other than trumps weighs twice its suit's length, less its rank, plus
    // one amount for the whole node (whether the side wins the trick, and with which hand): that
    // amount is taken from the first such discard and the others are weighed without the tests.
    constexpr int kUnset = -100000;
    int sideDiscard = kUnset;
    for (int i = 0; i < n; ++i) {
      cardMoveType& move = ply.move[i];
      int w;
      if (move.suit == trump_) {
        w = MoveWeight<kPlayed>(pos, move, depth, 0);
      } else {
        const int plain = 2 * pos.suitLength[hand][move.suit] - move.rank;
        if (sideDiscard == kUnset) sideDiscard = MoveWeight<kPlayed>(pos, move, depth, 0) - plain;
        w = plain + sideDiscard;
      }
      // Far above the floor below, and 16 bits hold it with the bonus of the best card.
      assert(w > -10000 && w < 10000);
      weight[i] = w;
      const bool better = w > bestWeight[move.suit];
      bestOfSuit[move.suit] = better ? i : bestOfSuit[move.suit];
      bestWeight[move.suit] = better ? w : bestWeight[move.suit];
    }
    for (int b : bestOfSuit)
      if (b >= 0) weight[b] += 500;
  } else {
    const uint16_t held = pos.cards[hand][pos.winningCard[depth + kPlayed].suit];
    // A hand that follows suit is weighed only with two moves or more.
    int i = 0;
    do {
      weight[i] = MoveWeight<kPlayed>(pos, ply.move[i], depth, held);
    } while (++i < n);
  }
  SortByWeight(ply, n, weight);
}

void DDS_Solver::SortMoves(int count, int depth) { SortByWeight(moves_[depth], count); }

void DDS_Solver::SortRest(plyMovesType& ply) {
  ply.restSorted = true;
  cardMoveType* m = ply.move;
  const int count = ply.last + 1;
  // The first move is the heaviest, so it stops every insertion.
  for (int i = 2; i < count; ++i) {
    cardMoveType x = m[i];
    int j = i;
    while (j > 0 && m[j - 1].weight < x.weight) {
      m[j] = m[j - 1];
      --j;
    }
    m[j] = x;
  }
}

// Inlined into WeighMoves, which calls it once per move with the same position.
template <int kPlayed>
__attribute__((always_inline)) inline int DDS_Solver::MoveWeight(
    const positionType& pos, const cardMoveType& move, int depth, uint16_t heldInLedSuit) const {
  const auto& c = pos.cards;
  const auto& len = pos.suitLength;
  constexpr int played = kPlayed;
  const int f = pos.trickLeader[depth];
  const int q = (f + played) & 3;
  const int s = move.suit;
  const int r = move.rank;
  const unsigned rbit = bitMapRank_[r];
  assert(r >= 2 && r <= 14 && (c[q][s] & rbit));  // a card of the hand to play
  const bool trumpNamed = trump_ != 4;
  const int t = trump_;
  const int suitAdd = (played == 0 || heldInLedSuit == 0) ? 2 * len[q][s] : 0;
  auto trumps = [&](int h) -> unsigned { return trumpNamed ? c[h][t] : 0u; };

  if constexpr (played == 0) {
    const int lho = (q + 1) & 3, rho = (q + 3) & 3, pard = (q + 2) & 3;
    const bool side = trumpNamed && s != t;
    const bool lhoRuffs = side && !c[lho][s] && c[lho][t];
    const bool rhoRuffs = side && !c[rho][s] && c[rho][t];
    const int suitBonus = (lhoRuffs || rhoRuffs) ? -12 : 0;
    const int cL = len[lho][s] ? 4 * len[lho][s] : depth + 4;
    const int cR = len[rho][s] ? 4 * len[rho][s] : depth + 4;
    const int base = suitBonus - 2 * cL - 2 * cR;
    const topCardType& top = pos.topCard[s];
    const topCardType& second = pos.secondCard[s];
    const bool isBest = (bestMove_[depth].suit == s) & (bestMove_[depth].rank == r);
    const bool wins = r == top.rank
                          ? LeadTopWins(c, lho, pard, rho, s, t, side)
                          : LeadOtherWins(c, lho, pard, rho, s, t, side, lhoRuffs, rhoRuffs);
    const bool singletonTop =
        (top.hand == lho && len[lho][s] == 1) || (top.hand == rho && len[rho][s] == 1);
    // One ladder for a winning and a losing lead, with the rungs of each.
    auto ladder = [&](const LeadRungs& k) __attribute__((always_inline)) {
      int w;
      if (singletonTop)
        w = base - r + k.bareTopOpposite;
      else if (top.hand == q)
        w = (second.hand == pard && second.rank != 0) ? base - r + k.ownTopPartnerSecond
            : (r == top.rank)                         ? base + k.ownTopCard
                                                      : base - r + k.belowOwnTop;
      else if (top.hand == pard)
        w = second.hand == q ? base - r + k.partnerTopOwnSecond : base - r + k.partnerTop;
      else
        w = (move.sequence && r == second.rank) ? base - r + k.secondInSequence
                                                : base - r + k.other;
      return isBest ? w + k.bestMove : w;
    };
    return wins ? ladder(kLeadWins) : ladder(kLeadLoses);
  }

  if constexpr (played == 1) {
    const int th = (f + 2) & 3;  // third hand
    const int p = (f + 3) & 3;   // fourth hand, partner of q
    const cardMoveType& led = pos.winningCard[depth + 1];
    const int ls = led.suit;
    const int lr = led.rank;
    const unsigned lbit = bitMapRank_[lr];
    const bool sideLed = trumpNamed && ls != t;
    if (s == ls) return SecondHandFollowWeight(pos, depth, r, move.sequence != 0);
    bool wins;
    // Cannot follow.
    if (trumpNamed && s == t) {
      if (!c[th][ls])
        wins = rbit > c[th][t] || (!c[p][ls] && c[p][t] && c[p][t] > c[th][t]);
      else
        wins = true;
    } else if (sideLed) {
      if (!c[th][ls])
        wins = (!c[p][ls] && c[p][t] > c[th][t]) || (!c[th][t] && c[p][ls] > lbit);
      else
        wins = c[p][ls] > (lbit | c[th][ls]) || (!c[p][ls] && c[p][t]);
    } else {
      wins = c[p][ls] > (lbit | c[th][ls]);
    }
    const bool ruff = trumpNamed && s == t;
    if (wins) return ruff ? suitAdd - r + 30 : suitAdd - r + 60;
    return ruff ? suitAdd - r + 15 : suitAdd - r;
  }

  if constexpr (played == 2) {
    const int o = (f + 3) & 3;
    const cardMoveType& led = pos.winningCard[depth + 2];
    const int ls = led.suit;
    if (s == ls) return ThirdHandFollowWeight(pos, depth, r, move.sequence != 0);
    const unsigned lbit = bitMapRank_[led.rank];
    const cardMoveType& win = pos.winningCard[depth + 1];
    const int ws = win.suit;
    const int wr = win.rank;
    const int winner = pos.trickWinner[depth + 1];
    const bool beats = (s == ws && r > wr) || (trumpNamed && s == t && ws != t);
    bool wins;
    if (beats) {
      wins = c[o][ls] || trumps(o) < rbit;
    } else {
      const bool oCannotRuff = !trumpNamed || ls == t || !c[o][t];
      wins = winner == f && ((!c[o][ls] && oCannotRuff) || (c[o][ls] && c[o][ls] < lbit));
    }
    const bool ruff = trumpNamed && s == t;
    if (wins) {
      if (winner != f) return suitAdd - r + 70;
      return ruff ? suitAdd - r + 30 : suitAdd - r + 60;
    }
    if (beats) return suitAdd - r + 40;
    return ruff ? suitAdd - r - 15 : suitAdd - r;
  }

  // Fourth hand.
  const cardMoveType& led = pos.winningCard[depth + 3];
  const int ls = led.suit;
  const cardMoveType& win = pos.winningCard[depth + 1];
  const int ws = win.suit;
  const int wr = win.rank;
  const int winner = pos.trickWinner[depth + 1];
  const bool trumpSuit = trumpNamed && s == t;
  if (winner == ((f + 1) & 3)) {
    if (s == ls) return trumpSuit ? 24 - r : 30 - r;
    return trumpSuit ? suitAdd - r + 14 : suitAdd - r + 30;
  }
  if (s == ls) {
    if (s == ws && r > wr) return 30 - r;
    if (s == ws && r < wr && trumpSuit) return -r;
    return 14 - r;
  }
  if ((s == ws && r > wr) || (trumpSuit && ws != t)) return suitAdd - r + 30;
  if (s == ws && trumpSuit && r < wr) return -r;
  return suitAdd - r + 14;
}

// Last in the file, so that the weighing and sorting above are inlined into it: one call per
// node instead of three. One copy per count of cards already played to the trick, as the
// search is, and apart for a hand that follows suit: each holds only its own code, and the
// short copies that follow suit spill fewer registers.
template <int kPlayed, bool kFollows>
int DDS_Solver::ListMoves(positionType& pos, int depth) {
  constexpr int played = kPlayed;
  constexpr bool follows = kFollows;
  static_assert(played != 0 || !follows);
  plyMovesType& ply = moves_[depth];
  lowestWin_[depth][0] = lowestWin_[depth][1] = lowestWin_[depth][2] = lowestWin_[depth][3] = 0;
  assert(pos.playedInTrick == played);
  const int hand = (pos.trickLeader[depth] + played) & 3;
  int n = 0;
  // Top-down by groups. The masks are shifted up one so that bit 0, never a card, ends every
  // run: the run below a group's top then always has a breaker under it, found without a test.
  auto listSuit = [&](int s) {
    const unsigned holding = pos.cards[hand][s];
    unsigned held = holding << 1;
    // A card of another hand, or one lying on the table in this trick, splits a run.
    const unsigned breakers = ~((holding | pos.playedRanks[s]) << 1);
    while (held) {
      const int topBit = 31 ^ __builtin_clz(held);
      const unsigned top = 1u << topBit;
      const int stopBit = 31 ^ __builtin_clz(breakers & (top - 1));
      const unsigned below = (2u << stopBit) - 1;
      const unsigned group = held & ~below;
      held &= below;
      cardMoveType& move = ply.move[n++];
      move.suit = static_cast<uint8_t>(s);
      move.rank = static_cast<uint8_t>(topBit + 1);
      move.sequence = static_cast<uint16_t>((group ^ top) >> 1);
    }
  };

  if constexpr (follows) {
    const int ledSuit = pos.winningCard[depth + played].suit;
    assert(pos.cards[hand][ledSuit] != 0);
    listSuit(ledSuit);
  } else {
    assert(played == 0 || pos.cards[hand][pos.winningCard[depth + played].suit] == 0);
    for (int s = 0; s < 4; ++s) listSuit(s);
  }
  // A hand to play holds a card, and one suit's groups never exceed a hand.
  assert(n >= 1 && n <= 13);
  ply.last = n - 1;
  ply.current = 0;
  ply.restSorted = true;
  if (!options_.moveOrdering) return n;

  // A single move is never weighed: its weight is not read.
  if (follows && n == 1) return n;
  if constexpr (played == 3 && follows) {
    OrderFourthHandFollowing(pos, depth, n);
    return n;
  }
  WeighMoves<kPlayed>(pos, depth, n, follows);
  return n;
}

template int DDS_Solver::ListMoves<0, false>(positionType& pos, int depth);
template int DDS_Solver::ListMoves<1, false>(positionType& pos, int depth);
template int DDS_Solver::ListMoves<1, true>(positionType& pos, int depth);
template int DDS_Solver::ListMoves<2, false>(positionType& pos, int depth);
template int DDS_Solver::ListMoves<2, true>(positionType& pos, int depth);
template int DDS_Solver::ListMoves<3, false>(positionType& pos, int depth);
template int DDS_Solver::ListMoves<3, true>(positionType& pos, int depth);
