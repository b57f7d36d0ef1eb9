#pragma once
// Reading a text file written without a byte-order mark in a legacy code page. The program is
// never sure of such a file: it reads it in the usual code page (or the one the director picked
// last), unless another reads it clearly better, and offers every reading of names for the
// director to pick. One measure weighs a reading: how many of its words are not written as
// names are (Text_OddWords).
#include <iconv.h>

#include <optional>
#include <string>
#include <vector>

// One iconv conversion between two encodings, opened once and reset before each text it
// converts. iconv reads through a char**, so it is given a copy of its own, never a const text
// cast.
class TextConverter {
 public:
  TextConverter(const char* to, const char* from);
  ~TextConverter();
  TextConverter(const TextConverter&) = delete;
  TextConverter& operator=(const TextConverter&) = delete;
  // False when iconv does not know one of the two encodings.
  bool Opened() const;
  // The text converted only when every character converts (a cut-off one does not); nothing
  // otherwise, and when not opened.
  std::optional<std::string> Strict(std::string bytes);
  // The text converted, `replacement` written where a character does not convert (or is cut
  // off) and the bad input skipped: one byte, or with `skip_utf8_character` a whole UTF-8
  // character. Nothing only when not opened.
  std::optional<std::string> Replacing(std::string bytes, const char* replacement, bool skip_utf8_character);

 private:
  // The one conversion loop; a null replacement is strict.
  std::optional<std::string> Convert(std::string bytes, const char* replacement, bool skip_utf8_character);
  iconv_t cd_;
};

// The encodings a text file is read in, as a director knows them: UTF-8, UTF-16, then the code
// pages, the commoner first.
const std::vector<std::string>& TextEncoding_Names();

// The words of a UTF-8 text that hold a letter outside ASCII, and how many of them are not
// written as names are: letters of two scripts run together ("H籼", "ҦƼ"), a symbol inside
// the word ("Micha³"), a word of an alphabet with capitals not written "Name" or "NAME"
// ("NguyêÞn", "иВАНОВ", "àåøé"), a Greek final sigma inside it, or a letter no name is written
// with (a Han character in neither GB2312 nor Big5, a Latin letter of no alphabet names use).
struct OddWords {
  int words = 0, odd = 0;
};
OddWords Text_OddWords(const std::string& utf8);

// One reading of bytes written without a mark: the encoding (as TextEncoding_Names gives it),
// the text as UTF-8 and its odd words.
struct LegacyReading {
  std::string encoding;
  std::string text;
  int odd = 0;
};
// The readings of bytes (not UTF-8, no zero byte inside) in every code page: `read`, the one to
// show, and `offered`, every other reading of names (each name's letters of one script, no
// symbol inside a name, no character no text holds) with a text of its own, the fewest odd
// words first, then the order of TextEncoding_Names with `usual` first. `read` is `usual`'s
// reading when it reads the bytes as names and no other has clearly fewer odd words (by a
// quarter of the words); otherwise the first offered. Where no reading is of names, every
// reading that decodes is offered. Nothing when no code page decodes the bytes.
struct LegacyChoice {
  LegacyReading read;
  std::vector<LegacyReading> offered;
};
std::optional<LegacyChoice> LegacyText_Choose(const std::string& bytes, const std::string& usual);
// The bytes read in `encoding` (a code page of TextEncoding_Names); nothing when a byte is no
// character of it or the text holds a character no text holds (a control or a user-defined one).
std::optional<std::string> LegacyText_ReadIn(const std::string& bytes, const std::string& encoding);
