// Static tables, the memory check, the position key and the transposition table.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "dds/dds_solver.h"

#include "dds/dds_bits.h"

#include "core/bridge_codes.h"

namespace {

int LowestBitIndex(unsigned v) { return __builtin_ctz(v); }

// Relative-order patterns use bits 0..25, two per card from the top: the mask of a suit's top
// `depth` cards.
constexpr uint32_t TopCardsMask(int depth) {
  return depth == 0 ? 0u : (0x3FFFFFFu << (26 - 2 * depth)) & 0x3FFFFFFu;
}
constexpr uint32_t kTopCardsMask[16] = {
    TopCardsMask(0),  TopCardsMask(1),  TopCardsMask(2),  TopCardsMask(3),
    TopCardsMask(4),  TopCardsMask(5),  TopCardsMask(6),  TopCardsMask(7),
    TopCardsMask(8),  TopCardsMask(9),  TopCardsMask(10), TopCardsMask(11),
    TopCardsMask(12), TopCardsMask(13), 0u,               0u};

// Visits, newest first, the entries whose signature the position's signature passes: a stored
// signature's low half is what the position's masked signature must equal, its high half the
// mask. Stops when `visit` returns true.
template <class Visit>
inline void ScanSignatures(const uint64_t* signatures, int count, uint32_t signature,
                           Visit visit) {
  int i = count - 1;
#if defined(__SSE2__)
  // Four signatures per step: the low halves gathered in one register, the masks in another.
  const __m128i ours = _mm_set1_epi32(static_cast<int>(signature));
  for (; i >= 3; i -= 4) {
    const __m128 older = _mm_loadu_ps(reinterpret_cast<const float*>(&signatures[i - 3]));
    const __m128 newer = _mm_loadu_ps(reinterpret_cast<const float*>(&signatures[i - 1]));
    const __m128i wanted = _mm_castps_si128(_mm_shuffle_ps(older, newer, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i masks = _mm_castps_si128(_mm_shuffle_ps(older, newer, _MM_SHUFFLE(3, 1, 3, 1)));
    unsigned equal = static_cast<unsigned>(
        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(ours, masks), wanted))));
    // Bit k stands for entry i - 3 + k; the highest is the newest.
    while (equal) {
      const int top = 31 - __builtin_clz(equal);
      if (visit(i - 3 + top)) return;
      equal &= ~(1u << top);
    }
  }
#endif
  for (; i >= 0; --i) {
    const uint64_t stored = signatures[i];
    if ((signature & static_cast<uint32_t>(stored >> 32)) != static_cast<uint32_t>(stored))
      continue;
    if (visit(i)) return;
  }
}

}  // namespace

// ---- hash table -------------------------------------------------------------------------

DDS_HashTable::DDS_HashTable() = default;

DDS_HashTable::~DDS_HashTable() {
  for (int i = 0; i < chainChunkCount_; ++i) delete[] chainChunks_[i];
  delete[] chainChunks_;
}

void DDS_HashTable::Create() {
  if (!buckets_) buckets_.reset(new hashNodeType[kBuckets]);
  for (int i = 0; i < kBuckets; ++i) {
    buckets_[i].keyLow = 0xFFFFFFFFu;
    buckets_[i].keyHigh = 0xFFFFFFFFu;
    buckets_[i].entries = nullptr;
    buckets_[i].signatures = nullptr;
    buckets_[i].count = buckets_[i].capacity = 0;
    buckets_[i].next = nullptr;
  }
  // Chain nodes are kept for reuse; only the first chunk's worth is retained.
  for (int i = 1; i < chainChunkCount_; ++i) {
    delete[] chainChunks_[i];
    chainChunks_[i] = nullptr;
  }
  if (chainChunkCount_ > 1) chainChunkCount_ = 1;
  chainUsed_ = 0;
}

hashNodeType* DDS_HashTable::NewChainNode() {
  if (chainChunkCount_ == 0 || chainUsed_ >= kChainChunk) {
    if (chainChunkCount_ == chainChunkCapacity_) {
      int capacity = chainChunkCapacity_ ? chainChunkCapacity_ * 2 : 16;
      auto** grown = new hashNodeType*[capacity];
      for (int i = 0; i < chainChunkCount_; ++i) grown[i] = chainChunks_[i];
      delete[] chainChunks_;
      chainChunks_ = grown;
      chainChunkCapacity_ = capacity;
    }
    if (chainChunkCount_ == 0 || chainUsed_ >= kChainChunk) {
      chainChunks_[chainChunkCount_++] = new hashNodeType[kChainChunk];
      chainUsed_ = 0;
    }
  }
  return &chainChunks_[chainChunkCount_ - 1][chainUsed_++];
}

