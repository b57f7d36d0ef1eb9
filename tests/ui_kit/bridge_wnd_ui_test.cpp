/*
 * Drives a base window under a desktop double with Qt events and direct calls, and checks its
 * buttons, painting, scrolling, focus and questions to the user. The fixture fixes the screen
 * height at 1080 and the view at 1000 by 600, and the pixel numbers below depend on both.
 * Language, focus permission, prompt and file chooser come from the root, so a test sets them
 * there and reads the effect on the view. Placement, caption and content height are fields of the
 * view's test subclass, and tests call a refresh or layout after changing them.
 */
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "platform/file_chooser.h"
#include "platform/prompt.h"
#include "tests/support/as_typed.h"
#include "ui_kit/bridge_wnd_base.h"
#include "ui_kit/bridge_wnd_desktop_double.h"
#include "ui_kit/model/canvas_recording.h"
#include "ui_test_app.h"

namespace {

// Each hook answers from a field, so a test reshapes the window by assigning the field and laying
// out again. Menu requests are recorded by source instead of opening a menu, which would block the
// test.
class ViewWnd : public BridgeWnd_base {
 public:
  int placement = ButtonPlacement_Top;
  bool wide = false;
  bool close = true;
  int content = 0;
  std::vector<int> menus;
  std::string caption;  // empty: the base window's own
  int ButtonPlacement() override { return placement; }
  std::string OptionsCaption() override { return caption.empty() ? BridgeWnd_base::OptionsCaption() : caption; }
  bool WideOptionsButton() override { return wide; }
  bool HasCloseButton() override { return close; }
  int ContentHeight() override { return content; }
  void ShowWindowMenu(int source) override { menus.push_back(source); }
};

// Lives outside the fixture because the violation handler is a plain function and cannot capture a
// test object. It keeps its entries between tests, so a test clears it before installing Record.
std::vector<std::string> reported;
void Record(const BilingualText& message) { reported.push_back(Text_SelectLanguage(message, Lang_English)); }

// Right and bottom are exclusive, while QRect takes a width and height: (948, 0, 1000, 35) becomes
// 52 wide and 35 high. QRect::right() would then answer 999, one less than the edge passed in.
QRect Geometry(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

class BridgeWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    // Set before any layout, because the button unit of 35 pixels and the font of 27 that the
    // tests expect go with this height. It is shared by the whole process, hence the reset in
    // TearDown.
    BridgeWnd_SetScreenHeight(1080);
    root.resize(1000, 700);
    view.CreateChild(&root, 3101);
    view.setGeometry(0, 0, 1000, 600);
    root.show();
    view.LayoutButtons();
  }
  void TearDown() override { BridgeWnd_SetScreenHeight(0); }

  // The delta is the vertical angle in Qt's eighths of a degree, so 120 is one notch of an
  // ordinary wheel and a negative value scrolls down. The pixel delta stays empty.
  void Wheel(int delta) {
    QWheelEvent event(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &event);
  }

  // Members are built in order of declaration, before SetUp runs, and Qt aborts when a widget is
  // made without an application. This member must therefore stay above root and view.
  struct AppFirst {
    AppFirst() { EnsureQtApplication(); }
  } app_first;  // the windows below need the application
  BridgeWnd_DesktopDouble root;
  ViewWnd view;
};

