#pragma once
// Lenient readers of numbers in texts the program or a peer wrote: file formats, stored
// settings, messages. They read what they can and give 0 for the rest, which is right for a
// format the program controls and wrong for anything the director types: a typed text goes
// through core/typed_number.h. scripts/check_layers keeps this header out of dialogs, menus
// and sheet commands.
#include <string>

#include "core/score_hundredths.h"

// atoi-like: leading blanks, optional sign, digits; 0 without digits; clamps to 32 bits.
int Text_ToInt(const std::string& text);

// Takes the piece before the first delimiter out of the text and reads it as an int.
int Text_TakeIntToken(std::string& text, const std::string& delimiter);

// The int before the first "." (the whole text read as an int when there is none).
int Text_IntegerPart(const std::string& text);

// The number at the start of the text (leading blanks skipped, reading stops at the first
// character that does not fit, none gives 0), always with "." as the decimal point.
ScoreHundredths Text_ToHundredths(const std::string& text);

// The text's number rounded to two decimals.
double Text_ToScore(const std::string& text);
