/*
 * Covers the add/modify dialog by itself and then the management dialog that opens it. The
 * management dialog hands a prepared add/modify dialog to run_add_modify, which the tests replace
 * with a lambda that types, presses OK and returns whether it was accepted. Edits stay in memory
 * until OnOk writes them to ScreenList_Path(), and a dialog built without a list starts from that
 * file, so the fixture removes it around each test. BeginTest and FinishTest are the two halves of
 * a connection test, which lets a result be supplied without a network.
 */
#include <gtest/gtest.h>

#include "tests/dialogs/model/typed_box_peek.h"

#include <filesystem>

#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "platform/prompt.h"
#include "screens/screen_manage.h"

namespace {

using AM = CDlgScreen_AddModify;
using M = CDlgScreen_manage;

struct AddModifyCase {
  std::string ip, width, height;
  // The id of the box at fault, which is both OnOk's answer and the control that gets the focus.
  int failed;           // 0: accepted
  std::string message;  // empty when accepted
};

TEST(ScreenAddModify, ChecksIpAndSize) {
  // Only the length of the address is judged here: "1.2.3" has 5 characters and passes, "1.2." has
  // 4 and is refused. For the sizes 100 is the least value, blanks and a plus sign around the
  // number are accepted, and so are full-width digits.
  const AddModifyCase cases[] = {
      {"1.2.3", "1920", "1080", 0, ""},
      // An address too short is quoted as typed, naming the box and what it takes.
      {"1.2.", "1920", "1080", AM::kIdIp,
       "Screen IP: \"1.2.\" cannot be taken: it must be an IP address of at least 5 characters."},
      {"", "1920", "1080", AM::kIdIp,
       "Screen IP: \"\" cannot be taken: it must be an IP address of at least 5 characters."},
      {" 10.0.0.1 ", "100", "100", 0, ""},
      // Below 100 is refused naming the boxes, the text and the least size.
      {"10.0.0.1", "99", "2000", AM::kIdWidth, "width x height: \"99\" is not a whole number from 100 to 2147483647."},
      {"10.0.0.1", "2000", "99", AM::kIdHeight, "width x height: \"99\" is not a whole number from 100 to 2147483647."},
      // A size that is no number (an empty box of a new screen too) is refused, never taken as 0.
      {"10.0.0.1", "abc", "500", AM::kIdWidth,
       "width x height: \"abc\" is not a whole number from 100 to 2147483647."},
      {"10.0.0.1", "1280", "720px", AM::kIdHeight,
       "width x height: \"720px\" is not a whole number from 100 to 2147483647."},
      {"10.0.0.1", "", "720", AM::kIdWidth, "width x height: \"\" is not a whole number from 100 to 2147483647."},
      {"10.0.0.1", " +1280 ", "７２０", 0, ""},
  };
  for (const AddModifyCase& c : cases) {
    SCOPED_TRACE(c.ip + " " + c.width + "x" + c.height);
    ScriptedPrompt prompt;
    AM dialog;
    dialog.SetPrompt(prompt);
    dialog.Set_Language(Lang_English);
    dialog.OnInit();
    dialog.Control(AM::kIdIp).text = c.ip;
    // The size boxes take their input through typed, whereas the address and description are set
    // directly as text.
    dialog.Control(AM::kIdWidth).typed.Set(c.width);
    dialog.Control(AM::kIdHeight).typed.Set(c.height);
    dialog.Control(AM::kIdDescription).text = "Hall";
    EXPECT_EQ(dialog.OnOk(), c.failed);
    if (c.failed == 0) {
      EXPECT_TRUE(prompt.asked().empty());
      EXPECT_EQ(dialog.Get_IP(), c.ip);  // as typed, blanks too
      // atoi skips the blank and the plus sign of " +1280 " just as the dialog does. It would give
      // 0 for the full-width digits of that row's height, so only the width is compared this way.
      EXPECT_EQ(dialog.Get_Width(), std::atoi(c.width.c_str()));
      EXPECT_EQ(dialog.Get_Description(), "Hall");
    } else {
      ASSERT_EQ(prompt.asked().size(), 1u);
      EXPECT_EQ(prompt.asked()[0].text, c.message);
      EXPECT_EQ(dialog.Focus(), c.failed);
      // A refused OnOk hands nothing over: the getter still has its initial empty value.
      EXPECT_EQ(dialog.Get_IP(), "");
    }
  }
}

TEST(ScreenAddModify, OpensWithCaptionsAndSize) {
  AM dialog;
  // No language was set, so the Chinese caption and button also show the default language.
  dialog.OnInit();
  EXPECT_EQ(dialog.Caption(), " 大屏添加");
  EXPECT_EQ(TypedBoxText_Peek::Text(dialog.Control(AM::kIdWidth)), "");  // a new screen has empty size boxes
  EXPECT_EQ(dialog.Control(kIdOk).text, "确 定");
  AM modify;
  modify.Set_Language(Lang_English);
  modify.Set_IP("10.0.0.9");
  modify.Set_Width(1920);
  modify.Set_Height(1080);
  modify.OnInit();
  EXPECT_EQ(modify.Caption(), " Add a screen[cn:大屏添加]");
  EXPECT_EQ(modify.Control(AM::kIdSizeLabel).text, "width x height");
  EXPECT_EQ(modify.Control(AM::kIdIp).text, "10.0.0.9");
  EXPECT_EQ(TypedBoxText_Peek::Text(modify.Control(AM::kIdHeight)), "1080");
}

class ScreenManage : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::remove(ScreenList_Path()); }
  void TearDown() override { std::filesystem::remove(ScreenList_Path()); }

  // The two screens differ in size, and only the first has a description, so a changed or moved
  // row can be told from the other.
  static ScreenList Two() {
    ScreenList list;
    ScreenList_Add(list, "10.0.0.1", 1920, 1080, "Hall A");
    ScreenList_Add(list, "10.0.0.2", 1280, 720, "");
    return list;
  }
  // Setting the index alone tells the dialog nothing; the list command that follows makes it
  // update the buttons to the new selection.
  static void Select(M& dialog, int row) {
    dialog.Control(M::kIdList).combo.selected = row;
    dialog.OnCommand(M::kIdList);
  }
  // The add/modify dialog is typed into and its OK pressed, as the window does; a refusal leaves
  // it open and the director cancels. No screen: Cancel.
  static void Answer(M& dialog, std::optional<ScreenOne_setting> screen, std::vector<std::string>* seen = nullptr) {
    // The screen is captured by value because the lambda runs after Answer has returned. seen is a
    // bare pointer, so the caller's vector must still exist when the command runs.
    dialog.run_add_modify = [screen, seen](AM& am) {
      am.OnInit();
      // Recorded before anything is typed, so it shows what the management dialog filled in.
      if (seen != nullptr) seen->push_back(am.Control(AM::kIdIp).text);
      if (!screen) return false;
      am.Control(AM::kIdIp).text = screen->IP();
      am.Control(AM::kIdWidth).typed.Set(std::to_string(screen->Width()));
      am.Control(AM::kIdHeight).typed.Set(std::to_string(screen->Height()));
      am.Control(AM::kIdDescription).text = screen->Description();
      // False stands for every way of leaving without a result, a refused OK as well as Cancel,
      // and the list then stays as it was.
      return am.OnOk() == 0;
    };
  }
};

