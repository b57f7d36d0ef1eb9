#include "core/text_encoding.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text_bilingual.h"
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
  // A converter may hold the last character back (Windows-1255 and -1258 wait for a combining
  // mark to follow): it is written out at the end.
  char chunk_end[64];
  char* dst = chunk_end;
  size_t dst_left = sizeof chunk_end;
  ::iconv(cd_, nullptr, nullptr, &dst, &dst_left);
  out.append(chunk_end, sizeof chunk_end - dst_left);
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
// does not hold: bopomofo (Taiwan's, written in Big5), vertical and small form variants,
// squared and letterlike signs other than ℃ № ℡.
bool IsGbkOddSymbol(char32_t c) {
  if (c == 0x2103 || c == 0x2116 || c == 0x2121) return false;
  return (c >= 0x3105 && c <= 0x312F) || (c >= 0xFE10 && c <= 0xFE1F) || (c >= 0xFE30 && c <= 0xFE6F) ||
         (c >= 0x3300 && c <= 0x33FF) || (c >= 0x2100 && c <= 0x214F);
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

// Every Han character of GB2312: a Chinese list written in GBK holds them (its names beyond
// GB2312 go with a surname of it); Shift-JIS text read as GBK gives almost none.
bool IsGb2312Han(char32_t c) {
  static const HanSet set({{"GB2312", {{0xB0, 0xF7}}, {{0xA1, 0xFE}}}});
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

// Surnames of one length, given as UTF-8 one after the other.
class Surnames {
 public:
  Surnames(const std::string& utf8, size_t length) : length_(length) {
    const std::vector<char32_t> cps = CodePoints(utf8);
    for (size_t i = 0; i + length <= cps.size(); i += length) list_.emplace_back(cps.begin() + i, cps.begin() + i + length);
    std::sort(list_.begin(), list_.end());
  }
  // Whether the characters from `at` on begin with one.
  bool Begin(const std::vector<char32_t>& cps, size_t at) const {
    if (at + length_ > cps.size()) return false;
    return std::binary_search(list_.begin(), list_.end(), std::u32string(cps.begin() + at, cps.begin() + at + length_));
  }

 private:
  size_t length_;
  std::vector<std::u32string> list_;
};

// The surnames nearly every name of a list begins with, in the script of each kind of reading:
// a list of names read in its own encoding begins name after name with one, what another
// encoding's bytes read as only by chance (one name in thirty or so).
// Chinese: the commonest surnames of the mainland (simplified) and of Taiwan and Hong Kong
// (traditional).
const Surnames& ChineseSurnames() {
  static const Surnames list(
      "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕丁任沈"
      "姚卢姜崔钟谭陆汪范金石廖贾夏韦付傅方白邹孟熊秦邱江尹薛闫颜段雷侯龙史陶黎贺顾毛郝龚邵万钱严覃武戴莫孔"
      "向汤常温康施文牛樊葛邢安齐易乔伍庞关章鲁聂柯翁游庄洪詹简赖卓阮蓝纪连欧涂巫尤童柳古"
      "張劉陳楊黃趙吳孫馬羅鄭謝許韓馮鄧蕭葉蘇呂盧鍾鐘譚陸賈韋鄒閆顏龍賀顧龔萬錢嚴湯溫喬龐關聶莊簡賴藍紀連歐塗蔣",
      1);
  return list;
}
// Japanese: the commonest family names, by their first two characters (佐藤, 鈴木, 長谷川 ...);
// one character alone is too common to tell.
const Surnames& JapaneseSurnames() {
  static const Surnames list(
      "佐藤鈴木高橋田中伊藤渡辺山本中村小林加藤吉田山田佐々山口松本井上木村斎藤清水山崎池田橋本阿部石川山下"
      "中島石井小川前田岡田長谷藤田後藤近藤村上遠藤青木坂本斉藤福田太田西村藤井金子岡本藤原中野三浦原田中川"
      "松田竹内小野田村中山和田石田森田上田内田柴田酒井宮崎横山高木安藤宮本大野小島谷口今井工藤高田増田丸山"
      "杉山村田大塚新井小山平野藤本河野上野野口武田松井千葉岩崎菅原木下久保佐野野村松尾市川菊地杉本古川大島"
      "西田桜井岩田渡邊渡部吉川山内菊池北村荒木",
      2);
  return list;
}
// Korean: the commonest family names (김, 이, 박, 최, 정 ...).
const Surnames& KoreanSurnames() {
  static const Surnames list(
      "김이박최정강조윤장임한오서신권황안송류전홍고문양손배백허유남심노하곽성차주우구민진나지엄채원천방공현함"
      "변염여추도소석선설마길연위표명기반왕금옥육인맹모탁국어은편용예경봉사부가복태목형피두감호음빈동온시범좌"
      "팽승간상갈",
      1);
  return list;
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
  int in_latin = 0;      // Han characters or hangul inside a Latin word ("Jab這雟ka", "H閘鑞e", "P錶")
  int other = 0;         // characters of no East Asian script (Letters)
  int names = 0;         // runs of two to four Han characters or hangul syllables
  int surnamed = 0;      // of them, ones beginning with a surname of the reading's script
  int cyrillic = 0;      // Cyrillic letters
  bool shaped = true;    // every word as names are written in the script the reading expects
  int score = 0;         // how well the line reads as the text its kind expects
};

enum class Expect { Chinese, ChineseGbk, Letters, Latin, Cyrillic, Greek, Arabic, Hebrew, Thai };

bool IsNameCharacter(char32_t c) { return IsHan(c) || c == 0x3005 || (c >= 0xAC00 && c <= 0xD7A3); }

// The names of the line: runs of two to four Han characters (々 too) or hangul syllables, and
// how many begin with one of `surnames`.
void CountNames(const std::vector<char32_t>& cps, const Surnames& surnames, LineReading& r) {
  for (size_t i = 0; i < cps.size();) {
    if (!IsNameCharacter(cps[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < cps.size() && IsNameCharacter(cps[end])) ++end;
    if (end - i >= 2 && end - i <= 4) {
      ++r.names;
      if (surnames.Begin(cps, i)) ++r.surnamed;
    }
    i = end;
  }
}

// The letters of Russian, Ukrainian and Belarusian; not Serbian's and Macedonian's (Ђ Љ Ќ ...),
// which Windows-1251 has where GBK's second bytes fall.
bool IsCyrillicCapital(char32_t c) {
  return (c >= 0x410 && c <= 0x42F) || c == 0x401 || c == 0x404 || c == 0x406 || c == 0x407 || c == 0x40E ||
         c == 0x490;
}
bool IsCyrillicSmall(char32_t c) {
  return (c >= 0x430 && c <= 0x44F) || c == 0x451 || c == 0x454 || c == 0x456 || c == 0x457 || c == 0x45E ||
         c == 0x491;
}

bool IsCyrillicVowel(char32_t c) {
  if (c >= 0x430 && c <= 0x44F) c -= 0x20;
  return c == 0x410 || c == 0x415 || c == 0x418 || c == 0x41E || c == 0x423 || c == 0x42B || c == 0x42D ||
         c == 0x42E || c == 0x42F || c == 0x401 || c == 0x451 || c == 0x404 || c == 0x454 || c == 0x406 ||
         c == 0x456 || c == 0x407 || c == 0x457;
}

// A word of two letters or more as Russian, Ukrainian and Belarusian spell: it holds a vowel,
// begins with no Ь, Ъ or Ы, and has no Ь or Ъ after a vowel. Hebrew read in KOI8-R gives
// capitals that do not (ЫИЬД, ЬЕПИЗ, ХЛ).
bool SpelledAsRussian(const std::vector<char32_t>& cps, size_t begin, size_t end) {
  const auto upper = [](char32_t c) { return c >= 0x430 && c <= 0x44F ? c - 0x20 : c; };
  if (end - begin < 2) return false;
  const char32_t first = upper(cps[begin]);
  if (first == 0x42C || first == 0x42A || first == 0x42B) return false;
  bool vowel = false;
  for (size_t k = begin; k < end; ++k) {
    const char32_t c = upper(cps[k]);
    if ((c == 0x42C || c == 0x42A) && IsCyrillicVowel(cps[k - 1])) return false;
    vowel = vowel || IsCyrillicVowel(c);
  }
  return vowel;
}

// Calls `word(begin, end, glued)` for each run of characters outside ASCII; `glued` when a Latin
// letter touches it.
template <typename Word>
void ForEachRunOutsideAscii(const std::vector<char32_t>& cps, Word word) {
  for (size_t i = 0; i < cps.size();) {
    if (cps[i] < 0x80) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < cps.size() && cps[end] >= 0x80) ++end;
    word(i, end, (i > 0 && IsAsciiLetter(cps[i - 1])) || (end < cps.size() && IsAsciiLetter(cps[end])));
    i = end;
  }
}

// Cyrillic (Windows-1251 or KOI8-R): every run of characters outside ASCII is a word as names
// are written, a capital then small letters (Иванов) or capitals alone (ИВАНОВ), of two letters
// or more (one before a "."), spelled as Russian is, not glued to a Latin letter. Another
// encoding's bytes read so give letters of either case in any order, symbols, and Latin letters
// between them (GBK's second bytes); KOI8-R read as Windows-1251 and the other way round turns
// the cases over (иВАНОВ).
void ScoreCyrillic(const std::vector<char32_t>& cps, LineReading& r) {
  ForEachRunOutsideAscii(cps, [&](size_t i, size_t end, bool glued) {
    bool small = true, capitals = true;
    for (size_t k = i + 1; k < end; ++k) {
      small = small && IsCyrillicSmall(cps[k]);
      capitals = capitals && IsCyrillicCapital(cps[k]);
    }
    const bool initial = end - i == 1 && end < cps.size() && cps[end] == '.';
    if (IsCyrillicCapital(cps[i]) && (small || capitals) && !glued && (initial || SpelledAsRussian(cps, i, end)))
      r.cyrillic += static_cast<int>(end - i);
    else
      r.shaped = false;
  });
  r.chinese = false;
  r.score = r.cyrillic;
}

// A Latin letter with an accent or a tone mark (José, Müller, Lǚ Wěi) in a word that also holds
// an ASCII letter: a foreign or pinyin name among Chinese ones, as GBK holds them. Such a letter
// alone between Han characters is what another encoding's bytes read as.
bool InLatinWord(const std::vector<char32_t>& cps, size_t at) {
  const auto latin = [](char32_t c) {
    return IsLetter(c) || (c >= 0x100 && c <= 0x24F) || c == 0x251 || c == 0x261;
  };
  if (!latin(cps[at]) || IsAsciiLetter(cps[at])) return false;
  for (size_t k = at; k > 0 && latin(cps[k - 1]); --k)
    if (IsAsciiLetter(cps[k - 1])) return true;
  for (size_t k = at + 1; k < cps.size() && latin(cps[k]); ++k)
    if (IsAsciiLetter(cps[k])) return true;
  return false;
}

// The end of a name of another script that GBK holds, written as a word of its own from `at`
// on: two kana or more alone (はるか), or three Cyrillic or Greek letters or more as names are
// written (Орлова, ЖУКОВА), or an initial (Ю.); `at` when there is none. Big5's common
// characters read in GBK as such letters too, but beside Han characters or two at most.
size_t GbkForeignWordEnd(const std::vector<char32_t>& cps, size_t at) {
  const auto kana = [](char32_t c) { return (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FC); };
  const auto capital = [](char32_t c) { return IsCyrillicCapital(c) || (c >= 0x391 && c <= 0x3A9 && c != 0x3A2); };
  const auto small = [](char32_t c) { return IsCyrillicSmall(c) || (c >= 0x3B1 && c <= 0x3C9); };
  const auto apart = [](char32_t c) { return c < 0x80 ? !IsAsciiLetter(c) : IsChineseSymbol(c); };
  if (at > 0 && !apart(cps[at - 1])) return at;
  size_t end = at;
  if (kana(cps[at])) {
    while (end < cps.size() && kana(cps[end])) ++end;
    if (end - at < 2) return at;
  } else if (capital(cps[at])) {
    const bool script_greek = cps[at] < 0x400;
    const auto same = [&](char32_t c) { return (c < 0x400) == script_greek; };
    bool all_small = true, all_capital = true;
    for (end = at + 1; end < cps.size() && (capital(cps[end]) || small(cps[end])) && same(cps[end]); ++end) {
      all_small = all_small && small(cps[end]);
      all_capital = all_capital && capital(cps[end]);
    }
    // Two letters are what one Big5 name reads as; a Cyrillic word is spelled as Russian is.
    const bool initial = end == at + 1 && end < cps.size() && cps[end] == '.';
    const bool word = (all_small || all_capital) && end - at >= 3 && (script_greek || SpelledAsRussian(cps, at, end));
    if (!word && !initial) return at;
  }
  return end == cps.size() || apart(cps[end]) ? end : at;
}

// Whether the East Asian character at `at` stands inside a Latin word, what a Western name's
// bytes read as: ASCII letters on both sides, two before or after it, a small letter right after
// it ("儼e"), or a word's one capital before it when it is no common character of the reading.
bool EastAsianInLatinWord(const std::vector<char32_t>& cps, size_t at, bool common) {
  const auto letter = [&](size_t k) { return k < cps.size() && IsAsciiLetter(cps[k]); };
  const bool glued = at > 0 && letter(at - 1) && letter(at + 1);
  const bool two_before = at > 1 && letter(at - 1) && letter(at - 2);
  const bool two_after = letter(at + 1) && letter(at + 2);
  const bool small_after = at + 1 < cps.size() && cps[at + 1] >= 'a' && cps[at + 1] <= 'z';
  const bool capital_alone = at > 0 && letter(at - 1) && (at == 1 || cps[at - 2] < 0x80) && !letter(at - 2);
  return glued || two_before || two_after || small_after || (capital_alone && !common);
}

// Chinese: a common Han character 3, another 1, a symbol 1, anything else -3; a Han character
// with ASCII letters on both sides 0 (a Western word read as GBK gives one: "M黮ler"). Letters
// (Japanese or Korean read in the detector's encoding): the same, but kana and hangul 3, a
// half-width kana 1 (what GBK's lead bytes read as) and anything else 0.
void ScoreChinese(const std::vector<char32_t>& cps, Expect expect, LineReading& r) {
  for (size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    if (c < 0x80) continue;
    // A name in kana counts as EUC-JP's reading of the same bytes counts it.
    const bool chinese_expect = expect == Expect::ChineseGbk || expect == Expect::Chinese;
    if (const size_t end = chinese_expect ? GbkForeignWordEnd(cps, i) : i; end > i) {
      const int kana = c >= 0x3041 && c <= 0x30FC ? static_cast<int>(end - i) : 0;
      r.kana += kana;
      r.score += 3 * kana + static_cast<int>(end - i) - kana;
      i = end - 1;
      continue;
    }
    if ((c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA)) ++r.kana;
    // A capital beginning a word before a character of a Chinese reading's rarer rows is a
    // Western letter's byte taking the letter after it ("P錶" for Pål); a common one is a team's
    // letter ("A队"), which Japanese and Korean lists do not write.
    if (IsHan(c) || IsKanaOrHangul(c)) {
      const bool own_common = expect == Expect::ChineseGbk ? IsGb2312Han(c) : expect == Expect::Chinese && IsCommonHan(c);
      if (EastAsianInLatinWord(cps, i, own_common)) ++r.in_latin;
    }
    if (c >= 0xFF61 && c <= 0xFF9F) {
      // Half-width kana are written as words of their own (ﾔﾏﾀﾞ); beside a letter or another
      // character they are what a code page's letters read as in Shift-JIS (Maｳgosia).
      const auto apart = [](char32_t n) { return (n < 0x80 && !IsAsciiLetter(n)) || (n >= 0xFF61 && n <= 0xFF9F); };
      if ((i > 0 && !apart(cps[i - 1])) || (i + 1 < cps.size() && !apart(cps[i + 1]))) r.clean = false;
    }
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
      // A symbol between two Latin letters is what a letter's bytes read as ("M㉨ller").
      if (i > 0 && i + 1 < cps.size() && IsAsciiLetter(cps[i - 1]) && IsAsciiLetter(cps[i + 1])) ++r.in_latin;
    } else if (InLatinWord(cps, i)) {
      r.score += 1;
    } else {
      r.chinese = false;
      const bool east_asian = IsKanaOrHangul(c) || (c >= 0xFF61 && c <= 0xFF9F);
      if (!east_asian) ++r.other;
      if (expect == Expect::Letters) r.score += IsKanaOrHangul(c) ? 3 : (c >= 0xFF61 && c <= 0xFF9F) ? 1 : 0;
      else r.score -= 3;
    }
  }
}

// Typographic quotes, dashes and the ellipsis an editor puts into Western text (O’Brien,
// “Ace”, Smith – Jones).
bool IsTypographicMark(char32_t c) {
  return c == 0x2018 || c == 0x2019 || c == 0x201C || c == 0x201D || c == 0x2013 || c == 0x2014 || c == 0x2026 ||
         c == 0xAB || c == 0xBB;
}

char32_t LowerWestern(char32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c == 0x152 || c == 0x160 || c == 0x17D) return c + 1;
  return c == 0x178 ? 0xFF : c;
}

bool IsWesternVowel(char32_t c) {
  c = LowerWestern(c);
  if (c < 0x80) return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
  return (c >= 0xE0 && c <= 0xFF && c != 0xE7 && c != 0xF0 && c != 0xF1 && c != 0xF7 && c != 0xFE) || c == 0x153;
}

// Whether a letter of the Windows-1252 reading is spelled as Western names spell it; what the
// Central European code page's letters read as in it is not: a Latin-1 symbol inside a word
// (Micha³, D¹b, ¯aneta), ñ before a consonant or at the end (Kamiñski, Poznañ), è before a vowel
// (Kuèera), ì ù ò inside a word (Nìmec, Rùžena), œ not before u (Wiœniewski), ÿ after a consonant or Ÿ among small letters (WoŸniak), æ after a
// vowel or at the end (Maækowiak, Jovanoviæ), ï after a consonant, ê before two consonants
// (Jêdrzej).
bool WesternLetterSpelled(const std::vector<char32_t>& cps, size_t i) {
  const char32_t raw = cps[i], c = LowerWestern(raw);
  const char32_t prev = i > 0 ? cps[i - 1] : 0, next = i + 1 < cps.size() ? cps[i + 1] : 0;
  const bool after = IsLetter(prev), before = IsLetter(next);
  const bool after_consonant = after && !IsWesternVowel(prev);
  switch (c) {
    case 0xA1: case 0xA2: case 0xA3: case 0xA5: case 0xAA: case 0xAF: case 0xB2: case 0xB3: case 0xB9: case 0xBA:
    case 0xBC: case 0xBD: case 0xBE: case 0xBF:
      return !after && !before;
    case 0xF1:
      return IsWesternVowel(next);
    case 0xE8:
      return !IsWesternVowel(next);
    case 0xEC: case 0xF9: case 0xF2:
      return !before;
    case 0x153:
      return LowerWestern(next) == 'u';
    case 0xFF: {
      const auto small = [](char32_t x) { return IsLetter(x) && LowerWestern(x) == x; };
      return raw == 0xFF ? !after_consonant : !small(prev) && !small(next);
    }
    case 0xE6:
      return before && !(after && IsWesternVowel(prev));
    case 0xEF:
      return !after_consonant;
    case 0xEA: {
      const bool two = i + 2 < cps.size() && IsLetter(cps[i + 1]) && IsLetter(cps[i + 2]) && !IsWesternVowel(cps[i + 1]) &&
                       !IsWesternVowel(cps[i + 2]);
      return !two || (LowerWestern(cps[i + 1]) == 't' && LowerWestern(cps[i + 2]) == 'r');
    }
    default:
      return true;
  }
}

// Whether every word of the Windows-1252 reading is spelled as Western names are: each letter
// (above), and no word joins letters of languages that never meet in one word, what Czech
// read in it gives: ø or è beside á, í, ú, ý, š or ž (Dvoøák, Sedláèek).
bool WesternSpelling(const std::vector<char32_t>& cps) {
  bool slashed = false, grave = false, central = false;
  for (size_t i = 0; i <= cps.size(); ++i) {
    const bool in_word = i < cps.size() && (IsLetter(cps[i]) || (cps[i] >= 0xA1 && cps[i] <= 0xBF));
    if (!in_word) {
      if ((slashed || grave) && central) return false;
      slashed = grave = central = false;
      continue;
    }
    if (!WesternLetterSpelled(cps, i)) return false;
    const char32_t c = LowerWestern(cps[i]);
    slashed = slashed || c == 0xF8;
    grave = grave || c == 0xE8;
    central = central || c == 0xE1 || c == 0xED || c == 0xFA || c == 0xFD || c == 0x161 || c == 0x17E;
  }
  return true;
}

int LetterScript(char32_t c);
constexpr int kSeparator = 0, kMark = -1, kLatin = 1, kGreek = 2, kCyrillic = 3, kArmenian = 4, kHebrew = 5,
              kArabic = 6, kCjk = 7;

// A Latin letter of the code pages by its case: 1 a capital, 2 a small letter, 0 none.
int LatinCase(char32_t c) {
  if (IsAsciiLetter(c)) return c <= 'Z' ? 1 : 2;
  if (c >= 0xC0 && c <= 0xFF) return c == 0xD7 || c == 0xF7 ? 0 : c <= 0xDE ? 1 : 2;
  if (c == 0x178 || c == 0x1A0 || c == 0x1AF) return 1;
  if (c == 0x138 || c == 0x149 || c == 0x192 || c == 0x1A1 || c == 0x1B0) return 2;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 == 1 ? 1 : 2;
  if (c >= 0x100 && c <= 0x17F) return c % 2 == 0 ? 1 : 2;
  return 0;
}

// Latin letters as names are written with them, each run outside ASCII counted: a word holding
// a letter with an accent holds an ASCII letter too (or is one letter alone, which tells nothing), runs
// no more than three such letters together (Dvořáček), has a capital with an accent only at its beginning or
// among capitals and no capital right after a small letter with an accent; no letter of another
// script, and no symbol inside a word but for an apostrophe or a dash (O’Brien, Tom—Jr). What another code page's bytes read as breaks one of these ("HÈlËne",
// "RenŽe", "ŕîĂ÷").
void ScoreLatin(const std::vector<char32_t>& cps, LineReading& r) {
  r.chinese = false;
  const auto joiner = [](char32_t c) { return c == 0x2018 || c == 0x2019 || c == 0x2013 || c == 0x2014 || c == 0xB7; };
  for (size_t i = 0; i < cps.size();) {
    const char32_t c = cps[i];
    if (LatinCase(c) == 0) {
      const bool between = i > 0 && i + 1 < cps.size() && LatinCase(cps[i - 1]) > 0 && LatinCase(cps[i + 1]) > 0;
      // A symbol of the second bytes of double-byte codes glued between letters is one ("Å@ÅA").
      const bool second_byte = c < 0x80 && std::string_view("@[\\]^_`{|}~").find(static_cast<char>(c)) != std::string_view::npos;
      if (c < 0x80 ? between && second_byte : LetterScript(c) != kSeparator || (between && !joiner(c)))
        r.shaped = false;
      if (IsTypographicMark(c)) ++r.score;
      ++i;
      continue;
    }
    size_t end = i;
    int ascii = 0, accented = 0, run = 0, longest = 0;
    for (; end < cps.size() && LatinCase(cps[end]) > 0; ++end) {
      const char32_t l = cps[end];
      if (l < 0x80) {
        ++ascii;
        run = 0;
        continue;
      }
      ++accented;
      longest = std::max(longest, ++run);
      const bool capital = LatinCase(l) == 1;
      const bool after_capital = end > i && LatinCase(cps[end - 1]) == 1;
      const bool next_small = end + 1 < cps.size() && LatinCase(cps[end + 1]) == 2;
      const bool next_capital = end + 1 < cps.size() && LatinCase(cps[end + 1]) == 1;
      if (capital && end > i && (!after_capital || next_small)) r.shaped = false;
      if (!capital && next_capital) r.shaped = false;  // "OíBrien": Mac Roman's reading of O’Brien
    }
    // One letter with an accent alone tells nothing ("é", or Mac Roman's "Jones ñ Brown").
    if (accented > 0 && ((ascii == 0 && end - i > 1) || longest >= 4)) r.shaped = false;
    if (end - i > 1) r.score += accented;
    i = end;
  }
}

// Greek (Windows-1253): every run outside ASCII a word of two letters or more, a capital then
// small letters or capitals alone, with a vowel, one accent at most and a final sigma only at its
// end, not glued to a Latin letter: what Windows-1251's Russian reads as in it is not.
void ScoreGreek(const std::vector<char32_t>& cps, LineReading& r) {
  r.chinese = false;
  const auto capital = [](char32_t c) { return c == 0x386 || (c >= 0x388 && c <= 0x38F) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2); };
  const auto small = [](char32_t c) { return c >= 0x3AC && c <= 0x3CE; };
  ForEachRunOutsideAscii(cps, [&](size_t i, size_t end, bool glued) {
    bool smalls = true, capitals = true, vowel = false;
    int accents = 0;
    for (size_t k = i; k < end; ++k) {
      const char32_t c = cps[k];
      if (k > i) {
        smalls = smalls && small(c);
        capitals = capitals && capital(c);
      }
      // One accent a word; final sigma only at its end, the other sigma never there.
      accents += (c >= 0x3AC && c <= 0x3AF) || c >= 0x3CC || c == 0x386 || (c >= 0x388 && c <= 0x38F) ? 1 : 0;
      if ((c == 0x3C2) != (k + 1 == end) && (c == 0x3C2 || c == 0x3C3)) capitals = smalls = false;
      if (c == 0x390 || c == 0x3B0) capitals = smalls = false;
      const std::u32string_view vowels = U"ΑΕΗΙΟΥΩαεηιουωάέήίόύώΆΈΉΊΌΎΏϊϋ";
      vowel = vowel || vowels.find(c) != std::u32string_view::npos;
    }
    if (!glued && end - i >= 2 && capital(cps[i]) && (smalls || capitals) && vowel && accents <= 1)
      r.score += static_cast<int>(end - i);
    else
      r.shaped = false;
  });
}

