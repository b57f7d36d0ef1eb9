#pragma once
// A board result that the match file does not hold yet: it was entered, at the desktop or
// by a pad, while saving failed. The pad's reply was the refusal; the result stays in the
// match for the next save that works, and the field tree does not show it as entered.
#include <vector>

struct UnsavedResult {
  int section_id = 0;
  int rs_code = 0;   // round * 10 + session
  int table = 0;     // positive
  int room = 0;      // Room_Open or Room_Closed
  int board = 0;     // 0: every board of the room (a pad's reset or clearing)
  int recorder = 0;  // the pad that was refused; 0: entered at the desktop
  bool operator==(const UnsavedResult&) const = default;
  // Whether the result of `board` in that room is among those not on disk.
  bool Covers(int section, int rs, int table_num, int room_index, int board_num) const {
    return section == section_id && rs == rs_code && table_num == table && room_index == room &&
           (board == 0 || board == board_num);
  }
};

// Whether any of the list covers the board.
bool UnsavedResults_Cover(const std::vector<UnsavedResult>& list, int section, int rs, int table_num, int room_index,
                          int board_num);
