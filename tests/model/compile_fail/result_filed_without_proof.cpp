// Must not build: a board result filed in a table without the proof.
#include <memory>

#include "model/board_result.h"
#include "model/table.h"

void Change(TableOne_kk& table) { table.FileHistory(std::make_unique<HistoryOne_newkk>(1), 0); }
