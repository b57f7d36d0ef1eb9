// Must not build: a plain string as the heading of the kiosk's card, which its reply is written from.
#include <string>

#include "sheets/scorecard_builders.h"

void Head(PairScorecard_Built<Reader::Peer>& card, const std::string& heading) { card.heading = heading; }
