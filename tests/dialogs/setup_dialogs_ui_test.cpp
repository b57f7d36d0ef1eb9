// Every dialog in both languages, grabbed into PNGs (build folder "dialog_shots") to look at,
// and driven through its widgets.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/text_util.h"
#include "dialogs/model/dialog_controls.h"
#include "dialogs/model/field_dialog.h"
#include "dialogs/model/score_setting_dialogs.h"
#include "dialogs/model/section_wizard.h"
#include "dialogs/model/small_dialogs.h"
#include "dialogs/setup_dialogs.h"
#include "platform/program_asks.h"
#include "platform/qt/qt_prompt.h"
#include "platform/prompt.h"
#include "tests/support/as_typed.h"
#include "tests/platform/window_reports.h"

#include "dialog_shots.h"

namespace {

template <class T>
T* Find(QWidget& w, int id) {
  return w.findChild<T*>(QString::number(id));
}

}  // namespace

TEST(DialogWindows, GrabEveryDialogInBothLanguages) {
  EnsureApp();
  for (int lang : {0, 1}) {
    const std::string suffix = lang == 0 ? "_zh" : "_en";
    {
      CDlgInputTextValue m;
      m.Set_Language(lang);
      m.Set_Caption(lang == 0 ? "请输入参赛号列表" : "Please enter the Team number list");
      m.Set_Value("1~5;-1~-5");
      ThinDialog d(m, DialogRows_InputTextValue());
      d.Open();
      Shot(d, "input_text" + suffix);
    }
    {
      CDlgBridgeScoreSetting m;
      m.Set_Language(lang);
      m.Set_Caption(lang == 0 ? "桥牌设置..." : "Bridge settings...");
      ThinDialog d(m, DialogRows_BridgeScoreSetting());
      d.Open();
      Shot(d, "score_setting" + suffix);
    }
    {
      CDlgCreateGroup_InputGroupNum m;
      m.Set_Language(lang);
      m.Set_Proposals({"C", "E", "F"});
      ThinDialog d(m, DialogRows_InputGroupNum());
      d.Open();
      Shot(d, "group_name" + suffix);
    }
    {
      CDlgCreateMatchField m;
      m.Set_Language(lang);
      m.Set_Name(lang == 0 ? "公开双人赛" : "Open pairs");
      m.Set_MatchType(26);
      m.Set_ScoringMethod(3);
      m.bye_word = 150;
      m.bye_word2 = 250;
      FieldDialogWindow d(m);
      d.Open();
      Shot(d, "field" + suffix);
    }
    {
      CDlgCreateMatchGroup m;
      m.Set_Language(lang);
      m.Set_MatchType(15);
      m.Set_ScoringMethod(2);
      ThinDialog d(m, DialogRows_CreateMatchGroup());
      d.Open();
      Shot(d, "wizard_step1" + suffix);
      m.Control(1066).combo.selected = m.Control(1066).combo.FindData(10);
      m.OnCommand(1080);
      m.OnCommand(1080);
      m.Control(1009).combo.selected = 0;
      m.OnCommand(1009);
      m.Control(1006).combo.selected = m.Control(1006).combo.FindData(5);
      m.OnCommand(1080);
      d.PushToWidgets();
      Shot(d, "wizard_step4" + suffix);
    }
    {
      ThinDialog& w = NoticeWindow_Prompt();
      NoticeWindow_ShowNotice("", lang == 0 ? "第3桌呼叫裁判" : "Table 3 calls", true, lang);
      Shot(w, "notice" + suffix);
      w.hide();
      ThinDialog& c = NoticeWindow_CallTD();
      NoticeWindow_AddCallTD(lang == 0 ? "第5桌 北 呼叫裁判" : "Table 5 North calls the TD", lang);
      Shot(c, "call_td" + suffix);
      c.hide();
    }
  }
}

