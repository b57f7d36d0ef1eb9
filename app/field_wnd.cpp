/*
 * Draws the tree of fields, sections, rounds and tables in the match window and turns clicks on
 * it, or on the three buttons, into menu commands. A menu is built from the current state, RunMenu
 * returns the chosen id, and a command function acts on it, mostly through free functions that
 * call back into the window by hooks. Dialogs pass mainly through Run, so a script can answer in
 * place of the user. The device server's threads share the match, so its data is copied out under
 * a short MatchLock before a dialog opens and written back under a new one. Create must follow the
 * constructor: it makes the buttons and starts the timer and the threads, and the destructor stops
 * them before the objects they use go.
 */
#include "app/field_wnd.h"

#include <QEventLoop>
#include <QMouseEvent>
#include <QPushButton>
#include <thread>

#include "app/contract_entry/input_contract.h"
#include "app/contract_entry_wnd.h"
#include "app/core/field_menus.h"
#include "app/desktop_wnd.h"
#include "app/field_wnd_online.h"
#include "app/logon_dialog.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "devices/handler/device_handler.h"
#include "devices/handler/device_server_menu.h"
#include "devices/handler/room_change_log.h"
#include "devices/handler/td_log_updates.h"
#include "dialogs/device_windows.h"
#include "dialogs/entry_windows.h"
#include "dialogs/model/device_dialogs.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "dialogs/model/field_dialog.h"
#include "dialogs/model/score_setting_dialogs.h"
#include "dialogs/model/section_wizard.h"
#include "dialogs/setup_dialogs.h"
#include "movements/ui/round_start_windows.h"
#include "movements/ui/model/lineup_dialog.h"
#include "movements/ui/model/match_score_dialog.h"
#include "movements/ui/table_dialog_windows.h"
#include "model/field.h"
#include "model/table.h"
#include "platform/prompt.h"
#include "sheets/sheet_classes.h"
#include "sheets/ui/team_list_window.h"
#include "online/online_commands.h"
#include "online/ui/online_dialog_windows.h"
#include "online/ui/results_export_command.h"
#include "ui_kit/model/canvas.h"
#include "ui_kit/popup_menu_runner.h"

namespace {

// One string carries the caption in several languages, split by ||, and Text_SelectLanguage picks
// the part when the caption is set. That lets a language change relabel the buttons without making
// them again.
const char* const kButtonCaptions[3] = {"文件||File||<其它>", "赛段||Field||<其它>", "无线||LAN||<其它>"};
// Index i means the same button here, in kButtonCaptions and in buttons_. A change of order has to
// be made in both arrays and in the connect calls of CreateButtons, which use the bare indexes 0
// to 2.
constexpr int kButtonIds[3] = {WndField_vx::kIdFileButton, WndField_vx::kIdFieldButton, WndField_vx::kIdLanButton};

}  // namespace

// --- device host ---

WndField_DeviceHost::WndField_DeviceHost(WndField_vx& wnd) : MatchWindowCore_DeviceHost(wnd), wnd_(wnd) {}
// With no desktop as the root window the call is dropped without a message.
void WndField_DeviceHost::AddCallTD(const std::string& text) {
  if (DesktopWnd_kkSvr* desktop = wnd_.RootDesktop()) desktop->AddCallTD(Utf8_ToWide(text));
}
// The server's threads may get here, and QWidget::update belongs to the GUI thread, so the repaint
// is posted rather than called. The lambda holds the window's pointer, which is why the queue has
// to drop calls that outlive the window.
void WndField_DeviceHost::RequestRepaint() {
  ui_calls_.Post([w = &wnd_] { w->update(); });
}
void WndField_DeviceHost::ResultsNotSaved(const std::vector<UnsavedResult>& results) {
  MatchWindowCore_DeviceHost::ResultsNotSaved(results);
  RequestRepaint();  // the field tree no longer shows them as entered
}
bool WndField_DeviceHost::EntryWindowVisible() const { return wnd_.EntryWindowVisible(); }

// --- window ---

WndField_vx::WndField_vx(MatchWindow_Settings settings)
    : MatchWindowCore(std::move(settings)),
      device_handler_(std::make_unique<WndField_DeviceHandler>(device_host_)),
      pad_single_(std::make_unique<WndField_PadSingle>(*device_handler_)),
      pad_four_(std::make_unique<WndField_PadFour>(*device_handler_, *pad_single_)) {
  // pad_single_ and pad_four_ take the handler by reference, and pad_four_ takes pad_single_ as
  // well. C++ initialises members in the order the class declares them, not the order of the
  // initialiser list, so the class must declare handler, single pad and four pads in that order.
  pad_single_->RegisterHandlers();
  pad_four_->RegisterHandlers();
  // The dispatch thread holds the match mutex when the log is saved, as the side file wants.
  kiosk_ = std::make_unique<WndField_Kiosk>(
      *device_handler_,
      Kiosk_WindowServices(&PrintLogList(), [this] { (void)SideFile_TPrint(true); }));
  kiosk_->Install();
  // The interval is set here, but the timer starts in Create, so no tick comes before the buttons
  // exist.
  timer_.setInterval(kTimerMs);
  connect(&timer_, &QTimer::timeout, this, [this] { TimerTick(); });
  // Without tracking Qt sends move events just while a button is held, and hover_ would not follow
  // the pointer.
  setMouseTracking(true);
  // Queued on this window: a call posted after it went is dropped with it.
  device_host_.ui_calls_ = ui_calls_.Poster();
  // The lambda owns a copy of the poster instead of capturing the window, so posting a call does
  // not go through this object.
  SetUiPoster([calls = ui_calls_.Poster()](std::function<void()> call) { calls.Post(std::move(call)); });
}

// The host is built at the first online command and kept, so later commands work with the same
// one.
OnlineCommands_Host& WndField_vx::OnlineCommands() {
  if (!online_host_) online_host_ = std::make_unique<WndField_OnlineHost>(*this);
  return *online_host_;
}

