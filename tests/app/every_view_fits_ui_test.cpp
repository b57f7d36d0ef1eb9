// Every menu, dialog, sheet and page of played matches, opened as the director opens them (the
// field tree's menus and each of their commands, the score windows' scorecards), in Chinese
// and English, on a 1600x900 and a 1280x720 screen, with a long field name and a
// ten-character Chinese section name. What a program can check is checked (layout_checks.h);
// the pictures, and the match files to open by hand, are written only when BRIDGE_SHEET_SHOTS
// names a folder. Dialogs are shown for real; the menus' commands each run on a fresh copy of
// the match, their dialogs looked at and then answered OK with a valid input, their questions
// answered so the command goes through, and what they show after it checked in turn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "app/desktop_wnd.h"
#include "app/contract_entry_wnd.h"
#include "app/field_wnd.h"
#include "app/round_analysis_open.h"
#include "app/core/field_menus.h"
#include "app/round_table/round_menu.h"
#include "app/round_table/section_menu.h"
#include "app/round_table/table_menu.h"
#include "devices/handler/device_server_menu.h"
#include "dialogs/model/device_dialogs.h"
#include "dialogs/model/small_dialogs.h"
#include "dialogs/model/dialog_texts.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "movements/round_start/round_start_dialog.h"
#include "screens/screen_countdown.h"
#include "screens/screen_list.h"
#include "platform/file_chooser.h"
#include "dialogs/setup_dialogs.h"
#include "platform/product_info.h"
#include "screens/screen_publish.h"
#include "platform/prompt.h"
#include "qt_test_app.h"
#include "sheets/sheet_classes.h"
#include "sheets/ui/round_analysis_windows.h"
#include "tests/app/app_ui_support.h"
#include "tests/ui_kit/layout_checks.h"
#include "tests/app/model/counting_sound.h"
#include "tests/devices/pad_simulator.h"
#include "tests/scoring/played_matches.h"
#include "tests/model/model_helpers.h"
#include "tests/model/pad_match.h"
#include "model/td_log.h"
#include "model/td_log_file.h"
#include "model/match_file_io.h"
#include "devices/handler/pad_texts.h"
#include "core/match_types.h"
#include "tests/support/test_root.h"
#include "tests/ui_kit/pdf_chooser.h"
#include "tests/ui_kit/ink_margins.h"
#include "ui_kit/model/grid_view_model.h"
#include "tests/ui_kit/pdf_pages.h"
#include "tests/ui_kit/window_menu_clicker.h"
#include "tests/ui_kit/installed_asks.h"
#include "core/data_folder.h"
#include "sheets/round_analysis.h"
#include "sheets/round_sheets.h"
#include "ui_kit/model/row_height_store.h"

namespace {

using layout_check::Faults;

// Sixty characters, as a club names a long event.
const std::string kLongEnglishField = "Northern Counties Spring Congress Open Teams Championship 26";
const std::string kLongChineseField = "二零二六年全国城市桥牌俱乐部联赛暨第十五届城市杯团体公开赛";
const std::string kChineseSection = "东区甲级联赛第一小组";
// Players whose names hold a dash, as a pair's joined names do.
const std::string kDashedNames[2] = {"Ann-Marie", "Jean-Luc"};
// A club's long name, thirty characters in each language, and names holding "'", "-" and "/".
const std::string kLongEnglishName = "Northern Lights Bridge Club 01";
const std::string kLongChineseName = "北方之光桥牌俱乐部第一代表队暨城市联赛甲级冠军杯参赛队伍一号";
// A club's longest English name, forty characters, as a big field holds one beside the Chinese.
const std::string kLongEnglishTeam = "Northern Lights Duplicate Bridge Club 01";
const std::string kMarkedNames[3] = {"O'Brien-Walsh/Cork", "O'Neil-Smith", "Wu/Liu"};
// A round's own name on the schedule.
const std::string kScheduleName = "Qualifying";
// The rounds of the long field's schedule: four long names, two in each language, one short
// and one without a name (the short one among many long ones keeps its size).
const std::string kLongRoundNames[4] = {"Qualifying Swiss Stage, First Session of Three", "第一阶段瑞士移位资格赛暨城市杯预选赛第二节",
                                        "Qualifying Swiss Stage, Third Session of Three", "第一阶段瑞士移位资格赛暨城市杯预选赛第三节"};
const std::string kShortRoundName = "决赛";
// The printed sheets that draw boxes of their own, not a table's cells.
// (The round menu's table-number cards, 2037, and line-up cards, 2039, print a card's large
// texts in boxes of their own; a team match's card, "card_r1s0", boxes its rooms' names.)
const char* const kOwnBoxes[] = {"cards", "card_r", "deals", "scorecard", "round_menu_2037", "round_menu_2039"};
// A director's note as a pad sends it: shown whole in the director's log.
const std::string kDirectorsNote = "Board replayed, N-S late";

// A deal as an imported one holds it: each hand a whole suit, its cards from the ace down.
std::string DealFromTheAceDown() {
  std::string deal;
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 14; rank >= 2; --rank) deal += pad_match::Card(suit, rank);
  return deal;
}

// The director's log of each round's first table, as the program writes it beside the match
// file: the director's result of its first board and a pad's change of it.
void WriteDirectorsLog(const played_match::Played& played, const std::string& match_path) {
  const MatchLock held(played.match);
  Log_TD_list log;
  log.AttachJournal(SideFile_TDLogPath(match_path), false);
  TimeValue at = 0;
  Time_FromFields(at, 2026, 12, 12, 10, 5, 0);
  const int method = played.field->Get_ScoringMethod();
  for (const auto& [key, session] : played.section->Sessions()) {
    if (session->Tables().empty()) continue;
    const TableOne_kk& table = *session->Tables().begin()->second;
    std::vector<HistoryOne_newkk*> results;
    table.Histories_ofRoom(results, 0);
    if (results.empty()) continue;
    const HistoryOne_newkk& result = *results.front();
    const std::string chinese = result.Result_Text(For::Page, method, Lang_Chinese).Text();
    const std::string english = result.Result_Text(For::Page, method, Lang_English).Text();
    const std::string board = std::to_string(result.Get_BoardNum());
    const int code = session->Get_RSnum().Code();
    log.Add(played.section->Get_GroupId(), code, table.Get_TableNum(), TDLog_ServerChange, board,
            chinese == english ? english : Text_Bilingual(chinese, english), at);
    log.Add(played.section->Get_GroupId(), code, table.Get_TableNum(), TDLog_PadChange, board,
            Text_Bilingual(Text_Fill(kText_PadChangeLog, Lang_Chinese, {chinese, chinese}),
                           Text_Fill(kText_PadChangeLog, Lang_English, {english, english})),
            Time_AddSpan(at, 60));
    // The director's note a pad sends when it clears a board, without a password.
    log.Add(played.section->Get_GroupId(), code, table.Get_TableNum(), TDLog_PadClear, board, kDirectorsNote,
            Time_AddSpan(at, 120));
  }
  EXPECT_EQ(log.Journal()->Flush(), "");
}

// A Swiss team field of sixty tables, as a big congress plays it: 120 teams of four, round 1 at
// tables 1 to 60 over boards 1~12 (table 1 over 1~36), each board played in both rooms, and
// sixty boards dealt. Team 1 bears the club's long
// Chinese name beside Wolves (team 2) at table 1, team 101 the long English one at table 51 (on
// a later page, with numbers of three figures beside it); team 1 starts with a carry-over of -1, team 5 with one
// of 150 and team 3 with a penalty, so the score table has its carry-over column.
constexpr int kLongTables = 60;
constexpr int kLongBoards = 12;
constexpr int kLongCardBoards = 36;
constexpr int kLongDeals = 60;  // three pages of deals
// The English name's team: 101 of sixty tables; of a smaller field, the home team ten tables
// from its end.
int LongEnglishTeamNumber(int table_count) { return 2 * table_count - 19; }
std::unique_ptr<played_match::Played> LongSwiss(int table_count = kLongTables) {
  using namespace played_match;
  auto m = std::make_unique<Played>("Swiss", MatchType_TeamSwiss, ScoringMethod_TeamIMP, 1, "S");
  auto held = std::make_unique<MatchLock>(m->match);  // released before the recompute locks it
  for (int n = 1; n <= 2 * table_count; ++n) {
    const std::string name = n == 1                                    ? kLongChineseName
                             : n == LongEnglishTeamNumber(table_count) ? kLongEnglishTeam
                             : n == 2                                  ? std::string("Wolves")
                                                                       : "Team " + std::to_string(n);
    SignupOne_kk* team = m->Team(*held, n, name, "Ann" + std::to_string(n), "Bob" + std::to_string(n));
    team->Set_Members(*held, {"Ann" + std::to_string(n), "Bob" + std::to_string(n), "Cid" + std::to_string(n),
                              "Dee" + std::to_string(n)});
  }
  m->section->SignupList(*held).FindEntry(1)->Set_CarryOver(*held, -100);
  m->section->SignupList(*held).FindEntry(5)->Set_CarryOver(*held, 15000);  // a figure of three characters
  SessionOne_kk* round = m->Session(*held, 1, 0);
  std::vector<TableOne_kk*> tables;
  for (int t = 1; t <= table_count; ++t) {
    // Table 1 plays the whole set, so its scorecard runs over pages.
    const int boards = t == 1 ? kLongCardBoards : kLongBoards;
    TableOne_kk* table = m->Table(*held, round, t, 2 * t - 1, 2 * t, "1~" + std::to_string(boards));
    for (int board = 1; board <= boards; ++board) {
      // Game bid in both rooms, made in the open room and made or down in the closed one.
      Play(*held, table, 0, board, Bid(4, board % 2 == 0 ? kS : kH), kNorth, (board + t) % 3 == 0 ? 1 : 0);
      Play(*held, table, 1, board, Bid(4, board % 2 == 0 ? kS : kH), kNorth, -((board + t) % 3));
    }
    table->Set_RoomComplete(*held, 0, 1);
    table->Set_RoomComplete(*held, 1, 1);
    tables.push_back(table);
  }
  tables[1]->Set_Penalty(*held, 100, 0);
  // The schedule: rounds 1 to 6 from nine o'clock, an hour and a half each, four of them with long names.
  ChangeRoundTimes(*held, *m->section, [](RoundStartEnd_list& times) {
    const std::string names[6] = {kLongRoundNames[0], kLongRoundNames[1], kShortRoundName,
                                  kLongRoundNames[2], kLongRoundNames[3], ""};
    for (int number = 1; number <= 6; ++number) {
      TimeValue start = 0;
      Time_FromFields(start, 2026, 12, 12, 7 + 2 * number, 30, 0);
      times.Add(RSnum_kk(number, 0), names[number - 1], start, 90);
    }
  });
  const int deal_key = MatchType_IsRoundByRound(MatchType_TeamSwiss) ? RSnum_kk(1, 0).Code() : 0;
  ChangeDealGroups(*held, *m->section, [&](DealGroupMap& groups) {
    for (int board = 1; board <= kLongDeals; ++board) groups[deal_key].Add(board, DealFromTheAceDown(), "");
  });
  held.reset();
  m->Recalc();
  return m;
}

// A director's log of 1,000 entries over the sixty tables of round 1.
void WriteLongDirectorsLog(const played_match::Played& played, const std::string& match_path) {
  const MatchLock held(played.match);
  Log_TD_list log;
  log.AttachJournal(SideFile_TDLogPath(match_path), false);
  TimeValue at = 0;
  Time_FromFields(at, 2026, 12, 12, 10, 5, 0);
  const int code = RSnum_kk(1, 0).Code();
  for (int n = 0; n < 1000; ++n)
    log.Add(played.section->Get_GroupId(), code, n % kLongTables + 1, n % 2 == 0 ? TDLog_PadClear : TDLog_ServerChange,
            std::to_string(n % kLongBoards + 1), kDirectorsNote, Time_AddSpan(at, 60 * n));
  EXPECT_EQ(log.Journal()->Flush(), "");
}

struct Screen {
  int width, height;
};

struct PlayedCase {
  std::string name;
  std::function<std::unique_ptr<played_match::Played>()> build;
  bool team;
  int knockout_round;
  bool movement;  // the section wizard gives its sections a movement
  bool individual = false;
};

// Shows each dialog that opens for real, lets the test look at it, then cancels it, or on
// the OK walk gives it its input and presses its OK.
class DialogCatcher : public QObject {
 public:
  explicit DialogCatcher(std::function<void(QDialog&)> look) : look_(std::move(look)) {
    QApplication::instance()->installEventFilter(this);
  }
  ~DialogCatcher() override { QApplication::instance()->removeEventFilter(this); }
  int seen = 0;
  bool walk = false;  // the New File chain: fields and section names are accepted
  std::string match_type;  // the field dialog's type chosen on the walk, as the combo shows it
  // The OK walk: `fill` gives the dialog its input, `refused` hears of one still open after OK.
  bool answer_ok = false;
  std::function<void(QDialog&)> fill;
  std::function<void(QDialog&)> refused;
  int answered = 0;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* dialog = qobject_cast<QDialog*>(object);
      if (dialog != nullptr && dialog->isWindow() && looked_.insert(dialog).second) {
        QPointer<QDialog> guarded(dialog);
        QTimer::singleShot(0, dialog, [this, guarded] {
          if (guarded == nullptr) return;
          ++seen;
          look_(*guarded);
          // The section wizard is walked page by page, each page looked at; on the New File
          // walk the dialogs that lead to it (the new field, the section's name) and its last
          // page are accepted.
          for (int page = 0; page < 3 && Press(*guarded, "1080"); ++page) look_(*guarded);
          looked_.erase(guarded.data());
          if (walk && (guarded->findChild<QWidget*>("1116") != nullptr || guarded->findChild<QWidget*>("1118") != nullptr ||
                       guarded->findChild<QWidget*>("1080") != nullptr)) {
            if (auto* type = guarded->findChild<QComboBox*>("1118"); type != nullptr && !match_type.empty()) {
              const int at = type->findText(QString::fromStdString(match_type));
              EXPECT_GE(at, 0) << match_type;
              type->setCurrentIndex(at);
              emit type->activated(at);
            }
            Press(*guarded, "1");
          } else if (answer_ok && guarded != nullptr && guarded->isVisible()) {
            if (fill) fill(*guarded);
            if (guarded != nullptr && Press(*guarded, "1")) {
              ++answered;
              if (guarded != nullptr && guarded->isVisible() && refused) refused(*guarded);
            }
          }
          // One that refused its OK is cancelled, so nothing waits on it.
          if (guarded != nullptr && guarded->isVisible()) guarded->reject();
        });
      }
    }
    return false;
  }

 private:
  // Clicks the enabled button of that id, first choosing the first item of every combo box
  // left without a choice (a wizard page asks for one before it goes on). A box that takes a
  // typed value has its choice in its text (a proposed hour off its list, "00" after midnight).
  bool Press(QDialog& dialog, const char* id) {
    auto* button = dialog.findChild<QPushButton*>(id);
    if (button == nullptr || !button->isVisible() || !button->isEnabled()) return false;
    for (QComboBox* combo : dialog.findChildren<QComboBox*>())
      if (combo->isVisible() && combo->isEnabled() && combo->currentIndex() < 0 && combo->count() > 0 &&
          !(combo->isEditable() && !combo->currentText().isEmpty())) {
        combo->setCurrentIndex(0);
        emit combo->activated(0);
      }
    button->click();
    QApplication::processEvents();
    return true;
  }

  std::function<void(QDialog&)> look_;
  std::set<QObject*> looked_;
};

