// The solver's entry, per-solve set-up, the boolean search and playing / taking back cards.
#include "dds/dds_solver.h"

#include "dds/dds_bits.h"
#include "dds/dds_moves_inline.h"

#include <algorithm>
#include <cstring>

#include "core/bridge_codes.h"

namespace {

// A first guess of the tricks of the leader's side from high-card points and trump length.
// Each round of the search settles one target, so a guess near the result saves rounds; on
// random deals this one is within a trick of the result in four cases out of five.
int EstimateTricks(const uint16_t cards[4][4], int trump, int leader, int tricksInDeal) {
  auto points = [](unsigned m) {  // 13-bit form: ace bit 12
    return 4 * ((m >> 12) & 1) + 3 * ((m >> 11) & 1) + 2 * ((m >> 10) & 1) + ((m >> 9) & 1);
  };
  int side = 0, all = 0, sideTrumps = 0, trumps = 0;
  for (int h = 0; h < 4; ++h) {
    const bool ours = (h & 1) == (leader & 1);
    for (int s = 0; s < 4; ++s) {
      const int p = points(cards[h][s]);
      all += p;
      if (ours) side += p;
      if (s == trump) {
        const int n = __builtin_popcount(cards[h][s]);
        trumps += n;
        if (ours) sideTrumps += n;
      }
    }
  }
  // In tenths of a trick.
  const int tenths = 5 * tricksInDeal + 2 * (2 * side - all) + 5 * (2 * sideTrumps - trumps) + 7;
  const int guess = tenths / 10;
  return guess < 0 ? 0 : guess > tricksInDeal ? tricksInDeal : guess;
}

}  // namespace

DDS_Solver::DDS_Solver() {
  std::memset(static_cast<void*>(&rootPosition_), 0, sizeof(rootPosition_));
  std::memset(static_cast<void*>(&position_), 0, sizeof(position_));
  std::memset(static_cast<void*>(savedTop_), 0, sizeof(savedTop_));
  std::memset(bitMapRank_, 0, sizeof(bitMapRank_));
}

DDS_Solver::~DDS_Solver() {
  entryPool_.Release();
  signaturePool_.Release();
}

bool DDS_Solver::FindDuplicateCard() const {
  for (int s = 0; s < 4; ++s) {
    unsigned seen = 0;
    for (int h = 0; h < 4; ++h) {
      if (seen & deal_[h][s]) return true;
      seen |= deal_[h][s];
    }
  }
  return false;
}

