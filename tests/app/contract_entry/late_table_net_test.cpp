// A late table of a 4-table Mitchell: in round 1 the director enters table 4's boards 10 and
// 11 by hand and board 12 is never played. The round start names the table and a remedy; the
// director verifies the table in the table menu, which sends its pad on to round 2; board 12
// counts as not played; round 2 is entered and confirmed on the pads. The director's later
// edits of round 1 never pull a pad back, while a board the director clears for the pads calls
// its pad back. The verification holds through the program's end and a reopening of the file.
// Pads on 127.0.0.1 through the real device handler, the entry window's own clicks and the table
// menu's own command, both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/contract_entry/input_contract.h"
#include "app/round_table/round_start_ops.h"
#include "app/round_table/table_menu.h"
#include "core/bridge_codes.h"
#include "core/json_record.h"
#include "model/bid_use_time.h"
#include "model/match_file_io.h"
#include "model/recorder_map.h"
#include "core/match_types.h"
#include "core/time_value.h"
#include "devices/handler/room_change_log.h"
#include "model/room_change.h"
#include "model/td_log.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "pad_server.h"
#include "platform/prompt.h"
#include "scoring/field_recompute.h"
#include "sheets/scorecard_builders.h"
#include "tests/support/test_root.h"

namespace {

// Contract codes: 1NT, 3NT, 2S.
inline constexpr int k1NT = 36;
inline constexpr int k3NT = 46;
inline constexpr int k2S = 40;

// Section A, match points in per cent: NS pairs 1..4 stay at their tables, EW pairs 5..8 move
// up one table and the board groups (1~3, 4~6, 7~9, 10~12) down one each round.
// Round 1: table t seats t v t+4 on group t; round 2: 1 v 8 on 4~6, 2 v 5 on 7~9, 3 v 6 on
// 10~12, 4 v 7 on 1~3.
struct LateMitchell : GuardedMatch {
  explicit LateMitchell(int language) : GuardedMatch(language, MatchType_Mitchell, 0, "1~3") {
    const MatchLock held(*m.group);
    const char* names[8][2] = {{"王伟", "李娜"}, {"张敏", "刘洋"}, {"陈静", "杨帆"}, {"赵磊", "周琳"},
                               {"Ann", "Bob"},   {"Cid", "Dee"},   {"Eve", "Fay"},   {"Gus", "Hal"}};
    for (int n = 1; n <= 8; ++n)
      m.group->SignupList(held).AddEntry(held, n)->Set_Members(held, {names[n - 1][0], names[n - 1][1]});
    const char* groups[4] = {"1~3", "4~6", "7~9", "10~12"};
    for (int t = 1; t <= 4; ++t) m.session->AddTable(held, t, t, t + 4, 0, 0, groups[t - 1], MatchType_Mitchell);
    m.group->Set_BoardGroupText(held, "1~3;4~6;7~9;10~12");
    m.group->Set_MovementText(held, "1:5>1;2:6>2;3:7>3;4:8>4\n1:8>2;2:5>3;3:6>4;4:7>1");
  }
  // The line-up the pad's players type (North, East, South, West): their own names.
  void LineUp(PadSimulator& pad, int ns, int ew) {
    const SignupOne_kk *north_south, *east_west;
    {
      std::lock_guard<OwnerMutex> lock(m.mutex);
      north_south = m.group->SignupList().FindEntry(ns);
      east_west = m.group->SignupList().FindEntry(ew);
    }
    CommMsg_base msg = pad.Request(123);
    Json_SetString(msg, "110", north_south->Member_At(0));
    Json_SetString(msg, "111", east_west->Member_At(0));
    Json_SetString(msg, "112", north_south->Member_At(1));
    Json_SetString(msg, "113", east_west->Member_At(1));
    EXPECT_EQ(pad.Ask(msg).MsgID(), kMsgID_Notice);
  }
  // The pad enters its three boards (1NT by North made unless told) and its players confirm.
  void PadRound(PadSimulator& pad, int first_board, const std::vector<Json::Value>& special = {}) {
    for (int board = first_board; board < first_board + 3; ++board) {
      Json::Value record = PadBoardRecord(board, k1NT, Seat_North, 0);
      for (const Json::Value& other : special)
        if (other["3"].asInt() == board) record = other;
      EXPECT_EQ(Input(pad, record).MsgID(), board < first_board + 2 ? 111 : 115) << board;
    }
    const CommMsg_base confirmed = pad.Ask(pad.Request(115));
    EXPECT_EQ(confirmed.MsgID(), kMsgID_Notice);
  }
  // The director's clicks on one row of the entry window of the table in round 1.
  void DirectorClicks(int table, int row, const std::vector<int>& cells) {
    window.Open(table);
    window.logic->OnCell(row);
    for (int cell : cells) window.logic->OnCell(cell);
  }
  std::string MainScreen(PadSimulator& pad, int expected_reply) {
    const CommMsg_base reply = pad.Ask(pad.Request(111));
    EXPECT_EQ(reply.MsgID(), expected_reply);
    return Json_GetString(reply, expected_reply == kMsgID_Notice ? "pub_Notes" : "87");
  }
  std::string Notice(PadSimulator& pad, const CommMsg_base& msg) {
    const CommMsg_base reply = pad.Ask(msg);
    EXPECT_EQ(reply.MsgID(), kMsgID_Notice);
    return Json_GetString(reply, "pub_Notes");
  }
  // The director's command 2003 of the table menu on a table of round 1.
  void Verify(int table, int language) {
    TableMenu_State state;
    ASSERT_TRUE(TableMenu_Read(m.match, "A", RSnum_kk(1, 0), table, state, Lang_English));
    ScriptedPrompt prompt;
    const TableMenu_Hooks hooks(prompt);
    (void)TableMenu_Run(TableMenuCmd_Verified, state, m.match, language, hooks);
    EXPECT_TRUE(prompt.asked().empty());
  }
  std::string HeldReport(int language) {
    ScriptedPrompt prompt;
    return RoundStart_ReportHeldPads(m.match, 1, false, language, Prompt_Hooks(prompt));
  }
};

// The match written over `path` as the program saves it after a command: the match file and
// its back copy, under the mutex for the text.
void SaveAsTheProgramDoes(MatchFile_kk& match, const std::string& path) {
  {
    const MatchLock lock(match);
    if (match.Get_FilePath().empty()) match.Set_FilePath(lock, Utf8_ToWide(path));
  }
  std::string file, text;
  MatchFile_SaveSnapshot(match, file, text);
  ASSERT_EQ(file, path);
  ASSERT_EQ(MatchFile_WriteCopies(file, text), "");
}

// The table records' key of the rooms' checks taken out: the file as an older program wrote it.
void DropRoomChecks(Json::Value& value) {
  if (value.isObject()) {
    if (value.isMember("_V")) value.removeMember("V");
    for (const std::string& name : value.getMemberNames()) DropRoomChecks(value[name]);
  } else if (value.isArray()) {
    for (Json::Value& element : value) DropRoomChecks(element);
  }
}

// The table menu's hooks, each change logged as the window logs it.
TableMenu_Hooks LoggingHooks(Prompt& prompt, Log_TD_list& log) {
  TableMenu_Hooks hooks(prompt);
  hooks.log_change = [&log](const MatchLock& held, const TableOne_kk& table, const RoomChange& change) {
    (void)WndField_TDLog_AddRoomChange(held, nullptr, log, table, change, TDLog_ServerChange);
  };
  return hooks;
}

std::string TableInfo(int language, int table, int round) {
  return language == 0 ? "A" + std::to_string(table) + "桌  第" + std::to_string(round) + "轮"
                       : "Section A, Table " + std::to_string(table) + ", Round " + std::to_string(round);
}

}  // namespace

