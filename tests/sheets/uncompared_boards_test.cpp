// A board that only one table played has nothing to be compared with. In match points (and
// the trick methods) it scores for neither side: it stays out of the pair's average and board
// count, and the score table, the board contrast, the scorecard and the kiosk's card show it as
// not compared. A shortened Howell played by contract, with every figure worked by hand.
#include <gtest/gtest.h>

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "model/board_result.h"
#include "movements/deal_modes.h"
#include "movements/movement_templates.h"
#include "movements/movement_text.h"
#include "sheets/round_analysis.h"
#include "sheets/score_tables.h"
#include "sheets/scorecard_builders.h"
#include "sheets/scorecard_records.h"
#include "tests/scoring/played_matches.h"

namespace {

using played_match::Bid;
using played_match::kSeats;
using played_match::MitchellPlayedOnce;
using played_match::Seating;
using played_match::ShortenedHowell;
using played_match::kEast;
using played_match::kH;
using played_match::kNorth;
using played_match::kNT;
using played_match::kS;
using played_match::kSouth;
using played_match::kWest;
using played_match::Play;
using Strings = std::vector<std::string>;
using Rows = std::vector<Strings>;

constexpr int kCn = 0;
constexpr int kEn = 1;

Strings Texts(const GridInfo_kk::Grid_RowInfo_kk& row) {
  Strings texts;
  for (const auto& cell : row.Cells()) texts.push_back(cell.Get_Text());
  return texts;
}

Rows RowTexts(const SheetGridContent& sheet) {
  Rows rows;
  for (const auto& row : sheet.grid.Rows()) rows.push_back(Texts(row));
  return rows;
}

}  // namespace

// The hand table above is the program's own seven-pair Howell, rounds 1 to 4.
TEST(ShortenedHowell, TheHandTableIsTheProgramsMovement) {
  const TemplateTexts howell = Template_Howell(7, 3, DealMode_Normal, false);
  for (int round = 1; round <= 4; ++round) {
    const VSList list = MovementText_RoundToVSList(howell.movement, round, howell.board_groups);
    ASSERT_EQ(list.size(), 4u) << round;
    for (size_t t = 0; t < 4; ++t) {
      const Seating& s = kSeats[(round - 1) * 4 + t];
      EXPECT_EQ(list[t].Get_Home(), s.ns == 0 ? 8 : s.ns) << round << " " << t;
      EXPECT_EQ(list[t].Get_Away(), s.ew) << round << " " << t;
      EXPECT_EQ(list[t].Get_Boards(), s.boards) << round << " " << t;
    }
  }
}

// Every pair's average, board count and rank: the winner is pair 4, not pair 5.
TEST(ShortenedHowell, UncomparedBoardsCountForNeitherSide) {
  const auto m = ShortenedHowell();
  const struct {
    int pair, total, boards, rank;
  } expected[] = {{1, 3125, 6, 5}, {2, 833, 9, 7},  {3, 3125, 6, 5}, {4, 9375, 6, 1},
                  {5, 6563, 12, 3}, {6, 6667, 9, 2}, {7, 5000, 6, 4}};
  for (const auto& e : expected) {
    const SignupOne_kk* pair = m->section->SignupList().FindEntry(e.pair);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->Get_Total(), e.total) << "pair " << e.pair;
    EXPECT_EQ(pair->Get_BoardsCounted(), e.boards) << "pair " << e.pair;
    EXPECT_EQ(pair->Get_Rank(), e.rank) << "pair " << e.pair;
  }
  // Every result of groups 3, 4 and 5 is not compared, and nothing else is.
  for (const auto& [code, session] : m->section->Sessions())
    for (const auto& [number, table] : session->Tables())
      for (const auto& [board, result] : table->Room(0)) {
        const bool once = board >= 7 && board <= 15 && table->Get_SignupA() != 0;
        EXPECT_EQ(result->Side_Uncompared(0) && result->Side_Uncompared(1), once) << "board " << board << " table " << number;
      }
}

