// Builds: the proof made by locking the node's match, and a builder's proof, each passed on.
#include <memory>
#include <utility>

#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_one.h"
#include "model/table.h"
#include "proof_use.h"

void Change(ProofNode& node) {
  const MatchLock held(node);
  node.Set_Name(held, "王芳");
  // ForUnshared gives the same type as locking does, so the setter accepts either proof.
  const MatchLock built = MatchLock::ForUnshared(node);
  node.Set_Name(built, "Ann");
}

void ChangeEntry(SignupOne_kk& entry) {
  const MatchLock held(entry);
  entry.Set_Name(held, "王芳");
}

// Each node gets a proof of its own, since nothing in the signature says that the three belong to
// one match.
void ChangeComputed(HistoryOne_newkk& result, TableOne_kk& table, SignupOne_kk& entry) {
  const MatchLock held(result);
  result.Set_DupScore(held, 420);
  const MatchLock held_table(table);
  table.Set_ScoreA(held_table, 1800);
  const MatchLock held_entry(entry);
  entry.Set_Total(held_entry, 1500);
}

bool ChangeResult(HistoryOne_newkk& result) {
  const MatchLock held(result);
  // The setter returns false and stores nothing when a value is out of range, so its answer is
  // passed on to the caller.
  return result.Set_Result(held, Call_FirstBid, 0, Seat_North, 0);
}

void ChangeTable(TableOne_kk& table) {
  const MatchLock held(table);
  table.Set_PlayerName(held, Seat_North, "王芳");
}

void ChangeSection(GroupOne_kk& section) {
  const MatchLock held(section);
  section.Set_MovementText(held, "1:2;3:4");
}

void ChangeSession(SessionOne_kk& session) {
  const MatchLock held(session);
  session.Set_StartTime(held, 0);
}

void ChangeField(FieldOne_kk& field) {
  const MatchLock held(field);
  field.Set_FieldName(held, "Open Pairs");
}

// The compiler only asks that a proof is passed. One made from node is accepted for the table,
// session and section too; whether it covers their match is checked when the call runs.
void FileChildren(CellBaseNode_withFatherNode& node, TableOne_kk& table, SessionOne_kk& session, GroupOne_kk& section) {
  const MatchLock held(node);
  node.SetFather(held, nullptr);
  table.FileHistory(held, std::make_unique<HistoryOne_newkk>(1), 0);
  session.AddTable(held, 1, 1, 2, 0, 0, "1~2", 11);
  section.FileSession(held, std::make_unique<SessionOne_kk>());
  // Deals are changed in a local map, which needs no proof, and take effect only when
  // Set_DealGroups files them. The map is moved from there and must not be used afterwards.
  DealGroupMap deals = section.DealGroups();
  deals[0].Add(1, "", "");
  section.Set_DealGroups(held, std::move(deals));
}

void ChangeRoot(MatchFile_kk& match) {
  const MatchLock held(match);
  match.Set_MatchName(held, "Spring Cup");
}

// Settings and play follow the same pattern: take a copy, edit it without a proof, then store it
// with one. Leaving out the last step would lose the edit without any error.
void ChangeParts(FieldList_kk& match, HistoryOne_newkk& result) {
  const MatchLock held(match);
  BridgeScoreSetting_kk settings = match.Settings();
  settings.Set_SwissWithPenalty(true);
  match.Set_Settings(held, settings);
  PlayList_vx play = result.Play();
  PlayList_AddCard(play, 'Q');
  result.Set_Play(held, std::move(play));
}
