#include <gtest/gtest.h>

#include <poll.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "platform/terminate_signal.h"

namespace {

// The child's checks, in order; its exit code names the first one that failed.
enum ChildCode { kAllHeld = 0, kNoPipe = 2, kWorkerNotBlocked = 3, kTermLost = 4, kIntLost = 5, kNoThread = 6,
                 kThreadLeft = 7 };

// The threads of this process.
int ThreadCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
  return count;
}

bool SignalReachesThePipe(int fd, int signal) {
  if (::kill(::getpid(), signal) != 0) return false;
  pollfd p{fd, POLLIN, 0};
  int ready = 0;
  do {
    ready = ::poll(&p, 1, 20000);
  } while (ready < 0 && errno == EINTR);
  return ready == 1 && Terminate_Drain(fd) && Terminate_Requested();
}

int RunChild() {
  const int fd = Terminate_InstallHandler();
  if (fd < 0) return kNoPipe;
  std::atomic<bool> blocked{false};
  std::thread([&blocked] {
    sigset_t now;
    sigemptyset(&now);
    ::pthread_sigmask(SIG_BLOCK, nullptr, &now);
    blocked = sigismember(&now, SIGTERM) == 1 && sigismember(&now, SIGINT) == 1;
  }).join();
  if (!blocked) return kWorkerNotBlocked;
  if (!SignalReachesThePipe(fd, SIGTERM)) return kTermLost;
  if (!SignalReachesThePipe(fd, SIGINT)) return kIntLost;
  return kAllHeld;
}

// The thread that takes the signals is the program's own and is joined: none is left running.
int RunChildToTheEnd() {
  // A thread started and joined first: a runtime that keeps a helper thread of its own (the
  // thread sanitizer's) starts it at the first thread, before the count.
  std::thread([] {}).join();
  const int before = ThreadCount();
  if (Terminate_InstallHandler() < 0) return kNoPipe;
  if (ThreadCount() != before + 1) return kNoThread;
  Terminate_StopThread();
  if (ThreadCount() != before) return kThreadLeft;
  return kAllHeld;
}

// The child's exit code, or -1 when it did not end within the bound (it is then killed).
int WaitChildBounded(pid_t pid) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// A worker thread started after the handler never takes SIGTERM or SIGINT in the middle of its
// work; the signal sent to the process still reaches the pipe the event loop watches.
TEST(TerminateSignal, WorkerThreadsNeverTakeTheSignalAndThePipeStillHearsIt) {
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) _exit(RunChild());
  EXPECT_EQ(WaitChildBounded(pid), kAllHeld);
}

// The thread that takes the signals is stopped and joined when the program ends.
TEST(TerminateSignal, TheSignalThreadIsJoinedAtTheEnd) {
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) _exit(RunChildToTheEnd());
  EXPECT_EQ(WaitChildBounded(pid), kAllHeld);
}
