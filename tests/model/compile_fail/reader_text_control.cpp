// Builds: each form asked for its reader; a peer's form goes into the pad's records as the text
// they take, a page's is taken out where the page shows it.
#include <string>
#include <vector>

#include "core/bridge_codes.h"
#include "model/board_result.h"
#include "model/signup_one.h"
#include "model/table_pad_state.h"

void PadRecords(const SignupOne_kk& entry, const HistoryOne_newkk& result, BoardNumList_toPad& seats,
                std::vector<BoardHistoryList_toPad::BoardHistory_one>& results) {
  seats.Set_NorthText(entry.NumberedName(For::Peer, 71, false).Text());
  BoardHistoryList_toPad::AddOne(results, 1, result.Result_Text(For::Peer, 1, 0).Text(), 420);
}

std::string PageCell(const SignupOne_kk& entry, const HistoryOne_newkk& result, int language) {
  return entry.DisplayName(For::Page, 15).Text() + " " + result.Result_Text(For::Page, 1, language).Text() + " " +
         Seat_Mark(For::Page, Seat_North, language).Text();
}
