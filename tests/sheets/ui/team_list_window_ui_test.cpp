// The entry list view offscreen: created by the view factory, filled from a match, its row
// menu and window menu scripted, and grabbed with its menus in both languages (build folder
// "sheet_shots").
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QMenu>

#include "core/match_types.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/signup_list.h"
#include "sheets/ui/sheet_views.h"
#include "sheets/ui/team_list_window.h"
#include "ui_kit/bridge_wnd_desktop_double.h"
#include "ui_kit/popup_menu_runner.h"
#include "sheet_ui_support.h"
#include "test_root.h"
#include "tests/ui_kit/window_menu_clicker.h"
#include "tests/ui_kit/installed_asks.h"
#include "tests/ui_kit/layout_checks.h"

namespace {

class ListDesktop : public BridgeWnd_DesktopDouble, public Sheet_DesktopServices {
 public:
  ListDesktop() { GiveInstalledAsks(*this); }  // the test stands in for start-up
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

// The view with its menus answered from a script and remembered.
class ScriptedList : public WndGrid_TeamList {
 public:
  std::vector<int> choices;
  std::vector<PopupMenu_Model> menus;
  int RunPopup(const PopupMenu_Model& menu) override {
    menus.push_back(menu);
    if (choices.empty()) return 0;
    const int id = choices.front();
    choices.erase(choices.begin());
    return id;
  }
};

void Save(QWidget& w, const std::string& name) {
  QDir().mkpath("sheet_shots");
  EXPECT_TRUE(w.grab().save(QString::fromStdString("sheet_shots/" + name + ".png")));
}

void SaveMenu(const PopupMenu_Model& model, const std::string& name, bool open_submenu) {
  QMenu menu;
  PopupMenu_Fill(menu, model);
  menu.adjustSize();
  Save(menu, name);
  if (!open_submenu) return;
  for (QAction* action : menu.actions())
    if (QMenu* sub = action->menu()) {
      sub->adjustSize();
      Save(*sub, name + "_avoidance");
    }
}

struct Match {
  FieldList_kk root;
  OwnerMutex& mutex = root.Mutex();
  GroupOne_kk* group = nullptr;

  Match() {
    const MatchLock held(root);
    auto field = std::make_unique<FieldOne_kk>();
    field->Set_FieldName(held, "Open");
    field->Set_MatchType(held, MatchType_TeamSwiss);
    group = root.AddField(held, std::move(field))->AddGroup(held, 7, "A", "", "", "");
    const char* names[] = {"北京队", "上海银行", "Lions of Shenzhen", "广州", "Tianjin Bridge Club", "重庆"};
    const std::vector<std::vector<std::string>> members = {{"张伟", "王芳", "李娜", "刘洋"},
                                                           {"陈静", "杨帆", "赵磊", "黄敏(coach)"},
                                                           {"Ann Lee", "Bob Ma", "Cy Wu", "Di Xu"},
                                                           {"周杰", "吴刚", "郑爽", "孙丽", "马超", "朱琳"},
                                                           {"Ed Hu", "Fay Lin"},
                                                           {"胡军", "郭靖"}};
    for (int i = 0; i < 6; ++i) {
      SignupOne_kk* entry = group->SignupList(held).AddEntry(held, 11 + i);
      entry->Set_Name(held, names[i]);
      entry->Set_Members(held, members[static_cast<size_t>(i)]);
      entry->Set_Leader(held, i % 2 == 0 ? "林强" : "Max");
      entry->Set_Coach(held, i == 1 ? "何平" : "");
      entry->Set_PhoneDigits(held, "1381234567" + std::to_string(i));
      entry->Set_Total(held, 1500 * (6 - i));
      entry->Set_Rank(held, i + 1);
    }
    group->SignupList().FindEntry(12)->Set_CarryOver(held, 1250);
    group->SignupList().FindEntry(13)->Set_Penalty(held, 300);
    group->SignupList().FindEntry(14)->Set_EliminatedRound(held, 3);
    group->SignupList().FindEntry(15)->Set_PresetRank(held, 2);
    group->Set_AvoidanceText(held, "11,13;14~16");
  }

