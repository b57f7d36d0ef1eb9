// Evenings off plan, played by contract, every figure worked by hand beside it:
// - a method that sums board scores (match points to section points, trick-difference points
//   and the IMP methods) scales an entry's sum to the boards its movement gave it, and every
//   page marks such a total;
// - an adjustment scores for the side it was given to; the other side, with nothing to compare,
//   counts for neither side;
// - an entry none of whose boards counted has no total and no rank and stands after the ranked;
// - a cancelled board without an adjustment counts for neither side (not as 0 % for both).
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "model/board_result.h"
#include "sheets/round_analysis.h"
#include "sheets/score_tables.h"
#include "sheets/scorecard_builders.h"
#include "tests/scoring/played_matches.h"
#include "tests/ui_kit/model/grid_view_fixture.h"
#include "ui_kit/model/canvas_recording.h"

namespace {

using played_match::Bid;
using played_match::kEast;
using played_match::kH;
using played_match::kNorth;
using played_match::kNT;
using played_match::kS;
using played_match::kSouth;
using played_match::kWest;
using played_match::MitchellPlayedOnce;
using played_match::Play;
using played_match::Played;
using played_match::ShortenedHowell;
using Strings = std::vector<std::string>;
using Rows = std::vector<Strings>;

constexpr int kCn = 0;
constexpr int kEn = 1;

struct Expected {
  int entry;
  int total;  // hundredths
  int counted;
  bool scaled;
  int rank;
};

void ExpectTotals(const Played& m, const std::vector<Expected>& expected) {
  const MatchLock held(m.match);
  for (const Expected& e : expected) {
    const SignupOne_kk* entry = m.section->SignupList().FindEntry(e.entry);
    ASSERT_NE(entry, nullptr) << e.entry;
    EXPECT_EQ(entry->Get_Total(), e.total) << "entry " << e.entry;
    EXPECT_EQ(entry->Get_BoardsCounted(), e.counted) << "entry " << e.entry;
    EXPECT_EQ(entry->Get_TotalScaled(), e.scaled) << "entry " << e.entry;
    EXPECT_EQ(entry->Get_Rank(), e.rank) << "entry " << e.entry;
    EXPECT_EQ(entry->Get_Unranked(), e.rank == 0) << "entry " << e.entry;
  }
}

MatchScores_Built ScoreTable(const Played& m, int language) {
  MatchScores_State state;
  state.field_name = m.field->Get_FieldName();
  state.section_name = m.section->Get_GroupName();
  const MatchLock held(m.match);
  return MatchScores_Build(m.match, state, language);
}

Strings Texts(const GridInfo_kk::Grid_RowInfo_kk& row) {
  Strings texts;
  for (const auto& cell : row.Cells()) texts.push_back(cell.Get_Text());
  return texts;
}

// Each row of the score table as entry cell, rank, total and the total's mark, in row order.
Rows RankColumns(const MatchScores_Built& built) {
  Rows rows;
  for (const auto& row : built.content.grid.Rows()) {
    const auto& cells = row.Cells();
    rows.push_back({cells[0].Get_Text(), cells[1].Get_Text(), cells[2].Get_Text(), cells[2].Get_SecondText()});
  }
  return rows;
}

std::string Scorecard_ScoreText(const Played& m, int entry, int language) {
  const MatchLock held(m.match);
  return ScoreSheetText_pairIndi(For::Page, *m.section, entry, language, nullptr, false, 0, false).score_text.Text();
}

// The board contrast rows of one board, as the round menu's opener builds them.
Rows Traveller(const Played& m, int board, int language) {
  const MatchLock held(m.match);
  const RSnum_kk last = m.section->LastRSnum();
  const BoardContrast_Collected data = BoardContrast_Collect(*m.field, *m.section, last, language);
  ContractStat stat;
  const SheetGridContent sheet = BoardContrast_BuildContent(data.place, board, data.rows, data.match_type, language, &stat);
  Rows rows;
  for (const auto& row : sheet.grid.Rows()) rows.push_back(Texts(row));
  return rows;
}

}  // namespace

