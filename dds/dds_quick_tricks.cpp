// Quick tricks of the side on lead and the sure-trick checks of both sides. Each decides a
// node only when the answer is certain and records in keyRanks the ranks it rests on.
#include <algorithm>
#include <cassert>

#include "dds/dds_solver.h"

#include "dds/dds_bits.h"

template <bool kTrump>
__attribute__((always_inline)) inline int DDS_Solver::CountQuickTricksIn(positionType& pos,
                                                                        int hand, int depth,
                                                                        int target,
                                                                        bool& decided) {
  // The key ranks are gathered in a word and stored whole on every way out.
  uint64_t keys = 0;
  struct StoreOnExit {
    uint16_t* to;
    const uint64_t& word;
    ~StoreOnExit() { Store4(to, word); }
  } storeKeys{pos.keyRanks[depth], keys};
  decided = true;
  if (depth == 0 || depth == rootDepth_) {
    decided = false;
    return 0;
  }
  const auto& c = pos.cards;
  const auto& len = pos.suitLength;
  const int lho = (hand + 1) & 3, rho = (hand + 3) & 3, pard = (hand + 2) & 3;
  const int mst = pos.maxSideTricks;
  const bool maxHand = side_[hand] == 1;
  const int cutoff = maxHand ? target - mst : depth / 4 + 2 + mst - target;
  constexpr bool trumpNamed = kTrump;
  const int t = kTrump ? trump_ : 4;
  const int tl = trumpNamed ? len[lho][t] : 0;
  const int tr = trumpNamed ? len[rho][t] : 0;
  auto trumps = [&](int h) -> unsigned { return trumpNamed ? c[h][t] : 0u; };
  auto record = [&](int s, int rank) { keys |= SuitWord(s, bitMapRank_[rank]); };
  auto oppsFollowOrNoTrump = [&](int s) {
    return (c[lho][s] || !trumps(lho)) && (c[rho][s] || !trumps(rho));
  };
  // Partners share the low bit of their seat.
  auto ownSide = [&](int h) { return ((h ^ hand) & 1) == 0; };

  // With no quick trick the side on lead may still be held to too few (no trump in play).
  auto noQuickTrickEnding = [&]() -> int {
    int count = 0;
    for (int s = 0; s < 4; ++s) {
      const topCardType& top = pos.topCard[s];
      if (top.rank == 0) continue;
      if (ownSide(top.hand)) {
        if (c[hand][s]) {
          decided = false;
          return 0;
        }
      } else if (c[hand][s] && c[pard][s] && c[(top.hand + 2) & 3][s]) {
        ++count;
      }
    }
    bool fails;
    if (maxHand)
      fails = depth / 4 - std::max(0, count - 1) + mst < target;
    else
      fails = target <= std::max(1, count) + mst;
    if (fails) {
      keys = 0;
      for (int s = 0; s < 4; ++s) {
        const topCardType& top = pos.topCard[s];
        if (top.rank != 0 && c[hand][s] && !ownSide(top.hand))
          keys |= SuitWord(s, bitMapRank_[top.rank]);
      }
      return 0;
    }
    decided = false;
    return 0;
  };

  // Most counts cannot reach the cut-off: a bound on what the suits below could give settles
  // that first. A suit gives nothing unless the side on lead holds its top card; then at most
  // its longer hand, and only two tricks while an opponent keeps three cards under the top
  // two unless the side holds both. The trump suit may give one more (a ruff), and a single
  // ruff counts only when the cut-off is one. When no quick trick is possible but some could
  // be counted, the side on lead holds a top card in a suit it can lead, so the ending below
  // finds nothing either: it does not depend on the count.
  if (cutoff >= 2) {
    int bound = 0;
    for (int s = 0; s < 4; ++s) {
      const topCardType& top = pos.topCard[s];
      if (top.rank == 0 || !ownSide(top.hand)) continue;
      const int longer = std::max(len[hand][s], len[pard][s]);
      // A missing second card (hand -1) leaves the suit one card: its count is one either way.
      const int held = pos.secondCard[s].hand == rho ? 1 : 2;
      bound += (len[lho][s] <= 2 && len[rho][s] <= 2) ? longer : std::min(longer, held);
      if (s == t) ++bound;
    }
    if (bound < cutoff) {
      if (!trumpNamed || pos.topCard[t].rank == 0) return noQuickTrickEnding();
      decided = false;
      return 0;
    }
  }

  // Entry to partner.
  int entrySuit = -1, entryRank = 0;
  for (int s = 0; s < 4; ++s) {
    if (trumpNamed && (s == t || !oppsFollowOrNoTrump(s))) continue;
    const topCardType& top = pos.topCard[s];
    const topCardType& second = pos.secondCard[s];
    if (top.hand == pard && c[hand][s]) {
      entrySuit = s;
      entryRank = top.rank;
      break;
    }
    if (second.hand == pard && top.hand == hand && len[hand][s] >= 2 && len[pard][s] >= 2) {
      entrySuit = s;
      entryRank = second.rank;
      break;
    }
  }
  if (entrySuit < 0 && trumpNamed && c[hand][t] && pos.topCard[t].hand == pard) {
    entrySuit = t;
    entryRank = pos.topCard[t].rank;
  }
  const bool hasEntry = entrySuit >= 0;
  auto recordEntry = [&] { record(entrySuit, entryRank); };

  // Finesse with partner's top card over LHO's second card.
  auto finesseRank = [&](int s) -> int {
    const unsigned all = Position_SuitCards(pos, s);
    const unsigned below = all & (bitMapRank_[pos.secondCard[s].rank] - 1u);
    if (!below) return 0;
    const unsigned bit = 1u << (31 - __builtin_clz(below));
    return (c[pard][s] & bit) ? 31 - __builtin_clz(bit) + 2 : 0;
  };

  // Trumps first, then the other suits in their own order.
  static constexpr int kTrumpsFirst[4][4] = {{0, 1, 2, 3}, {1, 0, 2, 3}, {2, 0, 1, 3}, {3, 0, 1, 2}};
  const int* order = kTrumpsFirst[trumpNamed ? t : 0];

  int q = 0;
  bool ruffCounted = false;
  for (int i = 0; i < 4; ++i) {
    const int s = order[i];
    const int own = len[hand][s], pa = len[pard][s], lh = len[lho][s], rh = len[rho][s];
    const bool sideSuit = trumpNamed && s != t;
    const topCardType& top = pos.topCard[s];
    const topCardType& second = pos.secondCard[s];

    // Both opponents void.
    if (lh == 0 && rh == 0) {
      if (pa > 0) {
        if (trumpNamed && s == t) {
          bool handRuffSuit = false, pardRuffSuit = false;
          for (int x = 0; x < 4; ++x) {
            if (x == t) continue;
            if (c[hand][x] && !c[pard][x]) handRuffSuit = true;
            if (c[pard][x] && !c[hand][x]) pardRuffSuit = true;
          }
          int sum = std::max(own, pa) + ((own >= pa && handRuffSuit) ? 1 : 0);
          if (sum >= cutoff) return sum;
          if (hasEntry) {
            int sum2 = std::max(own, pa) + ((own <= pa && pardRuffSuit) ? 1 : 0);
            if (sum2 >= cutoff) {
              recordEntry();
              return sum2;
            }
          }
        } else {
          int sum = std::min(own, pa);
          if ((!trumpNamed || (tl == 0 && tr == 0)) && sum >= cutoff) return sum;
        }
        if (hasEntry && own == 0) {
          if (!sideSuit || (tl == 0 && tr == 0)) {
            q += pa;
            recordEntry();
            if (q >= cutoff) return q;
          }
          continue;
        }
      } else if (own == 0) {
        continue;
      } else {
        if (sideSuit && (tl || tr)) continue;
        q += own;
        if (q >= cutoff) return q;
        continue;
      }
    }

    if (top.rank == 0) continue;

    bool nextSuit = false;  // the suit is done: go on without the ruff step
    if (top.hand == pard && pa > 0 && hasEntry) {
      if (!sideSuit) {
        record(s, top.rank);
        recordEntry();
        int tt = q + 1;
        if (tt >= cutoff) return tt;
        if (lh < 2 && rh < 2 && own < 2) {
          q += pa;
          nextSuit = true;
        } else if (second.hand == pard) {
          record(s, second.rank);
          recordEntry();
          tt = q + 2;
          if (lh <= 2 && rh <= 2 && own <= 2) {
            q += pa;
            nextSuit = true;
          } else {
            q = tt;
          }
        } else if (second.hand == hand && pa > 1 && own > 1) {
          record(s, second.rank);
          recordEntry();
          tt = q + 2;
          if (lh < 3 && rh < 3 && (own < 3 || pa < 3)) {
            q += std::max(own, pa);
            nextSuit = true;
          } else {
            q = tt;
          }
        } else if (s == entrySuit && second.hand == lho) {
          int fr = finesseRank(s);
          if (fr) {
            record(s, fr);
            recordEntry();
            tt = q + 2;
            if (own < 3 && lh < 3 && rh < 3) tt += pa - 2;
            q = tt;
          } else {
            q = q + 1;
          }
        } else {
          q = q + 1;
        }
      } else {
        if (oppsFollowOrNoTrump(s)) {
          record(s, top.rank);
          q += 1;
          recordEntry();
          if (q >= cutoff) return q;
          if (lh < 2 && rh < 2 && own < 2 && tl == 0 && tr == 0) {
            q += pa - 1;
            nextSuit = true;
          }
        }
        if (!nextSuit) {
          int tt = q;
          bool done = false;
          if (tl == 0 && tr == 0) {
            if (second.hand == pard) {
              record(s, second.rank);
              recordEntry();
              tt = q + 1;
              if (lh < 3 && rh < 3 && own < 3) {
                q = tt + pa - 2;
                nextSuit = done = true;
              }
            } else if (second.hand == hand && pa > 1 && own > 1) {
              record(s, second.rank);
              recordEntry();
              tt = q + 1;
              if (lh < 3 && rh < 3 && (own < 3 || pa < 3)) {
                q = q - 1 + std::max(own, pa);
                nextSuit = done = true;
              }
            }
          }
          if (!done && s == entrySuit && second.hand == lho && (lh > 1 || !trumps(lho)) &&
              (rh > 1 || !trumps(rho))) {
            int fr = finesseRank(s);
            if (fr) {
              record(s, fr);
              recordEntry();
              tt = q + 1;
              if (own < 3 && lh < 3 && rh < 3 && tl == 0 && tr == 0) tt += pa - 2;
            }
          }
          if (!done) q = tt;
        }
      }
    } else if (top.hand == hand) {
      if (!sideSuit) {
        record(s, top.rank);
        int tt = q + 1;
        if (tt >= cutoff) return tt;
        if (lh <= 1 && rh <= 1 && pa <= 1) {
          q += own;
          nextSuit = true;
        } else if (second.hand == hand) {
          record(s, second.rank);
          tt = q + 2;
          if (lh < 3 && rh < 3 && pa < 3) {
            q += own;
            nextSuit = true;
          } else {
            q = tt;
          }
        } else if (second.hand == pard && own > 1 && pa > 1) {
          record(s, second.rank);
          tt = q + 2;
          if (lh < 3 && rh < 3 && (pa < 3 || own < 3)) {
            q += std::max(own, pa);
            nextSuit = true;
          } else {
            q = tt;
          }
        } else {
          q = tt;
        }
      } else {
        const bool oppRuffs = (lh == 0 && trumps(lho)) || (rh == 0 && trumps(rho));
        if (!oppRuffs) {
          record(s, top.rank);
          q += 1;
          if (q >= cutoff) return q;
          if (lh <= 1 && rh <= 1 && pa <= 1 && tl == 0 && tr == 0) {
            q += own - 1;
            nextSuit = true;
          }
        }
        if (!nextSuit) {
          int tt = q;
          if (tl == 0 && tr == 0) {
            if (second.hand == hand) {
              record(s, second.rank);
              tt = q + 1;
              if (lh < 3 && rh < 3 && pa < 3) {
                tt = q - 1 + own;
                nextSuit = true;
              }
            } else if (second.hand == pard && own > 1 && pa > 1) {
              record(s, second.rank);
              tt = q + 1;
              if (lh < 3 && rh < 3 && (pa < 3 || own < 3)) {
                tt = q - 1 + std::max(own, pa);
                nextSuit = true;
              }
            }
          }
          q = tt;
        }
      }
    }
    if (nextSuit) {
      if (q >= cutoff) return q;
      continue;
    }

    // One ruff in partner's hand.
    if (sideSuit && own > 0 && pa == 0 && c[pard][t] && !ruffCounted &&
        (q == 0 || (!ownSide(top.hand) && !ownSide(pos.topCard[t].hand)))) {
      bool safe;
      const bool lhoVoidTrumps = lh == 0 && c[lho][t];
      const bool rhoVoidTrumps = rh == 0 && c[rho][t];
      const unsigned pardTrumps = c[pard][t];
      const unsigned pardTop = 1u << (31 - __builtin_clz(pardTrumps));
      if (!lhoVoidTrumps && !rhoVoidTrumps) {
        safe = true;
      } else {
        keys |= SuitWord(t, pardTop);
        if (lhoVoidTrumps && !rhoVoidTrumps && rh != 0)
          safe = pardTrumps > c[lho][t];
        else if (lh == 0 && rh == 0)
          safe = pardTrumps > (c[lho][t] | c[rho][t]);
        else if (lhoVoidTrumps)
          safe = pardTrumps > c[lho][t];
        else
          safe = pardTrumps > c[rho][t];
      }
      if (safe) {
        ruffCounted = true;
        if (cutoff <= 1) return 1;
      }
      continue;
    }
    if (q >= cutoff) return q;
  }

  if (q == 0 && (!trumpNamed || pos.topCard[t].rank == 0)) return noQuickTrickEnding();
  decided = false;
  return q;
}

