// Must not build: a text of the bilingual table written as a joiner between peer texts.
#include "core/peer_text_join.h"

PeerText Join(const PeerText& a, const PeerText& b) { return PeerText_Joined({a, "桌||Table||<其它>", b}); }