// The score table as the Match Scores window shows it, sorted by rank: every row whole, the
// boards played once as "-", in both languages.
TEST(ShortenedHowell, TheScoreTableShowsTheBoardsPlayedOnceAsNotCompared) {
  const auto m = ShortenedHowell();
  MatchScores_State state;
  state.field_name = "Howell";
  state.section_name = "A";
  // Entry (member 1), rank, score, boards 1 to 21, the won/lost quotient. A sit-out pair's
  // boards at the empty table show "#".
  const Rows rows = {
      {"陈静", "1", "93.75", "87.5", "87.5", "87.5", " ", " ", " ", " ", " ", " ", "#", "#", "#", "-", "-", "-",
       " ", " ", " ", "100", "100", "100", "0.36"},
      {"赵磊", "2", "66.67", "12.5", "12.5", "12.5", "87.5", "87.5", "87.5", " ", " ", " ", "-", "-", "-", " ", " ",
       " ", " ", " ", " ", "100", "100", "100", "0.79"},
      {"Eve", "3", "65.63", "87.5", "87.5", "87.5", "87.5", "87.5", "87.5", " ", " ", " ", " ", " ", " ", " ", " ",
       " ", "87.5", "87.5", "87.5", "0", "0", "0", "0.36"},
      {"Gus", "4", "50", " ", " ", " ", "12.5", "12.5", "12.5", "-", "-", "-", " ", " ", " ", "-", "-", "-", "87.5",
       "87.5", "87.5", " ", " ", " ", "2.54"},
      {"王伟", "5", "31.25", "#", "#", "#", " ", " ", " ", "-", "-", "-", " ", " ", " ", " ", " ", " ", "12.5", "12.5",
       "12.5", "50", "50", "50", "1.75"},
      {"Ann", "5", "31.25", " ", " ", " ", "12.5", "12.5", "12.5", "#", "#", "#", "-", "-", "-", " ", " ", " ", " ",
       " ", " ", "50", "50", "50", "0.64"},
      {"张敏", "7", "8.33", "12.5", "12.5", "12.5", "#", "#", "#", " ", " ", " ", " ", " ", " ", " ", " ", " ", "12.5",
       "12.5", "12.5", "0", "0", "0", "1.5"},
  };
  for (int language : {kCn, kEn}) {
    const MatchLock held(m->match);
    const MatchScores_Built built = MatchScores_Build(m->match, state, language);
    ASSERT_TRUE(built.found);
    EXPECT_EQ(Texts(built.content.grid.TemplateRow()).back(), language == kCn ? "TP率" : "TP.Q");
    EXPECT_EQ(RowTexts(built.content), rows) << language;
    // The page says what "-" means: the board counts for neither side.
    EXPECT_NE(built.content.subtitle.find(language == kCn ? "\"-\": 这副牌没有可比较的成绩 (只有一桌打过或已取消), 不计入双方"
                                                         : "\"-\": the board has nothing to compare with (played at "
                                                           "one table only, or cancelled): it counts for neither side"),
              std::string::npos)
        << built.content.subtitle;
  }
}

// The board contrast of a board played once and of one played twice; the not-compared result
// shows "-" on both sides, where it showed nothing (0) before.
TEST(ShortenedHowell, TheBoardContrastShowsNotCompared) {
  const auto m = ShortenedHowell();
  const struct {
    int board;
    Rows rows;
  } cases[] = {
      // Board 8: only round 4's table 4 (7 v 1), E 4S = , North-South -420.
      {8, {{"4", "7.Gus - Hal", "1.王伟 - 李娜", "8", "E 4S", "", "=", "", "420", "-", "-"}}},
      // Board 4: 6 v 7 +120 and 3 v 5 +90 (87.5 and 12.5 of the scaled top).
      {4,
       {{"4", "6.赵磊 - 孙丽", "7.Gus - Hal", "4", "N 1NT", "", "+1", "120", "", "87.5", "12.5"},
        {"3", "3.Ann - Bob", "5.Eve - Fay", "4", "N 1NT", "", "=", "90", "", "12.5", "87.5"}}},
  };
  for (const auto& c : cases) {
    for (int language : {kCn, kEn}) {
      const MatchLock held(m->match);
      // A Howell's contrast takes every session of the section.
      const BoardContrast_Collected data = BoardContrast_Collect(*m->field, *m->section, RSnum_kk(4, 0), language);
      ContractStat stat;
      const SheetGridContent sheet = BoardContrast_BuildContent(data.place, c.board, data.rows, data.match_type, language, &stat);
      // A Chinese page names the declarer 北, 东, 南, 西.
      Rows rows = c.rows;
      for (auto& row : rows)
        if (language == kCn) row[4] = (row[4][0] == 'E' ? "东" : "北") + row[4].substr(1);
      EXPECT_EQ(RowTexts(sheet), rows) << c.board << " " << language;
    }
  }
}

