// The A4 page windows of the room offscreen: table-number and line-up cards, the imported deals
// with a PBN file written here, and the screen text page; their menus as rows, their commands
// through scripted fonts, questions, files and dialogs, printing to PDF with two copies, and
// grabs of windows and pages in Chinese and English (build folder "sheet_shots").
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <fstream>

#include "core/match_types.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "platform/file_chooser.h"
#include "platform/prompt.h"
#include "screens/screen_dialogs.h"
#include "sheets/sheet_dialogs.h"
#include "sheets/ui/a4_page_windows.h"
#include "tests/support/pbn_samples.h"
#include "tests/ui_kit/installed_asks.h"
#include "ui_kit/bridge_wnd_desktop_double.h"
#include "ui_kit/model/print_policy.h"
#include "sheet_ui_support.h"
#include "test_root.h"
#include "tests/ui_kit/pdf_chooser.h"
#include "tests/ui_kit/window_menu_clicker.h"
#include "tests/ui_kit/page_picture.h"

namespace {

class SheetDesktop : public BridgeWnd_DesktopDouble, public Sheet_DesktopServices {
 public:
  SheetDesktop() { GiveInstalledAsks(*this); }  // the test stands in for start-up
  std::vector<std::optional<std::string>> answers;
  int asked = 0;
  SheetPublishing publishing;
  std::optional<std::string> AskSheetText(const std::string&, const std::string&, const std::string&) override {
    return asked < static_cast<int>(answers.size()) ? answers[static_cast<size_t>(asked++)] : std::nullopt;
  }
  ScreenPublish_Services* SheetPublishServices() override { return &publishing; }
  Prompt& SheetPrompt() override { return WindowPrompt(); }
};

std::vector<int> Ids(const PopupMenu_Model& menu) {
  std::vector<int> ids;
  for (const PopupMenu_Row& row : menu.Rows()) ids.push_back(row.separator ? -1 : row.id);
  return ids;
}

// The deals pages' match: a team Swiss "Open" with its section 4 "A".
FieldOne_kk* AddTeamSwissOpen(MatchFile_kk& match) {
  FieldOne_kk* field = match.AddField(MatchLock(match), std::make_unique<FieldOne_kk>());
  field->Set_FieldName(MatchLock(*field), "Open");
  field->Set_MatchType(MatchLock(*field), MatchType_TeamSwiss);
  field->Set_ScoringMethod(MatchLock(*field), ScoringMethod_TeamIMP);
  field->AddGroup(MatchLock(*field), 4, "A", "", "", "");
  return field;
}

void SavePage(WndA4pageView_kkbase& wnd, int page, const std::string& name) {
  QDir().mkpath("sheet_shots");
  EXPECT_TRUE(PagePicture(wnd, page, 60).save(QString::fromStdString("sheet_shots/" + name + ".png")));
}

// What the font chooser of the window's prompt was opened on, each time, in order.
std::vector<std::string> FontsOffered(const ScriptedPrompt& prompt) {
  std::vector<std::string> fonts;
  for (const ScriptedPrompt::Asked& asked : prompt.asked())
    if (asked.kind == ScriptedPrompt::Asked::Font) fonts.push_back(asked.text);
  return fonts;
}

class A4PagesTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureApp(); }
};

