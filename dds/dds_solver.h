#pragma once
// Double-dummy solver: the tricks the side on lead takes when every player sees all cards.
// Boolean alpha-beta search over whole tricks with a transposition table keyed by suit lengths
// and relative-order patterns, quick-trick cut-offs and weighted move ordering.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Status of a solve. Anything but DDS_Status_Ok leaves the caller's result record untouched.
enum : int {
  DDS_Status_Ok = 1,
  DDS_Status_NoCard = -2,
  DDS_Status_BadInput = -3,       // trump or leader out of range, or hands of unequal length
  DDS_Status_DuplicateCard = -4,  // one card held by two hands
  DDS_Status_TooManyCards = -10,
  DDS_Status_OutOfMemory = -11,   // a pool ran past its limit
  DDS_Status_MemoryCheck = -12,   // too little physical memory at start-up
  DDS_Status_Aborted = -13,       // the abort flag was raised
  DDS_Status_BadDealText = -14,   // deal text of wrong length, bad code, repeated or missing card
};

// Seats 0 North .. 3 West; suits 0 clubs .. 3 spades, 4 no trump; ranks 2..14.
struct DDS_DealInput {
  int trump = 4;
  int first = 0;                     // seat on lead to the first trick
  uint16_t remainCards[4][4] = {};   // (hand, suit): bit r set for a card of rank r
};

struct DDS_SolveResult {
  int tricks = 0;  // tricks of the side on lead, 0..13
};

// Every speed-up can be switched off; the results never change (tests rely on it).
struct DDS_Options {
  bool transpositionTable = true;
  bool quickTricks = true;      // quick-trick count, sure-trick checks, one-trick shortcut
  bool moveOrdering = true;
  bool lowestWinningRank = true;
  // Stored bounds stay valid for every target and every leader of one deal and trump; keeping
  // them between target rounds and between solves saves re-searching the same positions.
  bool keepTableBetweenRounds = true;
  // The fourth hand looks into the table for the trick's outcomes from this depth (cards left
  // less one) up: below it the lookups cost more than they save. Tests lower it to reach the
  // look-ahead in small endings.
  int fourthHandLookAheadDepth = 25;
};

struct cardMoveType {
  uint8_t suit = 0;
  uint8_t rank = 0;       // 2..14; 0 = none
  uint16_t sequence = 0;  // rank bits of the same hand's equivalent lower cards
  int16_t weight = 0;
};

struct plyMovesType {
  cardMoveType move[14];
  int current = 0;
  int last = 0;
  // The best move is first at once; the rest is ordered only when a second move is tried,
  // which most nodes never reach.
  bool restSorted = true;
};

struct topCardType {
  int rank = 0;   // 0 when the suit has no card left
  int hand = -1;
};

struct positionType {
  uint16_t cards[4][4];
  int storeOrder[4];
  int storeMask[4];
  int storeDepth[4];
  uint16_t playedRanks[4];
  uint16_t trickRanks[4];  // cards played so far in the current trick, by suit
  uint16_t keyRanks[50][4];
  uint8_t suitLength[4][4];
  int8_t upperBound, lowerBound, bestSuit, bestRank;
  int trickLeader[50];
  int trickWinner[50];
  cardMoveType winningCard[50];
  int playedInTrick;
  int maxSideTricks;
  topCardType topCard[4];
  topCardType secondCard[4];
};

// The cards of a suit still held by the four hands: each rank is in a hand, among the cards
// played to earlier tricks (or not dealt) or in the current trick, so two masks tell it.
inline unsigned Position_SuitCards(const positionType& position, int suit) {
  return ~static_cast<unsigned>(position.playedRanks[suit] | position.trickRanks[suit]) & 0x1FFFu;
}

struct nodeCardsType {
  int8_t upperBound;
  int8_t lowerBound;
  int8_t bestSuit;
  int8_t bestRank;
  int8_t keyDepth[4];
};