WndField_vx::~WndField_vx() {
  // TimerTick uses pad_four_, so ticks have to end before that object is reset below.
  timer_.stop();
  // It reads the match and the logs: gone before they are.
  delete entry_wnd_;
  entry_wnd_ = nullptr;
  // The server's threads call into the handler and take the match mutex: stop them first.
  device_handler_->DeleteDeviceServer();
  {
    // What the pads' handler still counts goes into the log before it does.
    const MatchLock held(MatchRoot());
    // The true tells the handler that the match ends with this call. It has to come before the
    // resets below, since LogPendingEntries does nothing once pad_single_ is gone, and the lock is
    // released at the end of this block.
    LogPendingEntries(held, true);
  }
  // The order is the reverse of the dependencies: pad_four_ refers to pad_single_, and both refer
  // to the handler. Shutdown of the base comes last, when no pad object is left.
  pad_four_.reset();
  pad_single_.reset();
  device_handler_.reset();
  Shutdown();
}

// A second call returns at once and its arguments are ignored, so the buttons, timer and threads
// are started a single time. The threads start last, when the status line, buttons and account are
// in place.
void WndField_vx::Create(BridgeWnd_base* parent, int id, MainStatusLine* status_line) {
  if (created_) return;
  created_ = true;
  CreateChild(parent, id, true);
  SetStatusLine(status_line);
  language_.store(BridgeWnd_base::LanguageIndex());
  CreateButtons();
  UpdateCenterAccount();
  timer_.start();
  StartThreads();
}

// The cast gives null when the root window is of another class or there is none, so callers test
// the result before using it.
DesktopWnd_kkSvr* WndField_vx::RootDesktop() { return qobject_cast<DesktopWnd_kkSvr*>(RootWnd()); }

// Null comes back for an unknown id and also for a known one before CreateButtons has run. The
// menus then fall back to the mouse's y instead of the button's bottom edge.
QPushButton* WndField_vx::Button(int id) const {
  for (int i = 0; i < 3; ++i)
    if (kButtonIds[i] == id) return buttons_[i];
  return nullptr;
}

// A server can belong to the device handler or to the base window, and either one counts. The
// Close command, the round start and the painted state depend on this answer, so testing one of
// the two would let a file close under a running server.
bool WndField_vx::DeviceServerRunning() const {
  return device_handler_->DeviceServer() != nullptr || DeviceServer() != nullptr;
}

// The MatchLock parameter shows that the caller already holds the match mutex; this function does
// not take it. The null test covers a call made after the destructor has reset the pad handler.
void WndField_vx::LogPendingEntries(const MatchLock& held, bool match_ends) {
  if (pad_single_) pad_single_->LogOverflow(held, match_ends);
}

void WndField_vx::CreateButtons() {
  if (buttons_[0] != nullptr) return;
  for (int i = 0; i < 3; ++i) {
    // The window is the parent, so Qt deletes the buttons with it and buttons_ holds plain
    // pointers.
    auto* button = new QPushButton(this);  // RefreshOptionsButton sets the captions
    button->setObjectName(QString::number(kButtonIds[i]));
    button->setFont(ButtonFont());
    // A click must not take the keyboard focus away from the window that has it.
    button->setFocusPolicy(Qt::NoFocus);
    button->show();
    buttons_[i] = button;
  }
  connect(buttons_[0], &QPushButton::clicked, this, [this] { FileMenu(); });
  connect(buttons_[1], &QPushButton::clicked, this, [this] { FieldMenu(false); });
  connect(buttons_[2], &QPushButton::clicked, this, [this] { DeviceServerMenu(); });
  RefreshOptionsButton();
  LayoutTreeButtons();
}

void WndField_vx::RefreshOptionsButton() {
  // The captions are set in the root's language now, whoever asks (the timer or a change of
  // language in the logon settings).
  language_.store(BridgeWnd_base::LanguageIndex());
  BridgeWnd_base::RefreshOptionsButton();
  // A resize also leads here and may come before CreateButtons has filled the slots, hence the
  // null test in the loop.
  for (int i = 0; i < 3; ++i)
    if (buttons_[i] != nullptr)
      buttons_[i]->setText(QString::fromStdString(Text_SelectLanguage(kButtonCaptions[i], UiLanguage())));
  update();
}

// Buttons are placed from the right edge inwards, the last index first, each 3 units wide and 1
// high. With U = 20 and a right edge of 800, index 2 starts at x = 740, index 1 at 680 and index 0
// at 620.
void WndField_vx::LayoutTreeButtons() {
  const FieldTree_Units u = FieldTree_Units::FromScreen(BridgeWnd_ScreenHeight());
  int right = ClientRect().right;
  for (int i = 2; i >= 0; --i) {
    if (buttons_[i] == nullptr) continue;
    buttons_[i]->setGeometry(right - 3 * u.U, 0, 3 * u.U, u.U);
    right -= 3 * u.U;
  }
}

void WndField_vx::resizeEvent(QResizeEvent* event) {
  BridgeWnd_base::resizeEvent(event);
  RefreshOptionsButton();
  // The scroll range is left alone while the window has no height; the next resize with a real
  // height sets it.
  if (height() > 0) UpdateScrollRange();
  LayoutTreeButtons();
  update();
}

// The base window gets a fresh copy of the account with each timer tick and before the File menu
// is built, so an edit in the logon settings takes effect without a signal. Without a desktop the
// earlier account stays.
void WndField_vx::UpdateCenterAccount() {
  if (DesktopWnd_kkSvr* desktop = RootDesktop())
    // The account as the director typed it in the logon settings.
    SetCenterAccount({PeerText_Plain(desktop->LogonParam().Get_ClubName()),
                      PeerText_Plain(desktop->LogonParam().Get_Password())});
}

// Calls made while the poll is already active change nothing, so it does no harm to report the
// same read repeatedly.
void WndField_vx::LogReadUnderWay() {
  // The reading thread only raises its flag; the window looks at it here and takes the log.
  if (!log_poll_.isActive()) {
    log_poll_.setInterval(kLogPollMs);
    // log_poll_ is used again for later reads and Qt adds up connections. Without this disconnect
    // a second read would run the lambda twice per tick, a third one three times.
    QObject::disconnect(&log_poll_, nullptr, this, nullptr);
    connect(&log_poll_, &QTimer::timeout, this, [this] {
      PollLogRead();
      // The poll comes before this test, so a read that has just finished is still taken over in
      // the tick that stops the timer.
      if (!LogLoading()) log_poll_.stop();
    });
    log_poll_.start();
  }
}

