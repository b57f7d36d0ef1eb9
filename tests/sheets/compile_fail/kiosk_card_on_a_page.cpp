// Must not build: the kiosk's card shown in the scorecard window.
#include "sheets/scorecard_builders.h"
#include "sheets/scorecard_view.h"

PairScorecard_record Shown(const PairScorecard_Built<Reader::Peer>& card) {
  PairScorecard_record record;
  record.lines = &card.lines;
  return record;
}