int DDS_Solver::SolveDeal(const DDS_DealInput& input, DDS_SolveResult& result) {
  if (initStatus_ == 0) (void)InitTables();  // the status is kept in initStatus_, checked next
  if (initStatus_ != DDS_Status_Ok) return initStatus_;
  if (input.trump < Suit_Clubs || input.trump > Suit_NoTrump || !Seat_IsValid(input.first))
    return DDS_Status_BadInput;
  int count = 0;
  bool strayBits = false;
  for (int h = 0; h < 4; ++h)
    for (int s = 0; s < 4; ++s) {
      unsigned mask = input.remainCards[h][s];
      if (mask & ~0x7FFCu) strayBits = true;
      deal_[h][s] = static_cast<uint16_t>((mask >> 2) & 0x1FFF);
      count += __builtin_popcount(deal_[h][s]);
    }
  const bool duplicate = FindDuplicateCard();
  if (count < 1) return DDS_Status_NoCard;
  if (count > 52) return DDS_Status_TooManyCards;
  if (duplicate) return DDS_Status_DuplicateCard;
  if (strayBits) return DDS_Status_BadInput;
  int handLength[4] = {};
  for (int h = 0; h < 4; ++h)
    for (int s = 0; s < 4; ++s) handLength[h] += __builtin_popcount(deal_[h][s]);
  for (int h = 1; h < 4; ++h)
    if (handLength[h] != handLength[0]) return DDS_Status_BadInput;

  // Stored bounds count North-South tricks, so they hold for every leader of the same deal and
  // trump: keep the table then (unless the pools are half full).
  const bool sameProblem = options_.keepTableBetweenRounds && tableValid_ &&
                           input.trump == trump_ && count == cardCount_ &&
                           std::memcmp(deal_, tableDeal_, sizeof(deal_)) == 0 &&
                           entryPool_.InUse() < poolChunkSize_ * 40 &&
                           signaturePool_.InUse() < poolChunkSize_ * 40;
  tableValid_ = false;
  cardCount_ = count;
  trump_ = input.trump;
  nodeCount_ = 0;
  const int leader = input.first;
  rootDepth_ = cardCount_ - 4;
  const int tricksInDeal = cardCount_ / 4;
  bool clearTable = !sameProblem;
  int guess = 0;
  for (;;) {
    failStatus_ = 0;
    checkAt_ = (nodeCount_ | 0x3FF) + 1;
    InitDeal(leader, clearTable);
    int lower = 0;
    int upper = tricksInDeal;
    guess = EstimateTricks(deal_, trump_, leader, tricksInDeal);
    // The previous leader of the same deal and trump took lastTricks_: the other side's count
    // is a far better first guess than the fixed one (it is often exact, saving rounds). The
    // side on lead mostly gains by it, so after a change of sides the guess is one more.
    if (!clearTable && lastLeader_ >= 0) {
      const bool sameSide = (lastLeader_ & 1) == (leader & 1);
      guess = sameSide ? lastTricks_ : std::min(tricksInDeal - lastTricks_ + 1, tricksInDeal);
    }
    while (lower < upper && failStatus_ == 0) {
      int target = guess == lower ? guess + 1 : guess;
      bool value = SearchNode(position_, target, rootDepth_);
      if (failStatus_ != 0) break;
      if (value) {
        lower = guess = target;
      } else {
        upper = guess = target - 1;
      }
      if (!options_.keepTableBetweenRounds) ResetSearch(rootPosition_, rootDepth_, leader, true);
    }
    if (failStatus_ == 0) break;
    ResetSearch(rootPosition_, rootDepth_, leader, true);
    // Pools filled by earlier leaders: try once more with an empty table.
    if (failStatus_ == DDS_Status_OutOfMemory && !clearTable) {
      clearTable = true;
      continue;
    }
    return failStatus_;
  }
  totalNodeCount_ += nodeCount_;
  lastLeader_ = -1;
  if (options_.keepTableBetweenRounds) {
    std::memcpy(tableDeal_, deal_, sizeof(deal_));
    tableValid_ = true;
    lastLeader_ = leader;
    lastTricks_ = guess;
  }
  result.tricks = guess;
  return DDS_Status_Ok;
}

void DDS_Solver::InitDeal(int leader, bool clearTable) {
  std::memcpy(rootPosition_.cards, deal_, sizeof(deal_));
  for (int s = 0; s < 4; ++s) {
    cardOwner_[s] = 0;
    for (int h = 0; h < 4; ++h)
      for (unsigned m = deal_[h][s]; m; m &= m - 1)
        cardOwner_[s] |= static_cast<uint32_t>(h) << (2 * __builtin_ctz(m));
  }
  if (clearTable) BuildRelativeOrder();
  rootPosition_.trickLeader[cardCount_ - 4] = leader;
  rootPosition_.playedInTrick = 0;
  position_ = rootPosition_;
  trickGuess_[0] = 7;
  trickGuess_[1] = 6;
  trickGuess_[2] = 7;
  trickGuess_[3] = 6;
  ResetSearch(position_, cardCount_ - 4, leader, clearTable);
}

