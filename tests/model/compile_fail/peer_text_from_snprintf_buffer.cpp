// Must not build: a page's words printed into a buffer, handed on as a peer's text by choosing
// the buffer's "part" for a peer: only a literal written in the code is chosen so.
#include <cstdio>

#include "core/text_bilingual.h"
#include "model/signup_one.h"

PeerText Name(const SignupOne_kk& entry) {
  static char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s", entry.NumberedName(For::Page, 71, Lang_English).Text().c_str());
  return Text_SelectLanguage(For::Peer, buffer, Lang_English);
}
