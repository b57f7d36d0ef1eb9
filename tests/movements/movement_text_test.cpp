/*
 * Checks the reading side of movement texts: lines are rounds, semicolons part the tables, and an
 * entry holds two or four seat numbers with an optional group after >. The cases follow a text
 * from normalising through splitting and parsing to the VSList of a round, and back to text.
 * Validation is tested with its messages in several languages, and the lenient readers, which turn
 * unreadable parts into 0, stand beside the typed reader, which refuses them and names the line.
 */
#include "movements/movement_text.h"
#include "tests/support/as_typed.h"

#include <gtest/gtest.h>

namespace {

TEST(MovementText, Normalize) {
  // Blanks and tabs go, and CR, LF and CRLF all become CRLF. Line ends at the end of the text are
  // dropped, but the leading one in the next check stays, so later lines keep their numbers.
  EXPECT_EQ(MovementText_Normalize("1 : 2 ;\t3:4\r5:6;7:8\n\r\n"), "1:2;3:4\r\n5:6;7:8");
  EXPECT_EQ(MovementText_Normalize("\n1:2;3:4"), "\r\n1:2;3:4");
  // Full-width digits, colons, semicolons and tilde read as ASCII.
  EXPECT_EQ(MovementText_Normalize("１：２〉１；３：４>２"), "1:2>1;3:4>2");
  EXPECT_EQ(MovementText_Normalize(""), "");
}

TEST(MovementText, IsMovementLine) {
  struct Case {
    const char* line;
    bool movement;
  };
  // In these rows a full table among the first three places makes the line: 3:4 in third place is
  // enough, 4:5 in fourth is not. A lone 1:2 fails although it is full, and a line starting with
  // // fails whatever follows.
  const Case cases[] = {
      {"1:2;3:4", true},           {"1:2", false},
      {"//1:2;3:4", false},        {"1:0;2:0;3:0;4:5", false},
      {"1:0;0:0;0:0", false},      {"1:0;2:0;3:4", true},
      {"Round 1", false},          {"1 : 2", false},
      {"1:2:3:4;5:6:7:8", true},   {"1:2;0:0;0:0;0:0;3:4", true},
  };
  for (const auto& c : cases) EXPECT_EQ(MovementText_IsMovementLine(c.line), c.movement) << c.line;
}

TEST(MovementEntry, Parse) {
  // Parts that are absent or unreadable read as 0, and a fifth number is ignored. Only the first >
  // separates, so 1~4>x is kept whole as the group text; ParseNumbers reads the group as a number
  // instead, and x gives 0.
  EXPECT_EQ(MovementEntry_Parse("12 : -3 > 2"), (MovementEntry{12, -3, 0, 0, "2"}));
  EXPECT_EQ(MovementEntry_Parse("5"), (MovementEntry{5, 0, 0, 0, ""}));
  EXPECT_EQ(MovementEntry_Parse("a:b"), (MovementEntry{}));
  EXPECT_EQ(MovementEntry_Parse("1:2:3:4:5>1~4>x"), (MovementEntry{1, 2, 3, 4, "1~4>x"}));
  EXPECT_EQ(MovementEntry_Parse(":7"), (MovementEntry{0, 7, 0, 0, ""}));
  EXPECT_EQ(MovementEntry_ParseNumbers("8:1:6:2>3"), (MovementEntryNumbers{8, 1, 6, 2, 3}));
  EXPECT_EQ(MovementEntry_ParseNumbers("8:1>x"), (MovementEntryNumbers{8, 1, 0, 0, 0}));
}

TEST(MovementEntry, Write) {
  // The third and fourth seats are written together or not at all: 0 and 4 give 1:2:0:4, two zeros
  // give the short form. A group of 0 or below is left out.
  EXPECT_EQ(MovementEntry_Text_Group(1, 0, 0, 0, 0), "1:0");
  EXPECT_EQ(MovementEntry_Text_Group(1, 2, 0, 4, 3), "1:2:0:4>3");
  EXPECT_EQ(MovementEntry_Text_Group(-1, 2, 0, 0, -2), "-1:2");
  EXPECT_EQ(MovementEntry_Text(8, 6, 1, 2, "1~4"), "8:6:1:2>1~4");
  EXPECT_EQ(MovementEntry_StripGroup("1:2>3"), "1:2");
  EXPECT_EQ(MovementEntry_StripGroup("1:2"), "1:2");
}

// Reading every entry and writing it again gives back the normalised text.
TEST(MovementText, ReadThenWriteGivesTheNormalisedText) {
  // skip_duplicate is needed where an entry number stands twice in one line, as in 1:2>1;2:1>2,
  // where both rooms are listed.
  struct Case {
    const char* raw;
    bool individual, skip_duplicate;
  };
  const Case cases[] = {
      {"1:-1>1;2:-2>2;3:-3>3\r\n1:-3>2;2:-1>3;3:-2>1", false, false},  // pairs, Mitchell
      {" 1 : 2 > 1 ; 3 : 4 > 1 \n 1:3>2;4:2>2 ", false, false},         // teams
      {"1:2>1;2:1>2\r\n3:4>1;4:3>2", false, true},  // teams, open and closed room
      {"1:2:3:4>1;5:6:7:8>1\r\n1:3:5:7>2;2:4:6:8>2\r\n1:0:2:0>3;3:4:0:5>3", true, false},
      {"１：２>１；３：４>１", false, false},
  };
  for (const auto& c : cases) {
    const std::string normalized = MovementText_Normalize(c.raw);
    std::string written;
    for (const auto& line : MovementText_Lines(normalized)) {
      // The separator goes in front of every line but the first, recognised by the text still
      // being empty. A case that began with an empty line would lose that line end here, so the
      // rows start with a filled line.
      if (!written.empty()) written += "\r\n";
      std::string row;
      for (const auto& entry : MovementLine_Entries(line)) {
        const MovementEntryNumbers e = MovementEntry_ParseNumbers(entry);
        if (!row.empty()) row += ";";
        row += MovementEntry_Text_Group(e.a, e.b, e.c, e.d, e.group);
      }
      written += row;
    }
    // The rebuilt text is compared with the normalised one, not the raw one, because blanks and
    // full-width characters do not survive the reading.
    EXPECT_EQ(written, normalized) << c.raw;
    EXPECT_EQ(MovementText_Validate(c.raw, c.individual, c.skip_duplicate, true, Lang_English), "")
        << c.raw;
  }
}

TEST(MovementText, Counts) {
  EXPECT_EQ(MovementText_RoundCount(""), 0);
  // The comment line counts as a round, the empty lines at the end do not.
  EXPECT_EQ(MovementText_RoundCount("1:2;3:4\r\n//x\r\n1:3;2:4\n\n"), 3);
  // The semicolon after 5:6 adds no table, and the shorter second line does not lower the count.
  EXPECT_EQ(MovementText_TableCount("1:2;3:4;5:6;\r\n1:3"), 3);
  EXPECT_EQ(MovementText_TableCount(""), 0);
}

TEST(MovementText, ValidateMessages) {
  struct Case {
    const char* text;
    bool individual, skip_duplicate, require_group;
    int language;
    const char* message;
  };
  // The answer is the message for the first fault, or an empty string for a valid text, which
  // includes the empty one. Lines are counted from 1 with empty lines included. A line starting
  // with // is refused here, although reading a round skips it.
  const Case cases[] = {
      {"", false, false, true, Lang_English, ""},
      {"1:2>1;3:4>1\r\n1:3>2;2:4>2", false, false, true, Lang_English, ""},
      {"1:2>1;1:3>2", false, false, false, Lang_English, "Line 1: An entry number is written twice."},
      {"1:2>1;1:3>2", false, false, false, Lang_Chinese, "第1行: 参赛号重复."},
      {"1:2>1;1:3>2", false, true, false, Lang_English, ""},
      {"1:2;3:4", false, false, true, Lang_English, "Line 1: Invalid board group number."},
      {"1:2;3:4", false, false, true, Lang_Chinese, "第1行: 无效的牌组号."},
      {"1:2>1;3:4>0", false, false, true, Lang_English, "Line 1: Invalid board group number."},
      {"Round 1\r\n1:2;3:4", false, false, false, Lang_English, "Line 1: This is not a movement line."},
      {"1:2;3:4\r\n//c", false, false, false, Lang_Chinese, "第2行: 不是合法的轮转行."},
      {"1:2;3:4\r\n\r\n1:3;2:4", false, false, false, Lang_English,
       "Line 2: This is not a movement line."},
      // The group fault of an entry is found before its duplicate.
      {"1:2>1;2:3", false, false, true, Lang_English, "Line 1: Invalid board group number."},
      // Third and fourth seats are checked only for individual movements.
      {"1:2:3:4;5:6:7:1", false, false, false, Lang_English, ""},
      {"1:2:3:4;5:6:7:1", true, false, false, Lang_English, "Line 1: An entry number is written twice."},
      {"1:0>1;2:0>1;3:4>1", false, false, true, Lang_English, ""},
      {"1:2>1;3:4>1\r\n1:3>2;3:2>2", false, false, true, Lang_English,
       "Line 2: An entry number is written twice."},
      {"１：２>１；１：３>２", false, false, false, Lang_English, "Line 1: An entry number is written twice."},
      // A malformed item reads as a table without entries and without a group.
      {"1:2>1;x;3:4>1", false, false, true, Lang_English, "Line 1: Invalid board group number."},
      {"1:2>1;x;3:4>1", false, false, false, Lang_English, ""},
      {"1:2>1;3:4>x", false, false, true, Lang_English, "Line 1: Invalid board group number."},
      // Full-width forms are read as ASCII before the length test: 1;2 is too short.
      {"１；２", false, false, false, Lang_English, "Line 1: This is not a movement line."},
      {"1;2:3", false, false, false, Lang_English, ""},
      // The third language takes the third part of the literal, the whole message.
      {"1:2;3:4\r\nx", false, false, false, Lang_Other, "<其它>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MovementText_Validate(c.text, c.individual, c.skip_duplicate, c.require_group,
                                    c.language),
              c.message)
        << c.text;
  // The messages come from the one place that holds the literals.
  EXPECT_EQ(MovementText_Validate("x", false, false, false, Lang_English),
            "Line 1: " + Text_SelectLanguage(kMovementText_NotMovementLine, Lang_English));
}

TEST(MovementText, RoundToVSList) {
  // The heading is no round, so round 1 is the second line. Group 5 lies past the four board
  // groups and gives the text 1024; group 0 in round 2 gives the first group.
  const std::string text = "//heading\r\n1:-1>1;2:-2>2;3:-3>5\r\n1:-3>0;2:-1>3;3:-2>1";
  const std::string groups = "1~4;5~8;9~12;13~16";
  EXPECT_EQ(MovementText_RoundToVSList(text, 1, groups),
            (VSList{{1, -1, 0, 0, "1~4"}, {2, -2, 0, 0, "5~8"}, {3, -3, 0, 0, "1024"}}));
  EXPECT_EQ(MovementText_RoundToVSList(text, 2, groups),
            (VSList{{1, -3, 0, 0, "1~4"}, {2, -1, 0, 0, "9~12"}, {3, -2, 0, 0, "1~4"}}));
  // A round past the last line, or round 0, gives an empty list and no error.
  EXPECT_TRUE(MovementText_RoundToVSList(text, 3, groups).empty());
  EXPECT_TRUE(MovementText_RoundToVSList(text, 0, groups).empty());
  EXPECT_EQ(MovementText_RoundToVSList("1:2>1;3:4>1", 1, ""),
            (VSList{{1, 2, 0, 0, "1024"}, {3, 4, 0, 0, "1024"}}));
}

TEST(MovementText, IndividualEntryBecomesSidesAndLineUpText) {
  // The middle two numbers change places on the way into a record: 8:1:6:2 becomes home 8, away 6,
  // third 1, fourth 2. VSList_ToText writes the record's order, so its output is not the movement
  // entry again.
  const VSList list = MovementLine_ToVSList("8:1:6:2>1;3:4:5:7>2", "1~3;4~6");
  EXPECT_EQ(list, (VSList{{8, 6, 1, 2, "1~3"}, {3, 5, 4, 7, "4~6"}}));
  EXPECT_EQ(VSList_ToText(list), "8:6:1:2>1~3\n3:5:4:7>4~6");
}

TEST(MovementText, EntryNumbersAndGroups) {
  const std::string text = "//1:99;2:98\r\n3:1:0:2>2;4:3>1\r\n2:5>2;1:4>3\r\n";
  // Collected in order of first appearance: 3, 1 and 2 from the first table with its 0 skipped,
  // then 4, then 5. The 99 and 98 of the comment line are left out.
  EXPECT_EQ(MovementText_EntryNumbers(text), (std::vector<int>{3, 1, 2, 4, 5}));
  EXPECT_EQ(MovementText_BoardGroups(text), (std::vector<int>{2, 1, 3}));
  // The sign counts: 1 and -1 are two different entries.
  EXPECT_EQ(MovementText_EntryNumbers("1:-1;2:-2\r\n1:-2;2:-1"), (std::vector<int>{1, -1, 2, -2}));
  EXPECT_TRUE(MovementText_EntryNumbers("").empty());
  EXPECT_TRUE(MovementText_BoardGroups("1:2;3:4").empty());
}

TEST(MovementText, PairMeetsOnGroup) {
  const std::string text = "1:2>1;3:4>2\r\n//2:3>3;0:0\r\n4:1>3;2:3>3";
  // The two numbers match in either order: 2 and 1 are found in 1:2>1.
  EXPECT_TRUE(MovementText_PairMeetsOnGroup(text, 2, 1, 1));
  EXPECT_TRUE(MovementText_PairMeetsOnGroup(text, 1, 4, 3));
  EXPECT_FALSE(MovementText_PairMeetsOnGroup(text, 1, 2, 2));
  // Both 1 and 3 play group 3 in the last line, but at different tables, so they do not meet.
  EXPECT_FALSE(MovementText_PairMeetsOnGroup(text, 1, 3, 3));
}

TEST(MovementText, HasIncompleteTable) {
  EXPECT_FALSE(MovementText_HasIncompleteTable("", 1));
  EXPECT_FALSE(MovementText_HasIncompleteTable("1:2;3:4\r\n1:3;2:4", 1));
  EXPECT_TRUE(MovementText_HasIncompleteTable("1:2;3:4\r\n1:3;2:0", 1));
  // Type 1 looks at the first two seats only, so the 0 in third place passes; under 71 the same
  // text is incomplete.
  EXPECT_FALSE(MovementText_HasIncompleteTable("1:2:0:4;5:6:7:8", 1));
  EXPECT_TRUE(MovementText_HasIncompleteTable("1:2:0:4;5:6:7:8", 71));
  EXPECT_FALSE(MovementText_HasIncompleteTable("1:2:3:4;5:6:7:8", 73));
}

TEST(LineUpListText, RoundTrip) {
  const VSList list{{1, 2, 0, 0, "1~4"}, {3, 0, 0, 0, ""}, {-1, 5, 0, 0, "1,5,9"}};
  const std::string text = VSList_ToText(list);
  EXPECT_EQ(text, "1:2>1~4\n3:0\n-1:5>1,5,9");
  // The old record has to go: reading replaces the list and does not append to it.
  VSList back{{9, 9, 9, 9, "x"}};
  VSList_FromText(back, text);
  EXPECT_EQ(back, list);
  EXPECT_EQ(VSList_ToText({}), "");
}

TEST(LineUpListText, FromText) {
  VSList list;
  // The first CR ends a line and the following CR LF ends an empty one, which becomes a record of
  // zeros. The empty line at the end gives no record.
  VSList_FromText(list, "1 : 2 > 1~4\r\r\n8:6:1:2>5~8\n\n");
  EXPECT_EQ(list, (VSList{{1, 2, 0, 0, "1~4"}, {0, 0, 0, 0, ""}, {8, 6, 1, 2, "5~8"}}));
  VSList_FromText(list, "");
  EXPECT_TRUE(list.empty());
}

}  // namespace