TEST_F(BridgeWndTest, RootAnswersLanguageAndCaption) {
  EXPECT_EQ(view.RootWnd(), &root);
  EXPECT_EQ(root.RootWnd(), &root);
  EXPECT_EQ(view.RootServices(), static_cast<Wnd_Desktop_base_kk*>(&root));
  EXPECT_EQ(view.objectName(), "3101");
  EXPECT_EQ(view.WindowId(), 3101);

  root.language = Lang_Chinese;
  view.RefreshOptionsButton();
  EXPECT_EQ(view.OptionsButton()->text(), QString::fromUtf8("-操作-"));
  root.language = Lang_English;
  // Taken just before the refresh, so the later comparison shows that the refresh asks the root
  // for the language again and does not reuse an earlier answer.
  const int asked = root.language_asked;
  view.RefreshOptionsButton();
  EXPECT_EQ(view.OptionsButton()->text(), "Options");
  EXPECT_GT(root.language_asked, asked);

  // Without a parent the window is its own root, but it is no desktop, so it has no root services
  // to offer.
  BridgeWnd_base lone;
  lone.CreateChild(nullptr, 7);
  EXPECT_EQ(lone.RootWnd(), &lone);
  EXPECT_EQ(lone.RootServices(), nullptr);
}

// Buttons are packed from the right edge in units of 35: close takes one and a half (52 pixels
// after rounding down), options four and a half (157), or seven (245) when wide. Options thus
// starts at 948 - 157 = 791, or at 948 - 245 = 703.
TEST_F(BridgeWndTest, ButtonsByPlacement) {
  EXPECT_EQ(BridgeWnd_base::Unit(), 35);
  EXPECT_EQ(root.OptionsButton(), nullptr);  // the desktop has none
  EXPECT_EQ(root.findChild<QPushButton*>("103", Qt::FindDirectChildrenOnly), nullptr);

  ASSERT_NE(view.CloseButton(), nullptr);
  EXPECT_EQ(view.CloseButton()->objectName(), "101");
  EXPECT_EQ(view.CloseButton()->text(), "X");
  EXPECT_EQ(view.CloseButton()->geometry(), Geometry(948, 0, 1000, 35));
  EXPECT_EQ(view.OptionsButton()->objectName(), "103");
  EXPECT_EQ(view.OptionsButton()->geometry(), Geometry(791, 0, 948, 35));

  view.wide = true;
  view.placement = ButtonPlacement_Bottom;
  view.LayoutButtons();
  EXPECT_EQ(view.CloseButton()->geometry(), Geometry(948, 565, 1000, 600));
  EXPECT_EQ(view.OptionsButton()->geometry(), Geometry(703, 565, 948, 600));

  // With no close button its 52 pixels are given up, and the options button moves to the edge:
  // 1000 - 245 = 755.
  view.close = false;
  view.placement = ButtonPlacement_Top;
  view.LayoutButtons();
  EXPECT_EQ(view.OptionsButton()->geometry(), Geometry(755, 0, 1000, 35));
  EXPECT_EQ(BridgeWnd_base::ButtonFont().pixelSize(), 27);
}

TEST_F(BridgeWndTest, ButtonsMenusAndPaint) {
  view.OptionsButton()->click();
  QContextMenuEvent right_click(QContextMenuEvent::Mouse, QPoint(20, 20), QPoint(20, 20));
  QApplication::sendEvent(&view, &right_click);
  // The options button reports source 0 and the right click source 1, in the order they were sent.
  EXPECT_EQ(view.menus, (std::vector<int>{0, 1}));
  ASSERT_TRUE(view.isVisible());
  view.CloseButton()->click();
  EXPECT_FALSE(view.isVisible());

  // Painting is called directly on a recording canvas, so it works although the view was just
  // hidden. The background is a single grey fill of the whole client area.
  RecordingCanvas dc;
  view.PaintWindow(dc, view.ClientRect());
  ASSERT_EQ(dc.Ops().size(), 1u);
  EXPECT_EQ(dc.Ops()[0].kind, CanvasOp::FillRect);
  EXPECT_EQ(dc.Ops()[0].color, Color_Rgb(128, 128, 128));
  EXPECT_EQ(dc.Ops()[0].rect, (Gdi_Rect{0, 0, 1000, 600}));
}

TEST_F(BridgeWndTest, ShortContentDoesNotScroll) {
  view.content = 300;
  view.Refresh(true, true, true);
  EXPECT_EQ(view.Scroll().Limit(), 0);
  // isVisibleTo asks whether the bar would show if the view did, so the answer does not depend on
  // the view or root being on screen.
  EXPECT_FALSE(view.ScrollBar()->isVisibleTo(&view));
  Wheel(-120);
  EXPECT_EQ(view.Scroll().position, 0);
}

