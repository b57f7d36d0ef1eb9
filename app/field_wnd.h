#pragma once
// The main match window (control id 15678): the open match and its threads (MatchWindowCore)
// in the window at the top of the desktop. Its 1-second timer repaints it and runs the
// timer's work; its destruction shuts the match down in order. The field tree, its buttons
// and menus come later; until then it shows the match's name and the status line.
#include <QTimer>
#include <atomic>

#include "app/core/match_window_core.h"
#include "ui_kit/bridge_wnd_base.h"

class DesktopWnd_kkSvr;

class WndField_vx : public Interface_BridgeWnd_base, public MatchWindowCore {
  Q_OBJECT
 public:
  static constexpr int kTimerId = 3579;
  static constexpr int kTimerMs = 1000;

  explicit WndField_vx(MatchWindow_Settings settings = {});
  // The timer stops, then the shutdown of MatchWindowCore runs.
  ~WndField_vx() override;

  // The window's creation (the desktop's first sizing): child window `id` of the parent,
  // timer, then the threads. Once.
  void Create(BridgeWnd_base* parent, int id, MainStatusLine* status_line);
  bool Created() const { return created_; }
  const QTimer& Timer() const { return timer_; }
  // The desktop above it; null while it is no desktop's child.
  DesktopWnd_kkSvr* RootDesktop();

  int ButtonPlacement() override { return ButtonPlacement_None; }

 protected:
  void PaintWindow(Canvas& dc, const Gdi_Rect& client) override;

  int UiLanguage() const override { return language_.load(); }
  std::string ClubName() const override;
  FieldOne_kk* EditField(FieldOne_kk* field, const std::string& proposed_name) override;
  void RefreshFieldTree() override;
  void Repaint() override { update(); }
  BackupChoice RunBackupDialog(std::vector<std::string> names) override;

 private:
  void TimerTick();
  // The logon's club and password, copied for the centre threads.
  void UpdateCenterAccount();

  QTimer timer_;
  bool created_ = false;
  // The root's language, read on the UI thread for the threads that show texts.
  std::atomic<int> language_{0};
};
