// Builds: a peer's form of a board's score and of a declarer in the centre's record.
#include "core/bridge_codes.h"
#include "model/board_result.h"
#include "online/play_data.h"

void CentreRecord(const HistoryOne_newkk& result, PlayData_Online::PlayData_oneHistory& row) {
  row.score_ns = result.Score_Text(For::Peer, true).Text();
  row.declarer = Seat_Mark(For::Peer, Seat_North).Text();
}
