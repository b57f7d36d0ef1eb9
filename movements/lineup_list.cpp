/*
 * Builds and reorders the table records of a round that is still being planned. The append
 * functions turn flat number lists into records, and the other functions read the finished list,
 * choose who is home or change the table order in the caller's list. Number 0 marks an empty seat
 * throughout, so the home and order functions treat tables with such a seat apart.
 */
#include "movements/lineup_list.h"

#include <algorithm>
#include <utility>

namespace {

bool Contains(const std::vector<int>& values, int value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// Answers -1 for an absent number, which sorts before position 0; VSList_HomeByRank relies on this
// to put unranked entries first.
int PositionOf(const std::vector<int>& values, int value) {
  const auto it = std::find(values.begin(), values.end(), value);
  return it == values.end() ? -1 : static_cast<int>(it - values.begin());
}

bool BothSidesSeated(const TableDataOne_byVS& record) {
  return record.Get_Home() != 0 && record.Get_Away() != 0;
}

void SwapSides(TableDataOne_byVS& record) {
  const int home = record.Get_Home();
  record.Set_Home(record.Get_Away());
  record.Set_Away(home);
}

}  // namespace

bool TableDataOne_IsComplete(const TableDataOne_byVS& record, int match_type) {
  if (!BothSidesSeated(record)) return false;
  if (!MatchType_IsIndividual(match_type)) return true;
  return record.Get_Third() != 0 && record.Get_Fourth() != 0;
}

void VSList_Append(VSList& list, int home, int away, int third, int fourth,
                   const std::string& boards) {
  list.emplace_back(home, away, third, fourth, boards);
}

void VSList_AddPairs(VSList& list, std::vector<int>& entries, const std::string& boards,
                     bool clear_first) {
  if (entries.size() % 2 != 0) entries.push_back(0);
  if (clear_first) list.clear();
  for (size_t i = 0; i + 1 < entries.size(); i += 2)
    VSList_Append(list, entries[i], entries[i + 1], 0, 0, boards);
}

void VSList_AddFours(VSList& list, std::vector<int>& entries, const std::string& boards) {
  while (entries.size() % 4 != 0) entries.push_back(0);
  list.clear();
  // The numbers 1, 2, 3, 4 seat 1 as home with partner 2, and 3 as away with partner 4.
  for (size_t i = 0; i + 3 < entries.size(); i += 4)
    VSList_Append(list, entries[i], entries[i + 2], entries[i + 1], entries[i + 3], boards);
}

void VSList_SetBoardsText(VSList& list, const std::string& boards) {
  for (auto& record : list) record.Set_Boards(boards);
}

// An empty answer has three causes: no records, differing texts, or records that all carry an
// empty text.
std::string VSList_CommonBoardsText(const VSList& list) {
  if (list.empty()) return {};
  const std::string first = list.front().Get_Boards();
  for (const auto& record : list)
    if (record.Get_Boards() != first) return {};
  return first;
}

std::vector<int> VSList_EntriesWithoutTable(const VSList& list, const std::vector<int>& entries) {
  std::vector<int> seated;
  seated.reserve(list.size() * 4);
  for (const auto& record : list) {
    seated.push_back(record.Get_Home());
    seated.push_back(record.Get_Away());
    seated.push_back(record.Get_Third());
    seated.push_back(record.Get_Fourth());
  }
  std::vector<int> result;
  // Pair tables put their 0 for third and fourth into the seated numbers, so a 0 in entries is not
  // reported once such a table exists.
  for (int entry : entries)
    if (!Contains(seated, entry) && !Contains(result, entry)) result.push_back(entry);
  return result;
}

void VSList_HomeByRank(VSList& list, const std::vector<int>& ranking) {
  VSList ranked = list;
  for (auto& record : ranked) {
    if (!BothSidesSeated(record)) continue;
    // With ranking 7, 3 a table 3-7 compares 0 < 1 and turns round; equal positions, as with two
    // unranked entries, leave the table alone.
    if (PositionOf(ranking, record.Get_Away()) < PositionOf(ranking, record.Get_Home()))
      SwapSides(record);
  }
  list = std::move(ranked);
}

void VSList_HomeByNumber(VSList& list, bool smaller_home) {
  for (auto& record : list) {
    if (!BothSidesSeated(record)) continue;
    const bool home_smaller = record.Get_Home() < record.Get_Away();
    if (home_smaller != smaller_home && record.Get_Home() != record.Get_Away()) SwapSides(record);
  }
}

void VSList_RandomTableOrder(VSList& list, int match_type) {
  VSList complete;
  VSList incomplete;
  for (const auto& record : list)
    (TableDataOne_IsComplete(record, match_type) ? complete : incomplete).push_back(record);
  // Without a complete table the list keeps its order and no random number is drawn.
  if (complete.empty()) return;
  std::vector<size_t> order(complete.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  PtrVector_Shuffle(order);
  list.clear();
  for (size_t i : order) list.push_back(complete[i]);
  for (const auto& record : incomplete) list.push_back(record);
}
