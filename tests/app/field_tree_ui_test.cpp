// The field tree in the main match window offscreen: buttons, clicks, the File, Field and LAN
// menus (scripted), and grabs of the tree and of each menu in both languages (build folder
// "field_tree_shots").
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "app/core/field_menus.h"
#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "core/text_bilingual.h"
#include "devices/handler/device_handler.h"
#include "devices/handler/device_server_menu.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "dialogs/model/entry_text_tools.h"
#include "dialogs/model/field_dialog.h"
#include "platform/file_chooser.h"
#include "dialogs/model/score_setting_dialogs.h"
#include "dialogs/model/section_wizard.h"
#include "core/cipher.h"
#include "platform/prompt.h"
#include "qt_test_app.h"
#include "tests/app/app_ui_support.h"
#include "tests/app/core/field_tree_fixture.h"
#include "tests/app/model/counting_sound.h"
#include "tests/support/test_root.h"
#include "ui_kit/popup_menu_runner.h"
#include "tests/ui_kit/installed_asks.h"

namespace {

std::string WriteMatch(const std::string& name) {
  return AppUi_SaveMatch(*field_tree_fixture::Build(), TestFolder("field_tree_" + name) + name + ".dbx");
}

void Click(QWidget& w, QPoint p) {
  AppUi_Mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, p);
  AppUi_Mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, p);
}

std::vector<int> Ids(const PopupMenu_Model& menu, bool enabled) {
  std::vector<int> ids;
  for (const auto& row : menu.Rows())
    if (!row.separator && row.enabled == enabled) ids.push_back(row.id);
  return ids;
}

class FieldTreeUiTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    BridgeWnd_SetScreenHeight(1080);
    QDir().mkpath("field_tree_shots");
  }
  void TearDown() override {
    BridgeWnd_SetScreenHeight(0);
    std::filesystem::remove(CLogonParam_save::FilePath());
  }
  // A menu script that checks the mutex is free and answers with `id`.
  std::function<int(const PopupMenu_Model&)> Answer(WndField_vx& w, int id, PopupMenu_Model* seen = nullptr) {
    return [&w, id, seen](const PopupMenu_Model& menu) {
      EXPECT_TRUE(w.Match().Mutex().try_lock());
      w.Match().Mutex().unlock();
      if (seen != nullptr) *seen = menu;
      return id;
    };
  }
  CountingSound sound_;
  ScriptedPrompt prompt_;
};

