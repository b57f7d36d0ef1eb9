/*
 * Answers the online commands out of the main match window: match, language, account, links,
 * requests and prompt are fetched from it at each call and nothing is cached here. The line-up
 * password lives in the logon settings of the desktop above the window, which is looked up each
 * time because there may be none. The host holds the window by reference, so it must not outlive
 * it.
 */
#include "app/field_wnd_online.h"

#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "sheets/movement_sheet.h"

WndField_OnlineHost::WndField_OnlineHost(WndField_vx& wnd) : OnlineCommands_WindowHost(&wnd), wnd_(wnd) {}

FieldList_kk& WndField_OnlineHost::Match() { return wnd_.MatchRoot(); }
int WndField_OnlineHost::LanguageIndex() { return static_cast<MatchWindowCore&>(wnd_).LanguageIndex(); }
CenterAccount WndField_OnlineHost::Account() { return wnd_.CenterAccountNow(); }
CenterLinks& WndField_OnlineHost::Links() { return wnd_.Links(); }
CenterRequests* WndField_OnlineHost::Requests() { return &wnd_.CenterRequestsNoted(); }
Prompt& WndField_OnlineHost::HostPrompt() { return wnd_.WindowPrompt(); }

std::string WndField_OnlineHost::LineUpPassword() {
  DesktopWnd_kkSvr* desktop = wnd_.RootDesktop();
  // Without a desktop the caller gets an empty string, not an error.
  return desktop ? desktop->LogonParam().Get_LineUpPassword() : std::string();
}

void WndField_OnlineHost::SaveLineUpPassword(const std::string& password) {
  DesktopWnd_kkSvr* desktop = wnd_.RootDesktop();
  if (!desktop) return;
  desktop->LogonParam().Set_LineUpPassword(password);
  // A failed save keeps the password for this run; the next OK tries again.
  (void)desktop->LogonParam().FileIO(true);
}

std::pair<std::string, std::string> WndField_OnlineHost::MovementSheetHtml(int match_type,
                                                                           const std::string& movement_text,
                                                                           const std::string& board_groups,
                                                                           int first_table, int language) {
  // The leading :: reaches the free function; without it the name would find this member, which
  // would call itself without end.
  return ::MovementSheetHtml(match_type, movement_text, board_groups, first_table, language);
}
