// The score tables' rows: columns by session, board and opponent, headers, weights, cells and
// clicks; the knockout table; the menu rows, the average and the exports; the realtime table.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/text_bilingual.h"
#include "sheets/score_tables.h"
#include "tests/scoring/played_matches.h"
#include "tests/sheets/score_tables_fixture.h"

namespace {

using namespace score_tables_test;
using Cell = GridInfo_kk::Grid_CellInfo_kk;

const GridInfo_kk::Grid_RowInfo_kk& Header(const MatchScores_Built& b) { return b.content.grid.TemplateRow(); }
std::string HeadText(const MatchScores_Built& b, size_t i) { return Header(b).Cells().at(i).Get_Text(); }
std::vector<float> Weights(const MatchScores_Built& b) {
  std::vector<float> w;
  for (const Cell& c : Header(b).Cells()) w.push_back(c.Get_WidthWeight());
  return w;
}

std::vector<std::string> Texts(const GridInfo_kk::Grid_RowInfo_kk& row) {
  std::vector<std::string> texts;
  for (const Cell& c : row.Cells()) texts.push_back(c.Get_Text());
  return texts;
}
using Strings = std::vector<std::string>;

MatchScores_State StateOf(const std::string& section) {
  MatchScores_State s;
  s.field_name = "Open";
  s.section_name = section;
  return s;
}

TEST(ScoreTables, SwissBySessionSortedWithClicksAndWeights) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  BuildSwiss12(m);
  const MatchScores_Built b = MatchScores_Build(m.root, StateOf("A"), 0);
  ASSERT_TRUE(b.found);
  EXPECT_EQ(Wide_ToUtf8(b.content.title), "Open A 成绩表");
  ASSERT_EQ(Header(b).Cells().size(), 7u);
  EXPECT_EQ(HeadText(b, 3), "第1轮");
  EXPECT_EQ(HeadText(b, 5), "第3轮");
  EXPECT_EQ(Header(b).Cells()[3].Get_SecondText(), "");
  EXPECT_EQ(HeadText(b, 6), "TP率");
  // 17 entry, 5 rank, 7 score, no carry column, 5 quotient, three data columns share the rest.
  EXPECT_EQ(Weights(b), (std::vector<float>{17, 5, 7, 22, 22, 22, 5}));
  EXPECT_FLOAT_EQ(Weights(b)[0], 17);
  EXPECT_FLOAT_EQ(Weights(b)[3], 22);
  const auto& rows = b.content.grid.Rows();
  ASSERT_EQ(rows.size(), 12u);
  // Ranks run 1, 2, ... down the table.
  EXPECT_EQ(rows[0].Cells()[1].Get_Text(), "1");
  EXPECT_EQ(rows[1].Cells()[1].Get_Text(), "2");
  const Cell& first = rows[0].Cells()[3];
  EXPECT_EQ(first.Click().Get_ID(), ScoreClick_TeamTable);
  EXPECT_EQ(first.Click().Get_Text(), "A");
  EXPECT_EQ(first.Click().Get_First(), 10);
  const MatchScores_Built en = MatchScores_Build(m.root, StateOf("A"), 1);
  EXPECT_EQ(HeadText(en, 3), "Round 1");
  EXPECT_EQ(HeadText(en, 5), "Round 3");
  EXPECT_EQ(HeadText(en, 6), "TP.Q");
  // Every row whole: each round's VPs from the fixture and their sum, e.g. Owls 17.1 + 10 +
  // 15.3 = 42.4, Lions 15 + 13.2 + 11.88 = 40.08, Rams 9.5 + 10 + 12.3 = 31.8; no boards were
  // played, so every total-points quotient is 0.
  std::vector<Strings> texts;
  for (const auto& row : rows) texts.push_back(Texts(row));
  EXPECT_EQ(texts, (std::vector<Strings>{{"9.Owls", "1", "42.4", "17.1", "10", "15.3", "0"},
                                         {"1.Lions", "2", "40.08", "15", "13.2", "11.88", "0"},
                                         {"6.Eagles", "3", "38.05", "10", "18", "10.05", "0"},
                                         {"3.Bears", "4", "32.8", "12", "6.8", "14", "0"},
                                         {"11.Rams", "5", "31.8", "9.5", "10", "12.3", "0"},
                                         {"7.Hawks", "6", "31.55", "8", "13.6", "9.95", "0"},
                                         {"5.Foxes", "7", "30.6", "10", "6.4", "14.2", "0"},
                                         {"4.Wolves", "8", "25.12", "8", "9", "8.12", "0"},
                                         {"10.Bulls", "9", "23.1", "2.9", "12.5", "7.7", "0"},
                                         {"12.Stags", "10", "22.7", "10.5", "7.5", "4.7", "0"},
                                         {"2.Tigers", "11", "22", "5", "11", "6", "0"},
                                         {"8.Sharks", "12", "19.8", "12", "2", "5.8", "0"}}));
}

