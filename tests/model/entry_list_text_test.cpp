#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "entry_fixture.h"

namespace {

std::vector<SignupOne_kk*> All(SignupList_kk& list) {
  std::vector<SignupOne_kk*> v;
  list.Entries_toVector(v, true);
  return v;
}

std::string Export(int mode, const std::vector<SignupOne_kk*>& entries, bool blank_lines = false,
                   const std::vector<int>& include = {}, double percent = 100) {
  std::string numbers;
  return SignupList_kk::ExportText(mode, include, entries, blank_lines, percent, numbers);
}

TEST(EntryListImport, ReadsGroupsFieldsAndColonForm) {
  EntryMatch m(51);
  const MatchLock& held = m.held;
  auto problems = m.list().ImportText(held, 
      "No,Name;Members\r\n12,Blue ,Lee,Cox,1234;Ann(C),Bob;3.5;-2\r\n13,Red:Cy, Dee\r\n\r\n", false, "9");
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(m.list().Entries().size(), 2u);
  SignupOne_kk* blue = m.list().FindEntry(12);
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(blue->Get_Name(), "Blue");
  EXPECT_EQ(blue->Get_Leader(), "Lee");
  EXPECT_EQ(blue->Get_Coach(), "Cox");
  EXPECT_EQ(blue->Get_PhoneDigits(), "1234");
  EXPECT_EQ(blue->Members(), (std::vector<std::string>{"Ann(C)", "Bob"}));
  EXPECT_EQ(blue->Get_CarryOver(), 350);  // the batch counts only when appending
  EXPECT_EQ(blue->Get_Penalty(), 200);
  SignupOne_kk* red = m.list().FindEntry(13);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->Members(), (std::vector<std::string>{"Cy", "Dee"}));
  EXPECT_EQ(red->Get_CarryOver(), 0);
}

TEST(EntryListImport, FullWidthTextAndLoneLineEnds) {
  EntryMatch m(51);
  const MatchLock& held = m.held;
  auto problems = m.list().ImportText(held, "１２，Blue；Ann\r3,Red;Bob\n4,Gold", false, "");
  EXPECT_TRUE(problems.empty());
  ASSERT_NE(m.list().FindEntry(12), nullptr);
  EXPECT_EQ(m.list().FindEntry(12)->Get_Name(), "Blue");
  EXPECT_NE(m.list().FindEntry(3), nullptr);
  EXPECT_NE(m.list().FindEntry(4), nullptr);
}

// Full-width separators and numbers of a Chinese input method read as ASCII ones; the names,
// leader, coach, phone and members keep the forms they were written in.
TEST(EntryListImport, NamesKeepTheirFullWidthForms) {
  EntryMatch m(51);
  const auto problems = m.list().ImportText(
      m.held, "１２，张三（北京），李四（Ａ），王五，１２３４；赵六（Ｃ），钱七　八；１２。５；－３\r\n５：Ａｌｐｈａ", false, "");
  EXPECT_TRUE(problems.empty());
  SignupOne_kk* twelve = m.list().FindEntry(12);
  ASSERT_NE(twelve, nullptr);
  EXPECT_EQ(twelve->Get_Name(), "张三（北京）");
  EXPECT_EQ(twelve->Get_Leader(), "李四（Ａ）");
  EXPECT_EQ(twelve->Get_Coach(), "王五");
  EXPECT_EQ(twelve->Get_PhoneDigits(), "１２３４");
  EXPECT_EQ(twelve->Members(), (std::vector<std::string>{"赵六（Ｃ）", "钱七　八"}));
  EXPECT_EQ(twelve->Get_CarryOver(), 1250);
  EXPECT_EQ(twelve->Get_Penalty(), 300);
  const SignupOne_kk* five = m.list().FindEntry(5);
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->Get_Name(), "");
  EXPECT_EQ(five->Members(), std::vector<std::string>{"Ａｌｐｈａ"});
  // Written back as stored.
  EXPECT_EQ(Export(0, {twelve}), "12,张三（北京）,李四（Ａ）,王五,１２３４;赵六（Ｃ）,钱七　八;12.5;-3");
}

