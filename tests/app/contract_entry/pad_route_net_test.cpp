// Pads of a Howell after a round the director entered in the entry window: they go on to the
// round in play, while a room whose pad results the players have not confirmed keeps its
// pads, and the round start tells the director which tables still hold theirs. The names a
// pad's line-up stored are the players the scorecard shows. Pads on 127.0.0.1 through the
// real device handler, the entry window's own clicks, both languages.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/contract_entry/input_contract.h"
#include "app/round_table/round_start_ops.h"
#include "core/match_types.h"
#include "core/time_value.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "pad_server.h"
#include "platform/prompt.h"
#include "sheets/scorecard_builders.h"
#include "sheets/scorecard_grid.h"

namespace {

// Contract code of 1NT.
inline constexpr int k1NT = 36;

// A Howell of two tables on boards 1~2 in round 1 (table 1 pair 3 v 7, table 2 pair 5 v 9)
// and round 2 from the section's movement: table 1 pair 3 v 9, table 2 pair 5 v 7, boards 3~4.
struct HowellPads : GuardedMatch {
  explicit HowellPads(int language) : GuardedMatch(language, MatchType_CompleteHowell, 2, "1~2") {
    const MatchLock held(*m.group);
    const char* names[4][2] = {{"王伟", "李娜"}, {"张敏", "刘洋"}, {"Ann", "Bob"}, {"Eve", "Fay"}};
    const int numbers[4] = {3, 5, 7, 9};
    for (int i = 0; i < 4; ++i) m.group->SignupList(held).AddEntry(held, numbers[i])->Set_Members(held, {names[i][0], names[i][1]});
    m.group->Set_BoardGroupText(held, "1~2;3~4");
    m.group->Set_MovementText(held, "3:7>1;5:9>1\n3:9>2;5:7>2");
  }
  // 1NT by North made on every board of the table's round-1 room, clicked in the entry window.
  void DirectorEnters(int table) {
    window.Open(table);
    for (int row = 0; row < 2; ++row) {
      window.logic->OnCell(row);
      window.logic->OnCell(CellCode_CallBase + k1NT);
      window.logic->OnCell(CellCode_North);
      window.logic->OnCell(CellCode_ResultBase);
    }
  }
  // The line-up as the players type it at the pad: North, East, South, West.
  void LineUp(PadSimulator& pad, const std::vector<std::string>& names) {
    CommMsg_base msg = pad.Request(123);
    for (int i = 0; i < 4; ++i) Json_SetString(msg, std::to_string(110 + i), names[i]);
    EXPECT_EQ(pad.Ask(msg).MsgID(), kMsgID_Notice);
  }
  // The main screen's table text "87": where the pad was sent. A room still entering gets its
  // board list (111), one whose boards are all complete its check list (115).
  std::string MainScreen(PadSimulator& pad, int expected_reply) {
    const CommMsg_base reply = pad.Ask(pad.Request(111));
    EXPECT_EQ(reply.MsgID(), expected_reply);
    return Json_GetString(reply, "87");
  }
};

std::string TableInfo(int language, int table, int round) {
  return language == 0 ? "A" + std::to_string(table) + "桌  第" + std::to_string(round) + "轮"
                       : "Section A, Table " + std::to_string(table) + ", Round " + std::to_string(round);
}

}  // namespace

