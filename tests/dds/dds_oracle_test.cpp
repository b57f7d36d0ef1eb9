// Our tables against the system's libdds (Debian libdds-dev) on random full deals. The library
// is loaded at run time and used only here as an independent oracle.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>

#include "dds/dds_solver.h"
#include "dds_reference_fixture.h"

#if __has_include(<dds/dll.h>)
#include <dds/dll.h>
#define BRIDGE_HAVE_ORACLE_HEADER 1
#endif

namespace {

constexpr int kShards = 4;
constexpr int kDealsPerShard = 50;

class DdsOracle : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(DdsOracle, FullDealsMatchTheOracle) {
#ifndef BRIDGE_HAVE_ORACLE_HEADER
  GTEST_SKIP() << "libdds-dev is not installed";
#else
  void* library = dlopen("libdds.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) library = dlopen("libdds.so", RTLD_NOW | RTLD_LOCAL);
  if (!library) GTEST_SKIP() << "libdds is not installed";
  using CalcTable = int (*)(ddTableDeal, ddTableResults*);
  using SetResourcesFn = void (*)(int, int);
  auto calcTable = reinterpret_cast<CalcTable>(dlsym(library, "CalcDDtable"));
  auto setResources = reinterpret_cast<SetResourcesFn>(dlsym(library, "SetResources"));
  ASSERT_NE(nullptr, calcTable);
  if (setResources) setResources(400, 1);

  auto solver = std::make_unique<DDS_Solver>();
  ASSERT_EQ(DDS_Status_Ok, solver->InitTables());
  std::mt19937 rng(1000 + GetParam());
  for (int i = 0; i < kDealsPerShard; ++i) {
    const TestDeal deal = RandomDeal(rng, 13);
    ddTableDeal oracleDeal{};
    for (int h = 0; h < 4; ++h)
      for (int s = 0; s < 4; ++s) oracleDeal.cards[h][3 - s] = deal.cards[h][s];  // spades first
    ddTableResults table{};
    ASSERT_EQ(RETURN_NO_FAULT, calcTable(oracleDeal, &table));
    std::string expected;
    for (int declarer = 0; declarer < 4; ++declarer)
      for (int strain = 0; strain < 5; ++strain) {
        const int tricks = table.resTable[strain == 4 ? 4 : 3 - strain][declarer];
        expected += tricks <= 6 ? '-' : static_cast<char>('0' + tricks - 6);
      }
    std::string ours;
    ASSERT_EQ(DDS_Status_Ok, DDS_SolveTable(*solver, deal.cards, ours));
    EXPECT_EQ(expected, ours) << DealToText(deal);
  }
#endif
}

INSTANTIATE_TEST_SUITE_P(Shards, DdsOracle, ::testing::Range(0, kShards));
