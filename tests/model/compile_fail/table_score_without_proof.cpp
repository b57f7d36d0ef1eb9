// Must not build: a computed score of a table written without the proof.
#include "model/table.h"

void Change(TableOne_kk& table) { table.Set_ScoreA(1800); }
