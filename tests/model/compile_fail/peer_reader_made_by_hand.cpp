// Must not build: a peer's reader made by hand, to ask a form for the peer outside the home of
// the readers.
#include "core/reader_text.h"

ForPeer Reader() { return ForPeer{}; }
