// The dialogs of the dialog frame and the one-line question, shown offscreen and driven only by
// the director's keys as they arrive (each to whatever has the focus), in both languages: the
// cursor in the first box as a window opens, its text selected; Return presses the button the
// cursor is on (Cancel cancels, a side button does its own act), and in a box it is OK (the
// wizard's Next while OK is disabled); Escape is Cancel, also right after a refusal; a refusal
// keeps the window open with the text typed selected in the refused box; nothing typed is cut.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QThread>
#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/typed_number.h"
#include "devices/net_setting.h"
#include "dialogs/device_windows.h"
#include "dialogs/entry_windows.h"
#include "dialogs/model/device_dialogs.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "dialogs/model/entry_dialogs.h"
#include "dialogs/model/field_dialog.h"
#include "dialogs/model/score_setting_dialogs.h"
#include "dialogs/model/section_wizard.h"
#include "dialogs/setup_dialogs.h"
#include "dialogs/thin_dialog.h"
#include "platform/file_chooser.h"
#include "platform/prompt.h"
#include "tests/ui_kit/director_keys.h"

#include "dialog_shots.h"

namespace {

// A window of the dialog frame has the focus.
bool DialogHasKeys() {
  QWidget* focus = QApplication::focusWidget();
  return focus != nullptr && qobject_cast<ThinDialog*>(focus->window()) != nullptr &&
         QApplication::activeModalWidget() == focus->window();
}

// A message box has the focus.
bool MessageHasKeys() {
  QWidget* focus = QApplication::focusWidget();
  return focus != nullptr && qobject_cast<QMessageBox*>(focus->window()) != nullptr;
}

// The message shown now.
std::string MessageText() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  return box == nullptr ? std::string() : box->text().toStdString();
}

// Where the cursor is and what of it is selected, as "id:selected".
std::string Cursor() {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) return "(none)";
  return focus->objectName().toStdString() + ":" + Director_Selected(focus).toStdString();
}

// The message box shown now lies wholly within its screen, its text within the box.
void ExpectMessageFits() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  ASSERT_NE(box, nullptr);
  const QRect room = box->screen()->availableGeometry();
  EXPECT_LE(box->frameGeometry().width(), room.width()) << "a message wider than its screen";
  auto* label = box->findChild<QLabel*>("qt_msgbox_label");
  ASSERT_NE(label, nullptr);
  EXPECT_LE(label->minimumSizeHint().width(), label->width()) << "a message cut at its window's edge";
  EXPECT_LE(label->geometry().right(), box->contentsRect().right()) << "a message past its window's edge";
  // As tall as the screen at most, its buttons on it, where the mouse reaches them.
  EXPECT_LE(box->frameGeometry().height(), room.height()) << "a message taller than its screen";
  for (QAbstractButton* button : box->buttons()) {
    const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
    EXPECT_TRUE(room.contains(at)) << "a button off the screen: " << button->text().toStdString();
  }
}

struct KeysCase {
  const char* what;
  // Runs the window with its prompt and the script started; what it ended with, as text.
  std::function<std::string(int language, Prompt& prompt, Director_Script& keys)> run;
  // Builds the director's keys for the language; `seen` collects what each step saw.
  std::function<void(Director_Script& keys, std::vector<std::string>& seen, int language)> script;
  // What the steps saw and what the window ended with, in each language.
  std::vector<std::string> expected_seen;
  std::string expected_end;
};

std::string Run(ThinDialog& dialog, Director_Script& keys) {
  dialog.Open();
  keys.Start();
  return dialog.exec() == QDialog::Accepted ? "OK" : "Cancel";
}

std::string ScoreSettings(int language, Prompt& prompt, Director_Script& keys) {
  CDlgBridgeScoreSetting m;
  m.Set_Language(language);
  m.SetPrompt(prompt);
  m.Set_PairImpHighest(15);
  ThinDialog d(m, DialogRows_BridgeScoreSetting());
  const std::string end = Run(d, keys);
  return end + " " + std::to_string(m.Get_PairImpHighest());
}

std::string SectionName(int language, Prompt& prompt, Director_Script& keys) {
  CDlgCreateGroup_InputGroupNum m;
  m.Set_Language(language);
  m.SetPrompt(prompt);
  m.Set_Proposals({"C", "D"});
  m.taken_names = {"A", "B"};
  ThinDialog d(m, DialogRows_InputGroupNum());
  const std::string end = Run(d, keys);
  return end + " " + m.Get_GroupName();
}