TEST_F(ScreenManage, ButtonsFollowTheSelection) {
  ScriptedPrompt prompt;
  M dialog(Two());
  dialog.SetPrompt(prompt);
  dialog.Set_Language(Lang_English);
  dialog.OnInit();
  EXPECT_EQ(dialog.Caption(), " Screen manage[cn:大屏管理]");
  EXPECT_EQ(dialog.Control(M::kIdTest).text, "Test the connection");
  EXPECT_EQ(dialog.Control(M::kIdModify).text, "Modify");
  ASSERT_EQ(dialog.Control(M::kIdList).combo.Count(), 2);
  EXPECT_EQ(dialog.Control(M::kIdList).combo.items[0].text, "10.0.0.1 (Hall A 1920x1080)");
  // Without a selection the four buttons that act on a row are off. Modify stays on and instead
  // asks for a selection when pressed.
  for (int id : {M::kIdDelete, M::kIdDown, M::kIdUp, M::kIdTest}) EXPECT_FALSE(dialog.Control(id).enabled) << id;
  for (int id : std::vector<int>{M::kIdAdd, M::kIdModify, kIdOk}) EXPECT_TRUE(dialog.Control(id).enabled) << id;
  dialog.OnCommand(M::kIdModify);
  ASSERT_EQ(prompt.asked().size(), 1u);
  EXPECT_EQ(prompt.asked()[0].text, "Please select...(cn:请选择).");
  EXPECT_EQ(dialog.Focus(), M::kIdList);
  Select(dialog, 1);
  // Row 1 is the last one and Down is still enabled: the buttons depend on there being a
  // selection, not on its position.
  for (int id : {M::kIdDelete, M::kIdDown, M::kIdUp, M::kIdTest}) EXPECT_TRUE(dialog.Control(id).enabled) << id;
  dialog.OnCommand(M::kIdUp);
  EXPECT_EQ(dialog.Screens()[0].IP(), "10.0.0.2");
  EXPECT_EQ(dialog.Control(M::kIdList).combo.selected, 0);  // the moved screen stays selected
  dialog.OnCommand(M::kIdUp);  // already first: nothing said
  EXPECT_EQ(prompt.asked().size(), 1u);
}

