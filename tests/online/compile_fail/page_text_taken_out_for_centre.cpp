// Must not build: a page's wording taken out with Text() and put in the centre's record.
#include "model/board_result.h"
#include "online/play_data.h"

void Row(const HistoryOne_newkk& result, PlayData_Online::PlayData_oneHistory& row) {
  row.score_ns = result.Score_Text(For::Page, true).Text();
}
