// README's "A club evening", step by step, in Chinese and in English: the same menu commands,
// README's own example lines and numbers, through the main match window, its menus and
// dialogs (scripted), the contract-and-result window, the sheet windows and pads on 127.0.0.1.
// Every menu row and caption the walk uses must stand in README as the program shows it, so a
// changed step breaks this test as a changed program does. Every board percentage, total and
// rank is compared with the hand figures written beside the results.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "app/contract_entry/input_contract.h"
#include "app/contract_entry/input_contract_logic.h"
#include "app/contract_entry_wnd.h"
#include "app/core/field_menus.h"
#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "app/main_frame.h"
#include "app/round_table/round_menu.h"
#include "app/round_table/section_menu.h"
#include "app/round_table/table_menu.h"
#include "core/bridge_codes.h"
#include "core/json_record.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "devices/comm_msg.h"
#include "devices/handler/device_handler.h"
#include "devices/handler/device_server_menu.h"
#include "dialogs/model/device_dialogs.h"
#include "dialogs/model/entry_dialogs.h"
#include "dialogs/model/field_dialog.h"
#include "dialogs/model/score_setting_dialogs.h"
#include "dialogs/model/section_wizard.h"
#include "dialogs/model/small_dialogs.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"
#include "movements/round_start/round_start_dialog.h"
#include "platform/file_chooser.h"
#include "sheets/score_tables.h"
#include "sheets/sheet_classes.h"
#include "sheets/team_list.h"
#include "sheets/ui/score_table_windows.h"
#include "sheets/ui/round_analysis_windows.h"
#include "sheets/ui/scorecard_result_windows.h"
#include "sheets/ui/team_list_window.h"
#include "tests/app/app_ui_support.h"
#include "tests/app/qt_test_app.h"
#include "tests/devices/pad_simulator.h"
#include "tests/e2e/tournament_driver.h"
#include "tests/support/readme_text.h"
#include "tests/support/test_root.h"
#include "tests/ui_kit/pdf_chooser.h"
#include "tests/ui_kit/installed_asks.h"
#include "tests/ui_kit/window_menu_clicker.h"
#include "ui_kit/bridge_wnd_base.h"