TEST(ScoreTables, SessionHeadersTableOfCases) {
  struct Case {
    std::vector<int> codes;  // sessions of the section
    int show_last;
    std::vector<std::string> heads;
    std::vector<std::string> seconds;
  };
  const std::vector<Case> cases = {
      {{}, 0, {""}, {""}},  // no round yet: no made-up "round 0"
      {{120}, 0, {"12"}, {""}},
      {{30, 31}, 0, {"第3轮", "第3轮"}, {"第1节", "第2节"}},
      {{10, 20, 30, 40, 50, 60, 70}, 3, {"第5轮", "第6轮", "第7轮"}, {"", "", ""}},
      // The round word follows one digit only: round 9 has it, round 10 not.
      {{90, 100}, 0, {"第9轮", "10"}, {"", ""}},
  };
  for (const Case& c : cases) {
    ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
    m.field->Set_FieldName(MatchLock(*m.field), "Open");
    {
      const MatchLock held(*m.Entry(1));
      m.Entry(held, 1)->Set_Name(held, "Lions");
    }
    for (int code : c.codes) m.Session(code / 10, code % 10);
    MatchScores_State state = StateOf("A");
    state.show_last = c.show_last;
    const MatchScores_Built b = MatchScores_Build(m.root, state, 0);
    ASSERT_EQ(Header(b).Cells().size(), 3 + c.heads.size() + 1) << c.codes.size();
    for (size_t i = 0; i < c.heads.size(); ++i) {
      EXPECT_EQ(HeadText(b, 3 + i), c.heads[i]);
      EXPECT_EQ(Header(b).Cells()[3 + i].Get_SecondText(), c.seconds[i]);
    }
    if (c.codes == std::vector<int>{30, 31}) {
      const MatchScores_Built en = MatchScores_Build(m.root, state, Lang_English);
      EXPECT_EQ(HeadText(en, 3), "Round 3");
      EXPECT_EQ(Header(en).Cells()[4].Get_SecondText(), "Session 2");
    }
    if (c.codes.empty()) {
      EXPECT_EQ(b.content.grid.Rows().at(0).Cells()[3].Get_Text(), "");
    }
  }
}

TEST(ScoreTables, ColumnModesByType) {
  for (int t : {31, 51, 73, 18, 26, 53}) EXPECT_EQ(MatchScores_ColumnMode(t, false), ScoreColumns_Session) << t;
  for (int t : {11, 15, 16, 17, 19, 21, 22, 23, 71}) EXPECT_EQ(MatchScores_ColumnMode(t, false), ScoreColumns_Board) << t;
  EXPECT_EQ(MatchScores_ColumnMode(59, false), ScoreColumns_Opponent);
  EXPECT_EQ(MatchScores_ColumnMode(53, true), ScoreColumns_Opponent);
  EXPECT_EQ(MatchScores_ColumnMode(55, false), ScoreColumns_None);
}

TEST(ScoreTables, CarryColumnOnlyWhenSomeEntryHasOne) {
  // Any carry-over other than 0 shows the column, a negative one too.
  for (const auto& [carry_over, text] : {std::pair{250, "2.5"}, std::pair{-250, "-2.5"}}) {
    SCOPED_TRACE(carry_over);
    ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
    BuildSwiss12(m);
    {
      const MatchLock held(*m.Entry(4));
      m.Entry(held, 4)->Set_CarryOver(held, carry_over);
      Compute(held, m);
    }
    const MatchScores_Built b = MatchScores_Build(m.root, StateOf("A"), 1);
    ASSERT_EQ(Header(b).Cells().size(), 8u);
    EXPECT_EQ(HeadText(b, 6), "Carry over");
    EXPECT_EQ(Header(b).Cells()[6].Get_SecondText(), "Penalty");
    EXPECT_FLOAT_EQ(Weights(b)[6], 5);
    int found = 0;
    for (const auto& row : b.content.grid.Rows()) {
      const std::string carry = row.Cells()[6].Get_Text();
      if (row.Cells()[0].Get_Text() == "4.Wolves") {
        ++found;
        EXPECT_EQ(carry, text);
      } else {
        EXPECT_EQ(carry, "");
      }
    }
    EXPECT_EQ(found, 1);
  }
}

TEST(ScoreTables, CrossedDiagonalByeAndNeverMet) {
  ScoreMatch m(MatchType_TeamRoundRobin, ScoringMethod_TeamVP);
  m.field->Set_FieldName(MatchLock(*m.field), "Open");
  {
    const MatchLock held(m.root);
    for (int n = 1; n <= 3; ++n) m.Entry(held, n)->Set_Name(held, "T" + std::to_string(n));
    m.ScoredTable(held, m.Session(held, 1, 0), 1, 1, 2, 1200, 800);
    m.ScoredTable(held, m.Session(held, 2, 0), 1, 1, 0, 1200, 0);
    Compute(held, m);
  }
  MatchScores_State state = StateOf("A");
  state.crossed = true;
  const MatchScores_Built b = MatchScores_Build(m.root, state, 0);
  ASSERT_EQ(HeadText(b, 3), "1");
  int found = 0;
  for (const auto& row : b.content.grid.Rows()) {
    const std::string name = row.Cells()[0].Get_Text();
    if (name == "1.T1") {
      ++found;
      EXPECT_EQ(row.Cells()[3].Get_Text(), "12#");
      EXPECT_EQ(row.Cells()[3].Get_ColourKind(), CellColour_Blue);
      EXPECT_EQ(row.Cells()[3].Click().Get_ID(), 0);
      EXPECT_EQ(row.Cells()[4].Get_Text(), "12");
      EXPECT_EQ(row.Cells()[4].Click().Get_ID(), ScoreClick_TeamTable);
    }
    if (name == "3.T3") {
      ++found;
      EXPECT_EQ(row.Cells()[3].Get_Text(), "");
      EXPECT_EQ(row.Cells()[3].Click().Get_ID(), 0);
      EXPECT_EQ(row.Cells()[5].Get_Text(), "-");
    }
  }
  EXPECT_EQ(found, 2);
}

