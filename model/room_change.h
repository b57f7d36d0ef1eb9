#pragma once
// A change of the results, contracts, adjustments or boards of one room, whoever makes it (the
// director in the entry window or the table menu, the director or the players at a pad): the
// room is read as it was before the change, and after it each board whose result, adjustments or
// presence changed is named with what it held before and after, for the director's log. A room
// its pads had finished that the change leaves owing them a board goes back to its pads through
// the table (TableOne_kk::Room_ClearForPads, Room_GiveBackToPads, Add_Boards).
#include <map>
#include <string>
#include <vector>

class TableOne_kk;

class RoomChange {
 public:
  // Under the match mutex, before the change.
  RoomChange(const TableOne_kk& table, int room);

  struct Line {
    int board = 0;
    // Bilingual texts of HistoryOne_newkk::Log_Text; empty for a board the room did not hold
    // (before) or no longer holds (after).
    std::string before;
    std::string after;
    bool added = false;
    bool removed = false;
    // No complete result, no adjustment and no entry taken away: the line is a first entry.
    bool was_empty = false;
  };
  // Under the match mutex, after the change: the boards added or removed, and each board whose
  // result or adjustments changed where it was complete before or after, or adjusted, or whose
  // entry (a contract or declarer of a board in play) was taken away.
  std::vector<Line> Lines(const TableOne_kk& table) const;
  int Room() const { return room_; }
  // The table itself is about to be deleted: Lines names each board the room held as removed.
  void Mark_TableRemoved() { table_removed_ = true; }
  // The pads had passed the room by before the change (TableOne_kk::Room_DoneForPads).
  bool WasDoneForPads() const { return was_done_; }

 private:
  struct Held {
    std::string record;
    std::string adjust_ns;
    std::string adjust_ew;
    bool complete = false;
    bool empty = true;
    bool entry = false;
    std::string text;
  };
  static Held Read(const TableOne_kk& table, int room, int board);
  int room_ = 0;
  bool was_done_ = false;
  bool table_removed_ = false;
  std::map<int, Held> boards_;
};
