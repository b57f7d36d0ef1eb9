// The line-up, schedule entry and manual match score windows in both languages, grabbed into
// PNGs (build folder "dialog_shots") to look at, and driven through their widgets.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "dialogs/thin_dialog.h"
#include "core/menu_labels.h"
#include "model/deal_groups.h"
#include "movements/ui/model/lineup_dialog.h"
#include "movements/ui/model/match_score_dialog.h"
#include "movements/ui/model/schedule_entry_dialog.h"
#include "movements/ui/table_dialog_windows.h"
#include "platform/program_asks.h"
#include "platform/prompt.h"
#include "scoring/field_recompute.h"
#include "tests/dialogs/dialog_shots.h"
#include "tests/movements/round/table_dialog_fixture.h"

namespace {

using table_dialog_test::DialogMatch;

// Widgets are looked up by object name, which is the control id in decimal: id 1050 finds the
// child named "1050". The result is null when no child has both that name and type T, and apart
// from Choose the callers use it unchecked, so an id must be paired with its right widget class.
template <class T>
T* Find(QWidget& w, int id) {
  return w.findChild<T*>(QString::number(id));
}

// Picks the item as a user would, so the window reports the change to its presenter.
void Choose(QWidget& w, int id, const QString& text) {
  // A failed ASSERT returns from this helper only. The calling test records the failure and
  // carries on with its next line.
  auto* box = Find<QComboBox>(w, id);
  ASSERT_NE(box, nullptr) << id;
  // findText compares the whole text with letter case and gives -1 when the item is missing, so a
  // list that lacks the wanted name stops here instead of clearing the selection.
  const int at = box->findText(text);
  ASSERT_GE(at, 0) << text.toStdString();
  box->setCurrentIndex(at);
  // Qt emits activated only for a user's own choice, not for setCurrentIndex, so the signal is
  // sent by hand.
  emit box->activated(at);
}

// Keeps the schedule in memory so a test can read what the window stored, and counts the refreshes
// the window asks for.
struct CountingView : ScheduleView_Target {
  FieldList_kk match;
  // Bound to the mutex inside match, so match has to be declared first: members are initialised in
  // declaration order.
  OwnerMutex& mutex = match.Mutex();
  RoundStartEnd_list list;
  int fills = 0;
  const FieldList_kk* ViewMatch() override { return &match; }
  const RoundStartEnd_list* RoundTimes(const MatchLock&) override { return &list; }
  // Replaces the whole list and reports success, so a refusal seen in these tests comes from the
  // window's own checks and not from the view.
  bool Set_RoundTimes(const MatchLock&, const RoundStartEnd_list& changed) override {
    list = changed;
    return true;
  }
  void Fill() override { ++fills; }
};

// The pictures are for looking at and are not compared with anything. The test itself fails only
// when reading the inputs or driving a widget goes wrong.
TEST(TableDialogWindows, GrabEveryDialogInBothLanguages) {
  EnsureApp();
  DialogMatch team(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  table_dialog_test::FillTeamSwiss(team);
  team.Entry(1, "北京队", {"张伟", "王芳", "李娜", "刘洋", "陈静", "杨帆"});
  team.Entry(2, "Shanghai Dragons", {"赵磊", "Christopher Montgomery", "孙丽", "周杰"});
  {
    using namespace scoring_test;
    TableOne_kk* t = team.Table(2, 1, 1, 3);
    const MatchLock held(team.root);
    Play(held, t, 0, 1, Bid(3, kNT), kNorth, 1);
    Play(held, t, 1, 1, Bid(4, kH), kNorth, -1);
  }
  {
    const MatchLock held(team.root);
    // Runs after the results are in and before the windows read the match. Both locks end with
    // their blocks, so this test holds none when LineUp_Read and MatchScore_Read are called.
    RecalcFields(held, team.root, 0, 0, nullptr, 1);
  }
  for (int lang : {0, 1}) {
    // Keeps the two passes apart on disk: "lineup_team_zh" and "lineup_team_en" instead of one
    // picture overwriting the other.
    const std::string suffix = lang == 0 ? "_zh" : "_en";
    {
      LineUpDialog_Inputs in;
      // An empty text means the read succeeded; otherwise the returned text shows up in the
      // failure message.
      ASSERT_EQ(LineUp_Read(team.root, DialogMatch::Key(1, 1), lang, in), "");
      CDlgFill_Line_Up_byRoundSession m;
      m.Set_Language(lang);
      m.Set_Heading(in.heading);
      m.Set_MatchType(in.match_type);
      m.Set_TableTitle(in.table_title);
      m.home_list = in.home_list;
      m.away_list = in.away_list;
      // The digit before the dot is the entry number. Entry 1 has indexes 0 and 2 in the first
      // four seats but 5 and 7 in the last four, so the two teams change directions between the
      // halves.
      const std::string names[8] = {"1.张伟", "2.Christopher Montgomery", "1.王芳", "2.赵磊",
                                    "2.孙丽", "1.李娜", "2.周杰", "1.刘洋"};
      for (int i = 0; i < 8; ++i) m.Set_SeatName(i, names[i]);
      ThinDialog d(m, DialogRows_FillLineUp());
      d.Open();
      Shot(d, "lineup_team" + suffix);
    }
    {
      CDlgFill_Line_Up_byRoundSession m;
      m.Set_Language(lang);
      m.Set_Heading(lang == 0 ? "填写出场表" : "Fill line-up(cn:填写出场表)...");
      m.Set_MatchType(MatchType_PairSwiss);
      m.Set_TableTitle(lang == 0 ? "A 第3轮 12桌" : "A Round 3 Table 12");
      m.home_list = {"12.王芳", "12.李娜"};
      m.away_list = {"7.Smith", "7.Johnson"};
      m.Set_SeatName(0, "12.王芳");
      m.Set_SeatName(2, "12.李娜");
      m.Set_SeatName(1, "7.smith");  // stored in another letter case
      ThinDialog d(m, DialogRows_FillLineUp());
      d.Open();
      Shot(d, "lineup_pair" + suffix);
    }
    {
      CountingView view;
      CDlgRoundStart_TimeManager_Add m;
      m.Set_Language(lang);
      m.Set_Round(4);
      m.Set_TargetView(&view);
      ScheduleEntryWindow d(m);
      d.Open();
      // The session box 1146 is disabled until this check box is ticked, so the click puts it in
      // the picture in its enabled state.
      Find<QCheckBox>(d, 1147)->click();
      Shot(d, "schedule_add" + suffix);
    }
    {
      MatchScoreDialog_Inputs in;
      ASSERT_EQ(MatchScore_Read(team.root, DialogMatch::Key(2, 1), lang, in), "");
      CDlgInputMatchScore m;
      m.Set_Language(lang);
      m.Set_Caption(MenuLabel_ModifyMatchScore(lang));
      m.Set_ScoringMethod(in.scoring_method);
      m.Set_HomeLabel(in.home_label);
      m.Set_AwayLabel(in.away_label);
      m.Set_Scores(in.scores);
      m.Set_InfoText(in.info);
      ThinDialog d(m, DialogRows_InputMatchScore());
      d.Open();
      Shot(d, "match_score" + suffix);
      // One window gives both pictures: the check box for the second score row is clicked between
      // the two shots.
      Find<QCheckBox>(d, 1037)->click();
      Shot(d, "match_score_second" + suffix);
    }
  }
}

// With two names on a side, choosing one settles the partner: "5.Bob" in 1050 puts "5.Ann" in
// 1048. The test then breaks that pairing on purpose and checks that accepting is refused until it
// is repaired.
TEST(TableDialogWindows, LineUpPartnerFillAndRefusalThroughTheWidgets) {
  EnsureApp();
  ScriptedPrompt prompt;
  CDlgFill_Line_Up_byRoundSession m;
  m.SetPrompt(prompt);
  m.Set_MatchType(MatchType_PairSwiss);
  m.home_list = {"5.Ann", "5.Bob"};
  m.away_list = {"6.Eve", "6.Fay"};
  ThinDialog d(m, DialogRows_FillLineUp());
  d.Open();
  // isVisibleTo tells whether the box would show if the dialog did. Plain isVisible is false for
  // every child of a window that is not shown, and would prove nothing here.
  EXPECT_FALSE(Find<QComboBox>(d, 1053)->isVisibleTo(&d));
  Choose(d, 1050, "5.Bob");
  EXPECT_EQ(Find<QComboBox>(d, 1048)->currentText(), "5.Ann");
  Choose(d, 1052, "6.Eve");
  EXPECT_EQ(Find<QComboBox>(d, 1051)->currentText(), "6.Fay");
  // This choice must not push 1052 over to "6.Fay", or no duplicate would be left to refuse.
  Choose(d, 1051, "6.Eve");  // East and West the same player
  d.accept();
  // A QDialog that was never accepted also has the result Rejected, so it is the recorded question
  // below that proves the check ran.
  EXPECT_EQ(d.result(), QDialog::Rejected);
  ASSERT_EQ(prompt.asked().size(), 1u);
  EXPECT_EQ(prompt.asked()[0].text, "6.Eve,不能重名.");
  // The refusal leaves the dialog usable: correcting the one box is enough for the next accept to
  // pass.
  Choose(d, 1051, "6.Fay");
  d.accept();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // The choice reaches the presenter object the test owns, where box 1051 is seat 1.
  EXPECT_EQ(m.Get_SeatName(1), "6.Fay");
}

TEST(TableDialogWindows, ScheduleAddStoresThroughTheViewAndStaysOpen) {
  EnsureApp();
  ScriptedPrompt prompt;
  CountingView view;
  CDlgRoundStart_TimeManager_Add m;
  m.SetPrompt(prompt);
  m.Set_Round(2);
  m.Set_TargetView(&view);
  ScheduleEntryWindow d(m);
  d.Open();
  auto* session = Find<QComboBox>(d, 1146);
  EXPECT_FALSE(session->isEnabled());
  Find<QCheckBox>(d, 1147)->click();
  EXPECT_TRUE(session->isEnabled());
  Choose(d, 1146, "第2节");
  Find<QDateEdit>(d, 1133)->setDate(QDate(2026, 12, 20));
  // Hour 24 is just past the range. The message must quote both boxes as typed, full-width minute
  // digits included, not a tidied time.
  Find<QComboBox>(d, 1124)->setEditText("24");
  Find<QComboBox>(d, 1125)->setEditText("３０");
  // Without this the isVisible check after OK would fail whether or not the window stays open.
  d.show();
  Find<QPushButton>(d, kIdOk)->click();
  EXPECT_EQ(prompt.asked().back().text, "开始时间: \"24:３０\" 不是 00:00 到 23:59 之间的时间.");
  EXPECT_TRUE(view.list.Empty());
  Find<QComboBox>(d, 1124)->setEditText("9");
  Find<QComboBox>(d, 1125)->setEditText("30");
  // The name says session 1 while the session box says 2. The record still lands under session 2,
  // so the name is free text and plays no part in the key.
  Find<QComboBox>(d, 1114)->setEditText("半决赛 第1节");
  Find<QPushButton>(d, kIdOk)->click();
  EXPECT_TRUE(d.isVisible());  // stays open for the next record
  // OK has been clicked twice by now, so a count of one shows that the refused entry caused no
  // refresh.
  EXPECT_EQ(view.fills, 1);
  // The key is the round times ten plus the session counted from zero: round 2, second session
  // gives 2 * 10 + 1 = 21.
  ASSERT_EQ(view.list.Records().count(21), 1u);
  EXPECT_EQ(view.list.Records().at(21).Get_Name(), "半决赛 第1节");
  EXPECT_EQ(Time_ToDateHourMinute(view.list.Records().at(21).Get_Start()), "2026-12-20 09:30");
  // The length box was not touched, so its proposed 60 minutes apply; times are in seconds, which
  // makes 3600.
  EXPECT_EQ(view.list.Records().at(21).Get_End() - view.list.Records().at(21).Get_Start(), 60 * 60);
  Find<QPushButton>(d, kIdCancel)->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(view.list.Records().size(), 1u);
}

// The schedule's hour, minute and length boxes complete nothing: hour "0" typed by keys stays
// midnight (the list runs 06 to 22), minute "5" stays :05, and the length proposed in English
// ("60 minutes") is read with its unit, in both languages.
TEST(TableDialogWindows, ScheduleTimeTypedByKeysIsReadAsTyped) {
  EnsureApp();
  for (int lang : {0, 1}) {
    // Prompt, view and presenter are new for each language, so the counts below start from zero in
    // both passes.
    ScriptedPrompt prompt;
    CountingView view;
    CDlgRoundStart_TimeManager_Add m;
    m.SetPrompt(prompt);
    m.Set_Language(lang);
    m.Set_Round(1);
    m.Set_TargetView(&view);
    ScheduleEntryWindow d(m);
    d.Open();
    d.show();
    // A widget gets keyboard focus only in an active window, so this comes before any typing.
    d.activateWindow();
    using D = CDlgRoundStart_TimeManager_Add;
    for (int id : {D::kIdHour, D::kIdMinute, D::kIdLength}) {
      // An editable combo box completes inline by default, which could turn a typed "0" into the
      // listed "06". NoInsert keeps typed text from being added to the list.
      EXPECT_EQ(Find<QComboBox>(d, id)->completer(), nullptr) << id;
      EXPECT_EQ(Find<QComboBox>(d, id)->insertPolicy(), QComboBox::NoInsert) << id;
    }
    Find<QDateEdit>(d, D::kIdDate)->setDate(QDate(2026, 12, 20));
    TypeInCombo(Find<QComboBox>(d, D::kIdHour), "0");
    TypeInCombo(Find<QComboBox>(d, D::kIdMinute), "5");
    EXPECT_EQ(Find<QComboBox>(d, D::kIdHour)->currentText(), "0");
    EXPECT_EQ(Find<QComboBox>(d, D::kIdMinute)->currentText(), "5");
    Find<QPushButton>(d, kIdOk)->click();
    // The streamed text is evaluated only when the check fails, and then the list is not empty, so
    // back() has an element to return.
    EXPECT_TRUE(prompt.asked().empty()) << prompt.asked().back().text;
    // Round 1 with the session box left alone gives key 1 * 10 + 0 = 10.
    ASSERT_EQ(view.list.Records().count(10), 1u);
    const auto& record = view.list.Records().at(10);
    EXPECT_EQ(Time_ToDateHourMinute(record.Get_Start()), "2026-12-20 00:05");
    EXPECT_EQ(record.Get_End() - record.Get_Start(), 60 * 60);
    // A length typed by keys with a letter is refused quoting it; nothing more is stored.
    TypeInCombo(Find<QComboBox>(d, D::kIdLength), "４５ｍ");
    Find<QPushButton>(d, kIdOk)->click();
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, lang == 0 ? "时长: \"４５ｍ\" 不是 10 到 2147483647 之间的整数."
                                                : "Length: \"４５ｍ\" is not a whole number from 10 to 2147483647.");
    EXPECT_EQ(view.fills, 1);
    Find<QPushButton>(d, kIdCancel)->click();
  }
}

TEST(TableDialogWindows, MatchScoreSecondRowFollowsTheCheckBox) {
  EnsureApp();
  CDlgInputMatchScore m;
  m.Set_ScoringMethod(ScoringMethod_TeamSection);
  m.Set_Scores({"12", "8", "25", "-25"});
  ThinDialog d(m, DialogRows_InputMatchScore());
  d.Open();
  d.show();
  EXPECT_FALSE(Find<QLineEdit>(d, 1016)->isVisible());
  // The second row starts hidden even though its scores 25 and -25 are set; only the check box
  // brings it up.
  Find<QCheckBox>(d, 1037)->click();
  EXPECT_TRUE(Find<QLineEdit>(d, 1016)->isVisible());
  Find<QLineEdit>(d, 1017)->setText("-20");
  Find<QCheckBox>(d, 1037)->click();
  EXPECT_FALSE(Find<QLineEdit>(d, 1017)->isVisible());
  d.accept();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // Hiding the row does not discard it: the -20 typed while it was visible replaces -25, and the
  // untouched 25 is returned as well.
  EXPECT_EQ(m.Scores(), (MatchScore_Texts{"12", "8", "25", "-20"}));
}

TEST(TableDialogWindows, OpenersRunTheRealWindows) {
  EnsureApp();
  DialogMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  table_dialog_test::FillTeamSwiss(m);
  const std::string before = m.Text();
  // Close each window with Cancel as soon as it shows.
  auto cancel_next = [] {
    // The zero timer fires once an event loop runs, which happens inside the opener. It must
    // therefore be queued before each call, and again for the next one because it fires once.
    QTimer::singleShot(0, [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->reject();
    });
  };
  cancel_next();
  EXPECT_FALSE(TableMenu_FillLineUp(m.root, DialogMatch::Key(1, 1), 0,
                                    [](CDlgFill_Line_Up_byRoundSession& d) { return RunDialog(d, nullptr); },
                                    Prompt_Hooks(Prompt_Current())));
  cancel_next();
  EXPECT_FALSE(TableMenu_ModifyMatchScore(m.root, DialogMatch::Key(1, 1), 0, "",
                                          [](CDlgInputMatchScore& d) { return RunDialog(d, nullptr); },
                                          Prompt_Hooks(Prompt_Current())));
  // Cancelling both windows must leave the match text exactly as it was before they opened.
  EXPECT_EQ(m.Text(), before);
  CountingView view;
  cancel_next();
  ScheduleView_OpenAdd_Run(view, 1, nullptr);
  EXPECT_TRUE(view.list.Empty());
}

}  // namespace
