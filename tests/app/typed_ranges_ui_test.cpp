// Values typed by keys into the real boxes outside what they hold are refused naming the field
// and the range, and the old value stays: the highest IMPs per board of the Bridge settings, the
// last columns a score table shows and the row height of a view (build folder
// "typed_ranges_shots").
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "app/core/field_menus.h"
#include "core/match_types.h"
#include "model/match_root.h"
#include "platform/prompt.h"
#include "qt_test_app.h"
#include "screens/screen_publish.h"
#include "sheets/ui/score_table_windows.h"
#include "tests/app/model/counting_sound.h"
#include "tests/dialogs/dialog_shots.h"
#include "tests/sheets/scorecard_fixture.h"
#include "tests/ui_kit/installed_asks.h"
#include "tests/ui_kit/window_menu_clicker.h"

namespace {

using namespace scorecard_test;

// Team Swiss section "B" of field "Open": teams 7 and 8 played table 1 of round 1.
void BuildTeamMatch(const MatchLock& held, FieldList_kk& root) {
  GroupOne_kk* group = played_match::AddField(held, root, "Open", MatchType_TeamSwiss, ScoringMethod_TeamIMP)
                           ->AddGroup(held, 2, "B", "", "", "");
  for (int n : {7, 8}) group->SignupList(held).AddEntry(held, n)->Set_Name(held, "Team" + std::to_string(n));
  TableOne_kk* table = played_match::SessionOf(held, *group, 1)->AddTable(held, 1, 7, 8, 0, 0, "1~2", MatchType_TeamSwiss);
  NameSeats(held, *table, "1");
  PlayRoom(held, *table, 0, false);
  PlayRoom(held, *table, 1, true);
}

// Acts once on the first visible modal dialog holding the box `box`, as soon as it is up.
void OnDialogWithBox(const QString& box, std::function<void(QDialog&)> act) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, box, act] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->isModal() && d->findChild<QLineEdit*>(box)) {
        timer->stop();
        timer->deleteLater();
        act(*d);
        return;
      }
  });
  timer->start(10);
}

// Keys typed over what the box shows.
void TypeOver(QDialog& d, const QString& box, const QString& keys) {
  QLineEdit* edit = d.findChild<QLineEdit*>(box);
  edit->setFocus();
  edit->selectAll();
  TypeKeys(edit, keys);
}

class TypedRangesUiTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    QDir().mkpath("typed_ranges_shots");
  }
  CountingSound sound_;
};

// Bridge settings: 30, 9 and 25 typed in the highest-IMP box are refused naming the field and
// 10~24, the dialog stays open on the box, and Cancel leaves the setting as it was; 20 is kept.
TEST_F(TypedRangesUiTest, BridgeSettingsRefuseTheHighestImpOutsideItsRange) {
  for (const int language : {0, 1}) {
    DesktopWnd_kkSvr desktop(nullptr, &sound_);
    GiveInstalledAsks(desktop);  // the test stands in for start-up
    desktop.LogonParam().Set_Language(language);
    desktop.resize(900, 700);
    desktop.show();
    ScriptedPrompt prompt;
    std::vector<bool> stayed;
    OnDialogWithBox("1044", [&](QDialog& d) {
      for (const char* typed : {"30", "9", "25"}) {
        TypeOver(d, "1044", typed);
        d.findChild<QPushButton*>("1")->click();
        stayed.push_back(d.isVisible() && d.focusWidget() == d.findChild<QLineEdit*>("1044"));
      }
      Shot(d, language == 0 ? "bridge_settings_refused_zh" : "bridge_settings_refused_en");
      d.findChild<QPushButton*>("2")->click();
    });
    desktop.FieldWnd().RunFileCommand(FileMenu_BridgeSettings);
    EXPECT_EQ(stayed, std::vector<bool>(3, true));
    EXPECT_EQ(desktop.FieldWnd().MatchRoot().Settings().Get_PairImpMaxPerBoard(), 15);
    std::vector<std::string> expected;
    for (const char* typed : {"30", "9", "25"})
      expected.push_back(language == 0 ? "双人IMP单副最高分: \"" + std::string(typed) + "\" 不是 10 到 24 之间的整数, 原值未改."
                                       : "Highest IMP score per board for pairs(cn:双人IMP单副最高分): \"" +
                                             std::string(typed) + "\" is not a whole number from 10 to 24; the old value is kept.");
    std::vector<std::string> shown;
    for (const auto& asked : prompt.asked()) shown.push_back(asked.text);
    EXPECT_EQ(shown, expected);

    OnDialogWithBox("1044", [&](QDialog& d) {
      TypeOver(d, "1044", "20");
      d.findChild<QPushButton*>("1")->click();
    });
    desktop.FieldWnd().RunFileCommand(FileMenu_BridgeSettings);
    EXPECT_EQ(desktop.FieldWnd().MatchRoot().Settings().Get_PairImpMaxPerBoard(), 20);
    EXPECT_EQ(prompt.asked().size(), 3u);
  }
}

