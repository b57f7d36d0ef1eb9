#pragma once
// Telling the encoding of a text file written without a byte-order mark in a legacy code page,
// and whether it can be told for sure. Every encoding the reader knows is decoded strictly, line
// by line, and the readings are weighed by what they yield; a reading holding a character of a
// user-defined area (PUA, where GBK's and Big5's user-defined rows go) or a control character is
// no reading. Where more than one reading is likely the director is shown them and picks.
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

// The encodings a text file is read in, as a director knows them: what the reader tells by
// itself and what the director may pick instead.
const std::vector<std::string>& TextEncoding_Names();

// One reading of bytes written without a mark: the encoding (as TextEncoding_Names gives it) and
// the text as UTF-8.
struct LegacyReading {
  std::string encoding;
  std::string text;
};
// How bytes (not UTF-8, no zero byte inside) read: the likeliest reading, and the other readings
// as likely as it (each a text of its own, the likeliest first). `sure` when no other reading is
// likely. Nothing when no encoding reads them.
struct LegacyChoice {
  LegacyReading read;
  bool sure = false;
  std::vector<LegacyReading> likely;
  bool fallback = false;  // no reading is likely: `read` is the first that decodes
};
// A reading is likely when every word outside ASCII reads as a word of the script its code page
// is for, as names are written in it: Chinese (every character Han, a symbol Chinese text uses
// or a name in kana, Cyrillic or Greek standing alone; no Han character inside a Latin word; not
// only characters no name uses), Japanese kana and kanji or Korean hangul of the shapes names
// have, Cyrillic, Greek, Hebrew, Arabic or Thai words, or Latin letters in Latin words (no
// capital with an accent after a small letter, no symbol inside a word, every letter and word
// spelled as Western names are: not "Micha³", "Dvoøák"). An East Asian reading that another
// reads as clearly fewer names than (most names beginning with a surname of its script), or a
// poor Chinese one beside Cyrillic names, is not. The likeliest is the one reading as most
// names, then the first in the program's order: its own code page first (GBK in the Chinese
// program, Windows-1252 in the other), then the order of TextEncoding_Names. Sure when it alone
// is likely and holds a letter that tells.
std::optional<LegacyChoice> LegacyText_Choose(const std::string& bytes, bool chinese_program);
// The bytes read in `encoding` (a name of TextEncoding_Names other than UTF-8 and UTF-16);
// nothing when a byte is no character of it.
std::optional<std::string> LegacyText_ReadIn(const std::string& bytes, const std::string& encoding);

// Whether valid UTF-8 is improbable as a list of names: it holds words with letters outside
// ASCII, and every one of them runs letters of different scripts together ("ҦƼ", a Latin
// letter next to a Cyrillic one), begins with a combining mark, is one letter of an alphabet
// alone beside a symbol, or glues a symbol to a letter ("½ΰ"): what GBK's characters of some
// rows read as in UTF-8 pairs, and no list of names written in UTF-8, whatever its script. One
// word written as names are (an initial "É.", "Anna·Ελένη", "Zoé") is enough to be names.
bool Utf8_ImprobableAsNames(const std::string& utf8);
// Whether the bytes hold lists pasted together from a UTF-8 file and a GBK one, which no one
// encoding reads whole: bytes that are not UTF-8 as a whole holding a part (a line, or a name
// between ",", ";" or a tab) that is UTF-8 of names and that GBK does not read as Chinese; or
// UTF-8 holding a part that is no name in it and reads in GBK as a Chinese name (GB2312
// characters beginning with a surname), which GBK's bytes of a short name may be.
bool Utf8_PastedAmongLegacy(const std::string& bytes);