TEST(ScoreTables, KnockoutRoundWithSortAndRanks) {
  ScoreMatch m(MatchType_TeamKnockout, ScoringMethod_TeamIMP);
  BuildKnockout8(m);
  MatchScores_State state = StateOf("A");
  state.knockout_round = 2;
  const MatchScores_Built b = MatchScores_Build(m.root, state, 0);
  EXPECT_EQ(Wide_ToUtf8(b.content.title), "Open A 第2轮 成绩表");
  EXPECT_EQ(HeadText(b, 2), "第1节");
  EXPECT_EQ(HeadText(b, 3), "第2节");
  const MatchScores_Built en = MatchScores_Build(m.root, state, Lang_English);
  EXPECT_EQ(HeadText(en, 2), "Session 1");
  EXPECT_EQ(HeadText(en, 3), "Session 2");
  EXPECT_FLOAT_EQ(Weights(b)[1], 38);
  EXPECT_FLOAT_EQ(Weights(b)[2], 27);
  ASSERT_EQ(b.content.grid.Rows().size(), 4u);
  state.knockout_round = 1;
  const MatchScores_Built r1 = MatchScores_Build(m.root, state, 1);
  EXPECT_EQ(HeadText(r1, 4), "Carry");
  EXPECT_EQ(Header(r1).Cells()[4].Get_SecondText(), "over");
  // Round 1 is not current: no ranks.
  EXPECT_EQ(r1.content.grid.Rows()[0].Cells().back().Get_Text(), "");
}

TEST(ScoreTables, KnockoutSixSessionsNarrowsTeamAndShowsMissingEntry) {
  ScoreMatch m(MatchType_TeamKnockout, ScoringMethod_TeamIMP);
  m.field->Set_FieldName(MatchLock(*m.field), "Open");
  {
    const MatchLock held(m.root);
    m.Entry(held, 1)->Set_Name(held, "Lions");
    m.Entry(held, 2)->Set_Name(held, "Tigers");
    m.Entry(held, 2)->Set_PresetRank(held, 1);
    m.Entry(held, 1)->Set_PresetRank(held, 2);
    for (int s = 0; s <= 5; ++s) m.ScoredTable(held, m.Session(held, 1, s), 1, 1, 2, 3000, 2000);
    m.ScoredTable(held, m.Session(held, 1, 0), 2, 3, 9, 1000, 0);
    m.Entry(held, 3)->Set_Name(held, "Bears");
    Compute(held, m);
  }
  MatchScores_State state = StateOf("A");
  state.knockout_round = 1;
  const MatchScores_Built b = MatchScores_Build(m.root, state, 0);
  EXPECT_FLOAT_EQ(Weights(b)[1], 26);
  EXPECT_FLOAT_EQ(Weights(b)[2], 11);
  const auto& rows = b.content.grid.Rows();
  ASSERT_EQ(rows.size(), 4u);
  // Sorted: the better-ranked away team first.
  EXPECT_EQ(rows[0].Cells()[1].Get_Text(), "2.Tigers");
  EXPECT_EQ(rows[3].Cells()[1].Get_Text(), "--");
  EXPECT_EQ(rows[3].Cells().back().Get_Text(), "");
}

// Different commands never share a label, so a director can tell them apart in either language.
TEST(ScoreTables, EachMenuCommandHasItsOwnLabel) {
  for (int language : {Lang_Chinese, Lang_English}) {
    PopupMenu_Model menu;
    MatchScores_AppendMenu(menu, MatchType_TeamSwiss, MatchScores_State(), language);
    std::map<std::string, int> seen;
    for (const PopupMenu_Row& r : menu.Rows()) {
      if (r.separator || r.submenu) continue;
      const auto [at, fresh] = seen.emplace(r.label, r.id);
      EXPECT_TRUE(fresh) << r.id << " and " << at->second << ": " << r.label;
    }
  }
}

TEST(ScoreTables, MenuRowsAverageAndExports) {
  MatchScores_State state;
  PopupMenu_Model ko;
  MatchScores_AppendMenu(ko, MatchType_TeamKnockout, state, 0);
  for (const PopupMenu_Row& r : ko.Rows())
    if (!r.separator) {
      EXPECT_EQ(r.enabled, r.id == ScoreMenu_Sort) << r.id;
    }
  EXPECT_EQ(ko.Rows()[1].label, "桌内按名次排序");
  PopupMenu_Model swiss;
  state.show_last = 3;
  MatchScores_AppendMenu(swiss, MatchType_TeamSwiss, state, 0);
  EXPECT_EQ(swiss.Rows()[3].label, "显示最后3列");
  EXPECT_TRUE(swiss.Rows()[3].checked);
  state.show_last = 0;
  PopupMenu_Model pairs;
  MatchScores_AppendMenu(pairs, 31, state, 0);
  // No count set: the command asks for one, and no stand-in "N" is shown for it.
  EXPECT_EQ(pairs.Rows()[3].label, "只显示最后几列...");
  EXPECT_FALSE(pairs.Rows()[3].checked);
  EXPECT_FALSE(pairs.Rows()[10].enabled);  // 2026 only for 51 and 53
  EXPECT_EQ(pairs.Rows()[10].id, ScoreMenu_ExportCrossed);

  const std::vector<int> own = {1250, 1200, 1100, 900, 800, 700, 600, 500, 400, 300};
  EXPECT_EQ(MatchScores_AverageText(own, 3, 0), "前3的平均分 : 11.83");
  // Each side of the accepted 2 .. entries - 1: 2 gives (1250 + 1200) / 2 = 12.25; 9 of the 10
  // leave out the 300 only: 7450 / 9 = 827.7 hundredths, truncated to 8.27.
  EXPECT_EQ(MatchScores_AverageText(own, 2, 0), "前2的平均分 : 12.25");
  EXPECT_EQ(MatchScores_AverageText(own, 9, 0), "前9的平均分 : 8.27");
  // A text that is no number never gets here: the typed reader refuses it naming the field.
  for (const int bad : {1, 10, 0, -3})
    EXPECT_EQ(MatchScores_AverageText(own, bad, 0), "请输入2或以上的数字.") << bad;

  EXPECT_EQ(MatchScores_ExportMode(ScoreMenu_Export), 0);
  EXPECT_EQ(MatchScores_ExportMode(ScoreMenu_ExportCrossed), 3);
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  m.field->Set_FieldName(MatchLock(*m.field), "Open");
  SignupOne_kk* lions = m.Entry(7);
  {
    const MatchLock held(*lions);
    lions->Set_Name(held, "Lions");
    lions->Set_Members(held, {"Ann", "Bob"});
    lions->Set_Total(held, 2402);
    lions->Set_Rank(held, 2);
  }
  std::string numbers;
  EXPECT_EQ(MatchScores_ExportText({lions}, 2, {}, true, 50.0, numbers), "2,Lions;Ann,Bob;12.01");
}

