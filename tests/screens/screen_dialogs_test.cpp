/*
 * Drives two screen dialogs through their control models: state goes in by setters and public
 * fields, OnInit turns it into captions, checks and enabled states, and the tests then edit
 * controls and call OnCommand or OnOk as a click would. Setup therefore has to come before OnInit.
 * OnOk answers 0 when it accepts; when the selection dialog refuses over its list, it answers that
 * control's id and asks through the prompt, which a ScriptedPrompt records. Results are read back
 * from fields such as chosen_ips or from getters.
 */
#include "screens/screen_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_bilingual.h"
#include "platform/prompt.h"

namespace {

ScreenList ThreeScreens() {
  ScreenList list;
  ScreenList_Add(list, "192.168.100.11", 1920, 1080, "Hall");
  ScreenList_Add(list, "192.168.100.12", 1024, 768, "");
  ScreenList_Add(list, "192.168.100.13", 1280, 720, "Bar");
  return list;
}

// Gives a selection dialog that is ready for use. The member is built from ThreeScreens() before
// the constructor body runs, and OnInit comes last so that it sees every setting. C() returns a
// reference, so a test can change a control in place.
struct Opened {
  CDlgScreen_Selected dialog{ThreeScreens()};
  Opened(int language, int pages, bool lock, std::vector<std::string> ips = {}, bool one_page = false) {
    dialog.Set_Language(language);
    dialog.Set_PageCount(pages);
    dialog.Set_ClearLock(lock);
    dialog.ips_to_check = std::move(ips);
    dialog.one_page_per_screen = one_page;
    dialog.OnInit();
  }
  DlgControl& C(int id) { return dialog.Control(id); }
};

}  // namespace

