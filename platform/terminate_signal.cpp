#include "platform/terminate_signal.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <mutex>

namespace {

int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_requested = 0;

void OnTerminate(int) {
  g_requested = 1;
  const char byte = 1;
  // Only async-signal-safe calls here; a full pipe already says enough.
  const ssize_t n = ::write(g_pipe[1], &byte, 1);
  (void)n;
}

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
  });
  return g_pipe[0];
}

bool Terminate_Drain(int fd) {
  bool any = false;
  char buffer[64];
  while (::read(fd, buffer, sizeof buffer) > 0) any = true;
  return any;
}

bool Terminate_Requested() { return g_requested != 0; }
