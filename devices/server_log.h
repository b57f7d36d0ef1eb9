#pragma once
// The device server's log: numbered lines kept in memory under their own lock. Any thread may
// add a line; the log box reads a copy.
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class ServerLog_lines {
 public:
  static constexpr long kLastLineNumber = 1000001;
  static constexpr size_t kMaxLines = 3000;

  // Appends "[<local date and time> 行=<n>]" + text, n counting 1 .. 1000001 and again from 1;
  // with more than 3000 lines held the oldest is dropped first. Then calls the repaint hook
  // (outside the lock).
  void Add(const std::string& text);
  std::vector<std::string> Lines() const;
  // The window layer's repaint of the log box; empty for none.
  void SetRepaint(std::function<void()> repaint);
  // The number the last line got (tests start the count elsewhere with it).
  void SetLineNumber(long number);

 private:
  mutable std::mutex mutex_;
  std::deque<std::string> lines_;
  long line_number_ = 0;
  std::function<void()> repaint_;
};

// The process-wide log (devices/process_objects.h).
void ServerLog(const std::string& text);
std::vector<std::string> ServerLog_Lines();
void ServerLog_SetRepaint(std::function<void()> repaint);
