// Must not build: a card built without saying who reads it.
#include "sheets/scorecard_builders.h"

TeamScorecard_Built<Reader::Peer> Card(const TableOne_kk& table) { return TeamScoreSheet_Text(table, 0, false); }
