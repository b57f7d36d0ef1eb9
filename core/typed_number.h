#pragma once
// The one family of readers of what the director types into an edit box, a combo box or a
// prompt: a number, a number with hundredths, a number list, a pairing list, a section-point
// scale, a time of day. Each gives a TypedAnswer: the value or the refusal; refused, the caller tells
// the director with TypedNumber_Refusal (naming the field and what was typed) and keeps the old value.
// None of them clamps, reads junk as 0 or stops half way through a list.
//
// Every reader first makes the typed text plain: full-width digits and punctuation become
// ASCII, the ideographic comma "、" a ",", ideographic blanks ordinary ones.
#include <functional>
#include <ostream>
#include <optional>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "core/score_hundredths.h"

// What a typed reader answers: the value read, or the refusal. The ways to the value are Either,
// which takes what to do with the value and what to do with the refusal, and Into, which puts the
// value where it goes and says whether there was one: the answer has no fallback value, no
// test-and-take, and is never assigned over, so a text that does not read cannot silently become a
// number.
template <class Value>
class [[nodiscard]] TypedAnswer {
 public:
  static TypedAnswer Read(Value value) { return TypedAnswer(std::optional<Value>(std::move(value))); }
  static TypedAnswer Refusal() { return TypedAnswer(std::optional<Value>()); }
  // The answer of a step that keeps its value or nothing in an optional of its own.
  static TypedAnswer Of(std::optional<Value> value) { return TypedAnswer(std::move(value)); }
  TypedAnswer(const TypedAnswer&) = default;
  TypedAnswer(TypedAnswer&&) = default;
  TypedAnswer& operator=(const TypedAnswer&) = delete;
  TypedAnswer& operator=(TypedAnswer&&) = delete;

  // `on_value(value)` when the text read, else `on_refusal()`; both give the same kind of result.
  template <class OnValue, class OnRefusal>
  auto Either(OnValue&& on_value, OnRefusal&& on_refusal) const {
    using Result = std::invoke_result_t<OnValue, const Value&>;
    if (value_.has_value()) return static_cast<Result>(on_value(*value_));
    return static_cast<Result>(on_refusal());
  }
  // Whether the text read, for a check that wants no value (a text that may be stored as typed).
  bool HasValue() const { return value_.has_value(); }
  // The value read put into `target`, true; refused, `target` is left as it was, false.
  [[nodiscard]] bool Into(Value& target) const {
    if (!value_.has_value()) return false;
    target = *value_;
    return true;
  }
  // A test's view: the value read, or std::nullopt for the refusal.
  friend bool operator==(const TypedAnswer& answer, const std::optional<Value>& expected) {
    return answer.value_ == expected;
  }
  friend std::ostream& operator<<(std::ostream& out, const TypedAnswer& answer) {
    if (!answer.value_.has_value()) return out << "(refused)";
    if constexpr (requires { out << *answer.value_; })
      return out << *answer.value_;
    else
      return out << "(read)";
  }

 private:
  explicit TypedAnswer(std::optional<Value> value) : value_(std::move(value)) {}
  std::optional<Value> value_;
};

// The typed text with full-width forms, the ideographic comma and ideographic blanks made
// ASCII: a list that TypedNumber_ToList accepted is stored in this form, which the readers of
// stored lists read to the same numbers.
std::string Typed_PlainText(const std::string& text);
// A typed form text (a line of a map or a movement, a scale) made plain and compact: its blanks,
// tabs and line breaks dropped. Nothing when a blank stands inside a number ("1 0=101" is no
// table 10, "2=10 0~55" no 100): a blank between two digits is never taken away.
TypedAnswer<std::string> Typed_CompactText(const std::string& text);

// A number as typed: ASCII or full-width digits, "." "．" "。" as the decimal point, "-" "－"
// "+" "＋" as its sign, blanks around it. Anything else (letters, an empty text, a second
// point, more than 12 digits, a value beyond what a score holds, a third decimal that is not 0:
// never rounded away) reads as nothing.
// `empty_is_zero` is for a box that shows 0 as empty: emptied, it reads as 0.
TypedAnswer<ScoreHundredths> TypedNumber_ToHundredths(const std::string& text, bool empty_is_zero = false);
// The same for a whole number; a decimal point or a value beyond an int reads as nothing.
TypedAnswer<int> TypedNumber_ToInt(const std::string& text, bool empty_is_zero = false);
// A whole number from `low` to `high`; outside it reads as nothing.
TypedAnswer<int> TypedNumber_ToIntIn(const std::string& text, int low, int high);