namespace {

namespace fs = std::filesystem;

constexpr TimeValue kEvening = 1'796'150'000;
TimeValue EveningNow() { return kEvening; }

std::string Readme() {
  const std::string text = Readme_Text();
  // A line break and the next line's indent read as one blank, as the page shows them.
  std::string joined;
  for (const char c : text) {
    if (c == '\n') {
      joined += ' ';
      continue;
    }
    if (c == ' ' && !joined.empty() && joined.back() == ' ') continue;
    joined += c;
  }
  return joined;
}

constexpr char kAccessCode[] = "Abcd";
constexpr char kKioskCode[] = "Kiosk1";

constexpr int Bid(int level, int strain) { return 32 + (level - 1) * 5 + strain; }
constexpr int k3NT = Bid(3, Suit_NoTrump);

struct Entered {
  int contract, declarer, result;
  friend bool operator==(const Entered&, const Entered&) = default;
};

// --- the hand figures of the evening ---
// Ten pairs, five tables, five rounds of two boards (the movement the wizard proposes):
// North-South pair t stays at table t; in round r it meets East-West pair ((t - r) mod 5) + 1
// on boards 2g - 1 and 2g, g = ((t + r - 2) mod 5) + 1. Every board is played five times, so a
// board's top is 4 (2 match points a beaten score, 1 a tie; percent = m / (2c)).
// Every result is 3NT by North made, except:
//   board 1 (nobody vulnerable), round 1 table 1: NS1 - EW1 +430 (a pad's overtrick);
//   board 4 (all vulnerable), round 2 table 1: NS1 - EW5 +630 (a pad's overtrick);
//   board 3 (EW vulnerable), round 1 table 2: NS2 - EW2, sent +400 by the pad, corrected to
//     3NT one down, -50 (step 6);
//   board 4, round 1 table 2: NS2 - EW2 cancelled, 60 % to North-South, 40 % to East-West
//     (step 7): it enters no comparison and scores only its adjustment;
//   board 10 (all vulnerable), round 2 table 4: NS4 - EW3 not played (the pad sent board 9
//     only; step 8's check counts it as not played).
// Board 1: five results. NS1 +430 beats four: m = 8 of 8, 100 %; the four +400 beat nothing
//   and tie three: m = 3, 3 / 8 = 37.5 %; East-West the complements, EW1 0 %, the others 62.5 %.
// Board 3: NS2 -50 loses to four: 0 %; the four +400 beat one and tie three: m = 2 + 3 = 5,
//   5 / 8 = 62.5 %; EW2 100 %, the others 37.5 %.
// Board 4: four results compared (the cancelled one is out), fewer than the board's five, so
//   each North-South count m is scaled to five results (the factor for boards of five results
//   or fewer; from six results on it is Neuberg's m' = m x N / n + (N - n) / n), with N = 5,
//   n = 4: m' = m + (m + 1) x (N - n) / (N - 1) = m + (m + 1) / 4, out of 2 x 4 = 8:
//   NS1 +630 beats three: m = 6, m' = 6 + 7 / 4 = 7.75, 7.75 / 8 = 96.875 %, shown 96.87 (a
//   percent above 50 rounds with 0.4, not 0.5); EW5 8 - 7.75 = 0.25, 3.125 %, shown 3.13.
//   The three +600 tie two: m = 2, m' = 2 + 3 / 4 = 2.75, 34.375 %, shown 34.38; their
//   East-West pairs 65.625 %, shown 65.62. NS2 60 % and EW2 40 %, as adjusted.
// Board 10: four results, all +600: m = 3, m' = 3 + 4 / 4 = 4, 4 / 8 = 50 %, as every other
//   board. NS4 and EW3 have nine boards.
// The totals are the averages of the boards played (hundredths, half away from zero):
//   NS1 (10000 + 6250 + 9687 + 7 x 5000) / 10 = 60937 / 10 = 60.94
//   NS2 (3750 + 0 + 6000 + 35000) / 10 = 44.75
//   NS3, NS5 (3750 + 6250 + 3438 + 35000) / 10 = 48438 / 10 = 48.44
//   NS4 (3750 + 6250 + 3438 + 6 x 5000) / 9 = 43438 / 9 = 48.26
//   EW1 (0 + 3750 + 6562 + 35000) / 10 = 45312 / 10 = 45.31
//   EW2 (6250 + 10000 + 4000 + 35000) / 10 = 55.25
//   EW3 (6250 + 3750 + 6562 + 6 x 5000) / 9 = 46562 / 9 = 51.74
//   EW4 (6250 + 3750 + 6562 + 35000) / 10 = 51562 / 10 = 51.56
//   EW5 (6250 + 3750 + 313 + 35000) / 10 = 45313 / 10 = 45.31
// Each line ranks by itself: NS1 1, NS3 and NS5 2, NS4 4, NS2 5; EW2 1, EW3 2, EW4 3, EW1 and
// EW5 4.
// Per pair: rank, total, then boards 1 to 10 as the sheets show them (an empty board: not
// played).
std::map<int, std::vector<std::string>> EveningFigures() {
  using V = std::vector<std::string>;
  return {
      {1, V{"1", "60.94", "100", "50", "62.5", "96.87", "50", "50", "50", "50", "50", "50"}},
      {2, V{"5", "44.75", "37.5", "50", "0", "60", "50", "50", "50", "50", "50", "50"}},
      {3, V{"2", "48.44", "37.5", "50", "62.5", "34.38", "50", "50", "50", "50", "50", "50"}},
      {4, V{"4", "48.26", "37.5", "50", "62.5", "34.38", "50", "50", "50", "50", "50", " "}},
      {5, V{"2", "48.44", "37.5", "50", "62.5", "34.38", "50", "50", "50", "50", "50", "50"}},
      {-1, V{"4", "45.31", "0", "50", "37.5", "65.62", "50", "50", "50", "50", "50", "50"}},
      {-2, V{"1", "55.25", "62.5", "50", "100", "40", "50", "50", "50", "50", "50", "50"}},
      {-3, V{"2", "51.74", "62.5", "50", "37.5", "65.62", "50", "50", "50", "50", "50", " "}},
      {-4, V{"3", "51.56", "62.5", "50", "37.5", "65.62", "50", "50", "50", "50", "50", "50"}},
      {-5, V{"4", "45.31", "62.5", "50", "37.5", "3.13", "50", "50", "50", "50", "50", "50"}},
  };
}

class ClubEveningReadmeTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    BridgeWnd_SetScreenHeight(1080);
    Time_SetNowFunction(&EveningNow);
    language_ = GetParam();
    AppUi_WriteLanguage(language_);
    lang_ = language_ == Lang_Chinese ? "zh" : "en";
    folder_ = TestFolder("readme_evening_" + lang_);
    shots_ = "readme_evening_shots/";  // beside the test, kept to look at
    fs::create_directories(shots_);
    readme_ = Readme();
    ASSERT_FALSE(readme_.empty());
  }
  void TearDown() override {
    frame_.reset();
    Time_SetNowFunction(nullptr);
    BridgeWnd_SetScreenHeight(0);
    fs::remove(CLogonParam_save::FilePath());
  }

  // A caption or example the walk used must stand in README as written.
  void Quoted(const std::string& text) {
    EXPECT_NE(readme_.find(text), std::string::npos) << "README does not quote \"" << text << "\"";
  }
  std::string Lang(const char* text) const { return Text_SelectLanguage(text, language_); }

  void StartProgram() {
    MatchWindow_Settings settings = AppUi_QuietSettings();
    settings.clock = &EveningNow;
    settings.start_center_publishing = false;
    frame_ = std::make_unique<CMainFrame>(InstalledAsks_Prompt(), InstalledAsks_Files(), nullptr, settings);
    frame_->resize(1600, 900);
    frame_->show();
    QApplication::processEvents();
    desktop_ = frame_->DesktopWindow();
    ASSERT_NE(desktop_, nullptr);
    w_ = &desktop_->FieldWnd();
    w_->dialog_script = [this](DialogModel& d) { return AnswerDialog(d); };
    w_->prepare_device_menu = [](WndField_DeviceServerMenu& menu) {
      menu.address = "127.0.0.1";
      menu.port = 0;
    };
    desktop_->text_dialog_script = [this](CDlgInputTextValue& dialog) {
      EXPECT_FALSE(typed_.empty()) << "an unexpected question: " << dialog.Get_Caption();
      if (typed_.empty()) return false;
      questions_.push_back(dialog.Get_Caption());
      dialog.Set_Value(typed_.front());
      typed_.erase(typed_.begin());
      return true;
    };
  }
  WndField_vx& W() { return *w_; }
  template <class F>
  auto Locked(F f) {
    const MatchLock lock(W().Match());
    return f(W().MatchRoot());
  }
  void Shot(QWidget& widget, const std::string& name) {
    QApplication::processEvents();
    widget.grab().save(QString::fromStdString(shots_ + name + "_" + lang_ + ".png"));
  }

  // The menu the window opens: the row `id` chosen, its label quoted from README.
  std::function<int(const PopupMenu_Model&)> Pick(int id) {
    return [this, id](const PopupMenu_Model& menu) {
      EXPECT_TRUE(E2e_MutexFree(W().Match().Mutex())) << "a menu opened with the match mutex held";
      const PopupMenu_Row* row = menu.Find(id);
      EXPECT_NE(row, nullptr) << "no menu row " << id;
      if (row == nullptr) return 0;
      EXPECT_TRUE(row->enabled) << row->label;
      Quoted(row->label);
      return id;
    };
  }
  void ClickSection(const std::string& section, int id) {
    W().menu_script = Pick(id);
    W().OnTreeClick(WndField_vx::Cursor_FieldWnd(section, 0, RSnum_kk(), WndField_vx::Cursor_FieldWnd::Hit_SectionHeader));
  }
  void ClickRound(const std::string& section, int round, int id) {
    W().menu_script = Pick(id);
    W().OnTreeClick(WndField_vx::Cursor_FieldWnd(section, 0, RSnum_kk(round, 0), WndField_vx::Cursor_FieldWnd::Hit_RoundHeader));
  }
  void RightClickTable(const std::string& section, int round, int table, int id) {
    W().menu_script = Pick(id);
    W().TableMenu(WndField_vx::Cursor_FieldWnd(section, table, RSnum_kk(round, 0), 0));
  }

  // --- the dialogs as README has the director fill them ---
  bool AnswerDialog(DialogModel& d) {
    EXPECT_TRUE(E2e_MutexFree(W().Match().Mutex())) << "a dialog ran with the match mutex held";
    if (auto* f = dynamic_cast<CDlgCreateMatchField*>(&d)) return FillField(*f);
    if (auto* n = dynamic_cast<CDlgCreateGroup_InputGroupNum*>(&d)) {
      n->OnInit();
      EXPECT_EQ(n->Control(CDlgCreateGroup_InputGroupNum::kIdName).combo.Text(true), "A");
      return n->OnOk() == 0;
    }
    if (auto* g = dynamic_cast<CDlgCreateMatchGroup*>(&d)) return FillWizard(*g);
    if (auto* r = dynamic_cast<CDlgRoundStart*>(&d)) {
      r->OnInit();
      return r->OnOk() == 0;
    }
    if (auto* seats = dynamic_cast<CDlgSetSignupNum_forTable*>(&d)) {
      seats->OnInit();
      ComboModel& home = seats->Control(CDlgSetSignupNum_forTable::kIdHome).combo;
      // The bye as README names it, replaced by the late pair.
      EXPECT_GE(home.selected, 0);
      if (home.selected >= 0) Quoted(home.items[static_cast<size_t>(home.selected)].text);
      home.selected = home.FindData(late_pair_);
      EXPECT_GE(home.selected, 0);
      return seats->OnOk() == 0;
    }
    if (auto* net = dynamic_cast<CDlgTCP_NetSetting*>(&d)) {
      net->OnInit();
      // The three boxes in their order: the access code, the director's password, the
      // self-print code.
      for (int label : {CDlgTCP_NetSetting::kIdCodeLabel, CDlgTCP_NetSetting::kIdTDLabel, CDlgTCP_NetSetting::kIdPrintLabel})
        Quoted(net->Control(label).text);
      net->Control(CDlgTCP_NetSetting::kIdCode).text = kAccessCode;
      net->Control(CDlgTCP_NetSetting::kIdPrintCode).text = kKioskCode;
      return net->OnOk() == 0;
    }
    ADD_FAILURE() << "unexpected dialog " << typeid(d).name();
    return false;
  }
  bool FillField(CDlgCreateMatchField& f) {
    f.OnInit();
    ComboModel& type = f.Control(CDlgCreateMatchField::kIdType).combo;
    type.selected = type.FindData(field_type_);
    EXPECT_GE(type.selected, 0);
    Quoted(type.items[static_cast<size_t>(type.selected)].text);
    f.OnCommand(CDlgCreateMatchField::kIdType);
    ComboModel& method = f.Control(CDlgCreateMatchField::kIdMethod).combo;
    method.selected = method.FindData(field_type_ == MatchType_Mitchell ? ScoringMethod_MatchPoints : ScoringMethod_TeamVP);
    EXPECT_GE(method.selected, 0);
    if (method.selected >= 0) Quoted(method.items[static_cast<size_t>(method.selected)].text);
    f.OnCommand(CDlgCreateMatchField::kIdMethod);
    for (int label : {CDlgCreateMatchField::kIdTypeLabel, CDlgCreateMatchField::kIdMethodLabel, CDlgCreateMatchField::kIdByeLabel})
      Quoted(f.Control(label).text);
    f.Control(CDlgCreateMatchField::kIdByeMode).combo.selected = 0;
    f.OnCommand(CDlgCreateMatchField::kIdByeMode);
    return f.OnOk() == 0;
  }
  bool FillWizard(CDlgCreateMatchGroup& g) {
    g.OnInit();
    ComboModel& count = g.Control(CDlgCreateMatchGroup::kIdCount).combo;
    count.selected = count.FindData(wizard_entries_);
    EXPECT_GE(count.selected, 0);
    Quoted(g.Control(CDlgCreateMatchGroup::kIdCountLabel).text);
    g.OnCommand(CDlgCreateMatchGroup::kIdNext);
    g.OnCommand(CDlgCreateMatchGroup::kIdNext);
    for (int label : {CDlgCreateMatchGroup::kIdDealLabel, CDlgCreateMatchGroup::kIdRoundsLabel, CDlgCreateMatchGroup::kIdBoardsLabel})
      Quoted(g.Control(label).text);
    g.Control(CDlgCreateMatchGroup::kIdDeal).combo.selected = 0;
    g.OnCommand(CDlgCreateMatchGroup::kIdDeal);
    if (wizard_rounds_ > 0) {
      ComboModel& rounds = g.Control(CDlgCreateMatchGroup::kIdRounds).combo;
      rounds.selected = rounds.FindData(wizard_rounds_);
      EXPECT_GE(rounds.selected, 0);
    }
    ComboModel& boards = g.Control(CDlgCreateMatchGroup::kIdBoards).combo;
    boards.selected = boards.FindData(wizard_boards_);
    EXPECT_GE(boards.selected, 0);
    g.OnCommand(CDlgCreateMatchGroup::kIdNext);
    EXPECT_EQ(g.Step(), 4);
    return g.OnOk() == 0;
  }

  // --- steps ---
  void NewFile(const std::string& name) {
    ScriptedFileChooser chooser;
    path_ = folder_ + name;
    fs::remove(path_);
    chooser.AnswerPath(path_);
    W().menu_script = Pick(FileMenu_New);
    W().FileMenu();
    ASSERT_TRUE(W().FileOpen()) << E2e_NoSpace("");
  }
  void NewSection() {
    W().menu_script = Pick(FieldMenu_NewSectionId);
    W().FieldMenu(false);
  }
  GroupOne_kk* Section(MatchFile_kk& m) {
    return m.CurrentField() != nullptr && !m.CurrentField()->Groups().empty() ? m.CurrentField()->Groups()[0].get()
                                                                              : nullptr;
  }

  // The signup sheet from the section menu, its Options → Import with `text`.
  void ImportNames(const std::vector<std::string>& lines) {
    ClickSection("A", SectionMenuCmd_TeamList);
    auto* list = dynamic_cast<WndGrid_TeamList*>(desktop_->ViewWnd(SheetId_TeamList));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    const PopupMenu_Model menu = WindowMenu_Shown(*list);
    ASSERT_NE(menu.Find(TeamListMenu_Import), nullptr);
    Quoted(menu.Find(TeamListMenu_Import)->label);
    bool typed = false;
    // The box holds the list as it stands; each README line takes the place of its number's.
    E2e_AcceptNextModal([&](ThinDialog& dialog) {
      auto* box = qobject_cast<QPlainTextEdit*>(dialog.ControlWidget(CDlgSignupList_Import::kIdText));
      ASSERT_NE(box, nullptr);
      QStringList rows = box->toPlainText().split('\n');
      for (const std::string& line : lines) {
        const QString number = QString::fromStdString(line.substr(0, line.find(';')));
        const qsizetype at = rows.indexOf(number);
        if (at >= 0)
          rows[at] = QString::fromStdString(line);
        else
          rows.append(QString::fromStdString(line));  // a number not in the list yet
      }
      box->setPlainText(rows.join('\n'));
      Shot(dialog, "import_" + std::to_string(lines.size()) + "_lines");
      typed = true;
    });
    WindowMenu_Choose(*list, TeamListMenu_Import);
    EXPECT_TRUE(typed);
    Shot(*desktop_, "signup_sheet");
    desktop_->ShowMainViews(true);
  }

  void StartRound() { ClickSection("A", SectionMenuCmd_NewRound); }

  void StartLan() {
    W().menu_script = Pick(WndField_DeviceServerMenu::kIdStart);
    W().DeviceServerMenu();
    ASSERT_TRUE(W().DeviceServerRunning());
    port_ = W().DeviceHandler().DeviceServer()->Port();
    ASSERT_GT(port_, 0);
  }

  // The boards of a table of a round, as the movement gave them.
  std::vector<int> Boards(int round, int table) {
    return Locked([&](MatchFile_kk& m) {
      std::vector<int> boards;
      const SessionOne_kk* s = Section(m)->FindSession(RSnum_kk(round, 0));
      if (s == nullptr || s->GetTable(table) == nullptr) return boards;
      for (const auto& [board, r] : s->GetTable(table)->Room(Room_Open)) boards.push_back(board);
      return boards;
    });
  }


  // One pad at table `table` (its recorder number the table's), as its Part has a pad score a
  // round: it registers (101), sends each board's result (141) and, when `confirm`, confirms
  // the table (115).
  void PadPlays(int round, int table, const std::vector<int>& boards, bool confirm) {
    PadSimulator pad(port_, table, kAccessCode, 0);
    ASSERT_TRUE(pad.Connected());
    const CommMsg_base reg = pad.Ask(pad.Request(101));
    ASSERT_EQ(reg.MsgID(), 101) << reg.toStyledString();
    for (int b : boards) {
      const Entered e = PadResult(round, table, b);
      Json::Value record(Json::objectValue);
      record["3"] = b;
      record["11"] = e.contract;
      record["12"] = 0;
      record["13"] = e.declarer;
      record["16"] = e.result;
      CommMsg_base input = pad.Request(141);
      Json_SetMember(input, "85", record);
      const CommMsg_base reply = pad.Ask(input);
      ASSERT_TRUE(reply.MsgID() == 111 || reply.MsgID() == 115)
          << "round " << round << " table " << table << " board " << b << ": " << reply.toStyledString();
    }
    if (!confirm) return;
    const CommMsg_base done = pad.Ask(pad.Request(115));
    ASSERT_EQ(done.MsgID(), kMsgID_Notice) << done.toStyledString();
  }
  // What a pad at `table` is told when it registers now.
  CommMsg_base PadMainScreen(int table) {
    PadSimulator pad(port_, table, kAccessCode, 0);
    EXPECT_TRUE(pad.Connected());
    (void)pad.Ask(pad.Request(101));
    return pad.Ask(pad.Request(111));
  }

  // The boards of a pad's main screen (reply 111), each with whether it still wants a result.
  static std::vector<std::pair<int, bool>> PadBoards(const CommMsg_base& reply) {
    std::vector<std::pair<int, bool>> boards;
    for (const Json::Value& b : Json_GetMember(Json_GetMember(reply, "85"), "V_"))
      boards.push_back({b["7"].asInt(), b.isMember("9") && b["9"].asInt() != 0});
    return boards;
  }

  // The contract-and-result window of a table from its table menu.
  Wnd_InputContract_Logic& OpenEntryWindow(int round, int table) {
    RightClickTable("A", round, table, TableMenuCmd_InputContract);
    EXPECT_TRUE(W().EntryWindowVisible());
    Wnd_InputContract_kk* entry = W().ContractEntryWnd();
    entry->question_script = [this](const std::string& question) {
      entry_questions_.push_back(question);
      return true;
    };
    entry->menu_script = [this](const PopupMenu_Model& menu, bool preset) {
      EXPECT_TRUE(preset);
      const PopupMenu_Row* row = menu.Find(InputContract_PresetBase + preset_);
      EXPECT_NE(row, nullptr) << preset_;
      return row == nullptr ? 0 : row->id;
    };
    return entry->Logic();
  }
  int Row(Wnd_InputContract_Logic& logic, int board) {
    for (size_t i = 0; i < logic.Keys().size(); ++i)
      if (logic.Keys()[i].board == board) return static_cast<int>(i);
    ADD_FAILURE() << "no line for board " << board;
    return 0;
  }
  // Clicks a cell of the window; its caption must be README's.
  void Click(Wnd_InputContract_Logic& logic, int code, bool quote) {
    if (quote) Quoted(InputContract_CellText(code, language_));
    logic.OnCell(code);
  }
  const HistoryOne_newkk* Result(MatchFile_kk& m, int round, int table, int board) {
    return Section(m)->FindSession(RSnum_kk(round, 0))->GetTable(table)->FindHistory_byBoard(board, Room_Open);
  }

  // The rows of a sheet window as the director reads them.
  static std::vector<std::vector<std::string>> RowTexts(const GridInfo_kk& grid) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : grid.Rows()) {
      std::vector<std::string> texts;
      for (const auto& cell : row.Cells()) texts.push_back(cell.Get_Text());
      rows.push_back(std::move(texts));
    }
    return rows;
  }
  static std::string Joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& t : texts) out += t + " | ";
    return out;
  }

  static Entered PadResult(int round, int table, int board) {
    // Two overtricks (the hand figures' tops); every other board 3NT by North made exactly.
    if ((round == 1 && table == 1 && board == 1) || (round == 2 && table == 1 && board == 4)) return {k3NT, Seat_North, 1};
    return {k3NT, Seat_North, 0};
  }

  std::vector<std::string> entry_questions_;
  int late_pair_ = 0;
  int preset_ = 0;
  int port_ = 0;
  int language_ = 0;
  std::string lang_;
  std::string readme_;
  std::string folder_;
  std::string shots_;
  std::string path_;
  std::unique_ptr<CMainFrame> frame_;
  DesktopWnd_kkSvr* desktop_ = nullptr;
  WndField_vx* w_ = nullptr;
  DirectorPrompt prompt_;
  int field_type_ = MatchType_Mitchell;
  int wizard_entries_ = 10;
  int wizard_rounds_ = 5;
  int wizard_boards_ = 2;
  std::vector<std::string> typed_;
  std::vector<std::string> questions_;
};

