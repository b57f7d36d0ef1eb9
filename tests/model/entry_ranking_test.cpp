/*
 * Checks the order in which signups are ranked. Each row of a case table becomes an entry of a
 * fresh match, SignupVector_SortRanking sorts the entries in place, and their numbers are compared
 * with the expected order. The later tests ask the signup list itself for its active entries, its
 * leader and the size of the lead, queries that pass over some entries. Scores are held in
 * hundredths, so 2000 is 20.00.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry_fixture.h"

namespace {

// One entry of a case; whatever a case does not name stays 0. The cases use designated
// initializers, which must follow the order of these fields, so moving a field can stop kCases
// from compiling.
struct Row {
  int number = 0;
  int total = 0;
  int carry = 0;
  int penalty = 0;
  int second = 0;
  int third = 0;
  int pf = 0;
  int pa = 0;
  int out = 0;     // eliminated round
  int rank = 0;
  int group = 0;   // ranking group
  int section = 0; // 0 section "A", 1 section "B"
};

struct Case {
  const char* name;
  int mode;
  int method;
  std::vector<Row> entries;
  std::vector<int> order;  // entry numbers, section B entries written +1000
};

// Creates the entries in row order, so the sort starts from the order written in the case. The
// pointers in v are good only while m lives, which is why plain numbers are returned.
std::vector<int> Ranked(const Case& c) {
  EntryMatch m(15);
  std::vector<SignupOne_kk*> v;
  for (const Row& s : c.entries) {
    GroupOne_kk* g = s.section ? m.b : m.a;
    SignupOne_kk* e = g->SignupList(m.held).AddEntry(m.held, s.number);
    const MatchLock& held = m.held;
    e->Set_Total(held, s.total);
    e->Set_CarryOver(held, s.carry);
    e->Set_Penalty(held, s.penalty);
    e->Set_SecondTotal(held, s.second);
    e->Set_ThirdValue(held, s.third);
    e->Set_PointsFor(held, s.pf);
    e->Set_PointsAgainst(held, s.pa);
    e->Set_EliminatedRound(held, s.out);
    e->Set_Rank(held, s.rank);
    e->Set_RankGroup(held, s.group);
    v.push_back(e);
  }
  SignupVector_SortRanking(v, c.mode, c.method);
  std::vector<int> order;
  // Entry 2 of section B reads 1002 and entry 2 of section A reads 2. The two stay distinct only
  // while the numbers in the cases are well below 1000.
  for (const SignupOne_kk* e : v) order.push_back(e->Get_EntryNum() + (e->Find_Group() == m.b ? 1000 : 0));
  return order;
}

// Each case isolates one rule by making the earlier ones tie or point the other way. With
// carry-over, 50 + 60 = 110 beats 100; a penalty of 20 or -20 leaves 80, which loses to 90. In
// mode 7 a rank of 0 means unranked and sorts even after 997, whatever the total. In mode 5 the
// order is by number without its sign, so -2 falls between 1 and 3.
const std::vector<Case> kCases = {
    {"higher total first", 2, 2, {{.number = 1, .total = 100}, {.number = 2, .total = 300}, {.number = 3, .total = 200}},
     {2, 3, 1}},
    {"carry-over counts", 2, 2, {{.number = 1, .total = 100}, {.number = 2, .total = 50, .carry = 60}}, {2, 1}},
    {"penalty counts in mode 2", 2, 2, {{.number = 1, .total = 100, .penalty = 20}, {.number = 2, .total = 90}},
     {2, 1}},
    {"penalty of either sign", 2, 2, {{.number = 1, .total = 100, .penalty = -20}, {.number = 2, .total = 90}},
     {2, 1}},
    {"penalty ignored in mode 3", 3, 2, {{.number = 1, .total = 100, .penalty = 20}, {.number = 2, .total = 90}},
     {1, 2}},
    {"equal totals: third value", 2, 2,
     {{.number = 1, .total = 100, .third = 5}, {.number = 2, .total = 100, .third = 9}}, {2, 1}},
    {"equal third: quotient", 2, 2,
     {{.number = 1, .total = 100, .pf = 1000, .pa = 500}, {.number = 2, .total = 100, .pf = 1800, .pa = 0}}, {2, 1}},
    {"negative quotient after zero", 2, 2, {{.number = 1, .pf = 0, .pa = 900}, {.number = 2}}, {2, 1}},
    {"all equal: smaller number", 2, 2, {{.number = 3}, {.number = 1}, {.number = 2}}, {1, 2, 3}},
    {"all equal: section name descending", 2, 2, {{.number = 1}, {.number = 2, .section = 1}}, {1002, 1}},
    {"method 3: second total before third", 2, 3,
     {{.number = 1, .total = 100, .second = 50, .third = 9}, {.number = 2, .total = 100, .second = 60, .third = 1}},
     {2, 1}},
    {"other methods ignore second total", 2, 2,
     {{.number = 1, .total = 100, .second = 50, .third = 9}, {.number = 2, .total = 100, .second = 60, .third = 1}},
     {1, 2}},
    {"eliminated last, later eliminations first", 2, 2,
     {{.number = 1, .total = 500, .out = 2}, {.number = 2, .total = 100}, {.number = 3, .total = 900, .out = 3},
      {.number = 4, .total = 50}},
     {2, 4, 3, 1}},
    {"mode 3 also puts eliminated last", 3, 2, {{.number = 1, .total = 900, .out = 1}, {.number = 2}}, {2, 1}},
    {"mode 7: preset ranks first, unranked after 997", 7, 2,
     {{.number = 1, .total = 900}, {.number = 2, .rank = 2}, {.number = 3, .rank = 1}, {.number = 4, .rank = 997}},
     {3, 2, 4, 1}},
    {"mode 7: hidden rank counts by magnitude", 7, 2, {{.number = 1, .rank = -1}, {.number = 2, .rank = 2}}, {1, 2}},
    {"mode 7: equal ranks fall to totals", 7, 2,
     {{.number = 1, .total = 10, .rank = 1}, {.number = 2, .total = 20, .rank = 1}}, {2, 1}},
    {"mode 7: East-West after North-South", 7, 2,
     {{.number = -1, .rank = 1}, {.number = 2, .rank = 2}, {.number = -3, .rank = 3}, {.number = 4, .rank = 4}},
     {2, 4, -1, -3}},
    {"mode 2: East-West mixed in", 2, 2,
     {{.number = -1, .total = 300}, {.number = 2, .total = 100}, {.number = -3, .total = 200}}, {-1, -3, 2}},
    {"mode 2: numbers equal but for sign both kept", 2, 2, {{.number = -2}, {.number = 2}}, {2, -2}},
    {"mode 0: ranking group, then number, East-West last", 0, 2,
     {{.number = 1, .total = 900, .group = 1}, {.number = 2, .group = 0}, {.number = 3, .group = 1},
      {.number = -1, .group = 0}},
     {2, 1, 3, -1}},
    {"mode 0: section before number", 0, 2, {{.number = 1}, {.number = 2, .section = 1}}, {1002, 1}},
    {"other mode: section and number only", 5, 2,
     {{.number = 3, .total = 900}, {.number = 1, .out = 1}, {.number = -2}}, {1, -2, 3}},
};

TEST(EntryRanking, EveryRule) {
  for (const Case& c : kCases) EXPECT_EQ(Ranked(c), c.order) << c.name;
}

// The sort also removes null pointers from the vector, so a vector holding just one comes back
// empty. Callers cannot count on the size staying the same.
TEST(EntryRanking, EmptyAndNullEntries) {
  std::vector<SignupOne_kk*> v;
  SignupVector_SortRanking(v, 2, 2);
  EXPECT_TRUE(v.empty());
  v.push_back(nullptr);
  SignupVector_SortRanking(v, 2, 2);
  EXPECT_TRUE(v.empty());
}

// Entries 1 to 3 stay active with totals 100, 500 and 300. What changes between the calls is
// whether they are ordered by number, by total, or by total less penalty.
TEST(EntryRanking, ActiveEntriesForPairing) {
  EntryMatch m(51, 17);
  SignupList_kk& list = m.list();
  for (int n = 1; n <= 5; ++n) list.AddEntry(m.held, n);
  const MatchLock& held = m.held;
  list.FindEntry(1)->Set_Total(held, 100);
  list.FindEntry(2)->Set_Total(held, 500);
  list.FindEntry(3)->Set_Total(held, 300);
  list.FindEntry(3)->Set_Penalty(held, 250);
  // The eliminated entry 4 and entry 5 with its preset rank of -1 are missing from every list
  // expected below.
  list.FindEntry(4)->Set_EliminatedRound(held, 1);
  list.FindEntry(5)->Set_PresetRank(held, -1);

  EXPECT_EQ(list.RankedActiveNums(1, 17, false), (std::vector<int>{1, 2, 3}));  // by number
  EXPECT_EQ(list.RankedActiveNums(3, 17, false), (std::vector<int>{2, 3, 1}));  // without penalties
  EXPECT_EQ(list.RankedActiveNums(3, 17, true), (std::vector<int>{2, 1, 3}));   // with penalties
  // A single carry-over is enough to make the first argument 1 rank by score instead of by number:
  // 500, then 100 + 10 = 110, then 300 - 250 = 50.
  list.FindEntry(1)->Set_CarryOver(held, 10);
  EXPECT_EQ(list.RankedActiveNums(1, 17, false), (std::vector<int>{2, 1, 3}));  // carry-over: with penalties
}

// An empty list has no leader and no lead, so callers must be ready for a null pointer.
TEST(EntryRanking, LeaderAndLeadOver2000) {
  EntryMatch m(51, 17);
  SignupList_kk& list = m.list();
  EXPECT_EQ(list.Leader_orRunnerUp(true), nullptr);
  EXPECT_FALSE(list.LeadOver2000(17));
  SignupOne_kk* a = list.AddEntry(m.held, 1);
  SignupOne_kk* b = list.AddEntry(m.held, 2);
  SignupOne_kk* hidden = list.AddEntry(m.held, 3);
  const MatchLock& held = m.held;
  a->Set_Total(held, 5000);
  b->Set_Total(held, 3000);
  // The highest total belongs to the entry with rank -1. It must be passed over, or it would lead
  // and push the other two down a place.
  hidden->Set_Total(held, 9000);
  hidden->Set_Rank(held, -1);
  EXPECT_EQ(list.Leader_orRunnerUp(true), a);
  EXPECT_EQ(list.Leader_orRunnerUp(false), b);
  EXPECT_FALSE(list.LeadOver2000(17));  // exactly 20.00
  // One hundredth decides it: 5000 - (3000 - 1) = 2001 is over the limit, while 2000 was not. This
  // also shows that the lead is taken after penalties.
  b->Set_Penalty(held, 1);
  EXPECT_TRUE(list.LeadOver2000(17));
  EXPECT_TRUE(list.LeadOver2000(33));
  // The same lead does not count under method 2, so the answer depends on the scoring method
  // passed in.
  EXPECT_FALSE(list.LeadOver2000(2));
  // The penalty must go first, or entry 2 would stand at 4999 and there would be no tie to test.
  b->Set_Penalty(held, 0);
  b->Set_Total(held, 5000);
  EXPECT_EQ(list.Leader_orRunnerUp(true), a);  // ties go to the smaller number
  EXPECT_EQ(list.Leader_orRunnerUp(false), b);
}

}  // namespace