// A notice that arrives while the program asks a question (a centre's 999 beside the box of
// an old-style 522) opens beneath it: the question stays the active window and the keys the
// director types answer it.
TEST(DialogWindows, ANoticeNeverHidesAQuestionBeingAsked) {
  EnsureApp();
  for (const bool call : {false, true}) {
    SCOPED_TRACE(call ? "call for the director" : "notice");
    QMessageBox box(QMessageBox::Question, "Q", "This section was not found.", QMessageBox::Ok);
    QWidget* active = nullptr;
    bool answered_by_key = false;
    QTimer::singleShot(0, &box, [&] {
      QApplication::processEvents();
      if (call)
        NoticeWindow_AddCallTD("Table 3 calls", 1);
      else
        NoticeWindow_ShowNotice("", "A note from the centre", false, 1);
      QApplication::processEvents();
      active = QApplication::activeWindow();
      QWidget* focus = QApplication::focusWidget();
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
      if (focus != nullptr) {
        QApplication::sendEvent(focus, &press);
        QApplication::sendEvent(focus, &release);
      }
      QApplication::processEvents();
      answered_by_key = !box.isVisible();
      if (box.isVisible()) box.done(QMessageBox::Cancel);  // never left waiting
    });
    box.exec();
    EXPECT_EQ(active, &box);
    EXPECT_TRUE(answered_by_key);
    EXPECT_TRUE((call ? NoticeWindow_CallTD() : NoticeWindow_Prompt()).isVisible());
    NoticeWindow_Prompt().hide();
    NoticeWindow_CallTD().hide();
  }
}

// Whatever a notice holds, the window lays out a bounded part of it: a note of one unbroken
// word of 200,000 characters (which the edit would lay out in time growing with its square)
// is shown cut, with the word that it was, in the window's language; so is a call.
TEST(DialogWindows, ANoticeOfAnySizeIsShownCut) {
  EnsureApp();
  ThinDialog& w = NoticeWindow_Prompt();
  NoticeWindow_ShowNotice("", std::string(200000, 'n'), false, 1);
  const QString shown = Find<QPlainTextEdit>(w, 1027)->toPlainText();
  EXPECT_EQ(shown, "(This notice holds 200000 characters: the first 20000 are shown, 180000 more are not)\n" +
                       QString(static_cast<qsizetype>(kText_NoticeShownChars), QChar('n')) +
                       " ... (180000 more characters not shown)");
  w.hide();
  ThinDialog& c = NoticeWindow_CallTD();
  NoticeWindow_AddCallTD(std::string(5000, 'c'), 0);
  EXPECT_TRUE(Find<QPlainTextEdit>(c, 1027)->toPlainText().endsWith("……(后面还有 4800 个字未显示)"));
  EXPECT_LT(Find<QPlainTextEdit>(c, 1027)->toPlainText().size(), 1000);
  c.hide();
}

// Found by hand: a notice longer than the window said what it left out only at its end, out of
// sight until one scrolled there. Now it opens at its start, in sight: its first line says how
// many characters it holds and leaves out, and its first character follows; in both languages.
TEST(DialogWindows, ALongNoticeSaysWhatItLeavesOutWithoutScrolling) {
  EnsureApp();
  std::string notice;
  for (int line = 1; line <= 100000; ++line) notice += "第" + std::to_string(line) + "副 saved\n";
  const std::string total = std::to_string(Utf8_CharCount(notice));
  const std::string left_out = std::to_string(Utf8_CharCount(notice) - kText_NoticeShownChars);
  const std::string heads[] = {"(本通知共 " + total + " 个字, 只显示前 20000 个, 后面还有 " + left_out + " 个字未显示)",
                               "(This notice holds " + total + " characters: the first 20000 are shown, " + left_out +
                                   " more are not)"};
  for (int lang : {0, 1}) {
    SCOPED_TRACE(lang);
    ThinDialog& w = NoticeWindow_Prompt();
    NoticeWindow_ShowNotice("", notice, false, lang);
    QApplication::processEvents();
    QPlainTextEdit* edit = Find<QPlainTextEdit>(w, 1027);
    ASSERT_NE(edit, nullptr);
    const QTextCursor top = edit->cursorForPosition(QPoint(2, 2));
    EXPECT_EQ(top.blockNumber(), 0);
    EXPECT_EQ(top.block().text().toStdString(), heads[lang]);
    EXPECT_TRUE(top.block().next().text().startsWith(QString::fromUtf8("第1副 saved")));
    EXPECT_TRUE(edit->viewport()->rect().contains(edit->cursorRect(QTextCursor(top.block().next())).center()));
    QDir().mkpath("dialog_shots");
    EXPECT_TRUE(w.grab().save(QString("dialog_shots/long_notice_%1.png").arg(lang == 0 ? "zh" : "en")));
    w.hide();
  }
}

