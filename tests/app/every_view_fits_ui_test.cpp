// Every menu, dialog, sheet and page of played matches, opened as the director opens them (the
// field tree's menus and each of their commands, the score windows' scorecards), in Chinese
// and English, on a 1600x900 and a 1280x720 screen, with a long field name and a
// ten-character Chinese section name. What a program can check is checked (layout_checks.h);
// the pictures, and the match files to open by hand, are written only when BRIDGE_SHEET_SHOTS
// names a folder. Dialogs are shown for real and cancelled; questions are answered No.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include "app/desktop_wnd.h"
#include "app/contract_entry_wnd.h"
#include "app/field_wnd.h"
#include "app/round_analysis_open.h"
#include "app/core/field_menus.h"
#include "app/round_table/section_menu.h"
#include "platform/product_info.h"
#include "platform/prompt.h"
#include "qt_test_app.h"
#include "sheets/ui/round_analysis_windows.h"
#include "tests/app/app_ui_support.h"
#include "tests/app/layout_checks.h"
#include "tests/app/model/counting_sound.h"
#include "tests/sheets/played_matches.h"
#include "tests/support/test_root.h"

namespace {

using layout_check::Faults;

// Sixty characters, as a club names a long event.
const std::string kLongEnglishField = "Northern Counties Spring Congress Open Teams Championship 26";
const std::string kLongChineseField = "二零二六年全国城市桥牌俱乐部联赛暨第十五届城市杯团体公开赛";
const std::string kChineseSection = "东区甲级联赛第一小组";

struct Screen {
  int width, height;
};

struct PlayedCase {
  std::string name;
  std::function<std::unique_ptr<played_match::Played>()> build;
  bool team;
  int knockout_round;
  bool every_command;  // the field tree's menus run each of their commands
};

// Shows each dialog that opens for real, lets the test look at it, then cancels it.
class DialogCatcher : public QObject {
 public:
  explicit DialogCatcher(std::function<void(QDialog&)> look) : look_(std::move(look)) {
    QApplication::instance()->installEventFilter(this);
  }
  ~DialogCatcher() override { QApplication::instance()->removeEventFilter(this); }
  int seen = 0;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* dialog = qobject_cast<QDialog*>(object);
      if (dialog != nullptr && dialog->isWindow() && looked_.insert(dialog).second) {
        QPointer<QDialog> guarded(dialog);
        QTimer::singleShot(0, dialog, [this, guarded] {
          if (guarded == nullptr) return;
          ++seen;
          look_(*guarded);
          looked_.erase(guarded.data());
          guarded->reject();
        });
      }
    }
    return false;
  }

 private:
  std::function<void(QDialog&)> look_;
  std::set<QObject*> looked_;
};

// Answers every question No and cancels every text asked; keeps what was asked.
struct NoPrompt : ScriptedPrompt {};

