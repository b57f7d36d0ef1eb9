#include "devices/handler/device_server_menu.h"

#include <memory>

#include "core/host_address.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "devices/handler/device_handler.h"
#include "devices/server_log.h"
#include "platform/prompt.h"

const char* const kText_MenuStartTCP =
    "开启TCP通讯(录入/自助打印)...||Start TCP communication(for wifi recorder and self printing)[cn:开启TCP通讯(录入器/打印)]...||<其它>";
const char* const kText_MenuCloseTCP = "关闭TCP通讯||Close TCP communication(cn:关闭TCP通讯)||<其它>";
const char* const kText_MenuLocalIP = "查看本电脑IP...||Check local IP...||<其它>";
const char* const kText_MenuFirewall = "关闭Windows自带防火墙...||Turn off Windows' built-in firewall...||<其它>";
const char* const kText_MenuRecorderCount = "查看所需录分器桌数...||Check the required number of recorder...||<其它>";
const char* const kText_MenuRecorderCheck =
    "查看录分器和牌桌的对应...||Check which table each recorder serves...||<其它>";
const char* const kText_TCPStarted = "启动了TCP.port=XXXX||TCP started.Port=XXXX(cn:启动了TCP)||<其它>";
const char* const kText_TCPClosed = "关闭了TCP通讯服务.||The TCP service is turned off(cn:关闭了TCP通讯服务)||<其它>";
const char* const kText_LocalIP = "本机IP:||Local IP:||<其它>";
// The program never changes the firewall itself: it says what the director should allow.
const char* const kText_OpenPortHowTo =
    "录分器经TCP端口XXXX连接本机。请在防火墙中放行此端口(只放行本地网络), 例如:\r\n"
    "sudo ufw allow from 192.168.0.0/16 to any port XXXX proto tcp\r\n"
    "或: sudo firewall-cmd --add-port=XXXX/tcp"
    "||The recorders connect to this computer on TCP port XXXX. Allow this port in the firewall "
    "(for the local network only), for example:\r\n"
    "sudo ufw allow from 192.168.0.0/16 to any port XXXX proto tcp\r\n"
    "or: sudo firewall-cmd --add-port=XXXX/tcp||<其它>";

int WndField_DeviceServerMenu::Language() const { return handler_.Host().LanguageIndex(); }

bool WndField_DeviceServerMenu::Build(PopupMenu_Model& menu) const {
  menu = PopupMenu_Model();
  if (handler_.Host().EntryWindowVisible()) return false;
  const int language = Language();
  const bool running = handler_.DeviceServer() != nullptr;
  menu.AddItem(kIdStart, Text_SelectLanguage(kText_MenuStartTCP, language), !running);
  menu.AddItem(kIdStop, Text_SelectLanguage(kText_MenuCloseTCP, language), running);
  menu.AddSeparator();
  menu.AddItem(kIdLocalIP, Text_SelectLanguage(kText_MenuLocalIP, language));
  menu.AddItem(kIdFirewall, Text_SelectLanguage(kText_MenuFirewall, language));
  menu.AddSeparator();
  menu.AddItem(kIdRecorderCount, Text_SelectLanguage(kText_MenuRecorderCount, language));
  menu.AddItem(kIdRecorderCheck, Text_SelectLanguage(kText_MenuRecorderCheck, language));
  return true;
}

void WndField_DeviceServerMenu::Run(int id) {
  switch (id) {
    case kIdStart: return StartServer();
    case kIdStop: return StopServer();
    case kIdLocalIP: return ShowLocalIP();
    case kIdFirewall: return ShowFirewallHelp();
    case kIdRecorderCount: return ShowRecorderCount();
    case kIdRecorderCheck: return ShowRecorderCheck();
    default: return;
  }
}

void WndField_DeviceServerMenu::StartServer() {
  if (handler_.DeviceServer() != nullptr) return;
  if (!run_settings_dialog || !run_settings_dialog(Language())) return;
  auto server = std::make_unique<CIOCPclass2016BC>();
  if (prepare_server) prepare_server(*server);
  CIOCPclass2016BC* held = server.get();
  // Held before it starts, so that the first message's reply finds it.
  handler_.SetDeviceServer(std::move(server));
  // A server that cannot listen is said so and dropped, never reported as started.
  if (held->Start(port, &handler_, address) != 1) {
    const int error = held->StartError();
    handler_.DeleteDeviceServer();
    prompt.ShowMessage(Text_SelectLanguage(DeviceServer_ListenFailedText(port, error), Language()));
    return;
  }
  const int listening = held->Port();
  handler_.Host().SetStatusText(
      Text_ReplaceAll(Text_SelectLanguage(kText_TCPStarted, Language()), "XXXX", Int_ToText(listening, true), 0));
}

void WndField_DeviceServerMenu::StopServer() {
  if (handler_.DeviceServer() == nullptr) return;
  handler_.DeleteDeviceServer();
  handler_.Host().SetStatusText(Text_SelectLanguage(kText_TCPClosed, Language()));
}

void WndField_DeviceServerMenu::ShowLocalIP() {
  prompt.ShowMessage(Text_SelectLanguage(kText_LocalIP, Language()) + LocalHost_AddressesText());
}

void WndField_DeviceServerMenu::ShowFirewallHelp() {
  prompt.ShowMessage(Text_ReplaceAll(Text_SelectLanguage(kText_OpenPortHowTo, Language()), "XXXX",
                                               Int_ToText(port > 0 ? port : kDeviceServer_DefaultPort, true), 0));
}

void WndField_DeviceServerMenu::ShowRecorderCount() {
  const std::string text = handler_.RecorderCount_Report().second;
  handler_.Host().ShowNoticeWithVersion(text);
}

void WndField_DeviceServerMenu::ShowRecorderCheck() {
  const std::string text = handler_.RecNumTableCheck_Report();
  handler_.Host().ShowNoticeWithVersion(text);
}
