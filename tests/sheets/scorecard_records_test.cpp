/*
 * Pins the JSON that team and pair scorecards write, and how the team card fills, reads and clears
 * its header names, board lines and sum list. Team data is built from flat structs through
 * SetHeaderTexts, AddBoard and the sums member, then ToJson turns it into a record that is
 * compared as text or key by key. Pair lines go a shorter way: free functions append to a plain
 * vector and write that vector. The exact texts rest on Json::Value keeping member names in string
 * order, so "11" comes before "2".
 */
#include "sheets/scorecard_records.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/bridge_codes.h"
#include "core/json_record.h"

namespace {

using KioskTeamData = TeamScorecard_data<Reader::Peer>;
using KioskPairLine = OneBoard_pair<Reader::Peer>;

// A text of the kiosk's form, as the tests write it.
PeerText K(const char* text) { return PeerText_Plain(text); }

// Takes exactly ten texts by position: home, away, then North, South, East and West of the open
// room and the same four of the closed room. A shorter list would be read past its end, so unused
// places are passed as "".
TeamScorecard_Header_flat<Reader::Peer> Header(const std::vector<const char*>& texts) {
  return {K(texts[0]), K(texts[1]), K(texts[2]), K(texts[3]), K(texts[4]),
          K(texts[5]), K(texts[6]), K(texts[7]), K(texts[8]), K(texts[9])};
}

// The two rooms differ on purpose: 4S made by North for 420 in the open one, one down by South for
// -50 in the closed one. A mix-up of rooms therefore shows in the JSON, and the difference is 420
// - (-50) = 470.
KioskTeamData OneBoardMatch() {
  KioskTeamData data;
  data.SetHeaderTexts(Header({"A", "B", "", "", "", "", "", "", "", ""}));
  TeamScorecard_Board_flat<Reader::Peer> board;
  board.board = 3;
  board.vul_mark = K("-");
  board.open_declarer = Seat_North;
  board.open_contract = K("4S");
  board.open_lead = K("HA");
  board.open_result = K("=");
  board.open_ns_score = 420;
  board.closed_declarer = Seat_South;
  board.closed_contract = K("4S");
  board.closed_lead = K("HK");
  board.closed_result = K("-1");
  board.closed_ns_score = -50;
  board.difference = 470;
  board.home_points = K("10");
  data.AddBoard(board);
  TeamScorecard_sum_List sums;
  sums.Add("IMP", "10", "0");
  data.sums = sums;
  return data;
}

// The same digit means different things by level: "7" inside a room object is its result, while
// "7" on the board line is the difference. North, the declarer of the open room, leaves no key "1"
// there; South is written as 2.
TEST(TeamScorecardData, WritesTheKioskJsonExactly) {
  const KioskTeamData data = OneBoardMatch();
  Json::Value record(Json::objectValue);
  data.ToJson(record);
  EXPECT_EQ(Json_ToText(record),
            "{\"1\":\"A\",\"2\":\"B\",\"31\":\"IMP,10,0\",\"_L\":[{\"1\":3,\"3\":\"-\",\"5\":{\"3\":\"4S\","
            "\"5\":\"HA\",\"7\":\"=\",\"9\":420},\"6\":{\"1\":2,\"3\":\"4S\",\"5\":\"HK\",\"7\":\"-1\",\"9\":-50},"
            "\"7\":470,\"8\":\"10\"}]}\n");
}

TEST(TeamScorecardData, AuctionsTravelWithTheRooms) {
  KioskTeamData data;
  TeamScorecard_Board_flat<Reader::Peer> board;
  board.board = 1;
  board.open_auction = K("1NPPPP");
  board.closed_auction = K("PPPP");
  data.AddBoard(board);
  Json::Value record;
  data.ToJson(record);
  const Json::Value& line = record["_L"][0];
  EXPECT_EQ(line["5"]["2"].asString(), "1NPPPP");
  EXPECT_EQ(line["6"]["2"].asString(), "PPPP");
}

// Empty texts, lists and sums leave no key behind, not even an empty "_L". The second write goes
// into the same record and adds just the one text set in between.
TEST(TeamScorecardData, EmptyScorecardWritesOnlyItsHeaderTexts) {
  KioskTeamData data;
  Json::Value record(Json::objectValue);
  data.ToJson(record);
  EXPECT_EQ(Json_ToText(record), "{}\n");
  data.Set_AwayTeam(K("B"));
  data.ToJson(record);
  EXPECT_EQ(Json_ToText(record), "{\"2\":\"B\"}\n");
}

TEST(TeamScorecardData, ReadingKeepsTheStrainOfARoom) {
  TeamScorecard_OneBoard<Reader::Peer> line;
  line.open_room.Set_Strain(3);
  Json::Value record(Json::objectValue);
  // The record is empty, so reading finds nothing for either room. The strain set beforehand has
  // to survive that, and the untouched closed room still answers -1, its value for no strain.
  line.JsonIO(record, false);
  EXPECT_EQ(line.open_room.Get_Strain(), 3);
  EXPECT_EQ(line.closed_room.Get_Strain(), -1);
}

TEST(TeamScorecardData, HeaderTextsKeepOnlyThePlayerNames) {
  KioskTeamData data;
  // Player names lose a leading entry number and a bracketed remark, in ASCII or full-width
  // brackets: "3.Wang(capt)" becomes "Wang" and "5." becomes empty. Team names stay whole, as
  // "1.Home(x)" shows, and "x.y.z" stays whole because no number stands before its first dot.
  data.SetHeaderTexts(Header({"1.Home(x)", "Away", "3.Wang(capt)", "Wang", "4.Li", "5.", "7.Zhao（队长）", "", "x.y.z", "9.Sun"}));
  EXPECT_EQ(data.Get_HomeTeam(), "1.Home(x)");
  EXPECT_EQ(data.Get_AwayTeam(), "Away");
  EXPECT_EQ(data.Get_OpenNorth(), "Wang");
  // A name typed at a pad carries no entry number: it is the player whole.
  EXPECT_EQ(data.Get_OpenSouth(), "Wang");
  EXPECT_EQ(data.Get_OpenEast(), "Li");
  EXPECT_EQ(data.Get_OpenWest(), "");
  EXPECT_EQ(data.Get_ClosedNorth(), "Zhao");
  EXPECT_EQ(data.Get_ClosedSouth(), "");
  EXPECT_EQ(data.Get_ClosedEast(), "x.y.z");
  EXPECT_EQ(data.Get_ClosedWest(), "Sun");
}

TEST(TeamScorecardData, ClearKeepsTeamsAndSumsAndARefillNeverDoublesTheSums) {
  KioskTeamData data = OneBoardMatch();
  data.SetHeaderTexts(Header({"A", "B", "1.N", "2.S", "3.E", "4.W", "5.N", "6.S", "7.E", "8.W"}));
  data.Clear();
  EXPECT_TRUE(data.lines.empty());
  EXPECT_EQ(data.Get_HomeTeam(), "A");
  EXPECT_EQ(data.Get_AwayTeam(), "B");
  // Starting at the open North relies on the two team names coming first in the enum; they are the
  // header texts that Clear keeps.
  for (int i = TeamScorecard_OpenNorth; i < TeamScorecard_TextCount; ++i)
    EXPECT_EQ(data.HeaderText(static_cast<TeamScorecard_Text>(i)).Text(), "") << i;
  ASSERT_EQ(data.sums.Rows().size(), 1u);

  // Two fills the way the fillers do them: clear, add the boards, set the sum list whole.
  for (int fill = 0; fill < 2; ++fill) {
    // Clear leaves the sums alone, so appending rows on each fill would pile them up. Assigning a
    // fresh list gives two rows after the second fill, not four.
    data.Clear();
    data.AddBoard({});
    TeamScorecard_sum_List sums;
    sums.Add("IMP", "10", "0");
    sums.Add("VP", "15", "5");
    data.sums = sums;
  }
  EXPECT_EQ(data.lines.size(), 1u);
  EXPECT_EQ(data.sums.Rows().size(), 2u);
}

// A pair line has no room objects: declarer, contract, lead, result and score sit beside the board
// number "11" and the pair names "17" and "18". East is written as 1.
TEST(PairScorecardLines, WriteFlat) {
  std::vector<KioskPairLine> lines;
  WndGridBase_Scorecard_PairIndi_AddBoardLine(
      lines, {K("1 Wang-Li"), K("2 Zhao-Sun"), 5, K("+"), Seat_East, K("E3N"), K("S2"), K("+1"), -630, K("2"), K("8"),
              K("1NP3NPPP")});
  Json::Value record(Json::objectValue);
  WndGridBase_Scorecard_PairIndi_ScorecardToJson(lines, record);
  EXPECT_EQ(Json_ToText(record),
            "{\"_L\":[{\"1\":1,\"11\":5,\"13\":\"+\",\"15\":\"2\",\"16\":\"8\",\"17\":\"1 Wang-Li\",\"18\":\"2 "
            "Zhao-Sun\",\"2\":\"1NP3NPPP\",\"3\":\"E3N\",\"5\":\"S2\",\"7\":\"+1\",\"9\":-630}]}\n");
}

TEST(PairScorecardLines, NorthAndZeroScoreWriteNoKeyAndEmptyListWritesNothing) {
  std::vector<KioskPairLine> lines;
  Json::Value record(Json::objectValue);
  WndGridBase_Scorecard_PairIndi_ScorecardToJson(lines, record);
  EXPECT_EQ(Json_ToText(record), "{}\n");

  // North and a score of 0 are both zero values and drop out of the line. The vulnerability " " is
  // a blank but not an empty text, so its key "13" is still written.
  WndGridBase_Scorecard_PairIndi_AddBoardLine(
      lines, {K("a"), K("b"), 1, K(" "), Seat_North, K("N4H"), K(""), K("-2"), 0, K(""), K(""), K("")});
  WndGridBase_Scorecard_PairIndi_ScorecardToJson(lines, record);
  const Json::Value line = record["_L"][0];
  EXPECT_FALSE(line.isMember("1"));
  EXPECT_FALSE(line.isMember("9"));
  EXPECT_EQ(line["13"].asString(), " ");
}

}  // namespace
