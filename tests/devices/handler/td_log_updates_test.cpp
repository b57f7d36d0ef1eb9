// The director's log's drops: a round's entries go with the round, an entry's score stays with
// its section (an older log's, filed under the round at no table, too), and the section's own
// entries go with the section.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/handler/td_log_updates.h"
#include "model/td_log.h"

namespace {

// Every entry as "section#round#table text", in the order received.
std::vector<std::string> Held(const Log_TD_list& log) {
  std::vector<std::string> held;
  for (const Log_TD_list::Log_TD_one& e : log.Entries_inOrder())
    held.push_back(Log_TD_list::KeyText(e.Get_LogGroupId(), e.Get_LogRSCode(), e.Get_LogTableNum()) + " " +
                   e.Get_LogText());
  return held;
}

}  // namespace

TEST(TDLogDrop, ARoundTakesItsTablesEntriesAndLeavesTheSectionsOwn) {
  struct Case {
    const char* name;
    int dropped;
    std::vector<std::string> kept;
  };
  const std::vector<Case> cases = {
      // An older log's carry-over under round 2 at no table is filed as the section's.
      {"round 2", 20, {"3#10#1 round 1", "4#20#1 other section", "3#0#0 section", "3#0#0 old carry-over"}},
      {"round 1", 10, {"3#20#1 round 2", "3#20#-1 closed room", "3#20#0 old carry-over", "4#20#1 other section", "3#0#0 section"}},
      {"the section", TDLog_SectionCode,
       {"3#10#1 round 1", "3#20#1 round 2", "3#20#-1 closed room", "3#20#0 old carry-over", "4#20#1 other section"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log_TD_list log;
    log.Add(3, 10, 1, TDLog_ServerChange, "1", "round 1", 1'800'000'000);
    log.Add(3, 20, 1, TDLog_PadChange, "2", "round 2", 1'800'000'060);
    log.Add(3, 20, -1, TDLog_PadClear, "2", "closed room", 1'800'000'120);
    log.Add(3, 20, 0, TDLog_ServerChange, "", "old carry-over", 1'800'000'180);
    log.Add(4, 20, 1, TDLog_ServerChange, "3", "other section", 1'800'000'240);
    log.Add(3, TDLog_SectionCode, 0, TDLog_ServerChange, "", "section", 1'800'000'300);
    WndField_TDLog_DropSession(nullptr, log, 3, c.dropped);
    EXPECT_EQ(Held(log), c.kept);
  }
  // The carry-over filed anew keeps its time and kind.
  Log_TD_list log;
  log.Add(3, 20, 0, TDLog_ServerChange, "", "old carry-over", 1'800'000'180);
  WndField_TDLog_DropSession(nullptr, log, 3, 20);
  const Log_TD_list::EntryList section = log.Entries_forRound(3, TDLog_SectionCode);
  ASSERT_EQ(section.size(), 1u);
  EXPECT_EQ(section[0].Get_LogTime(), 1'800'000'180);
  EXPECT_EQ(section[0].Get_LogKind(), TDLog_ServerChange);
}