// Arabic (Windows-1256): every run outside ASCII a word of Arabic letters of two or more, not
// glued to a Latin letter, or French letters in a Latin word (the code page holds both).
void ScoreArabic(const std::vector<char32_t>& cps, LineReading& r) {
  r.chinese = false;
  ForEachRunOutsideAscii(cps, [&](size_t i, size_t end, bool glued) {
    bool arabic = end - i >= 2 && !glued, latin = glued;
    for (size_t k = i; k < end; ++k) {
      arabic = arabic && cps[k] >= 0x620 && cps[k] <= 0x6FF && !(cps[k] >= 0x660 && cps[k] <= 0x66D) && cps[k] != 0x60C;
      latin = latin && LatinCase(cps[k]) > 0;
    }
    if (arabic || latin) r.score += static_cast<int>(end - i);
    else r.shaped = false;
  });
}

bool IsHebrewFinal(char32_t c) { return c == 0x5DA || c == 0x5DD || c == 0x5DF || c == 0x5E3 || c == 0x5E5; }

// Thai letters by their place in a syllable.
bool IsThaiConsonant(char32_t c) { return c >= 0xE01 && c <= 0xE2E; }
bool IsThaiSign(char32_t c) { return c == 0xE31 || (c >= 0xE34 && c <= 0xE3A) || (c >= 0xE47 && c <= 0xE4E); }
bool IsThaiLeadingVowel(char32_t c) { return c >= 0xE40 && c <= 0xE44; }
bool IsThaiFollowingVowel(char32_t c) { return c == 0xE30 || c == 0xE32 || c == 0xE33 || c == 0xE45; }