hashNodeType* DDS_HashTable::FindOrAdd(uint64_t key, bool create) {
  const uint32_t low = static_cast<uint32_t>(key);
  const uint32_t high = static_cast<uint32_t>(key >> 32);
  hashNodeType* node = &buckets_[static_cast<int64_t>(key) % kBuckets];
  if (node->keyLow == 0xFFFFFFFFu && node->keyHigh == 0xFFFFFFFFu) {
    if (!create) return nullptr;
    node->keyLow = low;
    node->keyHigh = high;
    node->entries = nullptr;
    node->signatures = nullptr;
    node->count = node->capacity = 0;
    return node;
  }
  for (;;) {
    if (node->keyLow == low && node->keyHigh == high) return node;
    if (!node->next) break;
    node = node->next;
  }
  if (!create) return nullptr;
  hashNodeType* added = NewChainNode();
  added->keyLow = low;
  added->keyHigh = high;
  added->entries = nullptr;
  added->signatures = nullptr;
  added->count = added->capacity = 0;
  added->next = nullptr;
  node->next = added;
  return added;
}

// ---- static tables and memory check -----------------------------------------------------

bool DDS_Solver::MemoryCheckPasses(uint64_t physicalMemoryBytes) {
  // Kilobytes less 32678 (sic), times 700, must reach 10 MB.
  double x = static_cast<double>(physicalMemoryBytes / 1024) - 32678.0;
  int64_t n = static_cast<int64_t>(x) * 700;
  return n >= 10485760;
}

int DDS_Solver::InitTables() {
  long pages = sysconf(_SC_PHYS_PAGES);
  long pageSize = sysconf(_SC_PAGESIZE);
  uint64_t bytes = (pages > 0 && pageSize > 0)
                       ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize)
                       : 0;
  return InitTables(bytes);
}

int DDS_Solver::InitTables(uint64_t physicalMemoryBytes) {
  if (!MemoryCheckPasses(physicalMemoryBytes)) {
    initStatus_ = DDS_Status_MemoryCheck;
    return initStatus_;
  }
  bitMapRank_[0] = bitMapRank_[1] = 0;
  for (int r = 2; r < 16; ++r) bitMapRank_[r] = static_cast<uint16_t>(1u << (r - 2));
  highestRank_.reset(new int[8192]);
  counttable_.reset(new int[8192]);
  topK_.reset(new uint16_t[8192 * 14]);
  relOrder_.reset(new relOrderType[8192]);
  for (int m = 0; m < 8192; ++m) {
    highestRank_[m] = m ? 31 - __builtin_clz(static_cast<unsigned>(m)) + 2 : 0;
    counttable_[m] = __builtin_popcount(static_cast<unsigned>(m));
    uint16_t* row = &topK_[m * 14];
    row[0] = 0;
    unsigned rest = static_cast<unsigned>(m);
    uint16_t acc = 0;
    for (int k = 1; k < 14; ++k) {
      if (rest) {
        unsigned top = 1u << (31 - __builtin_clz(rest));
        acc = static_cast<uint16_t>(acc | top);
        rest &= ~top;
      }
      row[k] = acc;
    }
  }
  initStatus_ = DDS_Status_Ok;
  return initStatus_;
}

void DDS_Solver::SetPoolLimits(int chunkSize, int chunkLimit) {
  entryPool_.SetChunkSize(chunkSize);
  entryPool_.SetChunkLimit(chunkLimit);
  signaturePool_.SetChunkSize(chunkSize);
  signaturePool_.SetChunkLimit(chunkLimit);
  poolChunkSize_ = chunkSize;
}

void DDS_Solver::SetMemoryBudget(uint64_t bytes) {
  // A stored position costs its entry and bounds, and about a quarter of a chain node.
  const uint64_t perEntry = sizeof(ttEntryType) + sizeof(uint64_t) + sizeof(hashNodeType) / 4;
  const uint64_t chunks = bytes / (perEntry * static_cast<uint64_t>(poolChunkSize_));
  const int limit = static_cast<int>(
      std::max<uint64_t>(1, std::min<uint64_t>(chunks, CTipMemoryPools<ttEntryType>::kMaxChunks)));
  SetPoolLimits(poolChunkSize_, limit);
}

