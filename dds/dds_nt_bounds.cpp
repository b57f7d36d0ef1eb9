// Sound cut-offs for play without trumps (no trump, or a trump contract whose trumps are all
// gone): a hand that wins the trick with the top card of the led suit is on lead next and
// cashes its own top cards, which no squeeze or discard can take from it.
#include "dds/dds_solver.h"

#include "dds/dds_bits.h"

#include <algorithm>
#include <cassert>

namespace {

// The cards of `mine` that head the suit: those above every card of the other hands.
inline unsigned TopRun(unsigned all, unsigned mine) {
  const unsigned others = all & ~mine;
  return others ? mine & ~((DDS_HighestBit(others) << 1) - 1u) : mine;
}

}  // namespace

int DDS_Solver::CashableTricks(const positionType& pos, int hand, int needed, uint64_t& keys,
                               int ledSuit, unsigned toPlay, int skipSuit) const {
  // A hand on lead that holds the top cards of a suit wins a trick with each in turn and stays
  // on lead: whatever the others hold or throw, each is the highest card left when led. Once
  // as many have gone as any other hand holds of the suit, the rest of the suit wins too.
  // In the middle of a trick that the hand wins, the count starts with that trick and looks at
  // the led suit as it will be after it: a hand still to play (the winner, with its top card)
  // has one card fewer of it, and which card the others play is not known, so each of their
  // cards still counts against the winner's top cards.
  int count = ledSuit >= 0 ? 1 : 0;
  // Only suits it heads give tricks, at most its length each: most counts stop here.
  int bound = count;
  for (int s = 0; s < 4; ++s)
    if (s != skipSuit && (s == ledSuit || pos.topCard[s].hand == hand))
      bound += pos.suitLength[hand][s];
  if (bound < needed) return bound;
  for (int s = 0; s < 4 && count < needed; ++s) {
    if (s == skipSuit || (s != ledSuit && pos.topCard[s].hand != hand)) continue;
    unsigned mine = pos.cards[hand][s];
    unsigned all = Position_SuitCards(pos, s);
    int others = 0;
    for (int h = 0; h < 4; ++h) {
      if (h == hand) continue;
      const int length = pos.suitLength[h][s];
      others = std::max(others, length - (s == ledSuit && length && (toPlay >> h & 1) ? 1 : 0));
    }
    if (s == ledSuit && (toPlay >> hand & 1)) {
      all ^= DDS_HighestBit(mine);
      mine ^= DDS_HighestBit(mine);
    }
    if (!mine) continue;
    unsigned run = TopRun(all, mine);
    const int runLength = counttable_[run];
    const int missing = needed - count;
    // Only the cards counted on are keys: the fewer ranks, the more positions share a verdict.
    int keep, tricks;
    if (others <= runLength && missing > others) {
      keep = others;
      tricks = counttable_[mine];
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

bool DDS_Solver::NoTrumpTrickDecides(positionType& pos, int hand, int depth, int target,
                                     bool& verdict) {
  // After the lead: a side whose highest card of the led suit still to
  // come beats the card winning so far and every card the other side has to come takes the
  // trick with it (its other hand to come plays under it), and the hand holding it is then on
  // lead and cashes its own top cards, or crosses to its partner's top card of another suit
  // for the partner to cash. Enough of them decide the node, for either side; the winning
  // card's rank is the key the trick rests on.
  // Asked after the lead only: the hand to play, its partner and the leader's partner are to
  // come, so each side's cards to come are known without a loop.
  assert(pos.playedInTrick == 1);
  const cardMoveType& winning = pos.winningCard[depth + 1];
  const int ls = winning.suit;
  const unsigned winBit = bitMapRank_[winning.rank];
  const int third = (hand + 1) & 3, fourth = (hand + 2) & 3;
  const unsigned toPlay = 0xFu & ~(1u << ((hand + 3) & 3));
  const unsigned ours = pos.cards[hand][ls] | pos.cards[fourth][ls];
  const unsigned theirs = pos.cards[third][ls];
  const int mst = pos.maxSideTricks;
  const int tricksLeft = depth / 4 + 2;  // this trick included
  unsigned top = DDS_HighestBit(ours);
  int winner;
  if (top >= winBit && top >= theirs) {
    winner = pos.cards[hand][ls] & top ? hand : fourth;
  } else {
    top = DDS_HighestBit(theirs);
    if (top < winBit || top < ours) return false;
    winner = third;
  }
  const int side = side_[winner];
  const int needed = side == 1 ? target - mst : mst + tricksLeft - target + 1;
  uint64_t keys = SuitWord(ls, top);
  if (CashableTricks(pos, winner, needed, keys, ls, toPlay) < needed) {
    // Or the winner leads at once to its partner's top card of another suit, and the partner
    // cashes; its cards of the led suit are left out of its count. A partner still to play
    // that must discard throws a card of a suit it does not head: its count neither uses
    // that suit nor keys its ranks, so the count stands (with no such card a discard could
    // cost it a top card). A partner that has already played to the trick discards nothing.
    const int pard = (winner + 2) & 3;
    if ((toPlay >> pard & 1) && !pos.cards[pard][ls]) {
      bool spare = false;
      for (int s = 0; s < 4; ++s)
        if (pos.cards[pard][s] && pos.topCard[s].hand != pard) spare = true;
      if (!spare) return false;
    }
    int entry = -1;
    for (int s = 0; s < 4; ++s)
      if (s != ls && pos.topCard[s].hand == pard && pos.cards[winner][s]) entry = s;
    if (entry < 0) return false;
    keys = SuitWord(ls, top) | SuitWord(entry, bitMapRank_[pos.topCard[entry].rank]);
    // Before crossing, the winner may cash its own top cards of the other suits as long as
    // the partner follows to each (no discard of the partner's is ever forced); those suits
    // are not the partner's, so its count does not use them. A partner that discards now
    // may throw one of them, so each is taken one card shorter then.
    int cashed = 0;
    const int discards = (toPlay >> pard & 1) && !pos.cards[pard][ls] ? 1 : 0;
    for (int s = 0; s < 4; ++s) {
      if (s == ls || s == entry || pos.topCard[s].hand != winner) continue;
      unsigned run = TopRun(Position_SuitCards(pos, s), pos.cards[winner][s]);
      const int tricks = std::min(counttable_[run], pos.suitLength[pard][s] - discards);
      if (tricks <= 0) continue;
      for (int extra = counttable_[run] - tricks; extra > 0; --extra) run &= run - 1;
      cashed += tricks;
      keys |= SuitWord(s, run);
    }
    if (1 + cashed + CashableTricks(pos, pard, needed - 1 - cashed, keys, entry, 0xFu, ls) <
        needed)
      return false;
  }
  Store4(pos.keyRanks[depth], keys);
  verdict = side == 1;
  return true;
}