// Whether the run is a word of Thai as it is written: it begins with a consonant or a leading
// vowel, a leading vowel goes before a consonant, and a vowel sign, tone mark or following
// vowel after a consonant or another sign.
bool IsThaiWord(const std::vector<char32_t>& cps, size_t begin, size_t end) {
  for (size_t k = begin; k < end; ++k) {
    const char32_t c = cps[k], prev = k > begin ? cps[k - 1] : 0;
    const bool after_letter = IsThaiConsonant(prev) || IsThaiSign(prev);
    if (IsThaiConsonant(c)) continue;
    if (IsThaiLeadingVowel(c) && k + 1 < end && IsThaiConsonant(cps[k + 1])) continue;
    if ((IsThaiSign(c) || IsThaiFollowingVowel(c)) && after_letter) continue;
    if ((c == 0xE46 || c == 0xE2F) && k > begin) continue;  // ๆ ฯ after a word
    return false;
  }
  // A word of three letters or more holds a vowel (ภฬผญ is what other code pages read as).
  const bool vowel = std::any_of(cps.begin() + static_cast<long>(begin), cps.begin() + static_cast<long>(end),
                                 [](char32_t c) { return IsThaiLeadingVowel(c) || IsThaiFollowingVowel(c) || IsThaiSign(c); });
  return end - begin < 3 || vowel;
}

