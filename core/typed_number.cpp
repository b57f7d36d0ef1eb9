#include "core/typed_number.h"

#include <cstdint>
#include <unordered_set>

#include "core/number_list.h"
#include "core/stored_number.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"

namespace {

constexpr const char* kText_NotANumber = "%1: \"%2\" 不是数字, 原值未改.||%1: \"%2\" is not a number; the old value is kept.||<其它>";
constexpr const char* kText_NotInRange =
    "%1: \"%2\" 不是 %3 中的数字, 原值未改.||%1: \"%2\" is not a number in %3; the old value is kept.||<其它>";

constexpr const char* kText_NotATime =
    "%1: \"%2\" 不是 00:00 到 23:59 之间的时间, 原值未改.||%1: \"%2\" is not a time from 00:00 to 23:59; the old value "
    "is kept.||<其它>";

constexpr const char* kBlanks = " \t\r\n";

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The plain text of a typed number, empty unless it is a plain decimal number ("0" for a
// blank text with `empty_is_zero`).
std::string TypedNumber_Plain(const std::string& text, bool empty_is_zero) {
  const std::string plain = Trimmed(Typed_PlainText(text));
  if (plain.empty()) return empty_is_zero ? "0" : "";
  return Text_IsDecimal(plain) ? plain : std::string();
}

// A whole number of ASCII digits with an optional sign and nothing else.
std::optional<int> WholeNumber(const std::string& plain) {
  if (plain.empty() || plain.find('.') != std::string::npos || !Text_IsDecimal(plain)) return std::nullopt;
  const size_t digits = plain.find_first_of("0123456789");
  long long value = 0;
  for (size_t i = digits; i < plain.size(); ++i) value = value * 10 + (plain[i] - '0');
  if (plain[0] == '-') value = -value;
  if (value > 2147483647LL || value < -2147483647LL) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

std::string Typed_PlainText(const std::string& text) {
  std::string plain = Text_ReplaceAll(Text_ReplaceAll(Text_FullWidthToAscii(text), "\u3000", " "), "、", ",");
  return Text_ReplaceAll(Text_ReplaceAll(plain, "＞", ">"), "＜", "<");
}

std::optional<ScoreHundredths> TypedNumber_ToHundredths(const std::string& text, bool empty_is_zero) {
  const std::string plain = TypedNumber_Plain(text, empty_is_zero);
  if (plain.empty()) return std::nullopt;
  // The reader of stored texts holds a value beyond a score at the int32 limit; typed, such a
  // value is refused instead of being stored capped.
  const ScoreHundredths value = Text_ToHundredths(plain);
  if (value >= INT32_MAX || value <= -INT32_MAX) return std::nullopt;
  return value;
}

std::optional<int> TypedNumber_ToInt(const std::string& text, bool empty_is_zero) {
  return WholeNumber(TypedNumber_Plain(text, empty_is_zero));
}

std::optional<int> TypedNumber_ToIntIn(const std::string& text, int low, int high) {
  const std::optional<int> value = TypedNumber_ToInt(text);
  if (!value || *value < low || *value > high) return std::nullopt;
  return value;
}

std::optional<std::vector<int>> TypedNumber_ToList(const std::string& text, bool skip_repeats, bool* too_long) {
  if (too_long != nullptr) *too_long = false;
  std::vector<std::string> items;
  StringList_Split(items, Text_ReplaceAll(Typed_PlainText(text), ";", ","), ",", true);
  std::vector<std::pair<int, int>> ranges;
  int64_t total = 0;
  for (const std::string& item : items) {
    if (Trimmed(item).empty()) continue;
    const size_t tilde = item.find('~');
    const std::optional<int> first = WholeNumber(Trimmed(item.substr(0, tilde)));
    const std::optional<int> last =
        tilde == std::string::npos ? first : WholeNumber(Trimmed(item.substr(tilde + 1)));
    if (!first || !last) return std::nullopt;
    const int64_t span = static_cast<int64_t>(*last) - *first;
    total += (span < 0 ? -span : span) + 1;
    ranges.emplace_back(*first, *last);
  }
  if (total > NumberList_MaxCount) {
    if (too_long != nullptr) *too_long = true;
    return std::nullopt;
  }

  std::vector<int> list;
  std::unordered_set<int> seen;
  for (const auto& [first, last] : ranges) {
    const int step = last < first ? -1 : 1;
    for (int64_t v = first;; v += step) {
      const int value = static_cast<int>(v);
      if (!skip_repeats || seen.insert(value).second) list.push_back(value);
      if (value == last) break;
    }
  }
  return list;
}

std::optional<std::vector<int>> TypedNumber_ToPairs(const std::string& text, char separator, std::string* bad_line) {
  if (bad_line != nullptr) bad_line->clear();
  std::vector<std::string> lines;
  // A line may end in "\r\n", "\n" or a lone "\r".
  StringList_Split(lines, Text_ReplaceAll(Text_ReplaceAll(Typed_PlainText(text), "\r\n", "\n"), "\r", "\n"), "\n",
                   true);
  std::vector<int> pairs;
  for (const std::string& raw : lines) {
    const std::string line = Trimmed(raw);
    if (line.empty()) continue;
    const size_t cut = line.find(separator);
    const std::optional<int> home = cut == std::string::npos ? std::nullopt : WholeNumber(Trimmed(line.substr(0, cut)));
    const std::optional<int> away = cut == std::string::npos ? std::nullopt : WholeNumber(Trimmed(line.substr(cut + 1)));
    if (!home || !away || *home < 0 || *away < 0) {
      if (bad_line != nullptr) *bad_line = line;
      return std::nullopt;
    }
    if (*home == 0 && *away == 0) continue;
    pairs.push_back(*home);
    pairs.push_back(*away);
  }
  return pairs;
}

std::optional<TypedTime> TypedNumber_ToTime(const std::string& text) {
  const std::string plain = Typed_PlainText(text);
  const size_t colon = plain.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string hour_text = Trimmed(plain.substr(0, colon));
  const std::string minute_text = Trimmed(plain.substr(colon + 1));
  // Signs are no part of a time: "-0:30" is no half past midnight.
  for (const std::string& part : {hour_text, minute_text})
    if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const std::optional<int> hour = WholeNumber(hour_text);
  const std::optional<int> minute = WholeNumber(minute_text);
  if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
  return TypedTime{*hour, *minute};
}

std::string TypedTime_Text(const std::string& hour, const std::string& minute) { return hour + ":" + minute; }

std::optional<TypedTime> TypedNumber_ToHourMinute(const std::string& hour, const std::string& minute,
                                                  bool& hour_at_fault) {
  const std::optional<TypedTime> time = TypedNumber_ToTime(TypedTime_Text(hour, minute));
  hour_at_fault = !time && !TypedNumber_ToTime(TypedTime_Text(hour, "0"));
  return time;
}

std::optional<std::string> TypedNumber_ToScale(const std::string& text) {
  std::string plain = Typed_PlainText(text);
  std::string compact;
  for (char c : plain)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact += c;
  std::vector<std::string> pieces;
  StringList_Split(pieces, compact, ";", true);
  if (pieces.empty()) return std::nullopt;
  std::string scale;
  for (const std::string& piece : pieces) {
    const size_t equals = piece.find('=');
    if (equals == std::string::npos) return std::nullopt;
    const std::string range = piece.substr(equals + 1);
    const size_t tilde = range.find('~');
    if (tilde == std::string::npos) return std::nullopt;
    for (const std::string& number : {piece.substr(0, equals), range.substr(0, tilde), range.substr(tilde + 1)})
      if (!TypedNumber_ToHundredths(number)) return std::nullopt;
    scale += (scale.empty() ? "" : ";") + piece;
  }
  return scale;
}

std::string TypedNumber_Refusal(const std::string& field, const std::string& typed, int language,
                                const std::string& allowed) {
  if (allowed.empty())
    return Text_Fill(kText_NotANumber, language, {field, typed});
  return Text_Fill(kText_NotInRange, language, {field, typed, allowed});
}

std::string TypedTime_Refusal(const std::string& field, const std::string& typed, int language) {
  return Text_Fill(kText_NotATime, language, {field, typed});
}
