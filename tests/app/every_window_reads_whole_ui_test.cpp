// Every window the main match window's menus open, on a 1024x768 screen in both languages, read
// whole: its title beside the title bar's icon and buttons, each label, button, check box and
// group box with the room its text needs, and the window on the screen. The program's own
// message boxes and questions show for real (the prompt start-up installs). Each dialog is looked
// at as it opens, then given OK once (a wizard its Next), so the messages its checks show are
// looked at too; a question is answered OK or Yes. Pictures of every window go to the folder
// BRIDGE_UI_SHOTS names.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/field_menus.h"
#include "core/text_file.h"
#include "dialogs/entry_windows.h"
#include "dialogs/model/entry_dialogs.h"
#include "tests/support/encoded_text.h"
#include "ui_kit/bridge_wnd_base.h"
#include "devices/handler/device_server_menu.h"
#include "dialogs/thin_dialog.h"
#include "platform/file_chooser.h"
#include "platform/qt/qt_prompt.h"
#include "tests/app/menu_desktop_fixture.h"

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// The offscreen platform's one screen made 1024x768; only before the application exists.
void UseSmallScreen() {
  if (QApplication::instance() != nullptr) return;
  const std::string config = TestFolder("small_screen") + "screen.json";
  std::ofstream(config) << R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": )" << kScreenWidth
                        << R"(, "height": )" << kScreenHeight
                        << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QByteArray::fromStdString(config));
}

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

// What a title bar shows: the title, then the program's name where the title is not that name.
QString TitleBarText(const QWidget& window) {
  const QString program = QGuiApplication::applicationDisplayName();
  const QString title = window.windowTitle();
  return program.isEmpty() || program == title ? title : title + QString::fromUtf8(" \u2014 ") + program;
}

// Where a window cuts what it shows: the title beside an icon and three buttons (about 100
// pixels), each text with less room than it asks, a control past the window's edge, the window
// past the screen's.
void FindCuts(QWidget& window, const std::string& where, std::vector<std::string>& cuts) {
  const auto cut = [&](const std::string& why, const QString& text) {
    cuts.push_back(where + ": " + why + " \"" + Utf8(text.left(60)) + "\"");
  };
  QFont bold = window.font();
  bold.setBold(true);
  const int title = QFontMetrics(bold).horizontalAdvance(TitleBarText(window)) + 100;
  if (title > window.width())
    cut("title cut (" + std::to_string(title) + " wanted, " + std::to_string(window.width()) + " given)",
        TitleBarText(window));
  const QRect screen = window.screen()->availableGeometry();
  if (!screen.contains(window.frameGeometry()))
    cut("past the " + std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + " screen", window.windowTitle());
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window) || w->window() != &window) continue;
    QString text;
    int wanted = 0;
    if (auto* label = qobject_cast<QLabel*>(w)) {
      text = label->text();
      if (text.isEmpty()) continue;
      if (label->wordWrap()) {
        if (label->heightForWidth(label->width()) > label->height() + 1)
          cut("wrapped taller than its box (" + std::to_string(label->heightForWidth(label->width())) + " > " +
                  std::to_string(label->height()) + ")",
              text);
      } else {
        wanted = label->sizeHint().width();
      }
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      text = button->text();
      if (!text.isEmpty()) wanted = button->sizeHint().width();
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      text = group->title();
      if (!text.isEmpty()) wanted = group->fontMetrics().horizontalAdvance(text) + 20;
    }
    if (wanted > w->width() + 1)
      cut("cut (" + std::to_string(wanted) + " wanted, " + std::to_string(w->width()) + " given)", text);
    const QRect inside(w->mapTo(&window, QPoint(0, 0)), w->size());
    if (!text.isEmpty() && (inside.right() > window.width() + 1 || inside.bottom() > window.height() + 1))
      cut("runs past the window's edge", text);
  }
}