TEST(LateTableNet, VerifyingTheLateTableSendsItsPadOnAndItsEmptyBoardIsNotPlayed) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    LateMitchell g(language);
    ASSERT_TRUE(g.started);
    std::vector<std::unique_ptr<PadSimulator>> pads;
    for (int t = 1; t <= 4; ++t) {
      pads.push_back(std::make_unique<PadSimulator>(g.port, t, kCode, language));
      ASSERT_TRUE(pads.back()->Connected());
    }
    PadSimulator& late = *pads[3];

    // Round 1: table 1 entered by the director in full, tables 2 and 3 on their pads and
    // confirmed; table 4 came late: the director enters board 10 (1NT by North made, +90
    // both vulnerable) and board 11 (2S by South one over, +140 none vulnerable); board 12
    // is never played.
    for (int row = 0; row < 3; ++row)
      g.DirectorClicks(1, row, {CellCode_CallBase + k1NT, CellCode_North, CellCode_ResultBase});
    g.LineUp(*pads[1], 2, 6);
    g.PadRound(*pads[1], 4);
    g.LineUp(*pads[2], 3, 7);
    g.PadRound(*pads[2], 7);
    g.DirectorClicks(4, 0, {CellCode_CallBase + k1NT, CellCode_North, CellCode_ResultBase});
    g.DirectorClicks(4, 1, {CellCode_CallBase + k2S, CellCode_North + Seat_South, CellCode_ResultBase + 1});

    // Round 2 starts with the pads on: only table 4 keeps its pad, for its board 12, and the
    // director is told how to let it go.
    {
      ScriptedPrompt prompt;
      EXPECT_EQ(WndField_StartNextRound_AllSections(g.m.match, 1, language, Time_Now(), Prompt_Hooks(prompt), true),
                "");
      ASSERT_EQ(prompt.asked().size(), 1u);
      EXPECT_EQ(prompt.asked()[0].text,
                language == 0
                    ? "以下牌桌的录分器仍停留在原来的轮次: A: 第1轮 4桌 (牌 12 未录入). 在牌桌菜单中选择\"核对已完成\""
                      "(未录入的牌记为未打), 或在录分器上录入并确认其全部成绩后, 录分器才进入新一轮."
                    : "The pads of these tables stay in an earlier round: A: Round 1 Table 4 (boards not entered: 12). "
                      "Choose \"Verification completed\" in the table's menu (boards not entered count as not "
                      "played), or enter and confirm all its results on the pad, to send the pad on to the new "
                      "round.");
    }
    // Table 1 (the director's) and table 2 (confirmed on its pad) go on to round 2.
    g.LineUp(*pads[0], 1, 8);
    EXPECT_EQ(g.MainScreen(*pads[0], 111), TableInfo(language, 1, 2));
    g.LineUp(*pads[1], 2, 5);
    EXPECT_EQ(g.MainScreen(*pads[1], 111), TableInfo(language, 2, 2));
    g.LineUp(late, 4, 8);
    EXPECT_EQ(g.MainScreen(late, 111), TableInfo(language, 4, 1));
    // Its players cannot confirm the room with board 12 open, nor may the pad enter round 2.
    EXPECT_EQ(g.Notice(late, late.Request(115)),
              Text_SelectLanguage("有未录入的牌.||Board not input[cn:有未录入的牌].||<其它>", language));
    // Round 2's board 1 is not this pad's yet.
    CommMsg_base details = late.Request(131);
    Json_SetInt(details, "25", 1);
    EXPECT_NE(late.Ask(details).MsgID(), 131);

    // The remedy: table 4 verified in the table menu. Its pad goes on to round 2 at once and
    // the round start names no table any more.
    g.Verify(4, language);
    g.LineUp(late, 4, 7);
    EXPECT_EQ(g.MainScreen(late, 111), TableInfo(language, 4, 2));
    EXPECT_EQ(late.Ask(details).MsgID(), 131);
    EXPECT_EQ(g.HeldReport(language), "");

    // Round 2 on the pads. Table 3 plays boards 10~12 against round 1's table 4: board 10 3NT
    // by North made (+600), board 11 2S by South made (+110), board 12 1NT by North made.
    g.PadRound(*pads[0], 4);
    g.PadRound(*pads[1], 7);
    g.LineUp(*pads[2], 3, 6);
    g.PadRound(*pads[2], 10, {PadBoardRecord(10, k3NT, Seat_North, 0), PadBoardRecord(11, k2S, Seat_South, 0)});
    g.PadRound(late, 1);
    // The round is finished by pad: every table confirmed, and the pads have nothing left.
    {
      std::lock_guard<OwnerMutex> lock(g.m.mutex);
      EXPECT_TRUE(g.m.group->FindSession(RSnum_kk(1, 0))->AllResultsEntered(MatchType_Mitchell));
      EXPECT_TRUE(g.m.group->FindSession(RSnum_kk(2, 0))->AllResultsEntered(MatchType_Mitchell));
    }
    for (auto& pad : pads) EXPECT_EQ(g.MainScreen(*pad, kMsgID_Notice), Text_SelectLanguage(
                                         "没有匹配到牌桌或录入结束.||No match to the table, or Input end[cn:没有匹配到牌桌或录入结束].||<其它>",
                                         language));

    // The scores, by hand: boards 10 and 11 were played twice, board 12 once (round 2 table
    // 3) and not at all at round 1's table 4. Board 10: pair 3's +600 beats pair 4's +90:
    // pair 4 and pair 6 (East-West of round 2 table 3) 0 %, pairs 3 and 8 100 %. Board 11:
    // pair 4's +140 beats pair 3's +110: pairs 4 and 6 100 %. Board 12 at table 4 is not
    // played: no score for pair 4 nor pair 8, and no contract on their cards.
    const MatchLock held(g.m.match);
    RecalcFields(held, g.m.match, 0, -1, nullptr, 0);
    const TableOne_kk* late_table = g.m.group->FindSession(RSnum_kk(1, 0))->GetTable(4);
    EXPECT_EQ(late_table->FindHistory_byBoard(11, Room_Open)->Score_Text(For::Peer, true, false), "100");
    EXPECT_EQ(late_table->FindHistory_byBoard(10, Room_Open)->Score_Text(For::Peer, false, false), "100");
    const HistoryOne_newkk* unplayed = late_table->FindHistory_byBoard(12, Room_Open);
    EXPECT_FALSE(unplayed->Is_ValidResult());
    EXPECT_EQ(unplayed->Score_Text(For::Peer, true, false), "");
    EXPECT_EQ(unplayed->Score_Text(For::Peer, false, false), "");
    const PairScorecard_Built<Reader::Page> card =
        ScoreSheetText_pairIndi(For::Page, *g.m.group, 4, language, late_table, false, 0, false);
    ASSERT_EQ(card.lines.size(), 3u);
    EXPECT_EQ(card.lines[2].Get_Board(), 12);
    EXPECT_EQ(card.lines[2].Get_Contract(), "");
    EXPECT_EQ(card.lines[2].Get_Result(), "");
    EXPECT_EQ(card.lines[2].Get_NSPoints(), "");
    EXPECT_EQ(card.lines[2].Get_EWPoints(), "");
    // The players' line-up: South-North and East-West.
    EXPECT_EQ(card.lines[0].Get_NSPlayers(), "周琳 - 赵磊");
    EXPECT_EQ(card.lines[0].Get_EWPlayers(), "Gus - Hal");
  }
}

