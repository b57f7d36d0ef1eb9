#include "core/typed_number.h"

#include <cstdint>
#include <unordered_set>

#include "core/number_list.h"
#include "core/stored_number.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"

namespace {

// The refusals, each ended by TypedRefusal_End: %1 the field, %2 the text quoted. A number's names
// the range its Takes line states (%3 to %4), so the two never disagree and the refusal is true of
// whatever was typed: no number, a fraction, too small or too large.
constexpr const char* kText_NotWholeIn =
    "%1: \"%2\" 不是 %3 到 %4 之间的整数||%1: \"%2\" is not a whole number from %3 to %4||<其它>";
constexpr const char* kText_NotDecimalIn =
    "%1: \"%2\" 不是 %3 到 %4 之间最多两位小数的数字||%1: \"%2\" is not a number from %3 to %4 with at most two "
    "decimals||<其它>";
constexpr const char* kText_NotAList =
    "%1: \"%2\" 不是数字列表 (如 1~5,7)||%1: \"%2\" is not a number list (such as 1~5,7)||<其它>";
constexpr const char* kText_NotALine = "%1: \"%2\" 不是 %3 形式的行||%1: \"%2\" is not a line of the form %3||<其它>";
constexpr const char* kText_NotAScale =
    "%1: \"%2\" 不是分数表 (如 2=100~55;1.5=54.99~51)||%1: \"%2\" is not a scale (such as "
    "2=100~55;1.5=54.99~51)||<其它>";
// A scale of the right form with a number past what a score holds: %3 to %4 the least and the most
// a scale takes, so the director learns the largest rather than reading "is not a scale".
constexpr const char* kText_ScaleNumberOutside =
    "%1: \"%2\" 不可用: 分数表的数须在 %3 到 %4 之间, 最多两位小数||%1: \"%2\" cannot be taken: a scale's numbers "
    "must be from %3 to %4 with at most two decimals||<其它>";

constexpr const char* kText_NotWhatItTakes =
    "%1: \"%2\" 不可用, 须为%3||%1: \"%2\" cannot be taken: it must be %3||<其它>";
// A code confirming a deletion keeps no old value: what is refused is the deletion.
constexpr const char* kText_CodeNotIt =
    "%1: \"%2\" 不对, 须为%3, 未删除任何内容.||%1: \"%2\" is not it: it must be %3; nothing is deleted.||<其它>";
// A secret is never quoted: a refusal can be read over the director's shoulder.
constexpr const char* kText_SecretNotWhatItTakes =
    "%1: 所填内容不可用, 须为%2||%1: what was typed cannot be taken: it must be %2||<其它>";
// The same for a secret box left empty: nothing was typed to be refused.
constexpr const char* kText_SecretEmpty = "%1: 未填写, 须为%2||%1: the box is empty: it must be %2||<其它>";

constexpr const char* kText_NotATime =
    "%1: \"%2\" 不是 00:00 到 23:59 之间的时间||%1: \"%2\" is not a time from 00:00 to 23:59||<其它>";

// The last words of a refusal of a field that had a value.
constexpr const char* kText_OldValueKept = "%1, 原值未改.||%1; the old value is kept.||<其它>";

// %1 how many characters the text quoted holds in all.
constexpr const char* kText_QuoteGoesOn = " … (共 %1 个字符)|| … (%1 characters in all)||<其它>";
// A quote of at most this many lines and characters is shown whole.
constexpr int kQuote_Lines = 3;
constexpr int kQuote_Chars = 240;
// A longer one keeps its first lines up to this many characters.
constexpr int kQuote_Kept = 160;

// What a question takes, said under it; %1 to %2 the range its refusal names.
constexpr const char* kText_TakesWholeIn = "须为 %1 到 %2 之间的整数||Takes a whole number from %1 to %2||<其它>";
constexpr const char* kText_TakesDecimalIn =
    "须为 %1 到 %2 之间最多两位小数的数字||Takes a number from %1 to %2 with at most two decimals||<其它>";
constexpr const char* kText_TakesList = "须为数字列表 (如 1~5,7)||Takes a number list (such as 1~5,7)||<其它>";
constexpr const char* kText_TakesLines = "每行须为 %1 形式||Takes lines of the form %1||<其它>";
// %1 to %2 the range its refusal names.
constexpr const char* kText_TakesScale =
    "须为分数表 (如 2=100~55;1.5=54.99~51), 其中的数在 %1 到 %2 之间, 最多两位小数||Takes a scale (such as "
    "2=100~55;1.5=54.99~51) of numbers from %1 to %2 with at most two decimals||<其它>";
constexpr const char* kText_TakesTime = "须为 00:00 到 23:59 之间的时间||Takes a time from 00:00 to 23:59||<其它>";
// %1 what the field takes, %2 what is done with the value read (a sign dropped, 1 taken as 0), on a
// line of its own so that the question stays narrow.
constexpr const char* kText_TakesDone = "%1;\n%2||%1;\n%2||<其它>";

std::string Trimmed(const std::string& text) { return Text_TrimBlanks(text); }

// The least and the most a number of `kind` takes, as its detail gives them ("0~256"); a bound
// not given is the bound of the value itself (an int, or a score in hundredths), which the readers
// refuse beyond.
struct TypedRange {
  std::string low;
  std::string high;
};
TypedRange TypedRange_Of(TypedKind kind, const std::string& detail) {
  const std::string top = kind == TypedKind::Decimal ? Hundredths_ToText(INT32_MAX - 1, true, true) : std::to_string(INT32_MAX);
  const size_t tilde = detail.find('~');
  const std::string low = tilde == std::string::npos ? std::string() : detail.substr(0, tilde);
  const std::string high = tilde == std::string::npos ? std::string() : detail.substr(tilde + 1);
  return {low.empty() ? "-" + top : low, high.empty() ? top : high};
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

TypedAnswer<std::string> Typed_CompactText(const std::string& text) {
  const std::string plain = Typed_PlainText(text);
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  auto in_number = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
  std::string compact;
  compact.reserve(plain.size());
  bool blank_since = false;
  for (char c : plain) {
    if (blank(c)) {
      blank_since = !compact.empty();
      continue;
    }
    if (blank_since && in_number(c) && in_number(compact.back())) return TypedAnswer<std::string>::Refusal();
    blank_since = false;
    compact += c;
  }
  return TypedAnswer<std::string>::Read(compact);
}

std::string TypedTime_Text(const std::string& hour, const std::string& minute) { return hour + ":" + minute; }

namespace {

std::optional<ScoreHundredths> Optional_ToHundredths(const std::string& text, bool empty_is_zero = false) {
  const std::string plain = TypedNumber_Plain(text, empty_is_zero);
  if (plain.empty()) return std::nullopt;
  // A score holds hundredths: a further decimal would be rounded away, so it is refused.
  const size_t point = plain.find('.');
  if (point != std::string::npos && point + 3 < plain.size() &&
      plain.find_first_not_of('0', point + 3) != std::string::npos)
    return std::nullopt;
  // The reader of stored texts holds a value beyond a score at the int32 limit; typed, such a
  // value is refused instead of being stored capped.
  const ScoreHundredths value = Text_ToHundredths(plain);
  if (value >= INT32_MAX || value <= -INT32_MAX) return std::nullopt;
  return value;
}

std::optional<int> Optional_ToInt(const std::string& text, bool empty_is_zero = false) {
  return WholeNumber(TypedNumber_Plain(text, empty_is_zero));
}

std::optional<int> Optional_ToIntIn(const std::string& text, int low, int high) {
  const std::optional<int> value = Optional_ToInt(text);
  if (!value || *value < low || *value > high) return std::nullopt;
  return value;
}

std::optional<std::vector<int>> Optional_ToList(const std::string& text, bool skip_repeats, bool* too_long = nullptr) {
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

std::optional<std::vector<int>> Optional_ToPairs(const std::string& text, char separator, std::string* bad_line) {
  if (bad_line != nullptr) bad_line->clear();
  std::vector<std::string> lines;
  // A line may end in "\r\n", "\n" or a lone "\r". Each is made plain on its own, so a refusal
  // quotes it as typed.
  StringList_Split(lines, Text_ReplaceAll(Text_ReplaceAll(text, "\r\n", "\n"), "\r", "\n"), "\n", true);
  std::vector<int> pairs;
  for (const std::string& raw : lines) {
    const std::string line = Trimmed(Typed_PlainText(raw));
    if (line.empty()) continue;
    const size_t cut = line.find(separator);
    const std::optional<int> home = cut == std::string::npos ? std::nullopt : WholeNumber(Trimmed(line.substr(0, cut)));
    const std::optional<int> away = cut == std::string::npos ? std::nullopt : WholeNumber(Trimmed(line.substr(cut + 1)));
    if (!home || !away || *home < 0 || *away < 0) {
      if (bad_line != nullptr) *bad_line = Trimmed(raw);
      return std::nullopt;
    }
    if (*home == 0 && *away == 0) continue;
    pairs.push_back(*home);
    pairs.push_back(*away);
  }
  return pairs;
}

std::optional<TypedTime> Optional_ToTime(const std::string& text) {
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

std::optional<TypedTime> Optional_ToHourMinute(const std::string& hour, const std::string& minute,
                                                  bool& hour_at_fault) {
  const std::optional<TypedTime> time = Optional_ToTime(TypedTime_Text(hour, minute));
  hour_at_fault = !time && !Optional_ToTime(TypedTime_Text(hour, "0"));
  return time;
}

// `number` tells a number of the scale: a score's (at most two decimals, within what a score holds),
// or, to tell a number out of range from a text of another form, any plain decimal.
std::optional<std::string> Optional_ToScaleOf(const std::string& text, bool (*number)(const std::string&)) {
  std::string compact;
  if (!Typed_CompactText(text).Into(compact)) return std::nullopt;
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
    for (const std::string& part : {piece.substr(0, equals), range.substr(0, tilde), range.substr(tilde + 1)})
      if (!number(part)) return std::nullopt;
    scale += (scale.empty() ? "" : ";") + piece;
  }
  return scale;
}

bool ScaleNumber_InRange(const std::string& text) { return Optional_ToHundredths(text).has_value(); }
bool ScaleNumber_Decimal(const std::string& text) { return !TypedNumber_Plain(text, false).empty(); }

std::optional<std::string> Optional_ToScale(const std::string& text) { return Optional_ToScaleOf(text, ScaleNumber_InRange); }

}  // namespace

TypedAnswer<ScoreHundredths> TypedNumber_ToHundredths(const std::string& text, bool empty_is_zero) {
  return TypedAnswer<ScoreHundredths>::Of(Optional_ToHundredths(text, empty_is_zero));
}

TypedAnswer<int> TypedNumber_ToInt(const std::string& text, bool empty_is_zero) {
  return TypedAnswer<int>::Of(Optional_ToInt(text, empty_is_zero));
}

TypedAnswer<int> TypedNumber_ToIntIn(const std::string& text, int low, int high) {
  return TypedAnswer<int>::Of(Optional_ToIntIn(text, low, high));
}

TypedAnswer<std::vector<int>> TypedNumber_ToList(const std::string& text, bool skip_repeats, bool* too_long) {
  return TypedAnswer<std::vector<int>>::Of(Optional_ToList(text, skip_repeats, too_long));
}

TypedAnswer<std::vector<int>> TypedNumber_ToPairs(const std::string& text, char separator, std::string* bad_line) {
  return TypedAnswer<std::vector<int>>::Of(Optional_ToPairs(text, separator, bad_line));
}

TypedAnswer<TypedTime> TypedNumber_ToTime(const std::string& text) {
  return TypedAnswer<TypedTime>::Of(Optional_ToTime(text));
}

TypedAnswer<TypedTime> TypedNumber_ToHourMinute(const std::string& hour, const std::string& minute,
                                                bool& hour_at_fault) {
  return TypedAnswer<TypedTime>::Of(Optional_ToHourMinute(hour, minute, hour_at_fault));
}

TypedAnswer<std::string> TypedNumber_ToScale(const std::string& text) {
  return TypedAnswer<std::string>::Of(Optional_ToScale(text));
}

TypedKeeps TypedKeeps_Shown(const std::string& initial, TypedKeeps keeps) {
  return Text_TrimBlanks(initial).empty() ? TypedKeeps::Nothing : keeps;
}

std::string TypedRefusal_End(const std::string& refusal, TypedKeeps keeps, int language) {
  return keeps == TypedKeeps::OldValue ? Text_Fill(kText_OldValueKept, language, {refusal}) : refusal + ".";
}

std::string TypedNumber_Refusal(const std::string& field, const std::string& typed, int language,
                                const std::string& allowed, TypedKeeps keeps) {
  return Typed_Refusal(TypedKind::Number, field, typed, language, allowed, keeps);
}

std::string Typed_Refusal(TypedKind kind, const std::string& field, const std::string& typed, int language,
                          const std::string& detail, TypedKeeps keeps) {
  const std::string quote = Typed_Quote(typed, language);
  const TypedRange range = TypedRange_Of(kind, detail);
  std::string refusal;
  switch (kind) {
    case TypedKind::Decimal: refusal = Text_Fill(kText_NotDecimalIn, language, {field, quote, range.low, range.high}); break;
    case TypedKind::List: refusal = Text_Fill(kText_NotAList, language, {field, quote}); break;
    case TypedKind::Line: refusal = Text_Fill(kText_NotALine, language, {field, quote, detail}); break;
    case TypedKind::Scale: {
      // Of the right form, a number past the range: the range is named, the largest among it.
      const TypedRange scores = TypedRange_Of(TypedKind::Decimal, "");
      const bool form_reads = Optional_ToScaleOf(typed, ScaleNumber_Decimal).has_value();
      refusal = form_reads ? Text_Fill(kText_ScaleNumberOutside, language, {field, quote, scores.low, scores.high})
                           : Text_Fill(kText_NotAScale, language, {field, quote});
      break;
    }
    case TypedKind::Time: return TypedTime_Refusal(field, typed, language, keeps);
    case TypedKind::Number:
    case TypedKind::Text: refusal = Text_Fill(kText_NotWholeIn, language, {field, quote, range.low, range.high}); break;
  }
  return TypedRefusal_End(refusal, keeps, language);
}

TypedReader<int> TypedRead_Int(bool empty_is_zero) {
  return TypedRead_By<int>(TypedKind::Number, [empty_is_zero](const std::string& t) { return Optional_ToInt(t, empty_is_zero); });
}

TypedReader<int> TypedRead_IntIn(int low, int high) {
  return TypedRead_By<int>(TypedKind::Number, [low, high](const std::string& t) { return Optional_ToIntIn(t, low, high); },
                           Int_ToText(low, true) + "~" + Int_ToText(high, true));
}

TypedReader<int> TypedRead_IntAtLeast(int low) { return TypedRead_IntIn(low, INT32_MAX); }

TypedReader<ScoreHundredths> TypedRead_Hundredths(bool empty_is_zero) {
  return TypedRead_By<ScoreHundredths>(
      TypedKind::Decimal, [empty_is_zero](const std::string& t) { return TypedNumber_ToHundredths(t, empty_is_zero); });
}

TypedReader<std::vector<int>> TypedRead_List(bool skip_repeats) {
  return TypedRead_By<std::vector<int>>(TypedKind::List,
                                        [skip_repeats](const std::string& t) { return Optional_ToList(t, skip_repeats); });
}

TypedReader<std::vector<int>> TypedRead_Pairs(char separator) {
  return {TypedKind::Line,
          [separator](const std::string& typed, std::string& fault) { return TypedNumber_ToPairs(typed, separator, &fault); },
          std::string("1") + separator + "2", {}, {}, {}};
}

TypedReader<std::string> TypedRead_HundredthsText() {
  return TypedRead_By<std::string>(TypedKind::Decimal, [](const std::string& t) -> std::optional<std::string> {
    if (t.empty()) return t;
    const std::optional<ScoreHundredths> value = Optional_ToHundredths(t);
    if (!value) return std::nullopt;
    return Text_IsDecimal(t) ? t : Hundredths_ToText(*value, true, true);
  });
}

TypedReader<std::optional<ScoreHundredths>> TypedRead_OptionalHundredths() {
  using Value = std::optional<ScoreHundredths>;
  return TypedRead_By<Value>(TypedKind::Decimal, [](const std::string& t) {
    return TypedNumber_ToHundredths(t).Either(
        [](ScoreHundredths value) { return TypedAnswer<Value>::Read(Value(value)); },
        [&t] {
          // Read as 0 only because it is empty: no value.
          return TypedNumber_ToHundredths(t, true).HasValue() ? TypedAnswer<Value>::Read(std::nullopt)
                                                           : TypedAnswer<Value>::Refusal();
        });
  });
}

TypedReader<std::string> TypedRead_PlainList() {
  return TypedRead_By<std::string>(TypedKind::List, [](const std::string& t) -> std::optional<std::string> {
    if (!Optional_ToList(t, false)) return std::nullopt;
    return Typed_PlainText(t);
  });
}

TypedReader<std::string> TypedRead_Scale() {
  return TypedRead_By<std::string>(TypedKind::Scale, [](const std::string& t) { return TypedNumber_ToScale(t); });
}

TypedReader<std::string> TypedRead_FreeText() {
  return TypedRead_By<std::string>(TypedKind::Text, [](const std::string& t) -> std::optional<std::string> {
    return t;
  });
}

TypedReader<std::string> TypedRead_Code() {
  return TypedRead_By<std::string>(TypedKind::Text, [](const std::string& t) -> std::optional<std::string> {
    return Text_FullWidthToAscii(t);
  });
}

TypedReader<TypedTime> TypedRead_Time() {
  return TypedRead_By<TypedTime>(TypedKind::Time, [](const std::string& t) { return Optional_ToTime(t); });
}

std::string Typed_InLanguage(const std::string& literal, int language) { return Text_SelectLanguage(literal, language); }

std::string Typed_RefusalTakes(const std::string& field, const std::string& typed, int language,
                               const std::string& takes, TypedKeeps keeps) {
  return TypedRefusal_End(Text_Fill(kText_NotWhatItTakes, language, {field, Typed_Quote(typed, language), takes}), keeps,
                          language);
}

std::string Typed_SecretRefusalTakes(const std::string& field, int language, const std::string& takes, bool empty,
                                     TypedKeeps keeps) {
  return TypedRefusal_End(Text_Fill(empty ? kText_SecretEmpty : kText_SecretNotWhatItTakes, language, {field, takes}),
                          keeps, language);
}

std::string TypedTime_Refusal(const std::string& field, const std::string& typed, int language, TypedKeeps keeps) {
  return TypedRefusal_End(Text_Fill(kText_NotATime, language, {field, Typed_Quote(typed, language)}), keeps, language);
}

std::string Typed_Quote(const std::string& typed, int language) {
  int lines = 1;
  for (char c : typed) lines += c == '\n' ? 1 : 0;
  const int chars = Utf8_CharCount(typed);
  if (lines <= kQuote_Lines && chars <= kQuote_Chars) return typed;
  // The first lines, cut between characters, never inside one.
  std::string kept;
  int kept_chars = 0;
  int kept_lines = 1;
  for (size_t at = 0; at < typed.size(); ++at) {
    const unsigned char byte = static_cast<unsigned char>(typed[at]);
    const bool starts = (byte & 0xC0) != 0x80;
    if (starts && (kept_chars == kQuote_Kept || (typed[at] == '\n' && kept_lines == kQuote_Lines))) break;
    if (starts) ++kept_chars;
    if (typed[at] == '\n') ++kept_lines;
    kept += typed[at];
  }
  while (!kept.empty() && (kept.back() == '\r' || kept.back() == '\n')) kept.pop_back();
  return kept + Text_Fill(kText_QuoteGoesOn, language, {std::to_string(chars)});
}

namespace {

std::string Typed_TakesOfKind(TypedKind kind, const std::string& detail, int language) {
  const TypedRange range = TypedRange_Of(kind, detail);
  switch (kind) {
    case TypedKind::Number: return Text_Fill(kText_TakesWholeIn, language, {range.low, range.high});
    case TypedKind::Decimal: return Text_Fill(kText_TakesDecimalIn, language, {range.low, range.high});
    case TypedKind::List: return Text_SelectLanguage(kText_TakesList, language);
    case TypedKind::Line: return Text_Fill(kText_TakesLines, language, {detail});
    case TypedKind::Scale: {
      const TypedRange scores = TypedRange_Of(TypedKind::Decimal, "");
      return Text_Fill(kText_TakesScale, language, {scores.low, scores.high});
    }
    case TypedKind::Time: return Text_SelectLanguage(kText_TakesTime, language);
    case TypedKind::Text: break;
  }
  return {};
}

}  // namespace

std::string Typed_Takes(TypedKind kind, const std::string& detail, int language, const std::string& done) {
  const std::string takes = Typed_TakesOfKind(kind, detail, language);
  if (takes.empty() || done.empty()) return takes;
  return Text_Fill(kText_TakesDone, language, {takes, Text_SelectLanguage(done, language)});
}

std::string Typed_NoteTakes(const std::string& note, TypedKind kind, const std::string& detail, int language,
                            const std::string& done) {
  const std::string takes = Typed_Takes(kind, detail, language, done);
  if (takes.empty() || note.find(takes) != std::string::npos) return note;
  return note.empty() ? takes : note + "\n" + takes;
}

std::string Typed_CodeRefusal(const std::string& field, const std::string& typed, int language, const std::string& takes) {
  return Text_Fill(kText_CodeNotIt, language, {field, Typed_Quote(typed, language), takes});
}