// Hebrew (Windows-1255) or Thai (Windows-874): every run outside ASCII a word of the script of
// two letters or more, not glued to a Latin letter; a Hebrew final form (ך ם ן ף ץ) only at its
// end. Other code pages' bytes read so give symbols, marks out of place and final forms inside
// words; Hebrew read as KOI8-R gives Cyrillic capitals, Thai read as Shift-JIS half-width kana.
void ScoreScriptWords(const std::vector<char32_t>& cps, Expect expect, LineReading& r) {
  r.chinese = false;
  ForEachRunOutsideAscii(cps, [&](size_t i, size_t end, bool glued) {
    bool word = end - i >= 2 && !glued;
    if (expect == Expect::Thai) {
      word = word && IsThaiWord(cps, i, end);
    } else {
      for (size_t k = i; k < end && word; ++k)
        word = cps[k] >= 0x5D0 && cps[k] <= 0x5EA && !(IsHebrewFinal(cps[k]) && k + 1 < end);
    }
    if (word) r.score += static_cast<int>(end - i);
    else r.shaped = false;
  });
}

// One encoding's reading of the whole file, line by line.
struct Reading {
  std::string encoding;
  std::vector<LineReading> lines;
  std::string text;
  bool clean = true, chinese = true, shaped = true;
  int han = 0, common = 0, rare = 0, hangul = 0, plain_hangul = 0, kana = 0, in_latin = 0, other = 0, names = 0,
      surnamed = 0, cyrillic = 0, score = 0;
};

