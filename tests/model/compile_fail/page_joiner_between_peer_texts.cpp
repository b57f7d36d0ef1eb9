// Must not build: a page's joiner of names (" - ") between peer texts.
#include "core/peer_text_join.h"

PeerText Join(const PeerText& a, const PeerText& b) { return PeerText_Joined({a, " - ", b}); }