// Answers every question No and cancels every text asked; keeps what was asked. On the OK
// walk (`go_through`) it answers Yes and OK and keeps a text's proposal, so the command goes on.
struct NoPrompt : ScriptedPrompt {
  bool go_through = false;
  bool AskOkCancel(const std::string& text) override { return ScriptedPrompt::AskOkCancel(text) || go_through; }
  bool AskYesNo(const std::string& text) override { return ScriptedPrompt::AskYesNo(text) || go_through; }
  std::optional<std::string> AskText(const std::string& text, const std::string& initial) override {
    std::optional<std::string> answer = ScriptedPrompt::AskText(text, initial);
    if (!go_through) return answer;
    // The boards all tables of a new round share, given when none are proposed.
    if (initial.empty() && text.find(Text_SelectLanguage(kText_BoardListExample, language)) != std::string::npos)
      return "1~8";
    return initial;
  }
  int language = Lang_Chinese;
};

// Types the text in the box of that id, when the dialog has it and it is empty.
void TypeIn(QDialog& dialog, int id, const char* text) {
  const QString typed = QString::fromUtf8(text);
  if (auto* line = dialog.findChild<QLineEdit*>(QString::number(id))) {
    if (line->text().isEmpty()) line->setText(typed);
  } else if (auto* box = dialog.findChild<QPlainTextEdit*>(QString::number(id))) {
    if (box->toPlainText().isEmpty()) box->setPlainText(typed);
  } else if (auto* combo = dialog.findChild<QComboBox*>(QString::number(id)); combo != nullptr && combo->isEditable()) {
    if (combo->currentText().isEmpty()) combo->setEditText(typed);
  }
}

// Gives each combo box left without a choice, or with the choice of a box before it, the first
// item no box has chosen: the seats of a line-up, the two sides of a table, each a different
// entry.
void ChooseDifferentItems(QDialog& dialog) {
  std::set<QString> chosen;
  for (QComboBox* combo : dialog.findChildren<QComboBox*>()) {
    if (!combo->isVisible() || !combo->isEnabled()) continue;
    if (combo->currentIndex() >= 0 && !combo->currentText().isEmpty() && chosen.insert(combo->currentText()).second)
      continue;
    for (int i = 0; i < combo->count(); ++i)
      if (!combo->itemText(i).isEmpty() && chosen.insert(combo->itemText(i)).second) {
        combo->setCurrentIndex(i);
        emit combo->activated(i);
        break;
      }
  }
}

// The input a dialog is given on the OK walk where its defaults are refused, by its name.
void FillValidInput(QDialog& dialog, int language) {
  const std::string name = dialog.objectName().toStdString();
  if (name == "CDlgInputTextValue") {
    // The text questions that guard a deletion get their password.
    const auto* question = dialog.findChild<QLabel*>(QString::number(CDlgInputTextValue::kIdPrompt));
    auto* value = dialog.findChild<QLineEdit*>(QString::number(CDlgInputTextValue::kIdValue));
    if (question == nullptr || value == nullptr) return;
    const auto asks = [&](const char* literal) {
      return question->text() == QString::fromStdString(Text_SelectLanguage(literal, language));
    };
    if (asks(kText_DeleteRoundCode)) value->setText(kRoundDelete_Code);
    if (asks(kText_DeleteTableCode)) value->setText(kTableDelete_Code);
  } else if (name == "CDlgRoundStart") {
    // A Swiss round is dealt alike at every table: the boards are given to all tables.
    if (auto* boards = dialog.findChild<QPushButton*>(QString::number(CDlgRoundStart::kIdBoards));
        boards != nullptr && boards->isVisible() && boards->isEnabled())
      boards->click();
  } else if (name == "CDlgSignupNumReplace") {
    TypeIn(dialog, CDlgSignupNumReplace::kIdText, "1>99");  // entry 1 becomes 99, a free number
  } else if (name == "CDlgFindPlayer") {
    TypeIn(dialog, CDlgFindPlayer::kIdName, "Ann");
  } else if (name == "CDlgTCP_NetSetting") {
    TypeIn(dialog, CDlgTCP_NetSetting::kIdCode, "Abcd");
    TypeIn(dialog, CDlgTCP_NetSetting::kIdPrintCode, "Kiosk1");
  } else if (name == "CDlgScreen_CountDown") {
    // The screen the test's screen list holds; the proposed times stand.
    if (auto* list = dialog.findChild<QTreeWidget*>(QString::number(CDlgScreen_CountDown::kIdList));
        list != nullptr && list->topLevelItemCount() > 0)
      list->topLevelItem(0)->setCheckState(0, Qt::Checked);
  } else if (name == "CDlgFill_Line_Up_byRoundSession" || name == "CDlgSetSignupNum_forTable") {
    ChooseDifferentItems(dialog);
  }
}

