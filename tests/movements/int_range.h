#pragma once
// Lists of numbers for the pairing tests.
#include <cstddef>
#include <numeric>
#include <vector>

using Ints = std::vector<int>;

// first, first + 1, ..., last.
inline Ints Range(int first, int last) {
  Ints list(static_cast<std::size_t>(last - first + 1));
  std::iota(list.begin(), list.end(), first);
  return list;
}
