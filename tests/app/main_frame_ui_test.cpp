/*
 * Exercises the main window: the caption in either language, the single central child, and the
 * question asked before closing or exiting. The fixture gives the frame two callbacks that read
 * its own fields, so a test changes the language or hides the main view by assigning a field and
 * then acting on the frame. Answers to the exit question are queued on a ScriptedPrompt before the
 * step that asks. The last test builds its own frame for each case and runs the real event loop.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QEvent>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "app/app_texts.h"
#include "app/core/field_menus.h"
#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "app/main_frame.h"
#include "dialogs/setup_dialogs.h"
#include "core/text_bilingual.h"
#include "platform/product_info.h"
#include "platform/prompt.h"
#include "qt_test_app.h"
#include "tests/ui_kit/installed_asks.h"

namespace {

class TitleChangeCounter : public QObject {
 public:
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowTitleChange) ++count;
    // False passes the event on to the frame, so counting does not change the behaviour being
    // counted.
    return false;
  }
};

class MainFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    frame_ptr_ = std::make_unique<CMainFrame>(InstalledAsks_Prompt(), InstalledAsks_Files());
    // The lambdas read the fields on each call, so a later assignment counts without setting the
    // queries again.
    frame_ptr_->SetDesktopQueries([this] { return language_; }, [this] { return main_view_shown_; });
  }
  int language_ = 0;
  bool main_view_shown_ = true;
  // Declared after the two fields the queries read, so the frame is destroyed while they still
  // exist.
  std::unique_ptr<CMainFrame> frame_ptr_;
  CMainFrame& frame() { return *frame_ptr_; }
};

TEST(MainFrameCaption, ComposedFromTheCaptionTextAndTheProductTitle) {
  // These literals pin the exact text, version included, so a new version number means editing
  // them; the loop below checks the same text against its parts.
  EXPECT_EQ(MainFrame_CaptionText(0), "算分服务器 - 桥牌计分 V7.26.79");
  EXPECT_EQ(MainFrame_CaptionText(1), "Scoring Server - Bridge Scorer V7.26.79");
  for (int language : {0, 1})
    EXPECT_EQ(MainFrame_CaptionText(language), Text_SelectLanguage(AppText_Caption, language) +
                                                   " - " + App_ProductTitle(language, true));
}

TEST_F(MainFrameTest, CaptionFollowsTheLanguageOnEveryTick) {
  EXPECT_EQ(frame().windowTitle().toStdString(), MainFrame_CaptionText(0));
  EXPECT_TRUE(frame().CaptionTimer().isActive());
  EXPECT_EQ(frame().CaptionTimer().interval(), 1000);

  language_ = 1;
  // Called directly in place of waiting a second for the timer.
  frame().UpdateCaption();
  EXPECT_EQ(frame().windowTitle().toStdString(), MainFrame_CaptionText(1));
  language_ = 0;
  frame().UpdateCaption();
  EXPECT_EQ(frame().windowTitle().toStdString(), MainFrame_CaptionText(0));
}

TEST_F(MainFrameTest, UnchangedCaptionIsNotSetAgain) {
  TitleChangeCounter counter;
  frame().installEventFilter(&counter);
  // SetUp already left the language 0 caption in place, so three updates bring no title event;
  // after the switch to 1, two updates bring one.
  for (int i = 0; i < 3; ++i) frame().UpdateCaption();
  EXPECT_EQ(counter.count, 0);
  language_ = 1;
  frame().UpdateCaption();
  frame().UpdateCaption();
  EXPECT_EQ(counter.count, 1);
  frame().removeEventFilter(&counter);
}

TEST(MainFrameCaption, RightBeforeTheFrameIsFirstShown) {
  EnsureQtApplication();
  CMainFrame frame(InstalledAsks_Prompt(), InstalledAsks_Files());  // no desktop answer yet: the system's default language
  EXPECT_FALSE(frame.isVisible());
  EXPECT_FALSE(frame.windowTitle().isEmpty());
  frame.SetDesktopQueries([] { return 1; }, nullptr);
  // No update is called in between: setting the queries refreshes the caption by itself.
  EXPECT_EQ(frame.windowTitle().toStdString(), MainFrame_CaptionText(1));
}

TEST_F(MainFrameTest, OnlyChildIsTheDesktopOverTheWholeClientArea) {
  QWidget* desktop = frame().Desktop();
  ASSERT_NE(desktop, nullptr);
  EXPECT_EQ(desktop->objectName(), "59648");
  EXPECT_EQ(frame().centralWidget(), desktop);
  EXPECT_EQ(frame().findChild<QMenuBar*>(), nullptr);
  EXPECT_EQ(frame().menuWidget(), nullptr);
  frame().resize(800, 600);
  frame().show();
  // Geometry is relative to the parent, so equality means the desktop starts at 0,0 and fills all
  // 800x600, with no strip lost to a menu bar.
  EXPECT_EQ(desktop->geometry(), frame().rect());
}

// The frame's place for the desktop empties itself, and the frame is destroyed cleanly
// afterwards and also while it still owns the desktop (run under the sanitizer build).
TEST_F(MainFrameTest, DesktopGoneLeavesNoDanglingPlace) {
  delete frame().Desktop();
  EXPECT_EQ(frame().Desktop(), nullptr);
  language_ = 1;
  frame().UpdateCaption();  // nothing to caption for without a desktop
  // Still the caption for 0 although language_ is 1, which shows the update left the title alone.
  EXPECT_EQ(frame().windowTitle().toStdString(), MainFrame_CaptionText(0));
  frame_ptr_.reset();
  auto owner = std::make_unique<CMainFrame>(InstalledAsks_Prompt(), InstalledAsks_Files());
  owner.reset();
}

TEST_F(MainFrameTest, CloseIsRefusedWhileAViewCoversTheMainWindow) {
  ScriptedPrompt prompt;
  frame().show();
  main_view_shown_ = false;
  EXPECT_FALSE(frame().close());
  // An empty list proves the refusal comes before the question, not from a Cancel answer.
  EXPECT_TRUE(prompt.asked().empty());
  EXPECT_TRUE(frame().isVisible());
}

TEST_F(MainFrameTest, CloseAsksInTheLanguageAndOnlyOkCloses) {
  ScriptedPrompt prompt;
  frame().show();
  prompt.Answer(false);
  EXPECT_FALSE(frame().close());
  EXPECT_TRUE(frame().isVisible());
  ASSERT_EQ(prompt.asked().size(), 1u);
  EXPECT_EQ(prompt.asked()[0].kind, ScriptedPrompt::Asked::OkCancel);
  // The sixteen trailing blanks are part of the text compared.
  EXPECT_EQ(prompt.asked()[0].text, "你要退出么?" + std::string(16, ' '));

  language_ = 1;
  prompt.Answer(true);
  EXPECT_TRUE(frame().close());
  EXPECT_FALSE(frame().isVisible());
  // The list keeps growing, so the second question is at index 1, in the language set since the
  // first.
  ASSERT_EQ(prompt.asked().size(), 2u);
  EXPECT_EQ(prompt.asked()[1].text,
            Text_SelectLanguage(AppText_AskExit, 1) + "                ");
}

// File > Exit ends the program whatever windows are open: the event loop ends as soon as the
// director says OK, and the notice and call windows, which are the desktop's, close with it.
TEST(MainFrameExit, EndsTheProgramWithEachKindOfWindowOpen) {
  EnsureQtApplication();
  struct Case {
    const char* what;
    bool notice, call;
  } cases[] = {{"no other window", false, false},
               {"a centre reply's notice", true, false},
               {"the director-call window", false, true},
               {"both", true, true}};
  for (const Case& c : cases) {
    ScriptedPrompt prompt;
    auto frame = std::make_unique<CMainFrame>(InstalledAsks_Prompt(), InstalledAsks_Files());
    frame->show();
    DesktopWnd_kkSvr& desktop = *frame->DesktopWindow();
    if (c.notice) desktop.ShowNoticeWithVersion("Centre: results received");
    if (c.call) desktop.AddCallTD(u"Table 4 calls the TD");
    desktop.ShowPendingNotices();
    // QPointer turns null when its dialog is destroyed, which the checks after the frame's reset
    // rely on.
    const QPointer<ThinDialog> notice = &NoticeWindow_Prompt();
    const QPointer<ThinDialog> call = &NoticeWindow_CallTD();
    EXPECT_EQ(notice->parentWidget(), &desktop) << c.what;
    EXPECT_EQ(call->parentWidget(), &desktop) << c.what;
    EXPECT_TRUE(notice->isWindow());
    EXPECT_EQ(notice->isVisible(), c.notice) << c.what;
    EXPECT_EQ(call->isVisible(), c.call) << c.what;

    prompt.Answer(true);  // "Exit?" OK
    // Issued before exec() starts. Qt ignores an exit call made with no loop running, so the
    // request to end must still take effect once the loop runs.
    desktop.FieldWnd().RunFileCommand(FileMenu_Exit);
    bool gave_up = false;
    QTimer guard;
    guard.setSingleShot(true);
    // Turns a hang into a failure: after ten seconds the loop ends with code 1, failing both
    // checks below.
    QObject::connect(&guard, &QTimer::timeout, [&gave_up] {
      gave_up = true;
      QCoreApplication::exit(1);
    });
    guard.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0) << c.what;
    EXPECT_FALSE(gave_up) << c.what;
    // One question in all: closing the windows on the way out must not ask again.
    EXPECT_EQ(prompt.asked().size(), 1u) << c.what;
    frame.reset();
    EXPECT_TRUE(notice.isNull()) << c.what;
    EXPECT_TRUE(call.isNull()) << c.what;
  }
}

}  // namespace
