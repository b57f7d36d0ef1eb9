#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/number_list.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/typed_number.h"
#include "tests/support/as_typed.h"

namespace {

using Ints = std::vector<int>;

}  // namespace

// The one reader of what the director types: the texts a Chinese input method gives read as
// typed; anything that is no number reads as nothing (never 0).
TEST(TypedNumber, ReadsAsTypedOrNotAtAll) {
  const struct {
    const char* text;
    std::optional<int> hundredths, whole;
  } cases[] = {
      {"7", 700, 7},
      {" 7 ", 700, 7},
      {"\u3000７\u3000", 700, 7},  // ideographic blanks around full-width digits
      {"１２．５", 1250, std::nullopt},
      {"7。5", 750, std::nullopt},
      {"12.5", 1250, std::nullopt},
      {"－５", -500, -5},
      {"＋５", 500, 5},
      {"-3", -300, -3},
      {"+4", 400, 4},
      {"0", 0, 0},
      {"12.", 1200, std::nullopt},
      {".5", 50, std::nullopt},
      // A score holds hundredths: a further decimal is refused, never rounded away ("0.001"
      // would erase a stored penalty, "12.345" store 12.35); trailing zeros lose nothing.
      {"0.285", std::nullopt, std::nullopt},
      {"0.001", std::nullopt, std::nullopt},
      {"12.345", std::nullopt, std::nullopt},
      {"１２．３４５", std::nullopt, std::nullopt},
      {"12.340", 1234, std::nullopt},
      {"1.500", 150, std::nullopt},
      {"abc", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"   ", std::nullopt, std::nullopt},
      {"12abc", std::nullopt, std::nullopt},
      {"9点", std::nullopt, std::nullopt},
      {"1.2.3", std::nullopt, std::nullopt},
      {"--5", std::nullopt, std::nullopt},
      {"+-5", std::nullopt, std::nullopt},
      {"5-", std::nullopt, std::nullopt},
      {"1 2", std::nullopt, std::nullopt},
      {"1e5", std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt},
      // Beyond what a score holds is refused, never held at the limit: 21474836.46 is the
      // largest score, and "99999999999" a mistyped carry-over.
      {"21474836.46", 2147483646, std::nullopt},
      {"21474836.47", std::nullopt, std::nullopt},
      {"-21474836.46", -2147483646, std::nullopt},
      {"99999999999", std::nullopt, std::nullopt},
      {"2147483647", std::nullopt, 2147483647},
      {"2147483648", std::nullopt, std::nullopt},
      {"-2147483647", std::nullopt, -2147483647},
      {"1234567890123", std::nullopt, std::nullopt},  // more than 12 digits
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TypedNumber_ToHundredths(c.text), c.hundredths) << c.text;
    EXPECT_EQ(TypedNumber_ToInt(c.text), c.whole) << c.text;
  }
  // A box that shows 0 as empty reads an emptied box as 0, and nothing else differently.
  EXPECT_EQ(TypedNumber_ToHundredths(" \u3000", true), 0);
  EXPECT_EQ(TypedNumber_ToInt("", true), 0);
  EXPECT_EQ(TypedNumber_ToInt("abc", true), std::nullopt);
}

// A box where empty means "none": every form of 0 is the value 0, only an empty box is none.
TEST(TypedNumber, OptionalHundredthsTellsZeroFromNothing) {
  const TypedReader<std::optional<ScoreHundredths>> reader = TypedRead_OptionalHundredths();
  auto read = [&](const std::string& typed) {
    std::string fault;
    return reader.read(typed, fault);
  };
  using Read = std::optional<std::optional<ScoreHundredths>>;
  for (const char* zero : {"0", "0.0", "-0", "+0.00", " 0 ", "０", "－０．０"})
    EXPECT_EQ(read(zero), Read(ScoreHundredths(0))) << zero;
  EXPECT_EQ(read("0.01"), Read(ScoreHundredths(1)));
  EXPECT_EQ(read("-1.5"), Read(ScoreHundredths(-150)));
  // Read, and read as no value.
  for (const char* none : {"", "   ", "\xe3\x80\x80"}) EXPECT_EQ(read(none), Read(std::optional<ScoreHundredths>())) << none;
  for (const char* junk : {"abc", "0x", "0.001", "1.2.3"}) EXPECT_EQ(read(junk), std::nullopt) << junk;
  EXPECT_EQ(reader.kind, TypedKind::Decimal);
}