// Looks at every modal window on each turn of the event loop: checked and pictured as it opens,
// then given OK (a wizard its Next) once or twice, and closed after that.
class WindowLooker {
 public:
  explicit WindowLooker(std::string shots) : shots_(std::move(shots)) {}
  void Tick() {
    if (pending_) return;
    // A menu a dialog opened (a preset's list) is closed first: the dialog under it waits on it.
    if (QWidget* popup = QApplication::activePopupWidget()) return (void)popup->close();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    const int visits = modal->property("looked").toInt() + 1;
    modal->setProperty("looked", visits);
    if (visits == 1) return;  // laid out and fitted once it shows
    if (visits == 2) Look(*modal);
    Act(*modal, visits);
  }
  // Every other window on show (a notice beside the window), looked at once.
  void LookAtTheRest() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && qobject_cast<QDialog*>(top) != nullptr && !top->property("looked").toBool()) {
        top->setProperty("looked", 2);
        Look(*top);
      }
  }
  void SetCommand(const std::string& command) { command_ = command; }
  std::vector<std::string> cuts;
  std::set<std::string> seen;
  // How many times each message's text was shown and looked at.
  std::map<std::string, int> message_showings;

 private:
  // What the director does at the window, on a turn of its own: a press that opens the next
  // modal window runs that window's event loop, where this tick's timer would not come again.
  void Act(QWidget& modal, int visits) {
    pending_ = true;
    QTimer::singleShot(0, [this, guarded = QPointer<QWidget>(&modal), visits] {
      pending_ = false;
      if (guarded != nullptr && guarded->isVisible()) Press(*guarded, visits);
    });
  }
  static void Press(QWidget& modal, int visits) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
      // Agreed to, so the command goes on to its next window.
      for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == QMessageBox::AcceptRole || box->buttonRole(button) == QMessageBox::YesRole)
          return button->click();
      box->close();
    } else if (auto* dialog = qobject_cast<ThinDialog*>(&modal); dialog != nullptr && visits <= 4) {
      for (const char* id : {"1080", "1"})
        if (auto* button = dialog->findChild<QPushButton*>(id); button != nullptr && button->isVisible() && button->isEnabled())
          return button->click();
      dialog->reject();
    } else if (auto* question = qobject_cast<QInputDialog*>(&modal); question != nullptr && visits == 2) {
      question->accept();
    } else if (auto* other = qobject_cast<QDialog*>(&modal)) {
      other->reject();
    } else {
      modal.close();
    }
  }
  void Look(QWidget& window) {
    const std::string name = window.objectName().isEmpty() ? window.metaObject()->className() : Utf8(window.objectName());
    seen.insert(name);
    // Each showing of a message is a box of its own, placed afresh: every one is looked at.
    if (auto* box = qobject_cast<QMessageBox*>(&window)) ++message_showings[Utf8(box->text())];
    FindCuts(window, command_ + " " + name, cuts);
    if (shots_.empty()) return;
    std::string file = shots_ + "/" + std::to_string(++shot_count_) + "_" + name + ".png";
    window.grab().save(QString::fromStdString(file));
  }
  std::string shots_;
  std::string command_;
  int shot_count_ = 0;
  bool pending_ = false;
};

class EveryWindowReadsWholeUiTest : public MenuDesktopUiTest {
 protected:
  EveryWindowReadsWholeUiTest() : MenuDesktopUiTest("every_window_whole_shots") {}
  void SetUp() override {
    UseSmallScreen();
    MenuDesktopUiTest::SetUp();
    BridgeWnd_SetScreenHeight(kScreenHeight);
  }
};

enum class Menu { File, Field, Section, Round, Table, DeviceServer };

std::string MenuName(Menu menu) {
  switch (menu) {
    case Menu::File: return "File";
    case Menu::Field: return "Field";
    case Menu::Section: return "section";
    case Menu::Round: return "round";
    case Menu::Table: return "table";
    case Menu::DeviceServer: return "LAN";
  }
  return "";
}

struct Where {
  std::string name;
  int field;  // the current field's index in the tree fixture's match
  std::string section;
  bool close_file = false;
};

}  // namespace