TEST_F(A4PagesTest, TableNumberCardsPagesMenuAndPrinting) {
  for (int language : {Lang_Chinese, Lang_English}) {
    SheetDesktop root;
    root.language = language;
    ScriptedPrompt prompt;  // the desktop's prompt: the font chooser cancelled, then answered
    WndA4_PrintCard_TableNum2027 cards;
    Place(cards, root, SheetId_PrintCardTableNum2027);
    const bool zh = language == Lang_Chinese;
    cards.ShowCards(zh ? "2026 全国桥牌锦标赛" : "2026 National Championship", zh ? "公开团体赛 A组" : "Open Teams A",
                    "1~8,-1~-8", MatchType_TeamSwiss);
    EXPECT_EQ(cards.PageCount(), 16);
    EXPECT_EQ(cards.Tables()[8], -1);
    EXPECT_FALSE(cards.HasHeader());
    EXPECT_FALSE(cards.HasFooter());
    EXPECT_TRUE(cards.TwoPagesPerRow());
    EXPECT_FALSE(cards.IsLandscape());
    EXPECT_EQ(cards.PrintCopies(), 2);
    EXPECT_EQ(Ids(WindowMenu_Shown(cards)), (std::vector<int>{1001, -1, 2002, 2006, 2007, 2009, -1, 1009}));
    EXPECT_TRUE(WindowMenu_Shown(cards).Find(2002)->checked);

    const std::string suffix = zh ? "_zh" : "_en";
    Grab(root, cards, "a4_table_cards" + suffix);
    SavePage(cards, 1, "a4_table_card_open" + suffix);
    SavePage(cards, 9, "a4_table_card_closed" + suffix);

    // Frame off and on; the title question cancelled, then answered; the font chosen.
    WindowMenu_Choose(cards, TableNumCardMenu_Frame);
    EXPECT_FALSE(cards.Get_DrawFrame());
    EXPECT_FALSE(WindowMenu_Shown(cards).Find(2002)->checked);
    const std::string title = cards.Get_Title();
    root.answers = {std::nullopt, std::string("Final"), std::string("B")};
    WindowMenu_Choose(cards, TableNumCardMenu_Title);
    EXPECT_EQ(cards.Get_Title(), title);
    WindowMenu_Choose(cards, TableNumCardMenu_Title);
    EXPECT_EQ(cards.Get_Title(), "Final");
    WindowMenu_Choose(cards, TableNumCardMenu_Subtitle);
    EXPECT_EQ(cards.Get_Subtitle(), "B");
    prompt.AnswerFont(std::nullopt);
    WindowMenu_Choose(cards, TableNumCardMenu_Font);  // cancelled
    EXPECT_EQ(cards.Get_FontFace(), "黑体");
    EXPECT_TRUE(cards.Get_Bold());
    prompt.AnswerFont(Prompt_Font{"Noto Sans CJK SC", false});
    WindowMenu_Choose(cards, TableNumCardMenu_Font);
    EXPECT_EQ(cards.Get_FontFace(), "Noto Sans CJK SC");
    EXPECT_FALSE(cards.Get_Bold());
    EXPECT_EQ(FontsOffered(prompt), (std::vector<std::string>{"黑体, bold", "黑体, bold"}));

    // A new opening replaces titles and tables; face, bold and frame stay.
    cards.ShowCards("Pairs", "A", "1~12", MatchType_MitchellSameBoards);
    EXPECT_EQ(cards.PageCount(), 12);
    EXPECT_EQ(cards.Get_Title(), "Pairs");
    EXPECT_FALSE(cards.Get_DrawFrame());
    EXPECT_EQ(cards.Get_FontFace(), "Noto Sans CJK SC");
    SavePage(cards, 12, "a4_table_card_pairs" + suffix);
    cards.ShowCards("Pairs", "A", "", MatchType_TeamSwiss);
    EXPECT_EQ(cards.PageCount(), 1);
    SavePage(cards, 1, "a4_table_card_empty" + suffix);

    if (zh) {
      PdfChooser chooser;
      chooser.file = TestFolder("a4_pages") + "table_cards.pdf";
      PrintChooser* previous = PrintChooser_Install(&chooser);
      cards.ShowCards("2026 全国桥牌锦标赛", "公开团体赛 A组", "1~2,-1~-2", MatchType_TeamSwiss);
      WindowMenu_Choose(cards, WindowMenu_Print);
      EXPECT_EQ(PrinterMemory_Process().choice.copies, 2);
      PrintChooser_Install(previous);
      EXPECT_GT(QFileInfo(QString::fromStdString(chooser.file)).size(), 0);
    }
  }
}

std::vector<PageOne_TableLineUo> LineUps(int language) {
  const bool zh = language == Lang_Chinese;
  std::vector<PageOne_TableLineUo> pages;
  for (int room : {1, -1}) {
    for (int t = 1; t <= 2; ++t) {
      PageOne_TableLineUo p;
      p.Set_Table(room * t);
      p.Set_HomeNumber(2 * t - 1);
      p.Set_AwayNumber(t == 2 ? 0 : 2 * t);
      p.Set_HomeName(zh ? "北京红龙桥牌俱乐部" : "Red Dragons Bridge Club");
      p.Set_AwayName(t == 2 ? (zh ? "上海蓝鲸桥牌俱乐部代表队暨全国青年桥牌锦标赛冠军联队" :
                                    "Shanghai Blue Whales Bridge Club with the national youth champions")
                            : (zh ? "上海蓝鲸" : "Blue Whales"));
      p.Set_South(zh ? "李明" : "Li Ming");
      p.Set_North(zh ? "赵雷" : "Zhao Lei");
      p.Set_East(zh ? "欧阳-慕容芳" : "Ann-Marie Wang");
      p.Set_West(t == 2 ? "" : (zh ? "陈刚" : "Jean-Luc Chen"));
      pages.push_back(p);
    }
  }
  return pages;
}

