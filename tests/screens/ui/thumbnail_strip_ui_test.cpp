#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "platform/prompt.h"
#include "screens/ui/screen_dialogs_qt.h"
#include "screens/ui/thumbnail_strip_wnd.h"
#include "ui_kit/bridge_wnd_desktop_double.h"
#include "tests/ui_kit/ui_test_app.h"
#include "tests/ui_kit/installed_asks.h"

namespace {

// Besides saving the picture this is what shows the widget: the events handled here include its
// first paint, on which ShotStrip relies for the strip's timer.
void Save(QWidget& w, const std::string& name) {
  QDir().mkpath("screen_shots");
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QString::fromStdString("screen_shots/" + name + ".png")));
}

// One entry for a group of screens. The picture is rendered once and the same pointer goes to each
// address's job; red sets the background, so two entries can be told apart in the saved picture.
BigScreen_vx::PoolOne_screen PictureEntry(const std::vector<std::string>& ips, std::uint8_t red) {
  BigScreen_vx::PoolOne_screen e;
  e.SetKey(ips);
  const ScreenPicture_Ptr picture = ScreenPicture_Render(320, 180, [&](Canvas& dc, int, int) {
    dc.FillRect({0, 0, 320, 180}, Color_Rgb(red, 40, 120));
    dc.SelectFont(Gdi_FontSpec(40, "微软雅黑"));
    dc.SetTextColor(Color_White);
    dc.DrawText("成绩 Ranking", {0, 0, 320, 180}, DrawText_Center | DrawText_VCenter | DrawText_SingleLine);
  });
  for (const auto& ip : ips) e.AddJob(ip, picture, true);
  return e;
}

BigScreen_vx::PoolOne_screen CountdownEntry() {
  BigScreen_vx::PoolOne_screen e;
  e.SetKey({"192.168.100.20"});
  ScreenJob_one job;
  job.screen_address = "192.168.100.20";
  job.countdown = true;
  job.title = "全国桥牌锦标赛 Final";
  job.round_text = "R3";
  job.board_text = "1~8";
  // Under way when painted: started 1200 seconds ago and 3600 long, so 2400 seconds, 40 minutes,
  // remain.
  job.start_time = Time_Now() - 1200;
  job.end_time = job.start_time + 3600;
  job.background_colour = 0x402010;
  e.jobs.push_back(job);
  return e;
}

// Overrides nothing. It gives the first pool entry a source to point at, while the other two
// entries are added with none.
class ScreenContent_Fake : public ScreenContent_Source {};

void ShotStrip(int language, const std::string& name) {
  BridgeWnd_DesktopDouble desktop;
  GiveInstalledAsks(desktop);  // the test stands in for start-up
  desktop.language = language;
  desktop.resize(1100, 180);
  Wnd_Screen_Thumbnail strip;
  strip.Create(&desktop, 15679, true);
  EXPECT_TRUE(strip.IsCreated());
  strip.setGeometry(0, 0, 1100, 180);
  ScreenContent_Fake window;
  {
    // AddPool is called with the mutex already held. The block releases it before the strip is
    // shown and painted. The order of the three calls decides the slots, which puts the countdown
    // in slot 1.
    std::lock_guard lock(strip.Pool().mu);
    strip.Pool().AddPool(PictureEntry({"192.168.100.11", "192.168.100.12"}, 30), &window);
    strip.Pool().AddPool(CountdownEntry(), nullptr);
    strip.Pool().AddPool(PictureEntry({"192.168.100.13"}, 160), nullptr);
  }
  strip.SetTableInfo(u"第3桌 Table 3  1-8", {u"张三", u"李四", u"王五", u"赵六", u"North 2", u"South 2", u"East 2", u"West 2"});
  desktop.show();
  Save(strip, name);
  EXPECT_TRUE(strip.TimerRunning());  // set at the first paint
  // Slot 1 is the countdown: right-click it and choose the menu's only item; the clear
  // queues its screen and deletes it.
  const QPoint at(ScreenStrip_SlotRect(1, strip.ClientRect().Height()).left + 5, 50);
  QStringList seen;
  // Queued before the click is sent, because the menu runs its own event loop inside that call; an
  // action queued later would find the test still waiting for the menu to close.
  QTimer::singleShot(0, [&seen] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) seen << action->text();
    // Marks the first item as the active one, so that the Return sent next triggers it.
    menu->setActiveAction(menu->actions().value(0));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(menu, &press);
  });
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, strip.mapToGlobal(at));
  // Returns only after the menu has closed, so seen is filled and the clear has been carried out
  // by the next line.
  QApplication::sendEvent(&strip, &click);
  EXPECT_EQ(seen, QStringList{QString::fromUtf8(language == 0 ? "清除" : "Clear")});
  // Taken after the click and not before, since the clear changes the pool during that call. Of
  // the three entries the two pictures are left.
  std::lock_guard lock(strip.Pool().mu);
  EXPECT_EQ(strip.Pool().entries.size(), 2u);
}

}  // namespace