std::string FieldSettings(int language, Prompt& prompt, Director_Script& keys) {
  CDlgCreateMatchField m;
  m.Set_Language(language);
  m.SetPrompt(prompt);
  m.Set_Name("Teams");
  m.Set_MatchType(15);
  m.Set_ScoringMethod(2);
  m.taken_names = {"Open Pairs"};
  FieldDialogWindow d(m);
  const std::string end = Run(d, keys);
  return end + " " + m.Get_Name();
}

// Agrees to the wizard's question of repeated entry numbers, counting it; shows its messages in
// the desktop's prompt.
class AgreeingPrompt : public Prompt {
 public:
  explicit AgreeingPrompt(Prompt& shown) : shown_(shown) {}
  bool AskOkCancel(const std::string&) override { return ++asked, true; }
  bool AskYesNo(const std::string&) override { return ++asked, true; }
  void ShowMessage(const std::string& text) override { shown_.ShowMessage(text); }
  std::optional<ColorRef> ChooseColour(ColorRef) override { return std::nullopt; }
  std::optional<Prompt_Font> ChooseFont(const Prompt_Font&) override { return std::nullopt; }
  int asked = 0;

 private:
  std::optional<std::string> AskText(const std::string&, const std::string&) override { return std::nullopt; }
  Prompt& shown_;
};

std::string Wizard(int language, Prompt& prompt, Director_Script& keys) {
  AgreeingPrompt agreeing(prompt);
  CDlgCreateMatchGroup m;
  m.Set_Language(language);
  m.SetPrompt(agreeing);
  m.Set_MatchType(15);
  m.Set_ScoringMethod(2);
  m.used_numbers = {1};  // another section's: asked once on the way to step 3
  ThinDialog d(m, DialogRows_CreateMatchGroup());
  const std::string end = Run(d, keys);
  return end + " step " + std::to_string(m.Step()) + (m.Get_BoardGroupText().empty() ? "" : " groups") + " asked " +
         std::to_string(agreeing.asked);
}

std::string RecorderMap(int language, Prompt& prompt, Director_Script& keys) {
  CDlg_RecoderNumMap m;
  m.Set_Language(language);
  m.SetPrompt(prompt);
  m.Set_MapText("1=101");
  ThinDialog d(m, DialogRows_RecoderNumMap());
  const std::string end = Run(d, keys);
  return end + " " + m.Get_MapText();
}

std::string EntryListImport(int language, Prompt& prompt, Director_Script& keys) {
  ScriptedFileChooser files;  // the file question, were it asked, cancelled
  CDlgSignupList_Import m;
  m.Set_Language(language);
  m.SetPrompt(prompt);
  m.SetFiles(files);
  m.Set_ImportAllowed(true);
  ThinDialog d(m, DialogRows_SignupListImport());
  const std::string end = Run(d, keys);
  return end + (files.last_filter.empty() ? "" : " (a file asked for)");
}

// The device-server settings with their own settings object, no file before or after; the
// accounts as OK stored them.
std::string RefereeAccounts(int language, Prompt& prompt, Director_Script& keys) {
  std::filesystem::remove(NetSetting_FilePath());
  Net_setting_vx settings;
  CDlgTCP_NetSetting m(&settings);
  m.Set_Language(language);
  m.SetPrompt(prompt);
  keys.Start();
  const std::string end = RunDialog(m) ? "OK" : "Cancel";
  std::filesystem::remove(NetSetting_FilePath());
  return end + " " + settings.Get_TDAccounts();
}

// The list of number replacements with its own Add, as the entry list's menu runs it.
std::string Replacements(int language, Prompt& prompt, Director_Script& keys) {
  CDlgSignupNumReplace m;
  m.Set_Language(language);
  m.SetPrompt(prompt);
  m.caption_text = "Replace";
  m.rows = {{3, "3 Lions"}, {4, "4 Wolves"}};
  keys.Start();
  std::string end = RunDialog(m) ? "OK" : "Cancel";
  for (const auto& [from, to] : m.pairs) end += " " + std::to_string(from) + ">" + std::to_string(to);
  return end;
}

// A message of the prompt's own 40,000 characters long (no quote shortened it).
std::string LongMessage(int, Prompt& prompt, Director_Script& keys) {
  keys.Start();
  prompt.ShowMessage(std::string(40000, 'm'));
  return "shown";
}

