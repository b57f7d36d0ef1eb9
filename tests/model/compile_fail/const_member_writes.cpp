// Must not build: a const member of a node (here of a subclass written anywhere) changing the
// node: no data of a node is mutable, so a const member can reach only its const readers.
#include "model/board_result.h"

struct PeekingResult : HistoryOne_newkk {
  void Poke(const MatchLock& held) const { Set_BoardNum(held, 3); }
};
