// The round menu of the main match window: the Qt-free model of app/round_table/round_menu.h
// with its hooks bound to this window's dialogs, the desktop's views and the online commands.
#include <QCursor>

#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "app/round_analysis_open.h"
#include "app/round_table/round_menu.h"
#include "core/owner_mutex.h"
#include "dialogs/entry_windows.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "movements/round_start/round_time_dialog.h"
#include "movements/ui/round_start_windows.h"
#include "online/online_commands.h"
#include "online/wbf_export.h"
#include "platform/prompt.h"
#include "screens/ui/thumbnail_strip_wnd.h"
#include "sheets/a4_cards.h"
#include "ui_kit/popup_menu_runner.h"

namespace {

// A template, so each dialog reaches RunDialog under its own type. With a script set,
// OwnerMutex_MayOpen is asked first; if it refuses, the script is not called and the result is
// false, the same as a dialog left without OK.
template <class Dialog>
bool RunRoundDialog(WndField_vx& wnd, Dialog& dialog) {
  if (wnd.dialog_script) return OwnerMutex_MayOpen(typeid(dialog)) && wnd.dialog_script(dialog);
  return RunDialog(dialog, &wnd);
}

// Five commands have a case of their own; any other id goes to the WBF export, which receives the
// id itself to tell its variants apart. A new online command therefore needs its own case here, or
// it would run as an export.
void RunOnline(OnlineCommands_Host& host, int id, int section_id, const RSnum_kk& session) {
  switch (id) {
    case RoundMenuCmd_OnlineLineUp: (void)OnlineCmd_OpenLineUp(host, section_id, session); break;
    case RoundMenuCmd_ImportLineUp: (void)OnlineCmd_ImportLineUp(host, section_id, session); break;
    case RoundMenuCmd_UploadSchedule: (void)OnlineCmd_UploadMatchSchedule(host, section_id, session); break;
    case RoundMenuCmd_UploadDirection: (void)OnlineCmd_UploadTableDirection(host, section_id, session); break;
    case RoundMenuCmd_UploadResults: (void)OnlineCmd_UploadResults(host, section_id, session); break;
    default: (void)OnlineCmd_ExportWbf(host, section_id, session, id); break;
  }
}

}  // namespace

// Runs in three steps: read the clicked round into `state`, build and show the menu from it, then
// bind the hooks and let RoundMenu_Run carry out the chosen id. Nothing is bound until a command
// has been chosen.
void WndField_vx::RoundMenu(Cursor_FieldWnd cursor) {
  if (EntryWindowVisible()) return;
  const int language = UiLanguage();
  RoundMenu_State state;
  std::string refusal;
  // A false result ends the click: with a text in `refusal` the director is told why, with an
  // empty one nothing shows.
  if (!RoundMenu_Read(MatchRoot(), cursor.Name(), cursor.RS(), language, state, refusal)) {
    if (!refusal.empty()) WindowPrompt().ShowMessage(refusal);
    return;
  }
  const PopupMenu_Model menu = RoundMenu_Build(state, language);
  const int id = RunMenu(menu, PopupMenu_AlignedAt(menu, QCursor::pos(), PopupMenu_AlignRight));
  // Zero means the menu was closed without a choice.
  if (id == 0) return;
  RoundMenu_Hooks hooks(WindowPrompt());
  hooks.rename_dialog = [this](CDlgModifyRoundName& d) { return RunRoundDialog(*this, d); };
  hooks.find_player_dialog = [this](CDlgFindPlayer& d) { return RunRoundDialog(*this, d); };
  hooks.round_time_dialog = [this](CDlgRoundStart_SetRoundTime& d) { return RunRoundDialog(*this, d); };
  hooks.sections_dialog = [this](CDlgGroupNum_Selected& d) { return RunRoundDialog(*this, d); };
  // Table 0 stands for every table of the session. The result is dropped, so a section or session
  // that is no longer there simply opens nothing.
  hooks.open_contract_entry = [this](const std::string& section, const RSnum_kk& number) {
    (void)OpenContractEntry(section, 0, number);
  };
  DesktopWnd_kkSvr* desktop = RootDesktop();
  // These hooks need the desktop's views. Without a desktop they stay unset, so RoundMenu_Run can
  // receive them empty.
  if (desktop != nullptr) {
    hooks.open_board_contrast = [desktop](int section_id, const RSnum_kk& number) {
      (void)RoundAnalysis_OpenBoardContrast(*desktop, section_id, number);
    };
    hooks.open_td_log = [desktop](int section_id, const RSnum_kk& number) {
      RoundAnalysis_OpenLogTD(*desktop, section_id, number);
    };
    hooks.open_match_schedule = [desktop](int section_id, const std::vector<int>& sections, const RSnum_kk& number,
                                          bool last_round, bool direction) {
      (void)RoundAnalysis_OpenMatchSchedule(*desktop, section_id, sections, number, last_round, direction);
    };
    hooks.countdown = [desktop](std::string& title, const std::string& round_text, TimeValue start, TimeValue end,
                                const std::string& board_text, std::vector<std::string>& ips) {
      // Starts as false, so a return that leaves the flag alone counts as not accepted. `title`
      // and `ips` are passed on by reference, which lets changes made in the dialog reach the
      // caller.
      bool accepted = false;
      (void)desktop->ThumbnailStrip().ShowCountdownDialog(title, round_text, start, end, board_text, ips, &accepted);
      return accepted;
    };
    hooks.open_table_cards = [desktop](const std::string& title, const std::string& subtitle,
                                       const std::string& range, int match_type) {
      desktop->OpenTableNumCards(title, subtitle, range, match_type);
    };
    hooks.open_lineup_cards = [desktop](const std::string& first, const std::string& second,
                                        const std::vector<PageOne_TableLineUo>& pages) {
      desktop->OpenLineUpCards(first, second, pages);
    };
    hooks.show_notice = [desktop](const std::string& text) { desktop->ShowNoticeWithVersion(text); };
  }
  // OnlineCommands() is called when the command runs, not when the hook is bound.
  hooks.online = [this](int command, int section_id, const RSnum_kk& number) {
    RunOnline(OnlineCommands(), command, section_id, number);
  };
  // A command can change how many rows the tree has, so the scroll range is worked out anew as
  // well; update() only queues the repaint.
  hooks.refresh = [this] {
    UpdateScrollRange();
    update();
  };
  (void)RoundMenu_Run(id, state, MatchRoot(), language, hooks);
}
