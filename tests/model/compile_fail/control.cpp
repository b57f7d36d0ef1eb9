// Builds: the proof made by locking the node's match, and a builder's proof, each passed on.
#include "model/board_result.h"
#include "model/signup_one.h"
#include "model/table.h"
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

bool ChangeResult(HistoryOne_newkk& result) {
  const MatchLock held(result);
  return result.Set_Result(held, Call_FirstBid, 0, Seat_North, 0);
}

void ChangeTable(TableOne_kk& table) {
  const MatchLock held(table);
  table.Set_PlayerName(held, Seat_North, "王芳");
}
