// Refusals and failures of the solver: bad deals, exhausted pools, the memory check, abort.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "dds/dds_solver.h"
#include "dds_reference_fixture.h"

namespace {

DDS_DealInput InputOf(const TestDeal& deal, int trump, int leader) {
  DDS_DealInput input;
  input.trump = trump;
  input.first = leader;
  for (int h = 0; h < 4; ++h)
    for (int s = 0; s < 4; ++s) input.remainCards[h][s] = deal.cards[h][s];
  return input;
}

TestDeal FullDeal(unsigned seed) {
  std::mt19937 rng(seed);
  return RandomDeal(rng, 13);
}

}  // namespace

TEST(DdsInput, RefusedDealsLeaveTheResultUntouched) {
  DDS_Solver solver;
  ASSERT_EQ(DDS_Status_Ok, solver.InitTables());
  TestDeal deal = FullDeal(1);
  struct Case {
    const char* name;
    DDS_DealInput input;
    int status;
  };
  DDS_DealInput duplicate = InputOf(deal, 4, 0);
  // Give East a card North holds, in place of one of its own.
  unsigned northClub = duplicate.remainCards[0][0] & (0u - duplicate.remainCards[0][0]);
  unsigned eastClubs = duplicate.remainCards[1][0];
  if (eastClubs) {
    duplicate.remainCards[1][0] = static_cast<uint16_t>((eastClubs & (eastClubs - 1)) | northClub);
  } else {
    duplicate.remainCards[1][0] = static_cast<uint16_t>(northClub);
    unsigned eastDiamonds = duplicate.remainCards[1][1];
    duplicate.remainCards[1][1] = static_cast<uint16_t>(eastDiamonds & (eastDiamonds - 1));
  }
  DDS_DealInput empty = InputOf(TestDeal(), 4, 0);
  DDS_DealInput tooMany = InputOf(deal, 4, 0);
  tooMany.remainCards[0][3] = 0x7FFC;
  DDS_DealInput uneven = InputOf(deal, 4, 0);
  uneven.remainCards[0][0] = 0;
  DDS_DealInput badTrump = InputOf(deal, 5, 0);
  DDS_DealInput badLeader = InputOf(deal, 4, 4);
  DDS_DealInput strayBit = InputOf(deal, 4, 0);
  strayBit.remainCards[0][0] = static_cast<uint16_t>(strayBit.remainCards[0][0] | 1u);
  const Case cases[] = {
      {"duplicate", duplicate, DDS_Status_DuplicateCard},
      {"empty", empty, DDS_Status_NoCard},
      {"too many", tooMany, DDS_Status_TooManyCards},
      {"uneven hands", uneven, DDS_Status_BadInput},
      {"trump", badTrump, DDS_Status_BadInput},
      {"leader", badLeader, DDS_Status_BadInput},
      {"bit outside ranks", strayBit, DDS_Status_BadInput},
  };
  for (const Case& c : cases) {
    DDS_SolveResult result;
    result.tricks = 99;
    EXPECT_EQ(c.status, solver.SolveDeal(c.input, result)) << c.name;
    EXPECT_EQ(99, result.tricks) << c.name;
  }
}

TEST(DdsInput, MalformedDealTextsGiveNoResult) {
  const std::string good = DealToCodes(FullDeal(2));
  ASSERT_EQ(52u, good.size());
  std::string repeated = good;
  repeated[51] = repeated[0];  // a card twice, another missing
  std::string missing = good;
  missing[10] = '/';  // the no-card code
  std::string outside = good;
  outside[5] = 'd';
  const std::string texts[] = {"", good.substr(0, 51), good + "0", repeated, missing, outside};
  for (const std::string& text : texts) {
    std::string result = "unchanged";
    EXPECT_EQ(DDS_Status_BadDealText, DDS_SolveDealText(text, result)) << text;
    EXPECT_EQ("unchanged", result);
  }
}

TEST(DdsInput, DealTextGivesTheTable) {
  // North all spades, East all clubs, South all hearts, West all diamonds.
  std::string text;
  for (int s : {3, 0, 2, 1})
    for (int r = 0; r < 13; ++r) text += static_cast<char>('0' + 13 * s + r);
  std::string result;
  ASSERT_EQ(DDS_Status_Ok, DDS_SolveDealText(text, result));
  // Declarer North (East leads): spades or hearts (South ruffs the club lead) make all
  // thirteen; no trump fails on the club lead.
  EXPECT_EQ("--77-", result.substr(0, 5));
  EXPECT_EQ(20u, result.size());
}