// One stored position: per suit the relative-order pattern of the cards its bounds rest on.
// Those are the suit's bounds.keyDepth top cards, which give the pattern's mask. The bounds share
// the entry's half cache line, so a match reads one line.
struct alignas(32) ttEntryType {
  uint32_t pattern[4];
  nodeCardsType bounds;
};


// Chunk pool: elements are handed out zeroed and all given back at once by Clear. Alloc returns
// null once the chunk limit is reached (or a run is longer than a chunk); the solver then empties
// its table and goes on, and fails with DDS_Status_OutOfMemory only when even an empty table
// cannot take one position.
template <class T>
class CTipMemoryPools {
 public:
  static constexpr int kMaxChunks = 100;
  CTipMemoryPools() = default;
  CTipMemoryPools(const CTipMemoryPools&) = delete;
  CTipMemoryPools& operator=(const CTipMemoryPools&) = delete;
  virtual ~CTipMemoryPools() { Release(); }

  T* Alloc() { return AllocRun(1); }

  // `count` contiguous elements, all in one chunk.
  T* AllocRun(int count) {
    T* run = Reserve(count);
    if (run)
      for (int i = 0; i < count; ++i) run[i] = T{};
    return run;
  }

  // Keeps only the given runs (the address of each run's pointer, and its length), moved to the
  // front of the pool in their order of allocation; their pointers are set to the new places.
  // Every other element is given back.
  void Compact(std::vector<std::pair<T**, int>>& runs) {
    // Chunks by address, to find each run's chunk.
    std::vector<std::pair<uintptr_t, int>> bases;
    for (int c = 0; c < usedChunks_; ++c) bases.emplace_back(reinterpret_cast<uintptr_t>(chunks_[c]), c);
    std::sort(bases.begin(), bases.end());
    std::vector<std::pair<int64_t, size_t>> order;
    order.reserve(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      const uintptr_t at = reinterpret_cast<uintptr_t>(*runs[i].first);
      auto chunk = std::upper_bound(bases.begin(), bases.end(), std::make_pair(at, kMaxChunks));
      --chunk;
      const int64_t offset = static_cast<int64_t>((at - chunk->first) / sizeof(T));
      order.emplace_back(static_cast<int64_t>(chunk->second) * (chunkSize_ + 1) + offset, i);
    }
    std::sort(order.begin(), order.end());
    // Runs packed in the same order land at or before their old places, so each move only
    // overwrites runs already moved or given back.
    inUse_ = 0;
    usedChunks_ = 0;
    for (const auto& [place, index] : order) {
      auto& [run, length] = runs[index];
      T* moved = Reserve(length);
      std::memmove(static_cast<void*>(moved), static_cast<const void*>(*run), sizeof(T) * length);
      *run = moved;
    }
  }

  // Hands every element back; the chunks stay allocated for the next round (Release frees).
  void Clear() {
    inUse_ = 0;
    usedChunks_ = 0;
  }

  void Release() {
    for (int i = 0; i < chunkCount_; ++i) {
      delete[] chunks_[i];
      chunks_[i] = nullptr;
    }
    chunkCount_ = 0;
    Clear();
  }

  void SetChunkSize(int size) {
    if (size != chunkSize_) Release();
    chunkSize_ = size;
  }
  void SetChunkLimit(int limit) { chunkLimit_ = limit; }
  int64_t InUse() const { return inUse_; }
  // Elements the pool may hand out in all.
  int64_t Capacity() const {
    return static_cast<int64_t>(chunkSize_) * std::min(chunkLimit_, static_cast<int>(kMaxChunks));
  }