TEST(EntryListImport, ReplaceClearsAndAppendAddsCarryOverOnly) {
  EntryMatch m(51);
  m.list().AddEntry(m.held, 99);
  const MatchLock& held = m.held;
  m.list().ImportText(held, "1,Blue;Ann;2\r\n2,Red", false, "");
  EXPECT_EQ(m.list().FindEntry(99), nullptr);

  // What the line gives entry 1 beyond its carry-over is not taken, and said so.
  auto problems = m.list().ImportText(held, "1,Other;Zed;1.25;7\r\n3,Gold;Cy;1", true, "0.5");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].line, 1);
  EXPECT_EQ(problems[0].fault, ImportFault_AppendOnlyCarry);
  EXPECT_EQ(problems[0].entry, 1);
  SignupOne_kk* blue = m.list().FindEntry(1);
  EXPECT_EQ(blue->Get_Name(), "Blue");
  EXPECT_EQ(blue->Members(), (std::vector<std::string>{"Ann"}));
  EXPECT_EQ(blue->Get_CarryOver(), 200 + 125 + 50);
  EXPECT_EQ(blue->Get_Penalty(), 0);
  EXPECT_EQ(m.list().FindEntry(2)->Get_CarryOver(), 0);
  EXPECT_EQ(m.list().FindEntry(3)->Get_CarryOver(), 150);
}

// Adding on import sums carry-overs: a sum a score cannot hold (21,474,836.47 and beyond) is
// refused with its line and changes nothing; it was stored capped at 21,474,836.47.
TEST(EntryListImport, AppendRefusesACarryOverOutOfRange) {
  EntryMatch m(51);
  m.list().ImportText(m.held, "1,Blue;Ann;21474836\r\n2,Red;Bo;5", false, "");
  const auto problems = m.list().ImportText(m.held, "1,Blue;;1\r\n2,Red;;-1\r\n3,Gold;;21474836", true, "0.5");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].line, 1);
  EXPECT_EQ(problems[0].fault, ImportFault_CarryOutOfRange);
  EXPECT_EQ(problems[1].line, 3);
  EXPECT_EQ(problems[1].fault, ImportFault_CarryOutOfRange);
  EXPECT_EQ(m.list().FindEntry(1)->Get_CarryOver(), 2147483600);
  EXPECT_EQ(m.list().FindEntry(2)->Get_CarryOver(), 500 - 100 + 50);
  EXPECT_EQ(m.list().FindEntry(3), nullptr);
  EXPECT_EQ(SignupImport_ProblemText(problems, Lang_English),
            "Line 1 (The carry-over would go out of range; not imported): 1,Blue;;1\r\n"
            "Line 3 (The carry-over would go out of range; not imported): 3,Gold;;21474836");
}