void DDS_Solver::ReclaimTable() {
  ++reclaimCount_;
  // Positions with many tricks left cost the most to search again and are the fewest: keep the
  // levels from the top down while they fill at most a quarter of the pools; drop the rest.
  int64_t perTricks[16] = {};
  hashTable_.ForEachNode([&](const hashNodeType& node) {
    if (node.count) perTricks[(node.keyHigh >> 24) & 15] += node.count;
  });
  const int64_t room = entryPool_.Capacity() / 4;
  int lowest = 16;
  int64_t kept = 0;
  while (lowest > 0 && kept + perTricks[lowest - 1] <= room) kept += perTricks[--lowest];

  struct Kept {
    uint64_t key;
    ttEntryType* entries;
    uint64_t* signatures;
    int count;
  };
  std::vector<Kept> keep;
  if (kept > 0) {
    hashTable_.ForEachNode([&](const hashNodeType& node) {
      if (node.count && static_cast<int>((node.keyHigh >> 24) & 15) >= lowest)
        keep.push_back({node.keyLow | (static_cast<uint64_t>(node.keyHigh) << 32), node.entries,
                        node.signatures, node.count});
    });
  }
  std::vector<std::pair<ttEntryType**, int>> entryRuns;
  std::vector<std::pair<uint64_t**, int>> signatureRuns;
  entryRuns.reserve(keep.size());
  signatureRuns.reserve(keep.size());
  for (Kept& k : keep) {
    entryRuns.emplace_back(&k.entries, k.count);
    signatureRuns.emplace_back(&k.signatures, k.count);
  }
  entryPool_.Compact(entryRuns);
  signaturePool_.Compact(signatureRuns);
  hashTable_.Create();
  for (const Kept& k : keep) {
    hashNodeType* node = hashTable_.FindOrAdd(k.key, true);
    node->entries = k.entries;
    node->signatures = k.signatures;
    node->count = node->capacity = k.count;
  }
}

// ---- per deal: the relative-order table --------------------------------------------------

void DDS_Solver::BuildRelativeOrder() {
  relOrderType* table = relOrder_.get();
  std::memset(&table[0], 0, sizeof(relOrderType));
  for (int m = 1; m < 8192; ++m) {
    int topBit = 31 - __builtin_clz(static_cast<unsigned>(m));
    const relOrderType& below = table[m & ~(1 << topBit)];
    relOrderType& entry = table[m];
    for (int s = 0; s < 4; ++s) {
      int holder = -1;
      for (int h = 0; h < 4; ++h)
        if (deal_[h][s] & (1 << topBit)) holder = h;
      if (holder < 0) {
        entry.pattern[s] = below.pattern[s];
        entry.mask[s] = below.mask[s];
      } else {
        entry.pattern[s] = (below.pattern[s] >> 2) | (holder << 24);
        entry.mask[s] = (below.mask[s] >> 2) | (3 << 24);
      }
    }
  }
}

// ---- position key, finding and storing bounds -------------------------------------------

namespace {

// The body of FindStoredBounds, inlined also into the fourth-hand look-ahead, which calls it for
// every move that reaches a stored key.
template <bool kNarrowest>
__attribute__((always_inline)) inline const nodeCardsType* FindDecidingRecord(
    const int suitOrder[4], uint32_t signature, int mst, const hashNodeType* entry, int target,
    int tricks, bool northSouthMax, bool& verdict) {
  const uint64_t* signatures = entry->signatures;
#if defined(__SSE2__)
  const __m128i order = _mm_loadu_si128(reinterpret_cast<const __m128i*>(suitOrder));
#endif
  // The full check of an entry whose signature passed: the record when it decides the target.
  auto decides = [&](int i) -> const nodeCardsType* {
    const ttEntryType& stored = entry->entries[i];
    const nodeCardsType& record = stored.bounds;
#if defined(__SSE2__)
    // All four suits in one masked compare.
    const __m128i mask = _mm_set_epi32(
        static_cast<int>(kTopCardsMask[record.keyDepth[3]]),
        static_cast<int>(kTopCardsMask[record.keyDepth[2]]),
        static_cast<int>(kTopCardsMask[record.keyDepth[1]]),
        static_cast<int>(kTopCardsMask[record.keyDepth[0]]));
    const __m128i pattern = _mm_load_si128(reinterpret_cast<const __m128i*>(stored.pattern));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(order, mask), pattern)) != 0xFFFF)
      return nullptr;