// A box shown empty holds no stored value: its refusal keeps nothing, whatever its caller said.
TEST(TypedNumber, AnEmptyBoxKeepsNothing) {
  for (const char* initial : {"", "  "}) {
    std::vector<std::string> shown;
    int asked = 0;
    const TypedAsk ask(
        [&](const std::string&, const std::string&, const std::string&) -> std::optional<std::string> {
          return asked++ == 0 ? std::optional<std::string>("x") : std::nullopt;
        },
        [&](const std::string& text) { shown.push_back(text); });
    (void)TypedValue_Ask(ask, TypedRead_Int(), "Tables", "", initial, Lang_English, TypedKeeps::OldValue);
    EXPECT_EQ(shown, std::vector<std::string>{"Tables: \"x\" is not a whole number from -2147483647 to 2147483647."});
  }
  EXPECT_EQ(TypedKeeps_Shown("12", TypedKeeps::OldValue), TypedKeeps::OldValue);
  EXPECT_EQ(TypedKeeps_Shown("12", TypedKeeps::Nothing), TypedKeeps::Nothing);
}

TEST(TypedNumber, RefusalNamesTheFieldAndTheText) {
  EXPECT_EQ(TypedNumber_Refusal("带分", "abc", 0, "", TypedKeeps::OldValue), "带分: \"abc\" 不是 -2147483647 到 2147483647 之间的整数, 原值未改.");
  EXPECT_EQ(TypedNumber_Refusal("Carry over score", "１２x", 1, "", TypedKeeps::OldValue),
            "Carry over score: \"１２x\" is not a whole number from -2147483647 to 2147483647; the old value is kept.");
  // A value refused where there was none before ends without an old value to keep.
  EXPECT_EQ(TypedNumber_Refusal("Tables", "x", 1, "1~9", TypedKeeps::Nothing), "Tables: \"x\" is not a whole number from 1 to 9.");
  EXPECT_EQ(TypedNumber_Refusal("桌数", "x", 0, "1~9", TypedKeeps::Nothing), "桌数: \"x\" 不是 1 到 9 之间的整数.");
}

// A refusal quotes the text as typed and names the kind of value the field takes: a list is
// never refused as "not a number".
TEST(TypedNumber, RefusalNamesTheKindExpected) {
  const struct {
    TypedKind kind;
    const char* typed;
    const char* detail;
    int language;
    const char* refusal;
  } cases[] = {
      {TypedKind::Number, "１２x", "", 1, "Tables: \"１２x\" is not a whole number from -2147483647 to 2147483647; the old value is kept."},
      {TypedKind::Decimal, "１２．３４５", "", 1,
       "Tables: \"１２．３４５\" is not a number from -21474836.46 to 21474836.46 with at most two decimals; the old value is kept."},
      {TypedKind::Decimal, "0.001", "", 0, "Tables: \"0.001\" 不是 -21474836.46 到 21474836.46 之间最多两位小数的数字, 原值未改."},
      {TypedKind::List, "1~x", "", 1, "Tables: \"1~x\" is not a number list (such as 1~5,7); the old value is kept."},
      {TypedKind::List, "３、x", "", 0, "Tables: \"３、x\" 不是数字列表 (如 1~5,7), 原值未改."},
      {TypedKind::Line, "1=1O1", "1=101;-1=201", 1,
       "Tables: \"1=1O1\" is not a line of the form 1=101;-1=201; the old value is kept."},
      {TypedKind::Time, "２４：００", "", 1, "Tables: \"２４：００\" is not a time from 00:00 to 23:59; the old value is kept."},
  };
  for (const auto& c : cases) EXPECT_EQ(Typed_Refusal(c.kind, "Tables", c.typed, c.language, c.detail, TypedKeeps::OldValue), c.refusal) << c.typed;
}