TEST(EntryListImport, UnreadableLinesAndIgnoredPartsAreReportedWithTheirLine) {
  EntryMatch m(51);
  const std::string text =
      "Heading;line\r\n"               // 1 skipped silently
      "1,Blue;Ann\r\n"                 // 2 taken
      "\r\n"                           // 3 empty
      "2x,Red;Bob\r\n"                 // 4 bad number
      "3,Gold;Cy;abc\r\n"              // 5 taken, the carry-over not a number counts as 0
      "4,Grey;Di;1;2.5kg\r\n"          // 6 taken, the penalty's leading number counts
      "5,Pink;Ed;1;2;extra;more\r\n"   // 7 taken without the groups after the fourth
      "6,a,b,c,d,e,f\r\n"              // 8 taken without the fields after the fifth
      "1,Again\r\n"                    // 9 number taken
      "99999999999,Huge\r\n"           // 10 number does not fit
      "7,Bad\xff;x\r\n"                // 11 not UTF-8
      "8,Fine;;;;\r\n";                // 12 taken: empty trailing groups
  const MatchLock& held = m.held;
  auto problems = m.list().ImportText(held, text, false, "");
  struct Want {
    int line;
    int fault;
    std::string detail;
  };
  const std::vector<Want> want = {{4, ImportFault_BadNumber, ""},          {5, ImportFault_BadCarryOver, "0"},
                                  {6, ImportFault_BadPenalty, "2.5"},      {7, ImportFault_TooManyGroups, "extra;more"},
                                  {8, ImportFault_TooManyFields, "e,f"},   {9, ImportFault_NumberTaken, ""},
                                  {10, ImportFault_BadNumber, ""},         {11, ImportFault_BadText, ""}};
  ASSERT_EQ(problems.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(problems[i].line, want[i].line) << i;
    EXPECT_EQ(problems[i].fault, want[i].fault) << i;
    EXPECT_EQ(problems[i].detail, want[i].detail) << i;
  }
  EXPECT_EQ(problems[0].text, "2x,Red;Bob");
  // Nothing of a refused line reached the list; the lines with ignored parts did.
  EXPECT_EQ(m.list().Entries().size(), 6u);
  EXPECT_EQ(m.list().FindEntry(1)->Get_Name(), "Blue");
  EXPECT_NE(m.list().FindEntry(8), nullptr);
  for (int n : {2, 7}) EXPECT_EQ(m.list().FindEntry(n), nullptr) << n;
  const SignupOne_kk* gold = m.list().FindEntry(3);
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->Get_CarryOver(), 0);
  const SignupOne_kk* grey = m.list().FindEntry(4);
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey->Get_CarryOver(), 100);
  EXPECT_EQ(grey->Get_Penalty(), 250);
  const SignupOne_kk* pink = m.list().FindEntry(5);
  ASSERT_NE(pink, nullptr);
  EXPECT_EQ(pink->Get_Penalty(), 200);
  const SignupOne_kk* six = m.list().FindEntry(6);
  ASSERT_NE(six, nullptr);
  EXPECT_EQ(six->Get_Name(), "a");
  EXPECT_EQ(six->Get_PhoneDigits(), "d");
  EXPECT_EQ(SignupImport_ProblemText({problems[3], problems[4]}, Lang_English),
            "Line 7 (Imported; the parts after the fourth were ignored: extra;more): 5,Pink;Ed;1;2;extra;more\r\n"
            "Line 8 (Imported; the fields after the fifth were ignored: e,f): 6,a,b,c,d,e,f");
  EXPECT_EQ(SignupImport_ProblemText({problems[1]}, Lang_Chinese), "第5行(已导入, 带分不是数字, 按0计): 3,Gold;Cy;abc");

  auto expected = [](int language, const SignupImportProblem& p) {
    std::string line = Text_SelectLanguage(kText_ImportProblemLine, language);
    line = Text_ReplaceAll(line, "%1", std::to_string(p.line));
    line = Text_ReplaceAll(line, "%2",
                           Text_ReplaceAll(Text_SelectLanguage(SignupImport_FaultLiteral(p.fault), language), "%4",
                                           p.detail));
    return Text_ReplaceAll(line, "%3", p.text);
  };
  EXPECT_EQ(SignupImport_ProblemText({problems[0], problems[1]}, Lang_English),
            expected(Lang_English, problems[0]) + "\r\n" + expected(Lang_English, problems[1]));
  EXPECT_EQ(SignupImport_ProblemText({problems[0]}, Lang_Chinese), expected(Lang_Chinese, problems[0]));
  EXPECT_NE(expected(Lang_English, problems[0]).find("Line 4 ("), std::string::npos);
  for (int fault = ImportFault_BadText; fault <= ImportFault_NumberTaken; ++fault)
    EXPECT_STRNE(SignupImport_FaultLiteral(fault), "") << fault;
  EXPECT_EQ(SignupImport_ProblemText({}, Lang_English), "");
}