// `surnames`: those of the script the reading is expected in (none for Western and Cyrillic).
Reading Read(const std::string& encoding, const std::vector<std::string>& lines, Expect expect,
             const Surnames* surnames = nullptr) {
  Reading reading;
  reading.encoding = encoding;
  // Kept open: iconv loads an encoding's module when it is opened and drops it when closed,
  // which costs more than the reading.
  thread_local std::map<std::string, std::unique_ptr<TextConverter>> decoders;
  std::unique_ptr<TextConverter>& kept = decoders[encoding];
  if (kept == nullptr) kept = std::make_unique<TextConverter>("UTF-8", encoding.c_str());
  TextConverter& decoder = *kept;
  // Big5's kana are in its Hong Kong form only (plain Big5 reads those bytes as user-defined
  // characters, or not at all): taken for a line plain Big5 does not read when it yields kana;
  // the characters Hong Kong adds are what other encodings' bytes read as.
  thread_local TextConverter big5_hk("UTF-8", "BIG5-HKSCS");
  for (const std::string& bytes : lines) {
    LineReading line;
    std::optional<std::string> text = decoder.Strict(bytes);
    const auto no_reading = [](const std::string& t) { return std::ranges::any_of(CodePoints(t), IsNoReading); };
    const auto kana = [](const std::string& t) {
      return std::ranges::any_of(CodePoints(t), [](char32_t c) { return c >= 0x3041 && c <= 0x30FC; });
    };
    if (encoding == "BIG5" && (!text || no_reading(*text))) {
      if (std::optional<std::string> hk = big5_hk.Strict(bytes); hk && !no_reading(*hk) && kana(*hk)) text = std::move(hk);
    }
    if (text) {
      const std::vector<char32_t> cps = CodePoints(*text);
      line.clean = true;
      for (const char32_t c : cps) line.clean = line.clean && !IsNoReading(c);
      if (expect == Expect::Latin) {
        // A text reads alike in every Latin code page that reads it so.
        ScoreLatin(cps, line);
        line.shaped = line.shaped && WesternSpelling(cps);
      } else if (expect == Expect::Greek) {
        ScoreGreek(cps, line);
      } else if (expect == Expect::Arabic) {
        ScoreArabic(cps, line);
      } else if (expect == Expect::Hebrew || expect == Expect::Thai)
        ScoreScriptWords(cps, expect, line);
      else if (expect == Expect::Cyrillic)
        ScoreCyrillic(cps, line);
      else
        ScoreChinese(cps, expect, line);
      if (surnames != nullptr) CountNames(cps, *surnames, line);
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
    reading.in_latin += line.in_latin;
    reading.other += line.other;
    reading.names += line.names;
    reading.surnamed += line.surnamed;
    reading.cyrillic += line.cyrillic;
    reading.shaped = reading.shaped && line.shaped;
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

// The readings of one file in every encoding the reader knows, by the encoding's place in
// kKnown.
struct Known {
  const char* name;   // as a director knows it
  const char* iconv;  // nullptr: a Unicode form, read before the code pages
  Expect expect;
};
constexpr Known kKnown[] = {
    {"UTF-8", nullptr, Expect::Latin},
    {"UTF-16", nullptr, Expect::Latin},
    {"GBK", "GB18030", Expect::ChineseGbk},
    {"Big5", "BIG5", Expect::Chinese},
    {"Shift-JIS", "CP932", Expect::Letters},
    {"EUC-JP", "EUC-JP", Expect::Letters},
    {"EUC-KR", "CP949", Expect::Letters},
    {"Windows-874", "CP874", Expect::Thai},
    {"Windows-1250", "WINDOWS-1250", Expect::Latin},
    {"Windows-1251", "WINDOWS-1251", Expect::Cyrillic},
    {"Windows-1252", "WINDOWS-1252", Expect::Latin},
    {"Windows-1253", "WINDOWS-1253", Expect::Greek},
    {"Windows-1254", "WINDOWS-1254", Expect::Latin},
    {"Windows-1255", "WINDOWS-1255", Expect::Hebrew},
    {"Windows-1256", "WINDOWS-1256", Expect::Arabic},
    {"Windows-1257", "WINDOWS-1257", Expect::Latin},
    {"Windows-1258", "WINDOWS-1258", Expect::Latin},
    {"KOI8-R", "KOI8-R", Expect::Cyrillic},
    {"KOI8-U", "KOI8-U", Expect::Cyrillic},
    {"ISO-8859-2", "ISO-8859-2", Expect::Latin},
    {"Mac Roman", "MACINTOSH", Expect::Latin},
};
constexpr size_t kFirstCodePage = 2;

const Known* KnownByName(const std::string& name) {
  for (const Known& known : kKnown)
    if (name == known.name) return &known;
  return nullptr;
}

const Surnames* SurnamesOf(const Known& known) {
  const std::string_view name = known.name;
  if (name == "GBK" || name == "Big5") return &ChineseSurnames();
  if (name == "Shift-JIS" || name == "EUC-JP") return &JapaneseSurnames();
  return name == "EUC-KR" ? &KoreanSurnames() : nullptr;
}

// Only improbable characters: more Han characters in neither GB2312 nor Big5 than its common
// ones can outweigh (what Shift-JIS or Big5 bytes, or a text of another script, read as in
// GBK). A short text (a name or two) is let through: rare name characters come alone.
bool Improbable(const Reading& reading) {
  if (reading.han < 3) return false;
  const int known = reading.han - reading.common - reading.rare;
  return 3 * reading.common + known - 2 * reading.rare <= 0;
}

// A list of names: two or more, most of them beginning with a surname of the reading's script.
bool ReadsAsNames(const Reading& reading) { return reading.surnamed >= 2 && 2 * reading.surnamed > reading.names; }

// `a` reads as a list of names and `b` not: what another encoding's bytes read as begins with a
// surname about once in thirty names.
bool ClearlyMoreNames(const Reading& a, const Reading& b) {
  return ReadsAsNames(a) && !ReadsAsNames(b) && a.surnamed > b.surnamed;
}

// Whether a reading is likely, whatever the others: clean, and every word read as a word of the
// script its code page is for (TextEncoding_Names in the header).
bool Likely(const Reading& reading, const Known& known) {
  const Expect expect = known.expect;
  if (!reading.clean) return false;
  switch (expect) {
    case Expect::Chinese:
    case Expect::ChineseGbk:
      return reading.chinese && reading.in_latin == 0 && !Improbable(reading) && reading.score > 0;
    case Expect::Letters:
      // Korean names are hangul syllables of the shapes names have, without Han characters;
      // Japanese ones kana or kanji.
      return reading.other == 0 && reading.in_latin == 0 && !Improbable(reading) &&
             reading.han + reading.kana + reading.hangul > 0 && reading.plain_hangul * 10 >= reading.hangul * 9 &&
             (reading.hangul == 0 || reading.han == 0) && (reading.hangul > 0 || std::string_view(known.name) != "EUC-KR");
    case Expect::Cyrillic:
      return reading.shaped && reading.cyrillic > 0;
    default:
      return reading.shaped && reading.score > 0;
  }
}

// Few common characters and no list of names: what Cyrillic letters read as in GBK (pairs of
// small letters are characters of GB2312's second level).
bool PoorChinese(const Reading& reading) { return 2 * reading.common <= reading.han && !ReadsAsNames(reading); }

bool IsEastAsian(Expect expect) {
  return expect == Expect::Chinese || expect == Expect::ChineseGbk || expect == Expect::Letters;
}

}  // namespace

const std::vector<std::string>& TextEncoding_Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Known& known : kKnown) out.emplace_back(known.name);
    return out;
  }();
  return names;
}

