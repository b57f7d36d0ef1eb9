// The entry window's rows while a pad on 127.0.0.1 changes and cancels listed boards and the
// table menu deletes a listed table: the window keeps painting, hit-testing and clicking,
// a gone row disappears and a changed row shows the pad's value.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/bridge_auction.h"
#include "core/match_types.h"
#include "devices/handler/device_handler.h"
#include "devices/handler/pad_single.h"
#include "devices/net_setting.h"
#include "entry_match.h"
#include "pad_server.h"
#include "tests/devices/pad_simulator.h"
#include "ui_kit/model/canvas_recording.h"

TEST(InputContractNet, PadChangesAndADeletedTableWhileTheWindowPaints) {
  EntryMatch m(MatchType_PairSwiss, 3);
  GuardHost host(m, 1);
  Net_setting_vx settings;
  settings.Set_AccessCode(kCode);
  settings.Set_TDAccounts("td1=Li");
  auto handler = std::make_unique<WndField_DeviceHandler>(host, &settings);
  WndField_PadSingle pads(*handler);
  pads.RegisterHandlers();
  handler->SetDeviceServer(std::make_unique<CIOCPclass2016BC>());
  ASSERT_EQ(handler->DeviceServer()->Start(0, handler.get(), "127.0.0.1"), 1);
  const int port = handler->DeviceServer()->Port();

  EntryHarness h(m);
  h.Open(0);
  ASSERT_EQ(h.logic->Keys().size(), 15u);
  h.logic->OnCell(11);  // table 3, board 2: the pad will cancel it

  std::atomic<bool> done{false};
  std::atomic<int> replies{0};
  std::thread pad_thread([&] {
    PadSimulator pad(port, 3, kCode);
    for (int round = 0; round < 12 && pad.Connected(); ++round) {
      CommMsg_base input = pad.Request(141);
      Json_SetMember(input, "85", PadBoardRecord(1, 36 + round % 3, round % 4, 0));
      if (pad.Ask(input).MsgID() > 0) ++replies;
      CommMsg_base cancel = pad.Request(193);
      Json_SetString(cancel, "23", "td1");
      Json_SetString(cancel, "25", "2");
      Json_SetBool(cancel, round % 2 == 0 ? "89" : "82", true);
      if (pad.Ask(cancel).MsgID() > 0) ++replies;
      if (round == 5) {
        // The table menu deletes a listed table.
        const MatchLock held(m.match);
        m.session->DeleteTable_byNum(held, 2);
      }
    }
    CommMsg_base last = pad.Request(141);
    Json_SetMember(last, "85", PadBoardRecord(1, 46, 1, 2));
    if (pad.Ask(last).MsgID() > 0) ++replies;
    done = true;
  });

  // The window's own work goes on meanwhile, on this thread.
  const auto g = h.logic->Geometry();
  int paints = 0;
  while (!done || paints < 3) {
    RecordingCanvas dc;
    h.logic->Paint(dc);
    ++paints;
    for (int y = g.right_panel.top; y < g.right_panel.top + 600; y += 17) (void)h.logic->HitTest(g.middle.left + 9, y);
    h.logic->OnCell(10146);  // toggles 3NT on the current board while the pad works on it
    h.logic->OnCell(10146);
    (void)h.logic->ContentHeight();
  }
  pad_thread.join();
  EXPECT_EQ(replies.load(), 25);

  RecordingCanvas dc;
  h.logic->Paint(dc);
  const auto texts = dc.Texts();
  auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
  EXPECT_FALSE(has(" Table 2 (5 : 9)"));
  EXPECT_TRUE(has(" Table 3 (7 : 11)"));
  EXPECT_TRUE(has("E 3NT"));  // the pad's last input of board 1
  EXPECT_EQ(InputContract_LayoutRows(m.match, h.logic->Keys(), g).size(), 10u);
  {
    std::lock_guard<OwnerMutex> lock(m.mutex);
    EXPECT_EQ(m.Result(3, 1)->Get_Result(), 2);
  }
  handler.reset();
}