#else
    bool differs = false;
    for (int s = 0; s < 4; ++s)
      differs |= (static_cast<uint32_t>(suitOrder[s]) &
                  kTopCardsMask[record.keyDepth[s]]) != stored.pattern[s];
    if (differs) return nullptr;
#endif
    int lower, upper;
    if (northSouthMax) {
      lower = record.lowerBound;
      upper = record.upperBound;
    } else {
      lower = tricks + 1 - record.upperBound;
      upper = tricks + 1 - record.lowerBound;
    }
    if (mst + lower >= target) {
      verdict = true;
      return &record;
    }
    if (mst + upper < target) {
      verdict = false;
      return &record;
    }
    return nullptr;
  };
  if constexpr (kNarrowest) {
    // Every stored position that matches and decides is sound: the one resting on the fewest
    // cards is taken, since its key ranks go into the keys stored above this node, and the
    // fewer they are, the more positions those entries serve.
    const nodeCardsType* best = nullptr;
    bool bestVerdict = false;
    int bestDepth = 64;
    ScanSignatures(signatures, entry->count, signature, [&](int at) {
      if (const nodeCardsType* record = decides(at)) {
        const int depth = record->keyDepth[0] + record->keyDepth[1] + record->keyDepth[2] +
                          record->keyDepth[3];
        if (depth < bestDepth) {
          bestDepth = depth;
          best = record;
          bestVerdict = verdict;
        }
      }
      return false;
    });
    verdict = bestVerdict;
    return best;
  }
  const nodeCardsType* found = nullptr;
  ScanSignatures(signatures, entry->count, signature, [&](int at) {
    found = decides(at);
    return found != nullptr;
  });
  return found;
}

}  // namespace

const nodeCardsType* DDS_Solver::FindStoredBounds(const int suitOrder[4], uint32_t signature,
                                                  int mst, const hashNodeType* entry, int target,
                                                  int tricks, bool narrowest,
                                                  bool& verdict) const {
  const bool northSouthMax = side_[0] == 1;
  return narrowest ? FindDecidingRecord<true>(suitOrder, signature, mst, entry, target, tricks,
                                              northSouthMax, verdict)
                   : FindDecidingRecord<false>(suitOrder, signature, mst, entry, target, tricks,
                                               northSouthMax, verdict);
}

