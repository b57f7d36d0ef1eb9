// Must not build: a plain string assigned into the kiosk's card, past the one named step.
#include <string>

#include "sheets/scorecard_records.h"

void Fill(Scorecard_PairLine_flat<Reader::Peer>& line, const std::string& typed) { line.ns_players = typed; }
