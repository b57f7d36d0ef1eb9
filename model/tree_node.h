#pragma once
// The common base of every node of the match tree: a way up to the parent and the kind tests
// that the ancestor searches use, and the check that a caller changing the match holds that
// match's own mutex.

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
  void SetFather(CellBaseNode_withFatherNode* father) { father_ = father; }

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

// Holds the mutex of the match a node is filed in for a scope: what a fixture, a test or a
// one-off step that changes a match holds, as the program's threads do (a branch filed in no
// match yet has no mutex, and nothing is locked for it). Locking it again on the same thread is
// reported as a re-lock.
class MatchLock {
 public:
  explicit MatchLock(const CellBaseNode_withFatherNode& node);
  ~MatchLock();
  MatchLock(const MatchLock&) = delete;
  MatchLock& operator=(const MatchLock&) = delete;

 private:
  OwnerMutex* mutex_;
};
