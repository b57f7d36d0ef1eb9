// Must not build: a page's score line taken out with Text() as the kiosk's card's score text.
#include "sheets/scorecard_builders.h"

void Score(PairScorecard_Built<Reader::Peer>& kiosk, const PairScorecard_Built<Reader::Page>& page) {
  kiosk.score_text = page.score_text.Text();
}
