// The device-server menu: rows by the server's state, start and stop with their status
// lines, a failed start, the local addresses, the firewall entry and the two reports.
#include <gtest/gtest.h>

#include <cerrno>

#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "devices/device_server.h"
#include "devices/handler/device_handler.h"
#include "devices/handler/device_server_menu.h"
#include "handler_match.h"
#include "platform/prompt.h"
#include "recording_host.h"

namespace {

// Drives the device-server menu as a user would: Build fills the rows from the server's state and
// Run carries out the id chosen. A recording host and a scripted prompt take the place of the
// window. The results are read from the handler, which has no server while stopped, from the
// host's status line and notices, and from the texts given to the prompt. The helper here turns a
// built menu into pairs of id and enabled state without the separators, so one comparison covers
// both order and state.
std::vector<std::pair<int, bool>> Enabled(const PopupMenu_Model& menu) {
  std::vector<std::pair<int, bool>> rows;
  for (const auto& row : menu.Rows())
    if (!row.separator) rows.emplace_back(row.id, row.enabled);
  return rows;
}

class DeviceServerMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loopback and port 0 keep the servers on this machine and on a port the system finds free.
    menu.address = "127.0.0.1";
    menu.port = 0;
    // Takes the place of the settings dialog: it notes the language it was opened in and answers
    // at once, false meaning cancelled.
    menu.run_settings_dialog = [this](int language) {
      dialog_languages.push_back(language);
      return dialog_ok;
    };
  }

  RecordingHost host;
  WndField_DeviceHandler handler{host};
  // The window's prompt, which the menu is handed.
  ScriptedPrompt prompt;
  // The menu is given the handler and the prompt, so both are declared before it and outlive it.
  WndField_DeviceServerMenu menu{handler, prompt};
  bool dialog_ok = true;
  std::vector<int> dialog_languages;
};

TEST_F(DeviceServerMenuTest, OnlyStartWhenStoppedOnlyCloseWhenRunning) {
  PopupMenu_Model rows;
  ASSERT_TRUE(menu.Build(rows));
  EXPECT_EQ(Enabled(rows), (std::vector<std::pair<int, bool>>{
                               {2001, true}, {2003, false}, {1011, true}, {1012, true}, {1017, true}, {1019, true}}));
  EXPECT_EQ(rows.Rows()[0].label, "Start TCP communication (for wifi recorder and self printing)[cn:开启TCP通讯(录入器/打印)]...");
  // The separator is looked for in the full rows, since Enabled leaves it out.
  EXPECT_TRUE(rows.Rows()[2].separator);

  dialog_ok = false;
  menu.Run(2001);  // cancelled: still stopped
  EXPECT_EQ(handler.DeviceServer(), nullptr);
  EXPECT_EQ(host.StatusSets(), 0);

  dialog_ok = true;
  menu.Run(2001);
  ASSERT_NE(handler.DeviceServer(), nullptr);
  // The dialog was opened for the cancelled start as well as for the one that went through.
  EXPECT_EQ(dialog_languages, (std::vector<int>{1, 1}));
  const int port = handler.DeviceServer()->Port();
  EXPECT_GT(port, 0);
  EXPECT_EQ(host.StatusText(), "TCP started on port " + std::to_string(port) + "(cn:启动了TCP) (V7.26.79)");
  // Rows keep the state they were built with, so the menu is built again to see the change.
  ASSERT_TRUE(menu.Build(rows));
  EXPECT_EQ(rows.Find(2001)->enabled, false);
  EXPECT_EQ(rows.Find(2003)->enabled, true);

  menu.Run(2003);
  EXPECT_EQ(handler.DeviceServer(), nullptr);
  EXPECT_EQ(host.StatusText(), "The TCP service is turned off(cn:关闭了TCP通讯服务) (V7.26.79)");
  host.language = 0;
  menu.Run(2001);
  EXPECT_EQ(host.StatusText(), "启动了TCP, 端口 " + std::to_string(handler.DeviceServer()->Port()) + " (V7.26.79)");
  // Successful starts and stops are told on the status line alone; no message has to be dismissed.
  EXPECT_TRUE(prompt.asked().empty());
}

TEST_F(DeviceServerMenuTest, AStartThatCannotListenIsSaidSoAndDropped) {
  // It listens on the same address the menu uses, so the menu's start on its port must fail.
  CIOCPclass2016BC holder;  // the port is taken
  ASSERT_EQ(holder.Start(0, nullptr, "127.0.0.1"), 1);
  menu.port = holder.Port();
  host.language = 0;
  menu.Run(2001);
  EXPECT_EQ(handler.DeviceServer(), nullptr);
  // A failed start goes to the prompt, and the status line never says that the server runs.
  EXPECT_EQ(host.StatusSets(), 0);
  ASSERT_EQ(prompt.asked().size(), 1u);
  const std::string port = std::to_string(holder.Port());
  EXPECT_EQ(prompt.asked()[0].text,
            "无法建立socket监听。。。\n端口 " + port + ": 端口已被另一个程序占用 (错误 98)");
  host.language = 1;
  menu.Run(2001);
  ASSERT_EQ(prompt.asked().size(), 2u);
  EXPECT_EQ(prompt.asked()[1].text,
            "Cannot listen for the pads on port " + port + ": another program is using the port (error 98)");
  PopupMenu_Model rows;
  ASSERT_TRUE(menu.Build(rows));
  // With the failed server dropped, the start is offered again and can be retried.
  EXPECT_TRUE(rows.Find(2001)->enabled);
}

