/*
 * Converts between decimal text, doubles and integer hundredths, and writes int lists as compact
 * range text. Readings go through Score_ToHundredths, which does the rounding and capping, so
 * typed text and computed doubles end on the same integer. Printing goes the other way from
 * integers alone, splitting off the fraction with division and remainder. The functions share no
 * state, but some list functions change or empty the list they are given.
 */
#include "core/score_hundredths.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

#include "core/stored_number.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"

ScoreHundredths Score_ToHundredths(double x) {
  // NaN has to leave here, since it fails every comparison below and would reach the integer cast,
  // which is undefined for it.
  if (std::isnan(x)) return 0;
  const bool negative = x < 0;
  const double t = std::trunc((std::fabs(x) + 0.000001) * 100 + 0.5);
  // The cap is symmetric and also catches infinity, so the cast stays in range and INT32_MIN is
  // never returned. For 0.285, t is trunc(28.5001 + 0.5) = 29.
  if (t >= 2147483647.0) return negative ? -2147483647 : 2147483647;
  const int32_t magnitude = static_cast<int32_t>(t);
  return negative ? -magnitude : magnitude;
}

ScoreHundredths Text_ToHundredths(const std::string& text) {
  // Parsed without the C locale functions: the program may run under a locale whose decimal
  // point is ",", and scores are always written with ".".
  const char* p = text.c_str();
  const char* end = p + text.size();
  while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
  // from_chars takes no leading "+", so one is skipped here. "+-5" and "++5" keep theirs and
  // therefore read as 0.
  if (p < end && *p == '+' && p + 1 < end && *(p + 1) != '-' && *(p + 1) != '+') ++p;
  double value = 0;
  const auto result = std::from_chars(p, end, value, std::chars_format::general);
  // from_chars leaves value untouched in this case, so the size is judged from the matched
  // characters: "1e-400" becomes 0, while "-1e400" becomes -HUGE_VAL and is then capped at
  // -2147483647.
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond a double: a negative exponent means a tiny value, anything else a huge one.
    const char* e = std::find_if(p, result.ptr, [](char c) { return c == 'e' || c == 'E'; });
    const bool tiny = e != result.ptr && e + 1 < result.ptr && e[1] == '-';
    value = tiny ? 0.0 : (*p == '-' ? -HUGE_VAL : HUGE_VAL);
  } else if (result.ec != std::errc()) {
    value = 0;
  }
  return Score_ToHundredths(value);
}