// The director's own edit of an earlier round's result, in a room the pads confirmed or in one
// the director entered, never pulls the table's pad back to that round, not even while the
// result is incomplete; a board the director clears for the pads does call it back.
TEST(LateTableNet, TheDirectorsEditOfAnEarlierRoundKeepsThePadsWhereTheyAre) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    LateMitchell g(language);
    ASSERT_TRUE(g.started);
    PadSimulator first(g.port, 1, kCode, language);
    PadSimulator second(g.port, 2, kCode, language);
    ASSERT_TRUE(first.Connected());
    ASSERT_TRUE(second.Connected());
    for (int row = 0; row < 3; ++row)
      g.DirectorClicks(1, row, {CellCode_CallBase + k1NT, CellCode_North, CellCode_ResultBase});
    g.LineUp(second, 2, 6);
    g.PadRound(second, 4);
    {
      ScriptedPrompt prompt;
      (void)WndField_StartNextRound_AllSections(g.m.match, 1, language, Time_Now(), Prompt_Hooks(prompt), false);
    }
    g.LineUp(first, 1, 8);
    g.LineUp(second, 2, 5);
    EXPECT_EQ(g.MainScreen(first, 111), TableInfo(language, 1, 2));
    EXPECT_EQ(g.MainScreen(second, 111), TableInfo(language, 2, 2));
    // Tables 3 and 4 have not played round 1 in this evening: only they keep their pads.
    const std::string held = g.HeldReport(language);
    EXPECT_NE(held.find(language == 0 ? "A: 第1轮 3桌 (牌 7~9 未录入)、第1轮 4桌 (牌 10~12 未录入). "
                                      : "A: Round 1 Table 3 (boards not entered: 7~9), Round 1 Table 4 (boards "
                                        "not entered: 10~12). "),
              std::string::npos)
        << held;

    // Table 1's board 1 (the director's) and table 2's board 4 (confirmed on its pad) would lose
    // their contract in the entry window: in a room its pads had finished that is a clearing,
    // asked first; declined, nothing changes and the pads stay where they are.
    g.window.ok = false;
    g.DirectorClicks(1, 0, {CellCode_CallBase + k1NT});
    g.DirectorClicks(2, 0, {CellCode_CallBase + k1NT});
    EXPECT_EQ(g.window.asked.size(), 2u);
    {
      std::lock_guard<OwnerMutex> lock(g.m.mutex);
      EXPECT_TRUE(g.m.Result(1, 1)->Is_ValidResult());
      EXPECT_TRUE(g.m.Result(2, 4)->Is_ValidResult());
    }
    EXPECT_EQ(g.MainScreen(first, 111), TableInfo(language, 1, 2));
    EXPECT_EQ(g.MainScreen(second, 111), TableInfo(language, 2, 2));
    EXPECT_EQ(g.HeldReport(language), held);
    // Corrected to one over, complete all along: the director's own edit, asked over the result
    // table 2's pad confirmed (OK); still where they were.
    g.window.ok = true;
    g.DirectorClicks(1, 0, {CellCode_ResultBase + 1});
    g.DirectorClicks(2, 0, {CellCode_ResultBase + 1});
    {
      std::lock_guard<OwnerMutex> lock(g.m.mutex);
      EXPECT_EQ(g.m.Result(1, 1)->Get_Result(), 1);
      EXPECT_EQ(g.m.Result(2, 4)->Get_Result(), 1);
    }
    EXPECT_EQ(g.window.asked.size(), 3u);
    EXPECT_EQ(g.MainScreen(first, 111), TableInfo(language, 1, 2));
    EXPECT_EQ(g.MainScreen(second, 111), TableInfo(language, 2, 2));
    EXPECT_EQ(g.HeldReport(language), held);

    // Cleared in the entry window, board 1 is the pads' to enter again: table 1's pad comes
    // back to round 1 for it.
    g.window.menu_choice = InputContract_Menu_Clear;
    g.window.Open(1);
    g.window.logic->OnCell(0);
    g.window.logic->RightDown(0, 0);
    EXPECT_EQ(g.MainScreen(first, 111), TableInfo(language, 1, 1));
  }
}

// Where the pad stays on its table (a pair Swiss plays in the section's last session), a room
// the director verified with a board left empty is finished too: its players' confirmation is
// taken, and the pad is told the entry has ended instead of being offered a board it may not
// enter.
TEST(LateTableNet, AVerifiedRoomWithAnEmptyBoardIsFinishedForItsPad) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    GuardedMatch g(language, MatchType_PairSwiss, 2, "1~3");
    ASSERT_TRUE(g.started);
    PadSimulator pad(g.port, 1, kCode, language);
    ASSERT_TRUE(pad.Connected());
    CommMsg_base names = pad.Request(123);
    const char* seats[4] = {"王伟", "Ann", "李娜", "Bob"};
    for (int i = 0; i < 4; ++i) Json_SetString(names, std::to_string(110 + i), seats[i]);
    EXPECT_EQ(pad.Ask(names).MsgID(), kMsgID_Notice);
    EXPECT_EQ(g.Input(pad, PadBoardRecord(1, k1NT, Seat_North, 0)).MsgID(), 111);
    EXPECT_EQ(g.Input(pad, PadBoardRecord(2, k1NT, Seat_North, 0)).MsgID(), 111);
    // Board 3 is not played; the director verifies the table.
    TableMenu_State state;
    ASSERT_TRUE(TableMenu_Read(g.m.match, "A", RSnum_kk(1, 0), 1, state, Lang_English));
    ScriptedPrompt prompt;
    (void)TableMenu_Run(TableMenuCmd_Verified, state, g.m.match, language, TableMenu_Hooks(prompt));

    CommMsg_base reply = pad.Ask(pad.Request(115));
    ASSERT_EQ(reply.MsgID(), kMsgID_Notice);
    EXPECT_EQ(Json_GetString(reply, "pub_Notes"),
              Text_SelectLanguage("核对完成.||Check completed[cn:核对完成].||<其它>", language));
    reply = pad.Ask(pad.Request(111));
    ASSERT_EQ(reply.MsgID(), kMsgID_Notice);
    EXPECT_EQ(Json_GetString(reply, "pub_Notes"),
              Text_SelectLanguage("本桌录入结束.||End of entry on this table[cn:本桌录入结束].||<其它>", language));
    std::lock_guard<OwnerMutex> lock(g.m.mutex);
    EXPECT_FALSE(g.m.Result(1, 3)->Is_ValidResult());
  }
}

