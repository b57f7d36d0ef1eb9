// The sheet windows offscreen: class answers, row heights, the shared window menus and their
// commands, publishing, drawing on the recording canvas, and grabs of every window and of both
// menus in both languages (build folder "sheet_shots").
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QTimer>
#include <functional>

#include "tests/ui_kit/installed_asks.h"
#include "core/text_bilingual.h"
#include "platform/prompt.h"
#include "screens/ui/thumbnail_strip_wnd.h"
#include "sheets/ui/a4_page_windows.h"
#include "sheets/ui/reference_sheets.h"
#include "sheets/ui/sheet_views.h"
#include "ui_kit/bridge_wnd_desktop_double.h"
#include "ui_kit/model/canvas_recording.h"
#include "ui_kit/model/print_policy.h"
#include "ui_kit/model/row_height_store.h"
#include "sheet_ui_support.h"
#include "test_root.h"
#include "tests/ui_kit/window_menu_clicker.h"

namespace {

// A desktop that answers the sheet services from a script.
class SheetDesktop : public BridgeWnd_DesktopDouble, public Sheet_DesktopServices {
 public:
  SheetDesktop() { GiveInstalledAsks(*this); }  // the test stands in for start-up
  // Replies are handed out in order, one a question. When the list is used up the question gets no
  // value, which is also what a test gets that sets no answers.
  std::vector<std::optional<std::string>> answers;
  int asked = 0;
  SheetPublishing publishing;
  std::optional<std::string> AskSheetText(const std::string&, const std::string&, const std::string&) override {
    // The counter moves only when a reply is taken, so it stops at the number of answers however
    // many questions follow.
    return asked < static_cast<int>(answers.size()) ? answers[static_cast<size_t>(asked++)] : std::nullopt;
  }
  ScreenPublish_Services* SheetPublishServices() override { return &publishing; }
  Prompt& SheetPrompt() override { return WindowPrompt(); }
};

// Runs `open`; once the popup menu it shows is up, reads its ids (a submenu 0), grabs it when
// a name is given and closes it without a choice. No menu shown: no ids.
std::vector<int> TakeMenu(const std::function<void()>& open, const std::string& shot = "") {
  // The timer is queued before `open` runs because a popup menu holds the caller in its own event
  // loop. The callback fires inside that loop, fills this vector and closes the menu, and only
  // then does `open` return.
  std::vector<int> ids;
  // The callback refers to locals of this function. If `open` shows no menu and returns at once,
  // destroying the guard cancels the pending timer, so the callback can't run later on dead
  // variables.
  QObject guard;  // a timer that finds no menu dies with it
  QTimer::singleShot(0, &guard, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    // A separator is recorded as -1, the coding that Ids uses for a menu model, so the two lists
    // can be compared directly.
    for (QAction* action : menu->actions()) ids.push_back(action->isSeparator() ? -1 : action->data().toInt());
    if (!shot.empty()) {
      QDir().mkpath("sheet_shots");
      EXPECT_TRUE(menu->grab().save(QString::fromStdString("sheet_shots/" + shot + ".png")));
    }
    // Without this the menu's loop would go on waiting for a choice and the test would hang in
    // `open`.
    menu->close();
  });
  open();
  return ids;
}

std::vector<int> Ids(const PopupMenu_Model& menu) {
  std::vector<int> ids;
  for (const PopupMenu_Row& row : menu.Rows()) ids.push_back(row.separator ? -1 : row.id);
  return ids;
}

class SheetWindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureApp();
    // Row heights are kept by control id outside the windows, so a height stored in one test would
    // otherwise reach the next.
    RowHeight_ForgetForTests();
  }
};

