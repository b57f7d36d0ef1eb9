// The round-start dialogs offscreen: every dialog grabbed in Chinese and English (build folder
// "dialog_shots"), driven through its widgets, and run by the steps with the match mutex free.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>

#include "core/match_types.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "movements/round_start/adjust_sheet_dialog.h"
#include "movements/round_start/all_win_dialog.h"
#include "movements/round_start/knockout_result_dialog.h"
#include "movements/round_start/round_start_dialog.h"
#include "movements/round_start/round_start_steps.h"
#include "movements/round_start/round_time_dialog.h"
#include "movements/ui/round_start_windows.h"
#include "platform/program_asks.h"
#include "platform/prompt.h"
#include "dialogs/setup_dialogs.h"
#include "tests/dialogs/dialog_shots.h"
#include "tests/model/model_helpers.h"

namespace {

// The dialog's own window, as the match window runs it for the steps.
template <class Dialog>
bool RunInWindow(Dialog& dialog) {
  dialog.SetPrompt(Prompt_Current());  // the window's prompt: the test's
  // Runs without a parent window. The template turns any of the dialogs into the runner function
  // that the steps take.
  return RunDialog(dialog, nullptr);
}

template <class W>
W* Find(QWidget& d, int id) {
  // Widgets carry their control id as object name. A miss is recorded with EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  W* w = d.findChild<W*>(QString::number(id));
  EXPECT_NE(w, nullptr) << id;
  return w;
}

// Starts from zero and sets the seconds to 0, so equal arguments give equal times.
TimeValue At(int year, int month, int day, int hour, int minute) {
  TimeValue t = 0;
  Time_FromFields(t, year, month, day, hour, minute, 0);
  return t;
}

const char* const kTeamsZh[] = {"北京红队", "上海蓝队", "广州绿队", "深圳白队", "天津黄队", "重庆紫队", "成都橙队", "武汉黑队"};
const char* const kTeamsEn[] = {"Beijing Red", "Shanghai Blue", "Guangzhou Green", "Shenzhen White",
                                "Tianjin Yellow", "Chongqing Purple", "Chengdu Orange", "Wuhan Black"};

TableInfoRows_AllWin SampleTables(int language) {
  const auto& names = language == 0 ? kTeamsZh : kTeamsEn;
  TableInfoRows_AllWin rows;
  // One winner for each table: 1 beats 2, 4 beats 3, 5 beats 6, and 0 leaves the table of 7 and 8
  // as a tie.
  const int winners[] = {1, 4, 5, 0};
  for (int t = 0; t < 4; ++t)
    rows.emplace_back(t + 1, 2 * t + 1, 2 * t + 2, names[2 * t], names[2 * t + 1], winners[t],
                      language == 0 ? "IMP 35:12, VP 16.95:3.05" : "IMP 35:12, VP 16.95:3.05 (tie on 4)");
  return rows;
}

std::vector<TeamInfo_one_forDlg_AllWinSwiss> SampleTeams(int language) {
  const auto& names = language == 0 ? kTeamsZh : kTeamsEn;
  std::vector<TeamInfo_one_forDlg_AllWinSwiss> teams;
  // The rank equals the team number, so pairings made by rank can be read straight from the
  // numbers.
  for (int i = 0; i < 8; ++i) teams.emplace_back(i + 1, names[i], i + 1);
  return teams;
}

// Runs `step` once the modal dialog is shown (the innermost one).
void WhenShown(std::function<void(QDialog&)> step) {
  // The zero timer fires once an event loop runs, which is inside the modal dialog opened after
  // this call. It must therefore be set up before the click or step that opens the dialog, since
  // that call does not return until the dialog closes. The step is copied into the timer because
  // this function has returned by then.
  QTimer::singleShot(0, [step] {
    QWidget* w = QApplication::activeModalWidget();
    // If no modal dialog is up, the step is silently skipped. Tests that must know it ran keep a
    // counter or check what it changed.
    if (auto* d = qobject_cast<QDialog*>(w)) step(*d);
  });
}

// A match with one field and one group, number 3, whose first round seats 1 to 8 in order at four
// tables. There are no results, so a knockout sees four ties.
struct UiMatch {
  MatchFile_kk root;
  GroupOne_kk* group = nullptr;
  // Refers into root, so it has to be declared after it.
  OwnerMutex& mutex = root.Mutex();
  explicit UiMatch(int match_type) {
    // The match is still private to this constructor, so it is built under a lock for unshared
    // data. That lock ends with the constructor and leaves the mutex free for the tests.
    const MatchLock built = MatchLock::ForUnshared(root);
    FieldOne_kk* field = root.AddField(built, std::make_unique<FieldOne_kk>());
    field->Set_MatchType(built, match_type);
    field->Set_ScoringMethod(built, ScoringMethod_TeamIMP);
    group = field->AddGroup(built, 3, "A", "1~8", "1~8;9~16", "");
    SessionOne_kk* s = FileNewSession(built, *group, RSnum_kk(1, 0));
    for (int t = 0; t < 4; ++t) s->AddTable(built, t + 1, 2 * t + 1, 2 * t + 2, 0, 0, "1~8", match_type);
  }
};

}  // namespace

