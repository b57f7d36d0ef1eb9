/*
 * Pins what the score sheets show and ask: the cells, headers and titles of the IMP and VP grids,
 * the VP sheet's row height and menu ids, and the dialogue of its calculator. The grid tests build
 * a sheet for a language and read its template row, which holds the header, apart from its body
 * rows. The calculator tests run on two fakes: FakeDesktop feeds in the typed answers and records
 * each question, while a ScriptedPrompt collects the messages. Texts are compared exactly, so a
 * change of wording, spacing or decimals fails here.
 */
#include <gtest/gtest.h>

#include "core/text_bilingual.h"
#include "platform/program_asks.h"
#include "platform/prompt.h"
#include "sheets/wbf_tables.h"

namespace {

using Row = GridInfo_kk::Grid_RowInfo_kk;

// Answers the sheet's questions from a script and records them.
class FakeDesktop : public Sheet_DesktopServices {
 public:
  // Answers are used by position, the first for the first question. A nullopt stands for Cancel.
  std::vector<std::optional<std::string>> answers;
  std::vector<std::pair<std::string, std::string>> asked;  // caption, default
  std::optional<std::string> AskSheetText(const std::string& caption, const std::string&,
                                          const std::string& initial) override {
    // Recorded before the answer is looked up, so the size already counts this question and size -
    // 1 is its index. A question past the end of the script is answered as Cancel, which ends a
    // dialogue that asks again after a refusal.
    asked.emplace_back(caption, initial);
    if (asked.size() > answers.size()) return std::nullopt;
    return answers[asked.size() - 1];
  }
  ScreenPublish_Services* SheetPublishServices() override { return nullptr; }
  // The calculator is handed only the desktop, so this is how its messages reach the
  // ScriptedPrompt a test has set up.
  Prompt& SheetPrompt() override { return Prompt_Current(); }
};

// Counts cell by cell, since the last row of a VP sheet may be short: 20 boards give 69 margins in
// 5 pairs, so 13 full rows and one of 4 pairs.
int CellCount(const std::vector<Row>& rows) {
  int n = 0;
  for (const Row& row : rows) n += static_cast<int>(row.Cells().size());
  return n;
}

TEST(IMPSheet, ThreePairsOverEightRows) {
  const SheetGridContent sheet = WndGrid_WBF_IMP_Sheet_BuildRows(Lang_English);
  const auto& header = sheet.grid.TemplateRow().Cells();
  ASSERT_EQ(header.size(), 6u);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(header[2 * c].Get_Text(), "IMP");
    // The three pairs share the width as 3 * (9 + 24.33) = 99.99, in effect the whole of 100.
    EXPECT_FLOAT_EQ(header[2 * c].Get_WidthWeight(), 9.0f);
    EXPECT_EQ(header[2 * c].Get_BorderFlags(), 8);
    EXPECT_EQ(header[2 * c + 1].Get_Text(), "Base point");
    EXPECT_FLOAT_EQ(header[2 * c + 1].Get_WidthWeight(), 24.33f);
    EXPECT_EQ(header[2 * c + 1].Get_BorderFlags(), 0x408);
  }
  const auto& rows = sheet.grid.Rows();
  ASSERT_EQ(rows.size(), 8u);
  // The IMPs run down each pair of columns before going on to the next: row r holds r + 1, r + 9
  // and r + 17, so the first row reads 1, 9, 17 and the last 8, 16, 24.
  EXPECT_EQ(rows[0].Cells()[0].Get_Text(), "1");
  EXPECT_EQ(rows[0].Cells()[1].Get_Text(), "20 - 40");
  EXPECT_EQ(rows[0].Cells()[2].Get_Text(), "9");
  EXPECT_EQ(rows[0].Cells()[4].Get_Text(), "17");
  EXPECT_EQ(rows[7].Cells()[0].Get_Text(), "8");
  EXPECT_EQ(rows[7].Cells()[2].Get_Text(), "16");
  EXPECT_EQ(rows[7].Cells()[4].Get_Text(), "24");
  EXPECT_EQ(rows[7].Cells()[5].Get_Text(), "4000+");
  EXPECT_EQ(rows[7].Cells()[5].Get_BorderFlags(), 0x408);
  // Widths belong to the template row; this body cell carries no weight of its own.
  EXPECT_FLOAT_EQ(rows[7].Cells()[5].Get_WidthWeight(), 0.0f);
  EXPECT_EQ(Wide_ToUtf8(sheet.title), "IMP sheet");
  EXPECT_TRUE(sheet.subtitle.empty());

  const SheetGridContent zh = WndGrid_WBF_IMP_Sheet_BuildRows(Lang_Chinese);
  EXPECT_EQ(Wide_ToUtf8(zh.title), "IMP(国际比赛分)换算表");
  EXPECT_EQ(zh.grid.TemplateRow().Cells()[1].Get_Text(), "基本分");
}

