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

bool InRange(char32_t c, char32_t low, char32_t high) { return c >= low && c <= high; }

bool IsHan(char32_t c) {
  return InRange(c, 0x4E00, 0x9FFF) || InRange(c, 0x3400, 0x4DBF) || InRange(c, 0xF900, 0xFAFF) || InRange(c, 0x20000, 0x3FFFF);
}

// The Han characters names are written with: GB2312's, and the first levels of Big5 and of
// Japan's JIS X 0208. What another encoding's bytes read as lies mostly outside.
bool IsKnownHan(char32_t c) {
  static const std::vector<bool> known = [] {
    std::vector<bool> bits(0xA000, false);
    const struct {
      const char* encoding;
      int lead_low, lead_high;
    } blocks[] = {{"GB2312", 0xB0, 0xF7}, {"BIG5", 0xA4, 0xC6}, {"EUC-JP", 0xB0, 0xCF}};
    for (const auto& block : blocks) {
      TextConverter decoder("UTF-8", block.encoding);
      for (int lead = block.lead_low; lead <= block.lead_high; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
          const std::optional<std::string> text = decoder.Strict({static_cast<char>(lead), static_cast<char>(trail)});
          if (!text) continue;
          for (const char32_t k : CodePoints(*text))
            if (k < bits.size()) bits[k] = true;
        }
    }
    return bits;
  }();
  return c < known.size() && known[c];
}

// What a character is in a name: a letter of a script, a mark going with the letter before it,
// what separates words (ASCII other than letters, blanks, punctuation, the symbols of CJK text,
// emoji), or a symbol no name holds (Latin-1's, box drawing, a user-defined character, a
// control character).
enum Script : int {
  kSeparator, kMark, kSymbol, kLatin, kGreek, kCyrillic, kArmenian, kHebrew, kArabic, kThai, kCjk, kHangul, kHalfWidthKana,
  kOtherScript  // and above: another script, by its block
};

int ScriptOf(char32_t c) {
  if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z' ? kLatin : c < 0x20 && c != '\t' && c != '\r' && c != '\n' ? kSymbol : kSeparator;
  if (c < 0xA0 || c == 0xAD) return kSymbol;                         // C1 controls, soft hyphen
  if (c == 0xA0 || c == 0xB7 || c == 0xAB || c == 0xBB) return kSeparator;  // no-break space, ·, « »
  if (c == 0xAA || c == 0xBA) return kLatin;                         // ª º
  if (c < 0xC0 || c == 0xD7 || c == 0xF7) return kSymbol;
  if (c < 0x2B0) return kLatin;
  if (c < 0x2C0) return kMark;                                       // ʻ ʼ
  if (c < 0x300) return kSymbol;                                     // spacing accents: ˇ ˘ ˛
  if (c < 0x370) return kMark;
  if (c < 0x400) return c == 0x37E || c == 0x387 ? kSeparator : kGreek;
  if (c < 0x530) return InRange(c, 0x483, 0x489) ? kMark : kCyrillic;
  if (c < 0x590) return InRange(c, 0x55A, 0x55F) || c == 0x589 ? kSeparator : kArmenian;
  if (c < 0x600) return c == 0x5BE || c == 0x5C0 || c == 0x5C3 || c == 0x5C6 ? kSeparator : c < 0x5D0 ? kMark : kHebrew;
  if (c < 0x700) {
    if (c == 0x60C || c == 0x61B || c == 0x61F || c == 0x6D4 || InRange(c, 0x660, 0x66D) || InRange(c, 0x6F0, 0x6F9))
      return kSeparator;
    return InRange(c, 0x610, 0x61A) || InRange(c, 0x64B, 0x65F) || c == 0x670 || InRange(c, 0x6D6, 0x6ED) ? kMark : kArabic;
  }
  if (InRange(c, 0xE00, 0xE7F)) return kThai;
  if (InRange(c, 0x1E00, 0x1EFF)) return kLatin;
  if (InRange(c, 0x1F00, 0x1FFF)) return kGreek;
  if (InRange(c, 0x1AB0, 0x1AFF) || InRange(c, 0x1DC0, 0x1DFF) || InRange(c, 0x20D0, 0x20FF) || c == 0x200C || c == 0x200D ||
      InRange(c, 0xFE00, 0xFE0F) || InRange(c, 0xE0100, 0xE01EF))
    return kMark;
  // Box drawing and blocks, and the marks of general punctuation no name holds (‚ „ † ‡ • ‰ ‹ ›).
  if (InRange(c, 0x2500, 0x259F) || c == 0x201A || c == 0x201E || InRange(c, 0x2020, 0x2022) || c == 0x2030 ||
      c == 0x2039 || c == 0x203A || c == 0x2122)
    return kSymbol;
  if (InRange(c, 0x2000, 0x2BFF) || InRange(c, 0x3000, 0x303F)) return c == 0x3005 ? kCjk : kSeparator;
  if (IsHan(c) || InRange(c, 0x3040, 0x30FF) || InRange(c, 0x31F0, 0x31FF)) return kCjk;
  if (InRange(c, 0xFF66, 0xFF9F)) return kHalfWidthKana;
  if (InRange(c, 0xAC00, 0xD7AF) || InRange(c, 0x1100, 0x11FF) || InRange(c, 0x3130, 0x318F)) return kHangul;
  if (InRange(c, 0xFF21, 0xFF3A) || InRange(c, 0xFF41, 0xFF5A)) return kLatin;
  if (InRange(c, 0xFF00, 0xFFEF) || c >= 0x1F000) return kSeparator;  // full-width punctuation, emoji
  if (InRange(c, 0xE000, 0xF8FF) || c >= 0xF0000 || c >= 0xFFF0) return kSymbol;  // user-defined, U+FFFD
  return kOtherScript + static_cast<int>(c / 0x80);
}