class EveryViewFits : public testing::TestWithParam<std::tuple<int, int>> {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    const char* folder = std::getenv("BRIDGE_SHEET_SHOTS");
    if (folder != nullptr && *folder != 0) {
      shots_ = folder;
      QDir().mkpath(QString::fromStdString(shots_));
    }
    const auto [language, size] = GetParam();
    language_ = language;
    screen_ = size == 0 ? Screen{1600, 900} : Screen{1280, 720};
    suffix_ = std::string(language == Lang_Chinese ? "_zh_" : "_en_") + std::to_string(screen_.width);
    BridgeWnd_SetScreenHeight(screen_.height);
    AppUi_WriteLanguage(language);
    // One big screen on this machine, for the commands that send to the screens chosen.
    ScreenList screens;
    ScreenList_Add(screens, "127.0.0.1", 1280, 720, "");
    ScreenList_LoadSave(screens, true);
    // The played matches' own names (teams, players) are the club's, not the program's words;
    // the language list names each language in itself.
    names_ = {kChineseSection, kLongEnglishField, kLongChineseField, "Lions", "Wolves", "Tigers", "Bears",
              "Ann", "Bob", "Cid", "Dee", "Eve", "Fay", "Gus", "Hal", "中文", "English", kDashedNames[0],
              kDashedNames[1], kScheduleName, kLongEnglishName, kLongChineseName, kLongEnglishTeam, kMarkedNames[0],
              kMarkedNames[1], kMarkedNames[2], kDirectorsNote};
    // A long name broken onto lines is still the club's name, line by line. A piece of figures
    // alone ("01" of "... Club 01") is no name: taken out of a time ("00:50-01:50") it would
    // leave a word glued to a colon.
    for (const std::string& name : {kLongEnglishName, kLongChineseName, kLongEnglishTeam, kMarkedNames[0], kMarkedNames[1]})
      for (size_t at = 1; at < name.size(); ++at)
        if (name[at - 1] == ' ' || name[at - 1] == '-' || name[at - 1] == '/') {
          const std::string head = name.substr(0, name[at - 1] == ' ' ? at - 1 : at), tail = name.substr(at);
          for (const std::string& piece : {head, tail})
            if (piece.find_first_not_of("0123456789 ") != std::string::npos &&
                std::find(names_.begin(), names_.end(), piece) == names_.end())
              names_.push_back(piece);
        }
  }
  void TearDown() override {
    BridgeWnd_SetScreenHeight(0);
    std::filesystem::remove(CLogonParam_save::FilePath());
    // The sheets' Options keep row heights and column counts for the whole program; the next
    // test starts from the defaults.
    std::filesystem::remove(DataFolder_Path() + RowHeight_FileName);
    RowHeight_ForgetForTests();
    std::filesystem::remove(DataFolder_Path() + kMultiColumn_FileName);
    Multi_ColumnDisplay_Forget();
  }

  // The widget as drawn, under a band with its window's title as the title bar shows it.
  void Shot(QWidget& widget, const std::string& what) {
    if (shots_.empty()) return;
    const std::string file = shots_ + "/" + what + suffix_ + ".png";
    const QPixmap body = widget.grab();
    // The desktop stands in for the main frame, whose caption is the program's name.
    QString title = qobject_cast<QDialog*>(widget.window()) != nullptr ? widget.window()->windowTitle() : QString();
    if (title.trimmed().isEmpty()) title = QApplication::applicationDisplayName();
    constexpr int kBand = 26;
    QPixmap picture(body.width(), body.height() + kBand);
    picture.fill(QColor(60, 60, 60));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.drawText(QRect(8, 0, body.width() - 16, kBand), Qt::AlignVCenter | Qt::AlignLeft, title);
    painter.drawPixmap(0, kBand, body);
    painter.end();
    EXPECT_TRUE(picture.save(QString::fromStdString(file))) << file;
  }

  // A sheet as the director uses it beyond the screen: its Options menu read, and the sheet
  // printed to a PDF whose text is checked line by line as the club reads it on the wall.
  void CheckSheet(BridgeWnd_base& sheet, const std::string& what) {
    const PopupMenu_Model menu = WindowMenu_Shown(sheet);
    ASSERT_FALSE(menu.IsEmpty()) << what;
    printed_.insert(sheet.objectName().toStdString());
    CheckMenu(menu, what + "_options");
    const std::string pdf = (shots_.empty() ? TestFolder("every_view_pdf") : shots_ + "/") + what + suffix_ + ".pdf";
    {
      PdfChooser_Installed chooser(pdf);
      WindowMenu_Choose(sheet, WindowMenu_Print);
      ASSERT_TRUE(std::filesystem::exists(pdf)) << what;
    }
    const std::string text = PdfText(pdf);
    EXPECT_FALSE(text.empty()) << what;
    printed_text_[sheet.objectName().toStdString()] = text;
    // Every page read, each at the size of the first.
    const std::vector<pdf_pages::Page> pages = pdf_pages::Read(pdf);
    printed_pages_[sheet.objectName().toStdString()] = pages;
    last_printed_pages_ = pages;
    // A long name broken over lines stands in words the closing note may also hold ("Bridge").
    std::set<std::string> own;
    for (const std::string& name : {kLongEnglishName, kLongChineseName, kLongEnglishTeam}) {
      std::istringstream words(name);
      for (std::string word; words >> word;) own.insert(word);
    }
    for (const std::string& fault : pdf_pages::SizeFaults(pages, own))
      faults_.Add(what + "_printed", "a page drawn at another size than the first", fault);
    // Every text of a table 1 mm from its cell's rules, read off the rendered pages (the paper is
    // the same on every screen). The cards, deals and scorecards draw boxes of their own.
    const bool own_boxes = std::any_of(std::begin(kOwnBoxes), std::end(kOwnBoxes),
                                       [&what](const char* kind) { return what.find(kind) != std::string::npos; });
    if (measure_margins_ && !own_boxes) {
      for (const std::string& fault : ink_margins::Faults(pdf))
        faults_.Add(what + "_printed", "a text nearer its cell's rule than 1 mm", fault);
      CheckScreenMargins(sheet, what);
    }
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      if (line.find_first_not_of(" \f") == std::string::npos) continue;
      faults_.Language(what + "_printed", line, language_, names_);
    }
  }

  // The sheet as the screen shows it keeps the paper's 1 mm: its window grabbed, and every
  // text's ink measured to its cell's rules in the screen's pixels to a millimetre of the page
  // (the painter's 100 units, as the window's zoom maps them), less a pixel of rounding.
  void CheckScreenMargins(BridgeWnd_base& sheet, const std::string& what) {
    auto* page = dynamic_cast<GridView_kkmodel*>(&sheet);
    if (page == nullptr) return;
    ++screens_measured_;
    QApplication::processEvents();
    const QImage image = sheet.grab().toImage().convertToFormat(QImage::Format_RGB888);
    ink_margins::Picture picture;
    picture.width = image.width();
    picture.height = image.height();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        picture.grey.push_back(static_cast<unsigned char>(qGray(c.rgb())));
        picture.neutral.push_back(std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) < 24);
      }
    // A dark screen's paper: its light ink read as the dark of paper's.
    long total = 0;
    for (const unsigned char g : picture.grey) total += g;
    if (!picture.grey.empty() && total / static_cast<long>(picture.grey.size()) < 128)
      for (unsigned char& g : picture.grey) g = static_cast<unsigned char>(255 - g);
    const Canvas_Mapping mapping = page->ScreenMapping(0);
    const double per_mm = mapping.ScaleX() * 100;
    // The first page's table only: the running title above it stands between the window's edges.
    const Gdi_Rect area = page->TableArea(1, Output_Screen);
    const auto device = [&](int logical, bool x) {
      return x ? static_cast<int>((logical - mapping.window_origin.x) * mapping.ScaleX()) + mapping.viewport_origin.x
               : static_cast<int>((logical - mapping.window_origin.y) * mapping.ScaleY()) + mapping.viewport_origin.y;
    };
    const int left = device(area.left, true) - 3, right = device(area.right, true) + 3;
    const int top = device(area.top, false) - 3, bottom = device(area.bottom, false) + 3;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x)
        if (x < left || x > right || y < top || y > bottom) picture.grey[static_cast<size_t>(y) * picture.width + x] = 255;
    for (const ink_margins::Near& near :
         ink_margins::TooNear(picture, static_cast<int>(std::lround(per_mm)) - 1, per_mm)) {
      char where[160];
      std::snprintf(where, sizeof where, "%.2f mm from its %s rule at (%d, %d) px", near.distance / per_mm, near.side,
                    near.x, near.y);
      faults_.Add(what + "_shown", "a text nearer its cell's rule than 1 mm on screen", where);
    }
  }

  static std::string PdfText(const std::string& pdf) {
    std::string out;
    FILE* pipe = popen(("pdftotext -raw '" + pdf + "' - 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return out;
    std::array<char, 4096> buffer{};
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
    pclose(pipe);
    return out;
  }

  // Every window the desktop shows, painted on the measuring canvas and checked.
  void CheckShown(DesktopWnd_kkSvr& desktop, const std::string& what) {
    QApplication::processEvents();
    for (BridgeWnd_base* wnd : desktop.findChildren<BridgeWnd_base*>(Qt::FindDirectChildrenOnly)) {
      if (!wnd->isVisible()) continue;
      layout_check::MeasuringCanvas dc;
      wnd->PaintWindow(dc, wnd->ClientRect());
      layout_check::CheckPainted(dc, what + "/" + wnd->objectName().toStdString(), language_, names_, faults_);
    }
    // Windows of their own (the entry window, the notice windows) say what they are; the desktop
    // itself stands in for the main frame here.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->isVisible() || top == &desktop || qobject_cast<QMenu*>(top) != nullptr) continue;
      const std::string title = layout_check::Utf8(top->windowTitle().trimmed());
      if (title.empty() || title.find_first_not_of("0123456789") == std::string::npos ||
          title == layout_check::Utf8(QApplication::applicationName()))
        faults_.Add(what + "/" + top->objectName().toStdString(), "a window title that does not say what it is", title);
    }
    Shot(desktop, what);
  }

  // The LAN started with calls allowed; two pads call the director and the call box shows
  // their calls as the desktop's timer shows them. The LAN is stopped again.
  void PadsCallTheDirector(WndField_vx& w, DesktopWnd_kkSvr& desktop, const std::string& what) {
    constexpr char kCode[] = "Abcd";
    w.dialog_script = [&kCode](DialogModel& d) {
      auto* net = dynamic_cast<CDlgTCP_NetSetting*>(&d);
      if (net == nullptr) return false;
      net->OnInit();
      net->Control(CDlgTCP_NetSetting::kIdCode).text = kCode;
      net->Control(CDlgTCP_NetSetting::kIdPrintCode).text = "Kiosk1";
      net->Control(CDlgTCP_NetSetting::kIdCallTD).checked = true;
      return net->OnOk() == 0;
    };
    w.menu_script = [](const PopupMenu_Model&) { return static_cast<int>(WndField_DeviceServerMenu::kIdStart); };
    w.DeviceServerMenu();
    w.dialog_script = nullptr;
    ASSERT_TRUE(w.DeviceServerRunning()) << what;
    const int port = w.DeviceHandler().DeviceServer()->Port();
    // The played tables are closed to pads; their last round's tables are opened again, as
    // the director does to let a table go on, and the recorders are let in again.
    // A pad finds its table by the section's recorder map, else by its number.
    std::vector<int> recorders;
    {
      const MatchLock lock(w.Match());
      for (const auto& field : w.MatchRoot().Fields())
        for (const auto& group : field->Groups()) {
          group->Set_PauseRecorders(lock, false);  // the section menu's walk paused them
          for (const auto& [recorder, place] : group->RecorderMap())
            if (recorders.size() < 2) recorders.push_back(recorder);
          if (SessionOne_kk* last = group->LastSession())
            for (const auto& [number, table] : last->Tables()) {
              for (const int room : {Room_Open, Room_Closed}) table->Set_RoomComplete(lock, room, 0);
              if (group->RecorderMap().empty() && recorders.size() < 2) recorders.push_back(number);
            }
        }
    }
    ASSERT_FALSE(recorders.empty()) << what;
    for (const int recorder : recorders) {
      PadSimulator pad(port, recorder, kCode, language_);
      ASSERT_TRUE(pad.Connected()) << what;
      const CommMsg_base reply = pad.Ask(pad.Request(181));
      EXPECT_NE(reply.MsgID(), -1) << what;
    }
    for (int i = 0; i < 2; ++i) desktop.ShowPendingNotices();
    QApplication::processEvents();
    ThinDialog& calls = NoticeWindow_CallTD();
    EXPECT_NE(layout_check::Utf8(calls.findChild<QPlainTextEdit*>("1027")->toPlainText()).find(
                  language_ == Lang_Chinese ? "招请裁判" : "call the referee"),
              std::string::npos)
        << what;
    layout_check::CheckDialog(calls, what + "_calls", language_, names_, faults_);
    Shot(calls, what + "_calls");
    calls.hide();
    w.menu_script = [](const PopupMenu_Model&) { return static_cast<int>(WndField_DeviceServerMenu::kIdStop); };
    w.DeviceServerMenu();
    w.menu_script = nullptr;
    EXPECT_FALSE(w.DeviceServerRunning()) << what;
  }

  // File → New File with no file open: the file's name, the field dialog with the match's type
  // chosen, the message after it, then Field → New section: the section's name and each page
  // of the section wizard as that type shows them.
  void NewFileChain(const PlayedCase& c, int match_type) {
    const std::string folder = shots_.empty() ? TestFolder("every_view_new") : shots_ + "/";
    const std::string file = "new_" + c.name + suffix_;
    const std::string path = folder + file + ".dbx";
    for (const std::string& name : {folder, file, path, std::filesystem::current_path().string()})
      if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
    std::filesystem::remove(path);
    DesktopWnd_kkSvr desktop(nullptr, &sound_, AppUi_QuietSettings());
    GiveInstalledAsks(desktop);  // the test stands in for start-up
    desktop.resize(screen_.width, screen_.height);
    desktop.show();
    WndField_vx& w = desktop.FieldWnd();
    NoPrompt prompt;
    ScriptedFileChooser chooser;
    chooser.AnswerPath(path);
    int dialogs = 0;
    DialogCatcher catcher([&](QDialog& dialog) {
      const std::string what =
          c.name + "_newfile_dialog" + std::to_string(++dialogs) + "_" + dialog.objectName().toStdString();
      layout_check::CheckDialog(dialog, what, language_, names_, faults_);
      Shot(dialog, what);
    });
    catcher.walk = true;
    catcher.match_type = MatchType_Name(match_type, language_);
    w.menu_script = [](const PopupMenu_Model&) { return static_cast<int>(FileMenu_New); };
    w.FileMenu();
    w.menu_script = [](const PopupMenu_Model&) { return static_cast<int>(FieldMenu_NewSectionId); };
    w.FieldMenu(false);
    w.menu_script = nullptr;
    CheckShown(desktop, c.name + "_newfile_tree");
    // The wizard's OK gave the section its movement: the movement sheet opens from the section.
    const FieldTree_Layout layout = [&w] {
      const MatchLock lock(w.Match());
      return FieldTree_Build(w.MatchRoot(), BridgeWnd_ScreenHeight(), w.ClientRect());
    }();
    ASSERT_FALSE(layout.sections.empty()) << c.name;
    const Gdi_Rect& name = layout.sections[0].name_button;
    w.menu_script = [](const PopupMenu_Model&) { return static_cast<int>(SectionMenuCmd_MovementSheet); };
    w.SectionMenu(w.HitTest(name.left + name.Width() / 2, name.top + name.Height() / 2));
    w.menu_script = nullptr;
    PrintOpenedSheet(desktop, c.name + "_newfile_movement");
    desktop.ShowMainViews(true);
    // The field dialog, the section's name and the wizard's pages.
    EXPECT_GE(catcher.seen, 3);
    EXPECT_GE(dialogs, 5);
    for (const auto& asked : prompt.asked())
      faults_.Language(c.name + "_newfile_question", asked.text, language_, names_);
    EXPECT_FALSE(prompt.asked().empty());
    // The new file's field is of the match's type, its section made by the wizard.
    const MatchLock lock(w.MatchRoot());
    ASSERT_EQ(w.MatchRoot().Fields().size(), 1u) << c.name;
    EXPECT_EQ(w.MatchRoot().Fields()[0]->Get_MatchType(), match_type) << c.name;
    EXPECT_EQ(w.MatchRoot().Fields()[0]->Groups().size(), 1u) << c.name;
  }

  // The sheet the desktop shows now: drawn, its Options menu, printed.
  void CheckShownSheet(DesktopWnd_kkSvr& desktop, const std::string& what) {
    CheckShown(desktop, what);
    BridgeWnd_base* shown = nullptr;
    for (BridgeWnd_base* wnd : desktop.findChildren<BridgeWnd_base*>(Qt::FindDirectChildrenOnly))
      if (wnd->isVisible()) shown = wnd;
    ASSERT_NE(shown, nullptr) << what;
    CheckSheet(*shown, what);
  }

  // The sheet a menu command opened in place of the tree, when it prints: each kind printed
  // once and its text read (the entry list, schedule, line-up and table-number cards, log...).
  void PrintOpenedSheet(DesktopWnd_kkSvr& desktop, const std::string& what) {
    QApplication::processEvents();
    if (desktop.MainViewsShown()) return;
    for (BridgeWnd_base* wnd : desktop.findChildren<BridgeWnd_base*>(Qt::FindDirectChildrenOnly)) {
      if (!wnd->isVisible() || printed_.count(wnd->objectName().toStdString()) != 0) continue;
      const PopupMenu_Model menu = WindowMenu_Shown(*wnd);
      if (menu.Find(WindowMenu_Print) == nullptr) continue;  // a page made for the screens only
      CheckSheet(*wnd, what);
    }
  }

  void CheckMenu(const PopupMenu_Model& menu, const std::string& what) {
    layout_check::CheckMenu(menu, what, language_, names_, screen_.height, faults_);
    if (shots_.empty()) return;
    QMenu shown;
    PopupMenu_Fill(shown, menu);
    shown.adjustSize();
    Shot(shown, what);
  }

  // The played match as saved, copied afresh for one command to change; the LAN a command
  // started is stopped first.
  void FreshCopy(WndField_vx& w) {
    if (w.DeviceServerRunning()) {
      w.menu_script = [](const PopupMenu_Model&) { return static_cast<int>(WndField_DeviceServerMenu::kIdStop); };
      w.DeviceServerMenu();
    }
    w.CloseFile();
    std::filesystem::remove_all(copy_folder_);
    std::filesystem::create_directories(copy_folder_);
    std::filesystem::copy_file(played_path_, copy_path_);
    // The director's log goes with the match.
    for (const std::string& side : {SideFile_TDLogPath(played_path_), TDLog_CopyPath(SideFile_TDLogPath(played_path_))})
      if (std::filesystem::exists(side))
        std::filesystem::copy_file(side, copy_path_ + side.substr(played_path_.size()));
    ASSERT_TRUE(w.OpenFileAt(copy_path_)) << copy_path_;
    w.WaitLogRead();  // the log read aside is in place
  }

  // The menu the opener shows, then each of its commands run through it on a fresh copy of
  // the match, each dialog answered OK and each question so the command goes through.
  void EveryCommand(WndField_vx& w, DesktopWnd_kkSvr& desktop, const std::string& what,
                    const std::function<void()>& open, const std::set<int>& left_out) {
    FreshCopy(w);
    PopupMenu_Model menu;
    w.menu_script = [&menu](const PopupMenu_Model& shown) {
      menu = shown;
      return 0;
    };
    open();
    ASSERT_FALSE(menu.IsEmpty()) << what;
    CheckMenu(menu, what);
    for (const PopupMenu_Row& row : menu.Rows()) {
      if (row.separator || row.submenu || !row.enabled || row.id == 0 || left_out.count(row.id) != 0) continue;
      FreshCopy(w);
      bool first = true;
      w.menu_script = [&first, id = row.id](const PopupMenu_Model&) {
        const int chosen = first ? id : 0;  // a command that opens a menu of its own gets nothing
        first = false;
        return chosen;
      };
      catcher_->answer_ok = prompt_->go_through = true;
      open();
      catcher_->answer_ok = prompt_->go_through = false;
      // The notices the command left are shown now, as the desktop's timer would, so none opens
      // over a sheet's menu while it is read.
      for (int i = 0; i < 2; ++i) desktop.ShowPendingNotices();
      CheckShown(desktop, what + "_" + std::to_string(row.id));
      PrintOpenedSheet(desktop, what + "_" + std::to_string(row.id));
      if (Wnd_InputContract_kk* entry = w.ContractEntryWnd()) entry->hide();  // as its Close does
      desktop.ShowMainViews(true);
    }
    w.menu_script = nullptr;
    FreshCopy(w);
  }

  void RunCase(const PlayedCase& c) {
    printed_.clear();
    printed_text_.clear();
    auto played = c.build();
    NewFileChain(c, played->field->Get_MatchType());
    const bool chinese = language_ == Lang_Chinese;
    {
      const MatchLock held(*played->section);
      played->field->Set_FieldName(held, chinese ? kLongChineseField : kLongEnglishField);
      played->section->Set_GroupName(held, kChineseSection);
      // A team bears the club's long name, another names holding "'", "-" and "/"; so do a
      // pair's name and its two players, and an individual's players.
      const std::string long_name = chinese ? kLongChineseName : kLongEnglishName;
      SignupList_kk& entries = played->section->SignupList(held);
      // (The find-player walk looks for "Ann", entry 1's player.)
      if (SignupOne_kk* first = entries.FindEntry(c.individual ? 3 : 1)) {
        if (c.team)
          first->Set_Name(held, long_name);
        else if (c.individual)
          first->Set_Members(held, {kMarkedNames[2]});
        else
          first->Set_Name(held, kMarkedNames[0]);
      }
      if (SignupOne_kk* second = entries.FindEntry(c.individual ? 4 : 2)) {
        if (c.team)
          second->Set_Name(held, kMarkedNames[0]);
        else if (c.individual)
          second->Set_Members(held, {kMarkedNames[1]});
        else
          second->Set_Members(held, {kMarkedNames[1], kMarkedNames[2]});
      }
      // A pair bears the club's long name too, beside its number on the score tables.
      if (!c.team && !c.individual)
        for (const auto& [number, entry] : entries.Entries())
          if (number != 1 && number != 2) {  // beside entries 1 and 2
            entry->Set_Name(held, long_name);
            break;
          }
      // Teams that must not meet: the signup sheet marks their names in red, entry 2 in both groups.
      if (c.team) played->section->Set_AvoidanceText(held, "1,2;2,3");
      // Teams of four, so a line-up seats four different players of each team.
      if (c.team)
        for (const auto& [number, entry] : played->section->SignupList(held).Entries())
          if (entry->Members().size() == 2) {
            std::vector<std::string> members = entry->Members();
            members.insert(members.end(), {"Gus", "Hal"});
            entry->Set_Members(held, members);
          }
      // A team's open-room East and West hold names with a dash, at the first table of every
      // session (the tree may show any round first); the other seats stay unnamed.
      if (c.team)
        for (const auto& [key, session] : played->section->Sessions())
          if (!session->Tables().empty()) {
            TableOne_kk& table = *session->Tables().begin()->second;
            table.Set_PlayerName(held, 1, kDashedNames[0]);
            table.Set_PlayerName(held, 3, kDashedNames[1]);
          }
      // Every round planned from half past nine to noon, one of them named, and each round's
      // boards dealt: the schedule and the deals page have rows to print.
      const bool by_round = MatchType_IsRoundByRound(played->field->Get_MatchType());
      ChangeRoundTimes(held, *played->section, [&](RoundStartEnd_list& times) {
        for (const auto& [key, session] : played->section->Sessions()) {
          TimeValue start = 0;
          Time_FromFields(start, 2026, 12, 12, 9, 30, 0);
          times.Add(session->Get_RSnum(), key == played->section->Sessions().begin()->first ? kScheduleName : "",
                    start, 150);
        }
      });
      ChangeDealGroups(held, *played->section, [&](DealGroupMap& groups) {
        for (const auto& [key, session] : played->section->Sessions()) {
          if (session->Tables().empty()) continue;
          std::vector<HistoryOne_newkk*> results;
          session->Tables().begin()->second->Histories_ofRoom(results, 0);
          DealList_kk& deals = groups[by_round ? session->Get_RSnum().Code() : 0];
          for (const HistoryOne_newkk* result : results) {
            const std::vector<int> dealt = deals.BoardNumbers();
            if (std::find(dealt.begin(), dealt.end(), result->Get_BoardNum()) == dealt.end())
              deals.Add(result->Get_BoardNum(), DealFromTheAceDown(), "");
          }
        }
      });
    }
    const std::string field = played->field->Get_FieldName();
    const std::string section = played->section->Get_GroupName();
    const int section_id = played->section->Get_GroupId();
    const std::string folder = shots_.empty() ? TestFolder("every_view_fits") : shots_ + "/";
    const std::string path = AppUi_SaveMatch(played->match, folder + c.name + suffix_ + ".dbx");
    played_path_ = path;
    WriteDirectorsLog(*played, path);
    copy_folder_ = folder + "ok";
    copy_path_ = copy_folder_ + "/" + c.name + suffix_ + ".dbx";
    // The match file's folder and name are the machine's and the club's, shown as they are.
    for (const std::string& name : {folder, c.name + suffix_, path, std::filesystem::current_path().string(),
                                    copy_folder_, copy_path_})
      if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
    DesktopWnd_kkSvr desktop(nullptr, &sound_, AppUi_QuietSettings());
    GiveInstalledAsks(desktop);  // the test stands in for start-up
    desktop.resize(screen_.width, screen_.height);
    desktop.show();
    WndField_vx& w = desktop.FieldWnd();
    ASSERT_TRUE(w.OpenFileAt(path));
    w.WaitLogRead();  // the log read aside is in place
    // Every window's title and the question boxes carry the program's name, not the executable's.
    EXPECT_EQ(layout_check::Utf8(QGuiApplication::applicationDisplayName()), App_ProductTitle(language_, true));
    NoPrompt prompt;
    prompt.language = language_;
    int dialogs = 0;
    DialogCatcher catcher([&](QDialog& dialog) {
      const std::string what = c.name + "_dialog" + std::to_string(++dialogs) + "_" + DialogName(dialog);
      layout_check::CheckDialog(dialog, what, language_, names_, faults_);
      Shot(dialog, what);
    });
    catcher.fill = [this](QDialog& dialog) { FillValidInput(dialog, language_); };
    catcher.refused = [&](QDialog& dialog) {
      ADD_FAILURE() << c.name << ": " << DialogName(dialog) << " \"" << layout_check::Utf8(dialog.windowTitle().trimmed())
                    << "\" refused its OK: "
                    << (prompt.asked().empty() ? std::string("(nothing said)") : prompt.asked().back().text);
    };
    catcher_ = &catcher;
    prompt_ = &prompt;

    // The sheets the score windows lead to.
    desktop.ShowMatchScores(field, section, c.knockout_round, false);
    CheckShownSheet(desktop, c.name + "_scores");
    if (c.team) {
      desktop.ShowRealtimeScores(field, {section_id});
      CheckShownSheet(desktop, c.name + "_realtime");
      desktop.ShowTeamScorecard(section, 10, 1, 0);
      CheckShownSheet(desktop, c.name + "_card_r1s0");
      if (c.knockout_round != 0) {
        desktop.ShowTeamScorecard(section, 11, 1, 0);
        CheckShownSheet(desktop, c.name + "_card_r1s1");
      }
    } else {
      desktop.ShowPairScorecard(section, 1, 1, 0);
      CheckShownSheet(desktop, c.name + "_card");
    }
    ASSERT_TRUE(RoundAnalysis_OpenMatchSchedule(desktop, section_id, {section_id}, RSnum_kk(1, 0), false, false));
    CheckShownSheet(desktop, c.name + "_versus");
    ASSERT_TRUE(RoundAnalysis_OpenMatchSchedule(desktop, section_id, {section_id}, RSnum_kk(1, 0), false, true));
    CheckShownSheet(desktop, c.name + "_direction");
    ASSERT_TRUE(RoundAnalysis_OpenBoardContrast(desktop, section_id, RSnum_kk(1, 0)));
    CheckShownSheet(desktop, c.name + "_contrast");
    desktop.View_BoardContrast()->OpenContractStat();
    CheckShownSheet(desktop, c.name + "_statistics");
    desktop.ShowMainViews(true);

    // The field tree, its menus and every command of them.
    CheckShown(desktop, c.name + "_tree");
    // A command may fold or unfold the tree: each opener finds its button where the tree now has it.
    auto tree = [&w] {
      const MatchLock lock(w.Match());
      return FieldTree_Build(w.MatchRoot(), BridgeWnd_ScreenHeight(), w.ClientRect());
    };
    const FieldTree_Layout layout = tree();
    ASSERT_FALSE(layout.sections.empty());
    auto at = [&](const Gdi_Rect& r) { return w.HitTest(r.left + r.Width() / 2, r.top + r.Height() / 2); };
    // The centre's commands reach out of this machine; they are left to the online tests.
    const std::set<int> online = {SectionMenuCmd_SetMatchId, SectionMenuCmd_UpSchedule, SectionMenuCmd_UpSignupList,
                                  SectionMenuCmd_Registration, SectionMenuCmd_Realtime, SectionMenuCmd_UpMovement,
                                  SectionMenuCmd_StartLive};
    EveryCommand(w, desktop, c.name + "_section_menu", [&] { w.SectionMenu(at(tree().sections[0].name_button)); },
                 online);
    ASSERT_FALSE(layout.sections[0].sessions.empty());
    EveryCommand(w, desktop, c.name + "_round_menu",
                 [&] { w.RoundMenu(at(tree().sections[0].sessions[0].round_box)); }, online);
    if (c.team) {
      // The line-up cards print each player whole, whatever his name holds.
      const auto cards = printed_text_.find(std::to_string(SheetId_PrintCardLineUp));
      ASSERT_NE(cards, printed_text_.end()) << c.name << ": the line-up cards were not printed";
      for (const std::string& name : kDashedNames) EXPECT_NE(cards->second.find(name), std::string::npos) << name;
    }
    ASSERT_FALSE(tree().sections[0].sessions[0].cells.empty());
    EveryCommand(w, desktop, c.name + "_table_menu",
                 [&] { w.TableMenu(at(tree().sections[0].sessions[0].cells[0].rect)); }, online);
    // Closing the file or the program, and the centre's backup, end the walk or leave the machine.
    EveryCommand(w, desktop, c.name + "_file_menu", [&] { w.FileMenu(); },
                 {FileMenu_Close, FileMenu_Exit, FileMenu_OnlineBackup});
    EveryCommand(w, desktop, c.name + "_field_menu", [&] { w.FieldMenu(true); }, {});
    // Every sheet kind a menu opens was printed and its text read: the entry list, the
    // schedules, the cards put on the tables, the director's log, the deals, the scales.
    std::set<int> kinds = {SheetId_TeamList,    SheetId_RiChengSheet, SheetId_MatchSchedule,
                           SheetId_PrintCardTableNum2027, SheetId_LogTD, SheetId_DealsImport, SheetId_IMPSheet,
                           SheetId_VPSheet,     SheetId_BoardContrast, SheetId_ContractStat};
    if (c.team) kinds.insert(SheetId_PrintCardLineUp);
    if (c.movement) kinds.insert(SheetId_MovementSheet);  // opened from the new file's section
    // The schedule, the deals and the director's log were printed with rows, not empty.
    // A text a cell wraps onto two lines reads whole: blanks and line ends are left out.
    const auto unwrapped = [](std::string text) {
      text.erase(std::remove_if(text.begin(), text.end(), [](char ch) { return ch == ' ' || ch == '\n'; }), text.end());
      return text;
    };
    const auto printed_holds = [&](int kind, const std::string& what) {
      const auto found = printed_text_.find(std::to_string(kind));
      ASSERT_NE(found, printed_text_.end()) << c.name << ": sheet " << kind << " was not printed";
      EXPECT_NE(unwrapped(found->second).find(unwrapped(what)), std::string::npos)
          << c.name << ": sheet " << kind << " lacks \"" << what << "\":\n" << found->second;
    };
    printed_holds(SheetId_RiChengSheet, "09:30 - 12:00");
    printed_holds(SheetId_RiChengSheet, kScheduleName);
    printed_holds(SheetId_LogTD, chinese ? "平板修改" : "Changed at a pad");
    printed_holds(SheetId_LogTD, kDirectorsNote);
    printed_holds(SheetId_DealsImport, "AKQJ");
    // The commands' dialogs were answered OK, not only looked at.
    EXPECT_GE(catcher.answered, 15) << c.name;
    for (const int kind : kinds)
      EXPECT_EQ(printed_.count(std::to_string(kind)), 1u) << c.name << ": sheet " << kind << " was not printed";
    // The LAN menu on this machine's loopback, then pads calling the director into the call box.
    w.prepare_device_menu = [](WndField_DeviceServerMenu& lan) {
      lan.address = "127.0.0.1";
      lan.port = 0;
    };
    EveryCommand(w, desktop, c.name + "_lan_menu", [&] { w.DeviceServerMenu(); }, {});
    PadsCallTheDirector(w, desktop, c.name);
    // The tree's longest summary: a starting table, a repeated round and both pauses on.
    {
      const MatchLock lock(w.MatchRoot());
      for (const auto& group : w.MatchRoot().CurrentField()->Groups()) {
        group->Set_StartTableNum(lock, 5);
        group->Set_RepeatVSRound(lock, 2);
        group->Set_PauseRecorders(lock, true);
        group->Set_PauseSelfPrint(lock, true);
      }
    }
    desktop.ShowMainViews(true);
    CheckShown(desktop, c.name + "_tree_long_summary");

    for (const auto& asked : prompt.asked()) faults_.Language(c.name + "_question", asked.text, language_, names_);
  }

  // The sheets of a sixty-table field, each of three pages or more, printed as the director
  // prints them and every page read: each page at the size of the first, the long name beside
  // Wolves at no less than 70 % of Wolves' size.
  void RunLongSheets() {
    printed_.clear();
    printed_text_.clear();
    printed_pages_.clear();
    auto played = LongSwiss();
    const std::string folder = shots_.empty() ? TestFolder("every_view_long") : shots_ + "/";
    const std::string path = AppUi_SaveMatch(played->match, folder + "long" + suffix_ + ".dbx");
    WriteLongDirectorsLog(*played, path);
    for (const std::string& name : {folder, "long" + suffix_, path})
      if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
    names_.insert(names_.end(), {"Swiss", "S"});
    AddLongNamePieces();
    for (int n = 1; n <= 2 * kLongTables; ++n)
      for (const std::string& name : {"Team " + std::to_string(n), "Ann" + std::to_string(n), "Bob" + std::to_string(n),
                                      "Cid" + std::to_string(n), "Dee" + std::to_string(n)})
        names_.push_back(name);
    DesktopWnd_kkSvr desktop(nullptr, &sound_, AppUi_QuietSettings());
    GiveInstalledAsks(desktop);
    desktop.resize(screen_.width, screen_.height);
    desktop.show();
    WndField_vx& w = desktop.FieldWnd();
    ASSERT_TRUE(w.OpenFileAt(path));
    w.WaitLogRead();  // the log read aside is in place
    NoPrompt prompt;
    prompt.language = language_;
    prompt.go_through = true;
    DialogCatcher catcher([](QDialog&) {});
    catcher.answer_ok = true;
    catcher.fill = [this](QDialog& dialog) { FillValidInput(dialog, language_); };
    catcher_ = &catcher;
    prompt_ = &prompt;
    const int section_id = played->section->Get_GroupId();
    std::map<std::string, std::vector<pdf_pages::Page>> sheets;  // by what the director printed
    const auto shown = [&](const std::string& what) {
      last_printed_pages_.clear();
      CheckShownSheet(desktop, "long_" + what);
      sheets[what] = last_printed_pages_;
    };
    desktop.ShowMatchScores("Swiss", "S", 0, false);
    shown("scores");
    desktop.ShowTeamScorecard("S", RSnum_kk(1, 0).Code(), 1, 0);
    shown("scorecard");
    ASSERT_TRUE(RoundAnalysis_OpenMatchSchedule(desktop, section_id, {section_id}, RSnum_kk(1, 0), false, false));
    shown("versus");
    // Every layout the sheets' Options offer, chosen there and printed, every page read (not
    // looked at: the pictures of each layout would cost the suite minutes).
    const auto shown_sheet = [&desktop]() -> BridgeWnd_base* {
      BridgeWnd_base* found = nullptr;
      for (BridgeWnd_base* wnd : desktop.findChildren<BridgeWnd_base*>(Qt::FindDirectChildrenOnly))
        if (wnd->isVisible()) found = wnd;
      return found;
    };
    const auto layout = [&](const std::string& what, int option) {
      BridgeWnd_base* sheet = shown_sheet();
      ASSERT_NE(sheet, nullptr) << what;
      WindowMenu_Choose(*sheet, option);
      last_printed_pages_.clear();
      CheckSheet(*sheet, "long_" + what);
      sheets[what] = last_printed_pages_;
    };
    layout("versus_2", MatchScheduleMenu_TwoColumns);
    layout("versus_2_no_boards", MatchScheduleMenu_BoardNumbers);
    layout("versus_1_no_boards", MatchScheduleMenu_OneColumn);
    for (const int option : {MatchScheduleMenu_TwoColumns, MatchScheduleMenu_BoardNumbers})
      WindowMenu_Choose(*shown_sheet(), option);  // two columns with the boards again
    layout("versus_2_rows25", WindowMenu_RowsBase + kWindowMenu_MaxRows);
    ASSERT_TRUE(RoundAnalysis_OpenMatchSchedule(desktop, section_id, {section_id}, RSnum_kk(1, 0), false, true));
    for (int columns = 2; columns <= 6; ++columns)
      layout("direction_" + std::to_string(columns), MatchScheduleMenu_Direction2 + columns - 2);
    layout("direction_6_rows25", WindowMenu_RowsBase + kWindowMenu_MaxRows);
    layout("direction_6_rows6", WindowMenu_RowsBase + kWindowMenu_MinRows);
    ASSERT_TRUE(RoundAnalysis_OpenBoardContrast(desktop, section_id, RSnum_kk(1, 0)));
    shown("contrast");
    desktop.ShowMainViews(true);
    auto tree = [&w] {
      const MatchLock lock(w.Match());
      return FieldTree_Build(w.MatchRoot(), BridgeWnd_ScreenHeight(), w.ClientRect());
    };
    auto at = [&](const Gdi_Rect& r) { return w.HitTest(r.left + r.Width() / 2, r.top + r.Height() / 2); };
    const auto run = [&](const std::string& what, int id, bool round_menu) {
      w.menu_script = [id](const PopupMenu_Model&) { return id; };
      if (round_menu)
        w.RoundMenu(at(tree().sections[0].sessions[0].round_box));
      else
        w.SectionMenu(at(tree().sections[0].name_button));
      w.menu_script = nullptr;
      last_printed_pages_.clear();
      PrintOpenedSheet(desktop, "long_" + what);
      sheets[what] = last_printed_pages_;
      desktop.ShowMainViews(true);
    };
    ASSERT_FALSE(tree().sections.empty());
    ASSERT_FALSE(tree().sections[0].sessions.empty());
    run("lineup_cards", RoundMenuCmd_LineUpCards, true);
    run("table_cards", RoundMenuCmd_TableNumCards, true);
    run("directors_log", RoundMenuCmd_TDLog, true);
    {
      // Pages 3 to 5 in two copies: the PDF holds both, collated, as paper would.
      PdfChooser_Installed chooser(TestFolder("every_view_copies") + "copies" + suffix_ + ".pdf");
      chooser.range_first = 3;
      chooser.range_last = 5;
      chooser.copies = 2;
      w.menu_script = [](const PopupMenu_Model&) { return static_cast<int>(RoundMenuCmd_TDLog); };
      w.RoundMenu(at(tree().sections[0].sessions[0].round_box));
      w.menu_script = nullptr;
      BridgeWnd_base* log = shown_sheet();
      ASSERT_NE(log, nullptr);
      WindowMenu_Choose(*log, WindowMenu_Print);
      const std::vector<pdf_pages::Page> copies = pdf_pages::Read(chooser.file);
      if (copies.size() != 6)
        faults_.Add("long_directors_log_copies", "pages 3 to 5 in two copies", std::to_string(copies.size()) + " pages");
      desktop.ShowMainViews(true);
    }
    run("signup_sheet", SectionMenuCmd_TeamList, false);
    run("schedule", SectionMenuCmd_SectionSchedule, false);
    run("deals", SectionMenuCmd_SectionDeals, false);
    catcher_ = nullptr;
    prompt_ = nullptr;
    // Every sheet of the field printed on three pages or more, and every page read.
    // (A team's scorecard sizes its rows to stand on one page, whatever its boards.)
    // (The layouts of more columns or fewer rows print what they print: their names are read below.)
    for (const auto& [what, pages] : sheets) {
      if (what.rfind("versus_", 0) == 0 || what.rfind("direction_", 0) == 0 || what == "schedule") continue;
      EXPECT_GE(pages.size(), what == "scorecard" ? 1u : 3u) << what << " printed " << pages.size() << " pages";
    }
    // Figures of one column are one size, and the carry-over and penalty of -1 sit on their
    // rows' lines.
    for (const char* what : {"scores", "scorecard", "contrast", "versus", "signup_sheet", "directors_log"})
      for (const std::string& fault : pdf_pages::FigureColumnFaults(sheets[what]))
        faults_.Add(std::string("long_") + what + "_printed", "figures of one column at two sizes", fault);
    for (const std::string& fault : pdf_pages::OffTheLineFaults(sheets["scores"], "-1"))
      faults_.Add("long_scores_printed", "a figure off its row's line", fault);
    for (const std::string& fault : pdf_pages::FigureRowFaults(sheets["scores"]))
      faults_.Add("long_scores_printed", "figures of one row at two sizes", fault);
    // A long name takes nothing from the others of its column or row: every team of the versus
    // sheet one size, home and away alike, and the signup sheet's headings the size of its body.
    const auto heights = [](const std::vector<pdf_pages::Page>& pages, const std::function<bool(const std::string&)>& which) {
      std::vector<double> found;
      for (const pdf_pages::Page& page : pages)
        for (const pdf_pages::Word& word : page.words)
          if (which(word.text)) found.push_back(word.Height());
      std::sort(found.begin(), found.end());
      return found;
    };
    const auto team_word = [](const std::string& text) {
      return text == "Team" || (text.size() > 5 && text.compare(text.size() - 5, 5, ".Team") == 0);
    };
    const std::vector<double> versus_teams = heights(sheets["versus"], team_word);
    ASSERT_FALSE(versus_teams.empty());
    if (pdf_pages::OtherSize(versus_teams.front(), versus_teams.back()))
      faults_.Add("long_versus_printed", "the teams of one sheet at two sizes",
                  pdf_pages::Points(versus_teams.front()) + " and " + pdf_pages::Points(versus_teams.back()));
    const std::vector<pdf_pages::Page>& signup = sheets["signup_sheet"];
    ASSERT_FALSE(signup.empty());
    double heading_top = -1;
    for (const pdf_pages::Word& word : signup.front().words)
      if (word.text == (language_ == Lang_Chinese ? "参赛号" : "No.")) heading_top = word.top;
    ASSERT_GE(heading_top, 0) << "the signup sheet has no heading row";
    std::vector<double> headings;
    for (const pdf_pages::Word& word : signup.front().words)
      if (std::fabs(word.top - heading_top) < 2 && !pdf_pages::IsFigure(word.text)) headings.push_back(word.Height());
    std::sort(headings.begin(), headings.end());
    const std::vector<double> body = heights({signup.front()}, team_word);
    ASSERT_FALSE(headings.empty());
    ASSERT_FALSE(body.empty());
    const double heading = headings[headings.size() / 2], body_size = body[body.size() / 2];
    if (heading < 0.8 * body_size)
      faults_.Add("long_signup_sheet_printed", "a heading row smaller than its body",
                  pdf_pages::Points(heading) + " over a body of " + pdf_pages::Points(body_size));
    // In every layout: the teams' names at one size, whatever the column or row; the long names
    // at no less than 70 % of them; no text over another.
    const std::vector<std::string> long_teams = {kLongChineseName, kLongEnglishTeam};
    for (const auto& [what, pages] : sheets) {
      if (what == "deals" || what == "table_cards" || what == "directors_log" || what == "scorecard") continue;
      for (const std::string& fault : pdf_pages::NameFaults(pages, team_word, long_teams))
        faults_.Add("long_" + what + "_printed", "a name not at the size of its kind", fault);
    }
    // The members of every team on one line at one size, the long name's team too.
    const auto member_word = [](const std::string& text) {
      for (const char* first : {"Ann", "Bob", "Cid", "Dee"})
        if (text.rfind(first, 0) == 0 && text.size() > 3 && std::isdigit(static_cast<unsigned char>(text[3]))) return true;
      return false;
    };
    for (const std::string& fault : pdf_pages::NameFaults(signup, member_word, {}))
      faults_.Add("long_signup_sheet_printed", "a member not at the size of the others", fault);
    const auto member_number = [](const std::string& text) {
      return text.substr(3, text.find_first_not_of("0123456789", 3) - 3);
    };
    for (const pdf_pages::Page& page : signup)
      for (const pdf_pages::Word& first : page.words)
        if (first.text.rfind("Ann", 0) == 0 && member_word(first.text))
          for (const pdf_pages::Word& last : page.words)
            if (last.text.rfind("Dee", 0) == 0 && member_word(last.text) &&
                member_number(last.text) == member_number(first.text) && std::fabs(last.top - first.top) > 1)
              faults_.Add("long_signup_sheet_printed", "a team's members on two lines", first.text + " over " + last.text);
    CheckShortBesideLong(sheets["schedule"]);
    // Every text keeps its cell's margin, in a row of several lines too: the texts of a column
    // begin under each other (the members of the signup sheet, the names of the direction sheets).
    const auto members = [&member_word](const std::string& text) { return text.rfind("Ann", 0) == 0 && member_word(text); };
    for (const std::string& fault : BeginUnderEachOther(signup, members))
      faults_.Add("long_signup_sheet_printed", "a text off its column's margin", fault);
    for (const auto& [what, pages] : sheets) {
      if (what.rfind("direction_", 0) != 0) continue;
      for (const std::string& fault : BeginUnderEachOther(pages, team_word))
        faults_.Add("long_" + what + "_printed", "a text off its column's margin", fault);
      // A seat label ("1 home", "1主") never larger than the names it labels.
      const std::vector<double> names = heights(pages, team_word);
      ASSERT_FALSE(names.empty()) << what;
      const double usual = names[names.size() / 2];
      const auto label_word = [](const std::string& text) {
        return text == "home" || text == "away" ||
               (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0])) &&
                (text.find("主") != std::string::npos || text.find("客") != std::string::npos));
      };
      const std::vector<double> labels = heights(pages, label_word);
      if (!labels.empty() && labels.back() > usual && pdf_pages::OtherSize(labels.back(), usual))
        faults_.Add("long_" + what + "_printed", "a seat label larger than the names it labels",
                    pdf_pages::Points(labels.back()) + " beside names at " + pdf_pages::Points(usual));
    }
    // The players of the line-up cards at one size on each card.
    if (sheets.count("lineup_cards") != 0)
      for (const pdf_pages::Page& page : sheets["lineup_cards"])
        for (const std::string& fault : pdf_pages::NameFaults({page}, member_word, {}))
          faults_.Add("long_lineup_cards_printed", "a player not at the size of the others", fault);
    // Each long name on its line-up card (the Chinese beside Wolves on the first, the English
    // beside "102.Team 102" on a later page): wrapped, never below 70 % of the other teams' names.
    const auto cards = sheets.find("lineup_cards");
    if (cards != sheets.end() && !cards->second.empty())
      for (const auto& [long_name, start] : {std::pair{kLongChineseName, kLongChineseName.substr(0, 6)},
                                             std::pair{kLongEnglishTeam, std::string("Northern")}}) {
        double name = 0;
        std::vector<double> others;
        for (const pdf_pages::Page& page : cards->second) {
          for (const pdf_pages::Word& word : page.words)
            if (word.text.rfind(start, 0) == 0 || word.text.find("." + start) != std::string::npos) name = word.Height();
          if (name == 0) continue;
          others = heights({page}, [&](const std::string& text) { return text == "Wolves" || team_word(text); });
          break;
        }
        ASSERT_GT(name, 0) << long_name << " is on no line-up card";
        ASSERT_FALSE(others.empty()) << long_name;
        const double usual = others[others.size() / 2];
        if (name < 0.7 * usual)
          faults_.Add("long_lineup_cards_printed", "a long team name drawn below 70 % of the other side's",
                      long_name + " at " + pdf_pages::Points(name) + " beside names at " + pdf_pages::Points(usual));
      }
  }

  // The schedule's short round name ("决赛") at the size of the times in its row: a
  // long name beside them takes lines of its own, at no less than 70 % of them, and shrinks none.
  void CheckShortBesideLong(const std::vector<pdf_pages::Page>& pages) {
    ASSERT_FALSE(pages.empty()) << "the schedule was not printed";
    const auto is_time = [](const std::string& text) {
      return text.size() == 5 && text[2] == ':' && std::isdigit(static_cast<unsigned char>(text[0])) &&
             std::isdigit(static_cast<unsigned char>(text[4]));
    };
    std::vector<const pdf_pages::Word*> times;
    for (const pdf_pages::Word& word : pages.front().words)
      if (is_time(word.text)) times.push_back(&word);
    ASSERT_FALSE(times.empty()) << "the schedule has no times";
    const auto time_beside = [&times](const pdf_pages::Word& word) {
      const pdf_pages::Word* nearest = times.front();
      const auto middle = [](const pdf_pages::Word* w) { return (w->top + w->bottom) / 2; };
      for (const pdf_pages::Word* time : times)
        if (std::fabs(middle(time) - middle(&word)) < std::fabs(middle(nearest) - middle(&word))) nearest = time;
      return nearest;
    };
    size_t short_names = 0;
    for (const pdf_pages::Word& word : pages.front().words) {
      const bool is_short = word.text == kShortRoundName;
      const bool chinese = static_cast<unsigned char>(word.text[0]) >= 0x80;
      const bool of_long = !is_short && !is_time(word.text) && word.text.size() >= (chinese ? 6u : 4u) &&
                           std::any_of(std::begin(kLongRoundNames), std::end(kLongRoundNames), [&](const std::string& name) {
                             return name.find(word.text) != std::string::npos;
                           });
      if (!is_short && !of_long) continue;
      const pdf_pages::Word& time = *time_beside(word);
      // A word of the title or the closing note is no round's.
      if (std::fabs((time.top + time.bottom) / 2 - (word.top + word.bottom) / 2) > 1.5 * time.Height()) continue;
      short_names += is_short;
      if (is_short && pdf_pages::OtherSize(word.Height(), time.Height()))
        faults_.Add("long_schedule_printed", "a short round name shrunk for a long one",
                    "\"" + word.text + "\" at " + pdf_pages::Points(word.Height()) + " beside " + time.text + " at " +
                        pdf_pages::Points(time.Height()));
      if (of_long && word.Height() < 0.7 * time.Height() - 0.2)
        faults_.Add("long_schedule_printed", "a long round name below 70 % of its row",
                    "\"" + word.text + "\" at " + pdf_pages::Points(word.Height()) + " beside " + time.text + " at " +
                        pdf_pages::Points(time.Height()));
    }
    EXPECT_EQ(short_names, 1u) << "the schedule's short round name";
  }

  // The words `which` of each page whose left edges stand near each other (a column's) and do not
  // begin under each other, a point apart or more.
  template <class Which>
  static std::vector<std::string> BeginUnderEachOther(const std::vector<pdf_pages::Page>& pages, Which which) {
    std::vector<std::string> faults;
    for (size_t p = 0; p < pages.size(); ++p) {
      std::vector<const pdf_pages::Word*> words;
      for (const pdf_pages::Word& word : pages[p].words)
        if (which(word.text)) words.push_back(&word);
      std::sort(words.begin(), words.end(), [](const auto* a, const auto* b) { return a->left < b->left; });
      for (size_t k = 0; k < words.size();) {
        size_t end = k + 1;
        while (end < words.size() && words[end]->left - words[end - 1]->left < 10) ++end;
        if (words[end - 1]->left - words[k]->left >= 1.0)
          faults.push_back("page " + std::to_string(p + 1) + ": \"" + words[k]->text + "\" begins at " +
                           pdf_pages::Points(words[k]->left) + ", \"" + words[end - 1]->text + "\" of its column at " +
                           pdf_pages::Points(words[end - 1]->left));
        k = end;
      }
    }
    return faults;
  }

  // The long names broken over lines, in either program: each piece is the club's, the Chinese
  // broken anywhere (two characters or more, three bytes each), the English between any words.
  void AddLongNamePieces() {
    for (const std::string& chinese : {kLongChineseName, kLongRoundNames[1], kLongRoundNames[3]})
      for (size_t from = 0; from < chinese.size(); from += 3)
        for (size_t count = 6; from + count <= chinese.size(); count += 3) names_.push_back(chinese.substr(from, count));
    for (const std::string& english : {kLongEnglishTeam, kLongRoundNames[0], kLongRoundNames[2]}) {
      std::vector<size_t> starts = {0};
      for (size_t at = 0; at < english.size(); ++at)
        if (english[at] == ' ') starts.push_back(at + 1);
      for (const size_t from : starts)
        for (size_t end = english.find(' ', from);; end = english.find(' ', end + 1)) {
          const std::string piece = english.substr(from, end == std::string::npos ? std::string::npos : end - from);
          if (piece.find_first_not_of("0123456789 ") != std::string::npos) names_.push_back(piece);
          if (end == std::string::npos) break;
        }
    }
    names_.push_back(kShortRoundName);
  }

  // The board contrast of all boards, every page read: of a field of twelve tables, so the
  // pages of a board with both long names, of one with the Chinese alone and of one table are
  // all printed within the run (the sixty tables' 156 pages take minutes).
  void RunAllBoardsContrast() {
    constexpr int kTables = 12;
    auto played = LongSwiss(kTables);
    const std::string folder = shots_.empty() ? TestFolder("every_view_all_boards") : shots_ + "/";
    const std::string path = AppUi_SaveMatch(played->match, folder + "all_boards" + suffix_ + ".dbx");
    names_.insert(names_.end(), {folder, "all_boards" + suffix_, path, "Swiss", "S"});
    AddLongNamePieces();
    for (int n = 1; n <= 2 * kTables; ++n) names_.push_back("Team " + std::to_string(n));
    DesktopWnd_kkSvr desktop(nullptr, &sound_, AppUi_QuietSettings());
    GiveInstalledAsks(desktop);
    desktop.resize(screen_.width, screen_.height);
    desktop.show();
    WndField_vx& w = desktop.FieldWnd();
    ASSERT_TRUE(w.OpenFileAt(path));
    w.WaitLogRead();
    ASSERT_TRUE(RoundAnalysis_OpenBoardContrast(desktop, played->section->Get_GroupId(), RSnum_kk(1, 0)));
    BridgeWnd_base* sheet = nullptr;
    for (BridgeWnd_base* wnd : desktop.findChildren<BridgeWnd_base*>(Qt::FindDirectChildrenOnly))
      if (wnd->isVisible()) sheet = wnd;
    ASSERT_NE(sheet, nullptr);
    WindowMenu_Choose(*sheet, BoardContrastMenu_AllBoards);
    last_printed_pages_.clear();
    CheckSheet(*sheet, "all_boards_contrast");
    const std::vector<pdf_pages::Page> pages = last_printed_pages_;
    // Every board on a page or more: the 36 of table 1, twelve of them played at every table.
    EXPECT_GE(pages.size(), 36u);
    const auto team_word = [](const std::string& text) {
      return text == "Team" || (text.size() > 5 && text.compare(text.size() - 5, 5, ".Team") == 0);
    };
    for (const std::string& fault : pdf_pages::NameFaults(pages, team_word, {kLongChineseName, kLongEnglishTeam}))
      faults_.Add("all_boards_contrast_printed", "a name not at the size of its kind", fault);
    // Both long names on the pages of the boards every table played, read at their size above.
    size_t chinese = 0, english = 0;
    for (const pdf_pages::Page& page : pages)
      for (const pdf_pages::Word& word : page.words) {
        chinese += word.text.find(kLongChineseName.substr(0, 6)) != std::string::npos;
        english += word.text == "Northern" || word.text.find(".Northern") != std::string::npos;
      }
    EXPECT_GE(chinese, 36u);
    EXPECT_GE(english, 12u);
  }

  // A run of printed sheets, once (the paper is the same on every screen), with every fault it
  // found told at once.
  void RunOnPaper(const std::function<void()>& run) {
    if (std::get<1>(GetParam()) != 0) GTEST_SKIP() << "the paper is the same on every screen";
    if (pdf_pages::Run("command -v pdftotext").empty()) GTEST_SKIP() << "poppler-utils missing";
    measure_margins_ = !pdf_pages::Run("command -v pdftoppm").empty();
    run();
    std::string all;
    for (const std::string& fault : faults_.found) all += "\n  " + fault;
    EXPECT_TRUE(faults_.found.empty()) << faults_.found.size() << " faults:" << all;
  }

  // A dialog by its presenter's class, else its window's class.
  static std::string DialogName(const QDialog& dialog) {
    return dialog.objectName().isEmpty() ? dialog.metaObject()->className() : dialog.objectName().toStdString();
  }

  std::string played_path_, copy_folder_, copy_path_;  // the played match as saved, and its copy
  DialogCatcher* catcher_ = nullptr;
  NoPrompt* prompt_ = nullptr;
  std::set<std::string> printed_;  // the sheet kinds (window ids) printed in this case
  std::map<std::string, std::string> printed_text_;
  std::map<std::string, std::vector<pdf_pages::Page>> printed_pages_;
  std::vector<pdf_pages::Page> last_printed_pages_;
  bool measure_margins_ = false;  // each printed table's room between its texts and its rules
  int screens_measured_ = 0;      // the sheets whose margins were measured as the screen shows them
  std::string shots_, suffix_;
  int language_ = Lang_Chinese;
  Screen screen_{};
  std::vector<std::string> names_;
  Faults faults_;
  CountingSound sound_;
};

