// Must not build: a page's wording taken out with Text() and set into the kiosk's card.
#include "core/bridge_codes.h"
#include "sheets/scorecard_records.h"

void Fill(OneBoard_pair<Reader::Peer>& line) { line.Set_Contract(Seat_Mark(For::Page, Seat_North, 0).Text()); }