TEST_F(SheetWindowsTest, IMPSheetKeepsItsRowHeightAndDrawsTheTitleInPlace) {
  SheetDesktop root;
  root.language = Lang_English;
  WndGrid_WBF_IMP_Sheet imp;
  Place(imp, root, SheetId_IMPSheet);
  // The call stores 2000 and answers the value held before, 0 for none. The sheet must still use
  // 1500 below, although a different height is now stored under its id.
  EXPECT_EQ(RowHeight_Access(SheetId_IMPSheet, 2000, 1200), 0);
  imp.Fill();
  EXPECT_FALSE(imp.isHidden());
  EXPECT_EQ(imp.RowHeight(0), 1500);
  // Offering 2500 changes nothing: the answer stays 1500.
  EXPECT_EQ(imp.RowHeight(2500), 1500);
  EXPECT_EQ(RowHeight_Access(SheetId_IMPSheet, 0, 1200), 2000);  // nothing stored over it
  EXPECT_EQ(Ids(WindowMenu_Shown(imp)), (std::vector<int>{1001, 1105, -1, 1109}));
  ASSERT_EQ(imp.Rows().size(), 8u);
  for (const auto& row : imp.Rows()) EXPECT_EQ(row.Rect().Height(), 1500);
  EXPECT_TRUE(imp.IsLandscape());

  RecordingCanvas dc;
  const Gdi_Rect page = imp.PageRect(1, Output_Printer);
  imp.DrawPage(dc, page, Gdi_Rect{}, 1, Output_Printer);
  // The title's place is worked out from the same page rectangle that was drawn, so the recorded
  // text can be held against it.
  const Gdi_Rect title = imp.TitleRect(imp.BodyRect(Output_Printer, page, false));
  // The bounds are checked only for texts that match, so without this flag a sheet that drew no
  // title would pass.
  bool found = false;
  for (const CanvasOp& op : dc.OpsOf(CanvasOp::Text)) {
    if (op.text != "IMP sheet") continue;
    found = true;
    EXPECT_GE(op.rect.top, title.top);
    EXPECT_LE(op.rect.bottom, title.bottom);
    EXPECT_GE(op.rect.left, title.left);
  }
  EXPECT_TRUE(found);
  const std::vector<std::string> texts = dc.Texts();
  // The IMP scale ends in an open range from 4000 up, so this text shows that the table was drawn
  // to its last step.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "4000+"), texts.end());

  // Closing goes through the desktop's publishing services, which count the return to the main
  // window: 0 before, 1 after.
  WindowMenu_Choose(imp, WindowMenu_Close);
  EXPECT_EQ(root.publishing.main_views, 1);
}

TEST_F(SheetWindowsTest, VPSheetMenuRebuildsAndCalculates) {
  SheetDesktop root;
  root.language = Lang_English;
  WndGrid_WBF_VP_Sheet vp;
  Place(vp, root, SheetId_VPSheet);
  vp.Fill(8);
  EXPECT_EQ(Wide_ToUtf8(vp.GetTitle()), "WBF VP sheet (8 boards)");
  EXPECT_EQ(vp.Rows().size(), 11u);
  const int area = vp.TableArea(1, Output_Screen).Height();
  // The height is a whole-number share of the table area, capped at 2000: an area of 19500 gives
  // 1500, while 30000 gives 2307 and is cut to 2000.
  EXPECT_EQ(vp.RowHeight(0), std::min(area / 13, 2000));
  EXPECT_EQ(vp.RowHeight(900), vp.RowHeight(0));
  const std::vector<int> ids = Ids(WindowMenu_Shown(vp));
  // This must stop the test on failure, since fixed positions are read below. Four ids come first,
  // then 2007 to 2026 fill positions 4 to 23, twenty in a row, which leaves two at the end.
  ASSERT_EQ(ids.size(), 26u);
  EXPECT_EQ((std::vector<int>(ids.begin(), ids.begin() + 4)), (std::vector<int>{1001, 1105, 2002, -1}));
  EXPECT_EQ(ids[4], 2007);
  EXPECT_EQ(ids[23], 2026);

  // The last of the twenty items rebuilds the open sheet for 20 boards, and the title changes from
  // 8 to 20 without a new window.
  WindowMenu_Choose(vp, 2026);
  EXPECT_EQ(Wide_ToUtf8(vp.GetTitle()), "WBF VP sheet (20 boards)");
  // The prompt isn't passed to anything, so it has to exist before the command that reports
  // through it.
  ScriptedPrompt prompt;
  // The two questions take 8 boards and then a margin of half an IMP. The winner gets 10.22 and
  // the loser the rest of 20, 9.78.
  root.answers = {"8", "0.5"};
  WindowMenu_Choose(vp, 2002);
  ASSERT_EQ(prompt.asked().size(), 1u);
  EXPECT_EQ(prompt.asked()[0].text, "10.22 : 9.78");
}

