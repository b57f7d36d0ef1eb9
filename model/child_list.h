#pragma once
// The list of child records that every inner node of the match tree keeps under "_o": the
// root's fields, a field's sections, a section's sessions and a session's tables.
#include <json/json.h>

#include <memory>
#include <string>
#include <utility>

#include "core/json_record.h"

inline constexpr const char* kChildListKey = "_o";

template <class Node>
Node& ChildList_Node(const std::unique_ptr<Node>& child) {
  return *child;
}
template <class Key, class Node>
Node& ChildList_Node(const std::pair<const Key, std::unique_ptr<Node>>& entry) {
  return *entry.second;
}

// One record per child, in the container's order; no member when there is no child.
template <class Children>
void ChildList_Write(Json::Value& record, const Children& children) {
  Json::Value list(Json::arrayValue);
  for (const auto& child : children) {
    Json::Value one;
    (void)ChildList_Node(child).JsonIO(one, true);  // writing refuses nothing
    list.append(one);
  }
  if (!list.empty()) Json_SetMember(record, kChildListKey, list);
}

// Makes a Child for each record, reads it and hands it to `file`. Gives the first refusal a
// child's reading returned, empty when none; a member that is not an array reads as no child.
template <class Child, class File>
std::string ChildList_Read(const Json::Value& record, File file) {
  std::string refusal;
  const Json::Value list = Json_GetMember(record, kChildListKey);
  if (!list.isArray()) return refusal;
  for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
    auto child = std::make_unique<Child>();
    Json::Value one = list[i];
    const std::string message = child->JsonIO(one, false);
    if (refusal.empty()) refusal = message;
    file(std::move(child));
  }
  return refusal;
}