// The shortened Howell of played_matches.h by trick-difference points (9). Board scores, the
// average of the trick-difference points against each other table of the board (tricks:
// 1NT N +2 = 9, +1 = 8, = = 7):
//   group 1: 5 v 6 8 tricks, 2 v 4 7: NS5 3, EW6 1; NS2 1, EW4 3
//   group 2: 6 v 7 8, 3 v 5 7:        NS6 3, EW7 1; NS3 1, EW5 3
//   group 6: 7 v 2 8, 1 v 5 7:        NS7 3, EW2 1; NS1 1, EW5 3
//   group 7: 4 v 5 9, 1 v 3 8, 2 v 6 7: NS4 (3 + 3.5) / 2 = 3.25, EW5 0.75; NS1 (1 + 3) / 2 = 2,
//            EW3 2; NS2 (0.5 + 1) / 2 = 0.75, EW6 3.25
//   groups 3, 4 and 5 played once: not compared.
// Sums over the compared boards (three a group) and the boards the movement gave each pair at
// its real tables (the sit-out scores nothing, the field's bye rule):
//   pair 5: 9 + 9 + 9 + 2.25 = 29.25 over 12 of 12              = 29.25, rank 1
//   pair 6: 3 + 9 + 9.75 = 21.75 over 9 of 12 -> 21.75 / 9 x 12 = 29.00, rank 2 (was 21.75)
//   pair 4: 9.75 + 9 = 18.75 over 6 of 9 -> 18.75 / 6 x 9       = 28.13, rank 3 (28.125)
//   pair 7: 9 + 3 = 12 over 6 of 12 -> 12 / 6 x 12              = 24.00, rank 4 (was 12)
//   pair 1: 6 + 3 = 9 over 6 of 9                               = 13.50, rank 5
//   pair 3: 6 + 3 = 9 over 6 of 9                               = 13.50, rank 5
//   pair 2: 3 + 3 + 2.25 = 8.25 over 9 of 9                     =  8.25, rank 7
// The winner by hand: pair 5, 29.25 against pair 6's 29.00 (2.44 and 2.42 a board).
TEST(ShortenedHowellSummed, TrickDifferencePointsAreScaledToTheBoardsGiven) {
  const auto m = ShortenedHowell(ScoringMethod_TrickDifference);
  ExpectTotals(*m, {{5, 2925, 12, false, 1},
                    {6, 2900, 9, true, 2},
                    {4, 2813, 6, true, 3},
                    {7, 2400, 6, true, 4},
                    {1, 1350, 6, true, 5},
                    {3, 1350, 6, true, 5},
                    {2, 825, 9, false, 7}});
  // Trick methods have no won/lost quotient, and so no column for one; the total's mark says
  // that it was scaled.
  for (int language : {kCn, kEn}) {
    const MatchScores_Built built = ScoreTable(*m, language);
    EXPECT_EQ(Texts(built.content.grid.TemplateRow()).back(), "21") << language;
    const std::string scaled = language == kCn ? "折算" : "scaled";
    EXPECT_EQ(RankColumns(built), (Rows{{"Eve", "1", "29.25", ""},
                                        {"赵磊", "2", "29", scaled},
                                        {"陈静", "3", "28.13", scaled},
                                        {"Gus", "4", "24", scaled},
                                        {"王伟", "5", "13.5", scaled},
                                        {"Ann", "5", "13.5", scaled},
                                        {"张敏", "7", "8.25", ""}}))
        << language;
    // The page that shows the mark says what it means, and what "-" means.
    EXPECT_EQ(built.content.subtitle, language == kCn ? "折算: 有的牌无法比较, 总分按应打的全部牌数折算  \"-\": 这副牌没有可比较的"
                                                        "成绩 (只有一桌打过或已取消), 不计入双方"
                                                      : "scaled: some boards could not be compared, so the total is "
                                                        "scaled up to all the boards played  \"-\": the board has "
                                                        "nothing to compare with (played at one table only, or "
                                                        "cancelled): it counts for neither side");
  }
  EXPECT_EQ(Scorecard_ScoreText(*m, 6, kEn), "6.赵磊 - 孙丽 score 29 (scaled: some boards could not be compared, so the total is scaled up to all the boards played) (dynamic)");
  EXPECT_EQ(Scorecard_ScoreText(*m, 6, kCn), "6.赵磊 - 孙丽 得分 29 (折算: 有的牌无法比较, 总分按应打的全部牌数折算)(动态)");
}

