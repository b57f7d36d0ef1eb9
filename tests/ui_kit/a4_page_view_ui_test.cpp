#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/text_file.h"
#include "tests/support/file_size_limit.h"
#include "ui_kit/model/print_policy.h"
#include "ui_kit/a4_page_view.h"
#include "ui_kit/bridge_wnd_desktop_double.h"
#include "ui_test_app.h"
#include "tests/ui_kit/installed_asks.h"
#include "tests/ui_kit/pdf_chooser.h"
#include "tests/ui_kit/pdf_pages.h"
#include "tests/support/test_root.h"

namespace {

// An upright page window of four pages, two side by side, each page showing its number.
class CardPages : public Interface_BridgeWnd_A4Page_base {
 public:
  std::vector<int> drawn;
  bool IsLandscape() override { return false; }
  bool UsePaperColours() override { return true; }
  void DrawPage(Canvas& dc, const Gdi_Rect& page, const Gdi_Rect&, int page_no, int mode) override {
    drawn.push_back(page_no);
    const Gdi_Rect body = BodyRect(mode, page, WideBody());
    const Gdi_FontSpec old = dc.SelectFont(Gdi_FontSpec(4000, A4_Face));
    dc.DrawText("第" + std::to_string(page_no) + "桌 Table", body, DrawText_SingleLine | DrawText_Center | DrawText_VCenter);
    dc.SelectFont(old);
  }
  std::u16string PageTitle() override { return u"桌号卡 Table cards"; }
  int PageCount() override { return 4; }
  bool WideBody() override { return true; }
  bool HasHeader() override { return true; }
  bool HasFooter() override { return true; }
  bool LargeHeaderFont() override { return true; }
  bool TwoPagesPerRow() override { return true; }
};

TEST(A4PageViewUi, TwoUprightPagesPerRowPaintAndScroll) {
  EnsureQtApplication();
  BridgeWnd_SetScreenHeight(1080);
  BridgeWnd_DesktopDouble root;
  GiveInstalledAsks(root);  // the test stands in for start-up
  root.resize(1000, 800);
  CardPages view;
  view.CreateChild(&root, 16100);
  view.setGeometry(0, 0, 1000, 300);
  root.show();
  view.UpdateScrollRange();
  EXPECT_GT(view.Scroll().Limit(), 0);  // two rows of pages are taller than the window
  const QImage shot = view.grab().toImage();
  EXPECT_EQ(view.drawn, (std::vector<int>{1, 2}));  // the second row is out of sight
  view.drawn.clear();
  view.OnScrollBar(Scroll_Bottom, 0);
  view.grab();
  EXPECT_EQ(view.drawn, (std::vector<int>{3, 4}));  // scrolled down, the first row is gone
  if (const char* dir = std::getenv("BRIDGE_UI_SHOTS")) {
    shot.save(QString::fromStdString(std::string(dir) + "/a4_two_pages.png"));
  }
  // Left of the pages is the grey around them.
  EXPECT_EQ(shot.pixelColor(5, 290), QColor(128, 128, 128));
  EXPECT_EQ(view.PrintCopies(), 0);
  EXPECT_TRUE(view.MayPrint());
  EXPECT_FALSE(view.MayPublish());
  BridgeWnd_SetScreenHeight(0);
}

// Every printed page at the scale of the first, whatever the page count, the first page or the
// copies chosen: each page read back from the PDF, its card text and header the size and place
// of page 1's.
TEST(A4PageViewUi, EveryPrintedPageAtTheScaleOfTheFirst) {
  if (pdf_pages::Run("command -v pdftotext").empty()) GTEST_SKIP() << "poppler-utils missing";
  EnsureQtApplication();
  BridgeWnd_DesktopDouble root;
  GiveInstalledAsks(root);
  CardPages view;
  view.CreateChild(&root, 16101);
  struct Case {
    const char* name;
    int first, last, copies, pages;
  };
  const Case cases[] = {{"all", 0, 0, 0, 4}, {"from_2", 2, 4, 0, 3}, {"two_copies", 0, 0, 2, 8}};
  std::vector<pdf_pages::Page> whole;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfChooser_Installed chooser(TestFolder("a4_print_scale") + c.name + ".pdf");
    chooser.range_first = c.first;
    chooser.range_last = c.last;
    ASSERT_EQ(view.Print(c.copies, PrintMode_Dialog), Print_Done);
    const std::vector<pdf_pages::Page> pages = pdf_pages::Read(chooser.file);
    ASSERT_EQ(static_cast<int>(pages.size()), c.pages);
    for (const std::string& fault : pdf_pages::SizeFaults(pages)) ADD_FAILURE() << fault;
    if (whole.empty()) whole = pages;
    // Each page's words stand where the same page of the whole print has them, at that size.
    const size_t offset = c.first > 0 ? static_cast<size_t>(c.first - 1) : 0;
    for (size_t p = 0; p < pages.size(); ++p) {
      const pdf_pages::Page& page = pages[p];
      const pdf_pages::Page& same = whole[(p + offset) % whole.size()];  // two copies, one after the other
      ASSERT_EQ(page.words.size(), same.words.size()) << "page " << p + 1;
      ASSERT_FALSE(page.words.empty()) << "page " << p + 1;
      for (size_t w = 0; w < page.words.size(); ++w) {
        EXPECT_NEAR(page.words[w].left, same.words[w].left, 0.5) << page.words[w].text;
        EXPECT_NEAR(page.words[w].top, same.words[w].top, 0.5) << page.words[w].text;
        EXPECT_NEAR(page.words[w].Height(), same.words[w].Height(), 0.3) << page.words[w].text;
      }
    }
  }
  // The card text of 4000 (40 mm) stands about the middle of the A4 page, on every page.
  for (const pdf_pages::Page& page : whole) {
    bool found = false;
    for (const pdf_pages::Word& word : page.words)
      if (word.text == "Table" && word.top > page.height * 0.1) {  // not the header's

        found = true;
        EXPECT_GT(word.top, page.height * 0.3);
        EXPECT_LT(word.bottom, page.height * 0.7);
      }
    EXPECT_TRUE(found);
  }
}

