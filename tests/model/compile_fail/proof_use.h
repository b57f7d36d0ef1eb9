#pragma once
// What the sources here share: a node of a tree and a change that takes the proof of its
// match's lock, as every change of the match tree does.
#include <string>

#include "model/tree_node.h"

struct ProofNode : CellBaseNode_withFatherNode {
  void Set_Name(const MatchLock& held, const std::string& name) {
    MATCH_CHECK(held, *this);
    text = name;
  }
  std::string text;
};