void WndField_vx::ForgetMatchNotices() {
  if (DesktopWnd_kkSvr* desktop = RootDesktop()) desktop->ForgetMatchNotices();
}

void WndField_vx::TimerTick() {
  const int language = BridgeWnd_base::LanguageIndex();
  // exchange stores the new value and returns the old one, so a change is noticed once. If the
  // index goes from 0 to 1, this tick compares 1 with 0 and refreshes; the next compares 1 with 1
  // and does nothing.
  if (language != language_.exchange(language)) RefreshOptionsButton();
  UpdateCenterAccount();
  OnTimerTick();
  // A change made anywhere else in the program reaches the four pads within the second.
  pad_four_->TellVoidedBoards();
}

std::string WndField_vx::ClubName() const {
  const Wnd_Desktop_base_kk* root = RootServices();
  return root != nullptr ? root->ClubText() : std::string();
}

// Shows a dialog and returns whether it was accepted. When dialog_script is set it answers instead
// of the user, but OwnerMutex_MayOpen is asked first, and a refusal looks to the caller like a
// cancelled dialog. Callers must not hold the match mutex here, because a real dialog lasts as
// long as the user leaves it open.
template <class Dialog>
bool WndField_vx::Run(Dialog& dialog) {
  if (dialog_script) return OwnerMutex_MayOpen(typeid(dialog)) && dialog_script(dialog);
  return RunDialog(dialog, this);
}

// Null for field means create one; otherwise the given field is edited. The result is the new or
// edited field, or null when nothing came of it, so callers refresh the tree on a non-null result.
FieldOne_kk* WndField_vx::EditField(FieldOne_kk* field, const std::string& proposed_name) {
  const int language = UiLanguage();
  auto run = [&](CDlgCreateMatchField& dialog) {
    // The proposal fills an empty name and does not overwrite one the dialog already has, which
    // matters if the dialog is run again after a first entry.
    if (dialog.Get_Name().empty()) dialog.Set_Name(proposed_name);
    return Run(dialog);
  };
  const Prompt_Hooks prompt(WindowPrompt());
  if (field == nullptr) return FieldMenu_NewField(MatchRoot(), language, run, prompt);
  return FieldMenu_EditField(MatchRoot(), *field, language, run, prompt) ? field : nullptr;
}

void WndField_vx::Rebuild_RecNumIndex() { (void)device_handler_->Rebuild_RecNumIndex(); }

// The scroll position belongs to the tree as it was, and the new tree may be much shorter, so the
// view goes back to the top before the refresh.
void WndField_vx::RefreshFieldTree() {
  OnScrollBar(Scroll_Top, 0);
  Refresh(true, true, true);
}

// The height comes from the same FieldTree_Build that painting and hit testing use, so the scroll
// range agrees with what is drawn and clicked.
int WndField_vx::TreeHeight() {
  const MatchLock lock(Match());
  return FieldTree_Height(FieldTree_Build(MatchRoot(), BridgeWnd_ScreenHeight(), ClientRect()));
}

void WndField_vx::PaintWindow(Canvas& dc, const Gdi_Rect& client) {
  // Texts, flags and cursors are gathered before the mutex is taken below, which keeps the hold
  // down to building and drawing the layout.
  FieldTree_PaintState state;
  state.display_name = DisplayName();
  state.device_server = DeviceServerRunning();
  MainStatusLine::Shown status = GetStatus();
  state.status_text = std::move(status.text);
  state.status_left_out = status.left_out;
  state.status_suffix = std::move(status.suffix);
  state.language = UiLanguage();
  state.scroll_y = Scroll().position;
  state.td_log = &TDLog();
  state.unsaved = UnsavedResults();
  // These three are cursors compared by value, not pointers to nodes. They therefore stay usable
  // although the layout is built anew for each paint and each hit test.
  state.hover = hover_;
  state.pressed = pressed_;
  state.selected = selected_;
  // The layout is made and used under one hold of the mutex: its node pointers stay valid.
  const MatchLock lock(Match());
  FieldTree_Paint(dc, FieldTree_Build(MatchRoot(), BridgeWnd_ScreenHeight(), client), state);
}

// --- mouse ---

WndField_vx::Cursor_FieldWnd WndField_vx::HitTest(int x, int y) {
  // While the entry window is up the tree answers with an empty cursor, so hovering and clicking
  // find no node behind it.
  if (EntryWindowVisible()) return {};
  const MatchLock lock(Match());
  const FieldTree_Layout layout = FieldTree_Build(MatchRoot(), BridgeWnd_ScreenHeight(), ClientRect());
  // The layout counts y from the top of the whole tree, the mouse from the top of the window. With
  // a scroll position of 300, a click at y = 40 is looked up at 340.
  return FieldTree_HitTest(layout, x, y + Scroll().position);
}

void WndField_vx::mouseMoveEvent(QMouseEvent* event) {
  BridgeWnd_base::mouseMoveEvent(event);
  Cursor_FieldWnd hit = HitTest(event->position().toPoint().x(), event->position().toPoint().y());
  // Moves within one node end here, so a repaint is asked for just when the highlight changes.
  if (hit == hover_) return;
  hover_ = std::move(hit);
  update();
}

void WndField_vx::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  event->accept();
  Cursor_FieldWnd hit = HitTest(p.x(), p.y());
  // The left button merely remembers the node under it; the click is decided in mouseReleaseEvent.
  // The right button acts on the press.
  if (event->button() == Qt::LeftButton) {
    if (hit == pressed_) return;
    pressed_ = std::move(hit);
    update();
    return;
  }
  if (event->button() != Qt::RightButton) return;
  if (hit.Table() != 0) {
    // A table_menu function, when set, takes the place of the built-in menu. OnTreeClick treats
    // section_menu and round_menu the same way.
    if (table_menu) {
      table_menu(hit);
    } else {
      TableMenu(hit);
    }
  } else if (hit.Empty()) {
    // A right press that hits neither a table nor empty ground, such as one on a header, opens
    // nothing. With the entry window up the cursor is empty too, but FieldMenu makes its own test
    // and returns.
    FieldMenu(true);
  }
}

