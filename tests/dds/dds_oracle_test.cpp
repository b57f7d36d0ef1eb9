// Our tables against the system's libdds (Debian libdds-dev) on random full deals. The library
// serves only as an independent oracle: it is loaded at run time in a child process, which
// ends with _exit because the library's own exit-time clean-up crashes.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "dds/dds_solver.h"
#include "dds_reference_fixture.h"

#if __has_include(<dds/dll.h>)
#include <dds/dll.h>
#define BRIDGE_HAVE_ORACLE_HEADER 1
#endif

namespace {

// Each shard seeds its own generator, so one shard run alone gets the same fifty deals as in a
// full run of 200.
constexpr int kShards = 4;
constexpr int kDealsPerShard = 50;
// Exit code by which the child says the library could not be used; the parent turns it into a
// skip, not a failure.
constexpr int kNoLibrary = 77;

#ifdef BRIDGE_HAVE_ORACLE_HEADER
// In the child: the 20-character table of each deal, written to `out`.
[[noreturn]] void OracleChild(const std::vector<TestDeal>& deals, int out) {
  void* library = dlopen("libdds.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) library = dlopen("libdds.so", RTLD_NOW | RTLD_LOCAL);
  if (!library) _exit(kNoLibrary);
  using CalcTable = int (*)(ddTableDeal, ddTableResults*);
  using SetResourcesFn = void (*)(int, int);
  // Looked up by name so that the test binary does not link the library; its header gives only the
  // types and constants.
  auto calcTable = reinterpret_cast<CalcTable>(dlsym(library, "CalcDDtable"));
  auto setResources = reinterpret_cast<SetResourcesFn>(dlsym(library, "SetResources"));
  if (!calcTable) _exit(kNoLibrary);
  if (setResources) setResources(400, 1);
  for (const TestDeal& deal : deals) {
    ddTableDeal oracleDeal{};
    for (int h = 0; h < 4; ++h)
      for (int s = 0; s < 4; ++s) oracleDeal.cards[h][3 - s] = deal.cards[h][s];  // spades first
    ddTableResults table{};
    // A deal the library fails on still sends twenty characters, so later rows keep their offsets
    // and the question marks show as a mismatch.
    std::string row(20, '?');
    if (calcTable(oracleDeal, &table) == RETURN_NO_FAULT) {
      row.clear();
      for (int declarer = 0; declarer < 4; ++declarer)
        for (int strain = 0; strain < 5; ++strain) {
          // The library counts strains from spades down, so 0 to 3 are mirrored while no trump
          // stays 4. Nine tricks become '3', six or fewer '-'.
          const int tricks = table.resTable[strain == 4 ? 4 : 3 - strain][declarer];
          row += tricks <= 6 ? '-' : static_cast<char>('0' + tricks - 6);
        }
    }
    if (write(out, row.data(), row.size()) != static_cast<ssize_t>(row.size())) _exit(1);
  }
  _exit(0);
}
#endif

class DdsOracle : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(DdsOracle, FullDealsMatchTheOracle) {
#ifndef BRIDGE_HAVE_ORACLE_HEADER
  GTEST_SKIP() << "libdds-dev is not installed";
#else
  std::mt19937 rng(1000 + GetParam());
  std::vector<TestDeal> deals;
  for (int i = 0; i < kDealsPerShard; ++i) deals.push_back(RandomDeal(rng, 13));

  int pipeEnds[2];
  ASSERT_EQ(0, pipe(pipeEnds));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    OracleChild(deals, pipeEnds[1]);
  }
  // The parent must drop its own write end, or read would never report the end of the data.
  close(pipeEnds[1]);
  std::string expected;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(pipeEnds[0], buffer, sizeof(buffer));
    if (got <= 0) break;
    expected.append(buffer, static_cast<size_t>(got));
  }
  close(pipeEnds[0]);
  int childStatus = 0;
  // Waited for only once the pipe is drained, so that a child blocked on a full pipe cannot stall
  // the test.
  waitpid(child, &childStatus, 0);
  if (WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == kNoLibrary)
    GTEST_SKIP() << "libdds is not installed";
  // A child that died before its last row leaves fewer than 50 * 20 = 1000 characters and fails
  // here.
  ASSERT_EQ(deals.size() * 20, expected.size());

  auto solver = std::make_unique<DDS_Solver>();
  ASSERT_EQ(DDS_Status_Ok, solver->InitTables());
  for (size_t i = 0; i < deals.size(); ++i) {
    std::string ours;
    ASSERT_EQ(DDS_Status_Ok, DDS_SolveTable(*solver, deals[i].cards, ours));
    EXPECT_EQ(expected.substr(i * 20, 20), ours) << DealToText(deals[i]);
  }
#endif
}

INSTANTIATE_TEST_SUITE_P(Shards, DdsOracle, ::testing::Range(0, kShards));
