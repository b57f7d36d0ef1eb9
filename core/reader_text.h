#pragma once
// Who reads a text. A peer (a pad, a kiosk, the online centre) reads the form its record fixes,
// whatever the language ("NS3", "A-B", "N 4S", a score as its number); a page (a sheet, a
// dialog, a window, the director's log) reads the reader's words ("南北3", "A - B", "北 4S", "-"
// for a score that counts for neither side).
//
// A text that both read is one function taking its reader first, `For::Peer` or `For::Page`,
// and the reader fixes the type of what it gives: a PeerText or a PageText, which never convert
// into each other nor into a plain string. Every record a peer receives takes its texts as
// PeerText, so a page's wording, even taken out with Text(), does not build where a peer's
// record is written. A PeerText is made only by a form asked For::Peer (it hands the reader it
// was asked for to the constructor) or by PeerText_Plain, the one named step for a text that
// reads the same to everyone; scripts/check_peer_steps lists every such step.
#include <string>
#include <utility>

enum class Reader { Peer, Page };

// The reader passed first to a form both read; For::Peer and For::Page are its two values.
template <Reader R>
struct ForReader {
  explicit constexpr ForReader() = default;
};
using ForPeer = ForReader<Reader::Peer>;
using ForPage = ForReader<Reader::Page>;

namespace For {
inline constexpr ForPeer Peer = ForPeer();
inline constexpr ForPage Page = ForPage();
}  // namespace For

template <Reader R>
class ReaderText;

// A text in the form a peer's record fixes; taken out with Text() only where the record is
// written to the wire.
template <>
class ReaderText<Reader::Peer> {
 public:
  ReaderText() = default;
  // For a form asked For::Peer, which passes on the reader it was given.
  explicit ReaderText(ForPeer, std::string text) : text_(std::move(text)) {}
  const std::string& Text() const { return text_; }
  bool operator==(const ReaderText&) const = default;
  bool operator==(const std::string& text) const { return text_ == text; }

 private:
  std::string text_;
};

// A text in a page's wording: taken out only where it is shown.
template <>
class ReaderText<Reader::Page> {
 public:
  ReaderText() = default;
  explicit ReaderText(std::string text) : text_(std::move(text)) {}
  explicit ReaderText(ForPage, std::string text) : text_(std::move(text)) {}
  ReaderText(const ReaderText<Reader::Peer>&) = delete;
  const std::string& Text() const { return text_; }
  bool operator==(const ReaderText&) const = default;
  bool operator==(const std::string& text) const { return text_ == text; }

 private:
  std::string text_;
};

using PeerText = ReaderText<Reader::Peer>;
using PageText = ReaderText<Reader::Page>;

// A text that reads the same to every reader (a name as the director typed it, a number as
// stored, a code): the one named step by which a plain text enters a peer's record. Every call
// is listed with its argument and its reason in scripts/peer_plain_steps.txt.
inline PeerText PeerText_Plain(std::string text) { return PeerText(For::Peer, std::move(text)); }

// The same step in code written once for both readers (a card's line): the page gets the text
// as it is, the peer as its plain step.
template <Reader R>
ReaderText<R> PeerText_Plain(ForReader<R> reader, std::string text) {
  return ReaderText<R>(reader, std::move(text));
}

std::string SeatName_Player(const std::string& seat_name);  // core/text_util.h

// The player's name of a seat's text ("3.Wang(capt)" -> "Wang"), for the reader it came for: a
// peer's text cut is still the peer's.
template <Reader R>
ReaderText<R> SeatName_Player(const ReaderText<R>& seat_name) {
  return ReaderText<R>(ForReader<R>(), SeatName_Player(seat_name.Text()));
}
