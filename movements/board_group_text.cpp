/*
 * Builds board-group texts from counts, finds groups in typed ones, and splits a two-list text
 * into numbers. Count and Nth both normalise the text first, so they divide it at the same places.
 * NumberListPair_Split takes its own path, through the full-width conversion and the number-list
 * parser.
 */
#include "movements/board_group_text.h"

#include "core/number_list.h"
#include "core/text_util.h"

std::string BoardGroupText_Normalize(const std::string& text) {
  std::string s = Text_ReplaceAll(text, "；", ";", 0);
  s = Text_ReplaceAll(s, "，", ",", 0);
  s = Text_ReplaceAll(s, "－", "-", 0);
  s = Text_ReplaceAll(s, " ", "", 0);
  return Text_ReplaceAll(s, "\t", "", 0);
}

std::string BoardGroupText_Group(int group, int group_count, int boards_per_group,
                                 bool interleaved) {
  if (group <= 0 || boards_per_group <= 0) return {};
  // 64-bit arithmetic: typed counts must not overflow into nonsense board numbers.
  const long long i = group, n = group_count, m = boards_per_group;
  std::string out;
  if (interleaved) {
    for (long long k = 0; k < m; ++k) {
      if (k > 0) out += ",";
      // Group 2 of 4 with 3 boards gives 2,6,10.
      out += std::to_string(i + k * n);
    }
    return out;
  }
  // Group 3 with 4 boards starts at 9 and gives 9~12; with one board a group it is the bare number
  // 3.
  const long long first = (i - 1) * m + 1;
  out = std::to_string(first);
  if (m > 1) out += "~" + std::to_string(first + m - 1);
  return out;
}

std::string BoardGroupText_Build(int group_count, int boards_per_group, bool interleaved) {
  std::string out;
  for (int i = 1; i <= group_count; ++i) {
    if (i > 1) out += ";";
    out += BoardGroupText_Group(i, group_count, boards_per_group, interleaved);
  }
  return out;
}

int BoardGroupText_Count(const std::string& text) {
  std::string rest = BoardGroupText_Normalize(text);
  int count = 0;
  while (!rest.empty()) {
    // Each turn takes one group off the front of rest: "1~4;;9" counts three, while "1~4;" has
    // nothing left after the first turn and counts one.
    Text_TakeToken(rest, ";");
    ++count;
  }
  return count < 1 ? 1 : count;
}

std::string BoardGroupText_Nth(const std::string& text, int group) {
  if (group < 1) return {};
  // Parts are counted from 0, so group 1 is part 0.
  return Text_GetPart(BoardGroupText_Normalize(text), group - 1, ";");
}

NumberListPair NumberListPair_Split(const std::string& text) {
  // A full-width semicolon typed with a Chinese input method divides the lists too.
  std::string rest = Text_FullWidthToAscii(text);
  const std::string before = Text_TakeToken(rest, ";");
  // The first list may already be filled when the second fails, so a refusal returns a fresh empty
  // pair instead of this one.
  NumberListPair pair;
  // A list too long to expand refuses the whole text.
  if (!Text_ParseNumberList(pair.first, before, true) ||
      !Text_ParseNumberList(pair.second, rest, true))
    return {};
  return pair;
}
