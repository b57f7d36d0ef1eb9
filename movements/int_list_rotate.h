#pragma once
// One-place rotations of a working list, as the movement generators move boards and pairs.
#include <algorithm>
#include <vector>

// The last element goes to the front; lists of fewer than two elements stay as they are.
inline void IntList_RotateRight(std::vector<int>& list) {
  if (list.size() >= 2) std::rotate(list.rbegin(), list.rbegin() + 1, list.rend());
}

// The first element goes to the end; lists of fewer than two elements stay as they are.
inline void IntList_RotateLeft(std::vector<int>& list) {
  if (list.size() >= 2) std::rotate(list.begin(), list.begin() + 1, list.end());
}