TEST(ScreenSelectedDialog, OpeningCaptionChecksAndList) {
  // Only the first address matches a row, the second one of the list, so the checks become {false,
  // true, false} and the selection lands on index 1.
  Opened o(1, 3, false, {"192.168.100.12", "10.0.0.9"}, true);
  EXPECT_EQ(o.dialog.Caption(), " Please select the screens(cn:请选择大屏) (3 pages)");
  EXPECT_TRUE(o.C(CDlgScreen_Selected::kIdClear).checked);
  // Opening with one page per screen set leaves Clear enabled; it is OnCommand(kIdOnePage) that
  // ties the two boxes together, as the next test shows.
  EXPECT_TRUE(o.C(CDlgScreen_Selected::kIdClear).enabled);
  EXPECT_TRUE(o.C(CDlgScreen_Selected::kIdOnePage).checked);
  EXPECT_EQ(o.C(CDlgScreen_Selected::kIdOnePage).text, "Pagination display");
  const DlgControl& list = o.C(CDlgScreen_Selected::kIdList);
  ASSERT_EQ(list.combo.Count(), 3);  // an IP no longer listed is simply not shown
  EXPECT_EQ(list.combo.items[0].text, "192.168.100.11 (Hall 1920x1080)");
  EXPECT_EQ(list.checks, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(list.combo.selected, 1);
  EXPECT_EQ(o.C(kIdOk).text, "OK");

  Opened cn(0, 2, false);
  EXPECT_EQ(cn.dialog.Caption(), " 请选择大屏 (2页)");
  // One page was "(1 pages)".
  Opened one(1, 1, false);
  EXPECT_EQ(one.dialog.Caption(), " Please select the screens(cn:请选择大屏) (1 page)");
}

TEST(ScreenSelectedDialog, LockAndSinglePageRules) {
  Opened locked(1, 3, true);
  EXPECT_TRUE(locked.C(CDlgScreen_Selected::kIdClear).checked);
  EXPECT_FALSE(locked.C(CDlgScreen_Selected::kIdClear).enabled);
  // Unchecking the one-page box frees Clear in an unlocked dialog, but here the lock wins and
  // Clear stays disabled.
  locked.C(CDlgScreen_Selected::kIdOnePage).checked = false;
  locked.dialog.OnCommand(CDlgScreen_Selected::kIdOnePage);
  EXPECT_FALSE(locked.C(CDlgScreen_Selected::kIdClear).enabled);

  // With one page there is nothing to spread over screens, so OnInit drops the requested
  // one_page_per_screen and disables its box.
  Opened single(1, 1, false, {}, true);
  EXPECT_FALSE(single.C(CDlgScreen_Selected::kIdOnePage).enabled);
  EXPECT_FALSE(single.C(CDlgScreen_Selected::kIdOnePage).checked);

  // Checking one page per screen forces Clear on, even though it was just unchecked, and disables
  // it; unchecking gives it back to the user.
  Opened free(1, 3, false);
  free.C(CDlgScreen_Selected::kIdClear).checked = false;
  free.C(CDlgScreen_Selected::kIdOnePage).checked = true;
  free.dialog.OnCommand(CDlgScreen_Selected::kIdOnePage);
  EXPECT_TRUE(free.C(CDlgScreen_Selected::kIdClear).checked);
  EXPECT_FALSE(free.C(CDlgScreen_Selected::kIdClear).enabled);
  free.C(CDlgScreen_Selected::kIdOnePage).checked = false;
  free.dialog.OnCommand(CDlgScreen_Selected::kIdOnePage);
  EXPECT_TRUE(free.C(CDlgScreen_Selected::kIdClear).enabled);
}

TEST(ScreenSelectedDialog, OkChoosesCheckedElseSelected) {
  ScriptedPrompt prompt;
  Opened o(1, 3, false);
  o.dialog.SetPrompt(prompt);
  DlgControl& list = o.C(CDlgScreen_Selected::kIdList);
  // Nothing is checked and no row is selected yet, so there is no screen to take.
  EXPECT_EQ(o.dialog.OnOk(), CDlgScreen_Selected::kIdList);
  ASSERT_EQ(prompt.asked().size(), 1u);
  EXPECT_EQ(prompt.asked()[0].text, "Select large screens.(cn:选择大屏).");

  // Without checks the selected row stands in for them: index 2 is 192.168.100.13.
  list.combo.selected = 2;
  EXPECT_EQ(o.dialog.OnOk(), 0);
  EXPECT_EQ(o.dialog.chosen_ips, (std::vector<std::string>{"192.168.100.13"}));

  // Row 2 is now both selected and checked, yet its address comes out once, and the addresses
  // follow list order.
  list.checks = {true, false, true};
  EXPECT_EQ(o.dialog.OnOk(), 0);
  EXPECT_EQ(o.dialog.chosen_ips, (std::vector<std::string>{"192.168.100.11", "192.168.100.13"}));
  EXPECT_TRUE(o.dialog.clear);

  // One page per screen needs as many checked screens as pages: two checks against three pages are
  // refused, three pass.
  o.C(CDlgScreen_Selected::kIdOnePage).checked = true;
  EXPECT_EQ(o.dialog.OnOk(), CDlgScreen_Selected::kIdList);
  EXPECT_EQ(prompt.asked().back().text, "Select 3 large screens.(cn:选择3个大屏).");
  list.checks = {true, true, true};
  EXPECT_EQ(o.dialog.OnOk(), 0);
  EXPECT_TRUE(o.dialog.one_page_per_screen);
}

TEST(ScreenSelectedDialog, EmptyScreenListAlwaysRefuses) {
  ScriptedPrompt prompt;
  CDlgScreen_Selected dialog{ScreenList{}};
  dialog.SetPrompt(prompt);
  dialog.Set_PageCount(1);
  dialog.OnInit();
  // The selection points at a row that does not exist. OnOk has to refuse it instead of indexing
  // the empty list.
  dialog.Control(CDlgScreen_Selected::kIdList).combo.selected = 0;
  EXPECT_NE(dialog.OnOk(), 0);
  EXPECT_TRUE(dialog.chosen_ips.empty());
}

// The dialog speaks the director's language: caption, labels and buttons.
TEST(ScreenTextDialog, ReadsInTheDialogsLanguage) {
  struct Case {
    int language;
    std::vector<std::string> texts;  // caption, title label, text label, OK, Cancel
  } cases[] = {{Lang_Chinese, {" 在大屏上显示文字", "标题", "文字", "确 定", "取 消"}},
               {Lang_English, {" Show text on the screens", "Title", "Text", "OK", "Cancel"}}};
  for (const Case& c : cases) {
    CDlgScreen_ShowText_Input dialog;
    dialog.Set_Language(c.language);
    dialog.OnInit();
    using D = CDlgScreen_ShowText_Input;
    // Comparing all five texts as one vector shows the whole set when a single text differs.
    EXPECT_EQ((std::vector<std::string>{dialog.Caption(), dialog.Control(D::kIdTitleLabel).text,
                                        dialog.Control(D::kIdTextLabel).text, dialog.Control(kIdOk).text,
                                        dialog.Control(kIdCancel).text}),
              c.texts);
  }
}

TEST(ScreenTextDialog, TakesTextsAsTypedEmptyToo) {
  CDlgScreen_ShowText_Input dialog;
  // Titles and texts go in and out as UTF-16 while the controls hold UTF-8, so OnInit and OnOk
  // convert between them.
  dialog.Set_Title(u"成绩");
  dialog.Set_Text(u"line 1\nline 2");
  dialog.Set_Language(Lang_English);
  dialog.OnInit();
  EXPECT_EQ(dialog.Caption(), " Show text on the screens");
  EXPECT_EQ(dialog.Control(CDlgScreen_ShowText_Input::kIdText).text, "line 1\nline 2");
  // Cleared boxes are a valid answer: OnOk accepts them, and the getters give the empty texts
  // instead of the ones set before opening.
  dialog.Control(CDlgScreen_ShowText_Input::kIdTitle).text.clear();
  dialog.Control(CDlgScreen_ShowText_Input::kIdText).text.clear();
  EXPECT_EQ(dialog.OnOk(), 0);
  EXPECT_EQ(dialog.Get_Title(), u"");
  EXPECT_EQ(dialog.Get_Text(), u"");
}