// 1 a capital, 2 a small letter, 0 a letter of no case, of the alphabets with capitals.
int CaseOf(char32_t c) {
  if (c < 0x80) return c <= 'Z' ? 1 : 2;
  if (c < 0x100) return c == 0xDF || c == 0xAA || c == 0xBA ? 2 : c < 0xDF ? 1 : 2;
  if (c == 0x130 || c == 0x178 || c == 0x1A0 || c == 0x1AF) return 1;
  if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F || c == 0x1A1 || c == 0x1B0) return 2;
  if (InRange(c, 0x139, 0x148) || InRange(c, 0x179, 0x17E) || InRange(c, 0x1CD, 0x1DC)) return c % 2 == 1 ? 1 : 2;
  if (c < 0x180 || InRange(c, 0x218, 0x21B) || InRange(c, 0x1E00, 0x1EFF)) return c % 2 == 0 ? 1 : 2;
  if (c == 0x386 || InRange(c, 0x388, 0x3AB)) return 1;
  if (InRange(c, 0x3AC, 0x3CE)) return 2;
  if (InRange(c, 0x400, 0x42F)) return 1;
  if (InRange(c, 0x430, 0x45F)) return 2;
  if (InRange(c, 0x460, 0x52F)) return c % 2 == 0 ? 1 : 2;
  return 0;
}

// A hangul syllable a Korean name is made of: a plain initial (no doubled consonant), a vowel
// other than the rare ㅒ ㅙ ㅞ, and no final or one of ㄱ ㄴ ㄹ ㅁ ㅂ ㅇ.
bool IsPlainHangul(char32_t c) {
  const int index = static_cast<int>(c - 0xAC00);
  const int initial = index / (21 * 28), vowel = (index / 28) % 21, final = index % 28;
  const bool doubled = initial == 1 || initial == 4 || initial == 8 || initial == 10 || initial == 13;
  const bool rare_vowel = vowel == 3 || vowel == 10 || vowel == 15;
  return !doubled && !rare_vowel && (final == 0 || final == 1 || final == 4 || final == 8 || final == 16 || final == 17 || final == 21);
}

// A letter no name is written with: of Latin Extended-B and IPA but for pinyin's (ǎ ǚ),
// Vietnamese's (ơ ư), Romanian's (ș ț) and ə; Latin's ţ ĸ ŉ ſ, which GBK's or Turkish bytes
// read as in the Central European code page; a Han character names are not written with; a
// hangul syllable of a shape no Korean name has.
bool IsRareLetter(char32_t c) {
  if (InRange(c, 0xAC00, 0xD7A3)) return !IsPlainHangul(c);
  if (c == 0x162 || c == 0x163 || c == 0x138 || c == 0x149 || c == 0x17F) return true;
  if (InRange(c, 0x180, 0x2AF))
    return !(c == 0x1A0 || c == 0x1A1 || c == 0x1AF || c == 0x1B0 || InRange(c, 0x1CD, 0x1DC) || InRange(c, 0x218, 0x21B) ||
             c == 0x18F || c == 0x259);
  return IsHan(c) && !IsKnownHan(c);
}

