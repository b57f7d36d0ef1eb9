#pragma once
// Keys of the per-table side records (bidding times, director's log): section id, round ×
// 10 + session and table number in decimal joined with "#", held in hashed maps that hash
// with 32-bit FNV-1a.
#include <cstdint>
#include <string>

// "3#21#7"; a closed-room table is negative ("2#10#-5").
std::string TableKey_Text(int section_id, int round_session_code, int table);

uint32_t Fnv1a_32(const void* bytes, size_t size);

// Hash functor for the unordered maps of these records: a text by its bytes, an int32 by its
// four bytes, least significant first.
struct Fnv1a_Hash {
  size_t operator()(const std::string& text) const { return Fnv1a_32(text.data(), text.size()); }
  size_t operator()(int32_t value) const {
    const uint32_t v = static_cast<uint32_t>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    return Fnv1a_32(bytes, 4);
  }
};
