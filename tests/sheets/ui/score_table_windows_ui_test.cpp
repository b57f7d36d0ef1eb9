// The pooled score windows offscreen over a scripted match: copies gathered under the mutex
// and shown after release, the sort and column commands, key handling, and grabs of every
// table in both languages (build folder "sheet_shots").
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

#include "core/text_bilingual.h"
#include "dialogs/model/entry_dialogs.h"
#include "dialogs/model/small_dialogs.h"
#include "dialogs/setup_dialogs.h"
#include "dialogs/thin_dialog.h"
#include "platform/prompt.h"
#include "sheets/ui/score_table_windows.h"
#include "tests/scoring/played_matches.h"
#include "tests/sheets/score_tables_fixture.h"
#include "tests/ui_kit/installed_asks.h"
#include "tests/ui_kit/layout_checks.h"
#include "ui_kit/bridge_wnd_desktop_double.h"
#include "sheet_ui_support.h"
#include "tests/ui_kit/window_menu_clicker.h"

namespace {

using namespace score_tables_test;

class ScoreDesktop : public BridgeWnd_DesktopDouble, public Sheet_DesktopServices {
 public:
  ScoreDesktop() { GiveInstalledAsks(*this); }  // the test stands in for start-up
  std::vector<std::optional<std::string>> answers;
  size_t asked = 0;
  std::optional<std::string> AskSheetText(const std::string&, const std::string&, const std::string&) override {
    return asked < answers.size() ? answers[asked++] : std::nullopt;
  }
  SheetPublishing publishing;
  // The window menu runs through the publishing services, in the desktop's language.
  ScreenPublish_Services* SheetPublishServices() override {
    publishing.language = language;
    return &publishing;
  }
  Prompt& SheetPrompt() override { return WindowPrompt(); }
};

// The match side over a test match; counts recomputes and scorecard openings.
class FakeMatch : public ScoreTables_Match {
 public:
  explicit FakeMatch(ScoreMatch& m) : mutex_(m.root.Mutex()), m_(m) {}
  FieldList_kk& ScoreMatchTree() override { return m_.root; }
  void ScoreRecalc(const MatchLock& held) override {
    ++recalcs;
    Compute(held, m_);
  }
  void ShowTeamScorecard(const std::string& section, int key, int home, int away) override {
    team = section + "#" + std::to_string(key) + "#" + std::to_string(home) + "#" + std::to_string(away);
  }
  void ShowPairScorecard(const std::string& section, int entry, int round, int session) override {
    pair = section + "#" + std::to_string(entry) + "#" + std::to_string(round) + "#" + std::to_string(session);
  }
  int recalcs = 0;
  std::string team, pair;
  OwnerMutex& mutex_;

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

// Closes the next modal dialog once it is up (after `read` looked at it; OK, or Cancel for a
// dialog only read), then runs `then`.
void CloseModal(std::function<void(ThinDialog&)> read, bool ok, std::function<void()> then = nullptr,
                int turns = 200) {
  QTimer::singleShot(10, [read = std::move(read), ok, then = std::move(then), turns] {
    auto* dialog = qobject_cast<ThinDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      if (turns > 0) CloseModal(read, ok, then, turns - 1);
      else ADD_FAILURE() << "no modal dialog opened";
      return;
    }
    if (read) read(*dialog);
    if (ok)
      dialog->accept();
    else
      dialog->reject();
    if (then) then();
  });
}

class ScoreWindowsTest : public testing::Test {
 protected:
  void SetUp() override { EnsureApp(); }
};

// The average of a section without entries is refused in the window's language.
TEST_F(ScoreWindowsTest, AverageWithoutEntriesIsRefusedInTheLanguage) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  FakeMatch match(m);
  const std::pair<int, const char*> cases[] = {{Lang_Chinese, "没有参赛者的成绩."},
                                               {Lang_English, "There are no entries with scores."}};
  for (const auto& [language, told] : cases) {
    ScoreDesktop root;
    root.language = language;
    Checked<WndGrid_Match_Scores> wnd;
    Place(wnd, root, match, 15709);
    wnd.Fill("Open", "A", 0, false, true);
    ScriptedPrompt prompt;
    WindowMenu_Choose(wnd, ScoreMenu_Average);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, told);
  }
}

