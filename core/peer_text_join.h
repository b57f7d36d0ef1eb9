#pragma once
// Peer texts joined into one, with the literal joiners the peer's record puts between them
// ("3.Ann (Blue)", "12/0", "55%"). Each part is already what the peer reads, so the whole is;
// a part is a PeerText or a literal written at the join, never a string made elsewhere: a
// joiner is read when the program is compiled, so a char array filled at run time, a text of
// the bilingual table or a page's joiner (" - ") does not build.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "core/reader_text.h"

// Called only when a joiner is a page's words, which is no constant: the join does not build.
void PeerTextJoiner_IsAPagesWords();

// Made implicitly from either kind of part, so a join reads as the text it makes.
class PeerTextPart {
 public:
  PeerTextPart(const PeerText& text) : text_(&text) {}
  template <std::size_t N>
  consteval PeerTextPart(const char (&joiner)[N]) : joiner_(joiner, N - 1) {
    // A text of the bilingual table (halves split by two bars) is a page's; so is the joiner
    // of names a page writes between the members of a pair.
    for (std::size_t i = 0; i + 1 < joiner_.size(); ++i)
      if (joiner_[i] == '|' && joiner_[i + 1] == '|') PeerTextJoiner_IsAPagesWords();
    if (joiner_.size() == 3 && joiner_[0] == ' ' && joiner_[1] == '-' && joiner_[2] == ' ') PeerTextJoiner_IsAPagesWords();
  }
  std::string_view Text() const { return text_ != nullptr ? std::string_view(text_->Text()) : joiner_; }

 private:
  const PeerText* text_ = nullptr;
  std::string_view joiner_;
};

inline PeerText PeerText_Joined(std::initializer_list<PeerTextPart> parts) {
  std::string joined;
  for (const PeerTextPart& part : parts) joined += part.Text();
  // Parts that are each their peer's text are the peer's text joined.
  return PeerText(std::move(joined));
}