TEST_P(EveryViewFits, InPlayedMatches) {
  // The printed tables' margins measured once (the paper is the same on every screen).
  measure_margins_ = std::get<1>(GetParam()) == 0 && !pdf_pages::Run("command -v pdftoppm").empty();
  const std::vector<PlayedCase> cases = {
      {"knockout", played_match::Knockout, true, 1, false},       {"mitchell", played_match::PairsMitchell, false, 0, true},
      {"swiss", played_match::TeamSwiss, true, 0, false},         {"howell", played_match::PairsHowell, false, 0, true},
      {"individual", played_match::Individual, false, 0, true, true},   {"roundrobin", played_match::TeamRoundRobin, true, 0, true}};
  for (const PlayedCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunCase(c);
  }
  std::string all;
  for (const std::string& fault : faults_.found) all += "\n  " + fault;
  EXPECT_TRUE(faults_.found.empty()) << faults_.found.size() << " faults:" << all;
}

// Every sheet of a sixty-table field printed on three pages or more, every page read.
TEST_P(EveryViewFits, LongSheetsPrintEveryPageAtOneSize) { RunOnPaper([this] { RunLongSheets(); }); }

// The board contrast of all boards, every page of it read.
TEST_P(EveryViewFits, AllBoardsContrastPrintsEveryPageAtOneSize) { RunOnPaper([this] { RunAllBoardsContrast(); }); }

