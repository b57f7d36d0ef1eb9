// The director's log's drops: a round's entries go with the round, an entry's score stays with
// its section (an older log's, filed under the round at no table, too), and the section's own
// entries go with the section; an entry's score is filed as the section's and each round's view
// shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "devices/handler/room_change_log.h"
#include "devices/handler/td_log_updates.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/td_log.h"
#include "tests/model/model_helpers.h"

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

namespace {

TimeValue LoggedAt() { return TimeValue(1'800'000'090); }

}  // namespace

// A score of an entry (its carry-over or penalty, typed in the entry list) is the section's: it
// is filed under the section's code at no table and on no boards, as the server's entry, in both
// languages; the view of each round of the section shows it among the round's own entries in
// time order, and the view of another section's round does not.
TEST(TDLogEntryScore, AnEntrysScoreIsTheSectionsAndEachRoundsViewShowsIt) {
  MatchFile_kk match;
  const MatchLock held = MatchLock::ForUnshared(match);
  auto owned = std::make_unique<FieldOne_kk>();
  owned->Set_FieldId(held, 1);
  FieldOne_kk* field = match.AddField(held, std::move(owned));
  GroupOne_kk* section = field->AddGroup(held, 3, "A", "", "", "");
  (void)field->AddGroup(held, 4, "B", "", "", "");
  for (const int round : {1, 2}) (void)FileNewSession(held, *section, RSnum_kk(round, 0));
  Log_TD_list log;
  log.Add(3, 10, 1, TDLog_PadChange, "1", "round 1", 1'800'000'000);
  log.Add(3, 20, 1, TDLog_PadChange, "2", "round 2", 1'800'000'120);
  log.Add(4, 10, 1, TDLog_PadChange, "3", "other section", 1'800'000'060);
  Time_SetNowFunction(&LoggedAt);
  WndField_TDLog_AddEntryScore(held, nullptr, log, *section, kText_ResultChangedLog,
                               {"0", Text_Bilingual("三", "three")});
  Time_SetNowFunction(nullptr);
  const std::string score = Text_Bilingual("修改: 0 改为 三", "Changed: 0 to three");
  const Log_TD_list::EntryList own = log.Entries_forRound(3, TDLog_SectionCode);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].Get_LogTableNum(), 0);
  EXPECT_EQ(own[0].Get_LogBoards(), "");
  EXPECT_EQ(own[0].Get_LogKind(), TDLog_ServerChange);
  EXPECT_EQ(own[0].Get_LogText(), score);
  for (const int round : {10, 20}) EXPECT_TRUE(log.Entries_forRound(3, round).size() == 1u) << round;
  const auto texts = [&](int section_id, int round) {
    std::vector<std::string> shown;
    for (const Log_TD_list::Log_TD_one& e : log.Entries_forRoundView(section_id, round)) shown.push_back(e.Get_LogText());
    return shown;
  };
  EXPECT_EQ(texts(3, 10), (std::vector<std::string>{"round 1", score}));
  EXPECT_EQ(texts(3, 20), (std::vector<std::string>{score, "round 2"}));
  EXPECT_EQ(texts(4, 10), std::vector<std::string>{"other section"});
}