// A pairing that does not read is refused naming its line as typed, full-width forms and all.
TEST(TypedNumber, PairingRefusalQuotesTheLineAsTyped) {
  std::vector<std::string> shown;
  const auto show = [&](const std::string& text) { shown.push_back(text); };
  EXPECT_EQ(TypedValue_Read(show, TypedRead_Pairs(), "Draw", "1:2\r\n３ｘ：２", Lang_English, TypedKeeps::OldValue), std::nullopt);
  EXPECT_EQ(shown, std::vector<std::string>{"Draw: \"３ｘ：２\" is not a line of the form 1:2; the old value is kept."});
}

TEST(TypedNumber, RefusalNamesTheRange) {
  EXPECT_EQ(TypedNumber_Refusal("调整起始桌号", "999", 0, "0~256", TypedKeeps::OldValue), "调整起始桌号: \"999\" 不是 0 到 256 之间的整数, 原值未改.");
  EXPECT_EQ(TypedNumber_Refusal("Adjust the starting table number", "999", 1, "0~256", TypedKeeps::OldValue),
            "Adjust the starting table number: \"999\" is not a whole number from 0 to 256; the old value is kept.");
}

// A range open above ("10~") is said up to the most an int holds; a reader with a further rule of its field
// refuses a value that breaks it, saying what the field takes, in both languages.
TEST(TypedNumber, RefusalOfAtLeastAndOfAFurtherRule) {
  EXPECT_EQ(TypedNumber_Refusal("时长", "9分钟", 0, "10~", TypedKeeps::OldValue), "时长: \"9分钟\" 不是 10 到 2147483647 之间的整数, 原值未改.");
  EXPECT_EQ(TypedNumber_Refusal("Length", "9", 1, "10~", TypedKeeps::OldValue), "Length: \"9\" is not a whole number from 10 to 2147483647; the old value is kept.");
  std::vector<std::string> shown;
  const auto show = [&](const std::string& text) { shown.push_back(text); };
  const TypedReader<int> at_least = TypedRead_IntAtLeast(10);
  EXPECT_EQ(TypedValue_Read(show, at_least, "Length", "10", Lang_English, TypedKeeps::OldValue), 10);
  EXPECT_EQ(TypedValue_Read(show, at_least, "Length", "9", Lang_English, TypedKeeps::OldValue), std::nullopt);
  const TypedReader<ScoreHundredths> not_zero =
      TypedRead_With(TypedRead_Hundredths(), [](ScoreHundredths v) { return v != 0; }, "非0的带分||a carry-over other than 0||<其它>");
  EXPECT_EQ(TypedValue_Read(show, not_zero, "Carry", "1.5", Lang_English, TypedKeeps::OldValue), 150);
  for (const char* typed : {"0", "0.00", "x"})
    EXPECT_EQ(TypedValue_Read(show, not_zero, "Carry", typed, Lang_Chinese, TypedKeeps::OldValue), std::nullopt) << typed;
  EXPECT_EQ(shown, (std::vector<std::string>{"Length: \"9\" is not a whole number from 10 to 2147483647; the old value is kept.",
                                             "Carry: \"0\" 不可用, 须为非0的带分, 原值未改.",
                                             "Carry: \"0.00\" 不可用, 须为非0的带分, 原值未改.",
                                             // A text that does not read is refused as its reader refuses it.
                                             "Carry: \"x\" 不是 -21474836.46 到 21474836.46 之间最多两位小数的数字, 原值未改."}));
}

