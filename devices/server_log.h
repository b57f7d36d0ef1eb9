#pragma once
// The device server's own log: the last lines in memory, each with its date, time and a
// line counter.
#include <string>
#include <vector>

inline constexpr std::size_t kServerLog_MaxLines = 3000;
inline constexpr long kServerLog_CounterWrap = 1000001;

void ServerLog(const std::string& text);
std::vector<std::string> ServerLog_Lines();
// Test seams.
void ServerLog_Clear();
void ServerLog_SetCounter(long counter);
