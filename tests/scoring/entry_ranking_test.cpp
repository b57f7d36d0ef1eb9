// Ranks of entries from their totals: shared ranks, the tie-break switch, preset ranks,
// Mitchell sides, eliminated entries and knockout.
#include <gtest/gtest.h>

#include <vector>

#include "scoring/entry_totals.h"
#include "score_match.h"

namespace {

// Totals are in hundredths. A zero in preset or eliminated means the entry has no preset rank or
// is still in.
struct EntrySpec {
  int number;
  int total;
  int preset = 0;
  int eliminated = 0;
  int second = 0;
};

// Writes every field of each spec, zeros included, so a second call on the same match keeps
// nothing of the first. Ranks come back in the order of specs, looked up by entry number, whatever
// order the ranking leaves the list in.
std::vector<int> RanksOf(ScoreMatch& m, const std::vector<EntrySpec>& specs, int match_type, int method,
                         bool tie_break, int start_rank = 0) {
  const MatchLock held(m.root);
  std::vector<SignupOne_kk*> list;
  for (const EntrySpec& s : specs) {
    SignupOne_kk* e = m.Entry(held, s.number);
    e->Set_Total(held, s.total);
    e->Set_SecondTotal(held, s.second);
    e->Set_PresetRank(held, s.preset);
    e->Set_EliminatedRound(held, s.eliminated);
    list.push_back(e);
  }
  SignupVector_Rank(held, list, match_type, method, tie_break, start_rank);
  std::vector<int> ranks;
  for (const EntrySpec& s : specs) ranks.push_back(m.Entry(s.number)->Get_Rank());
  return ranks;
}

TEST(EntryRanking, EqualTotalsShareARankUnlessTheTieBreakIsOn) {
  ScoreMatch m(51, 33);
  const std::vector<EntrySpec> specs = {{1, 5000}, {2, 4000}, {3, 4000}, {4, 1000}};
  EXPECT_EQ(RanksOf(m, specs, 51, 33, false), (std::vector<int>{1, 2, 2, 4}));
  // Tied entries keep the ranking order, the smaller number first.
  EXPECT_EQ(RanksOf(m, specs, 51, 33, true), (std::vector<int>{1, 2, 3, 4}));
}

TEST(EntryRanking, PresetRanksAreKeptAndTheOthersFillAround) {
  ScoreMatch m(51, 33);
  const std::vector<EntrySpec> specs = {{1, 100, 1}, {2, 900, 3}, {3, 800}, {4, 700}, {5, 600}, {6, 500}};
  // Entries 1 and 2 hold ranks 1 and 3 whatever their totals; 800, 700, 600 and 500 then take the
  // free ranks 2, 4, 5 and 6.
  EXPECT_EQ(RanksOf(m, specs, 51, 33, false), (std::vector<int>{1, 3, 2, 4, 5, 6}));
}

TEST(EntryRanking, StartingRankAndCarryOverCount) {
  ScoreMatch m(51, 33);
  {
    // The inner block releases this lock before RanksOf takes its own.
    const MatchLock held(*m.Entry(2));
    m.Entry(held, 2)->Set_CarryOver(held, 2000);  // 1000 + 2000 puts entry 2 first
  }
  // Counting starts at 5: 3000 with the carry-over gets 5, 2500 gets 6 and 0 gets 7.
  EXPECT_EQ(RanksOf(m, {{1, 2500}, {2, 1000}, {3, 0}}, 51, 33, false, 5), (std::vector<int>{6, 5, 7}));
}

TEST(EntryRanking, EliminatedEntriesRankBelowTheOthersLaterOutHigher) {
  ScoreMatch m(55, 31);
  // Knockout itself only ranks by preset, so rank these as a Swiss.
  const std::vector<EntrySpec> specs = {{1, 9000, 0, 2}, {2, 100}, {3, 9900, 0, 1}, {4, 50}};
  // Entries 2 and 4 are still in and take 1 and 2 with only 100 and 50. Entry 1, out in round 2,
  // comes before entry 3, out in round 1, despite its lower total.
  EXPECT_EQ(RanksOf(m, specs, 51, 31, false), (std::vector<int>{3, 1, 4, 2}));
}

TEST(EntryRanking, SecondTotalBreaksTiesForSectionPointMethods) {
  ScoreMatch m(31, 3);
  // The second total decides here even with the tie-break switch off: 6000 beats 5000.
  EXPECT_EQ(RanksOf(m, {{1, 200, 0, 0, 5000}, {2, 200, 0, 0, 6000}}, 31, 3, false), (std::vector<int>{2, 1}));
  ScoreMatch plain(31, 2);
  EXPECT_EQ(RanksOf(plain, {{1, 200, 0, 0, 5000}, {2, 200, 0, 0, 6000}}, 31, 2, false), (std::vector<int>{1, 1}));
}

TEST(EntryRanking, BeforeAnyResultOnlyPresetRanksAreGiven) {
  ScoreMatch m(51, 33);
  // Rank 0 means unranked.
  EXPECT_EQ(RanksOf(m, {{1, 0}, {2, 0, 2}, {3, 0}}, 51, 33, false), (std::vector<int>{0, 2, 0}));
}

TEST(EntryRanking, KnockoutGivesOnlyPresetRanks) {
  ScoreMatch m(55, 31);
  EXPECT_EQ(RanksOf(m, {{1, 3000}, {2, 1000, 1}, {3, 2000}}, 55, 31, false), (std::vector<int>{0, 1, 0}));
}

TEST(EntryRanking, MitchellSidesAreRankedApart) {
  ScoreMatch m(11, 2);
  const std::vector<EntrySpec> specs = {{1, 5500}, {2, 6000}, {-1, 4000}, {-2, 4500}, {-3, 4500}};
  // Negative numbers form the other side, with its own count from 1: the two at 4500 share rank 1,
  // so 4000 gets 3.
  EXPECT_EQ(RanksOf(m, specs, 11, 2, false), (std::vector<int>{2, 1, 3, 1, 1}));
}

TEST(EntryRanking, FieldRanksSectionsApartOrAcrossTheField) {
  ScoreMatch m(51, 33);
  const MatchLock held(m.root);
  GroupOne_kk* b = m.AddGroup(held, 2, "B");
  m.Entry(held, 1)->Set_Total(held, 1000);
  m.Entry(held, 2)->Set_Total(held, 3000);
  m.Entry(held, 1, b)->Set_Total(held, 2000);
  m.Entry(held, 2, b)->Set_Total(held, 500);
  // Applies only while sections are ranked apart: B's 2000 and 500 become 3 and 4.
  b->Set_StartRank(held, 3);

  FieldOne_Calc_Ranking(held, *m.field, false);
  EXPECT_EQ(m.Entry(held, 2)->Get_Rank(), 1);
  EXPECT_EQ(m.Entry(held, 1)->Get_Rank(), 2);
  EXPECT_EQ(m.Entry(held, 1, b)->Get_Rank(), 3);
  EXPECT_EQ(m.Entry(held, 2, b)->Get_Rank(), 4);

  // One list now holds both sections, 3000, 2000, 1000, 500, and B's starting rank no longer
  // shifts its entries.
  m.field->Set_AcrossField(held, true);
  FieldOne_Calc_Ranking(held, *m.field, false);
  EXPECT_EQ(m.Entry(held, 2)->Get_Rank(), 1);
  EXPECT_EQ(m.Entry(held, 1, b)->Get_Rank(), 2);
  EXPECT_EQ(m.Entry(held, 1)->Get_Rank(), 3);
  EXPECT_EQ(m.Entry(held, 2, b)->Get_Rank(), 4);
}

}  // namespace