int DDS_Solver::CountQuickTricks(positionType& pos, int hand, int depth, int target,
                                 bool& decided) {
  if (trump_ != 4) return CountQuickTricksIn<true>(pos, hand, depth, target, decided);
  return CountQuickTricksIn<false>(pos, hand, depth, target, decided);
}

bool DDS_Solver::MinSideSureTricks(positionType& pos, int hand, int depth, int target) {
  return !OtherSideSureTricks<0>(pos, hand, depth, target);
}

bool DDS_Solver::MaxSideSureTricks(positionType& pos, int hand, int depth, int target) {
  return OtherSideSureTricks<1>(pos, hand, depth, target);
}

template <int kSide>
bool DDS_Solver::OtherSideSureTricks(positionType& pos, int hand, int depth, int target) {
  static_assert(kSide == 0 || kSide == 1);
  if (depth == 0 || depth == rootDepth_) return false;
  uint16_t* key = pos.keyRanks[depth];
  const auto& c = pos.cards;
  const auto& len = pos.suitLength;
  const int lho = (hand + 1) & 3, rho = (hand + 3) & 3, pard = (hand + 2) & 3;
  const int mst = pos.maxSideTricks;
  const int tricks = depth / 4;  // tricks left after this one
  const int t = trump_;
  // The search asks at a trick start, with the other side on lead and the target still open.
  assert(pos.playedInTrick == 0 && depth % 4 == 0);
  assert(side_[hand] != kSide && side_[pard] != kSide && side_[lho] == kSide);
  assert(mst < target && target <= mst + tricks + 1);
  // Whether `sure` tricks of the counted side settle the node: the maximizing side reaches
  // the target with them, or the minimizing side leaves it too few.
  auto settles = [&](int sure) {
    if constexpr (kSide == 1)
      return target <= mst + sure;
    else
      return mst + tricks + 1 - sure < target;
  };
  // Keys are stored as one word: the node's caller reads them so.
  auto setKey = [&](uint64_t word) { Store4(key, word); };
  if (t != 4 && pos.topCard[t].rank != 0) {
    const topCardType& top = pos.topCard[t];
    const topCardType& second = pos.secondCard[t];
    if (side_[top.hand] == kSide) {
      if (!c[hand][t] && !c[pard][t]) {
        // Every trump is theirs: the longer hand makes each.
        if (settles(std::max(len[lho][t], len[rho][t]))) {
          setKey(0);
          return true;
        }
      } else if (settles(1)) {
        setKey(SuitWord(t, bitMapRank_[top.rank]));
        return true;
      } else if (second.rank != 0 && side_[second.hand] == kSide &&
                 (len[second.hand][t] >= 2 || len[(second.hand + 2) & 3][t] >= 2)) {
        if (settles(2)) {
          setKey(SuitWord(t, bitMapRank_[top.rank] | bitMapRank_[second.rank]));
          return true;
        }
      }
    } else if (second.rank != 0 && side_[second.hand] == kSide && len[second.hand][t] >= 2 &&
               top.hand == ((second.hand + 3) & 3)) {
      // Their second trump sits over the top one.
      if (settles(1)) {
        setKey(SuitWord(t, bitMapRank_[second.rank]));
        return true;
      }
    }
    return false;
  }
  // No trump in play: the side on lead is bounded by the suits it heads.
  int sum = 0;
  for (int s = 0; s < 4; ++s) {
    const topCardType& top = pos.topCard[s];
    if (top.rank == 0 || side_[top.hand] == kSide) continue;
    sum += std::max(len[top.hand][s], len[(top.hand + 2) & 3][s]);
  }
  if (sum > 0 && settles(tricks + 1 - sum) && settles(1)) {
    // The count rests only on which side heads each suit. A suit the side on lead holds no
    // card of is headed by the counted side in every position with the same lengths, so its
    // top card is no key rank.
    uint64_t word = 0;
    for (int s = 0; s < 4; ++s) {
      const topCardType& top = pos.topCard[s];
      if (top.rank != 0 && side_[top.hand] == kSide && (c[hand][s] | c[pard][s]))
        word |= SuitWord(s, bitMapRank_[top.rank]);
    }
    setKey(word);
    return true;
  }
  return false;
}
