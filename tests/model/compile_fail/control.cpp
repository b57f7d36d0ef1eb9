// Builds: the proof made by locking the node's match, and a builder's proof, each passed on.
#include "model/field.h"
#include "model/match_root.h"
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

void ChangeField(FieldOne_kk& field) {
  const MatchLock held(field);
  field.Set_FieldName(held, "Open Pairs");
}

void ChangeRoot(MatchFile_kk& match) {
  const MatchLock held(match);
  match.Set_MatchName(held, "Spring Cup");
}
