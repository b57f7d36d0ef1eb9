#pragma once
// The contract-and-result entry window (control id 15680): a child of the main match window
// that covers its tree while it shows. Its rules, clicks, menu and painting live in
// Wnd_InputContract_Logic (app/contract_entry/); this widget feeds it the mouse, the scroll
// position and the client size, runs the 500 ms caret blink and asks the director through
// the desktop. No keyboard input.
#include <QPoint>
#include <QRect>
#include <functional>
#include <optional>
#include <string>

#include "app/contract_entry/input_contract_logic.h"
#include "ui_kit/bridge_wnd_base.h"

class Wnd_InputContract_kk : public Interface_BridgeWnd_base {
  Q_OBJECT
 public:
  static constexpr int kWindowId = 15680;
  static constexpr int kBlinkMs = 500;

  // `services` brings the match, its mutex, the logs, the file and the language; the window
  // fills in the hooks that ask the director, repaint and hide.
  explicit Wnd_InputContract_kk(InputContract_Services services);
  ~Wnd_InputContract_kk() override;

  Wnd_InputContract_Logic& Logic() { return logic_; }
  bool BlinkTimerRunning() const { return blink_timer_ != 0; }
  // Lays the rows out again, updates the scroll range and scrolls to the top.
  void OpenList(const InputContract_Collected& collected);

  // Told on every show and hide (the main match window's tree and buttons follow it).
  std::function<void(bool visible)> visibility_changed;
  // Repaints the owner too.
  std::function<void()> refresh_owner;
  // Test seams: when set they stand in for the popup menus (the chosen id) and the OK/Cancel
  // question.
  std::function<int(const PopupMenu_Model&, bool preset)> menu_script;
  std::function<bool(const std::string&)> question_script;

  bool HasCloseButton() override { return true; }
  void Relayout() override;
  int ContentHeight() override;
  void ShowWindowMenu(int source) override;
  void PaintWindow(Canvas& dc, const Gdi_Rect& client) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  InputContract_Services WithHooks(InputContract_Services services);
  void SyncLogic();
  TypedAsk Questions();
  int RunMenu(const PopupMenu_Model& menu, bool preset);

  Wnd_InputContract_Logic logic_;
  int blink_timer_ = 0;
  bool dragging_ = false;
  QPoint grab_point_;
  QRect grab_rect_;
};