TEST(VPSheet, PairsPerRowAndLastMargin) {
  // `pairs` is the number of IMP and VP column pairs in a row, `last` the smallest margin that
  // wins 20.00 : 0.00.
  struct Case {
    int boards;
    int pairs;
    int last;
  };
  for (const Case& c : {Case{1, 4, 15}, Case{8, 4, 43}, Case{20, 5, 68}, Case{32, 8, 85}, Case{4, 4, 30},
                        Case{9, 4, 45}, Case{16, 4, 60}}) {
    const SheetGridContent sheet = WndGrid_WBF_VP_Sheet_BuildRows(c.boards, Lang_English);
    EXPECT_EQ(sheet.grid.TemplateRow().Cells().size(), static_cast<size_t>(2 * c.pairs)) << c.boards;
    const auto& rows = sheet.grid.Rows();
    // Margins start at 0, so there are last + 1 of them with two cells each.
    EXPECT_EQ(CellCount(rows), 2 * (c.last + 1)) << c.boards;
    // The rows are (last + 1) / pairs rounded up: for 9 boards 46 margins in 4 pairs take (45 + 4)
    // / 4 = 12 rows, the last holding 2 pairs.
    EXPECT_EQ(rows.size(), static_cast<size_t>((c.last + c.pairs) / c.pairs)) << c.boards;
    const auto& last_row = rows.back().Cells();
    // The blitz margin and all beyond it give 20.00 : 0.00, an open band written as the IMP sheet's.
    EXPECT_EQ(last_row[last_row.size() - 2].Get_Text(), std::to_string(c.last) + "+") << c.boards;
    // With 16 boards 61 margins leave a single pair in the last row, and size() - 4 on its 2 cells
    // would wrap round to a huge index.
    if (last_row.size() >= 4) {
      EXPECT_EQ(last_row[last_row.size() - 4].Get_Text(), std::to_string(c.last - 1)) << c.boards;
      // One IMP less must still fall short of 20.00, which proves that the open band starts at the
      // right margin and not later.
      EXPECT_NE(last_row[last_row.size() - 3].Get_Text(), "20.00 : 0.00") << c.boards;
    }
    EXPECT_EQ(last_row.back().Get_Text(), "20.00 : 0.00") << c.boards;
  }
}

TEST(VPSheet, EightBoards) {
  const SheetGridContent sheet = WndGrid_WBF_VP_Sheet_BuildRows(8, Lang_English);
  const auto& rows = sheet.grid.Rows();
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(CellCount(rows), 88);  // 44 margins, an IMP and a VP cell each
  EXPECT_EQ(rows[0].Cells()[0].Get_Text(), "0");
  EXPECT_EQ(rows[0].Cells()[1].Get_Text(), "10.00 : 10.00");
  EXPECT_EQ(rows[0].Cells()[1].Get_BorderFlags(), 0x408);
  EXPECT_EQ(rows[0].Cells()[0].Get_BorderFlags(), CellBorder_Default);
  // Margins run along the rows here, unlike the IMP sheet: row 10, fourth pair is 10 * 4 + 3 = 43,
  // the last margin for 8 boards.
  EXPECT_EQ(rows[10].Cells()[7].Get_Text(), "20.00 : 0.00");
  EXPECT_EQ(Wide_ToUtf8(sheet.title), "WBF VP sheet (8 boards)");
  // The Chinese sheet had the English title.
  EXPECT_EQ(Wide_ToUtf8(WndGrid_WBF_VP_Sheet_BuildRows(8, Lang_Chinese).title), "WBF VP换算表 (8副)");
  const auto& header = sheet.grid.TemplateRow().Cells();
  // Four pairs get 25 each of 100, and the IMP column takes 27 percent of that: 6.75, leaving
  // 18.25 for the VP column.
  EXPECT_FLOAT_EQ(header[0].Get_WidthWeight(), 25.0f * 27 / 100);
  EXPECT_FLOAT_EQ(header[0].Get_WidthWeight() + header[1].Get_WidthWeight(), 25.0f);
  EXPECT_EQ(header[1].Get_Text(), "VP");
}

TEST(VPSheet, RowHeightFitsThePageUpTo2000) {
  // The expected heights fit a page shared by two rows more than the sheet has: 15600 / 13 = 1200.
  // A spare unit is dropped, and 40000 / 13 = 3076 is cut to 2000.
  EXPECT_EQ(WBF_VPSheet_RowHeight(15600, 11), 1200);
  EXPECT_EQ(WBF_VPSheet_RowHeight(40000, 11), 2000);
  EXPECT_EQ(WBF_VPSheet_RowHeight(15601, 11), 1200);
}

