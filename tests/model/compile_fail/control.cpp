// Builds: the proof made by locking the node's match, and a builder's proof, each passed on.
#include "model/section.h"
#include "model/session.h"
#include "model/signup_one.h"
#include "proof_use.h"

void Change(ProofNode& node) {
  const MatchLock held(node);
  node.Set_Name(held, "王芳");
  const MatchLock built = MatchLock::ForUnshared(node);
  node.Set_Name(built, "Ann");
}

void ChangeEntry(SignupOne_kk& entry) {
  const MatchLock held(entry);
  entry.Set_Name(held, "王芳");
}

void ChangeSection(GroupOne_kk& section) {
  const MatchLock held(section);
  section.Set_MovementText(held, "1:2;3:4");
}

void ChangeSession(SessionOne_kk& session) {
  const MatchLock held(session);
  session.Set_StartTime(held, 0);
}
