// Every command of the main match window's menus (File, Field in both forms, section, round,
// table, device server) runs once, through the window's own menu openers, on a match where the
// menu enables it: every question agreed to, every text kept as proposed, every dialog
// confirmed as filled, every file question cancelled. The rows come from the menus as the
// window builds them, so a new row is run without touching this test, and a row no setting
// below enables fails it. The same holds for the Options menu of every sheet window those
// commands open (the shared table and A4 menus with each sheet's own rows), chosen in the real
// popup. The match mutex rule is strict in every test, so a question, dialog or menu under the
// lock in any of these commands fails here, and so does one of Qt's own dialogs (a message box,
// a file, colour or font dialog) that a command shows past the prompt and the file chooser it
// was handed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QErrorMessage>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <QPointer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <map>
#include <typeinfo>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/core/field_menus.h"
#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "app/round_table/section_menu.h"
#include "core/match_types.h"
#include "devices/handler/device_server_menu.h"
#include "dialogs/model/dialog_model.h"
#include "dialogs/model/section_wizard.h"
#include "platform/file_chooser.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/section_queries.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "platform/prompt.h"
#include "screens/screen_publish.h"
#include "tests/app/menu_desktop_fixture.h"
#include "dialogs/setup_dialogs.h"
#include "dialogs/thin_dialog.h"
#include "tests/support/as_typed.h"
#include "tests/ui_kit/director_keys.h"
#include "tests/ui_kit/window_menu_clicker.h"

namespace {

enum class Menu { File, Field, FieldRightClick, Section, Round, Table, DeviceServer };

std::string MenuName(Menu menu) {
  switch (menu) {
    case Menu::File: return "File";
    case Menu::Field: return "Field";
    case Menu::FieldRightClick: return "Field (right click)";
    case Menu::Section: return "section";
    case Menu::Round: return "round";
    case Menu::Table: return "table";
    case Menu::DeviceServer: return "device server";
  }
  return "";
}

// Agrees to every question and keeps every text, colour and font as proposed; each still passes
// the ask check (a question under the match mutex is refused and fails the test).
struct AgreeingPrompt : ScriptedPrompt {
  bool AskOkCancel(const std::string& text) override {
    Answer(true);
    return ScriptedPrompt::AskOkCancel(text);
  }
  bool AskYesNo(const std::string& text) override {
    Answer(true);
    return ScriptedPrompt::AskYesNo(text);
  }
  std::optional<std::string> AskText(const std::string& text, const std::string& initial) override {
    // Asked again with what it answered, the proposal was refused: Cancel, as proposing it again
    // would be refused for ever.
    const bool again = refused_since_answer_ && last_answer_ == std::make_pair(text, initial);
    AnswerText(again ? std::nullopt : std::optional<std::string>(initial));
    last_answer_ = {text, initial};
    refused_since_answer_ = false;
    return ScriptedPrompt::AskText(text, initial);
  }
  void ShowMessage(const std::string& text) override {
    refused_since_answer_ = true;
    ScriptedPrompt::ShowMessage(text);
  }
  std::optional<ColorRef> ChooseColour(ColorRef initial) override {
    AnswerColour(initial);
    return ScriptedPrompt::ChooseColour(initial);
  }
  std::optional<Prompt_Font> ChooseFont(const Prompt_Font& initial) override {
    AnswerFont(initial);
    return ScriptedPrompt::ChooseFont(initial);
  }