TEST_F(A4PagesTest, LineUpCardsPagesMenuAndColour) {
  for (int language : {Lang_Chinese, Lang_English}) {
    SheetDesktop root;
    root.language = language;
    ScriptedPrompt prompt;  // the desktop's prompt, which answers the font chooser
    WndA4_PrintCard_LineUp cards;
    Place(cards, root, SheetId_PrintCardLineUp);
    EXPECT_EQ(cards.PageCount(), 1);
    std::vector<PageOne_TableLineUo> pages = LineUps(language);
    cards.ShowCards(language == Lang_Chinese ? "A 第1轮" : "A Round 1", "Open", pages);
    pages.clear();  // the window keeps its own copy
    EXPECT_EQ(cards.PageCount(), 4);
    EXPECT_EQ(cards.Pages()[2].Get_Table(), -1);
    EXPECT_TRUE(cards.IsLandscape());
    EXPECT_EQ(cards.PrintCopies(), 2);
    EXPECT_EQ(Ids(WindowMenu_Shown(cards)), (std::vector<int>{1001, -1, 2002, 2004, -1, 1009}));
    EXPECT_FALSE(WindowMenu_Shown(cards).Find(2002)->checked);
    WindowMenu_Choose(cards, LineUpCardMenu_Colour);
    EXPECT_TRUE(cards.Get_ColourPrint());
    EXPECT_TRUE(WindowMenu_Shown(cards).Find(2002)->checked);

    const std::string suffix = language == Lang_Chinese ? "_zh" : "_en";
    Grab(root, cards, "a4_lineup_cards" + suffix);
    SavePage(cards, 1, "a4_lineup_open" + suffix);
    SavePage(cards, 4, "a4_lineup_closed_long_name" + suffix);
    prompt.AnswerFont(Prompt_Font{"Noto Serif CJK SC", true});
    WindowMenu_Choose(cards, LineUpCardMenu_Font);
    EXPECT_EQ(cards.Get_FontFace(), "Noto Serif CJK SC");
    EXPECT_TRUE(cards.Get_Bold());
    WindowMenu_Choose(cards, LineUpCardMenu_Colour);
    SavePage(cards, 3, "a4_lineup_plain_serif" + suffix);
  }
}

// A PBN file of the given boards, written as the test runs.
std::string WritePbn(const std::string& name, int first, int count) {
  const std::string path = TestFolder("a4_pages") + name;
  std::ofstream out(path, std::ios::binary);
  const char* deals[] = {
      "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765",
      "N:AKQ..T98765.5432 JT98.AKQJ.432.AK 765.T9876.AKQJ.Q 432.5432..JT9876",
  };
  for (int i = 0; i < count; ++i)
    out << "[Event \"Test\"]\r\n[Board \"" << first + i << "\"]\r\n[Deal \"" << deals[i % 2] << "\"]\r\n\r\n";
  return path;
}

std::vector<std::string> reported;
void Record(const BilingualText& message) { reported.push_back(Text_SelectLanguage(message, Lang_English)); }