 private:
  T* Reserve(int count) {
    if (count > chunkSize_) return nullptr;
    const int64_t end = static_cast<int64_t>(chunkSize_) * usedChunks_;
    if (inUse_ + count > end) {
      if (usedChunks_ >= kMaxChunks || usedChunks_ >= chunkLimit_) return nullptr;
      if (usedChunks_ == chunkCount_) chunks_[chunkCount_++] = new T[chunkSize_ + 1];
      ++usedChunks_;
      inUse_ = end;
    }
    T* run = &chunks_[inUse_ / chunkSize_][inUse_ % chunkSize_];
    inUse_ += count;
    return run;
  }

  int64_t inUse_ = 0;
  int chunkSize_ = 100000;
  int chunkLimit_ = 98;
  T* chunks_[kMaxChunks] = {};
  int chunkCount_ = 0;   // allocated
  int usedChunks_ = 0;   // in use since the last Clear
};

struct hashNodeType {
  uint32_t keyLow;
  uint32_t keyHigh;
  // The stored positions of this key in one run, oldest first; lookups scan from the newest.
  // A run that fills up is copied into one twice as long (the old one is left to the pool).
  ttEntryType* entries;
  // Per entry the top four cards of its patterns and masks (low and high half, a byte per
  // suit): a lookup tests these first and reads the full entry only when they match, which
  // keeps the scan of a long run within a few cache lines.
  uint64_t* signatures;
  int count;
  int capacity;
  hashNodeType* next;
};

class DDS_HashTable {
 public:
  static constexpr int kBuckets = 50021;  // prime
  DDS_HashTable();
  ~DDS_HashTable();
  DDS_HashTable(const DDS_HashTable&) = delete;
  DDS_HashTable& operator=(const DDS_HashTable&) = delete;

  // Empties the table (buckets and chains).
  void Create();
  // Starts loading the bucket of key, so that a later FindOrAdd finds it in the cache.
  void Prefetch(uint64_t key) const { __builtin_prefetch(Bucket(key)); }
  // Where the chain of key starts (keys are never negative). Computed once, it serves the
  // prefetch and the lookup both.
  const hashNodeType* Bucket(uint64_t key) const { return &buckets_[key % kBuckets]; }
  // The node of key in the chain starting at `bucket`, or null. An empty bucket holds the
  // all-ones key, which no position has (its tricks byte is at most 13).
  static const hashNodeType* Find(const hashNodeType* bucket, uint64_t key) {
    const uint32_t low = static_cast<uint32_t>(key);
    const uint32_t high = static_cast<uint32_t>(key >> 32);
    for (const hashNodeType* node = bucket; node; node = node->next)
      if (node->keyLow == low && node->keyHigh == high) return node;
    return nullptr;
  }
  // The bucket or chained node holding key; with create set, added when missing.
  hashNodeType* FindOrAdd(uint64_t key, bool create);
  // Every key's node in use.
  template <class Visit>
  void ForEachNode(Visit visit) {
    if (!buckets_) return;
    for (int i = 0; i < kBuckets; ++i) {
      if (buckets_[i].keyLow == 0xFFFFFFFFu && buckets_[i].keyHigh == 0xFFFFFFFFu) continue;
      for (hashNodeType* node = &buckets_[i]; node; node = node->next) visit(*node);
    }
  }

 private:
  hashNodeType* NewChainNode();
  std::unique_ptr<hashNodeType[]> buckets_;
  static constexpr int kChainChunk = 4096;
  hashNodeType** chainChunks_ = nullptr;
  int chainChunkCount_ = 0;
  int chainChunkCapacity_ = 0;
  int chainUsed_ = 0;  // nodes used in the last chunk
};

class DDS_Solver {
 public:
  DDS_Solver();
  ~DDS_Solver();
  DDS_Solver(const DDS_Solver&) = delete;
  DDS_Solver& operator=(const DDS_Solver&) = delete;

  // Memory check on the machine's physical memory, then the static tables. Returns
  // DDS_Status_Ok or DDS_Status_MemoryCheck; every later solve fails with the same status.
  [[nodiscard]] int InitTables();
  [[nodiscard]] int InitTables(uint64_t physicalMemoryBytes);
  static bool MemoryCheckPasses(uint64_t physicalMemoryBytes);

