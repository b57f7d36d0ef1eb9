// Must not build: a page's wording handed to the kiosk's card through a std::function.
#include <functional>

#include "core/bridge_codes.h"
#include "sheets/scorecard_records.h"

void Fill(TeamScorecard_Board_flat<Reader::Peer>& board) {
  const std::function<PageText(int)> form = [](int seat) { return Seat_Mark(For::Page, seat, 0); };
  board.open_contract = form(Seat_North);
}
