#pragma once
// The main match window (control id 15678): the open match and its threads (MatchWindowCore)
// in the window at the top of the desktop. It shows the current field as a tree (sections,
// rounds, tables with a box per board; app/core/field_tree.h) under the File, Field and LAN
// buttons, owns the device handler the LAN menu starts, and runs the 1-second timer.
// Its destruction stops the device server, then shuts the match down in order.
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/core/field_tree.h"
#include "app/core/match_device_host.h"
#include "app/core/match_window_core.h"
#include "core/owner_mutex.h"
#include "model/round_number.h"
#include "app/round_table/round_start_ops.h"
#include "app/round_table/section_menu.h"
#include "app/round_table/table_menu.h"
#include "devices/handler/device_handler_host.h"
#include "devices/handler/pad_four.h"
#include "devices/handler/kiosk.h"
#include "devices/handler/pad_single.h"
#include "platform/qt/thread_calls.h"
#include "ui_kit/bridge_wnd_base.h"
#include "ui_kit/model/popup_menu_model.h"

class DesktopWnd_kkSvr;
class DialogModel;
class QPushButton;
class WndField_DeviceHandler;
class WndField_DeviceServerMenu;
class WndField_OnlineHost;
class OnlineCommands_Host;
class WndField_vx;
class Wnd_InputContract_kk;

// What the device handler needs of the window: the core's host (match, logs, the grouped save)
// and what needs the widget; calls from the server's thread only post.
class WndField_DeviceHost : public MatchWindowCore_DeviceHost {
 public:
  explicit WndField_DeviceHost(WndField_vx& wnd);
  void AddCallTD(const std::string& text) override;
  void RequestRepaint() override;
  bool EntryWindowVisible() const override;
  // The core's note of the results, then a repaint: the field tree no longer shows them as
  // entered.
  void ResultsNotSaved(const std::vector<UnsavedResult>& results) override;

 private:
  friend class WndField_vx;
  WndField_vx& wnd_;
  // The window's queue, set by the window before its threads start; none drops the call.
  QtThreadCalls::Handle ui_calls_;
};

class WndField_vx : public Interface_BridgeWnd_base, public MatchWindowCore {
  Q_OBJECT
 public:
  static constexpr int kTimerId = 3579;
  static constexpr int kTimerMs = 1000;
  static constexpr int kLogPollMs = 50;
  enum { kIdFileButton = 301, kIdFieldButton = 303, kIdLanButton = 305 };
  using Cursor_FieldWnd = FieldTree_Cursor;

  explicit WndField_vx(MatchWindow_Settings settings = {});
  // The timer stops, the device server and handler go (mutex free), then the shutdown of
  // MatchWindowCore runs.
  ~WndField_vx() override;

  // The window's creation (the desktop's first sizing): child window `id` of the parent,
  // buttons, timer, then the threads. Once.
  void Create(BridgeWnd_base* parent, int id, MainStatusLine* status_line);
  bool Created() const { return created_; }
  const QTimer& Timer() const { return timer_; }
  // The desktop above it; null while it is no desktop's child.
  DesktopWnd_kkSvr* RootDesktop();
  // The desktop's text question for the section and table menus; none while there is no
  // desktop.
  std::optional<TypedAsk> DesktopAsker();

  int ButtonPlacement() override { return ButtonPlacement_None; }
  QPushButton* Button(int id) const;

  // --- field tree ---
  Cursor_FieldWnd HitTest(int x, int y);
  void OnTreeClick(Cursor_FieldWnd cursor);
  int TreeHeight();
  const Cursor_FieldWnd& HoverCursor() const { return hover_; }
  const Cursor_FieldWnd& PressedCursor() const { return pressed_; }
  const Cursor_FieldWnd& SelectedCursor() const { return selected_; }

  // --- menus (UI thread, match mutex free) ---
  void FileMenu();
  void FieldMenu(bool right_click);
  void DeviceServerMenu();
  void RunFileCommand(int id);
  void RunFieldCommand(int id);

  // --- device handler ---
  WndField_DeviceHandler& DeviceHandler() { return *device_handler_; }
  bool DeviceServerRunning() const;

  // The contract-and-result entry window covers the tree while it shows; the flag follows
  // the window's own show and hide (tests may set it without one).
  bool EntryWindowVisible() const { return entry_window_visible_; }
  void SetEntryWindowVisible(bool on) { entry_window_visible_ = on; }
  // Table menu 2002 and round menu 2012 (table 0: every table of the session): the results of
  // the table of the section (by name, in the current field) and session, in the entry window
  // placed over this one. False, nothing shown, when the section or session is not there.
  [[nodiscard]] bool OpenContractEntry(const std::string& section_name, int table, const RSnum_kk& number);
  // Null until first opened.
  Wnd_InputContract_kk* ContractEntryWnd() const { return entry_wnd_; }