// A score table's "show last columns" and row height, answered in the desktop's text question:
// -3 and 101 columns, 100 and 9999 of height, are refused naming the question and the range, and
// the question is asked again with the refused text selected; Cancel there keeps what the table
// showed, a good value typed over the refused text is taken (2 columns, 2000 and 2500 of height).
TEST_F(TypedRangesUiTest, ScoreTableRefusesColumnsAndRowHeightOutsideTheirRange) {
  for (const int language : {0, 1}) {
    DesktopWnd_kkSvr desktop(nullptr, &sound_);
    GiveInstalledAsks(desktop);  // the test stands in for start-up
    desktop.LogonParam().Set_Language(language);
    desktop.resize(900, 700);
    {
      const MatchLock held(desktop.FieldWnd().Match());
      BuildTeamMatch(held, desktop.FieldWnd().Match());
    }
    desktop.show();
    desktop.ShowMatchScores("Open", "B", 0, false);
    WndGrid_Match_Scores* scores = desktop.ScoresWnd("Open", "B");
    ASSERT_NE(scores, nullptr);
    ScriptedPrompt prompt;
    // Each question window as it comes up: what it shows (with whether all of it is selected and
    // the cursor in the box), then the keys typed over it and OK; Cancel once the keys run out.
    struct Shown {
      std::string text;
      bool selected_in_box;
      bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown;
    std::function<void(std::vector<std::string>, bool)> script = [&](std::vector<std::string> keys, bool cancel_last) {
      OnDialogWithBox("1014", [&, keys, cancel_last](QDialog& d) {
        QLineEdit* box = d.findChild<QLineEdit*>("1014");
        shown.push_back({box->text().toStdString(), d.focusWidget() == box && box->selectedText() == box->text()});
        if (keys.empty()) {
          d.findChild<QPushButton*>("2")->click();
          return;
        }
        // The next window is waited for only where one comes: after a refusal, or for the Cancel.
        if (keys.size() > 1 || cancel_last) script(std::vector<std::string>(keys.begin() + 1, keys.end()), cancel_last);
        TypeOver(d, "1014", QString::fromStdString(keys.front()));
        d.findChild<QPushButton*>("1")->click();
      });
    };
    // The keys answered in turn; a refused answer brings the question back with what was typed.
    const auto answer = [&](int command, std::vector<std::string> keys, bool cancel_last) {
      shown.clear();
      script(keys, cancel_last);
      WindowMenu_Choose(*scores, command);
      // The windows after the first show what the answer before them had typed, selected.
      std::vector<Shown> again;
      for (size_t i = 0; i + 1 < keys.size() || (cancel_last && i < keys.size()); ++i) again.push_back({keys[i], true});
      EXPECT_EQ(std::vector<Shown>(shown.begin() + std::min<size_t>(1, shown.size()), shown.end()), again);
      EXPECT_EQ(shown.size(), keys.size() + (cancel_last ? 1 : 0));
    };
    const std::string columns = language == 0 ? "请输入部分显示的列数 " : "Please enter the number[cn:请输入部分显示的列数]";
    const std::string height = language == 0 ? "调整行高" : "Adjust row height[cn:调整行高]";
    const auto refusal = [language](const std::string& field, const std::string& typed, const std::string& range) {
      const std::string low = range.substr(0, range.find('~'));
      const std::string high = range.substr(range.find('~') + 1);
      return language == 0 ? field + ": \"" + typed + "\" 不是 " + low + " 到 " + high + " 之间的整数, 原值未改."
                           : field + ": \"" + typed + "\" is not a whole number from " + low + " to " + high +
                                 "; the old value is kept.";
    };

    // Each refused answer is shown, the question asked again with it, and Cancel keeps the table.
    for (const char* typed : {"-3", "101"}) {
      const size_t before_count = prompt.asked().size();
      answer(ScoreMenu_ShowLast, {typed}, true);
      EXPECT_EQ(scores->State().show_last, 0) << typed;
      ASSERT_EQ(prompt.asked().size(), before_count + 1) << typed;
      EXPECT_EQ(prompt.asked().back().text, refusal(columns, typed, "0~100"));
    }
    // Refused twice, then 2 typed over the refused text in the question asked again is taken.
    {
      const size_t before_count = prompt.asked().size();
      answer(ScoreMenu_ShowLast, {"-3", "101", "2"}, false);
      EXPECT_EQ(scores->State().show_last, 2);
      ASSERT_EQ(prompt.asked().size(), before_count + 2);
      EXPECT_EQ(prompt.asked()[before_count].text, refusal(columns, "-3", "0~100"));
      EXPECT_EQ(prompt.asked()[before_count + 1].text, refusal(columns, "101", "0~100"));
    }

    const int before = scores->GetRowHeight();
    for (const char* typed : {"100", "9999", "499", "3001"}) {
      answer(WindowMenu_RowHeightAsk, {typed}, true);
      EXPECT_EQ(scores->GetRowHeight(), before) << typed;
      EXPECT_EQ(prompt.asked().back().text, refusal(height, typed, "500~3000"));
    }
    const size_t refused = prompt.asked().size();
    answer(WindowMenu_RowHeightAsk, {"2000"}, false);
    EXPECT_EQ(scores->GetRowHeight(), 2000);
    EXPECT_EQ(prompt.asked().size(), refused);
    answer(WindowMenu_RowHeightAsk, {"9999", "2500"}, false);
    EXPECT_EQ(scores->GetRowHeight(), 2500);
    EXPECT_EQ(prompt.asked().back().text, refusal(height, "9999", "500~3000"));
    answer(WindowMenu_RowHeightAsk, {std::to_string(before)}, false);  // the stored height as it was
  }
}

}  // namespace