void WndField_vx::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  Cursor_FieldWnd hit = HitTest(p.x(), p.y());
  // pressed_ is emptied before OnTreeClick, since a menu opened there runs until the user answers
  // and the tree would be painted with a pressed node meanwhile. The assignment after the move is
  // needed because a moved-from object need not be empty.
  Cursor_FieldWnd pressed = std::move(pressed_);
  pressed_ = {};
  // Press and release must hit the same node; dragging off it before letting go cancels the click.
  if (hit == pressed) {
    OnTreeClick(std::move(hit));
  }
  update();
}

void WndField_vx::wheelEvent(QWheelEvent* event) {
  // Accepting the event keeps the tree from scrolling behind the entry window and stops the wheel
  // from passing on to the parent.
  if (EntryWindowVisible()) {
    event->accept();
    return;
  }
  BridgeWnd_base::wheelEvent(event);
}

// The right press has already been dealt with in mousePressEvent. Accepting this second event
// keeps Qt from offering it to the parent window as well.
void WndField_vx::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

// A header opens its menu and leaves the selection as it is. A table toggles: the first click
// selects it, a second click on it clears the selection, and a click on another table moves it
// there.
void WndField_vx::OnTreeClick(Cursor_FieldWnd cursor) {
  if (cursor.Hit() == Cursor_FieldWnd::Hit_SectionHeader) {
    if (section_menu)
      section_menu(cursor);
    else
      SectionMenu(cursor);
    return;
  }
  if (cursor.Hit() == Cursor_FieldWnd::Hit_RoundHeader) {
    if (round_menu)
      round_menu(cursor);
    else
      RoundMenu(cursor);
    return;
  }
  if (cursor.Table() == 0) return;
  if (cursor == selected_) {
    selected_ = {};
  } else {
    selected_ = cursor;
  }
  UpdateScrollRange();
  // After a deselect the strip is not touched, so it goes on showing the last table's texts.
  if (selected_.Empty()) return;
  FieldTree_TableTexts texts;
  {
    // The texts are copied out under the mutex, and the widening and the calls to the desktop
    // follow after it is released. If the table is not found the strip keeps its texts.
    const MatchLock lock(Match());
    if (!FieldTree_TableInfo(MatchRoot(), selected_, UiLanguage(), texts)) return;
  }
  DesktopWnd_kkSvr* desktop = RootDesktop();
  if (desktop == nullptr) return;
  std::array<std::u16string, 9> w;
  for (int i = 0; i < 9; ++i) w[i] = Utf8_ToWide(texts[i]);
  desktop->StripTableInfo().SetTableInfo(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8]);
  // The strip shows it; the desktop's record keeps it for whoever asks later.
  desktop->ThumbnailStrip().SetTableInfo(w[0], {w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8]});
}

// --- menus ---

int WndField_vx::RunMenu(const PopupMenu_Model& menu, QPoint global) {
  last_menu_at_ = global;
  // A refused question gives 0, the same as a menu closed without a choice. Callers treat 0 as
  // nothing to do.
  if (menu_script) return OwnerMutex_MayAsk("menu") ? menu_script(menu) : 0;
  return PopupMenu_Run(menu, this, global);
}

void WndField_vx::FileMenu() {
  if (EntryWindowVisible()) return;
  // The menu depends on whether an account is set, so a name typed since the last tick has to be
  // fetched first.
  UpdateCenterAccount();
  const PopupMenu_Model menu = FileMenu_Build(FileOpen(), CenterAccountNow().club != PeerText(), UiLanguage());
  QPushButton* button = Button(kIdFileButton);
  // Centred on the mouse x, dropped from the button's bottom edge.
  const QPoint at(QCursor::pos().x(),
                  button != nullptr ? button->mapToGlobal(QPoint(0, button->height())).y() : QCursor::pos().y());
  // The command runs after the popup has closed. Id 0 matches no command and ends in the default
  // case.
  RunFileCommand(RunMenu(menu, PopupMenu_AlignedAt(menu, at, PopupMenu_AlignCentre)));
}

void WndField_vx::RunFileCommand(int id) {
  switch (id) {
    case FileMenu_New:
      CmdNewFile();
      break;
    case FileMenu_Open:
      CmdOpenFile(false);
      break;
    case FileMenu_OpenBackupDir:
      CmdOpenFile(true);
      break;
    case FileMenu_Close:
      // The server works on the open match, so a running one blocks the close. The user gets a
      // message, and neither the file nor the tree changes.
      if (DeviceServerRunning()) {
        WindowPrompt().ShowMessage(Text_SelectLanguage(kText_CloseTCPFirst, UiLanguage()));
        return;
      }
      (void)SideFile_BidUseTime(true);
      CloseFile();
      RefreshFieldTree();
      break;
    case FileMenu_FileInfo:
      FileInfoCommand();
      break;
    case FileMenu_SaveBackup:
      CmdSaveCopy();
      break;
    case FileMenu_OnlineBackup:
      CmdOnlineBackupList();
      break;
    case FileMenu_BridgeSettings:
      BridgeSettingsCommand();
      break;
    case FileMenu_Logon:
      if (DesktopWnd_kkSvr* desktop = RootDesktop()) {
        // This dialog does not go through Run, so dialog_script does not see it and the owner
        // mutex is asked here directly. The desktop follows the language just after an accepted
        // dialog; Cancel leaves it alone.
        LogonSettingsDialog dialog(desktop->LogonParam(), UiLanguage(), WindowPrompt(), this);
        if (OwnerMutex_MayAsk("LogonSettingsDialog") && dialog.exec() == QDialog::Accepted) desktop->FollowLanguage();
      }
      break;
    case FileMenu_IMPSheet:
      if (DesktopWnd_kkSvr* desktop = RootDesktop()) desktop->OpenIMPTable();
      break;
    case FileMenu_VPSheet:
      if (DesktopWnd_kkSvr* desktop = RootDesktop()) desktop->OpenVPTable();
      break;
    // The close is queued, so it runs from the event loop after this command has returned and the
    // window is not closed from within its own menu handling.
    case FileMenu_Exit:
      // The frame asks its exit question when the close arrives.
      QMetaObject::invokeMethod(window(), [w = window()] { w->close(); }, Qt::QueuedConnection);
      break;
    default:
      break;
  }
}

