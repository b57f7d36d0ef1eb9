/*
 * Checks that the shared server log trims old lines and restarts its numbering, clearing it before
 * each part.
 */
#include <gtest/gtest.h>

#include "devices/server_log.h"

TEST(ServerLog, KeepsTheLastLinesAndWrapsTheCounter) {
  ServerLog_Clear();
  for (std::size_t i = 0; i < kServerLog_MaxLines + 10; ++i) ServerLog("x");
  EXPECT_EQ(ServerLog_Lines().size(), kServerLog_MaxLines + 1);

  ServerLog_Clear();
  // From this value the next number is 1.
  ServerLog_SetCounter(kServerLog_CounterWrap);
  ServerLog("after wrap");
  const auto lines = ServerLog_Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(" 行=1]after wrap"), std::string::npos) << lines[0];
}
