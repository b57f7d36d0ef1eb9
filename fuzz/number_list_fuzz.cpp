// Number-list and score texts: bounded expansion, no crash, and a list of non-negative numbers
// written as a range text reads back to the same list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/number_list.h"
#include "core/score_hundredths.h"
#include "core/stored_number.h"
#include "fuzz_check.h"

namespace {
// Serves the failure message only; each number is followed by a comma, so {1, 2} gives "1,2,".
std::string Join(const std::vector<int>& list) {
  std::string s;
  for (int v : list) s += std::to_string(v) + ",";
  return s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (bool skip : {false, true}) {
    std::vector<int> list;
    const bool ok = Text_ParseNumberList(list, text, skip);
    // A refusal must not leave the numbers read before the bad part in the list.
    Fuzz_Check(ok || list.empty(), "refused list is not empty", text);
    Fuzz_Check(list.size() <= static_cast<size_t>(NumberList_MaxCount), "list beyond the bound", text);
    // Stays true for an empty list, so an accepted text without numbers also goes through the
    // read-back check.
    bool non_negative = true;
    for (int v : list) non_negative = non_negative && v >= 0;
    const std::string range = IntList_ToRangeText(list);
    (void)IntList_ToSortedRangeText(list);
    (void)IntList_ToCommaText(list);
    if (ok && non_negative) {
      std::vector<int> back;
      const bool read = Text_ParseNumberList(back, range, false);
      // The vectors are compared element by element, so order and repeats count: {3, 1, 1} has to
      // come back as 3, 1, 1, not sorted or with the repeat dropped.
      Fuzz_Check(read && back == list, "range text reads back to another list", Join(list), range + " -> " + Join(back));
    }
  }
  const ScoreHundredths h = Text_ToHundredths(text);
  (void)h;
  const double score = Text_ToScore(text);
  (void)Score_ToText(score, true);
  (void)Score_ToText(score, false);
  return 0;
}