TEST(EntryListImport, AppendDoesNotReportAnExistingNumber) {
  EntryMatch m(51);
  const MatchLock& held = m.held;
  m.list().ImportText(held, "1,Blue", false, "");
  EXPECT_TRUE(m.list().ImportText(held, "1,Blue;;1", true, "").empty());
  EXPECT_EQ(m.list().FindEntry(1)->Get_CarryOver(), 100);
}

TEST(EntryListExport, ModeZeroLeavesOutEmptyTrailingFieldsAndGroups) {
  EntryMatch m(51);
  const MatchLock& held = m.held;
  m.list().ImportText(held, "3,Red;Cy\r\n12,Blue,,Cox;Ann(C),Bob;3.5;2", false, "");
  std::string numbers;
  const std::string text = SignupList_kk::ExportText(0, {}, All(m.list()), false, 100, numbers);
  EXPECT_EQ(text, "3,Red;Cy\r\n12,Blue,,Cox;Ann(C),Bob;3.5;-2");
  EXPECT_EQ(numbers, "3,12");

  // What was exported reads back to the same list.
  EntryMatch back(51);
  EXPECT_TRUE(back.list().ImportText(back.held, text, false, "").empty());
  EXPECT_EQ(Export(0, All(back.list())), text);
}

TEST(EntryListExport, IncludeListAndBlankLineEveryTen) {
  EntryMatch m(51);
  for (int n = 1; n <= 23; ++n) m.list().AddEntry(m.held, n);
  std::string numbers;
  std::string text = SignupList_kk::ExportText(0, {}, All(m.list()), true, 100, numbers);
  std::vector<std::string> lines;
  std::string rest = text;
  while (!rest.empty()) {
    const auto at = rest.find("\r\n");
    lines.push_back(rest.substr(0, at));
    rest = at == std::string::npos ? "" : rest.substr(at + 2);
  }
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[9], "10");
  EXPECT_EQ(lines[10], "");
  EXPECT_EQ(lines[11], "11");
  EXPECT_EQ(lines[21], "");
  EXPECT_EQ(lines[22], "21");

  text = SignupList_kk::ExportText(0, {5, 2, 40}, All(m.list()), true, 100, numbers);
  EXPECT_EQ(text, "2\r\n5");
  EXPECT_EQ(numbers, "2,5");
}

TEST(EntryListExport, ModesOneAndTwo) {
  EntryMatch m(15);
  SignupOne_kk* e = m.list().AddEntry(m.held, 4);
  const MatchLock& held = m.held;
  e->Set_Name(held, "N");
  e->Set_Members(held, {"Ann", "Bob"});
  e->Set_CarryOver(held, 300);
  e->Set_Penalty(held, 100);
  e->Set_Total(held, 1001);
  e->Set_Rank(held, 2);
  std::vector<SignupOne_kk*> v{e};
  EXPECT_EQ(Export(0, v), "4,N;Ann,Bob;3;-1");
  EXPECT_EQ(Export(1, v), "4,N;Ann,Bob;12.01");
  EXPECT_EQ(Export(1, v, false, {}, 50), "4,N;Ann,Bob;6.01");  // 6.005 rounds half away from zero
  EXPECT_EQ(Export(2, v), "2,N;Ann,Bob;12.01");  // the rank stands for the number
  std::string numbers;
  SignupList_kk::ExportText(2, {}, v, false, 100, numbers);
  EXPECT_EQ(numbers, "4");
  e->Set_Total(held, -300);
  EXPECT_EQ(Export(1, v), "4,N;Ann,Bob;-1");
  e->Set_Total(held, -200);
  EXPECT_EQ(Export(1, v), "4,N;Ann,Bob");
}

}  // namespace

