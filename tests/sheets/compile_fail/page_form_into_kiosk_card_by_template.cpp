// Must not build: a template that would set any text into the kiosk's card, given a page's.
#include "core/bridge_codes.h"
#include "sheets/scorecard_records.h"

template <class AnyText>
void Put(TeamScorecard_data<Reader::Peer>& data, const AnyText& text) {
  data.Set_AwayTeam(text);
}

void Fill(TeamScorecard_data<Reader::Peer>& data) { Put(data, Seat_Mark(For::Page, Seat_North, 0)); }