  TeamList_Match Access() {
    TeamList_Match access;
    access.match = &root;
    access.recalc = [](const MatchLock&, int) {};
    return access;
  }
};

TEST(TeamListWindowTest, FactoryAnswersAndFill) {
  EnsureApp();
  std::unique_ptr<BridgeWnd_base> made = SheetView_Create(SheetId_TeamList);
  auto* view = dynamic_cast<WndGrid_TeamList*>(made.get());
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->CanPublishStatic());
  EXPECT_FALSE(view->CanPublishRealtime());
  EXPECT_TRUE(view->CanAdjustRowHeight());
  EXPECT_TRUE(view->RepeatHeader());
  EXPECT_FALSE(view->Get_HideNegativeRanks());
}

TEST(TeamListWindowTest, MenusAndGrabsInBothLanguages) {
  EnsureApp();
  for (const int language : {Lang_Chinese, Lang_English}) {
    Match match;
    ListDesktop root;
    root.language = language;
    root.resize(1200, 850);
    ScriptedList view;
    view.CreateChild(&root, SheetId_TeamList, false);
    EXPECT_EQ(view.objectName(), "15693");
    view.setGeometry(root.rect());
    view.SetMatch(match.Access());
    ASSERT_TRUE(view.OpenSection(7));
    EXPECT_EQ(view.Rows().size(), 6u);
    const std::string suffix = language == Lang_Chinese ? "_zh" : "_en";
    root.show();
    view.show();
    QApplication::processEvents();
    Save(view, "team_list" + suffix);
    // On the screen and on paper every text fits its place and none is drawn on another: the long
    // team names stay whole beside their avoidance marks.
    {
      const std::vector<std::string> names = {"Open", "北京队", "上海银行", "Lions of Shenzhen", "广州", "Tianjin Bridge Club",
                                              "重庆", "张伟", "王芳", "李娜", "刘洋", "陈静", "杨帆", "赵磊", "黄敏",
                                              "Ann Lee", "Bob Ma", "Cy Wu", "Di Xu", "周杰", "吴刚", "郑爽", "孙丽",
                                              "马超", "朱琳", "Ed Hu", "Fay Lin", "胡军", "郭靖", "林强", "Max", "何平",
                                              "footer"};  // the test desktop's footer
      layout_check::MeasuringCanvas screen;
      view.PaintWindow(screen, view.ClientRect());
      layout_check::MeasuringCanvas paper;
      view.DrawPage(paper, view.PageRect(1, Output_Printer), Gdi_Rect{}, 1, Output_Printer);
      for (const auto* dc : {&screen, &paper}) {
        const std::vector<std::string> texts = dc->Texts();
        for (const char* name : {"Lions of Shenzhen", "Tianjin Bridge Club"})
          EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << name;
        layout_check::Faults faults;
        layout_check::CheckPainted(*dc, dc == &screen ? "team_list" : "team_list_printed", language, names, faults);
        for (const std::string& fault : faults.found) ADD_FAILURE() << fault;
      }
    }

    // The row menu of entry 12 with a carry-over typed at the desktop's question.
    root.answers = {"-4.5"};
    view.choices = {TeamListMenu_CarryOver};
    GridInfo_kk::Info_OnClick click;
    click.Set_ID(TeamList_ClickEntry);
    click.Set_Second(12);
    view.OnCellClick(0, 1, click);
    ASSERT_EQ(view.menus.size(), 1u);
    SaveMenu(view.menus[0], "team_list_row_menu" + suffix, false);
    EXPECT_EQ(match.group->SignupList().FindEntry(12)->Get_CarryOver(), -450);

    // The window menu: the list's own items between row height and Close; group 2 filters.
    const PopupMenu_Model window_menu = WindowMenu_Shown(view);
    EXPECT_NE(window_menu.Find(2105), nullptr);
    EXPECT_NE(window_menu.Find(TeamListMenu_Import), nullptr);
    SaveMenu(window_menu, "team_list_window_menu" + suffix, true);
    WindowMenu_Choose(view, 2105);
    EXPECT_EQ(view.Rows().size(), 3u);
    QApplication::processEvents();
    Save(view, "team_list_filtered" + suffix);
  }
}

}  // namespace