TEST(ScoreTables, SerpentineSourceLeavesEliminatedOutAndCarriesTotals) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  SignupOne_kk* first = m.Entry(4);
  SignupOne_kk* out = m.Entry(2);
  SignupOne_kk* third = m.Entry(9);
  {
    const MatchLock held(m.root);
    first->Set_Name(held, "N");
    first->Set_CarryOver(held, 250);
    out->Set_EliminatedRound(held, 3);
    first->Set_Total(held, 1000);
    third->Set_Total(held, 500);
  }
  // Whole totals as carry-over (10.00 and 5.00 points), no grouping line, eliminated left out.
  EXPECT_EQ(MatchScores_SerpentineText({first, out, third}), "4,N;;12.5\r\n9;;5");
}

TEST(ScoreTables, RealtimeLayouts) {
  ScoreMatch ko(MatchType_TeamKnockout, ScoringMethod_TeamIMP);
  BuildKnockout8(ko);
  GroupOne_kk* b = ko.AddGroup(MatchLock(ko.root), 2, "B");
  {
    const MatchLock held(ko.root);
    ko.Entry(held, 1, b)->Set_Name(held, "X");
    ko.Entry(held, 2, b)->Set_Name(held, "Y");
    ko.ScoredTable(held, ko.Session(held, 1, 0, b), 1, 1, 2, 3000, 2000);
  }
  const MatchScores_Built one = RealtimeScores_Build(ko.root, "Open", {1}, 0);
  EXPECT_EQ(Wide_ToUtf8(one.content.title), "Open A 第2轮 实时成绩");
  // S = 1: two session columns of 47 / 2.
  EXPECT_EQ(Weights(one), (std::vector<float>{5, 6, 22, 23.5f, 23.5f, 6, 6, 8}));
  const MatchScores_Built two = RealtimeScores_Build(ko.root, "Open", {1, 2}, 0);
  const auto& rows = two.content.grid.Rows();
  ASSERT_EQ(rows.size(), 1u + 4u + 1u + 2u);
  EXPECT_EQ(rows[0].Get_Tag(), RowTag_Shaded);
  EXPECT_EQ(rows[0].Cells()[0].Get_ColumnSpan(), 1 + 7);
  // Section B has no session 1: "-" there.
  EXPECT_EQ(rows[6].Cells()[4].Get_Text(), "-");

  ScoreMatch pairs(31, ScoringMethod_MatchPoints);
  pairs.field->Set_FieldName(MatchLock(pairs.root), "Pairs");
  {
    const MatchLock held(pairs.root);
    for (int n = 1; n <= 3; ++n) pairs.Entry(held, n)->Set_Members(held, {"A" + std::to_string(n), "B" + std::to_string(n)});
    pairs.ScoredTable(held, pairs.Session(held, 1, 0), 1, 1, 0, 0, 0);
    Compute(held, pairs);
  }
  const MatchScores_Built p = RealtimeScores_Build(pairs.root, "Pairs", {1}, 0);
  EXPECT_EQ(Weights(p), (std::vector<float>{5, 6, 26.75f, 26.75f, 0.5f, 23, 5, 7}));
  ASSERT_EQ(p.content.grid.Rows().size(), 2u);
  EXPECT_EQ(p.content.grid.Rows()[0].Cells()[3].Get_Text(), "");  // EW number 0
  EXPECT_EQ(p.content.grid.Rows()[0].Cells()[2].Get_ColourKind(), CellColour_RedAccent);

  ScoreMatch other(15, ScoringMethod_MatchPoints);
  other.field->Set_FieldName(MatchLock(other.root), "Mitchell");
  EXPECT_TRUE(RealtimeScores_Build(other.root, "Mitchell", {1}, 0).content.grid.Rows().empty());
  EXPECT_FALSE(RealtimeScores_Build(other.root, "Gone", {1}, 0).found);
}

}  // namespace