// The prompt's one-line question of a count 2 to 7, proposing 5.
std::string Question(int language, Prompt& prompt, Director_Script& keys) {
  keys.Start();
  return TypedValue_Ask(Prompt_Asker(prompt), TypedRead_IntIn(2, 7), "Count", "2-7", "5", language, TypedKeeps::OldValue)
      .Either([](int n) { return "OK " + std::to_string(n); }, [] { return std::string("Cancel"); });
}

void See(std::vector<std::string>& seen) { seen.push_back(Cursor()); }

// Shift+Tab, as the director goes back a control.
void BackTab() { Director_Key(Qt::Key_Backtab, Qt::ShiftModifier); }
// Tab until the control `id` has the keys, at most once round a dialog.
void TabTo(const char* id) {
  for (int turn = 0; turn < 30 && Director_FocusName() != id; ++turn) Director_Tab();
}

// In the device-server settings: the access code and the self-print code typed, then back onto
// + (seen) and Space on it, which opens the add-referee window.
void PressPlus(std::vector<std::string>& seen, bool see) {
  Director_Type("Abcd");
  Director_Tab();  // the accounts
  Director_Tab();  // +
  Director_Tab();  // the self-print code
  Director_Type("Kiosk1");
  Director_Key(Qt::Key_Backtab, Qt::ShiftModifier);
  if (see) See(seen);
  Director_Key(Qt::Key_Space, Qt::NoModifier, " ");
}

// The add-referee window has the keys; back in the settings, on +.
bool AddRefereeHasKeys() { return DialogHasKeys() && Director_FocusName() == "1155"; }
bool BackOnPlus() {
  return DialogHasKeys() && Director_FocusName() == "1000" &&
         QApplication::activeModalWidget()->findChild<QWidget*>("1155") == nullptr;
}

// Something typed in the box the window opens with, then Shift+Tab onto Cancel (its focus frame
// shows) and Return: the window cancels, nothing typed is stored.
std::vector<KeysCase> CancelCases() {
  const std::pair<const char*, std::function<std::string(int, Prompt&, Director_Script&)>> windows[] = {
      {"score settings", ScoreSettings}, {"section name", SectionName},  {"field settings", FieldSettings},
      {"wizard", Wizard},                {"recorder map", RecorderMap},  {"entry-list import", EntryListImport},
      {"device-server settings", RefereeAccounts}, {"replacements", Replacements}, {"question", Question}};
  const char* const ends[] = {"Cancel 15", "Cancel ", "Cancel Teams", "Cancel step 1 asked 0", "Cancel 1=101",
                              "Cancel", "Cancel ", "Cancel", "Cancel"};
  std::vector<KeysCase> cases;
  for (size_t i = 0; i < std::size(windows); ++i)
    cases.push_back({windows[i].first, windows[i].second,
                     [](Director_Script& k, std::vector<std::string>& seen, int) {
                       k.Then([&] {
                         Director_Type("55");
                         BackTab();
                         See(seen);
                         // Were Return to press OK instead, the refusal it shows is told and closed, and so
                         // is the window (the timer goes with the window when Return closes it).
                         QTimer::singleShot(100, QApplication::activeModalWidget(), [&seen] {
                           if (MessageHasKeys()) seen.push_back("a message: " + MessageText());
                           while (QWidget* modal = QApplication::activeModalWidget()) modal->close();
                         });
                         Director_Return();
                       }, DialogHasKeys);
                     },
                     {"2:"},
                     ends[i]});
  return cases;
}

