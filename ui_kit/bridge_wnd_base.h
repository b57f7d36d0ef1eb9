#pragma once
// The base of every window: its place in the tree of bridge windows (parent and id), the
// walk to the root (the desktop) for language, colours and the focus rule, the options and
// close buttons, the grey background and vertical scrolling by wheel and scroll bar.
// UI thread only.
#include <QPointer>
#include <QWidget>

#include <string>

#include "ui_kit/model/canvas.h"
#include "ui_kit/model/window_geometry.h"
#include "ui_kit/model/wnd_desktop_base.h"

class FileChooser;
class Prompt;
class QPushButton;
class QScrollBar;

// Screen height in pixels behind the size unit u; 0 asks the primary screen. Tests set it.
void BridgeWnd_SetScreenHeight(int pixels);
int BridgeWnd_ScreenHeight();

class BridgeWnd_base : public QWidget {
  Q_OBJECT

 public:
  BridgeWnd_base();
  ~BridgeWnd_base() override;
  BridgeWnd_base(const BridgeWnd_base&) = delete;
  BridgeWnd_base& operator=(const BridgeWnd_base&) = delete;

  // Makes this a child of the parent (none: a root) with the id as its name, at (0, 0, 10, 10),
  // and gives it its options button. Owners create a child once and place it afterwards.
  void CreateChild(BridgeWnd_base* parent, int id, bool visible = true);

  BridgeWnd_base* ParentBridgeWnd() const { return parent_wnd_; }
  int WindowId() const { return window_id_; }
  // Follows the parents to the top; a window without parent is its own root.
  BridgeWnd_base* RootWnd();
  const BridgeWnd_base* RootWnd() const;
  // The root's services, or nullptr when the root is no desktop.
  Wnd_Desktop_base_kk* RootServices();
  const Wnd_Desktop_base_kk* RootServices() const;
  // The root's UI language; the system's default language without a desktop root.
  int LanguageIndex();
  // The director's prompt and file chooser of this window tree: every question, message, file
  // dialog and clipboard read of the window's commands goes to them, and the window hands them
  // down to the commands and dialogs it runs. They belong to the root, which start-up gives
  // the program's; a tree given none cannot ask: each question is refused and reported, and
  // gets its Cancel answer.
  Prompt& WindowPrompt();
  FileChooser& WindowFiles();
  // Gives this window (as a root) its prompt and its file chooser; nullptr takes them away.
  void SetWindowPrompt(Prompt* prompt) { prompt_ = prompt; }
  void SetWindowFiles(FileChooser* files) { files_ = files; }

  // Created on first use; nullptr when the window has none.
  QPushButton* OptionsButton();
  QPushButton* CloseButton();

  void LayoutButtons();
  void UpdateScrollRange();
  void Refresh(bool relayout, bool scroll_range, bool repaint);

  // The size unit u of the current screen.
  static int Unit();
  // The process-wide button font (made on first use, kept until exit).
  static const QFont& ButtonFont();

  // Client area without the scroll bar, in pixels.
  Gdi_Rect ClientRect() const;
  const ScrollState& Scroll() const { return scroll_; }
  QScrollBar* ScrollBar() const { return scroll_bar_; }

  // One wheel message (the sum of the platform's deltas, see WheelAccumulator).
  void OnWheelMessage(int delta);
  void OnScrollBar(int code, int track_position);

  // --- what derived windows tune ---
  virtual void RefreshOptionsButton();
  virtual std::string OptionsCaption();
  virtual int ButtonPlacement() { return ButtonPlacement_Top; }
  virtual bool WideOptionsButton() { return false; }
  virtual bool HasCloseButton() { return false; }
  virtual void Relayout() {}
  // Pixels; 0 by default.
  virtual int ContentHeight() { return 0; }
  virtual void OnOptionsButton() { ShowWindowMenu(0); }
  // Source 0: the options button; 1: a right click.
  virtual void ShowWindowMenu(int /*source*/) {}
  virtual void OnCloseButton() { hide(); }
  // Paints the client area; the base fills it grey.
  virtual void PaintWindow(Canvas& dc, const Gdi_Rect& client);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void OnScrollAction(int action);
  void SyncScrollBar();

  BridgeWnd_base* parent_wnd_ = nullptr;
  int window_id_ = 0;
  Prompt* prompt_ = nullptr;
  FileChooser* files_ = nullptr;
  QPushButton* options_button_ = nullptr;
  QPushButton* close_button_ = nullptr;
  QScrollBar* scroll_bar_ = nullptr;
  ScrollState scroll_;
  WheelAccumulator wheel_;
};

// The layer under the main match window, the contract entry window and the thumbnail strip;
// it adds nothing.
class Interface_BridgeWnd_base : public BridgeWnd_base {
  Q_OBJECT
};
