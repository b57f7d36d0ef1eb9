/*
 * Fills the device server's popup and carries out the command chosen from it. The handler owns the
 * server, and whether it holds one is what counts here as running or stopped: Build enables the
 * start or stop row by it, StartServer hands a new server over, StopServer deletes it, and a
 * failed start takes it away again. Results go to the prompt, the host's status text or its
 * notice.
 */
#include "devices/handler/device_server_menu.h"

#include <memory>

#include "core/host_address.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "devices/handler/device_handler.h"
#include "devices/server_log.h"
#include "platform/prompt.h"


int WndField_DeviceServerMenu::Language() const { return handler_.Host().LanguageIndex(); }

bool WndField_DeviceServerMenu::Build(PopupMenu_Model& menu) const {
  // Emptied before the early return, so that a model used twice keeps no rows from its last
  // opening.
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
  // An unset dialog counts as cancelled. No server exists yet, so leaving here needs no cleanup.
  if (!run_settings_dialog || !run_settings_dialog(Language())) return;
  auto server = std::make_unique<CIOCPclass2016BC>();
  if (prepare_server) prepare_server(*server);
  // The move below empties `server`; `held` stays valid only until the handler deletes the object.
  CIOCPclass2016BC* held = server.get();
  // Held before it starts, so that the first message's reply finds it.
  handler_.SetDeviceServer(std::move(server));
  // A server that cannot listen is said so and dropped, never reported as started.
  if (held->Start(port, &handler_, address) != 1) {
    // Read before the deletion below, which leaves `held` dangling.
    const int error = held->StartError();
    handler_.DeleteDeviceServer();
    prompt.ShowMessage(Text_SelectLanguage(DeviceServer_ListenFailedText(port, error), Language()));
    return;
  }
  // Asked of the server, since a configured port of 0 lets the system pick one and the status text
  // needs the real number.
  const int listening = held->Port();
  handler_.Host().SetStatusText(
      Text_Fill(kText_TCPStarted, Language(), {Int_ToText(listening, true)}));
}

void WndField_DeviceServerMenu::StopServer() {
  if (handler_.DeviceServer() == nullptr) return;
  handler_.DeleteDeviceServer();
  handler_.Host().SetStatusText(Text_SelectLanguage(kText_TCPClosed, Language()));
}

void WndField_DeviceServerMenu::ShowLocalIP() {
  prompt.ShowMessage(Text_Fill(kText_LocalIP, Language(), {LocalHost_AddressesText()}));
}

void WndField_DeviceServerMenu::ShowFirewallHelp() {
  // Port 0 is no port a firewall rule could name, so the help falls back to the default one.
  prompt.ShowMessage(
      Text_Fill(kText_OpenPortHowTo, Language(), {Int_ToText(port > 0 ? port : kDeviceServer_DefaultPort, true)}));
}

void WndField_DeviceServerMenu::ShowRecorderCount() {
  const std::string text = handler_.RecorderCount_Report().second;
  handler_.Host().ShowNoticeWithVersion(text);
}

void WndField_DeviceServerMenu::ShowRecorderCheck() {
  const std::string text = handler_.RecNumTableCheck_Report();
  handler_.Host().ShowNoticeWithVersion(text);
}
