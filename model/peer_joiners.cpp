#include "model/peer_joiners.h"

#include "core/text_util.h"

namespace {

// Where a peer cutting `text` followed by `joiner` cuts first: text.size() when the text is whole.
std::size_t FirstCut(const std::string& text, const std::string& joiner) {
  std::string joined = text;
  joined.append(joiner);
  return joined.find(joiner);
}

}  // namespace

bool PeerJoiner_Cuts(const std::string& text, const char* joiner) { return FirstCut(text, joiner) != text.size(); }

std::string PeerJoiners_FirstCutting(const std::string& text, std::initializer_list<const char*> joiners) {
  for (const char* joiner : joiners)
    if (PeerJoiner_Cuts(text, joiner)) return joiner;
  return {};
}

std::string PeerJoiners_Replaced(const std::string& text, std::initializer_list<const char*> joiners) {
  std::string out = text;
  for (const std::string joiner : joiners) {
    // Where the peer would cut first, the joiner's first character gives way; then again.
    for (std::size_t at; (at = FirstCut(out, joiner)) != out.size();) {
      std::size_t next = at + 1;
      while (next < out.size() && (static_cast<unsigned char>(out[next]) & 0xC0) == 0x80) ++next;
      out = out.substr(0, at) + kPeerJoiner_Stand_in + out.substr(next);
    }
  }
  return out;
}

std::string SectionName_PeerSeparator(const std::string& name) {
  return PeerJoiners_FirstCutting(name, {kRangeList_PartJoiner, kRangeList_WidePartJoiner, kRangeList_SectionEnd});
}

std::string SectionName_ForKiosk(const std::string& name) {
  return PeerJoiners_Replaced(name, {kRangeList_PartJoiner, kRangeList_WidePartJoiner, kRangeList_SectionEnd});
}
