#pragma once
// The common base of every node of the match tree: a way up to the parent and the kind tests
// that the ancestor searches use, and the check that a caller changing the match holds that
// match's own mutex.

class MatchLock;
class OwnerMutex;
class TableOne_kk;
class SessionOne_kk;
class GroupOne_kk;
class FieldOne_kk;

class CellBaseNode_withFatherNode {
 public:
  CellBaseNode_withFatherNode() = default;
  CellBaseNode_withFatherNode(const CellBaseNode_withFatherNode&) = delete;
  CellBaseNode_withFatherNode& operator=(const CellBaseNode_withFatherNode&) = delete;
  virtual ~CellBaseNode_withFatherNode() = default;

  virtual bool Is_Table() const { return false; }
  virtual bool Is_Session() const { return false; }
  virtual bool Is_Group() const { return false; }
  virtual bool Is_Field() const { return false; }
  virtual bool Is_Root() const { return false; }

  // Not owning; null for the root and for a node not yet filed.
  CellBaseNode_withFatherNode* Father() const { return father_; }
  // Links this node to the father, or takes it out of the tree for null; the filing operations
  // of the father, which check the father's match, call it.
  void SetFather(const MatchLock& held, CellBaseNode_withFatherNode* father);

  // The root's own mutex (the match mutex); null for every other node.
  virtual OwnerMutex* OwnMutex() const { return nullptr; }
  // The top of the chain of fathers: the match root for a filed node, the node itself or a
  // not-yet-filed branch otherwise.
  const CellBaseNode_withFatherNode& Top() const;

  // The nearest node of the kind among this node and its ancestors, or null.
  TableOne_kk* Find_Table() const;
  SessionOne_kk* Find_Session() const;
  GroupOne_kk* Find_Group() const;
  FieldOne_kk* Find_Field() const;

 private:
  CellBaseNode_withFatherNode* father_ = nullptr;
};

// True when the calling thread holds the mutex of the match the node is filed in, or when the
// node is filed in no match yet (a branch being built that no other thread can reach).
bool Match_HeldByThisThread(const CellBaseNode_withFatherNode& node);
// The check at the top of every shared operation that changes (or reads for a change) the
// match: a caller that does not hold that match's own mutex is reported through the match
// mutex's violation handler, naming the operation (the tests fail, the program logs it and
// tells the director). Holding another match's mutex does not count.
void Match_CheckHeld(const CellBaseNode_withFatherNode& node, const char* operation);
#define MATCH_CHECK_HELD(node) Match_CheckHeld((node), __func__)

// The proof that the caller may change a match, taken by every operation that changes a node
// of the match tree, so a change written without it does not compile. Two ways make one:
// - locking the mutex of the match a node is filed in, for the scope of the object: what the
//   program's threads, a fixture or a test hold around a change of a shared match (a branch
//   filed in no match yet has no mutex, and nothing is locked for it). Locking again on the same
//   thread is reported as a re-lock: a helper that needs the proof takes its caller's instead.
// - `ForUnshared`, for a match being built before any thread has locked it (the file reader, a
//   new match, a fixture): it locks nothing and is refused once the match has been locked.
// `Check` reports, through the match mutex's violation handler, a change of a node the proof
// does not cover: a node of another match, a match the proof's thread no longer holds, or a
// shared match changed with a builder's proof. A branch filed in no match is covered by any.
// The change so reported is not made (`MATCH_CHECK` returns from the operation), so a broken
// rule costs the change and the director hears of it, and the match stays as it was.
class MatchLock {
 public:
  explicit MatchLock(const CellBaseNode_withFatherNode& node);
  ~MatchLock();
  MatchLock(const MatchLock&) = delete;
  MatchLock& operator=(const MatchLock&) = delete;

  // The builder's proof for a match no thread has locked yet; reported (and covering nothing
  // shared) when the match has been locked.
  [[nodiscard]] static MatchLock ForUnshared(const CellBaseNode_withFatherNode& root);

  bool Covers(const CellBaseNode_withFatherNode& node) const;
  // False, once reported, when the proof does not cover the node.
  [[nodiscard]] bool Check(const CellBaseNode_withFatherNode& node, const char* operation) const;

 private:
  MatchLock(OwnerMutex* mutex, bool locked) : mutex_(mutex), locked_(locked) {}
  OwnerMutex* mutex_;
  bool locked_;
};
// The first statement of every operation that changes a node: an uncovered change is reported
// and the operation returns without it (with `refused` where it returns a value).
#define MATCH_CHECK(held, node)                        \
  do {                                                 \
    if (!(held).Check((node), __func__)) return;       \
  } while (0)
inline constexpr const char* kText_MatchChangeRefused =
    "拒绝: 修改比赛的调用方并未持有该比赛的锁, 未作修改||refused: the match was not changed, as the caller does not "
    "hold its lock||<其它>";
#define MATCH_CHECK_OR(held, node, refused)            \
  do {                                                 \
    if (!(held).Check((node), __func__)) return (refused); \
  } while (0)