TEST(DdsInput, PoolTooSmallForOnePositionFailsTheSolveOnly) {
  DDS_Solver solver;
  ASSERT_EQ(DDS_Status_Ok, solver.InitTables());
  const TestDeal deal = FullDeal(3);
  // A chunk shorter than one key's first run: even an emptied table cannot store a position.
  solver.SetPoolLimits(2, 1);
  DDS_SolveResult result;
  result.tricks = 99;
  EXPECT_EQ(DDS_Status_OutOfMemory, solver.SolveDeal(InputOf(deal, 4, 1), result));
  EXPECT_EQ(99, result.tricks);
  // With room again the same object solves as a fresh one.
  solver.SetPoolLimits(100000, 98);
  DDS_Solver fresh;
  DDS_SolveResult expected;
  ASSERT_EQ(DDS_Status_Ok, fresh.SolveDeal(InputOf(deal, 4, 1), expected));
  ASSERT_EQ(DDS_Status_Ok, solver.SolveDeal(InputOf(deal, 4, 1), result));
  EXPECT_EQ(expected.tricks, result.tricks);
}

TEST(DdsInput, FullPoolsReclaimTheTableAndTheSolveGoesOn) {
  // Pools far smaller than these deals fill: the table is reclaimed again and again, the results
  // never change.
  struct Limits {
    int chunkSize, chunkLimit;
  };
  const Limits limits[] = {{10000, 2}, {15000, 1}};
  for (unsigned seed = 20; seed < 22; ++seed) {
    const std::string text = DealToCodes(FullDeal(seed));
    std::string expected;
    ASSERT_EQ(DDS_Status_Ok, DDS_SolveDealText(text, expected));
    for (const Limits& l : limits) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " limits " << l.chunkSize << "x" << l.chunkLimit);
      auto solver = std::make_unique<DDS_Solver>();
      ASSERT_EQ(DDS_Status_Ok, solver->InitTables());
      solver->SetPoolLimits(l.chunkSize, l.chunkLimit);
      std::string result;
      ASSERT_EQ(DDS_Status_Ok, DDS_SolveDealText(*solver, text, result));
      EXPECT_EQ(expected, result);
      EXPECT_GT(solver->ReclaimCount(), 0u);
    }
  }
}

TEST(DdsInput, MemoryBudgetSetsTheChunkLimit) {
  const std::string text = DealToCodes(FullDeal(30));
  std::string expected;
  ASSERT_EQ(DDS_Status_Ok, DDS_SolveDealText(text, expected));
  auto solver = std::make_unique<DDS_Solver>();
  ASSERT_EQ(DDS_Status_Ok, solver->InitTables());
  solver->SetPoolLimits(20000, 98);
  solver->SetMemoryBudget(1);  // below one chunk: one chunk all the same
  std::string result;
  ASSERT_EQ(DDS_Status_Ok, DDS_SolveDealText(*solver, text, result));
  EXPECT_EQ(expected, result);
  EXPECT_GT(solver->ReclaimCount(), 0u);
}

TEST(DdsInput, MemoryCheck) {
  EXPECT_TRUE(DDS_Solver::MemoryCheckPasses(64ull << 20));
  EXPECT_FALSE(DDS_Solver::MemoryCheckPasses(40ull << 20));
  EXPECT_FALSE(DDS_Solver::MemoryCheckPasses(0));
  DDS_Solver solver;
  EXPECT_EQ(DDS_Status_MemoryCheck, solver.InitTables(16ull << 20));
  DDS_SolveResult result;
  result.tricks = 99;
  EXPECT_EQ(DDS_Status_MemoryCheck, solver.SolveDeal(InputOf(FullDeal(4), 4, 0), result));
  EXPECT_EQ(99, result.tricks);
}

TEST(DdsInput, RaisedAbortFlagEndsTheSolve) {
  std::atomic<bool> abort{true};
  DDS_Solver solver;
  ASSERT_EQ(DDS_Status_Ok, solver.InitTables());
  solver.SetAbortFlag(&abort);
  DDS_SolveResult result;
  result.tricks = 99;
  EXPECT_EQ(DDS_Status_Aborted, solver.SolveDeal(InputOf(FullDeal(5), 4, 0), result));
  EXPECT_EQ(99, result.tricks);
  // The flag is read every 1024 nodes; once it is seen no further node is searched.
  EXPECT_EQ(1024u, solver.NodeCount());
  std::string table = "unchanged";
  EXPECT_EQ(DDS_Status_Aborted, DDS_SolveDealText(DealToCodes(FullDeal(5)), table, &abort));
  EXPECT_EQ("unchanged", table);
  // Lowered again, the same object solves normally.
  abort = false;
  EXPECT_EQ(DDS_Status_Ok, solver.SolveDeal(InputOf(FullDeal(5), 4, 0), result));
}
