#include "platform/terminate_signal.h"

#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

int g_pipe[2] = {-1, -1};
// Set by the signal-taking thread (or a handler) and read by others: an atomic that is lock-free
// serves both, where a volatile flag races between threads.
std::atomic<int> g_requested{0};
static_assert(std::atomic<int>::is_always_lock_free);

void OnTerminate(int /*signal*/) {
  g_requested = 1;
  const char byte = 1;
  // Only async-signal-safe calls here; a full pipe already says enough.
  const ssize_t n = ::write(g_pipe[1], &byte, 1);
  (void)n;
}

// The thread that takes the signals, joined when the program ends (static objects are
// destroyed after main returns): it is told to stop, then woken by a signal it waits for.
class SignalThread {
 public:
  void Start(const sigset_t& signals) {
    thread_ = std::thread([this, signals] {
      for (;;) {
        int signal = 0;
        if (::sigwait(&signals, &signal) != 0) continue;
        if (stopping_.load()) return;
        OnTerminate(signal);
      }
    });
  }
  void Stop() {
    if (!thread_.joinable()) return;
    stopping_ = true;
    ::pthread_kill(thread_.native_handle(), SIGTERM);
    thread_.join();
  }
  ~SignalThread() { Stop(); }

 private:
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

SignalThread g_signal_thread;

}  // namespace

int Terminate_InstallHandler() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
      g_pipe[0] = g_pipe[1] = -1;
      return;
    }
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    // One thread of our own takes the signals: the threads started from here on inherit the
    // block, so none is interrupted in the middle of its work (a thread started earlier still
    // goes through the handler).
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    if (::pthread_sigmask(SIG_BLOCK, &signals, nullptr) != 0) return;
    g_signal_thread.Start(signals);
  });
  return g_pipe[0];
}

bool Terminate_Drain(int fd) {
  bool any = false;
  char buffer[64];
  while (::read(fd, buffer, sizeof buffer) > 0) any = true;
  return any;
}

bool Terminate_Requested() { return g_requested.load() != 0; }

void Terminate_StopThread() { g_signal_thread.Stop(); }
