/*
 * Asks the entries in turn whether one covers the board, stopping at the first; an empty list
 * gives false.
 */
#include "model/unsaved_result.h"

#include <algorithm>

bool UnsavedResults_Cover(const std::vector<UnsavedResult>& list, int section, int rs, int table_num, int room_index,
                          int board_num) {
  return std::any_of(list.begin(), list.end(), [&](const UnsavedResult& r) {
    return r.Covers(section, rs, table_num, room_index, board_num);
  });
}