// Pair 7's card over all rounds, as Match Scores opens it from the total: the boards played
// once carry "-" for both sides on the window's lines (the kiosk's card: the next test).
TEST(ShortenedHowell, ThePairsScorecardShowsNotCompared) {
  const auto m = ShortenedHowell();
  const MatchLock held(m->match);
  const PairScorecard_Built<Reader::Page> card =
      ScoreSheetText_pairIndi(For::Page, *m->section, 7, kEn, nullptr, false, 0, false);
  Rows points;
  for (const OneBoard_pair<Reader::Page>& line : card.lines)
    points.push_back({std::to_string(line.Get_Board()), line.Get_NSPoints().Text(), line.Get_EWPoints().Text()});
  // Round 1 boards 16~18 (NS, 87.5), round 2 13~15 (once), round 3 4~6 (EW, 12.5), round 4
  // 7~9 (once).
  const Rows expected = {{"16", "87.5", "12.5"}, {"17", "87.5", "12.5"}, {"18", "87.5", "12.5"},
                         {"13", "-", "-"},       {"14", "-", "-"},       {"15", "-", "-"},
                         {"4", "87.5", "12.5"},  {"5", "87.5", "12.5"},  {"6", "87.5", "12.5"},
                         {"7", "-", "-"},        {"8", "-", "-"},        {"9", "-", "-"}};
  EXPECT_EQ(points, expected);
  EXPECT_EQ(card.score_text, "7.Gus - Hal score 50 (dynamic)");
}

// The kiosk's card of pair 7 when scores are shown: its lines under "_L", each with "11" the
// board, "15" and "16" the two sides' points; the boards played once carry the pair's number,
// 0, never the page's "-".
TEST(ShortenedHowell, TheKiosksCardCarriesNumbers) {
  const auto m = ShortenedHowell();
  const MatchLock held(m->match);
  const PairScorecard_Built<Reader::Peer> card =
      ScoreSheetText_pairIndi(For::Peer, *m->section, 7, kEn, nullptr, false, 0, false);
  Json::Value record;
  WndGridBase_Scorecard_PairIndi_ScorecardToJson(card.lines, record);
  Rows kiosk;
  for (const Json::Value& line : record["_L"])
    kiosk.push_back({std::to_string(line["11"].asInt()), line["15"].asString(), line["16"].asString()});
  const Rows expected = {{"16", "87.5", "12.5"}, {"17", "87.5", "12.5"}, {"18", "87.5", "12.5"},
                         {"13", "0", "0"},       {"14", "0", "0"},       {"15", "0", "0"},
                         {"4", "87.5", "12.5"},  {"5", "87.5", "12.5"},  {"6", "87.5", "12.5"},
                         {"7", "0", "0"},        {"8", "0", "0"},        {"9", "0", "0"}};
  EXPECT_EQ(kiosk, expected);
}

// Board 3 in each method: where 0 is not a board's average it is not compared and leaves North-
// South pair 1's average and board count; in the IMP methods it stays a 0 that counts; an
// adjusted result keeps its adjustment.
// Match points, pair 1: board 1 0 %, board 2 50 %, board 3 not compared: 25 over 2 boards (it
// was 50 / 3 = 16.67 with the 0); with the adjustment (0 + 50 + 60) / 3 = 36.67.
TEST(BoardPlayedOnce, OnlyWhereZeroIsNotTheAverage) {
  const struct {
    int method;
    bool adjusted;
    bool uncompared;
    int boards;             // pair 1's boards counted
    std::string ns_points;  // pair 1 on board 3
    int total;              // pair 1's total, hundredths
  } cases[] = {
      {ScoringMethod_MatchPoints, false, true, 2, "-", 2500},
      // Tricks 10 against 11 and 9 against 9: 0 % and 50 %.
      {ScoringMethod_TrickMatchPoints, false, true, 2, "-", 2500},
      // Trick differences -1 and 0: 1 and 2 points, summed and scaled to the three boards the
      // table was given: 3 / 2 x 3 = 4.5.
      {ScoringMethod_TrickDifference, false, true, 2, "-", 450},
      // 420 against 450: -1 IMP; 0; board 3 against nothing 0, counted.
      {ScoringMethod_CrossIMP, false, false, 3, "0", -100},
      // Datum of 420 and 450 is 435: 420 is 0 IMPs; 0; board 3 is its own datum, 0.
      {ScoringMethod_ButlerIMP, false, false, 3, "0", 0},
      {ScoringMethod_MatchPoints, true, false, 3, "60", 3667},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    const MitchellPlayedOnce played(c.method, c.adjusted ? "60" : "", c.adjusted ? "40" : "");
    const MatchLock held(played.m->match);
    EXPECT_EQ(played.once->Side_Uncompared(0) && played.once->Side_Uncompared(1), c.uncompared);
    const SignupOne_kk* pair = played.m->section->SignupList().FindEntry(1);
    EXPECT_EQ(pair->Get_BoardsCounted(), c.boards);
    EXPECT_EQ(played.once->Points_Text(For::Page, 1, played.first, MatchType_Mitchell).Text(), c.ns_points);
    // What a peer reads is the number, also of a board not compared.
    const std::string peer = c.ns_points == "-" ? "0" : c.ns_points;
    EXPECT_EQ(played.once->Points_Text(For::Peer, 1, played.first, MatchType_Mitchell), peer);
    EXPECT_EQ(played.once->Score_Text(For::Peer, true, true), peer);
    EXPECT_EQ(pair->Get_Total(), c.total);
  }
}