void WndField_vx::FileInfoCommand() {
  CDlgMacthFileInfo dialog;
  dialog.Set_Language(UiLanguage());
  {
    // The dialog works on copies. Holding the mutex while it is open would make the server's
    // threads wait for the user.
    const MatchLock lock(Match());
    dialog.match_name = MatchRoot().Get_MatchName();
    dialog.info_text = FileMenu_FileInfoText(MatchRoot(), UiLanguage());
  }
  if (!Run(dialog)) return;
  {
    const MatchLock lock(Match());
    MatchRoot().Set_MatchName(lock, dialog.match_name);
  }
  // repaint() paints at once, and PaintWindow takes the match mutex itself, so the lock block
  // above has to be closed first.
  repaint();
}

void WndField_vx::BridgeSettingsCommand() {
  CDlgBridgeScoreSetting dialog;
  dialog.Set_Language(UiLanguage());
  dialog.Set_Caption(MenuLabel_BridgeSettings(UiLanguage()));
  {
    const MatchLock lock(Match());
    dialog.Set_PairImpHighest(MatchRoot().Settings().Get_PairImpMaxPerBoard());
    dialog.Set_SwissWithPenalty(MatchRoot().Settings().Get_SwissWithPenalty());
  }
  if (!Run(dialog)) return;
  const MatchLock lock(Match());
  // The settings are read again after the dialog and two values replaced in the copy. Writing back
  // a copy made before it opened would undo changes made to other settings in the meantime.
  BridgeScoreSetting_kk settings = MatchRoot().Settings();
  settings.Set_PairImpMaxPerBoard(dialog.Get_PairImpHighest());
  settings.Set_SwissWithPenalty(dialog.Get_SwissWithPenalty());
  MatchRoot().Set_Settings(lock, settings);
}

void WndField_vx::FieldMenu(bool right_click) {
  if (EntryWindowVisible()) return;
  const PopupMenu_Model menu = FieldMenu_Build(MatchRoot(), FileOpen(), right_click, UiLanguage());
  QPushButton* button = Button(kIdFieldButton);
  // From the button the menu drops from its bottom edge; after a right click in the tree it opens
  // at the mouse.
  const QPoint at(QCursor::pos().x(), !right_click && button != nullptr
                                          ? button->mapToGlobal(QPoint(0, button->height())).y()
                                          : QCursor::pos().y());
  RunFieldCommand(RunMenu(menu, at));
}

void WndField_vx::RunFieldCommand(int id) {
  const int language = UiLanguage();
  FieldOne_kk* current = nullptr;
  int match_type = 0;
  {
    const MatchLock lock(Match());
    current = MatchRoot().CurrentField(lock);
    if (current != nullptr) match_type = current->Get_MatchType();
  }
  // Fifteen ids in a row stand for the entries of the field list, and the offset is the index:
  // FieldMenu_FirstField + 3 selects index 3, and + 14 is the last one accepted. These are handled
  // before the switch because they have no case of their own.
  if (id >= FieldMenu_FirstField && id < FieldMenu_FirstField + 15) {
    if (FieldMenu_SelectField(MatchRoot(), id - FieldMenu_FirstField)) RefreshFieldTree();
    return;
  }
  switch (id) {
    case FieldMenu_New:
      if (EditField(nullptr, "") != nullptr) RefreshFieldTree();
      break;
    case FieldMenu_Settings:
      // With a file but no field yet this creates one.
      if (EditField(current, "") != nullptr) RefreshFieldTree();
      break;
    case FieldMenu_Delete:
      // False means the delete did not happen, so tree and index stay. After a real delete the
      // handler's index is built again, because it was made while the field was still in the
      // match.
      if (FieldMenu_DeleteCurrent(MatchRoot(), language, Prompt_Hooks(WindowPrompt()))) {
        RefreshFieldTree();
        Rebuild_RecNumIndex();
      }
      break;
    case FieldMenu_NewSectionId: {
      // A section is made inside a field, so without a current one the command ends quietly.
      if (current == nullptr) break;
      GroupOne_kk* group = FieldMenu_NewSection(
          MatchRoot(), *current, language,
          [this](CDlgCreateGroup_InputGroupNum& d) { return Run(d); },
          [this](CDlgCreateMatchGroup& d) { return Run(d); }, Prompt_Hooks(WindowPrompt()));
      // Null means no section was made, for instance after a cancelled dialog, and there is
      // nothing to set pauses for.
      if (group == nullptr) break;
      FieldMenu_NewSectionPauses(MatchRoot(), *group, match_type);
      RefreshFieldTree();
      break;
    }
    default:
      break;
  }
}

void WndField_vx::DeviceServerMenu() {
  if (EntryWindowVisible()) return;
  WndField_DeviceServerMenu menu(*device_handler_, WindowPrompt());
  menu.run_settings_dialog = [this](int language) {
    CDlgTCP_NetSetting dialog;
    dialog.Set_Language(language);
    return Run(dialog);
  };
  // The hook runs after the settings dialog is wired up, so it can replace that too, and before
  // Build, so its changes reach the rows.
  if (prepare_device_menu) prepare_device_menu(menu);
  PopupMenu_Model rows;
  if (!menu.Build(rows)) return;
  QPushButton* button = Button(kIdLanButton);
  const QPoint at(QCursor::pos().x(),
                  button != nullptr ? button->mapToGlobal(QPoint(0, button->height())).y() : QCursor::pos().y());
  // The same menu object builds the rows and carries out the id, so it has to live until the popup
  // has closed.
  menu.Run(RunMenu(rows, PopupMenu_AlignedAt(rows, at, PopupMenu_AlignCentre)));
  // A server may have been started or stopped, and the painted tree shows which.
  update();
}