TEST_F(FieldTreeUiTest, ButtonsClicksAndGrabs) {
  for (int stored : {0, 1}) {
    AppUi_WriteLanguage(stored);
    const std::string path = WriteMatch(stored == 0 ? "zh" : "en");
    DesktopWnd_kkSvr desktop(nullptr, &sound_, AppUi_QuietSettings());
    GiveInstalledAsks(desktop);  // the test stands in for start-up
    desktop.resize(1900, 1000);
    desktop.show();
    WndField_vx& w = desktop.FieldWnd();
    ASSERT_TRUE(w.OpenFileAt(path));
    w.WaitLogRead();  // the log read aside is in place
    w.RunFieldCommand(FieldMenu_FirstField + 1);  // the Teams field
    const int width = w.ClientRect().right;
    for (int id : {305, 303, 301}) {
      QPushButton* button = w.findChild<QPushButton*>(QString::number(id));
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->size(), QSize(105, 35));
      EXPECT_EQ(button->geometry().right() + 1, width - (305 - id) / 2 * 105);
      EXPECT_EQ(button->y(), 0);
    }
    EXPECT_EQ(w.Button(301)->text(), stored == 0 ? "文件" : "File");
    EXPECT_EQ(w.Button(305)->text(), stored == 0 ? "无线" : "LAN");

    // Teams field: table 5 is the fifth cell of the first row.
    FieldTree_Layout layout;
    {
      const MatchLock lock(w.Match());
      layout = FieldTree_Build(w.MatchRoot(), 1080, w.ClientRect());
    }
    ASSERT_EQ(layout.sections.size(), 1u);
    const Gdi_Rect cell = layout.sections[0].sessions[0].cells[4].rect;
    const QPoint at(cell.left + 20, cell.top + 10);
    EXPECT_EQ(w.HitTest(at.x(), at.y()).Table(), 5);

    // Press on one node and release on another: nothing.
    AppUi_Mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, at);
    AppUi_Mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 300));
    EXPECT_TRUE(w.SelectedCursor().Empty());
    Click(w, at);
    EXPECT_EQ(w.SelectedCursor().Table(), 5);
    const auto info = desktop.StripTableInfo().TableInfo();
    EXPECT_EQ(Wide_ToUtf8(info.texts[0]), stored == 0 ? "5桌, 牌号 1~8, 对阵 3:7 (Lions:Tigers)"
                                                       : "Table 5, boards 1~8, match 3:7 (Lions:Tigers)");
    EXPECT_EQ(Wide_ToUtf8(info.texts[1]), "Zhang San");
    const std::string shot = stored == 0 ? "field_tree_zh" : "field_tree_en";
    w.SetStatusText("Open file,");
    EXPECT_TRUE(w.grab().save(QString::fromStdString("field_tree_shots/" + shot + "_teams.png")));

    // A second click deselects and sends nothing.
    desktop.StripTableInfo().SetTableInfo(u"", u"", u"", u"", u"", u"", u"", u"", u"");
    Click(w, at);
    EXPECT_TRUE(w.SelectedCursor().Empty());
    EXPECT_EQ(desktop.StripTableInfo().TableInfo().texts[0], u"");

    // Header clicks go to the section and round menus; right clicks as the tree says.
    std::vector<int> hits;
    w.section_menu = [&](const FieldTree_Cursor& c) { hits.push_back(c.Hit()); };
    w.round_menu = [&](const FieldTree_Cursor& c) { hits.push_back(c.Hit()); };
    w.table_menu = [&](const FieldTree_Cursor& c) { hits.push_back(c.Table()); };
    const Gdi_Rect nb = layout.sections[0].name_button;
    const Gdi_Rect rb = layout.sections[0].sessions[0].round_box;
    Click(w, QPoint(nb.left + 5, nb.top + 5));
    Click(w, QPoint(rb.left + 5, rb.top + 5));
    AppUi_Mouse(w, QEvent::MouseButtonPress, Qt::RightButton, at);
    AppUi_Mouse(w, QEvent::MouseButtonPress, Qt::RightButton, QPoint(nb.left + 5, nb.top + 5));
    EXPECT_EQ(hits, (std::vector<int>{-1, -3, 5}));
    PopupMenu_Model seen;
    w.menu_script = Answer(w, 0, &seen);
    AppUi_Mouse(w, QEvent::MouseButtonPress, Qt::RightButton, QPoint(5, 600));
    ASSERT_FALSE(seen.IsEmpty());
    EXPECT_FALSE(seen.Find(FieldMenu_New)->enabled);  // right-click form
    EXPECT_TRUE(seen.Find(FieldMenu_FirstField + 1)->checked);
    EXPECT_EQ(seen.Find(FieldMenu_FirstField)->label, "Open Pairs (1)");

    // While the entry window shows, the tree finds nothing and the menus do not open.
    w.SetEntryWindowVisible(true);
    EXPECT_TRUE(w.HitTest(at.x(), at.y()).Empty());
    seen = {};
    w.FileMenu();
    w.FieldMenu(false);
    EXPECT_TRUE(seen.IsEmpty());
    w.SetEntryWindowVisible(false);

    // Menus: grabbed as they show.
    w.FileMenu();
    AppUi_SaveMenu(seen, "field_tree_shots/" + shot + "_file_menu.png");
    // Without an online account the backup download is greyed as well.
    EXPECT_EQ(Ids(seen, false), (std::vector<int>{1001, 1003, 1012, 1018}));
    w.FieldMenu(false);
    AppUi_SaveMenu(seen, "field_tree_shots/" + shot + "_field_menu.png");
    EXPECT_TRUE(seen.Find(FieldMenu_New)->enabled);
    {
      WndField_DeviceServerMenu lan(w.DeviceHandler(), w.WindowPrompt());
      PopupMenu_Model rows;
      ASSERT_TRUE(lan.Build(rows));
      AppUi_SaveMenu(rows, "field_tree_shots/" + shot + "_lan_menu.png");
    }
    // The window answers the single-pad protocol: its handlers are in the dispatch table.
    for (int id : {101, 111, 131, 141, 151, 193}) EXPECT_TRUE(w.DeviceHandler().HasPadHandler(id)) << id;
    seen = {};
    w.DeviceServerMenu();  // button 305 runs the same rows
    EXPECT_NE(seen.Find(WndField_DeviceServerMenu::kIdStart), nullptr);

    // The pair field: two sections, two rounds.
    w.menu_script = Answer(w, FieldMenu_FirstField);
    w.FieldMenu(false);
    EXPECT_TRUE(w.grab().save(QString::fromStdString("field_tree_shots/" + shot + "_pairs.png")));
    {
      const MatchLock lock(w.Match());
      w.MatchRoot().Fields()[0]->Groups()[0]->Set_AllRoundsStarted(lock, true);
    }
    w.Refresh(true, true, true);
    EXPECT_TRUE(w.grab().save(QString::fromStdString("field_tree_shots/" + shot + "_pairs_all_rounds.png")));
  }
}

