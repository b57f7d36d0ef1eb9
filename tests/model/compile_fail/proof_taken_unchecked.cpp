// Must not build: a change that takes the proof and never checks it (the build refuses an
// unused parameter, as it refuses every warning).
#include <string>

#include "model/tree_node.h"

struct UncheckedNode : CellBaseNode_withFatherNode {
  void Set_Name(const MatchLock& held, const std::string& name) { text = name; }
  std::string text;
};

void Change(UncheckedNode& node) {
  const MatchLock held(node);
  node.Set_Name(held, "王芳");
}