 private:
  std::pair<std::string, std::string> last_answer_;
  bool refused_since_answer_ = false;
};

// The same, but every one-line question shows in the desktop's own question window.
struct ShownQuestionsPrompt : AgreeingPrompt {
  explicit ShownQuestionsPrompt(int language) : shown(language) {}
  std::optional<std::string> AskText(const std::string& text, const std::string& initial) override {
    asked_texts.push_back(text);
    return AsTyped_Ask(Prompt_Asker(shown), text, initial);
  }
  DialogsPrompt shown;
  std::vector<std::string> asked_texts;
};

// The director at each dialog and one-line question a command opens: looks where the cursor is
// as it opens, walks the Tab order once round (Return pressing the button Tab leaves the keys on,
// and OK from any other control), and leaves with Tab onto Cancel and Return (a question with
// Return, keeping what it proposes; Cancel when it comes back refused; the new section's name with
// Return too, for the wizard it opens). A wizard is walked page by page
// with Return (its Next while OK is disabled) to the page where OK is, then one page back with
// its Back button reached by Tab and pressed with Space; each page it shows is looked at as a
// dialog opening, and it is left with Escape. What was wrong is collected.
class DialogSweeper {
 public:
  // `told`: what the director has been told so far (the prompt's messages), to tell a refusal
  // from a key that does nothing.
  explicit DialogSweeper(const ScriptedPrompt& told) : told_(told) {}
  void Tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    auto* dialog = qobject_cast<ThinDialog*>(modal);
    if (dialog == nullptr) {
      // A window not built on the dialog frame (the logon settings, a print dialog): not swept.
      if (auto* other = qobject_cast<QDialog*>(modal))
        other->reject();
      else
        modal->close();
      return;
    }
    if (modal == left_ && modal->isVisible()) {
      if (++left_turns_ > 50) {
        faults.push_back(Name(dialog) + ": Return on Cancel (or Escape) did not close it");
        dialog->reject();
      }
      return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus->window() != modal) {
      if (++waits_ > 200) {
        faults.push_back(Name(dialog) + ": no control has the keys as it opens");
        dialog->reject();
        waits_ = 0;
      }
      return;
    }
    waits_ = 0;
    Examine(*dialog);
  }

  std::vector<std::string> faults;
  std::set<std::string> seen;