TEST_F(FieldTreeUiTest, FileMenuCommands) {
  AppUi_WriteLanguage(1);
  const std::string path = WriteMatch("file_menu");
  DesktopWnd_kkSvr desktop(nullptr, &sound_, AppUi_QuietSettings());
  GiveInstalledAsks(desktop);  // the test stands in for start-up
  desktop.resize(1200, 800);
  desktop.show();
  WndField_vx& w = desktop.FieldWnd();
  PopupMenu_Model seen;
  w.menu_script = Answer(w, 0, &seen);
  w.FileMenu();
  // No online account is set here, so the backup download is greyed too.
  EXPECT_EQ(Ids(seen, false), (std::vector<int>{1008, 1009, 1011, 1018, 1091}));
  EXPECT_EQ(seen.Find(FileMenu_BridgeSettings)->label, "Bridge settings...");
  EXPECT_EQ(seen.Find(FileMenu_VPSheet)->label, "WBF 20 VP sheet");
  ASSERT_TRUE(w.OpenFileAt(path));
  w.WaitLogRead();  // the log read aside is in place

  // File info: the text, then OK renames the match.
  {
    const MatchLock lock(w.Match());
    w.MatchRoot().Set_Creator(lock, "Club");
    w.MatchRoot().Set_CreateVersion(lock, "1.0");
    TimeValue t = 0;
    Time_FromFields(t, 2026, 1, 31, 18, 5, 9);
    w.MatchRoot().Set_CreateTime(lock, t);
  }
  w.dialog_script = [&](DialogModel& d) {
    auto* info = dynamic_cast<CDlgMacthFileInfo*>(&d);
    EXPECT_NE(info, nullptr);
    if (info == nullptr) return false;
    // The path as the box shows it: cut in its middle when longer than the box holds.
    EXPECT_EQ(info->info_text, MatchFileInfo_Text("Club", "1.0", "2026-01-31 18:05:09", path, Lang_English));
    EXPECT_EQ(info->info_text.rfind("Creator: Club\r\nCreated with version: 1.0\r\nCreated: 2026-01-31 18:05:09\r\n\r\n", 0),
              0u);
    info->match_name = "Renamed";
    return true;
  };
  w.RunFileCommand(FileMenu_FileInfo);
  EXPECT_EQ(w.DisplayName(), "Renamed");

  // Bridge settings write both values back on OK.
  w.dialog_script = [&](DialogModel& d) {
    auto* s = dynamic_cast<CDlgBridgeScoreSetting*>(&d);
    if (s == nullptr) return false;
    EXPECT_EQ(s->Get_Caption(), "Bridge settings...");
    s->Set_PairImpHighest(20);
    s->Set_SwissWithPenalty(true);
    return true;
  };
  w.RunFileCommand(FileMenu_BridgeSettings);
  EXPECT_EQ(w.MatchRoot().Settings().Get_PairImpMaxPerBoard(), 20);

  // Close is refused while the device server runs.
  {
    WndField_DeviceServerMenu lan(w.DeviceHandler(), w.WindowPrompt());
    lan.address = "127.0.0.1";
    lan.port = 0;
    lan.run_settings_dialog = [](int) { return true; };
    lan.StartServer();
  }
  ASSERT_TRUE(w.DeviceServerRunning());
  w.RunFileCommand(FileMenu_Close);
  EXPECT_EQ(prompt_.asked().back().text,
            "Please close TCP communication first(cn:请先关闭TCP通讯(录入/打印)!).");
  EXPECT_TRUE(w.FileOpen());
  w.DeviceHandler().DeleteDeviceServer();
  w.RunFileCommand(FileMenu_Close);
  EXPECT_FALSE(w.FileOpen());

  // The tables open their sheet views.
  w.RunFileCommand(FileMenu_IMPSheet);
  EXPECT_FALSE(desktop.FieldWnd().isVisible());
  desktop.ShowMainViews(true);
}