  // Tricks of the side on lead for the input; status as the enum above.
  [[nodiscard]] int SolveDeal(const DDS_DealInput& input, DDS_SolveResult& result);

  void SetOptions(const DDS_Options& options) { options_ = options; }
  // Polled during the search; when it reads true the solve ends with DDS_Status_Aborted.
  void SetAbortFlag(const std::atomic<bool>* abort) { abort_ = abort; }
  // Pool limits (tests shrink them to force the table to be emptied, or to fail).
  void SetPoolLimits(int chunkSize, int chunkLimit);
  // The same as a budget in bytes for the transposition table (at least one chunk).
  void SetMemoryBudget(uint64_t bytes);
  // Times the table was emptied because its pools were full (by every solve of this object).
  uint64_t ReclaimCount() const { return reclaimCount_; }
  // Nodes searched by the last solve (benchmark figure).
  uint64_t NodeCount() const { return nodeCount_; }
  // Nodes searched by every solve of this object.
  uint64_t TotalNodeCount() const { return totalNodeCount_; }

 private:
  struct relOrderType {
    int pattern[4];
    int mask[4];
  };

  void InitDeal(int leader, bool clearTable);
  void ResetSearch(positionType& position, int depth, int leader, bool clearTable);
  bool SearchNode(positionType& position, int target, int depth);
  template <int kPlayed>
  bool SearchNodeAt(positionType& position, int target, int depth);
  // Whether one hand of that side (1 maximizing, 0 minimizing) is sure to win `needed` tricks
  // with its trumps (trump named); if so, the trump ranks that count rests on.
  bool SureTrumpTricks(const positionType& position, int side, int needed, unsigned& keyRanks) const;
  // Both are given the node's hand and the cards already played to the trick. PlayCard returns
  // the trick's key ranks when the card ends it (four 16-bit suit masks in one word), else 0.
  uint64_t PlayCard(positionType& position, int depth, const cardMoveType& move, int hand,
                    int played);
  void UnplayCard(positionType& position, int depth, const cardMoveType& move, int hand,
                  int played);
  // The trick-end halves of PlayCard and UnplayCard (one play in four).
  // Returns the trick's key ranks (four 16-bit suit masks in one word).
  uint64_t EndTrick(positionType& position, int depth);
  void UndoEndTrick(positionType& position, int depth);
  bool Beats(const cardMoveType& card, const cardMoveType& winning) const;
  int ScoreLastTrick(positionType& position, uint16_t keyRanksOut[4]);
  // The next move of the node to try after `current` (moved on), false when none is left;
  // `keyWord` is the node's key ranks so far.
  bool AdvanceMove(int depth, int& current, uint64_t keyWord);
  bool FindDuplicateCard() const;
  void SetTopCards(positionType& position, int suit) const;
  void BuildRelativeOrder();

  // Quick tricks and sure tricks.
  int CountQuickTricks(positionType& position, int hand, int depth, int target, bool& decided);
  // The count for a named trump suit or for no trump (the latter drops every ruff test).
  template <bool kTrump>
  int CountQuickTricksIn(positionType& position, int hand, int depth, int target, bool& decided);
  bool MinSideSureTricks(positionType& position, int hand, int depth, int target);
  bool MaxSideSureTricks(positionType& position, int hand, int depth, int target);
  // Both: whether the tricks that side kSide (0 minimizing, 1 maximizing; not on lead) is
  // sure of decide the node, for it.
  template <int kSide>
  bool OtherSideSureTricks(positionType& position, int hand, int depth, int target);