// The late table verified by the director stays verified through the program's end, cleanly or
// killed: the match opened again from its file (as the program opens it) sends pad 4 on to the
// round it was in, never back to board 12, and the table menu shows the table verified. A file
// written before the check was kept opens as it always did.
TEST(LateTableNet, TheVerifiedLateTableStaysVerifiedThroughACloseAKillAndAReopen) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    const std::string folder = TestFolder("late_reopen_" + std::to_string(language));
    const std::string path = folder + "evening.dbx";
    const std::string killed = folder + "killed.dbx";
    const std::string older = folder + "older.dbx";
    {
      LateMitchell g(language);
      ASSERT_TRUE(g.started);
      std::vector<std::unique_ptr<PadSimulator>> pads;
      for (int t = 1; t <= 4; ++t) pads.push_back(std::make_unique<PadSimulator>(g.port, t, kCode, language));
      PadSimulator& late = *pads[3];
      for (int row = 0; row < 3; ++row)
        g.DirectorClicks(1, row, {CellCode_CallBase + k1NT, CellCode_North, CellCode_ResultBase});
      g.LineUp(*pads[1], 2, 6);
      g.PadRound(*pads[1], 4);
      g.LineUp(*pads[2], 3, 7);
      g.PadRound(*pads[2], 7);
      g.DirectorClicks(4, 0, {CellCode_CallBase + k1NT, CellCode_North, CellCode_ResultBase});
      g.DirectorClicks(4, 1, {CellCode_CallBase + k2S, CellCode_North + Seat_South, CellCode_ResultBase + 1});
      {
        ScriptedPrompt prompt;
        (void)WndField_StartNextRound_AllSections(g.m.match, 1, language, Time_Now(), Prompt_Hooks(prompt), true);
      }
      // Held for board 12 until the director verifies the table as the round start says.
      g.LineUp(late, 4, 8);
      EXPECT_EQ(g.MainScreen(late, 111), TableInfo(language, 4, 1));
      g.Verify(4, language);
      g.LineUp(late, 4, 7);
      EXPECT_EQ(g.MainScreen(late, 111), TableInfo(language, 4, 2));
      EXPECT_EQ(g.Input(late, PadBoardRecord(1, k1NT, Seat_North, 0)).MsgID(), 111);
      // The save after the pad's result is what a kill leaves.
      SaveAsTheProgramDoes(g.m.match, path);
      std::filesystem::copy_file(path, killed);
      {
        std::string file, text;
        MatchFile_SaveSnapshot(g.m.match, file, text);
        Json::Value root;
        ASSERT_TRUE(Json_FromText(text, root));
        DropRoomChecks(root);
        ASSERT_EQ(MatchFile_WriteCopies(older, Json_ToText(root)), "");
      }
      // The clean end: the match saved a last time and closed.
      BidUseTime_list bid_times;
      EXPECT_EQ(MatchFile_Close(g.m.match, bid_times), "");
    }
    const struct {
      const std::string* file;
      int round;  // where pad 4 is sent
    } reopened[] = {{&path, 2}, {&killed, 2}, {&older, 1}};
    for (const auto& r : reopened) {
      SCOPED_TRACE(*r.file);
      LateMitchell h(language);
      ASSERT_TRUE(h.started);
      BidUseTime_list bid_times;
      std::string refusal;
      ASSERT_TRUE(MatchFile_Open(h.m.match, *r.file, bid_times, h.m.log, refusal)) << refusal;
      PadSimulator late(h.port, 4, kCode, language);
      ASSERT_TRUE(late.Connected());
      EXPECT_EQ(h.MainScreen(late, 111), TableInfo(language, 4, r.round));
      CommMsg_base details = late.Request(131);
      Json_SetInt(details, "25", 12);
      EXPECT_EQ(late.Ask(details).MsgID() == 131, r.round == 1);
      Json_SetInt(details, "25", 2);
      EXPECT_EQ(late.Ask(details).MsgID() == 131, r.round == 2);
      TableMenu_State state;
      ASSERT_TRUE(TableMenu_Read(h.m.match, "A", RSnum_kk(1, 0), 4, state, Lang_English));
      EXPECT_EQ(state.verified, r.round == 2);
      EXPECT_EQ(h.HeldReport(language).empty(), r.round == 2);
    }
  }
}

// A board of a room its pad confirmed, cleared in the entry window (Options, Clear normal
// contract) while the pad is in the next round: the pad is called back to it at its next
// request, enters it, confirms and goes on; the clearing and the pad's entry are both in the
// director's log.
TEST(LateTableNet, ABoardClearedInAConfirmedRoomCallsItsPadBackAndBothAreLogged) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    LateMitchell g(language);
    ASSERT_TRUE(g.started);
    PadSimulator second(g.port, 2, kCode, language);
    ASSERT_TRUE(second.Connected());
    g.LineUp(second, 2, 6);
    g.PadRound(second, 4);
    {
      ScriptedPrompt prompt;
      (void)WndField_StartNextRound_AllSections(g.m.match, 1, language, Time_Now(), Prompt_Hooks(prompt), false);
    }
    g.LineUp(second, 2, 5);
    EXPECT_EQ(g.MainScreen(second, 111), TableInfo(language, 2, 2));

    g.window.menu_choice = InputContract_Menu_Clear;
    g.window.Open(2);
    g.window.logic->OnCell(0);  // board 4
    g.window.logic->RightDown(0, 0);
    EXPECT_TRUE(g.window.asked.empty());
    {
      std::lock_guard<OwnerMutex> lock(g.m.mutex);
      EXPECT_FALSE(g.m.Result(2, 4)->Is_ValidResult());
    }
    EXPECT_EQ(g.MainScreen(second, 111), TableInfo(language, 2, 1));
    EXPECT_EQ(g.Input(second, PadBoardRecord(4, k3NT, Seat_North, 0)).MsgID(), 115);
    EXPECT_EQ(g.Notice(second, second.Request(115)),
              Text_SelectLanguage("核对完成.||Check completed[cn:核对完成].||<其它>", language));
    EXPECT_EQ(g.MainScreen(second, 111), TableInfo(language, 2, 2));

    std::vector<std::string> logged;
    for (const auto& e : g.Log())
      if (e.Get_LogTableNum() == 2 && e.Get_LogBoards() == "4") logged.push_back(e.Text(1));
    std::sort(logged.begin(), logged.end());
    EXPECT_EQ(logged, (std::vector<std::string>{"Cleared for the pad to enter again: N 1NT =",
                                                "Entered again at a pad after the director cleared it: N 3NT ="}));
    // The pad's own entries, before the clearing, were no changes of a complete result.
    EXPECT_EQ(g.Log().size(), 2u);
  }
}

