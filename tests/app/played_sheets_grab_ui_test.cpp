// Pictures of every sheet of the played matches, opened as the director opens them, in Chinese
// and English, for a person to look at, with the match files. Written only when BRIDGE_SHEET_SHOTS names a folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "app/round_analysis_open.h"
#include "qt_test_app.h"
#include "sheets/ui/round_analysis_windows.h"
#include "tests/app/app_ui_support.h"
#include "tests/app/model/counting_sound.h"
#include "tests/sheets/played_matches.h"

namespace {

// One played match to picture. `name` starts the names of its files, and `build` makes the match
// anew on each call, so the two language passes share no match object.
struct PlayedCase {
  std::string name;
  std::function<std::unique_ptr<played_match::Played>()> build;
  bool team;
  // Handed to ShowMatchScores. 0 outside the knockout; a value other than 0 also asks for the
  // scorecard of the second session.
  int knockout_round;
};

TEST(PlayedSheetsGrab, EverySheetInBothLanguages) {
  const char* folder = std::getenv("BRIDGE_SHEET_SHOTS");
  // An unset variable and an empty one both skip, before a Qt application or a folder is made.
  if (folder == nullptr || *folder == 0) GTEST_SKIP() << "BRIDGE_SHEET_SHOTS names no folder";
  EnsureQtApplication();
  QDir().mkpath(folder);
  const std::vector<PlayedCase> cases = {
      {"knockout", played_match::Knockout, true, 1},   {"swiss", played_match::TeamSwiss, true, 0},
      {"mitchell", played_match::PairsMitchell, false, 0}, {"howell", played_match::PairsHowell, false, 0},
      {"individual", played_match::Individual, false, 0},  {"roundrobin", played_match::TeamRoundRobin, true, 0}};
  CountingSound sound;
  for (int language : {Lang_Chinese, Lang_English}) {
    // Stored before this pass builds its desktops; each match gets a new desktop after it.
    AppUi_WriteLanguage(language);
    const std::string lang = language == Lang_Chinese ? "_zh" : "_en";
    for (const PlayedCase& c : cases) {
      auto played = c.build();
      const std::string field = played->field->Get_FieldName();
      const std::string section = played->section->Get_GroupName();
      const int section_id = played->section->Get_GroupId();
      // Kept beside the pictures, to open by hand in the program.
      const std::string path = AppUi_SaveMatch(played->match, std::string(folder) + "/" + c.name + lang + ".dbx");
      DesktopWnd_kkSvr desktop(nullptr, &sound);
      desktop.resize(1200, 800);
      desktop.show();
      // The desktop works on the saved file, not on `played`, which from here on has given only
      // its names and the section id.
      ASSERT_TRUE(desktop.FieldWnd().OpenFileAt(path));
      auto shot = [&](const std::string& what) {
        // Pending events, paints among them, run before the grab. A picture that cannot be saved
        // fails the test but the rest are still taken. Example: "knockout_scores_zh.png".
        QApplication::processEvents();
        const std::string file = std::string(folder) + "/" + c.name + "_" + what + lang + ".png";
        EXPECT_TRUE(desktop.grab().save(QString::fromStdString(file))) << file;
      };
      desktop.ShowMatchScores(field, section, c.knockout_round, false);
      shot("scores");
      if (c.team) {  // of these fixtures, the section menu offers it to the team fields only
        desktop.ShowRealtimeScores(field, {section_id});
        shot("realtime");
      }
      if (c.team) {
        // 10 is the code of round 1 session 0, and 11 below that of round 1 session 1.
        desktop.ShowTeamScorecard(section, 10, 1, 0);
        shot("card_r1s0");
        if (c.knockout_round != 0) {
          desktop.ShowTeamScorecard(section, 11, 1, 0);
          shot("card_r1s1");
        }
      } else {
        desktop.ShowPairScorecard(section, 1, 1, 0);
        shot("card");
      }
      // The last argument picks the sheet: false the versus sheet, true the table directions.
      ASSERT_TRUE(RoundAnalysis_OpenMatchSchedule(desktop, section_id, {section_id}, RSnum_kk(1, 0), false, false));
      shot("versus");
      ASSERT_TRUE(RoundAnalysis_OpenMatchSchedule(desktop, section_id, {section_id}, RSnum_kk(1, 0), false, true));
      shot("direction");
      ASSERT_TRUE(RoundAnalysis_OpenBoardContrast(desktop, section_id, RSnum_kk(1, 0)));
      shot("contrast");
      // Must follow the board contrast, since the statistics are opened from that view for the
      // board it shows.
      desktop.View_BoardContrast()->OpenContractStat();
      shot("statistics");
    }
  }
  // Removes the stored settings, so the language of the last pass does not carry over to whatever
  // runs next.
  std::filesystem::remove(CLogonParam_save::FilePath());
}

}  // namespace
