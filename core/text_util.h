#pragma once
// Small operations on UTF-8 byte strings shared by the whole system.
// Lengths and positions count bytes.
#include <string>
#include <utility>
#include <vector>
#include "core/text_bilingual.h"  // Lang_*

// --- Replacing and normalising ---

// Every occurrence from `start` on replaced left to right; the search goes on behind the
// inserted text, so inserted text is never searched again. An empty `find` changes nothing.
std::string Text_ReplaceAll(const std::string& text, const std::string& find, const std::string& replacement,
                            size_t start = 0);

// "\r\n" and then lone "\r" become "\n", then every "\n" becomes `line_end`; with `trim`,
// "\r\n" pairs at the end are removed one after another.
void Text_NormalizeNewlines(std::string& text, const std::string& line_end, bool trim);

// Full-width digits and punctuation (and the left quotation marks) to their ASCII forms; the
// ideographic full stop "。" and the full-width "．" both become ".".
std::string Text_FullWidthToAscii(const std::string& text);
// Only the full-width parentheses.
std::string Text_FullWidthParenToAscii(const std::string& text);

// --- Comparing and case (ASCII letters only; other bytes compare exactly) ---

std::string Text_ToUpper(const std::string& text);
std::string Text_ToLower(const std::string& text);
bool Text_EqualsNoCase(const std::string& a, const std::string& b);
bool Text_ContainsNoCase(const std::string& text, const std::string& part);

// --- Pieces and tokens ---

// The piece before the first delimiter; piece and delimiter are removed from the text.
// Without a delimiter the whole text is returned and the text becomes empty.
std::string Text_TakeToken(std::string& text, const std::string& delimiter);

// Piece number `index` (from 0) as Text_TakeToken takes them; a trailing delimiter opens
// no further piece; the empty text when there are fewer pieces.
std::string Text_GetPart(const std::string& text, int index, const std::string& delimiter);

// The pieces as Text_GetPart takes them; `skip_empty` leaves empty pieces out.
void StringList_Split(std::vector<std::string>& list, const std::string& text, const std::string& delimiter,
                      bool skip_empty);

// The non-empty entries joined with the separator.
std::string StringList_Join(const std::vector<std::string>& list, const std::string& separator);

// --- Trimming and padding ---

// The text without the blanks, tabs and line ends around it.
std::string Text_TrimBlanks(const std::string& text);

void Text_TrimRightChar(std::string& text, char c);
// The suffix removed again and again while the text ends with it.
std::string Text_TrimSuffix(const std::string& text, const std::string& suffix);
// The fill character put in front until the text is `width` bytes long.
std::string Text_PadLeft(const std::string& text, int width, char fill);
// Two digits at least: "05", "123".
std::string Int_ToZeroPaddedText(int value);

// A key that sorts integers by byte comparison: "*" or "+", ten digits, "#".
// Keys of numbers from -100000000 up sort in numeric order.
std::string SortKey_FromInt(int value);
// The text padded with "0" to `width`, then "#".
std::string SortKey_FromText(const std::string& text, int width);

// --- Number texts and parentheses ---

// The text after the first "."; without `keep_all` only its part before a parenthesis.
std::string Text_FractionPart(const std::string& text, bool keep_all);
// The player of a seat name: the part after the entry-number tag "12." (or "-3.") and before a
// parenthesis; a name without the tag (as players type it at a pad) is the player whole, up to
// a parenthesis.
std::string SeatName_Player(const std::string& seat_name);
// The int, ".", then the fraction: ("5", 12) gives "12.5"; an empty fraction gives "12.".
std::string Number_JoinDecimal(const std::string& fraction, int integer);
// Only the digits and the bytes found in `allowed`, in order.
std::string Text_KeepDigitsAnd(const std::string& text, const std::string& allowed);
// The piece before the first "(" (full-width parentheses count as ASCII).
std::string Text_BeforeParenthesis(const std::string& text);
// The text between the first "(" and the next ")"; the rest when no ")" follows; empty
// without "(".
std::string Text_InParentheses(const std::string& text);
// With `side`: "NS" and the number above 0, otherwise "EW" and its magnitude (Mitchell
// East-West entries are negative); without: the decimal text. The letters a peer's record
// keeps whatever the language; a page writes the side through SidePrefix::Words.
std::string Score_SideText(int number, bool side);

// Whether an entry's number carries its side as a page writes it. A page, a screen or a dialog
// names the side in its language ("南北2", "东西3"; "NS2", "EW3"). A peer's record keeps the
// letters of Score_SideText whatever the language, and takes no SidePrefix: the page's words
// cannot reach it through one.
class SidePrefix {
 public:
  static SidePrefix None() { return SidePrefix(Form::None, Lang_English); }
  static SidePrefix Words(int language) { return SidePrefix(Form::Words, language); }
  // This form where the section numbers its East-West entries below zero, none elsewhere.
  SidePrefix If(bool ew_numbers) const { return ew_numbers ? *this : None(); }
  // The number with its side ("南北2", "EW3"); the plain number ("-3") without one.
  std::string Text(int number) const;

 private:
  enum class Form { None, Words };
  SidePrefix(Form form, int language) : form_(form), language_(language) {}
  Form form_;
  int language_;
};
// A dotted version text as first part × 100 + second part, after dropping every character
// but digits and "."; 0 for a text without "." ("7.26.79" counts 726). Used for the pads'
// versions and the match file's format version alike.
int Version_ToNumber(const std::string& text);

// --- Lists ---

// Copy of entry `index`; the empty text outside the list.
std::string StringList_At(const std::vector<std::string>& list, int index);
bool StringList_ContainsNoCase(const std::vector<std::string>& list, const std::string& text);

// --- Texts from peers ---

// How much of a text that a peer sent (the centre's notes, a name) is shown: a notice holds a
// page of it, a status line or a name one line.
inline constexpr std::size_t kPeerText_NoticeChars = 4000;
inline constexpr std::size_t kPeerText_LineChars = 200;
// The most of any notice the notice window lays out (its edit takes time that grows with the
// square of an unbroken line's length).
inline constexpr std::size_t kText_NoticeShownChars = 20000;
// The text made fit to show: bytes that are no UTF-8 mended, then the first `max_chars`
// characters and, when more came, the word in `language` that the rest (its count of
// characters given) was not shown. Linear in the text's size, whatever it holds.
std::string PeerText_Bounded(const std::string& text, std::size_t max_chars, int language);
// The two halves of PeerText_Bounded: the first `max_chars` characters, mended, and how many
// characters came after them.
struct PeerText_Part {
  std::string shown;
  std::size_t left_out = 0;
};
PeerText_Part PeerText_Cut(const std::string& text, std::size_t max_chars);
// The word in `language` that `left_out` more characters were not shown (with its blank before).
std::string PeerText_CutWord(std::size_t left_out, int language);
// One line of it: each line break, tab or other control character a blank.
std::string Text_OneLine(const std::string& text);