TEST(RoundStartWindows, GrabEveryDialogInBothLanguages) {
  // Qt needs an application object before the first widget is made.
  EnsureApp();
  for (int lang : {0, 1}) {
    const std::string suffix = lang == 0 ? "_zh" : "_en";
    {
      CDlgRoundStart_SetRoundTime m;
      m.Set_Language(lang);
      m.Set_StartTime(At(2026, 12, 13, 18, 10));
      m.Set_EndTime(At(2026, 12, 13, 19, 25));
      ThinDialog d(m, DialogRows_SetRoundTime());
      d.Open();
      Shot(d, "round_time" + suffix);
      EXPECT_EQ(Find<QDateEdit>(d, 1133)->date(), QDate(2026, 12, 13));
      // The box holds the longest date of its format beside its arrow, whatever the layout
      // gives it: "Wednesday, December 16, 202" lost its year's last digit.
      const QDateEdit* date = Find<QDateEdit>(d, 1133);
      // Wednesday and September are the longest English weekday and month names, and 30 September
      // 2026 is a Wednesday.
      const QString longest = date->locale().toString(QDate(2026, 9, 30), date->displayFormat());
      // The height of the box serves as the allowance for the arrow beside the text.
      EXPECT_GE(date->minimumWidth(), date->fontMetrics().horizontalAdvance(longest) + date->sizeHint().height())
          << longest.toStdString();
      // The start was 18:10, so the minute box shows "10".
      EXPECT_EQ(Find<QComboBox>(d, 1125)->currentText(), "10");
    }
    {
      CDlgRoundStart_AdjustTheMatchSheet m;
      m.Set_Language(lang);
      m.Set_SheetText("1:8>1~8\n2:7>1~8\n3:6>1~8\n4:5>1~8\n9:0>1~8");
      ThinDialog d(m, DialogRows_AdjustTheMatchSheet());
      d.Open();
      Shot(d, "adjust_sheet" + suffix);
    }
    // The type number goes into the name of the shot, so the second type does not overwrite the
    // first.
    for (int type : {MatchType_TeamSwiss, MatchType_IndividualSwiss}) {
      CDlgRoundStart m;
      m.Set_Language(lang);
      m.match_type = type;
      m.start_table = 1;
      m.round_session = RSnum_kk(4, 0);
      m.Set_StartTime(At(2026, 12, 13, 13, 30));
      m.Set_EndTime(At(2026, 12, 13, 16, 0));
      // The third and fourth numbers are filled as well, so the same rows serve the individual
      // type, where four players share a table.
      for (int t = 0; t < 7; ++t) VSList_Append(m.tables, 2 * t + 1, 2 * t + 2, 20 + t, 40 + t, "17~24");
      RoundStartWindow d(m);
      d.Open();
      Shot(d, "round_start" + std::to_string(type) + suffix);
      EXPECT_EQ(Find<QTreeWidget>(d, 1017)->topLevelItemCount(), 7);
    }
    {
      // A Mitchell's East-West pairs named as the pages name them, with their players.
      CDlgRoundStart m;
      m.Set_Language(lang);
      m.match_type = MatchType_Mitchell;
      m.round_session = RSnum_kk(1, 0);
      m.ew_numbers = true;
      const char* const ns[] = {"王伟 - 李娜", "Ann Smith - Bob Jones", "", "张敏 - 刘洋"};
      // East-West pairs use negative numbers: table t seats t against -t, and the names are looked
      // up under those keys. Pair 3 has no players, so its name is the side and number without a
      // dot.
      for (int t = 1; t <= 4; ++t) {
        const std::string side_ns = lang == 0 ? "南北" : "NS";
        const std::string side_ew = lang == 0 ? "东西" : "EW";
        m.entry_names[t] = side_ns + std::to_string(t) + (ns[t - 1][0] != 0 ? std::string(".") + ns[t - 1] : "");
        m.entry_names[-t] = side_ew + std::to_string(t);
        VSList_Append(m.tables, t, -t, 0, 0, "1~3");
      }
      RoundStartWindow d(m);
      d.Open();
      Shot(d, "round_start_mitchell" + suffix);
      EXPECT_EQ(Find<QTreeWidget>(d, 1017)->topLevelItem(0)->text(2).toStdString(), lang == 0 ? "东西1" : "EW1");
    }
    {
      CDlgRoundStart_AllWinSwiss m;
      m.Set_Language(lang);
      m.table_rows = SampleTables(lang);
      m.team_rows = SampleTeams(lang);
      AllWinSwissWindow d(m);
      d.Open();
      Shot(d, "all_win_step1" + suffix);
      // Button 5 leads to the next step.
      Find<QPushButton>(d, 5)->click();
      Shot(d, "all_win_step2" + suffix);
      // This changes the presenter directly and not through a widget, so the window has to be
      // brought up to date before the next click. Otherwise the click would work with the old
      // ticks.
      m.ApplyCheckCount(2002);
      d.PushToWidgets();
      Find<QPushButton>(d, 5)->click();
      Shot(d, "all_win_step3" + suffix);
      // Teams 1 and 4, the winners of the first two tables, are the two that get ticked and
      // paired.
      EXPECT_EQ(Find<QPlainTextEdit>(d, 1065)->toPlainText(), "1:4");
    }
    {
      CDlgRoundStart_AllWinSwiss m;
      m.Set_Language(lang);
      m.team_rows = SampleTeams(lang);
      AllWinSwissWindow d(m);
      d.Open();
      // There are no table rows this time; the tick switches to choosing by rank.
      Find<QCheckBox>(d, 1059)->setChecked(true);
      Find<QPushButton>(d, 5)->click();
      m.ApplyCheckCount(2004);
      d.PushToWidgets();
      Shot(d, "all_win_by_rank" + suffix);
    }
    {
      CDlgRoundStart_Elimination m;
      m.Set_Language(lang);
      m.Set_NewRoundNum(2);
      m.table_rows = SampleTables(lang);
      ThinDialog d(m, DialogRows_Elimination());
      d.Open();
      Shot(d, "knockout_result" + suffix);
    }
  }
}