TEST_F(BridgeWndTest, WheelEventsGatherToOneStepPerMessage) {
  view.content = 3000;
  view.Refresh(true, true, true);
  ASSERT_TRUE(view.ScrollBar()->isVisibleTo(&view));
  // One step is a sixteenth of the view's height, in whole pixels: 600 / 16 = 37, so two steps are
  // 74.
  const int step = 600 / 16;
  Wheel(-360);  // three notches in one event: one step
  EXPECT_EQ(view.Scroll().position, step);
  // Two deltas of 40 add up to 80, short of a notch. The third makes 120 and releases one step, so
  // the remainder must survive from one event to the next.
  Wheel(-40);
  Wheel(-40);
  EXPECT_EQ(view.Scroll().position, step);  // a touchpad's small deltas wait for a notch
  Wheel(-40);
  EXPECT_EQ(view.Scroll().position, 2 * step);
  EXPECT_EQ(view.ScrollBar()->value(), 2 * step);
  Wheel(120);
  EXPECT_EQ(view.Scroll().position, step);
  // The bar's client area leaves the buttons left of the scroll bar.
  EXPECT_EQ(view.CloseButton()->geometry().right() + 1, view.ClientRect().right);
}

TEST_F(BridgeWndTest, ShorterContentBelowThePositionGoesBackToTop) {
  view.content = 3000;
  view.Refresh(true, true, true);
  view.OnScrollBar(Scroll_Bottom, 0);
  // The lowest position is content less view height, 3000 - 600 = 2400. A page is nine tenths of
  // the view, 540, so one page up lands on 1860, and the bar's own value must agree.
  EXPECT_EQ(view.Scroll().position, 2400);
  view.ScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(view.Scroll().position, 2400 - 540);
  EXPECT_EQ(view.ScrollBar()->value(), 2400 - 540);
  view.OnScrollBar(Scroll_Bottom, 0);
  // The limit falls to 1500 - 600 = 900, below the position of 2400. The view then returns to 0
  // and is not clamped to 900.
  view.content = 1500;
  view.Refresh(true, true, true);
  EXPECT_EQ(view.Scroll().position, 0);
}

TEST_F(BridgeWndTest, MouseMoveTakesFocusOnlyWhenTheRootAllows) {
  root.activateWindow();
  QApplication::processEvents();
  // A widget has the focus only inside the active window, and some platforms never activate a test
  // window. The focus checks would mean nothing there, so the test is skipped.
  if (QApplication::activeWindow() != &root) GTEST_SKIP() << "the platform did not activate the window";
  root.setFocus();
  root.may_take_focus = false;
  QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), QPointF(30, 30), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&view, &move);
  EXPECT_FALSE(view.hasFocus());
  root.may_take_focus = true;
  QApplication::sendEvent(&view, &move);
  EXPECT_TRUE(view.hasFocus());
}

// A caption wider than the options button is drawn smaller, never cut off; the button keeps its
// place, and a caption that fits keeps the button font.
TEST_F(BridgeWndTest, CaptionWiderThanItsButtonIsDrawnSmaller) {
  root.language = Lang_English;
  const QRect place = view.OptionsButton()->geometry();
  for (const std::string caption : {"Options", "Screen display of a room"}) {
    view.caption = caption;
    view.RefreshOptionsButton();
    view.LayoutButtons();
    const QPushButton* button = view.OptionsButton();
    EXPECT_EQ(button->geometry(), place);
    EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()), button->width()) << caption;
    // Checks both directions: the short caption must have exactly the button font, and the long
    // one must not.
    EXPECT_EQ(button->font() == BridgeWnd_base::ButtonFont(), caption == "Options") << caption;
  }
  // An empty caption brings back the base window's own, and the refresh alone must restore the
  // full font without a new layout.
  view.caption.clear();
  view.RefreshOptionsButton();
  EXPECT_EQ(view.OptionsButton()->font(), BridgeWnd_base::ButtonFont());
}