// Near variants in a team match, whose pads stay in the section's last session: a board of a
// closed room its pad confirmed, once cleared, is the pad's to enter again, both logged under
// the closed room; a board of an earlier round, which no pad comes back to, is cleared only once
// the director agrees, as the director's own, and so logged.
TEST(LateTableNet, ClearingInATeamMatchReopensTheClosedRoomOrAsksForAnEarlierRound) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    GuardedMatch g(language, MatchType_TeamSwiss, 1, "1~3");
    ASSERT_TRUE(g.started);
    {
      const MatchLock held(g.m.match);
      RecorderNumberMap map;
      RecorderNumberMap_Set(map, 1, 1, Seat_None);
      RecorderNumberMap_Set(map, 101, -1, Seat_None);
      g.m.group->Set_RecorderMap(held, std::move(map));
    }
    PadSimulator closed(g.port, 101, kCode, language);
    ASSERT_TRUE(closed.Connected());
    for (int board = 1; board <= 3; ++board)
      EXPECT_EQ(g.Input(closed, PadBoardRecord(board, k1NT, Seat_North, 0)).MsgID(), board < 3 ? 111 : 115);
    EXPECT_EQ(closed.Ask(closed.Request(115)).MsgID(), kMsgID_Notice);

    // Rows 0~2 are the open room's boards, 3~5 the closed room's: board 2 of the closed room.
    g.window.menu_choice = InputContract_Menu_Clear;
    g.window.Open(1);
    g.window.logic->OnCell(4);
    g.window.logic->RightDown(0, 0);
    EXPECT_TRUE(g.window.asked.empty());
    EXPECT_EQ(g.Input(closed, PadBoardRecord(2, k3NT, Seat_North, 0)).MsgID(), 115);
    std::vector<std::string> logged;
    for (const auto& e : g.Log())
      if (e.Get_LogTableNum() == -1 && e.Get_LogBoards() == "2") logged.push_back(e.Text(1));
    std::sort(logged.begin(), logged.end());
    EXPECT_EQ(logged, (std::vector<std::string>{"Cleared for the pad to enter again: N 1NT =",
                                                "Entered again at a pad after the director cleared it: N 3NT ="}));

    // Round 2 begins: the pads are there now, and round 1's board 1 of the closed room is asked
    // about first; Cancel leaves it, OK clears it as the director's own.
    {
      const MatchLock held(g.m.match);
      SessionOne_kk* next = FileNewSession(held, *g.m.group, RSnum_kk(2, 0));
      next->AddTable(held, 1, 3, 7, 0, 0, "4~6", MatchType_TeamSwiss);
    }
    g.window.Open(1);
    g.window.logic->OnCell(3);
    g.window.ok = false;
    g.window.logic->RightDown(0, 0);
    ASSERT_EQ(g.window.asked.size(), 1u);
    EXPECT_EQ(g.window.asked[0],
              Text_SelectLanguage(
                  "这张桌的录分器已进入以后的轮次, 不会再回到这副牌. 仍要清除, 并在本窗口录入这副牌吗?||The pad of this "
                  "table is in a later round and will not go back to this board. Clear it all the same, to enter it in "
                  "this window?||<其它>",
                  language));
    {
      std::lock_guard<OwnerMutex> lock(g.m.mutex);
      EXPECT_TRUE(g.m.Result(1, 1, Room_Closed)->Is_ValidResult());
    }
    g.window.ok = true;
    g.window.logic->RightDown(0, 0);
    {
      std::lock_guard<OwnerMutex> lock(g.m.mutex);
      const HistoryOne_newkk* cleared = g.m.Result(1, 1, Room_Closed);
      EXPECT_FALSE(cleared->Is_ValidResult());
      EXPECT_TRUE(cleared->Get_ByDirector());
      EXPECT_FALSE(cleared->Get_ClearedForPads());
    }
    bool found = false;
    for (const auto& e : g.Log())
      found = found || (e.Get_LogTableNum() == -1 && e.Get_LogBoards() == "1" && e.Text(1) == "Cleared: N 1NT =");
    EXPECT_TRUE(found);
  }
}

// A room its pad confirmed, all of its boards entered, whose check the director takes off in the
// table menu: the pad is called back to confirm it, and so it stays after the match is saved,
// closed and opened again (the check does not come back from the results).
TEST(LateTableNet, ACheckTakenOffACompleteRoomStaysOffThroughAReopen) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    const std::string path = TestFolder("late_check_off_" + std::to_string(language)) + "evening.dbx";
    {
      LateMitchell g(language);
      ASSERT_TRUE(g.started);
      PadSimulator second(g.port, 2, kCode, language);
      g.LineUp(second, 2, 6);
      g.PadRound(second, 4);
      {
        ScriptedPrompt prompt;
        (void)WndField_StartNextRound_AllSections(g.m.match, 1, language, Time_Now(), Prompt_Hooks(prompt), false);
      }
      g.LineUp(second, 2, 5);
      EXPECT_EQ(g.MainScreen(second, 111), TableInfo(language, 2, 2));
      g.Verify(2, language);  // the check taken off: the players are asked to confirm again
      EXPECT_EQ(g.MainScreen(second, 115), TableInfo(language, 2, 1));
      SaveAsTheProgramDoes(g.m.match, path);
      BidUseTime_list bid_times;
      EXPECT_EQ(MatchFile_Close(g.m.match, bid_times), "");
    }
    LateMitchell h(language);
    ASSERT_TRUE(h.started);
    BidUseTime_list bid_times;
    std::string refusal;
    ASSERT_TRUE(MatchFile_Open(h.m.match, path, bid_times, h.m.log, refusal)) << refusal;
    TableMenu_State state;
    ASSERT_TRUE(TableMenu_Read(h.m.match, "A", RSnum_kk(1, 0), 2, state, Lang_English));
    EXPECT_FALSE(state.verified);
    PadSimulator second(h.port, 2, kCode, language);
    EXPECT_EQ(h.MainScreen(second, 115), TableInfo(language, 2, 1));
    // The players confirm again and go on.
    EXPECT_EQ(h.Notice(second, second.Request(115)),
              Text_SelectLanguage("核对完成.||Check completed[cn:核对完成].||<其它>", language));
    EXPECT_EQ(h.MainScreen(second, 111), TableInfo(language, 2, 2));
  }
}