bool Text_IsDecimal(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const size_t last = text.find_last_not_of(" \t");
  size_t i = first;
  if (text[i] == '+' || text[i] == '-') ++i;
  int digits = 0;
  bool point = false;
  // Stopping at the last nonblank leaves trailing blanks out, while a blank between digits still
  // fails. A lone sign or point passes the loop with no digits and is refused at the end.
  for (; i <= last; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits > 0 && digits <= 12;
}

std::optional<ScoreHundredths> Hundredths_Add(ScoreHundredths a, ScoreHundredths b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  // Added in 64 bits, so the sum itself cannot overflow. The limits are refused too, as
  // Score_ToHundredths gives them for capped values; the largest sum returned is 2147483646.
  if (sum >= INT32_MAX || sum <= -INT32_MAX) return std::nullopt;
  return static_cast<ScoreHundredths>(sum);
}

double Text_ToScore(const std::string& text) { return Text_ToHundredths(text) / 100.0; }

std::string Hundredths_ToText(int64_t hundredths, bool trim, bool zero_digit) {
  if (hundredths == 0) return zero_digit ? "0" : "";
  // A sum of stored scores can pass what one score holds; it is shown whole, never capped.
  const uint64_t magnitude = hundredths < 0 ? 0 - static_cast<uint64_t>(hundredths) : static_cast<uint64_t>(hundredths);
  std::string text = hundredths < 0 ? "-" : "";
  text += std::to_string(magnitude / 100);
  // The padding keeps the place value: 1205 gives "12" and "05", not "12.5". With trim, 1250 ends
  // as "12.5" and 1200 as "12".
  std::string fraction = Text_PadLeft(std::to_string(magnitude % 100), 2, '0');
  if (trim) Text_TrimRightChar(fraction, '0');
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

std::string Score_ToText(double x, bool zero_digit) { return Hundredths_ToText(Score_ToHundredths(x), true, zero_digit); }

std::string Thousandths_ToText(int thousandths) {
  if (thousandths == 0) return "0";
  // Widened before taking the absolute value, since that of INT_MIN does not fit an int.
  const int64_t magnitude = std::llabs(static_cast<int64_t>(thousandths));
  std::string text = thousandths < 0 ? "-" : "";
  text += std::to_string(magnitude / 1000);
  std::string fraction = Text_PadLeft(std::to_string(magnitude % 1000), 3, '0');
  Text_TrimRightChar(fraction, '0');
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

namespace {

// Runs continue while the next value is one more (or, with `down`, also one less). A run keeps
// the direction it started in: 1, 2, 1 is written 1~2,1, since "1~1" would hide the 2.
std::string RangeText(const std::vector<int>& list, bool down) {
  std::string text;
  size_t i = 0;
  while (i < list.size()) {
    size_t j = i;
    // 0 means the run has no direction yet; its first joining pair sets it. Equal neighbours have
    // diff 0 and never join, so 3,3 stays "3,3".
    int64_t step = 0;
    while (j + 1 < list.size()) {
      // Computed in 64 bits, as two distant ints can differ by more than an int holds.
      const int64_t diff = static_cast<int64_t>(list[j + 1]) - list[j];
      const bool joins = (diff == 1 || (down && diff == -1)) && (step == 0 || diff == step);
      if (!joins) break;
      step = diff;
      ++j;
    }
    if (!text.empty()) text += ",";
    text += std::to_string(list[i]);
    if (j > i) text += "~" + std::to_string(list[j]);
    i = j + 1;
  }
  return text;
}

}  // namespace

std::string IntList_ToRangeText(const std::vector<int>& list) { return RangeText(list, false); }

std::string IntList_ToRangeText2(std::vector<int>& list) {
  std::string text = RangeText(list, true);
  list.clear();
  return text;
}

std::string IntList_ToSortedRangeText(const std::vector<int>& list) {
  std::vector<int> up, down;
  // Splitting by sign keeps a run from crossing zero: -1,0,1 gives "0~1,-1". The copies also spare
  // the caller's list, as IntList_ToRangeText2 empties what it is given.
  for (int v : list) (v >= 0 ? up : down).push_back(v);
  std::sort(up.begin(), up.end());
  std::sort(down.begin(), down.end(), std::greater<int>());
  std::string text = IntList_ToRangeText2(up);
  if (!down.empty()) {
    if (!text.empty()) text += ",";
    text += IntList_ToRangeText2(down);
  }
  return text;
}

std::string IntList_ToCommaText(const std::vector<int>& list) {
  std::string text;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) text += ", ";
    text += std::to_string(list[i]);
  }
  return text;
}

void IntList_RemoveValues(std::vector<int>& list, const std::vector<int>& other) {
  // erase_if shifts elements while the predicate still searches `other`, so one list passed as
  // both is handled apart; every value matches itself, hence the clear.
  if (&list == &other) {
    list.clear();
    return;
  }
  std::erase_if(list, [&](int v) { return std::find(other.begin(), other.end(), v) != other.end(); });
}

int IntList_AverageWithoutExtremes(std::vector<int>& list) {
  if (list.empty()) return 0;
  if (list.size() >= 5) {
    std::sort(list.begin(), list.end());
    // One element goes at each end, even if its value occurs again: 1,5,5,9,10 leaves 5,5,9 and
    // gives 19 / 3 = 6.
    list.pop_back();
    list.erase(list.begin());
  }
  int64_t sum = 0;
  for (int v : list) sum += v;
  // The size is made signed because an unsigned divisor would turn a negative sum into a huge
  // positive one.
  return static_cast<int>(sum / static_cast<int64_t>(list.size()));
}

