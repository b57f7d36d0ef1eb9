// Must not build: a text of the kiosk's card taken as a page's string without Text().
#include <string>

#include "sheets/scorecard_records.h"

std::string Shown(const OneBoard_pair<Reader::Peer>& line) {
  const std::string& players = line.Get_NSPlayers();
  return players;
}