// A movement text the director types reads entry by entry with the typed readers and is kept
// as typed; an entry that does not read is refused naming its line as typed ("1x:2" used to
// validate and read as 1:2). Headings, comments and empty lines stand.
TEST(MovementText, TypedTextReadsEntryByEntryOrNamesTheLine) {
  // A refused line is handed back without its outer blanks but with its full-width characters, so
  // it can be found in the typed text. Three numbers are refused, being neither two seats nor
  // four, and so is a negative group. A semicolon after the last entry is accepted.
  const struct {
    const char* typed;
    const char* bad_line;  // nullptr: read, as typed
  } cases[] = {
      {"1:-1>1;2:-2>2;3:-3>3\r\n1:-3>2;2:-1>3;3:-2>1", nullptr},
      {"//第1轮\r\n１：２＞１；３：４＞２\r\n\r\n8:1:6:2>1;3:4:5:7>2;", nullptr},
      {"Round 1\r\n1 : 2 > 1 ; 3 : 4 > 2", nullptr},
      {"", nullptr},
      {"1x:2>1;3:4>2", "1x:2>1;3:4>2"},
      {"1:2>1;3:4>2\r\n １：ｘ＞１；3:4>2 ", "１：ｘ＞１；3:4>2"},
      {"1:2>x;3:4>2", "1:2>x;3:4>2"},
      {"1:2:3>1", "1:2:3>1"},
      {"1:2>-1", "1:2>-1"},
      {"1=2;3=4", "1=2;3=4"},
      // A blank inside a number: not pair 10.
      {"1 0:2>1;3:4>2", "1 0:2>1;3:4>2"},
      {"Round 1 2\r\n1:2>1 0;3:4>2", "1:2>1 0;3:4>2"},
  };
  for (const auto& c : cases) {
    // Starting from a filled string shows that a successful read clears it.
    std::string bad_line = "stale";
    const TypedAnswer<std::string> read = MovementText_TypedRead(c.typed, bad_line);
    EXPECT_EQ(read.HasValue(), c.bad_line == nullptr) << c.typed;
    if (read.HasValue()) {
      // The value must be the text exactly as typed, with headings, blanks and line ends, and not
      // its normal form.
      EXPECT_EQ(read, c.typed);
    }
    EXPECT_EQ(bad_line, c.bad_line ? c.bad_line : "") << c.typed;
  }
}