namespace {

TEST(ScoreTables, MitchellByBoardWeightsAndBadges) {
  ScoreMatch m(15, ScoringMethod_MatchPoints);
  m.field->Set_FieldName(MatchLock(*m.field), "Open");
  {
    const MatchLock held(*m.Entry(5));
    m.Entry(held, 5)->Set_Members(held, {"Ann", "Bob"});
    m.Entry(held, -5)->Set_Members(held, {"Cat", "Dan"});
    m.Session(held, 1, 0)->AddTable(held, 1, 5, -5, 0, 0, "1~10", 15);
    Compute(held, m);
  }
  const MatchScores_Built b = MatchScores_Build(m.root, StateOf("A"), 0);
  const std::vector<float> w = Weights(b);
  ASSERT_EQ(w.size(), 14u);
  EXPECT_FLOAT_EQ(w[0], 12);
  EXPECT_FLOAT_EQ(w[1], 5);
  EXPECT_FLOAT_EQ(w[2], 7);
  EXPECT_FLOAT_EQ(w[3], 7.1f);
  EXPECT_FLOAT_EQ(w[13], 5);
  EXPECT_EQ(HeadText(b, 3), "1");
  EXPECT_EQ(HeadText(b, 12), "10");
  for (const auto& row : b.content.grid.Rows()) {
    const Cell& entry = row.Cells()[0];
    // A Chinese page names the side in Chinese.
    if (entry.Get_Badge() == "南北5") {
      EXPECT_EQ(entry.Get_ColourKind(), CellColour_RedAccent);
      EXPECT_EQ(entry.Get_Text(), "Ann");
      EXPECT_EQ(entry.Get_SecondText(), "Bob");
    } else {
      EXPECT_EQ(entry.Get_Badge(), "东西5");
      EXPECT_EQ(entry.Get_ColourKind(), CellColour_BlueAccent);
    }
    EXPECT_EQ(row.Cells()[2].Click().Get_ID(), ScoreClick_EntryAll);
    EXPECT_EQ(row.Cells()[13].Get_Text(), "0");
  }
}

TEST(ScoreTables, TeamEntryColumnNarrowsFromEightColumns) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  m.field->Set_FieldName(MatchLock(*m.field), "Open");
  {
    const MatchLock held(*m.Entry(1));
    m.Entry(held, 1)->Set_Name(held, "Lions");
  }
  for (int r = 1; r <= 8; ++r) m.Session(r, 0);
  EXPECT_FLOAT_EQ(Weights(MatchScores_Build(m.root, StateOf("A"), 0))[0], 13.5f);
  MatchScores_State state = StateOf("A");
  state.show_last = 7;
  EXPECT_FLOAT_EQ(Weights(MatchScores_Build(m.root, state, 0))[0], 17);
  EXPECT_FALSE(MatchScores_Build(m.root, StateOf("Gone"), 0).found);
}

}  // namespace

namespace {

// The played knockout (figures beside the fixture): the unit column holds the match total with
// the winner's colour, TP the total points, and the carry-over and penalty columns what the
// total contains, whichever session's table they were given at.
TEST(ScoreTables, PlayedKnockoutEveryFigure) {
  const auto m = played_match::Knockout();
  MatchScores_State state;
  state.field_name = "KO";
  state.section_name = "K";
  state.knockout_round = 1;
  const MatchScores_Built zh = MatchScores_Build(m->match, state, 0);
  EXPECT_EQ(Wide_ToUtf8(zh.content.title), "KO K 第1轮 成绩表");
  EXPECT_EQ(Texts(Header(zh)), (Strings{"桌", "队", "第1节", "第2节", "带分", "罚分", "IMP", "TP", "赢牌", "名次"}));
  const auto& rows = zh.content.grid.Rows();
  ASSERT_EQ(rows.size(), 2u);
  // A knockout team has a rank only when the director sets one: none here.
  EXPECT_EQ(Texts(rows[0]), (Strings{"1", "1.Lions", "10", "13", "", "-1", "22", "1200", "2", ""}));
  EXPECT_EQ(Texts(rows[1]), (Strings{"", "2.Wolves", "0", "7", "5", "", "12", "280", "1", ""}));
  EXPECT_EQ(rows[0].Cells()[6].Get_ColourKind(), CellColour_RedAccent);
  EXPECT_EQ(rows[1].Cells()[6].Get_ColourKind(), CellColour_Ink);
  EXPECT_EQ(rows[0].Cells()[7].Get_ColourKind(), CellColour_Ink);
  const MatchScores_Built en = MatchScores_Build(m->match, state, 1);
  EXPECT_EQ(Wide_ToUtf8(en.content.title), "KO K Round 1 Match Scores(cn:成绩表)");

  // The big screens' view: the match total under Sum, the round's own name in the title.
  const MatchScores_Built live = RealtimeScores_Build(m->match, "KO", {1}, 1);
  EXPECT_EQ(Wide_ToUtf8(live.content.title), "KO K Round 1 Realtime score(cn:实时成绩)");
  EXPECT_EQ(Texts(Header(live)), (Strings{"Table", "Played", "Team", "Session 1", "Session 2", "Carry", "PEN", "Sum"}));
  ASSERT_EQ(live.content.grid.Rows().size(), 2u);
  EXPECT_EQ(Texts(live.content.grid.Rows()[0]), (Strings{"1", "4√", "1.Lions", "10", "13", "", "-1", "22"}));
  EXPECT_EQ(Texts(live.content.grid.Rows()[1]), (Strings{"", "", "2.Wolves", "0", "7", "5", "", "12"}));
  EXPECT_EQ(Wide_ToUtf8(RealtimeScores_Build(m->match, "KO", {1}, 0).content.title), "KO K 第1轮 实时成绩");
}

}  // namespace