// The director gives a room its pad confirmed a further board (the table menu's rebuild of the
// boards) while the pad is in the next round: the pad is called back to play it, as to a board
// cleared for it; boards only taken away call nobody back. In a team match whose pads stay in
// the last round, a board added to an earlier round leaves that round's check as it was.
TEST(LateTableNet, ABoardAddedToAConfirmedRoomCallsItsPadBack) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    LateMitchell g(language);
    ASSERT_TRUE(g.started);
    PadSimulator second(g.port, 2, kCode, language);
    g.LineUp(second, 2, 6);
    g.PadRound(second, 4);
    {
      ScriptedPrompt prompt;
      (void)WndField_StartNextRound_AllSections(g.m.match, 1, language, Time_Now(), Prompt_Hooks(prompt), false);
    }
    g.LineUp(second, 2, 5);
    EXPECT_EQ(g.MainScreen(second, 111), TableInfo(language, 2, 2));
    auto rebuild = [&](const char* boards) {
      TableMenu_State state;
      ASSERT_TRUE(TableMenu_Read(g.m.match, "A", RSnum_kk(1, 0), 2, state, Lang_English));
      ScriptedPrompt prompt;
      prompt.AnswerText(boards);
      prompt.Answer(true);  // a board that loses its result
      (void)TableMenu_Run(TableMenuCmd_RebuildBoards, state, g.m.match, language, TableMenu_Hooks(prompt));
    };
    rebuild("4~5");  // board 6 taken away: the room stays confirmed
    EXPECT_EQ(g.MainScreen(second, 111), TableInfo(language, 2, 2));
    rebuild("4~5,13");
    EXPECT_EQ(g.MainScreen(second, 111), TableInfo(language, 2, 1));
    EXPECT_EQ(g.Input(second, PadBoardRecord(13, k3NT, Seat_North, 0)).MsgID(), 115);
    EXPECT_EQ(g.Notice(second, second.Request(115)),
              Text_SelectLanguage("核对完成.||Check completed[cn:核对完成].||<其它>", language));
    EXPECT_EQ(g.MainScreen(second, 111), TableInfo(language, 2, 2));
  }
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    GuardedMatch g(language, MatchType_TeamSwiss, 1, "1~3");
    ASSERT_TRUE(g.started);
    PadSimulator open(g.port, 1, kCode, language);
    for (int board = 1; board <= 3; ++board)
      EXPECT_EQ(g.Input(open, PadBoardRecord(board, k1NT, Seat_North, 0)).MsgID(), board < 3 ? 111 : 115);
    EXPECT_EQ(open.Ask(open.Request(115)).MsgID(), kMsgID_Notice);
    {
      const MatchLock held(g.m.match);
      SessionOne_kk* next = FileNewSession(held, *g.m.group, RSnum_kk(2, 0));
      next->AddTable(held, 1, 3, 7, 0, 0, "4~6", MatchType_TeamSwiss);
    }
    TableMenu_State state;
    ASSERT_TRUE(TableMenu_Read(g.m.match, "A", RSnum_kk(1, 0), 1, state, Lang_English));
    ScriptedPrompt prompt;
    prompt.AnswerText("1~4");
    (void)TableMenu_Run(TableMenuCmd_RebuildBoards, state, g.m.match, language, TableMenu_Hooks(prompt));
    std::lock_guard<OwnerMutex> lock(g.m.mutex);
    const TableOne_kk* table = g.m.group->FindSession(RSnum_kk(1, 0))->GetTable(1);
    ASSERT_NE(table->FindHistory_byBoard(4, Room_Open), nullptr);
    EXPECT_TRUE(table->Room_Confirmed(Room_Open));
  }
}

// Every click of the entry window that would take away a result of a room its pad had finished
// (the lit "=", the lit contract, the lit declarer, "+1" clicked twice) is a clearing: the
// director is asked first, Cancel changes nothing, OK clears the board as the menu's clearing
// does, so the pad is called back to it, and the log names the board and what it held. A click
// that keeps the result complete ("+1" once) is logged with the result before and after.
TEST(LateTableNet, AClickThatTakesAFinishedResultAwayIsAClearingAskedFirstAndLogged) {
  constexpr int kEquals = 10300, kPlusOne = 10301, k1NTCell = 10100 + k1NT, kNorthCell = 10000;
  const struct {
    std::vector<int> cells;  // the last one takes the result away
    const char* before;      // what the cleared board held, as logged
  } cases[] = {
      {{kEquals}, "N 1NT ="},
      {{k1NTCell}, "N 1NT ="},
      {{kNorthCell}, "N 1NT ="},
      {{kPlusOne, kPlusOne}, "N 1NT +1"},
  };
  for (int language : {0, 1}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(language);
      SCOPED_TRACE(c.cells.size() == 2 ? "+1 twice" : std::to_string(c.cells[0]));
      LateMitchell g(language);
      ASSERT_TRUE(g.started);
      PadSimulator second(g.port, 2, kCode, language);
      ASSERT_TRUE(second.Connected());
      g.LineUp(second, 2, 6);
      g.PadRound(second, 4);
      {
        ScriptedPrompt prompt;
        (void)WndField_StartNextRound_AllSections(g.m.match, 1, language, Time_Now(), Prompt_Hooks(prompt), false);
      }
      g.LineUp(second, 2, 5);
      ASSERT_EQ(g.MainScreen(second, 111), TableInfo(language, 2, 2));

      // "+1" once over the pad's "=" is a change of what it confirmed: asked, OK.
      size_t over_pads = 0;
      if (c.cells.size() == 2) {
        g.window.ok = true;
        g.DirectorClicks(2, 0, {c.cells[0]});
        over_pads = 1;
      }
      ASSERT_EQ(g.window.asked.size(), over_pads);
      // Cancel: nothing changes, nothing is logged, the pad stays where it is.
      g.window.ok = false;
      g.DirectorClicks(2, 0, {c.cells.back()});
      ASSERT_EQ(g.window.asked.size(), over_pads + 1);
      EXPECT_EQ(g.window.asked.back(),
                Text_SelectLanguage("第4副牌本桌已录完. 这一下会清除它的成绩, 录分器将回到这副牌重新录入. 清除吗?||Board 4 "
                                    "is finished at this table. This click clears its result, and the pad is called "
                                    "back to enter it again. Clear it?||<其它>",
                                    language));
      {
        std::lock_guard<OwnerMutex> lock(g.m.mutex);
        EXPECT_TRUE(g.m.Result(2, 4)->Is_ValidResult());
      }
      EXPECT_EQ(g.MainScreen(second, 111), TableInfo(language, 2, 2));
      const size_t kept = g.Log().size();
      EXPECT_EQ(kept, c.cells.size() == 2 ? 1u : 0u);

      // OK: cleared for the pad, which is called back to it; the clearing is logged.
      g.window.ok = true;
      g.window.logic->OnCell(c.cells.back());
      {
        std::lock_guard<OwnerMutex> lock(g.m.mutex);
        const HistoryOne_newkk* cleared = g.m.Result(2, 4);
        EXPECT_FALSE(cleared->Is_ValidResult());
        EXPECT_EQ(cleared->Get_ContractCode(), 0);
        EXPECT_FALSE(cleared->Get_ByDirector());
      }
      EXPECT_EQ(g.MainScreen(second, 111), TableInfo(language, 2, 1));
      std::vector<std::string> logged;
      for (const auto& e : g.Log())
        if (e.Get_LogTableNum() == 2 && e.Get_LogBoards() == "4") logged.push_back(e.Text(1));
      std::vector<std::string> expected;
      if (c.cells.size() == 2) expected.push_back("Changed: N 1NT = to N 1NT +1");
      expected.push_back(std::string("Cleared for the pad to enter again: ") + c.before);
      EXPECT_EQ(logged, expected);
    }
  }
}

