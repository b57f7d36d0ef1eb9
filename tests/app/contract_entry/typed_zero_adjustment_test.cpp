// A 0 the director types in the entry window's adjustment box is a real 0 for that side, in
// every form it can be typed, on every page that shows the board; an empty box is no
// adjustment. Played by contract on a Mitchell of two tables (match points), boards 1~3:
//   board 1: 4S N = +420 at table 1 (3 v 7), 4S N +1 +450 at table 2 (5 v 9): 3 and 9 0 %,
//            7 and 5 100 %
//   board 2: 3NT N = +600 at both: 50 % each
//   board 3: 2H S = +110 at table 1 only, so nothing to compare it with.
// East-West of board 3 (pair 7) given 0: pair 7 (100 + 50 + 0) / 3 = 50.00 over three boards,
// second behind pair 5's (100 + 50) / 2 = 75; given 0.01, (100 + 50 + 0.01) / 3 = 50.0033, also
// 50.00, the board reading 0.01. Given nothing (the box emptied): pair 7 (100 + 50) / 2 = 75 over
// two boards, first with pair 5, the board "-" (not compared). North-South (pair 3) was given
// nothing in every case: (0 + 50) / 2 = 25, board 3 "-".
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/match_types.h"
#include "entry_match.h"
#include "scoring/field_recompute.h"
#include "sheets/round_analysis.h"
#include "sheets/score_tables.h"
#include "sheets/scorecard_builders.h"
#include "ui_kit/model/canvas_recording.h"