namespace {

// The played Swiss round (figures beside the fixture): the ranking with every total, and the
// big screens' view of its tables.
TEST(ScoreTables, PlayedSwissEveryFigure) {
  const auto m = played_match::TeamSwiss();
  MatchScores_State state;
  state.field_name = "Swiss";
  state.section_name = "S";
  const MatchScores_Built zh = MatchScores_Build(m->match, state, 0);
  EXPECT_EQ(Wide_ToUtf8(zh.content.title), "Swiss S 成绩表");
  const auto& rows = zh.content.grid.Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(Texts(Header(zh)), (Strings{"", "名次", "总分", "第1轮", "TP率"}));
  // Entry, rank, total, round 1 and the total-points quotient (points for / against: home takes
  // the open room's plus and the closed room's minus North-South scores, away the rest).
  // Table 1: board 1 open +420, closed -50; board 2 (NS vul) open +600, closed +630:
  //   Lions 420 + 50 + 600 = 1070 for, 630 against: 1.698 -> 1.7; Tigers 630 / 1070 = 0.59.
  // Table 2: board 1 +140 in both rooms; board 2 open +90, closed +600:
  //   Bears 140 + 90 = 230 for, 740 against: 0.31; Wolves 740 / 230 = 3.217 -> 3.22.
  std::vector<Strings> texts;
  for (const auto& row : rows) texts.push_back(Texts(row));
  EXPECT_EQ(texts, (std::vector<Strings>{{"4.Wolves", "1", "11", "11", "3.22"},
                                         {"1.Lions", "2", "10", "10", "1.7"},
                                         {"2.Tigers", "3", "1", "1", "0.59"},
                                         {"3.Bears", "4", "0", "0", "0.31"}}));
  const MatchScores_Built live = RealtimeScores_Build(m->match, "Swiss", {1}, 1);
  EXPECT_EQ(Wide_ToUtf8(live.content.title), "Swiss S Round 1 Realtime score(cn:实时成绩)");
  std::vector<Strings> live_rows;
  for (const auto& row : live.content.grid.Rows()) live_rows.push_back(Texts(row));
  EXPECT_EQ(live_rows, (std::vector<Strings>{{"1", "2√", "1.Lions", "2.Tigers", "", "4.Wolves", "1", "11"},
                                             {"", "", "10", "1", "", "1.Lions", "2", "10"},
                                             {"2", "2√", "3.Bears", "4.Wolves", "", "2.Tigers", "3", "1"},
                                             {"", "", "0", "11", "", "3.Bears", "4", "0"}}));
}

}  // namespace

namespace {

// The played Mitchell (figures beside the fixture): each direction ranked on its own, every
// pair's percentage, and the pair's side named in the page's language ("南北2" on a Chinese
// page, never the letters a peer's record keeps). The total-points quotient: a North-South
// pair took every plus score of its boards and lost nothing, so it shows its points won
// (NS1 420 + 600 = 1020, NS2 450 + 600 = 1050); an East-West pair won nothing, so 0.
TEST(ScoreTables, PlayedMitchellEveryFigure) {
  const auto m = played_match::PairsMitchell();
  MatchScores_State state;
  state.field_name = "Pairs";
  state.section_name = "M";
  const MatchScores_Built en = MatchScores_Build(m->match, state, 1);
  EXPECT_EQ(Wide_ToUtf8(en.content.title), "Pairs M Match Scores(cn:成绩表)");
  // Badge, first member, rank, percentage, board 1, board 2 (per cent of the top), quotient.
  auto rows_of = [](const MatchScores_Built& built) {
    std::vector<Strings> rows;
    for (const auto& row : built.content.grid.Rows()) {
      const Strings all = Texts(row);
      rows.push_back({row.Cells()[0].Get_Badge(), all[0], all[1], all[2], all[3], all[4], all.back()});
    }
    return rows;
  };
  EXPECT_EQ(rows_of(en), (std::vector<Strings>{{"NS2", "Cid", "1", "75", "100", "50", "1050"},
                                               {"NS1", "Ann", "2", "25", "0", "50", "1020"},
                                               {"EW1", "Eve", "1", "75", "100", "50", "0"},
                                               {"EW2", "Gus", "2", "25", "0", "50", "0"}}));
  const MatchScores_Built zh = MatchScores_Build(m->match, state, 0);
  EXPECT_EQ(Texts(Header(zh)).back(), "TP率");
  EXPECT_EQ(rows_of(zh), (std::vector<Strings>{{"南北2", "Cid", "1", "75", "100", "50", "1050"},
                                               {"南北1", "Ann", "2", "25", "0", "50", "1020"},
                                               {"东西1", "Eve", "1", "75", "100", "50", "0"},
                                               {"东西2", "Gus", "2", "25", "0", "50", "0"}}));
}

}  // namespace
namespace {

// Each played pair or individual table (figures beside its fixture) in both languages: the
// whole title, and per row the entry (the pair's badge or the player's numbered name), its
// rank, its percentage, its per cent of each board's top and its total-points quotient (points
// for / against, the North-South side taking the plus scores of its boards and East-West the
// minus ones). Players level on the total share a rank, their order being the quotient's, so
// the rows are compared as a set.
//   Howell: pair 1 420 + 630 (NS, round 1) + 620 (EW, round 2) for, 110 against: 15.18;
//   pair 2 100 + 110 for, 420 + 630 against: 0.2; pair 3 600 + 110 for, 50 + 620 against:
//   1.06; pair 4 50 for, 600 + 100 + 110 against: 0.06.
//   Individual, round 1: table 1 NS 420 + 120, EW 0; table 2 NS 90, EW 50. Round 2: table 1
//   (1 and 5 NS) NS 0, EW 600 + 200; table 2 (3 and 7 NS) NS 200, EW 200. So player 1 540 /
//   800 = 0.68, 2 800 / 540 = 1.48, 3 740 / 200 = 3.7, 4 200 / 740 = 0.27, 5 90 / 850 = 0.11,
//   6 850 / 90 = 9.44, 7 290 / 250 = 1.16, 8 250 / 290 = 0.86.
TEST(ScoreTables, PlayedHowellAndIndividualEveryFigure) {
  using Rows = std::multiset<Strings>;
  struct Case {
    std::unique_ptr<played_match::Played> m;
    std::string field, section, zh_title, en_title;
    Strings zh_head;
    Rows rows;
  };
  Case cases[] = {
      {played_match::PairsHowell(), "Howell", "H", "Howell H 成绩表", "Howell H Match Scores(cn:成绩表)",
       {"", "名次", "总分", "1", "2", "3", "4", "TP率"},
       {{"1", "Ann", "1", "87.5", "100", "100", "100", "50", "15.18"},
        {"4", "Gus", "2", "62.5", "100", "100", "0", "50", "0.06"},
        {"2", "Cid", "3", "37.5", "0", "0", "100", "50", "0.2"},
        {"3", "Eve", "4", "12.5", "0", "0", "0", "50", "1.06"}}},
      {played_match::Individual(), "Solo", "I", "Solo I 成绩表", "Solo I Match Scores(cn:成绩表)",
       {"", "名次", "总分", "1", "2", "3", "4", "TP率"},
       {{"", "3.Cid", "1", "87.5", "100", "100", "100", "50", "3.7"},
        {"", "6.Fay", "1", "87.5", "100", "100", "100", "50", "9.44"},
        {"", "1.Ann", "3", "62.5", "100", "100", "0", "50", "0.68"},
        {"", "8.Hal", "3", "62.5", "100", "100", "0", "50", "0.86"},
        {"", "2.Bob", "5", "37.5", "0", "0", "100", "50", "1.48"},
        {"", "7.Gus", "5", "37.5", "0", "0", "100", "50", "1.16"},
        {"", "4.Dee", "7", "12.5", "0", "0", "0", "50", "0.27"},
        {"", "5.Eve", "7", "12.5", "0", "0", "0", "50", "0.11"}}},
  };
  for (const Case& c : cases) {
    MatchScores_State state;
    state.field_name = c.field;
    state.section_name = c.section;
    const MatchScores_Built zh = MatchScores_Build(c.m->match, state, 0);
    EXPECT_EQ(Wide_ToUtf8(zh.content.title), c.zh_title);
    EXPECT_EQ(Texts(Header(zh)), c.zh_head);
    const MatchScores_Built en = MatchScores_Build(c.m->match, state, 1);
    EXPECT_EQ(Wide_ToUtf8(en.content.title), c.en_title);
    Rows rows;
    std::vector<std::string> ranks;
    for (const auto& row : en.content.grid.Rows()) {
      Strings all = Texts(row);
      all.insert(all.begin(), row.Cells()[0].Get_Badge());
      ranks.push_back(all[2]);
      rows.insert(all);
    }
    EXPECT_EQ(rows, c.rows) << c.field;
    EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end())) << c.field;
  }
}

