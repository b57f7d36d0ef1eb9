// The desktop's sheet views: made once on first use under their control ids, filled and
// closed back to the main match window.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/desktop_wnd.h"
#include "app/main_frame.h"
#include "qt_test_app.h"
#include "core/match_types.h"
#include "model/field.h"
#include "model/match_root.h"
#include "sheets/ui/a4_page_windows.h"
#include "sheets/ui/reference_sheets.h"
#include "tests/ui_kit/window_menu_clicker.h"
#include "tests/ui_kit/installed_asks.h"

namespace {

// Drives a real main frame through the desktop's view getters and Open calls, then checks which
// window is showing. Opening one sheet or page hides the one before it, and the main match views
// come back once the open window's own close item is chosen. Each test builds its own frame, so no
// view made in one is met in the other.
TEST(DesktopSheetViews, MadeOnceUnderTheirIdsAndClosedToTheMainWindow) {
  EnsureQtApplication();
  // Drops any stored logon parameters so an earlier run cannot affect this one; remove simply
  // returns false when the file is absent.
  std::filesystem::remove(CLogonParam_save::FilePath());
  CMainFrame frame(InstalledAsks_Prompt(), InstalledAsks_Files());
  DesktopWnd_kkSvr* desktop = frame.DesktopWindow();
  frame.resize(900, 700);
  frame.show();

  WndGrid_WBF_IMP_Sheet* imp = desktop->View_WBF_IMP_Sheet();
  ASSERT_NE(imp, nullptr);
  EXPECT_EQ(imp->objectName(), "15700");
  EXPECT_EQ(imp->WindowId(), 15700);
  // Asking for a view only makes it: it stays hidden, though already sized to the whole desktop,
  // until an Open call shows it.
  EXPECT_FALSE(imp->isVisible());
  EXPECT_EQ(imp->geometry(), desktop->rect());
  EXPECT_EQ(desktop->View_WBF_IMP_Sheet(), imp);
  EXPECT_EQ(desktop->ViewWnd(15700), imp);
  EXPECT_EQ(desktop->View(15700), nullptr);  // no slot: the real window
  EXPECT_EQ(desktop->View_WBF_VP_Sheet()->objectName(), "15699");
  EXPECT_EQ(desktop->View_MovementSheet()->objectName(), "15701");
  EXPECT_NE(desktop->View(15695), nullptr);  // views still to come keep their slots

  // The pointer taken above must be the window that gets shown, so opening may not make a second
  // one.
  desktop->OpenIMPTable();
  EXPECT_TRUE(imp->isVisible());
  EXPECT_EQ(imp->RowHeight(0), 1500);
  // Opened without closing the IMP sheet first, to check that the desktop itself hides the old
  // one.
  desktop->OpenMovementSheet("Open-A", 15, "1:2>1", "1~4", 5);
  EXPECT_TRUE(desktop->View_MovementSheet()->isVisible());
  EXPECT_FALSE(imp->isVisible());
  EXPECT_EQ(desktop->View_MovementSheet()->Get_SheetMovementText(), "1:2>1");
  desktop->OpenVPTable();
  EXPECT_TRUE(desktop->View_WBF_VP_Sheet()->isVisible());
  EXPECT_FALSE(desktop->MainViewsShown());
  // Goes through the window's menu, since hiding the widget directly would not test the return to
  // the main views.
  WindowMenu_Choose(*desktop->View_WBF_VP_Sheet(), WindowMenu_Close);
  EXPECT_FALSE(desktop->View_WBF_VP_Sheet()->isVisible());
  EXPECT_TRUE(desktop->MainViewsShown());
  // Built content stays until the next build.
  EXPECT_EQ(Wide_ToUtf8(desktop->View_WBF_VP_Sheet()->GetTitle()),
            desktop->Language() == Lang_Chinese ? "WBF VP换算表 (8副)" : "WBF VP sheet (8 boards)");
}

TEST(DesktopSheetViews, TheA4PagesOpenInPlaceOfTheMainViews) {
  EnsureQtApplication();
  CMainFrame frame(InstalledAsks_Prompt(), InstalledAsks_Files());
  DesktopWnd_kkSvr* desktop = frame.DesktopWindow();
  frame.resize(900, 700);
  frame.show();
  {
    // The writers below take this lock as an argument; the braces release it before any page is
    // opened.
    const MatchLock lock(desktop->FieldWnd().Match());
    FieldOne_kk* field = desktop->FieldWnd().Match().AddField(lock, std::make_unique<FieldOne_kk>());
    field->Set_FieldName(lock, "Open");
    field->Set_MatchType(lock, MatchType_TeamSwiss);
  }

  desktop->OpenTableNumCards("Open", "A", "1~4,-1~-4", MatchType_TeamSwiss);
  WndA4_PrintCard_TableNum2027* cards = desktop->View_PrintCard_TableNum2027();
  ASSERT_NE(cards, nullptr);
  EXPECT_EQ(cards->objectName(), "15696");
  EXPECT_TRUE(cards->isVisible());
  EXPECT_FALSE(desktop->MainViewsShown());
  // One page per table number: 1 to 4 gives four and -1 to -4 gives four more.
  EXPECT_EQ(cards->PageCount(), 8);

  PageOne_TableLineUo record;
  // A negative table number has to reach the page with its sign kept.
  record.Set_Table(-2);
  desktop->OpenLineUpCards("A Round 1", "Open", {record});
  EXPECT_TRUE(desktop->View_PrintCard_LineUp()->isVisible());
  EXPECT_FALSE(cards->isVisible());
  EXPECT_EQ(desktop->View_PrintCard_LineUp()->Pages()[0].Get_Table(), -2);

  desktop->OpenDeals("Open", 0, "");
  WndA4_Deals_Import* deals = desktop->View_Deals_Import();
  EXPECT_TRUE(deals->isVisible());
  EXPECT_EQ(deals->Get_Name(), "Open");
  // The type is not passed to OpenDeals; it matches the one set on the field "Open" above.
  EXPECT_EQ(deals->Get_MatchType(), MatchType_TeamSwiss);
  EXPECT_FALSE(deals->Current().has_group);

  desktop->OpenTextShowScreen();
  WndA4_TextShow_Screen* text = desktop->View_TextShow_Screen();
  EXPECT_EQ(text->objectName(), "15793");
  EXPECT_TRUE(text->isVisible());
  EXPECT_FALSE(deals->isVisible());
  // The text page closes by WindowMenu_A4Close, where the VP sheet took WindowMenu_Close.
  WindowMenu_Choose(*text, WindowMenu_A4Close);
  EXPECT_TRUE(desktop->MainViewsShown());
}

}  // namespace
