// The desktop's scorecard openers: a click on a score row opens the team card over the score
// window and closes back to it; the table menu's form; the pair card's refusals.
#include <gtest/gtest.h>

#include <QDir>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "app/round_table/table_menu.h"
#include "sheets/score_tables.h"
#include "tests/app/app_ui_support.h"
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
  // A language a test stored is not left for the next.
  void TearDown() override { std::filesystem::remove(CLogonParam_save::FilePath()); }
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

// Mitchell pairs "M" of field "Pairs": North-South 5 against East-West 5 at table 1 of round 1.
void BuildMitchell(const MatchLock& held, FieldList_kk& root) {
  BuildOneTable(held, root, "Pairs", MatchType_Mitchell, ScoringMethod_MatchPoints, 1, "M", 5, -5, [&held](SignupOne_kk& entry) {
    const std::string n = std::to_string(entry.Get_EntryNum() > 0 ? entry.Get_EntryNum() : 10 - entry.Get_EntryNum());
    entry.Set_Members(held, {"N" + n, "S" + n});
  });
}

// Individual "I" of field "Solo": players 1 to 4 seated North, East, South, West at table 1.
void BuildIndividual(const MatchLock& held, FieldList_kk& root) {
  GroupOne_kk* group = played_match::AddField(held, root, "Solo", MatchType_IndividualSheet, ScoringMethod_MatchPoints)
                           ->AddGroup(held, 1, "I", "", "", "");
  for (int n = 1; n <= 4; ++n) group->SignupList(held).AddEntry(held, n)->Set_Members(held, {"P" + std::to_string(n)});
  TableOne_kk* table = played_match::SessionOf(held, *group, 1)->AddTable(held, 1, 1, 2, 3, 4, "1~2", MatchType_IndividualSheet);
  PlayRoom(held, *table, 0, false);
}

// An entry reads the same on every page: its score row, the card that row opens, and the card
// the table menu opens over the whole section (title and header alike); "EW5", never "-5".
TEST_F(DesktopScorecardTest, AnEntryIsNamedAlikeOnItsScoreRowAndItsCards) {
  const struct {
    void (*build)(const MatchLock&, FieldList_kk&);
    const char *field, *section;
    int entry, table_command;
    const char* number[2];  // Chinese, English
  } cases[] = {
      {BuildMitchell, "Pairs", "M", 5, TableMenuCmd_Scorecard_NS, {"南北5", "NS5"}},
      {BuildMitchell, "Pairs", "M", -5, TableMenuCmd_Scorecard_EW, {"东西5", "EW5"}},
      // An individual's card over the section opens from its score row only.
      {BuildIndividual, "Solo", "I", 2, 0, {"2", "2"}},
  };
  for (const int language : {Lang_Chinese, Lang_English}) {
    AppUi_WriteLanguage(language);
    for (const auto& c : cases) {
      const std::string number = c.number[language];
      const std::string what = number + " " + std::to_string(language);
      DesktopWnd_kkSvr desktop(nullptr, &sound_, AppUi_QuietSettings());
      GiveInstalledAsks(desktop);  // the test stands in for start-up
      ScriptedPrompt told;
      ShowWith(desktop, c.build);
      // The score table's row of the entry, and the card its click opens.
      desktop.ShowMatchScores(c.field, c.section, 0, false);
      WndGrid_Match_Scores* scores = desktop.ScoresWnd(c.field, c.section);
      ASSERT_NE(scores, nullptr) << what;
      std::string row_name;
      bool clicked = false;
      for (size_t r = 0; r < scores->Rows().size() && !clicked; ++r) {
        const auto& cells = scores->Rows()[r].Cells();
        for (size_t col = 0; col < cells.size() && !clicked; ++col) {
          if (cells[col].Click().Get_ID() != ScoreClick_EntryAll || cells[col].Click().Get_First() != c.entry) continue;
          // A pair's number stands in its badge beside the players; an individual's before its name.
          for (const auto& cell : cells)
            if (!cell.Get_Badge().empty() || cell.Get_Text().find('.') != std::string::npos) {
              row_name = cell.Get_Badge().empty() ? cell.Get_Text().substr(0, cell.Get_Text().find('.')) : cell.Get_Badge();
              break;
            }
          scores->OnCellClick(static_cast<int>(r), static_cast<int>(col), cells[col].Click());
          clicked = true;
        }
      }
      ASSERT_TRUE(clicked) << what;
      EXPECT_EQ(row_name, number) << what;
      WndGrid_Scorecard_pairIndi* card = desktop.View_Scorecard_pairIndi();
      ASSERT_TRUE(card->isVisible()) << what << (told.asked().empty() ? "" : ": " + told.asked().back().text);
      EXPECT_EQ(card->GetSubtitle().rfind(number + ".", 0), 0u) << what << ": " << card->GetSubtitle();
      // The table menu's card of the entry over the whole section, its number in its title.
      if (c.table_command == 0) continue;
      desktop.ShowMainViews(true);
      WndField_vx& w = desktop.FieldWnd();
      w.menu_script = [&c](const PopupMenu_Model&) { return c.table_command; };
      w.TableMenu(WndField_vx::Cursor_FieldWnd(c.section, 1, RSnum_kk(1, 0), 0));
      w.menu_script = nullptr;
      ASSERT_TRUE(card->isVisible()) << what;
      const std::string title = Wide_ToUtf8(card->GetTitle());
      EXPECT_EQ(title.substr(title.size() - number.size() - 1), " " + number) << what << ": " << title;
      EXPECT_EQ(card->GetSubtitle().rfind(number + ".", 0), 0u) << what << ": " << card->GetSubtitle();
    }
  }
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