// A number list: items separated by "," ";" or "、", each a whole number or a range a~b
// (counting down when b < a), blanks around them. An empty text is the empty list. An item that is no
// number, a range missing an end, or a list longer than NumberList_MaxCount reads as nothing.
// With `skip_repeats` a number already in the list is not added again.
// `too_long`, when given, tells a list refused only for its length (every item read).
TypedAnswer<std::vector<int>> TypedNumber_ToList(const std::string& text, bool skip_repeats,
                                                   bool* too_long = nullptr);

// A pairing list: one "home:away" a line (":" or "：", blanks around the numbers), read two
// by two into the result; 0 is a bye and a line 0:0 or a blank line is skipped. A line of
// any other form reads as nothing. `separator` is the mark between the two numbers (">" for
// the "old>new" number replacements); `bad_line`, when given, receives the line that did not
// read, as typed.
TypedAnswer<std::vector<int>> TypedNumber_ToPairs(const std::string& text, char separator = ':',
                                                    std::string* bad_line = nullptr);

// A time of day: "h:mm" (":" or "："), blanks around the numbers, the hour 0 to 23, the
// minute 0 to 59. Anything else (a missing part, a letter, "24:00", a second colon) reads
// as nothing.
struct TypedTime {
  int hour = 0;
  int minute = 0;
};
TypedAnswer<TypedTime> TypedNumber_ToTime(const std::string& text);
// The text a time typed in a dialog's separate hour and minute boxes is read as, and shown
// in its refusal: "hour:minute".
std::string TypedTime_Text(const std::string& hour, const std::string& minute);
// A time typed in separate hour and minute boxes, read as TypedTime_Text of the two. When it
// does not read, `hour_at_fault` tells the box to mend: the hour's unless the hour alone reads.
TypedAnswer<TypedTime> TypedNumber_ToHourMinute(const std::string& hour, const std::string& minute,
                                                  bool& hour_at_fault);

// A section-point scale "points=from~to;..." (2=100~55;1.5=54.99~51): every part of every
// piece a number. Read, it is given back plain (ASCII, no blanks), the form the scale is
// stored and looked up in.
TypedAnswer<std::string> TypedNumber_ToScale(const std::string& text);

// What a typed text is read as; a refusal names it, so a list is never refused as "not a number".
// Number: a whole number in a range. Decimal: a number with at most two decimals (a score in
// hundredths) in a range. Line: a text of lines each of one form (pairings, number replacements,
// the recorder-number map, the movement text); its refusal quotes the line that does not read and
// shows the form. Text: free text (a name, a code), taken as typed and never refused.
enum class TypedKind { Number, Decimal, List, Line, Scale, Time, Text };

// What a refusal says last: that the old value is kept, where the field had one; nothing more where
// the value refused was to be the first (a new section's name, a list of replacements to make).
enum class TypedKeeps { OldValue, Nothing };

// What the director is told when a typed text does not read: the field and the text as typed,
// in the language, with the kind of value the field takes; `detail` is the range of a number
// ("0~256"; a bound left out, "10~", is the bound of an int or a score, as is an empty range) or
// the form of a line ("1:2"). A number's refusal names the range its Takes line states.
std::string Typed_Refusal(TypedKind kind, const std::string& field, const std::string& typed, int language,
                          const std::string& detail, TypedKeeps keeps);
// What a refusal quotes of a typed text: the text itself, or, when it runs to more than a few
// lines, its first lines followed by how many characters it holds in all, so that a message
// quoting 40,000 pasted characters still fits a screen. Only the message is shortened.
std::string Typed_Quote(const std::string& typed, int language);
// What a question of `kind` takes, in the language, said under it: "Takes a whole number from 0
// to 256" for the range "0~256", "... from 10 to 2147483647" for "10~"; empty for free text.
// `done`, a bilingual literal, says what is done with the value read ("a minus sign is dropped").
std::string Typed_Takes(TypedKind kind, const std::string& detail, int language, const std::string& done = "");
// The note under a question with what it takes added on a line of its own (unless it says so).
std::string Typed_NoteTakes(const std::string& note, TypedKind kind, const std::string& detail, int language,
                            const std::string& done = "");
// A bilingual literal in the language (Text_SelectLanguage).
std::string Typed_InLanguage(const std::string& literal, int language);
// The refusal of a whole number, with `allowed` (such as "0~256", or "10~" for at least 10) the
// values the field takes.
std::string TypedNumber_Refusal(const std::string& field, const std::string& typed, int language,
                                const std::string& allowed, TypedKeeps keeps);
// The refusal of a text that reads but breaks a further rule of its field: `takes` (in the language)
// says what the field takes.
std::string Typed_RefusalTakes(const std::string& field, const std::string& typed, int language,
                               const std::string& takes, TypedKeeps keeps);