// The PBN import asks the file chooser of its window tree, the one start-up gave the root;
// under a root given none the import cannot ask: it is refused and reported, nothing chosen,
// and the program's file chooser is not asked in its place.
TEST_F(A4PagesTest, DealsPageImportAsksOnlyTheFileChooserItsRootWasGiven) {
  MatchFile_kk match;
  AddTeamSwissOpen(match);
  ScriptedFileChooser program_files;
  program_files.AnswerPath(WritePbn("round1.pbn", 1, 25));
  SheetDesktop root;
  root.language = Lang_English;
  root.SetWindowFiles(nullptr);  // a root start-up gave no file chooser
  WndA4_Deals_Import page;
  Place(page, root, SheetId_DealsImport);
  page.SetMatch(&match);
  page.Open("Open", 4, "A");

  reported.clear();
  const OwnerMutex_ViolationHandler previous = OwnerMutex_SetViolationHandler(&Record);
  WindowMenu_Choose(page, DealsPageMenu_Import);
  OwnerMutex_SetViolationHandler(previous);
  EXPECT_TRUE(program_files.last_filter.empty());
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("asked for OpenPath(\"*.pbn\"), but its window tree was given no file chooser"),
            std::string::npos) << reported[0];

  ScriptedFileChooser own;  // answers Cancel: no file, no import dialog
  root.SetWindowFiles(&own);
  WindowMenu_Choose(page, DealsPageMenu_Import);
  EXPECT_EQ(own.last_initial_name, "*.pbn");
  EXPECT_EQ(own.last_filter, FileFilter_Make("PBN 牌例文件||PBN deal file||<其它>", "*.pbn", Lang_English));
  EXPECT_TRUE(program_files.last_filter.empty());
  root.SetWindowFiles(nullptr);
}

class ScriptedDeals : public WndA4_Deals_Import {
 public:
  std::optional<std::string> path;
  int round = 1;
  std::vector<int> boards;  // empty: every board offered
  int dialogs = 0;
  std::optional<std::string> ChooseFile() override { return path; }
  bool RunImportDialog(CDlg_ImportPBN_selected& dialog) override {
    ++dialogs;
    if (!boards.empty()) dialog.Set_BoardNumbers(boards);
    dialog.Set_Round(round);
    dialog.Set_Session(0);
    return true;
  }
};

// The deals page of section A of a team match, placed under `root` in the language.
void OpenDealsPage(MatchFile_kk& match, SheetDesktop& root, int language, ScriptedDeals& page) {
  AddTeamSwissOpen(match);
  DealsPage_ShownRS() = RSnum_kk();
  root.language = language;
  Place(page, root, SheetId_DealsImport);
  page.SetMatch(&match);
  page.Open("Open", 4, "A");
}

TEST_F(A4PagesTest, DealsPageImportsChoosesDeletesAndRepaints) {
  for (int language : {Lang_Chinese, Lang_English}) {
    MatchFile_kk match;
    FieldOne_kk* field = AddTeamSwissOpen(match);
    DealsPage_ShownRS() = RSnum_kk();

    SheetDesktop root;
    root.language = language;
    ScriptedDeals page;
    Place(page, root, SheetId_DealsImport);
    page.SetMatch(&match);
    page.Open("Open", 4, "A");
    EXPECT_EQ(page.Get_Name(), "Open A");
    EXPECT_EQ(Wide_ToUtf8(page.PageTitle()), language == Lang_Chinese ? "Open A 牌型表" : "Open A Deals");
    EXPECT_EQ(page.PageCount(), 1);
    EXPECT_EQ(Ids(WindowMenu_Shown(page)), (std::vector<int>{1001, -1, 2002, 2004, -1, -1, 1009}));
    EXPECT_FALSE(WindowMenu_Shown(page).Find(2004)->enabled);
    const std::string suffix = language == Lang_Chinese ? "_zh" : "_en";
    SavePage(page, 1, "a4_deals_none" + suffix);

    // An empty file is refused; Cancel in the file dialog does nothing.
    ScriptedPrompt prompt;
    page.path = WritePbn("empty.pbn", 1, 0);
    WindowMenu_Choose(page, DealsPageMenu_Import);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text,
              language == Lang_Chinese ? "PBN文件是空的或无法读取!" : "The PBN file is empty or cannot be read.");
    EXPECT_EQ(page.dialogs, 0);
    page.path.reset();
    WindowMenu_Choose(page, DealsPageMenu_Import);
    EXPECT_EQ(page.dialogs, 0);

    // Round 1 with 25 deals, round 2 with 6.
    page.path = WritePbn("round1.pbn", 1, 25);
    WindowMenu_Choose(page, DealsPageMenu_Import);
    page.path = WritePbn("round2.pbn", 26, 6);
    page.round = 2;
    WindowMenu_Choose(page, DealsPageMenu_Import);
    EXPECT_EQ(page.dialogs, 2);
    EXPECT_EQ(DealsPage_ShownRS().Code(), 20);
    EXPECT_EQ(page.PageCount(), 1);
    WindowMenu_Choose(page, 2022);
    EXPECT_EQ(page.Current().key, 10);
    EXPECT_EQ(page.PageCount(), 2);
    const PopupMenu_Model menu = WindowMenu_Shown(page);
    EXPECT_EQ(Ids(menu), (std::vector<int>{1001, -1, 2002, 2004, -1, 2022, 2032, -1, 1009}));
    EXPECT_TRUE(menu.Find(2022)->checked);
    EXPECT_TRUE(menu.Find(2004)->enabled);

    Grab(root, page, "a4_deals" + suffix);
    EXPECT_TRUE(page.RepaintTimer().isActive());
    EXPECT_EQ(page.RepaintTimer().interval(), 2000);
    SavePage(page, 1, "a4_deals_page1" + suffix);
    SavePage(page, 2, "a4_deals_page2" + suffix);

    // Delete asks first; Cancel keeps the group, OK removes it and round 2 shows.
    prompt.Answer(false);
    WindowMenu_Choose(page, DealsPageMenu_Delete);
    EXPECT_EQ(page.Current().key, 10);
    prompt.Answer(true);
    WindowMenu_Choose(page, DealsPageMenu_Delete);
    EXPECT_EQ(page.Current().key, 20);
    EXPECT_EQ(page.Current().deals.size(), 6u);

    // The section goes: "No Deals", nothing dangling.
    {
      const MatchLock lock(*field);
      (void)field->RemoveGroup(lock, field->FindGroup_byName("A"));
    }
    EXPECT_FALSE(page.Current().has_group);
    EXPECT_EQ(page.PageCount(), 1);
    page.repaint();
  }
}