 private:
  static std::string Name(QWidget* dialog) {
    return dialog->objectName().toStdString() + " \"" + dialog->windowTitle().toStdString() + "\"";
  }
  static bool TakesTyping(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return !e->isReadOnly();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return !m->isReadOnly();
    if (auto* b = qobject_cast<QComboBox*>(w)) return b->isEditable();
    return false;
  }
  // The controls Tab stops at, in the dialog's focus chain: shown, enabled, taking Tab.
  static std::vector<QWidget*> Stops(QWidget* dialog) {
    std::vector<QWidget*> stops;
    for (QWidget* w = dialog->nextInFocusChain(); w != dialog; w = w->nextInFocusChain())
      if (w->isVisibleTo(dialog) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->focusProxy() == nullptr)
        stops.push_back(w);
    return stops;
  }
  // What a page shows: each control with whether it is shown and enabled.
  static std::vector<std::tuple<QString, bool, bool>> PageOf(QWidget* dialog) {
    std::vector<std::tuple<QString, bool, bool>> page;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
      bool control = false;
      w->objectName().toInt(&control);
      if (control) page.emplace_back(w->objectName(), w->isVisibleTo(dialog), w->isEnabled());
    }
    return page;
  }
  // The button Return presses: the default one shown.
  static QPushButton* DefaultButton(QWidget* dialog) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->isDefault() && b->isVisibleTo(dialog)) return b;
    return nullptr;
  }
  // Drawn after `a`: lower, or on its row and to its right.
  static bool DrawnAfter(QWidget* dialog, QWidget* a, QWidget* b) {
    const QRect ra(a->mapTo(dialog, QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(dialog, QPoint(0, 0)), b->size());
    const int tolerance = std::min(ra.height(), rb.height()) / 2;
    if (rb.center().y() > ra.center().y() + tolerance) return true;
    return std::abs(rb.center().y() - ra.center().y()) <= tolerance && rb.center().x() > ra.center().x();
  }

  void Examine(ThinDialog& dialog) {
    const std::string name = Name(&dialog);
    const bool question = dialog.objectName().contains("CDlgInputTextValue");
    seen.insert(dialog.objectName().toStdString());
    // The cursor as it opens: the first box that takes typing, its text selected, else the first stop.
    const std::vector<QWidget*> stops = Stops(&dialog);
    QWidget* expected = nullptr;
    for (QWidget* w : stops)
      if (TakesTyping(w)) {
        expected = w;
        break;
      }
    if (expected == nullptr && !stops.empty()) expected = stops.front();
    QWidget* first = QApplication::focusWidget();
    if (first != expected)
      faults.push_back(name + ": opens with the cursor in \"" + first->objectName().toStdString() + "\" (" +
                       first->metaObject()->className() + "), not in \"" +
                       (expected ? expected->objectName().toStdString() : std::string()) + "\"");
    else if (TakesTyping(first) && Director_Selected(first) != Director_BoxText(first))
      faults.push_back(name + ": opens with the text of \"" + first->objectName().toStdString() + "\" not selected");
    // Once round the Tab order: every stop a control, in the order drawn, none keeping the Tab;
    // on every button it reaches Return presses that button, elsewhere what it pressed as the
    // dialog opened (OK).
    QPushButton* lead = DefaultButton(&dialog);
    QWidget* at = first;
    bool wrapped = false;
    for (size_t turn = 0; turn <= stops.size() + 1; ++turn) {
      const QString before = Director_BoxText(at);
      Director_Tab();
      QWidget* next = QApplication::focusWidget();
      if (next == nullptr || next->window() != &dialog) break;
      if (next == at) {
        faults.push_back(name + ": Tab stays in \"" + at->objectName().toStdString() + "\"");
        break;
      }
      if (Director_BoxText(at) != before) faults.push_back(name + ": Tab typed into \"" + at->objectName().toStdString() + "\"");
      bool control = false;
      next->objectName().toInt(&control);
      if (!control)
        faults.push_back(name + ": a Tab stop that is no control (" + std::string(next->metaObject()->className()) + ")");
      QPushButton* pressed = DefaultButton(&dialog);
      if (auto* button = qobject_cast<QPushButton*>(next); button != nullptr && pressed != button)
        faults.push_back(name + ": Return after Tab onto \"" + button->text().toStdString() + "\" presses \"" +
                         (pressed ? pressed->text().toStdString() : std::string()) + "\", not it");
      else if (button == nullptr && lead != nullptr && pressed != lead)
        faults.push_back(name + ": Return in \"" + next->objectName().toStdString() + "\" presses \"" +
                         (pressed ? pressed->text().toStdString() : std::string()) + "\", not \"" +
                         lead->text().toStdString() + "\"");
      if (next == first) break;
      if (!DrawnAfter(&dialog, at, next)) {
        if (wrapped)
          faults.push_back(name + ": Tab goes from \"" + at->objectName().toStdString() + "\" back to \"" +
                           next->objectName().toStdString() + "\"");
        wrapped = true;
      }
      at = next;
    }
    if (Walked(dialog, name, stops)) return;
    walks_.erase(&dialog);
    left_ = &dialog;
    left_turns_ = 0;
    const bool through = kThrough.count(dialog.objectName()) != 0;
    if ((question || through) && questions_left_.count(dialog.windowTitle()) == 0) {
      questions_left_.insert(dialog.windowTitle());
      Director_Return();
    } else {
      LeaveByCancel(dialog, name, stops);
    }
  }

  // Tab onto Cancel (Close in a notice) and Return on it, as its focus frame shows; Escape where
  // Tab does not reach it.
  void LeaveByCancel(ThinDialog& dialog, const std::string& name, const std::vector<QWidget*>& stops) {
    auto* cancel = dialog.findChild<QPushButton*>(QString::number(kIdCancel));
    if (cancel == nullptr || !cancel->isVisibleTo(&dialog) || !cancel->isEnabled()) {
      Director_Escape();
      return;
    }
    for (size_t turn = 0; QApplication::focusWidget() != cancel && turn <= stops.size(); ++turn) Director_Tab();
    if (QApplication::focusWidget() != cancel) {
      faults.push_back(name + ": Tab does not reach Cancel");
      Director_Escape();
      return;
    }
    Director_Return();
  }

  // Return is OK, or Next while OK is disabled; a wizard goes on to its next page (true), and from
  // its last page one page back by keys (true); false when the dialog is to be left.
  bool Walked(ThinDialog& dialog, const std::string& name, const std::vector<QWidget*>& stops) {
    auto* ok = dialog.findChild<QPushButton*>("1");
    QPushButton* lead = DefaultButton(&dialog);
    const bool ok_on = ok != nullptr && ok->isEnabled();
    if (ok_on && lead != ok)
      faults.push_back(name + ": Return presses \"" + (lead ? lead->text().toStdString() : std::string()) + "\", not OK");
    if (!ok_on && (lead == nullptr || !lead->isEnabled())) faults.push_back(name + ": Return presses nothing while OK is disabled");
    Walk& walk = walks_[&dialog];
    if (++walk.pages > 12) return false;
    // A button with the cursor on it is what Return presses in any dialog; a wizard's Next is the
    // default with the cursor in the page's box while its OK is disabled.
    if (!walk.back && ok != nullptr && !ok_on && lead != nullptr && lead->isEnabled() &&
        lead != QApplication::focusWidget()) {
      const auto before = PageOf(&dialog);
      const size_t told = told_.asked().size();
      Director_Return();
      if (PageOf(&dialog) != before) {
        ++walk.forward;
        return true;
      }
      // Refused (a choice the page still wants): the director was told why, and the walk turns back.
      if (told_.asked().size() == told)
        faults.push_back(name + ": Return (\"" + lead->text().toStdString() + "\") showed no next page and said nothing");
    }
    if (walk.back || walk.forward == 0) return false;
    walk.back = true;
    seen.insert(dialog.objectName().toStdString() + " (walked)");
    const auto back_id = kBack.find(dialog.objectName());
    if (back_id == kBack.end()) return false;
    QWidget* back = dialog.findChild<QPushButton*>(QString::number(back_id->second));
    for (size_t turn = 0; back != nullptr && QApplication::focusWidget() != back && turn <= stops.size(); ++turn) Director_Tab();
    if (back == nullptr || QApplication::focusWidget() != back) {
      faults.push_back(name + ": Tab does not reach the wizard's Back");
      return false;
    }
    const auto before = PageOf(&dialog);
    Director_Key(Qt::Key_Space, Qt::NoModifier, " ");
    if (PageOf(&dialog) != before) return true;
    faults.push_back(name + ": Back (Space) did not show the page before");
    return false;
  }

  // Dialogs left once with Return, as proposed, for the window they lead to: the new section's
  // name, then its wizard.
  inline static const std::set<QString> kThrough = {"CDlgCreateGroup_InputGroupNum"};
  // The Back button of each wizard that has one.
  inline static const std::map<QString, int> kBack = {{"CDlgCreateMatchGroup", CDlgCreateMatchGroup::kIdPrev}};

  struct Walk {
    int forward = 0;  // pages moved on by Return
    bool back = false;
    int pages = 0;
  };
  const ScriptedPrompt& told_;
  std::map<const QWidget*, Walk> walks_;
  QPointer<QWidget> left_;
  int left_turns_ = 0;
  int waits_ = 0;
  std::set<QString> questions_left_;
};

