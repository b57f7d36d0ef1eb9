#pragma once
// CompactNumText: a small integer in as few characters as possible, 6 bits per character,
// least significant group first, never using the separators "}" and "~".
#include <cstdint>
#include <string>

// "0" for 0; "/" and the digits of the magnitude for a negative value.
std::string CompactNum_Encode(int32_t value);

// Never fails: any character adds its (signed) code minus 48 times its weight, in 32-bit
// arithmetic with wrap-around, so the seventh and later characters add nothing.
int32_t CompactNum_Decode(const std::string& text);
