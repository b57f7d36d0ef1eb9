/*
 * Drives the screen settings windows, their picture files and the strip's countdown through Qt.
 * Dialog models are filled first and then handed to a window, which is grabbed as a picture,
 * clicked, or run modally with scripted keys; results are read back from the widgets and from the
 * model. The connection test talks to a FakeScreen on a local port, while the countdown test
 * replaces the dialog with a scripted service and looks into the strip's pool. Window tests that
 * depend on the language run once with 0, Chinese, and once with 1, English.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QEventLoop>
#include <QTimer>
#include <QTreeWidget>

#include "screens/ui/screen_settings_qt.h"
#include "screens/ui/thumbnail_strip_wnd.h"
#include "tests/screens/fake_screen.h"
#include "tests/ui_kit/director_keys.h"
#include "tests/ui_kit/ui_test_app.h"
#include "ui_kit/bridge_wnd_desktop_double.h"
#include "ui_kit/popup_menu_runner.h"

namespace {

using namespace std::chrono_literals;

// Shows the widget and lets pending events run before the grab, so that layout and painting are
// done. The pictures land in screen_shots under the working directory; an existing one of the same
// name is replaced. The widget stays visible afterwards.
void Save(QWidget& w, const std::string& name) {
  QDir().mkpath("screen_shots");
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QString::fromStdString("screen_shots/" + name + ".png")));
}

// Row order matters to the callers: StripServices ticks rows 0 and 2, which are .11 and .13. The
// middle screen has no description, so that form of a row is shown too.
ScreenList Screens() {
  ScreenList screens;
  ScreenList_Add(screens, "192.168.100.11", 1920, 1080, "大厅 Hall");
  ScreenList_Add(screens, "192.168.100.12", 1024, 768, "");
  ScreenList_Add(screens, "192.168.100.13", 1280, 720, "Bar");
  return screens;
}

const char* Suffix(int language) { return language == 0 ? "cn" : "en"; }

TEST(ScreenSettingsWindows, Shots) {
  EnsureQtApplication();
  for (int language : {0, 1}) {
    CDlgScreen_manage manage(Screens());
    manage.Set_Language(language);
    ScreenManage_Window manage_window(manage);
    manage_window.Open();
    // The model is changed behind the window's back here: a finished test with an empty error text
    // and a size, then a selected row announced through OnCommand. PushToWidgets has to follow, or
    // the picture would show the state from before.
    manage.FinishTest("192.168.100.11", "", 1920, 1080, "2026-12-13 10:00:00");
    manage.Control(CDlgScreen_manage::kIdList).combo.selected = 0;
    manage.OnCommand(CDlgScreen_manage::kIdList);
    manage_window.PushToWidgets();
    Save(manage_window, std::string("dialog_152_") + Suffix(language));
    // Widgets are named after their control id, which lets a test find or recognise one by number.
    EXPECT_EQ(manage_window.ControlWidget(1044)->objectName().toStdString(), "1044");

    CDlgScreen_AddModify add;
    add.Set_Language(language);
    add.Set_IP("192.168.100.11");
    add.Set_Width(1920);
    add.Set_Height(1080);
    add.Set_Description("大厅 Hall");
    ThinDialog add_window(add, {{1070, 1061}, {1069, 1062}, {1068, 1063, 1065, 1064, 1067}});
    add_window.Open();
    Save(add_window, std::string("dialog_161_") + Suffix(language));

    CDlgScreen_CountDown countdown(Screens());
    countdown.Set_Language(language);
    countdown.job.title = "全国桥牌锦标赛 Final";
    countdown.job.round_text = "第3轮 Round 3";
    countdown.job.board_text = "1~8";
    Time_FromFields(countdown.job.start_time, 2026, 12, 13, 18, 0, 0);
    Time_FromFields(countdown.job.end_time, 2026, 12, 13, 19, 0, 0);
    countdown.picture_path = "/data/pictures/背景 background.png";
    countdown.ips = {"192.168.100.12"};
    ScreenCountDown_Window countdown_window(countdown);
    countdown_window.Open();
    Save(countdown_window, std::string("dialog_162_") + Suffix(language));

    QMenu menu;
    PopupMenu_Fill(menu, ScreenSettings_MenuModel(language));
    menu.adjustSize();
    Save(menu, std::string("screen_settings_menu_") + Suffix(language));
    menu.hide();
  }
}

// The answer to a connection test as a finished frame: the width goes in member 71, the height in
// 72.
std::vector<std::uint8_t> SizeReply(int width, int height) {
  CommMsg_base msg;
  msg.FromText("{\"pub_MsgID\":309,\"71\":" + std::to_string(width) + ",\"72\":" + std::to_string(height) + "}");
  return BuildFrame(msg);
}

TEST(ScreenSettingsWindows, ConnectionTestRunsOffTheWindowThread) {
  EnsureQtApplication();
  FakeScreen screen(FakeScreen::Mode::Reply, SizeReply(1920, 1080));
  ScreenList list;
  // Listed as 1280 by 720 while the fake answers 1920 by 1080, so the new size in the row and in
  // the model at the end proves that the answer was stored.
  ScreenList_Add(list, "127.0.0.1", 1280, 720, "Hall");
  CDlgScreen_manage manage(list);
  manage.Set_Language(1);
  manage.link_options.port = screen.Port();
  manage.link_options.io_wait = 2s;
  ScreenManage_Window window(manage);
  window.Open();
  window.show();
  auto* tree = qobject_cast<QTreeWidget*>(window.ControlWidget(CDlgScreen_manage::kIdList));
  ASSERT_NE(tree, nullptr);
  tree->setCurrentItem(tree->topLevelItem(0));
  auto* test = qobject_cast<QPushButton*>(window.ControlWidget(CDlgScreen_manage::kIdTest));
  ASSERT_TRUE(test->isEnabled());
  bool finished = false;
  QEventLoop loop;
  // Connected before the click, so that the signal cannot be missed. The flag is needed beside
  // quit, which has no effect on a loop that is not running yet.
  QObject::connect(&window, &ScreenManage_Window::TestFinished, &loop, [&] {
    finished = true;
    loop.quit();
  });
  test->click();
  // Under way: every button off, the window still answering.
  EXPECT_FALSE(test->isEnabled());
  EXPECT_FALSE(window.ControlWidget(kIdOk)->isEnabled());
  EXPECT_FALSE(window.ControlWidget(CDlgScreen_manage::kIdAdd)->isEnabled());
  window.reject();  // Escape waits for the test
  EXPECT_TRUE(window.isVisible());
  // Bounded: the fake screen answers at once, the link gives up within its own waits.
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  // Should the signal have come already, entering the loop would only sit out the 10 seconds of
  // the timer.
  if (!finished) loop.exec();
  ASSERT_TRUE(finished);
  const std::string result =
      qobject_cast<QPlainTextEdit*>(window.ControlWidget(CDlgScreen_manage::kIdResult))->toPlainText().toStdString();
  // The bracket and line break pin the result to the start of a line of its own, right after a
  // line that ends with a bracket.
  EXPECT_NE(result.find(")\n127.0.0.1, Success, size 1920x1080"), std::string::npos) << result;
  EXPECT_EQ(tree->topLevelItem(0)->text(0).toStdString(), "127.0.0.1 (Hall 1920x1080)");
  EXPECT_TRUE(test->isEnabled());
  EXPECT_EQ(manage.Screens()[0].Width(), 1920);
  // The same call that was ignored during the test closes the window now.
  window.reject();
  EXPECT_FALSE(window.isVisible());
}

TEST(ScreenSettingsPictures, DecoderAndStretch) {
  EnsureQtApplication();
  const QString dir = QDir::tempPath() + "/s49_pictures";
  QDir().mkpath(dir);
  const std::string text = (dir + "/text.jpg").toStdString();
  {
    // The inner block closes the file before it is read, so the text is on disk. Its name ends in
    // .jpg, so a check of the name alone would accept it.
    QFile f(QString::fromStdString(text));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is only text, not a picture");
  }
  EXPECT_FALSE(ScreenImage_Size(text).has_value());
  EXPECT_FALSE(ScreenImage_Size((dir + "/missing.png").toStdString()).has_value());
  // Both sides of the width limit: 20480 passes the file check and 20481 is refused. The size can
  // be read in both cases, so the refusal comes from the check and not from a failed read.
  for (int width : {20480, 20481}) {
    QImage wide(width, 2, QImage::Format_RGB888);
    wide.fill(QColor(200, 10, 10));
    const std::string path = (dir + "/wide_" + QString::number(width) + ".png").toStdString();
    ASSERT_TRUE(wide.save(QString::fromStdString(path)));
    const std::optional<Gdi_Size> size = ScreenImage_Size(path);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->cx, width);
    EXPECT_EQ(ScreenPicture_CheckFile(path, ScreenImage_Size).empty(), width == 20480);
  }
  QImage small(40, 30, QImage::Format_RGB888);
  small.fill(QColor(10, 20, 250));
  const std::string path = (dir + "/small.png").toStdString();
  ASSERT_TRUE(small.save(QString::fromStdString(path)));
  // The picture is stretched to the box without keeping its shape: 40 by 30 becomes 160 by 40,
  // four times as wide but only a third higher.
  const ScreenPicture_Ptr stretched = BigScreen_RenderPictureFile(path, 160, 40);
  ASSERT_TRUE(stretched);
  EXPECT_TRUE(stretched->IsValid());
  EXPECT_EQ(stretched->width, 160);
  EXPECT_EQ(stretched->height, 40);
  // Bytes run red, green, blue, so index 2 is the first pixel's blue. PNG keeps colours exactly,
  // and stretching a single colour leaves it at 250.
  EXPECT_EQ(stretched->rgb[2], 250);
  EXPECT_FALSE(BigScreen_RenderPictureFile(text, 160, 40));
  const ScreenPicture_Ptr own = ScreenCountdown_DefaultBackground();
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->IsValid());
  QDir(dir).removeRecursively();
}

// The strip's countdown with everything but the pool scripted.
class StripServices : public ScreenSettings_QtServices {
 public:
  ScreenList LoadScreens() override { return Screens(); }
  // Plays the modal dialog without a window: set up, tick rows 0 and 2, press OK. A 0 from OnOk
  // counts as accepted. The ticks must match the three rows of Screens().
  bool RunCountdown(CDlgScreen_CountDown& dialog) override {
    dialog.OnInit();
    dialog.Control(CDlgScreen_CountDown::kIdList).checks = {true, false, true};
    return dialog.OnOk() == 0;
  }
};

TEST(ScreenSettingsStrip, CountdownFromTheRoundMenuFillsThePool) {
  EnsureQtApplication();
  // Not created: no sender thread, so nothing leaves for the listed addresses.
  Wnd_Screen_Thumbnail strip;
  // Has to come before strip.settings is assigned below, since it checks the menu without
  // services.
  EXPECT_EQ(strip.SettingsMenu(), 0);  // no services: nothing
  StripServices services;
  services.strip = [&strip]() -> Wnd_Screen_Thumbnail& { return strip; };
  services.prompt = [&strip]() -> Prompt& { return strip.WindowPrompt(); };
  strip.settings = &services;
  std::string title = "Round 2 countdown";
  std::vector<std::string> ips;
  TimeValue start = 0;
  TimeValue end = 0;
  // The 45 seconds are there to be dropped: the job must start at 18:00:00, which the check below
  // writes as start - 45.
  Time_FromFields(start, 2026, 12, 13, 18, 0, 45);
  Time_FromFields(end, 2026, 12, 13, 19, 0, 0);
  bool accepted = false;
  // ips is empty going in and holds the ticked addresses afterwards. The board text changes on the
  // way, from "1-8" to "1~8".
  const ScreenJob_one job = strip.ShowCountdownDialog(title, "R2", start, end, "1-8", ips, &accepted);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(job.board_text, "1~8");
  EXPECT_EQ(job.start_time, start - 45);
  EXPECT_EQ(ips, (std::vector<std::string>{"192.168.100.11", "192.168.100.13"}));
  // The pool's mutex is held by the caller, for reading the entries as well as for the Clear at
  // the end.
  std::lock_guard lock(strip.Pool().mu);
  // One countdown makes one entry, with a job for each of the two ticked screens.
  ASSERT_EQ(strip.Pool().entries.size(), 1u);
  ASSERT_EQ(strip.Pool().entries[0]->jobs.size(), 2u);
  EXPECT_TRUE(strip.Pool().entries[0]->jobs[0].countdown);
  ASSERT_TRUE(strip.Pool().entries[0]->jobs[0].picture);  // the program's own background
  strip.Pool().Clear();
}

}  // namespace

// Adding a screen and the countdown, as their menus run them, driven by keys sent where the focus
// is: something typed in the first box, Shift+Tab onto Cancel (its focus frame shows) and Return
// cancel, in both languages; nothing typed is stored.
TEST(ScreenSettingsWindows, ReturnOnCancelCancels) {
  EnsureQtApplication();
  for (int language : {0, 1}) {
    SCOPED_TRACE(language == 0 ? "Chinese" : "English");
    // Starts the keys before the dialog runs, because the modal run does not return until the
    // dialog closes; they are played from inside it. The caller must keep the returned script
    // alive until then, and the string too, since the script writes the focus name into it.
    const auto cancel_by_keys = [](std::string& focus_on_return) {
      auto keys = std::make_unique<Director_Script>();
      keys->Then([&focus_on_return] {
        Director_Type("55");
        Director_Key(Qt::Key_Backtab, Qt::ShiftModifier);
        focus_on_return = Director_FocusName();
        Director_Return();
      });
      keys->Start();
      return keys;
    };
    CDlgScreen_AddModify add;
    add.Set_Language(language);
    std::string focus_on_return;
    auto keys = cancel_by_keys(focus_on_return);
    EXPECT_FALSE(ScreenAddModify_Run(add, nullptr));
    EXPECT_TRUE(keys->Finished());
    // 2 is the name of the Cancel button, so Return was pressed there and not on OK.
    EXPECT_EQ(focus_on_return, "2");
    EXPECT_EQ(add.Get_IP(), "");

    CDlgScreen_CountDown countdown(Screens());
    countdown.Set_Language(language);
    countdown.job.title = "Final";
    countdown.ips = {"192.168.100.12"};
    // Replaces the first script, which has finished by now.
    keys = cancel_by_keys(focus_on_return);
    EXPECT_FALSE(ScreenCountDown_Run(countdown, nullptr));
    EXPECT_TRUE(keys->Finished());
    EXPECT_EQ(focus_on_return, "2");
    // The typed 55 went into the window only; the cancelled dialog leaves the model's title as it
    // was.
    EXPECT_EQ(countdown.job.title, "Final");
    while (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  }
}

// Screen manage opens with the cursor on its list of screens, the first thing the director acts on:
// the connection tests' log under the buttons only shows, and the cursor opened there.
TEST(ScreenSettingsWindows, ManageOpensOnTheListNotTheLog) {
  EnsureQtApplication();
  for (int language : {0, 1}) {
    CDlgScreen_manage manage(Screens());
    manage.Set_Language(language);
    ScreenManage_Window window(manage);
    window.Open();
    window.show();
    QApplication::processEvents();
    // Asks the window for its own focus widget, which Qt remembers even when the window is not the
    // active one.
    EXPECT_EQ(window.focusWidget(), window.ControlWidget(CDlgScreen_manage::kIdList));
    auto* log = qobject_cast<QPlainTextEdit*>(window.ControlWidget(CDlgScreen_manage::kIdResult));
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->isReadOnly());
    window.hide();
  }
}
