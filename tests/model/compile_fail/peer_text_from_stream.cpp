// Must not build: a page's words written into a stream and made a peer's text.
#include <sstream>

#include "model/signup_one.h"

PeerText Name(const SignupOne_kk& entry) {
  std::ostringstream out;
  out << entry.NumberedName(For::Page, 71, Lang_English).Text();
  return PeerText(For::Peer, out.str());
}
