#pragma once
// The windows of the device-server settings, the add-referee dialog and the recorder-number
// map with its auto-fill. The dialogs they open run as children of them.
#include <vector>

#include "dialogs/thin_dialog.h"

class CDlgTCP_NetSetting;
class CDlgTCP_AddTD;
class CDlg_RecoderNumMap;
class CDlg_RecoderNumMap_AutoFill;
class QWidget;

std::vector<std::vector<int>> DialogRows_TCP_NetSetting();
std::vector<std::vector<int>> DialogRows_TCP_AddTD();
std::vector<std::vector<int>> DialogRows_RecoderNumMap();
std::vector<std::vector<int>> DialogRows_RecoderNumMap_AutoFill();

// Each sets its presenter's opener of the dialog behind its button to this window as parent.
void DeviceWindows_Connect(CDlgTCP_NetSetting& model, QWidget* window);
void DeviceWindows_Connect(CDlg_RecoderNumMap& model, QWidget* window);

bool RunDialog(CDlgTCP_NetSetting& model, QWidget* parent = nullptr);
bool RunDialog(CDlgTCP_AddTD& model, QWidget* parent = nullptr);
bool RunDialog(CDlg_RecoderNumMap& model, QWidget* parent = nullptr);
bool RunDialog(CDlg_RecoderNumMap_AutoFill& model, QWidget* parent = nullptr);
