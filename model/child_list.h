#pragma once
// The list of child records that every inner node of the match tree keeps under "_o": the
// root's fields, a field's sections, a section's sessions and a session's tables; and the
// bounds on every list of a match file.
#include <json/json.h>

#include <memory>
#include <string>
#include <utility>

#include "core/json_record.h"
#include "model/tree_node.h"

inline constexpr const char* kChildListKey = "_o";

// Lists of a match file longer than any tournament could hold. A file that has one is refused
// whole before that list is read, so a damaged or hostile file cannot make the open take
// minutes and gigabytes. Each bound is far above the largest real event: the match window
// makes at most 15 fields; big championships run a few dozen sections, some twenty rounds
// (a round code holds up to 10 sessions), under a thousand tables in a session, a knockout
// match of some 130 boards and a couple of thousand entries in a section.
inline constexpr Json::ArrayIndex kMatchMax_Fields = 1000;             // in a match
inline constexpr Json::ArrayIndex kMatchMax_Sections = 1000;           // in a field
inline constexpr Json::ArrayIndex kMatchMax_Sessions = 10000;          // in a section
inline constexpr Json::ArrayIndex kMatchMax_Tables = 10000;            // in a session
inline constexpr Json::ArrayIndex kMatchMax_ResultsPerRoom = 1000;     // at a table
inline constexpr Json::ArrayIndex kMatchMax_Entries = 10000;           // in a section

inline constexpr const char* kText_MatchListTooLong =
    "文件中的列表超出了任何比赛的规模(组别、分组、场次、桌数、每桌成绩或参赛队数),文件可能已损坏,无法读取.||"
    "A list in the file is longer than any tournament has (fields, sections, sessions, tables, "
    "results at a table or entries); the file may be damaged and cannot be read.(cn:文件中的列表超出了任何比赛的规模,无法读取)||<其它>";

// True when the record's member `key` is an array of more than `limit` records.
inline bool ChildList_IsBeyond(const Json::Value& record, const char* key, Json::ArrayIndex limit) {
  const Json::Value* list = record.isObject() ? record.find(key, key + std::char_traits<char>::length(key)) : nullptr;
  return list && list->isArray() && list->size() > limit;
}

template <class Node>
Node& ChildList_Node(const std::unique_ptr<Node>& child) {
  return *child;
}
template <class Key, class Node>
Node& ChildList_Node(const std::pair<const Key, std::unique_ptr<Node>>& entry) {
  return *entry.second;
}

// Deletes every child in the container's order, each while the container still holds the
// rest, then empties it; also the destructors' way, which no proof reaches.
template <class Node>
void ChildList_Reset(std::unique_ptr<Node>& child) {
  child.reset();
}
template <class Key, class Node>
void ChildList_Reset(std::pair<const Key, std::unique_ptr<Node>>& entry) {
  entry.second.reset();
}
template <class Children>
void ChildList_Drop(Children& children) {
  for (auto& child : children) ChildList_Reset(child);
  children.clear();
}

// One record per child, in the container's order; no member when there is no child.
template <class Children>
void ChildList_Write(const MatchLock& held, Json::Value& record, const Children& children) {
  Json::Value list(Json::arrayValue);
  for (const auto& child : children) {
    Json::Value one;
    (void)ChildList_Node(child).JsonIO(held, one, true);  // writing refuses nothing
    list.append(std::move(one));
  }
  if (!list.empty()) Json_SetMember(record, kChildListKey, std::move(list));
}

// Makes a Child for each record, reads it and hands it to `file`. Gives the first refusal a
// child's reading returned, empty when none; a member that is not an array reads as no child,
// one of more than `limit` records is refused before any child is made. The list is taken out
// of the record and each child's record freed once read, so opening copies nothing and the
// parsed file and the tree never both hold the whole match.
template <class Child, class File>
std::string ChildList_Read(const MatchLock& held, Json::Value& record, Json::ArrayIndex limit, File file) {
  std::string refusal;
  Json::Value list = Json_TakeMember(record, kChildListKey);
  if (!list.isArray()) return refusal;
  if (list.size() > limit) return kText_MatchListTooLong;
  for (Json::Value& one : list) {
    auto child = std::make_unique<Child>();
    Json::Value taken = std::move(one);
    const std::string message = child->JsonIO(held, taken, false);
    if (refusal.empty()) refusal = message;
    file(std::move(child));
  }
  return refusal;
}