std::optional<LegacyChoice> LegacyText_Choose(const std::string& bytes, bool chinese_program) {
  const std::vector<std::string> lines = Lines(bytes);
  std::vector<Reading> readings(std::size(kKnown));
  for (size_t k = kFirstCodePage; k < std::size(kKnown); ++k)
    readings[k] = Read(kKnown[k].iconv, lines, kKnown[k].expect, SurnamesOf(kKnown[k]));
  // The program's order: its own code page first.
  std::vector<size_t> order;
  static constexpr const char* kChineseFirst[] = {"GBK", "Big5", "Windows-1252"};
  static constexpr const char* kWesternFirst[] = {"Windows-1252", "GBK", "Big5"};
  for (const char* own : chinese_program ? kChineseFirst : kWesternFirst)
    order.push_back(static_cast<size_t>(KnownByName(own) - kKnown));
  for (size_t k = kFirstCodePage; k < std::size(kKnown); ++k)
    if (std::find(order.begin(), order.end(), k) == order.end()) order.push_back(k);
  std::vector<size_t> likely;
  for (const size_t k : order)
    if (Likely(readings[k], kKnown[k])) likely.push_back(k);
  // A list of names read as one rules out an East Asian reading that reads as none (what the
  // other encoding's bytes read as), and Cyrillic names a poor Chinese reading.
  const auto ruled_out = [&](size_t k) {
    if (!IsEastAsian(kKnown[k].expect)) return false;
    return std::ranges::any_of(likely, [&](size_t other) {
      const Reading &a = readings[other], &b = readings[k];
      return (IsEastAsian(kKnown[other].expect) && ClearlyMoreNames(a, b)) ||
             (kKnown[other].expect == Expect::Cyrillic && PoorChinese(b));
    });
  };
  std::vector<size_t> kept;
  for (const size_t k : likely) {
    const auto same = [&](size_t other) { return readings[other].text == readings[k].text; };
    if (!ruled_out(k) && std::none_of(kept.begin(), kept.end(), same)) kept.push_back(k);
  }
  // The likeliest first: the one that reads as most names, then the program's order.
  std::stable_sort(kept.begin(), kept.end(),
                   [&](size_t a, size_t b) { return readings[a].surnamed > readings[b].surnamed; });
  LegacyChoice choice;
  const auto reading_of = [&](size_t k) { return LegacyReading{kKnown[k].name, readings[k].text}; };
  if (!kept.empty()) {
    choice.read = reading_of(kept.front());
    // Sure when one reading alone is likely and holds a letter that tells.
    choice.sure = kept.size() == 1 && readings[kept.front()].score >= 1;
    for (size_t i = 1; i < kept.size(); ++i) choice.likely.push_back(reading_of(kept[i]));
    return choice;
  }
  // Nothing likely: the first reading that reads, not sure.
  for (const size_t k : order)
    if (readings[k].clean) {
      choice.read = reading_of(k);
      choice.fallback = true;
      return choice;
    }
  return std::nullopt;
}