  // Play without trumps (no trump named, or none left).
  // Tricks the hand takes on lead by cashing its own top cards (counted up to `needed`), with
  // the ranks that count rests on added to `keys`. With a led suit: in the middle of a trick
  // that the hand wins (the hands in `toPlay` still to play to it), that trick counted.
  // `skipSuit` is left out of the count.
  int CashableTricks(const positionType& position, int hand, int needed, uint64_t& keys,
                     int ledSuit = -1, unsigned toPlay = 0, int skipSuit = -1) const;
  // In the middle of a trick (asked after the lead only: after the second card it saves fewer
  // nodes than it costs): whether a side is sure to win the trick and then cash enough to
  // decide the node; `verdict` is then the node's value.
  bool NoTrumpTrickDecides(positionType& position, int hand, int depth, int target,
                           bool& verdict);

  // Moves.
  // Templated on the cards already played to the trick, as the search is. A hand following
  // suit with one group of cards, or with two (second and third seat, fourth below the
  // look-ahead), is served in line (GenerateMoves, dds_moves_inline.h); every other node by
  // the listing and weighing out of line (ListMoves).
  template <int kPlayed>
  int GenerateMoves(positionType& position, int depth);
  template <int kPlayed, bool kFollows>
  int ListMoves(positionType& position, int depth);
  int ServeTwoGroups(int depth, int suit, bool highFirst, int highRank, unsigned highSequence,
                     int lowRank, unsigned lowSequence);
  // Templated on the cards already played to the trick, so that each weighing loop holds the
  // code of one seat only.
  template <int kPlayed>
  void WeighMoves(const positionType& position, int depth, int count, bool follows);
  // What the leads of one suit share (see LeadWeights).
  struct LeadSuitWeights {
    int topRank;       // the suit's top card when the leader holds it, else 0
    int topWeight;     // that card's whole weight
    int sequenceRank;  // the second card when its sequence counts, else 0
    int sequenceAdd;   // that card's weight, less its rank
    int otherAdd;      // every other card's weight, less its rank
    int bestRank;      // the move found best before, in this suit, else 0
    int bestAdd;       // added to it (but for the top card, whose weight holds it)
  };
  LeadSuitWeights LeadWeights(const positionType& position, int depth, int suit) const;
  template <int kPlayed>
  int MoveWeight(const positionType& position, const cardMoveType& move, int depth,
                 uint16_t heldInLedSuit) const;
  void OrderFourthHandFollowing(const positionType& position, int depth, int count);
  // Third hand following suit: the weight of its card of rank `rank`; `sequence`: it has
  // equal cards below.
  int ThirdHandFollowWeight(const positionType& position, int depth, int rank,
                            bool sequence) const;
  // The same for second hand.
  int SecondHandFollowWeight(const positionType& position, int depth, int rank,
                             bool sequence) const;
  void SortMoves(int count, int depth);
  void SortRest(plyMovesType& ply);

  // Transposition table.
  uint64_t PositionKey(const positionType& position, int hand, int tricks) const;
  // The same for suit orders, their signature and max-side tricks given apart. With
  // `narrowest`, of the stored positions that decide, the one resting on the fewest cards.
  const nodeCardsType* FindStoredBounds(const int suitOrder[4], uint32_t signature,
                                        int maxSideTricks, const hashNodeType* entry, int target,
                                        int tricks, bool narrowest, bool& verdict) const;
  // Fourth hand: whether the stored positions that the `count` moves complete the trick into
  // decide the node: one move that wins for the hand to play, the only move, or every move
  // losing; then `key` and the node's `value` are set. Else the first losing move is put first.
  bool FourthHandLookAhead(positionType& position, int target, int depth, int count,
                           uint16_t key[4], bool& value);
  // `key` is PositionKey of the position with the hand on lead.
  void StoreBounds(positionType& position, int tricks, int target, int depth, bool verdict,
                   uint64_t key);
  nodeCardsType* StorePath(positionType& position, hashNodeType* entry, bool& isNew);
  void ReclaimTable();