// The played round robin (figures beside the fixture): the ranking with every round's victory
// points and the IMP quotient, the score matrix by opponent, and the big screens' view of the
// last round.
TEST(ScoreTables, PlayedRoundRobinEveryFigure) {
  const auto m = played_match::TeamRoundRobin();
  MatchScores_State state;
  state.field_name = "League";
  state.section_name = "L";
  const MatchScores_Built zh = MatchScores_Build(m->match, state, 0);
  EXPECT_EQ(Wide_ToUtf8(zh.content.title), "League L 成绩表");
  EXPECT_EQ(Texts(Header(zh)), (Strings{"", "名次", "总分", "第1轮", "第2轮", "IMP率"}));
  // IMP quotients: Wolves won 13 and lost none (13 + 300), Lions 6 / 1, Tigers 0 / 6,
  // Bears 1 / 13 = 0.08.
  std::vector<Strings> rows;
  for (const auto& row : zh.content.grid.Rows()) rows.push_back(Texts(row));
  EXPECT_EQ(rows, (std::vector<Strings>{{"4.Wolves", "1", "27.69", "17.69", "10", "313"},
                                        {"1.Lions", "2", "23.53", "14.39", "9.14", "6"},
                                        {"2.Tigers", "3", "15.61", "5.61", "10", "0"},
                                        {"3.Bears", "4", "13.17", "2.31", "10.86", "0.08"}}));
  const MatchScores_Built en = MatchScores_Build(m->match, state, 1);
  EXPECT_EQ(Wide_ToUtf8(en.content.title), "League L Match Scores(cn:成绩表)");
  EXPECT_EQ(Texts(Header(en)), (Strings{"", "Rank", "Score", "Round 1", "Round 2", "IMP.Q"}));

  // The score matrix: one column per opponent, "-" against itself, empty where not yet met.
  state.crossed = true;
  const MatchScores_Built matrix = MatchScores_Build(m->match, state, 1);
  EXPECT_EQ(Texts(Header(matrix)), (Strings{"", "Rank", "Score", "1", "2", "3", "4", "IMP.Q"}));
  rows.clear();
  for (const auto& row : matrix.content.grid.Rows()) rows.push_back(Texts(row));
  EXPECT_EQ(rows, (std::vector<Strings>{{"4.Wolves", "1", "27.69", "", "10", "17.69", "-", "313"},
                                        {"1.Lions", "2", "23.53", "-", "14.39", "9.14", "", "6"},
                                        {"2.Tigers", "3", "15.61", "5.61", "-", "", "10", "0"},
                                        {"3.Bears", "4", "13.17", "10.86", "", "-", "2.31", "0.08"}}));

  // Round 2 on the big screens: the match scores under each table (the winner's IMPs beside
  // its VPs), the ranking beside.
  for (int language : {0, 1}) {
    const MatchScores_Built live = RealtimeScores_Build(m->match, "League", {1}, language);
    EXPECT_EQ(Wide_ToUtf8(live.content.title),
              language == 0 ? "League L 第2轮 实时成绩" : "League L Round 2 Realtime score(cn:实时成绩)");
    EXPECT_EQ(Texts(Header(live)), language == 0 ? (Strings{"桌号", "完成", "主队", "客队", "", "队", "名次", "成绩"})
                                                 : (Strings{"Table", "Played", "Home", "Away", "", "Team", "Rank", "Score"}));
    rows.clear();
    for (const auto& row : live.content.grid.Rows()) rows.push_back(Texts(row));
    EXPECT_EQ(rows, (std::vector<Strings>{{"1", "2√", "1.Lions", "3.Bears", "", "4.Wolves", "1", "27.69"},
                                          {"", "", "9.14", "10.86 (1 IMP)", "", "1.Lions", "2", "23.53"},
                                          {"2", "2√", "2.Tigers", "4.Wolves", "", "2.Tigers", "3", "15.61"},
                                          {"", "", "10", "10", "", "3.Bears", "4", "13.17"}}));
  }
}