// Each reason the system gives reads whole in each language.
TEST(DeviceServerListenFailed, EachReasonInBothLanguages) {
  // The numbers in the texts are Linux's errno values, such as 98 for EADDRINUSE. EMFILE shows an
  // error with no wording of its own, which is told as a system error with its number.
  struct Case {
    int error;
    const char* chinese;
    const char* english;
  } cases[] = {
      {EADDRINUSE, "无法建立socket监听。。。\n端口 5000: 端口已被另一个程序占用 (错误 98)",
       "Cannot listen for the pads on port 5000: another program is using the port (error 98)"},
      {EACCES, "无法建立socket监听。。。\n端口 5000: 没有使用这个端口的权限 (错误 13)",
       "Cannot listen for the pads on port 5000: no permission to use the port (error 13)"},
      {EADDRNOTAVAIL, "无法建立socket监听。。。\n端口 5000: 本机没有这个地址 (错误 99)",
       "Cannot listen for the pads on port 5000: this computer has no such address (error 99)"},
      {EMFILE, "无法建立socket监听。。。\n端口 5000: 系统错误 (错误 24)",
       "Cannot listen for the pads on port 5000: a system error (error 24)"},
  };
  for (const Case& c : cases) {
    // One text holds both languages; the part selected must come out without any of the other.
    EXPECT_EQ(Text_SelectLanguage(DeviceServer_ListenFailedText(5000, c.error), Lang_Chinese), c.chinese);
    EXPECT_EQ(Text_SelectLanguage(DeviceServer_ListenFailedText(5000, c.error), Lang_English), c.english);
  }
}

TEST_F(DeviceServerMenuTest, TheEntryWindowKeepsTheMenuShut) {
  host.entry_window_visible = true;
  PopupMenu_Model rows;
  EXPECT_FALSE(menu.Build(rows));
  EXPECT_TRUE(rows.IsEmpty());
}

TEST_F(DeviceServerMenuTest, AddressesAndFirewallOnlyShowTexts) {
  // Replaces the 0 from SetUp, so that the firewall text has a real port to name.
  menu.port = kDeviceServer_DefaultPort;
  menu.Run(1011);
  menu.Run(1012);
  ASSERT_EQ(prompt.asked().size(), 2u);
  // The addresses differ from one computer to the next, so only the beginning is compared; rfind
  // from position 0 finds the words at the start or not at all.
  EXPECT_EQ(prompt.asked()[0].text.rfind("Local IP: ", 0), 0u);
  EXPECT_NE(prompt.asked()[1].text.find("TCP port 9975"), std::string::npos);
  EXPECT_NE(prompt.asked()[1].text.find("ufw allow"), std::string::npos);
  EXPECT_EQ(prompt.asked()[1].kind, ScriptedPrompt::Asked::Message);  // nothing is asked, nothing run
  EXPECT_EQ(handler.DeviceServer(), nullptr);
}

TEST_F(DeviceServerMenuTest, TheReportsAreBuiltUnderTheMutexAndShownAfterIt) {
  AddTestSection(*AddTestField(host.match, MatchType_TeamSwiss), 2, "T", 2);
  menu.Run(1017);
  menu.Run(1019);
  const auto notices = host.Notices();
  ASSERT_EQ(notices.size(), 2u);
  // Two tables with an open and a closed room each make four recorders.
  EXPECT_EQ(notices[0].text, "T: 4\r\n ----- Total: 4 -----");
  // The list runs upwards by number, so the closed rooms, being negative, come first, with -2
  // before -1.
  EXPECT_EQ(notices[1].text,
            "Recorders: 4\r\nRecorder -2: closed room, section T, table 2\r\nRecorder -1: closed room, section T, table 1\r\n"
            "Recorder 1: open room, section T, table 1\r\nRecorder 2: open room, section T, table 2\r\n");
  // The host notes whether the mutex was free when the notice was shown. A notice shown while it
  // is held would keep the pads waiting until someone closed it.
  EXPECT_TRUE(notices[0].mutex_free);
  EXPECT_TRUE(notices[1].mutex_free);
  menu.Run(0);  // nothing chosen
  EXPECT_EQ(host.Notices().size(), 2u);
}

}  // namespace
