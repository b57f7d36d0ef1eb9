/*
 * Writes an int32 as base-64 digits and reads it back; both directions work on the unsigned
 * magnitude and treat the sign apart, so every encoded value decodes to itself.
 */
#include "core/compact_num.h"

std::string CompactNum_Encode(int32_t value) {
  std::string text;
  // Unsigned so that the magnitude of the smallest int32 is formed without overflow.
  uint32_t rest = static_cast<uint32_t>(value);
  if (value < 0) {
    text += '/';
    rest = 0u - rest;
  }
  if (rest == 0) return text + '0';
  while (rest > 0) {
    // 100 gives 36, then 1, hence "T1"; digits run from '0' to 'o', clear of the '/' sign.
    text += static_cast<char>('0' + (rest & 63u));
    rest >>= 6;
  }
  return text;
}

int32_t CompactNum_Decode(const std::string& text) {
  if (text.empty()) return 0;
  size_t i = 0;
  const bool negative = text[0] == '/';
  if (negative) i = 1;
  uint32_t sum = 0;
  uint32_t weight = 1;
  for (; i < text.size() && weight != 0; ++i) {
    const int digit = static_cast<int>(static_cast<signed char>(text[i])) - 48;
    sum += static_cast<uint32_t>(digit) * weight;
    weight *= 64u;
  }
  if (negative) sum = 0u - sum;
  return static_cast<int32_t>(sum);
}
