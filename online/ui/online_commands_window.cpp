/*
 * Runs the online commands' dialogs modally over the host's parent widget and gives the row layout
 * for two of them. Each dialog is a model passed by reference, so what the user chose is read from
 * it after the call returns. Where a method sets the language, it does so before the dialog is
 * run.
 */
#include "online/ui/online_commands_window.h"

#include "dialogs/thin_dialog.h"
#include "online/ui/online_dialog_windows.h"

std::vector<std::vector<int>> DialogRows_BridgeLiveStart() {
  return {{CDlgBridgeLiveStart::kIdList}, {CDlgBridgeLiveStart::kIdInvert, CDlgBridgeLiveStart::kIdSelectLines}};
}

bool RunDialog(CDlgBridgeLiveStart& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_BridgeLiveStart(), parent);
}

bool OnlineCommands_WindowHost::RunUpSetting(CDlgUp_Setting& dialog) {
  dialog.Set_Language(LanguageIndex());
  // The parent is held in a QPointer, which turns null once the widget is destroyed; the dialog
  // then runs without a parent.
  return RunDialog(dialog, parent_);
}

bool OnlineCommands_WindowHost::RunTeamListSetting(CDlgp_Setting_TeamList& dialog) {
  dialog.Set_Language(LanguageIndex());
  return RunDialog(dialog, parent_);
}

bool OnlineCommands_WindowHost::RunLineUpStart(CDlgLineUp_OnLine_Start& dialog) {
  dialog.Set_Language(LanguageIndex());
  return RunDialog(dialog, parent_);
}

// No language is set here or in RunLiveStart, so the dialog runs with whatever its model already
// holds.
bool OnlineCommands_WindowHost::RunRealtimeStart(CDlgRealScore_online_start& dialog) {
  return RunDialog(dialog, parent_);
}

bool OnlineCommands_WindowHost::RunLiveStart(CDlgBridgeLiveStart& dialog) { return RunDialog(dialog, parent_); }

std::vector<std::vector<int>> DialogRows_ExportCCBA() {
  return {{CDlgExportCCBA::kIdNote}, {CDlgExportCCBA::kIdText}, {CDlgExportCCBA::kIdSave, CDlgExportCCBA::kIdLoad, CDlgExportCCBA::kIdCopy}};
}

void RunDialog(CDlgExportCCBA& model, QWidget* parent) { (void)ThinDialog_Exec(model, DialogRows_ExportCCBA(), parent); }

void OnlineCommands_WindowHost::ShowExportText(const std::string& text) {
  // The model lives only for this call, which is enough because the dialog is modal; text changed
  // in it is gone afterwards.
  CDlgExportCCBA dialog;
  dialog.Set_Language(LanguageIndex());
  dialog.Set_Text(text);
  RunDialog(dialog, parent_);
}
