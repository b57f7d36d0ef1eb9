// The desktop's scorecard openers: a click on a score row opens the team card over the score
// window and closes back to it; the table menu's form; the pair card's refusals.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <mutex>
#include <string>

#include "app/desktop_wnd.h"
#include "core/match_types.h"
#include "platform/prompt.h"
#include "qt_test_app.h"
#include "screens/screen_colors.h"
#include "sheets/ui/score_table_windows.h"
#include "sheets/ui/scorecard_result_windows.h"
#include "tests/app/model/counting_sound.h"
#include "tests/sheets/scorecard_fixture.h"
#include "tests/ui_kit/installed_asks.h"

namespace {

using namespace scorecard_test;

// One played table: entries `a` and `b` at table 1 of round 1, boards 1~2, the closed room
// played too for team types.
void BuildOneTable(const MatchLock& held, FieldList_kk& root, const std::string& field_name, int match_type, int method, int section_id,
                   const std::string& section_name, int a, int b, const std::function<void(SignupOne_kk&)>& name) {
  GroupOne_kk* group = played_match::AddField(held, root, field_name, match_type, method)
                           ->AddGroup(held, section_id, section_name, "", "", "");
  for (int n : {a, b}) name(*group->SignupList(held).AddEntry(held, n));
  TableOne_kk* table = played_match::SessionOf(held, *group, 1)->AddTable(held, 1, a, b, 0, 0, "1~2", match_type);
  NameSeats(held, *table, "1");
  PlayRoom(held, *table, 0, false);
  if (MatchType_IsTeam(match_type)) PlayRoom(held, *table, 1, true);
}

// Team Swiss section "B" of field "Open": teams 7 and 8 played table 1 of round 1.
void BuildTeamMatch(const MatchLock& held, FieldList_kk& root) {
  BuildOneTable(held, root, "Open", MatchType_TeamSwiss, ScoringMethod_TeamIMP, 2, "B", 7, 8, [&held](SignupOne_kk& entry) {
    entry.Set_Name(held, "Team" + std::to_string(entry.Get_EntryNum()));
  });
}

class DesktopScorecardTest : public testing::Test {
 protected:
  void SetUp() override { EnsureQtApplication(); }
  // The desktop with the match `build` files into it (under the match mutex), shown.
  static void ShowWith(DesktopWnd_kkSvr& desktop, void (*build)(const MatchLock&, FieldList_kk&)) {
    desktop.resize(900, 700);
    {
      const MatchLock held(desktop.FieldWnd().Match());
      build(held, desktop.FieldWnd().Match());
    }
    desktop.show();
  }
  CountingSound sound_;
};

TEST_F(DesktopScorecardTest, ScoreRowOpensTheTeamCardAndTableMenuForm) {
  DesktopWnd_kkSvr desktop(nullptr, &sound_);
  GiveInstalledAsks(desktop);  // the test stands in for start-up
  ShowWith(desktop, BuildTeamMatch);
  desktop.ShowMatchScores("Open", "B", 0, false);
  WndGrid_Match_Scores* scores = desktop.ScoresWnd("Open", "B");
  ASSERT_NE(scores, nullptr);
  EXPECT_TRUE(scores->isVisible());

  desktop.ShowTeamScorecard("B", 10, 7, 0);
  WndGrid_Scorecard_team* card = desktop.View_Scorecard_team();
  EXPECT_TRUE(card->isVisible());
  EXPECT_FALSE(scores->isVisible());
  EXPECT_EQ(card->ReturnWindow(), scores);
  EXPECT_EQ(card->Data().lines.size(), 2u);
  EXPECT_EQ(card->Data().Get_AwayTeam(), "8.Team8");

  desktop.OpenTeamScorecard("Open", "B", 10, 1);
  EXPECT_TRUE(card->isVisible());
  EXPECT_EQ(card->ReturnWindow(), nullptr);
  EXPECT_FALSE(desktop.MainViewsShown());

  ScriptedPrompt prompt;
  desktop.ShowTeamScorecard("B", 20, 7, 0);
  desktop.ShowPairScorecard("Z", 7, 1, 0);
  desktop.ShowPairScorecard("B", 7, 1, 0);  // a team section: the card of the whole section
  ASSERT_EQ(prompt.asked().size(), 2u);
  EXPECT_EQ(prompt.asked()[0].text, "The table was not found.");
  EXPECT_EQ(prompt.asked()[1].text, "There is no such section.");
  EXPECT_TRUE(desktop.View_Scorecard_pairIndi()->isVisible());
}

// Pair Swiss section "A" of field "Pairs": pairs 1 and 2 played table 1 of round 1.
void BuildPairMatch(const MatchLock& held, FieldList_kk& root) {
  BuildOneTable(held, root, "Pairs", MatchType_PairSwiss, ScoringMethod_MatchPoints, 1, "A", 1, 2, [&held](SignupOne_kk& entry) {
    const std::string n = std::to_string(entry.Get_EntryNum());
    entry.Set_Members(held, {"N" + n, "S" + n});
  });
}

// A pair card opened from a score row (click 23) closes back to that score table, as the team
// card does; from the table menu it closes to the main views.
TEST_F(DesktopScorecardTest, PairCardFromAScoreRowClosesBackToIt) {
  DesktopWnd_kkSvr desktop(nullptr, &sound_);
  GiveInstalledAsks(desktop);  // the test stands in for start-up
  ShowWith(desktop, BuildPairMatch);
  desktop.ShowMatchScores("Pairs", "A", 0, false);
  WndGrid_Match_Scores* scores = desktop.ScoresWnd("Pairs", "A");
  ASSERT_NE(scores, nullptr);
  desktop.ShowPairScorecard("A", 1, 1, 0);
  WndGrid_Scorecard_pairIndi* card = desktop.View_Scorecard_pairIndi();
  EXPECT_TRUE(card->isVisible());
  EXPECT_FALSE(scores->isVisible());
  EXPECT_EQ(card->ReturnWindow(), scores);

  desktop.ShowMainViews(true);
  desktop.ShowPairScorecard("A", 1, 1, 0);
  EXPECT_EQ(card->ReturnWindow(), nullptr);
}

// The section's real-time score table opens over the main views from its own pool, once per
// field and section list; with the pool full the director is told.
TEST_F(DesktopScorecardTest, RealtimeScoresOpenOverTheMainViewsFromTheirPool) {
  DesktopWnd_kkSvr desktop(nullptr, &sound_);
  GiveInstalledAsks(desktop);  // the test stands in for start-up
  ShowWith(desktop, BuildTeamMatch);
  desktop.ShowRealtimeScores("Open", {2});
  WndGrid_Match_Scores_Realtime* live = desktop.RealtimeScoresWnd("Open", {2});
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->objectName(), "15729");
  EXPECT_TRUE(live->isVisible());
  EXPECT_FALSE(desktop.MainViewsShown());
  std::string texts;
  for (const auto& row : live->Rows())
    for (const auto& cell : row.Cells()) texts += cell.Get_Text() + "|";
  EXPECT_NE(texts.find("Team7"), std::string::npos) << texts;
  EXPECT_NE(texts.find("Team8"), std::string::npos) << texts;
  // Pictures to look at: the table in the projector scheme and in the TV scheme.
  QDir().mkpath("desktop_shots");
  EXPECT_TRUE(desktop.grab().save("desktop_shots/realtime_scores_projector.png"));
  desktop.ScreenColors().ApplyScreenColorScheme(true);
  live->update();
  EXPECT_TRUE(desktop.grab().save("desktop_shots/realtime_scores_tv.png"));
  desktop.ScreenColors().ApplyScreenColorScheme(false);

  desktop.ShowMainViews(true);
  EXPECT_FALSE(live->isVisible());
  desktop.ShowRealtimeScores("Open", {2});
  EXPECT_TRUE(live->isVisible());
  EXPECT_EQ(desktop.RealtimeScoresWnd("Open", {2}), live);

  for (int i = 1; i < DesktopWnd_kkSvr::kPoolSize; ++i) {
    WndGrid_Match_Scores_Realtime* w = desktop.RealtimeScoresWnd("Other", {i});
    ASSERT_NE(w, nullptr);
    w->Fill("Other", {i}, false);
  }
  ScriptedPrompt prompt;
  desktop.ShowRealtimeScores("Open", {3});
  ASSERT_EQ(prompt.asked().size(), 1u);
  EXPECT_EQ(prompt.asked()[0].text, "Cannot open the window of scores.");
  EXPECT_TRUE(live->isVisible());  // nothing else was opened over it
}

}  // namespace
