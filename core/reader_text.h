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
// record is written.
//
// This header is the home of a peer's texts: nothing else can make a reader or a PeerText. A
// PeerText comes only from the steps declared here, each called by name and listed, call by call,
// in scripts/peer_plain_steps.txt with what it wraps and why: PeerText_Plain for a text that
// reads the same to everyone, PeerText_Worded for a text the peer's record words in a language
// of the program's; and from the forms built on them (a literal of the bilingual table chosen for
// a peer, core/text_bilingual.h; peer texts joined, core/peer_text_join.h; a peer's own text read
// back, core/peer_text_json.h). The readers For::Peer and For::Page choose a form and make no text.
#include <initializer_list>
#include <string>
#include <utility>

enum class Reader { Peer, Page };

struct For;

// The reader passed first to a form both read; For::Peer and For::Page are its only two values.
template <Reader R>
class ForReader {
 private:
  constexpr ForReader() = default;
  friend struct For;
};
using ForPeer = ForReader<Reader::Peer>;
using ForPage = ForReader<Reader::Page>;

struct For {
  static constexpr ForPeer Peer{};
  static constexpr ForPage Page{};
};

template <Reader R>
class ReaderText;

using PeerText = ReaderText<Reader::Peer>;
using PageText = ReaderText<Reader::Page>;

PeerText PeerText_Plain(std::string text);
PeerText PeerText_Worded(int language, std::string text);
PeerText SeatName_Player(const PeerText& seat_name);
class PeerTextPart;
PeerText PeerText_Joined(std::initializer_list<PeerTextPart> parts);  // core/peer_text_join.h

// A text in the form a peer's record fixes; taken out with Text() only where the record is
// written to the wire.
template <>
class ReaderText<Reader::Peer> {
 public:
  ReaderText() = default;
  const std::string& Text() const { return text_; }
  bool operator==(const ReaderText&) const = default;
  bool operator==(const std::string& text) const { return text_ == text; }

 private:
  explicit ReaderText(std::string text) : text_(std::move(text)) {}
  friend PeerText PeerText_Plain(std::string text);
  friend PeerText PeerText_Worded(int language, std::string text);
  friend PeerText SeatName_Player(const PeerText& seat_name);
  friend PeerText PeerText_Joined(std::initializer_list<PeerTextPart> parts);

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

// A text that reads the same to every reader (a name as the director typed it, a number as
// stored, a code): the named step by which a plain text enters a peer's record.
inline PeerText PeerText_Plain(std::string text) { return PeerText(std::move(text)); }

// A text the peer's record words in a language of the program's, named by the record (the
// server's own, or Chinese whatever the director reads): a kiosk's card as the kiosk prints it,
// the centre's round names. The language is said at the call; the text is the one a page of
// that language would show.
inline PeerText PeerText_Worded(int /*language*/, std::string text) { return PeerText(std::move(text)); }

// The plain step in code written once for both readers (a card's line): the page gets the text
// as it is, the peer as its plain step.
template <Reader R>
ReaderText<R> PeerText_Plain(ForReader<R> reader, std::string text) {
  if constexpr (R == Reader::Peer)
    return PeerText_Plain(std::move(text));
  else
    return ReaderText<R>(reader, std::move(text));
}

// The worded step in code written once for both readers.
template <Reader R>
ReaderText<R> PeerText_Worded(ForReader<R> reader, int language, std::string text) {
  if constexpr (R == Reader::Peer)
    return PeerText_Worded(language, std::move(text));
  else
    return ReaderText<R>(reader, std::move(text));
}

std::string SeatName_Player(const std::string& seat_name);  // core/text_util.h

// The player's name of a seat's text ("3.Wang(capt)" -> "Wang"), for the reader it came for: a
// peer's text cut is still the peer's (core/text_util.cpp).
PageText SeatName_Player(const PageText& seat_name);