TEST_F(ScreenManage, AddAndModifyKeepIpsUnique) {
  ScriptedPrompt prompt;
  M dialog(Two());
  dialog.SetPrompt(prompt);
  dialog.Set_Language(Lang_English);
  dialog.OnInit();
  // The address belongs to the second screen, so the add dialog refuses it, the lambda returns
  // false and the list keeps its two entries.
  Answer(dialog, ScreenOne_setting("10.0.0.2", 800, 600, "dup"));
  dialog.OnCommand(M::kIdAdd);
  ASSERT_EQ(prompt.asked().size(), 1u);
  // A screen being added keeps nothing; one modified keeps its old values.
  EXPECT_EQ(prompt.asked()[0].text,
            "Screen IP: \"10.0.0.2\" cannot be taken: it must be an IP address no other screen has.");
  EXPECT_EQ(dialog.Screens().size(), 2u);

  Answer(dialog, ScreenOne_setting("10.0.0.3", 800, 600, "New"));
  dialog.OnCommand(M::kIdAdd);
  ASSERT_EQ(dialog.Screens().size(), 3u);
  // The new screen goes to the end, index 2, and becomes the selection.
  EXPECT_EQ(dialog.Control(M::kIdList).combo.selected, 2);

  Select(dialog, 0);
  std::vector<std::string> seen;
  Answer(dialog, ScreenOne_setting("10.0.0.3", 800, 600, ""), &seen);
  dialog.OnCommand(M::kIdModify);
  ASSERT_EQ(seen, std::vector<std::string>{"10.0.0.1"});  // pre-filled with the selected screen
  ASSERT_EQ(prompt.asked().size(), 2u);
  EXPECT_EQ(prompt.asked()[1].text,
            "Screen IP: \"10.0.0.3\" cannot be taken: it must be an IP address no other screen has; the old value is "
            "kept.");
  EXPECT_EQ(dialog.Screens()[0].Width(), 1920);

  // The uniqueness check has to leave out the screen being modified; otherwise no edit that keeps
  // the address could pass.
  Answer(dialog, ScreenOne_setting("10.0.0.1", 3840, 2160, "Hall A2"));
  dialog.OnCommand(M::kIdModify);  // same IP: allowed
  EXPECT_EQ(prompt.asked().size(), 2u);
  EXPECT_EQ(dialog.Screens()[0].Width(), 3840);
  EXPECT_EQ(dialog.Control(M::kIdList).combo.items[0].text, "10.0.0.1 (Hall A2 3840x2160)");

  // An empty optional makes the lambda return false before typing anything.
  Answer(dialog, std::nullopt);
  dialog.OnCommand(M::kIdModify);  // Cancel changes nothing
  EXPECT_EQ(dialog.Screens()[0].Description(), "Hall A2");
}

