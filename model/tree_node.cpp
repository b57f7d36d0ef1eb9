/*
 * Walks the chain of fathers, either to the nearest node of a kind or to the very top, and rests
 * the match's locking rule on that top. A caller first makes a MatchLock, then hands it to the
 * operations that change nodes, and these ask its Check before they touch anything. The mutex is
 * looked up from the node's top at every check, so the answer follows a branch as soon as it is
 * filed or taken out. A top without a mutex counts as a branch still being built and passes.
 */
#include "model/tree_node.h"

#include "core/owner_mutex.h"

#include <string>

#include "core/text_bilingual.h"
#include "model/field.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"

namespace {

constexpr const char* kText_ChangeWithoutMutex =
    "拒绝: %1 修改了比赛, 但调用线程并未持有该比赛的互斥锁||refused: %1 changes the match without the calling "
    "thread holding that match's mutex||<其它>";
constexpr const char* kText_BuilderOnShared =
    "拒绝: 比赛的互斥锁已被线程锁定过, 却仍当作无其它线程持有的比赛来修改||refused: the match was changed as one no other "
    "thread holds, yet a thread has already locked its mutex||<其它>";

template <class Test>
CellBaseNode_withFatherNode* FindUp(const CellBaseNode_withFatherNode* node, Test is_kind) {
  // The search starts at the node itself, so a table asked for its table gives itself. The cast
  // lets a const search hand out a node that can be changed.
  auto* at = const_cast<CellBaseNode_withFatherNode*>(node);
  while (at && !is_kind(*at)) at = at->Father();
  return at;
}

}  // namespace

// The node base of a table is not its first base, so the found base is converted back
// to the object that contains it.
TableOne_kk* CellBaseNode_withFatherNode::Find_Table() const {
  auto* n = FindUp(this, [](const CellBaseNode_withFatherNode& x) { return x.Is_Table(); });
  return n ? static_cast<TableOne_kk*>(n) : nullptr;
}

SessionOne_kk* CellBaseNode_withFatherNode::Find_Session() const {
  auto* n = FindUp(this, [](const CellBaseNode_withFatherNode& x) { return x.Is_Session(); });
  return n ? static_cast<SessionOne_kk*>(n) : nullptr;
}

GroupOne_kk* CellBaseNode_withFatherNode::Find_Group() const {
  auto* n = FindUp(this, [](const CellBaseNode_withFatherNode& x) { return x.Is_Group(); });
  return n ? static_cast<GroupOne_kk*>(n) : nullptr;
}

FieldOne_kk* CellBaseNode_withFatherNode::Find_Field() const {
  auto* n = FindUp(this, [](const CellBaseNode_withFatherNode& x) { return x.Is_Field(); });
  return n ? static_cast<FieldOne_kk*>(n) : nullptr;
}

void CellBaseNode_withFatherNode::SetFather(const MatchLock& held, CellBaseNode_withFatherNode* father) {
  // This looks at the node's top before the link changes. A node not yet filed passes with any
  // proof, so the new father's match is not checked here.
  MATCH_CHECK(held, *this);
  father_ = father;
}

const CellBaseNode_withFatherNode& CellBaseNode_withFatherNode::Top() const {
  const CellBaseNode_withFatherNode* at = this;
  while (at->Father() != nullptr) at = at->Father();
  return *at;
}

bool Match_HeldByThisThread(const CellBaseNode_withFatherNode& node) {
  const OwnerMutex* mutex = node.Top().OwnMutex();
  return mutex == nullptr || mutex->HeldByThisThread();
}

void Match_CheckHeld(const CellBaseNode_withFatherNode& node, const char* operation) {
  if (Match_HeldByThisThread(node)) return;
  OwnerMutex_Report(Text_FillBoth(kText_ChangeWithoutMutex, {operation}));
}

MatchLock::MatchLock(const CellBaseNode_withFatherNode& node)
    : mutex_(node.Top().OwnMutex()), locked_(mutex_ != nullptr) {
  if (locked_) mutex_->lock();
}

MatchLock::~MatchLock() {
  // The mutex found at construction is the one unlocked, even if the node has since moved to
  // another tree.
  if (locked_) mutex_->unlock();
}

MatchLock MatchLock::ForUnshared(const CellBaseNode_withFatherNode& root) {
  OwnerMutex* mutex = root.Top().OwnMutex();
  // A proof is still handed back after the report; Covers then refuses it for this match.
  if (mutex != nullptr && mutex->EverLocked()) OwnerMutex_Report(kText_BuilderOnShared);
  return MatchLock(mutex, false);
}

bool MatchLock::Covers(const CellBaseNode_withFatherNode& node) const {
  const CellBaseNode_withFatherNode& top = node.Top();
  const OwnerMutex* mutex = top.OwnMutex();
  if (mutex == nullptr) return true;
  // Mutexes are compared, not nodes, so one proof serves a whole tree. A proof made from an
  // unfiled branch holds null and stops here for any node of a match.
  if (mutex != mutex_) return false;
  // A builder's proof made in good time lapses as soon as a thread locks the mutex.
  return locked_ ? mutex->HeldByThisThread() : !mutex->EverLocked();
}

bool MatchLock::Check(const CellBaseNode_withFatherNode& node, const char* operation) const {
  if (Covers(node)) return true;
  OwnerMutex_Report(Text_FillBoth(kText_ChangeWithoutMutex, {operation}));
  return false;
}
