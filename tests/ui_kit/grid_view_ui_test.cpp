/*
 * Shows a grid window under a desktop double, clicks in it, and prints it to PDF files that are
 * read back with command-line tools. Each fixture run resets the clock, row heights, printer
 * memory and print chooser, because these belong to the process and would carry over between
 * tests. Most tests fill the grid from the same template and row builders, then either print at
 * once through the data call or rebuild first and call Print themselves. Tests that need the PDF
 * tools skip themselves where the tools are missing.
 */
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMouseEvent>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "platform/prompt.h"
#include "test_root.h"
#include "tests/ui_kit/installed_asks.h"
#include "ui_kit/bridge_wnd_desktop_double.h"
#include "ui_kit/bridge_wnd_grid.h"
#include "ui_kit/model/row_height_store.h"
#include "ui_test_app.h"
#include "pdf_chooser.h"
#include "pdf_pages.h"
#include "tests/ui_kit/page_picture.h"

namespace {

using Row = GridInfo_kk::Grid_RowInfo_kk;
using Cell = GridInfo_kk::Grid_CellInfo_kk;

// Clicks and menu requests are recorded and have no other effect. Only the click ID is kept, which
// is enough to tell the rows apart, since the team cells built below carry 100 plus the row index.
class GridWnd : public BridgeWnd_Grid_base {
 public:
  std::vector<int> menus;
  std::vector<int> click_ids;
  void ShowWindowMenu(int source) override { menus.push_back(source); }
  void OnCellClick(int, int, const Info_OnClick& click) override { click_ids.push_back(click.Get_ID()); }
};

// A fixed time makes printed text predictable: the document title shows 2024-03-05 09:05:07, and
// the footer the same time without seconds.
TimeValue FixedNow() {
  TimeValue t;
  Time_FromFields(t, 2024, 3, 5, 9, 5, 7);
  return t;
}

// Gives back the standard output alone. The exit status is dropped, and a command that cannot
// start gives an empty string, which the tests use with "command -v" to find out whether a tool is
// installed.
std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// The value of one "Key:   value" line of pdfinfo.
std::string InfoField(const std::string& info, const std::string& key) {
  // The colon is part of the search, so "Page size" and "Pages" are not confused. In "Pages:   3"
  // the value search starts at index 6, skips the blanks to index 9 and ends at the newline,
  // giving "3". A missing key gives an empty string.
  const size_t at = info.find(key + ":");
  if (at == std::string::npos) return {};
  size_t begin = info.find_first_not_of(' ', at + key.size() + 1);
  const size_t end = info.find('\n', begin);
  return info.substr(begin, end - begin);
}

// Each heading holds both languages around "||", and one side is picked here. The column order and
// the weights 1, 4, 1.5, 1.5, 1.5 must match the cells that Rows adds.
Row Template(int language) {
  Row templ;
  const char* heads[] = {"名次||Rank", "队名||Team", "胜负||W/L", "IMP||IMP", "VP||VP"};
  const float weights[] = {1, 4, 1.5f, 1.5f, 1.5f};
  for (int c = 0; c < 5; ++c) {
    GridInfo_kk::AddCell(templ, GridInfo_kk::Grid_CellInfo_kk_byText(
                                    Text_SelectLanguage(heads[c], language), weights[c]));
  }
  return templ;
}

// Particular rows carry particular features, counted from 0: a corner note in row 1, a second text
// in row 2, suit signs in row 3 and shading in row 5. A test that asks for fewer rows loses the
// later ones; with 5 rows there is no shaded row.
std::vector<Row> Rows(int count, int language) {
  std::vector<Row> rows(count);
  for (int r = 0; r < count; ++r) {
    Row& row = rows[r];
    GridInfo_kk::AddCell(row, GridInfo_kk::Grid_CellInfo_kk_byText(std::to_string(r + 1), 1));
    Cell team = GridInfo_kk::Grid_CellInfo_kk_byText(
        Text_SelectLanguage("上海海星桥牌队||Shanghai Starfish", language) + " " + std::to_string(r + 1), 4);
    team.Set_Alignment(DrawText_Left);
    // The ID makes the cell answer clicks: row 2 reports 102. The other cells get no ID and stay
    // silent.
    team.Click().Set_ID(100 + r);
    if (r == 1) team.Set_CornerNote("*");
    if (r == 2) team.Set_SecondText(Text_SelectLanguage("替补:王明||Sub: Wang", language));
    GridInfo_kk::AddCell(row, team);
    GridInfo_kk::AddCell(row, GridInfo_kk::Grid_CellInfo_kk_byText(r == 3 ? "♠A♥K" : "3/1", 1.5f));
    Cell imp = GridInfo_kk::Grid_CellInfo_kk_byText(std::to_string(40 - r), 1.5f);
    // Rows 0, 3, 6 and so on are red, so both colours appear on a page.
    imp.Set_ColourKind(r % 3 == 0 ? CellColour_RedAccent : CellColour_Ink);
    GridInfo_kk::AddCell(row, imp);
    GridInfo_kk::AddCell(row, GridInfo_kk::Grid_CellInfo_kk_byText(std::to_string(60 - r) + ".25", 1.5f));
    if (r == 5) row.Set_Tag(RowTag_Shaded);
  }
  return rows;
}

class GridViewUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time_SetNowFunction(&FixedNow);
    RowHeight_ForgetForTests();
    // Starts with no printer chosen, so the first print asks and its title ends in "No-1".
    // Left-over memory from another test would change both.
    PrinterMemory_Process() = PrinterMemory{};
    // The process keeps a pointer to a member of this fixture, so TearDown puts the earlier
    // chooser back before the member is destroyed.
    previous_chooser = PrintChooser_Install(&chooser);
    GiveInstalledAsks(root);  // the test stands in for start-up
    BridgeWnd_SetScreenHeight(1080);
    root.resize(1300, 900);
    view.CreateChild(&root, 15700);
    view.setGeometry(0, 0, 1280, 880);
    root.show();
  }
  void TearDown() override {
    PrintChooser_Install(previous_chooser);
    BridgeWnd_SetScreenHeight(0);
    Time_SetNowFunction(nullptr);
  }

  // Language is set on the root as well as in the data, since the window asks the root for its own
  // texts. An ASSERT failing in this helper leaves the helper only, and the calling test goes on.
  void Grab(int language, const std::string& name) {
    root.language = language;
    view.SetGridData(Utf8_ToWide(Text_SelectLanguage("第3轮成绩||Results of round 3", language)),
                     Template(language), Rows(27, language), GridData_RebuildOnly,
                     Text_SelectLanguage("A组 2024-03-05||Group A 2024-03-05", language));
    const QImage shot = view.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const char* dir = std::getenv("BRIDGE_UI_SHOTS");
    // With no picture folder in the environment the file goes under the test root. The name is
    // appended there without a slash, so TestRoot() has to end in one.
    const std::string path = (dir != nullptr ? std::string(dir) + "/" : TestRoot()) + name;
    EXPECT_TRUE(shot.save(QString::fromStdString(path)));
  }

  // Qt's second button argument is the set still held after the event, so it is empty on a release
  // and holds the button on a press.
  void Mouse(QEvent::Type type, Qt::MouseButton button, QPoint at) {
    QMouseEvent event(type, QPointF(at), view.mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
  }

  // Finds the middle of a data cell in widget pixels. Cell rectangles are relative to the table
  // area, so that offset is added first, and zoom counts units per 100 pixels: a middle at 5000
  // with 250 units gives pixel 2000. It uses page 1 and no scroll offset, so it holds for an
  // unscrolled view showing that page.
  QPoint CellPixel(int row, int column) {
    const Gdi_Rect area = view.TableArea(1, Output_Screen);
    const Gdi_Rect r = view.Rows()[row].Cells()[column].Rect().Offset(area.left, area.top);
    return QPoint(((r.left + r.right) / 2) * 100 / view.Zoom().units_x,
                  ((r.top + r.bottom) / 2) * 100 / view.Zoom().units_y);
  }

  // Declared first so the application exists before the windows below are constructed.
  struct AppFirst {
    AppFirst() { EnsureQtApplication(); }
  } app_first;
  BridgeWnd_DesktopDouble root;
  GridWnd view;
  PdfChooser chooser;
  PrintChooser* previous_chooser = nullptr;
};