// The same Howell by match points to section points (3), which sum the board percents of
// played_matches.h (87.5 / 12.5 on the boards played twice, 100 / 50 / 0 on group 7):
//   pair 4: 300 + 262.5 = 562.5 over 6 of 9 -> 562.5 / 6 x 9 = 843.75, rank 1 (was 562.5, 3rd)
//   pair 6: 37.5 + 262.5 + 300 = 600 over 9 of 12 -> 800,       rank 2
//   pair 5: 0 + 262.5 x 3 = 787.5 over 12 of 12,                rank 3 (was the winner)
//   pair 7: 262.5 + 37.5 = 300 over 6 of 12 -> 600,             rank 4
//   pairs 1 and 3: 150 + 37.5 = 187.5 over 6 of 9 -> 281.25,    rank 5
//   pair 2: 37.5 x 2 + 0 = 75 over 9 of 9,                      rank 7
// The winner by hand: pair 4 (93.75 a board) ahead of pair 6 (66.67) and pair 5 (65.63), as
// the match-point averages rank them; unscaled, pair 5 won with 787.5.
TEST(ShortenedHowellSummed, SectionPointsAreScaledAndTheBestAverageWins) {
  const auto m = ShortenedHowell(ScoringMethod_MatchPointsSection);
  ExpectTotals(*m, {{4, 84375, 6, true, 1},
                    {6, 80000, 9, true, 2},
                    {5, 78750, 12, false, 3},
                    {7, 60000, 6, true, 4},
                    {1, 28125, 6, true, 5},
                    {3, 28125, 6, true, 5},
                    {2, 7500, 9, false, 7}});
  for (int language : {kCn, kEn}) {
    const MatchScores_Built built = ScoreTable(*m, language);
    EXPECT_EQ(Texts(built.content.grid.TemplateRow()).back(), language == kCn ? "TP率" : "TP.Q");
    const Rows rows = RankColumns(built);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], (Strings{"陈静", "1", "843.75", language == kCn ? "折算" : "scaled"}));
    EXPECT_EQ(rows[2], (Strings{"Eve", "3", "787.5", ""}));
  }
}

