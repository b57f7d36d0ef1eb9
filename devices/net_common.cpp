/*
 * Numbers connections and makes the process ignore SIGPIPE; both calls work from several threads.
 */
#include <atomic>
#include <csignal>
#include <mutex>

#include "devices/net_receiver.h"

SocketId Net_NewSocketId() {
  static std::atomic<SocketId> next{0};
  // Incrementing first makes 1 the first number and keeps 0 for "none".
  return ++next;
}

void Net_IgnoreSigPipe() {
  static std::once_flag once;
  std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}