std::vector<KeysCase> Cases() {
  return {
      {"score settings: typed at once and Return",
       ScoreSettings,
       [](Director_Script& k, std::vector<std::string>& seen, int) {
         k.Then([&] { See(seen); Director_Type("20"); Director_Return(); }, DialogHasKeys);
       },
       {"1044:15"},
       "OK 20"},
      {"score settings: refused, the text kept selected, typed over",
       ScoreSettings,
       [](Director_Script& k, std::vector<std::string>& seen, int) {
         k.Then([&] { Director_Type("25"); Director_Return(); }, DialogHasKeys)
             .Then([&] { seen.push_back(MessageText().find("\"25\"") != std::string::npos ? "refused 25" : MessageText());
                         Director_Return(); }, MessageHasKeys)
             .Then([&] { See(seen); Director_Type("12"); Director_Return(); }, DialogHasKeys);
       },
       {"refused 25", "1044:25"},
       "OK 12"},
      {"score settings: Escape right after a refusal",
       ScoreSettings,
       [](Director_Script& k, std::vector<std::string>& seen, int) {
         k.Then([&] { Director_Type("25"); Director_Return(); }, DialogHasKeys)
             .Then([&] { Director_Return(); }, MessageHasKeys)
             .Then([&] { See(seen); Director_Escape(); }, DialogHasKeys);
       },
       {"1044:25"},
       "Cancel 15"},
      {"section name: a name another section has keeps the dialog open",
       SectionName,
       [](Director_Script& k, std::vector<std::string>& seen, int) {
         k.Then([&] { See(seen); Director_Type("b"); Director_Return(); }, DialogHasKeys)
             .Then([&] { seen.push_back(MessageText().find("\"b\"") != std::string::npos ? "refused b" : MessageText());
                         Director_Return(); }, MessageHasKeys)
             .Then([&] { See(seen); Director_Type("E"); Director_Return(); }, DialogHasKeys);
       },
       {"1116:C", "refused b", "1116:b"},
       "OK E"},
      {"section name: a pasted text longer than the box takes is refused whole, naming the box",
       SectionName,
       [](Director_Script& k, std::vector<std::string>& seen, int) {
         k.Then([&] {
            QApplication::clipboard()->setText(QString(40000, QLatin1Char('x')));
            Director_Key(Qt::Key_V, Qt::ControlModifier);
            Director_Return();
          }, DialogHasKeys)
             .Then([&] {
               const std::string text = MessageText();
               seen.push_back(text.find("40000") != std::string::npos ? "refused 40000" : text.substr(0, 80));
               Director_Return();
             }, MessageHasKeys)
             .Then([&] {
               seen.push_back(std::to_string(Director_Selected(QApplication::focusWidget()).size()) + " selected");
               Director_Escape();
             }, DialogHasKeys);
       },
       {"refused 40000", "40000 selected"},
       "Cancel "},
      {"section name: a refusal quoting a 200-letter name wraps within its window",
       SectionName,
       [](Director_Script& k, std::vector<std::string>& seen, int) {
         k.Then([&] { Director_Type(QString(200, QLatin1Char('N'))); Director_Return(); }, DialogHasKeys)
             .Then([&] { ExpectMessageFits(); seen.push_back("shown"); Director_Return(); }, MessageHasKeys)
             .Then([&] { Director_Escape(); }, DialogHasKeys);
       },
       {"shown"},
       "Cancel "},
      {"recorder map: 40,000 characters pasted, Tab onto OK, Return: refused in a message that fits the screen",
       RecorderMap,
       [](Director_Script& k, std::vector<std::string>& seen, int) {
         k.Then([&] {
            QApplication::clipboard()->setText(QString(40000, QLatin1Char('7')));
            Director_Key(Qt::Key_V, Qt::ControlModifier);
            TabTo("1");
            See(seen);
            Director_Return();
          }, DialogHasKeys)
             .Then([&] {
               ExpectMessageFits();
               const std::string text = MessageText();
               seen.push_back(text.find("40000") != std::string::npos && text.size() < 1000 ? "refused 40000" : text.substr(0, 80));
               Director_Return();
             }, MessageHasKeys)
             .Then([&] {
               seen.push_back(std::to_string(Director_Selected(QApplication::focusWidget()).size()) + " selected");
               Director_Escape();
             }, DialogHasKeys);
       },
       {"1:", "refused 40000", "40000 selected"},
       "Cancel 1=101"},
      {"a message of 40,000 characters fits the screen, the whole text in its details",
       LongMessage,
       [](Director_Script& k, std::vector<std::string>& seen, int) {
         k.Then([&] {
           ExpectMessageFits();
           auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
           seen.push_back(box != nullptr && box->detailedText().count(QLatin1Char('m')) == 40000 ? "whole in details" : "lost");
           seen.push_back(MessageText().find("40000") != std::string::npos ? "says 40000" : "says nothing");
           Director_Return();
         }, MessageHasKeys);
       },
       {"whole in details", "says 40000"},
       "shown"},
      {"entry-list import: Tab leaves the list onto Load file, whose Return asks for the file",
       EntryListImport,
       [](Director_Script& k, std::vector<std::string>& seen, int) {
         k.Then([&] { Director_Tab(); See(seen); Director_Return(); }, DialogHasKeys)
             .Then([&] { See(seen); Director_Escape(); }, DialogHasKeys);
       },
       {"1002:", "1002:"},
       "Cancel (a file asked for)"},
      {"entry-list import: Tab onto OK, Return is OK, which names what to do and puts the cursor on Load file",
       EntryListImport,
       [](Director_Script& k, std::vector<std::string>& seen, int language) {
         k.Then([&] { TabTo("1"); See(seen); Director_Return(); }, DialogHasKeys)
             .Then([&, language] {
               seen.push_back(MessageText() == (language == 0 ? "参赛表是空的: 请读取文件或粘贴参赛表."
                                                              : "The entry list is empty: load a file or paste the list.")
                                  ? "refused empty"
                                  : MessageText());
               Director_Return();
             }, MessageHasKeys)
             .Then([&] { See(seen); Director_Escape(); }, DialogHasKeys);
       },
       {"1:", "refused empty", "1002:"},
       "Cancel"},
      {"referee accounts: Space on + opens the add-referee window, whose Return adds; back on +, Tab onto OK, Return",
       RefereeAccounts,
       [](Director_Script& k, std::vector<std::string>& seen, int) {
         k.Then([&] { PressPlus(seen, true); }, DialogHasKeys)
             .Then([&] {
               See(seen);
               Director_Type("judge1");
               Director_Tab();
               Director_Type("Ann");
               Director_Return();  // the add-referee window's OK: the account is added
             }, AddRefereeHasKeys)
             .Then([&] { See(seen); TabTo("1"); See(seen); Director_Return(); }, BackOnPlus);
       },
       {"1000:", "1155:", "1000:", "1:"},
       "OK judge1=Ann"},
      {"referee accounts: the add-referee window left by Escape; Return on + opens it again; Return on Cancel cancels",
       RefereeAccounts,
       [](Director_Script& k, std::vector<std::string>& seen, int) {
         k.Then([&] { PressPlus(seen, false); }, DialogHasKeys)
             .Then([&] { See(seen); Director_Escape(); }, AddRefereeHasKeys)
             .Then([&] { See(seen); Director_Return(); }, BackOnPlus)
             .Then([&] { See(seen); Director_Escape(); }, AddRefereeHasKeys)
             .Then([&] { TabTo("2"); See(seen); Director_Return(); }, BackOnPlus);
       },
       {"1155:", "1000:", "1155:", "2:"},
       "Cancel "},
      {"replacements: Return in the list starts a line; Add's window adds on Return; back on Add, Tab onto OK, Return",
       Replacements,
       [](Director_Script& k, std::vector<std::string>& seen, int) {
         k.Then([&] {
            Director_Type("3>7");
            Director_Return();  // a new line of the list, the window stays
            See(seen);
            Director_Tab();  // Add
            See(seen);
            Director_Key(Qt::Key_Space, Qt::NoModifier, " ");
          }, DialogHasKeys)
             .Then([&] {
               See(seen);
               Director_Key(Qt::Key_Backtab, Qt::ShiftModifier);  // the old number
               Director_Key(Qt::Key_Down);
               Director_Key(Qt::Key_Down);
               Director_Tab();
               Director_Type("9");
               Director_Return();  // the add window's OK: the pair goes into the list
             }, [] { return DialogHasKeys() && Director_FocusName() == "1003"; })
             .Then([&] { See(seen); TabTo("1"); See(seen); Director_Return(); },
                   [] { return DialogHasKeys() && Director_FocusName() == "1002" && QApplication::activeModalWidget()->findChild<QWidget*>("1003") == nullptr; })
             .Then([&] {
               // "Please be cautious": its Cancel has the keys; Shift+Tab onto its OK.
               seen.push_back("asked");
               Director_Key(Qt::Key_Backtab, Qt::ShiftModifier);
               Director_Return();
             }, MessageHasKeys);
       },
       {"1001:", "1002:", "1003:0", "1002:", "1:", "asked"},
       "OK 3>7 4>9"},
      {"field settings: a name another field has keeps the dialog open",
       FieldSettings,
       [](Director_Script& k, std::vector<std::string>& seen, int) {
         k.Then([&] { See(seen); Director_Type("open pairs"); Director_Return(); }, DialogHasKeys)
             .Then([&] { Director_Return(); }, MessageHasKeys)
             .Then([&] { See(seen); Director_Type("Pairs 2"); Director_Return(); }, DialogHasKeys);
       },
       {"1010:Teams", "1010:open pairs"},
       "OK Pairs 2"},
      {"wizard: Return is Next, the cursor in each step's first box; Back asks nothing again",
       Wizard,
       [](Director_Script& k, std::vector<std::string>& seen, int) {
         k.Then([&] { See(seen); Director_Return(); }, DialogHasKeys)  // step 1: the count
             .Then([&] { See(seen); Director_Return(); }, [] { return DialogHasKeys() && Director_FocusName() == "1062"; })
             .Then([&] { See(seen); Director_Key(Qt::Key_Down); Director_Tab(); Director_Key(Qt::Key_Down); Director_Return(); },
                   [] { return DialogHasKeys() && Director_FocusName() == "1009"; })
             .Then([&] {
               See(seen);
               Director_Tab();
               Director_Tab();  // leaves the movement box, no tab typed into it
               See(seen);
               Director_Key(Qt::Key_Space, Qt::NoModifier, " ");  // Back
             }, [] { return DialogHasKeys() && Director_FocusName() == "1010"; })
             .Then([&] { See(seen); Director_Return(); }, [] { return DialogHasKeys() && Director_FocusName() == "1009"; })
             .Then([&] { Director_Return(); }, [] { return DialogHasKeys() && Director_FocusName() == "1010"; });
       },
       {"1066:", "1062:1~2,0;-1~-3", "1009:", "1010:1~2;3~4;5~6", "1085:", "1009:"},
       "OK step 4 groups asked 1"},
      {"question: a refused answer keeps the question open, its text selected",
       Question,
       [](Director_Script& k, std::vector<std::string>& seen, int) {
         k.Then([&] { See(seen); Director_Type("9"); Director_Return(); }, DialogHasKeys)
             .Then([&] { seen.push_back(MessageText().find("\"9\"") != std::string::npos ? "refused 9" : MessageText());
                         Director_Return(); }, MessageHasKeys)
             .Then([&] { See(seen); Director_Type("6"); Director_Return(); }, DialogHasKeys);
       },
       {"1014:5", "refused 9", "1014:9"},
       "OK 6"},
      {"question: Escape right after a refusal cancels it",
       Question,
       [](Director_Script& k, std::vector<std::string>&, int) {
         k.Then([&] { Director_Type("9"); Director_Return(); }, DialogHasKeys)
             .Then([&] { Director_Return(); }, MessageHasKeys)
             .Then([&] { Director_Escape(); }, DialogHasKeys);
       },
       {},
       "Cancel"},
  };
}