TEST_F(SheetWindowsTest, MovementSheetKeepsItsTextsAndFitsItsRows) {
  SheetDesktop root;
  root.language = Lang_English;
  WndGrid_MovementSheet sheet;
  Place(sheet, root, SheetId_MovementSheet);
  // The blanks around the first semicolon and the bare line feeds are deliberate: the sheet gives
  // the text back without blanks and with "\r\n" between lines.
  std::string movement = "1:2>1 ; 3:4>2\n2:3>2;4:1>1\n3:4>1;1:2>2";
  sheet.Fill("Open-A", 15, movement, "1~2,3~4", 5);
  movement = "5:6";  // the sheet holds its own copy
  EXPECT_EQ(sheet.Get_SheetMovementText(), "1:2>1;3:4>2\r\n2:3>2;4:1>1\r\n3:4>1;1:2>2");
  EXPECT_EQ(sheet.Get_BoardGroupsText(), "1~2,3~4");
  EXPECT_EQ(sheet.GetSubtitle(), "Boards group: 1~2,3~4");
  EXPECT_FALSE(sheet.ClosingNote());
  const int area = sheet.TableArea(1, Output_Screen).Height();
  // 200 units are set aside before the area is shared by five, with a cap of 2500: an area of
  // 10200 gives 2000, while 13200 gives 2600 and is cut to 2500.
  EXPECT_EQ(sheet.RowHeight(0), std::min((area - 200) / 5, 2500));
  EXPECT_EQ(Ids(WindowMenu_Shown(sheet)), (std::vector<int>{1001, 1105, -1, 1109}));
  EXPECT_EQ(sheet.Rows()[1].Cells()[2].Get_Text(), "(1)");
}

// An A4 page of the tests: one blank page.
class TestPage : public SheetA4_Window {
 public:
  // The class name alone selects the settings, so one blank page can stand for several sheet
  // classes and any difference in menu or copies comes from the class.
  explicit TestPage(const char* name) : SheetA4_Window(SheetClass_Get(name)) {}
  void DrawPage(Canvas&, const Gdi_Rect&, const Gdi_Rect&, int, int) override {}
  std::u16string PageTitle() override { return u"page"; }
  int PageCount() override { return 1; }
  void PageMenu(PopupMenu_Model* menu, int) override {
    // Callers may pass no menu, so the pointer is tested first. The item 2002 marks where a page's
    // own entries land in the shared menu.
    if (menu != nullptr) menu->AddItem(2002, "own");
  }
};

TEST_F(SheetWindowsTest, A4RightClickGivesTheOptionsMenu) {
  SheetDesktop root;
  root.language = Lang_English;
  for (const char* name : {"WndA4_TextShow_Screen", "WndA4_PrintCard_LineUp"}) {
    TestPage page(name);
    Place(page, root, SheetClass_Get(name).control_id);
    const std::vector<int> button = TakeMenu([&] { page.OnOptionsButton(); });
    const std::vector<int> click = TakeMenu([&] {
      QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 50), QPoint(50, 50));
      // The event is sent, not posted, so the call stays inside the menu until TakeMenu's timer
      // has closed it.
      QApplication::sendEvent(&page, &event);
    });
    EXPECT_EQ(button, click) << name;
    // Button, right click and menu model must agree for both classes; only the first id differs,
    // 1005 against 1001.
    EXPECT_EQ(button, Ids(WindowMenu_Shown(page))) << name;
    if (std::string(name) == "WndA4_TextShow_Screen")
      EXPECT_EQ(button, (std::vector<int>{1005, 2002, -1, 1009}));
    else
      EXPECT_EQ(button, (std::vector<int>{1001, 2002, -1, 1009}));
    EXPECT_EQ(page.PrintCopies(), SheetClass_Get(name).print_copies);
    WindowMenu_Choose(page, WindowMenu_A4Close);
  }
  // One close in each of the two passes.
  EXPECT_EQ(root.publishing.main_views, 2);
}

