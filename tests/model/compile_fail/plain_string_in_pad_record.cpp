// Must not build: a plain string put in a pad's record without the named step.
#include <string>

#include "model/table_pad_state.h"

void Result(BoardHistoryList_toPad::BoardHistory_one& one, const std::string& text) { one.result_text = text; }
