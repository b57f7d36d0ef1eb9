// A pad on 127.0.0.1 keeps asking for its table while the director deletes that table or
// rebuilds its boards through the table menu: the pads find their table again under the
// match mutex at every request, so the next request after the deletion gets the ordinary
// no-table refusal and nothing reads a deleted table.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "app/round_table/table_menu.h"
#include "core/json_record.h"
#include "core/match_types.h"
#include "devices/handler/device_handler.h"
#include "devices/net_setting.h"
#include "model/board_result.h"
#include "platform/prompt.h"
#include "tests/devices/handler/handler_match.h"
#include "tests/devices/handler/recording_host.h"
#include "tests/devices/net_test_util.h"

namespace {

inline constexpr char kCode[] = "Abcd";

CommMsg_base PadRequest(int recorder) {
  CommMsg_base msg(111);
  Json_SetString(msg, kPadKey_AppVersion, "1.3");
  Json_SetInt(msg, kPadKey_Language, 1);
  Json_SetString(msg, kPadKey_AccessCode, kCode);
  Json_SetInt(msg, kPadKey_RecorderNum, recorder);
  return msg;
}

class TableDeletePadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.Set_AccessCode(kCode);
    AddTestSection(*AddTestField(host.match, MatchType_Mitchell), 1, "A", 3);
    handler = std::make_unique<WndField_DeviceHandler>(host, &settings);
    // The handler reads the table it was given, as the real ones do, and answers its number.
    ASSERT_TRUE(handler->RegisterPadHandler(
        111, [this](const MatchLock&, SocketId s, const CommMsg_base&, const TableOne_TableNum& p) {
          CommMsg_kk reply(112);
          Json_SetInt(reply, "t", p.table->Get_TableNum());
          Json_SetString(reply, "b", p.table->Board_List());
          handler->Send(s, reply);
        }));
    handler->SetDeviceServer(std::make_unique<CIOCPclass2016BC>());
    ASSERT_EQ(handler->DeviceServer()->Start(0, handler.get(), "127.0.0.1"), 1);
    port = handler->DeviceServer()->Port();
  }
  void TearDown() override { handler.reset(); }

  CommMsg_base Ask(RawClient& pad, int recorder) {
    CommMsg_base reply;
    EXPECT_TRUE(pad.Write(PadRequest(recorder)));
    EXPECT_TRUE(pad.ReadMsg(reply));
    return reply;
  }
  TableMenu_State State(int table) {
    TableMenu_State state;
    EXPECT_TRUE(TableMenu_Read(host.match, "A", RSnum_kk(1, 0), table, state, Lang_English));
    return state;
  }

  Net_setting_vx settings;
  RecordingHost host;
  std::unique_ptr<WndField_DeviceHandler> handler;
  int port = 0;
};

}  // namespace

TEST_F(TableDeletePadTest, DeletedTableGivesTheNextRequestTheRefusal) {
  RawClient pad(port);
  CommMsg_base reply = Ask(pad, 2);
  ASSERT_EQ(reply.MsgID(), 112);
  EXPECT_EQ(Json_GetInt(reply, "t"), 2);

  ScriptedPrompt prompt;
  prompt.AnswerText(kTableDelete_Code);
  prompt.Answer(true);
  TableMenu_Hooks hooks(prompt);
  ASSERT_TRUE(TableMenu_Run(TableMenuCmd_DeleteTable, State(2), host.match, 1, hooks));

  reply = Ask(pad, 2);
  ASSERT_EQ(reply.MsgID(), kMsgID_Notice);
  EXPECT_EQ(Json_GetString(reply, kKey_Notes), "No match to the table, or Input end[cn:没有匹配到牌桌或录入结束].");
  // The other tables still answer.
  reply = Ask(pad, 3);
  ASSERT_EQ(reply.MsgID(), 112);
  EXPECT_EQ(Json_GetInt(reply, "t"), 3);
}

TEST_F(TableDeletePadTest, RequestsRacingDeletionAndBoardRebuild) {
  std::atomic<bool> stop{false};
  std::atomic<int> answers{0}, refusals{0};
  std::thread pad_thread([&] {
    RawClient pad(port);
    // At least one round trip even when the menu commands finish first on a busy machine.
    while (!stop.load() || answers.load() + refusals.load() == 0) {
      CommMsg_base reply;
      if (!pad.Write(PadRequest(1)) || !pad.ReadMsg(reply)) break;
      (reply.MsgID() == 112 ? answers : refusals)++;
    }
  });
  ScriptedPrompt prompt;
  TableMenu_Hooks hooks(prompt);
  for (int i = 0; i < 20; ++i) {
    prompt.AnswerText(i % 2 ? "1~2" : "3~6");
    prompt.Answer(true);
    (void)TableMenu_Run(TableMenuCmd_RebuildBoards, State(1), host.match, 1, hooks);
  }
  prompt.AnswerText(kTableDelete_Code);
  prompt.Answer(true);
  ASSERT_TRUE(TableMenu_Run(TableMenuCmd_DeleteTable, State(1), host.match, 1, hooks));
  // Bounded: the pad must see the refusal once the table is gone.
  RawClient check(port);
  CommMsg_base reply;
  ASSERT_TRUE(check.Write(PadRequest(1)));
  ASSERT_TRUE(check.ReadMsg(reply));
  EXPECT_EQ(reply.MsgID(), kMsgID_Notice);
  stop = true;
  pad_thread.join();
  EXPECT_GT(answers.load() + refusals.load(), 0);
}