TEST(RoundStartWindows, RoundStartDrivenThroughItsWidgets) {
  EnsureApp();
  ScriptedPrompt prompt;
  CDlgRoundStart m;
  m.SetPrompt(prompt);
  m.match_type = MatchType_TeamSwiss;
  VSList_Append(m.tables, 1, 2, 0, 0, "1~8");
  // The two rows start with different board sets and opposite number order, so the first OK is
  // refused and the menu command affects them differently.
  VSList_Append(m.tables, 4, 3, 0, 0, "9~16");
  RoundStartWindow d(m);
  // Replaces the popup, which would wait for a mouse. It also checks that the command is enabled
  // before choosing it.
  d.choose_menu = [](const PopupMenu_Model& menu, QWidget*) {
    EXPECT_TRUE(menu.Find(2003)->enabled);
    return 2003;
  };
  d.Open();
  d.show();
  QTreeWidget* list = Find<QTreeWidget>(d, 1017);
  Find<QPushButton>(d, 1000)->click();
  // The higher number now comes first in both rows: 1:2 was turned round, 4:3 stayed.
  EXPECT_EQ(list->topLevelItem(0)->text(1), "2");
  EXPECT_EQ(list->topLevelItem(1)->text(1), "4");
  // OK refuses the differing boards and stays open.
  Find<QPushButton>(d, 1)->click();
  // Tables with 1~8 and 9~16 do not agree, so one message is shown and the dialog is not accepted.
  EXPECT_EQ(prompt.asked().size(), 1u);
  EXPECT_NE(d.result(), QDialog::Accepted);
  // Prepared before the click, because the button asks its question at once.
  prompt.AnswerText("1~12");
  Find<QPushButton>(d, 1020)->click();
  EXPECT_EQ(list->topLevelItem(1)->text(3), "1~12");
  // The adjustment opens over it; its OK replaces the list.
  WhenShown([](QDialog& adjust) {
    // The id 1019 belongs both to the button of the outer dialog and to this text box. They are
    // told apart by widget type and by searching from the inner dialog.
    auto* box = adjust.findChild<QPlainTextEdit*>("1019");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->toPlainText(), "2:1>1~12\n4:3>1~12");
    box->setPlainText("5:6>1~12\n7:8>1~12\n1:0>1~12");
    adjust.findChild<QPushButton*>("1")->click();
  });
  Find<QPushButton>(d, 1019)->click();
  ASSERT_EQ(list->topLevelItemCount(), 3);
  EXPECT_EQ(list->topLevelItem(2)->text(1), "1");
  // One visit covers a refusal and its correction: after hour 24 the same dialog is still open and
  // takes the valid times.
  WhenShown([](QDialog& time) {
    time.findChild<QComboBox*>("1124")->setEditText("24");
    time.findChild<QPushButton*>("1")->click();  // refused: stays open
    EXPECT_TRUE(time.isVisible());
    time.findChild<QComboBox*>("1124")->setEditText("23");
    time.findChild<QComboBox*>("1125")->setEditText("00");
    time.findChild<QComboBox*>("1127")->setEditText("00");
    time.findChild<QComboBox*>("1128")->setEditText("00");
    time.findChild<QDateEdit*>("1133")->setDate(QDate(2026, 12, 24));
    time.findChild<QPushButton*>("1")->click();
  });
  Find<QPushButton>(d, 1130)->click();
  // An end of 00:00 after a start of 23:00 is accepted, so the span may run over midnight.
  EXPECT_EQ(Find<QPushButton>(d, 1130)->text(), "2026-12-24 23:00-00:00");
  // The edited list has the same boards in all three rows, so the OK refused earlier now goes
  // through.
  Find<QPushButton>(d, 1)->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(m.tables.size(), 3u);
}

