#pragma once
// What the sheet window tests share: one application, a window placed in its desktop, and the
// offscreen grab into sheet_shots/, and the publishing services of a test desktop.
#include <QApplication>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "core/text_bilingual.h"
#include "platform/program_asks.h"
#include "platform/prompt.h"
#include "screens/screen_dialogs.h"
#include "screens/screen_publish.h"
#include "screens/ui/thumbnail_strip_wnd.h"

inline void EnsureApp() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "test_sheets_ui";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives until the process ends
}

// The window as a child of the desktop double, filling it.
template <class W, class Root>
void Place(W& wnd, Root& root, int id) {
  root.resize(1200, 850);
  wnd.CreateChild(&root, id, false);
  wnd.setGeometry(root.rect());
}

inline void Grab(QWidget& root, QWidget& w, const std::string& name) {
  QDir().mkpath("sheet_shots");
  root.show();
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QString::fromStdString("sheet_shots/" + name + ".png")));
}

// The publishing services of the test desktop: a pool of its own, the selection answered
// with the first screen, and the returns to the main window counted.
class SheetPublishing : public ScreenPublish_Services {
 public:
  BigScreen_vx::PoolList_screen pool;
  int language = Lang_English;
  int main_views = 0;
  int selections = 0;
  int Language() override { return language; }
  Prompt& ServicesPrompt() override { return Prompt_Current(); }  // the test's script
  BigScreen_vx::PoolList_screen& Pool() override { return pool; }
  void RepaintStrip() override {}
  ColorRef ScreenBackground() override { return 0; }
  ScreenPicture_Ptr RenderPicture(int width, int height,
                                  const std::function<void(Canvas&, int, int)>& draw) override {
    return ScreenPicture_Render(width, height, draw);
  }
  bool RunSelection(CDlgScreen_Selected& dialog) override {
    ++selections;
    dialog.chosen_ips = {"192.168.100.11"};
    dialog.clear = true;
    return true;
  }
  void ShowMainViews() override { ++main_views; }
  ScreenList LoadScreens() override {
    ScreenList screens;
    ScreenList_Add(screens, "192.168.100.11", 320, 200, "");
    return screens;
  }
};
