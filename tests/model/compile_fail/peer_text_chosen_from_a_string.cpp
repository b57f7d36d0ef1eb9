// Must not build: a text made at run time chosen "for a peer" as if it were a literal of the
// bilingual table.
#include <string>

#include "core/text_bilingual.h"

PeerText Chosen(const std::string& words, int language) { return Text_SelectLanguage(For::Peer, words, language); }
