/*
 * Carries a Qt widget's mouse, scroll position, client size and blink timer to `logic_`, and
 * supplies the hooks through which `logic_` asks the director, repaints and hides. The logic keeps
 * its own copies of the client rectangle and scroll position, so SyncLogic or the same two setters
 * must run before it hit-tests, measures or paints. Mouse handlers repaint when the logic returns
 * true; dragging the window is handled here alone, with the logic only saying when a press may
 * start it.
 */
#include "app/contract_entry_wnd.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimerEvent>
#include <chrono>

#include "app/desktop_wnd.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "platform/prompt.h"
#include "ui_kit/popup_menu_runner.h"

// WithHooks runs while `logic_` is still being built, so it may store lambdas but must not call
// one: the drag and timer members declared after `logic_` do not exist yet. The lambdas capture
// `this` and must not outlive the widget.
Wnd_InputContract_kk::Wnd_InputContract_kk(InputContract_Services services) : logic_(WithHooks(std::move(services))) {
  // Without tracking, Qt sends moves only while a button is down, and the hovered cell would not
  // follow the mouse.
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
}

Wnd_InputContract_kk::~Wnd_InputContract_kk() {
  if (blink_timer_ != 0) killTimer(blink_timer_);
  blink_timer_ = 0;
}

InputContract_Services Wnd_InputContract_kk::WithHooks(InputContract_Services services) {
  services.screen_height = [] { return BridgeWnd_ScreenHeight(); };
  if (!services.language) services.language = [this] { return LanguageIndex(); };
  services.questions = TypedAsk(std::function<TypedAsk()>([this] { return Questions(); }));
  services.run_menu = [this](const PopupMenu_Model& menu, bool preset) { return RunMenu(menu, preset); };
  services.ask_ok_cancel = [this](const std::string& question) {
    // A scripted answer passes the same check as the director's box.
    if (question_script) return OwnerMutex_MayAsk("AskOkCancel(\"" + question + "\")") && question_script(question);
    return WindowPrompt().AskOkCancel(question);
  };
  // With a script set, a refused OwnerMutex_MayAsk skips the script and counts as No.
  services.ask_yes_no = [this](const std::string& question) {
    if (question_script) return OwnerMutex_MayAsk("AskYesNo(\"" + question + "\")") && question_script(question);
    return WindowPrompt().AskYesNo(question);
  };
  services.show_message = [this](const std::string& text) { WindowPrompt().ShowMessage(text); };
  // May be called with the match mutex held: update() only queues a paint, so Paint, which works
  // under that mutex, does not start inside this call. `refresh_owner` has to keep to the same
  // rule.
  services.refresh = [this] {
    update();
    if (refresh_owner) refresh_owner();
  };
  services.hide = [this] { hide(); };
  services.clock_ms = [] {
    return static_cast<std::int64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
  };
  return services;
}

TypedAsk Wnd_InputContract_kk::Questions() {
  // The desktop's text dialog where the window has one, its prompt's question elsewhere; the
  // refusals in the window's own prompt either way.
  TypedAsk asker = Prompt_Asker(WindowPrompt());
  if (auto* desktop = qobject_cast<DesktopWnd_kkSvr*>(RootWnd())) {
    TypedAsk question = desktop->Asker();
    question.show_message = std::move(asker.show_message);
    return question;
  }
  return asker;
}

// Returns 0, the same as nothing chosen, when a scripted menu may not be asked now. The window
// menu opens one Unit() below the pointer, the preset menu right at it.
int Wnd_InputContract_kk::RunMenu(const PopupMenu_Model& menu, bool preset) {
  if (menu_script) return OwnerMutex_MayAsk("menu") ? menu_script(menu, preset) : 0;
  QPoint at = QCursor::pos();
  if (!preset) at.ry() += Unit();
  return PopupMenu_Run(menu, this, at);
}

void Wnd_InputContract_kk::SyncLogic() {
  logic_.SetClient(ClientRect());
  logic_.SetScroll(Scroll().position);
}

void Wnd_InputContract_kk::OpenList(const InputContract_Collected& collected) {
  logic_.Open(collected);
  // Scrolled to the top before SyncLogic, or the logic would apply the old list's scroll position
  // to the new rows.
  OnScrollBar(Scroll_Top, 0);
  SyncLogic();
  Refresh(true, true, true);
}

void Wnd_InputContract_kk::Relayout() { SyncLogic(); }

int Wnd_InputContract_kk::ContentHeight() {
  SyncLogic();
  return logic_.ContentHeight();
}

void Wnd_InputContract_kk::ShowWindowMenu(int) {
  SyncLogic();
  logic_.ShowMenu();
  update();
}

void Wnd_InputContract_kk::PaintWindow(Canvas& dc, const Gdi_Rect& client) {
  // Started by the first paint and kept until the destructor, so a window never painted runs no
  // timer.
  if (blink_timer_ == 0) blink_timer_ = startTimer(kBlinkMs);
  logic_.SetClient(client);
  logic_.SetScroll(Scroll().position);
  logic_.Paint(dc);
}

void Wnd_InputContract_kk::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blink_timer_) update();
}

void Wnd_InputContract_kk::resizeEvent(QResizeEvent* event) {
  BridgeWnd_base::resizeEvent(event);
  RefreshOptionsButton();
  if (height() >= 1) Refresh(true, true, false);
  update();
}

void Wnd_InputContract_kk::mouseMoveEvent(QMouseEvent* event) {
  BridgeWnd_base::mouseMoveEvent(event);
  if (dragging_) {
    // Measured from the press in global coordinates, because local ones shift as the window moves.
    // Pressed at (500, 300) with the window at (100, 50), a mouse now at (520, 310) moves it to
    // (120, 60).
    const QPoint delta = event->globalPosition().toPoint() - grab_point_;
    move(grab_rect_.topLeft() + delta);
    return;
  }
  SyncLogic();
  const QPoint p = event->position().toPoint();
  if (logic_.MouseMove(p.x(), p.y())) update();
}

void Wnd_InputContract_kk::mousePressEvent(QMouseEvent* event) {
  event->accept();
  SyncLogic();
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    bool start_drag = false;
    if (logic_.LeftDown(p.x(), p.y(), start_drag)) update();
    if (start_drag) {
      dragging_ = true;
      grab_point_ = event->globalPosition().toPoint();
      grab_rect_ = geometry();
      grabMouse();
    }
    return;
  }
  if (event->button() == Qt::RightButton) {
    logic_.RightDown(p.x(), p.y());
    update();
  }
}

void Wnd_InputContract_kk::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  // The drag ends before LeftUp, since a completed click can open a question and the grab would
  // keep the mouse from it.
  if (dragging_) {
    dragging_ = false;
    releaseMouse();
  }
  SyncLogic();
  const QPoint p = event->position().toPoint();
  if (logic_.LeftUp(p.x(), p.y())) update();
}

// The right button's press opens the menu already.
void Wnd_InputContract_kk::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

void Wnd_InputContract_kk::showEvent(QShowEvent* event) {
  BridgeWnd_base::showEvent(event);
  if (visibility_changed) visibility_changed(true);
}

void Wnd_InputContract_kk::hideEvent(QHideEvent* event) {
  BridgeWnd_base::hideEvent(event);
  // A window hidden in mid drag may get no release; left set, `dragging_` would make it follow the
  // mouse when shown again.
  if (dragging_) {
    dragging_ = false;
    releaseMouse();
  }
  if (visibility_changed) visibility_changed(false);
}