// Where the menus open and how the match is changed first (under its mutex).
struct Setting {
  std::string name;
  int field = 0;  // the current field's index
  std::string section = "A";
  RSnum_kk round{1, 0};
  int table = 1;
  std::function<void(const MatchLock&, FieldList_kk&)> prepare;
  // Then on the window, with the mutex free.
  std::function<void(WndField_vx&, DesktopWnd_kkSvr&)> window;
};

// Three movement lines, so that the next round (3) of sections A and B has one.
constexpr char kThreeRounds[] = "1:2>1;3:4>2\r\n1:3>1;2:4>2\r\n1:4>1;2:3>2";

FieldOne_kk* FieldAt(FieldList_kk& match, int index) { return match.Fields()[index].get(); }

void SetMovements(const MatchLock& held, FieldList_kk& match) {
  for (const auto& group : FieldAt(match, 0)->Groups()) group->Set_MovementText(held, kThreeRounds);
  Node_CurrentSessionCall(held, FieldAt(match, 0)->Groups()[0].get(), 46913);
}

void SetTeamType(const MatchLock& held, FieldList_kk& match, int type) { FieldAt(match, 1)->Set_MatchType(held, type); }

WndField_DeviceServerMenu LocalDeviceMenu(WndField_vx& w) {
  WndField_DeviceServerMenu lan(w.DeviceHandler(), w.WindowPrompt());
  lan.address = "127.0.0.1";
  lan.port = 0;
  lan.run_settings_dialog = [](int) { return true; };
  return lan;
}