TEST_F(GridViewUiTest, GrabsInChineseAndEnglish) {
  Grab(Lang_Chinese, "grid_view_zh.png");
  Grab(Lang_English, "grid_view_en.png");
  // The 27 rows fill exactly three pages. The print tests rely on the same count for their "1/3"
  // to "3/3" page labels.
  EXPECT_EQ(view.PageCount(), 3);
  EXPECT_GT(view.ContentHeight(), 3 * view.height());
  const QImage picture = PagePicture(view, 1, 96);
  // The page is 29700 hundredths of a millimetre wide, the long side of A4, and an inch is 2540:
  // at 96 dots per inch that makes 1122 pixels, rounded down.
  EXPECT_EQ(picture.width(), 29700 * 96 / 2540);
  const char* dir = std::getenv("BRIDGE_UI_SHOTS");
  if (dir != nullptr) {
    picture.save(QString::fromStdString(std::string(dir) + "/grid_picture.png"));
    PagePicture(view, 3, 96).save(QString::fromStdString(std::string(dir) + "/grid_picture_3.png"));
  }
}

TEST_F(GridViewUiTest, ClicksAndRightButton) {
  view.SetGridData(u"T", Template(Lang_English), Rows(5, Lang_English), GridData_Show, "");
  EXPECT_TRUE(view.isVisible());
  // Cell rectangles come from the layout, so it is brought up to date before CellPixel reads them.
  view.Relayout();
  const QPoint team = CellPixel(2, 1);
  const QPoint other = CellPixel(3, 1);
  // Three gestures follow: press and release in one cell, release over another row's cell, and a
  // click on a cell with ID 0. Only the first may report, so the list holds a single 102.
  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, team);
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, team);
  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, team);
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, other);
  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, CellPixel(2, 0));  // click ID 0
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, CellPixel(2, 0));
  EXPECT_EQ(view.click_ids, std::vector<int>{102});
  // A right press comes as the platform's context-menu event, and only once.
  Mouse(QEvent::MouseButtonPress, Qt::RightButton, team);
  EXPECT_TRUE(view.menus.empty());
  // The view must answer this event and ignore the press before it, otherwise one right click
  // would ask for the menu twice.
  QContextMenuEvent menu(QContextMenuEvent::Mouse, team, view.mapToGlobal(team));
  QApplication::sendEvent(&view, &menu);
  EXPECT_EQ(view.menus, std::vector<int>{1});
  EXPECT_TRUE(view.click_ids.size() == 1);
}

