#include "core/number_list.h"

#include <cstdint>
#include <unordered_set>

#include "core/stored_number.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"

namespace {

struct Item {
  int first;
  int last;
};

}  // namespace

bool Text_ParseNumberList(std::vector<int>& list, std::string text, bool skip_repeats) {
  list.clear();
  text = Text_ReplaceAll(Text_FullWidthToAscii(text), ";", ",");

  // First the items and their total size, so that an oversized text is refused before any
  // range is expanded.
  std::vector<std::string> pieces;
  StringList_Split(pieces, text, ",", true);
  std::vector<Item> items;
  int64_t total = 0;
  for (const std::string& item : pieces) {
    const auto tilde = item.find('~');
    Item range{};
    if (tilde == std::string::npos) {
      range.first = range.last = Text_ToInt(item);
    } else {
      // Text_ToInt stops at a further "~", so a~b~c reads as a~b.
      range.first = Text_ToInt(item.substr(0, tilde));
      range.last = Text_ToInt(item.substr(tilde + 1));
    }
    const int64_t span = static_cast<int64_t>(range.last) - range.first;
    total += (span < 0 ? -span : span) + 1;
    if (total > NumberList_MaxCount) return false;
    items.push_back(range);
  }

  std::unordered_set<int> seen;
  for (const Item& range : items) {
    const int step = range.last < range.first ? -1 : 1;
    for (int64_t v = range.first;; v += step) {
      const int value = static_cast<int>(v);
      if (!skip_repeats || seen.insert(value).second) list.push_back(value);
      if (value == range.last) break;
    }
  }
  return true;
}
