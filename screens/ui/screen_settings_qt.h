#pragma once
// The windows of screen management (152), one screen (161) and the countdown (162), the Qt
// answers the screen settings menu needs (picture decoder, stretched pictures, the program's
// countdown background), and the menu's services over the strip and the desktop's hooks; the
// colours are chosen through the desktop's prompt.
#include <QImage>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "dialogs/thin_dialog.h"
#include "platform/qt/thread_calls.h"
#include "screens/screen_settings.h"

class Wnd_Screen_Thumbnail;

bool ScreenAddModify_Run(CDlgScreen_AddModify& model, QWidget* parent);

// The connection test runs on a thread of its own with every button off; its result comes
// back to the window's thread, which alone touches the widgets and the presenter.
class ScreenManage_Window : public ThinDialog {
  Q_OBJECT
 public:
  explicit ScreenManage_Window(CDlgScreen_manage& model, QWidget* parent = nullptr);
  // Waits for a test under way; it ends within the link's own waits.
  ~ScreenManage_Window() override;
  void Open();
  // Escape and the close box do nothing while a test runs.
  void reject() override;

 signals:
  void TestFinished();

 protected:
  void OnButton(int id) override;

 private:
  void StartTest();
  CDlgScreen_manage& manage_;
  QtThreadCalls test_result_;  // the test's thread hands its result back through it
  std::thread test_;
};
bool ScreenManage_Run(CDlgScreen_manage& model, QWidget* parent);

class ScreenCountDown_Window : public ThinDialog {
  Q_OBJECT
 public:
  explicit ScreenCountDown_Window(CDlgScreen_CountDown& model, QWidget* parent = nullptr);
  void Open();
};
bool ScreenCountDown_Run(CDlgScreen_CountDown& model, QWidget* parent);

// The decoder's idea of the file: its size, none when it is no picture.
std::optional<Gdi_Size> ScreenImage_Size(const std::string& path);
// The whole picture stretched over width × height, 24-bit, proportions not kept.
ScreenPicture_Ptr BigScreen_RenderPicture(const QImage& image, int width, int height);
// The file decoded and stretched; none when it does not decode.
ScreenPicture_Ptr BigScreen_RenderPictureFile(const std::string& path, int width, int height);
// The program's own countdown background.
ScreenPicture_Ptr ScreenCountdown_DefaultBackground();

class ScreenSettings_QtServices : public ScreenSettings_Services {
 public:
  std::function<int()> language;
  std::function<Wnd_Screen_Thumbnail&()> strip;
  std::function<std::string()> field_name;
  std::function<ColorRef(int, bool, ColorRef)> screen_color;
  std::function<void(bool)> apply_scheme;
  std::function<void()> show_text_page;
  // The desktop window's prompt and file chooser.
  std::function<Prompt&()> prompt;
  std::function<FileChooser&()> files;
  QWidget* dialog_parent = nullptr;

  int Language() override { return language ? language() : 0; }
  Prompt& ServicesPrompt() override { return prompt(); }
  FileChooser& ServicesFiles() override { return files(); }
  BigScreen_vx::PoolList_screen& Pool() override;
  void RepaintStrip(bool erase) override;
  bool RunManage(CDlgScreen_manage& dialog) override;
  bool RunCountdown(CDlgScreen_CountDown& dialog) override;
  bool RunSelection(CDlgScreen_Selected& dialog) override;
  std::optional<Gdi_Size> ImageSize(const std::string& path) override { return ScreenImage_Size(path); }
  ScreenPicture_Ptr RenderPicture(const std::string& path, int width, int height) override {
    return BigScreen_RenderPictureFile(path, width, height);
  }
  ScreenPicture_Ptr DefaultBackground() override { return ScreenCountdown_DefaultBackground(); }
  std::string CurrentFieldName() override { return field_name ? field_name() : std::string(); }
  ColorRef ScreenColor(int id, bool set, ColorRef value) override {
    return screen_color ? screen_color(id, set, value) : 0;
  }
  void ApplyScreenColorScheme(bool tv) override {
    if (apply_scheme) apply_scheme(tv);
  }
  void ShowScreenTextPage() override {
    if (show_text_page) show_text_page();
  }
};