namespace {

// What a spreadsheet writes for one row: each cell as it stands, or in double quotes with each
// quote doubled when it holds the separator, a quote or a line break.
std::string SpreadsheetRow(const std::vector<std::string>& cells, const std::string& separator) {
  std::string row;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) row += separator;
    const std::string& cell = cells[i];
    const bool quote = cell.find(separator) != std::string::npos || cell.find('"') != std::string::npos ||
                       cell.find('\n') != std::string::npos;
    row += quote ? "\"" + Text_ReplaceAll(cell, "\"", "\"\"") + "\"" : cell;
  }
  return row + "\r\n";
}

}  // namespace

// What the export writes reads back the same, whatever the names hold: the separators of the
// line (ASCII and full-width), quotes, tabs; a name holding one is quoted as a spreadsheet
// quotes it, and every other line stays as it was written before.
TEST(EntryListRoundTrip, EveryNameReadsBackWhole) {
  const std::vector<WantEntry> entries = {
      {1, "Smith, Jones & Co", "Lee; Wong", "Cox: senior", "12,4", {"Ann:B", "Bob: C"}, 1250, 300},
      {2, "\"Ace\" Club", "Tom \"Ace\" Li", "Tom \"\"Ace\"\" Li", "", {"\"Quoted\"", "Odd \" one"}, 0, 0},
      {3, "北京，上海；天津：队", "李四（Ａ）", "", "１２３４", {"赵六；钱七", "孙八"}, -50, 0},
      {-4, "Plain", "", "", "", {"Ann", "Bob"}, 0, 25},
      {5, "", "Leader only", "", "", {}, 0, 0},
  };
  EntryMatch m(51);
  for (const WantEntry& w : entries) {
    SignupOne_kk* e = m.list().AddEntry(m.held, w.number);
    e->Set_Name(m.held, w.name);
    e->Set_Leader(m.held, w.leader);
    e->Set_Coach(m.held, w.coach);
    e->Set_PhoneDigits(m.held, w.phone);
    e->Set_Members(m.held, w.members);
    e->Set_CarryOver(m.held, w.carry);
    e->Set_Penalty(m.held, w.penalty);
  }
  const std::string text = Export(0, All(m.list()), true);
  // A plain line is written as before, so what reads these files today still reads it.
  EXPECT_TRUE(text.starts_with("-4,Plain;Ann,Bob;;-0.25\r\n")) << text;
  EXPECT_NE(text.find("\"Smith, Jones & Co\""), std::string::npos) << text;

  EntryMatch back(51);
  const auto problems = back.list().ImportText(back.held, text, false, "");
  EXPECT_TRUE(problems.empty()) << SignupImport_ProblemText(problems, Lang_English);
  ExpectEntries(back.list(), entries);
  // And again: the text written the second time is the same.
  EXPECT_EQ(Export(0, All(back.list()), true), text);
}

