/*
 * Checks the functions that turn one movement text into another: replacing an entry number,
 * filling a template from entry lists, writing group numbers and aligning columns. Later cases
 * chain them, first groups, then entry numbers, and pass the result to the validating and reading
 * functions, so what a rewriter writes must stay readable. The closing case sends malformed texts
 * through both kinds and mainly requires that the calls return.
 */
#include "movements/movement_rewrite.h"

#include <gtest/gtest.h>

#include "movements/movement_text.h"

namespace {

TEST(MovementRewrite, ReplaceEntryNumber) {
  EXPECT_EQ(MovementText_ReplaceEntryNumber("1:3>1;3:2>2", 3, 12, 1), "1:12>1;12:2>2");
  EXPECT_EQ(MovementText_ReplaceEntryNumber("1:2:3:4>1", 3, 12, 71), "1:2:12:4>1");
  EXPECT_EQ(MovementText_ReplaceEntryNumber("1:2:3:4>1", 3, 12, 73), "1:2:12:4>1");
  // With type 1 the third and fourth seats are not searched, so the 3 stays; 71 and 73 above reach
  // it.
  EXPECT_EQ(MovementText_ReplaceEntryNumber("1:2:3:4>1", 3, 12, 1), "1:2:3:4>1");
  EXPECT_EQ(MovementText_ReplaceEntryNumber("", 3, 12, 1), "");
  // Lines come out separated by LF; an empty line in the middle stays.
  EXPECT_EQ(MovementText_ReplaceEntryNumber("1:3 ; 2:4\r\n\r\n3:1;4:2\r\n", 1, -5, 1),
            "-5:3;2:4\n\n3:-5;4:2");
}

TEST(MovementRewrite, ApplyEntryNumbers) {
  struct Case {
    const char* tmpl;
    const char* lists;
    const char* result;
  };
  // A positive k takes the k-th entry of the first list, -k the k-th of the second: with
  // 11,12,13;21,22,23 the entry 2:-3 becomes 12:23. Past the end a positive number becomes 0 but a
  // negative one stays. An empty first list leaves the numbers unfilled even if the second has
  // entries. The last row covers the lowest int, whose positive counterpart does not fit an int.
  const Case cases[] = {
      {"1:-1>1;2:-3>2", "11,12,13;21,22,23", "11:21>1;12:23>2"},
      {"1:-1>1;2:-3>2", "11,12,13", "11:-1>1;12:-3>2"},
      {"4:-1>1", "11,12,13", "0:-1>1"},
      {"1:-1>1;2:-3>2", "", "1:-1>1;2:-3>2"},
      {"1 : -1 > 1 ; 2:-3>2\r\n", ";21,22", "1:-1>1;2:-3>2"},
      {"1:2>1;3:4>1\r\n\r\n1:3>2;2:4>2\n", "5~8", "5:6>1;7:8>1\r\n5:7>2;6:8>2"},
      {"1:2:3:4>1;5:6:7:8>1", "11~18", "11:12:13:14>1;15:16:17:18>1"},
      // A four-seat entry keeps four seats when a placeholder runs past the list.
      {"1:2:3:5>1", "11~14", "11:12:13:0>1"},
      {"1:2:0:4", "11~14", "11:12:0:14"},
      {"0:1;2:0", "7,8", "0:7;8:0"},
      {"1:-4>2", "7;8", "7:-4>2"},
      {"1:-2147483648;-1:2147483647", "7;8", "7:-2147483648;8:0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MovementText_ApplyEntryNumbers(c.tmpl, c.lists), c.result) << c.tmpl;
}

TEST(MovementRewrite, SetGroupsByLine) {
  EXPECT_EQ(MovementText_SetGroupsByLine("1:2;3:4>7\r\n1:3;2:4\r\n1:4;2:3"),
            "1:2>1;3:4>1\r\n1:3>2;2:4>2\r\n1:4>3;2:3>3");
  // Every line counts, empty ones are dropped.
  EXPECT_EQ(MovementText_SetGroupsByLine("1:2;3:4\n\n1:4;2:3\n"), "1:2>1;3:4>1\r\n1:4>3;2:3>3");
}

TEST(MovementRewrite, SetGroupsCyclic) {
  const std::string text = "1:2\r\n1:3\r\n1:4\r\n1:5\r\n1:6";
  EXPECT_EQ(MovementText_SetGroupsCyclic(text, 3), "1:2>1\r\n1:3>2\r\n1:4>3\r\n1:5>1\r\n1:6>2");
  EXPECT_EQ(MovementText_SetGroupsCyclic(text, 1), "1:2>1\r\n1:3>1\r\n1:4>1\r\n1:5>1\r\n1:6>1");
  EXPECT_EQ(MovementText_SetGroupsCyclic(text, 0), "1:2>1\r\n1:3>1\r\n1:4>1\r\n1:5>1\r\n1:6>1");
}

TEST(MovementRewrite, SetLastLineGroup) {
  // The argument is one below the group written: 4 puts >5 on the last line, over an old group or
  // where none stood.
  EXPECT_EQ(MovementText_SetLastLineGroup("1:2>1;3:4>1\r\n1:3>2;2:4", 4),
            "1:2>1;3:4>1\r\n1:3>5;2:4>5");
  EXPECT_EQ(MovementText_SetLastLineGroup("", 4), "");
}

TEST(MovementRewrite, AlignColumns) {
  // A column is as wide as its longest entry with its semicolon, plus one blank: 10:11; takes
  // seven places, so 1:2; gets three blanks.
  EXPECT_EQ(MovementText_AlignColumns("1:2;3:4\r\n10:11;5:6"),
            "1:2;   3:4\r\n10:11; 5:6\r\n");
  EXPECT_EQ(MovementText_AlignColumns("1:2"), "1:2");
  EXPECT_EQ(MovementText_AlignColumns(" 1:2"), "1:2\r\n");
  EXPECT_EQ(MovementText_AlignColumns("1:2>1;3:4>1;5:6>1\n\n12:-1>2;3:-4>2"),
            "1:2>1;   3:4>1;  5:6>1\r\n12:-1>2; 3:-4>2\r\n");
}

// Aligned text reads back as the same movement.
TEST(MovementRewrite, AlignedTextNormalisesBack) {
  const std::string text = "1:-1>1;2:-2>2;13:-13>3\r\n1:-13>2;2:-1>3;13:-2>1";
  const std::string aligned = MovementText_AlignColumns(text);
  // This equality needs a text that is already in normal form, since normalising removes the
  // padding and the final line end.
  EXPECT_EQ(MovementText_Normalize(aligned), text);
  EXPECT_EQ(MovementText_Validate(aligned, false, false, true, Lang_English), "");
}

TEST(MovementRewrite, TemplateToSectionText) {
  const std::string tmpl = MovementText_SetGroupsCyclic("1:-1;2:-2;3:-3\n1:-3;2:-1;3:-2", 3);
  const std::string text = MovementText_ApplyEntryNumbers(tmpl, "1~3;11~13");
  EXPECT_EQ(text, "1:11>1;2:12>1;3:13>1\r\n1:13>2;2:11>2;3:12>2");
  EXPECT_EQ(MovementText_Validate(text, false, false, true, Lang_English), "");
  // Numbers are listed where they first appear, so the second line, which seats the same six, adds
  // nothing.
  EXPECT_EQ(MovementText_EntryNumbers(text), (std::vector<int>{1, 11, 2, 12, 3, 13}));
}

}  // namespace

// Movement texts come from match files and typed input: odd texts read as zeros, never fail.
TEST(MovementRewrite, OddTextsReadAsZeros) {
  const char* const texts[] = {">", ":::::", ";;;;", "\r\r\r", "1:2>", "99999999999:-99999999999>9",
                               ">>;>>\n;", "\xff\xfe:1;2", "1:2;3:4\r\n ;  ; \r\n"};
  for (const char* t : texts) {
    // The results are dropped on purpose: for these inputs it is enough that each call returns.
    const std::string text = t;
    MovementText_Validate(text, true, false, true, Lang_English);
    MovementText_EntryNumbers(text);
    MovementText_BoardGroups(text);
    MovementText_RoundToVSList(text, 1, "1~4");
    MovementText_HasIncompleteTable(text, 71);
    MovementText_ApplyEntryNumbers(text, "1~4;5~8");
    MovementText_SetGroupsByLine(text);
    MovementText_SetLastLineGroup(text, 2);
    MovementText_ReplaceEntryNumber(text, 1, 2, 73);
    MovementText_AlignColumns(text);
  }
  // Numbers beyond the int range stop at its limits. The lower one is written as a subtraction
  // because 2147483648 is no int literal.
  EXPECT_EQ(MovementEntry_Parse("99999999999:-99999999999"),
            (MovementEntry{2147483647, -2147483647 - 1, 0, 0, ""}));
  EXPECT_EQ(MovementText_ApplyEntryNumbers("1:2>", "7,8"), "7:8");
}