void WndField_vx::ShowTeamList(int section_id) {
  DesktopWnd_kkSvr* desktop = RootDesktop();
  // Besides a missing desktop, the cast covers a view that does not exist or is of another class;
  // the command then does nothing.
  auto* view = desktop != nullptr ? dynamic_cast<WndGrid_TeamList*>(desktop->ViewWnd(SheetId_TeamList)) : nullptr;
  if (view == nullptr) return;
  TeamList_Match match;
  match.match = &Match();
  // The list calls this with the mutex already held and passes the lock along, so the
  // recalculation does not take it again.
  match.recalc = [this](const MatchLock& held, int id) { RecalcFields(held, false, -1, nullptr, id); };
  match.notice_with_version = [desktop](const std::string& text) { desktop->ShowNoticeWithVersion(text); };
  match.log_score = [this](const MatchLock& held, const GroupOne_kk& section, const char* literal,
                           const std::vector<std::string>& values) {
    WndField_TDLog_AddEntryScore(held, MatchRoot().Get_FilePath().empty() ? nullptr : &MatchRoot(), TDLog(), section,
                                 literal, values);
  };
  // A typed score is on disk, and its log entry with it, before the list shows it.
  match.save_now = [this] {
    // The match goes to disk before the log, the same order SectionMenu and TableMenu keep at
    // their end.
    SaveMatchNow();
    FlushTDLog();
  };
  // The callbacks are set again at each opening, and before OpenSection, which loads the section
  // into the view.
  view->SetMatch(std::move(match));
  desktop->ShowMainViews(false);
  (void)view->OpenSection(section_id);
  view->show();
}

// Shows one table's contracts for entry. The window is made on the first call and filled anew on
// later ones. A false result means the table was not found; the list is then not replaced and the
// window not raised.
bool WndField_vx::OpenContractEntry(const std::string& section_name, int table, const RSnum_kk& number) {
  if (entry_wnd_ == nullptr) {
    InputContract_Services services;
    services.match = &MatchRoot();
    services.td_log = &TDLog();
    services.bid_times = &BidUseTime();
    // The path is looked at on each call rather than once at creation, so the window, which
    // outlives a single file, sees a match that gets its file later. Null stands for a match
    // without one.
    services.match_file = [this]() -> const MatchFile_kk* {
      return MatchRoot().Get_FilePath().empty() ? nullptr : &MatchRoot();
    };
    services.language = [this] { return UiLanguage(); };
    services.save_match = [this] { return SaveMatchNow(); };
    services.not_saved = [this](const UnsavedResult& result) { NoteResultsNotSaved({result}); };
    services.tell_pads = [this] { pad_four_->TellVoidedBoards(); };
    services.save_failure = [this] { return SaveFailureLine(); };
    entry_wnd_ = new Wnd_InputContract_kk(std::move(services));
    // The flag follows the window however it is closed, and the repaint lets the tree react.
    // Mouse, wheel and menu handlers are held back while the entry window is visible.
    entry_wnd_->visibility_changed = [this](bool visible) {
      entry_window_visible_ = visible;
      update();
    };
    entry_wnd_->refresh_owner = [this] { update(); };
    entry_wnd_->CreateChild(this, Wnd_InputContract_kk::kWindowId, false);
  }
  InputContract_Collected collected;
  {
    const MatchLock lock(Match());
    // What the list needs is collected under one hold of the mutex, and the window is then filled
    // from the copy without it.
    collected = InputContract_Collect(MatchRoot(), section_name, table, number, UiLanguage());
  }
  if (!collected.found) return false;
  // The place is worked out at each opening, because this window may have been resized since the
  // last one.
  const Gdi_Rect place = InputContract_PlaceWindow(BridgeWnd_ScreenHeight(), ClientRect());
  entry_wnd_->setGeometry(place.left, place.top, place.Width(), place.Height());
  entry_wnd_->setWindowTitle(QString::fromStdString(collected.title));
  entry_wnd_->OpenList(collected);
  entry_wnd_->show();
  entry_wnd_->raise();
  return true;
}

// RunDialog is called directly because its ending code is needed: Run would reduce Open, Delete
// and Cancel to yes or no. For other endings the default choice goes back without a name.
MatchWindowCore::BackupChoice WndField_vx::RunBackupDialog(std::vector<std::string> names) {
  CDlgOnline_BackupFileList dialog;
  dialog.Set_Language(UiLanguage());
  dialog.Set_Names(std::move(names));
  BackupChoice choice;
  switch (RunDialog(dialog, this)) {
    case CDlgOnline_BackupFileList::End_Ok: choice.button = BackupChoice::Open; break;
    case CDlgOnline_BackupFileList::End_Delete: choice.button = BackupChoice::Delete; break;
    default: return choice;
  }
  choice.name = dialog.Get_ChosenName();
  return choice;
}

// The returned function captures this window, so it must not outlive it. It expects the mutex to
// be held, and it checks the file path on each call, passing null while the match has no file.
RoundStart_LogScore WndField_vx::TableScoreLogger() {
  return [this](const MatchLock& held, const TableOne_kk& table, const char* literal,
                const std::vector<std::string>& values) {
    WndField_TDLog_AddTableScore(held, MatchRoot().Get_FilePath().empty() ? nullptr : &MatchRoot(), TDLog(), table,
                                 literal, values);
  };
}

// --- round start ---

RoundStart_Outcome WndField_vx::StartRound(int section_id, const RoundStart_Switches& switches) {
  // The dialogs go through Run here as well, so a script can answer them and the round start
  // itself needs no window.
  RoundStart_Dialogs dialogs;
  dialogs.all_win = [this](CDlgRoundStart_AllWinSwiss& dialog) { return Run(dialog); };
  dialogs.round_start = [this](CDlgRoundStart& dialog) { return Run(dialog); };
  dialogs.log_score = TableScoreLogger();
  const RoundStart_Outcome outcome =
      WndField_StartRound(MatchRoot(), section_id, switches, UiLanguage(), dialogs,
                          Prompt_Hooks(WindowPrompt()), DeviceServerRunning());
  FlushTDLog();  // a winner swapped is logged on disk with the round
  UpdateScrollRange();
  update();
  return outcome;
}

void WndField_vx::StartNextRound_AllSections(int section_id) {
  (void)WndField_StartNextRound_AllSections(MatchRoot(), section_id, UiLanguage(), Time_Now(),
                                            Prompt_Hooks(WindowPrompt()), DeviceServerRunning());
  // A started round can change the height of the tree, so the range is worked out before the
  // repaint.
  UpdateScrollRange();
  update();
}

