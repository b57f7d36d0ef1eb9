// Freed memory goes back to the system when asked: the memory a long director's log took while
// it was read or shown leaves the program's size once the log view closes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "core/memory_release.h"

namespace {

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

TEST(MemoryRelease, FreedSmallBlocksGoBackToTheSystem) {
#if !defined(__GLIBC__)
  GTEST_SKIP() << "the allocator keeps what is freed only with glibc here";
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers' allocators keep freed blocks in quarantine, out of glibc's reach";
#endif
  // 64 MB in blocks as small as a log entry's texts, written so they are resident; one block
  // made after them stays, so the allocator cannot give the freed ones back by itself.
  constexpr std::size_t kBlock = 200;
  constexpr std::size_t kBlocks = 64 * 1024 * 1024 / kBlock;
  std::vector<std::unique_ptr<char[]>> blocks;
  blocks.reserve(kBlocks);
  for (std::size_t i = 0; i < kBlocks; ++i) {
    blocks.emplace_back(new char[kBlock]);
    for (std::size_t at = 0; at < kBlock; at += 64) blocks.back()[at] = static_cast<char>(i);
  }
  std::unique_ptr<char[]> last(new char[kBlock]);
  last[0] = 1;
  for (auto& block : blocks) block.reset();
  const long freed = ResidentKb();
  Memory_GiveBack();
  const long given_back = ResidentKb();
  EXPECT_LT(given_back, freed - 32 * 1024) << "resident " << freed << " kB before, " << given_back << " kB after";
}

}  // namespace