// Whether the word cps[begin, end) is not written as names are (Text_OddWords in the header).
bool OddWord(const std::vector<char32_t>& cps, size_t begin, size_t end) {
  int script = kSeparator, letters = 0;
  bool non_ascii = false;
  int first_case = 0, later_cases = 0;  // the case of the first letter, and the cases after it (1 | 2)
  bool ascii_letter = false;
  if (ScriptOf(cps[begin]) == kMark) return true;
  for (size_t k = begin; k < end; ++k) {
    const char32_t c = cps[k];
    const int own = ScriptOf(c);
    if (own == kMark) continue;
    ascii_letter = ascii_letter || c < 0x80;
    if (own == kSymbol || (script != kSeparator && own != script) || IsRareLetter(c)) return true;
    script = own;
    non_ascii = non_ascii || c >= 0x80;
    const int letter_case = CaseOf(c);
    if (letters++ == 0) first_case = letter_case;
    else later_cases |= letter_case;
    // A letter out of its place: a Greek final sigma inside a word or the other sigma at its
    // end; a Thai vowel sign or tone mark not after a consonant or sign, a leading vowel not
    // before a consonant.
    if ((c == 0x3C2 && k + 1 < end) || (c == 0x3C3 && k + 1 == end)) return true;
    const bool hebrew_final = c == 0x5DA || c == 0x5DD || c == 0x5DF || c == 0x5E3 || c == 0x5E5;
    if (hebrew_final && k + 1 < end && ScriptOf(cps[k + 1]) != kMark) return true;
    const auto thai_consonant = [&](size_t at) { return at >= begin && at < end && InRange(cps[at], 0xE01, 0xE2E); };
    const bool thai_sign = c == 0xE31 || InRange(c, 0xE34, 0xE3A) || InRange(c, 0xE47, 0xE4E);
    if (thai_sign && !(k > begin && (thai_consonant(k - 1) || cps[k - 1] == 0xE31 || InRange(cps[k - 1], 0xE34, 0xE4E))))
      return true;
    if (InRange(c, 0xE40, 0xE44) && !thai_consonant(k + 1)) return true;
  }
  if (!non_ascii || letters < 2 || first_case == 0) return false;
  // Latin names hold ASCII letters: "Åke", "Đỗ", but not "Èâàíîâ" or "Íßêïò".
  if (script == kLatin && !ascii_letter && letters >= 3) return true;
  // "Name" or "NAME": a capital first, then small letters or capitals, not both.
  return first_case != 1 || later_cases == 3;
}

// Calls `word(begin, end)` for each word of the text: letters and their marks between separators.
template <typename Word>
void ForEachWord(const std::vector<char32_t>& cps, Word word) {
  for (size_t i = 0; i < cps.size();) {
    if (ScriptOf(cps[i]) == kSeparator) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < cps.size() && ScriptOf(cps[end]) != kSeparator) ++end;
    word(i, end);
    i = end;
  }
}

OddWords CountOddWords(const std::vector<char32_t>& cps) {
  OddWords count;
  ForEachWord(cps, [&](size_t begin, size_t end) {
    if (std::none_of(cps.begin() + static_cast<long>(begin), cps.begin() + static_cast<long>(end),
                     [](char32_t c) { return c >= 0x80; }))
      return;
    ++count.words;
    if (OddWord(cps, begin, end)) ++count.odd;
  });
  return count;
}

// Whether every name of the text (what lies between ",", ";", tabs and line ends) is written in
// letters of one script, a Chinese, Japanese or Korean one with ASCII letters too ("北京A队"),
// and holds no symbol.
bool NamesOfOneScript(const std::vector<char32_t>& cps) {
  const auto east_asian = [](int script) { return script == kCjk || script == kHangul || script == kHalfWidthKana; };
  int script = kSeparator;
  bool ascii_letter = false;
  for (const char32_t c : cps) {
    if (c == ',' || c == ';' || c == '\t' || c == '\r' || c == '\n') {
      script = kSeparator;
      ascii_letter = false;
      continue;
    }
    const int own = ScriptOf(c);
    if (own == kSymbol) return false;
    if (own == kSeparator || own == kMark) continue;
    if (c < 0x80) {
      ascii_letter = true;
      if (script == kSeparator || east_asian(script)) continue;
    }
    if (script != kSeparator && own != script) return false;
    if (ascii_letter && own != kLatin && !east_asian(own)) return false;
    script = own;
  }
  return true;
}

// A character no text holds: a control character other than tab, CR and LF, a user-defined one
// (where GBK's and Big5's user-defined rows go) or U+FFFD.
bool IsNoText(char32_t c) {
  if (c < 0x20) return c != '\t' && c != '\r' && c != '\n';
  return InRange(c, 0x7F, 0x9F) || InRange(c, 0xE000, 0xF8FF) || c >= 0xF0000 || c == 0xFFFD;
}