// A pair Swiss scored by match points: a table whose boards no other table played has no
// match score for either side; the round counts for neither pair and its cell shows "-".
//   Round 1: table 1 pair 1 v 2 and table 2 pair 3 v 4 on boards 1~2, table 3 pair 5 v 6 on
//   boards 3~4. Board 1: 4S N = +420 at table 1, +1 +450 at table 2: pairs 3 and 2 100 %,
//   1 and 4 0 %. Board 2: 3NT N = +600 at both: 50 % each. Tables 1 and 2: 25 and 75.
//   Table 3 (2H S = +110, 1NT N = +90) is not compared: pairs 5 and 6 played no match, so they
//   have no total ("-") and no rank, and stand after every ranked pair.
// Sorted by rank, then (equal totals) by the won/lost quotient: pair 3 (1050 won, nothing
// lost), 2 (0), 1 (1020), 4 (0), then the unranked 5 (200), 6 (0).
TEST(TablePlayedAlone, ARoundByRoundTableWithoutComparisonIsNoMatch) {
  auto m = std::make_unique<played_match::Played>("Swiss", MatchType_PairSwiss, ScoringMethod_MatchPoints, 1, "S");
  auto held = std::make_unique<MatchLock>(m->match);  // released before the recompute locks it
  m->Team(*held, 1, "", "Ann", "Bob");
  m->Team(*held, 2, "", "Cid", "Dee");
  m->Team(*held, 3, "", "Eve", "Fay");
  m->Team(*held, 4, "", "Gus", "Hal");
  m->Team(*held, 5, "", "李明", "王芳");
  m->Team(*held, 6, "", "Kim", "Lee");
  SessionOne_kk* round = m->Session(*held, 1, 0);
  TableOne_kk* t1 = m->Table(*held, round, 1, 1, 2, "1~2");
  TableOne_kk* t2 = m->Table(*held, round, 2, 3, 4, "1~2");
  TableOne_kk* t3 = m->Table(*held, round, 3, 5, 6, "3~4");
  Play(*held, t1, 0, 1, Bid(4, kS), kNorth, 0);
  Play(*held, t2, 0, 1, Bid(4, kS), kNorth, 1);
  Play(*held, t1, 0, 2, Bid(3, kNT), kNorth, 0);
  Play(*held, t2, 0, 2, Bid(3, kNT), kNorth, 0);
  Play(*held, t3, 0, 3, Bid(2, kH), kSouth, 0);
  Play(*held, t3, 0, 4, Bid(1, kNT), kNorth, 0);
  held.reset();
  m->Checked({t1, t2, t3});
  std::lock_guard recalc(m->recalc_mutex);
  for (int pair : {5, 6}) {
    const SignupOne_kk* e = m->section->SignupList().FindEntry(pair);
    EXPECT_EQ(e->Get_MatchesPlayed(), 0) << pair;
    EXPECT_EQ(e->Get_MatchesTied(), 0) << pair;
  }
  EXPECT_EQ(t3->ScoresNSEW_Text(For::Page, ScoringMethod_MatchPoints, kEn).Text(), "NS -, EW -");
  // A peer reads the table's numbers: no match score is 0 to both sides.
  EXPECT_EQ(t3->SideScore_Text(For::Peer, true, MatchType_PairSwiss, ScoringMethod_MatchPoints, kEn).second, "0");
  EXPECT_EQ(t3->SideScore_Text(For::Page, true, MatchType_PairSwiss, ScoringMethod_MatchPoints, kEn).second, "-");
  EXPECT_EQ(t3->Score_Text_forSignup(For::Peer, 5, MatchType_PairSwiss), "0");
  EXPECT_EQ(t3->Score_Text_forSignup(For::Page, 5, MatchType_PairSwiss).Text(), "-");
  MatchScores_State state;
  state.field_name = "Swiss";
  state.section_name = "S";
  for (int language : {kCn, kEn}) {
    const MatchScores_Built built = MatchScores_Build(m->match, state, language);
    EXPECT_EQ(RowTexts(built.content), (Rows{{"Eve", "1", "75", "75", "1050"},
                                             {"Cid", "1", "75", "75", "0"},
                                             {"Ann", "3", "25", "25", "1020"},
                                             {"Gus", "3", "25", "25", "0"},
                                             {"李明", "", "-", "-", "200"},
                                             {"Kim", "", "-", "-", "0"}}))
        << language;
  }
}
