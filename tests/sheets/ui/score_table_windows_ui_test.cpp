// The pooled score windows offscreen over a scripted match: copies gathered under the mutex
// and shown after release, the sort and column commands, key handling, and grabs of every
// table in both languages (build folder "sheet_shots").
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "core/text_bilingual.h"
#include "platform/prompt.h"
#include "sheets/ui/score_table_windows.h"
#include "tests/sheets/score_tables_fixture.h"
#include "ui_kit/bridge_wnd_desktop_double.h"
#include "sheet_ui_support.h"

namespace {

using namespace score_tables_test;

class ScoreDesktop : public BridgeWnd_DesktopDouble, public Sheet_DesktopServices {
 public:
  std::vector<std::optional<std::string>> answers;
  size_t asked = 0;
  std::optional<std::string> AskSheetText(const std::string&, const std::string&, const std::string&) override {
    return asked < answers.size() ? answers[asked++] : std::nullopt;
  }
  ScreenPublish_Services* SheetPublishServices() override { return nullptr; }
};

// The match side over a test match; counts recomputes and scorecard openings.
class FakeMatch : public ScoreTables_Match {
 public:
  explicit FakeMatch(ScoreMatch& m) : m_(m) {}
  OwnerMutex& ScoreMatchMutex() override { return mutex_; }
  FieldList_kk& ScoreMatchTree() override { return m_.root; }
  void ScoreRecalc() override {
    ++recalcs;
    Compute(m_);
  }
  void ShowTeamScorecard(const std::string& section, int key, int home, int away) override {
    team = section + "#" + std::to_string(key) + "#" + std::to_string(home) + "#" + std::to_string(away);
  }
  void ShowPairScorecard(const std::string& section, int entry, int round, int session) override {
    pair = section + "#" + std::to_string(entry) + "#" + std::to_string(round) + "#" + std::to_string(session);
  }
  int recalcs = 0;
  std::string team, pair;
  OwnerMutex mutex_;

 private:
  ScoreMatch& m_;
};

// Checks that the mutex is free whenever the grid gets its rows.
template <class Base>
class Checked : public Base {
 public:
  FakeMatch* match = nullptr;
  int shown = 0;
  int last_mode = -1;

 protected:
  void ShowGathered(const MatchScores_Built& built, int mode) override {
    EXPECT_TRUE(match->mutex_.try_lock());
    match->mutex_.unlock();
    ++shown;
    last_mode = mode;
    Base::ShowGathered(built, mode);
  }
};

template <class W>
void Place(W& wnd, ScoreDesktop& root, FakeMatch& match, int id) {
  root.resize(1200, 850);
  wnd.match = &match;
  wnd.SetMatchAccess(&match);
  wnd.CreateChild(&root, id, false);
  wnd.setGeometry(root.rect());
}

class ScoreWindowsTest : public testing::Test {
 protected:
  void SetUp() override { EnsureApp(); }
};

TEST_F(ScoreWindowsTest, SwissTableSortColumnsAndKeys) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  BuildSwiss12(m);
  FakeMatch match(m);
  for (int language : {0, 1}) {
    ScoreDesktop root;
    root.language = language;
    Checked<WndGrid_Match_Scores> wnd;
    Place(wnd, root, match, 15709);
    EXPECT_TRUE(wnd.SheetKey().empty());
    wnd.Fill("Open", "A", 0, false, true);
    EXPECT_TRUE(wnd.IsSameKey("Open", "A"));
    EXPECT_EQ(wnd.last_mode, GridData_Show);
    ASSERT_EQ(wnd.Rows().size(), 12u);
    EXPECT_TRUE(wnd.CanPublishRealtime());
    Grab(root, wnd, language == 0 ? "score_swiss_zh" : "score_swiss_en");
    if (language != 0) continue;

    // 2003 regathers without recompute and keeps the rows as copies.
    const int recalcs = match.recalcs;
    wnd.OnWindowMenu(ScoreMenu_Sort);
    EXPECT_FALSE(wnd.State().sort);
    EXPECT_EQ(match.recalcs, recalcs);
    // 2008: 2 columns, then Cancel changes nothing.
    root.answers = {"2", std::nullopt};
    wnd.OnWindowMenu(ScoreMenu_ShowLast);
    EXPECT_EQ(wnd.State().show_last, 2);
    EXPECT_EQ(wnd.last_mode, GridData_RebuildOnly);
    EXPECT_EQ(wnd.TemplateRow().Cells().size(), 6u);
    wnd.OnWindowMenu(ScoreMenu_ShowLast);
    EXPECT_EQ(wnd.State().show_last, 2);
    // 2012: three of twelve.
    ScriptedPrompt prompt;
    root.answers = {"3"};
    root.asked = 0;
    wnd.OnWindowMenu(ScoreMenu_Average);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text.rfind("前3的平均分 : ", 0), 0u);
    // A vanished field leaves the previous table.
    const size_t rows = wnd.Rows().size();
    m.field->Set_FieldName("Renamed");
    wnd.Fill("", "", 0, false, false);
    EXPECT_EQ(wnd.Rows().size(), rows);
    m.field->Set_FieldName("Open");
    // A click on a session cell opens the team scorecard of that table.
    const auto& cell = wnd.Rows()[0].Cells()[3];
    wnd.OnCellClick(0, 3, cell.Click());
    EXPECT_EQ(match.team.rfind("A#", 0), 0u);
    // Opening the crossed table clears the sort flag.
    wnd.OnWindowMenu(ScoreMenu_Sort);
    EXPECT_TRUE(wnd.State().sort);
    wnd.Fill("Open", "A", 0, true, false);
    EXPECT_FALSE(wnd.State().sort);
  }
}

