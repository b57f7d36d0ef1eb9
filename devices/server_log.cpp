/*
 * Keeps the numbered log lines in memory behind one mutex and hands out copies of them. The free
 * functions reach the one log in Process_Objects(), so a line added on any thread lands in the
 * same list.
 */
#include "devices/server_log.h"

#include <ctime>

#include "devices/process_objects.h"

namespace {

// The current local date and time in the user's default form.
std::string NowText() {
  // localtime_r fills the caller's own struct, so threads do not share a static buffer.
  const std::time_t now = std::time(nullptr);
  std::tm fields{};
  localtime_r(&now, &fields);
  char buf[128];
  const size_t n = std::strftime(buf, sizeof buf, "%x %X", &fields);
  return std::string(buf, n);
}

}  // namespace

void ServerLog_lines::Add(const std::string& text) {
  std::function<void()> repaint;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (++line_number_ > kLastLineNumber) line_number_ = 1;
    std::string line = "[" + NowText() + " 行=" + std::to_string(line_number_) + "]" + text;
    if (lines_.size() > kMaxLines) lines_.pop_front();
    lines_.push_back(std::move(line));
    // Copied under the lock and called after it, so a hook that reads Lines() does not deadlock.
    repaint = repaint_;
  }
  if (repaint) repaint();
}

std::vector<std::string> ServerLog_lines::Lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

void ServerLog_lines::SetRepaint(std::function<void()> repaint) {
  std::lock_guard<std::mutex> lock(mutex_);
  repaint_ = std::move(repaint);
}

// The next line gets number + 1.
void ServerLog_lines::SetLineNumber(long number) {
  std::lock_guard<std::mutex> lock(mutex_);
  line_number_ = number;
}

void ServerLog(const std::string& text) { Process_Objects().server_log.Add(text); }

std::vector<std::string> ServerLog_Lines() { return Process_Objects().server_log.Lines(); }

void ServerLog_SetRepaint(std::function<void()> repaint) {
  Process_Objects().server_log.SetRepaint(std::move(repaint));
}
