/*
 * Picks one language out of a bilingual literal, fills its placeholders, converts between UTF-8
 * and UTF-16, and reads and writes plain ints. Filling a literal runs in two steps: the language
 * part is selected, then a single left-to-right pass inserts the values. Validation, mending and
 * widening all rest on DecodeUtf8, which moves the position only on success, so each caller
 * decides what to do at a bad byte. No state is kept between calls.
 */
#include "core/text_bilingual.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <utility>

#include "core/stored_number.h"
#include "core/text_util.h"

std::string Text_SelectLanguage(const std::string& literal, int language) {
  if (literal.empty()) return "Text error!";
  std::string part = Text_GetPart(literal, language, "||");
  return part.empty() ? literal : part;
}

PeerText Text_SelectLanguage(ForPeer, BilingualLiteral literal, int language) {
  return PeerText_Worded(language, Text_SelectLanguage(literal.Literal(), language));
}

std::string Text_Fill(const std::string& literal, int language, std::initializer_list<std::string> values) {
  // The part is selected before the values go in, so a value holding "||" cannot shift the parts.
  return Text_FillSelected(Text_SelectLanguage(literal, language), values);
}

std::string Text_FillSelected(const std::string& text, std::initializer_list<std::string> values) {
  const size_t count = values.size();
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The longest number that names a value: "%10" is the tenth with ten values, else "%1" and "0".
    size_t number = 0, length = 0;
    for (size_t j = i + 1; text[i] == '%' && j < text.size() && j <= i + 2 && text[j] >= '0' && text[j] <= '9';
         ++j) {
      // Two digits are read at most, and the longer number counts only if such a value exists.
      // With one value, "%10" stops at 1 and the "0" is copied as text. "%0" and numbers above the
      // count leave length at 0, so the "%" stays as written.
      const size_t longer = number * 10 + static_cast<size_t>(text[j] - '0');
      if (longer < 1 || longer > count) break;
      number = longer;
      length = j - i;
    }
    if (length == 0) {
      out += text[i];
      continue;
    }
    // Put in as it stands and never searched again, so a "%2" inside a player's name stays.
    out += *(values.begin() + static_cast<std::ptrdiff_t>(number - 1));
    // Moves to the placeholder's last digit; the loop's own increment then steps past it.
    i += length;
  }
  return out;
}

BilingualText Text_FillBoth(const std::string& literal, std::initializer_list<std::string> values) {
  return Text_Bilingual(Text_Fill(literal, Lang_Chinese, values), Text_Fill(literal, Lang_English, values));
}

BilingualText Text_Bilingual(const std::string& chinese, const std::string& english) {
  // The halves go in verbatim, so neither may hold "||", the mark Text_SelectLanguage splits on.
  return chinese + "||" + english + "||<其它>";
}

namespace {

// Decodes one code point at `pos`; returns false on any invalid sequence.
bool DecodeUtf8(const std::string& s, size_t& pos, uint32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  int extra;
  uint32_t min;
  if (b0 < 0x80) {
    cp = b0;
    ++pos;
    return true;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1; cp = b0 & 0x1F; min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2; cp = b0 & 0x0F; min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3; cp = b0 & 0x07; min = 0x10000;
  } else {
    // Continuation bytes standing alone (80 to BF) and F8 to FF cannot lead a character.
    return false;
  }
  for (int i = 1; i <= extra; ++i) {
    if (pos + i >= s.size()) return false;
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (b & 0x3F);
  }
  // `min` rejects a character written in more bytes than it needs: C0 80 decodes to 0, below 0x80.
  // The upper limit is needed because lead bytes F4 to F7 can reach past U+10FFFF.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  pos += extra + 1;
  return true;
}

}  // namespace

int Utf8_CharCount(const std::string& text) {
  int count = 0;
  // Counts the bytes that are not continuation bytes, without decoding: "中a" has four bytes and
  // gives 2.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

bool Utf8_IsValid(const std::string& text) {
  size_t pos = 0;
  uint32_t cp;
  while (pos < text.size())
    if (!DecodeUtf8(text, pos, cp)) return false;
  return true;
}

bool Utf8_Mend(std::string& text) {
  size_t pos = 0;
  uint32_t cp;
  // Finds the first bad byte; the valid text before it is later copied in one piece.
  while (pos < text.size() && DecodeUtf8(text, pos, cp)) {
  }
  if (pos == text.size()) return false;
  std::string mended(text, 0, pos);
  mended.reserve(text.size() + 16);
  while (pos < text.size()) {
    const size_t at = pos;
    if (DecodeUtf8(text, pos, cp)) {
      mended.append(text, at, pos - at);
    } else {
      mended += "\xEF\xBF\xBD";
      // Only one byte is given up, so a valid character right after it is kept: E4 B8 followed by
      // "A" becomes two U+FFFD and "A".
      pos = at + 1;
    }
  }
  text = std::move(mended);
  return true;
}

std::u16string Utf8_ToWide(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  size_t pos = 0;
  uint32_t cp;
  while (pos < text.size()) {
    const size_t at = pos;
    if (!DecodeUtf8(text, pos, cp)) {
      std::cerr << "Conversion error: invalid UTF-8 at byte " << at << "\n";
      // What was converted so far is dropped. An empty input gives the same result, so the caller
      // cannot tell the two apart by it.
      return {};
    }
    if (cp >= 0x10000) {
      // The remaining 20 bits are split into two halves of ten: U+1F600 leaves 0xF600 and gives
      // D83D, DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string Wide_ToUtf8(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size() && text[i] != 0; ++i) {
    uint32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      // The low half was used up with the high one; without this step it would be met again as
      // unpaired and add a U+FFFD.
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      // Only the lone half is replaced; the unit after it is handled in its own turn.
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

std::string Int_ToText(int value, bool zero_digit) {
  if (value == 0 && !zero_digit) return {};
  return std::to_string(value);
}

std::string Int_ToText_ZeroDigit(int value) { return std::to_string(value); }

int Text_ToInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                             text[i] == '\r' || text[i] == '\v' || text[i] == '\f'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Held at 2147483648 after each digit, so a long digit string cannot overflow. That is one
    // above INT_MAX so that "-2147483648" still reaches INT_MIN exactly; without the minus it ends
    // at INT_MAX below.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

int Text_TakeIntToken(std::string& text, const std::string& delimiter) {
  // The token is cut from the caller's text, so repeated calls read a delimited list from front to
  // back.
  return Text_ToInt(Text_TakeToken(text, delimiter));
}