void DDS_Solver::SetTopCards(positionType& position, int suit) const {
  // The cards still in the hands; who holds one follows from the deal.
  unsigned all = ~static_cast<unsigned>(position.playedRanks[suit]) & 0x1FFFu;
  const uint32_t owner = cardOwner_[suit];
  topCardType top, second;
  if (all) {
    const int topIndex = 31 - __builtin_clz(all);
    top.rank = topIndex + 2;
    top.hand = static_cast<int>((owner >> (2 * topIndex)) & 3);
    all &= ~(1u << topIndex);
    if (all) {
      const int secondIndex = 31 - __builtin_clz(all);
      second.rank = secondIndex + 2;
      second.hand = static_cast<int>((owner >> (2 * secondIndex)) & 3);
    }
  }
  position.topCard[suit] = top;
  position.secondCard[suit] = second;
}

void DDS_Solver::ResetSearch(positionType& position, int depth, int leader, bool clearTable) {
  for (auto& ply : moves_) {
    ply.current = 0;
    ply.last = 0;
  }
  if (clearTable) {
    hashTable_.Create();
    entryPool_.Clear();
    signaturePool_.Clear();
    entryPool_.SetChunkSize(poolChunkSize_);
    signaturePool_.SetChunkSize(poolChunkSize_);
  }
  for (auto& best : bestMove_) best.rank = 0;

  const int rootHand = (leader + position.playedInTrick) & 3;
  const int northSouth = Seat_IsNorthSouth(rootHand) ? 1 : 0;
  side_[0] = side_[2] = northSouth;
  side_[1] = side_[3] = 1 - northSouth;

  position.trickLeader[depth] = leader;
  position.maxSideTricks = 0;
  position.trickWinner[depth] = leader;
  for (int s = 0; s < 4; ++s) {
    // The played ranks are set from the hands here (Position_SuitCards rests on them).
    const unsigned all = position.cards[0][s] | position.cards[1][s] | position.cards[2][s] |
                         position.cards[3][s];
    position.playedRanks[s] = static_cast<uint16_t>(~all & 0x1FFF);
    position.trickRanks[s] = 0;
    SetTopCards(position, s);
    for (int h = 0; h < 4; ++h)
      position.suitLength[h][s] = static_cast<uint8_t>(__builtin_popcount(position.cards[h][s]));
  }
}

// Whether `card` takes the trick from the card winning it so far.
inline bool DDS_Solver::Beats(const cardMoveType& card, const cardMoveType& winning) const {
  return (card.suit == winning.suit && card.rank > winning.rank) ||
         (trump_ != Suit_NoTrump && card.suit == trump_ && winning.suit != card.suit);
}

// Played once per node: inlined into the search. What is the same for every move of the node
// (the hand, the count played, the trick's leader and, after a lead, its winner so far) is set
// by the search once, before the first move.
// Returns the trick's key ranks when the card ends the trick, else 0.
inline uint64_t DDS_Solver::PlayCard(positionType& pos, int depth, const cardMoveType& move,
                                     int hand, int played) {
  const int s = move.suit;
  const uint16_t bit = bitMapRank_[move.rank];
  pos.cards[hand][s] = static_cast<uint16_t>(pos.cards[hand][s] & ~bit);
  --pos.suitLength[hand][s];
  pos.trickRanks[s] = static_cast<uint16_t>(pos.trickRanks[s] | bit);
  if (played == 0) {
    pos.winningCard[depth] = move;
    return 0;
  }
  const cardMoveType& winning = pos.winningCard[depth + 1];
  if (Beats(move, winning)) {
    pos.winningCard[depth] = move;
    pos.trickWinner[depth] = hand;
  } else {
    pos.winningCard[depth] = winning;
    pos.trickWinner[depth] = pos.trickWinner[depth + 1];
  }
  if (played < 3) return 0;
  return EndTrick(pos, depth);
}