class EveryViewFits : public testing::TestWithParam<std::tuple<int, int>> {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    const char* folder = std::getenv("BRIDGE_SHEET_SHOTS");
    if (folder != nullptr && *folder != 0) {
      shots_ = folder;
      QDir().mkpath(QString::fromStdString(shots_));
    }
    const auto [language, size] = GetParam();
    language_ = language;
    screen_ = size == 0 ? Screen{1600, 900} : Screen{1280, 720};
    suffix_ = std::string(language == Lang_Chinese ? "_zh_" : "_en_") + std::to_string(screen_.width);
    BridgeWnd_SetScreenHeight(screen_.height);
    AppUi_WriteLanguage(language);
    // The played matches' own names (teams, players) are the club's, not the program's words;
    // the language list names each language in itself.
    names_ = {kChineseSection, kLongEnglishField, kLongChineseField, "Lions", "Wolves", "Tigers", "Bears",
              "Ann", "Bob", "Cid", "Dee", "Eve", "Fay", "Gus", "Hal", "中文", "English"};
  }
  void TearDown() override {
    BridgeWnd_SetScreenHeight(0);
    std::filesystem::remove(CLogonParam_save::FilePath());
  }

  void Shot(QWidget& widget, const std::string& what) {
    if (shots_.empty()) return;
    const std::string file = shots_ + "/" + what + suffix_ + ".png";
    EXPECT_TRUE(widget.grab().save(QString::fromStdString(file))) << file;
  }

  // Every window the desktop shows, painted on the measuring canvas and checked.
  void CheckShown(DesktopWnd_kkSvr& desktop, const std::string& what) {
    QApplication::processEvents();
    for (BridgeWnd_base* wnd : desktop.findChildren<BridgeWnd_base*>(Qt::FindDirectChildrenOnly)) {
      if (!wnd->isVisible()) continue;
      layout_check::MeasuringCanvas dc;
      wnd->PaintWindow(dc, wnd->ClientRect());
      layout_check::CheckPainted(dc, what + "/" + wnd->objectName().toStdString(), language_, names_, faults_);
    }
    // Windows of their own (the entry window, the notice windows) say what they are; the desktop
    // itself stands in for the main frame here.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->isVisible() || top == &desktop || qobject_cast<QMenu*>(top) != nullptr) continue;
      const std::string title = layout_check::Utf8(top->windowTitle().trimmed());
      if (title.empty() || title.find_first_not_of("0123456789") == std::string::npos ||
          title == layout_check::Utf8(QApplication::applicationName()))
        faults_.Add(what + "/" + top->objectName().toStdString(), "a window title that does not say what it is", title);
    }
    Shot(desktop, what);
  }

  void CheckMenu(const PopupMenu_Model& menu, const std::string& what) {
    layout_check::CheckMenu(menu, what, language_, names_, screen_.height, faults_);
    if (shots_.empty()) return;
    QMenu shown;
    PopupMenu_Fill(shown, menu);
    shown.adjustSize();
    Shot(shown, what);
  }

  // The menu the opener shows, then each of its commands run through it.
  void EveryCommand(WndField_vx& w, DesktopWnd_kkSvr& desktop, const std::string& what,
                    const std::function<void()>& open, const std::set<int>& left_out) {
    PopupMenu_Model menu;
    w.menu_script = [&menu](const PopupMenu_Model& shown) {
      menu = shown;
      return 0;
    };
    open();
    ASSERT_FALSE(menu.IsEmpty()) << what;
    CheckMenu(menu, what);
    if (!every_command_) return;
    for (const PopupMenu_Row& row : menu.Rows()) {
      if (row.separator || row.submenu || !row.enabled || row.id == 0 || left_out.count(row.id) != 0) continue;
      bool first = true;
      w.menu_script = [&first, id = row.id](const PopupMenu_Model&) {
        const int chosen = first ? id : 0;  // a command that opens a menu of its own gets nothing
        first = false;
        return chosen;
      };
      open();
      CheckShown(desktop, what + "_" + std::to_string(row.id));
      if (Wnd_InputContract_kk* entry = w.ContractEntryWnd()) entry->hide();  // as its Close does
      desktop.ShowMainViews(true);
    }
    w.menu_script = nullptr;
  }

  void RunCase(const PlayedCase& c) {
    every_command_ = c.every_command;
    auto played = c.build();
    const bool chinese = language_ == Lang_Chinese;
    {
      const MatchLock held(*played->section);
      played->field->Set_FieldName(chinese ? kLongChineseField : kLongEnglishField);
      played->section->Set_GroupName(kChineseSection);
    }
    const std::string field = played->field->Get_FieldName();
    const std::string section = played->section->Get_GroupName();
    const int section_id = played->section->Get_GroupId();
    const std::string folder = shots_.empty() ? TestFolder("every_view_fits") : shots_ + "/";
    const std::string path = AppUi_SaveMatch(played->match, folder + c.name + suffix_ + ".dbx");
    DesktopWnd_kkSvr desktop(nullptr, &sound_, AppUi_QuietSettings());
    desktop.resize(screen_.width, screen_.height);
    desktop.show();
    WndField_vx& w = desktop.FieldWnd();
    ASSERT_TRUE(w.OpenFileAt(path));
    // Every window's title and the question boxes carry the program's name, not the executable's.
    EXPECT_EQ(layout_check::Utf8(QGuiApplication::applicationDisplayName()), App_ProductTitle(language_, true));
    NoPrompt prompt;
    int dialogs = 0;
    DialogCatcher catcher([&](QDialog& dialog) {
      const std::string what = c.name + "_dialog" + std::to_string(++dialogs) + "_" + dialog.objectName().toStdString();
      layout_check::CheckDialog(dialog, what, language_, names_, faults_);
      Shot(dialog, what);
    });

    // The sheets the score windows lead to.
    desktop.ShowMatchScores(field, section, c.knockout_round, false);
    CheckShown(desktop, c.name + "_scores");
    if (c.team) {
      desktop.ShowRealtimeScores(field, {section_id});
      CheckShown(desktop, c.name + "_realtime");
      desktop.ShowTeamScorecard(section, 10, 1, 0);
      CheckShown(desktop, c.name + "_card_r1s0");
      if (c.knockout_round != 0) {
        desktop.ShowTeamScorecard(section, 11, 1, 0);
        CheckShown(desktop, c.name + "_card_r1s1");
      }
    } else {
      desktop.ShowPairScorecard(section, 1, 1, 0);
      CheckShown(desktop, c.name + "_card");
    }
    ASSERT_TRUE(RoundAnalysis_OpenMatchSchedule(desktop, section_id, {section_id}, RSnum_kk(1, 0), false, false));
    CheckShown(desktop, c.name + "_versus");
    ASSERT_TRUE(RoundAnalysis_OpenMatchSchedule(desktop, section_id, {section_id}, RSnum_kk(1, 0), false, true));
    CheckShown(desktop, c.name + "_direction");
    ASSERT_TRUE(RoundAnalysis_OpenBoardContrast(desktop, section_id, RSnum_kk(1, 0)));
    CheckShown(desktop, c.name + "_contrast");
    desktop.View_BoardContrast()->OpenContractStat();
    CheckShown(desktop, c.name + "_statistics");
    desktop.ShowMainViews(true);

    // The field tree, its menus and every command of them.
    CheckShown(desktop, c.name + "_tree");
    FieldTree_Layout layout;
    {
      std::lock_guard<OwnerMutex> lock(w.MatchMutex());
      layout = FieldTree_Build(w.MatchRoot(), BridgeWnd_ScreenHeight(), w.ClientRect());
    }
    ASSERT_FALSE(layout.sections.empty());
    const auto& first = layout.sections[0];
    auto at = [&](const Gdi_Rect& r) { return w.HitTest(r.left + r.Width() / 2, r.top + r.Height() / 2); };
    // The centre's commands reach out of this machine; they are left to the online tests.
    const std::set<int> online = {SectionMenuCmd_SetMatchId, SectionMenuCmd_UpSchedule, SectionMenuCmd_UpSignupList,
                                  SectionMenuCmd_Registration, SectionMenuCmd_Realtime, SectionMenuCmd_UpMovement,
                                  SectionMenuCmd_StartLive};
    EveryCommand(w, desktop, c.name + "_section_menu", [&] { w.SectionMenu(at(first.name_button)); }, online);
    ASSERT_FALSE(first.sessions.empty());
    const auto& session = first.sessions[0];
    EveryCommand(w, desktop, c.name + "_round_menu", [&] { w.RoundMenu(at(session.round_box)); }, online);
    ASSERT_FALSE(session.cells.empty());
    EveryCommand(w, desktop, c.name + "_table_menu", [&] { w.TableMenu(at(session.cells[0].rect)); }, online);
    // Closing the file or the program, and the centre's backup, end the walk or leave the machine.
    EveryCommand(w, desktop, c.name + "_file_menu", [&] { w.FileMenu(); },
                 {FileMenu_Close, FileMenu_Exit, FileMenu_OnlineBackup});
    EveryCommand(w, desktop, c.name + "_field_menu", [&] { w.FieldMenu(true); }, {});

    for (const auto& asked : prompt.asked()) faults_.Language(c.name + "_question", asked.text, language_, names_);
  }

  std::string shots_, suffix_;
  int language_ = Lang_Chinese;
  Screen screen_{};
  bool every_command_ = false;
  std::vector<std::string> names_;
  Faults faults_;
  CountingSound sound_;
};