// Prints to a PDF file with the copy count a director would have chosen in the dialog.
class CopiesChooser : public PrintChooser {
 public:
  std::string file;
  bool Choose(QPrinter& printer, int, int&, int&) override {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file));
    // Three copies differs from the counts of the first two classes in the test, so an override
    // can be told from the dialog's own choice.
    printer.setCopyCount(3);
    return true;
  }
};

TEST_F(SheetWindowsTest, PrintCopiesOverrideTheDialogOnlyWhenSet) {
  SheetDesktop root;
  CopiesChooser chooser;
  chooser.file = TestFolder("sheet_print") + "page.pdf";
  // The installed chooser is a local object reached through a global pointer, so the previous one
  // must be put back before this test returns. The loop uses EXPECT, which lets a failure still
  // reach that step.
  PrintChooser* previous = PrintChooser_Install(&chooser);
  for (const auto& [name, copies] : std::vector<std::pair<const char*, int>>{
           {"WndA4_PrintCard_LineUp", 2}, {"WndA4_PrintCard_TableNum", 1}, {"WndA4_Deals_Import", 3}}) {
    TestPage page(name);
    Place(page, root, SheetClass_Get(name).control_id);
    WindowMenu_Choose(page, WindowMenu_Print);
    // The choice is shared by the process and outlives a page. The expected counts 2, 1 and 3
    // differ from pass to pass, so a value left from the pass before would fail. The 3 is the
    // chooser's own number, left alone.
    EXPECT_EQ(PrinterMemory_Process().choice.copies, copies) << name;
  }
  PrintChooser_Install(previous);
}

TEST_F(SheetWindowsTest, GridMenuRunsAndPublishesThroughTheDesktop) {
  SheetDesktop root;
  root.language = Lang_English;
  {
    // The inner block destroys the sheet while the desktop and its pool live on, which the check
    // after the block depends on.
    WndGrid_WBF_VP_Sheet vp;
    Place(vp, root, SheetId_VPSheet);
    vp.Fill(8);
    const std::vector<int> ids = TakeMenu([&] { vp.OnOptionsButton(); });
    EXPECT_EQ(ids, Ids(WindowMenu_Shown(vp)));
    ASSERT_EQ(ids.size(), 26u);

    // Static: the pages of the sheet for the chosen screen, no source; the choice is kept.
    WindowMenu_Choose(vp, WindowMenu_PublishStatic);
    EXPECT_EQ(root.publishing.selections, 1);
    EXPECT_EQ(root.publishing.main_views, 1);
    ASSERT_EQ(root.publishing.pool.entries.size(), 1u);
    EXPECT_EQ(root.publishing.pool.entries[0]->key, "192.168.100.11");
    // One job is queued for each page of the sheet.
    EXPECT_EQ(root.publishing.pool.entries[0]->jobs.size(), static_cast<size_t>(vp.PageCount()));
    EXPECT_EQ(root.publishing.pool.entries[0]->source, nullptr);
    EXPECT_EQ(vp.publish_ips, (std::vector<std::string>{"192.168.100.11"}));

    // Real time names the window, which the pool forgets when the window goes.
    vp.PublishToScreens({"192.168.100.11"}, true, true, false);
    // Publishing again to the same screen replaces its entry, so the pool still holds one.
    ASSERT_EQ(root.publishing.pool.entries.size(), 1u);
    // The cast picks the base part of the window that the pool points to, whose address can differ
    // from that of the window itself.
    EXPECT_EQ(root.publishing.pool.entries[0]->source, static_cast<ScreenContent_Source*>(&vp));
  }
  // The entry stays after its window is gone but no longer points to it; otherwise the pool would
  // keep a dangling pointer.
  EXPECT_EQ(root.publishing.pool.entries[0]->source, nullptr);

  // Outside a desktop the menu is not run.
  WndGrid_WBF_IMP_Sheet lone;
  lone.resize(400, 300);
  EXPECT_TRUE(TakeMenu([&] { lone.OnOptionsButton(); }).empty());
}