TEST(VPSheet, OwnMenu) {
  PopupMenu_Model menu;
  WndGrid_WBF_VP_Sheet_AppendMenu(menu, Lang_English);
  // One calculator row, a separator and 20 board counts.
  ASSERT_EQ(menu.Rows().size(), 22u);
  EXPECT_EQ(menu.Rows()[0], (PopupMenu_Row{2002, "Calculate VP", true, false, false}));
  EXPECT_TRUE(menu.Rows()[1].separator);
  EXPECT_EQ(menu.Rows()[2], (PopupMenu_Row{2007, "1 board", true, false, false}));
  EXPECT_EQ(menu.Rows()[21], (PopupMenu_Row{2026, "20 boards", true, false, false}));
  PopupMenu_Model zh;
  WndGrid_WBF_VP_Sheet_AppendMenu(zh, Lang_Chinese);
  EXPECT_EQ(zh.Rows()[0].label, "计算VP");
  EXPECT_EQ(zh.Rows()[3].label, "2副");
  // A board count's id is 2006 plus the boards. Other ids, the calculator's 2002 among them, give
  // 0, so 0 means that the id is no board count.
  EXPECT_EQ(WBF_VPMenu_Boards(2007), 1);
  EXPECT_EQ(WBF_VPMenu_Boards(2026), 20);
  EXPECT_EQ(WBF_VPMenu_Boards(2027), 0);
  EXPECT_EQ(WBF_VPMenu_Boards(2002), 0);
}

TEST(VPSheet, Calculator) {
  struct Case {
    std::vector<std::optional<std::string>> answers;
    // Questions expected in all, counting those asked again after a refusal.
    int asked;
    std::string shown;  // empty: no message
  };
  const std::vector<Case> cases = {
      {{"8", "0.5"}, 2, "10.22 : 9.78"},
      {{"8", "-3"}, 2, "8.73 : 11.27"},
      {{std::nullopt}, 1, ""},
      {{"8", std::nullopt}, 2, ""},
      {{"８", "０．５"}, 2, "10.22 : 9.78"},  // as a Chinese input method types them
      // A text that is no number is refused naming what was asked, never taken as 0.
      // Each refused answer is asked again; cancelled here.
      {{"abc", std::nullopt}, 2, "Board count: \"abc\" is not a whole number from 1 to 99."},
      // A count the VP scale does not know is refused naming the range, never taken as 1 or 99.
      {{"0", std::nullopt}, 2, "Board count: \"0\" is not a whole number from 1 to 99."},
      {{"100", std::nullopt}, 2, "Board count: \"100\" is not a whole number from 1 to 99."},
      {{"8", "3x", std::nullopt}, 3, "IMP: \"3x\" is not a number from -21474836.46 to 21474836.46 with at most two decimals."},
  };
  for (const Case& c : cases) {
    // Made afresh for each case, so the counts below hold that case's questions and messages
    // alone.
    ScriptedPrompt prompt;
    FakeDesktop desktop;
    desktop.answers = c.answers;
    WndGrid_WBF_VP_Sheet_Calculator(desktop, Lang_English);
    // Must stop the test on a mismatch, as the lines below index into `asked`.
    ASSERT_EQ(desktop.asked.size(), static_cast<size_t>(c.asked));
    EXPECT_EQ(desktop.asked[0], (std::pair<std::string, std::string>{"Board count", "8"}));
    if (c.asked > 1) {
      // A refused count is asked again showing what was typed; a count read goes on to the IMPs.
      const bool count_refused = c.shown.rfind("Board count", 0) == 0;
      using Asked = std::pair<std::string, std::string>;
      // The first answer is read only when the count was refused, so it is never the nullopt of a
      // cancelled question.
      const Asked second = count_refused ? Asked{"Board count", *c.answers[0]} : Asked{"IMP", "0.5"};
      EXPECT_EQ(desktop.asked[1], second);
    }
    if (c.shown.empty()) {
      EXPECT_TRUE(prompt.asked().empty());
    } else {
      // A result and a refusal both arrive as one message; a dialogue cancelled without a refusal
      // shows none.
      ASSERT_EQ(prompt.asked().size(), 1u);
      EXPECT_EQ(prompt.asked()[0].text, c.shown);
    }
  }
  EXPECT_EQ(WBF_VPResultText(1, 3), WBF_VPResultText(0, 3));
}

// The calculator stores nothing: in Chinese as in English its refusals claim no old value kept.
TEST(VPSheet, CalculatorRefusalsInChineseKeepNoOldValue) {
  const std::pair<std::vector<std::optional<std::string>>, std::string> cases[] = {
      {{"abc", std::nullopt}, "副数: \"abc\" 不是 1 到 99 之间的整数."},
      {{"8", "3x", std::nullopt}, "IMP: \"3x\" 不是 -21474836.46 到 21474836.46 之间最多两位小数的数字."},
  };
  for (const auto& [answers, shown] : cases) {
    ScriptedPrompt prompt;
    FakeDesktop desktop;
    desktop.answers = answers;
    WndGrid_WBF_VP_Sheet_Calculator(desktop, Lang_Chinese);
    // The one message is the refusal: the Cancel that follows it adds no second one.
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, shown);
  }
}

}  // namespace