TEST_P(EveryViewFits, InPlayedMatches) {
  const std::vector<PlayedCase> cases = {
      {"knockout", played_match::Knockout, true, 1, true},
      {"mitchell", played_match::PairsMitchell, false, 0, true},
      {"swiss", played_match::TeamSwiss, true, 0, false},
      {"howell", played_match::PairsHowell, false, 0, false},
      {"individual", played_match::Individual, false, 0, false},
      {"roundrobin", played_match::TeamRoundRobin, true, 0, false}};
  for (const PlayedCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunCase(c);
  }
  std::string all;
  for (const std::string& fault : faults_.found) all += "\n  " + fault;
  EXPECT_TRUE(faults_.found.empty()) << faults_.found.size() << " faults:" << all;
}

INSTANTIATE_TEST_SUITE_P(BothLanguagesBothScreens, EveryViewFits,
                         testing::Combine(testing::Values(Lang_Chinese, Lang_English), testing::Values(0, 1)),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& param_info) {
                           return std::string(std::get<0>(param_info.param) == Lang_Chinese ? "Chinese" : "English") +
                                  (std::get<1>(param_info.param) == 0 ? "_1600x900" : "_1280x720");
                         });

// The check of a number and its word: the run-together forms the views drew before are found,
// contracts, units and names with a number are not.
TEST(LayoutCheck, NumberRunIntoItsWord) {
  const struct {
    const char* text;
    bool run_together;
  } cases[] = {{"1Session", true}, {"3round", true},   {"5tbl", true},       {"Round2", true},
               {"Session 1", false}, {"Tbl 5", false}, {"3NT by North", false}, {"32512k", false},
               {"Score 22:12", false}, {"Boards won 2:1", false}, {"A4", false}};
  for (const auto& c : cases) EXPECT_EQ(layout_check::HasNumberRunIntoItsWord(c.text), c.run_together) << c.text;
}

}  // namespace