// A section name the self-print kiosks would cut is refused in a box over the name dialog, which
// stays open: the box names the name and the character, in both languages (grabbed to look at).
TEST(DialogWindows, ASectionNameTheKiosksWouldCutIsRefusedOverTheDialog) {
  EnsureApp();
  for (int lang : {0, 1}) {
    SCOPED_TRACE(lang);
    QtPrompt prompt;
    CDlgCreateGroup_InputGroupNum m;
    m.Set_Language(lang);
    m.SetPrompt(prompt);
    ThinDialog d(m, DialogRows_InputGroupNum());
    d.Open();
    d.show();
    m.Control(CDlgCreateGroup_InputGroupNum::kIdName).combo.edit_text = "A;B";
    QString shown;
    QTimer::singleShot(300, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      shown = box->text();
      QDir().mkpath("dialog_shots");
      box->grab().save(QString("dialog_shots/section_name_refused_%1.png").arg(lang == 0 ? "zh" : "en"));
      box->done(QMessageBox::Ok);
    });
    EXPECT_EQ(m.OnOk(), 1116);
    EXPECT_TRUE(shown.startsWith("A;B") || shown.contains("\"A;B\"")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(lang == 0 ? QString::fromUtf8("不含\";\"") : QString("without \";\""))) << shown.toStdString();
    d.hide();
  }
}

// The notice closes on Return, as on its Close button, wherever its keys are; locked, it stays.
TEST(DialogWindows, ANoticeClosesOnReturn) {
  EnsureApp();
  for (const bool lock : {false, true}) {
    SCOPED_TRACE(lock ? "locked" : "not locked");
    ThinDialog& w = NoticeWindow_Prompt();
    NoticeWindow_ShowNotice("", "Round 3 starts at 14:00", lock, 1);
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    for (int id : {1027, 2}) {
      if (!w.isVisible()) break;
      QWidget* to = w.findChild<QWidget*>(QString::number(id));
      ASSERT_NE(to, nullptr);
      if (!to->isEnabled()) continue;
      to->setFocus();
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
      QApplication::sendEvent(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : to, &press);
      QApplication::sendEvent(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : to, &release);
      QApplication::processEvents();
      EXPECT_EQ(w.isVisible(), lock) << "Return in " << id;
      if (w.isVisible()) w.show();
    }
    w.hide();
  }
}

TEST(DialogWindows, ComboWithoutStoredTypeShowsNoSelection) {
  EnsureApp();
  CDlgCreateMatchField m;
  FieldDialogWindow d(m);
  d.Open();
  EXPECT_EQ(Find<QComboBox>(d, 1118)->currentIndex(), -1);
  EXPECT_EQ(Find<QComboBox>(d, 1117)->currentIndex(), 0);
  EXPECT_FALSE(Find<QLineEdit>(d, 1052)->isVisibleTo(&d));
}

TEST(DialogWindows, OkCheckKeepsTheDialogOpenAndFocusesTheControl) {
  EnsureApp();
  ScriptedPrompt prompt;
  CDlgCreateMatchField m;
  m.SetPrompt(prompt);
  FieldDialogWindow d(m);
  d.Open();
  d.show();
  Find<QLineEdit>(d, 1010)->setText("Open");
  Find<QPushButton>(d, 1)->click();
  EXPECT_TRUE(d.isVisible());
  ASSERT_EQ(prompt.asked().size(), 1u);
  EXPECT_EQ(prompt.asked()[0].text, "请选择[比赛类型].");
  // A user's choice of type fills the methods.
  QComboBox* types = Find<QComboBox>(d, 1118);
  types->setCurrentIndex(0);
  emit types->activated(0);
  EXPECT_EQ(Find<QComboBox>(d, 1119)->count(), 5);
  d.hide();
}

