#pragma once
// Who reads a text. A peer (a pad, a kiosk, the online centre) reads the form its record fixes,
// whatever the language ("NS3", "A-B", "N 4S", a score as its number); a page (a sheet, a
// dialog, a window, the director's log) reads the reader's words ("南北3", "A - B", "北 4S", "-"
// for a score that counts for neither side).
//
// A text that both read is one function taking its reader first, `For::Peer` or `For::Page`,
// and the reader fixes the type of what it gives: a PeerText or a PageText, which never convert
// into each other. A PeerText goes wherever a peer's record takes a text; a PageText converts to
// nothing and is taken out only with Text() where it is shown, so a page's wording passed where
// a peer's record is written does not build.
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

// A text in the form a peer's record fixes; it is the text wherever a record takes one.
template <>
class ReaderText<Reader::Peer> {
 public:
  ReaderText() = default;
  explicit ReaderText(std::string text) : text_(std::move(text)) {}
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
// stored, a code): the one named step by which a plain text enters a peer's record.
inline PeerText PeerText_Plain(std::string text) { return PeerText(std::move(text)); }
