/*
 * Exercises a per-flag lock whose path comes from XDG_RUNTIME_DIR, read again at each call, so
 * changing the variable mid-test redirects the next lookup. The fixture points it at a fresh
 * folder and restores it afterwards. Contention is tried between two objects in one process and
 * between a parent and a forked child.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/single_instance.h"

namespace {

// Each test gets its own runtime folder, so no real instance of the server interferes.
class SingleInstanceTest : public testing::Test {
 protected:
  void SetUp() override {
    // A writable array, since mkdtemp replaces the X's in place.
    char tmpl[] = "/tmp/single_instance_testXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    folder_ = tmpl;
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    had_old_ = old != nullptr;
    // Copied before setenv, which may invalidate the pointer getenv returned.
    if (had_old_) old_ = old;
    setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  }
  void TearDown() override {
    if (had_old_) setenv("XDG_RUNTIME_DIR", old_.c_str(), 1); else unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::remove_all(folder_);
  }
  std::string folder_, old_;
  // Tells a variable that was unset from one set to an empty string, so TearDown restores either
  // exactly.
  bool had_old_ = false;
};

using Result = SingleInstanceLock::Result;

TEST_F(SingleInstanceTest, LockFileIsNamedAfterTheFlagInTheRuntimeFolder) {
  EXPECT_EQ(SingleInstance_LockPath(SingleInstance_FlagName),
            folder_ + "/SingleClientFlag-vxBridgeServer");
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(SingleInstance_LockPath("F"), "/tmp/F-" + std::to_string(getuid()));
}

TEST_F(SingleInstanceTest, SecondHolderIsRefusedUntilTheFirstGoes) {
  auto first = std::make_unique<SingleInstanceLock>();
  EXPECT_EQ(first->Acquire(), Result::Acquired);
  EXPECT_TRUE(first->Held());
  EXPECT_TRUE(std::filesystem::exists(folder_ + "/SingleClientFlag-vxBridgeServer"));

  SingleInstanceLock second;
  EXPECT_EQ(second.Acquire(), Result::AlreadyHeld);
  EXPECT_FALSE(second.Held());
  SingleInstanceLock other_flag;
  EXPECT_EQ(other_flag.Acquire("OtherFlag"), Result::Acquired);

  // Destroying the holder releases the lock, and the object refused earlier can try again.
  first.reset();
  EXPECT_EQ(second.Acquire(), Result::Acquired);
}

TEST_F(SingleInstanceTest, KilledHolderFreesTheLock) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SingleInstanceLock lock;
    const char answer = lock.Acquire() == Result::Acquired ? 'y' : 'n';
    (void)!write(ready[1], &answer, 1);
    // Keeps the lock held until SIGKILL, which runs no destructor, so the release must come from
    // the kernel.
    for (;;) pause();
  }
  // With the parent's write end open, the read below would never see EOF.
  close(ready[1]);
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);  // EOF if the child died first
  close(ready[0]);
  EXPECT_EQ(answer, 'y');

  SingleInstanceLock lock;
  EXPECT_EQ(lock.Acquire(), Result::AlreadyHeld);
  kill(child, SIGKILL);
  // kill returns before the child is necessarily gone; reaping it ensures its descriptors are
  // closed before the retry.
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  EXPECT_EQ(lock.Acquire(), Result::Acquired);
}

TEST_F(SingleInstanceTest, UnusableFolderFailsWithoutClaimingAnotherInstance) {
  setenv("XDG_RUNTIME_DIR", (folder_ + "/missing").c_str(), 1);
  SingleInstanceLock lock;
  EXPECT_EQ(lock.Acquire(), Result::Failed);
  EXPECT_FALSE(lock.Held());
}

}  // namespace