// The code pages, by the name a director knows and iconv's; the commoner first.
struct CodePage {
  const char* name;
  const char* iconv;
};
constexpr CodePage kCodePages[] = {
    {"Windows-1252", "WINDOWS-1252"}, {"GBK", "GB18030"},       {"Windows-1250", "WINDOWS-1250"},
    {"Windows-1251", "WINDOWS-1251"}, {"Big5", "BIG5-HKSCS"},   {"Shift-JIS", "CP932"},
    {"EUC-KR", "CP949"},              {"Windows-1254", "WINDOWS-1254"}, {"Windows-1253", "WINDOWS-1253"},
    {"Windows-1257", "WINDOWS-1257"}, {"Windows-1258", "WINDOWS-1258"}, {"Windows-1255", "WINDOWS-1255"},
    {"Windows-1256", "WINDOWS-1256"}, {"Windows-874", "CP874"},         {"KOI8-R", "KOI8-R"},
    {"KOI8-U", "KOI8-U"},             {"ISO-8859-2", "ISO-8859-2"},     {"Mac Roman", "MACINTOSH"},
    {"EUC-JP", "EUC-JP"},
};

// The bytes in the code page as UTF-8; nothing when a byte is no character of it or the text
// holds a character no text holds.
std::optional<std::string> Decode(const CodePage& page, const std::string& bytes) {
  // Kept open: iconv loads an encoding's module when it is opened, which costs more than a list.
  thread_local std::vector<std::unique_ptr<TextConverter>> decoders(std::size(kCodePages));
  std::unique_ptr<TextConverter>& decoder = decoders[static_cast<size_t>(&page - kCodePages)];
  if (decoder == nullptr) decoder = std::make_unique<TextConverter>("UTF-8", page.iconv);
  std::optional<std::string> text = decoder->Strict(bytes);
  if (text && std::ranges::any_of(CodePoints(*text), IsNoText)) return std::nullopt;
  return text;
}

const CodePage* CodePageNamed(const std::string& name) {
  for (const CodePage& page : kCodePages)
    if (name == page.name) return &page;
  return nullptr;
}

}  // namespace

const std::vector<std::string>& TextEncoding_Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out = {"UTF-8", "UTF-16"};
    for (const CodePage& page : kCodePages) out.emplace_back(page.name);
    return out;
  }();
  return names;
}

OddWords Text_OddWords(const std::string& utf8) { return CountOddWords(CodePoints(utf8)); }

std::optional<LegacyChoice> LegacyText_Choose(const std::string& bytes, const std::string& usual) {
  // Every code page's reading, `usual` first: of names, or only decoding.
  struct Read {
    LegacyReading reading;
    bool names = false;
  };
  std::vector<Read> reads;
  int words = 0;
  std::vector<const CodePage*> order;
  if (const CodePage* first = CodePageNamed(usual)) order.push_back(first);
  for (const CodePage& page : kCodePages)
    if (&page != order.front()) order.push_back(&page);
  for (const CodePage* page : order) {
    std::optional<std::string> text = Decode(*page, bytes);
    if (!text) continue;
    const std::vector<char32_t> cps = CodePoints(*text);
    const OddWords odd = CountOddWords(cps);
    words = std::max(words, odd.words);
    reads.push_back({{page->name, std::move(*text), odd.odd}, NamesOfOneScript(cps)});
  }
  if (reads.empty()) return std::nullopt;
  // Only readings of names are offered, where there is one.
  if (std::ranges::any_of(reads, &Read::names)) std::erase_if(reads, [](const Read& r) { return !r.names; });
  std::ranges::stable_sort(reads, {}, [](const Read& r) { return r.reading.odd; });
  LegacyChoice choice;
  const auto own = std::ranges::find_if(reads, [&](const Read& r) { return r.reading.encoding == usual; });
  const bool clearly_better = own == reads.end() || own->reading.odd > reads.front().reading.odd;
  choice.read = clearly_better ? reads.front().reading : own->reading;
  for (const Read& r : reads) {
    const auto same = [&](const LegacyReading& o) { return o.text == r.reading.text; };
    if (r.reading.text != choice.read.text && std::ranges::none_of(choice.offered, same))
      choice.offered.push_back(r.reading);
  }
  return choice;
}

std::optional<std::string> LegacyText_ReadIn(const std::string& bytes, const std::string& encoding) {
  const CodePage* page = CodePageNamed(encoding);
  if (page == nullptr) return std::nullopt;
  return Decode(*page, bytes);
}
