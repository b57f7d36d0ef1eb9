/*
 * Lays out the device-server dialogs as rows of control ids and runs each one modally over its
 * presenter. The settings and the recorder-map dialogs also lend their presenter a hook that opens
 * a child dialog, valid only while the window exists.
 */
#include "dialogs/device_windows.h"

#include "dialogs/model/device_dialogs.h"

std::vector<std::vector<int>> DialogRows_TCP_NetSetting() {
  return {{1048, 1005}, {1049, 1006, 1000}, {1050, 1007}, {1077}, {1079}, {1080}, {1040}};
}
std::vector<std::vector<int>> DialogRows_TCP_AddTD() { return {{1153, 1155}, {1154, 1156}}; }
std::vector<std::vector<int>> DialogRows_RecoderNumMap() { return {{1083}, {1112}, {1120, 1121, 1122}}; }
std::vector<std::vector<int>> DialogRows_RecoderNumMap_AutoFill() {
  return {{1082}, {1131, 1101}, {1130, 1124}, {1127, 1125}};
}

// The hook keeps the bare window pointer, so it must be cleared before that window goes.
void DeviceWindows_Connect(CDlgTCP_NetSetting& model, QWidget* window) {
  model.run_add_td = [window](CDlgTCP_AddTD& add) { return RunDialog(add, window); };
}

void DeviceWindows_Connect(CDlg_RecoderNumMap& model, QWidget* window) {
  model.run_auto_fill = [window](CDlg_RecoderNumMap_AutoFill& fill) { return RunDialog(fill, window); };
}

// Connects before Open, so the add button has its opener from the start.
bool RunDialog(CDlgTCP_NetSetting& model, QWidget* parent) {
  ThinDialog dialog(model, DialogRows_TCP_NetSetting(), parent);
  DeviceWindows_Connect(model, &dialog);
  dialog.Open();
  const bool ok = dialog.exec() == QDialog::Accepted;
  // The dialog dies on return; a hook left set would point to it.
  model.run_add_td = nullptr;
  return ok;
}

bool RunDialog(CDlgTCP_AddTD& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_TCP_AddTD(), parent);
}

bool RunDialog(CDlg_RecoderNumMap& model, QWidget* parent) {
  ThinDialog dialog(model, DialogRows_RecoderNumMap(), parent);
  DeviceWindows_Connect(model, &dialog);
  dialog.Open();
  const bool ok = dialog.exec() == QDialog::Accepted;
  model.run_auto_fill = nullptr;
  return ok;
}

bool RunDialog(CDlg_RecoderNumMap_AutoFill& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_RecoderNumMap_AutoFill(), parent);
}