// What a box shown `initial` keeps: an empty one holds no stored value, so a refusal there keeps
// nothing, whatever its caller said.
TypedKeeps TypedKeeps_Shown(const std::string& initial, TypedKeeps keeps);
// A refusal's words ended as `keeps` says: that the old value is kept, or a full stop.
std::string TypedRefusal_End(const std::string& refusal, TypedKeeps keeps, int language);
// The refusal of a code typed to confirm a deletion (TypedRead_Code) that is not the code: the
// field, the text typed and what it must be (in the language), and that nothing is deleted.
std::string Typed_CodeRefusal(const std::string& field, const std::string& typed, int language, const std::string& takes);
// The same for a secret (a password, an access code): the field and what it takes (in the
// language), never the text typed; `empty` says the box was left empty, not what was typed refused.
std::string Typed_SecretRefusalTakes(const std::string& field, int language, const std::string& takes, bool empty,
                                     TypedKeeps keeps);
// The same for a time of day.
std::string TypedTime_Refusal(const std::string& field, const std::string& typed, int language,
                              TypedKeeps keeps);

// --- Reading and asking: the one way every menu and dialog does it ---

// A typed reader with the kind it reads. `read` gives the value or nothing; refusing, it may
// put in `fault` the part of the text to quote (the line that does not read, as typed).
template <class Value>
struct TypedReader {
  TypedKind kind = TypedKind::Number;
  std::function<TypedAnswer<Value>(const std::string& typed, std::string& fault)> read;
  std::string detail;  // the range or the form the refusal shows
  // A further rule of the field (TypedRead_With): a value read that breaks it is refused with
  // `takes`, a bilingual literal saying what the field takes ("a score other than 0").
  std::function<bool(const Value&)> rule;
  std::string takes;
  // What is done with the value read, said in the Takes line (a bilingual literal): a minus sign
  // dropped, 1 taken as 0.
  std::string done;
};

// `reader` with a further rule of its field: a value it reads that breaks `rule` is refused too,
// saying `takes` (a bilingual literal: what the field takes); a text it does not read is refused
// as the reader refuses it.
template <class Value, class Rule>
TypedReader<Value> TypedRead_With(TypedReader<Value> reader, Rule rule, std::string takes) {
  reader.rule = std::move(rule);
  reader.takes = std::move(takes);
  return reader;
}

// `reader` saying in its Takes line what is done with the value it reads (`done`, a bilingual
// literal: "a minus sign is dropped").
template <class Value>
TypedReader<Value> TypedRead_Done(TypedReader<Value> reader, std::string done) {
  reader.done = std::move(done);
  return reader;
}

// `typed` read by `reader` with its further rule; `refusal`, when refused, gets the words of the
// refusal (Typed_Refusal of the kind, or Typed_RefusalTakes for a broken rule), ended as `keeps` says.
template <class Value>
TypedAnswer<Value> TypedReader_Apply(const TypedReader<Value>& reader, const std::string& field, const std::string& typed,
                                     int language, std::string& refusal, TypedKeeps keeps) {
  std::string fault;
  TypedAnswer<Value> value = reader.read(typed, fault);
  const bool breaks = value.Either([&](const Value& read) { return reader.rule && !reader.rule(read); }, [] { return false; });
  if (value.HasValue() && !breaks) return value;
  refusal = breaks ? Typed_RefusalTakes(field, typed, language, Typed_InLanguage(reader.takes, language), keeps)
                   : Typed_Refusal(reader.kind, field, fault.empty() ? typed : fault, language, reader.detail, keeps);
  return TypedAnswer<Value>::Refusal();
}

// The readers above as typed readers.
TypedReader<int> TypedRead_Int(bool empty_is_zero = false);
TypedReader<int> TypedRead_IntIn(int low, int high);
// A whole number not below `low`, up to the most an int holds, which its Takes line and refusal state.
TypedReader<int> TypedRead_IntAtLeast(int low);
TypedReader<ScoreHundredths> TypedRead_Hundredths(bool empty_is_zero = false);
TypedReader<std::vector<int>> TypedRead_List(bool skip_repeats);
TypedReader<std::vector<int>> TypedRead_Pairs(char separator = ':');
TypedReader<std::string> TypedRead_Scale();
// A number with at most two decimals given back as the text to store: an empty text stays
// empty, a plain number stays as typed, one typed with full-width forms is written as it reads.
TypedReader<std::string> TypedRead_HundredthsText();
// A number with at most two decimals, or nothing at all: an empty text (blanks only) is no value,
// and 0 in every form ("0", "0.0", "-0") is the value 0, never taken for an empty box.
TypedReader<std::optional<ScoreHundredths>> TypedRead_OptionalHundredths();
// A number list given back in its plain form (Typed_PlainText), the form a list is stored in.
TypedReader<std::string> TypedRead_PlainList();
TypedReader<TypedTime> TypedRead_Time();
// A question that really is free text (a title, a name, a note): the answer as typed, full-width
// forms included, never refused. Asked through TypedValue_Ask like every other, so a menu never
// holds a typed answer it could read its own way.
TypedReader<std::string> TypedRead_FreeText();
// A code the director types to confirm a deletion, compared and never kept: full-width digits
// and punctuation read as ASCII, as in a number; never refused.
TypedReader<std::string> TypedRead_Code();
// A reader of `kind` over a function of the text alone (a list read into its plain text, a
// sheet's own form over one of the readers above), giving a TypedAnswer or an optional.
template <class Value, class Function>
TypedReader<Value> TypedRead_By(TypedKind kind, Function function, std::string detail = "") {
  return {kind,
          [function](const std::string& typed, std::string&) -> TypedAnswer<Value> {
            if constexpr (std::is_same_v<decltype(function(typed)), TypedAnswer<Value>>)
              return function(typed);
            else
              return TypedAnswer<Value>::Of(function(typed));
          },
          std::move(detail), {}, {}, {}};
}