INSTANTIATE_TEST_SUITE_P(BothLanguagesBothScreens, EveryViewFits,
                         testing::Combine(testing::Values(Lang_Chinese, Lang_English), testing::Values(0, 1)),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& param_info) {
                           return std::string(std::get<0>(param_info.param) == Lang_Chinese ? "Chinese" : "English") +
                                  (std::get<1>(param_info.param) == 0 ? "_1600x900" : "_1280x720");
                         });

// The margin of a text's ink from its cell's rules, read on a page as pdftoppm renders it: a
// letter 0.4 mm from its rule (the schedule's Round column), one nearly touching it, found; one
// 1.5 mm off, a title with no rules round it, the cell's shading and a coloured frame pass.
TEST(LayoutCheck, InkNearACellsRuleIsFound) {
  using ink_margins::Pixels;
  const int size = Pixels(80);
  const auto page = [&](double ink_from_rule_mm, unsigned char rule_grey, bool coloured) {
    ink_margins::Picture p;
    p.width = p.height = size;
    p.grey.assign(static_cast<size_t>(size) * size, 255);
    p.neutral.assign(p.grey.size(), true);
    const auto fill = [&](int x0, int y0, int x1, int y1, unsigned char grey, bool neutral) {
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          p.grey[static_cast<size_t>(y) * size + x] = grey;
          p.neutral[static_cast<size_t>(y) * size + x] = neutral;
        }
    };
    const int top = Pixels(20), bottom = Pixels(32), left = Pixels(10), right = Pixels(60);
    fill(left, top, right, bottom, 235, true);  // a shaded row
    for (const int y : {top, bottom}) fill(left, y, right, y + 2, rule_grey, !coloured);
    for (const int x : {left, Pixels(35), right}) fill(x, top, x + 2, bottom + 2, rule_grey, !coloured);
    // A letter's strokes in the first cell, its left edge `ink_from_rule_mm` from the rule.
    const int ink = left + 2 + Pixels(ink_from_rule_mm);
    fill(ink, top + Pixels(3), ink + Pixels(0.8), top + Pixels(9), 20, true);
    // A title over the table, near nothing but its own letters.
    fill(Pixels(30), Pixels(5), Pixels(31), Pixels(12), 0, true);
    return p;
  };
  // (A deal diagram's green frame, 75 in grey, is no cell's.)
  for (const auto& [mm, grey, coloured, found] :
       {std::tuple{0.4, 63, false, true}, std::tuple{0.25, 63, false, true}, std::tuple{0.4, 0, false, true},
        std::tuple{1.5, 63, false, false}, std::tuple{1.5, 0, false, false}, std::tuple{0.4, 75, true, false}}) {
    const std::vector<ink_margins::Near> near =
        ink_margins::TooNear(page(mm, static_cast<unsigned char>(grey), coloured), Pixels(1.0) - 2);
    EXPECT_EQ(!near.empty(), found) << mm << " mm from a rule of grey " << grey << (coloured ? " in colour" : "");
    if (found && !near.empty()) {
      EXPECT_STREQ(near.front().side, "left");
    }
  }
}