TEST(RoundStartWindows, AllWinDrivenThroughItsWidgets) {
  EnsureApp();
  CDlgRoundStart_AllWinSwiss m;
  m.team_rows = SampleTeams(0);
  AllWinSwissWindow d(m);
  // Command 2008 ticks eight teams, which is the whole list here.
  d.choose_menu = [](const PopupMenu_Model&, QWidget*) { return 2008; };
  d.Open();
  d.show();
  Find<QCheckBox>(d, 1059)->setChecked(true);
  Find<QPushButton>(d, 5)->click();
  Find<QPushButton>(d, 1000)->click();
  QTreeWidget* list = Find<QTreeWidget>(d, 1062);
  ASSERT_EQ(list->topLevelItemCount(), 8);
  EXPECT_EQ(list->topLevelItem(7)->checkState(0), Qt::Checked);
  Find<QPushButton>(d, 5)->click();
  // The ranks are folded: first against last and inwards, so the numbers of each pair add up to 9.
  EXPECT_EQ(Find<QPlainTextEdit>(d, 1065)->toPlainText(), "1:8\n2:7\n3:6\n4:5");
  Find<QPushButton>(d, 1)->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // The result is flat, two numbers for each table, in the order of the lines above.
  EXPECT_EQ(m.result, (std::vector<int>{1, 8, 2, 7, 3, 6, 4, 5}));
}

