#pragma once
// Telling the encoding of a text file written without a byte-order mark in a legacy code page:
// GBK (any GBK character, GB2312 or not), Big5, a multi-byte encoding uchardet names, or
// Windows-1252. Every candidate is decoded strictly, line by line, and the readings are
// weighed by what they yield; a reading holding a character of a user-defined area (PUA, where
// GBK's and Big5's user-defined rows go) or a control character is no reading.
#include <optional>
#include <string>

// The bytes (not UTF-8, no zero byte inside) as UTF-8 in the encoding they were written in,
// or nothing when it cannot be told:
// - GBK when every character it reads is Chinese (a Han character, CJK or full-width
//   punctuation, a symbol Chinese text uses); Big5 instead only when GBK does not read so, or
//   when a text of at least 8 Han characters reads as common characters in Big5 (9 in 10 or
//   more) and not in GBK (3 in 4 or fewer common);
// - a multi-byte encoding uchardet names (Japanese, Korean) instead when its reading is clean
//   and weighs more (kana and hangul count as much as common Han characters);
// - Windows-1252 when its reading looks like Western text (accented letters next to ASCII
//   ones) better than the Chinese reading looks like Chinese, and only in the program that
//   is not Chinese (`chinese_program` false);
// - nothing when no reading is clean, when the best reading is poor, or when a line reads
//   clearly better in another encoding than the one the whole file takes (a file of mixed
//   encodings: whichever is taken, some line would show the wrong characters).
std::optional<std::string> LegacyText_Decode(const std::string& bytes, bool chinese_program);
