// Must not build: a page's wording handed to the kiosk's card by a lambda.
#include "core/bridge_codes.h"
#include "sheets/scorecard_records.h"

void Fill(OneBoard_pair<Reader::Peer>& line) {
  const auto form = [](int seat) { return Seat_Mark(For::Page, seat, 0).Text(); };
  line.Set_NSPlayers(form(Seat_North));
}