// A dotted rule between two rows (a match's teams, a score table's sessions) is a rule, not a
// text touching the rules it meets; a large figure's long thick stroke (a movement's "(2)") is
// a letter, not a rule its own edges stand near.
TEST(LayoutCheck, DottedRulesAndLargeLettersAreNoTextNearARule) {
  using ink_margins::Pixels;
  const int size = Pixels(80);
  ink_margins::Picture p;
  p.width = p.height = size;
  p.grey.assign(static_cast<size_t>(size) * size, 255);
  p.neutral.assign(p.grey.size(), true);
  const auto fill = [&](int x0, int y0, int x1, int y1, unsigned char grey) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) p.grey[static_cast<size_t>(y) * size + x] = grey;
  };
  const int top = Pixels(10), bottom = Pixels(50), left = Pixels(10), right = Pixels(60);
  for (const int y : {top, bottom}) fill(left, y, right + 2, y + 2, 63);
  for (const int x : {left, right}) fill(x, top, x + 2, bottom + 2, 63);
  // The dotted rule: a pixel in three, 127 grey as pdftoppm renders it.
  for (int x = left + 2; x < right; x += 3) fill(x, Pixels(30), x + 1, Pixels(30) + 1, 127);
  // A figure's stroke 1 mm thick and 15 mm high, 3 mm from the cell's rules.
  fill(left + Pixels(3), Pixels(12), left + Pixels(4), Pixels(27), 0);
  fill(left + Pixels(4.4), Pixels(15), left + Pixels(5), Pixels(18), 0);  // the next figure, 0.4 mm off
  const std::vector<ink_margins::Near> near = ink_margins::TooNear(p, Pixels(1.0) - 2);
  for (const ink_margins::Near& each : near)
    ADD_FAILURE() << "ink " << ink_margins::Millimetres(each.distance) << " mm from its " << each.side << " rule at ("
                  << ink_margins::Millimetres(each.x) << ", " << ink_margins::Millimetres(each.y) << ") mm";
}

// The check of a number and its word: the run-together forms the views drew before are found,
// contracts, units and names with a number are not.
TEST(LayoutCheck, NumberRunIntoItsWord) {
  const struct {
    const char* text;
    bool run_together;
  } cases[] = {{"1Session", true}, {"3round", true},   {"5tbl", true},       {"Round2", true},
               {"Session 1", false}, {"Tbl 5", false}, {"3NT by North", false}, {"32512k", false},
               {"Score 22:12", false}, {"Boards won 2:1", false}, {"A4", false}};
  for (const auto& c : cases) EXPECT_EQ(layout_check::HasNumberRunIntoItsWord(c.text), c.run_together) << c.text;
}


// Each rule of the drawn texts, with the faults the views drew before planted in Chinese and
// English texts, and the texts that are right beside them.
TEST(LayoutCheck, EachRuleFindsItsPlantedFault) {
  const std::vector<std::string> names = {"Lions", "/tmp/long_folder_of_the_machine/every_view_fits/a.dbx"};
  const struct {
    const char* text;
    int language;
    const char* fault;  // the start of the fault found; "" for none
  } cases[] = {
      // Seat letters run into contracts; the one form passes.
      {"W3NT-1", Lang_English, "a seat letter run into its contract"},
      {"N1D", Lang_Chinese, "a seat letter run into its contract"},
      {"W 3NT-1", Lang_English, ""},
      {"北 4SX=", Lang_Chinese, ""},
      {"3NT", Lang_English, ""},
      // Numbers run into any word, in either view; codes in capitals are none.
      {"1away", Lang_English, "a number run into a word"},
      {"2home", Lang_Chinese, "a number run into a word"},
      {"9count rec", Lang_English, "a number run into a word"},
      {"Closed1 (1:4)", Lang_English, "a number run into a word"},
      {"1 away", Lang_English, ""},
      {"NS1.Lions", Lang_English, ""},
      {"WBF 20VP换算表", Lang_Chinese, ""},
      {"32k", Lang_English, ""},
      // Notation between a word and a number.
      {"Contract statistics (datum=170)", Lang_English, "notation"},
      {"基准分=170", Lang_Chinese, "notation"},
      {"round<2", Lang_English, "notation"},
      {"N 4S=", Lang_English, ""},
      {"N 3NT = 400 N 4S= 420", Lang_English, ""},
      {"or: sudo firewall-cmd --add-port=9975/tcp", Lang_English, ""},
      // An English word in a Chinese view; codes, names and the texts every language writes
      // the same way pass.
      {"定约统计 (No.1)", Lang_Chinese, "an English word in the Chinese half (No)"},
      {"第1桌 away", Lang_Chinese, "an English word in the Chinese half (away)"},
      {"20 IMP 换算 VP", Lang_Chinese, ""},
      {"NS players", Lang_Chinese, ""},
      {"Lions 第1轮", Lang_Chinese, ""},
      // Doubled blanks in either view; a cell's margins are none.
      {"开室T3桌  第3轮", Lang_Chinese, "a doubled blank"},
      {"Round 1  Table 2", Lang_English, "a doubled blank"},
      {"  Round 1 ", Lang_English, ""},
      // A stand-in printed where a value is missing.
      {"(none) (printed 2026-12-14 11:20)", Lang_English, "a placeholder"},
      {"(none) (2026-12-14 11:20 打印)", Lang_Chinese, "a placeholder"},
      // A count's stand-in where its number belongs; seat letters before a contract pass.
      {"Show the last N columns", Lang_English, "a placeholder printed for a missing count"},
      {"Average of the best N scores", Lang_English, "a placeholder printed for a missing count"},
      {"显示最后N列", Lang_Chinese, "a placeholder printed for a missing count"},
      {"计算前n个平均分(不含带分和罚分)", Lang_Chinese, "a placeholder printed for a missing count"},
      {"Knocked out in round 2(cn:第n轮淘汰)", Lang_English, "a placeholder printed for a missing count"},
      {"Round %1, Table 2", Lang_English, "a placeholder printed for a missing count"},
      {"Show the last 3 columns", Lang_English, ""},
      {"显示最后3列", Lang_Chinese, ""},
      {"N 1D", Lang_Chinese, "a seat letter in the Chinese half"},
      {"定约 W 3NT-1", Lang_Chinese, "a seat letter in the Chinese half"},
      {"北 1D", Lang_Chinese, ""},
      {"NS2", Lang_Chinese, "an entry's side in letters"},
      {"EW3.Ann - Bob", Lang_Chinese, "an entry's side in letters"},
      {"1 NS 3NT EW12", Lang_Chinese, "an entry's side in letters"},
      {"南北2 东西3.Lions", Lang_Chinese, ""},
      {"NS2 EW3", Lang_English, ""},
      {"W 3NT-1 N 4S=", Lang_English, ""},
      // The match file's path with its middle folders given up is still the club's name.
      {"打开文件: /tmp/long_\u2026/every_view_fits/a.dbx", Lang_Chinese, ""},
      {"打开文件: /tmp/other\u2026/every_view_fits/a.dbx", Lang_Chinese, "an English word in the Chinese half (tmp)"},
      // Codes in capitals heading a scale's columns are no sentence; words are.
      {"IMP VP IMP VP IMP VP IMP VP", Lang_Chinese, ""},
      {"Board contrast all boards", Lang_Chinese, "an English sentence in the Chinese half"},
      // A date that means "not set" shown as a value, in either view.
      {"Created: 2000-01-01 00:00:00", Lang_English, "a date that means not set"},
      {"创建时间: 2000-01-01 00:00:00", Lang_Chinese, "a date that means not set"},
      {"Created: 2026-12-14 11:20:00", Lang_English, ""},
      // A bracket glued to what stands before it; a hint follows its word directly.
      {"57.5(dynamic)", Lang_English, "no blank before a bracket"},
      {"0(bye)", Lang_English, "no blank before a bracket"},
      {"Total (one)(two)", Lang_English, "no blank before a bracket"},
      {"57.5 (dynamic)", Lang_English, ""},
      {"Board contrast(cn:单副对比)", Lang_English, ""},
      // A value glued to its word by a colon; times and scores pass.
      {"A password:46913 is required", Lang_English, "a value glued to its word by a colon"},
      {"(Rounds:7 Boards 32)", Lang_English, "a value glued to its word by a colon"},
      {"Start 14:30, score 22:12, password: 46913", Lang_English, ""},
      // A blank between a word and its colon; a score's colon between numbers passes.
      {"Lions : 16", Lang_English, "a blank before the colon of a value"},
      {"东区甲级联赛第一小组 : 2", Lang_Chinese, "a blank before the colon of a value"},
      {"Lions: 16, VP 10 : 10, 1-3 : 2-4", Lang_English, ""},
      {"东区甲级联赛第一小组: 2", Lang_Chinese, ""},
      // Dashes padding a name to its value; a line of dashes alone parts blocks and passes.
      {"1.Lions ------ Hal", Lang_English, "a run of dashes between a name and its value"},
      {"      3.张伟 ------ 50%", Lang_Chinese, "a run of dashes between a name and its value"},
      {"1.Lions: Hal\n------------------\nTable 1: 2", Lang_English, ""},
      {"W 3NT-1, 1-3", Lang_English, ""},
      // An "=" that gives no number; a contract's and a datum's pass.
      {"Table num = Recorder num", Lang_English, "an \"=\" that gives no number"},
      {"datum = 170, N 3NT = 400, W 4S =", Lang_English, ""},
  };
  for (const auto& c : cases) {
    const std::string fault = layout_check::LanguageFault(c.text, c.language, names);
    if (*c.fault == 0)
      EXPECT_EQ(fault, "") << c.text;
    else
      EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << c.text << ": " << fault;
  }
}

