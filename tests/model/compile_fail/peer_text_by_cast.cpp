// Must not build: the peer's reader cast into place before a page's words.
#include "model/signup_one.h"

PeerText Name(const SignupOne_kk& entry) {
  return PeerText(static_cast<ForPeer>(For::Peer), entry.NumberedName(For::Page, 71, Lang_English).Text());
}