// A complete evening, where every board was compared, keeps the totals it had to the
// hundredth in every method: two tables of a Mitchell, both boards played at both.
//   board 1: 4S N = +420 at table 1 (1 v -1), 4S N +1 +450 at table 2 (2 v -2);
//   board 2: 3NT N = +600 at both.
// Method 3 sums the percents: pair 1 0 + 50 = 50, pair 2 150, -1 150, -2 50. Method 9: tricks
// 10 against 11 (1 and 3 points) and 9 against 9 (2 each): pair 1 3, 2 5, -1 5, -2 3. In every
// method each total is the plain sum (or, in 2 and 8, the average) of its board scores.
TEST(CompleteEvening, KeepsItsTotalsInEveryMethod) {
  const int methods[] = {ScoringMethod_MatchPoints, ScoringMethod_MatchPointsSection, ScoringMethod_TrickMatchPoints,
                         ScoringMethod_TrickDifference, ScoringMethod_ButlerIMP,  ScoringMethod_CrossIMP,
                         ScoringMethod_IMPSection,       ScoringMethod_PairVP};
  for (int method : methods) {
    SCOPED_TRACE(method);
    auto m = std::make_unique<Played>("Pairs", MatchType_Mitchell, method, 1, "M");
    std::vector<TableOne_kk*> tables;
    {
      const MatchLock held(m->match);
      m->Team(held, 1, "", "Ann", "Bob");
      m->Team(held, 2, "", "Cid", "Dee");
      m->Team(held, -1, "", "Eve", "Fay");
      m->Team(held, -2, "", "Gus", "Hal");
      SessionOne_kk* round = m->Session(held, 1, 0);
      tables = {m->Table(held, round, 1, 1, -1, "1~2"), m->Table(held, round, 2, 2, -2, "1~2")};
      Play(held, tables[0], 0, 1, Bid(4, kS), kNorth, 0);
      Play(held, tables[1], 0, 1, Bid(4, kS), kNorth, 1);
      Play(held, tables[0], 0, 2, Bid(3, kNT), kNorth, 0);
      Play(held, tables[1], 0, 2, Bid(3, kNT), kNorth, 0);
    }
    m->Checked({tables[0], tables[1]});
    const MatchLock held(m->match);
    const bool average = method == ScoringMethod_MatchPoints || method == ScoringMethod_TrickMatchPoints;
    for (const TableOne_kk* table : tables) {
      long long sums[2] = {0, 0};
      for (const auto& [board, result] : table->Room(0)) {
        sums[0] += result->Get_Points0();
        sums[1] += result->Get_Points1();
      }
      const int entries[2] = {table->Get_SignupA(), table->Get_SignupB()};
      for (int side = 0; side < 2; ++side) {
        const SignupOne_kk* entry = m->section->SignupList().FindEntry(entries[side]);
        EXPECT_EQ(entry->Get_Total(), average ? sums[side] / 2 : sums[side]) << entries[side];
        EXPECT_FALSE(entry->Get_TotalScaled()) << entries[side];
        EXPECT_EQ(entry->TotalMark_Text(kEn), "") << entries[side];
      }
    }
    const auto total = [&](int entry) { return m->section->SignupList().FindEntry(entry)->Get_Total(); };
    const std::vector<int> totals = {total(1), total(2), total(-1), total(-2)};
    if (method == ScoringMethod_MatchPointsSection) {
      EXPECT_EQ(totals, (std::vector<int>{5000, 15000, 15000, 5000}));
    }
    if (method == ScoringMethod_TrickDifference) {
      EXPECT_EQ(totals, (std::vector<int>{300, 500, 500, 300}));
    }
  }
}

// The Mitchell with board 3 played at table 1 only, by match points to section points (3):
//   pair 1 (table 1, boards 1~3): 0 % + 50 % = 50 over 2 of 3 -> 50 / 2 x 3 = 75, scaled
//   pair -1: 100 + 50 = 150 over 2 of 3 -> 225, scaled
//   pair 2 (table 2, boards 1~2): 100 + 50 = 150 over 2 of 2; pair -2: 0 + 50 = 50
// Each line ranks apart: pair 2 first (150 against 75), -1 first (225 against 50).
// The board contrast, the score table and the scorecard show board 3 as not compared.
TEST(MitchellPlayedOnceSummed, SectionPointsAreScaledOnEveryPage) {
  const MitchellPlayedOnce played(ScoringMethod_MatchPointsSection);
  const Played& m = *played.m;
  ExpectTotals(m, {{1, 7500, 2, true, 2}, {-1, 22500, 2, true, 1}, {2, 15000, 2, false, 1}, {-2, 5000, 2, false, 2}});
  for (int language : {kCn, kEn}) {
    const std::string scaled = language == kCn ? "折算" : "scaled";
    std::map<std::string, Strings> by_entry;
    for (const Strings& row : RankColumns(ScoreTable(m, language))) by_entry[row[0]] = row;
    EXPECT_EQ(by_entry["Ann"], (Strings{"Ann", "2", "75", scaled})) << language;
    EXPECT_EQ(by_entry["Eve"], (Strings{"Eve", "1", "225", scaled})) << language;
    EXPECT_EQ(by_entry["Cid"], (Strings{"Cid", "1", "150", ""})) << language;
    EXPECT_EQ(Traveller(m, 3, language),
              (Rows{{"1", language == kCn ? "南北1.Ann - Bob" : "NS1.Ann - Bob",
                     language == kCn ? "东西1.Eve - Fay" : "EW1.Eve - Fay", "3", language == kCn ? "南 2H" : "S 2H", "", "=",
                     "110", "",
                     "-", "-"}}))
        << language;
  }
  // The card names each pair as the traveller above does.
  EXPECT_EQ(Scorecard_ScoreText(m, 1, kEn), "NS1.Ann - Bob score 75 (0) (scaled: some boards could not be compared, so the total is scaled up to all the boards played) (dynamic)");
  EXPECT_EQ(Scorecard_ScoreText(m, -1, kCn), "东西1.Eve - Fay 得分 225 (0) (折算: 有的牌无法比较, 总分按应打的全部牌数折算)(动态)");
}