// A PBN file with bad deals, as other programs or hands write them: the boards that could not
// be read are named with their reason before the choice, and the good ones are offered.
TEST_F(A4PagesTest, DealsPageImportNamesTheSkippedBoards) {
  const std::string path = TestFolder("a4_pages") + "bad_deals.pbn";
  {
    std::ofstream out(path, std::ios::binary);
    out << "[Board \"1\"]\r\n[Deal \"N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765\"]\r\n"
           // North holds 14 cards (an extra 2 of clubs is also East's).
           "[Board \"2\"]\r\n[Deal \"N:AKQJ.T98.765.4322 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765\"]\r\n"
           // The ace of spades twice.
           "[Board \"3\"]\r\n[Deal \"N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 A32.AKQJ.T98.765\"]\r\n"
           // A cut-off line.
           "[Board \"4\"]\r\n[Deal \"N:AKQJ.T98.765.432 T98.765\"]\r\n";
  }
  for (int language : {Lang_Chinese, Lang_English}) {
    MatchFile_kk match;
    SheetDesktop root;
    ScriptedDeals page;
    OpenDealsPage(match, root, language, page);
    ScriptedPrompt prompt;
    page.path = path;
    WindowMenu_Choose(page, DealsPageMenu_Import);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text,
              language == Lang_Chinese ? "以下牌没有导入:\n"
                                         "第2副牌: 北家有14张牌, 不是13张.\n"
                                         "第3副牌: SA出现了两次.\n"
                                         "第4副牌: 牌型行无法读取."
                                       : "These boards were not imported:\n"
                                         "Board 2: hand N holds 14 cards, not 13.\n"
                                         "Board 3: card SA is dealt twice.\n"
                                         "Board 4: the deal line cannot be read.");
    EXPECT_EQ(page.dialogs, 1);
    EXPECT_EQ(page.Current().deals.size(), 1u);
    ASSERT_FALSE(page.Current().deals.empty());
    EXPECT_EQ(page.Current().deals[0].GetBoardNumber(), 1);
  }
}