// The director's adjustment under a result the director clears at a pad (193 with the referee
// password) outlives it: the log names it before and after, the check list the players confirm
// shows it, and when they enter the board again the log names it with their result. A cancel
// (193 with "89") takes the adjustments away, and its log line names what it erased.
TEST(LateTableNet, AnAdjustmentUnderAPadsClearIsNamedAndACancelSaysWhatItErased) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    GuardedMatch g(language, MatchType_PairSwiss, 1, "1~2");
    ASSERT_TRUE(g.started);
    PadSimulator pad(g.port, 1, kCode, language);
    ASSERT_TRUE(pad.Connected());
    EXPECT_EQ(g.Input(pad, PadBoardRecord(1, k3NT, Seat_North, 0)).MsgID(), 111);
    EXPECT_EQ(g.Input(pad, PadBoardRecord(2, k3NT, Seat_North, 0)).MsgID(), 115);
    {
      const MatchLock held(g.m.match);
      g.m.Result(1, 1)->Set_Adjust(held, 0, "60");
      g.m.Result(1, 1)->Set_Adjust(held, 1, "0");
      g.m.Result(1, 2)->Set_Adjust(held, 0, "40");
    }
    CommMsg_base clear = pad.Request(193);
    Json_SetString(clear, "23", "td1");
    Json_SetString(clear, "25", "1");
    ASSERT_EQ(pad.Ask(clear).MsgID(), 111);
    // The players enter it again: the check list shows the adjustment beside the result.
    const CommMsg_base check = g.Input(pad, PadBoardRecord(1, k1NT, Seat_North, 0));
    ASSERT_EQ(check.MsgID(), 115);
    EXPECT_NE(check.toStyledString().find("(60,0)"), std::string::npos) << check.toStyledString();
    CommMsg_base cancel = pad.Request(193);
    Json_SetString(cancel, "23", "td1");
    Json_SetString(cancel, "25", "2");
    Json_SetBool(cancel, "89", true);
    ASSERT_EQ(pad.Ask(cancel).MsgID(), 115);  // every board has a result again: the check list

    std::vector<std::string> logged;
    for (const auto& e : g.Log()) logged.push_back(e.Get_LogBoards() + ": " + e.Text(1));
    std::sort(logged.begin(), logged.end());
    EXPECT_EQ(logged, (std::vector<std::string>{
                          "1: Changed by the director at a pad: N 3NT =, adjusted (60,0) to no result, adjusted (60,0)",
                          "1: Entered again at a pad after the director cleared it: N 1NT =, adjusted (60,0)",
                          "2: Changed by the director at a pad: N 3NT =, adjusted (40,) to Cancel"}));
    bool chinese = false;
    for (const auto& e : g.Log()) chinese = chinese || e.Text(0).find("北 3NT =, 调整(60,0)") != std::string::npos;
    EXPECT_TRUE(chinese);
  }
}

// A board added to a confirmed room, or taken from it, by the table menu's rebuild is logged
// under the room, the board taken away with what it held.
TEST(LateTableNet, TheTableMenusRebuildLogsTheBoardsAddedAndRemoved) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    LateMitchell g(language);
    ASSERT_TRUE(g.started);
    PadSimulator second(g.port, 2, kCode, language);
    g.LineUp(second, 2, 6);
    g.PadRound(second, 4);
    TableMenu_State state;
    ASSERT_TRUE(TableMenu_Read(g.m.match, "A", RSnum_kk(1, 0), 2, state, Lang_English));
    ScriptedPrompt prompt;
    prompt.AnswerText("4~5,13");
    prompt.Answer(true);  // board 6 loses its result
    TableMenu_Hooks hooks = LoggingHooks(prompt, g.m.log);
    (void)TableMenu_Run(TableMenuCmd_RebuildBoards, state, g.m.match, language, hooks);
    std::vector<std::string> logged;
    for (const auto& e : g.Log()) logged.push_back(std::to_string(e.Get_LogTableNum()) + "/" + e.Get_LogBoards() + ": " + e.Text(1));
    std::sort(logged.begin(), logged.end());
    EXPECT_EQ(logged, (std::vector<std::string>{"2/13: Board added", "2/6: Board removed: N 1NT ="}));
    // The pad is called back to play board 13, and its entry is what the room now holds.
    EXPECT_EQ(g.MainScreen(second, 111), TableInfo(language, 2, 1));

    // The table deleted: each board that held something is named with it.
    ASSERT_TRUE(TableMenu_Read(g.m.match, "A", RSnum_kk(1, 0), 2, state, Lang_English));
    ScriptedPrompt deleting;
    deleting.AnswerText(kTableDelete_Code);
    deleting.Answer(true);
    TableMenu_Hooks delete_hooks(deleting);
    delete_hooks.log_change = hooks.log_change;
    EXPECT_TRUE(TableMenu_Run(TableMenuCmd_DeleteTable, state, g.m.match, language, delete_hooks));
    logged.clear();
    {
      // Every entry as added (the round's list keeps one of equal texts made in one second).
      std::lock_guard<OwnerMutex> lock(g.m.mutex);
      for (const auto& e : g.m.log.Entries_inOrder())
        logged.push_back(std::to_string(e.Get_LogTableNum()) + "/" + e.Get_LogBoards() + ": " + e.Text(1));
    }
    std::sort(logged.begin(), logged.end());
    EXPECT_EQ(logged, (std::vector<std::string>{"2/13: Board added", "2/4: Board removed: N 1NT =",
                                                "2/5: Board removed: N 1NT =", "2/6: Board removed: N 1NT ="}));
  }
}