void RunCases(const std::vector<KeysCase>& cases) {
  for (const KeysCase& c : cases) {
    for (int language : {0, 1}) {
      SCOPED_TRACE(std::string(c.what) + (language == 0 ? " (Chinese)" : " (English)"));
      DialogsPrompt prompt(language);
      Director_Script keys;
      std::vector<std::string> seen;
      c.script(keys, seen, language);
      const std::string end = c.run(language, prompt, keys);
      EXPECT_TRUE(keys.Finished()) << "the window closed after step " << keys.StepsDone();
      EXPECT_EQ(seen, c.expected_seen);
      EXPECT_EQ(end, c.expected_end);
      // Nothing left open for the next case.
      while (QWidget* modal = QApplication::activeModalWidget()) modal->close();
      QApplication::processEvents();
    }
  }
}

}  // namespace

TEST(DialogKeys, EveryCaseAsTheDirectorsKeysArrive) {
  EnsureApp();
  RunCases(Cases());
}

TEST(DialogKeys, ReturnOnCancelCancelsEveryWindow) {
  EnsureApp();
  RunCases(CancelCases());
}

// A step that turns the event loop itself (to let a click's own work run) ends before the next
// step begins: the next one's keys never land in the middle of it, however late it runs. (A step
// that opens a window still has the next run inside it: the refusals of DialogKeys.)
TEST(DirectorScript, AStepThatTurnsTheLoopEndsBeforeTheNextBegins) {
  EnsureApp();
  QDialog dialog;
  auto* box = new QLineEdit(&dialog);
  box->setFocus();
  std::vector<std::string> done;
  Director_Script script;
  script
      .Then([&] {
        // Long enough that the next step is due while this one still turns the loop.
        QThread::msleep(20);
        QApplication::processEvents();
        done.push_back("first ended");
      })
      .Then([&] {
        done.push_back("second");
        dialog.accept();
      });
  script.Start();
  dialog.exec();
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(done, (std::vector<std::string>{"first ended", "second"}));
}