// The average's count and the exported carry-over's percentage are asked for once and stored
// nowhere: their refusals say what is wrong and claim no old value kept.
TEST_F(ScoreWindowsTest, CountAndCarryPercentRefusalsKeepNoOldValue) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  BuildSwiss12(m);
  FakeMatch match(m);
  const struct {
    int language;
    const char* count;
    const char* percent;
  } cases[] = {
      {Lang_Chinese, "请输入个数: \"1\" 不是 2 到 11 之间的整数.",
       "输入带分百分比: \"x\" 不是 -21474836.46 到 21474836.46 之间最多两位小数的数字."},
      {Lang_English, "Please enter the number[cn:请输入个数]: \"1\" is not a whole number from 2 to 11.",
       "Input the percentage with points[cn:输入带分百分比]: \"x\" is not a number from -21474836.46 to "
       "21474836.46 with at most two decimals."},
  };
  for (const auto& c : cases) {
    ScoreDesktop root;
    root.language = c.language;
    Checked<WndGrid_Match_Scores> wnd;
    Place(wnd, root, match, 15709);
    wnd.Fill("Open", "A", 0, false, true);
    ScriptedPrompt prompt;
    root.answers = {"1", std::nullopt};
    WindowMenu_Choose(wnd, ScoreMenu_Average);
    ASSERT_EQ(prompt.asked().size(), 1u) << c.language;
    EXPECT_EQ(prompt.asked()[0].text, c.count);
    // The entries ticked, then the percentage refused and the question cancelled: nothing exported.
    root.answers = {"x", std::nullopt};
    root.asked = 0;
    CloseModal(nullptr, true);
    WindowMenu_Choose(wnd, ScoreMenu_ExportCarry);
    ASSERT_EQ(prompt.asked().size(), 2u) << c.language;
    EXPECT_EQ(prompt.asked()[1].text, c.percent);
    EXPECT_EQ(root.asked, 2u);
  }
}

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
    WindowMenu_Choose(wnd, ScoreMenu_Sort);
    EXPECT_FALSE(wnd.State().sort);
    EXPECT_EQ(match.recalcs, recalcs);
    // 2008: 2 columns, then Cancel changes nothing.
    root.answers = {"2", std::nullopt};
    WindowMenu_Choose(wnd, ScoreMenu_ShowLast);
    EXPECT_EQ(wnd.State().show_last, 2);
    EXPECT_EQ(wnd.last_mode, GridData_RebuildOnly);
    EXPECT_EQ(wnd.TemplateRow().Cells().size(), 6u);
    WindowMenu_Choose(wnd, ScoreMenu_ShowLast);
    EXPECT_EQ(wnd.State().show_last, 2);
    // 2012: three of twelve, in the modeless notice beside the table; a refusal is a message.
    ScriptedPrompt prompt;
    root.answers = {"3", "1"};
    root.asked = 0;
    WindowMenu_Choose(wnd, ScoreMenu_Average);
    EXPECT_TRUE(prompt.asked().empty());
    EXPECT_TRUE(NoticeWindow_Prompt().isVisible());
    // The three best totals 42.40 + 40.08 + 38.05 = 120.53, / 3 = 40.1766.. truncated to 40.17.
    EXPECT_EQ(CDlgPrompt_Instance().Control(CDlgPrompt::kIdText).text, "前3的平均分 : 40.17");
    NoticeWindow_Prompt().hide();
    WindowMenu_Choose(wnd, ScoreMenu_Average);
    ASSERT_EQ(prompt.asked().size(), 1u);
    // Fewer than 2 is refused naming the question, the text and what the table allows.
    EXPECT_EQ(prompt.asked()[0].text, "请输入个数: \"1\" 不是 2 到 11 之间的整数.");
    // 2022 opens with every entry ticked, as the whole table is what a director exports. The list
    // to tick from reads as a person writes it, its heading too.
    std::string exported;
    const auto check_selection = [](ThinDialog& select) {
      auto* list = qobject_cast<QTreeWidget*>(select.ControlWidget(CDlgSignupList_Selected::kIdList));
      ASSERT_NE(list, nullptr);
      ASSERT_EQ(list->topLevelItemCount(), static_cast<int>(std::size(kTeams)));
      for (int i = 0; i < list->topLevelItemCount(); ++i)
        EXPECT_EQ(list->topLevelItem(i)->checkState(0), Qt::Checked) << i;
      layout_check::Faults faults;
      layout_check::CheckDialog(select, "export_selection_zh", Lang_Chinese,
                                std::vector<std::string>(std::begin(kTeams), std::end(kTeams)), faults);
      for (const std::string& fault : faults.found) ADD_FAILURE() << fault;
    };
    CloseModal(check_selection, true, [&exported] {
      CloseModal(
          [&exported](ThinDialog& import) {
            if (auto* box = qobject_cast<QPlainTextEdit*>(import.ControlWidget(CDlgSignupList_Import::kIdText)))
              exported = box->toPlainText().toStdString();
          },
          false);
    });
    WindowMenu_Choose(wnd, ScoreMenu_Export);
    for (const char* team : kTeams) EXPECT_NE(exported.find(team), std::string::npos) << team << "\n" << exported;
    // A vanished field leaves the previous table.
    const size_t rows = wnd.Rows().size();
    m.field->Set_FieldName(MatchLock(*m.field), "Renamed");
    wnd.Fill("", "", 0, false, false);
    EXPECT_EQ(wnd.Rows().size(), rows);
    m.field->Set_FieldName(MatchLock(*m.field), "Open");
    // A click on a session cell opens the team scorecard of that table.
    const auto& cell = wnd.Rows()[0].Cells()[3];
    wnd.OnCellClick(0, 3, cell.Click());
    // Unsorted, Lions first; with the last 2 columns shown the first is round 2: Lions against Bears.
    EXPECT_EQ(match.team, "A#20#1#3");
    // Opening the crossed table clears the sort flag.
    WindowMenu_Choose(wnd, ScoreMenu_Sort);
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
    PopupMenu_Model menu = WindowMenu_Shown(wnd);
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

