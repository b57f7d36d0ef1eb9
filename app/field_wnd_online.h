#pragma once
// The online commands' host of the main match window: its match, links, account and
// requests, the logon settings' line-up password and the movement sheet's HTML; the dialogs
// run as windows over the match window.
#include "core/owner_mutex.h"
#include "online/ui/online_commands_window.h"

class WndField_vx;

class WndField_OnlineHost : public OnlineCommands_WindowHost {
 public:
  explicit WndField_OnlineHost(WndField_vx& wnd);

  FieldList_kk& Match() override;
  int LanguageIndex() override;
  CenterAccount Account() override;
  CenterLinks& Links() override;
  CenterRequests* Requests() override;
  Prompt& HostPrompt() override;
  std::string LineUpPassword() override;
  void SaveLineUpPassword(const std::string& password) override;
  std::pair<std::string, std::string> MovementSheetHtml(int match_type, const std::string& movement_text,
                                                        const std::string& board_groups, int first_table,
                                                        int language) override;

 private:
  WndField_vx& wnd_;
};
