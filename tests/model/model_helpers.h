#pragma once
// Small set-up and read-back steps shared by the model tests.
#include <json/json.h>

#include <memory>
#include <string>

#include "core/json_record.h"
#include "model/section.h"
#include "model/session.h"

// The record an item writes.
template <class Item>
Json::Value WrittenRecord(Item& item) {
  Json::Value v;
  (void)item.JsonIO(v, true);  // writing refuses nothing (and some items return nothing)
  return v;
}

// That record as its text.
template <class Item>
std::string WrittenText(Item& item) {
  return Json_ToText(WrittenRecord(item));
}

// The proof for nodes filed in no match (a table or a result on its own, a branch being built
// without a root): any proof covers them, and making one locks nothing.
inline const MatchLock& Unfiled() {
  static const CellBaseNode_withFatherNode loose;
  static const MatchLock held(loose);
  return held;
}

// Files a new empty session with the number in the section.
inline SessionOne_kk* FileNewSession(GroupOne_kk& group, const RSnum_kk& number) {
  auto session = std::make_unique<SessionOne_kk>();
  session->Set_RSnum(MatchLock::ForUnshared(*session), number);  // filed in no match yet
  return group.FileSession(std::move(session));
}
