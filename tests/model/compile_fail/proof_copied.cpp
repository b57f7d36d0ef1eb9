// Must not build: a proof copied to outlive the lock it stands for.
#include "proof_use.h"

void Change(ProofNode& node) {
  const MatchLock held(node);
  const MatchLock kept(held);
  node.Set_Name(kept, "王芳");
}
