#include "model/peer_joiners.h"

#include "core/text_util.h"

namespace {

// Calls `each` with every character (UTF-8) of the joiners, in order.
template <typename Each>
void ForEachCharacter(std::initializer_list<const char*> joiners, Each each) {
  for (const std::string joiner : joiners)
    for (std::size_t at = 0; at < joiner.size();) {
      std::size_t next = at + 1;
      while (next < joiner.size() && (static_cast<unsigned char>(joiner[next]) & 0xC0) == 0x80) ++next;
      if (each(joiner.substr(at, next - at))) return;
      at = next;
    }
}

}  // namespace

std::string PeerJoiners_FirstHeld(const std::string& text, std::initializer_list<const char*> joiners) {
  std::string held;
  ForEachCharacter(joiners, [&](const std::string& c) {
    if (text.find(c) != std::string::npos) held = c;
    return !held.empty();
  });
  return held;
}

std::string PeerJoiners_Replaced(const std::string& text, std::initializer_list<const char*> joiners) {
  std::string out = text;
  ForEachCharacter(joiners, [&](const std::string& c) {
    out = Text_ReplaceAll(out, c, kPeerJoiner_Stand_in);
    return false;
  });
  return out;
}

std::string SectionName_PeerSeparator(const std::string& name) {
  return PeerJoiners_FirstHeld(name, {kRangeList_PartJoiner, kRangeList_WidePartJoiner, kRangeList_SectionEnd});
}

std::string SectionName_ForKiosk(const std::string& name) {
  return PeerJoiners_Replaced(name, {kRangeList_PartJoiner, kRangeList_WidePartJoiner, kRangeList_SectionEnd});
}