bool DDS_Solver::FourthHandLookAhead(positionType& position, int target, int depth, int count,
                                     uint16_t key[4], bool& value) {
  // The trick is completed only in the key, the orders and the max-side tricks: playing and
  // taking back each card cost more than the lookups, and all buckets load at once.
  plyMovesType& ply = moves_[depth];
  if (!ply.restSorted) SortRest(ply);
  const int hand = (position.trickLeader[depth] + 3) & 3;
  const bool maxHand = side_[hand] == 1;
  const cardMoveType& winning = position.winningCard[depth + 1];
  const int winnerSoFar = position.trickWinner[depth + 1];
  const int nextTricks = (depth - 1) / 4;
  unsigned all[4];
  int order[4];
  for (int s = 0; s < 4; ++s) {
    all[s] = Position_SuitCards(position, s);
    order[s] = relOrder_[all[s]].pattern[s];
  }
  // Hand 0 adds no bits; a card leaves its hand's length nibble (spades are not in the key).
  const uint64_t lengths = PositionKey(position, 0, nextTricks);
  uint64_t keys[14];
  const hashNodeType* buckets[14];
  bool wins[14];
  for (int i = 0; i < count; ++i) {
    const cardMoveType& move = ply.move[i];
    wins[i] = (move.suit == winning.suit && move.rank > winning.rank) ||
              (trump_ != Suit_NoTrump && move.suit == trump_ && winning.suit != move.suit);
    const int winner = wins[i] ? hand : winnerSoFar;
    const uint64_t played =
        move.suit == 3 ? 0 : 1ull << (8 * ((hand & 1) * 4 + move.suit) + 4 * (hand >> 1));
    keys[i] = (lengths - played) | (static_cast<uint64_t>(winner) << 24);
    buckets[i] = hashTable_.Bucket(keys[i]);
    __builtin_prefetch(buckets[i]);
  }
  // Then every stored run's newest signatures, before the first scan.
  const hashNodeType* entries[14];
  for (int i = 0; i < count; ++i) {
    entries[i] = DDS_HashTable::Find(buckets[i], keys[i]);
    if (entries[i] && entries[i]->count)
      __builtin_prefetch(&entries[i]->signatures[entries[i]->count - 1]);
  }
  // The node's key ranks when a move's stored child decides: the child's and the trick's, and
  // for a move that fails its equal lower cards where they count (FailingMoveKey).
  auto moveKey = [&](int i, const nodeCardsType& record, bool fails) {
    const cardMoveType& move = ply.move[i];
    const int s = move.suit;
    const unsigned bit = bitMapRank_[move.rank];
    uint64_t word = 0;
    for (int x = 0; x < 4; ++x) {
      const unsigned left = x == s ? all[x] & ~bit : all[x];
      word |= SuitWord(x, topK_[left * 14 + record.keyDepth[x]]);
    }
    // The trick's winner counts when its suit had two or more cards in the trick (its equal
    // lower cards are added by the node that played it, where they count).
    const cardMoveType& best = wins[i] ? move : winning;
    const unsigned inTrick = position.trickRanks[best.suit] | (best.suit == s ? bit : 0u);
    if (inTrick & (inTrick - 1)) word |= SuitWord(best.suit, bitMapRank_[best.rank]);
    return fails ? FailingMoveKey(word, s, bit, move.sequence) : word;
  };
  // Moves whose stored child decides against the hand: while every move so far does, their keys
  // are gathered, as the node fails once all of them do.
  int against = -1;
  bool allAgainst = true;
  uint64_t againstKeys = 0;
  for (int i = 0; i < count; ++i) {
    const hashNodeType* entry = entries[i];
    const nodeCardsType* record = nullptr;
    bool verdict = false;
    if (entry && entry->count) {
      const cardMoveType& move = ply.move[i];
      const int s = move.suit;
      const unsigned bit = bitMapRank_[move.rank];
      int childOrder[4] = {order[0], order[1], order[2], order[3]};
      childOrder[s] = relOrder_[all[s] & ~bit].pattern[s];
      const int winner = wins[i] ? hand : winnerSoFar;
      const int mst = position.maxSideTricks + (side_[winner] == 1 ? 1 : 0);
      // The first that decides: here the longer scan for the narrowest costs more than it saves.
      record = FindDecidingRecord<false>(childOrder, TopCardsSignature(childOrder), mst, entry,
                                         target, nextTricks, side_[0] == 1, verdict);
    }
    if (!record) {
      allAgainst = false;
      if (against >= 0) break;
      continue;
    }
    // With one move (group) the node's value is its child's, whichever side it favours.
    if (verdict == maxHand || count == 1) {
      Store4(key, moveKey(i, *record, verdict != maxHand));
      if (record->bestRank != 0) {
        bestMove_[depth - 1].suit = static_cast<uint8_t>(record->bestSuit);
        bestMove_[depth - 1].rank = static_cast<uint8_t>(record->bestRank);
      }
      value = verdict;
      return true;
    }
    if (against < 0) against = i;
    if (!allAgainst) break;
    againstKeys |= moveKey(i, *record, true);
  }
  if (against >= 0 && allAgainst) {
    Store4(key, againstKeys);
    value = !maxHand;
    return true;
  }
  if (against >= 0 && options_.moveOrdering) {
    ply.move[against].weight = static_cast<int16_t>(ply.move[against].weight + 100);
    SortMoves(count, depth);
  }
  return false;
}

nodeCardsType* DDS_Solver::StorePath(positionType& position, hashNodeType* entry, bool& isNew) {
  const uint64_t signature = TopCardsSignature(position.storeOrder) |
                             static_cast<uint64_t>(TopCardsSignature(position.storeMask)) << 32;
  // An entry equal to the one to store has the same signature.
  auto same = [&](int at) {
    if (entry->signatures[at] != signature) return false;
    const ttEntryType& stored = entry->entries[at];
    bool equal = true;
    for (int s = 0; s < 4; ++s)
      equal &= stored.pattern[s] == static_cast<uint32_t>(position.storeOrder[s]) &&
               stored.bounds.keyDepth[s] == position.storeDepth[s];
    return equal;
  };
  int i = entry->count - 1;
#if defined(__SSE2__)
  // Four signatures per step; equal signatures are rare, so a step that has one is checked
  // again one entry at a time, newest first.
  const __m128i wanted = _mm_set1_epi64x(static_cast<int64_t>(signature));
  for (; i >= 3; i -= 4) {
    __m128i older = _mm_cmpeq_epi32(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(&entry->signatures[i - 3])), wanted);
    __m128i newer = _mm_cmpeq_epi32(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(&entry->signatures[i - 1])), wanted);
    // A signature is equal when both its halves are.
    older = _mm_and_si128(older, _mm_shuffle_epi32(older, _MM_SHUFFLE(2, 3, 0, 1)));
    newer = _mm_and_si128(newer, _mm_shuffle_epi32(newer, _MM_SHUFFLE(2, 3, 0, 1)));
    if (!_mm_movemask_epi8(_mm_or_si128(older, newer))) continue;
    for (int k = i; k > i - 4; --k)
      if (same(k)) {
        isNew = false;
        return &entry->entries[k].bounds;
      }
  }