// Unlike the other two starts this one is given neither prompts nor the server's state, so it puts
// no question to the user through this window.
void WndField_vx::StartAllRounds(int section_id) {
  (void)WndField_StartAllRounds(MatchRoot(), section_id, Time_Now());
  UpdateScrollRange();
  update();
}

// --- section menu ---

std::optional<TypedAsk> WndField_vx::DesktopAsker() {
  // Without a desktop (a window under test) the menus ask the prompt's text question.
  DesktopWnd_kkSvr* desktop = RootDesktop();
  if (desktop == nullptr) return std::nullopt;
  return desktop->Asker();
}

// Reads the section's state, runs the menu, then hands the chosen id and a set of hooks to
// SectionMenu_Run. Some hooks merely note what has to leave the disk, and the end of this function
// does it after the save. They refer to local variables, so the hooks must not be kept beyond this
// call.
void WndField_vx::SectionMenu(Cursor_FieldWnd cursor) {
  const int language = UiLanguage();
  SectionMenu_State state;
  // False means no state could be read for the section name under the cursor, and no menu is
  // shown.
  if (!SectionMenu_Read(MatchRoot(), cursor.Name(), language, state)) return;
  state.online_account = CenterAccountNow().club != PeerText();
  const PopupMenu_Model menu = SectionMenu_Build(state, language);
  const int id = RunMenu(menu, PopupMenu_AlignedAt(menu, QCursor::pos(), PopupMenu_AlignRight));
  if (id == 0) return;
  SectionMenu_Hooks hooks(WindowPrompt(), DesktopAsker());
  hooks.recalc = [this](const MatchLock& held, int group_id) { RecalcFields(held, false, 0, nullptr, group_id); };
  hooks.start_round = [this](int group_id, const RoundStart_Switches& switches) {
    return StartRound(group_id, switches);
  };
  hooks.start_all_sections = [this](int group_id) { StartNextRound_AllSections(group_id); };
  hooks.start_all_rounds = [this](int group_id) { StartAllRounds(group_id); };
  {
    // The value is copied under a short lock, so the command can use it without taking the mutex
    // for it.
    const MatchLock lock(Match());
    hooks.swiss_with_penalty = MatchRoot().Settings().Get_SwissWithPenalty();
  }
  hooks.knockout_dialog = [this](CDlgRoundStart_Elimination& dialog) { return Run(dialog); };
  hooks.recorder_map_dialog = [this](CDlg_RecoderNumMap& dialog) {
    // The second dialog is opened from inside the first, so it needs its own way into Run for a
    // script to reach it.
    dialog.run_auto_fill = [this](CDlg_RecoderNumMap_AutoFill& fill) { return Run(fill); };
    return Run(dialog);
  };
  hooks.movement_dialog = [this](CDlgModifyMovement& dialog) { return Run(dialog); };
  hooks.name_dialog = [this](CDlgCreateGroup_InputGroupNum& dialog) { return Run(dialog); };
  hooks.replace_dialog = [this](CDlgSignupNumReplace& dialog) {
    dialog.run_add_one = [this](CDlg_SignupNumReplace_addOne& add) { return Run(add); };
    return Run(dialog);
  };
  hooks.sections_dialog = [this](CDlgGroupNum_Selected& dialog) { return Run(dialog); };
  hooks.rebuild_recorder_index = [this] { Rebuild_RecNumIndex(); };
  // A round's or section's log entries and print marks leave the disk only once the match
  // without it is saved: a kill in between must not bring it back without them.
  std::vector<std::pair<int, int>> log_drops;
  bool print_marks_changed = false;
  // Under the match mutex: the pads seated at the dropped session's tables lose their seat,
  // so their next message gets the ordinary refusal instead of a gone table.
  hooks.drop_session_logs = [this, &log_drops](int group_id, int round_key) {
    log_drops.emplace_back(group_id, round_key);
    auto& seats = device_handler_->Pad4_Connections();
    // Section and round must both match. For section 4 and round key 102 a seat at (4, 102) goes,
    // while (4, 103) and (5, 102) keep theirs.
    std::erase_if(seats, [&](const auto& seat) {
      return seat.second.group_id == group_id && seat.second.rs.Code() == round_key;
    });
  };
  hooks.log_score = TableScoreLogger();
  // TDLog_SectionCode takes the place of a round key, so a section's drop fits the same list and
  // the loop at the end handles both kinds.
  hooks.drop_section_logs = [&log_drops](int group_id) { log_drops.emplace_back(group_id, TDLog_SectionCode); };
  hooks.print_log = &PrintLogList();
  // The hook sets a flag instead of writing, because the marks must not reach the disk before the
  // match does.
  hooks.save_print_log = [&print_marks_changed] { print_marks_changed = true; };
  hooks.open_movement_sheet = [this](const std::string& title, int match_type, const std::string& movement,
                                     const std::string& boards, int first_table) {
    if (DesktopWnd_kkSvr* desktop = RootDesktop()) desktop->OpenMovementSheet(title, match_type, movement, boards, first_table);
  };
  hooks.show_team_list = [this](int group_id) { ShowTeamList(group_id); };
  hooks.open_schedule = [this](const std::string& field, int section_id, const std::string& name) {
    if (DesktopWnd_kkSvr* desktop = RootDesktop()) desktop->OpenSchedule(ScheduleSheet_Owner{field, section_id}, name);
  };
  hooks.open_deals = [this](const std::string& field, int section_id, const std::string& name) {
    if (DesktopWnd_kkSvr* desktop = RootDesktop()) desktop->OpenDeals(field, section_id, name);
  };
  hooks.show_scores = [this](const std::string& field, const std::string& section, int round, bool matrix) {
    if (DesktopWnd_kkSvr* desktop = RootDesktop()) desktop->ShowMatchScores(field, section, round, matrix);
  };
  hooks.show_realtime_scores = [this](const std::string& field, const std::vector<int>& sections) {
    if (DesktopWnd_kkSvr* desktop = RootDesktop()) desktop->ShowRealtimeScores(field, sections);
  };
  hooks.show_notice = [this](const std::string& text) {
    if (DesktopWnd_kkSvr* desktop = RootDesktop()) desktop->ShowNoticeWithVersion(text);
  };
  hooks.export_results = [this, language](int group_id) {
    const GroupOne_kk* group = nullptr;
    {
      const MatchLock lock(Match());
      group = MatchRoot().FindGroup_byId(group_id);
    }
    // The section is looked up by id when the command runs, and the export is left out if it is no
    // longer there.
    if (!group) return;
    FileChooser_SaveQuestion chooser(WindowFiles());
    (void)Group_ExportResultsCommand(MatchRoot(), *group, chooser, Prompt_Hooks(WindowPrompt()), language);
  };
  hooks.online = [this](int command, int group_id) {
    OnlineCommands_Host& host = OnlineCommands();
    switch (command) {
      case SectionMenuCmd_UpSchedule: (void)OnlineCmd_UploadSchedule(host, group_id); break;
      case SectionMenuCmd_UpMovement: (void)OnlineCmd_UploadMovementSheet(host, group_id); break;
      case SectionMenuCmd_UpSignupList: (void)OnlineCmd_UploadSignupList(host, group_id); break;
      case SectionMenuCmd_Registration: OnlineCmd_RegistrationHint(host); break;
      case SectionMenuCmd_Realtime: (void)OnlineCmd_RealtimeSwitch(host, group_id); break;
      case SectionMenuCmd_StartLive: (void)OnlineCmd_StartLive(host, group_id); break;
      default: break;
    }
  };
  hooks.refresh = [this] {
    UpdateScrollRange();
    update();
  };
  // True means the match was changed, and it is saved before the drops below. After a stop at this
  // point the disk holds the new match with some log entries too many, rather than the old match
  // with entries missing.
  if (SectionMenu_Run(id, state, MatchRoot(), language, hooks)) SaveMatchNow();
  if (!log_drops.empty()) {
    const MatchLock lock(Match());
    for (const auto& [group_id, round_key] : log_drops)
      WndField_TDLog_DropSession(MatchRoot().Get_FilePath().empty() ? nullptr : &MatchRoot(), TDLog(), group_id,
                                 round_key);
    // A dropped round's count of pad changes goes to its section in the same step.
    LogPendingEntries(lock, false);
  }
  // What the command dropped from the log is off the disk now, not at the next tick.
  FlushTDLog();
  if (print_marks_changed) (void)SideFile_TPrint(true);
}