TEST_P(ClubEveningReadmeTest, TheEveningAsReadmeTellsIt) {
  StartProgram();
  if (HasFatalFailure()) return;
  // Steps 1 and 2: the three buttons, File → New File..., the field dialog (Pair-Mitchell, MP%).
  for (int id : {WndField_vx::kIdFileButton, WndField_vx::kIdFieldButton, WndField_vx::kIdLanButton})
    Quoted(W().Button(id)->text().toStdString());
  NewFile("Club evening.dbx");
  if (HasFatalFailure()) return;
  // Step 3: Field → New section..., A, 10 pairs (five tables), 5 rounds of 2 boards.
  NewSection();
  ASSERT_EQ(Locked([&](MatchFile_kk& m) { return Section(m) != nullptr ? Section(m)->SignupList().Entries().size() : 0u; }), 10u);
  Shot(*desktop_, "section");
  // The names, README's own lines, through the signup sheet's Import: OK, then OK to its one
  // question; nothing else is asked and every entry stays.
  Quoted("`3;Ann,Bob`");
  Quoted("`-3;Cy,Di`");
  const size_t asked_before = prompt_.asked().size();
  ImportNames({"3;Ann,Bob", "-3;Cy,Di"});
  EXPECT_EQ(prompt_.asked().size(), asked_before + 1);
  Locked([&](MatchFile_kk& m) {
    EXPECT_EQ(Section(m)->SignupList().Entries().size(), 10u);
    EXPECT_EQ(Section(m)->SignupList().FindEntry(3)->Members(), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(Section(m)->SignupList().FindEntry(-3)->Members(), (std::vector<std::string>{"Cy", "Di"}));
  });

  // Step 4: New round... from the section's name: five tables of two boards.
  StartRound();
  EXPECT_EQ(Boards(1, 5), (std::vector<int>{9, 10}));
  // Step 5: the pads' server; every table's pad plays round 1 and confirms it.
  StartLan();
  if (HasFatalFailure()) return;
  for (int t = 1; t <= 5; ++t) {
    PadPlays(1, t, Boards(1, t), true);
    if (HasFatalFailure()) return;
  }
  Shot(*desktop_, "round1_played");

  // Step 6: a correction at table 2 (NS2 - EW2): board 3, which its pad sent as 3NT by North
  // made, went one down. Clicked as README says: the board's line, the contract, the declarer,
  // the result.
  {
    Wnd_InputContract_Logic& logic = OpenEntryWindow(1, 2);
    Shot(*W().ContractEntryWnd(), "entry_window");
    Click(logic, Row(logic, 3), false);
    // The first click only asks to clear the board the pads finished; OK clears it (the lead
    // with it) and calls the pad back to that board of round 1.
    Click(logic, CellCode_CallBase + k3NT, false);
    ASSERT_EQ(entry_questions_.size(), 1u);
    // README quotes the question's opening, which names the board.
    Quoted(entry_questions_[0].substr(0, entry_questions_[0].find('.')));
    Locked([&](MatchFile_kk& m) { EXPECT_FALSE(Result(m, 1, 2, 3)->Is_ValidResult()); });
    const CommMsg_base pad2 = PadMainScreen(2);
    EXPECT_EQ(pad2.MsgID(), 111) << pad2.toStyledString();
    EXPECT_EQ(PadBoards(pad2), (std::vector<std::pair<int, bool>>{{3, true}, {4, false}})) << pad2.toStyledString();
    // The result clicked in again: 3NT by North one down.
    Click(logic, CellCode_CallBase + k3NT, false);
    Click(logic, CellCode_North + Seat_North, true);
    Click(logic, CellCode_ResultBase - 1, true);
    EXPECT_EQ(entry_questions_.size(), 1u);
    Locked([&](MatchFile_kk& m) {
      const HistoryOne_newkk* r = Result(m, 1, 2, 3);
      EXPECT_EQ((Entered{r->Get_ContractCode(), r->Get_Declarer(), r->Get_Result()}), (Entered{k3NT, Seat_North, -1}));
    });
    // Step 7: board 4 of the same table, an artificial 60 % / 40 %: the contract's Cancel
    // first (asked, as it replaces what the pad confirmed), then the sides' scores, typed and
    // picked from ">".
    Click(logic, Row(logic, 4), false);
    Click(logic, CellCode_Cancel, true);
    EXPECT_EQ(entry_questions_.size(), 2u);
    typed_ = {"60"};
    Click(logic, CellCode_AdjustNS, true);
    EXPECT_EQ(questions_.size(), 1u);
    preset_ = 4000;
    Click(logic, CellCode_PresetEW, true);
    Quoted(InputContract_CellText(CellCode_AdjustEW, language_));
    Locked([&](MatchFile_kk& m) {
      const HistoryOne_newkk* r = Result(m, 1, 2, 4);
      EXPECT_EQ(r->Get_AdjustNS(), "60");
      EXPECT_EQ(r->Get_AdjustEW(), "40");
    });
    Shot(*W().ContractEntryWnd(), "entry_window_adjusted");
    W().ContractEntryWnd()->CloseButton()->click();
    EXPECT_FALSE(W().EntryWindowVisible());
  }

  // Round 2; table 4's pad sends board 9 only (board 10 was not played) and never confirms.
  // Table 2's board complete again, its pad goes on with the others.
  StartRound();
  EXPECT_EQ(PadBoards(PadMainScreen(2)), (std::vector<std::pair<int, bool>>{{5, true}, {6, true}}));
  for (int t = 1; t <= 5; ++t) {
    PadPlays(2, t, t == 4 ? std::vector<int>{9} : Boards(2, t), t != 4);
    if (HasFatalFailure()) return;
  }
  // Step 8: the room check of table 4: board 10 counts as not played, and the table's pad
  // goes on with the others.
  RightClickTable("A", 2, 4, TableMenuCmd_Verified);
  Shot(*desktop_, "round2_verified");
  // The row is ticked now: chosen again it takes the mark away (the table open to its pad
  // again), and once more puts it back.
  for (const bool ticked : {true, false}) {
    bool shown_ticked = !ticked;
    W().menu_script = [&](const PopupMenu_Model& menu) {
      shown_ticked = menu.Find(TableMenuCmd_Verified)->checked;
      return static_cast<int>(TableMenuCmd_Verified);
    };
    W().TableMenu(WndField_vx::Cursor_FieldWnd("A", 4, RSnum_kk(2, 0), 0));
    EXPECT_EQ(shown_ticked, ticked);
    EXPECT_EQ(Locked([&](MatchFile_kk& m) {
                return Section(m)->FindSession(RSnum_kk(2, 0))->GetTable(4)->RoomComplete(Room_Open) != 0;
              }),
              !ticked);
  }
  StartRound();
  // No table's pad is held back in round 2: table 4's pad shows round 3's boards.
  EXPECT_EQ(prompt_.asked().size(), asked_before + 1) << prompt_.asked().back().text;
  EXPECT_EQ(PadBoards(PadMainScreen(4)), (std::vector<std::pair<int, bool>>{{1, true}, {2, true}}));
  for (int r = 3; r <= 5; ++r) {
    if (r > 3) StartRound();
    for (int t = 1; t <= 5; ++t) {
      PadPlays(r, t, Boards(r, t), true);
      if (HasFatalFailure()) return;
    }
  }

  // Step 10: the score table, against the hand figures.
  ClickSection("A", SectionMenuCmd_Scores);
  const std::string field = Locked([&](MatchFile_kk& m) { return m.CurrentField()->Get_FieldName(); });
  WndGrid_Match_Scores* scores = desktop_->ScoresWnd(field, "A");
  ASSERT_NE(scores, nullptr);
  ASSERT_TRUE(scores->isVisible());
  Shot(*scores, "scores");
  // Each row by the entry its score opens: rank, total and the ten boards' percentages.
  std::map<int, std::vector<std::string>> shown;
  std::vector<int> order;
  for (const auto& row : scores->Rows()) {
    const auto& cells = row.Cells();
    ASSERT_GE(cells.size(), 13u);
    ASSERT_EQ(cells[2].Click().Get_ID(), ScoreClick_EntryAll);
    const int number = cells[2].Click().Get_First();
    order.push_back(number);
    for (size_t c = 1; c < 13; ++c) shown[number].push_back(cells[c].Get_Text());
  }
  for (const auto& [number, figures] : EveningFigures())
    EXPECT_EQ(shown[number], figures) << "pair " << number << " in the score table";
  // Each line ranked by itself, best first.
  EXPECT_EQ(order, (std::vector<int>{1, 3, 5, 4, 2, -2, -3, -4, -1, -5}));
  // Options → Print... to a PDF file: every total on the page.
  {
    const PopupMenu_Model menu = WindowMenu_Shown(*scores);
    ASSERT_NE(menu.Find(WindowMenu_Print), nullptr);
    Quoted(menu.Find(WindowMenu_Print)->label);
    const std::string pdf = folder_ + "scores.pdf";
    const PdfChooser_Installed chooser(pdf);
    WindowMenu_Choose(*scores, WindowMenu_Print);
    EXPECT_EQ(E2e_PdfPages(pdf), 1);
    const std::string text = E2e_PdfText(pdf);
    for (const auto& [number, expected] : EveningFigures())
      EXPECT_NE(text.find(expected[1]), std::string::npos) << number << " " << expected[1] << "\n" << text;
  }
  // Step 11: each pair's card from its score in the score table: every board's percentage of
  // the pair as the hand figures have it (North-South's column for a North-South pair, else
  // East-West's), and its total in the card's heading.
  const auto figures = EveningFigures();
  for (const auto& [number, expected] : figures) {
    size_t at = 0;
    while (at < scores->Rows().size() && scores->Rows()[at].Cells()[2].Click().Get_First() != number) ++at;
    ASSERT_LT(at, scores->Rows().size()) << number;
    scores->OnCellClick(static_cast<int>(at), 2, scores->Rows()[at].Cells()[2].Click());
    WndGrid_Scorecard_pairIndi* card = desktop_->View_Scorecard_pairIndi();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->isVisible()) << number;
    if (number == 3) Shot(*card, "scorecard_ns3");
    std::map<int, std::string> boards;
    for (const auto& row : RowTexts(*card)) {
      ASSERT_GE(row.size(), 10u) << Joined(row);
      boards[std::stoi(row[2])] = row[number > 0 ? 8 : 9];
    }
    for (int b = 1; b <= 10; ++b) {
      // The board its table did not play is listed without a score.
      if (expected[static_cast<size_t>(b) + 1] == " ") {
        EXPECT_EQ(boards[b].find_first_not_of(' '), std::string::npos) << "pair " << number << ": " << boards[b];
        continue;
      }
      EXPECT_EQ(boards[b], expected[static_cast<size_t>(b) + 1]) << "pair " << number << "'s card, board " << b;
    }
    EXPECT_EQ(boards.size(), 10u) << "pair " << number;
    // Back to the score table, as the card's Close does.
    ClickSection("A", SectionMenuCmd_Scores);
    scores = desktop_->ScoresWnd(field, "A");
    ASSERT_NE(scores, nullptr);
  }
  desktop_->ShowMainViews(true);
  // The table menu's card of round 1's table 2: NS2, with the artificial board as given,
  // printed.
  RightClickTable("A", 1, 2, TableMenuCmd_Scorecard_NS);
  {
    WndGrid_Scorecard_pairIndi* card = desktop_->View_Scorecard_pairIndi();
    ASSERT_TRUE(card->isVisible());
    const PopupMenu_Model menu = WindowMenu_Shown(*card);
    ASSERT_NE(menu.Find(WindowMenu_Print), nullptr);
    Quoted(menu.Find(WindowMenu_Print)->label);
    const std::string pdf = folder_ + "ns2_card.pdf";
    const PdfChooser_Installed chooser(pdf);
    WindowMenu_Choose(*card, WindowMenu_Print);
    const std::string text = E2e_PdfText(pdf);
    const std::string cancelled = InputContract_CellText(CellCode_Cancel, language_) + "(60,40)";
    for (const std::string& figure : {std::string("44.75"), cancelled, std::string("37.5 62.5")})
      EXPECT_NE(text.find(figure), std::string::npos) << figure << "\n" << text;
  }
  desktop_->ShowMainViews(true);
  // Step 12: board contrast of round 1: it opens on the round's first board, board 1, with its
  // five results; the Board number row shows board 4 (the artificial score and the scaled
  // results), All boards all of them.
  ClickRound("A", 1, RoundMenuCmd_BoardContrast);
  {
    WndGrid_BoardContrast* contrast = desktop_->View_BoardContrast();
    ASSERT_TRUE(contrast->isVisible());
    EXPECT_EQ(contrast->Get_BoardNum(), 1);
    Shot(*contrast, "board_contrast");
    std::vector<std::string> board1;
    for (const auto& row : RowTexts(*contrast)) board1.push_back(row.at(row.size() - 2) + "/" + row.at(row.size() - 1));
    EXPECT_EQ(board1, (std::vector<std::string>{"100/0", "37.5/62.5", "37.5/62.5", "37.5/62.5", "37.5/62.5"}));
    const std::vector<int> boards = contrast->BoardList();
    const auto four = std::find(boards.begin(), boards.end(), 4);
    ASSERT_NE(four, boards.end());
    WindowMenu_Choose(*contrast, BoardContrastMenu_FirstBoard + static_cast<int>(four - boards.begin()));
    EXPECT_EQ(contrast->Get_BoardNum(), 4);
    std::multiset<std::string> board4;
    for (const auto& row : RowTexts(*contrast)) board4.insert(row.at(row.size() - 2) + "/" + row.at(row.size() - 1));
    EXPECT_EQ(board4, (std::multiset<std::string>{"60/40", "96.87/3.13", "34.38/65.62", "34.38/65.62", "34.38/65.62"}));
    Shot(*contrast, "board_contrast_4");
    WindowMenu_Choose(*contrast, BoardContrastMenu_AllBoards);
    EXPECT_EQ(RowTexts(*contrast).size(), 10u * 5u - 1u);
  }
  desktop_->ShowMainViews(true);
  // Step 13: the score table's Export team list..., every pair ticked, OK: the list in the
  // order of the ranks, with the names; the row below it gives each pair its total as the
  // carry-over (100 % of it).
  ClickSection("A", SectionMenuCmd_Scores);
  scores = desktop_->ScoresWnd(field, "A");
  ASSERT_NE(scores, nullptr);
  const auto export_list = [&](int command) {
    std::string exported;
    int ticked = -1;
    E2e_AcceptNextModal([&](ThinDialog& select) {
      auto* list = qobject_cast<QTreeWidget*>(select.ControlWidget(CDlgSignupList_Selected::kIdList));
      if (list != nullptr) {
        ticked = 0;
        for (int i = 0; i < list->topLevelItemCount(); ++i) ticked += list->topLevelItem(i)->checkState(0) == Qt::Checked;
      }
      E2e_AcceptNextModal([&](ThinDialog& text_dialog) {
        auto* box = qobject_cast<QPlainTextEdit*>(text_dialog.ControlWidget(CDlgSignupList_Import::kIdText));
        if (box != nullptr) exported = box->toPlainText().toStdString();
        if (command == ScoreMenu_ExportCarry) Shot(text_dialog, "export_team_list");
      });
    });
    WindowMenu_Choose(*scores, command);
    EXPECT_EQ(ticked, 10);
    return exported;
  };
  {
    const PopupMenu_Model menu = WindowMenu_Shown(*scores);
    ASSERT_NE(menu.Find(ScoreMenu_Export), nullptr);
    Quoted(menu.Find(ScoreMenu_Export)->label);
    EXPECT_EQ(export_list(ScoreMenu_Export), "1\n3;Ann,Bob\n5\n4\n2\n-2\n-3;Cy,Di\n-4\n-1\n-5");
    typed_ = {"100"};
    // Number, players, the total as the carry-over, in the order of the ranks.
    EXPECT_EQ(export_list(ScoreMenu_ExportCarry),
              "1;;60.94\n3;Ann,Bob;48.44\n5;;48.44\n4;;48.26\n2;;44.75\n"
              "-2;;55.25\n-3;Cy,Di;51.74\n-4;;51.56\n-1;;45.31\n-5;;45.31");
  }
  desktop_->ShowMainViews(true);
  // The section menu's Other operations → Export results as text data: each board's results
  // as the tables played them, the artificial score as "60%40%", the board not played empty.
  {
    ScriptedFileChooser chooser;
    const std::string text_path = folder_ + "results.txt";
    chooser.AnswerPath(text_path);
    ClickSection("A", SectionMenuCmd_ExportText);
    std::ifstream in(text_path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string lines;
    for (int b = 1; b <= 10; ++b) {
      const char* first = b == 1 ? "N3NT+1" : b == 3 ? "N3NT-1" : b == 4 ? "60%40%|N3NT+1" : "N3NT=";
      lines += std::to_string(b) + ":\t" + first;
      for (int k = b == 4 ? 2 : 1; k < 5; ++k) lines += b == 10 && k == 1 ? "|" : "|N3NT=";
      lines += "\n";
    }
    EXPECT_EQ(E2e_NoSpace(text.str()), E2e_NoSpace(lines)) << text.str();
  }

  // Step 7's warning: an adjustment given over a played result is added to its score. NS1's
  // +430 on board 1 (100 %) with 60 for North-South scores 160 %, its total
  // (16000 + 6250 + 9687 + 35000) / 10 = 66.94; the empty answer takes it away again.
  const auto ns1_board1 = [&]() {
    ClickSection("A", SectionMenuCmd_Scores);
    scores = desktop_->ScoresWnd(field, "A");
    for (const auto& row : scores->Rows())
      if (row.Cells()[2].Click().Get_First() == 1) return row.Cells()[2].Get_Text() + " " + row.Cells()[3].Get_Text();
    return std::string();
  };
  // Each change is asked first, showing what the board will score.
  const std::string then_head = Text_Fill(kText_InputContractThenScores, language_, {""});
  Quoted(then_head.substr(0, then_head.find(':')));
  for (const char* typed : {"60", ""}) {
    desktop_->ShowMainViews(true);
    Wnd_InputContract_Logic& logic = OpenEntryWindow(1, 1);
    Click(logic, Row(logic, 1), false);
    typed_ = {typed};
    const size_t asked = entry_questions_.size();
    Click(logic, CellCode_AdjustNS, false);
    ASSERT_EQ(entry_questions_.size(), asked + 1);
    EXPECT_NE(entry_questions_.back().find(then_head), std::string::npos);
    W().ContractEntryWnd()->CloseButton()->click();
    EXPECT_EQ(ns1_board1(), std::string(typed).empty() ? "60.94 100" : "66.94 160");
  }
  // Step 6's correction made table 2's results the director's: an adjustment over them is asked
  // the same way (declined here, so nothing changes).
  {
    desktop_->ShowMainViews(true);
    Wnd_InputContract_Logic& logic = OpenEntryWindow(1, 2);
    W().ContractEntryWnd()->question_script = [this](const std::string& question) {
      entry_questions_.push_back(question);
      return false;
    };
    Click(logic, Row(logic, 3), false);
    typed_ = {"3"};
    const size_t asked = entry_questions_.size();
    Click(logic, CellCode_AdjustNS, false);
    ASSERT_EQ(entry_questions_.size(), asked + 1);
    EXPECT_NE(entry_questions_.back().find(then_head), std::string::npos);
    Locked([&](MatchFile_kk& m) { EXPECT_EQ(Result(m, 1, 2, 3)->Get_AdjustNS(), ""); });
    W().ContractEntryWnd()->CloseButton()->click();
  }
  desktop_->ShowMainViews(true);

  // Step 14: with the pads still served, File → Close File says to close the LAN first.
  const size_t before_close = prompt_.asked().size();
  W().menu_script = Pick(FileMenu_Close);
  W().FileMenu();
  EXPECT_TRUE(W().FileOpen());
  ASSERT_EQ(prompt_.asked().size(), before_close + 1);
  Quoted(prompt_.asked().back().text);
  W().menu_script = Pick(WndField_DeviceServerMenu::kIdStop);
  W().DeviceServerMenu();
  EXPECT_FALSE(W().DeviceServerRunning());
  W().menu_script = Pick(FileMenu_Close);
  W().FileMenu();
  EXPECT_FALSE(W().FileOpen());

  // Step 15: a second event, a Swiss teams match: File → New File..., Team-Swiss, then steps 3
  // to 13 with four teams.
  field_type_ = MatchType_TeamSwiss;
  wizard_entries_ = 4;
  wizard_rounds_ = 0;
  wizard_boards_ = 2;
  NewFile("Swiss teams.dbx");
  if (HasFatalFailure()) return;
  NewSection();
  ASSERT_EQ(Locked([&](MatchFile_kk& m) { return Section(m) != nullptr ? Section(m)->SignupList().Entries().size() : 0u; }), 4u);
  Quoted("`3;Ann,Bob,Cy,Di`");
  ImportNames({"3;Ann,Bob,Cy,Di"});
  Locked([&](MatchFile_kk& m) {
    EXPECT_EQ(Section(m)->SignupList().Entries().size(), 4u);
    EXPECT_EQ(Section(m)->SignupList().FindEntry(3)->Members(), (std::vector<std::string>{"Ann", "Bob", "Cy", "Di"}));
  });
  // The New round dialog proposes round 1's pairing: two tables.
  StartRound();
  const auto [h1, a1, h2, a2] = Locked([&](MatchFile_kk& m) {
    const SessionOne_kk* s = Section(m)->FindSession(RSnum_kk(1, 0));
    EXPECT_NE(s, nullptr);
    EXPECT_EQ(s->Tables().size(), 2u);
    return std::make_tuple(s->GetTable(1)->Get_SignupA(), s->GetTable(1)->Get_SignupB(), s->GetTable(2)->Get_SignupA(),
                           s->GetTable(2)->Get_SignupB());
  });
  // Step 6's window, table by table, both rooms: the home team North-South in the open room.
  // Table 1: board 1 (none vul) open 4S N made +420, closed 4S N one down, home +470 = 10 IMPs;
  //   board 2 (NS vul) open 3NT N made +600, closed 3NT N one over +630 for the away team,
  //   away +30 = 1 IMP. Home 10, away 1: a margin of 9 IMPs.
  // Table 2: board 1 2H N one over +140 in both rooms: 0; board 2 open 1NT N made +90, closed
  //   3NT N made +600 for the away team, away +510 = 11 IMPs. Home 0, away 11.
  // Victory points over 2 boards (the continuous 20-point scale, blitz at 15 x sqrt(2) = 21.21
  // IMPs; VP = 10 + 10 x (1 - t^(3m / 21.21)) / (1 - t^3), t = (sqrt(5) - 1) / 2): a margin of 9
  // gives 16.00 (15.995) and 4.00, of 11 16.90 (16.898) and 3.10.
  const auto swiss = [](int table, int room, int board) -> Entered {
    constexpr int k4S = Bid(4, Suit_Spades), k2H = Bid(2, Suit_Hearts), k1NT = Bid(1, Suit_NoTrump);
    if (table == 1) {
      if (board == 1) return room == Room_Open ? Entered{k4S, Seat_North, 0} : Entered{k4S, Seat_North, -1};
      return room == Room_Open ? Entered{k3NT, Seat_North, 0} : Entered{k3NT, Seat_North, 1};
    }
    if (board == 1) return {k2H, Seat_North, 1};
    return room == Room_Open ? Entered{k1NT, Seat_North, 0} : Entered{k3NT, Seat_North, 0};
  };
  for (int table = 1; table <= 2; ++table) {
    Wnd_InputContract_Logic& logic = OpenEntryWindow(1, table);
    ASSERT_EQ(logic.Keys().size(), 4u);
    for (size_t i = 0; i < logic.Keys().size(); ++i) {
      const InputContract_Key key = logic.Keys()[i];
      const Entered e = swiss(key.table, key.room, key.board);
      Click(logic, static_cast<int>(i), false);
      Click(logic, CellCode_CallBase + e.contract, false);
      Click(logic, CellCode_North + e.declarer, true);
      Click(logic, CellCode_ResultBase + e.result, true);
    }
    if (table == 1) Shot(*W().ContractEntryWnd(), "entry_window_teams");
    W().ContractEntryWnd()->CloseButton()->click();
  }
  // Step 10: the ranking, best first: 16.9, 16, 4 and 3.1 victory points.
  ClickSection("A", SectionMenuCmd_Scores);
  const std::string swiss_field = Locked([&](MatchFile_kk& m) { return m.CurrentField()->Get_FieldName(); });
  WndGrid_Match_Scores* ranking = desktop_->ScoresWnd(swiss_field, "A");
  ASSERT_NE(ranking, nullptr);
  Shot(*ranking, "swiss_scores");
  using Rows = std::vector<std::vector<std::string>>;
  Rows shown_ranking;
  for (const auto& row : RowTexts(*ranking)) shown_ranking.push_back({row.at(0), row.at(1), row.at(2)});
  const auto team = [](int number) { return std::to_string(number) + "."; };
  EXPECT_EQ(shown_ranking, (Rows{{team(a2), "1", "16.9"}, {team(h1), "2", "16"}, {team(a1), "3", "4"}, {team(h2), "4", "3.1"}}));
  desktop_->ShowMainViews(true);
  // Step 11 for teams: the pairs' rows greyed, the table's Scorecard opens its match's card.
  W().menu_script = [this](const PopupMenu_Model& menu) {
    for (int id : {TableMenuCmd_Scorecard_NS, TableMenuCmd_Scorecard_EW}) {
      EXPECT_NE(menu.Find(id), nullptr);
      if (menu.Find(id) != nullptr) {
        EXPECT_FALSE(menu.Find(id)->enabled) << menu.Find(id)->label;
      }
    }
    EXPECT_TRUE(menu.Find(TableMenuCmd_Scorecard) != nullptr && menu.Find(TableMenuCmd_Scorecard)->enabled);
    Quoted(menu.Find(TableMenuCmd_Scorecard)->label);
    return static_cast<int>(TableMenuCmd_Scorecard);
  };
  W().TableMenu(WndField_vx::Cursor_FieldWnd("A", 1, RSnum_kk(1, 0), 0));
  {
    WndGrid_Scorecard_team* card = desktop_->View_Scorecard_team();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    Shot(*card, "team_scorecard");
    // Board by board, both rooms; the match's IMPs and victory points at the foot.
    const Rows rows = RowTexts(*card);
    ASSERT_GE(rows.size(), 4u);
    const auto foot = [&](size_t from_end) {
      const auto& row = rows[rows.size() - from_end];
      return std::vector<std::string>{row.at(9), row.at(11)};
    };
    EXPECT_EQ(foot(2), (std::vector<std::string>{"10", "1"}));
    EXPECT_EQ(foot(1), (std::vector<std::string>{"16", "4"}));
  }
  desktop_->ShowMainViews(true);

  // Step 9: a late pair. A section set up for 9 pairs when ten are expected: the movement's
  // bye is North-South 0 at table 5. NS5 comes late: added to the signup sheet as in step 3,
  // then put in place of the bye at the bye's table of each round, whose results it then takes.
  W().menu_script = Pick(FileMenu_Close);
  W().FileMenu();
  ASSERT_FALSE(W().FileOpen());
  field_type_ = MatchType_Mitchell;
  wizard_entries_ = 9;
  wizard_rounds_ = 5;
  wizard_boards_ = 2;
  NewFile("Late pair.dbx");
  if (HasFatalFailure()) return;
  NewSection();
  StartRound();
  Quoted("`5;Eve,Fay`");
  ImportNames({"5;Eve,Fay"});
  Locked([&](MatchFile_kk& m) {
    ASSERT_NE(Section(m)->SignupList().FindEntry(5), nullptr);
    EXPECT_EQ(Section(m)->SignupList().FindEntry(5)->Members(), (std::vector<std::string>{"Eve", "Fay"}));
  });
  for (int round = 1; round <= 2; ++round) {
    if (round > 1) StartRound();
    const int bye_table = Locked([&](MatchFile_kk& m) {
      for (const auto& [t, table] : Section(m)->FindSession(RSnum_kk(round, 0))->Tables())
        if (table->Get_SignupA() == 0) return t;
      return 0;
    });
    ASSERT_GT(bye_table, 0) << "round " << round;
    late_pair_ = 5;
    RightClickTable("A", round, bye_table, TableMenuCmd_SetSignupNum);
    EXPECT_EQ(Locked([&](MatchFile_kk& m) {
                return Section(m)->FindSession(RSnum_kk(round, 0))->GetTable(bye_table)->Get_SignupA();
              }),
              5);
    // The table takes their results now: its first board through the entry window.
    Wnd_InputContract_Logic& logic = OpenEntryWindow(round, bye_table);
    ASSERT_FALSE(logic.Keys().empty());
    const int board = logic.Keys()[0].board;
    Click(logic, 0, false);
    Click(logic, CellCode_CallBase + k3NT, false);
    Click(logic, CellCode_North + Seat_North, false);
    Click(logic, CellCode_ResultBase, false);
    W().ContractEntryWnd()->CloseButton()->click();
    Locked([&](MatchFile_kk& m) {
      const HistoryOne_newkk* r = Result(m, round, bye_table, board);
      ASSERT_NE(r, nullptr);
      EXPECT_TRUE(r->Is_ValidResult()) << "round " << round;
    });
  }
  Shot(*desktop_, "late_pair");
  // Step 16's command, looked at and not chosen (it ends the program).
  W().menu_script = [this](const PopupMenu_Model& menu) {
    EXPECT_NE(menu.Find(FileMenu_Exit), nullptr);
    if (menu.Find(FileMenu_Exit) != nullptr) Quoted(menu.Find(FileMenu_Exit)->label);
    return 0;
  };
  W().FileMenu();
}

INSTANTIATE_TEST_SUITE_P(Languages, ClubEveningReadmeTest, testing::Values(Lang_Chinese, Lang_English),
                         [](const testing::TestParamInfo<int>& param) { return param.param == Lang_Chinese ? "Chinese" : "English"; });

}  // namespace
