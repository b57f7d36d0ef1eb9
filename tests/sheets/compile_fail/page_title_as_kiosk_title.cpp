// Must not build: a page's title of a team card as the kiosk's card's title.
#include "sheets/scorecard_builders.h"

void Title(TeamScorecard_Built<Reader::Peer>& kiosk, const TeamScorecard_Built<Reader::Page>& page) {
  kiosk.title = page.title;
}
