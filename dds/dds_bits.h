// Bit helpers shared by the solver's sources (13-bit suit masks, ace bit 12).
#pragma once

#include <cstdint>

inline unsigned DDS_LowestBit(unsigned v) { return v & (0u - v); }
inline unsigned DDS_HighestBit(unsigned v) { return v ? 1u << (31 - __builtin_clz(v)) : 0u; }
