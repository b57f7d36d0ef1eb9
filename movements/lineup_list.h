#pragma once
// The table line-up of a round that is not created yet: one record per table, in table order.
// The draws, the movement text and the round-start dialogs hand rounds over in this form;
// the session creates one table per record.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/match_types.h"
#include "core/random_seam.h"

// One proposed table. Entry number 0 is a bye; negative numbers are ordinary entry numbers
// (E-W pairs of Mitchell-type fields) and keep their sign everywhere. A plain value record:
// nothing derives from it, so its accessors are not virtual.
class TableDataOne_byVS {
 public:
  TableDataOne_byVS() = default;
  TableDataOne_byVS(int home, int away, int third, int fourth, std::string boards)
      : home_(home), away_(away), third_(third), fourth_(fourth), boards_(std::move(boards)) {}

  int Get_Home() const { return home_; }
  void Set_Home(int value) { home_ = value; }
  int Get_Away() const { return away_; }
  void Set_Away(int value) { away_ = value; }
  // The partners of home and away at an individual table (match types 71 and 73), else 0.
  int Get_Third() const { return third_; }
  void Set_Third(int value) { third_ = value; }
  int Get_Fourth() const { return fourth_; }
  void Set_Fourth(int value) { fourth_ = value; }
  // The boards of the table as one board group, for example 1~4 or 1,5,9.
  std::string Get_Boards() const { return boards_; }
  void Set_Boards(std::string value) { boards_ = std::move(value); }

  // Takes over the four numbers and the board text of the other record.
  void TableDataOne_byVS_copy(const TableDataOne_byVS& other) { *this = other; }

  bool operator==(const TableDataOne_byVS&) const = default;

 private:
  int home_ = 0;
  int away_ = 0;
  int third_ = 0;
  int fourth_ = 0;
  std::string boards_;
};

using VSList = std::vector<TableDataOne_byVS>;

// Home and away seated and, at an individual table, third and fourth too.
bool TableDataOne_IsComplete(const TableDataOne_byVS& record, int match_type);

void VSList_Append(VSList& list, int home, int away, int third, int fourth,
                   const std::string& boards);

// Consecutive numbers become home/away records; an odd list first gets a 0 appended (the
// caller's list changes), so its last entry meets a bye.
void VSList_AddPairs(VSList& list, std::vector<int>& entries, const std::string& boards,
                     bool clear_first);

// Clears the list; every four numbers a, b, c, d become home a, away c, third b, fourth d.
// The number list is padded with 0 to a multiple of four (the caller's list changes).
void VSList_AddFours(VSList& list, std::vector<int>& entries, const std::string& boards);

void VSList_SetBoardsText(VSList& list, const std::string& boards);

// The board text every record shares, or the empty text.
std::string VSList_CommonBoardsText(const VSList& list);

// The numbers of `entries` that sit at no table, each once, in order of first occurrence.
std::vector<int> VSList_EntriesWithoutTable(const VSList& list, const std::vector<int>& entries);

// At tables with both sides seated the better-ranked entry (earlier in `ranking`) becomes
// home; an unranked entry counts as ranked above every ranked one.
void VSList_HomeByRank(VSList& list, const std::vector<int>& ranking);

// At tables with both sides seated the smaller (or with the switch clear the larger) number
// becomes home.
void VSList_HomeByNumber(VSList& list, bool smaller_home);

// Complete tables in a random order, then the incomplete ones in their previous order.
void VSList_RandomTableOrder(VSList& list, int match_type);

// Reorders the values at random: while values remain, the one at position
// Random_Below(remaining) moves from a copy to the end of the vector.
template <class T>
void PtrVector_Shuffle(std::vector<T>& values) {
  std::vector<T> rest;
  rest.swap(values);
  values.reserve(rest.size());
  while (!rest.empty()) {
    const auto pos = static_cast<size_t>(Random_Below(static_cast<int>(rest.size())));
    values.push_back(rest[pos]);
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(pos));
  }
}