TEST(DialogWindows, WizardStepsThroughItsButtons) {
  EnsureApp();
  ScriptedPrompt prompt;
  CDlgCreateMatchGroup m;
  m.SetPrompt(prompt);
  m.Set_MatchType(15);
  m.Set_ScoringMethod(2);
  ThinDialog d(m, DialogRows_CreateMatchGroup());
  d.Open();
  d.show();
  QComboBox* counts = Find<QComboBox>(d, 1066);
  counts->setCurrentIndex(counts->findData(10));
  Find<QPushButton>(d, 1080)->click();
  EXPECT_EQ(Find<QLineEdit>(d, 1062)->text().toStdString(), "1~5;-1~-5");
  Find<QPushButton>(d, 1080)->click();
  EXPECT_EQ(m.Step(), 3);
  EXPECT_EQ(Find<QComboBox>(d, 1009)->currentIndex(), -1);  // no deal mode until chosen
  Find<QPushButton>(d, 1080)->click();
  EXPECT_EQ(m.Step(), 3);
  EXPECT_EQ(prompt.asked().back().text, "请选择发牌类型");
  QComboBox* deal = Find<QComboBox>(d, 1009);
  deal->setCurrentIndex(0);
  emit deal->activated(0);
  QComboBox* rounds = Find<QComboBox>(d, 1006);
  EXPECT_EQ(rounds->count(), 4);
  rounds->setCurrentIndex(3);
  Find<QPushButton>(d, 1080)->click();
  EXPECT_EQ(m.Step(), 4);
  EXPECT_FALSE(Find<QPlainTextEdit>(d, 1061)->toPlainText().isEmpty());
  Find<QPushButton>(d, 1)->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_FALSE(m.Get_MovementText().empty());
}

// The wizard on a screen lower than its last step (the offscreen screen is 800 x 600): every
// step wholly on the screen, OK and Back in reach, the movement scrolled rather than pushed off
// the screen; Back makes the window the size of the step it goes back to.
TEST(DialogWindows, WizardStaysOnItsScreenAndFitsEachStep) {
  EnsureApp();
  ScriptedPrompt prompt;
  CDlgCreateMatchGroup m;
  m.SetPrompt(prompt);
  m.Set_MatchType(15);
  m.Set_ScoringMethod(2);
  ThinDialog d(m, DialogRows_CreateMatchGroup());
  d.Open();
  d.show();
  QApplication::processEvents();
  const QRect room = d.screen()->availableGeometry();
  // Opened low on the screen, as a window the director dragged down.
  d.move(room.left() + 20, room.bottom() - d.frameGeometry().height() - 10);
  const auto on_screen = [&](const std::string& step) {
    QApplication::processEvents();
    EXPECT_TRUE(room.contains(d.frameGeometry())) << step;
    for (int id : {1, 2, 1085, 1080}) {
      QWidget* button = Find<QPushButton>(d, id);
      const QRect shown(button->mapTo(&d, QPoint(0, 0)), button->size());
      EXPECT_TRUE(d.rect().contains(shown)) << step << " button " << id;
    }
  };
  QComboBox* counts = Find<QComboBox>(d, 1066);
  counts->setCurrentIndex(counts->count() - 1);  // 256 pairs: the longest movement
  on_screen("step 1");
  Find<QPushButton>(d, 1080)->click();
  on_screen("step 2");
  Find<QPushButton>(d, 1080)->click();
  QComboBox* deal = Find<QComboBox>(d, 1009);
  deal->setCurrentIndex(0);
  emit deal->activated(0);
  QComboBox* rounds = Find<QComboBox>(d, 1006);
  rounds->setCurrentIndex(rounds->count() - 1);
  on_screen("step 3");
  const QSize step3 = d.size();
  Find<QPushButton>(d, 1080)->click();
  ASSERT_EQ(m.Step(), 4);
  on_screen("step 4");
  EXPECT_TRUE(Find<QPlainTextEdit>(d, 1061)->isVisible());
  Find<QPushButton>(d, 1085)->click();
  ASSERT_EQ(m.Step(), 3);
  on_screen("back to step 3");
  EXPECT_EQ(d.size(), step3);
  d.hide();
}