// The file a PDF print goes to keeps what it held until the print is whole: read half-way
// through (a print cut off there, the program killed), it is the old file; afterwards the
// whole new document. A print whose file cannot be made says so, naming the file and why.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class PagesReadingTheirFile : public CardPages {
 public:
  std::string file;
  std::vector<std::string> seen;  // the file's bytes as each page was drawn
  void DrawPage(Canvas& dc, const Gdi_Rect& page, const Gdi_Rect& clip, int page_no, int mode) override {
    if (mode == Output_Printer) seen.push_back(FileBytes(file));
    CardPages::DrawPage(dc, page, clip, page_no, mode);
  }
};

TEST(A4PageViewUi, APdfPrintReplacesItsFileOnlyWhenWhole) {
  if (pdf_pages::Run("command -v pdftotext").empty()) GTEST_SKIP() << "poppler-utils missing";
  EnsureQtApplication();
  BridgeWnd_DesktopDouble root;
  GiveInstalledAsks(root);
  ScriptedPrompt prompt;
  PagesReadingTheirFile view;
  view.CreateChild(&root, 16102);
  PdfChooser_Installed chooser(TestFolder("a4_print_whole") + "scores.pdf");
  view.file = chooser.file;
  const std::string old_text = "the scores printed before\n";
  std::ofstream(chooser.file, std::ios::binary) << old_text;
  ASSERT_EQ(view.Print(0, PrintMode_Dialog), Print_Done);
  ASSERT_EQ(view.seen.size(), 4u);
  for (const std::string& bytes : view.seen) EXPECT_EQ(bytes, old_text);
  EXPECT_EQ(pdf_pages::Read(chooser.file).size(), 4u);
  EXPECT_TRUE(prompt.asked().empty());
  // Nothing is left beside it.
  for (const auto& entry : std::filesystem::directory_iterator(TestFolder("a4_print_whole")))
    EXPECT_EQ(entry.path().filename().string(), "scores.pdf");

  chooser.file = TestFolder("a4_print_whole") + "no such folder/scores.pdf";
  EXPECT_EQ(view.Print(0, PrintMode_Dialog), Print_Failed);
  ASSERT_EQ(prompt.asked().size(), 1u);
  EXPECT_NE(prompt.asked()[0].text.find("no such folder/scores.pdf"), std::string::npos) << prompt.asked()[0].text;
  EXPECT_NE(prompt.asked()[0].text.find(Text_SelectLanguage(kText_ErrNoFolder, view.LanguageIndex())), std::string::npos)
      << prompt.asked()[0].text;
}

// A PDF the printer could write only in part (the disk full as it paints), or whose name did not
// reach the disk (its folder's sync failed), is refused: the file of that name keeps what it
// held, nothing is left beside it, and the director is told what happened and what to do.
TEST(A4PageViewUi, APdfNotWrittenWholeNeverTakesItsName) {
  if (pdf_pages::Run("command -v pdftotext").empty()) GTEST_SKIP() << "poppler-utils missing";
  EnsureQtApplication();
  BridgeWnd_DesktopDouble root;
  GiveInstalledAsks(root);
  for (const bool cut_short : {true, false}) {
    SCOPED_TRACE(cut_short ? "cut short" : "folder not synced");
    ScriptedPrompt prompt;
    CardPages view;
    view.CreateChild(&root, 16102);
    const std::string folder = TestFolder(cut_short ? "a4_print_cut_short" : "a4_print_not_synced");
    PdfChooser_Installed chooser(folder + "scores.pdf");
    const std::string old_text = "the scores printed before\n";
    std::ofstream(chooser.file, std::ios::binary) << old_text;
    PrintResult printed = Print_Done;
    {
      std::optional<FileSizeLimit> full;
      if (cut_short) full.emplace(2000);
      File_SetFolderSyncFailure(cut_short ? 0 : EIO);
      printed = view.Print(0, PrintMode_Dialog);
      File_SetFolderSyncFailure(0);
    }
    EXPECT_EQ(printed, Print_Failed);
    if (!cut_short) continue;  // the name was given; a power cut may yet take it back
    EXPECT_EQ(FileBytes(chooser.file), old_text);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      EXPECT_EQ(entry.path().filename().string(), "scores.pdf");
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text,
              Text_Fill(PrintText_PdfNotWritten, view.LanguageIndex(),
                        {chooser.file, Text_SelectLanguage(PrintText_PdfCutShort, view.LanguageIndex())}));
  }
}

}  // namespace