TEST_F(FieldTreeUiTest, NewFileThenNewSection) {
  AppUi_WriteLanguage(1);
  DesktopWnd_kkSvr desktop(nullptr, &sound_, AppUi_QuietSettings());
  GiveInstalledAsks(desktop);  // the test stands in for start-up
  desktop.resize(1200, 800);
  desktop.show();
  WndField_vx& w = desktop.FieldWnd();
  ScriptedFileChooser chooser;
  const std::string path = TestFolder("field_tree_new") + "New match.dbx";
  std::filesystem::remove(path);
  chooser.AnswerPath(path);
  w.dialog_script = [&](DialogModel& d) {
    EXPECT_TRUE(w.Match().Mutex().try_lock());
    w.Match().Mutex().unlock();
    if (auto* f = dynamic_cast<CDlgCreateMatchField*>(&d)) {
      f->OnInit();
      f->Control(1118).combo.selected = f->Control(1118).combo.FindData(15);
      f->OnCommand(1118);
      f->Control(1119).combo.selected = 0;
      f->OnCommand(1119);
      f->Control(1117).combo.selected = 0;
      return f->OnOk() == 0;
    }
    if (auto* n = dynamic_cast<CDlgCreateGroup_InputGroupNum*>(&d)) {
      n->OnInit();
      return n->OnOk() == 0;
    }
    if (auto* g = dynamic_cast<CDlgCreateMatchGroup*>(&d)) {
      g->OnInit();
      g->Control(CDlgCreateMatchGroup::kIdGroups).typed.Set("1~3;4~6;7~9");
      g->Control(CDlgCreateMatchGroup::kIdList).text = "1~8";
      return g->OnOk() == 0;
    }
    return false;
  };
  w.menu_script = Answer(w, FileMenu_New);
  w.FileMenu();
  ASSERT_TRUE(w.FileOpen());
  ASSERT_EQ(w.MatchRoot().Fields().size(), 1u);
  EXPECT_EQ(w.MatchRoot().Fields()[0]->Get_FieldName(), "New match");

  w.menu_script = Answer(w, FieldMenu_NewSectionId);
  w.FieldMenu(false);
  ASSERT_EQ(w.MatchRoot().Fields()[0]->Groups().size(), 1u);
  GroupOne_kk* group = w.MatchRoot().Fields()[0]->Groups()[0].get();
  EXPECT_EQ(group->Get_GroupName(), "A");
  EXPECT_TRUE(group->Get_PauseSelfPrint());  // Mitchell
  EXPECT_FALSE(group->Get_PauseRecorders());  // the first section of the match
  EXPECT_TRUE(w.grab().save("field_tree_shots/field_tree_en_new_section.png"));

  // Delete: refused with sections.
  w.menu_script = Answer(w, FieldMenu_Delete);
  w.FieldMenu(false);
  EXPECT_EQ(prompt_.asked().back().text,
            "The field already has sections and cannot be deleted!(cn:赛段中已经有组,不能删除).");
  EXPECT_EQ(w.MatchRoot().Fields().size(), 1u);
}

}  // namespace
