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
#include "devices/handler/pad_single.h"
#include "devices/handler/td_log_updates.h"
#include "devices/net_setting.h"
#include "platform/prompt.h"
#include "tests/devices/handler/handler_match.h"
#include "tests/devices/handler/recording_host.h"
#include "tests/devices/net_test_util.h"
#include "tests/devices/pad_simulator.h"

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
  ASSERT_TRUE(handler->RegisterPadHandler(
      111, [&](const MatchLock&, SocketId s, const CommMsg_base&, const TableOne_TableNum& p) {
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

namespace {

class LoggingHost : public RecordingHost {
 public:
  Log_TD_list* TDLog() override { return &td_log; }
  Log_TD_list td_log;
};

// The entries of section 1 filed under the round/session code, in the order received.
Log_TD_list::EntryList Filed(const Log_TD_list& log, int code) {
  Log_TD_list::EntryList filed;
  for (const Log_TD_list::Log_TD_one& e : log.Entries_inOrder())
    if (e.Get_LogGroupId() == 1 && e.Get_LogRSCode() == code) filed.push_back(e);
  return filed;
}

Json::Value Result1NT(int tricks) {
  Json::Value v(Json::objectValue);
  v["3"] = 1;
  v["11"] = 36;
  v["13"] = 0;
  v["16"] = tricks;
  return v;
}

}  // namespace

// The players' changes beyond the minute's bound are counted in one entry of their round,
// written again as it grows. The director deletes their round within that minute: the count is
// the section's then, so it stays in the log and is found under no round (neither the gone one
// nor one made again with its number).
TEST(SectionDeletePad, ChangesCountedInADeletedRoundAreLoggedForTheSection) {
  Net_setting_vx settings;
  settings.Set_AccessCode(kCode);
  LoggingHost host;
  GroupOne_kk* group = AddTestSection(*AddTestField(host.match, MatchType_PairSwiss), 1, "A", 3, {10, 20});
  {
    const MatchLock held(host.match);
    TableOne_kk* table = group->LastSession()->GetTable(3);
    for (int seat = 0; seat < 8; ++seat) table->Set_PlayerName(held, seat, "P" + std::to_string(seat));
  }
  auto handler = std::make_unique<WndField_DeviceHandler>(host, &settings);
  WndField_PadSingle pads(*handler);
  pads.RegisterHandlers();
  std::atomic<std::int64_t> ms{1'000'000};
  pads.SetNoteClock([&] { return ms.load(); });
  handler->SetDeviceServer(std::make_unique<CIOCPclass2016BC>());
  ASSERT_EQ(handler->DeviceServer()->Start(0, handler.get(), "127.0.0.1"), 1);
  (void)handler->Rebuild_RecNumIndex();
  PadSimulator pad(handler->DeviceServer()->Port(), 3, kCode);
  auto input = [&](int tricks) {
    CommMsg_base m = pad.Request(141);
    Json_SetMember(m, "85", Result1NT(tricks));
    return pad.Ask(m).MsgID();
  };
  ASSERT_EQ(input(0), 111);
  constexpr int kCounted = 3;
  for (int i = 0; i < kPadChanges_PerMinute + kCounted; ++i) {
    ms += 1000;
    ASSERT_EQ(input(i % 2 == 0 ? 1 : 0), 111) << i;
  }
  {
    const MatchLock held(host.match);
    const Log_TD_list::EntryList round = Filed(host.td_log, 20);
    ASSERT_EQ(round.size(), static_cast<std::size_t>(kPadChanges_PerMinute) + 1);
    EXPECT_EQ(round.back().Text(Lang_English), "3 more pad changes not logged one by one");
  }

  ScriptedPrompt prompt;
  prompt.AnswerText(kRoundDelete_Code);
  prompt.Answer(true);
  SectionMenu_Hooks hooks(prompt);
  hooks.drop_session_logs = [&](int group_id, int key) { WndField_TDLog_DropSession(nullptr, host.td_log, group_id, key); };
  hooks.rebuild_recorder_index = [&] { (void)handler->Rebuild_RecNumIndex(); };
  SectionMenu_State state;
  ASSERT_TRUE(SectionMenu_Read(host.match, "A", 1, state));
  ASSERT_TRUE(SectionMenu_Run(SectionMenuCmd_DeleteLastRound, state, host.match, 1, hooks));

  ms += 60'000;
  {
    const MatchLock held(host.match);
    pads.LogOverflow(held, false);
  }
  handler.reset();
  EXPECT_TRUE(Filed(host.td_log, 20).empty());
  const Log_TD_list::EntryList section = Filed(host.td_log, TDLog_SectionCode);
  ASSERT_EQ(section.size(), 1u);
  EXPECT_EQ(section[0].Text(Lang_English), "3 more pad changes not logged one by one");
  EXPECT_EQ(section[0].Text(Lang_Chinese), "平板另有3次修改未逐条记录");
  EXPECT_EQ(section[0].Get_LogTableNum(), 0);
  EXPECT_EQ(section[0].Get_LogBoards(), "1");
  // Round 1 stays as it was: the section's entry shows in its view with its own entries.
  EXPECT_EQ(host.td_log.Entries_forRoundView(1, 10).size(), 1u);
}
