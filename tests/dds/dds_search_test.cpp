// Exactness of the solver: against plain minimax on small endings.
#include <gtest/gtest.h>

#include <memory>

#include "dds/dds_solver.h"
#include "dds_reference_fixture.h"

namespace {

std::unique_ptr<DDS_Solver> NewSolver(const DDS_Options& options = DDS_Options()) {
  auto solver = std::make_unique<DDS_Solver>();
  EXPECT_EQ(DDS_Status_Ok, solver->InitTables());
  solver->SetOptions(options);
  return solver;
}

int Solve(DDS_Solver& solver, const TestDeal& deal, int trump, int leader) {
  DDS_DealInput input;
  input.trump = trump;
  input.first = leader;
  for (int h = 0; h < 4; ++h)
    for (int s = 0; s < 4; ++s) input.remainCards[h][s] = deal.cards[h][s];
  DDS_SolveResult result;
  result.tricks = -1;
  EXPECT_EQ(DDS_Status_Ok, solver.SolveDeal(input, result)) << DealToText(deal);
  return result.tricks;
}

}  // namespace

TEST(DdsSearch, EndingsMatchPlainMinimax) {
  std::mt19937 rng(20240513);
  auto solver = NewSolver();
  for (int perHand = 3; perHand <= 5; ++perHand) {
    const int deals = perHand == 5 ? 40 : 120;
    for (int i = 0; i < deals; ++i) {
      TestDeal deal = RandomDeal(rng, perHand);
      for (int trump = 0; trump < 5; ++trump)
        for (int leader = 0; leader < 4; ++leader)
          ASSERT_EQ(PlainMinimaxTricks(deal, trump, leader), Solve(*solver, deal, trump, leader))
              << DealToText(deal) << " trump " << trump << " leader " << leader;
    }
  }
}