TEST_F(EveryWindowReadsWholeUiTest, EveryWindowTheMenusOpenReadsWholeOnA1024By768Screen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The screen is fixed as the application starts: ctest runs each test in a process of its own.
  if (screen.size() != QSize(kScreenWidth, kScreenHeight))
    GTEST_SKIP() << "run alone (as ctest does): this process's screen was made for an earlier test";
  // The program's own message boxes and questions, as start-up installs them; every file
  // question cancelled.
  QtPrompt real_prompt;
  Prompt* scripted = Prompt_Install(&real_prompt);
  ScriptedFileChooser files;
  const char* shots = std::getenv("BRIDGE_UI_SHOTS");
  const std::vector<Where> places = {{"pairs", 0, "A"}, {"teams", 1, "T"}, {"no match file", 0, "A", true}};
  const std::vector<Menu> menus = {Menu::File, Menu::Field, Menu::Section, Menu::Round, Menu::Table, Menu::DeviceServer};
  std::vector<std::string> cuts;
  for (const int language : {Lang_Chinese, Lang_English}) {
    WindowLooker looker(shots != nullptr && *shots != 0 ? std::string(shots) + "/" + LangName(language) : "");
    if (shots != nullptr && *shots != 0) QDir().mkpath(QString::fromStdString(std::string(shots) + "/" + LangName(language)));
    for (const Where& place : places)
      for (const Menu menu : menus) {
        std::set<int> ran;
        for (int turn = 0;; ++turn) {
          WndField_vx& w = OpenDesktop(language, "whole");
          Desktop().resize(kScreenWidth, kScreenHeight);
          w.RunFieldCommand(FieldMenu_FirstField + place.field);
          if (place.close_file) w.RunFileCommand(FileMenu_Close);
          w.prepare_device_menu = [](WndField_DeviceServerMenu& lan) {
            lan.address = "127.0.0.1";
            lan.port = 0;
          };
          // The first turn only reads the menu; each later one runs its next enabled command.
          int chosen = 0;
          w.menu_script = [&](const PopupMenu_Model& rows) {
            if (turn == 0 || chosen != 0) return 0;
            for (const PopupMenu_Row& row : rows.Rows())
              if (!row.separator && !row.submenu && row.enabled && row.id != 0 && ran.insert(row.id).second) {
                chosen = row.id;
                looker.SetCommand(LangName(language) + ", " + place.name + ", " + MenuName(menu) + " \"" + row.label + "\"");
                break;
              }
            return chosen;
          };
          QTimer ticks;
          QObject::connect(&ticks, &QTimer::timeout, [&looker] { looker.Tick(); });
          ticks.start(0);
          using Cursor = WndField_vx::Cursor_FieldWnd;
          switch (menu) {
            case Menu::File: w.FileMenu(); break;
            case Menu::Field: w.FieldMenu(false); break;
            case Menu::Section: w.SectionMenu(Cursor(place.section, 0, RSnum_kk(), Cursor::Hit_SectionHeader)); break;
            case Menu::Round: w.RoundMenu(Cursor(place.section, 0, RSnum_kk(1, 0), Cursor::Hit_RoundHeader)); break;
            case Menu::Table: w.TableMenu(Cursor(place.section, 1, RSnum_kk(1, 0), Cursor::Hit_None)); break;
            case Menu::DeviceServer: w.DeviceServerMenu(); break;
          }
          QApplication::processEvents();
          looker.LookAtTheRest();
          ticks.stop();
          w.menu_script = [](const PopupMenu_Model&) { return 0; };
          if (w.DeviceServerRunning()) w.DeviceServerMenu();
          if (turn > 0 && chosen == 0) break;
        }
      }
    cuts.insert(cuts.end(), looker.cuts.begin(), looker.cuts.end());
    // A message shown a second time (the wizard's "Select deal type" as Next is pressed again) was
    // looked at on the screen again, its frame inside it.
    int shown_again = 0;
    for (const auto& [text, times] : looker.message_showings) shown_again += times >= 2 ? 1 : 0;
    EXPECT_GT(shown_again, 0) << "no message was looked at on a second showing";
    std::ostringstream seen;
    for (const std::string& name : looker.seen) seen << name << " ";
    // The field dialog, the logon settings, message boxes and the section wizard among them.
    for (const char* kind : {"CDlgCreateMatchField", "LogonSettings", "QMessageBox", "CDlgCreateMatchGroup"})
      EXPECT_EQ(looker.seen.count(kind), 1u) << kind << " not seen: " << seen.str();
  }
  Prompt_Install(scripted);
  std::ostringstream found;
  for (const std::string& cut : cuts) found << cut << "\n";
  EXPECT_EQ(found.str(), "");
}

