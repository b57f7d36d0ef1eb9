// Bit helpers shared by the solver's sources (13-bit suit masks, ace bit 12).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

inline unsigned DDS_LowestBit(unsigned v) { return v & (0u - v); }
inline unsigned DDS_HighestBit(unsigned v) { return v ? 1u << (31 - __builtin_clz(v)) : 0u; }

// Four 16-bit suit masks (one per suit, as in keyRanks) as one word, suit s in bits 16 s and
// up. Written and read whole: a wide load right after narrow stores to the same place stalls.
static_assert(std::endian::native == std::endian::little);
inline uint64_t Load4(const uint16_t* m) {
  uint64_t v;
  std::memcpy(&v, m, sizeof(v));
  return v;
}
inline void Store4(uint16_t* m, uint64_t v) { std::memcpy(m, &v, sizeof(v)); }
inline uint64_t SuitWord(int suit, unsigned mask) {
  return static_cast<uint64_t>(mask & 0xFFFFu) << (16 * suit);
}

// The key ranks of a move that fails: where its own rank (`bit`) is a key rank (it won its
// trick by rank) it stands for its equal lower cards (`sequence`) too, as in a matching position
// another hand's card may lie between them and the equal card would then lose the trick. A
// move that succeeds needs no such care: it is played as it is in the matching position.
inline uint64_t FailingMoveKey(uint64_t key, int suit, unsigned bit, unsigned sequence) {
  return (key & SuitWord(suit, bit)) ? key | SuitWord(suit, sequence) : key;
}

// The top four cards (eight bits) of each suit's 26-bit relative-order word, a byte per suit.
inline uint32_t TopCardsSignature(const int words[4]) {
  uint32_t signature = 0;
  for (int s = 0; s < 4; ++s)
    signature |= static_cast<uint32_t>((words[s] >> 18) & 0xFF) << (8 * s);
  return signature;
}