// Runs the steps as one story: two dialogs are cancelled, the knockout winners are named, and
// their pairing is used to create round 2. The counter at the end shows that none of the prepared
// actions was skipped.
TEST(RoundStartWindows, StepsRunEachDialogWithTheMutexFree) {
  EnsureApp();
  ScriptedPrompt prompt;
  UiMatch m(MatchType_TeamKnockout);
  int shown = 0;
  // The test holds the match mutex while it works the shown dialog: a dialog that reached for
  // the match would hang here. It lets go before the button that ends the dialog.
  auto free_then = [&](int button) {
    // The button is captured by value because the parameter is gone when the timer fires. The
    // match and the counter live in the test itself and can be captured by reference.
    WhenShown([&, button](QDialog& d) {
      ++shown;
      // Tries the lock instead of waiting for it, so a step that still holds the mutex gives a
      // failed expectation and not a test that never ends.
      std::unique_lock<OwnerMutex> lock(m.mutex, std::try_to_lock);
      EXPECT_TRUE(lock.owns_lock());
      for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->objectName() == "5") b->click();
      // Released first, because the step takes the mutex again once the dialog has closed.
      lock.unlock();
      // The boards button (1020) asks a question, which is never asked with the match held.
      for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->objectName() == "1020") b->click();
      d.findChild<QPushButton*>(QString::number(button))->click();
    });
  };
  // Button 2 is Cancel, so the step reports false.
  free_then(2);
  EXPECT_FALSE(RoundMenu_ModifyRoundTime(m.root, 3, RSnum_kk(1, 0), 0,
                                         RunInWindow<CDlgRoundStart_SetRoundTime>));
  free_then(2);
  EXPECT_FALSE(SectionMenu_AllWinSwiss(m.root, 3, false, 0,
                                       RunInWindow<CDlgRoundStart_AllWinSwiss>));
  WhenShown([&](QDialog& d) {
    ++shown;
    std::unique_lock<OwnerMutex> lock(m.mutex, std::try_to_lock);
    EXPECT_TRUE(lock.owns_lock());
    // Every table is a tie without results: swap each to its home entry first.
    auto* list = d.findChild<QTreeWidget*>("1044");
    // The swap button works on the current row, so each row is made current before its winner is
    // read. A "0" in column 3 means that no winner is set yet.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      list->setCurrentItem(list->topLevelItem(i));
      if (list->topLevelItem(i)->text(3) == "0") d.findChild<QPushButton*>("1060")->click();
    }
    // The winners are 1, 3, 5 and 7, the home entries of the four tables; the text pairs them for
    // the next round.
    d.findChild<QPlainTextEdit*>("1065")->setPlainText("1:3\n5:7");
    lock.unlock();
    d.findChild<QPushButton*>("1")->click();
  });
  const auto winners = SectionMenu_KnockoutResult(m.root, 3, 0,
                                                  RunInWindow<CDlgRoundStart_Elimination>);
  ASSERT_TRUE(winners.has_value());
  EXPECT_EQ(winners->pairing, (std::vector<int>{1, 3, 5, 7}));
  free_then(1);
  const auto outcome = RoundStart_ConfirmAndCreate(
      m.root, 3, false, 0,
      [&](const GroupOne_kk& /*group*/) {
        VSList list;
        // A copy, so the winners checked above stay as they are whatever is done with the list of
        // pairs.
        std::vector<int> pairs = winners->pairing;
        VSList_AddPairs(list, pairs, "1", true);
        return list;
      },
      RunInWindow<CDlgRoundStart>, Prompt_Hooks(Prompt_Current()));
  EXPECT_EQ(outcome, RoundStart_Outcome::Created);
  // Three dialogs went through free_then and one through the knockout action.
  EXPECT_EQ(shown, 4);
  const SessionOne_kk* s = m.group->FindSession(RSnum_kk(2, 0));
  ASSERT_NE(s, nullptr);
  // Four winners fill two tables.
  EXPECT_EQ(s->Tables().size(), 2u);
}