TEST(TypedNumber, WholeNumberInRange) {
  const struct {
    const char* text;
    std::optional<int> value;
  } cases[] = {{"0", 0}, {"256", 256}, {"２５６", 256}, {"257", std::nullopt}, {"999", std::nullopt},
               {"-1", std::nullopt}, {"x", std::nullopt}, {"12.0", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(TypedNumber_ToIntIn(c.text, 0, 256), c.value) << c.text;
}

// A number list reads whole or not at all: never a list cut at the first item that does not
// read, never 0 for it.
TEST(TypedNumber, ListReadsWholeOrNotAtAll) {
  const struct {
    const char* text;
    bool skip_repeats;
    std::optional<Ints> list;
  } cases[] = {
      {"1~5,7;9", false, Ints{1, 2, 3, 4, 5, 7, 9}},
      {"１～５，７；９", false, Ints{1, 2, 3, 4, 5, 7, 9}},  // full-width digits, tilde, comma, semicolon
      {"1、3、5~6", false, Ints{1, 3, 5, 6}},                // the ideographic comma
      {" 1 ~ 3 ,\u30005 ", false, Ints{1, 2, 3, 5}},          // blanks around items and the tilde
      {"5~3", false, Ints{5, 4, 3}},
      {"-1~-3", false, Ints{-1, -2, -3}},
      {",,3,", false, Ints{3}},
      {"", false, Ints{}},
      {"2,2,1~3", true, Ints{2, 1, 3}},
      {"2,2,1~3", false, Ints{2, 2, 1, 2, 3}},
      {"1~x", false, std::nullopt},
      {"x", false, std::nullopt},
      {"1,x,3", false, std::nullopt},
      {"5~", false, std::nullopt},
      {"~5", false, std::nullopt},
      {"1~3~5", false, std::nullopt},
      {"1 2", false, std::nullopt},
      {"1.5", false, std::nullopt},
      {"1~2000000000", false, std::nullopt},  // beyond NumberList_MaxCount
      {"99999999999", false, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedNumber_ToList(c.text, c.skip_repeats), c.list) << c.text;
  // Refused for its length alone, or for an item that does not read.
  bool too_long = false;
  EXPECT_EQ(TypedNumber_ToList("1~2000000000", false, &too_long), std::nullopt);
  EXPECT_TRUE(too_long);
  EXPECT_EQ(TypedNumber_ToList("1~2000000000,x", false, &too_long), std::nullopt);
  EXPECT_FALSE(too_long);
}

// A list the typed reader accepted, stored in its plain form, reads the same through the
// reader of stored lists.
TEST(TypedNumber, PlainListReadsTheSameWhenStored) {
  for (const char* typed : {"１～５，７；９", "1、3、5~6", " 1 ~ 3 ,\u30005 ", "11,13;17,18,19"}) {
    std::vector<int> stored;
    ASSERT_TRUE(Text_ParseNumberList(stored, Typed_PlainText(typed), false)) << typed;
    EXPECT_EQ(TypedNumber_ToList(typed, false), stored) << typed;
  }
}

TEST(TypedNumber, PairingReadsEveryLineOrNothing) {
  const struct {
    const char* text;
    std::optional<Ints> pairs;
  } cases[] = {
      {"1:8\r\n0:0\r\n5 : 4\n3：6\r\n7:0\r\n", Ints{1, 8, 5, 4, 3, 6, 7, 0}},  // 0:0 skipped, 7 has a bye
      {"１：８\r\n\r\n２:７", Ints{1, 8, 2, 7}},
      {"", Ints{}},
      {"4:x", std::nullopt},
      {"1:8\r\n4:x", std::nullopt},
      {"x:4", std::nullopt},
      {"4", std::nullopt},
      {"4:", std::nullopt},
      {"4:5:6", std::nullopt},
      {"4:-5", std::nullopt},
      {"4.5:6", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedNumber_ToPairs(c.text), c.pairs) << c.text;
}

// The "old>new" number replacements go through the same reader with ">" between the numbers;
// the line that does not read is handed back for the refusal.
TEST(TypedNumber, ReplacementPairsReadEveryLineOrNameTheBadOne) {
  const struct {
    const char* text;
    std::optional<Ints> pairs;
    const char* bad_line;
  } cases[] = {
      {"3>13\r\n\r\n５＞１５\r\n 7 > 0 \r\n", Ints{3, 13, 5, 15, 7, 0}, ""},
      {"3>13\r\n4>x\r\n5>15", std::nullopt, "4>x"},
      {"3:13", std::nullopt, "3:13"},
      {"3>13>23", std::nullopt, "3>13>23"},
      {"-3>13", std::nullopt, "-3>13"},
      {"\u3000３\u3000>\u3000４", Ints{3, 4}, ""},
  };
  for (const auto& c : cases) {
    std::string bad_line = "stale";
    EXPECT_EQ(TypedNumber_ToPairs(c.text, '>', &bad_line), c.pairs) << c.text;
    EXPECT_EQ(bad_line, c.bad_line) << c.text;
  }
}

// A time of day as typed: full-width digits and "：" read as ASCII; anything but hours 0 to 23
// and minutes 0 to 59 around one colon reads as nothing (never 0, never a default).
TEST(TypedNumber, TimeReadsAsTypedOrNotAtAll) {
  const struct {
    std::string text;
    std::optional<std::pair<int, int>> time;
  } cases[] = {
      {"18:30", std::pair{18, 30}},
      {"8:05", std::pair{8, 5}},
      {"００:００", std::pair{0, 0}},
      {"１８：３０", std::pair{18, 30}},
      {" 23 : 59 ", std::pair{23, 59}},
      {"\u300019\u3000:\u300005", std::pair{19, 5}},
      {TypedTime_Text("０７", "５５"), std::pair{7, 55}},
      {"24:00", std::nullopt},
      {"12:60", std::nullopt},
      {"-1:30", std::nullopt},
      {"+1:30", std::nullopt},
      {"12:x", std::nullopt},
      {"1x:30", std::nullopt},
      {"12.5:00", std::nullopt},
      {"12:30:00", std::nullopt},
      {"1230", std::nullopt},
      {":30", std::nullopt},
      {"12:", std::nullopt},
      {"", std::nullopt},
      {"99999999999999:00", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<std::pair<int, int>> time = TypedNumber_ToTime(c.text).Either(
        [](const TypedTime& read) { return std::optional(std::pair(read.hour, read.minute)); },
        [] { return std::optional<std::pair<int, int>>(); });
    EXPECT_EQ(time, c.time) << c.text;
  }
  EXPECT_EQ(TypedTime_Refusal("开始时间", "25:00", 0, TypedKeeps::OldValue), "开始时间: \"25:00\" 不是 00:00 到 23:59 之间的时间, 原值未改.");
  EXPECT_EQ(TypedTime_Refusal("End time, home", "12:x", 1, TypedKeeps::OldValue),
            "End time, home: \"12:x\" is not a time from 00:00 to 23:59; the old value is kept.");
}

TEST(TypedNumber, ScaleReadsAsTypedAndIsGivenBackPlain) {
  const struct {
    const char* text;
    std::optional<std::string> plain;
  } cases[] = {
      {"2=100~55;1.5=54.99~51;0=50.99~0", "2=100~55;1.5=54.99~51;0=50.99~0"},
      {"２＝１００～５５；１．５＝５４．９９～５１；０＝５０．９９～０", "2=100~55;1.5=54.99~51;0=50.99~0"},
      {" 2 = 1 ~ -1 ;\r\n0=-1.01~-1000; ", "2=1~-1;0=-1.01~-1000"},
      {"2=100~x", std::nullopt},
      // A blank inside a number is not taken away: "10 0" is no 100.
      {"2=10 0~55", std::nullopt},
      {"2=100~55;1.5=54.9 9~51", std::nullopt},
      {"2=100~5\r\n5", std::nullopt},
      {"2 =100~55; 1.5= 54.99 ~51", "2=100~55;1.5=54.99~51"},
      {"2=100", std::nullopt},
      {"100~55", std::nullopt},
      {"a=1~2", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedNumber_ToScale(c.text), c.plain) << c.text;
}

TEST(Hundredths, AddRefusesWhatAScoreCannotHold) {
  EXPECT_EQ(Hundredths_Add(1250, -250), 1000);
  EXPECT_EQ(Hundredths_Add(2147483546, 100), 2147483646);
  // 21,474,836.47 + 1 would wrap to -21,474,835.49 in an int.
  EXPECT_EQ(Hundredths_Add(2147483647, 100), std::nullopt);
  EXPECT_EQ(Hundredths_Add(2147483600, 100), std::nullopt);
  EXPECT_EQ(Hundredths_Add(-2147483600, -100), std::nullopt);
}

// The one way a menu or dialog asks: the answer read, or its refusal shown where the caller
// shows messages, naming the field, the text and the range; Cancel asks nothing more.
TEST(TypedValue, AskReadsOrShowsTheRefusal) {
  std::vector<std::string> asked, shown;
  std::vector<std::optional<std::string>> answers = {"２５", "999", std::nullopt};
  size_t next = 0;
  const TypedAsk ask{[&](const std::string& caption, const std::string& note, const std::string& initial) {
                       asked.push_back(caption + "|" + note + "|" + initial);
                       return answers[next++];
                     },
                     [&](const std::string& text) { shown.push_back(text); }};
  const TypedReader<int> read = TypedRead_IntIn(0, 256);
  EXPECT_EQ(TypedValue_Ask(ask, read, "Start table", "0~256", "12", Lang_English, TypedKeeps::OldValue), 25);
  // "999" refused: asked again showing what was typed, then cancelled.
  EXPECT_EQ(TypedValue_Ask(ask, read, "Start table", "0~256", "12", Lang_English, TypedKeeps::OldValue), std::nullopt);
  // The note is followed by what the question takes.
  const std::string note = "0~256\nTakes a whole number from 0 to 256";
  EXPECT_EQ(asked, (std::vector<std::string>{"Start table|" + note + "|12", "Start table|" + note + "|12",
                                             "Start table|" + note + "|999"}));
  EXPECT_EQ(shown, std::vector<std::string>{"Start table: \"999\" is not a whole number from 0 to 256; the old value is kept."});
}

// Every question says what it takes under its note, in the director's language: the range of a
// number, its decimals, the form of a list; a free text says nothing it does not take.
TEST(TypedValue, EveryQuestionSaysWhatItTakes) {
  struct Case {
    TypedKind kind;
    std::string detail;
    std::string note;
    int language;
    std::string said;
  };
  const std::vector<Case> cases = {
      {TypedKind::Number, "0~", "", Lang_English, "Takes a whole number from 0 to 2147483647"},
      {TypedKind::Number, "0~", "", Lang_Chinese, "须为 0 到 2147483647 之间的整数"},
      {TypedKind::Number, "", "", Lang_English, "Takes a whole number from -2147483647 to 2147483647"},
      {TypedKind::Number, "1~99", "", Lang_Chinese, "须为 1 到 99 之间的整数"},
      {TypedKind::Decimal, "", "North-South 3", Lang_English, "North-South 3\nTakes a number from -21474836.46 to 21474836.46 with at most two decimals"},
      {TypedKind::Decimal, "", "南北3", Lang_Chinese, "南北3\n须为 -21474836.46 到 21474836.46 之间最多两位小数的数字"},
      {TypedKind::List, "", "", Lang_English, "Takes a number list (such as 1~5,7)"},
      {TypedKind::Text, "", "A title", Lang_English, "A title"},
      // Said once, not again when the note says it already.
      {TypedKind::Number, "2~7", "Takes a whole number from 2 to 7", Lang_English, "Takes a whole number from 2 to 7"},
  };
  for (const Case& c : cases) EXPECT_EQ(Typed_NoteTakes(c.note, c.kind, c.detail, c.language), c.said) << c.said;
}

// A refusal quoting a text longer than a few lines quotes its first lines and says how long it
// is; a short text is quoted whole. Only the message is shortened.
TEST(TypedNumber, RefusalQuotesALongTextShortenedWithItsLength) {
  EXPECT_EQ(Typed_Quote("1=101;x", Lang_English), "1=101;x");
  const std::string pasted(40000, 'x');
  const std::string quoted = Typed_Quote(pasted, Lang_English);
  EXPECT_EQ(quoted, std::string(160, 'x') + " … (40000 characters in all)");
  EXPECT_EQ(Typed_Quote(pasted, Lang_Chinese), std::string(160, 'x') + " … (共 40000 个字符)");
  // Ten lines: the first three.
  EXPECT_EQ(Typed_Quote("1=1\n2=2\n3=3\n4=4\n5=5\n6=6\n7=7\n8=8\n9=9\n10=10", Lang_English),
            "1=1\n2=2\n3=3 … (41 characters in all)");
  // Cut between characters, never inside one.
  const std::string chinese = Typed_Quote(std::string(300, 'a') + "汉字", Lang_English);
  EXPECT_TRUE(Utf8_IsValid(chinese));
  const std::string refusal =
      Typed_Refusal(TypedKind::Line, "Recorder numbers", pasted, Lang_English, "1=101", TypedKeeps::OldValue);
  EXPECT_LT(refusal.size(), 400u);
  EXPECT_NE(refusal.find("40000"), std::string::npos);
}

// A code typed to confirm a deletion is refused as a code: no old value is kept of it.
TEST(TypedNumber, CodeRefusalSaysNothingIsDeleted) {
  EXPECT_EQ(Typed_CodeRefusal("Password to delete the table", "7194", Lang_English, "the password 71940"),
            "Password to delete the table: \"7194\" is not it: it must be the password 71940; nothing is deleted.");
  const std::string chinese = Typed_CodeRefusal("删除牌桌的密码", "7194", Lang_Chinese, "密码 71940");
  EXPECT_EQ(chinese.find("原值未改"), std::string::npos);
  EXPECT_NE(chinese.find("未删除"), std::string::npos);
}

// Into puts the value where it goes only when the text read, and says which; refused, what was
// there stays. The answer compares with what a test expects, the refusal with std::nullopt.
TEST(TypedNumber, IntoTakesTheValueOnlyWhenTheTextReads) {
  int rows = 8;
  EXPECT_TRUE(TypedNumber_ToInt("１２").Into(rows));
  EXPECT_EQ(rows, 12);
  EXPECT_FALSE(TypedNumber_ToInt("12x").Into(rows));
  EXPECT_EQ(rows, 12);
  std::vector<int> boards = {1};
  EXPECT_FALSE(TypedNumber_ToList("1-", false).Into(boards));
  EXPECT_EQ(boards, std::vector<int>{1});
  EXPECT_EQ(TypedNumber_ToInt("7"), 7);
  EXPECT_EQ(TypedNumber_ToInt("x"), std::nullopt);
  std::ostringstream shown;
  shown << TypedNumber_ToInt("7") << " " << TypedNumber_ToInt("x") << " " << TypedNumber_ToList("1,2", false);
  EXPECT_EQ(shown.str(), "7 (refused) (read)");
}

// The Takes line under a question and the refusal of what was typed come from one range: at the
// edges of each field's range a value in it is taken whole, and one beyond it (or no number at
// all) is refused naming the range the Takes line states, which is true of it.
TEST(TypedNumber, TakesLineAndRefusalAgreeAtTheEdges) {
  struct Case {
    std::string field;
    std::string typed;
    std::optional<long long> read;  // nullopt: refused
    std::string range_en;           // as the Takes line and the refusal say it
  };
  const std::string id_range = "from 0 to 2147483647";
  const std::string table_range = "from 0 to 256";
  const std::string score_range = "from -21474836.46 to 21474836.46";
  const std::vector<Case> cases = {
      {"MatchID", "0", 0, id_range},
      {"MatchID", "2147483646", 2147483646LL, id_range},
      {"MatchID", "2147483647", 2147483647LL, id_range},
      {"MatchID", "2147483648", std::nullopt, id_range},
      {"MatchID", "99999999999999", std::nullopt, id_range},
      {"MatchID", "-1", std::nullopt, id_range},
      {"MatchID", "1.5", std::nullopt, id_range},
      {"Start table", "256", 256, table_range},
      {"Start table", "257", std::nullopt, table_range},
      {"Penalty", "21474836.46", 2147483646LL, score_range},
      {"Penalty", "21474836.47", std::nullopt, score_range},
      {"Penalty", "-21474836.46", -2147483646LL, score_range},
      {"Penalty", "-21474836.47", std::nullopt, score_range},
      {"Penalty", "1.005", std::nullopt, score_range},
      {"Penalty", "-3", -300, score_range},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field + " " + c.typed);
    std::vector<std::string> notes;
    std::vector<std::string> shown;
    int asked = 0;
    const TypedAsk ask(
        [&](const std::string&, const std::string& note, const std::string&) -> std::optional<std::string> {
          notes.push_back(note);
          return asked++ == 0 ? std::optional<std::string>(c.typed) : std::nullopt;
        },
        [&](const std::string& text) { shown.push_back(text); });
    std::optional<long long> read;
    if (c.field == "Penalty") {
      const auto reader = TypedRead_Done(TypedRead_Hundredths(true), "负号不计||a minus sign is dropped||<其它>");
      TypedValue_Ask(ask, reader, c.field, "", "1", Lang_English, TypedKeeps::OldValue).Either([&](ScoreHundredths v) { read = v; }, [] {});
      EXPECT_EQ(notes.front(), "Takes a number " + c.range_en + " with at most two decimals;\na minus sign is dropped");
      if (!c.read) {
        EXPECT_EQ(shown, std::vector<std::string>{c.field + ": \"" + c.typed + "\" is not a number " + c.range_en +
                                                  " with at most two decimals; the old value is kept."});
      }
    } else {
      const auto reader = c.field == "MatchID" ? TypedRead_IntAtLeast(0) : TypedRead_IntIn(0, 256);
      TypedValue_Ask(ask, reader, c.field, "", "1", Lang_English, TypedKeeps::OldValue).Either([&](int v) { read = v; }, [] {});
      EXPECT_EQ(notes.front(), "Takes a whole number " + c.range_en);
      if (!c.read) {
        EXPECT_EQ(shown, std::vector<std::string>{c.field + ": \"" + c.typed + "\" is not a whole number " + c.range_en +
                                                  "; the old value is kept."});
      }
    }
    EXPECT_EQ(read, c.read);
    if (c.read) {
      EXPECT_TRUE(shown.empty());
    }
  }
}

// A scale whose form reads but one of whose numbers is past what a score holds is refused naming
// the least and the largest a scale takes, as its Takes line states them: "is not a scale" told
// the director nothing about "2=21474836.47~0", one past the largest. A scale of another form is
// still "not a scale".
TEST(TypedNumber, AScaleNumberPastTheLargestIsRefusedNamingTheLargest) {
  const struct {
    int language;
    const char* typed;
    std::optional<std::string> read;
    const char* refusal;
  } cases[] = {
      {Lang_English, "2=21474836.46~0", "2=21474836.46~0", ""},
      {Lang_English, "2=21474836.47~0", std::nullopt,
       "IMP scale: \"2=21474836.47~0\" cannot be taken: a scale's numbers must be from -21474836.46 to 21474836.46 "
       "with at most two decimals; the old value is kept."},
      {Lang_Chinese, "2=21474836.47~0", std::nullopt,
       "IMP scale: \"2=21474836.47~0\" 不可用: 分数表的数须在 -21474836.46 到 21474836.46 之间, 最多两位小数, 原值未改."},
      {Lang_English, "2=100~55;1=54.999~0", std::nullopt,
       "IMP scale: \"2=100~55;1=54.999~0\" cannot be taken: a scale's numbers must be from -21474836.46 to 21474836.46 "
       "with at most two decimals; the old value is kept."},
      {Lang_English, "0=-21474836.47~-1", std::nullopt,
       "IMP scale: \"0=-21474836.47~-1\" cannot be taken: a scale's numbers must be from -21474836.46 to 21474836.46 "
       "with at most two decimals; the old value is kept."},
      {Lang_English, "2=100~x", std::nullopt,
       "IMP scale: \"2=100~x\" is not a scale (such as 2=100~55;1.5=54.99~51); the old value is kept."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::vector<std::string> notes;
    std::vector<std::string> shown;
    int asked = 0;
    const TypedAsk ask(
        [&](const std::string&, const std::string& note, const std::string&) -> std::optional<std::string> {
          notes.push_back(note);
          return asked++ == 0 ? std::optional<std::string>(c.typed) : std::nullopt;
        },
        [&](const std::string& text) { shown.push_back(text); });
    std::optional<std::string> read;
    TypedValue_Ask(ask, TypedRead_Scale(), "IMP scale", "", "2=100~0", c.language, TypedKeeps::OldValue)
        .Either([&](const std::string& v) { read = v; }, [] {});
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(shown, std::string(c.refusal).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.refusal});
    EXPECT_EQ(notes.front(), c.language == Lang_English
                                 ? "Takes a scale (such as 2=100~55;1.5=54.99~51) of numbers from -21474836.46 to "
                                   "21474836.46 with at most two decimals"
                                 : "须为分数表 (如 2=100~55;1.5=54.99~51), 其中的数在 -21474836.46 到 21474836.46 之间, "
                                   "最多两位小数");
  }
}