// The total, the one figure the room reads, was drawn in the smallest font of its row where a
// total of the table carried its mark: as large as the figures beside it, the mark under it.
TEST(MitchellPlayedOnceSummed, TheMarkedTotalKeepsTheSizeOfTheFiguresBesideIt) {
  const MitchellPlayedOnce played(ScoringMethod_MatchPointsSection);
  for (int language : {kCn, kEn}) {
    const MatchScores_Built built = ScoreTable(*played.m, language);
    TestGridView view;
    view.SetGridModel(built.content.title, built.content.grid.TemplateRow(), built.content.grid.Rows(), "");
    RecordingCanvas dc;
    view.DrawPage(dc, {0, 0, 29700, 21000}, {}, 1, Output_Printer);
    const std::string scaled = language == kCn ? "折算" : "scaled";
    int totals = 0, marks = 0;
    for (const auto& row : view.Rows()) {
      const Gdi_Rect area = view.TableArea(1, Output_Printer);
      const Gdi_Rect total_cell = row.Cells()[2].Rect().Offset(area.left, area.top);
      int total = 0, largest_beside = 0;
      for (const CanvasOp& op : dc.OpsOf(CanvasOp::Text)) {
        if (op.rect.top < total_cell.top || op.rect.bottom > total_cell.bottom || op.text.empty()) continue;
        const bool in_total = op.rect.left >= total_cell.left && op.rect.right <= total_cell.right;
        if (in_total && op.text == row.Cells()[2].Get_Text()) total = op.state.font.height;
        if (in_total && op.text == scaled) ++marks;
        const bool figure = op.text.find_first_not_of("0123456789.-") == std::string::npos;
        if (!in_total && figure) largest_beside = std::max(largest_beside, op.state.font.height);
      }
      ASSERT_GT(total, 0) << row.Cells()[2].Get_Text();
      EXPECT_GE(total, largest_beside) << language << " " << row.Cells()[2].Get_Text();
      ++totals;
    }
    EXPECT_EQ(totals, 4) << language;
    EXPECT_EQ(marks, 2) << language;
  }
}

