// The scorecard openers over small matches: recompute and build under the match mutex, the
// views filled after it is free, the refusals as message boxes, and grabs of the cards they
// open in both languages (BRIDGE_UI_SHOTS or the test root) to look at.
#include "tests/ui_kit/installed_asks.h"
#include "sheets/ui/scorecard_open.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>

#include "core/bridge_codes.h"
#include "core/text_bilingual.h"
#include "platform/program_asks.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "platform/prompt.h"
#include "sheets/ui/scorecard_result_windows.h"
#include "test_root.h"
#include "tests/sheets/scorecard_fixture.h"
#include "tests/ui_kit/ui_test_app.h"
#include "ui_kit/bridge_wnd_desktop_double.h"
#include "tests/model/model_helpers.h"

namespace {

using namespace scorecard_test;

std::string ShotPath(const std::string& name) {
  const char* dir = std::getenv("BRIDGE_UI_SHOTS");
  return (dir != nullptr ? std::string(dir) + "/" : TestRoot()) + name;
}

// A deal of the board: the cards dealt round in order, each hand sorted.
void AddDeals(GroupOne_kk& group, int key, int boards) {
  for (int board = 1; board <= boards; ++board) {
    std::string cards(52, ' ');
    for (int c = 0; c < 52; ++c) cards[static_cast<size_t>((c % 4) * 13 + c / 4)] = static_cast<char>(Card_First + (c + board) % 52);
    for (int seat = 0; seat < 4; ++seat)
      std::sort(cards.begin() + 13 * seat, cards.begin() + 13 * seat + 13, std::greater<>());
    ChangeDealGroups(MatchLock(group), group, [&](DealGroupMap& groups) { groups[key].Add(board, cards, ""); });
  }
}

class CardMatchAccess : public ScoreTables_Match {
 public:
  explicit CardMatchAccess(CardMatch& m) : mutex(m.match.Mutex()), m_(m) {}
  FieldList_kk& ScoreMatchTree() override { return m_.match; }
  // Called with the match mutex held, as every recompute hook: it must not lock it again.
  void ScoreRecalc(const MatchLock& held) override {
    ++recalcs;
    RecalcFields(held, m_.match, 0, -1, nullptr, 0);
  }
  void ShowTeamScorecard(const std::string&, int, int, int) override {}
  void ShowPairScorecard(const std::string&, int, int, int) override {}
  OwnerMutex& mutex;
  int recalcs = 0;

 private:
  CardMatch& m_;
};

class ScorecardOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GiveInstalledAsks(root);  // the test stands in for start-up
    BridgeWnd_SetScreenHeight(1080);
    root.resize(1000, 1400);
    root.show();
    team.CreateChild(&root, 15779, false);
    team.setGeometry(0, 0, 980, 1380);
    pair.CreateChild(&root, 15781, false);
    pair.setGeometry(0, 0, 980, 1380);
  }
  void TearDown() override { BridgeWnd_SetScreenHeight(0); }

  Scorecard_OpenTargets Targets(CardMatchAccess& access, int language) {
    Scorecard_OpenTargets targets(Prompt_Current());  // the script each test installs
    targets.hide_main_views = [this, &access] {
      EXPECT_TRUE(access.mutex.try_lock());
      access.mutex.unlock();
      ++hidden;
    };
    targets.team_view = [this]() -> WndGridBase_Scorecard_team* { return &team; };
    targets.pair_view = [this]() -> WndGridBase_Scorecard_PairIndi* { return &pair; };
    targets.language = language;
    targets.attach_deals = true;
    return targets;
  }
  template <class Window>
  void Save(Window& window, const std::string& name) {
    const QImage shot = window.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromStdString(ShotPath(name + ".png"))));
  }

  struct AppFirst {
    AppFirst() { EnsureQtApplication(); }
  } app_first;
  BridgeWnd_DesktopDouble root;
  WndGrid_Scorecard_team team;
  WndGrid_Scorecard_pairIndi pair;
  int hidden = 0;
};

TEST_F(ScorecardOpenTest, TeamCardFromAScoreRowGoesBackToIt) {
  auto m = TeamMatch();
  AddDeals(*m->section, 10, 4);
  CardMatchAccess access(*m);
  for (int language : {Lang_Chinese, Lang_English}) {
    root.language = language;
    WndField_OpenScorecard_team_byKey(access, Targets(access, language), "B", 10, 7, 0, &root);
    EXPECT_TRUE(team.isVisible());
    EXPECT_EQ(team.ReturnWindow(), &root);
    ASSERT_EQ(team.Data().lines.size(), 4u);
    EXPECT_EQ(team.Data().Get_HomeTeam(), m->section->SignupList().FindEntry(7)->NumberedName(For::Page, 51, Lang_English).Text());
    Save(team, language == Lang_Chinese ? "scorecard_open_team_zh" : "scorecard_open_team_en");
  }
  EXPECT_EQ(access.recalcs, 2);
  EXPECT_EQ(hidden, 2);

  ScriptedPrompt prompt;
  WndField_OpenScorecard_team_byKey(access, Targets(access, 1), "B", 20, 7, 0, nullptr);
  WndField_OpenScorecard_team(access, Targets(access, 1), "Open", "B", 10, 5, nullptr);
  WndField_OpenScorecard_team(access, Targets(access, 0), "Open", "B", 10, 5, nullptr);
  ASSERT_EQ(prompt.asked().size(), 3u);
  EXPECT_EQ(prompt.asked()[0].text, "The table was not found.");
  EXPECT_EQ(prompt.asked()[1].text, "The table was not found.");
  EXPECT_EQ(prompt.asked()[2].text, "找不到这一桌.");
  EXPECT_EQ(hidden, 2);
  // The table menu's form, by names and numbers.
  WndField_OpenScorecard_team(access, Targets(access, 1), "Open", "B", 10, 1, nullptr);
  EXPECT_EQ(team.ReturnWindow(), nullptr);
  EXPECT_EQ(hidden, 3);
}