  // Static tables.
  uint16_t bitMapRank_[16];
  std::unique_ptr<int[]> highestRank_;      // 8192
  std::unique_ptr<int[]> counttable_;       // 8192
  std::unique_ptr<uint16_t[]> topK_;        // 8192 x 14
  std::unique_ptr<relOrderType[]> relOrder_;  // 8192, per deal
  int initStatus_ = 0;

  int trickGuess_[4] = {7, 6, 7, 6};
  int rootDepth_ = 0;
  int trump_ = 4;
  int side_[4] = {};
  positionType rootPosition_;
  positionType position_;
  uint16_t deal_[4][4] = {};
  uint32_t cardOwner_[4] = {};  // per suit, two bits per rank: the hand dealt that card
  int cardCount_ = 0;
  plyMovesType moves_[50];
  cardMoveType bestMove_[50];
  uint16_t lowestWin_[50][4] = {};
  topCardType savedTop_[50][2][4];  // top and second cards before a trick ended at this depth
  uint64_t savedTrick_[50] = {};    // trickRanks of the trick that ended at this depth
  DDS_HashTable hashTable_;
  CTipMemoryPools<ttEntryType> entryPool_;
  CTipMemoryPools<uint64_t> signaturePool_;

  DDS_Options options_;
  const std::atomic<bool>* abort_ = nullptr;
  int failStatus_ = 0;
  // The node count at which the search next looks at failStatus_ and the abort flag; 0 once
  // the search has failed, so that every node stops at once.
  uint64_t checkAt_ = 0;
  void Fail(int status) {
    failStatus_ = status;
    checkAt_ = 0;
  }
  [[gnu::noinline, gnu::cold]] bool KeepSearching();
  int poolChunkSize_ = 100000;
  bool tableValid_ = false;       // the table holds bounds of tableDeal_ and trump_
  uint16_t tableDeal_[4][4] = {};
  uint64_t nodeCount_ = 0;
  uint64_t totalNodeCount_ = 0;
  uint64_t reclaimCount_ = 0;
  int lastLeader_ = -1;  // leader and result of the last solve kept in the table, or -1
  int lastTricks_ = 0;
};

// In the header: computed at every trick start, in the search's and the table's sources.
inline uint64_t DDS_Solver::PositionKey(const positionType& position, int hand, int tricks) const {
  // Lengths are below 16: hands 0|1 fill the low nibbles of the eight bytes, hands 2|3 the high
  // ones. Spade lengths follow from the others; their bytes carry the hand and the tricks.
  uint64_t low, high;
  std::memcpy(&low, &position.suitLength[0][0], sizeof(low));
  std::memcpy(&high, &position.suitLength[2][0], sizeof(high));
  const uint64_t lengths = (low | (high << 4)) & 0x00FFFFFF00FFFFFFull;
  return lengths | (static_cast<uint64_t>(hand) << 24) | (static_cast<uint64_t>(tricks) << 56);
}

// The 20-character double-dummy result of a deal text (52 card codes '0' + 13 * suit + rank - 2,
// hands North, East, South, West): for declarers N, E, S, W and strains C, D, H, S, NT, "-" for
// six tricks or fewer, else the level that makes. Returns a status; `result` is set only on
// DDS_Status_Ok. One solver object serves all twenty solves.
[[nodiscard]] int DDS_SolveDealText(const std::string& dealText, std::string& result,
                      const std::atomic<bool>* abort = nullptr,
                      const DDS_Options& options = DDS_Options());

// The same with a solver the caller keeps (its tables are built on first use).
[[nodiscard]] int DDS_SolveDealText(DDS_Solver& solver, const std::string& dealText, std::string& result);
// The twenty solves of one deal given as masks (hand, suit, bit rank).
[[nodiscard]] int DDS_SolveTable(DDS_Solver& solver, const uint16_t cards[4][4], std::string& result);

// Splits a deal text into the 16 masks; DDS_Status_BadDealText unless it holds the 52 cards once.
[[nodiscard]] int DDS_DealTextToCards(const std::string& dealText, uint16_t cards[4][4]);