// Inlined into the fourth seat's copy of the search only.
__attribute__((always_inline)) inline uint64_t DDS_Solver::EndTrick(positionType& pos, int depth) {
  const int winner = pos.trickWinner[depth];
  const cardMoveType& best = pos.winningCard[depth];
  const uint64_t trick = Load4(pos.trickRanks);
  savedTrick_[depth] = trick;
  Store4(pos.playedRanks, Load4(pos.playedRanks) | trick);
  Store4(pos.trickRanks, 0);
  uint16_t removed[4];
  Store4(removed, trick);
  if (side_[winner] == 1) ++pos.maxSideTricks;
  pos.trickLeader[depth - 1] = winner;
  pos.playedInTrick = 0;
  // Top and second card change only in a suit that lost one of them: the two are the highest
  // cards left before the trick, so a removed card is one of them when it ranks at least the
  // second (or the suit had one card only).
  unsigned changed = 0;
  for (int x = 0; x < 4; ++x) {
    const unsigned gone = removed[x];
    changed |= ((gone != 0 && gone >= bitMapRank_[pos.secondCard[x].rank]) ? 1u : 0u) << x;
  }
  // All four suits are saved whole: fewer instructions than picking the changed ones, and no
  // branch on how many changed.
  std::memcpy(savedTop_[depth][0], pos.topCard, sizeof(pos.topCard));
  std::memcpy(savedTop_[depth][1], pos.secondCard, sizeof(pos.secondCard));
  for (unsigned pending = changed; pending; pending &= pending - 1)
    SetTopCards(pos, __builtin_ctz(pending));
  // Two or more cards of the winning suit: more than one bit set. The winner's equal lower
  // cards are added by the node that played it, and only where they count (see the search).
  const unsigned winningSuit = removed[best.suit];
  if (!(winningSuit & (winningSuit - 1))) return 0;
  return SuitWord(best.suit, bitMapRank_[best.rank]);
}

inline void DDS_Solver::UnplayCard(positionType& pos, int depth, const cardMoveType& move,
                                   int hand, int played) {
  if (played == 3) UndoEndTrick(pos, depth);
  const int s = move.suit;
  const uint16_t bit = bitMapRank_[move.rank];
  pos.cards[hand][s] = static_cast<uint16_t>(pos.cards[hand][s] | bit);
  pos.trickRanks[s] = static_cast<uint16_t>(pos.trickRanks[s] & ~bit);
  ++pos.suitLength[hand][s];
}

__attribute__((always_inline)) inline void DDS_Solver::UndoEndTrick(positionType& pos, int depth) {
  const uint64_t trick = savedTrick_[depth];
  Store4(pos.trickRanks, trick);
  Store4(pos.playedRanks, Load4(pos.playedRanks) & ~trick);
  std::memcpy(pos.topCard, savedTop_[depth][0], sizeof(pos.topCard));
  std::memcpy(pos.secondCard, savedTop_[depth][1], sizeof(pos.secondCard));
  if (side_[pos.trickLeader[depth - 1]] == 1) --pos.maxSideTricks;
}

bool DDS_Solver::SureTrumpTricks(const positionType& pos, int side, int needed,
                                 unsigned& keyRanks) const {
  // Every card is played in the end, each of one hand's trumps in a trick of its own, and a
  // trick with a trump of ours is lost only to a higher trump of theirs, each of which beats
  // one of ours at most. So among the trumps from the top down to any rank, a hand wins at
  // least as many tricks as it holds more of them than the other side: the first such run that
  // makes `needed` is the one the table keeps (the fewer ranks, the more positions share it).
  const int first = side_[0] == side ? 0 : 1;  // our hands: first and first + 2
  const int t = trump_;
  if (std::max(pos.suitLength[first][t], pos.suitLength[first + 2][t]) < needed) return false;
  const int other = first ^ 1;
  const unsigned theirs = pos.cards[other][t] | pos.cards[other + 2][t];
  const int theirsCount = pos.suitLength[other][t] + pos.suitLength[other + 2][t];
  unsigned lowest = 0;
  for (int h = first; h < 4; h += 2) {
    const int oursCount = pos.suitLength[h][t];
    if (oursCount < needed) continue;
    if (oursCount - theirsCount >= needed) {
      keyRanks = 0;  // the lengths alone
      return true;
    }
    const unsigned ours = pos.cards[h][t];
    int ahead = 0;  // ours less theirs from the top down
    int oursLeft = oursCount;
    for (unsigned rest = ours | theirs; rest;) {
      const unsigned top = DDS_HighestBit(rest);
      rest ^= top;
      if (ours & top) {
        --oursLeft;
        if (++ahead >= needed) {
          lowest = std::max(lowest, top);
          break;
        }
      } else if (--ahead + oursLeft < needed) {
        break;
      }
    }
  }
  if (!lowest) return false;
  const unsigned all = Position_SuitCards(pos, t);
  keyRanks = all & ~(lowest - 1);
  return true;
}