#endif
  for (; i >= 0; --i)
    if (same(i)) {
      isNew = false;
      return &entry->entries[i].bounds;
    }
  isNew = true;
  if (entry->count == entry->capacity) {
    const int capacity = entry->capacity ? entry->capacity * 2 : 4;
    ttEntryType* grown = entryPool_.AllocRun(capacity);
    uint64_t* grownSignatures = grown ? signaturePool_.AllocRun(capacity) : nullptr;
    if (!grownSignatures) return nullptr;
    for (int k = 0; k < entry->count; ++k) {
      grown[k] = entry->entries[k];
      grownSignatures[k] = entry->signatures[k];
    }
    entry->entries = grown;
    entry->signatures = grownSignatures;
    entry->capacity = capacity;
  }
  const int index = entry->count++;
  entry->signatures[index] = signature;
  ttEntryType& added = entry->entries[index];
  for (int s = 0; s < 4; ++s) {
    added.pattern[s] = static_cast<uint32_t>(position.storeOrder[s]);
    added.bounds.keyDepth[s] = static_cast<int8_t>(position.storeDepth[s]);
  }
  return &added.bounds;
}

void DDS_Solver::StoreBounds(positionType& position, int tricks, int target, int depth,
                             bool verdict, uint64_t key) {
  const int hand = (position.trickLeader[depth] + position.playedInTrick) & 3;
  for (int s = 0; s < 4; ++s) {
    unsigned w = position.keyRanks[depth][s];
    if (w == 0) {
      position.storeOrder[s] = position.storeMask[s] = position.storeDepth[s] = 0;
      continue;
    }
    unsigned all = Position_SuitCards(position, s);
    unsigned lowest = 1u << LowestBitIndex(w);
    unsigned a = all & ~(lowest - 1);
    position.storeMask[s] = relOrder_[a].mask[s];
    position.storeOrder[s] = relOrder_[a].pattern[s];
    position.storeDepth[s] = counttable_[a];
  }
  const int mst = position.maxSideTricks;
  int lower, upper;
  if (side_[0] == 1) {
    if (verdict) {
      lower = target - mst;
      upper = tricks + 1;
    } else {
      lower = 0;
      upper = target - mst - 1;
    }
  } else if (verdict) {
    lower = 0;
    upper = tricks + 1 - target + mst;
  } else {
    lower = tricks + 2 - target + mst;
    upper = tricks + 1;
  }
  position.lowerBound = static_cast<int8_t>(lower);
  position.upperBound = static_cast<int8_t>(upper);

  hashNodeType* entry = hashTable_.FindOrAdd(key, true);
  bool isNew = true;
  nodeCardsType* record = StorePath(position, entry, isNew);
  if (!record) {
    // Pools full: stored bounds only save search, so empty the table and go on within the
    // budget instead of failing the solve.
    ReclaimTable();
    entry = hashTable_.FindOrAdd(key, true);
    record = StorePath(position, entry, isNew);
  }
  if (!record) {
    Fail(DDS_Status_OutOfMemory);
    return;
  }
  const cardMoveType& best = bestMove_[depth];
  const bool cutoffMove = (side_[hand] == 1) == verdict;
  if (isNew) {
    record->upperBound = position.upperBound;
    record->lowerBound = position.lowerBound;
    record->bestSuit = cutoffMove ? static_cast<int8_t>(best.suit) : 0;
    record->bestRank = cutoffMove ? static_cast<int8_t>(best.rank) : 0;
  } else {
    if (position.lowerBound > record->lowerBound) record->lowerBound = position.lowerBound;
    if (position.upperBound < record->upperBound) record->upperBound = position.upperBound;
    // Keep a known cut-off move unless this search found a new one.
    if (cutoffMove && best.rank != 0) {
      record->bestSuit = static_cast<int8_t>(best.suit);
      record->bestRank = static_cast<int8_t>(best.rank);
    }
  }
  position.bestSuit = static_cast<int8_t>(best.suit);
  position.bestRank = static_cast<int8_t>(best.rank);
}
