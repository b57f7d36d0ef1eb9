// Must not build: a joiner filled at run time between peer texts.
#include "core/peer_text_join.h"

PeerText Join(const PeerText& a, const PeerText& b) {
  char joiner[] = " / ";
  return PeerText_Joined({a, joiner, b});
}
