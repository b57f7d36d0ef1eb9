// Must not build: a peer's form taken for a page's text; the two never convert.
#include "model/signup_one.h"

PageText Name(const SignupOne_kk& entry) { return PageText(entry.DisplayName(For::Peer, 15)); }
