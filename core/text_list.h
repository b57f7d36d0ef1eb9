#pragma once
// Lists in texts a person reads: the one joiner of numbers and names shown in a question, a
// message or on a page. Data for files and peers keeps its own separators.
#include <string>
#include <vector>

// The non-empty items parted as the language writes a list: "、" in Chinese, ", " in English.
std::string Text_JoinList(const std::vector<std::string>& items, int language);
// The numbers as such a list, in their order.
std::string Text_JoinNumbers(const std::vector<int>& numbers, int language);
// The runs of IntList_ToRangeText as such a list ("3~5, 7"; "3~5、7").
std::string IntList_ToRangeList(const std::vector<int>& list, int language);
// The runs of IntList_ToSortedRangeText as such a list.
std::string IntList_ToSortedRangeList(const std::vector<int>& list, int language);
