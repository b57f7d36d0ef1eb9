#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "model/td_log.h"
#include "model/td_log_file.h"
#include "model_helpers.h"

namespace {

TimeValue At(int hour, int minute, int second) {
  TimeValue t;
  Time_FromFields(t, 2024, 3, 5, hour, minute, second);
  return t;
}

Log_TD_list::Log_TD_one Entry(int kind, const std::string& text) {
  Log_TD_list::Log_TD_one e;
  e.Set_LogKind(kind);
  e.Set_LogText(text);
  return e;
}

}  // namespace

TEST(TdLogTest, OperationTextMasksThePassword) {
  struct Case {
    int kind;
    const char* text;
    const char* shown;
  } cases[] = {
      {TDLog_ServerChange, "3NT= to 4S=", "3NT= to 4S="},
      // A director's note without "=" holds no password: it reads whole.
      {TDLog_PadClear, "abc", "abc"},
      {TDLog_PadClear, "Board 3 replayed, N-S late", "Board 3 replayed, N-S late"},
      {TDLog_PadCancel, "abc=Lee", "Lee (***)"},
      {TDLog_PadClear, "", ""},
      {TDLog_PadClear, "=Lee", "Lee"},
      {TDLog_PadCancel, "密码=Lee", "Lee (******)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Entry(c.kind, c.text).Text(Lang_English), c.shown) << c.text;
}

// A pad's note is kept as the pad sent it, so the side file holds the director's words; only
// the view hides the part before "=".
TEST(TdLogTest, PadNoteStoredAsSentAndShownWithItsHeadHidden) {
  Log_TD_list log;
  log.Add(2, 10, -5, TDLog_PadCancel, "3", "secret=Lee", At(9, 0, 0));
  log.Add(2, 10, -5, TDLog_ServerChange, "4", "a=b", At(9, 1, 0));
  log.Add(2, 10, -5, TDLog_PadClear, "5", "裁判改正 board 5", At(9, 2, 0));
  const auto entries = log.Entries_forRound(2, 10);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Text(Lang_English), "Lee (******)");
  EXPECT_EQ(entries[1].Text(Lang_English), "a=b");
  EXPECT_EQ(entries[2].Get_LogText(), "裁判改正 board 5");
  std::string text;
  log.JsonText(text, true);
  EXPECT_NE(text.find("\"H\":\"secret=Lee\""), std::string::npos) << text;
  EXPECT_NE(text.find("a=b"), std::string::npos);
  EXPECT_EQ(text.find('*'), std::string::npos) << text;
  Log_TD_list read;
  read.JsonText(text, false);
  const auto again = read.Entries_forRound(2, 10);
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(again[2].Get_LogText(), "裁判改正 board 5");
  EXPECT_EQ(log.Entries().count("2#10#-5"), 1u);
}

TEST(TdLogTest, EntryJsonSkipsDefaults) {
  Log_TD_list::Log_TD_one e;
  e.Set_LogGroupId(2);
  e.Set_LogTime(At(9, 5, 7));
  e.Set_LogKind(1);
  Json::Value v = WrittenRecord(e);
  EXPECT_EQ(Json_ToText(v), "{\"1\":2,\"D\":\"" + Time_ToCompactText(At(9, 5, 7)) + "\",\"F\":1}\n");

  Json::Value empty(Json::objectValue);
  Log_TD_list::Log_TD_one read;
  const TimeValue before = Time_Now();
  read.JsonIO(empty, false);
  EXPECT_GE(read.Get_LogTime(), before);  // no "D" reads as the time of reading
  EXPECT_EQ(read.Get_LogKind(), 0);
}

TEST(TdLogTest, SideFileTextRoundTrip) {
  Log_TD_list log;
  std::string text = "junk";
  log.JsonText(text, true);
  EXPECT_EQ(text, "");
  log.Add(3, 21, 4, TDLog_ServerChange, "5", "2S= to 3S=", At(10, 0, 0));
  log.Add(3, 21, 4, TDLog_PadClear, "6,7", "pw=Lee", At(10, 1, 0));
  log.Add(1, 10, 2, TDLog_PadCancel, "1", "pw", At(10, 2, 0));
  log.JsonText(text, true);

  Log_TD_list back;
  back.JsonText(text, false);
  ASSERT_EQ(back.Entries().size(), 2u);
  const auto round = back.Entries_forRound(3, 21);
  ASSERT_EQ(round.size(), 2u);
  EXPECT_EQ(round[0].Get_LogBoards(), "5");
  EXPECT_EQ(round[0].Get_LogTime(), At(10, 0, 0));
  EXPECT_EQ(round[1].Text(Lang_English), "Lee (**)");
  EXPECT_EQ(round[1].Get_LogTableNum(), 4);

  for (std::string bad : {"", "[]", "[", "{}", "ab"}) {
    back.JsonText(bad, false);
    EXPECT_TRUE(back.IsEmpty()) << bad;
  }
}

TEST(TdLogTest, SameSecondSameTextShowsOnce) {
  Log_TD_list log;
  log.Add(3, 21, 4, TDLog_ServerChange, "5", "x", At(10, 0, 0));
  log.Add(3, 21, 4, TDLog_PadClear, "5", "x", At(10, 0, 0));
  log.Add(3, 21, 5, TDLog_ServerChange, "1", "a", At(9, 0, 0));
  const auto round = log.Entries_forRound(3, 21);
  ASSERT_EQ(round.size(), 2u);
  EXPECT_EQ(round[0].Get_LogTableNum(), 5);  // earlier time first
  EXPECT_EQ(round[1].Get_LogKind(), TDLog_PadClear);  // the later of two equal entries stays
}

// The round's entries in the order of their time and then of their operation text (in
// Chinese), whatever order they came in and whichever table they belong to; among several
// equal ones the later stays; other rounds and sections are left out.
TEST(TdLogTest, RoundEntriesSortByTimeThenTextAndShowEachTablesBoardsOnce) {
  Log_TD_list log;
  log.Add(3, 21, 7, TDLog_ServerChange, "1", "乙||Z||<其它>", At(10, 0, 5));
  log.Add(3, 21, 2, TDLog_PadClear, "2", "pw=Lee", At(9, 59, 0));
  log.Add(3, 21, 7, TDLog_ServerChange, "3", "甲||B||<其它>", At(10, 0, 5));
  log.Add(3, 22, 7, TDLog_ServerChange, "4", "a", At(8, 0, 0));
  log.Add(4, 21, 7, TDLog_ServerChange, "5", "a", At(8, 0, 0));
  log.Add(3, 21, 2, TDLog_PadClear, "6", "pw=Lee", At(9, 59, 0));
  log.Add(3, 21, 9, TDLog_ServerChange, "7", "a", At(10, 0, 4));
  log.Add(3, 21, 2, TDLog_PadClear, "6", "pw=Lee", At(9, 59, 0));  // the same again: shows once
  log.Add(3, 21, 5, TDLog_PadClear, "6", "pw=Lee", At(9, 59, 0));  // another table's: its own
  std::vector<std::string> boards;
  std::vector<int> tables;
  for (const auto& entry : log.Entries_forRound(3, 21)) {
    boards.push_back(entry.Get_LogBoards());
    tables.push_back(entry.Get_LogTableNum());
  }
  // One text in one second for other boards (a change logged board by board) is an entry each.
  EXPECT_EQ(boards, (std::vector<std::string>{"2", "6", "6", "7", "1", "3"}));
  EXPECT_EQ(tables, (std::vector<int>{2, 2, 5, 9, 7, 7}));
}

TEST(TdLogTest, CollectRemovesOnlyThatSectionAndRound) {
  Log_TD_list log;
  log.Add(3, 21, 1, TDLog_ServerChange, "1", "a", At(9, 0, 0));
  log.Add(3, 21, -1, TDLog_PadClear, "2", "p", At(9, 0, 1));
  log.Add(4, 21, 1, TDLog_ServerChange, "3", "b", At(9, 0, 2));
  log.Add(3, 20, 1, TDLog_ServerChange, "4", "c", At(9, 0, 3));
  log.Collect_byKey(3, 21);
  EXPECT_TRUE(log.Entries_forRound(3, 21).empty());
  EXPECT_EQ(log.Entries_forRound(4, 21).size(), 1u);
  EXPECT_EQ(log.Entries_forRound(3, 20).size(), 1u);
  log.Collect_byKey(4, 21);
  log.Collect_byKey(3, 20);
  EXPECT_TRUE(log.IsEmpty());
}

TEST(TdLogTest, LastEntriesJoinBoardsPerSide) {
  Log_TD_list log;
  auto none = log.Texts_forTable(3, 21, 4);
  EXPECT_EQ(none.first, "");
  EXPECT_EQ(none.second, "");
  log.Add(3, 21, 4, TDLog_ServerChange, "5", "a", At(9, 0, 0));
  log.Add(3, 21, 4, TDLog_PadClear, "6", "p", At(9, 0, 1));
  log.Add(3, 21, 4, TDLog_ServerChange, "7", "b", At(9, 0, 2));
  log.Add(3, 21, 4, TDLog_PadCancel, "8,9", "q", At(9, 0, 3));
  log.Add(3, 21, -4, TDLog_PadCancel, "1", "q", At(9, 0, 3));
  const auto last = log.LastEntries_forTable(3, 21, 4);
  EXPECT_EQ(last.first.Get_LogBoards(), "5,7");
  EXPECT_EQ(last.first.Get_LogText(), "b");
  EXPECT_EQ(last.second.Get_LogBoards(), "6,8,9");
  EXPECT_EQ(last.second.Get_LogKind(), TDLog_PadCancel);
  EXPECT_EQ(log.Texts_forTable(3, 21, -4).second, "1");
}

// A long log is read by four threads, each its own stretch of lines: every line lands in its
// place, a damaged line is found in whichever stretch it stands (the first and last line of
// each), and a copy read beside it takes its alike lines from the log's read.
TEST(TdLogTest, ALongLogReadByFourThreadsKeepsEveryLineInItsPlace) {
  constexpr std::size_t kLines = 60000;
  ASSERT_EQ(TDLog_ReadThreads(kLines), std::min<std::size_t>(4, std::max(1u, std::thread::hardware_concurrency())));
  ASSERT_EQ(TDLog_ReadThreads(20000), 1u + (std::thread::hardware_concurrency() > 1 ? 1u : 0u));
  EXPECT_EQ(TDLog_ReadThreads(19999), 1u);
  std::vector<std::string> lines;
  lines.reserve(kLines);
  for (std::size_t i = 0; i < kLines; ++i) {
    Log_TD_list::Log_TD_one entry;
    entry.Set_LogGroupId(1);
    entry.Set_LogRSCode(10);
    entry.Set_LogTableNum(static_cast<int>(i % 40) + 1);
    entry.Set_LogKind(TDLog_ServerChange);
    entry.Set_LogBoards(std::to_string(i));
    entry.Set_LogText("改为 N 3NT||Changed to N 3NT||<其它>");
    std::string line = TDLog_EntryLine(entry);
    line.pop_back();
    lines.push_back(std::move(line));
  }
  // The first and last line of each of the four stretches, damaged in the log.
  const std::size_t stretch = kLines / 4;
  std::vector<std::size_t> damaged;
  for (std::size_t k = 0; k < 4; ++k) damaged.insert(damaged.end(), {k * stretch, (k + 1) * stretch - 1});
  std::string log_text;
  std::string copy_text;
  for (std::size_t i = 0; i < kLines; ++i) {
    const bool bad = std::find(damaged.begin(), damaged.end(), i) != damaged.end();
    log_text += (bad ? lines[i].substr(0, lines[i].size() - 1) + "x" : lines[i]) + "\n";
    copy_text += lines[i] + "\n";
  }
  const TDLog_FileRead log = TDLog_ReadText(log_text);
  ASSERT_EQ(log.status, TDLog_FileRead::Status::Damaged);
  ASSERT_EQ(log.lines.size(), kLines);
  ASSERT_EQ(log.entries.size(), kLines - damaged.size());
  for (std::size_t i = 0; i < kLines; ++i) {
    const bool bad = std::find(damaged.begin(), damaged.end(), i) != damaged.end();
    ASSERT_EQ(log.lines[i].whole, !bad) << i;
    if (!bad) {
      ASSERT_EQ(log.lines[i].entry.Get_LogBoards(), std::to_string(i)) << i;
    }
  }
  const TDLog_FileRead copy = TDLog_ReadText(copy_text, &log);
  ASSERT_EQ(copy.status, TDLog_FileRead::Status::Ok);
  ASSERT_EQ(copy.entries.size(), kLines);
  for (std::size_t i = 0; i < kLines; ++i) ASSERT_EQ(copy.entries[i].Get_LogBoards(), std::to_string(i)) << i;
  const TDLog_Mended mended = TDLog_Mend(log, copy);
  EXPECT_EQ(mended.lines, lines);
  EXPECT_TRUE(mended.log_damaged);
  EXPECT_FALSE(mended.copy_damaged);
}

// A count of pad changes is written again as it grows: of the counts of one table and time the
// last added (or read) stands, where it was added; counts of other times or tables, and entries
// of other texts, all stay.
TEST(TdLogTest, TheLastCountOfPadChangesOfATableAndTimeStands) {
  const auto count = [](int n) { return Text_FillBoth(kText_PadChangesNotLogged, {std::to_string(n)}); };
  Log_TD_list log;
  log.Add(2, 10, 3, TDLog_PadChange, "1", count(1), At(9, 0, 0));
  log.Add(2, 10, 3, TDLog_PadChange, "1", "改为 N 3NT||Changed to N 3NT||<其它>", At(9, 0, 1));
  log.Add(2, 10, 5, TDLog_PadChange, "4", count(1), At(9, 0, 0));  // another table
  log.Add(2, 10, 3, TDLog_PadChange, "1,2", count(2), At(9, 0, 0));
  log.Add(2, 10, 3, TDLog_PadChange, "7", count(1), At(9, 1, 5));  // the next minute's
  log.Add(2, 10, 3, TDLog_ServerChange, "1", count(9), At(9, 0, 0));  // not a pad's count
  std::vector<std::string> shown;
  for (const auto& e : log.Entries_inOrder())
    shown.push_back(std::to_string(e.Get_LogTableNum()) + " " + e.Get_LogBoards() + " " + e.Text(Lang_English));
  EXPECT_EQ(shown, (std::vector<std::string>{"3 1 Changed to N 3NT", "5 4 1 more pad changes not logged one by one",
                                             "3 1,2 2 more pad changes not logged one by one",
                                             "3 7 1 more pad changes not logged one by one",
                                             "3 1 9 more pad changes not logged one by one"}));
  // Read back from its lines, as an opening reads them, it is the same.
  Log_TD_list read;
  read.Load(TDLog_ReadText(TDLog_FileText(log) + TDLog_EntryLine(log.Entries_inOrder()[2])).entries);
  EXPECT_EQ(read.Entries_inOrder().size(), 5u);
  EXPECT_TRUE(TDLog_IsChangeCount(log.Entries_inOrder()[1]));
  EXPECT_FALSE(TDLog_IsChangeCount(log.Entries_inOrder()[0]));
  EXPECT_FALSE(TDLog_IsChangeCount(log.Entries_inOrder()[4]));
}