TEST_F(ScoreWindowsTest, KnockoutTableAndRealtimeGrabs) {
  ScoreMatch m(MatchType_TeamKnockout, ScoringMethod_TeamIMP);
  BuildKnockout8(m);
  FakeMatch match(m);
  for (int language : {0, 1}) {
    ScoreDesktop root;
    root.language = language;
    Checked<WndGrid_Match_Scores> wnd;
    Place(wnd, root, match, 15710);
    wnd.Fill("Open", "A", 1, false, true);
    EXPECT_FALSE(wnd.CanPublishRealtime());
    EXPECT_EQ(wnd.Rows().size(), 8u);
    Grab(root, wnd, language == 0 ? "score_knockout_zh" : "score_knockout_en");
    PopupMenu_Model menu = wnd.WindowMenuModel();
    for (const PopupMenu_Row& r : menu.Rows()) {
      if (r.id >= ScoreMenu_Sort && r.id <= ScoreMenu_ExportSerpentine) {
        EXPECT_EQ(r.enabled, r.id == ScoreMenu_Sort) << r.id;
      }
    }

    Checked<WndGrid_Match_Scores_Realtime> live;
    Place(live, root, match, 15729);
    live.Fill("Open", {1}, true);
    EXPECT_TRUE(live.IsSameKey("Open", {1}));
    EXPECT_FALSE(live.CanPublishStatic());
    EXPECT_TRUE(live.CanPublishRealtime());
    EXPECT_EQ(live.Rows().size(), 4u);
    live.RebuildForScreens();
    EXPECT_EQ(live.last_mode, GridData_RebuildOnly);
    Grab(root, live, language == 0 ? "realtime_knockout_zh" : "realtime_knockout_en");
  }
}

TEST_F(ScoreWindowsTest, RealtimeSwissGrab) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  BuildSwiss12(m);
  FakeMatch match(m);
  for (int language : {0, 1}) {
    ScoreDesktop root;
    root.language = language;
    Checked<WndGrid_Match_Scores_Realtime> live;
    Place(live, root, match, 15730);
    live.Fill("Open", {1}, true);
    EXPECT_EQ(live.Rows().size(), 12u);
    Grab(root, live, language == 0 ? "realtime_swiss_zh" : "realtime_swiss_en");
  }
}

}  // namespace
