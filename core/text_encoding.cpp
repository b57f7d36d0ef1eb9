#include "core/text_encoding.h"

#include <uchardet.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/text_util.h"

TextConverter::TextConverter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}

TextConverter::~TextConverter() {
  if (Opened()) ::iconv_close(cd_);
}

bool TextConverter::Opened() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

std::optional<std::string> TextConverter::Strict(std::string bytes) { return Convert(std::move(bytes), nullptr, false); }

std::optional<std::string> TextConverter::Replacing(std::string bytes, const char* replacement,
                                                    bool skip_utf8_character) {
  return Convert(std::move(bytes), replacement, skip_utf8_character);
}

std::optional<std::string> TextConverter::Convert(std::string bytes, const char* replacement,
                                                  bool skip_utf8_character) {
  if (!Opened()) return std::nullopt;
  ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  out.reserve(bytes.size() * 2);
  char* in = bytes.data();
  size_t in_left = bytes.size();
  char chunk[4096];
  while (in_left > 0) {
    char* dst = chunk;
    size_t dst_left = sizeof chunk;
    const size_t r = ::iconv(cd_, &in, &in_left, &dst, &dst_left);
    out.append(chunk, sizeof chunk - dst_left);
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      if (replacement == nullptr) return std::nullopt;
      out += replacement;
      do {
        ++in;
        --in_left;
      } while (skip_utf8_character && in_left > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
      ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

namespace {

// The code points of valid UTF-8 (what iconv gives).
std::vector<char32_t> CodePoints(const std::string& utf8) {
  std::vector<char32_t> out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

bool IsAsciiLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsHan(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

// A character no reading may yield: a user-defined area (where GBK's and Big5's user-defined
// rows are mapped), the replacement character, or a control character other than tab, CR, LF.
bool IsNoReading(char32_t c) {
  if ((c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000 || c == 0xFFFD) return true;
  return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || (c >= 0x7F && c <= 0x9F);
}

// A symbol Chinese text uses: CJK and full-width punctuation, general punctuation, the
// letterlike, number-form, arrow, mathematical, enclosed, geometric and other symbols of
// GB2312's and Big5's symbol rows, radicals and bopomofo. Not box drawing or block elements,
// kana, Greek or Cyrillic: a Chinese entry list has none, and they are what Big5 or a
// Western text read as GBK (and GBK read as Big5) give.
bool IsChineseSymbol(char32_t c) {
  const std::pair<char32_t, char32_t> ranges[] = {
      {0x3000, 0x303F}, {0xFF01, 0xFF60}, {0xFFE0, 0xFFEF}, {0x2010, 0x206F}, {0x2100, 0x22FF}, {0x2460, 0x24FF},
      {0x25A0, 0x26FF}, {0x2E80, 0x2FDF}, {0x3105, 0x312F}, {0x3200, 0x33FF}, {0xFE10, 0xFE1F},
      {0xFE30, 0xFE6F}};
  for (const auto& [low, high] : ranges)
    if (c >= low && c <= high) return true;
  for (const char32_t s : {0xA4, 0xA7, 0xB0, 0xB1, 0xB7, 0xD7, 0xF7})
    if (c == s) return true;
  return false;
}

// A symbol of GBK's rows that Big5 text read as GBK gives, and a Chinese list written in GBK
// does not hold: bopomofo (Taiwan's, written in Big5), small form variants, squared and
// letterlike signs other than ℃ № ℡.
bool IsGbkOddSymbol(char32_t c) {
  if (c == 0x2103 || c == 0x2116 || c == 0x2121) return false;
  return (c >= 0x3105 && c <= 0x312F) || (c >= 0xFE50 && c <= 0xFE6F) || (c >= 0x3300 && c <= 0x33FF) ||
         (c >= 0x2100 && c <= 0x214F);
}

bool IsKanaOrHangul(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) ||
         (c >= 0x3130 && c <= 0x318F);
}

// A Latin letter of Windows-1252.
bool IsWesternLetter(char32_t c) {
  if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;
  for (const char32_t s : {0x152, 0x153, 0x160, 0x161, 0x178, 0x17D, 0x17E, 0x192})
    if (c == s) return true;
  return false;
}

bool IsLetter(char32_t c) { return IsAsciiLetter(c) || IsWesternLetter(c); }

// A set of Han characters, as iconv reads the double-byte codes of some blocks of an encoding.
class HanSet {
 public:
  struct Block {
    const char* encoding;
    std::vector<std::pair<int, int>> leads, trails;
    int last = 0xFFFF;  // the block's last code
  };
  explicit HanSet(const std::vector<Block>& blocks) : bits_(kLast - kFirst + 1, false) {
    for (const Block& block : blocks) {
      TextConverter decoder("UTF-8", block.encoding);
      for (const auto& [lead_low, lead_high] : block.leads)
        for (int lead = lead_low; lead <= lead_high; ++lead)
          for (const auto& [low, high] : block.trails)
            for (int trail = low; trail <= high && (lead << 8 | trail) <= block.last; ++trail) {
              const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
              const std::optional<std::string> text = decoder.Strict(pair);
              if (!text) continue;
              for (const char32_t c : CodePoints(*text))
                if (c >= kFirst && c <= kLast) bits_[c - kFirst] = true;
            }
    }
  }
  bool Has(char32_t c) const { return c >= kFirst && c <= kLast && bits_[c - kFirst]; }

 private:
  static constexpr char32_t kFirst = 0x3400, kLast = 0x9FFF;
  std::vector<bool> bits_;
};

// The characters Chinese text uses most: GB2312's first level (the 3,755 common simplified
// characters) and Big5's first level (the 5,401 common traditional ones).
bool IsCommonHan(char32_t c) {
  static const HanSet set({{"GB2312", {{0xB0, 0xD7}}, {{0xA1, 0xFE}}, 0xD7F9},
                           {"BIG5", {{0xA4, 0xC6}}, {{0x40, 0x7E}, {0xA1, 0xFE}}, 0xC67E}});
  return set.Has(c);
}

// Every character of GB2312 and of Big5 (both levels): a Han character outside both is one no
// Chinese text of names uses, such as what Big5 or Shift-JIS bytes read as in GBK.
bool IsKnownHan(char32_t c) {
  static const HanSet set({{"GB2312", {{0xB0, 0xF7}}, {{0xA1, 0xFE}}},
                           {"BIG5", {{0xA4, 0xC6}, {0xC9, 0xF9}}, {{0x40, 0x7E}, {0xA1, 0xFE}}}});
  return set.Has(c);
}

// A hangul syllable a Korean name is made of: a plain initial (no doubled consonant), a vowel
// other than the rare ㅒ ㅙ ㅞ, and no final or one of ㄱ ㄴ ㄹ ㅁ ㅂ ㅇ. Chinese text read as
// Korean gives syllables of every shape; names give almost only these.
bool IsPlainHangulSyllable(char32_t c) {
  if (c < 0xAC00 || c > 0xD7A3) return false;
  const int index = static_cast<int>(c - 0xAC00);
  const int initial = index / (21 * 28), vowel = (index / 28) % 21, final = index % 28;
  const bool doubled = initial == 1 || initial == 4 || initial == 8 || initial == 10 || initial == 13;
  const bool rare_vowel = vowel == 3 || vowel == 10 || vowel == 15;
  const bool plain_final = final == 0 || final == 1 || final == 4 || final == 8 || final == 16 || final == 17 ||
                           final == 21;
  return !doubled && !rare_vowel && plain_final;
}

// What one line reads as in one encoding.
struct LineReading {
  bool clean = false;    // decoded whole, no character that is no reading
  bool chinese = true;   // every character outside ASCII Chinese (Han or a Chinese symbol)
  int han = 0;           // Han characters
  int common = 0;        // of them, common ones
  int rare = 0;          // of them, ones in neither GB2312 nor Big5
  int hangul = 0;        // hangul syllables
  int plain_hangul = 0;  // of them, of the shapes names have
  int kana = 0;          // kana (full-width)
  int score = 0;         // how well the line reads as the text its kind expects
};

enum class Expect { Chinese, ChineseGbk, Letters, Western };

// Chinese: a common Han character 3, another 1, a symbol 1, anything else -3; a Han character
// with ASCII letters on both sides 0 (a Western word read as GBK gives one: "M黮ler"). Letters
// (Japanese or Korean read in the detector's encoding): the same, but kana and hangul 3, a
// half-width kana 1 (what GBK's lead bytes read as) and anything else 0.
void ScoreChinese(const std::vector<char32_t>& cps, Expect expect, LineReading& r) {
  for (size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    if (c < 0x80) continue;
    if ((c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA)) ++r.kana;
    if (c >= 0xAC00 && c <= 0xD7A3) {
      ++r.hangul;
      if (IsPlainHangulSyllable(c)) ++r.plain_hangul;
    }
    if (IsHan(c)) {
      ++r.han;
      const bool common = IsCommonHan(c);
      if (common) ++r.common;
      if (!common && !IsKnownHan(c)) ++r.rare;
      const bool glued = i > 0 && i + 1 < cps.size() && IsAsciiLetter(cps[i - 1]) && IsAsciiLetter(cps[i + 1]);
      r.score += glued ? 0 : (common ? 3 : 1);
    } else if (IsChineseSymbol(c) && !(expect == Expect::ChineseGbk && IsGbkOddSymbol(c))) {
      r.score += 1;
    } else {
      r.chinese = false;
      if (expect == Expect::Letters) r.score += IsKanaOrHangul(c) ? 3 : (c >= 0xFF61 && c <= 0xFF9F) ? 1 : 0;
      else r.score -= 3;
    }
  }
}

// Western: each run of characters outside ASCII. One letter in a word of three letters or more
// 2 (Café), in a shorter one or alone 1 (à, éF); one symbol 0 (5 €); two letters next to an
// ASCII letter 1 each (ção, Müßig); anything longer or else -2 a character: what GBK or Big5
// read as Windows-1252 gives (ÕÅÈý).
void ScoreWestern(const std::vector<char32_t>& cps, LineReading& r) {
  for (size_t i = 0; i < cps.size();) {
    if (cps[i] < 0x80) {
      ++i;
      continue;
    }
    size_t end = i;
    bool letters = true;
    for (; end < cps.size() && cps[end] >= 0x80; ++end)
      if (!IsWesternLetter(cps[end])) letters = false;
    const size_t length = end - i;
    const bool touches = (i > 0 && IsAsciiLetter(cps[i - 1])) || (end < cps.size() && IsAsciiLetter(cps[end]));
    size_t word_begin = i, word_end = end;
    while (word_begin > 0 && IsLetter(cps[word_begin - 1])) --word_begin;
    while (word_end < cps.size() && IsLetter(cps[word_end])) ++word_end;
    if (length == 1)
      r.score += letters ? (word_end - word_begin >= 3 ? 2 : 1) : 0;
    else if (length == 2 && letters && touches)
      r.score += 2;
    else
      r.score -= 2 * static_cast<int>(length);
    i = end;
  }
}

// One encoding's reading of the whole file, line by line.
struct Reading {
  std::string encoding;
  std::vector<LineReading> lines;
  std::string text;
  bool clean = true, chinese = true;
  int han = 0, common = 0, rare = 0, hangul = 0, plain_hangul = 0, kana = 0, score = 0;
};

Reading Read(const std::string& encoding, const std::vector<std::string>& lines, Expect expect) {
  Reading reading;
  reading.encoding = encoding;
  TextConverter decoder("UTF-8", encoding.c_str());
  for (const std::string& bytes : lines) {
    LineReading line;
    const std::optional<std::string> text = decoder.Strict(bytes);
    if (text) {
      const std::vector<char32_t> cps = CodePoints(*text);
      line.clean = true;
      for (const char32_t c : cps) line.clean = line.clean && !IsNoReading(c);
      if (expect == Expect::Western)
        ScoreWestern(cps, line);
      else
        ScoreChinese(cps, expect, line);
      reading.text += *text;
    }
    reading.clean = reading.clean && line.clean;
    reading.chinese = reading.chinese && line.chinese;
    reading.han += line.han;
    reading.common += line.common;
    reading.rare += line.rare;
    reading.hangul += line.hangul;
    reading.plain_hangul += line.plain_hangul;
    reading.kana += line.kana;
    reading.score += line.score;
    reading.lines.push_back(line);
  }
  if (!reading.clean) reading.text.clear();
  return reading;
}

// The lines of the bytes, each with its "\n" (which no GBK, Big5 or other multi-byte
// character holds: their second bytes are 0x40 and above).
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t end = bytes.find('\n', at);
    const size_t next = end == std::string::npos ? bytes.size() : end + 1;
    lines.push_back(bytes.substr(at, next - at));
    at = next;
  }
  return lines;
}

// The detector's name for the bytes' encoding; empty when it has none.
std::string DetectedEncoding(const std::string& bytes) {
  uchardet_t detector = uchardet_new();
  if (detector == nullptr) return {};
  std::string name;
  if (uchardet_handle_data(detector, bytes.data(), bytes.size()) == 0) {
    uchardet_data_end(detector);
    name = uchardet_get_charset(detector);
  }
  uchardet_delete(detector);
  return name;
}

// The multi-byte encodings the detector names that GB18030 and Big5 do not cover.
bool IsOtherMultiByteEncoding(const std::string& name) {
  for (const char* known : {"EUC-JP", "SHIFT_JIS", "EUC-KR", "UHC", "EUC-TW"})
    if (Text_EqualsNoCase(name, known)) return true;
  return false;
}

// Clearly more text of its kind than the line the chosen reading gives.
bool ReadsBetter(const LineReading& other, const LineReading& chosen, int margin) {
  return other.clean && other.score > 0 && other.score > chosen.score + margin;
}

}  // namespace

namespace {

// Only improbable characters: more Han characters in neither GB2312 nor Big5 than its common
// ones can outweigh (what Shift-JIS or Big5 bytes, or a text of another script, read as in
// GBK). A short text (a name or two) is let through: rare name characters come alone.
bool Improbable(const Reading& reading) {
  if (reading.han < 3) return false;
  const int known = reading.han - reading.common - reading.rare;
  return 3 * reading.common + known - 2 * reading.rare <= 0;
}

// Korean names: every character outside ASCII a hangul syllable, at least six, nine in ten or
// more of the shapes names have.
bool ReadsAsKoreanNames(const Reading& reading) {
  return reading.clean && reading.han == 0 && reading.hangul >= 6 && reading.plain_hangul * 10 >= reading.hangul * 9;
}

}  // namespace

LegacyDecoding LegacyText_Read(const std::string& bytes, bool chinese_program) {
  LegacyDecoding result;
  const std::vector<std::string> lines = Lines(bytes);
  const Reading gbk = Read("GB18030", lines, Expect::ChineseGbk);
  const Reading big5 = Read("BIG5", lines, Expect::Chinese);
  const Reading western = Read("WINDOWS-1252", lines, Expect::Western);

  // GBK first, when all it reads is Chinese; Big5 when GBK does not read so, when a text
  // long enough to tell reads as common characters in Big5 and rare ones in GBK, or when
  // Big5 reads only common characters where GBK reads one in neither GB2312 nor Big5.
  const Reading* chinese = nullptr;
  if (gbk.clean && gbk.chinese && !Improbable(gbk)) chinese = &gbk;
  if (big5.clean && big5.chinese && !Improbable(big5)) {
    const bool big5_common = big5.han >= 8 && big5.common * 10 >= big5.han * 9 && gbk.common * 4 <= gbk.han * 3;
    const bool gbk_rare = big5.han >= 2 && big5.common == big5.han && gbk.rare > 0 && big5.common > gbk.common;
    if (chinese == nullptr || big5_common || gbk_rare) chinese = &big5;
  }
  // Japanese or Korean, which GBK may also read as Han characters: the multi-byte encoding the
  // detector names, Shift-JIS and the Korean code page are tried; a reading is taken when it
  // weighs more (kana, hangul and common Han characters count 3), Korean names (which GBK
  // reads as common Chinese characters) by their syllables' shapes.
  std::vector<Reading> others;
  const std::string detected = DetectedEncoding(bytes);
  if (IsOtherMultiByteEncoding(detected)) others.push_back(Read(detected, lines, Expect::Letters));
  // Shift-JIS reads many a GBK character as a common kanji or half-width kana: only where no
  // Chinese reading is likely (what it gives in GBK is rare characters).
  if (chinese == nullptr) others.push_back(Read("CP932", lines, Expect::Letters));
  // The Korean code page also reads GBK's characters beyond GB2312 as syllables: only a
  // reading of names alone counts.
  if (Reading korean = Read("CP949", lines, Expect::Letters); ReadsAsKoreanNames(korean))
    others.push_back(std::move(korean));
  const Reading* other = nullptr;
  for (const Reading& reading : others) {
    // Punctuation alone is no text of names.
    if (!reading.clean || Improbable(reading) || reading.han + reading.hangul + reading.kana == 0) continue;
    const int weight = reading.score + (ReadsAsKoreanNames(reading) ? reading.hangul : 0);
    const int beaten = other != nullptr ? other->score + (ReadsAsKoreanNames(*other) ? other->hangul : 0)
                                        : (chinese != nullptr ? chinese->score : 0);
    if (weight > beaten) other = &reading;
  }
  if (other != nullptr) chinese = other;
  const int chinese_score = chinese != nullptr ? chinese->score : INT_MIN;
  const int western_score = western.clean ? western.score : INT_MIN;
  const Reading* chosen = nullptr;
  if (chinese != nullptr && chinese_score > 0 && chinese_score >= western_score)
    chosen = chinese;
  else if (western_score > 0 && western_score > chinese_score)
    chosen = &western;
  if (chosen == nullptr) {
    result.refused = LegacyRefusal::NoLikelyReading;
    return result;
  }

  // A line that reads clearly better in another encoding: the file mixes encodings.
  for (size_t i = 0; i < lines.size(); ++i) {
    const LineReading& line = chosen->lines[i];
    bool mixed = false;
    if (chosen == &western) {
      mixed = line.score < 0 && ((gbk.lines[i].chinese && ReadsBetter(gbk.lines[i], line, 0)) ||
                                 (big5.lines[i].chinese && ReadsBetter(big5.lines[i], line, 0)));
    } else {
      mixed = ReadsBetter(western.lines[i], line, 1) ||
              (chosen == &big5 && gbk.lines[i].chinese && gbk.lines[i].common >= 3 &&
               ReadsBetter(gbk.lines[i], line, 4));
    }
    if (mixed) {
      result.refused = LegacyRefusal::MixedLines;
      return result;
    }
  }
  // Windows-1252 is the code page of the program that is not Chinese; the Chinese one tells
  // the director it cannot read the file rather than guess at Western text.
  if (chosen == &western && chinese_program) {
    // Said so only where it reads clearly as Western words; a stray byte is no such text.
    result.refused = western.score >= 2 ? LegacyRefusal::WesternInChinese : LegacyRefusal::NoLikelyReading;
    return result;
  }
  result.text = chosen->text;
  return result;
}

std::optional<std::string> LegacyText_Decode(const std::string& bytes, bool chinese_program) {
  return LegacyText_Read(bytes, chinese_program).text;
}