// Typed in the add dialog over the management dialog, as the director does: the address is
// quoted as typed, naming the box and what it takes, and the dialog stays open on it. A screen
// being added has no old value to keep.
TEST_F(ScreenManage, AnAddressTakenOrTooShortIsQuotedInBothLanguages) {
  // The last address takes 5 bytes in UTF-8 but is 3 characters long, so its refusal shows that
  // the minimum of 5 does not count raw bytes.
  const struct {
    int language;
    std::string ip;
    std::string told;
  } cases[] = {
      {Lang_Chinese, "10.0.0.2", "大屏IP: \"10.0.0.2\" 不可用, 须为其它大屏未用的IP地址."},
      {Lang_English, "10.0.0.1",
       "Screen IP: \"10.0.0.1\" cannot be taken: it must be an IP address no other screen has."},
      {Lang_Chinese, "1.2.", "大屏IP: \"1.2.\" 不可用, 须为至少5个字符的IP地址."},
      {Lang_English, "１.2", "Screen IP: \"１.2\" cannot be taken: it must be an IP address of at least 5 characters."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.told);
    ScriptedPrompt prompt;
    M dialog(Two());
    dialog.SetPrompt(prompt);
    dialog.Set_Language(c.language);
    dialog.OnInit();
    int focus = 0;
    // Capturing by reference is fine here because the lambda runs inside the OnCommand call below,
    // while focus, am's inputs and the case are still in scope.
    dialog.run_add_modify = [&](AM& am) {
      am.OnInit();
      am.Control(AM::kIdIp).text = c.ip;
      am.Control(AM::kIdWidth).typed.Set("800");
      am.Control(AM::kIdHeight).typed.Set("600");
      const OkAnswer answer = am.OnOk();
      // Focus() is asked for only when the answer does not close the dialog; 0 stands for an
      // accepted one.
      focus = answer.Closes() ? 0 : answer.Focus();
      return answer.Closes();
    };
    dialog.OnCommand(M::kIdAdd);
    EXPECT_EQ(focus, AM::kIdIp);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, c.told);
    EXPECT_EQ(dialog.Screens().size(), 2u);
  }
}

TEST_F(ScreenManage, OnlyCloseSaves) {
  {
    M first(Two());
    first.OnInit();
    EXPECT_EQ(first.OnOk(), 0);
  }
  // The baseline for the blocks below. Each dialog lives in its own scope and is destroyed before
  // the file is read again, so a write on destruction would show up too.
  const std::string saved = File_ReadText(ScreenList_Path());
  ASSERT_FALSE(saved.empty());
  {
    // Escape: the window closes without OnOk; nothing reaches the file.
    M dialog;
    // Built without a list, so the dialog holds the two screens saved above, and the added one
    // makes three.
    dialog.OnInit();
    Answer(dialog, ScreenOne_setting("10.0.0.9", 800, 600, ""));
    dialog.OnCommand(M::kIdAdd);
    EXPECT_EQ(dialog.Screens().size(), 3u);
  }
  EXPECT_EQ(File_ReadText(ScreenList_Path()), saved);
  {
    // Every screen deleted and Close: an empty list is never written.
    ScriptedPrompt prompt;
    M dialog;
    dialog.SetPrompt(prompt);
    dialog.Set_Language(Lang_English);
    dialog.OnInit();
    for (int i = 0; i < 2; ++i) {
      // The answer is queued before the delete command that asks for it. Row 0 is deleted twice,
      // because the second screen moves up after the first is gone.
      prompt.Answer(true);
      Select(dialog, 0);
      dialog.OnCommand(M::kIdDelete);
    }
    EXPECT_TRUE(dialog.Screens().empty());
    EXPECT_EQ(prompt.asked()[0].text, "10.0.0.1, Do you want to delete it?(cn:你要删除么).");
    EXPECT_EQ(prompt.asked()[0].kind, ScriptedPrompt::Asked::OkCancel);
    // Closing is still accepted with no screens left, although nothing is written.
    EXPECT_EQ(dialog.OnOk(), 0);
  }
  EXPECT_EQ(File_ReadText(ScreenList_Path()), saved);
  {
    ScriptedPrompt prompt;
    prompt.Answer(false);  // Cancel keeps the screen
    M dialog;
    dialog.SetPrompt(prompt);
    dialog.OnInit();
    Select(dialog, 0);
    dialog.OnCommand(M::kIdDelete);
    EXPECT_EQ(dialog.Screens().size(), 2u);
  }
}