// The played knockout through the windows the director and the big screens see.
class PlayedMatchAccess : public ScoreTables_Match {
 public:
  explicit PlayedMatchAccess(played_match::Played& m) : m_(m), mutex_(m.match.Mutex()) {}
  FieldList_kk& ScoreMatchTree() override { return m_.match; }
  // Called with the match mutex held, as every recompute hook: it must not lock it again.
  void ScoreRecalc(const MatchLock& held) override { RecalcFields(held, m_.match, 0, -1, nullptr, 0); }
  void ShowTeamScorecard(const std::string&, int, int, int) override {}
  void ShowPairScorecard(const std::string&, int, int, int) override {}

 private:
  played_match::Played& m_;
  OwnerMutex& mutex_;
};

TEST_F(ScoreWindowsTest, PlayedKnockoutGrabs) {
  const auto m = played_match::Knockout();
  PlayedMatchAccess match(*m);
  for (int language : {0, 1}) {
    const std::string suffix = language == 0 ? "_zh" : "_en";
    ScoreDesktop root;
    root.language = language;
    WndGrid_Match_Scores wnd;
    root.resize(1200, 850);
    wnd.SetMatchAccess(&match);
    wnd.CreateChild(&root, 15711, false);
    wnd.setGeometry(root.rect());
    wnd.Fill("KO", "K", 1, false, true);
    ASSERT_EQ(wnd.Rows().size(), 2u);
    EXPECT_EQ(wnd.Rows()[0].Cells()[6].Get_Text(), "22");
    Grab(root, wnd, "played_knockout" + suffix);
    wnd.hide();

    WndGrid_Match_Scores_Realtime live;
    live.SetMatchAccess(&match);
    live.CreateChild(&root, 15731, false);
    live.setGeometry(root.rect());
    live.Fill("KO", {1}, true);
    ASSERT_EQ(live.Rows().size(), 2u);
    EXPECT_EQ(live.Rows()[1].Cells().back().Get_Text(), "12");
    Grab(root, live, "played_knockout_realtime" + suffix);
  }
}

}  // namespace