  // Test seams: every popup menu and dialog of the window goes through these when set
  // (menu: the chosen id; dialog: true for OK).
  std::function<int(const PopupMenu_Model&)> menu_script;
  // Where the last menu was (or would have been) opened: its top-left corner, global.
  QPoint LastMenuAt() const { return last_menu_at_; }
  std::function<bool(DialogModel&)> dialog_script;

  // Called on the LAN menu before it runs (tests set the address 127.0.0.1 and port 0).
  std::function<void(WndField_DeviceServerMenu&)> prepare_device_menu;

  // A set hook replaces the window's own section, round or table menu (tests script them).
  std::function<void(const Cursor_FieldWnd&)> section_menu, round_menu, table_menu;

  // --- round start (the section menu's commands; UI thread, match mutex free) ---
  RoundStart_Outcome StartRound(int section_id, const RoundStart_Switches& switches);
  void StartNextRound_AllSections(int section_id);
  void StartAllRounds(int section_id);

  // --- round menu (click on a round or session header; a set `round_menu` replaces it) ---
  void RoundMenu(Cursor_FieldWnd cursor);

  // --- section menu (click on a section's header row) ---
  void SectionMenu(Cursor_FieldWnd cursor);

  // --- table menu (right click on a table row) ---
  void TableMenu(Cursor_FieldWnd cursor);
  // Windows other parts build, opened by the table menu when set: the contract-and-result
  // entry window (2002), the scorecard of an entry over the section (2066, 2067), the team
  // scorecard of the table and the pair scorecard of the round (2070; unset: the desktop's
  // ShowTeamScorecard and ShowPairScorecard).
  std::function<void(const TableDialog_Key&)> open_contract_entry;
  std::function<void(const TableDialog_Key&, int entry)> show_entry_scorecard;
  std::function<void(const TableDialog_Key&)> show_team_scorecard;
  std::function<void(const TableDialog_Key&, int entry)> show_pair_scorecard;

  // The section's entry list in place of the main views: its field recomputed, the view's
  // filter emptied and hide-negative-ranks off.
  void ShowTeamList(int section_id) override;

  // The host the section and round menus run the online commands through
  // (online/online_commands.h: OnlineCmd_UploadResults(wnd.OnlineCommands(), id, session) ...).
  OnlineCommands_Host& OnlineCommands();

 protected:
  void PaintWindow(Canvas& dc, const Gdi_Rect& client) override;
  void Relayout() override {}
  int ContentHeight() override { return TreeHeight(); }
  void RefreshOptionsButton() override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

  int UiLanguage() const override { return language_.load(); }
  Prompt& DirectorPrompt() override { return WindowPrompt(); }
  FileChooser& DirectorFiles() override { return WindowFiles(); }
  std::string ClubName() const override;
  FieldOne_kk* EditField(FieldOne_kk* field, const std::string& proposed_name) override;
  void Rebuild_RecNumIndex() override;
  void LogPendingEntries(const MatchLock& held, bool match_ends) override;
  void RefreshFieldTree() override;
  void Repaint() override { update(); }
  BackupChoice RunBackupDialog(std::vector<std::string> names) override;
  bool ReadsLogAside() const override { return true; }
  void LogReadUnderWay() override;
  void ForgetMatchNotices() override;

 private:
  friend class WndField_DeviceHost;
  void TimerTick();
  void CreateButtons();
  void LayoutTreeButtons();
  int RunMenu(const PopupMenu_Model& menu, QPoint global);
  template <class Dialog>
  bool Run(Dialog& dialog);
  void FileInfoCommand();
  void BridgeSettingsCommand();
  // A table's score the director set, to the director's log (under the match mutex).
  RoundStart_LogScore TableScoreLogger();
  // The logon's club and password, copied for the centre threads.
  void UpdateCenterAccount();

  QTimer timer_;
  // What the pads' and the centre's threads hand to this window's thread.
  QtThreadCalls ui_calls_;
  // While the log of the match opened is read: how soon its end is seen.
  QTimer log_poll_;
  bool created_ = false;
  // The root's language, read on the UI thread for the threads that show texts.
  std::atomic<int> language_{0};
  QPoint last_menu_at_;
  QPushButton* buttons_[3] = {};
  Cursor_FieldWnd hover_, pressed_, selected_;
  bool entry_window_visible_ = false;
  // A child of this window, made on first opening.
  Wnd_InputContract_kk* entry_wnd_ = nullptr;
  WndField_DeviceHost device_host_{*this};
  std::unique_ptr<WndField_DeviceHandler> device_handler_;
  // The single-pad protocol's handlers, registered in the device handler's dispatch table.
  std::unique_ptr<WndField_PadSingle> pad_single_;
  std::unique_ptr<WndField_PadFour> pad_four_;
  // The self-print kiosk, the handler's kiosk entry; it logs prints in the match's print log.
  std::unique_ptr<WndField_Kiosk> kiosk_;
  std::unique_ptr<WndField_OnlineHost> online_host_;
};
