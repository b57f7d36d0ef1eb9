#pragma once
// Small set-up and read-back steps shared by the model tests.
#include <json/json.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "core/json_record.h"
#include "core/owner_mutex.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"

// The proof handed to changes of a node filed in no match (a field, section, table or result
// built on its own): any proof covers such a node, and this one covers nothing else.
inline const MatchLock& LooseNodeProof() {
  static const CellBaseNode_withFatherNode loose;
  static const MatchLock proof = MatchLock::ForUnshared(loose);
  return proof;
}

// Runs a fixture's change of the node's match with the builder's proof before any thread locked
// it, else under a lock of its own (a caller that holds the lock passes its proof instead).
template <class Change>
auto WithFixtureProof(const CellBaseNode_withFatherNode& node, Change change) {
  const CellBaseNode_withFatherNode& top = node.Top();
  const OwnerMutex* mutex = top.OwnMutex();
  if (mutex == nullptr || !mutex->EverLocked()) return change(MatchLock::ForUnshared(top));
  const MatchLock held(top);
  return change(held);
}

// The record an item writes; a node of the match writes it under its match's lock, taken here
// (a caller that holds it passes its proof instead).
template <class Item>
Json::Value WrittenRecord(Item& item) {
  Json::Value v;
  if constexpr (std::is_base_of_v<CellBaseNode_withFatherNode, Item>) {
    const MatchLock held(item);
    (void)item.JsonIO(held, v, true);  // writing refuses nothing
  } else {
    (void)item.JsonIO(v, true);  // writing refuses nothing (and some items return nothing)
  }
  return v;
}

// That record as its text.
template <class Item>
std::string WrittenText(Item& item) {
  return Json_ToText(WrittenRecord(item));
}

// The record a node of the match writes under the caller's proof, and its text.
template <class Node>
Json::Value WrittenRecord(const MatchLock& held, Node& node) {
  Json::Value v;
  (void)node.JsonIO(held, v, true);  // writing refuses nothing
  return v;
}
template <class Node>
std::string WrittenText(const MatchLock& held, Node& node) {
  return Json_ToText(WrittenRecord(held, node));
}

// Files a new empty session with the number in the section.
inline SessionOne_kk* FileNewSession(const MatchLock& held, GroupOne_kk& group, const RSnum_kk& number) {
  auto session = std::make_unique<SessionOne_kk>();
  session->Set_RSnum(held, number);  // filed in no match yet: any proof covers it
  return group.FileSession(held, std::move(session));
}

// A part of a node changed as the program changes it: a copy, changed by `change`, then given
// back through the node's setter under the proof (a node hands out no writable part).
template <class Node, class Change>
void ChangeDealGroups(const MatchLock& held, Node& node, Change change) {
  DealGroupMap groups = node.DealGroups();
  change(groups);
  node.Set_DealGroups(held, std::move(groups));
}
template <class Node, class Change>
void ChangeRoundTimes(const MatchLock& held, Node& node, Change change) {
  RoundStartEnd_list times = node.RoundTimes();
  change(times);
  node.Set_RoundTimes(held, std::move(times));
}
template <class Change>
void ChangeRecorderMap(const MatchLock& held, GroupOne_kk& group, Change change) {
  RecorderNumberMap map = group.RecorderMap();
  change(map);
  group.Set_RecorderMap(held, std::move(map));
}
template <class Change>
void ChangeAuction(const MatchLock& held, HistoryOne_newkk& result, Change change) {
  Auction_vx auction = result.Auction();
  change(auction);
  result.Set_Auction(held, std::move(auction));
}
template <class Change>
void ChangePlay(const MatchLock& held, HistoryOne_newkk& result, Change change) {
  PlayList_vx play = result.Play();
  change(play);
  result.Set_Play(held, std::move(play));
}
template <class Change>
void ChangePadState(const MatchLock& held, TableOne_kk& table, int room, Change change) {
  Pad4_TableBase_Realtime state = table.PadState(room);
  change(state);
  table.Set_PadState(held, room, state);
}
template <class Change>
void ChangeMiddleData(const MatchLock& held, TableOne_kk& table, Change change) {
  IMP_calc_MiddleData middle = table.MiddleData();
  change(middle);
  table.Set_MiddleData(held, middle);
}
