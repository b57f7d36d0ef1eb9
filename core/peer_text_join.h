#pragma once
// Peer texts joined into one, with the literal joiners the peer's record puts between them
// ("3.Ann (Blue)", "12/0", "55%"). Each part is already what the peer reads, so the whole is;
// a part is a PeerText or a literal, never a string made elsewhere.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/reader_text.h"

// Made implicitly from either kind of part, so a join reads as the text it makes.
class PeerTextPart {
 public:
  PeerTextPart(const PeerText& text) : text_(text.Text()) {}
  template <std::size_t N>
  PeerTextPart(const char (&joiner)[N]) : text_(joiner) {}
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

inline PeerText PeerText_Joined(std::initializer_list<PeerTextPart> parts) {
  std::string joined;
  for (const PeerTextPart& part : parts) joined += part.Text();
  // Parts that each read alike to their peer read alike joined.
  return PeerText_Plain(std::move(joined));
}