// A PBN file as another program writes it, imported from the page's menu in either language:
// Latin-1 (it was refused whole in the Chinese program, as not Windows-1252), a board inside a
// "{ }" commentary (it was offered, ticked, as a deal of the file), tags several to a line and
// after a tab (their deals were dropped), and a board given twice, which is named before the
// choice; the dialog offers the file's own deals and no other.
TEST_F(A4PagesTest, DealsPageImportOffersTheFilesDealsAsThePbnStandardWritesThem) {
  const std::string path = TestFolder("a4_pages") + "latin1_commentary.pbn";
  WritePbn_AsOtherProgramsWriteIt(path);
  class Offered : public ScriptedDeals {
   public:
    std::vector<int> offered;
    bool RunImportDialog(CDlg_ImportPBN_selected& dialog) override {
      offered = dialog.Get_BoardNumbers();
      return ScriptedDeals::RunImportDialog(dialog);
    }
  };
  for (int language : {Lang_Chinese, Lang_English}) {
    MatchFile_kk match;
    SheetDesktop root;
    Offered page;
    OpenDealsPage(match, root, language, page);
    ScriptedPrompt prompt;
    page.path = path;
    WindowMenu_Choose(page, DealsPageMenu_Import);
    EXPECT_EQ(page.dialogs, 1) << language;
    EXPECT_EQ(page.offered, (std::vector<int>{1, 2})) << language;
    std::vector<int> imported;
    for (const auto& d : page.Current().deals) imported.push_back(d.GetBoardNumber());
    EXPECT_EQ(imported, (std::vector<int>{1, 2})) << language;
    ASSERT_EQ(prompt.asked().size(), 1u) << language;
    EXPECT_EQ(prompt.asked()[0].text, Pbn_AsOtherProgramsWriteItNotice(language == Lang_English));
  }
}

TEST_F(A4PagesTest, ScreenTextPageDialogFontAndColours) {
  for (int language : {Lang_Chinese, Lang_English}) {
    SheetDesktop root;
    root.language = language;
    ScriptedPrompt prompt;  // the desktop's prompt, which answers the font chooser
    class Page : public WndA4_TextShow_Screen {
     public:
      std::optional<std::pair<std::u16string, std::u16string>> typed;
      std::u16string offered_title;
      bool RunTextDialog(CDlgScreen_ShowText_Input& dialog) override {
        offered_title = dialog.Get_Title();
        if (!typed) return false;
        dialog.Set_Title(typed->first);
        dialog.Set_Text(typed->second);
        return true;
      }
    } page;
    Place(page, root, SheetId_TextShowScreen);
    bool tv = false;
    page.SetScreenColours([&tv](int id) -> ColorRef {
      if (id == 11) return tv ? 0x800000 : 0xFFFFFF;
      return tv ? 0xD4D4D4 : 0;
    });
    page.ShowPage();
    EXPECT_EQ(page.PageCount(), 1);
    EXPECT_EQ(Ids(WindowMenu_Shown(page)), (std::vector<int>{1005, -1, 2002, -1, 2004, -1, 1009}));
    EXPECT_EQ(Wide_ToUtf8(page.PageTitle()), language == Lang_Chinese ? "通知" : "Notice");
    const std::string suffix = language == Lang_Chinese ? "_zh" : "_en";
    SavePage(page, 1, "a4_text_fresh" + suffix);

    WindowMenu_Choose(page, TextShowPageMenu_Input);  // cancelled
    EXPECT_EQ(Wide_ToUtf8(page.Get_Title()), language == Lang_Chinese ? "通知" : "Notice");
    page.typed = language == Lang_Chinese
                     ? std::make_pair(std::u16string(u"比赛通知"),
                                      std::u16string(u"第二轮比赛将于 14:00 开始。\n请各队队长到裁判席领取出场表。\n\n"
                                                     u"比赛期间请关闭手机。"))
                     : std::make_pair(std::u16string(u"Notice"),
                                      std::u16string(u"Round 2 starts at 14:00.\nCaptains, please collect the "
                                                     u"line-up forms at the directors' table.\n\nPlease switch off "
                                                     u"your phones during play."));
    WindowMenu_Choose(page, TextShowPageMenu_Input);
    EXPECT_EQ(page.offered_title, language == Lang_Chinese ? u"通知" : u"Notice");
    EXPECT_EQ(page.Get_Title(), page.typed->first);
    EXPECT_EQ(page.PageTitle(), page.typed->first);
    Grab(root, page, "a4_text_window" + suffix);
    tv = true;
    SavePage(page, 1, "a4_text_tv" + suffix);

    prompt.AnswerFont(Prompt_Font{"Noto Serif CJK SC", true});
    WindowMenu_Choose(page, TextShowPageMenu_Font);
    EXPECT_EQ(FontsOffered(prompt), std::vector<std::string>{"Microsoft Sans Serif"});  // face only
    EXPECT_EQ(Wide_ToUtf8(page.Get_TitleFontFace()), "Noto Serif CJK SC");
  }
}

}  // namespace