TEST(ThumbnailStripWindow, PaintsInBothLanguagesAndClears) {
  EnsureQtApplication();
  ShotStrip(0, "strip_cn");
  ShotStrip(1, "strip_en");
}

TEST(ThumbnailStripWindow, ShowsTheOptionsCaption) {
  EnsureQtApplication();
  BridgeWnd_DesktopDouble desktop;
  GiveInstalledAsks(desktop);  // the test stands in for start-up
  desktop.language = 1;
  Wnd_Screen_Thumbnail strip;
  strip.Create(&desktop, 15679, true);
  EXPECT_EQ(strip.OptionsCaption(), "Screen display");
}

TEST(ScreenDialogWindows, SelectionAndTextShots) {
  EnsureQtApplication();
  ScreenList screens;
  ScreenList_Add(screens, "192.168.100.11", 1920, 1080, "大厅 Hall");
  ScreenList_Add(screens, "192.168.100.12", 1024, 768, "");
  ScreenList_Add(screens, "192.168.100.13", 1280, 720, "Bar");
  for (int language : {0, 1}) {
    CDlgScreen_Selected model(screens);
    model.Set_Language(language);
    model.Set_PageCount(3);
    // Locked in the English pass only. A lock leaves the box ticked but greyed; without it the
    // director could untick it.
    model.Set_ClearLock(language == 1);
    model.ips_to_check = {"192.168.100.12"};
    ScreenSelected_Window window(model);
    window.Open();
    auto* clear_box = qobject_cast<QCheckBox*>(window.ControlWidget(CDlgScreen_Selected::kIdClear));
    ASSERT_NE(clear_box, nullptr);
    EXPECT_TRUE(clear_box->isChecked());
    EXPECT_EQ(clear_box->isEnabled(), language == 0);
    if (language == 1) {
      // The page count set above appears at the end of the caption.
      EXPECT_EQ(window.windowTitle().toStdString(), "Please select the screens(cn:请选择大屏) (3 pages)");
    }
    auto* one_page = qobject_cast<QCheckBox*>(window.ControlWidget(CDlgScreen_Selected::kIdOnePage));
    // Needs the unlocked pass, where the box starts enabled: choosing one page greys the clear
    // box, a change that the lock would hide.
    if (language == 0) {
      one_page->click();
      EXPECT_FALSE(clear_box->isEnabled());
    }
    Save(window, language == 0 ? "dialog318_cn" : "dialog318_en");
    auto* list = qobject_cast<QTreeWidget*>(window.ControlWidget(CDlgScreen_Selected::kIdList));
    EXPECT_EQ(list->topLevelItemCount(), 3);
    window.hide();
  }
  for (int language : {0, 1}) {
    CDlgScreen_ShowText_Input text;
    text.Set_Language(language);
    text.Set_Title(u"通知 Notice");
    text.Set_Text(u"第二节 14:00 开始\nSession 2 starts at 14:00");
    ThinDialog window(text, kScreenShowText_Rows);
    window.Open();
    EXPECT_EQ(window.windowTitle().toStdString(), language == 0 ? "在大屏上显示文字" : "Show text on the screens");
    Save(window, language == 0 ? "dialog333" : "dialog333_en");
  }
}