TEST(PadRouteNet, PadsLeaveARoundTheDirectorEnteredAndTheRoundStartNamesTheTablesStillHeld) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    HowellPads g(language);
    ASSERT_TRUE(g.started);
    PadSimulator first(g.port, 1, kCode, language);
    PadSimulator second(g.port, 2, kCode, language);
    ASSERT_TRUE(first.Connected());
    ASSERT_TRUE(second.Connected());

    // Round 1: the director enters table 1 in full; table 2's pad enters both of its boards
    // and the players have not confirmed them yet.
    g.DirectorEnters(1);
    g.LineUp(second, {"张敏", "Eve", "刘洋", "Fay"});
    EXPECT_EQ(g.Input(second, PadBoardRecord(1, k1NT, 0, 0)).MsgID(), 111);
    // The last board brings the check list, which the players do not confirm.
    EXPECT_EQ(g.Input(second, PadBoardRecord(2, k1NT, 0, 1)).MsgID(), 115);

    // Round 2 starts with the pads on: the director is told, once the mutex is free, that
    // table 2 keeps its pad in round 1.
    {
      ScriptedPrompt prompt;
      EXPECT_EQ(WndField_StartNextRound_AllSections(g.m.match, 1, language, Time_Now(),
                                                    Prompt_Hooks(prompt), true),
                "");
      ASSERT_EQ(prompt.asked().size(), 1u);
      EXPECT_EQ(prompt.asked()[0].kind, ScriptedPrompt::Asked::Message);
      EXPECT_EQ(prompt.asked()[0].text,
                language == 0
                    ? "以下牌桌的录分器仍停留在原来的轮次: A: 第1轮 2桌 (成绩未确认). 在牌桌菜单中选择\"核对已完成\""
                      "(未录入的牌记为未打), 或在录分器上录入并确认其全部成绩后, 录分器才进入新一轮."
                    : "The pads of these tables stay in an earlier round: A: Round 1 Table 2 (results not "
                      "confirmed). Choose \"Verification completed\" in the table's menu (boards not entered "
                      "count as not played), or enter and confirm all its results on the pad, to send the pad on "
                      "to the new round.");
    }

    // Table 1's pad goes on to round 2 (its line-up is pair 3 against pair 9) and gets its
    // boards; table 2's stays in round 1.
    g.LineUp(first, {"王伟", "Eve", "李娜", "Fay"});
    EXPECT_EQ(g.MainScreen(first, 111), TableInfo(language, 1, 2));
    CommMsg_base details = first.Request(131);
    Json_SetInt(details, "25", 3);
    EXPECT_EQ(first.Ask(details).MsgID(), 131);
    EXPECT_EQ(g.MainScreen(second, 115), TableInfo(language, 2, 1));

    // Without the pads on the same start says nothing.
    HowellPads off(language);
    off.DirectorEnters(1);
    ScriptedPrompt quiet;
    EXPECT_EQ(WndField_StartNextRound_AllSections(off.m.match, 1, language, Time_Now(),
                                                  Prompt_Hooks(quiet), false), "");
    EXPECT_TRUE(quiet.asked().empty());
  }
}

// The line-up a pad sends holds the names as the players typed them, without an entry number;
// the scorecard's players columns show them, on the card's lines and in the window's rows.
TEST(PadRouteNet, TheScorecardShowsThePlayersOfThePadsLineUp) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    HowellPads g(language);
    ASSERT_TRUE(g.started);
    PadSimulator pad(g.port, 1, kCode, language);
    ASSERT_TRUE(pad.Connected());
    CommMsg_base names = pad.Request(123);
    Json_SetString(names, "110", "王伟");  // North
    Json_SetString(names, "111", "Ann");   // East
    Json_SetString(names, "112", "周杰");  // South: a substitute for 李娜
    Json_SetString(names, "113", "Bob");   // West
    const CommMsg_base stored = pad.Ask(names);
    EXPECT_EQ(stored.MsgID(), kMsgID_Notice);
    g.DirectorEnters(1);

    std::lock_guard<OwnerMutex> lock(g.m.mutex);
    const TableOne_kk* table = g.m.session->GetTable(1);
    const PairScorecard_Built<Reader::Page> card =
        ScoreSheetText_pairIndi(For::Page, *g.m.group, 3, language, table, false, 0, false);
    ASSERT_EQ(card.lines.size(), 2u);
    for (const OneBoard_pair<Reader::Page>& line : card.lines) {
      EXPECT_EQ(line.Get_NSPlayers(), "周杰 - 王伟");
      EXPECT_EQ(line.Get_EWPlayers(), "Ann - Bob");
    }
    // The same names on the window's lines (and so on its printout).
    const GridInfo_kk grid = WndGridBase_Scorecard_PairIndi_BuildRows(card.lines, language);
    std::string texts;
    for (const auto& row : grid.Rows())
      for (const auto& cell : row.Cells()) texts += cell.Get_Text() + "|";
    EXPECT_NE(texts.find("|周杰 - 王伟|Ann - Bob|"), std::string::npos) << texts;
  }
}