std::optional<std::string> LegacyText_ReadIn(const std::string& bytes, const std::string& encoding) {
  const Known* known = KnownByName(encoding);
  if (known == nullptr || known->iconv == nullptr) return std::nullopt;
  const Reading reading = Read(known->iconv, Lines(bytes), known->expect);
  if (reading.lines.empty()) return std::string();
  // A character no text holds is what the bytes of another encoding read as.
  return reading.clean ? std::optional<std::string>(reading.text) : std::nullopt;
}

namespace {

// What a character is in a word of names: a letter of a script (its number, Han, kana and
// hangul one), a mark that goes with the letter before it (combining marks, modifier letters
// such as ʻ, joiners, variation selectors), or what separates words (ASCII other than letters,
// spaces, punctuation, symbols, digits, emoji).
int LetterScript(char32_t c) {
  if (c < 0x80) return IsAsciiLetter(c) ? kLatin : kSeparator;
  if (c == 0xAA || c == 0xBA) return kLatin;                    // ª º
  if (c < 0xC0 || c == 0xD7 || c == 0xF7) return kSeparator;    // Latin-1 symbols, no-break space, ·
  if (c <= 0x2AF) return kLatin;                                // Latin-1, Latin Extended, IPA
  if (c <= 0x36F) return kMark;                                 // modifier letters, combining marks
  if (c <= 0x3FF) return c == 0x37E || c == 0x387 ? kSeparator : kGreek;
  if (c <= 0x52F) return (c >= 0x483 && c <= 0x489) ? kMark : kCyrillic;
  if (c <= 0x58F) return (c >= 0x55A && c <= 0x55F) || c == 0x589 ? kSeparator : kArmenian;
  if (c <= 0x5FF) {
    if (c == 0x5BE || c == 0x5C0 || c == 0x5C3 || c == 0x5C6) return kSeparator;  // maqaf, paseq, sof pasuq
    return c >= 0x591 && c <= 0x5C7 ? kMark : kHebrew;
  }
  const bool arabic = c <= 0x6FF || (c >= 0x750 && c <= 0x77F) || (c >= 0x8A0 && c <= 0x8FF) ||
                      (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
  if (arabic) {
    if (c == 0x60C || c == 0x61B || c == 0x61F || c == 0x6D4 || (c >= 0x660 && c <= 0x66D) || (c >= 0x6F0 && c <= 0x6F9))
      return kSeparator;
    if ((c >= 0x610 && c <= 0x61A) || (c >= 0x64B && c <= 0x65F) || c == 0x670 || (c >= 0x6D6 && c <= 0x6ED))
      return kMark;
    return kArabic;
  }
  if (c < 0x800) return 100 + static_cast<int>(c / 0x40);  // Syriac, Thaana, NKo, Samaritan ...
  if (c >= 0x1AB0 && c <= 0x1AFF) return kMark;
  if (c >= 0x1DC0 && c <= 0x1DFF) return kMark;
  if (c >= 0x1E00 && c <= 0x1EFF) return kLatin;
  if (c >= 0x1F00 && c <= 0x1FFF) return kGreek;
  if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x20D0 && c <= 0x20FF)) return kMark;
  if (c >= 0x2000 && c <= 0x2BFF) return kSeparator;  // punctuation, symbols, arrows, shapes
  if (c >= 0x3000 && c <= 0x303F) return c == 0x3005 ? kCjk : kSeparator;
  if (IsHan(c) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || IsKanaOrHangul(c)) return kCjk;
  if (c >= 0xFF00 && c <= 0xFFEF) {
    if ((c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A)) return kLatin;
    return c >= 0xFF66 && c <= 0xFF9F ? kCjk : kSeparator;
  }
  if (c >= 0xE0100 && c <= 0xE01EF) return kMark;
  if (c >= 0x1F000) return kSeparator;  // emoji, playing cards, symbols
  return 100 + static_cast<int>(c / 0x80);  // another script, by its block
}