// The quotient column holds a quotient in every kind of event: the won/lost quotient of the
// total points where the entries keep no IMP quotient (0 when nothing was won, where minus the
// points lost stood), no column at all in the trick methods whose raw scores are tricks, and the IMP
// quotient of a VP league (the round robin above).
//   Individual, one round, each table N, E, S, W: table 1 players 1 and 3 North-South, 2 and 4
//   East-West, +420 and +120: 1 and 3 won 540 and lost nothing (540, the value the ranking
//   sorts by), 2 and 4 won nothing and lost 540 (0). Table 2 (5 and 7 v 6 and 8), -50 and +90:
//   5 and 7 90 / 50 = 1.8, 6 and 8 50 / 90 = 0.56.
//   Team Swiss by IMPs (the played Swiss): Lions 420 + 600 in the open room and 50 in the
//   closed, against 630: 1070 / 630 = 1.7; Tigers 630 / 1070 = 0.59; Bears 140 + 90 against
//   140 + 600: 0.31; Wolves 740 / 230 = 3.22. The IMPs against (1, 10, 11, 0) are no quotient.
TEST(ScoreTables, TheQuotientColumnHoldsAQuotient) {
  auto solo = [](int method) {
    auto m = std::make_unique<played_match::Played>("Solo", MatchType_IndividualSheet, method, 1, "I");
    const char* names[8] = {"Ann", "Bob", "Cid", "Dee", "Eve", "Fay", "Gus", "Hal"};
    auto held = std::make_unique<MatchLock>(m->match);  // released before the recompute locks it
    for (int n = 1; n <= 8; ++n) m->section->SignupList(*held).AddEntry(*held, n)->Set_Members(*held, {names[n - 1]});
    SessionOne_kk* round = m->Session(*held, 1, 0);
    TableOne_kk* t1 = round->AddTable(*held, 1, 1, 2, 3, 4, "1~2", MatchType_IndividualSheet);
    TableOne_kk* t2 = round->AddTable(*held, 2, 5, 6, 7, 8, "1~2", MatchType_IndividualSheet);
    played_match::Play(*held, t1, 0, 1, played_match::Bid(4, played_match::kS), played_match::kNorth, 0);
    played_match::Play(*held, t2, 0, 1, played_match::Bid(4, played_match::kS), played_match::kNorth, -1);
    played_match::Play(*held, t1, 0, 2, played_match::Bid(1, played_match::kNT), played_match::kSouth, 1);
    played_match::Play(*held, t2, 0, 2, played_match::Bid(1, played_match::kNT), played_match::kSouth, 0);
    held.reset();
    m->Checked({t1, t2});
    return m;
  };
  struct Case {
    std::unique_ptr<played_match::Played> m;
    std::string field, section, head;
    std::map<std::string, std::string> quotients;  // entry cell -> quotient cell
  };
  Case cases[] = {
      {solo(ScoringMethod_MatchPoints), "Solo", "I", "TP.Q",
       {{"1.Ann", "540"}, {"2.Bob", "0"}, {"3.Cid", "540"}, {"4.Dee", "0"},
        {"5.Eve", "1.8"}, {"6.Fay", "0.56"}, {"7.Gus", "1.8"}, {"8.Hal", "0.56"}}},
      // No quotient column: the last column is board 2's.
      {solo(ScoringMethod_TrickMatchPoints), "Solo", "I", "2",
       {{"1.Ann", "100"}, {"2.Bob", "0"}, {"3.Cid", "100"}, {"4.Dee", "0"},
        {"5.Eve", "0"}, {"6.Fay", "100"}, {"7.Gus", "0"}, {"8.Hal", "100"}}},
      {played_match::TeamSwiss(), "Swiss", "S", "TP.Q",
       {{"1.Lions", "1.7"}, {"2.Tigers", "0.59"}, {"3.Bears", "0.31"}, {"4.Wolves", "3.22"}}},
  };
  for (const Case& c : cases) {
    MatchScores_State state;
    state.field_name = c.field;
    state.section_name = c.section;
    const MatchScores_Built built = MatchScores_Build(c.m->match, state, 1);
    EXPECT_EQ(Texts(Header(built)).back(), c.head) << c.field;
    std::map<std::string, std::string> quotients;
    for (const auto& row : built.content.grid.Rows()) quotients[Texts(row).front()] = Texts(row).back();
    EXPECT_EQ(quotients, c.quotients) << c.field;
    for (int language : {0, 1}) {
      const Strings head = Texts(Header(MatchScores_Build(c.m->match, state, language)));
      const bool column = std::find(head.begin(), head.end(), language == 0 ? "TP率" : "TP.Q") != head.end() ||
                          std::find(head.begin(), head.end(), language == 0 ? "IMP率" : "IMP.Q") != head.end();
      EXPECT_EQ(column, c.head != "2") << c.field << " " << language;
    }
  }
}

}  // namespace