TEST_F(GridViewUiTest, PrintsThreePagesToPdfAndRemembersThePrinter) {
  if (RunCommand("command -v pdfinfo").empty()) GTEST_SKIP() << "poppler-utils missing";
  chooser.file = TestFolder("pdf") + "grid.pdf";
  root.footer = "Club night";
  root.language = Lang_English;
  // With this mode the data call also prints, so the outcome is read from LastPrintResult
  // afterwards. The check is an ASSERT because everything below reads the file.
  view.SetGridData(u"Ranking", Template(Lang_English), Rows(27, Lang_English), GridData_PrintNow, "");
  ASSERT_EQ(view.LastPrintResult(), Print_Done);
  EXPECT_EQ(chooser.asked, 1);
  const std::string info = RunCommand("pdfinfo '" + chooser.file + "'");
  EXPECT_EQ(InfoField(info, "Pages"), "3") << info;
  EXPECT_EQ(InfoField(info, "Title"), "vxPrint2024-03-05 09:05:07 doc  No-1");
  EXPECT_EQ(InfoField(info, "Page size"), "842 x 595 pts (A4)");  // landscape
  const std::string page1 = RunCommand("pdftotext -f 1 -l 1 -layout '" + chooser.file + "' -");
  EXPECT_NE(page1.find("(Page 1/3)"), std::string::npos) << page1;
  EXPECT_NE(page1.find("Club night (printed 2024-03-05 09:05)"), std::string::npos) << page1;
  const std::string page3 = RunCommand("pdftotext -f 3 -l 3 '" + chooser.file + "' -");
  EXPECT_NE(page3.find("(Page 3/3)"), std::string::npos) << page3;
  if (const char* dir = std::getenv("BRIDGE_UI_SHOTS")) {
    RunCommand("cp '" + chooser.file + "' '" + std::string(dir) + "/grid_print.pdf'");
  }

  // The second job goes to the remembered printer without asking.
  std::remove(chooser.file.c_str());
  // The first file has just been deleted, so the title read below must come from this job. The
  // chooser's count staying at 1 shows that no dialog was opened.
  view.SetGridData(u"Ranking", Template(Lang_English), Rows(27, Lang_English), GridData_PrintNow, "");
  EXPECT_EQ(chooser.asked, 1);
  EXPECT_EQ(InfoField(RunCommand("pdfinfo '" + chooser.file + "'"), "Title"),
            "vxPrint2024-03-05 09:05:07 doc  No-2");
}