// Board 3 of the Mitchell, played at table 1 only, with an adjustment for one side; match
// points. The side given the adjustment scores it; the other had nothing to compare and counts
// for neither side, on every page alike: "-" in the score table, the board contrast and the
// scorecard, and outside its average and board count.
//   North-South 60 given: pair 1 (0 + 50 + 60) / 3 = 36.67; pair -1 (100 + 50) / 2 = 75 over
//   two boards (a counted 0 made it 150 / 3 = 50).
//   East-West 40 given: pair 1 (0 + 50) / 2 = 25 over two; pair -1 (100 + 50 + 40) / 3 = 63.33.
TEST(OneSidedAdjustment, CountsOnlyForTheSideItWasGivenTo) {
  const struct {
    std::string ns, ew;
    int ns_total, ns_boards, ew_total, ew_boards;
    std::string ns_cell, ew_cell;
  } cases[] = {
      {"60", "", 3667, 3, 7500, 2, "60", "-"},
      {"", "40", 2500, 2, 6333, 3, "-", "40"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ns + "/" + c.ew);
    const MitchellPlayedOnce played(ScoringMethod_MatchPoints, c.ns, c.ew);
    const Played& m = *played.m;
    ExpectTotals(m, {{1, c.ns_total, c.ns_boards, false, 2}, {-1, c.ew_total, c.ew_boards, false, 1}});
    for (int language : {kCn, kEn}) {
      // The score table's board 3 column (after entry, rank and total, boards 1 to 3).
      std::map<std::string, std::string> board3;
      const MatchScores_Built built = ScoreTable(m, language);
      for (const auto& row : built.content.grid.Rows()) board3[Texts(row)[0]] = Texts(row)[5];
      EXPECT_EQ(board3["Ann"], c.ns_cell) << language;
      EXPECT_EQ(board3["Eve"], c.ew_cell) << language;
      const std::string adjust = "(" + c.ns + "," + c.ew + ")";
      EXPECT_EQ(Traveller(m, 3, language),
                (Rows{{"1", language == kCn ? "南北1.Ann - Bob" : "NS1.Ann - Bob",
                       language == kCn ? "东西1.Eve - Fay" : "EW1.Eve - Fay", "3",
                       (language == kCn ? "南 2H" : "S 2H") + adjust, "",
                       "=", "110", "", c.ns_cell, c.ew_cell}}))
          << language;
    }
    const MatchLock held(m.match);
    const PairScorecard_Built<Reader::Page> card =
        ScoreSheetText_pairIndi(For::Page, *m.section, -1, kEn, nullptr, false, 0, false);
    ASSERT_EQ(card.lines.size(), 3u);
    EXPECT_EQ(card.lines[2].Get_NSPoints(), c.ns_cell);
    EXPECT_EQ(card.lines[2].Get_EWPoints(), c.ew_cell);
    EXPECT_EQ(played.first->ScoresNSEW_Text(For::Peer, ScoringMethod_MatchPoints, kEn).Text().find("-"), std::string::npos);
  }
}

