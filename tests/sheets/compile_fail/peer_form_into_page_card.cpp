// Must not build: a peer's form set into the page's card.
#include "core/bridge_codes.h"
#include "sheets/scorecard_records.h"

void Fill(OneBoard_pair<Reader::Page>& line) { line.Set_Contract(Seat_Mark(For::Peer, Seat_North)); }