// The entry list's Import dialog with each line the reader writes beside the box (a file without
// a mark read in the usual code page, in one that reads it more clearly, a UTF-8 file with a line
// that is not, a pick that does not read the file), on a 1024x768 screen in both languages, reads
// whole. It opens from the entry list's own menu, which the match window's menus do not reach.
TEST_F(EveryWindowReadsWholeUiTest, TheImportDialogReadsWholeWithEveryLineBesideTheBox) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  if (screen.size() != QSize(kScreenWidth, kScreenHeight))
    GTEST_SKIP() << "run alone (as ctest does): this process's screen was made for an earlier test";
  const std::string dir = TestFolder("import_whole");
  const struct {
    const char* name;
    std::string bytes;
    const char* pick;  // an encoding picked after the Load, or none
  } files[] = {
      {"hungarian", Encoded("WINDOWS-1250", "1,Szűcs Team;Nagy László,Tóth Éva\r\n2,Kovács;Szabó Zoltán,Hegedűs Ágnes\r\n"),
       nullptr},
      {"french", Encoded("WINDOWS-1252", "1,Les Rois;Hélène Dupont,François Lefèvre\r\n2,Nîmes;Gérard Rivière,Zoé Faure\r\n"),
       nullptr},
      {"vietnamese", Encoded("WINDOWS-1258", "1,Đỗ Minh Anh;Hồ Thị Lan,Nguyễn Văn Hùng\r\n2,Phạm;Trần Thị Mai\r\n"), nullptr},
      {"utf8_line", "\xEF\xBB\xBF" "1,Lyon;Zoé Fabre\r\n" + Encoded("WINDOWS-1252", "2,Nîmes;Hélène Roux,François Girard\r\n"),
       nullptr},
      {"does_not_read", Encoded("WINDOWS-1250", "1,Szűcs;Nagy László\r\n"), "UTF-8"},
  };
  const char* shots = std::getenv("BRIDGE_UI_SHOTS");
  std::vector<std::string> cuts;
  for (const int language : {Lang_Chinese, Lang_English}) {
    LegacyCodePage_SetChinese(language == Lang_Chinese ? 1 : 0);
    for (const auto& file : files) {
      const std::string path = dir + file.name + ".txt";
      std::ofstream(path, std::ios::binary) << file.bytes;
      ScriptedPrompt prompt;
      ScriptedFileChooser chooser;
      chooser.AnswerPath(path);
      BridgeWnd_base window;
      window.SetWindowPrompt(&prompt);
      window.SetWindowFiles(&chooser);
      CDlgSignupList_Import import;
      import.Set_Language(language);
      ThinDialog d(import, DialogRows_SignupListImport(), &window);
      d.Open();
      d.show();  // as the program's exec shows it, then Load pressed
      QApplication::processEvents();
      d.findChild<QPushButton*>(QString::number(CDlgSignupList_Import::kIdLoad))->click();
      if (file.pick != nullptr) {
        auto* combo = d.findChild<QComboBox*>(QString::number(CDlgSignupList_Import::kIdEncoding));
        combo->setCurrentIndex(combo->findText(file.pick));
      }
      QApplication::processEvents();
      const std::string where = LangName(language) + " " + file.name;
      EXPECT_TRUE(d.findChild<QLabel*>(QString::number(CDlgSignupList_Import::kIdEncodingNote))->isVisible()) << where;
      FindCuts(d, where, cuts);
      if (shots != nullptr && *shots != 0)
        d.grab().save(QString::fromStdString(std::string(shots) + "/import_" + LangName(language) + "_" + file.name + ".png"));
    }
  }
  LegacyCodePage_SetChinese(-1);
  std::ostringstream found;
  for (const std::string& cut : cuts) found << cut << "\n";
  EXPECT_EQ(found.str(), "");
}
