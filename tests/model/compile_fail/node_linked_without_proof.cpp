// Must not build: a node taken out of its match without the proof.
#include "model/tree_node.h"

void Change(CellBaseNode_withFatherNode& node) { node.SetFather(nullptr); }
