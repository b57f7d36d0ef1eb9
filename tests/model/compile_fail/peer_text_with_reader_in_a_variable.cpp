// Must not build: the peer's reader kept in a second variable and handed to the text with a
// page's words.
#include "model/signup_one.h"

PeerText Name(const SignupOne_kk& entry) {
  const auto reader = For::Peer;
  const std::string words = entry.NumberedName(For::Page, 71, Lang_English).Text();
  return PeerText(reader, words);
}