// Sixteen players of an individual (71, match points) stopped after two rounds of four tables,
// each table seating North, East, South, West in that order:
//   round 1: T1 2-5 v 3-6 boards 1~2, T2 8-11 v 9-12 boards 1~2, T3 13-15 v 14-16 boards 3~4,
//            T4 1-7 v 4-10 boards 5~6
//   round 2: T1 13-14 v 3-10 boards 3~4, T2 5-6 v 15-16 boards 7~8, T3 8-9 v 11-12 boards 7~8,
//            T4 1-7 v 2-4 boards 9~10
// Boards 5~6 and 9~10 are played once: players 1, 4 and 7 compared nothing.
//   board 1: T1 4S N = +420, T2 4S N -1 -50: 2, 5, 9, 12 100 %; 3, 6, 8, 11 0 %
//   board 2: 3NT N = +600 at T1 and T2: 50 % each
//   board 3: R1 T3 2H S = +110, R2 T1 2H S +1 +140: 13, 14 100 %, 3, 10 0 %; 13, 15 0 %, 14, 16 100 %
//   board 4: R1 T3 1NT N = +90, R2 T1 1NT N -1 -100: 13, 15 100 %, 14, 16 0 %; 13, 14 0 %, 3, 10 100 %
//   board 7: R2 T2 1NT N = +90, R2 T3 1NT N +1 +120: 8, 9 100 %, 11, 12 0 %; 5, 6 0 %, 15, 16 100 %
//   board 8: 2S S = +110 at both: 50 % each
// Averages over the compared boards: 2 and 9 75 (rank 1); 15 and 16 (100 + 0 + 100 + 50) / 4 =
// 62.5 (3); 5, 8, 10, 12, 13, 14 50 (5); 3 (0 + 50 + 0 + 100) / 4 = 37.5 (11); 6 and 11 25 (12);
// 1, 4 and 7 no total and no rank, after every ranked player.
TEST(IndividualStoppedEarly, PlayersWhoComparedNothingAreUnranked) {
  auto m = std::make_unique<Played>("Solo", MatchType_IndividualSheet, ScoringMethod_MatchPoints, 1, "I");
  std::vector<TableOne_kk*> tables;
  {
    const MatchLock held(m->match);
    const char* names[16] = {"李明", "Bob", "Cid", "王芳", "Eve", "Fay", "张伟", "Hal",
                             "Ivy", "Jon", "Kim", "Lee", "Max", "Ned", "Oli", "Pam"};
    for (int n = 1; n <= 16; ++n) m->section->SignupList(held).AddEntry(held, n)->Set_Members(held, {names[n - 1]});
    const struct {
      int round, table, n, e, s, w;
      const char* boards;
    } seats[] = {{1, 1, 2, 3, 5, 6, "1~2"},    {1, 2, 8, 9, 11, 12, "1~2"}, {1, 3, 13, 14, 15, 16, "3~4"},
                 {1, 4, 1, 4, 7, 10, "5~6"},   {2, 1, 13, 3, 14, 10, "3~4"}, {2, 2, 5, 15, 6, 16, "7~8"},
                 {2, 3, 8, 11, 9, 12, "7~8"},  {2, 4, 1, 2, 7, 4, "9~10"}};
    for (const auto& s : seats)
      tables.push_back(m->Session(held, s.round)->AddTable(held, s.table, s.n, s.e, s.s, s.w, s.boards,
                                                           MatchType_IndividualSheet));
    Play(held, tables[0], 0, 1, Bid(4, kS), kNorth, 0);
    Play(held, tables[1], 0, 1, Bid(4, kS), kNorth, -1);
    Play(held, tables[0], 0, 2, Bid(3, kNT), kNorth, 0);
    Play(held, tables[1], 0, 2, Bid(3, kNT), kNorth, 0);
    Play(held, tables[2], 0, 3, Bid(2, kH), kSouth, 0);
    Play(held, tables[4], 0, 3, Bid(2, kH), kSouth, 1);
    Play(held, tables[2], 0, 4, Bid(1, kNT), kNorth, 0);
    Play(held, tables[4], 0, 4, Bid(1, kNT), kNorth, -1);
    Play(held, tables[3], 0, 5, Bid(4, kS), kNorth, 0);
    Play(held, tables[3], 0, 6, Bid(3, kNT), kSouth, 0);
    Play(held, tables[5], 0, 7, Bid(1, kNT), kNorth, 0);
    Play(held, tables[6], 0, 7, Bid(1, kNT), kNorth, 1);
    Play(held, tables[5], 0, 8, Bid(2, kS), kSouth, 0);
    Play(held, tables[6], 0, 8, Bid(2, kS), kSouth, 0);
    Play(held, tables[7], 0, 9, Bid(4, kH), kNorth, 0);
    Play(held, tables[7], 0, 10, Bid(3, kNT), kNorth, 0);
  }
  m->Checked({tables[0], tables[1], tables[2], tables[3], tables[4], tables[5], tables[6], tables[7]});
  ExpectTotals(*m, {{2, 7500, 2, false, 1},  {9, 7500, 4, false, 1},  {15, 6250, 4, false, 3},
                    {16, 6250, 4, false, 3}, {5, 5000, 4, false, 5},  {10, 5000, 2, false, 5},
                    {3, 3750, 4, false, 11}, {6, 2500, 4, false, 12}, {11, 2500, 4, false, 12},
                    {1, 0, 0, false, 0},     {4, 0, 0, false, 0},     {7, 0, 0, false, 0}});
  for (int language : {kCn, kEn}) {
    const std::string unranked = language == kCn ? "不排名" : "unranked";
    const MatchScores_Built built = ScoreTable(*m, language);
    const Rows rows = RankColumns(built);
    ASSERT_EQ(rows.size(), 16u);
    // The last three rows: players 1, 7 and 4 (by their won/lost quotients: 1 and 7 won 2040 and
    // lost nothing, 4 won nothing), every board cell of theirs "-".
    const Rows last(rows.end() - 3, rows.end());
    EXPECT_EQ(last, (Rows{{"1.李明", "", "-", unranked}, {"7.张伟", "", "-", unranked}, {"4.王芳", "", "-", unranked}}))
        << language;
    for (auto it = built.content.grid.Rows().end() - 3; it != built.content.grid.Rows().end(); ++it) {
      const Strings cells = Texts(*it);
      for (size_t i = 3; i + 1 < cells.size(); ++i) EXPECT_TRUE(cells[i] == "-" || cells[i] == " ") << cells[0] << i;
      EXPECT_EQ(std::count(cells.begin() + 3, cells.end(), "-"), 4) << cells[0];
    }
    EXPECT_EQ(rows[11], (Strings{"11.Kim", "12", "25", ""})) << language;
    EXPECT_EQ(rows[12], (Strings{"6.Fay", "12", "25", ""})) << language;
  }
  EXPECT_EQ(Scorecard_ScoreText(*m, 1, kEn), "1.李明 score - (unranked: no board could be compared) (dynamic)");
  EXPECT_EQ(Scorecard_ScoreText(*m, 4, kCn), "4.王芳 得分 - (不排名: 没有一副牌可以比较)(动态)");
}

