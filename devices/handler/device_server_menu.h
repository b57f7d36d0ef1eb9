#pragma once
// The device-server menu of the main match window (button 305): start and stop the server,
// the local addresses, how to open the port, and the two recorder reports. Its rows are
// built from the server's state at each opening; the window runs the popup and hands the
// chosen id back to Run. From the UI thread, with the match mutex free.
#include <functional>
#include <string>

#include "devices/device_server.h"
#include "platform/prompt.h"
#include "ui_kit/model/popup_menu_model.h"

class WndField_DeviceHandler;

extern const char* const kText_MenuStartTCP;        // "开启TCP通讯(录入/自助打印)...||..."
extern const char* const kText_MenuCloseTCP;        // "关闭TCP通讯||..."
extern const char* const kText_MenuLocalIP;         // "查看本电脑IP...||..."
extern const char* const kText_MenuFirewall;        // "关闭Windows自带防火墙...||..."
extern const char* const kText_MenuRecorderCount;   // "查看所需录分器桌数...||..."
extern const char* const kText_MenuRecorderCheck;   // "查看录分器和牌桌的对应...||..."
extern const char* const kText_TCPStarted;          // "启动了TCP.port=XXXX||..."
extern const char* const kText_TCPClosed;           // "关闭了TCP通讯服务.||..."
extern const char* const kText_LocalIP;             // "本机IP:||Local IP:||<其它>"
extern const char* const kText_OpenPortHowTo;       // how to let pads reach the port

class WndField_DeviceServerMenu {
 public:
  enum {
    kIdStart = 2001, kIdStop = 2003, kIdLocalIP = 1011, kIdFirewall = 1012, kIdRecorderCount = 1017,
    kIdRecorderCheck = 1019
  };

  explicit WndField_DeviceServerMenu(WndField_DeviceHandler& handler) : handler_(handler) {}

  // The settings dialog in the given language; true on OK (it saves the settings itself).
  std::function<bool(int language)> run_settings_dialog;
  // Its messages.
  Prompt_Hooks prompt;
  // Where the server listens; tests use 127.0.0.1 and port 0.
  int port = kDeviceServer_DefaultPort;
  std::string address = kDeviceServer_AnyAddress;
  // Called on a new server before it starts (tests set limits or a clock).
  std::function<void(CIOCPclass2016BC&)> prepare_server;

  // False (nothing to show) while the entry window is up.
  bool Build(PopupMenu_Model& menu) const;
  // Carries out a chosen id; others (0: nothing chosen) do nothing.
  void Run(int id);

  // The commands, also callable one by one.
  void StartServer();
  void StopServer();
  void ShowLocalIP();
  void ShowFirewallHelp();
  void ShowRecorderCount();
  void ShowRecorderCheck();

 private:
  int Language() const;
  WndField_DeviceHandler& handler_;
};
