// Must not build: a board result changed without the proof.
#include "model/board_result.h"

bool Change(HistoryOne_newkk& result) { return result.Set_Result(Call_FirstBid, 0, Seat_North, 0); }
