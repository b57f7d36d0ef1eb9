/*
 * Deals random hands, turns deals into text and back, and counts tricks by exhaustive search. The
 * search alternates between two steps: one opens a trick and remembers its value, the other plays
 * four cards and passes the winner back as the next leader. Both work on one card array, changed
 * and restored in place.
 */
#include "dds_reference_fixture.h"

#include <algorithm>

#include "core/bridge_deal.h"
#include <unordered_map>
#include <vector>

TestDeal RandomDeal(std::mt19937& rng, int cardsPerHand) {
  std::vector<int> pack(52);
  for (int i = 0; i < 52; ++i) pack[i] = i;
  std::shuffle(pack.begin(), pack.end(), rng);
  TestDeal deal;
  for (int i = 0; i < 4 * cardsPerHand; ++i) {
    const int card = pack[i];
    deal.cards[i % 4][card / 13] = static_cast<uint16_t>(deal.cards[i % 4][card / 13] |
                                                         (1u << (card % 13 + 2)));
  }
  return deal;
}

namespace {

struct Minimax {
  uint16_t cards[4][4];
  int trump;
  std::unordered_map<uint64_t, int> memo;

  // Cards never change hands, so within one deal and trump the leader and the cards left fix the
  // position. Hands are disjoint, so XOR gives their union: bits 0 to 51, with the leader at 60
  // and 61. The memo must not outlive its deal or trump.
  uint64_t Key(int leader) const {
    uint64_t key = static_cast<uint64_t>(leader) << 60;
    for (int h = 0; h < 4; ++h)
      for (int s = 0; s < 4; ++s) key ^= static_cast<uint64_t>(cards[h][s] >> 2) << (13 * s);
    return key;
  }

  bool Empty() const {
    for (int s = 0; s < 4; ++s)
      if (cards[0][s] | cards[1][s] | cards[2][s] | cards[3][s]) return false;
    return true;
  }

  // North-South tricks from a trick start.
  int FromTrick(int leader) {
    if (Empty()) return 0;
    const uint64_t key = Key(leader);
    auto found = memo.find(key);
    if (found != memo.end()) return found->second;
    int value = Ply(0, leader, -1, -1, -1, -1);
    memo.emplace(key, value);
    return value;
  }

  int Ply(int ply, int leader, int ledSuit, int winner, int winSuit, int winRank) {
    if (ply == 4) return (winner % 2 == 0 ? 1 : 0) + FromTrick(winner);
    const int hand = (leader + ply) & 3;
    const bool northSouth = hand % 2 == 0;
    // Both start values lie outside the possible trick counts, so the first legal card replaces
    // them; hands of equal length ensure there is one.
    int best = northSouth ? -1 : 100;
    const bool follow = ledSuit >= 0 && cards[hand][ledSuit];
    for (int s = 0; s < 4; ++s) {
      if (follow && s != ledSuit) continue;
      for (int r = 2; r <= 14; ++r) {
        const uint16_t bit = static_cast<uint16_t>(1u << r);
        if (!(cards[hand][s] & bit)) continue;
        int nWinner = winner, nSuit = winSuit, nRank = winRank;
        // A later card wins by higher rank in the winning suit or as the first trump. With trump 4
        // the last test never holds, as suits end at 3.
        if (ply == 0 || (s == winSuit && r > winRank) || (s == trump && winSuit != trump)) {
          nWinner = hand;
          nSuit = s;
          nRank = r;
        }
        cards[hand][s] = static_cast<uint16_t>(cards[hand][s] & ~bit);
        int v = Ply(ply + 1, leader, ply == 0 ? s : ledSuit, nWinner, nSuit, nRank);
        cards[hand][s] = static_cast<uint16_t>(cards[hand][s] | bit);
        best = northSouth ? std::max(best, v) : std::min(best, v);
      }
    }
    return best;
  }
};

}  // namespace

int PlainMinimaxTricks(const TestDeal& deal, int trump, int leader) {
  Minimax m;
  std::copy(&deal.cards[0][0], &deal.cards[0][0] + 16, &m.cards[0][0]);
  m.trump = trump;
  int total = 0;
  for (int h = 0; h < 4; ++h)
    for (int s = 0; s < 4; ++s) total += __builtin_popcount(deal.cards[h][s]);
  const int northSouth = m.FromTrick(leader);
  // East or West on lead gets the remainder: 12 cards make 3 tricks, so 1 for North-South leaves
  // 2.
  return leader % 2 == 0 ? northSouth : total / 4 - northSouth;
}

TestDeal RotateDeal(const TestDeal& deal) {
  TestDeal out;
  for (int h = 0; h < 4; ++h)
    for (int s = 0; s < 4; ++s) out.cards[(h + 1) & 3][s] = deal.cards[h][s];
  return out;
}

TestDeal SwapSuits(const TestDeal& deal, int a, int b) {
  TestDeal out = deal;
  for (int h = 0; h < 4; ++h) std::swap(out.cards[h][a], out.cards[h][b]);
  return out;
}

std::string DealToText(const TestDeal& deal) { return DealMasks_ToPbnText(&deal.cards[0][0]); }

// Hands have no separator, so the reader relies on 13 codes each. The ace of spades is 39 + 12 =
// 51, written 'c'.
std::string DealToCodes(const TestDeal& deal) {
  std::string text;
  for (int h = 0; h < 4; ++h)
    for (int s = 0; s < 4; ++s)
      for (int r = 2; r <= 14; ++r)
        if (deal.cards[h][s] & (1u << r)) text += static_cast<char>('0' + 13 * s + r - 2);
  return text;
}

TestDeal DealFromText(const std::string& text) {
  static const std::string kRanks = "23456789TJQKA";
  TestDeal deal;
  int hand = 0, suit = 3;
  // Starts past the "N:" prefix. A dot steps down one suit even with no ranks before it, which is
  // how a void is read.
  for (size_t i = 2; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == ' ') {
      ++hand;
      suit = 3;
    } else if (ch == '.') {
      --suit;
    } else {
      const size_t rank = kRanks.find(ch) + 2;
      deal.cards[hand][suit] = static_cast<uint16_t>(deal.cards[hand][suit] | (1u << rank));
    }
  }
  return deal;
}