// A cancelled board without an adjustment counts for neither side, in a table score and in a
// fixed movement's average alike (it used to count 0 % for both sides, a bottom for a board
// nobody played). A pair Swiss (31) round of two tables on boards 1~3, match points:
//   board 1: 4S N = +420 at table 1 (1 v 2), 4S N +1 +450 at table 2 (3 v 4): 0 % and 100 %
//   board 2: 3NT N = +600 at both: 50 %
//   board 3: cancelled at table 1; 2H S = +110 at table 2, now played once: not compared
// Table 1: pair 1 (0 + 50) / 2 = 25 and pair 2 75, not (0 + 50 + 0) / 3 = 16.67 and 50; with
// the cancelled board adjusted 50 / 50: 33.33 and 66.67. Table 2: 75 and 25 either way.
TEST(CancelledBoard, WithoutAdjustmentCountsForNeitherSide) {
  for (const bool adjusted : {false, true}) {
    SCOPED_TRACE(adjusted);
    auto m = std::make_unique<Played>("Swiss", MatchType_PairSwiss, ScoringMethod_MatchPoints, 1, "S");
    TableOne_kk* t1 = nullptr;
    TableOne_kk* t2 = nullptr;
    {
      const MatchLock held(m->match);
      for (int n = 1; n <= 4; ++n) m->Team(held, n, "", "P" + std::to_string(n), "Q" + std::to_string(n));
      SessionOne_kk* round = m->Session(held, 1, 0);
      t1 = m->Table(held, round, 1, 1, 2, "1~3");
      t2 = m->Table(held, round, 2, 3, 4, "1~3");
      Play(held, t1, 0, 1, Bid(4, kS), kNorth, 0);
      Play(held, t2, 0, 1, Bid(4, kS), kNorth, 1);
      Play(held, t1, 0, 2, Bid(3, kNT), kNorth, 0);
      Play(held, t2, 0, 2, Bid(3, kNT), kNorth, 0);
      HistoryOne_newkk* cancelled = scoring_test::Special(held, t1, 0, 3, Call_Cancelled);
      if (adjusted) {
        cancelled->Set_Adjust(held, 0, "50");
        cancelled->Set_Adjust(held, 1, "50");
      }
      Play(held, t2, 0, 3, Bid(2, kH), kSouth, 0);
    }
    m->Checked({t1, t2});
    const MatchLock held(m->match);
    EXPECT_EQ(t1->Get_ScoreA(), adjusted ? 3333 : 2500);
    EXPECT_EQ(t1->Get_ScoreB(), adjusted ? 6667 : 7500);
    EXPECT_EQ(t2->Get_ScoreA(), 7500);
    EXPECT_EQ(t2->Get_ScoreB(), 2500);
    EXPECT_EQ(t1->FindHistory_byBoard(3, 0)->Score_Text(For::Page, true).Text(), adjusted ? "50" : "-");
    EXPECT_EQ(t1->FindHistory_byBoard(3, 0)->Score_Text(For::Peer, true, true), adjusted ? "50" : "0");
    EXPECT_EQ(m->section->SignupList().FindEntry(1)->Get_Total(), adjusted ? 3333 : 2500);
  }
}