// A Latin letter no name is written with: of Latin Extended-B and IPA but for pinyin's (ǎ ǚ),
// Vietnamese's (ơ ư), Romanian's (ș ț) and those of Azerbaijani and African alphabets (ə ɛ ɔ).
// GBK's characters of some rows read so in UTF-8 ("Ǯǿ").
bool IsRareLatinLetter(char32_t c) {
  if (c < 0x180 || c > 0x2AF) return false;
  const std::pair<char32_t, char32_t> usual[] = {{0x18F, 0x18F}, {0x190, 0x190}, {0x186, 0x186}, {0x1A0, 0x1A1},
                                                  {0x1AF, 0x1B0}, {0x1CD, 0x1DC}, {0x218, 0x21B}, {0x251, 0x251},
                                                  {0x254, 0x254}, {0x259, 0x25B}, {0x261, 0x261}};
  for (const auto& [low, high] : usual)
    if (c >= low && c <= high) return false;
  return true;
}

// A Latin-1 symbol (¼ ½ ¶ § © ...) glued to a letter; the no-break space and "·" join names.
bool IsGluedSymbol(const std::vector<char32_t>& cps, size_t i) {
  const char32_t c = cps[i];
  if (c < 0xA1 || c > 0xBF || c == 0xB7 || c == 0xAA || c == 0xBA) return false;
  const bool before = i > 0 && LetterScript(cps[i - 1]) > 0;
  const bool after = i + 1 < cps.size() && LetterScript(cps[i + 1]) > 0;
  return before || after;
}

// The words of valid UTF-8 holding letters outside ASCII: how many are written as names are,
// and how many as GBK's characters of some rows read (Utf8_ImprobableAsNames).
struct Utf8Words {
  int odd = 0, sound = 0;
};

Utf8Words CountUtf8Words(const std::string& utf8) {
  const std::vector<char32_t> cps = CodePoints(utf8);
  int odd = 0, sound = 0;
  for (size_t i = 0; i < cps.size();) {
    if (LetterScript(cps[i]) == kSeparator) {
      ++i;
      continue;
    }
    // One word: letters and their marks.
    size_t end = i;
    int script = 0, letters = 0;
    bool mixed = false, outside_ascii = false, glued = false, rare = false;
    const bool mark_first = LetterScript(cps[i]) == kMark;
    for (; end < cps.size() && LetterScript(cps[end]) != kSeparator; ++end) {
      const int own = LetterScript(cps[end]);
      outside_ascii = outside_ascii || cps[end] >= 0x80;
      if (own == kMark) continue;
      ++letters;
      rare = rare || IsRareLatinLetter(cps[end]);
      if (script != 0 && own != script) mixed = true;
      script = own;
    }
    glued = (i > 0 && IsGluedSymbol(cps, i - 1)) || (end < cps.size() && IsGluedSymbol(cps, end));
    if (outside_ascii) {
      // A letter alone between ASCII (an initial "É.", a one-letter name) is written so; GBK's
      // characters read one letter alone only beside a symbol the next character reads as.
      const bool by_ascii = (i == 0 || cps[i - 1] < 0x80) && (end == cps.size() || cps[end] < 0x80);
      const bool lone = letters == 1 && script != kCjk && cps[i] >= 0x80 && !by_ascii;
      if (mixed || mark_first || lone || glued || (rare && letters > 1)) ++odd;
      else ++sound;
    }
    i = end;
  }
  return {odd, sound};
}

// The part as GBK reads it; nothing when it does not decode.
std::optional<std::vector<char32_t>> GbkCodePoints(const std::string& part) {
  thread_local TextConverter gbk("UTF-8", "GB18030");
  const std::optional<std::string> read = gbk.Strict(part);
  if (!read) return std::nullopt;
  return CodePoints(*read);
}

// Whether a part of valid UTF-8 is no name in it and reads in GBK as a Chinese name: two to
// four characters of GB2312 beginning with a surname ("Ǯǿ" for 钱X).
bool IsPastedGbkPart(const std::string& part) {
  const Utf8Words words = CountUtf8Words(part);
  if (words.odd == 0 || words.sound > 0) return false;
  const std::optional<std::vector<char32_t>> read = GbkCodePoints(part);
  if (!read) return false;
  const std::vector<char32_t>& cps = *read;
  for (size_t i = 0; i < cps.size();) {
    size_t end = i;
    while (end < cps.size() && IsGb2312Han(cps[end])) ++end;
    if (end - i >= 2 && end - i <= 4 && ChineseSurnames().Begin(cps, i)) return true;
    i = end > i ? end : i + 1;
  }
  return false;
}

// Whether a part of a text that is not UTF-8 is UTF-8 of names GBK does not read as Chinese:
// it fails in GBK, or reads as characters beyond GB2312 (UTF-8's Han characters and capitals
// with an accent) or as a Han character inside a Latin word ("Zo茅").
bool IsPastedUtf8Part(const std::string& part) {
  if (!Utf8_IsValid(part)) return false;
  const Utf8Words words = CountUtf8Words(part);
  if (words.sound == 0 || words.odd > 0) return false;
  const std::optional<std::vector<char32_t>> read = GbkCodePoints(part);
  if (!read) return true;
  const std::vector<char32_t>& cps = *read;
  for (size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    if (c < 0x80) continue;
    const bool touches = (i > 0 && IsAsciiLetter(cps[i - 1])) || (i + 1 < cps.size() && IsAsciiLetter(cps[i + 1]));
    if (IsHan(c) ? !IsGb2312Han(c) || touches : !IsChineseSymbol(c)) return true;
  }
  return false;
}

}  // namespace

bool Utf8_ImprobableAsNames(const std::string& utf8) {
  const Utf8Words words = CountUtf8Words(utf8);
  return words.odd > 0 && words.sound == 0;
}

bool Utf8_PastedAmongLegacy(const std::string& bytes) {
  const bool utf8 = Utf8_IsValid(bytes);
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t end = std::min(bytes.find_first_of("\r\n,;\t", at), bytes.size());
    const std::string part = bytes.substr(at, end - at);
    const bool outside_ascii = std::any_of(part.begin(), part.end(), [](char c) { return (c & 0x80) != 0; });
    if (outside_ascii && (utf8 ? IsPastedGbkPart(part) : IsPastedUtf8Part(part))) return true;
    at = end + 1;
  }
  return false;
}
