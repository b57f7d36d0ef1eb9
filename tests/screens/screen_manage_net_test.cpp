#include <gtest/gtest.h>

#include "core/text_bilingual.h"
#include "fake_screen.h"
#include "screens/screen_manage.h"

namespace {

using namespace std::chrono_literals;
using M = CDlgScreen_manage;

// Member "71" carries the width and "72" the height. The text is parsed into a message and framed,
// giving the bytes the fake screen sends back.
std::vector<std::uint8_t> SizeReply(int width, int height) {
  CommMsg_base msg;
  msg.FromText("{\"pub_MsgID\":309,\"71\":" + std::to_string(width) + ",\"72\":" + std::to_string(height) + "}");
  return BuildFrame(msg);
}

struct Case {
  int stored_width, stored_height;
  int reported_width, reported_height;
  int width_after;
  std::string item_after;
};

TEST(ScreenManageNet, ConnectionTestLearnsTheSize) {
  // 1920 replaces 1280, 1925 is only 5 away from the stored 1920 and is ignored, and 4x4 is shown
  // as the result but not stored.
  const Case cases[] = {
      {1280, 720, 1920, 1080, 1920, "127.0.0.1 (Hall 1920x1080)"},
      {1920, 1080, 4, 4, 1920, "127.0.0.1 (Hall 1920x1080)"},
      {1920, 1080, 1925, 1080, 1920, "127.0.0.1 (Hall 1920x1080)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reported_width);
    FakeScreen screen(FakeScreen::Mode::Reply, SizeReply(c.reported_width, c.reported_height));
    ScreenList list;
    ScreenList_Add(list, "127.0.0.1", c.stored_width, c.stored_height, "Hall");
    M dialog(list);
    dialog.Set_Language(Lang_English);
    dialog.link_options.port = screen.Port();
    // Bounds only: the reply comes at once, but a loaded machine may keep the screen's thread
    // from running for a second or two, and a read that ends first reports no data.
    dialog.link_options.connect_wait = 10s;
    dialog.link_options.io_wait = 10s;
    dialog.OnInit();
    dialog.Control(M::kIdList).combo.selected = 0;
    dialog.OnCommand(M::kIdTest);
    // The screen records messages on its own thread, so wait for one before indexing; ASSERT ends
    // the test if none came.
    ASSERT_TRUE(screen.WaitForMessages(1, 5s));
    EXPECT_EQ(screen.Messages()[0].MsgID(), kScreenMsg_Test);
    const std::string result = dialog.Control(M::kIdResult).text;
    const std::string line = "\r\n127.0.0.1, Success, size " + std::to_string(c.reported_width) + "x" +
                             std::to_string(c.reported_height);
    EXPECT_EQ(result.front(), '(');
    // The result opens with the current time, so only its tail is compared. Without this check the
    // subtraction below could wrap around in unsigned arithmetic.
    ASSERT_GE(result.size(), line.size());
    EXPECT_EQ(result.substr(result.size() - line.size()), line) << result;
    EXPECT_EQ(dialog.Screens()[0].Width(), c.width_after);
    EXPECT_EQ(dialog.Control(M::kIdList).combo.items[0].text, c.item_after);
  }
}

TEST(ScreenManageNet, NoScreenSaysSoAndKeepsTheList) {
  // A port nobody listens on: the failure is shown, the list stays.
  int port = 0;
  {
    // The inner scope destroys the fake before the dialog connects; only its port number lives on.
    FakeScreen gone(FakeScreen::Mode::CloseAtOnce);
    port = gone.Port();
  }
  ScreenList list;
  ScreenList_Add(list, "127.0.0.1", 1920, 1080, "");
  M dialog(list);
  dialog.Set_Language(Lang_Chinese);
  dialog.link_options.port = port;
  dialog.link_options.connect_wait = 2s;
  dialog.link_options.io_wait = 1s;
  dialog.OnInit();
  dialog.Control(M::kIdList).combo.selected = 0;
  dialog.OnCommand(M::kIdTest);
  const std::string result = dialog.Control(M::kIdResult).text;
  EXPECT_NE(result.find("\r\n127.0.0.1、不能建立连接"), std::string::npos) << result;
  EXPECT_EQ(dialog.Screens()[0].Width(), 1920);
}

}  // namespace