// The largest right edge of any word pdftotext finds on the first page, in points.
double RightmostWord(const std::string& pdf) {
  const std::string html = RunCommand("pdftotext -f 1 -l 1 -bbox '" + pdf + "' -");
  double rightmost = 0;
  // The tool writes each word's right edge as xMax="number". Adding 6 skips that prefix, and atof
  // stops at the closing quote. With no words the result stays 0, which fails the caller's check.
  for (size_t at = html.find("xMax=\""); at != std::string::npos; at = html.find("xMax=\"", at + 1)) {
    rightmost = std::max(rightmost, std::atof(html.c_str() + at + 6));
  }
  return rightmost;
}

TEST_F(GridViewUiTest, LandscapeOnLetterStaysOnTheSheet) {
  if (RunCommand("command -v pdftotext").empty()) GTEST_SKIP() << "poppler-utils missing";
  chooser.file = TestFolder("letter") + "letter.pdf";
  chooser.paper = QPageSize(QPageSize::Letter);
  root.footer = "Club night";
  view.SetGridData(u"Ranking", Template(Lang_English), Rows(13, Lang_English), GridData_PrintNow, "");
  ASSERT_EQ(view.LastPrintResult(), Print_Done);
  const std::string info = RunCommand("pdfinfo '" + chooser.file + "'");
  EXPECT_EQ(InfoField(info, "Page size"), "792 x 612 pts (letter)");
  // The footer ends at the body's right edge: 28200 of 29700 units along the 792-point side.
  const double right = RightmostWord(chooser.file);
  // The expected edge is 792 * 28200 / 29700 = 752 points, with 8 points of tolerance for the
  // glyphs. A page still laid out at A4's 842 points would put it near 799, past the sheet.
  EXPECT_NEAR(right, 792.0 * 28200 / 29700, 8.0);
  EXPECT_LT(right, 792.0);
}

