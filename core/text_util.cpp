/*
 * Cuts, replaces, pads and compares texts as plain byte strings, keeping no state between calls.
 * Newline, full-width and parenthesis changes all go through Text_ReplaceAll, and ForEachPiece
 * walks a text for both Text_GetPart and StringList_Split. The parenthesis functions turn
 * full-width forms into ASCII first, so one search finds either kind. For a peer's text,
 * PeerText_Cut finds the cut and counts the rest, and PeerText_Bounded adds the note when
 * something was left out.
 */
#include "core/text_util.h"

#include <algorithm>
#include <cstdint>

#include "core/core_texts.h"
#include "core/stored_number.h"
#include "core/text_bilingual.h"

std::string Text_ReplaceAll(const std::string& text, const std::string& find, const std::string& replacement,
                            size_t start) {
  // An empty `find` would match at `pos` without moving it on, and the loop below would never end;
  // a `start` beyond the text would make substr throw.
  if (find.empty() || find == replacement || start >= text.size()) return text;
  // Built into a fresh text so that long inputs stay linear.
  std::string out = text.substr(0, start);
  size_t pos = start;
  for (;;) {
    const size_t hit = text.find(find, pos);
    if (hit == std::string::npos) break;
    out.append(text, pos, hit - pos);
    out += replacement;
    // Matches do not overlap: "aa" to "a" in "aaa" hits at 0, goes on at 2 and gives "aa".
    pos = hit + find.size();
  }
  out.append(text, pos, std::string::npos);
  return out;
}