TEST_F(ScreenManage, TestResultsStoreOnlyRealChanges) {
  struct Case {
    int width, height;
    std::string error;
    int stored_width;
    std::string result;
  };
  // 1280 is 640 away from the stored 1920 and replaces it, 1925 is 5 away and does not, and 4x4 is
  // reported but not stored. With an error the size is left out and the error appears in the
  // dialog's language.
  const Case cases[] = {
      {1280, 720, "", 1280, "(2026-12-13 10:00:00)\r\n10.0.0.1, Success, size 1280x720"},
      {1925, 1080, "", 1920, "(2026-12-13 10:00:00)\r\n10.0.0.1, Success, size 1925x1080"},
      {4, 4, "", 1920, "(2026-12-13 10:00:00)\r\n10.0.0.1, Success, size 4x4"},
      {0, 0, kScreenText_NoConnection, 1920, "(2026-12-13 10:00:00)\r\n10.0.0.1, Unable to establish connection"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    M dialog(Two());
    dialog.Set_Language(Lang_English);
    dialog.OnInit();
    // The exact comparison below shows that a finished test replaces the old text instead of
    // adding to it.
    dialog.Control(M::kIdResult).text = "old line";
    Select(dialog, 0);
    // BeginTest answers with the address of the selected screen, which FinishTest then needs to
    // find the entry.
    ASSERT_EQ(dialog.BeginTest(), std::optional<std::string>("10.0.0.1"));
    // The time is passed in as text, so the whole result can be compared exactly.
    dialog.FinishTest("10.0.0.1", c.error, c.width, c.height, "2026-12-13 10:00:00");
    EXPECT_EQ(dialog.Control(M::kIdResult).text, c.result);
    EXPECT_EQ(dialog.Screens()[0].Width(), c.stored_width);
    // Looks for the stored width in the row text, so that the visible list must agree with the
    // data after the test.
    EXPECT_EQ(dialog.Control(M::kIdList).combo.items[0].text.find(std::to_string(c.stored_width)) !=
                  std::string::npos,
              true);
  }
}

TEST_F(ScreenManage, BusyTurnsEveryButtonOff) {
  M dialog(Two());
  dialog.OnInit();
  Select(dialog, 0);
  dialog.SetBusy(true);
  for (int id : std::vector<int>{M::kIdAdd, M::kIdDelete, M::kIdModify, M::kIdDown, M::kIdUp, M::kIdTest, kIdOk})
    EXPECT_FALSE(dialog.Control(id).enabled) << id;
  // OK is refused while busy: the nonzero answer keeps the dialog open until the running work has
  // ended.
  EXPECT_EQ(dialog.OnOk(), kIdOk);
  dialog.SetBusy(false);
  // Leaving the busy state works the buttons out from the selection again: row 0 is still
  // selected, so Test comes back on.
  EXPECT_TRUE(dialog.Control(M::kIdTest).enabled);
}

}  // namespace