// The club logged on to the online centre (no centre address is set here, so a connection
// fails at once with its notice); the File menu takes the account over as it opens.
void LogOnClub(WndField_vx& w, DesktopWnd_kkSvr& desktop) {
  desktop.LogonParam().Set_ClubName("Lakeside Bridge Club");
  w.menu_script = [](const PopupMenu_Model&) { return 0; };
  w.FileMenu();
}

std::vector<Setting> Settings() {
  return {
      {"pairs with movements and a MatchID", 0, "A", {1, 0}, 1, SetMovements, {}},
      {"Swiss teams", 1, "T", {1, 0}, 1, {}, {}},
      {"teams round robin", 1, "T", {1, 0}, 1, [](const MatchLock& held, FieldList_kk& m) { SetTeamType(held, m, MatchType_TeamRoundRobin); }, {}},
      {"teams knockout", 1, "T", {1, 0}, 1, [](const MatchLock& held, FieldList_kk& m) { SetTeamType(held, m, MatchType_TeamKnockout); }, {}},
      {"pairs with a section without sessions", 0, "C", {1, 0}, 1,
       [](const MatchLock& held, FieldList_kk& m) {
         GroupOne_kk* c = FieldAt(m, 0)->AddGroup(held, 9, "C", "", "", "");
         for (int entry = 1; entry <= 8; ++entry) c->SignupList(held).AddEntry(held, entry);
       },
       {}},
      {"teams with a MatchID, the club logged on", 1, "T", {1, 0}, 1,
       [](const MatchLock& held, FieldList_kk& m) {
         Node_CurrentSessionCall(held, FieldAt(m, 1)->Groups()[0].get(), 46914);
       },
       LogOnClub},
      {"no match file open", 0, "A", {1, 0}, 1, {},
       [](WndField_vx& w, DesktopWnd_kkSvr&) { w.RunFileCommand(FileMenu_Close); }},
      {"the device server running", 0, "A", {1, 0}, 1, {},
       [](WndField_vx& w, DesktopWnd_kkSvr&) { LocalDeviceMenu(w).StartServer(); }},
  };
}

// The class of one of Qt's own dialogs that asks a question (message box, file, input, error,
// colour, font or progress dialog), or null for any other window.
const char* Qt_OwnDialogName(QWidget* widget) {
  if (qobject_cast<QMessageBox*>(widget)) return "QMessageBox";
  if (qobject_cast<QFileDialog*>(widget)) return "QFileDialog";
  if (qobject_cast<QInputDialog*>(widget)) return "QInputDialog";
  if (qobject_cast<QErrorMessage*>(widget)) return "QErrorMessage";
  if (qobject_cast<QColorDialog*>(widget)) return "QColorDialog";
  if (qobject_cast<QFontDialog*>(widget)) return "QFontDialog";
  if (qobject_cast<QProgressDialog*>(widget)) return "QProgressDialog";
  return nullptr;
}

std::string QtOwnDialog_Describe(QWidget* widget) {
  std::string text = Qt_OwnDialogName(widget);
  if (auto* box = qobject_cast<QMessageBox*>(widget)) text += ": " + box->text().toStdString();
  return text;
}

class EveryMenuCommandUiTest : public MenuDesktopUiTest {
 protected:
  EveryMenuCommandUiTest() : MenuDesktopUiTest("every_menu_command_shots") {}

