// Sound cut-offs for play without trumps (no trump, or a trump contract whose trumps are all
// gone): a hand that wins the trick with the top card of the led suit is on lead next and
// cashes its own top cards, which no squeeze or discard can take from it.
#include "dds/dds_solver.h"

#include "dds/dds_bits.h"

#include <algorithm>

namespace {

// The cards of `mine` that head the suit: those above every card of the other hands.
inline unsigned TopRun(unsigned all, unsigned mine) {
  const unsigned others = all & ~mine;
  return others ? mine & ~((DDS_HighestBit(others) << 1) - 1u) : mine;
}

}  // namespace

int DDS_Solver::CashableTricks(const positionType& pos, int hand, int needed, uint64_t& keys,
                               int ledSuit, int leader) const {
  // A hand on lead that holds the top cards of a suit wins a trick with each in turn and stays
  // on lead: whatever the others hold or throw, each is the highest card left when led. Once
  // as many have gone as any other hand holds of the suit, the rest of the suit wins too.
  // Counted in the middle of a trick that the hand wins with the top card of the led suit, the
  // leader has already played to it, so it keeps one card more than the others once the trick
  // is over: that is counted as one card more now.
  int count = 0;
  for (int s = 0; s < 4 && count < needed; ++s) {
    const int length = pos.suitLength[hand][s];
    if (!length) continue;
    unsigned run = TopRun(Position_SuitCards(pos, s), pos.cards[hand][s]);
    const int runLength = __builtin_popcount(run);
    int others = std::max({pos.suitLength[(hand + 1) & 3][s], pos.suitLength[(hand + 2) & 3][s],
                           pos.suitLength[(hand + 3) & 3][s]});
    if (s == ledSuit) others = std::max(others, pos.suitLength[leader][s] + 1);
    const int missing = needed - count;
    // Only the cards counted on are keys: the fewer ranks, the more positions share a verdict.
    int keep, tricks;
    if (others <= runLength && missing > others) {
      keep = others;
      tricks = length;
    } else {
      keep = std::min(runLength, missing);
      tricks = keep;
    }
    for (int extra = runLength - keep; extra > 0; --extra) run &= run - 1;
    count += tricks;
    keys |= SuitWord(s, run);
  }
  return count;
}

bool DDS_Solver::NoTrumpSecondHandWins(positionType& pos, int hand, int depth, int target,
                                       bool& verdict) {
  // After the lead: when the side to play holds the top card of the led suit, above the led
  // card and every card of the hand still to play after it, the hand holding it wins the trick
  // and is then on lead, cashing its own top cards (the one that wins this trick first).
  const cardMoveType& led = pos.winningCard[depth + 1];
  const int ls = led.suit;
  const int leader = (hand + 3) & 3;
  const int h3 = (hand + 1) & 3, h4 = (hand + 2) & 3;
  const unsigned ours = pos.cards[hand][ls] | pos.cards[h4][ls];
  if ((bitMapRank_[led.rank] | pos.cards[h3][ls]) >= ours) return false;
  const int winner = (pos.cards[hand][ls] & DDS_HighestBit(ours)) ? hand : h4;
  const int mst = pos.maxSideTricks;
  const bool maxHand = side_[hand] == 1;
  const int tricksLeft = depth / 4 + 2;  // this trick included
  const int needed = maxHand ? target - mst : mst + tricksLeft - target + 1;
  // The trick's winner rests on that card's rank, even when the cashing counts none of its suit.
  uint64_t keys = SuitWord(ls, DDS_HighestBit(ours));
  if (CashableTricks(pos, winner, needed, keys, ls, leader) < needed) return false;
  Store4(pos.keyRanks[depth], keys);
  verdict = maxHand;
  return true;
}
