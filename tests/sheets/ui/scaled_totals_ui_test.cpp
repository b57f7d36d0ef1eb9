// The pages of an evening off plan as the director sees them at 1280 x 720, in Chinese and
// English (build folder "sheet_shots"): the score table with scaled totals (the shortened
// Howell by match points to section points) and with a one-sided adjustment (the Mitchell
// with a board played once), the board contrast of that board and the scorecard of the side
// left without a score.
#include <gtest/gtest.h>

#include <QApplication>

#include <string>

#include "sheets/round_analysis.h"
#include "sheets/scorecard_builders.h"
#include "sheets/ui/round_analysis_windows.h"
#include "sheets/ui/score_table_windows.h"
#include "sheets/ui/scorecard_windows.h"
#include "tests/scoring/played_matches.h"
#include "ui_kit/bridge_wnd_desktop_double.h"
#include "sheet_ui_support.h"
#include "tests/ui_kit/installed_asks.h"

namespace {

// Renders finished test matches into windows and saves a picture of each, ten in all: five per
// language. A match is reached through an access object that hands out its tree and recomputes it
// on demand, while the desktop double acts as parent window and carries the language. Score tables
// gather through that access; the contrast and the scorecard get rows collected beforehand under
// the match lock.
class ShotDesktop : public BridgeWnd_DesktopDouble, public Sheet_DesktopServices {
 public:
  ShotDesktop() { GiveInstalledAsks(*this); }  // the test stands in for start-up
  SheetPublishing publishing;
  std::optional<std::string> AskSheetText(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  ScreenPublish_Services* SheetPublishServices() override {
    // Copied on each call because the tests set the desktop's language only after construction.
    publishing.language = language;
    return &publishing;
  }
  Prompt& SheetPrompt() override { return WindowPrompt(); }
};

class PlayedAccess : public ScoreTables_Match {
 public:
  // Keeps a reference only, so the match must outlive this object.
  explicit PlayedAccess(played_match::Played& m) : m_(m) {}
  FieldList_kk& ScoreMatchTree() override { return m_.match; }
  // The caller already holds the match lock and passes it on as proof; locking again here must be
  // avoided.
  void ScoreRecalc(const MatchLock& held) override { RecalcFields(held, m_.match, 0, -1, nullptr, 0); }
  void ShowTeamScorecard(const std::string&, int, int, int) override {}
  void ShowPairScorecard(const std::string&, int, int, int) override {}

 private:
  played_match::Played& m_;
};

class ScaledTotalsShots : public testing::Test {
 protected:
  void SetUp() override { EnsureApp(); }
};

void ScoreTableShot(played_match::Played& m, int language, const std::string& name) {
  // Declaration order matters: the window is destroyed first, while its parent desktop and the
  // access it points to still exist.
  PlayedAccess access(m);
  ShotDesktop root;
  root.language = language;
  root.resize(1280, 720);
  WndGrid_Match_Scores wnd;
  wnd.SetMatchAccess(&access);
  wnd.CreateChild(&root, 15711, false);
  wnd.setGeometry(root.rect());
  wnd.Fill(m.field->Get_FieldName(), m.section->Get_GroupName(), 0, false, true);
  // An expectation rather than an assertion, so an empty table fails the test yet is still grabbed
  // for inspection.
  EXPECT_FALSE(wnd.Rows().empty());
  // Language 0 turns "scaled_howell_3" into "scaled_howell_3_zh"; any other value gives "_en".
  Grab(root, wnd, name + (language == 0 ? "_zh" : "_en"));
}

TEST_F(ScaledTotalsShots, ScoreTablesContrastAndScorecard) {
  const auto howell = played_match::ShortenedHowell(ScoringMethod_MatchPointsSection);
  const auto howell9 = played_match::ShortenedHowell(ScoringMethod_TrickDifference);
  const played_match::MitchellPlayedOnce once(ScoringMethod_MatchPoints, "60", "");
  for (int language : {0, 1}) {
    const std::string suffix = language == 0 ? "_zh" : "_en";
    ScoreTableShot(*howell, language, "scaled_howell_3");
    ScoreTableShot(*howell9, language, "scaled_howell_9");
    ScoreTableShot(*once.m, language, "one_sided_mitchell");

    ShotDesktop root;
    root.language = language;
    root.resize(1280, 720);
    // Both results are declared outside the lock's block: they outlive it, and the windows below
    // receive pointers into them.
    ContrastRows rows;
    PairScorecard_Built<Reader::Page> card_data;
    {
      // Held just while the data is collected; the closing brace releases it before any window is
      // filled.
      const MatchLock held(once.m->match);
      rows = BoardContrast_Collect(*once.m->field, *once.m->section, RSnum_kk(1, 0), language).rows;
      card_data = ScoreSheetText_pairIndi(For::Page, *once.m->section, -1, language, nullptr, false, 0, false);
    }
    WndGrid_BoardContrast contrast;
    contrast.CreateChild(&root, SheetId_BoardContrast, false);
    contrast.setGeometry(root.rect());
    contrast.Fill(0, &rows, MatchType_Mitchell, 0, nullptr);
    contrast.Fill(3, nullptr, 0, 0, nullptr);
    Grab(root, contrast, "one_sided_contrast" + suffix);
    // Both windows cover the same desktop, so this one is hidden before the scorecard is grabbed.
    contrast.hide();

    WndGridBase_Scorecard_PairIndi card;
    card.CreateChild(&root, 15712);
    card.setGeometry(root.rect());
    card.BuildGrid({&card_data.lines, &card_data.deals, card_data.game_type, card_data.heading.Text(), card_data.score_text.Text(),
                    GridData_Show, card_data.heading.Text()},
                   nullptr);
    Grab(root, card, "one_sided_scorecard" + suffix);
  }
}

}  // namespace
