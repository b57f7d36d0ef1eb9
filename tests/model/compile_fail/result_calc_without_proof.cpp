// Must not build: a computed value of a board result written without the proof.
#include "model/board_result.h"

void Change(HistoryOne_newkk& result) { result.Set_DupScore(420); }
