#pragma once
// Bilingual literals, UTF-8/UTF-16 conversion and decimal texts.
#include <cstddef>
#include <initializer_list>
#include <string>

#include "core/reader_text.h"

// Language index: 0 Chinese, 1 English, 2 other.
enum : int { Lang_Chinese = 0, Lang_English = 1, Lang_Other = 2 };

// A UTF-8 literal "中文||English||<其它>"; every user-visible text is written once this way.
using BilingualText = std::string;

// The part for the language; the whole literal when that part is empty or missing;
// "Text error!" for an empty literal.
std::string Text_SelectLanguage(const std::string& literal, int language);

// A literal of the bilingual table as written in the code. It is read when the program is
// compiled, so a text made at run time (a string, a buffer filled by a call, a pointer set at run
// time) does not make one.
class BilingualLiteral {
 public:
  consteval BilingualLiteral(const char* literal) : literal_(literal) {
    std::size_t length = 0;
    while (literal_[length] != '\0') ++length;  // only a constant's characters can be read here
  }
  const char* Literal() const { return literal_; }

 private:
  const char* literal_;
};

// The same part for a peer whose record words the text in a language of the program's (the
// server's own, or Chinese whatever the director reads): its form, with the language named here.
PeerText Text_SelectLanguage(ForPeer reader, BilingualLiteral literal, int language);

// Characters (code points) of a UTF-8 text; a stray byte counts as one.
int Utf8_CharCount(const std::string& text);
// The selected part with "%1", "%2", ... replaced by `values` in order; a half puts the
// placeholders where its own language puts the number or name ("第%1轮||Round %1||<其它>").
// Every placeholder is replaced in one pass and a value is never searched again, so a name
// holding "%1" stays as typed. The one filler of texts with placeholders.
std::string Text_Fill(const std::string& literal, int language, std::initializer_list<std::string> values);
// The same on a text whose language is chosen already (a dialog's text, a name as typed).
std::string Text_FillSelected(const std::string& text, std::initializer_list<std::string> values);
// Both halves filled, for a text shown later in the language of whoever reads it.
BilingualText Text_FillBoth(const std::string& literal, std::initializer_list<std::string> values);

// The one way to put a bilingual text together at run time, from a Chinese and an English
// half that the caller built (for example a list of lines or a system reason in each language).
BilingualText Text_Bilingual(const std::string& chinese, const std::string& english);

// Strict UTF-8 validation (no overlongs, no surrogates, nothing above U+10FFFF).
bool Utf8_IsValid(const std::string& text);
// Replaces each byte that does not begin a valid character (as Utf8_IsValid judges) with
// U+FFFD, so text from outside can be kept and written without passing on bad bytes.
// True when anything was replaced; a valid text is left untouched and not copied.
bool Utf8_Mend(std::string& text);

// UTF-8 to UTF-16. Invalid UTF-8 gives the empty text and one line
// "Conversion error: ..." on standard error.
std::u16string Utf8_ToWide(const std::string& text);

// UTF-16 up to its first zero character to UTF-8; unpaired surrogates become U+FFFD.
std::string Wide_ToUtf8(const std::u16string& text);

// Decimal text; for 0 "0" when `zero_digit` is set, otherwise the empty text.
std::string Int_ToText(int value, bool zero_digit);
std::string Int_ToText_ZeroDigit(int value);

