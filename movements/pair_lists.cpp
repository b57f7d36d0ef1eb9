/*
 * Turns seedings and entry lists into flat pairing lists and writes such a list as text. The
 * bracket is worked out purely in seeding positions; the first-round function then puts the
 * entries on those positions and settles the byes. Folding a list and writing the text stand apart
 * from the bracket, and nothing is kept between calls.
 */
#include "movements/pair_lists.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

#include "core/number_list.h"

namespace {

int NextPowerOfTwo(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

}  // namespace

std::vector<int> KnockoutBracketOrder(int n) {
  if (n < 1) return {};
  // The last half of the lists is folded onto the first half, reversed, until one is left.
  std::vector<std::vector<int>> lists(static_cast<size_t>(NextPowerOfTwo(n)));
  for (size_t i = 0; i < lists.size(); ++i) lists[i] = {static_cast<int>(i) + 1};
  while (lists.size() > 1) {
    const size_t m = lists.size();
    const size_t h = m / 2;
    // For 8 the lists become [1,8] [2,7] [3,6] [4,5], then [1,8,5,4] [2,7,6,3], then
    // 1,8,5,4,3,6,7,2. Each pass halves the count evenly only because it starts at a power of two.
    for (size_t i = m; i > h; --i) {
      std::vector<int>& target = lists[m - i];
      const std::vector<int>& source = lists[i - 1];
      target.insert(target.end(), source.rbegin(), source.rend());
    }
    lists.resize(h);
  }
  return lists.front();
}

std::vector<int> KnockoutFirstRound_Pairs(const std::vector<int>& order, const std::set<int>& playing) {
  std::vector<int> pairs;
  const int n = static_cast<int>(order.size());
  if (n == 0) return pairs;
  auto seed = [&](int position) {
    if (position > n) return 0;
    const int entry = order[static_cast<size_t>(position - 1)];
    return playing.count(entry) ? entry : 0;
  };

  // Moving the later seeds up to fill an empty place would change who meets whom across
  // the whole bracket; the seed beside the empty place goes through instead.
  const std::vector<int> bracket = KnockoutBracketOrder(std::max(n, 2));
  // With six seeds in play the places 1-8, 5-4, 3-6, 7-2 become (1,0), (5,4), (3,6), (2,0). A
  // single entry still gets its bye, as the bracket is never asked for fewer than two positions.
  for (size_t i = 0; i + 1 < bracket.size(); i += 2) {
    int home = seed(bracket[i]);
    int away = seed(bracket[i + 1]);
    if (home == 0) std::swap(home, away);
    if (home == 0) continue;
    pairs.push_back(home);
    pairs.push_back(away);
  }
  return pairs;
}

std::vector<int> EntryList_FoldPairs(const std::vector<int>& list) {
  std::vector<int> rest = list;
  bool has_middle = rest.size() % 2 != 0;
  int middle = 0;
  // 1,2,3,4,5 gives 1-5, 2-4 and then 3-0.
  if (has_middle) {
    const size_t index = rest.size() / 2;
    middle = rest[index];
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(index));
  }
  std::vector<int> pairs;
  pairs.reserve(list.size() + 1);
  for (size_t i = 0; i < rest.size() / 2; ++i) {
    pairs.push_back(rest[i]);
    pairs.push_back(rest[rest.size() - 1 - i]);
  }
  if (has_middle) {
    pairs.push_back(middle);
    pairs.push_back(0);
  }
  return pairs;
}

std::string PairList_ToText(const std::vector<int>& pairs, const std::string& order_text) {
  std::vector<int> order;
  // An order text that does not parse counts as an empty order.
  if (!Text_ParseNumberList(order, order_text, false)) order.clear();
  std::unordered_map<int, int> position;
  for (size_t i = 0; i < order.size(); ++i) position.emplace(order[i], static_cast<int>(i));
  auto place = [&](int entry) {
    auto it = position.find(entry);
    return it == position.end() ? -1 : it->second;
  };

  std::string text;
  for (size_t i = 0; i < pairs.size(); i += 2) {
    int first = pairs[i];
    int second = i + 1 < pairs.size() ? pairs[i + 1] : 0;
    // Missing entries share place -1, so two of them stay as they are. With 0 not in the order,
    // (5,0) is written 0:5 once 5 is in it.
    if (place(second) < place(first)) std::swap(first, second);
    if (!text.empty()) text += "\r\n";
    text += std::to_string(first) + ":" + std::to_string(second);
  }
  return text;
}
