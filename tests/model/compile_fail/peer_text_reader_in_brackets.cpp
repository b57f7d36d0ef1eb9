// Must not build: the peer's reader written in brackets before a page's words.
#include "model/signup_one.h"

PeerText Name(const SignupOne_kk& entry) {
  return PeerText((For::Peer), entry.NumberedName(For::Page, 71, Lang_English).Text());
}
