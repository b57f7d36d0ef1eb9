#pragma once
// Small set-up and read-back steps shared by the model tests.
#include <json/json.h>

#include <memory>
#include <string>
#include <type_traits>

#include "core/json_record.h"
#include "core/owner_mutex.h"
#include "model/section.h"
#include "model/session.h"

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
