#include "devices/server_log.h"

#include <ctime>
#include <deque>
#include <mutex>

namespace {

struct LogState {
  std::mutex mu;
  std::deque<std::string> lines;
  long counter = 0;
};

LogState& State() {
  static LogState state;
  return state;
}

std::string NowText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

}  // namespace

void ServerLog(const std::string& text) {
  const std::string when = NowText();
  LogState& s = State();
  std::lock_guard lock(s.mu);
  s.counter = s.counter >= kServerLog_CounterWrap ? 1 : s.counter + 1;
  std::string line = "[" + when + " 行=" + std::to_string(s.counter) + "]" + text;
  if (s.lines.size() > kServerLog_MaxLines) s.lines.pop_front();
  s.lines.push_back(std::move(line));
}

std::vector<std::string> ServerLog_Lines() {
  LogState& s = State();
  std::lock_guard lock(s.mu);
  return {s.lines.begin(), s.lines.end()};
}

void ServerLog_Clear() {
  LogState& s = State();
  std::lock_guard lock(s.mu);
  s.lines.clear();
  s.counter = 0;
}

void ServerLog_SetCounter(long counter) {
  LogState& s = State();
  std::lock_guard lock(s.mu);
  s.counter = counter;
}