class TypedAsk;
// Asks `field` with `note` and `initial`, then reads the answer as TypedValue_Read does; an
// answer that does not read is refused and asked again, the text typed shown; refused on Cancel.
// What the question takes is said under its note, from the reader's own range, as its refusal says it.
// `keeps` has no default: every question says whether it replaces a stored value, which its refusal
// then says is kept, or asks for one that nothing holds yet (a list to choose, a count to add).
template <class Value>
TypedAnswer<Value> TypedValue_Ask(const TypedAsk& ask, const TypedReader<Value>& reader, const std::string& field,
                                    const std::string& note, const std::string& initial, int language,
                                    TypedKeeps keeps);

// Where a typed value is asked for and where its refusal is shown. Every caller passes its own
// (a menu the prompt its window gave it, a dialog its window's), never a global one. The answer
// reaches its caller only through TypedValue_Ask, read: nobody gets the text to read their own way.
class TypedAsk {
 public:
  using AskText = std::function<std::optional<std::string>(const std::string& caption, const std::string& note,
                                                           const std::string& initial)>;
  // `ask`: the one-line question: the caption, a note under it (may be empty) and the text
  // shown at first; nullopt on Cancel.
  TypedAsk(AskText ask, std::function<void(const std::string&)> show)
      : show_message(std::move(show)), ask_text_(std::move(ask)) {}
  // Asks and shows through the TypedAsk `chosen` gives at each question (a window that finds
  // the desktop it asks through only once it is shown).
  explicit TypedAsk(std::function<TypedAsk()> chosen)
      : show_message([chosen](const std::string& text) { chosen().show_message(text); }),
        ask_text_([chosen](const std::string& caption, const std::string& note, const std::string& initial) {
          return chosen().ask_text_(caption, note, initial);
        }) {}
  std::function<void(const std::string&)> show_message;

 private:
  template <class Value>
  friend TypedAnswer<Value> TypedValue_Ask(const TypedAsk& ask, const TypedReader<Value>& reader,
                                             const std::string& field, const std::string& note,
                                             const std::string& initial, int language, TypedKeeps keeps);
  AskText ask_text_;
};

// `typed` read by `reader`, or refused after the refusal naming `field` (and the reader's range or
// form) has been shown, ended as `keeps` says.
template <class Value>
TypedAnswer<Value> TypedValue_Read(const std::function<void(const std::string&)>& show_message,
                                     const TypedReader<Value>& reader, const std::string& field,
                                     const std::string& typed, int language, TypedKeeps keeps) {
  std::string refusal;
  TypedAnswer<Value> value = TypedReader_Apply(reader, field, typed, language, refusal, keeps);
  if (!value.HasValue()) show_message(refusal);
  return value;
}

// A refused answer is asked again with what was typed, so nothing typed is lost to a refusal:
// the question ends only with a value read or with Cancel.
template <class Value>
TypedAnswer<Value> TypedValue_Ask(const TypedAsk& ask, const TypedReader<Value>& reader, const std::string& field,
                                    const std::string& note, const std::string& initial, int language,
                                    TypedKeeps keeps) {
  std::string shown = initial;
  keeps = TypedKeeps_Shown(initial, keeps);
  // Every question says what it takes, so the director need not learn it from a refusal.
  const std::string said = Typed_NoteTakes(note, reader.kind, reader.detail, language, reader.done);
  for (;;) {
    const std::optional<std::string> answer = ask.ask_text_(field, said, shown);
    if (!answer) return TypedAnswer<Value>::Refusal();
    TypedAnswer<Value> value = TypedValue_Read(ask.show_message, reader, field, *answer, language, keeps);
    if (value.HasValue()) return value;
    shown = *answer;
  }
}
