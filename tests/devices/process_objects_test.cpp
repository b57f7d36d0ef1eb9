/*
 * Checks the objects shared by the whole process, the message key names, and the numbering and
 * trimming of ServerLog_lines. The start-up test must make the process's first call to
 * Process_Objects(), because its file has to exist before the objects are built. The
 * ServerLogLines tests each use a log of their own and need no order.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <set>
#include <thread>

#include "core/cipher.h"
#include "core/process_objects.h"
#include "devices/process_objects.h"
#include "test_root.h"

TEST(ProcessObjects, StartUpLoadsSettingsFile) {
  // The objects are built on the first call; the settings file is read then.
  Net_setting_vx saved;
  saved.Set_AccessCode("room1");
  saved.Set_PrintDeals(false);
  ASSERT_TRUE(StoredText_Saved(saved.Save()));

  ProcessObjects& objects = Process_Objects();
  EXPECT_EQ(&objects, &Process_Objects());
  EXPECT_EQ(NetSetting().Get_AccessCode(), "room1");
  EXPECT_FALSE(NetSetting().Get_PrintDeals());
  EXPECT_TRUE(AccessCode_Matches("ROOM1"));
  EXPECT_TRUE(objects.remembered_sections.empty());
  EXPECT_TRUE(objects.remembered_screens.empty());

  ServerLog("server started");
  const auto lines = ServerLog_Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("]server started"), std::string::npos);
}

TEST(ProcessObjects, MessageKeys) {
  EXPECT_STREQ(kKey_MsgID, "pub_MsgID");
  EXPECT_STREQ(kKey_Notes, "pub_Notes");
  EXPECT_STREQ(kKey_NotesToast, "pub_Notes_Toast");
}

TEST(ServerLogLines, LineFormatAndNumbering) {
  ServerLog_lines log;
  int repaints = 0;
  log.SetRepaint([&] { ++repaints; });
  log.Add("first");
  log.Add("second");
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\[.+ 行=1\]first)"))) << lines[0];
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(\[.+ 行=2\]second)"))) << lines[1];
  EXPECT_EQ(repaints, 2);

  // The next line takes 1000001 and the one after it starts again at 1.
  log.SetLineNumber(ServerLog_lines::kLastLineNumber - 1);
  log.Add("a");
  log.Add("b");
  EXPECT_NE(log.Lines()[2].find(" 行=1000001]a"), std::string::npos);
  EXPECT_NE(log.Lines()[3].find(" 行=1]b"), std::string::npos);
}

TEST(ServerLogLines, KeepsAtMost3001Lines) {
  ServerLog_lines log;
  // Four more lines than are kept: 1 to 4 drop off the front, and the rest keep their numbers.
  for (int i = 1; i <= 3005; ++i) log.Add(std::to_string(i));
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 3001u);
  EXPECT_NE(lines.front().find(" 行=5]5"), std::string::npos);
  EXPECT_NE(lines.back().find(" 行=3005]3005"), std::string::npos);
}

TEST(ServerLogLines, ThreadsAddWithoutLosingLines) {
  ServerLog_lines log;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 250; ++i) log.Add("x");
    });
  for (auto& t : threads) t.join();
  std::set<std::string> numbers;
  // Cuts off the time, leaving number and text. The text is the same in each line, so a number
  // given twice would shrink the set below 4 * 250 = 1000, a total small enough that no line is
  // trimmed.
  for (const auto& line : log.Lines()) numbers.insert(line.substr(line.find("行=")));
  EXPECT_EQ(numbers.size(), 1000u);
}