TEST_F(SheetWindowsTest, FactoryMakesTheBuiltViewsOnly) {
  // The factory's result is a temporary that owns the view, so the view lives only to the end of
  // the statement and just its type is tested.
  EXPECT_NE(dynamic_cast<WndGrid_WBF_IMP_Sheet*>(SheetView_Create(15700).get()), nullptr);
  EXPECT_NE(dynamic_cast<WndGrid_WBF_VP_Sheet*>(SheetView_Create(15699).get()), nullptr);
  EXPECT_NE(dynamic_cast<WndGrid_MovementSheet*>(SheetView_Create(15701).get()), nullptr);
  EXPECT_NE(dynamic_cast<WndA4_TextShow_Screen*>(SheetView_Create(15793).get()), nullptr);
  EXPECT_NE(dynamic_cast<WndA4_Deals_Import*>(SheetView_Create(15697).get()), nullptr);
  EXPECT_NE(dynamic_cast<WndA4_PrintCard_LineUp*>(SheetView_Create(15694).get()), nullptr);
  EXPECT_NE(dynamic_cast<WndA4_PrintCard_TableNum2027*>(SheetView_Create(15696).get()), nullptr);
  EXPECT_EQ(SheetView_Create(15695), nullptr);
}

TEST_F(SheetWindowsTest, GrabEveryWindowInBothLanguages) {
  for (int lang : {Lang_Chinese, Lang_English}) {
    // The suffix keeps the second language's pictures from overwriting the first's.
    const std::string suffix = lang == Lang_Chinese ? "_zh" : "_en";
    SheetDesktop root;
    root.language = lang;
    {
      WndGrid_WBF_IMP_Sheet imp;
      Place(imp, root, SheetId_IMPSheet);
      imp.Fill();
      Grab(root, imp, "imp_sheet" + suffix);
    }
    {
      WndGrid_WBF_VP_Sheet vp;
      Place(vp, root, SheetId_VPSheet);
      vp.Fill(8);
      Grab(root, vp, "vp_sheet_8" + suffix);
      vp.Fill(20);
      Grab(root, vp, "vp_sheet_20" + suffix);
      // The services hold a language of their own, English by default, which the desktop's setting
      // doesn't reach. Set here, it also serves the A4 menu at the end of the pass.
      root.publishing.language = lang;
      EXPECT_FALSE(TakeMenu([&] { vp.OnOptionsButton(); }, "menu_grid_vp" + suffix).empty());
    }
    {
      WndGrid_MovementSheet sheet;
      Place(sheet, root, SheetId_MovementSheet);
      sheet.Fill(lang == Lang_Chinese ? "公开赛-A" : "Open-A", 15,
                 "1:2>1;3:4>2;5:6>3\n2:3>2;4:5>3;6:1>1\n3:4>3;5:6>1;1:2>2", "1~4,5~8,9~12", 1);
      Grab(root, sheet, "movement_pairs" + suffix);
      sheet.Fill("Teams-B", 51, "1:2>1;3:4>2\n1:3>2;2:4>1", "1~8,9~16", 3);
      Grab(root, sheet, "movement_teams" + suffix);
      sheet.Fill("Individual", 73, "1:2:3:4>1;5:6:7:8>2\n1:3:5:7>2;2:4:6:8>1", "1~3,4~6", 1);
      Grab(root, sheet, "movement_individual" + suffix);
      // Eight tables in a single round, with ranges such as 1~3 in place of single groups and no
      // group text, make the widest row of these grabs.
      sheet.Fill("Wide", 51, "1:2>1~3;3:4>4~6;5:6>7~9;7:8>10~12;9:10>13~15;11:12>16~18;13:14>19~21;15:16>22~24", "",
                 1);
      Grab(root, sheet, "movement_eight_tables" + suffix);
    }
    {
      TestPage page("WndA4_PrintCard_LineUp");
      Place(page, root, SheetClass_Get("WndA4_PrintCard_LineUp").control_id);
      Grab(root, page, "a4_lineup" + suffix);
      EXPECT_FALSE(TakeMenu([&] { page.OnOptionsButton(); }, "menu_a4_lineup" + suffix).empty());
    }
  }
}

}  // namespace
