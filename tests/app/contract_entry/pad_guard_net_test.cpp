// What the director entered or corrected in the entry window, and a room the players have
// confirmed, stays as it is against a pad without the referee password: every way in is
// refused with the reason in the pad's language and nothing is stored. The director reopens
// the room from the pad (116 with the password); a pad's change to a complete result then
// goes to the director's log with the old and the new result. A small team match played by
// contract, pads on 127.0.0.1 through the real device handler, both languages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "devices/handler/device_handler.h"
#include "devices/handler/pad_single.h"
#include "devices/handler/pad_texts.h"
#include "devices/net_setting.h"
#include "entry_match.h"
#include "pad_server.h"
#include "tests/devices/pad_simulator.h"

namespace {

// Contract codes: 1NT and 4S.
inline constexpr int k1NT = 36;
inline constexpr int k4S = 50;

std::string Notice(const CommMsg_base& msg) {
  EXPECT_EQ(msg.MsgID(), kMsgID_Notice);
  return Json_GetString(msg, kKey_Notes);
}

std::string ClosedText(int language, int board) {
  return language == 0 ? "第" + std::to_string(board) + "副牌已由裁判录入或核对, 平板不能修改, 请叫裁判."
                       : "Board " + std::to_string(board) +
                             " was entered or checked by the director and cannot be changed from the pad. Please "
                             "call the director.";
}

}  // namespace

TEST(PadGuardNet, TheDirectorsCorrectionStaysUntilTheDirectorReopensTheRoom) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    GuardedMatch g(language);
    ASSERT_TRUE(g.started);
    PadSimulator pad(g.port, 1, kCode, language);
    ASSERT_TRUE(pad.Connected());

    // The pad enters board 1 as N 4S -1; the director corrects it to N 4S = in the entry window,
    // asked first as a change of what the pad confirmed (OK).
    EXPECT_EQ(g.Input(pad, PadBoardRecord(1, k4S, 0, -1)).MsgID(), 111);
    g.window.ok = true;
    g.window.Open(1);
    g.window.logic->OnCell(CellCode_ResultBase + 0);
    EXPECT_EQ(g.Board(1), "50 0 0");
    ASSERT_EQ(g.Log().size(), 1u);
    EXPECT_EQ(g.Log()[0].Get_LogKind(), TDLog_ServerChange);
    // The pad's result before the correction and the director's after it.
    EXPECT_EQ(g.Log()[0].Text(Lang_English), "Changed: N 4S -1 to N 4S =");

    // Every way a pad without the password could change it is refused, and nothing is stored.
    struct WayIn {
      const char* what;
      std::function<CommMsg_base()> send;
    };
    const std::vector<WayIn> ways = {
        {"141 another result", [&] { return g.Input(pad, PadBoardRecord(1, k4S, 0, -1)); }},
        {"141 without a result", [&] { return g.Input(pad, PadBoardRecord(1, k4S, 0, 7)); }},
        {"118 cancel", [&] {
           CommMsg_base m = pad.Request(118);
           Json_SetString(m, "25", "1");
           return pad.Ask(m);
         }},
        {"198 cancel with a note", [&] {
           CommMsg_base m = pad.Request(198);
           Json_SetString(m, "25", "1~2");
           Json_SetString(m, "23", "note");
           return pad.Ask(m);
         }},
        {"197 clear with a note", [&] {
           CommMsg_base m = pad.Request(197);
           Json_SetString(m, "25", "1");
           Json_SetString(m, "23", "note");
           return pad.Ask(m);
         }},
        {"151 a call", [&] {
           CommMsg_base m = pad.Request(151);
           Json_SetInt(m, "25", 1);
           Json_SetInt(m, "27", 32);
           return pad.Ask(m);
         }},
    };
    for (const WayIn& way : ways) {
      EXPECT_EQ(Notice(way.send()), ClosedText(language, 1)) << way.what;
      EXPECT_EQ(g.Board(1), "50 0 0") << way.what;
      EXPECT_EQ(g.Board(2), "0 -1 7") << way.what;
    }
    // N 4S = on board 1, nobody vulnerable: North-South +420.
    {
      const MatchLock held(g.m.match);
      HistoryMap_CalcScores(held, g.m.session->GetTable(1)->Room(Room_Open), g.m.field->GameType());
      EXPECT_EQ(g.m.Result(1, 1)->Get_DupScore(), 420);
    }
    EXPECT_EQ(g.Log().size(), 1u);

    // The director reopens the room at the pad; the pad's change is then stored, answered
    // with the main screen, and written to the director's log with the old and new result.
    CommMsg_base reopen = pad.Request(116);
    Json_SetString(reopen, "23", "TD1");
    EXPECT_EQ(Notice(pad.Ask(reopen)),
              language == 0 ? "清除了核对完成标志." : "Check flag cleared.[cn:清除了核对完成标志.]");
    CommMsg_base check_list;
    ASSERT_TRUE(pad.Receive(check_list));
    EXPECT_EQ(check_list.MsgID(), 115);
    EXPECT_EQ(g.Input(pad, PadBoardRecord(1, k4S, 0, -1)).MsgID(), 111);
    EXPECT_EQ(g.Board(1), "50 0 -1");
    const auto log = g.Log();
    ASSERT_EQ(log.size(), 2u);
    const Log_TD_list::Log_TD_one& change = log[1].Get_LogKind() == TDLog_PadChange ? log[1] : log[0];
    EXPECT_EQ(change.Get_LogKind(), TDLog_PadChange);
    EXPECT_EQ(change.Get_LogTableNum(), 1);
    EXPECT_EQ(change.Get_LogBoards(), "1");
    // In both languages, whatever the pad's and the program's: the log view shows the director's.
    EXPECT_EQ(change.Text(Lang_Chinese), "平板修改: 北 4S = 改为 北 4S -1");
    EXPECT_EQ(change.Text(Lang_English), "Changed at a pad: N 4S = to N 4S -1");
    // A result entered where there was none is no change to log.
    EXPECT_EQ(g.Input(pad, PadBoardRecord(2, k1NT, 2, 0)).MsgID(), 111);
    EXPECT_EQ(g.Log().size(), 2u);
  }
}