  // Opens a fresh desktop in English on the setting's match and the menu; the first menu the
  // window opens is answered with `id` (0: nothing), the rows it showed kept in `shown`.
  // With a `director`, the dialogs and one-line questions show as the director meets them, in
  // `language`, and the director handles each modal window on every turn of the event loop.
  void Open(Menu menu, const Setting& setting, int id, PopupMenu_Model* shown, int language = 1,
            const std::function<void()>& director = {}) {
    WndField_vx& w = OpenDesktop(language, "walk");
    if (setting.prepare) {
      const MatchLock lock(w.Match());
      setting.prepare(lock, w.MatchRoot());
    }
    w.RunFieldCommand(FieldMenu_FirstField + setting.field);
    DesktopWnd_kkSvr& desktop = Desktop();
    if (setting.window) setting.window(w, desktop);
    if (!director) {
      desktop.text_dialog_script = [](CDlgInputTextValue&) { return true; };
      w.dialog_script = [](DialogModel&) { return true; };
    }
    w.prepare_device_menu = [director](WndField_DeviceServerMenu& lan) {
      lan.address = "127.0.0.1";
      lan.port = 0;
      if (!director) lan.run_settings_dialog = [](int) { return true; };
    };
    int opened = 0;
    w.menu_script = [&opened, id, shown](const PopupMenu_Model& rows) {
      if (opened++ != 0) return 0;
      if (shown) *shown = rows;
      return id;
    };
    // A window a command runs without a script (the logon settings) is closed as it opens. One
    // of Qt's own dialogs is closed too, but fails the command: every question goes through the
    // prompt and the file chooser handed down, which this test scripts.
    QTimer closer;
    std::vector<std::string> raw_dialogs;
    QObject::connect(&closer, &QTimer::timeout, [&raw_dialogs, &director] {
      if (director) return director();
      QWidget* modal = QApplication::activeModalWidget();
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != modal && Qt_OwnDialogName(top) != nullptr) {
          raw_dialogs.push_back(QtOwnDialog_Describe(top));
          top->close();
        }
      if (modal != nullptr && Qt_OwnDialogName(modal) != nullptr) raw_dialogs.push_back(QtOwnDialog_Describe(modal));
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    });
    closer.start(0);
    using Cursor = WndField_vx::Cursor_FieldWnd;
    switch (menu) {
      case Menu::File: w.FileMenu(); break;
      case Menu::Field: w.FieldMenu(false); break;
      case Menu::FieldRightClick: w.FieldMenu(true); break;
      case Menu::Section: w.SectionMenu(Cursor(setting.section, 0, RSnum_kk(), Cursor::Hit_SectionHeader)); break;
      case Menu::Round: w.RoundMenu(Cursor(setting.section, 0, setting.round, Cursor::Hit_RoundHeader)); break;
      case Menu::Table: w.TableMenu(Cursor(setting.section, setting.table, setting.round, Cursor::Hit_None)); break;
      case Menu::DeviceServer: w.DeviceServerMenu(); break;
    }
    QApplication::processEvents();
    if (after_command_) after_command_(desktop);
    QApplication::processEvents();
    closer.stop();
    EXPECT_EQ(raw_dialogs, std::vector<std::string>{}) << "Qt's own dialog shown past the prompt and the file chooser";
    w.menu_script = [](const PopupMenu_Model&) { return 0; };
    EXPECT_EQ(prompt_.busy, 0);
    if (w.DeviceServerRunning()) LocalDeviceMenu(w).StopServer();
  }

  AgreeingPrompt agree_;
  ScriptedFileChooser files_;  // every file question cancelled
  // Runs after each command, on its desktop, before the dialogs are no longer closed.
  std::function<void(DesktopWnd_kkSvr&)> after_command_;
};

// The sheet windows on show on the desktop (a table or an A4 page with the shared menu).
std::vector<BridgeWnd_base*> SheetsOnShow(DesktopWnd_kkSvr& desktop) {
  std::vector<BridgeWnd_base*> sheets;
  for (BridgeWnd_base* wnd : desktop.findChildren<BridgeWnd_base*>())
    if (wnd->isVisible() &&
        (dynamic_cast<ScreenPublish_GridWindow*>(wnd) != nullptr || dynamic_cast<ScreenPublish_A4Window*>(wnd) != nullptr))
      sheets.push_back(wnd);
  return sheets;
}

std::vector<int> Items(const PopupMenu_Model& rows, bool enabled_only) {
  std::vector<int> ids;
  for (const PopupMenu_Row& row : rows.Rows())
    if (!row.separator && !row.submenu && row.id != 0 && (row.enabled || !enabled_only)) ids.push_back(row.id);
  return ids;
}

}  // namespace