// Pictures to look at: the base window in both languages.
TEST_F(BridgeWndTest, GrabInBothLanguages) {
  // The language is set before both refreshes so the picture shows it. The files go to the current
  // directory.
  for (int language : {Lang_Chinese, Lang_English}) {
    root.language = language;
    view.content = 2000;
    view.Refresh(true, true, true);
    view.RefreshOptionsButton();
    const QImage image = view.grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(language == Lang_Chinese ? "base_window_zh.png" : "base_window_en.png"));
  }
}

// The prompt and file chooser of a window tree are those start-up gave its root, with no way
// around them: a tree given none cannot ask (each question is refused, reported and answered
// Cancel), and neither the program's prompt nor its file chooser is asked in its place.
TEST_F(BridgeWndTest, ATreeAsksOnlyThePromptAndFileChooserItsRootWasGiven) {
  // These doubles hold ready answers, so a question that reached them by mistake would come back
  // as true or a path and fail the checks below.
  ScriptedPrompt program;
  ScriptedFileChooser program_files;
  program.Answer(true);
  program.AnswerText("12");
  program_files.AnswerPath("/nowhere/deals.pbn");
  reported.clear();
  // The earlier handler is put back as soon as the questions are done. Only EXPECT checks stand in
  // between, and these do not leave the test early, so the restoring line is reached.
  const OwnerMutex_ViolationHandler previous = OwnerMutex_SetViolationHandler(&Record);
  EXPECT_FALSE(view.WindowPrompt().AskOkCancel("删除?"));
  EXPECT_EQ(AsTyped_Ask(Prompt_Asker(view.WindowPrompt()), "桌号", "1"), std::nullopt);
  EXPECT_EQ(view.WindowFiles().OpenPath("", "pbn", "*.pbn"), std::nullopt);
  EXPECT_EQ(view.WindowFiles().ClipboardText(), "");
  OwnerMutex_SetViolationHandler(previous);
  EXPECT_TRUE(program.asked().empty());
  EXPECT_TRUE(program_files.last_filter.empty() && program_files.last_initial_name.empty());
  // One report per question, in the order asked. Each names the window by class and id and quotes
  // what was asked, so a new question above needs its own entry here.
  EXPECT_EQ(reported, (std::vector<std::string>{
                          "refused: the window BridgeWnd_base 3101 asked for AskOkCancel(\"删除?\"), but its window tree was "
                          "given no prompt",
                          "refused: the window BridgeWnd_base 3101 asked for AskText(\"桌号\"), but its window tree was given no "
                          "prompt",
                          "refused: the window BridgeWnd_base 3101 asked for OpenPath(\"*.pbn\"), but its window tree was given "
                          "no file chooser",
                          "refused: the window BridgeWnd_base 3101 asked for ClipboardText(), but its window tree was given no "
                          "file chooser"}));

  ScriptedPrompt own;
  ScriptedFileChooser own_files;
  own.Answer(true);
  own_files.AnswerPath("/srv/deals.pbn");
  // The root keeps these pointers and outlives the two local doubles, so both are set back to null
  // before the test ends.
  root.SetWindowPrompt(&own);
  root.SetWindowFiles(&own_files);
  EXPECT_TRUE(view.WindowPrompt().AskOkCancel("删除?"));
  EXPECT_EQ(view.WindowFiles().OpenPath("", "pbn", "*.pbn"), "/srv/deals.pbn");
  ASSERT_EQ(own.asked().size(), 1u);
  EXPECT_EQ(own.asked()[0].text, "删除?");
  EXPECT_TRUE(program.asked().empty());
  root.SetWindowPrompt(nullptr);
  root.SetWindowFiles(nullptr);
}

}  // namespace
