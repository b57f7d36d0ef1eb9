/*
 * Converts between dialog text and checked values for number replacements, a sorted player list, a
 * round name limit and a match file summary. Replacement text goes through SignupReplace_ReadPairs
 * into a map, which SignupReplace_CheckPairs tests against the entry numbers in use. The functions
 * share no state.
 */
#include "dialogs/model/entry_text_tools.h"

#include <algorithm>
#include <utility>

#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "core/text_util.h"
#include "core/typed_number.h"
#include "dialogs/model/dialog_texts.h"

TypedAnswer<std::map<int, int>> SignupReplace_ReadPairs(const std::string& text, std::string& bad_line) {
  std::vector<int> read;
  // This pass over the whole text is only a check: its numbers are dropped, and the loop below
  // reads each line again to tie a fault to its line.
  if (!TypedNumber_ToPairs(text, '>', &bad_line).Into(read)) return TypedAnswer<std::map<int, int>>::Refusal();
  // Every line typed is a replacement: one naming 0 (no entry has it) or an old number a line
  // above gave already would be left out, so it is refused, named, and typed again.
  std::string all = text;
  Text_NormalizeNewlines(all, "\n", false);
  std::vector<std::string> lines;
  StringList_Split(lines, all, "\n", true);
  std::map<int, int> pairs;
  for (const std::string& line : lines) {
    std::vector<int> one;
    // Blank lines are skipped before parsing, since a line without a pair would fail the size test
    // below.
    if (Text_FullWidthToAscii(line).find_first_not_of(" \t") == std::string::npos) continue;
    if (!TypedNumber_ToPairs(line, '>', &bad_line).Into(one) || one.size() != 2 || one[0] == 0 || one[1] == 0 ||
        pairs.count(one[0]) != 0) {
      bad_line = line;
      return TypedAnswer<std::map<int, int>>::Refusal();
    }
    pairs[one[0]] = one[1];
  }
  return TypedAnswer<std::map<int, int>>::Read(pairs);
}

std::string SignupReplace_WritePairs(const std::map<int, int>& pairs) {
  std::string text;
  for (const auto& [old_num, new_num] : pairs) text += std::to_string(old_num) + ">" + std::to_string(new_num) + "\r\n";
  return text;
}

// A new number must be free before any replacement is made: with 5 in use, 3>5 is refused even if
// another pair moves 5 away. Self-replacement is tested first, or 5>5 would be reported as taken.
std::string SignupReplace_CheckPairs(const std::map<int, int>& pairs, const std::set<int>& existing, int language) {
  std::set<int> seen;
  for (const auto& [old_num, new_num] : pairs) {
    const char* literal = nullptr;
    if (old_num == new_num)
      literal = "换成另一个号的行 (%1 换成了它自己)||lines that each replace a number with another (%1 is replaced with itself)||<其它>";
    else if (existing.count(new_num))
      literal = "换成未被参赛者使用的号的行 (%1 已被使用)||lines whose new numbers no entry has (%1 is taken)||<其它>";
    else if (seen.count(new_num))
      literal = "每个新号只出现一次的行 (%1 出现了两次)||lines in which each new number is given once (%1 is given twice)||<其它>";
    if (literal) return Text_Fill(literal, language, {std::to_string(new_num)});
    seen.insert(new_num);
  }
  return {};
}

std::vector<std::string> PlayerNames_Sorted(const std::vector<std::string>& names) {
  std::vector<std::pair<std::string, std::string>> keyed;  // legacy bytes, name
  for (const std::string& name : names) {
    if (name.empty()) continue;
    if (std::any_of(keyed.begin(), keyed.end(), [&](const auto& k) { return k.second == name; })) continue;
    // The key is converted once per name, not in each comparison; names with equal keys keep their
    // input order.
    keyed.emplace_back(Utf8_ToAnsiText(name), name);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> sorted;
  for (auto& k : keyed) sorted.push_back(std::move(k.second));
  return sorted;
}

bool RoundName_Fits(const std::string& name) {
  return Text_GbkByteCount(name) <= kRoundName_MaxBytes;
}

std::string MatchFileInfo_Text(const std::string& creator, const std::string& version, const std::string& time_text,
                               const std::string& path, int language) {
  // A value not set is left out with its label: "Creator: " with nothing after it, or the
  // date that means "not set", read as values.
  std::string text;
  const std::pair<const char*, const std::string*> lines[] = {
      {"创建者: %1||Creator: %1||<其它>", &creator},
      {"创建版本: %1||Created with version: %1||<其它>", &version},
      {"创建时间: %1||Created: %1||<其它>", &time_text}};
  for (const auto& [label, value] : lines) {
    if (!value->empty()) text += Text_Fill(label, language, {*value}) + "\r\n";
  }
  if (!text.empty()) text += "\r\n";
  return text + path + "\r\n";
}
