#pragma once
// The online commands' dialogs as windows: a host that runs 168, 338, 359 and 356 modally
// over a parent widget. The main match window derives from it and answers the rest (match,
// links, account, logon password, movement sheet).
#include <QPointer>
#include <QWidget>
#include <vector>

#include "online/live_feed.h"
#include "online/online_commands.h"
#include "online/wbf_export.h"

std::vector<std::vector<int>> DialogRows_BridgeLiveStart();
// Modal; true on OK (the checked numbers in the model).
bool RunDialog(CDlgBridgeLiveStart& model, QWidget* parent = nullptr);

std::vector<std::vector<int>> DialogRows_ExportCCBA();
// Modal until "关 闭".
void RunDialog(CDlgExportCCBA& model, QWidget* parent = nullptr);

class OnlineCommands_WindowHost : public OnlineCommands_Host {
 public:
  explicit OnlineCommands_WindowHost(QWidget* parent) : parent_(parent) {}

  bool RunUpSetting(CDlgUp_Setting& dialog) override;
  bool RunTeamListSetting(CDlgp_Setting_TeamList& dialog) override;
  bool RunLineUpStart(CDlgLineUp_OnLine_Start& dialog) override;
  bool RunLiveStart(CDlgBridgeLiveStart& dialog) override;
  bool RunRealtimeStart(CDlgRealScore_online_start& dialog) override;
  void ShowExportText(const std::string& text) override;

 private:
  QPointer<QWidget> parent_;
};