// Files as spreadsheets write them, read as the spreadsheet meant them: CSV with its quoting
// (a mark before it, as "CSV UTF-8" writes), tab-separated text (the pair list's "Sue" and
// "Tom" stay two names), rows padded with empty cells, a cell with a line break.
TEST(EntryListImport, SpreadsheetFilesReadAsTheSpreadsheetMeantThem) {
  // The sheet: number, name, leader, a ";" column before the members, members.
  const std::vector<std::vector<std::string>> sheet = {
      {"No", "Team", "Leader", ";", "Members", ""},
      {"1", "Bears & \"Co\"", "Smith, Jones", ";", "Tom \"Ace\" Li", "Ann"},
      {"2", "Red", "", ";", "Bob", ""},
      {"", "", "", "", "", ""},
      {"3", "Lions", "", ";", "Cy\nDee", ""},
  };
  const std::vector<WantEntry> want = {
      {1, "Bears & \"Co\"", "Smith, Jones", "", "", {"Tom \"Ace\" Li", "Ann"}, 0, 0},
      {2, "Red", "", "", "", {"Bob"}, 0, 0},
      {3, "Lions", "", "", "", {"Cy", "Dee"}, 0, 0},
  };
  for (const std::string separator : {",", "\t"}) {
    SCOPED_TRACE(separator == "," ? "csv" : "tsv");
    std::string file = "\xEF\xBB\xBF";
    for (const auto& row : sheet) file += SpreadsheetRow(row, separator);
    EntryMatch m(51);
    const auto problems = m.list().ImportText(m.held, file, false, "");
    EXPECT_TRUE(problems.empty()) << SignupImport_ProblemText(problems, Lang_English);
    ExpectEntries(m.list(), want);
  }
  // The pair list of the issue: number, ";", the two players, tab-separated.
  EntryMatch pairs(15);
  const auto problems =
      pairs.list().ImportText(pairs.held, SpreadsheetRow({"1", ";", "Sue", "Tom"}, "\t") +
                                              SpreadsheetRow({"2", "Kings", ";", "Ann", "Bob", "", ""}, "\t"),
                              false, "");
  EXPECT_TRUE(problems.empty());
  ExpectEntries(pairs.list(), {{1, "", "", "", "", {"Sue", "Tom"}, 0, 0}, {2, "Kings", "", "", "", {"Ann", "Bob"}, 0, 0}});
}

// What cannot be read as written is named with its line: a quote never closed (the line is
// left out, and never swallows the entries after it), fields cut both at tabs and at commas,
// quoting left in a name, a tab taken out of a quoted name.
TEST(EntryListImport, WhatANameCannotKeepIsNamed) {
  EntryMatch m(51);
  const std::string text =
      "1,\"Tom \"\"Ace\"\" Li\r\n"  // 1: never closed
      "2,Red;Bob\r\n"                // 2: taken whole, not part of line 1
      "3,Blue\tLee,Cox\r\n"          // 3: tabs and commas
      "4,Tom \"\"Ace\"\" Li\r\n"    // 4: doubled quotes left
      "5,\"Sue\tTom\"\r\n";          // 5: a tab inside quotes
  const auto problems = m.list().ImportText(m.held, text, false, "");
  ASSERT_EQ(problems.size(), 4u) << SignupImport_ProblemText(problems, Lang_English);
  EXPECT_EQ(problems[0].line, 1);
  EXPECT_EQ(problems[0].fault, ImportFault_QuoteNotClosed);
  EXPECT_EQ(problems[0].text, "1,\"Tom \"\"Ace\"\" Li");
  EXPECT_EQ(problems[1].line, 3);
  EXPECT_EQ(problems[1].fault, ImportFault_TabsAndCommas);
  EXPECT_EQ(problems[2].line, 4);
  EXPECT_EQ(problems[2].fault, ImportFault_QuoteKept);
  EXPECT_EQ(problems[2].detail, "Tom \"\"Ace\"\" Li");
  EXPECT_EQ(problems[3].line, 5);
  EXPECT_EQ(problems[3].fault, ImportFault_TabRemoved);
  EXPECT_EQ(m.list().FindEntry(1), nullptr);
  ASSERT_NE(m.list().FindEntry(2), nullptr);
  EXPECT_EQ(m.list().FindEntry(2)->Members(), std::vector<std::string>{"Bob"});
  EXPECT_EQ(m.list().FindEntry(3)->Get_Name(), "Blue");
  EXPECT_EQ(m.list().FindEntry(3)->Get_Leader(), "Lee");
  EXPECT_EQ(m.list().FindEntry(5)->Get_Name(), "SueTom");
  for (int fault = ImportFault_QuoteNotClosed; fault <= ImportFault_TabRemoved; ++fault)
    EXPECT_STRNE(SignupImport_FaultLiteral(fault), "") << fault;
  EXPECT_EQ(SignupImport_ProblemText({problems[0]}, Lang_English),
            "Line 1 (A quote is opened and never closed, so the fields cannot be told apart; not imported): "
            "1,\"Tom \"\"Ace\"\" Li");
}
