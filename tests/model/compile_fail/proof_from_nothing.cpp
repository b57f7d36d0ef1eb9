// Must not build: a proof made without locking anything.
#include "proof_use.h"

void Change(ProofNode& node) {
  const MatchLock held;
  node.Set_Name(held, "王芳");
}
