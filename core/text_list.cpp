/*
 * Builds lists for a reader out of numbers, names or ranges. They all end in Text_JoinList, which
 * picks the separator for the language; range texts are first cut at their commas so that they can
 * be joined again with it.
 */
#include "core/text_list.h"

#include <algorithm>
#include <iterator>

#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"

namespace {

constexpr const char* kText_ListSeparator = "、||, ||<其它>";

// The runs of a range text, which parts them by a bare ",".
std::vector<std::string> Runs(const std::string& range_text) {
  std::vector<std::string> runs;
  StringList_Split(runs, range_text, ",", true);
  return runs;
}

}  // namespace

std::string Text_JoinList(const std::vector<std::string>& items, int language) {
  // Other languages count as English here, so the third part of the literal is never asked for.
  const std::string separator = Text_SelectLanguage(kText_ListSeparator, language == Lang_Chinese ? Lang_Chinese : Lang_English);
  std::vector<std::string> filled;
  std::copy_if(items.begin(), items.end(), std::back_inserter(filled),
               [](const std::string& item) { return !item.empty(); });
  return StringList_Join(filled, separator);
}

std::string Text_JoinNumbers(const std::vector<int>& numbers, int language) {
  std::vector<std::string> items;
  items.reserve(numbers.size());
  // A number's text is never empty, so none is dropped later: {3, 0, 7} gives "3, 0, 7" in
  // English.
  for (const int n : numbers) items.push_back(std::to_string(n));
  return Text_JoinList(items, language);
}

std::string IntList_ToRangeList(const std::vector<int>& list, int language) {
  return Text_JoinList(Runs(IntList_ToRangeText(list)), language);
}

std::string IntList_ToSortedRangeList(const std::vector<int>& list, int language) {
  return Text_JoinList(Runs(IntList_ToSortedRangeText(list)), language);
}