TEST(RoundStartWindows, BoardQuestionShowsCaptionAndPrompt) {
  EnsureApp();
  for (int lang : {0, 1}) {
    DialogsPrompt prompt(lang);
    // The local prompt is installed for one pass and the earlier one put back at the end, before
    // the local object goes out of scope.
    Prompt* previous = Prompt_Install(&prompt);
    CDlgRoundStart m;
    m.SetPrompt(prompt);
    m.Set_Language(lang);
    m.match_type = MatchType_TeamSwiss;
    VSList_Append(m.tables, 1, 2, 0, 0, "1~8");
    VSList_Append(m.tables, 3, 4, 0, 0, "1~8");
    RoundStartWindow d(m);
    d.Open();
    d.show();
    // Unlike the scripted prompt, this one opens a real window, so the answer is prepared as an
    // action on that window.
    WhenShown([lang](QDialog& question) {
      EXPECT_EQ(question.windowTitle(), lang == 0 ? "牌号" : "Board numbers");
      EXPECT_EQ(question.findChild<QLabel*>("1040")->text(),
                lang == 0 ? "牌号\n如 [1~8];[2,4,6,7];[1~5,7~11]...等\n须为数字列表 (如 1~5,7)"
                          : "Board numbers\nExample [1~8];[2,4,6,7];[1~5,7~11]...etc.\nTakes a number list (such as 1~5,7)");
      auto* value = question.findChild<QLineEdit*>("1014");
      // The question starts with the boards the tables already have.
      EXPECT_EQ(value->text(), "1~8");
      value->setText("9~16");
      Shot(question, std::string("board_question") + (lang == 0 ? "_zh" : "_en"));
      question.findChild<QPushButton*>("1")->click();
    });
    Find<QPushButton>(d, 1020)->click();
    // Looking at the second table shows that the answer is not confined to the first.
    EXPECT_EQ(m.tables[1].Get_Boards(), "9~16");
    Prompt_Install(previous);
  }
}

// The hour and minute lists complete nothing: hour "0" typed by keys stays midnight (the list
// runs 06 to 22, so completion gave 06), minute "5" stays :05 (not :50), in both languages.
TEST(RoundStartWindows, RoundTimeTypedByKeysIsReadAsTyped) {
  EnsureApp();
  for (int lang : {0, 1}) {
    ScriptedPrompt prompt;
    CDlgRoundStart_SetRoundTime m;
    m.SetPrompt(prompt);
    m.Set_Language(lang);
    m.Set_StartTime(At(2026, 12, 13, 18, 10));
    m.Set_EndTime(At(2026, 12, 13, 19, 25));
    ThinDialog d(m, DialogRows_SetRoundTime());
    d.Open();
    d.show();
    // Key events need a window that is shown and active.
    d.activateWindow();
    // No completer rewrites what is typed to the first item it begins, none adds an item.
    for (int id : {CDlgRoundStart_SetRoundTime::kIdStartHour, CDlgRoundStart_SetRoundTime::kIdStartMinute,
                   CDlgRoundStart_SetRoundTime::kIdEndHour, CDlgRoundStart_SetRoundTime::kIdEndMinute}) {
      EXPECT_EQ(Find<QComboBox>(d, id)->completer(), nullptr) << id;
      EXPECT_EQ(Find<QComboBox>(d, id)->insertPolicy(), QComboBox::NoInsert) << id;
    }
    // Types by key events where other tests set the text directly, since a completer would act
    // only on typing.
    TypeInCombo(Find<QComboBox>(d, CDlgRoundStart_SetRoundTime::kIdStartHour), "0");
    TypeInCombo(Find<QComboBox>(d, CDlgRoundStart_SetRoundTime::kIdStartMinute), "5");
    // Full-width digits are included to show that they read as 12.
    TypeInCombo(Find<QComboBox>(d, CDlgRoundStart_SetRoundTime::kIdEndHour), "１２");
    TypeInCombo(Find<QComboBox>(d, CDlgRoundStart_SetRoundTime::kIdEndMinute), "5");
    EXPECT_EQ(Find<QComboBox>(d, CDlgRoundStart_SetRoundTime::kIdStartHour)->currentText(), "0");
    EXPECT_EQ(Find<QComboBox>(d, CDlgRoundStart_SetRoundTime::kIdStartMinute)->currentText(), "5");
    Find<QPushButton>(d, 1)->click();
    // A refusal would leave a message, which is printed here; the check for an empty list keeps
    // the failure text from reading a message that is not there.
    ASSERT_EQ(d.result(), QDialog::Accepted) << (prompt.asked().empty() ? "" : prompt.asked().back().text);
    // The date box was left alone, so both times keep 13 December.
    EXPECT_EQ(Time_ToDateHourMinute(m.Get_StartTime()), "2026-12-13 00:05");
    EXPECT_EQ(Time_ToDateHourMinute(m.Get_EndTime()), "2026-12-13 12:05");
    EXPECT_TRUE(prompt.asked().empty());
  }
}