// The drawn lines: a number parted from its word by a line break, a text shortened to nothing,
// a wrapped text taller than its box; the right forms beside them pass.
TEST(LayoutCheck, DrawnLinesAreMeasured) {
  EnsureQtApplication();
  const struct {
    std::vector<std::string> lines;  // drawn one under the other in one box
    std::string fault;
  } stacked[] = {{{"Round", "1 Session 2"}, "a number on another line than its word"},
                 {{"Round 1", "Session 2"}, ""},
                 {{"r\u2026"}, "shortened until nothing is left to read"},
                 {{"Pairs: 24; Starting\u2026"}, "shortened where the reader loses words"},
                 {{"Teams: 2; 4 pad (bidding/playing)[cn:4平板(叫牌/打\u2026"}, ""}};
  for (const auto& c : stacked) {
    layout_check::MeasuringCanvas dc;
    dc.SelectFont(Gdi_FontSpec(12, "Microsoft Sans Serif"));
    int top = 0;
    for (const std::string& line : c.lines) {
      dc.DrawText(line, {0, top, 400, top + 20}, DrawText_Center | DrawText_SingleLine);
      top += 20;
    }
    layout_check::Faults faults;
    layout_check::CheckPainted(dc, "planted", Lang_English, {}, faults);
    if (c.fault.empty())
      EXPECT_TRUE(faults.found.empty()) << c.lines[0] << ": " << (faults.found.empty() ? "" : faults.found[0]);
    else
      EXPECT_TRUE(faults.found.size() == 1 && faults.found[0].find(c.fault) != std::string::npos)
          << c.lines[0] << ": " << faults.found.size();
  }
  // A text drawn in a font too small to read (the tree's summary once shrank to 9 px).
  for (const int height : {9, 12}) {
    layout_check::MeasuringCanvas dc;
    dc.SelectFont(Gdi_FontSpec(height, "Microsoft Sans Serif"));
    dc.DrawText("Teams: 2", {0, 0, 400, 20}, DrawText_Left | DrawText_SingleLine);
    layout_check::Faults faults;
    layout_check::CheckPainted(dc, "planted", Lang_English, {}, faults);
    EXPECT_EQ(faults.found.size(), height == 9 ? 1u : 0u) << height;
  }
  // A red mark drawn on a blank of its own at a cell's top right: over the end of a name that
  // fills the cell (the signup sheet's "Lions of Shenzhe1"), and beside a name kept clear of it.
  // Letters that only touch side by side, and a text drawn twice as its shadow, pass.
  const struct {
    const char* mark;
    int left, right;  // the mark's box, from the name's right end
    int top;          // the mark's box below the name's top
    bool fault;
  } marked[] = {
      {"1", -12, 0, 0, true},   // the old form: the mark over the name's last letters
      {"1, 2", -24, 0, 0, true},
      {"1", 4, 16, 0, false},   // the mark beside the name
      {"Team", -40, 0, 20, false},  // the next line
  };
  for (const auto& c : marked) {
    layout_check::MeasuringCanvas dc;
    dc.SelectFont(Gdi_FontSpec(12, "Microsoft Sans Serif"));
    const std::string name = "Lions of Shenzhen";
    const int end = layout_check::MeasuringCanvas::Measure(dc.Font(), name).cx;
    dc.DrawText(name, {0, 0, end, 20}, DrawText_Left | DrawText_SingleLine | DrawText_VCenter);
    dc.SetOpaqueBackground(true);
    dc.DrawText(c.mark, {end + c.left, c.top, end + c.right, c.top + 20},
                DrawText_Center | DrawText_SingleLine | DrawText_VCenter);
    layout_check::Faults faults;
    layout_check::CheckPainted(dc, "planted", Lang_English, {}, faults);
    if (c.fault)
      EXPECT_TRUE(faults.found.size() == 1 && faults.found[0].find("drawn on another text") != std::string::npos)
          << c.mark << " at " << c.left << ": " << faults.found.size();
    else
      EXPECT_TRUE(faults.found.empty()) << c.mark << ": " << (faults.found.empty() ? "" : faults.found[0]);
  }
  {
    layout_check::MeasuringCanvas dc;
    dc.SelectFont(Gdi_FontSpec(12, "Microsoft Sans Serif"));
    dc.DrawText("Ann", {0, 0, 30, 20}, DrawText_Right | DrawText_SingleLine | DrawText_VCenter);
    dc.DrawText("Bob", {30, 0, 60, 20}, DrawText_Left | DrawText_SingleLine | DrawText_VCenter);
    dc.DrawText("Title", {100, 0, 200, 20}, DrawText_Left | DrawText_SingleLine | DrawText_VCenter);
    dc.DrawText("Title", {101, 1, 201, 21}, DrawText_Left | DrawText_SingleLine | DrawText_VCenter);
    layout_check::Faults faults;
    layout_check::CheckPainted(dc, "planted", Lang_English, {}, faults);
    EXPECT_TRUE(faults.found.empty()) << (faults.found.empty() ? "" : faults.found[0]);
  }
  // Cells of one column, one box under another: a figure shrunk alone to fit ("1200" under
  // "280") is a fault; the column's heading in its own row's size, and a neighbouring column in
  // another size, are not.
  const struct {
    int heading, first, second, neighbour;
    bool fault;
  } columns[] = {{12, 14, 11, 14, true}, {12, 14, 14, 11, false}, {11, 14, 14, 14, false}};
  for (const auto& c : columns) {
    layout_check::MeasuringCanvas dc;
    const std::pair<const char*, int> cells[] = {{"TP", c.heading}, {"280", c.first}, {"1200", c.second}};
    for (int row = 0; row < 3; ++row) {
      dc.SelectFont(Gdi_FontSpec(cells[row].second, "Microsoft Sans Serif"));
      dc.DrawText(cells[row].first, {0, row * 20, 60, row * 20 + 20}, DrawText_Right | DrawText_SingleLine);
      dc.SelectFont(Gdi_FontSpec(row == 0 ? 14 : c.neighbour, "Microsoft Sans Serif"));
      dc.DrawText(row == 0 ? "Team" : "Bears", {60, row * 20, 200, row * 20 + 20}, DrawText_Left | DrawText_SingleLine);
    }
    layout_check::Faults faults;
    layout_check::CheckPainted(dc, "planted", Lang_English, {}, faults);
    if (c.fault)
      EXPECT_TRUE(faults.found.size() == 1 && faults.found[0].find("one column in two sizes") != std::string::npos)
          << faults.found.size();
    else
      EXPECT_TRUE(faults.found.empty()) << (faults.found.empty() ? "" : faults.found[0]);
  }
  // Cells of two lines, each line in a half of its cell: a heading whose lines differ ("Carry"
  // large over a small "over"), headings of one line in two sizes beside a heading of two, a
  // two-line cell smaller than the one-line cells of its column; the right forms pass, a heading
  // of two lines smaller than the headings of one line beside it among them (its lines must fit
  // half the row; the others keep their size).
  const struct {
    int carry, over, headings;  // the two-line heading's lines, the one-line headings
    int figure, below_first, below_second;  // a column's one-line cell, the two-line cell under it
    const char* fault;
    int team = 0;  // the "Team" heading when not `headings`
  } two_lines[] = {{16, 12, 16, 16, 16, 16, "one cell's lines in two sizes"},
                   {13, 13, 16, 16, 16, 16, "one heading row in two sizes", 13},
                   {13, 13, 16, 16, 16, 16, ""},
                   {14, 14, 14, 16, 13, 13, "one column in two sizes"},
                   {14, 14, 14, 16, 16, 16, ""},
                   {16, 16, 16, 13, 13, 13, ""}};
  for (const auto& c : two_lines) {
    layout_check::MeasuringCanvas dc;
    auto draw = [&dc](const char* text, int size, Gdi_Rect box, int flags) {
      dc.SelectFont(Gdi_FontSpec(size, "Microsoft Sans Serif"));
      dc.DrawText(text, box, flags | DrawText_SingleLine | DrawText_VCenter);
    };
    draw("TP", c.headings, {0, 0, 60, 40}, DrawText_Right);
    draw("Carry", c.carry, {60, 0, 120, 20}, DrawText_Center);
    draw("over", c.over, {60, 20, 120, 40}, DrawText_Center);
    draw("Team", c.team != 0 ? c.team : c.headings, {120, 0, 260, 40}, DrawText_Left);
    draw("280", c.figure, {0, 40, 60, 80}, DrawText_Right);
    draw("1200", c.below_first, {0, 80, 60, 100}, DrawText_Right);
    draw("(3)", c.below_second, {0, 100, 60, 120}, DrawText_Center);
    for (const int top : {40, 80}) {
      draw(top == 40 ? "5" : "7", 16, {60, top, 120, top + 40}, DrawText_Center);
      draw(top == 40 ? "Bears" : "Lions", 16, {120, top, 260, top + 40}, DrawText_Left);
    }
    layout_check::Faults faults;
    layout_check::CheckPainted(dc, "planted", Lang_English, {}, faults);
    if (*c.fault != 0)
      EXPECT_TRUE(faults.found.size() == 1 && faults.found[0].find(c.fault) != std::string::npos)
          << c.fault << ": " << faults.found.size() << (faults.found.empty() ? "" : " " + faults.found[0]);
    else
      EXPECT_TRUE(faults.found.empty()) << (faults.found.empty() ? "" : faults.found[0]);
  }
  // A long text drawn to wrap in a box of one line, and in a box that takes its lines.
  const std::string call = "Section A, Table 3, Round 1: the players call the referee, and again at table 4";
  for (const int height : {16, 200}) {
    layout_check::MeasuringCanvas dc;
    dc.SelectFont(Gdi_FontSpec(12, "Microsoft Sans Serif"));
    dc.DrawText(call, {0, 0, 150, height}, DrawText_Left | DrawText_WordBreak);
    layout_check::Faults faults;
    layout_check::CheckPainted(dc, "planted", Lang_English, {}, faults);
    EXPECT_EQ(faults.found.size(), height == 16 ? 1u : 0u) << height;
  }
}

// A text drawn much smaller than its table row's body: the director's log's Operation at 3 pt
// beside its row, the short names of a column shrunk to a quarter by one long name, a long name
// wrapped and then shrunk to nothing; a cell's second line, a name wrapped in the two-line size,
// and a small note beside a lone title pass. A wrapped name's lines each fit their box.
TEST(LayoutCheck, ATextMuchSmallerThanItsRowIsFound) {
  EnsureQtApplication();
  const struct {
    int operation;  // the size of the third cell of a row of 60s
    bool wrapped;   // the third cell a name on two lines
    int width;      // the third cell's box
    const char* fault;
  } cases[] = {{12, false, 900, "drawn much smaller than its row's body"},  // the log's Operation at 3 pt
               {15, false, 900, "drawn much smaller than its row's body"},  // "Bears" at a quarter
               {20, false, 900, "drawn much smaller than its row's body"},  // at a third
               {36, false, 900, ""},
               {60, false, 900, ""},
               {34, true, 900, ""},
               {14, true, 900, "drawn much smaller than its row's body"},
               {34, true, 60, "a line wider than its box"}};
  for (const auto& c : cases) {
    layout_check::MeasuringCanvas dc;
    auto draw = [&dc](const std::string& text, int size, Gdi_Rect box, int flags) {
      dc.SelectFont(Gdi_FontSpec(size, "Microsoft Sans Serif"));
      dc.DrawText(text, box, flags);
    };
    constexpr int kLine = DrawText_SingleLine | DrawText_VCenter | DrawText_Left;
    draw("10:05", 60, {0, 0, 300, 80}, kLine);
    draw("pad", 60, {300, 0, 600, 80}, kLine);
    if (c.wrapped)
      draw("Northern Lights\nBridge Club 01", c.operation, {600, 4, 600 + c.width, 76}, DrawText_Left);
    else
      draw("N 3NT= changed to N 3NT-1", c.operation, {600, 0, 600 + c.width, 80}, kLine);
    draw("12", 60, {1600, 0, 1700, 80}, kLine);
    layout_check::Faults faults;
    layout_check::CheckPainted(dc, "planted", Lang_English, {}, faults);
    if (*c.fault == 0) {
      EXPECT_TRUE(faults.found.empty()) << c.operation << ": " << faults.found.front();
    } else {
      EXPECT_FALSE(faults.found.empty()) << c.operation << " " << c.wrapped;
      for (const std::string& found : faults.found)
        EXPECT_NE(found.find(c.fault), std::string::npos) << c.operation << " " << c.wrapped << ": " << found;
    }
  }
  // A title and a small note beside it make no table row.
  layout_check::MeasuringCanvas dc;
  dc.SelectFont(Gdi_FontSpec(24, "Microsoft Sans Serif"));
  dc.DrawText("TD log", {0, 0, 300, 40}, DrawText_SingleLine | DrawText_VCenter);
  dc.SelectFont(Gdi_FontSpec(12, "Microsoft Sans Serif"));
  dc.DrawText("(1)", {300, 0, 360, 40}, DrawText_SingleLine | DrawText_VCenter);
  layout_check::Faults faults;
  layout_check::CheckPainted(dc, "planted", Lang_English, {}, faults);
  EXPECT_TRUE(faults.found.empty()) << faults.found.front();
}