bool DDS_Solver::SearchNode(positionType& pos, int target, int depth) {
  switch (pos.playedInTrick) {
    case 0: return SearchNodeAt<0>(pos, target, depth);
    case 1: return SearchNodeAt<1>(pos, target, depth);
    case 2: return SearchNodeAt<2>(pos, target, depth);
    default: return SearchNodeAt<3>(pos, target, depth);
  }
}

// Reached at every 1024th node, and at every node once the search has failed (checkAt_ is 0).
bool DDS_Solver::KeepSearching() {
  if (failStatus_ != 0) {
    --nodeCount_;  // entered after the failure: not searched
    return false;
  }
  checkAt_ = (nodeCount_ | 0x3FF) + 1;
  if (abort_ && abort_->load(std::memory_order_relaxed)) {
    Fail(DDS_Status_Aborted);
    return false;
  }
  return true;
}

// One copy per count of cards already played to the trick: each holds only its seat's code.
template <int kPlayed>
bool DDS_Solver::SearchNodeAt(positionType& pos, int target, int depth) {
  // A failure, or the abort flag (read every 1024 nodes), ends the search: one compare a node.
  if (++nodeCount_ >= checkAt_ && !KeepSearching()) return false;
  uint16_t* key = pos.keyRanks[depth];
  constexpr int played = kPlayed;
  const int hand = (pos.trickLeader[depth] + played) & 3;
  const bool maxHand = side_[hand] == 1;
  const int mst = pos.maxSideTricks;

  uint64_t nodeKey = 0;  // the table key of a trick start, and its bucket
  const hashNodeType* bucket = nullptr;
  if (played == 0) {
    if (target <= mst) {
      key[0] = key[1] = key[2] = key[3] = 0;
      return true;
    }
    if (depth / 4 + 1 + mst < target) {
      key[0] = key[1] = key[2] = key[3] = 0;
      return false;
    }
    // The table is read after the quick tricks: its bucket loads meanwhile.
    if (options_.transpositionTable) {
      nodeKey = PositionKey(pos, hand, depth / 4);
      bucket = hashTable_.Bucket(nodeKey);
      if (depth != rootDepth_) __builtin_prefetch(bucket);
    }
    if (options_.quickTricks) {
      bool decided = false;
      int quick = CountQuickTricks(pos, hand, depth, target, decided);
      if (maxHand) {
        if (decided) return quick >= 1;
        if (!MinSideSureTricks(pos, hand, depth, target)) return false;
      } else {
        if (decided) return quick == 0;
        if (MaxSideSureTricks(pos, hand, depth, target)) return true;
      }
      if (trump_ != Suit_NoTrump && depth != rootDepth_) {
        // Trumps that no trump of the other side can beat win a trick each in the end.
        // Most nodes fail on the lengths alone: that test stays here, saving the calls.
        const int tricksLeft = depth / 4 + 1;
        const int maxNeeded = target - mst, minNeeded = mst + tricksLeft - target + 1;
        const int maxFirst = side_[0] == 1 ? 0 : 1;
        auto longest = [&](int first) {
          return std::max(pos.suitLength[first][trump_], pos.suitLength[first + 2][trump_]);
        };
        unsigned trumpKey = 0;
        const bool maxSure =
            longest(maxFirst) >= maxNeeded && SureTrumpTricks(pos, 1, maxNeeded, trumpKey);
        if (maxSure || (longest(maxFirst ^ 1) >= minNeeded &&
                        SureTrumpTricks(pos, 0, minNeeded, trumpKey))) {
          key[0] = key[1] = key[2] = key[3] = 0;
          key[trump_] = static_cast<uint16_t>(trumpKey);
          return maxSure;
        }
      }
    }
  } else if (played == 1 && options_.quickTricks && depth != rootDepth_ &&
             (maxHand ? target <= mst + 1 : depth / 4 - 1 + mst + 3 <= target)) {
    // One-trick shortcut after the lead: the side to play needs only this trick, or the other
    // side needs every trick left, so winning this one decides (the cards are looked at only
    // then, which is seldom).
    const cardMoveType& led = pos.winningCard[depth + 1];
    const int ls = led.suit;
    const int h3 = (hand + 1) & 3;
    const int h4 = (hand + 2) & 3;
    const unsigned ledBit = bitMapRank_[led.rank];
    const unsigned ours = pos.cards[hand][ls] | pos.cards[h4][ls];
    const bool trumpSide = trump_ != Suit_NoTrump && ls != trump_;
    bool sideWins = false;
    unsigned deciding = 0;
    if ((ledBit | pos.cards[h3][ls]) < ours) {
      if (!(trumpSide && pos.cards[h3][trump_] && !pos.cards[h3][ls])) {
        sideWins = true;
        deciding = DDS_HighestBit(ours);
      }
    } else if (trumpSide &&
               ((!pos.cards[hand][ls] && pos.cards[hand][trump_]) ||
                (!pos.cards[h4][ls] && pos.cards[h4][trump_])) &&
               (pos.cards[h3][ls] || !pos.cards[h3][trump_])) {
      sideWins = true;
    }
    if (sideWins) {
      Store4(key, SuitWord(ls, deciding));
      return maxHand;
    }
  } else if (played == 1 && options_.quickTricks && depth != rootDepth_ &&
             (trump_ == Suit_NoTrump || pos.topCard[trump_].rank == 0)) {
    // Without trumps the side that is sure of this trick may cash enough after it.
    bool verdict;
    if (NoTrumpTrickDecides(pos, hand, depth, target, verdict)) return verdict;
  }

  if (depth == 0) {
    return ScoreLastTrick(pos, key) >= target;
  }

  const bool useTable = options_.transpositionTable;
  if (played == 0 && depth != rootDepth_ && useTable) {
    const hashNodeType* entry = DDS_HashTable::Find(bucket, nodeKey);
    if (entry && entry->count) {
      // The newest stored positions are matched first; the orders are needed only to match.
      __builtin_prefetch(&entry->signatures[entry->count - 1]);
      // The orders are set here, in line: the cards left per suit serve a hit's key too.
      unsigned all[4];
      int order[4];
      for (int s = 0; s < 4; ++s) {
        all[s] = Position_SuitCards(pos, s);
        order[s] = relOrder_[all[s]].pattern[s];
      }
      bool verdict = false;
      const nodeCardsType* record = FindStoredBounds(order, TopCardsSignature(order), mst, entry,
                                                     target, depth / 4, true, verdict);
      if (record) {
        uint64_t stored = 0;
        for (int s = 0; s < 4; ++s) stored |= SuitWord(s, topK_[all[s] * 14 + record->keyDepth[s]]);
        Store4(key, stored);
        if (record->bestRank != 0) {
          bestMove_[depth].suit = static_cast<uint8_t>(record->bestSuit);
          bestMove_[depth].rank = static_cast<uint8_t>(record->bestRank);
        }
        return verdict;
      }
    }
  }

  const int count = GenerateMoves<kPlayed>(pos, depth);
  plyMovesType& ply = moves_[depth];

  if (played == 3 && depth >= options_.fourthHandLookAheadDepth && depth != rootDepth_ &&
      useTable) {
    // Fourth hand: the stored positions the moves reach may decide at once. Down to seven
    // tricks left the saved search outweighs the extra lookups; lower it no longer does.
    bool decided;
    if (FourthHandLookAhead(pos, target, depth, count, key, decided)) return decided;
  }

  bool value = !maxHand;
  uint64_t keyWord = 0;
  const uint16_t* childKey = pos.keyRanks[depth - 1];
  // The trick state the children see that no move of this node changes.
  const int first = pos.trickLeader[depth];
  if (played < 3) {
    pos.trickLeader[depth - 1] = first;
    pos.playedInTrick = played + 1;
  }
  if (played == 0) pos.trickWinner[depth] = first;
  int current = 0;
  for (;;) {
    const cardMoveType& move = ply.move[current];
    const uint64_t trickKey = PlayCard(pos, depth, move, hand, played);
    bool childValue = SearchNodeAt<(kPlayed + 1) & 3>(pos, target, depth - 1);
    UnplayCard(pos, depth, move, hand, played);
    if (childValue == maxHand) {
      value = childValue;
      keyWord = Load4(childKey) | trickKey;
      bestMove_[depth] = move;
      break;
    }
    keyWord |= FailingMoveKey(Load4(childKey) | trickKey, move.suit, bitMapRank_[move.rank],
                              move.sequence);
    if (!AdvanceMove(depth, current, keyWord)) break;
  }
  pos.playedInTrick = played;
  Store4(key, keyWord);

  if (played == 0 && depth > 3 && useTable && failStatus_ == 0)
    StoreBounds(pos, depth / 4, target, depth, value, nodeKey);
  return value;
}

