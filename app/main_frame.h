#pragma once
// The top-level frame: no menu bar, one child (the desktop window) over its whole client
// area, and a caption that a 1-second timer keeps in the current UI language.
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>

#include "app/core/match_window_core.h"

class DesktopWnd_kkSvr;
class FileChooser;
class Prompt;

// The caption for a language: "算分服务器 - <product> V7.26.79" or its English form.
std::string MainFrame_CaptionText(int language);

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  // Control id of the desktop child, which is also its objectName.
  static constexpr int DesktopControlId = 59648;

  // `prompt` and `files`: the program's prompt and file chooser (a test's scripts), which the
  // frame asks its exit question in and gives its desktop, the root of every window.
  // `field_settings`: the main match window's threads and clock (tests shorten and fix them).
  CMainFrame(Prompt& prompt, FileChooser& files, QWidget* parent = nullptr, MatchWindow_Settings field_settings = {});
  ~CMainFrame() override;

  // The desktop window's place; null once it is gone.
  QWidget* Desktop() const { return desktop_; }
  DesktopWnd_kkSvr* DesktopWindow() const;

  // What the frame asks the desktop: its UI language (0 Chinese, 1 English) and whether
  // the main match window is shown (closing is refused while a full-desktop view covers it).
  // The frame's own desktop answers from the start; tests may put other answers.
  void SetDesktopQueries(std::function<int()> language, std::function<bool()> main_view_shown);

  // Timer work: rebuilds the caption and sets it only when it changed.
  void UpdateCaption();

  const QTimer& CaptionTimer() const { return caption_timer_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  int LanguageIndex() const;

  Prompt& prompt_;
  QTimer caption_timer_;
  // Goes null by itself when the desktop is deleted, also while the frame's own base is
  // tearing its children down (a slot on this frame could no longer run safely then).
  QPointer<QWidget> desktop_;
  std::function<int()> language_;
  std::function<bool()> main_view_shown_;
};