TEST_F(ScorecardOpenTest, PairCardOfTheSessionOrRefused) {
  auto m = PairSwiss();
  AddDeals(*m->section, 20, 2);
  CardMatchAccess access(*m);
  for (int language : {Lang_Chinese, Lang_English}) {
    root.language = language;
    WndField_OpenScorecard_pairIndi(access, Targets(access, language), "Open", "A", 2, 0, 1, nullptr);
    EXPECT_TRUE(pair.isVisible());
    ASSERT_EQ(pair.Lines().size(), 2u);
    // The page band names event, section, round and table before the sheet, as the card's own
    // title does and as every other sheet's band does.
    EXPECT_EQ(pair.PageTitle(), pair.GetTitle());
    EXPECT_EQ(Wide_ToUtf8(pair.PageTitle()).rfind("Open A ", 0), 0u) << Wide_ToUtf8(pair.PageTitle());
    Save(pair, language == Lang_Chinese ? "scorecard_open_pair_zh" : "scorecard_open_pair_en");
  }
  EXPECT_EQ(hidden, 2);

  // Each refusal in each language: no such section, no session given, no table of the entry.
  struct Refused {
    const char* section;
    int round, entry, language;
    const char* told;
  } const refused[] = {
      {"Z", 2, 1, Lang_English, "There is no such section."},
      {"Z", 2, 1, Lang_Chinese, "没有这个组."},
      {"A", 0, 1, Lang_English, "The entry has no table in that round or session."},
      {"A", 2, 9, Lang_English, "The entry has no table in that round or session."},
      {"A", 2, 9, Lang_Chinese, "该轮节没有这个参赛者的牌桌."},
  };
  ScriptedPrompt prompt;
  for (const Refused& r : refused) {
    WndField_OpenScorecard_pairIndi(access, Targets(access, r.language), "Open", r.section, r.round, 0, r.entry,
                                    nullptr);
    ASSERT_FALSE(prompt.asked().empty());
    EXPECT_EQ(prompt.asked().back().text, r.told);
  }
  EXPECT_EQ(prompt.asked().size(), std::size(refused));
  EXPECT_EQ(hidden, 2);
}

TEST_F(ScorecardOpenTest, SectionCardOfASwissEntryCoversEverySession) {
  // The table menu's section card: every session's boards, where the Swiss card of a session
  // shows one table.
  auto m = PairSwiss();
  CardMatchAccess access(*m);
  ScriptedPrompt prompt;
  WndField_OpenScorecard_pairIndi(access, Targets(access, 1), "Open", "A", 2, 0, 1, nullptr);
  const size_t one_session = pair.Lines().size();
  WndField_OpenScorecard_entrySection(access, Targets(access, 1), "A", 1);
  EXPECT_TRUE(prompt.asked().empty());
  EXPECT_GT(pair.Lines().size(), one_session);
  WndField_OpenScorecard_entrySection(access, Targets(access, 1), "Z", 1);
  ASSERT_EQ(prompt.asked().size(), 1u);
  EXPECT_EQ(prompt.asked()[0].text, "There is no such section.");
}

TEST_F(ScorecardOpenTest, FixedMovementCardCoversTheSection) {
  auto m = PairSwiss(MatchType_Mitchell, ScoringMethod_MatchPoints);
  CardMatchAccess access(*m);
  root.language = Lang_English;
  WndField_OpenScorecard_pairIndi(access, Targets(access, 1), "", "A", 0, 0, 1, nullptr);
  EXPECT_EQ(pair.Lines().size(), 6u);
  EXPECT_EQ(pair.PageTitle(), pair.GetTitle());
  Save(pair, "scorecard_open_section_en");
}

// An individual's card through the opener: the pads send no line-up, so every seat is named
// from the entry list, and a player without a name by number; grabbed in both languages.
TEST_F(ScorecardOpenTest, IndividualCardNamesThePlayersOfTheEntryList) {
  auto m = played_match::Individual();
  {
    const MatchLock held(m->match);
    SignupList_kk& list = m->section->SignupList(held);
    list.FindEntry(1)->Set_Members(held, {"Hal Hill"});
    list.FindEntry(3)->Set_Members(held, {"明"});
    list.FindEntry(2)->Set_Members(held, {});
  }
  CardMatchAccess access(*m);
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    root.language = language;
    WndField_OpenScorecard_pairIndi(access, Targets(access, language), "", "I", 0, 0, 1, nullptr);
    ASSERT_EQ(pair.Lines().size(), 4u);
    // Round 1 table 1 seats players 1 (N), 2 (E), 3 (S), 4 (W); round 2 table 1 1, 2, 5, 6.
    EXPECT_EQ(pair.Lines()[0].Get_NSPlayers(), "明 - Hal Hill");
    EXPECT_EQ(pair.Lines()[0].Get_EWPlayers(), "Dee - 2");
    EXPECT_EQ(pair.Lines()[2].Get_NSPlayers(), "Eve - Hal Hill");
    EXPECT_EQ(pair.Lines()[2].Get_EWPlayers(), "Fay - 2");
    Save(pair, language == 0 ? "scorecard_individual_zh" : "scorecard_individual_en");
  }
}

}  // namespace