void Text_NormalizeNewlines(std::string& text, const std::string& line_end, bool trim) {
  // Pairs go first; if lone "\r" were replaced before them, each "\r\n" would become two line
  // ends.
  text = Text_ReplaceAll(text, "\r\n", "\n");
  text = Text_ReplaceAll(text, "\r", "\n");
  text = Text_ReplaceAll(text, "\n", line_end);
  // The trim looks for "\r\n" pairs, so it finds something only when `line_end` has put them
  // there; with "\n" nothing is removed.
  if (!trim) return;
  while (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
}

namespace {

struct FullWidth {
  const char* wide;
  const char* ascii;
};

// Applied in this order, each over the whole text.
constexpr FullWidth kFullWidth[] = {
    {"０", "0"}, {"１", "1"}, {"２", "2"}, {"３", "3"}, {"４", "4"},
    {"５", "5"}, {"６", "6"}, {"７", "7"}, {"８", "8"}, {"９", "9"},
    {"，", ","}, {"。", "."}, {"〈", "<"}, {"〉", ">"}, {"～", "~"},
    {"！", "!"}, {"＠", "@"}, {"＃", "#"}, {"＄", "$"}, {"＊", "*"},
    {"（", "("}, {"）", ")"}, {"［", "["}, {"］", "]"}, {"｛", "{"},
    {"｝", "}"}, {"｜", "|"}, {"；", ";"}, {"：", ":"}, {"\u201C", "\""},
    {"\u2018", "'"}, {"＋", "+"}, {"＝", "="}, {"．", "."}, {"－", "-"},
};

// Plain range tests keep this free of the locale, and the bytes of multi-byte UTF-8 characters,
// all 0x80 or above, pass unchanged.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string Text_FullWidthToAscii(const std::string& text) {
  // Every replaced character starts with one of these lead bytes; most texts have none.
  if (text.find_first_of("\xEF\xE3\xE2") == std::string::npos) return text;
  std::string out = text;
  // No ASCII form contains a wide character, so no pass can create work for another.
  for (const auto& fw : kFullWidth) out = Text_ReplaceAll(out, fw.wide, fw.ascii);
  return out;
}

std::string Text_FullWidthParenToAscii(const std::string& text) {
  return Text_ReplaceAll(Text_ReplaceAll(text, "（", "("), "）", ")");
}

std::string Text_ToUpper(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = UpperAscii(c);
  return out;
}

std::string Text_ToLower(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = LowerAscii(c);
  return out;
}

bool Text_EqualsNoCase(const std::string& a, const std::string& b) { return Text_ToLower(a) == Text_ToLower(b); }

// An empty `part` is found in every text, even an empty one.
bool Text_ContainsNoCase(const std::string& text, const std::string& part) {
  return Text_ToUpper(text).find(Text_ToUpper(part)) != std::string::npos;
}

std::string Text_TakeToken(std::string& text, const std::string& delimiter) {
  const auto pos = text.find(delimiter);
  if (pos == std::string::npos) {
    // The swap hands over the whole text without a copy and leaves the caller's text empty, which
    // can serve as the end of a loop.
    std::string piece;
    piece.swap(text);
    return piece;
  }
  std::string piece = text.substr(0, pos);
  text.erase(0, pos + delimiter.size());
  return piece;
}

namespace {

// The pieces as Text_TakeToken would take them one after another, without copying the rest
// each time.
template <class Visit>
void ForEachPiece(const std::string& text, const std::string& delimiter, Visit visit) {
  size_t pos = 0;
  // "a,,b," gives "a", "" and "b": after the last comma `pos` equals the size and the walk ends.
  // An empty text gives no piece at all.
  while (pos < text.size()) {
    // An empty delimiter would be found at `pos` again and again, so the whole rest counts as one
    // piece.
    const size_t hit = delimiter.empty() ? std::string::npos : text.find(delimiter, pos);
    if (hit == std::string::npos) {
      visit(text.substr(pos));
      return;
    }
    // The visitor returns false to stop the walk early; after the last piece its answer no longer
    // matters.
    if (!visit(text.substr(pos, hit - pos))) return;
    pos = hit + delimiter.size();
  }
}

}  // namespace

std::string Text_GetPart(const std::string& text, int index, const std::string& delimiter) {
  if (index < 0) return {};
  std::string found;
  int i = 0;
  ForEachPiece(text, delimiter, [&](std::string piece) {
    if (i++ == index) {
      found = std::move(piece);
      return false;
    }
    return true;
  });
  return found;
}

void StringList_Split(std::vector<std::string>& list, const std::string& text, const std::string& delimiter,
                      bool skip_empty) {
  // The list is emptied before the text is read, so `text` must not be one of its own entries.
  list.clear();
  ForEachPiece(text, delimiter, [&](std::string piece) {
    if (!(skip_empty && piece.empty())) list.push_back(std::move(piece));
    return true;
  });
}

std::string StringList_Join(const std::vector<std::string>& list, const std::string& separator) {
  std::string out;
  // A flag rather than the index decides on the separator, since leading entries may be empty:
  // {"", "a", "", "b"} with "," gives "a,b".
  bool first = true;
  for (const auto& item : list) {
    if (item.empty()) continue;
    if (!first) out += separator;
    out += item;
    first = false;
  }
  return out;
}

void Text_TrimRightChar(std::string& text, char c) {
  const auto keep = text.find_last_not_of(c);
  // Nothing but `c`, or an empty text, leaves no byte to keep.
  text.resize(keep == std::string::npos ? 0 : keep + 1);
}

std::string Text_TrimSuffix(const std::string& text, const std::string& suffix) {
  if (suffix.empty()) return text;
  size_t end = text.size();
  // The size test comes first so that the subtraction cannot go below zero. "12;;" with ";" moves
  // `end` from 4 to 2 and gives "12".
  while (end >= suffix.size() && text.compare(end - suffix.size(), suffix.size(), suffix) == 0)
    end -= suffix.size();
  return text.substr(0, end);
}

std::string Text_PadLeft(const std::string& text, int width, char fill) {
  // A negative width must be caught before the cast, which would make it huge. A text already long
  // enough is returned uncut.
  if (width <= 0 || text.size() >= static_cast<size_t>(width)) return text;
  return std::string(static_cast<size_t>(width) - text.size(), fill) + text;
}

std::string Int_ToZeroPaddedText(int value) { return Text_PadLeft(Int_ToText_ZeroDigit(value), 2, '0'); }

std::string SortKey_FromInt(int value) {
  const bool negative = value < 0;
  // Negative numbers are shifted up so that a larger one also has larger digits: -3 gives
  // "*0099999997#" and -1 gives "*0099999999#". "*" sorts before "+" in ASCII, so both come before
  // 5, "+0000000005#".
  const long long shifted = negative ? static_cast<long long>(value) + 100000000LL : value;
  return std::string(negative ? "*" : "+") + Text_PadLeft(std::to_string(shifted), 10, '0') + "#";
}

std::string SortKey_FromText(const std::string& text, int width) { return Text_PadLeft(text, width, '0') + "#"; }

int Text_IntegerPart(const std::string& text) {
  std::string rest = text;
  return Text_TakeIntToken(rest, ".");
}

std::string Text_FractionPart(const std::string& text, bool keep_all) {
  const auto dot = text.find('.');
  if (dot == std::string::npos) return {};
  std::string fraction = text.substr(dot + 1);
  // Only the first dot parts the text: "7.26.79" gives "26.79". "12.5(3)" gives "5(3)" with
  // `keep_all` and "5" without.
  return keep_all ? fraction : Text_BeforeParenthesis(fraction);
}

std::string SeatName_Player(const std::string& seat_name) {
  const auto dot = seat_name.find('.');
  if (dot != std::string::npos) {
    const size_t digits = seat_name[0] == '-' ? 1 : 0;
    // At least one digit must stand before the dot, so ".A" and "-.A" carry no tag. "12.A(B)" is
    // tagged and gives "A", while "A.B" stays whole because its dot belongs to the name.
    bool tagged = dot > digits;
    for (size_t i = digits; i < dot && tagged; ++i) tagged = seat_name[i] >= '0' && seat_name[i] <= '9';
    if (tagged) return Text_FractionPart(seat_name, false);
  }
  return Text_BeforeParenthesis(seat_name);
}

// The result is wrapped again in the type it came in, so a peer's text stays marked as one.
PeerText SeatName_Player(const PeerText& seat_name) { return PeerText(SeatName_Player(seat_name.Text())); }
PageText SeatName_Player(const PageText& seat_name) { return PageText(SeatName_Player(seat_name.Text())); }

std::string Number_JoinDecimal(const std::string& fraction, int integer) {
  return Int_ToText_ZeroDigit(integer) + "." + fraction;
}

// `allowed` is a set of single bytes, not of characters: a multi-byte character in it would let
// each of its bytes through separately.
std::string Text_KeepDigitsAnd(const std::string& text, const std::string& allowed) {
  std::string out;
  for (char c : text)
    if ((c >= '0' && c <= '9') || allowed.find(c) != std::string::npos) out += c;
  return out;
}

std::string Text_BeforeParenthesis(const std::string& text) {
  std::string rest = Text_FullWidthParenToAscii(text);
  // Without a parenthesis the token is the whole text.
  return Text_TakeToken(rest, "(");
}

std::string Text_InParentheses(const std::string& text) {
  const std::string plain = Text_FullWidthParenToAscii(text);
  const auto open = plain.find('(');
  if (open == std::string::npos) return {};
  // Searching behind the opening one ignores an earlier ")": ")a(b)c" gives "b". Nesting is not
  // followed, so "a(b(c)d)" gives "b(c".
  const auto close = plain.find(')', open + 1);
  return plain.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

std::string Score_SideText(int number, bool side) {
  if (!side) return Int_ToText_ZeroDigit(number);
  if (number > 0) return "NS" + Int_ToText_ZeroDigit(number);
  // Widened before the sign is turned, because the lowest int has no positive counterpart in int.
  // Zero comes here too and gives "EW0".
  const long long magnitude = -static_cast<long long>(number);
  return "EW" + std::to_string(magnitude);
}

std::string SidePrefix::Text(int number) const {
  if (form_ == Form::None) return Int_ToText_ZeroDigit(number);
  const long long magnitude = number > 0 ? number : -static_cast<long long>(number);
  // As in Score_SideText, zero counts as East-West; only the words depend on the language.
  return Text_SelectLanguage(number > 0 ? kText_SideNS : kText_SideEW, language_) + std::to_string(magnitude);
}

int Version_ToNumber(const std::string& text) {
  if (text.find('.') == std::string::npos) return 0;
  // Letters around the number fall away before it is read: "v7.26.79" becomes "7.26.79", whose
  // parts 7 and 26 make 726.
  std::string kept = Text_KeepDigitsAnd(text, ".");
  const int major = Text_TakeIntToken(kept, ".");
  const int minor = Text_TakeIntToken(kept, ".");
  // Huge parts stay huge rather than wrap into an old version.
  const long long number = static_cast<long long>(major) * 100 + minor;
  if (number > INT32_MAX) return INT32_MAX;
  if (number < INT32_MIN) return INT32_MIN;
  return static_cast<int>(number);
}

std::string StringList_At(const std::vector<std::string>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return {};
  return list[static_cast<size_t>(index)];
}

bool StringList_ContainsNoCase(const std::vector<std::string>& list, const std::string& text) {
  return std::any_of(list.begin(), list.end(), [&](const std::string& s) { return Text_EqualsNoCase(s, text); });
}


std::string Text_TrimBlanks(const std::string& text) {
  constexpr const char* kBlanks = " \t\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  // A text of blanks alone must leave here, since substr would throw for a start at npos. Past
  // this point a last non-blank surely exists too.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

PeerText_Part PeerText_Cut(const std::string& text, std::size_t max_chars) {
  // Cut first, mend after: a huge text is never copied whole.
  std::size_t chars = 0;
  std::size_t cut = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted: "a中b" has five bytes
    // but three characters.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // Tested before counting, so the cut falls on the first byte of the next character and never
    // splits one. With `max_chars` 2, "a中b" is cut at byte 4 and one character is left out.
    if (chars == max_chars) {
      cut = i;
      break;
    }
    ++chars;
  }
  PeerText_Part part;
  part.shown = text.substr(0, cut);
  (void)Utf8_Mend(part.shown);
  for (std::size_t i = cut; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++part.left_out;
  return part;
}

std::string PeerText_CutWord(std::size_t left_out, int language) {
  return Text_Fill(kText_PeerTextCut, language, {std::to_string(left_out)});
}

std::string PeerText_Bounded(const std::string& text, std::size_t max_chars, int language) {
  PeerText_Part part = PeerText_Cut(text, max_chars);
  // The move is needed because a member of a local is not moved on return by itself.
  if (part.left_out == 0) return std::move(part.shown);
  return part.shown + PeerText_CutWord(part.left_out, language);
}

std::string Text_OneLine(const std::string& text) {
  std::string line;
  line.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // One blank for each, so the line keeps the text's count of characters.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The unsigned copy matters: where char is signed, UTF-8 bytes from 0x80 up would be negative
    // and count as control characters. "\r\n" becomes two blanks.
    line += (c < 0x20 || c == 0x7f) ? ' ' : text[i];
  }
  return line;
}