int DDS_Solver::ScoreLastTrick(positionType& pos, uint16_t keyRanksOut[4]) {
  const int leader = pos.trickLeader[0];
  int suit = -1;
  if (trump_ != Suit_NoTrump) {
    unsigned all = Position_SuitCards(pos, trump_);
    if (all) suit = trump_;
  }
  if (suit < 0) {
    for (int s = 0; s < 4; ++s)
      if (pos.cards[leader][s]) {
        suit = s;
        break;
      }
  }
  int winner = leader;
  unsigned bestBit = 0;
  unsigned sides = 0;  // bit 1 << side of each hand holding the suit
  for (int h = 0; h < 4; ++h) {
    unsigned c = pos.cards[h][suit];
    if (!c) continue;
    sides |= 1u << side_[h];
    if (c > bestBit) {
      bestBit = c;
      winner = h;
    }
  }
  // No trick follows, so only the side of the winner counts: when every holder of the suit
  // sits on one side, that side wins whichever of its cards is higher, and the lengths (in
  // the table key) say so without any rank.
  Store4(keyRanksOut, sides == 3 ? SuitWord(suit, bestBit) : 0);
  return pos.maxSideTricks + (side_[winner] == 1 ? 1 : 0);
}

inline bool DDS_Solver::AdvanceMove(int depth, int& current, uint64_t keyWord) {
  plyMovesType& ply = moves_[depth];
  if (!ply.restSorted) SortRest(ply);
  int k = current + 1;
  if (!options_.lowestWinningRank) {
    if (k > ply.last) return false;
    current = k;
    return true;
  }
  uint16_t* lowest = lowestWin_[depth];
  const cardMoveType& tried = ply.move[current];
  const int s = tried.suit;
  if (lowest[s] == 0) {
    const unsigned keys = static_cast<unsigned>(keyWord >> (16 * s)) & 0xFFFFu;
    unsigned low = keys ? DDS_LowestBit(keys) : 0x2000u;
    if (bitMapRank_[tried.rank] < low) {
      lowest[s] = static_cast<uint16_t>(low);
      while (k <= ply.last && bitMapRank_[ply.move[k].rank] < lowest[ply.move[k].suit]) ++k;
    } else {
      while (k <= ply.last && ply.move[k].suit != s &&
             bitMapRank_[ply.move[k].rank] < lowest[ply.move[k].suit])
        ++k;
    }
  } else {
    while (k <= ply.last && bitMapRank_[ply.move[k].rank] < lowest[ply.move[k].suit]) ++k;
  }
  if (k > ply.last) return false;
  current = k;
  return true;
}