// The section wizard shows over the window it was opened from, and its "Select deal type" over the
// wizard, at the first and the second Next, in both languages, with their texts and buttons whole,
// while no window is active (the window manager gives the focus back to the wizard only a moment
// after a box closes) and as the manager reports each window for a moment in the screen's corner
// at its first 100x30.
TEST(DialogWindows, TheWizardAndItsRefusalShowOverTheirOwnersWhateverTheWindowManagerDoes) {
  EnsureApp();
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget main_window;
  main_window.setGeometry(room.adjusted(10, 30, -10, -10));
  main_window.show();
  std::vector<std::string> wrong;
  for (int lang : {0, 1}) {
    QtPrompt prompt;
    CDlgCreateMatchGroup m;
    m.Set_Language(lang);
    m.SetPrompt(prompt);
    m.Set_MatchType(15);
    m.Set_ScoringMethod(2);
    ThinDialog d(m, DialogRows_CreateMatchGroup(), &main_window);
    d.Open();
    const std::string language = lang == 0 ? "Chinese: " : "English: ";
    QTimer::singleShot(0, &d, [&] {
      ReportAsAWindowManager(d);
      if (const std::string how = HowShown(d, main_window, ""); !how.empty()) wrong.push_back(language + "wizard " + how);
      Find<QComboBox>(d, 1066)->setCurrentIndex(4);
      Find<QPushButton>(d, 1080)->click();
      Find<QPushButton>(d, 1080)->click();
      if (m.Step() != 3) wrong.push_back(language + "not at the deal's step");
      const QString deal = QString::fromUtf8(lang == 0 ? "请选择发牌类型" : "Select deal type");
      for (int showing = 1; showing <= 2; ++showing) {
        QApplication::setActiveWindow(nullptr);
        QTimer::singleShot(0, [&, showing] {
          QWidget* box = QApplication::activeModalWidget();
          if (box == nullptr || box == &d) {
            wrong.push_back(language + "no box at showing " + std::to_string(showing));
            return;
          }
          ReportAsAWindowManager(*box);
          if (const std::string how = HowShown(*box, d, deal); !how.empty())
            wrong.push_back(language + "box at showing " + std::to_string(showing) + ": " + how);
          box->close();
        });
        Find<QPushButton>(d, 1080)->click();
      }
      d.reject();
    });
    d.exec();
  }
  std::string found;
  for (const std::string& one : wrong) found += one + "\n";
  EXPECT_EQ(found, "");
}

namespace {

// A dialog whose second page is taller than any screen: 60 rows appear on Next (3), go on Back (4).
class TallSecondPage : public DialogModel {
 public:
  static constexpr int kRows = 60, kNext = 3, kBack = 4;
  TallSecondPage() {
    for (int i = 0; i < kRows; ++i) Declare(100 + i, ControlKind::Edit);
    Declare(kNext, ControlKind::Button);
    Declare(kBack, ControlKind::Button);
    Declare(kIdOk, ControlKind::Button);
    Declare(kIdCancel, ControlKind::Button);
  }
  static std::vector<std::vector<int>> Rows() {
    std::vector<std::vector<int>> rows{{kNext, kBack}};
    for (int i = 0; i < kRows; ++i) rows.push_back({100 + i});
    return rows;
  }
  void OnInit() override {
    SetCaption("Pages");
    SetText(kNext, "Next");
    SetText(kBack, "Back");
    SetText(kIdOk, "OK");
    SetText(kIdCancel, "Cancel");
    Show(false);
  }
  void OnCommand(int id) override { Show(id == kNext); }
  OkAnswer OnOk() override { return 0; }

 private:
  void Show(bool second) {
    for (int i = 0; i < kRows; ++i) Control(100 + i).visible = second;
  }
};

}  // namespace

