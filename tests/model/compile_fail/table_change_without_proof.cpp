// Must not build: a table's line-up changed without the proof.
#include "model/table.h"

void Change(TableOne_kk& table) { table.Set_PlayerName(Seat_North, "王芳"); }