namespace {

using Strings = std::vector<std::string>;

constexpr int Bid(int level, int strain) { return 32 + (level - 1) * 5 + strain; }
constexpr int kH = 2, kS = 3, kNT = 4;
constexpr int kNorth = 0, kSouth = 2;

struct ZeroCase {
  const char* typed;
  std::string stored;  // the East-West adjustment as stored and shown in "(NS,EW)"
  int total_7;         // hundredths
  int boards_7;
  int rank_7;
  std::string cell_7;  // pair 7's board 3 on the score table, the traveller and the scorecard
};

// The Mitchell, with every board but board 3 at table 2 played as the pads store results.
void PlayTheEvening(EntryMatch& m) {
  const MatchLock held(m.match);
  const struct {
    int number;
    const char* a;
    const char* b;
  } pairs[] = {{3, "Ann", "Bob"}, {7, "Eve", "Fay"}, {5, "Cid", "Dee"}, {9, "Gus", "Hal"}};
  for (const auto& p : pairs) m.group->SignupList(held).AddEntry(held, p.number)->Set_Members(held, {p.a, p.b});
  auto play = [&](int table, int board, int contract, int declarer, int result) {
    ASSERT_TRUE(m.Result(table, board)->Set_Result(held, contract, 0, declarer, result));
  };
  play(1, 1, Bid(4, kS), kNorth, 0);
  play(2, 1, Bid(4, kS), kNorth, 1);
  play(1, 2, Bid(3, kNT), kNorth, 0);
  play(2, 2, Bid(3, kNT), kNorth, 0);
  play(1, 3, Bid(2, kH), kSouth, 0);
}

// What a view does when it opens: the recompute, under the match's lock.
void Recompute(EntryMatch& m) {
  const MatchLock held(m.match);
  RecalcFields(held, m.match, 0, -1, nullptr, 0);
}

std::map<std::string, Strings> ScoreTableByName(EntryMatch& m, int language) {
  MatchScores_State state;
  state.field_name = "Open";
  state.section_name = "A";
  const MatchLock held(m.match);
  const MatchScores_Built built = MatchScores_Build(m.match, state, language);
  std::map<std::string, Strings> rows;
  for (const auto& row : built.content.grid.Rows()) {
    Strings texts;
    for (const auto& cell : row.Cells()) texts.push_back(cell.Get_Text());
    rows[texts[0]] = texts;
  }
  return rows;
}

Strings TravellerRow(EntryMatch& m, int board, int language) {
  const MatchLock held(m.match);
  const BoardContrast_Collected data = BoardContrast_Collect(*m.field, *m.group, m.session->Get_RSnum(), language);
  ContractStat stat;
  const SheetGridContent sheet = BoardContrast_BuildContent(data.place, board, data.rows, data.match_type, language, &stat);
  EXPECT_EQ(sheet.grid.Rows().size(), 1u);
  Strings texts;
  if (sheet.grid.Rows().empty()) return texts;
  for (const auto& cell : sheet.grid.Rows().front().Cells()) texts.push_back(cell.Get_Text());
  return texts;
}

bool Painted(Wnd_InputContract_Logic& logic, const std::string& text) {
  RecordingCanvas dc;
  logic.Paint(dc);
  const auto texts = dc.Texts();
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(TypedZeroAdjustment, IsARealZeroOnEveryPageInBothLanguages) {
  const ZeroCase cases[] = {
      {"0", "0", 5000, 3, 2, "0"},          {"0.0", "0", 5000, 3, 2, "0"},   {"-0", "0", 5000, 3, 2, "0"},
      {"0.01", "0.01", 5000, 3, 2, "0.01"}, {"", "", 7500, 2, 1, "-"},
  };
  for (int window_language : {Lang_Chinese, Lang_English}) {
    for (const ZeroCase& c : cases) {
      SCOPED_TRACE(std::string("typed \"") + c.typed + "\", window language " + std::to_string(window_language));
      EntryMatch m(MatchType_Mitchell, 2, "1~3");
      PlayTheEvening(m);
      EntryHarness h(m, window_language);
      h.Open(1, window_language);
      h.logic->OnCell(2);  // the third row of table 1: board 3
      h.ok = true;  // the adjustment over the pads' result agreed to
      // A value first, so an emptied box is seen to clear it.
      h.answer = "7";
      h.logic->OnCell(CellCode_AdjustEW);
      h.answer = c.typed;
      h.logic->OnCell(CellCode_AdjustEW);
      EXPECT_TRUE(h.messages.empty());
      {
        const MatchLock held(m.match);
        EXPECT_EQ(m.Result(1, 3)->Get_AdjustEW(), c.stored);
        EXPECT_EQ(m.Result(1, 3)->Get_AdjustNS(), "");
      }
      const std::string shown = c.stored.empty() ? "" : "(," + c.stored + ")";
      // The entry window's own row.
      if (!shown.empty()) {
        EXPECT_TRUE(Painted(*h.logic, shown));
      }
      Recompute(m);
      {
        const MatchLock held(m.match);
        const SignupOne_kk* seven = m.group->SignupList().FindEntry(7);
        EXPECT_EQ(seven->Get_Total(), c.total_7);
        EXPECT_EQ(seven->Get_BoardsCounted(), c.boards_7);
        EXPECT_EQ(seven->Get_Rank(), c.rank_7);
        const SignupOne_kk* three = m.group->SignupList().FindEntry(3);
        EXPECT_EQ(three->Get_Total(), 2500);
        EXPECT_EQ(three->Get_BoardsCounted(), 2);
        EXPECT_EQ(m.group->SignupList().FindEntry(5)->Get_Rank(), 1);
      }
      for (int language : {Lang_Chinese, Lang_English}) {
        SCOPED_TRACE(language);
        // The score table: entry, rank, total, then boards 1 to 3.
        const auto rows = ScoreTableByName(m, language);
        ASSERT_TRUE(rows.count("Eve") && rows.count("Ann"));
        EXPECT_EQ(rows.at("Eve")[1], std::to_string(c.rank_7));
        EXPECT_EQ(rows.at("Eve")[2], c.total_7 == 5000 ? "50" : "75");
        EXPECT_EQ(rows.at("Eve")[5], c.cell_7);
        EXPECT_EQ(rows.at("Ann")[5], "-");
        // The board contrast: the contract with its adjustment, then the two sides' points.
        const Strings traveller = TravellerRow(m, 3, language);
        ASSERT_EQ(traveller.size(), 11u);
        EXPECT_EQ(traveller[4], (language == Lang_Chinese ? "南 2H" : "S 2H") + shown);
        EXPECT_EQ(traveller[9], "-");
        EXPECT_EQ(traveller[10], c.cell_7);
        // Pair 7's scorecard.
        const MatchLock held(m.match);
        const PairScorecard_Built<Reader::Page> card =
            ScoreSheetText_pairIndi(For::Page, *m.group, 7, language, nullptr, false, 0, false);
        ASSERT_EQ(card.lines.size(), 3u);
        EXPECT_EQ(card.lines[2].Get_NSPoints(), "-");
        EXPECT_EQ(card.lines[2].Get_EWPoints(), c.cell_7);
        const std::string total = c.total_7 == 5000 ? "50" : "75";
        EXPECT_EQ(card.score_text, language == Lang_Chinese ? "7.Eve - Fay 得分 " + total + "(动态)"
                                                            : "7.Eve - Fay score " + total + " (dynamic)");
      }
    }
  }
}

}  // namespace
