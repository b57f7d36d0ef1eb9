#pragma once
// Telling the encoding of a text file written without a byte-order mark in a legacy code page:
// GBK (any GBK character, GB2312 or not), Big5, Shift-JIS, EUC-JP, the Korean code page, a
// multi-byte encoding uchardet names, Windows-1251, KOI8-R, Windows-1252, Windows-1255 (Hebrew) or
// Windows-874 (Thai). Every candidate is decoded strictly, line by line, and the readings are
// weighed by what they yield; a reading holding a character of a user-defined area (PUA, where
// GBK's and Big5's user-defined rows go) or a control character is no reading.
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

// Why LegacyText_Read read nothing.
enum class LegacyRefusal {
  None,
  NoLikelyReading,   // every reading is improbable: only rare characters, or another script
  MixedLines,        // lines read clearly better in different encodings
  WesternInChinese,  // Western text (Windows-1252), which the Chinese program does not guess at
  PastedUtf8,        // parts are UTF-8 and others are not (Utf8_PastedAmongLegacy)
};
struct LegacyDecoding {
  std::optional<std::string> text;
  LegacyRefusal refused = LegacyRefusal::None;
  // Refused: the encodings tried (as a director knows them: "GBK", "Big5") that do not decode
  // the bytes, and those that decode them but were not told to be the one (the file's own
  // encoding, whatever it is, decodes them and is among these).
  std::vector<std::string> undecodable, undecided;
};
// The bytes (not UTF-8, no zero byte inside) as UTF-8 in the encoding they were written in,
// or nothing and the reason when it cannot be told:
// - GBK when every character it reads is Chinese (a Han character, CJK or full-width
//   punctuation, a symbol Chinese text uses); Big5 instead only when GBK does not read so,
//   when a text of at least 8 Han characters reads as common characters in Big5 (9 in 10 or
//   more) and not in GBK (3 in 4 or fewer common), or when Big5 reads as a list of names (most
//   names beginning with a common surname) and GBK does not;
// - Russian names in Windows-1251 or KOI8-R, in the one that reads every word as names are
//   written (Иванов, ИВАНОВ), where the Chinese reading is poor;
// - Shift-JIS, EUC-JP, the Korean code page (CP949) or a multi-byte encoding uchardet names
//   instead when its reading is clean and weighs more (kana and hangul count as much as common
//   Han characters; Korean names, which GBK reads as common Chinese characters, by the shapes
//   of their syllables), or reads as names of its script and the Chinese reading does not;
//   never over a Chinese reading of as many names;
// - no reading made mostly of Han characters in neither GB2312 nor Big5 (what Shift-JIS or
//   Big5 bytes, or another script, read as in GBK): Big5 over GBK when Big5 reads only common
//   characters where GBK reads such a one;
// - a name in kana, Cyrillic or Greek among Chinese ones is GBK's, as a word of its own;
// - no East Asian reading holding a Han character inside a Latin word ("Jab這雟ka", what a
//   Central European name reads as), or half-width kana beside other letters ("Maｳgosia");
// - Windows-1252 when its reading looks like Western text (accented letters next to ASCII
//   ones, every word spelled as Western names are: not "Micha³", "Dvoøák", which is Windows-1250
//   read so) better than the Chinese reading looks like Chinese, and only in the program that
//   is not Chinese (`chinese_program` false);
// - Hebrew (Windows-1255) or Thai (Windows-874) where every word reads as a word of the script
//   and no other reading is likely (Thai reads in Shift-JIS as half-width kana); all-capital
//   KOI8-R that also reads as Hebrew words is refused;
// - nothing when no reading is clean, when the best reading is poor, or when a line reads
//   clearly better in another encoding than the one the whole file takes (a file of mixed
//   encodings: whichever is taken, some line would show the wrong characters).
LegacyDecoding LegacyText_Read(const std::string& bytes, bool chinese_program);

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
