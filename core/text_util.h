#pragma once
// Small operations on UTF-8 byte strings shared by the whole system.
// Lengths and positions count bytes.
#include <string>

// The piece before the first delimiter; piece and delimiter are removed from the text.
// Without a delimiter the whole text is returned and the text becomes empty.
std::string Text_TakeToken(std::string& text, const std::string& delimiter);

// Piece number `index` (from 0) as Text_TakeToken takes them; a trailing delimiter opens
// no further piece; the empty text when there are fewer pieces.
std::string Text_GetPart(const std::string& text, int index, const std::string& delimiter);

// Every occurrence from `start` on replaced, left to right; inserted text is never searched
// again.
std::string Text_ReplaceAll(const std::string& text, const std::string& find, const std::string& replacement,
                            size_t start = 0);

// "\r\n" and then lone "\r" become "\n", then every "\n" becomes `line_end`; with `trim`,
// trailing "\r\n" pairs are removed.
void Text_NormalizeNewlines(std::string& text, const std::string& line_end, bool trim);

// Copy with the ASCII letters lower-cased, byte by byte.
std::string Text_ToLower(const std::string& text);
