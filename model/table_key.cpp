/*
 * Joins three numbers into one key and hashes bytes, XOR before multiply; the product wraps modulo
 * 2^32, and zero bytes give 2166136261.
 */
#include "model/table_key.h"

std::string TableKey_Text(int section_id, int round_session_code, int table) {
  return std::to_string(section_id) + "#" + std::to_string(round_session_code) + "#" + std::to_string(table);
}

uint32_t Fnv1a_32(const void* bytes, size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) {
    hash ^= p[i];
    hash *= 16777619u;
  }
  return hash;
}
