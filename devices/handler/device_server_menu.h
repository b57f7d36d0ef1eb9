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

inline constexpr const char* kText_MenuStartTCP = "开启TCP通讯(录入/自助打印)...||Start TCP communication (for wifi recorder and self printing)[cn:开启TCP通讯(录入器/打印)]...||<其它>";
inline constexpr const char* kText_MenuCloseTCP = "关闭TCP通讯||Close TCP communication(cn:关闭TCP通讯)||<其它>";
inline constexpr const char* kText_MenuLocalIP = "查看本电脑IP...||Check local IP...||<其它>";
inline constexpr const char* kText_MenuFirewall = "在防火墙中放行录分器端口...||Open the recorders' port in the firewall...||<其它>";
inline constexpr const char* kText_MenuRecorderCount = "查看所需录分器桌数...||Check the required number of recorders...||<其它>";
inline constexpr const char* kText_MenuRecorderCheck = "查看录分器和牌桌的对应...||Check which table each recorder serves...||<其它>";
inline constexpr const char* kText_TCPStarted = "启动了TCP, 端口 %1||TCP started on port %1(cn:启动了TCP)||<其它>";
inline constexpr const char* kText_TCPClosed = "关闭了TCP通讯服务.||The TCP service is turned off(cn:关闭了TCP通讯服务)||<其它>";
inline constexpr const char* kText_LocalIP = "本机IP: %1||Local IP: %1||<其它>";
// The program never changes the firewall itself: it says what the director should allow.
inline constexpr const char* kText_OpenPortHowTo = "录分器经TCP端口%1连接本机。请在防火墙中放行此端口(只放行本地网络), 例如:\r\n"
    "sudo ufw allow from 192.168.0.0/16 to any port %1 proto tcp\r\n"
    "或: sudo firewall-cmd --add-port=%1/tcp"
    "||The recorders connect to this computer on TCP port %1. Allow this port in the firewall "
    "(for the local network only), for example:\r\n"
    "sudo ufw allow from 192.168.0.0/16 to any port %1 proto tcp\r\n"
    "or: sudo firewall-cmd --add-port=%1/tcp||<其它>";  // how to let pads reach the port

class WndField_DeviceServerMenu {
 public:
  enum {
    kIdStart = 2001, kIdStop = 2003, kIdLocalIP = 1011, kIdFirewall = 1012, kIdRecorderCount = 1017,
    kIdRecorderCheck = 1019
  };

  // Its messages go to `window_prompt`.
  WndField_DeviceServerMenu(WndField_DeviceHandler& handler, Prompt& window_prompt)
      : prompt(window_prompt), handler_(handler) {}

  // The settings dialog in the given language; true on OK (it saves the settings itself).
  std::function<bool(int language)> run_settings_dialog;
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