TEST_F(EveryMenuCommandUiTest, EveryCommandRunsWhereItsMenuEnablesIt) {
  // The section menu shows input modes 3 and 4 but never offers them.
  const std::set<int> never_offered = {SectionMenuCmd_InputMode0 + 3, SectionMenuCmd_InputMode0 + 4};
  // The Field menu's two forms run one set of commands (its right-click form greys New Field).
  const std::vector<std::vector<Menu>> menus = {{Menu::File},  {Menu::Field, Menu::FieldRightClick},
                                                {Menu::Section}, {Menu::Round},
                                                {Menu::Table}, {Menu::DeviceServer}};
  for (const std::vector<Menu>& forms : menus) {
    std::set<int> listed, ran;
    for (Menu menu : forms) {
      for (const Setting& setting : Settings()) {
        SCOPED_TRACE(MenuName(menu) + " menu, " + setting.name);
        PopupMenu_Model rows;
        Open(menu, setting, 0, &rows);
        for (int id : Items(rows, false)) listed.insert(id);
        for (int id : Items(rows, true)) {
          if (!ran.insert(id).second) continue;
          SCOPED_TRACE("command " + std::to_string(id));
          Open(menu, setting, id, nullptr);
        }
      }
    }
    std::ostringstream never;
    for (int id : listed)
      if (!ran.count(id) && !(forms[0] == Menu::Section && never_offered.count(id))) never << " " << id;
    EXPECT_EQ(never.str(), "") << "the " << MenuName(forms[0]) << " menu never enables these rows here: add a setting";
    EXPECT_FALSE(ran.empty()) << MenuName(forms[0]);
  }
}

// Every dialog and one-line question the menus reach, shown as the director meets them in both
// languages and driven by keys sent to whatever has the focus: the cursor in its first box as it
// opens, its text selected; Tab once round in the order drawn, no stop that is no control, none
// kept by a multi-line box; Escape closes it.
TEST_F(EveryMenuCommandUiTest, EveryDialogTakesTheDirectorsKeysAsItOpens) {
  const std::vector<Menu> menus = {Menu::File, Menu::Field, Menu::Section, Menu::Round, Menu::Table, Menu::DeviceServer};
  for (int language : {0, 1}) {
    ShownQuestionsPrompt questions(language);
    DialogSweeper sweeper(questions);
    const std::function<void()> director = [&sweeper] { sweeper.Tick(); };
    for (Menu menu : menus) {
      std::set<int> ran;
      for (const Setting& setting : Settings()) {
        PopupMenu_Model rows;
        Open(menu, setting, 0, &rows, language);
        for (int id : Items(rows, true)) {
          if (!ran.insert(id).second) continue;
          SCOPED_TRACE(MenuName(menu) + " menu, " + setting.name + ", command " + std::to_string(id) +
                       (language == 0 ? " (Chinese)" : " (English)"));
          Open(menu, setting, id, nullptr, language, director);
        }
      }
    }
    std::ostringstream faults;
    for (const std::string& fault : sweeper.faults) faults << fault << "\n";
    EXPECT_EQ(faults.str(), "") << (language == 0 ? "Chinese" : "English");
    std::ostringstream seen;
    for (const std::string& name : sweeper.seen) seen << name << " ";
    EXPECT_GE(sweeper.seen.size(), 26u) << seen.str();
    // The new section wizard, walked page by page.
    EXPECT_EQ(sweeper.seen.count("CDlgCreateMatchGroup (walked)"), 1u) << seen.str();
  }
}

