// Must not build: a lambda that forwards whatever it is handed to the peer's text.
#include <utility>

#include "model/signup_one.h"

PeerText Name(const SignupOne_kk& entry) {
  auto make = [](auto&&... parts) { return PeerText(std::forward<decltype(parts)>(parts)...); };
  return make(For::Peer, entry.NumberedName(For::Page, 71, Lang_English).Text());
}
