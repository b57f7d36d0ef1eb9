// The score windows published in real time through a desktop's publishing services: the
// window menu puts them in the screen pool as a live source, the pool's refresh asks them
// to gather again (mutex free when the grid gets the rows, grid mode 2) and send anew.
#include <gtest/gtest.h>

#include <QApplication>

#include "core/time_value.h"
#include "screens/screen_publish.h"
#include "sheets/ui/score_table_windows.h"
#include "tests/sheets/score_tables_fixture.h"
#include "tests/ui_kit/installed_asks.h"
#include "ui_kit/bridge_wnd_desktop_double.h"
#include "sheet_ui_support.h"
#include "tests/ui_kit/window_menu_clicker.h"

namespace {

using namespace score_tables_test;

constexpr char kScreen[] = "192.168.100.11";

TimeValue g_now = 1'800'000'000;
TimeValue TestNow() { return g_now; }

class PublishingDesktop : public BridgeWnd_DesktopDouble, public Sheet_DesktopServices {
 public:
  PublishingDesktop() { GiveInstalledAsks(*this); }  // the test stands in for start-up
  SheetPublishing publishing;
  std::optional<std::string> AskSheetText(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  ScreenPublish_Services* SheetPublishServices() override { return &publishing; }
  Prompt& SheetPrompt() override { return WindowPrompt(); }
};

class CountingMatch : public ScoreTables_Match {
 public:
  explicit CountingMatch(ScoreMatch& m) : mutex(m.root.Mutex()), m_(m) {}
  FieldList_kk& ScoreMatchTree() override { return m_.root; }
  void ScoreRecalc(const MatchLock& held) override {
    ++recalcs;
    Compute(held, m_);
  }
  void ShowTeamScorecard(const std::string&, int, int, int) override {}
  void ShowPairScorecard(const std::string&, int, int, int) override {}
  OwnerMutex& mutex;
  int recalcs = 0;

 private:
  ScoreMatch& m_;
};

template <class Base>
class Watched : public Base {
 public:
  CountingMatch* match = nullptr;
  std::vector<int> modes;

 protected:
  void ShowGathered(const MatchScores_Built& built, int mode) override {
    EXPECT_TRUE(match->mutex.try_lock());
    match->mutex.unlock();
    modes.push_back(mode);
    Base::ShowGathered(built, mode);
  }
};

template <class W>
void PlaceScores(W& wnd, PublishingDesktop& root, CountingMatch& match, int id) {
  root.resize(1200, 850);
  wnd.match = &match;
  wnd.SetMatchAccess(&match);
  wnd.CreateChild(&root, id, false);
  wnd.setGeometry(root.rect());
}

class ScorePublishTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureApp();
    g_now = 1'800'000'000;
    Time_SetNowFunction(&TestNow);
  }
  void TearDown() override { Time_SetNowFunction(nullptr); }
};

// Publishes the window in real time from its menu, then lets the pool's refresh come due.
template <class W>
void PublishAndRefresh(W& wnd, PublishingDesktop& root, CountingMatch& match) {
  BigScreen_vx::PoolList_screen& pool = root.publishing.pool;
  WindowMenu_Choose(wnd, WindowMenu_PublishRealtime);
  EXPECT_EQ(root.publishing.selections, 1);
  ASSERT_EQ(pool.entries.size(), 1u);
  EXPECT_EQ(pool.entries[0]->key, kScreen);
  EXPECT_EQ(pool.entries[0]->source, static_cast<ScreenContent_Source*>(&wnd));
  ASSERT_FALSE(pool.entries[0]->jobs.empty());
  EXPECT_NE(pool.entries[0]->jobs[0].picture, nullptr);

  // Not due yet: nothing asked.
  const int recalcs = match.recalcs;
  const size_t fills = wnd.modes.size();
  EXPECT_FALSE(pool.RefreshDue());
  EXPECT_EQ(wnd.modes.size(), fills);

  g_now += kScreenPool_RefreshSecondsPerJob * static_cast<int>(pool.entries[0]->jobs.size());
  EXPECT_TRUE(pool.RefreshDue());
  // Gathered again with a recompute, rebuilt without showing, and sent again as a live entry.
  EXPECT_GT(match.recalcs, recalcs);
  ASSERT_GT(wnd.modes.size(), fills);
  EXPECT_EQ(wnd.modes.back(), GridData_RebuildOnly);
  ASSERT_EQ(pool.entries.size(), 1u);
  EXPECT_EQ(pool.entries[0]->source, static_cast<ScreenContent_Source*>(&wnd));
  EXPECT_EQ(pool.entries[0]->time_stamp, g_now);
}

TEST_F(ScorePublishTest, RankingTableRepublishesItself) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  BuildSwiss12(m);
  CountingMatch match(m);
  PublishingDesktop root;
  root.language = Lang_English;
  {
    Watched<WndGrid_Match_Scores> wnd;
    PlaceScores(wnd, root, match, 15709);
    wnd.Fill("Open", "A", 0, false, true);
    ASSERT_TRUE(wnd.CanPublishRealtime());
    PublishAndRefresh(wnd, root, match);
    EXPECT_EQ(wnd.Rows().size(), 12u);
  }
  // The window went: its entry turned static and is never asked again.
  ASSERT_EQ(root.publishing.pool.entries.size(), 1u);
  EXPECT_EQ(root.publishing.pool.entries[0]->source, nullptr);
}

TEST_F(ScorePublishTest, RealtimeTableRepublishesItself) {
  ScoreMatch m(MatchType_TeamKnockout, ScoringMethod_TeamIMP);
  BuildKnockout8(m);
  CountingMatch match(m);
  PublishingDesktop root;
  root.language = Lang_Chinese;
  Watched<WndGrid_Match_Scores_Realtime> live;
  PlaceScores(live, root, match, 15729);
  live.Fill("Open", {1}, true);
  EXPECT_FALSE(live.CanPublishStatic());
  ASSERT_TRUE(live.CanPublishRealtime());
  PublishAndRefresh(live, root, match);
  EXPECT_EQ(live.Rows().size(), 4u);
}

}  // namespace
