// Must not build: a result in a page's words ("南 4S -1") in the results a pad checks.
#include <vector>

#include "model/board_result.h"
#include "model/table_pad_state.h"

void Results(const HistoryOne_newkk& result, std::vector<BoardHistoryList_toPad::BoardHistory_one>& list) {
  BoardHistoryList_toPad::AddOne(list, 1, result.Result_Text(For::Page, 1, 0), 420);
}
