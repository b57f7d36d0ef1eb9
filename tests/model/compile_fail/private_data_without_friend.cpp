// Must not build: a function that is no member writing a node's data directly, as a friend of
// the node could (no node has a friend).
#include "model/board_result.h"

void Poke(HistoryOne_newkk& result) { result.play_.clear(); }