TEST_F(GridViewUiTest, ChosenPageRangeIsPrinted) {
  if (RunCommand("command -v pdfinfo").empty()) GTEST_SKIP() << "poppler-utils missing";
  chooser.file = TestFolder("range") + "range.pdf";
  root.language = Lang_English;
  chooser.range_first = 2;
  chooser.range_last = 3;
  view.SetGridData(u"Ranking", Template(Lang_English), Rows(27, Lang_English), GridData_RebuildOnly, "");
  // The range comes from the chooser, so the dialog mode is needed here. Two sheets come out, yet
  // the first still reads "Page 2/3": numbering follows the whole document, not the selection.
  ASSERT_EQ(view.Print(0, PrintMode_Dialog), Print_Done);
  EXPECT_EQ(InfoField(RunCommand("pdfinfo '" + chooser.file + "'"), "Pages"), "2");
  const std::string first = RunCommand("pdftotext -f 1 -l 1 '" + chooser.file + "' -");
  EXPECT_NE(first.find("(Page 2/3)"), std::string::npos) << first;
}

// A PDF holds every copy chosen, as paper would: pages 2 and 3 twice, collated or not.
TEST_F(GridViewUiTest, ChosenCopiesAreInThePdf) {
  if (RunCommand("command -v pdftotext").empty()) GTEST_SKIP() << "poppler-utils missing";
  root.language = Lang_English;
  chooser.range_first = 2;
  chooser.range_last = 3;
  chooser.copies = 2;
  view.SetGridData(u"Ranking", Template(Lang_English), Rows(27, Lang_English), GridData_RebuildOnly, "");
  // Two pages in two copies make four sheets either way, so the count cannot tell the orders
  // apart. Each round writes to its own folder and then reads the order back.
  for (const bool collate : {true, false}) {
    chooser.collate = collate;
    chooser.file = TestFolder(collate ? "collated" : "uncollated") + "copies.pdf";
    ASSERT_EQ(view.Print(0, PrintMode_Dialog), Print_Done);
    EXPECT_EQ(InfoField(RunCommand("pdfinfo '" + chooser.file + "'"), "Pages"), "4") << collate;
    std::string order;
    // Each sheet is read alone and adds one digit, or "?" if neither label is found. Collated
    // copies give "2323", uncollated ones "2233".
    for (int page = 1; page <= 4; ++page) {
      const std::string text = RunCommand("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
                                          chooser.file + "' -");
      order += text.find("(Page 2/3)") != std::string::npos ? "2" : text.find("(Page 3/3)") != std::string::npos ? "3" : "?";
    }
    EXPECT_EQ(order, collate ? "2323" : "2233");
  }
}

TEST_F(GridViewUiTest, CancelKeepsTheMemoryAndChooseOnlyPrintsNothing) {
  chooser.file = TestFolder("cancel") + "kept.pdf";
  view.SetGridData(u"T", Template(Lang_English), Rows(3, Lang_English), GridData_RebuildOnly, "");
  // Choosing alone fills the printer memory without writing a file. The later steps build on this
  // remembered choice, so their order matters.
  ASSERT_EQ(view.Print(0, PrintMode_ChooseOnly), Print_ChoseOnly);
  EXPECT_FALSE(std::ifstream(chooser.file).good());
  EXPECT_TRUE(PrinterMemory_Process().chosen);
  // Stays false to the end of the test. The cancelled dialog must leave the remembered file as it
  // was, and the last print can succeed only if it does not ask the chooser, which would refuse.
  chooser.accept = false;
  EXPECT_EQ(view.Print(0, PrintMode_Dialog), Print_Cancelled);
  EXPECT_EQ(PrinterMemory_Process().choice.output_file, chooser.file);
  EXPECT_EQ(PrinterMemory_Process().job_counter, 1);
  EXPECT_EQ(view.Print(2, PrintMode_Remembered), Print_Done);  // no dialog: the memory holds
  EXPECT_TRUE(std::ifstream(chooser.file).good());
  // The 2 passed to Print becomes the remembered number of copies, replacing the earlier choice.
  EXPECT_EQ(PrinterMemory_Process().choice.copies, 2);
}

