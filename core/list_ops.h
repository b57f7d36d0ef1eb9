#pragma once
// Small list and key-set operations that windows of several subsystems share.
#include <map>
#include <string>
#include <vector>

#include "core/score_hundredths.h"

// Colour kind of a score cell: 3 when the text holds "#" or "*" (a marked score), else 1.
int ScoreText_ColourKind(const std::string& text);

// True as soon as one element of the list, in list order, is in the ordered collection (a
// set, or the keys of an ordered map); false for an empty list.
template <class IntCollection>
bool IntList_AnyInSet(const IntCollection& collection, const std::vector<int>& list) {
  for (int v : list)
    if (collection.find(v) != collection.end()) return true;
  return false;
}

// The keys of an ordered map with int keys, ascending.
template <class IntKeyMap>
std::vector<int> IntMap_Keys(const IntKeyMap& map) {
  std::vector<int> keys;
  keys.reserve(map.size());
  for (const auto& entry : map) keys.push_back(entry.first);
  return keys;
}

