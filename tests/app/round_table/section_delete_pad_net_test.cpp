// A pad on 127.0.0.1 served by a table of the last round while the director deletes that
// round through the section menu: in the same hold of the match mutex the pad seats of the
// round go, then the recorder index is rebuilt, so the pad's next request gets the ordinary
// no-table refusal and nothing reads a deleted table.
#include <gtest/gtest.h>

#include <memory>

#include "app/round_table/section_menu.h"
#include "core/json_record.h"
#include "core/match_types.h"
#include "devices/handler/device_handler.h"
#include "devices/net_setting.h"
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

}  // namespace

TEST(SectionDeletePad, DeletedRoundGivesTheNextRequestTheRefusal) {
  Net_setting_vx settings;
  settings.Set_AccessCode(kCode);
  RecordingHost host;
  AddTestSection(*AddTestField(host.match, MatchType_TeamSwiss), 1, "A", 3, {10, 20});
  auto handler = std::make_unique<WndField_DeviceHandler>(host, &settings);
  ASSERT_TRUE(handler->RegisterPadHandler(111,
      [&](const MatchLock&, SocketId s, const CommMsg_base&, const TableOne_TableNum& p) {
    CommMsg_kk reply(112);
    Json_SetInt(reply, "t", p.table->Get_TableNum());
    handler->Send(s, reply);
  }));
  handler->SetDeviceServer(std::make_unique<CIOCPclass2016BC>());
  ASSERT_EQ(handler->DeviceServer()->Start(0, handler.get(), "127.0.0.1"), 1);
  (void)handler->Rebuild_RecNumIndex();
  RawClient pad(handler->DeviceServer()->Port());
  CommMsg_base reply;
  ASSERT_TRUE(pad.Write(PadRequest(2)));
  ASSERT_TRUE(pad.ReadMsg(reply));
  ASSERT_EQ(reply.MsgID(), 112);

  // A four-pad seat at a table of the round and one of the round before.
  handler->Pad4_Connections()[SocketId{901}] = Pad4_Position{1, 1, RSnum_kk(2, 0), 2, Room_Open};
  handler->Pad4_Connections()[SocketId{902}] = Pad4_Position{1, 1, RSnum_kk(1, 0), 2, Room_Open};

  ScriptedPrompt prompt;
  prompt.AnswerText(kRoundDelete_Code);
  prompt.Answer(true);
  SectionMenu_Hooks hooks(prompt);
  int held = 0;
  hooks.drop_session_logs = [&](int group_id, int key) {
    held += host.mutex.HeldByThisThread() ? 1 : 0;
    std::erase_if(handler->Pad4_Connections(), [&](const auto& seat) {
      return seat.second.group_id == group_id && seat.second.rs.Code() == key;
    });
  };
  hooks.rebuild_recorder_index = [&] { (void)handler->Rebuild_RecNumIndex(); };
  SectionMenu_State state;
  ASSERT_TRUE(SectionMenu_Read(host.match, "A", 1, state));
  ASSERT_TRUE(SectionMenu_Run(SectionMenuCmd_DeleteLastRound, state, host.match, 1, hooks));
  EXPECT_EQ(held, 1);
  ASSERT_EQ(handler->Pad4_Connections().size(), 1u);
  EXPECT_EQ(handler->Pad4_Connections().begin()->second.rs.Code(), 10);

  // Round 1 is now the last one: the pad is matched to its table 2 there, never to the gone one.
  ASSERT_TRUE(pad.Write(PadRequest(2)));
  ASSERT_TRUE(pad.ReadMsg(reply));
  ASSERT_EQ(reply.MsgID(), 112);
  EXPECT_EQ(Json_GetInt(reply, "t"), 2);
  // Deleting round 1 too leaves no table: the ordinary refusal.
  prompt.AnswerText(kRoundDelete_Code);
  prompt.Answer(true);
  ASSERT_TRUE(SectionMenu_Read(host.match, "A", 1, state));
  ASSERT_TRUE(SectionMenu_Run(SectionMenuCmd_DeleteLastRound, state, host.match, 1, hooks));
  EXPECT_TRUE(handler->Pad4_Connections().empty());
  ASSERT_TRUE(pad.Write(PadRequest(2)));
  ASSERT_TRUE(pad.ReadMsg(reply));
  ASSERT_EQ(reply.MsgID(), kMsgID_Notice);
  EXPECT_EQ(Json_GetString(reply, kKey_Notes), "No match to the table, or Input end[cn:没有匹配到牌桌或录入结束].");
  handler.reset();
}
