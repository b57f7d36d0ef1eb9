// The first tournament the README walks a newcomer through, driven through the main match
// window's own buttons, menus and dialogs (scripted) in both languages: a new match file with
// its pairs field, a section, the first round, the score table printed to PDF. The README
// quotes the captions; this checks they are the ones the program shows. With
// BRIDGE_MAIN_WINDOW_PICTURE set to a path, the English main window with the round started is
// also saved there (docs/main_window.png is made so).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core/field_menus.h"
#include "app/core/field_tree.h"
#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "app/round_table/section_menu.h"
#include "core/match_types.h"
#include "core/text_util.h"
#include "devices/handler/device_server_menu.h"
#include "dialogs/model/field_dialog.h"
#include "platform/file_chooser.h"
#include "dialogs/model/score_setting_dialogs.h"
#include "dialogs/model/section_wizard.h"
#include "model/field.h"
#include "model/match_root.h"
#include "ui_kit/model/canvas_recording.h"
#include "model/section.h"
#include "model/session.h"
#include "movements/round_start/round_start_dialog.h"
#include "platform/prompt.h"
#include "qt_test_app.h"
#include "screens/screen_publish.h"
#include "sheets/ui/score_table_windows.h"
#include "tests/app/app_ui_support.h"
#include "tests/app/model/counting_sound.h"
#include "tests/support/readme_text.h"
#include "tests/support/test_root.h"
#include "ui_kit/a4_page_view.h"
#include "tests/ui_kit/pdf_chooser.h"
#include "tests/ui_kit/installed_asks.h"

namespace {

namespace fs = std::filesystem;

std::string Readme() { return Readme_Text(); }

// What a director picks in the dialogs of the walk-through: a Mitchell pairs field, a section
// of 10 pairs playing 5 rounds of 3 boards, the first round's tables as proposed.
bool AnswerDialog(WndField_vx& w, DialogModel& d) {
  EXPECT_TRUE(AppUi_MutexFree(w));
  if (auto* f = dynamic_cast<CDlgCreateMatchField*>(&d)) {
    f->OnInit();
    f->Control(CDlgCreateMatchField::kIdType).combo.selected =
        f->Control(CDlgCreateMatchField::kIdType).combo.FindData(MatchType_Mitchell);
    f->OnCommand(CDlgCreateMatchField::kIdType);
    f->Control(CDlgCreateMatchField::kIdMethod).combo.selected = 0;
    f->OnCommand(CDlgCreateMatchField::kIdMethod);
    f->Control(CDlgCreateMatchField::kIdByeMode).combo.selected = 0;
    return f->OnOk() == 0;
  }
  if (auto* n = dynamic_cast<CDlgCreateGroup_InputGroupNum*>(&d)) {
    n->OnInit();
    return n->OnOk() == 0;
  }
  if (auto* g = dynamic_cast<CDlgCreateMatchGroup*>(&d)) {
    g->OnInit();
    ComboModel& count = g->Control(CDlgCreateMatchGroup::kIdCount).combo;
    count.selected = count.FindData(10);
    g->OnCommand(CDlgCreateMatchGroup::kIdNext);
    g->OnCommand(CDlgCreateMatchGroup::kIdNext);
    g->Control(CDlgCreateMatchGroup::kIdDeal).combo.selected = 0;
    g->OnCommand(CDlgCreateMatchGroup::kIdDeal);
    ComboModel& rounds = g->Control(CDlgCreateMatchGroup::kIdRounds).combo;
    rounds.selected = rounds.FindData(5);
    ComboModel& boards = g->Control(CDlgCreateMatchGroup::kIdBoards).combo;
    boards.selected = boards.FindData(3);
    g->OnCommand(CDlgCreateMatchGroup::kIdNext);
    EXPECT_EQ(g->Step(), 4);
    return g->OnOk() == 0;
  }
  if (auto* r = dynamic_cast<CDlgRoundStart*>(&d)) {
    r->OnInit();
    return r->OnOk() == 0;
  }
  ADD_FAILURE() << "unexpected dialog";
  return false;
}

// The label of the row `id` of the menu the window opens, the command answered with `answer`.
std::function<int(const PopupMenu_Model&)> Pick(WndField_vx& w, int id, std::string& label, int answer) {
  return [&w, id, &label, answer](const PopupMenu_Model& menu) {
    EXPECT_TRUE(AppUi_MutexFree(w));
    const PopupMenu_Row* row = menu.Find(id);
    EXPECT_NE(row, nullptr) << id;
    if (row != nullptr) {
      EXPECT_TRUE(row->enabled) << row->label;
      label = row->label;
    }
    return answer;
  };
}

void ClickFirstSection(WndField_vx& w) {
  FieldTree_Layout layout;
  {
    const MatchLock lock(w.Match());
    layout = FieldTree_Build(w.MatchRoot(), 1080, w.ClientRect());
  }
  ASSERT_FALSE(layout.sections.empty());
  const Gdi_Rect nb = layout.sections[0].name_button;
  const QPoint p(nb.left + 5, nb.top + 5);
  AppUi_Mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, p);
  AppUi_Mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, p);
}

class FirstTournamentUiTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    BridgeWnd_SetScreenHeight(1080);
    QDir().mkpath("first_tournament_shots");
    previous_chooser_ = PrintChooser_Install(&pdf_);
  }
  void TearDown() override {
    PrintChooser_Install(previous_chooser_);
    BridgeWnd_SetScreenHeight(0);
    fs::remove(CLogonParam_save::FilePath());
  }
  CountingSound sound_;
  ScriptedPrompt prompt_;
  PdfChooser pdf_;
  PrintChooser* previous_chooser_ = nullptr;
};

TEST_F(FirstTournamentUiTest, TheWalkThroughWorksAsTheReadmeSaysInBothLanguages) {
  const std::string readme = Readme();
  ASSERT_FALSE(readme.empty());
  for (int stored : {Lang_Chinese, Lang_English}) {
    const std::string lang = stored == Lang_Chinese ? "zh" : "en";
    SCOPED_TRACE(lang);
    AppUi_WriteLanguage(stored);
    DesktopWnd_kkSvr desktop(nullptr, &sound_, AppUi_QuietSettings());
    GiveInstalledAsks(desktop);  // the test stands in for start-up
    desktop.resize(1600, 800);  // wide enough for the title line's texts beside the section name
    desktop.show();
    WndField_vx& w = desktop.FieldWnd();
    w.dialog_script = [&w](DialogModel& d) { return AnswerDialog(w, d); };
    std::vector<std::string> captions;
    for (int id : {WndField_vx::kIdFileButton, WndField_vx::kIdFieldButton, WndField_vx::kIdLanButton})
      captions.push_back(w.Button(id)->text().toStdString());

    // File, New File: the file name, then the first field.
    ScriptedFileChooser chooser;
    const std::string folder = TestFolder("first_tournament_" + lang);
    const std::string path = folder + "Club pairs.dbx";
    fs::remove(path);
    chooser.AnswerPath(path);
    captions.emplace_back();
    w.menu_script = Pick(w, FileMenu_New, captions.back(), FileMenu_New);
    w.FileMenu();
    ASSERT_TRUE(w.FileOpen());
    ASSERT_TRUE(fs::exists(path) || w.MatchPath() == path);

    // Field, New section.
    captions.emplace_back();
    w.menu_script = Pick(w, FieldMenu_NewSectionId, captions.back(), FieldMenu_NewSectionId);
    w.FieldMenu(false);
    int section_id = 0;
    {
      const MatchLock lock(w.Match());
      ASSERT_EQ(w.MatchRoot().Fields().size(), 1u);
      const FieldOne_kk& field = *w.MatchRoot().Fields()[0];
      EXPECT_EQ(field.Get_FieldName(), "Club pairs");
      EXPECT_EQ(field.Get_MatchType(), MatchType_Mitchell);
      ASSERT_EQ(field.Groups().size(), 1u);
      EXPECT_EQ(field.Groups()[0]->Get_GroupName(), "A");
      section_id = field.Groups()[0]->Get_GroupId();
    }

    // A click on the section's name, New round: five tables of ten pairs.
    captions.emplace_back();
    w.menu_script = Pick(w, SectionMenuCmd_NewRound, captions.back(), SectionMenuCmd_NewRound);
    ClickFirstSection(w);
    {
      const MatchLock lock(w.Match());
      const GroupOne_kk* group = w.MatchRoot().FindGroup_byId(section_id);
      ASSERT_NE(group, nullptr);
      ASSERT_NE(group->FindSession(RSnum_kk(1, 0)), nullptr);
      EXPECT_EQ(group->FindSession(RSnum_kk(1, 0))->Tables().size(), 5u);
    }

    // The section's title line sums up its settings, as the README quotes it.
    {
      RecordingCanvas dc;
      static_cast<BridgeWnd_base&>(w).PaintWindow(dc, w.ClientRect());
      // A pairs section counts pairs: it read "队数" (teams).
      const std::string summary = stored == Lang_Chinese ? " 对数: 10; 常规录入" : " Pairs: 10; Normal input(cn:常规录入)";
      const std::vector<std::string> texts = dc.Texts();
      EXPECT_NE(std::find(texts.begin(), texts.end(), summary), texts.end());
      captions.push_back(summary.substr(1));
    }

    // LAN: the command that starts the pads' server (not started here: tests bind port 0 only).
    captions.emplace_back();
    w.menu_script = Pick(w, WndField_DeviceServerMenu::kIdStart, captions.back(), 0);
    w.DeviceServerMenu();

    w.menu_script = nullptr;
    // The status line as the LAN step leaves it, instead of this test's scratch folder.
    w.SetStatusText(Text_Fill(kText_TCPStarted, stored, {Int_ToText(kDeviceServer_DefaultPort, true)}));
    desktop.grab().save(QString::fromStdString("first_tournament_shots/main_window_" + lang + ".png"));
    if (const char* picture = std::getenv("BRIDGE_MAIN_WINDOW_PICTURE");
        picture != nullptr && picture[0] != '\0' && stored == Lang_English) {
      EXPECT_TRUE(desktop.grab().toImage().convertToFormat(QImage::Format_RGB888).save(
          QString::fromUtf8(picture), "PNG", 9));
    }

    // The section's Match Scores fill the desktop; the window menu prints them.
    captions.emplace_back();
    w.menu_script = Pick(w, SectionMenuCmd_Scores, captions.back(), SectionMenuCmd_Scores);
    ClickFirstSection(w);
    EXPECT_FALSE(desktop.MainViewsShown());
    WndGrid_Match_Scores* scores = desktop.ScoresWnd("Club pairs", "A");
    ASSERT_NE(scores, nullptr);
    const PopupMenu_Model window_menu = WindowMenu_GridModel(*scores, stored);
    ASSERT_NE(window_menu.Find(WindowMenu_Print), nullptr);
    captions.push_back(window_menu.Find(WindowMenu_Print)->label);
    pdf_.file = folder + "scores.pdf";
    fs::remove(pdf_.file);
    scores->PrintWithDialog();
    std::ifstream pdf(pdf_.file, std::ios::binary);
    std::string head(4, '\0');
    pdf.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
    desktop.ShowMainViews(true);
    w.menu_script = nullptr;
    w.dialog_script = nullptr;

    for (const std::string& caption : captions)
      EXPECT_NE(readme.find(caption), std::string::npos) << "the README does not quote \"" << caption << "\"";
  }
}

// The README's port and firewall advice are what the LAN menu's firewall item says.
TEST(FirstTournamentReadme, PortAndFirewallAdviceAreTheProgramsOwn) {
  const std::string readme = Readme();
  const std::string port = Int_ToText(kDeviceServer_DefaultPort, true);
  EXPECT_EQ(port, "9975");
  for (int language : {Lang_Chinese, Lang_English}) {
    const std::string help = Text_Fill(kText_OpenPortHowTo, language, {port});
    const std::string command = "sudo ufw allow from 192.168.0.0/16 to any port " + port + " proto tcp";
    EXPECT_NE(help.find(command), std::string::npos) << help;
    EXPECT_NE(readme.find("`" + command + "`"), std::string::npos);
    const std::string item = Text_SelectLanguage(kText_MenuFirewall, language);
    EXPECT_NE(readme.find(item), std::string::npos) << item;
  }
}

}  // namespace