// The selection dialog as publishing runs it (modal): the director presses OK with no screen
// ticked. Qt makes the first row current when the list takes the focus; that row was never
// chosen, so OK refuses with "Select large screens." and nothing is chosen. A row the director
// clicks is chosen.
TEST(ScreenDialogWindows, NothingTickedIsRefusedEvenWithACurrentRow) {
  EnsureQtApplication();
  ScreenList screens;
  ScreenList_Add(screens, "192.168.100.11", 1920, 1080, "大厅 Hall");
  ScreenList_Add(screens, "192.168.100.12", 1024, 768, "");
  ScreenList_Add(screens, "192.168.100.13", 1280, 720, "Bar");
  struct Case {
    const char* name;
    int clicked_row;  // -1: none
    bool accepted;
    std::vector<std::string> chosen;
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {"nothing chosen", -1, false, {}, {"Select large screens.(cn:选择大屏)."}},
      {"row clicked", 2, true, {"192.168.100.13"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes the place of the message box, so a refusal is recorded instead of opening another
    // window that would wait for an answer.
    ScriptedPrompt prompt;
    CDlgScreen_Selected model(screens);
    model.SetPrompt(prompt);
    model.Set_Language(1);
    model.Set_PageCount(2);
    bool still_open = false;
    // Runs once the modal dialog below is up. An ASSERT in here leaves only this handler, not the
    // test.
    QTimer::singleShot(0, [&] {
      auto* window = qobject_cast<ScreenSelected_Window*>(QApplication::activeModalWidget());
      ASSERT_NE(window, nullptr);
      auto* list = qobject_cast<QTreeWidget*>(window->ControlWidget(CDlgScreen_Selected::kIdList));
      ASSERT_NE(list, nullptr);
      // What the focus does in Qt: the first row current, nothing selected.
      list->setFocus();
      list->setCurrentItem(list->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
      // Without a selection flag this call both makes the row current and selects it, as a click
      // does. That is the difference from the line before, which only moves the current row.
      if (c.clicked_row >= 0) list->setCurrentItem(list->topLevelItem(c.clicked_row));
      if (c.name == std::string("nothing chosen")) Save(*window, "dialog318_nothing_ticked");
      qobject_cast<QPushButton*>(window->ControlWidget(kIdOk))->click();
      // A refused OK leaves the window open, an accepted one closes it. The reject that follows
      // ends the modal run after a refusal; without it ScreenSelected_Run would not return.
      still_open = window->isVisible();
      if (still_open) window->reject();
    });
    const bool accepted = ScreenSelected_Run(model, nullptr);
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(still_open, !c.accepted);
    std::vector<std::string> boxes;
    // Only the texts are compared, and their number: one box for the refusal, none when a row was
    // clicked.
    for (const auto& asked : prompt.asked()) boxes.push_back(asked.text);
    EXPECT_EQ(boxes, c.boxes);
    if (accepted) {
      EXPECT_EQ(model.chosen_ips, c.chosen);
    }
  }
}

TEST(CountdownPreviewWindow, ShotsInBothLanguages) {
  EnsureQtApplication();
  QDir().mkpath("screen_shots");
  for (int language : {0, 1}) {
    BigScreen_CountdownPreview view;
    view.title = "全国桥牌锦标赛 National Final";
    view.round_text = language == 0 ? "第3轮" : "R3";
    view.board_text = "1~8";
    // 2400 of 3600 seconds remain, so the preview shows a countdown a third of the way through,
    // not one in overtime.
    view.end_time = Time_Now() + 2400;
    view.total_seconds = 3600;
    view.title_colour = 0x00FFFF;
    view.countdown_colour = 0xFFFFFF;
    view.overtime_colour = 0x4040FF;
    view.small_background = true;
    view.language = language;
    const ScreenPicture_Ptr picture = ScreenPicture_Render(640, 360, [&](Canvas& dc, int, int) {
      dc.FillRect({0, 0, 640, 360}, 0x402010);
      BigScreen_DrawCountdownPreview(dc, {0, 0, 640, 360}, view);
    });
    // QImage uses the picture's bytes in place without copying them, so picture must live as long
    // as image. The line length is given, 640 * 3 = 1920, because the rows are packed, while
    // QImage by default expects each row to be padded to a multiple of 4 bytes.
    QImage image(picture->rgb.data(), picture->width, picture->height, picture->width * 3, QImage::Format_RGB888);
    EXPECT_TRUE(image.save(QString::fromStdString(language == 0 ? "screen_shots/countdown_cn.png"
                                                                 : "screen_shots/countdown_en.png")));
  }
}
