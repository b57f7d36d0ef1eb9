// Must not build: a proof made from a bare mutex instead of the node's own match.
#include "core/owner_mutex.h"
#include "proof_use.h"

void Change(ProofNode& node, OwnerMutex& mutex) {
  const MatchLock held(mutex);
  node.Set_Name(held, "王芳");
}