TEST(PadGuardNet, ARoomThePlayersConfirmedIsRefusedAsSuchAndAStoredChangeNeverReadsAsARefusal) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    GuardedMatch g(language);
    ASSERT_TRUE(g.started);
    PadSimulator pad(g.port, -1, kCode, language);  // the closed room of table 1
    ASSERT_TRUE(pad.Connected());
    for (int board = 1; board <= 5; ++board)
      EXPECT_EQ(g.Input(pad, PadBoardRecord(board, k1NT, 1, 0)).MsgID(), board < 5 ? 111 : 115) << board;
    const CommMsg_base confirmed = pad.Ask(pad.Request(115));
    EXPECT_EQ(Json_GetString(confirmed, kKey_Notes), language == 0 ? "核对完成." : "Check completed[cn:核对完成].");

    // After the check, a changed board 2 is refused with the reason, not stored.
    EXPECT_EQ(Notice(g.Input(pad, PadBoardRecord(2, k1NT, 1, 1))), ClosedText(language, 2));
    {
      std::lock_guard<OwnerMutex> lock(g.m.mutex);
      EXPECT_EQ(g.m.Result(1, 2, Room_Closed)->Get_Result(), 0);
    }
    EXPECT_TRUE(g.Log().empty());

    CommMsg_base reopen = pad.Request(116);
    Json_SetString(reopen, "23", "td1");
    (void)pad.Ask(reopen);
    CommMsg_base check_list;
    ASSERT_TRUE(pad.Receive(check_list));
    // Stored: the pad sees the check list again (every board complete), never "entry ended".
    EXPECT_EQ(g.Input(pad, PadBoardRecord(2, k1NT, 1, 1)).MsgID(), 115);
    {
      std::lock_guard<OwnerMutex> lock(g.m.mutex);
      EXPECT_EQ(g.m.Result(1, 2, Room_Closed)->Get_Result(), 1);
    }
    const auto log = g.Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Get_LogTableNum(), -1);
    EXPECT_EQ(log[0].Get_LogBoards(), "2");
    EXPECT_EQ(log[0].Text(Lang_Chinese), "平板修改: 东 1NT = 改为 东 1NT +1");
    EXPECT_EQ(log[0].Text(Lang_English), "Changed at a pad: E 1NT = to E 1NT +1");
  }
}
