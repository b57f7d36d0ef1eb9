// Must not build: a page's result, taken out inside a lambda, in the results a pad checks.
#include <vector>

#include "model/board_result.h"
#include "model/table_pad_state.h"

void Results(const HistoryOne_newkk& result, std::vector<BoardHistoryList_toPad::BoardHistory_one>& list) {
  auto text = [&] { return result.Result_Text(For::Page, 1, 0).Text(); };
  BoardHistoryList_toPad::AddOne(list, 1, text(), 420);
}