// The Options menu of every sheet window the main menus open, walked once per kind of sheet on
// the content the command gave it: every enabled row chosen in the real popup with the mutex
// free (the print and publishing dialogs closed as they open, the row height kept).
TEST_F(EveryMenuCommandUiTest, EverySheetOptionsMenuCommandRuns) {
  std::map<std::string, std::set<int>> walked;  // sheet class -> the rows run
  after_command_ = [this, &walked](DesktopWnd_kkSvr& desktop) {
    for (BridgeWnd_base* sheet : SheetsOnShow(desktop)) {
      const std::string kind = typeid(*sheet).name();
      if (walked.count(kind)) continue;
      std::set<int>& ran = walked[kind];
      SCOPED_TRACE("the Options menu of " + kind);
      for (int id : Items(WindowMenu_Shown(*sheet), true)) {
        SCOPED_TRACE("row " + std::to_string(id));
        WindowMenu_Choose(*sheet, id);
        QApplication::processEvents();
        ran.insert(id);
        EXPECT_EQ(prompt_.busy, 0);
      }
    }
  };
  const std::vector<Menu> menus = {Menu::File, Menu::Section, Menu::Round, Menu::Table};
  for (Menu menu : menus) {
    for (const Setting& setting : {Settings()[0], Settings()[1]}) {
      PopupMenu_Model rows;
      Open(menu, setting, 0, &rows);
      for (int id : Items(rows, true)) {
        SCOPED_TRACE(MenuName(menu) + " menu, " + setting.name + ", command " + std::to_string(id));
        Open(menu, setting, id, nullptr);
      }
    }
  }
  after_command_ = {};
  std::ostringstream kinds;
  for (const auto& [kind, ran] : walked) {
    kinds << kind << ":" << ran.size() << " ";
    EXPECT_FALSE(ran.empty()) << kind << " shows an Options menu with no row enabled";
  }
  // The score tables, the schedule, the IMP and VP tables, movement sheets and the A4 pages.
  EXPECT_GE(walked.size(), 13u) << kinds.str();
  // The A4 pages' font rows chose through the desktop's prompt (each font kept as proposed).
  EXPECT_GE(std::count_if(agree_.asked().begin(), agree_.asked().end(),
                          [](const ScriptedPrompt::Asked& asked) { return asked.kind == ScriptedPrompt::Asked::Font; }),
            1);
}

// "All sections start a new round" with two sections: both get round 3 from their movements,
// asked once, with the match mutex free.
TEST_F(EveryMenuCommandUiTest, AllSectionsStartANewRoundInBothSections) {
  const Setting setting = Settings()[0];
  Open(Menu::Section, setting, SectionMenuCmd_AllSectionsRound, nullptr);
  ASSERT_EQ(agree_.asked().size(), 1u);
  EXPECT_EQ(agree_.asked()[0].text, "Do you want to start new rounds for all sections?[cn:要开始所有组的新一轮么?]");
  WndField_vx& w = Desktop().FieldWnd();
  const MatchLock lock(w.Match());
  for (const auto& group : w.MatchRoot().Fields()[0]->Groups()) {
    ASSERT_NE(group->FindSession(RSnum_kk(3, 0)), nullptr) << group->Get_GroupName();
    EXPECT_EQ(group->FindSession(RSnum_kk(3, 0))->Tables().size(), 2u) << group->Get_GroupName();
  }
}

// The section menu asks the prompt its window tree was given, not the program's: with another
// prompt installed over it, the question still reaches the desktop's own and its Yes counts.
TEST_F(EveryMenuCommandUiTest, TheMenuAsksTheWindowsPromptNotTheProgramsOne) {
  AgreeingPrompt own;
  ScriptedPrompt program;  // installed last: the program's prompt, answering Cancel
  Setting setting = Settings()[0];
  setting.window = [&own](WndField_vx&, DesktopWnd_kkSvr& desktop) { desktop.SetWindowPrompt(&own); };
  Open(Menu::Section, setting, SectionMenuCmd_AllSectionsRound, nullptr);
  EXPECT_TRUE(program.asked().empty());
  ASSERT_EQ(own.asked().size(), 1u);
  EXPECT_EQ(own.asked()[0].text, "Do you want to start new rounds for all sections?[cn:要开始所有组的新一轮么?]");
  WndField_vx& w = Desktop().FieldWnd();
  const MatchLock lock(w.MatchRoot());
  for (const auto& group : w.MatchRoot().Fields()[0]->Groups())
    EXPECT_NE(group->FindSession(RSnum_kk(3, 0)), nullptr) << group->Get_GroupName();
}