// A name wrapped or shrunk to fit its column while the other columns of its row leave width
// unused ("2.O'Brien-Walsh/Cork" wrapped small beside a half-empty round column), and a heading
// row drawn small for one heading while another column had room; the same where every other
// column is full, and a cell's two lines drawn half size, pass.
TEST(LayoutCheck, ATextSqueezedBesideUnusedWidthIsFound) {
  EnsureQtApplication();
  const auto width_of = [](const std::string& text, int size) {
    return layout_check::MeasuringCanvas::Measure(Gdi_FontSpec(size, "Microsoft Sans Serif"), text).cx;
  };
  constexpr int kLine = DrawText_SingleLine | DrawText_VCenter | DrawText_Center;
  const struct {
    bool heading_small;  // the heading row drawn small, else the name wrapped small
    bool others_full;    // the other columns' boxes as wide as their texts
    const char* fault;
  } cases[] = {{false, false, "wrapped while its row's other columns leave width unused"},
               {false, true, ""},
               {true, false, "shrunk while its row's other columns leave width unused"},
               {true, true, ""}};
  for (const auto& c : cases) {
    layout_check::MeasuringCanvas dc;
    auto draw = [&dc](const std::string& text, int size, Gdi_Rect box, int flags) {
      dc.SelectFont(Gdi_FontSpec(size, "Microsoft Sans Serif"));
      dc.DrawText(text, box, flags);
    };
    const std::string figures[3] = {"3", "11", "0.59"};
    const std::string headings[3] = {"Rank", "Score", "Round 1"};
    const int heading_size = c.heading_small ? 20 : 60;
    // The name column: as wide as its heading at the small size, or 300.
    const std::string entry_heading = c.heading_small ? "Entry no. and name" : "Team";
    const int name_width = c.heading_small ? width_of(entry_heading, 20) + 2 : 300;
    // The other columns: as wide as their widest text, or four times as wide.
    std::vector<Gdi_Rect> boxes;
    int left = name_width;
    for (int k = 0; k < 3; ++k) {
      const int widest = std::max(width_of(figures[k], 60), width_of(headings[k], heading_size));
      const int w = c.others_full ? widest + 4 : 4 * widest;
      boxes.push_back({left, 0, left + w, 0});
      left += w;
    }
    auto row_box = [](Gdi_Rect box, int top) { return Gdi_Rect{box.left, top, box.right, top + 80}; };
    draw(entry_heading, heading_size, {0, 0, name_width, 80}, kLine);
    for (int k = 0; k < 3; ++k) draw(headings[k], heading_size, row_box(boxes[k], 0), kLine);
    if (c.heading_small)
      draw("B1", 60, {0, 80, name_width, 160}, kLine);
    else
      draw("2.O'Brien-\nWalsh/Cork", 33, {0, 84, name_width, 156}, DrawText_Left);
    for (int k = 0; k < 3; ++k) draw(figures[k], 60, row_box(boxes[k], 80), kLine);
    draw(c.heading_small ? "B2" : "4.Wolves", 60, {0, 160, name_width, 240}, kLine);
    for (int k = 0; k < 3; ++k) draw(figures[k], 60, row_box(boxes[k], 160), kLine);
    layout_check::Faults faults;
    layout_check::CheckSpareWidth(dc.OpsOf(CanvasOp::Text), "planted", faults);
    if (*c.fault == 0) {
      EXPECT_TRUE(faults.found.empty()) << c.heading_small << c.others_full << ": " << faults.found.front();
    } else {
      ASSERT_FALSE(faults.found.empty()) << c.heading_small << c.others_full;
      EXPECT_NE(faults.found.front().find(c.fault), std::string::npos) << faults.found.front();
    }
  }
}

// Where a box that wraps breaks its lines: a number parted from its word at a blank (the call
// text before its numbers were tied to their words) or inside a Chinese run, a word broken, a
// line wider than the box; the texts with the number tied to its word pass.
TEST(LayoutCheck, WrappedLinesBreakWhereAReaderReads) {
  EnsureQtApplication();
  const QFont font = Gdi_FontCache_Get(Gdi_FontSpec(12, "Microsoft Sans Serif"));
  const struct {
    const char* text;
    const char* fits;  // the box is as wide as this start of the text
    bool anywhere;     // the box breaks a word too long for a line
    std::string fault;
  } cases[] = {
      {"Section A, Table 3, Round 1: the players call the referee", "Section A, Table", true,
       "a number on another line than its word"},
      {"Section A, Table\u00a03, Round\u00a01: the players call the referee", "Section A, Table", true, ""},
      {"东区甲级联赛第一小组 3桌 第1轮 招请裁判", "东区甲级联赛第一小组 ", true, "a number on another line than its word"},
      {"东区甲级联赛第一小组\u00a03桌 第1轮 招请裁判", "东区甲级联赛第一小组 ", true, ""},
      {"Northernmostcountiescongress calls", "Northernmost", true, "a word broken across lines"},
      {"Northernmostcountiescongress calls", "Northernmost", false, "a line wider than its box"},
  };
  for (const auto& c : cases) {
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(QString::fromUtf8(c.fits)) + 2;
    QTextOption option;
    option.setWrapMode(c.anywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
    const std::string fault = layout_check::LineBreakFault(QString::fromUtf8(c.text), font, width, option);
    if (c.fault.empty())
      EXPECT_EQ(fault, "") << c.text;
    else
      EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << c.text << ": " << fault;
  }
  // A box that wraps is read as it holds its text: its no-break blanks stay so.
  for (const bool tied : {false, true}) {
    QPlainTextEdit box;
    box.setFont(font);
    box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box.setPlainText(QString::fromUtf8(tied ? "Section A, Table\u00a03, Round\u00a01: call" : "Section A, Table 3, Round 1: call"));
    const QFontMetricsF metrics(font);
    box.resize(static_cast<int>(metrics.horizontalAdvance("Section A, Table") + 2 * box.document()->documentMargin() +
                                 2 * box.frameWidth() + 2),
               200);
    box.show();
    QApplication::processEvents();
    layout_check::Faults faults;
    layout_check::CheckWrappedBox(box, "planted", faults);
    EXPECT_EQ(faults.found.size(), tied ? 0u : 1u) << tied << ": " << (faults.found.empty() ? "" : faults.found[0]);
  }
}

// A menu's English command that begins in small letters beside its capitalised neighbours.
TEST(LayoutCheck, EnglishCommandsBeginWithACapital) {
  EnsureQtApplication();
  for (const char* label : {"delete one table from tail(cn:删除最后一桌)...", "Delete the last table(cn:删除最后一桌)...",
                            "[Online] Upload the schedule", "6 rows"}) {
    PopupMenu_Model menu;
    menu.AddItem(1, label, true);
    layout_check::Faults faults;
    layout_check::CheckMenu(menu, "planted", Lang_English, {}, 720, faults);
    EXPECT_EQ(faults.found.size(), label[0] == 'd' ? 1u : 0u) << label;
  }
}

// A dialog's box of text to read whose lines run past it behind a scroll bar, and a wrapped
// label cut short at the bottom; a wrapping box and a label with its room pass.
TEST(LayoutCheck, DialogTextsThatRunPastOrAreCutAreFound) {
  EnsureQtApplication();
  const std::string line =
      "Section East Division League Group One, Table 12, Round 3: the players call the referee.";
  for (const bool wrap : {false, true}) {
    QDialog dialog;
    dialog.setWindowTitle("Director calls");
    auto* box = new QPlainTextEdit(&dialog);
    box->setGeometry(0, 0, 200, 120);
    box->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    box->setPlainText(QString::fromStdString(line));
    auto* label = new QLabel(QString::fromStdString(line), &dialog);
    label->setWordWrap(true);
    label->setGeometry(0, 130, 150, wrap ? 200 : 12);
    dialog.resize(220, 360);
    dialog.show();
    QApplication::processEvents();
    layout_check::Faults faults;
    layout_check::CheckDialog(dialog, "planted", Lang_English, {}, faults);
    EXPECT_EQ(faults.found.size(), wrap ? 0u : 2u) << wrap;
  }
}

// The rows of a list and of a ticked tree are read as the labels are: a bracket glued to its
// word is found in either, a row with its blank passes.
TEST(LayoutCheck, RowsOfListsAreRead) {
  EnsureQtApplication();
  for (const bool tree : {false, true}) {
    for (const bool glued : {false, true}) {
      const QString row = glued ? "127.0.0.1(Hall 1280x720)" : "127.0.0.1 (Hall 1280x720)";
      QDialog dialog;
      dialog.setWindowTitle("Screens");
      if (tree) {
        auto* list = new QTreeWidget(&dialog);
        list->setHeaderLabels({"Screen"});
        auto* item = new QTreeWidgetItem(list, QStringList{"10.0.0.1 (Hall 1920x1080)"});
        auto* under = new QTreeWidgetItem(item, QStringList{row});
        under->setCheckState(0, Qt::Checked);
        list->setGeometry(0, 0, 260, 120);
      } else {
        auto* list = new QListWidget(&dialog);
        list->addItem("10.0.0.1 (Hall 1920x1080)");
        list->addItem(row);
        list->item(1)->setCheckState(Qt::Unchecked);
        list->setGeometry(0, 0, 260, 120);
      }
      dialog.resize(280, 140);
      dialog.show();
      QApplication::processEvents();
      layout_check::Faults faults;
      layout_check::CheckDialog(dialog, "planted", Lang_English, {}, faults);
      ASSERT_EQ(faults.found.size(), glued ? 1u : 0u) << tree << glued;
      if (glued) {
        EXPECT_NE(faults.found[0].find("no blank before a bracket"), std::string::npos) << faults.found[0];
      }
    }
  }
}

// The headings of a list and of a table are read as the labels are, and each must fit its
// section: a heading in the other language, one in machine notation, one that begins with a
// blank, one cut by a narrow column or by the sort arrow it may carry, a row heading wider
// than its header. A last column that stretches takes what is left; a hidden header is unseen.
TEST(LayoutCheck, HeadingsOfListsAreReadAndFitTheirColumns) {
  EnsureQtApplication();
  enum Kind { kTree, kTable };
  const struct {
    const char* what;
    Kind kind;
    int language;
    QStringList headings;
    int first_width;  // 0: as wide as its heading asks
    bool stretch_last, sort_arrow, hidden;
    QStringList row_headings;  // shown beside the rows, in a header this wide
    int row_header_width;
    const char* fault;  // empty: none
  } cases[] = {
      {"fits", kTree, Lang_English, {"Screen", "Address"}, 0, true, false, false, {}, 0, ""},
      {"fits_zh", kTree, Lang_Chinese, {"大屏", "地址"}, 0, true, false, false, {}, 0, ""},
      {"chinese_in_english", kTree, Lang_English, {"Screen", "地址"}, 0, true, false, false, {}, 0,
       "Chinese in the English half"},
      {"english_in_chinese", kTree, Lang_Chinese, {"大屏", "Address"}, 0, true, false, false, {}, 0,
       "an English word in the Chinese half"},
      {"machine_text", kTable, Lang_English, {"Table num = Recorder num", "Name"}, 0, true, false, false, {}, 0,
       "an \"=\" that gives no number"},
      {"leading_blank", kTree, Lang_English, {" Section numbers", "Name"}, 0, true, false, false, {}, 0,
       "a heading that begins with a blank"},
      {"cut", kTable, Lang_English, {"Recorder number", "Name"}, 30, true, false, false, {}, 0, "a heading cut"},
      {"cut_zh", kTable, Lang_Chinese, {"记分器号码", "姓名"}, 30, true, false, false, {}, 0, "a heading cut"},
      {"cut_by_sort_arrow", kTable, Lang_English, {"Recorder number", "Name"}, 0, true, true, false, {}, 0,
       "a heading cut"},
      {"last_stretches", kTable, Lang_English, {"Name", "Recorder number of the table"}, 0, true, false, false, {}, 0,
       ""},
      {"last_cut", kTable, Lang_English, {"Name", "Recorder number of the table"}, 0, false, false, false, {}, 0,
       "a heading cut"},
      {"row_heading_glued", kTable, Lang_English, {"Name"}, 0, true, false, false, {"Round2"}, 0,
       "a number run into a word"},
      {"row_heading_cut", kTable, Lang_English, {"Name"}, 0, true, false, false, {"Table 12"}, 12, "a heading cut"},
      {"hidden", kTree, Lang_English, {"Table num = Recorder num"}, 30, false, false, true, {}, 0, ""},
  };
  for (const auto& c : cases) {
    QDialog dialog;
    dialog.setWindowTitle(c.language == Lang_Chinese ? "大屏" : "Screens");
    QHeaderView* header = nullptr;
    if (c.kind == kTree) {
      auto* list = new QTreeWidget(&dialog);
      list->setHeaderLabels(c.headings);
      new QTreeWidgetItem(list, QStringList{"10.0.0.1"});
      list->setHeaderHidden(c.hidden);
      list->setGeometry(0, 0, 200, 120);
      header = list->header();
    } else {
      auto* table = new QTableWidget(std::max<int>(1, static_cast<int>(c.row_headings.size())),
                                     static_cast<int>(c.headings.size()), &dialog);
      table->setHorizontalHeaderLabels(c.headings);
      if (c.row_headings.isEmpty())
        table->verticalHeader()->hide();
      else
        table->setVerticalHeaderLabels(c.row_headings);
      if (c.row_header_width > 0) table->verticalHeader()->setFixedWidth(c.row_header_width);
      table->setGeometry(0, 0, 200, 120);
      header = table->horizontalHeader();
    }
    header->setStretchLastSection(c.stretch_last);
    // Each column as wide as its heading asks before the arrow is shown; the last, when it
    // does not stretch, a little narrower than its heading.
    for (int section = 0; section < header->count(); ++section)
      header->resizeSection(section, layout_check::HeadingWidth(*header, section));
    if (c.first_width > 0) header->resizeSection(0, c.first_width);
    if (!c.stretch_last) header->resizeSection(header->count() - 1, 60);
    header->setSortIndicatorShown(c.sort_arrow);
    dialog.resize(220, 140);
    dialog.show();
    QApplication::processEvents();
    layout_check::Faults faults;
    layout_check::CheckDialog(dialog, "planted", c.language, {}, faults);
    if (*c.fault == '\0') {
      EXPECT_TRUE(faults.found.empty()) << c.what << ": " << faults.found.front();
    } else {
      EXPECT_EQ(faults.found.size(), 1u) << c.what;
      if (faults.found.empty()) continue;
      EXPECT_NE(faults.found[0].find(c.fault), std::string::npos) << c.what << ": " << faults.found[0];
    }
  }
}

// An export's compact JSON is data for another program: kept on one line it runs past its box,
// broken anywhere it stays inside and its texts are not read as the program's words. A path
// in a box that wraps between words is broken after its folders and stays whole.
TEST(LayoutCheck, DataAndPathsInTextBoxes) {
  EnsureQtApplication();
  const std::string json = R"j([{"1":" 第1轮 (2026-12-15 07:10-07:10)","3":"00011D","_V":[{"2":1,"3":"1.Lions",)j"
                           R"j("4":"1Table-home"},{"2":2,"3":"2.Wolves","4":"1Table-away"}]}])j";
  const std::string path = "/home/director/Bridge_club_matches/2026_spring_congress/knockout_zh_1280.dbx";
  const struct {
    std::string text;
    QPlainTextEdit::LineWrapMode mode;
    QTextOption::WrapMode wrap;
    size_t faults;
  } cases[] = {{json, QPlainTextEdit::NoWrap, QTextOption::WrapAnywhere, 1},
               {json, QPlainTextEdit::WidgetWidth, QTextOption::WrapAnywhere, 0},
               {path, QPlainTextEdit::NoWrap, QTextOption::WrapAtWordBoundaryOrAnywhere, 1},
               {path, QPlainTextEdit::WidgetWidth, QTextOption::WrapAtWordBoundaryOrAnywhere, 0}};
  for (const auto& c : cases) {
    QDialog dialog;
    dialog.setWindowTitle("Export");
    auto* box = new QPlainTextEdit(&dialog);
    box->setGeometry(0, 0, 260, 200);
    box->setLineWrapMode(c.mode);
    box->setWordWrapMode(c.wrap);
    box->setPlainText(QString::fromStdString(c.text));
    dialog.resize(280, 220);
    dialog.show();
    QApplication::processEvents();
    layout_check::Faults faults;
    layout_check::CheckDialog(dialog, "planted", Lang_English, {path}, faults);
    EXPECT_EQ(faults.found.size(), c.faults) << c.text.substr(0, 20) << " " << c.mode << ": "
                                             << (faults.found.empty() ? "" : faults.found[0]);
  }
}

}  // namespace