TEST_F(GridViewUiTest, UnopenablePrinterIsReportedNeverSuccess) {
  // It is not handed to the view anywhere, yet it receives the message: having it alive is enough
  // to become the prompt that is asked.
  ScriptedPrompt prompt;
  root.language = Lang_English;
  chooser.file = "/nonexistent-folder/x/out.pdf";
  view.SetGridData(u"T", Template(Lang_English), Rows(3, Lang_English), GridData_PrintNow, "");
  // A failed job must be told apart from a cancelled one, and the user hears of it exactly once.
  EXPECT_EQ(view.LastPrintResult(), Print_Failed);
  ASSERT_EQ(prompt.asked().size(), 1u);
  // The file cannot be made: the message names it and why, and says nothing was replaced.
  EXPECT_EQ(prompt.asked()[0].text,
            "The PDF file /nonexistent-folder/x/out.pdf was not written: The folder does not exist. A file of that "
            "name that was there is as it was.");
  EXPECT_EQ(PrinterMemory_Process().job_counter, 1);
}

}  // namespace

namespace {

// Six groups of "队 (桌)" across the page as the direction sheet lays them out, a club's thirty
// Chinese characters among 120 teams: in the program's own fonts the long name's row takes the
// lines it needs, the name printed at no less than 70 % of the other names, which keep one size.
TEST_F(GridViewUiTest, ALongNameInASixColumnSheetGetsItsRowsHeight) {
  if (RunCommand("command -v pdftotext").empty()) GTEST_SKIP() << "poppler-utils missing";
  const std::string long_name = "北方之光桥牌俱乐部第一代表队暨城市联赛甲级冠军杯参赛队伍一号";
  Row header;
  for (int c = 0; c < 6; ++c) {
    Cell cell = GridInfo_kk::Grid_CellInfo_kk_byText(" 队 (桌)", 1.0f);
    cell.Set_Alignment(DrawText_Left);
    GridInfo_kk::AddCell(header, cell);
  }
  std::vector<Row> rows(20);
  for (int n = 1; n <= 120; ++n) {
    // Data cells have weight 0, so the column widths rest on the header's six equal weights. Team
    // 1 gets the long name and the others a short one.
    Cell cell = GridInfo_kk::Grid_CellInfo_kk_byText(" " + std::to_string(n) + "." + (n == 1 ? long_name : "Team " + std::to_string(n)), 0);
    cell.Set_Alignment(DrawText_Left);
    // Teams are paired at tables: 1 and 2 become "1主" and "1客", 3 and 4 table 2, up to "60客" for
    // team 120.
    cell.Set_Label(std::to_string((n + 1) / 2) + (n % 2 == 1 ? "主" : "客"));
    // Six teams to a row: teams 1 to 6 go to row 0 and team 7 starts row 1, so 120 teams fill the
    // 20 rows exactly.
    GridInfo_kk::AddCell(rows[(n - 1) / 6], cell);
  }
  chooser.file = TestFolder("six_columns") + "six.pdf";
  view.SetGridData(u"桌位表", header, rows, GridData_RebuildOnly, "");
  // Only the row holding the long name may grow. The next row must keep the plain height of 100,
  // which shows that the extra lines are not spread over the table.
  EXPECT_GT(view.Rows()[0].Get_Height(), 100);
  EXPECT_EQ(view.Rows()[1].Get_Height(), 100);
  ASSERT_EQ(view.Print(0, PrintMode_Dialog), Print_Done);
  const std::vector<pdf_pages::Page> pages = pdf_pages::Read(chooser.file);
  // Recognises a short team name by its first word, because "2.Team 2" breaks at the blank into
  // "2.Team". The length test demands at least one character before ".Team".
  const auto ordinary = [](const std::string& text) { return text.size() > 5 && text.compare(text.size() - 5, 5, ".Team") == 0; };
  // Each fault found becomes a failure of its own, so one run lists every badly printed name.
  for (const std::string& fault : pdf_pages::NameFaults(pages, ordinary, {long_name})) ADD_FAILURE() << fault;
}

}  // namespace