// A board added to a room its pads had confirmed: the pad's first entry of it is logged under
// the board after the addition, in both languages, and the mark that asks for it is kept in the
// match file, so a restart between the addition and the entry loses neither.
TEST(LateTableNet, APadsFirstEntryOfABoardAddedToAFinishedRoomIsLogged) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    LateMitchell g(language);
    ASSERT_TRUE(g.started);
    PadSimulator second(g.port, 2, kCode, language);
    g.LineUp(second, 2, 6);
    g.PadRound(second, 4);
    TableMenu_State state;
    ASSERT_TRUE(TableMenu_Read(g.m.match, "A", RSnum_kk(1, 0), 2, state, Lang_English));
    ScriptedPrompt prompt;
    prompt.AnswerText("4~6,13");
    TableMenu_Hooks hooks = LoggingHooks(prompt, g.m.log);
    ASSERT_TRUE(TableMenu_Run(TableMenuCmd_RebuildBoards, state, g.m.match, language, hooks));
    {
      // What the file keeps of the new board reads back as a board added for the pads.
      const MatchLock held(g.m.match);
      HistoryOne_newkk* added = g.m.session->GetTable(2)->FindHistory_byBoard(13, Room_Open);
      ASSERT_NE(added, nullptr);
      Json::Value record;
      ASSERT_TRUE(added->JsonIO(held, record, true).empty());
      HistoryOne_newkk read(13);
      ASSERT_TRUE(read.JsonIO(MatchLock::ForUnshared(read), record, false).empty());
      EXPECT_TRUE(read.Get_AddedForPads());
      // An old board of the room is no such board.
      EXPECT_FALSE(g.m.session->GetTable(2)->FindHistory_byBoard(4, Room_Open)->Get_ClearedForPads());
    }
    EXPECT_EQ(g.Input(second, PadBoardRecord(13, k1NT, Seat_North, 1)).MsgID(), 115);
    std::vector<std::string> logged;
    bool chinese = false;
    {
      std::lock_guard<OwnerMutex> lock(g.m.mutex);
      for (const auto& e : g.m.log.Entries_inOrder()) {
        logged.push_back(std::to_string(e.Get_LogTableNum()) + "/" + e.Get_LogBoards() + ": " + e.Text(1));
        chinese = chinese || e.Text(0) == "裁判加入牌副后平板首次录入: 北 1NT +1";
      }
    }
    EXPECT_EQ(logged, (std::vector<std::string>{"2/13: Board added",
                                                "2/13: Entered at a pad after the director added the board: N 1NT +1"}));
    EXPECT_TRUE(chinese);
  }
}

namespace {

// Sets the rooms' checks ("V") of the table records numbered `table` to `value`.
void SetRoomChecks(Json::Value& value, int table, const Json::Value& checks) {
  if (value.isObject()) {
    if (value.isMember("_V") && value.isMember("1") && value["1"].isInt() && value["1"].asInt() == table)
      value["V"] = checks;
    for (const std::string& name : value.getMemberNames()) SetRoomChecks(value[name], table, checks);
  } else if (value.isArray()) {
    for (Json::Value& element : value) SetRoomChecks(element, table, checks);
  }
}

}  // namespace

// The late table verified with its board 12 not played is written with its check (1). A value of
// the check that the program does not write (a text, a value beyond the bits, a fraction, a
// switch, a list, a negative value) opens neither as verified nor silently: the director is told
// the table, and its check is the one its results give. The value the program writes reads back.
TEST(LateTableNet, ADamagedVerificationFlagIsToldNamingTheTableAndInventsNothing) {
  const std::string path = TestFolder("late_damaged_checks") + "evening.dbx";
  std::string text;
  {
    LateMitchell g(1);
    ASSERT_TRUE(g.started);
    g.DirectorClicks(4, 0, {CellCode_CallBase + k1NT, CellCode_North, CellCode_ResultBase});
    g.DirectorClicks(4, 1, {CellCode_CallBase + k2S, CellCode_North + Seat_South, CellCode_ResultBase + 1});
    g.Verify(4, 1);
    SaveAsTheProgramDoes(g.m.match, path);
    std::string file;
    MatchFile_SaveSnapshot(g.m.match, file, text);
  }
  Json::Value root;
  ASSERT_TRUE(Json_FromText(text, root));
  Json::Value list(Json::arrayValue);
  list.append(1);
  const struct {
    Json::Value checks;
    bool damaged;
    bool verified;
  } cases[] = {
      {Json::Value(1), false, true},        {Json::Value(1.0), false, true},
      {Json::Value("1"), true, false},      {Json::Value(Json::Int64(1) << 40), true, false},
      {list, true, false},                  {Json::Value(-1), true, false},
      {Json::Value(1.5), true, false},      {Json::Value(true), true, false},
      {Json::Value(64), true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Json_ToText(c.checks));
    Json::Value damaged = root;
    SetRoomChecks(damaged, 4, c.checks);
    ASSERT_EQ(MatchFile_WriteCopies(path, Json_ToText(damaged)), "");
    LateMitchell h(1);
    BidUseTime_list bid_times;
    std::string refusal;
    ASSERT_TRUE(MatchFile_Open(h.m.match, path, bid_times, h.m.log, refusal)) << refusal;
    std::string notice;
    {
      const MatchLock held(h.m.match);
      notice = MatchFile_DamagedChecksNotice(h.m.match);
    }
    if (c.damaged) {
      EXPECT_NE(Text_SelectLanguage(notice, 1).find("damaged check or verification flag"), std::string::npos) << notice;
      EXPECT_NE(Text_SelectLanguage(notice, 1).find("A Round 1 Table 4"), std::string::npos) << notice;
      EXPECT_NE(Text_SelectLanguage(notice, 0).find("4桌"), std::string::npos) << notice;
      // It names the table menu's row that mends it, as that menu shows it in each language.
      EXPECT_NE(Text_SelectLanguage(notice, 1).find("\"Verification completed\""), std::string::npos) << notice;
      EXPECT_NE(Text_SelectLanguage(notice, 0).find("\"核对已完成\""), std::string::npos) << notice;
    } else {
      EXPECT_EQ(notice, "");
    }
    TableMenu_State state;
    ASSERT_TRUE(TableMenu_Read(h.m.match, "A", RSnum_kk(1, 0), 4, state, Lang_English));
    EXPECT_EQ(state.verified, c.verified);
  }
}

// A board in play (a contract entered, or the pads' auction over and a claim waiting) that the
// director clears in the entry window is logged with what it held, not as a first entry of "no
// result": at a four-pad table, and at a table whose pad enters results.
TEST(LateTableNet, AClearedBoardInPlayIsLoggedWithTheContractItHeld) {
  constexpr int k1NTCell = 10100 + k1NT, kNorthCell = 10000;
  for (const int mode : {InputMode_Normal, InputMode_FourPadsBiddingPlay}) {
    for (const int language : {0, 1}) {
      SCOPED_TRACE(mode);
      SCOPED_TRACE(language);
      LateMitchell g(language);
      ASSERT_TRUE(g.started);
      {
        const MatchLock held(*g.m.group);
        g.m.group->Set_InputMode(held, mode);
      }
      g.DirectorClicks(1, 0, {k1NTCell, kNorthCell});  // board 1: N 1NT, no result yet
      {
        std::lock_guard<OwnerMutex> lock(g.m.mutex);
        ASSERT_TRUE(g.m.Result(1, 1)->Has_Entry());
        ASSERT_FALSE(g.m.Result(1, 1)->Is_ValidResult());
      }
      EXPECT_TRUE(g.Log().empty());
      g.window.menu_choice = InputContract_Menu_Clear;
      g.window.logic->RightDown(0, 0);
      {
        std::lock_guard<OwnerMutex> lock(g.m.mutex);
        EXPECT_FALSE(g.m.Result(1, 1)->Has_Entry());
      }
      std::vector<std::string> logged;
      for (const auto& e : g.Log())
        if (e.Get_LogTableNum() == 1 && e.Get_LogBoards() == "1") logged.push_back(e.Text(language));
      EXPECT_EQ(logged, (std::vector<std::string>{language == 0 ? "清除成绩, 由录分器重新录入: 北 1NT, 无结果"
                                                                : "Cleared for the pad to enter again: N 1NT, no result"}));
    }
  }
}
