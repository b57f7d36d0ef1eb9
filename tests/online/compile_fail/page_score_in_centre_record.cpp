// Must not build: the page's "-" of a side that counts for neither side sent to the centre.
#include "model/board_result.h"
#include "online/play_data.h"

void Row(const HistoryOne_newkk& result, PlayData_Online::PlayData_oneHistory& row) {
  row.score_ns = result.Score_Text(For::Page, true);
}
