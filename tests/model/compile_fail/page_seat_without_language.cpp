// Must not build: a seat for a page without the page's language.
#include "core/bridge_codes.h"

std::string Mark(int seat) { return Seat_Mark(For::Page, seat).Text(); }
