// Must not build: a peer's form of an entry ("NS3.Ann-Bob") taken as a page's text.
#include <string>

#include "model/signup_one.h"

std::string Cell(const SignupOne_kk& entry) {
  const std::string cell = entry.NumberedName(For::Peer, 15, false);
  return cell;
}