// A page taller than the screen: the window as tall as the screen's room and no taller, wholly
// on it, OK in reach below the page, which scrolls; Back to a short page shrinks it again.
TEST(DialogWindows, PageTallerThanTheScreenScrollsWithinIt) {
  EnsureApp();
  TallSecondPage m;
  ThinDialog d(m, TallSecondPage::Rows());
  d.Open();
  d.show();
  QApplication::processEvents();
  const QRect room = d.screen()->availableGeometry();
  d.move(room.left() + 30, room.top() + room.height() / 2);
  const QSize first = d.size();
  Find<QPushButton>(d, TallSecondPage::kNext)->click();
  QApplication::processEvents();
  EXPECT_GT(d.sizeHint().height(), room.height());
  EXPECT_TRUE(room.contains(d.frameGeometry()));
  EXPECT_EQ(d.frameGeometry().height(), room.height());
  QWidget* ok = Find<QPushButton>(d, kIdOk);
  EXPECT_TRUE(d.rect().contains(QRect(ok->mapTo(&d, QPoint(0, 0)), ok->size())));
  // The last row is there to scroll to, as wide as the page lets it be.
  QWidget* last = Find<QLineEdit>(d, 100 + TallSecondPage::kRows - 1);
  EXPECT_TRUE(last->isVisible());
  EXPECT_GE(last->width(), last->minimumSizeHint().width());
  Find<QPushButton>(d, TallSecondPage::kBack)->click();
  QApplication::processEvents();
  EXPECT_EQ(d.size(), first);
  EXPECT_TRUE(room.contains(d.frameGeometry()));
  d.hide();
}

// A dialog's question asked through its prompt: the caption in the title and above the box,
// the note under it, what is typed read by the question's reader.
TEST(DialogWindows, DialogQuestionShowsCaptionAndNoteAndReadsWhatIsTyped) {
  EnsureApp();
  for (const int language : {Lang_Chinese, Lang_English}) {
    const bool chinese = language == Lang_Chinese;
    DialogsPrompt prompt(language);
    const std::string caption = chinese ? "开始桌号" : "Start table";
    const std::string note = chinese ? "范围 1~99" : "from 1 to 99";
    std::string title, above;
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
          title = d->windowTitle().toStdString();
          above = d->findChild<QLabel*>("1040")->text().toStdString();
          QLineEdit* box = d->findChild<QLineEdit*>("1014");
          box->selectAll();
          TypeKeys(box, QString::fromUtf8("１２"));
          Shot(*d, chinese ? "dialog_question_zh" : "dialog_question_en");
          d->findChild<QPushButton*>("1")->click();
        }
    });
    EXPECT_EQ(TypedValue_Ask(Prompt_Asker(prompt, "\r\n"), TypedRead_IntIn(1, 99), caption, note, "3", language, TypedKeeps::OldValue), 12);
    EXPECT_NE(title.find(caption), std::string::npos) << title;
    // The note is followed by what the question takes.
    EXPECT_EQ(above, caption + "\n" + note + "\n" + (chinese ? "须为 1 到 99 之间的整数" : "Takes a whole number from 1 to 99"));
  }
}

TEST(DialogWindows, TextQuestionRunsTheInputDialog) {
  EnsureApp();
  DialogsPrompt prompt(1);
  Prompt* previous = Prompt_Install(&prompt);
  std::string above;  // the question stood only in the title bar
  QTimer::singleShot(0, [&above] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
        above = d->findChild<QLabel*>("1040")->text().toStdString();
        d->findChild<QLineEdit*>("1014")->setText("１２");
        d->findChild<QPushButton*>("1")->click();
      }
  });
  // As typed: the reader of the question makes it ASCII, a refusal quotes it as typed.
  EXPECT_EQ(AsTyped_Ask(Prompt_Asker(prompt, "\r\n"), "Number of boards per round", "3"), "１２");
  EXPECT_EQ(above, "Number of boards per round");
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->findChild<QPushButton*>("2")->click();
  });
  EXPECT_EQ(AsTyped_Ask(Prompt_Asker(prompt, "\r\n"), "Number", "3"), std::nullopt);
  Prompt_Install(previous);
}