// --- table menu ---

void WndField_vx::TableMenu(Cursor_FieldWnd cursor) {
  // Tables have a menu just while the entry window is closed, since both could change the same
  // scores.
  if (EntryWindowVisible() || cursor.Table() == 0) return;
  const int language = UiLanguage();
  TableMenu_State state;
  // The table is looked up again by section name, round and number, since the cursor is a value
  // and the match may have changed since the hit test.
  if (!TableMenu_Read(MatchRoot(), cursor.Name(), cursor.RS(), cursor.Table(), state, language)) return;
  const int id = RunMenu(TableMenu_Build(state, language), QCursor::pos());
  if (id == 0) return;
  TableMenu_Hooks hooks(WindowPrompt(), DesktopAsker());
  hooks.signup_dialog = [this](CDlgSetSignupNum_forTable& dialog) { return Run(dialog); };
  hooks.match_score_dialog = [this](CDlgInputMatchScore& dialog) { return Run(dialog); };
  hooks.lineup_dialog = [this](CDlgFill_Line_Up_byRoundSession& dialog) { return Run(dialog); };
  // Without a seam set by a test, the items open the entry window and the desktop's scorecard
  // openers, which the score tables use too.
  const std::string section = cursor.Name();
  // The section name is captured by value; the key supplies the table and round.
  hooks.open_contract_entry = [this, section](const TableDialog_Key& key) {
    if (open_contract_entry)
      open_contract_entry(key);
    else
      (void)OpenContractEntry(section, key.table_num, key.number);
  };
  hooks.show_entry_scorecard = [this, section](const TableDialog_Key& key, int entry) {
    if (show_entry_scorecard) {
      show_entry_scorecard(key, entry);
    } else if (DesktopWnd_kkSvr* desktop = RootDesktop()) {
      desktop->ShowEntrySectionScorecard(section, entry);
    }
  };
  hooks.show_team_scorecard = [this, section](const TableDialog_Key& key) {
    if (show_team_scorecard) {
      show_team_scorecard(key);
    } else if (DesktopWnd_kkSvr* desktop = RootDesktop()) {
      desktop->OpenTeamScorecard("", section, key.number.Code(), key.table_num);
    }
  };
  // This opener wants round and session apart, whereas the team scorecard above takes them packed
  // together as Code().
  hooks.show_pair_scorecard = [this, section](const TableDialog_Key& key, int entry) {
    if (show_pair_scorecard) {
      show_pair_scorecard(key, entry);
    } else if (DesktopWnd_kkSvr* desktop = RootDesktop()) {
      desktop->ShowPairScorecard(section, entry, key.number.Get_Round(), key.number.Get_Session());
    }
  };
  hooks.show_notice = [this](const std::string& text) {
    if (DesktopWnd_kkSvr* desktop = RootDesktop()) desktop->ShowNoticeWithVersion(text);
  };
  hooks.print_log = &PrintLogList();
  // The marks are written at once here. This menu has no hook that drops log entries, so the
  // waiting done in SectionMenu is not needed.
  hooks.save_print_log = [this] { (void)SideFile_TPrint(true); };
  hooks.refresh = [this] {
    UpdateScrollRange();
    update();
  };
  // The caller holds the mutex, so the entry is made in the same hold as the change it records.
  // TDLog_ServerChange marks its origin.
  hooks.log_change = [this](const MatchLock& held, const TableOne_kk& table, const RoomChange& change) {
    (void)WndField_TDLog_AddRoomChange(held, MatchRoot().Get_FilePath().empty() ? nullptr : &MatchRoot(), TDLog(),
                                       table, change, TDLog_ServerChange);
  };
  hooks.log_score = TableScoreLogger();
  // A score changed here is on disk before the window paints it (update() only asks for a paint).
  if (TableMenu_Run(id, state, MatchRoot(), language, hooks)) SaveMatchNow();
  // What the command logged is on disk now, not at the next tick.
  FlushTDLog();
}
