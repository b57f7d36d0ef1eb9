// One club evening through the whole program, driven as the director drives it: a new match
// from the File menu, a pairs field and a teams field from the Field menu, the deals read from
// a PBN file, the rounds started from the section menu, the pads scoring over the LAN
// (127.0.0.1, port 0), the other rooms typed into the contract-and-result window, the match
// closed and opened again. The scores are checked against figures worked out by hand beside
// them. Every dialog is answered through the window's dialog seam, every question with OK. A
// second evening plays a knockout over two sessions through the pads and a Swiss round through
// the entry window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <tuple>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/core/field_menus.h"
#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "app/contract_entry/input_contract.h"
#include "app/contract_entry/input_contract_logic.h"
#include "app/contract_entry_wnd.h"
#include "app/main_frame.h"
#include "app/round_table/round_menu.h"
#include "app/round_table/section_menu.h"
#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/process_objects.h"
#include "core/json_record.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "devices/comm_msg.h"
#include "devices/handler/device_handler.h"
#include "devices/handler/device_server_menu.h"
#include "devices/handler/pad_four.h"
#include "dialogs/model/device_dialogs.h"
#include "dialogs/model/entry_dialogs.h"
#include "sheets/team_list.h"
#include "dialogs/model/field_dialog.h"
#include "platform/file_chooser.h"
#include "dialogs/model/score_setting_dialogs.h"
#include "dialogs/model/section_wizard.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/recorder_map.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"
#include "movements/deal_modes.h"
#include "movements/round_start/round_start_dialog.h"
#include "sheets/deals_page.h"
#include "screens/screen_dialogs.h"
#include "screens/screen_list.h"
#include "screens/screen_publish.h"
#include "screens/screen_transport.h"
#include "screens/ui/thumbnail_strip_wnd.h"
#include "sheets/score_tables.h"
#include "sheets/sheet_dialogs.h"
#include "sheets/ui/a4_page_windows.h"
#include "sheets/ui/score_table_windows.h"
#include "sheets/ui/scorecard_result_windows.h"
#include "sheets/ui/team_list_window.h"
#include "app/round_table/table_menu.h"
#include "devices/handler/kiosk.h"
#include "online/center_settings.h"
#include "online/online_commands.h"
#include "online/self_print.h"
#include "ui_kit/a4_page_view.h"
#include "tests/app/app_ui_support.h"
#include "tests/app/qt_test_app.h"
#include "tests/devices/pad_simulator.h"
#include "tests/online/fake_centre.h"
#include "tests/screens/fake_screen.h"
#include "tests/e2e/tournament_driver.h"
#include "tests/support/test_root.h"
#include "ui_kit/bridge_wnd_base.h"
#include "tests/ui_kit/window_menu_clicker.h"
#include "tests/ui_kit/installed_asks.h"

namespace {

// The evening's clock: every time the program shows or stores is this one.
constexpr TimeValue kEvening = 1'796'150'000;  // 2026-12-01, evening
TimeValue EveningNow() { return kEvening; }

constexpr char kAccessCode[] = "Abcd";
constexpr char kKioskCode[] = "Kiosk1";
constexpr char kPairsField[] = "双人赛";
constexpr char kTeamsField[] = "队式赛";

constexpr int Bid(int level, int strain) { return 32 + (level - 1) * 5 + strain; }
constexpr int k3NT = Bid(3, Suit_NoTrump);
constexpr int k4S = Bid(4, Suit_Spades);

// The pairs field: a Mitchell of 20 pairs at 10 tables, every table playing the same three
// boards each round (barometer), 3 rounds: boards 1~3, 4~6, 7~9.
constexpr int kPairTables = 10;
constexpr int kPairRounds = 3;
constexpr int kBoardsPerRound = 3;
// The teams field: 8 teams, round robin, 2 boards a match; round 1 is played (4 tables).
constexpr int kTeamTables = 4;
constexpr int kTeamBoards = 2;
// The knockout evening's fields: 4 teams each, 2 boards a session.
constexpr char kKnockoutField[] = "淘汰赛";
constexpr char kSwissField[] = "瑞士赛";
constexpr int kKnockoutBoards = 2;

// The fields as the Field menu's dialog and the section wizard are filled, by creation order
// (the club evening's first two, the knockout evening's last two).
struct FieldKind {
  const char* name;
  int match_type;
  int method;
  int entries;
  int boards;
};
constexpr FieldKind kFieldKinds[] = {
    {kPairsField, MatchType_Mitchell, ScoringMethod_MatchPoints, 2 * kPairTables, kBoardsPerRound},
    {kTeamsField, MatchType_TeamRoundRobin, ScoringMethod_TeamVP, 8, kTeamBoards},
    {kKnockoutField, MatchType_TeamKnockout, ScoringMethod_TeamIMP, 4, kKnockoutBoards},
    {kSwissField, MatchType_TeamSwiss, ScoringMethod_TeamVP, 4, kTeamBoards},
};

// Four pads (North, East, South, West) at the open rooms of team tables 1 and 2.
constexpr int kFourPadBase[] = {101, 105};

// One board's result as entered: contract code, declarer seat, tricks against the contract.
struct Entered {
  int contract, declarer, result;
  friend bool operator==(const Entered&, const Entered&) = default;
};

// One board's result from a pad (message 141), the way the pads send it; the server's reply.
CommMsg_base PadSendsResult(PadSimulator& pad, int board, const Entered& e) {
  Json::Value record(Json::objectValue);
  record["3"] = board;
  record["11"] = e.contract;
  record["12"] = 0;
  record["13"] = e.declarer;
  record["16"] = e.result;
  CommMsg_base input = pad.Request(141);
  Json_SetMember(input, "85", record);
  return pad.Ask(input);
}

// --- the results of the evening, chosen so the arithmetic stays short ---
// Pairs: every table plays 3NT by North making exactly (+400 on boards 1 and 9, not
// vulnerable for North-South), except board 1 at table 1 (an overtrick, +430) and board 9 at
// table 10 (one down, -50).
Entered PairResult(int table, int board) {
  if (board == 1 && table == 1) return {k3NT, Seat_North, 1};
  if (board == 9 && table == kPairTables) return {k3NT, Seat_North, -1};
  return {k3NT, Seat_North, 0};
}
// Teams: board 1 (nobody vulnerable) 3NT by North, board 2 (North-South vulnerable) 4S by
// North, both made exactly (+400, +620), except table 1's closed room (3NT three down -150,
// 4S two down -200) and table 3's open room (3NT three down -150).
Entered TeamResult(int table, int room, int board) {
  if (table == 1 && room == Room_Closed) return board == 1 ? Entered{k3NT, Seat_North, -3} : Entered{k4S, Seat_North, -2};
  if (table == 3 && room == Room_Open && board == 1) return {k3NT, Seat_North, -3};
  return board == 1 ? Entered{k3NT, Seat_North, 0} : Entered{k4S, Seat_North, 0};
}
bool FourPadRoom(int table, int room) { return room == Room_Open && table <= 2; }

// Knockout round 1 over two sessions, boards 1~2 in each, the home team North-South in the
// open room (room 0), the away team in the closed room (room 1).
// Table 1, session 1:
//   board 1 (none vul): open 3NT N made +400; closed 3NT N one down, home +50: home +450 = 10.
//   board 2 (NS vul): 4H N made +620 in both rooms: 0.
// Table 1, session 2:
//   board 1 (none vul): open 2S N one over +140; closed 4S N made +420 away: away +280 = 7.
//   board 2 (NS vul): open 6NT S made +1440; closed 3NT S three over +690 away:
//           home +750 = 13.
//   The away team carries over 5 IMPs, given at the table's first session.
//   Home 10 + 13 = 23, away 5 + 0 + 7 = 12. Boards won: home 2 (450 + 750 = 1200 points),
//   away 1 (280).
// Table 2: 3NT N made everywhere but the open room of session 2's board 1 (3NT N one over
//   +430, home +30 = 1 IMP): home 0 + 1 = 1, away 0; home wins that board (30 points).
Entered KnockoutResult(int table, int room, int session, int board) {
  constexpr int k2S = Bid(2, Suit_Spades), k4H = Bid(4, Suit_Hearts), k6NT = Bid(6, Suit_NoTrump);
  if (table == 1) {
    switch (session * 10 + board) {
      case 1: return room == Room_Open ? Entered{k3NT, Seat_North, 0} : Entered{k3NT, Seat_North, -1};
      case 2: return {k4H, Seat_North, 0};
      case 11: return room == Room_Open ? Entered{k2S, Seat_North, 1} : Entered{k4S, Seat_North, 0};
      default: return room == Room_Open ? Entered{k6NT, Seat_South, 0} : Entered{k3NT, Seat_South, 3};
    }
  }
  if (session == 1 && board == 1 && room == Room_Open) return {k3NT, Seat_North, 1};
  return {k3NT, Seat_North, 0};
}

// Swiss round 1, boards 1~2, home North-South in the open room.
// Table 1: board 1 (none vul) open 4S N made +420, closed 4S N one down, home +470 = 10;
//   board 2 (NS vul) open 3NT N made +600, closed 3NT N one over +630 away, away +30 = 1.
//   Home 10, away 1.
// Table 2: board 1 2H N one over +140 in both rooms: 0; board 2 open 1NT N made +90, closed
//   3NT N made +600 away, away +510 = 11. Home 0, away 11.
// Victory points over 2 boards as for the round robin: a margin of 9 gives 16.00 (15.995) and
// 4.00, of 11 16.90 (16.898) and 3.10.
Entered SwissResult(int table, int room, int board) {
  constexpr int k2H = Bid(2, Suit_Hearts), k1NT = Bid(1, Suit_NoTrump);
  if (table == 1) {
    if (board == 1) return room == Room_Open ? Entered{k4S, Seat_North, 0} : Entered{k4S, Seat_North, -1};
    return room == Room_Open ? Entered{k3NT, Seat_North, 0} : Entered{k3NT, Seat_North, 1};
  }
  if (board == 1) return {k2H, Seat_North, 1};
  return room == Room_Open ? Entered{k1NT, Seat_North, 0} : Entered{k3NT, Seat_North, 0};
}

Entered Stored(const HistoryOne_newkk* r) {
  if (r == nullptr) return {-1, -1, -99};
  return {r->Get_ContractCode(), r->Get_Declarer(), r->Get_Result()};
}
std::string Show(const Entered& e) {
  return std::to_string(e.contract) + "/" + std::to_string(e.declarer) + "/" + std::to_string(e.result);
}

class TournamentE2eTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    BridgeWnd_SetScreenHeight(1080);
    Time_SetNowFunction(&EveningNow);
    // The director works in Chinese and has the club's online account.
    std::ofstream(CLogonParam_save::FilePath(), std::ios::binary | std::ios::trunc)
        << R"({"9":0,"1":"Evening club","3":"club-pw"})";
    // The hall's big screen, registered earlier, and the port it listens on here.
    ScreenList screens;
    ScreenList_Add(screens, "127.0.0.1", 1920, 1080, "大厅");
    ScreenList_LoadSave(screens, true);
    ScreenSender_Options to_screen;
    to_screen.link.port = screen_.Port();
    to_screen.link.io_wait = std::chrono::milliseconds(300);
    to_screen.link.pause_before_send = to_screen.link.pause_before_read = to_screen.link.pause_before_close =
        std::chrono::milliseconds(0);
    Wnd_Screen_Thumbnail::SetSenderOptions(to_screen);
    folder_ = TestFolder("tournament_e2e");
    std::filesystem::remove(folder_ + "俱乐部之夜.dbx");
  }
  void TearDown() override {
    frame_.reset();
    Wnd_Screen_Thumbnail::SetSenderOptions({});
    Time_SetNowFunction(nullptr);
    BridgeWnd_SetScreenHeight(0);
    std::filesystem::remove(CLogonParam_save::FilePath());
  }

  MatchWindow_Settings EveningSettings() {
    MatchWindow_Settings settings;
    CenterAddress_Settings where;
    where.centre_host = "127.0.0.1";
    where.upload_port = centre_.Port();
    where.download_port = centre_.Port();
    settings.center_addresses = where;
    settings.clock = &EveningNow;
    settings.autosave_delay = std::chrono::hours(1);  // the saves the test makes are the menus'
    settings.dds.startDelay = std::chrono::milliseconds(0);
    settings.dds.pollInterval = std::chrono::milliseconds(5);
    settings.start_center_publishing = false;
    return settings;
  }

  void StartProgram() {
    frame_ = std::make_unique<CMainFrame>(InstalledAsks_Prompt(), InstalledAsks_Files(), nullptr, EveningSettings());
    frame_->resize(1900, 1000);
    frame_->show();
    QApplication::processEvents();
    desktop_ = frame_->DesktopWindow();
    ASSERT_NE(desktop_, nullptr);
    w_ = &desktop_->FieldWnd();
    ASSERT_TRUE(w_->Created());
    w_->dialog_script = [this](DialogModel& d) { return AnswerDialog(d); };
    w_->prepare_device_menu = [](WndField_DeviceServerMenu& menu) {
      menu.address = "127.0.0.1";
      menu.port = 0;
    };
  }
  WndField_vx& W() { return *w_; }
  template <class F>
  auto Locked(F f) {
    const MatchLock lock(W().Match());
    return f(W().MatchRoot());
  }

  // --- the dialogs as the director fills them ---
  bool AnswerDialog(DialogModel& d) {
    EXPECT_TRUE(E2e_MutexFree(W().Match().Mutex())) << "a dialog ran with the match mutex held";
    if (auto* f = dynamic_cast<CDlgCreateMatchField*>(&d)) return FillField(*f);
    if (auto* n = dynamic_cast<CDlgCreateGroup_InputGroupNum*>(&d)) {
      n->OnInit();
      n->Control(CDlgCreateGroup_InputGroupNum::kIdName).combo.edit_text = next_section_name_;
      return n->OnOk() == 0;
    }
    if (auto* g = dynamic_cast<CDlgCreateMatchGroup*>(&d)) return FillWizard(*g);
    if (dynamic_cast<CDlgRoundStart*>(&d) != nullptr) return true;
    if (auto* net = dynamic_cast<CDlgTCP_NetSetting*>(&d)) {
      net->OnInit();
      net->Control(CDlgTCP_NetSetting::kIdCode).text = kAccessCode;
      net->Control(CDlgTCP_NetSetting::kIdPrintCode).text = kKioskCode;
      return net->OnOk() == 0;
    }
    if (auto* map = dynamic_cast<CDlg_RecoderNumMap*>(&d)) {
      map->OnInit();
      map->Set_MapText(recorder_map_text_);
      map->Control(CDlg_RecoderNumMap::kIdMap).typed.Set(recorder_map_text_);
      return map->OnOk() == 0;
    }
    ADD_FAILURE() << "unexpected dialog " << typeid(d).name();
    return false;
  }
  bool FillField(CDlgCreateMatchField& f) {
    const FieldKind& kind = kFieldKinds[next_field_];
    f.OnInit();
    f.Control(CDlgCreateMatchField::kIdName).text = kind.name;
    ComboModel& type = f.Control(CDlgCreateMatchField::kIdType).combo;
    type.selected = type.FindData(kind.match_type);
    f.OnCommand(CDlgCreateMatchField::kIdType);
    ComboModel& method = f.Control(CDlgCreateMatchField::kIdMethod).combo;
    method.selected = method.FindData(kind.method);
    f.OnCommand(CDlgCreateMatchField::kIdMethod);
    f.Control(CDlgCreateMatchField::kIdByeMode).combo.selected = 0;
    f.OnCommand(CDlgCreateMatchField::kIdByeMode);
    const OkAnswer fault = f.OnOk();
    EXPECT_EQ(fault, 0);
    return fault == 0;
  }
  bool FillWizard(CDlgCreateMatchGroup& g) {
    const bool pairs = g.Get_MatchType() == MatchType_Mitchell;
    const FieldKind& kind = kFieldKinds[next_field_];
    g.OnInit();
    ComboModel& count = g.Control(CDlgCreateMatchGroup::kIdCount).combo;
    count.selected = count.FindData(kind.entries);
    g.OnCommand(CDlgCreateMatchGroup::kIdNext);
    g.OnCommand(CDlgCreateMatchGroup::kIdNext);
    ComboModel& deal = g.Control(CDlgCreateMatchGroup::kIdDeal).combo;
    deal.selected = deal.FindData(pairs ? DealMode_Barometer : DealMode_Normal);
    g.OnCommand(CDlgCreateMatchGroup::kIdDeal);
    if (pairs) {
      ComboModel& rounds = g.Control(CDlgCreateMatchGroup::kIdRounds).combo;
      rounds.selected = rounds.FindData(kPairRounds);
    }
    ComboModel& boards = g.Control(CDlgCreateMatchGroup::kIdBoards).combo;
    boards.selected = boards.FindData(kind.boards);
    g.OnCommand(CDlgCreateMatchGroup::kIdNext);
    EXPECT_EQ(g.Step(), 4);
    const OkAnswer fault = g.OnOk();
    EXPECT_EQ(fault, 0);
    return fault == 0;
  }

  // --- menus, as a click on the tree or a button opens them ---
  void ChooseField(int index) {
    W().menu_script = [index](const PopupMenu_Model&) { return FieldMenu_FirstField + index; };
    W().FieldMenu(false);
  }
  void SectionCommand(const std::string& section, int id) {
    int opened = 0;
    W().menu_script = [&](const PopupMenu_Model& menu) {
      ++opened;
      EXPECT_TRUE(E2e_MutexFree(W().Match().Mutex()));
      const PopupMenu_Row* row = menu.Find(id);
      EXPECT_TRUE(row != nullptr && row->enabled) << "section menu item " << id;
      return id;
    };
    W().OnTreeClick(WndField_vx::Cursor_FieldWnd(section, 0, RSnum_kk(), WndField_vx::Cursor_FieldWnd::Hit_SectionHeader));
    EXPECT_EQ(opened, 1) << "section menu of " << section << ": " << Joined(prompt_.Messages()) << " current field "
                         << Locked([](MatchFile_kk& m) { return m.CurrentField() ? m.CurrentField()->Get_FieldName() : std::string(); });
  }
  GroupOne_kk* Section(MatchFile_kk& m, const char* field) {
    for (const auto& f : m.Fields())
      if (f->Get_FieldName() == field && !f->Groups().empty()) return f->Groups()[0].get();
    return nullptr;
  }

  // A new match file through File → New, then two fields of one section each through the
  // field and section menus; `first` and `second` pick the field dialog's answers.
  void NewFileWithTwoFields(const std::string& file, int first, const std::string& first_section, int second,
                            const std::string& second_section) {
    ScriptedFileChooser chooser;
    path_ = folder_ + file;
    std::filesystem::remove(path_);
    chooser.AnswerPath(path_);
    next_field_ = first;
    W().menu_script = [](const PopupMenu_Model& menu) {
      EXPECT_TRUE(menu.Find(FileMenu_New)->enabled);
      return static_cast<int>(FileMenu_New);
    };
    W().FileMenu();
    ASSERT_TRUE(W().FileOpen()) << Joined(prompt_.Messages());
    next_section_name_ = first_section;
    SectionCommandFromFieldMenu();
    next_field_ = second;
    W().menu_script = [](const PopupMenu_Model&) { return static_cast<int>(FieldMenu_New); };
    W().FieldMenu(false);
    next_section_name_ = second_section;
    SectionCommandFromFieldMenu();
  }

  // --- stage 1: the match, its fields, deals and rounds ---
  void CreateMatch() {
    NewFileWithTwoFields("俱乐部之夜.dbx", 0, "A", 1, "T");
    if (HasFatalFailure()) return;
    Locked([&](MatchFile_kk& m) {
      ASSERT_EQ(m.Fields().size(), 2u);
      GroupOne_kk* pairs = Section(m, kPairsField);
      GroupOne_kk* teams = Section(m, kTeamsField);
      ASSERT_NE(pairs, nullptr);
      ASSERT_NE(teams, nullptr);
      EXPECT_EQ(pairs->SignupList().Entries().size(), 2u * kPairTables);
      EXPECT_EQ(teams->SignupList().Entries().size(), 8u);
    });
  }
  // The teams' names and players, read into the entry list from its own menu.
  static std::string TeamMember(int team, int seat) { return "P" + std::to_string(team) + "abcd"[seat]; }
  void ImportTeamPlayers() {
    ChooseField(1);
    SectionCommand("T", SectionMenuCmd_TeamList);
    auto* list = dynamic_cast<WndGrid_TeamList*>(desktop_->ViewWnd(SheetId_TeamList));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    std::string text;
    for (int team = 1; team <= 8; ++team) {
      text += std::to_string(team) + ",队" + std::to_string(team) + ";";
      for (int seat = 0; seat < 4; ++seat) text += TeamMember(team, seat) + (seat < 3 ? "," : "\r\n");
    }
    bool typed = false;
    E2e_AcceptNextModal([&](ThinDialog& dialog) { typed = E2e_SetBoxText(dialog, CDlgSignupList_Import::kIdText, text); });
    list->GridMenu(nullptr, TeamListMenu_Import);
    EXPECT_TRUE(typed);
    EXPECT_EQ(list->Rows().size() >= 8u, true);
    desktop_->ShowMainViews(true);
    Locked([&](MatchFile_kk& m) {
      const GroupOne_kk* teams = Section(m, kTeamsField);
      for (int team = 1; team <= 8; ++team) {
        const SignupOne_kk* entry = teams->SignupList().FindEntry(team);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Members().size(), 4u) << team;
      }
    });
  }

  void SectionCommandFromFieldMenu() {
    W().menu_script = [](const PopupMenu_Model&) { return static_cast<int>(FieldMenu_NewSectionId); };
    W().FieldMenu(false);
  }

  // The field's deals page from the section menu, then its Import command with the PBN file.
  void ImportDeals(int field_index, const std::string& section, const std::string& pbn, bool ask_round) {
    ChooseField(field_index);
    SectionCommand(section, SectionMenuCmd_FieldDeals);
    WndA4_Deals_Import* page = desktop_->View_Deals_Import();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    ScriptedFileChooser chooser;
    chooser.AnswerPath(pbn);
    bool filled = false;
    E2e_AcceptNextModal([&](ThinDialog& dialog) {
      filled = true;
      if (ask_round) {
        EXPECT_TRUE(E2e_PickComboText(dialog, CDlg_ImportPBN_selected::kIdRound, "第1轮"));
      }
    });
    WindowMenu_Choose(*page, DealsPageMenu_Import);
    EXPECT_TRUE(filled);
    desktop_->ShowMainViews(true);
  }

  void StartRound(int field_index, const std::string& section) {
    ChooseField(field_index);
    SectionCommand(section, SectionMenuCmd_NewRound);
  }

  // --- the LAN: the device server from its menu button ---
  void StartLan() {
    W().menu_script = [](const PopupMenu_Model& menu) {
      EXPECT_NE(menu.Find(WndField_DeviceServerMenu::kIdStart), nullptr);
      return static_cast<int>(WndField_DeviceServerMenu::kIdStart);
    };
    W().DeviceServerMenu();
    ASSERT_TRUE(W().DeviceServerRunning()) << Joined(prompt_.Messages());
    port_ = W().DeviceHandler().DeviceServer()->Port();
    ASSERT_GT(port_, 0);
  }
  void StopLan() {
    W().menu_script = [](const PopupMenu_Model&) { return static_cast<int>(WndField_DeviceServerMenu::kIdStop); };
    W().DeviceServerMenu();
    EXPECT_FALSE(W().DeviceServerRunning());
  }

  // --- stage 2: one pad per pairs table for round r ---
  void PairPadsPlayRound(int r) {
    for (int t = 1; t <= kPairTables; ++t) {
      PadSimulator pad(port_, t, kAccessCode, 0);
      ASSERT_TRUE(pad.Connected());
      const CommMsg_base reg = pad.Ask(pad.Request(101));
      ASSERT_EQ(reg.MsgID(), 101) << reg.toStyledString();
      for (int b = 3 * r - 2; b <= 3 * r; ++b) {
        const CommMsg_base reply = PadSendsResult(pad, b, PairResult(t, b));
        // The board list after each board; the check list after the table's last.
        ASSERT_EQ(reply.MsgID(), b == 3 * r ? 115 : 111) << "round " << r << " table " << t << " board " << b
                                                          << ": " << reply.toStyledString();
      }
      const CommMsg_base done = pad.Ask(pad.Request(115));
      ASSERT_EQ(done.MsgID(), kMsgID_Notice);
      EXPECT_NE(Json_GetString(done, kKey_Notes).find("核对完成"), std::string::npos) << done.toStyledString();
    }
  }

  // --- stage 3: four pads at a team table's open room ---
  struct FourPads {
    std::array<std::unique_ptr<PadSimulator>, 4> pad;
    PadSimulator& operator[](int seat) { return *pad[seat]; }
    CommMsg_base Next(int seat) {
      CommMsg_base msg;
      if (!pad[seat]->Receive(msg)) msg = CommMsg_base(-1);
      return msg;
    }
    // Every pad of `seats` gets a message of `id` next; the last one is given back.
    CommMsg_base ExpectAll(int id, std::initializer_list<int> seats = {0, 1, 2, 3}) {
      CommMsg_base last;
      for (int seat : seats) {
        last = Next(seat);
        EXPECT_EQ(last.MsgID(), id) << "seat " << seat << ": " << last.toStyledString();
      }
      return last;
    }
  };
  void FourPadsPlayTable(int table) {
    const int base = kFourPadBase[table - 1];
    FourPads p;
    // The home team sits North-South in the open room, the away team East-West.
    const auto [home, away] = Locked([&](MatchFile_kk& m) {
      const TableOne_kk* t = Section(m, kTeamsField)->FindSession(RSnum_kk(1, 0))->GetTable(table);
      return std::make_pair(t->Get_SignupA(), t->Get_SignupB());
    });
    const std::string names[4] = {TeamMember(home, 0), TeamMember(away, 0), TeamMember(home, 1), TeamMember(away, 1)};
    for (int seat = 0; seat < 4; ++seat) {
      p.pad[seat] = std::make_unique<PadSimulator>(port_, base + seat, kAccessCode, 0, "7.26.3");
      ASSERT_TRUE(p[seat].Connected());
    }
    // Registration: each pad takes its seat; those already seated hear of it.
    for (int seat = 0; seat < 4; ++seat) {
      CommMsg_base take = p[seat].Request(kPad4Msg_TakeSeat);
      Json_SetString(take, "118", names[seat]);
      const CommMsg_base snapshot = p[seat].Ask(take);
      ASSERT_EQ(snapshot.MsgID(), kPad4Msg_Snapshot) << snapshot.toStyledString();
      for (int before = 0; before < seat; ++before) EXPECT_EQ(p.Next(before).MsgID(), kPad4Msg_TakeSeat);
    }
    for (int board = 1; board <= kTeamBoards; ++board) {
      // The deal: four readies, the fourth deals every hand.
      for (int seat = 0; seat < 3; ++seat) {
        ASSERT_TRUE(p[seat].Send(p[seat].Request(kPad4Msg_Ready)));
        p.ExpectAll(kPad4Msg_Ready);
      }
      ASSERT_TRUE(p[3].Send(p[3].Request(kPad4Msg_Ready)));
      std::array<std::string, 4> hands;
      for (int seat = 0; seat < 4; ++seat) {
        const CommMsg_base dealt = p.Next(seat);
        ASSERT_EQ(dealt.MsgID(), kPad4Msg_Deal) << dealt.toStyledString();
        hands[seat] = Json_GetString(dealt, "18");
        ASSERT_EQ(hands[seat].size(), 13u);
      }
      // The auction from the dealer: North bids the contract, everyone else passes.
      const Entered e = TeamResult(table, Room_Open, board);
      const int dealer = (board - 1) % 4;
      std::vector<std::pair<int, int>> calls;
      for (int seat = dealer; seat != Seat_North; seat = (seat + 1) % 4) calls.push_back({seat, Call_Pass});
      calls.push_back({Seat_North, e.contract});
      for (int seat : {Seat_East, Seat_South, Seat_West}) calls.push_back({seat, Call_Pass});
      for (const auto& [seat, code] : calls) {
        CommMsg_base call = p[seat].Request(kPad4Msg_Call);
        Json_SetInt(call, "25", board);
        Json_SetInt(call, "27", code);
        ASSERT_TRUE(p[seat].Send(call));
        p.ExpectAll(kPad4Msg_Call);
      }
      // East leads, then North claims the contract exactly and both defenders agree.
      CommMsg_base lead = p[Seat_East].Request(kPad4Msg_PlayCard);
      Json_SetInt(lead, "25", board);
      Json_SetInt(lead, "14", Seat_East);
      Json_SetInt(lead, "18", static_cast<unsigned char>(hands[Seat_East][0]));
      ASSERT_TRUE(p[Seat_East].Send(lead));
      p.ExpectAll(kPad4Msg_PlayCard);
      CommMsg_base claim = p[Seat_North].Request(kPad4Msg_Claim);
      Json_SetInt(claim, "81", e.result);
      ASSERT_TRUE(p[Seat_North].Send(claim));
      p.ExpectAll(kPad4Msg_Claim, {Seat_East, Seat_West});
      for (int seat : {Seat_West, Seat_East}) {
        CommMsg_base answer = p[seat].Request(kPad4Msg_ClaimAnswer);
        Json_SetBool(answer, "82", true);
        ASSERT_TRUE(p[seat].Send(answer));
        EXPECT_EQ(p.Next(Seat_North).MsgID(), kMsgID_Notice);
      }
      const CommMsg_base ended = p.ExpectAll(kPad4Msg_BoardEnd);
      const std::string text = Json_GetString(ended, "92");
      EXPECT_EQ(text.rfind("牌号:" + std::to_string(board) + ",", 0), 0u) << text;
    }
    // After the table's last board the server lets the pads go.
    for (int seat = 0; seat < 4; ++seat) EXPECT_TRUE(p[seat].WaitEof()) << "seat " << seat;
  }

  void SetUpFourPads() {
    ChooseField(1);
    RecorderNumberMap map;
    for (int t = 1; t <= 2; ++t)
      for (int seat = 0; seat < 4; ++seat) RecorderNumberMap_Set(map, kFourPadBase[t - 1] + seat, t, seat);
    recorder_map_text_ = RecorderNumberMap_ToText(map, false);
    SectionCommand("T", SectionMenuCmd_RecorderMap4);
    SectionCommand("T", SectionMenuCmd_InputMode0 + 5);
    const bool paused = Locked([&](MatchFile_kk& m) { return Section(m, kTeamsField)->Get_PauseRecorders(); });
    if (paused) SectionCommand("T", SectionMenuCmd_PauseRecorders);
    Locked([&](MatchFile_kk& m) {
      GroupOne_kk* teams = Section(m, kTeamsField);
      EXPECT_FALSE(teams->Get_PauseRecorders());
      EXPECT_EQ(teams->Get_InputMode(), 5);
      EXPECT_EQ(teams->RecorderMap(), map);
    });
  }

  // The other rooms through the contract-and-result window, opened from the round menu.
  void EnterOtherRoomsByWindow() {
    ChooseField(1);
    W().menu_script = [](const PopupMenu_Model& menu) {
      EXPECT_TRUE(menu.Find(RoundMenuCmd_InputContract)->enabled);
      return static_cast<int>(RoundMenuCmd_InputContract);
    };
    W().OnTreeClick(WndField_vx::Cursor_FieldWnd("T", 0, RSnum_kk(1, 0), WndField_vx::Cursor_FieldWnd::Hit_RoundHeader));
    ASSERT_TRUE(W().EntryWindowVisible());
    Wnd_InputContract_kk* entry = W().ContractEntryWnd();
    ASSERT_NE(entry, nullptr);
    Wnd_InputContract_Logic& logic = entry->Logic();
    ASSERT_EQ(logic.Keys().size(), static_cast<size_t>(kTeamTables * 2 * kTeamBoards));
    int typed = 0;
    for (size_t i = 0; i < logic.Keys().size(); ++i) {
      const InputContract_Key key = logic.Keys()[i];
      if (FourPadRoom(key.table, key.room)) continue;
      const Entered e = TeamResult(key.table, key.room, key.board);
      logic.OnCell(static_cast<int>(i));
      ASSERT_EQ(logic.CurrentIndex(), static_cast<int>(i));
      logic.OnCell(CellCode_CallBase + e.contract);
      logic.OnCell(CellCode_North + e.declarer);
      logic.OnCell(CellCode_ResultBase + e.result);
      ++typed;
    }
    EXPECT_EQ(typed, kTeamTables * 2 * kTeamBoards - 2 * kTeamBoards);
    ASSERT_NE(entry->CloseButton(), nullptr);
    entry->CloseButton()->click();
    EXPECT_FALSE(W().EntryWindowVisible());
  }

  // Every result the pads and the window entered, as the match holds it.
  void ExpectEveryResult(MatchFile_kk& m) {
    GroupOne_kk* pairs = Section(m, kPairsField);
    ASSERT_NE(pairs, nullptr);
    for (int r = 1; r <= kPairRounds; ++r)
      for (int t = 1; t <= kPairTables; ++t)
        for (int b = 3 * r - 2; b <= 3 * r; ++b) {
          const TableOne_kk* table = pairs->FindSession(RSnum_kk(r, 0))->GetTable(t);
          EXPECT_EQ(Stored(table->FindHistory_byBoard(b, Room_Open)), PairResult(t, b))
              << "pairs round " << r << " table " << t << " board " << b << ": "
              << Show(Stored(table->FindHistory_byBoard(b, Room_Open)));
        }
    GroupOne_kk* teams = Section(m, kTeamsField);
    ASSERT_NE(teams, nullptr);
    for (int t = 1; t <= kTeamTables; ++t)
      for (int room : {Room_Open, Room_Closed})
        for (int b = 1; b <= kTeamBoards; ++b) {
          const TableOne_kk* table = teams->FindSession(RSnum_kk(1, 0))->GetTable(t);
          EXPECT_EQ(Stored(table->FindHistory_byBoard(b, room)), TeamResult(t, room, b))
              << "teams table " << t << " room " << room << " board " << b << ": "
              << Show(Stored(table->FindHistory_byBoard(b, room)));
        }
  }

  // --- the hand fixture ---
  struct Expected {
    int total;  // hundredths: the average percentage (pairs) or the victory points (teams)
    int rank;
  };
  static void ExpectEntry(const SignupOne_kk& entry, const Expected& e, const char* what) {
    EXPECT_EQ(entry.Get_Total(), e.total) << what << " entry " << entry.Get_EntryNum();
    EXPECT_EQ(entry.Get_Rank(), e.rank) << what << " entry " << entry.Get_EntryNum();
  }

  // Pairs, matchpoints, 10 scores a board, so 0..9 points (1 a beaten score, 1/2 a tie).
  // Board 1: NS1's +430 beats nine +400: NS1 100 %, NS2..10 4/9 = 44.44 %; the East-West pair
  // at table 1 (X) 0 %, the other nine 5/9 = 55.56 %.
  // Board 9: NS10's -50 loses to nine +400: NS10 0 %, NS1..9 55.56 %; the East-West pair at
  // table 10 (Y) 100 %, the others 44.44 %. Boards 2..8: all equal, 50 % each.
  // Averages over the 9 boards (hundredths):
  //   NS1 (10000 + 5556 + 7*5000) / 9 = 50556 / 9 = 5617;  NS2..9 (4444 + 5556 + 35000) / 9 = 5000;
  //   NS10 (4444 + 0 + 35000) / 9 = 39444 / 9 = 4383;  X = 4383, Y = 5617, other East-West 5000.
  // (The sheet shows the boards' 4/9 and 5/9 as 44.45 and 55.55; the averages come out the same.)
  // Each line ranks by itself: 5617 first, the eight at 5000 share second, 4383 tenth.
  void ExpectPairsFixture(MatchFile_kk& m) {
    GroupOne_kk* pairs = Section(m, kPairsField);
    const int x = pairs->FindSession(RSnum_kk(1, 0))->GetTable(1)->Get_SignupB();
    const int y = pairs->FindSession(RSnum_kk(kPairRounds, 0))->GetTable(kPairTables)->Get_SignupB();
    ASSERT_LT(x, 0);
    ASSERT_LT(y, 0);
    ASSERT_NE(x, y);
    const Expected top{5617, 1}, middle{5000, 2}, bottom{4383, 10};
    for (const auto& [number, entry] : pairs->SignupList().Entries()) {
      const bool ns = number > 0;
      const Expected& e = ns ? (number == 1 ? top : number == kPairTables ? bottom : middle)
                             : (number == y ? top : number == x ? bottom : middle);
      ExpectEntry(*entry, e, "pairs");
    }
  }

  // Teams, IMPs to victory points on the continuous 20-point scale over 2 boards (blitz from
  // 15 * sqrt(2) = 21.21 IMPs).
  // Table 1: board 1 +400 and -150 = 550 = 11 IMPs, board 2 +620 and -200 = 820 = 13 IMPs for
  //   the home team: 24 IMPs, a blitz, 20.00 - 0.00.
  // Table 3: board 1 -150 at home and +400 away = 550 = 11 IMPs for the away team, board 2
  //   level: VP = 10 + 10 * (1 - t^(3*11/21.21)) / (1 - t^3), t = (sqrt(5) - 1) / 2:
  //   t^1.5556 = 0.4730, (1 - 0.4730) / 0.7639 = 0.6898, so 16.90 - 3.10.
  // Tables 2 and 4: every board level, 10.00 - 10.00.
  // Ranks: 20.00 first, 16.90 second, the four at 10.00 share third, 3.10 seventh, 0.00 eighth.
  void ExpectTeamsFixture(MatchFile_kk& m) {
    GroupOne_kk* teams = Section(m, kTeamsField);
    const SessionOne_kk* round1 = teams->FindSession(RSnum_kk(1, 0));
    const Expected by_table[kTeamTables][2] = {
        {{2000, 1}, {0, 8}}, {{1000, 3}, {1000, 3}}, {{310, 7}, {1690, 2}}, {{1000, 3}, {1000, 3}}};
    // The IMPs a team won (the winner's margin) and the total point difference of its boards.
    const int imps[kTeamTables][2] = {{24, -24}, {0, 0}, {-11, 11}, {0, 0}};
    const int points[kTeamTables][2] = {{550 + 820, -(550 + 820)}, {0, 0}, {-550, 550}, {0, 0}};
    int seen = 0;
    for (int t = 1; t <= kTeamTables; ++t) {
      const TableOne_kk* table = round1->GetTable(t);
      const int sides[2] = {table->Get_SignupA(), table->Get_SignupB()};
      for (int side = 0; side < 2; ++side) {
        const SignupOne_kk* entry = teams->SignupList().FindEntry(sides[side]);
        ASSERT_NE(entry, nullptr);
        ExpectEntry(*entry, by_table[t - 1][side], "teams");
        EXPECT_EQ(entry->Get_SecondTotal(), std::max(imps[t - 1][side], 0) * 100) << "IMPs won by team " << sides[side];
        EXPECT_EQ(entry->Get_PointsFor() - entry->Get_PointsAgainst(), points[t - 1][side])
            << "points of team " << sides[side] << ": " << entry->Get_PointsFor() << " - " << entry->Get_PointsAgainst();
        team_expected_[sides[side]] = by_table[t - 1][side];
        ++seen;
      }
    }
    EXPECT_EQ(seen, 8);
  }

  // --- stage 5: what the director shows and prints ---
  // Every imported deal solved by the double-dummy worker (it runs on its own from the start).
  void WaitDealsSolved() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(5);  // sanitizer builds solve slowly
    int unsolved = 0, deals = 0;
    for (;;) {
      std::tie(unsolved, deals) = Locked([](MatchFile_kk& m) {
        int open = 0, all = 0;
        for (const auto& f : m.Fields())
          for (const auto& [key, list] : f->DealGroups())
            for (int board : list.BoardNumbers()) {
              ++all;
              if (list.FindByBoard(board).DDSText().empty()) ++open;
            }
        return std::make_pair(open, all);
      });
      if (unsolved == 0 || std::chrono::steady_clock::now() > until) break;
      QApplication::processEvents();
      (void)W().WaitStop(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(unsolved, 0) << "of " << deals << " deals";
    EXPECT_EQ(deals, kPairRounds * kBoardsPerRound + kTeamBoards);
  }

  // The section's score table from its menu, printed to a PDF; its title and the figures
  // given must come out of the PDF as text.
  void ScoresToPdf(int field_index, const std::string& section, const std::string& pdf, int pages,
                   const std::vector<std::string>& figures) {
    ChooseField(field_index);
    SectionCommand(section, SectionMenuCmd_Scores);
    const std::string field = field_index == 0 ? kPairsField : kTeamsField;
    WndGrid_Match_Scores* scores = desktop_->ScoresWnd(field, section);
    ASSERT_NE(scores, nullptr);
    EXPECT_TRUE(scores->isVisible());
    MatchScores_State state;
    state.field_name = field;
    state.section_name = section;
    const MatchScores_Built built = MatchScores_Gather(*desktop_, state, false, 0);
    ASSERT_TRUE(built.found);
    PdfChooser_Installed chooser(pdf);
    WindowMenu_Choose(*scores, WindowMenu_Print);
    EXPECT_EQ(scores->PageCount(), pages);
    EXPECT_EQ(E2e_PdfPages(pdf), pages);
    const std::string text = E2e_PdfText(pdf);
    const std::string title = Wide_ToUtf8(built.content.title);
    EXPECT_FALSE(title.empty());
    EXPECT_NE(E2e_NoSpace(text).find(E2e_NoSpace(title)), std::string::npos) << title << "\n" << text;
    for (const std::string& f : figures) EXPECT_NE(text.find(f), std::string::npos) << f << "\n" << text;
    desktop_->ShowMainViews(true);
  }

  void EntryListShown(int field_index, const std::string& section, size_t entries) {
    ChooseField(field_index);
    SectionCommand(section, SectionMenuCmd_TeamList);
    auto* list = dynamic_cast<WndGrid_TeamList*>(desktop_->ViewWnd(SheetId_TeamList));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_GE(list->Rows().size(), entries);
    desktop_->ShowMainViews(true);
  }

  // The table menu's scorecard of a table, printed to a PDF.
  template <class Card>
  void ScorecardToPdf(int field_index, const std::string& section, int command, Card* card, const std::string& pdf,
                      const std::string& must_show) {
    ChooseField(field_index);
    W().menu_script = [command](const PopupMenu_Model& menu) {
      EXPECT_TRUE(menu.Find(command) != nullptr && menu.Find(command)->enabled);
      return command;
    };
    W().TableMenu(WndField_vx::Cursor_FieldWnd(section, 1, RSnum_kk(1, 0), 0));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    PdfChooser_Installed chooser(pdf);
    card->OnWindowMenuCommand(WindowMenu_Print);
    EXPECT_EQ(card->LastMenuPrint(), Print_Done);
    EXPECT_EQ(E2e_PdfPages(pdf), card->PageCount());
    const std::string text = E2e_PdfText(pdf);
    EXPECT_NE(E2e_NoSpace(text).find(E2e_NoSpace(must_show)), std::string::npos) << must_show << "\n" << text;
    desktop_->ShowMainViews(true);
  }

  // One kiosk print: NS1's card of the pairs section, whose self-printing the director
  // switched on.
  void KioskPrint() {
    ChooseField(0);
    const bool paused = Locked([&](MatchFile_kk& m) { return Section(m, kPairsField)->Get_PauseSelfPrint(); });
    if (paused) SectionCommand("A", SectionMenuCmd_PauseSelfPrint);
    const int section_id = Locked([&](MatchFile_kk& m) { return Section(m, kPairsField)->Get_GroupId(); });
    PadSimulator kiosk(port_, 0, "");
    ASSERT_TRUE(kiosk.Connected());
    CommMsg_base print(kKioskMsg_Print);
    Json_SetString(print, "99", "1.0");
    Json_SetInt(print, "97", 0);
    Json_SetString(print, "2", kKioskCode);
    Json_SetInt(print, "11", section_id);
    Json_SetInt(print, "15", 1);
    ASSERT_TRUE(kiosk.Send(print));
    CommMsg_base card;
    ASSERT_TRUE(kiosk.Receive(card));
    ASSERT_EQ(card.MsgID(), kKioskMsg_PairCard) << card.toStyledString();
    EXPECT_EQ(Json_GetInt(card, "15"), 1);
    EXPECT_TRUE(kiosk.WaitEof());
    const int key = PrintLog_TableRoundKey(MatchType_Mitchell, RSnum_kk(kPairRounds, 0).Code());
    EXPECT_TRUE(Locked([&](MatchFile_kk&) { return PrintLog_IsPrinted(W().PrintLogList(), section_id, 1, key); }));
  }

  // The round's results to the online centre from the round menu, after the section got its
  // match id from the section menu; the centre's record carries the scores of the tables.
  void UploadRound(int field_index, const std::string& section, const RSnum_kk& round) {
    ChooseField(field_index);
    // The desktop's text question, typed with full-width digits.
    E2e_AcceptNextModal([](ThinDialog& dialog) {
      auto* edit = qobject_cast<QLineEdit*>(dialog.ControlWidget(1014));
      ASSERT_NE(edit, nullptr);
      edit->setText(QString::fromUtf8("７７"));
    });
    SectionCommand(section, SectionMenuCmd_SetMatchId);
    const size_t before = centre_.Messages().size();
    bool asked = false;
    E2e_AcceptNextModal([&](ThinDialog&) { asked = true; });
    W().menu_script = [](const PopupMenu_Model& menu) {
      EXPECT_TRUE(menu.Find(RoundMenuCmd_UploadResults) != nullptr && menu.Find(RoundMenuCmd_UploadResults)->enabled);
      return static_cast<int>(RoundMenuCmd_UploadResults);
    };
    W().OnTreeClick(WndField_vx::Cursor_FieldWnd(section, 0, round, WndField_vx::Cursor_FieldWnd::Hit_RoundHeader));
    EXPECT_TRUE(asked);
    ASSERT_TRUE(centre_.WaitMessages(before + 1)) << Joined(prompt_.Messages());
    const std::vector<FakeCentre::Got> got = centre_.Messages();
    const CommMsg_base& sent = got.back().msg;
    ASSERT_EQ(sent.MsgID(), kCenterMsg_Results);
    EXPECT_EQ(Json_GetString(sent, "1"), "Evening club");
    // One row per team: "1" its number, "3" its victory points, "8" its rank.
    const Json::Value rows = Json_GetMember(Json_GetMember(sent, "85"), "X");
    ASSERT_EQ(rows.size(), team_expected_.size()) << sent.toStyledString();
    for (const Json::Value& row : rows) {
      const int team = Json_GetInt(row, "1");
      ASSERT_EQ(team_expected_.count(team), 1u) << team;
      const Expected& e = team_expected_.at(team);
      EXPECT_EQ(static_cast<int>(std::lround(std::stod(Json_GetString(row, "3")) * 100)), e.total) << team;
      EXPECT_EQ(Json_GetInt(row, "8"), e.rank) << team;
    }
  }

  // The teams' score table sent to the hall's screen from the window's own menu.
  void PublishTeamScores() {
    ChooseField(1);
    SectionCommand("T", SectionMenuCmd_Scores);
    WndGrid_Match_Scores* scores = desktop_->ScoresWnd(kTeamsField, "T");
    ASSERT_NE(scores, nullptr);
    ASSERT_NE(WindowMenu_Shown(*scores).Find(WindowMenu_PublishStatic), nullptr);
    bool chosen = false;
    E2e_AcceptNextModal([&](ThinDialog& dialog) {
      auto* list = qobject_cast<QTreeWidget*>(dialog.ControlWidget(CDlgScreen_Selected::kIdList));
      ASSERT_NE(list, nullptr);
      ASSERT_EQ(list->topLevelItemCount(), 1);
      list->topLevelItem(0)->setCheckState(0, Qt::Checked);
      chosen = true;
    });
    WindowMenu_Choose(*scores, WindowMenu_PublishStatic);
    EXPECT_TRUE(chosen);
    ASSERT_TRUE(screen_.WaitForMessages(1));
    const CommMsg_base page = screen_.Messages().front();
    EXPECT_EQ(page.MsgID(), kScreenMsg_Picture);
    EXPECT_FALSE(page.Attachment().empty());
    desktop_->ShowMainViews(true);
  }

  // --- the knockout evening ---
  void CreateKnockoutMatch() {
    NewFileWithTwoFields("淘汰赛之夜.dbx", 2, "K", 3, "S");
    if (HasFatalFailure()) return;
    Locked([&](MatchFile_kk& m) { ASSERT_EQ(m.Fields().size(), 2u); });
  }

  // One pad for a whole room, its recorder number the table's (negated for the closed room):
  // every board of the room as `result` gives it, then the check.
  void PadPlaysRoom(int table, int room, const std::function<Entered(int)>& result) {
    const std::vector<int> boards = Locked([&](MatchFile_kk& m) {
      std::vector<int> numbers;
      const TableOne_kk* t = Section(m, kKnockoutField)->LastSession()->GetTable(table);
      for (const auto& [board, r] : t->Room(room)) numbers.push_back(board);
      return numbers;
    });
    ASSERT_FALSE(boards.empty());
    PadSimulator pad(port_, room == Room_Open ? table : -table, kAccessCode, 0);
    ASSERT_TRUE(pad.Connected());
    const CommMsg_base reg = pad.Ask(pad.Request(101));
    ASSERT_EQ(reg.MsgID(), 101) << reg.toStyledString();
    for (int b : boards) {
      const CommMsg_base reply = PadSendsResult(pad, b, result(b));
      ASSERT_EQ(reply.MsgID(), b == boards.back() ? 115 : 111) << "table " << table << " room " << room << " board "
                                                                 << b << ": " << reply.toStyledString();
    }
    const CommMsg_base done = pad.Ask(pad.Request(115));
    ASSERT_EQ(done.MsgID(), kMsgID_Notice);
    EXPECT_NE(Json_GetString(done, kKey_Notes).find("核对完成"), std::string::npos) << done.toStyledString();
  }
  void KnockoutPadsPlaySession(int session) {
    for (int table = 1; table <= 2; ++table)
      for (int room : {Room_Open, Room_Closed}) {
        PadPlaysRoom(table, room, [&](int board) { return KnockoutResult(table, room, session, board); });
        if (HasFatalFailure()) return;
      }
  }

  // A value typed into the table menu's question for the table of the section's session.
  void TableMenuValue(const std::string& section, int table, const RSnum_kk& session, int command,
                      const std::string& typed) {
    ChooseField(0);
    bool asked = false;
    E2e_AcceptNextModal([&](ThinDialog& dialog) {
      auto* edit = qobject_cast<QLineEdit*>(dialog.ControlWidget(1014));
      ASSERT_NE(edit, nullptr);
      edit->setText(QString::fromUtf8(typed.c_str()));
      asked = true;
    });
    W().menu_script = [command](const PopupMenu_Model& menu) {
      EXPECT_TRUE(menu.Find(command) != nullptr && menu.Find(command)->enabled) << command;
      return command;
    };
    W().TableMenu(WndField_vx::Cursor_FieldWnd(section, table, session, 0));
    EXPECT_TRUE(asked);
  }

  // The Swiss round typed into the contract-and-result window from the round menu.
  void SwissByWindow() {
    ChooseField(1);
    W().menu_script = [](const PopupMenu_Model& menu) {
      EXPECT_TRUE(menu.Find(RoundMenuCmd_InputContract)->enabled);
      return static_cast<int>(RoundMenuCmd_InputContract);
    };
    W().OnTreeClick(WndField_vx::Cursor_FieldWnd("S", 0, RSnum_kk(1, 0), WndField_vx::Cursor_FieldWnd::Hit_RoundHeader));
    ASSERT_TRUE(W().EntryWindowVisible());
    Wnd_InputContract_Logic& logic = W().ContractEntryWnd()->Logic();
    ASSERT_EQ(logic.Keys().size(), static_cast<size_t>(2 * 2 * kTeamBoards));
    for (size_t i = 0; i < logic.Keys().size(); ++i) {
      const InputContract_Key key = logic.Keys()[i];
      const Entered e = SwissResult(key.table, key.room, key.board);
      logic.OnCell(static_cast<int>(i));
      logic.OnCell(CellCode_CallBase + e.contract);
      logic.OnCell(CellCode_North + e.declarer);
      logic.OnCell(CellCode_ResultBase + e.result);
    }
    W().ContractEntryWnd()->CloseButton()->click();
    EXPECT_FALSE(W().EntryWindowVisible());
  }

  // The rows of a score view as the director reads them.
  static std::vector<std::vector<std::string>> RowTexts(const GridInfo_kk& grid) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : grid.Rows()) {
      std::vector<std::string> texts;
      for (const auto& cell : row.Cells()) texts.push_back(cell.Get_Text());
      rows.push_back(std::move(texts));
    }
    return rows;
  }
  std::string TeamName(const char* field, int number) {
    return Locked([&](MatchFile_kk& m) {
      return Section(m, field)->SignupList().FindEntry(number)->NumberedName(For::Page, MatchType_TeamSwiss, Lang_English).Text();
    });
  }

  static std::string Joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& t : texts) out += t + " | ";
    return out;
  }

  FakeCentre centre_;
  FakeScreen screen_{FakeScreen::Mode::Silent};
  DirectorPrompt prompt_;
  std::string folder_;
  std::string path_;
  std::unique_ptr<CMainFrame> frame_;
  DesktopWnd_kkSvr* desktop_ = nullptr;
  WndField_vx* w_ = nullptr;
  int next_field_ = 0;
  std::string next_section_name_;
  std::string recorder_map_text_;
  int port_ = 0;
  // Each team's victory points and rank from the hand fixture.
  std::map<int, Expected> team_expected_;
};

TEST_F(TournamentE2eTest, AClubEveningFromNewFileToReopenedResults) {
  const int threads_before = E2e_ThreadCount();
  const std::string names_before = E2e_ThreadNames();
  StartProgram();
  CreateMatch();
  if (HasFatalFailure()) return;
  ImportTeamPlayers();
  ImportDeals(0, "A", E2e_WritePbn(folder_ + "pairs.pbn", kPairRounds * kBoardsPerRound), false);
  ImportDeals(1, "T", E2e_WritePbn(folder_ + "teams.pbn", kTeamBoards), true);
  Locked([&](MatchFile_kk& m) {
    for (const auto& f : m.Fields()) {
      const bool is_pairs = f->Get_FieldName() == kPairsField;
      const int key = is_pairs ? 0 : RSnum_kk(1, 0).Code();
      ASSERT_EQ(f->DealGroups().count(key), 1u) << f->Get_FieldName();
      EXPECT_EQ(f->DealGroups().at(key).BoardNumbers().size(),
                static_cast<size_t>(is_pairs ? kPairRounds * kBoardsPerRound : kTeamBoards));
    }
  });
  StartRound(0, "A");
  // Round 1 puts every pairs table on boards 1~3 (the barometer the fixture relies on).
  Locked([&](MatchFile_kk& m) {
    GroupOne_kk* pairs = Section(m, kPairsField);
    ASSERT_EQ(pairs->Sessions().size(), 1u);
    SessionOne_kk* s = pairs->FindSession(RSnum_kk(1, 0));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->Tables().size(), static_cast<size_t>(kPairTables));
    for (int t = 1; t <= kPairTables; ++t) {
      std::vector<int> boards;
      for (const auto& [board, result] : s->GetTable(t)->Room(Room_Open)) boards.push_back(board);
      EXPECT_EQ(boards, (std::vector<int>{1, 2, 3})) << "table " << t;
    }
  });

  // The pads of the pairs tables, round by round, each round started before it is played.
  StartLan();
  for (int r = 1; r <= kPairRounds; ++r) {
    if (r > 1) StartRound(0, "A");
    PairPadsPlayRound(r);
    if (HasFatalFailure()) return;
  }
  // The teams: four pads at the open rooms of tables 1 and 2, the rest typed in.
  StartRound(1, "T");
  SetUpFourPads();
  for (int t = 1; t <= 2; ++t) {
    FourPadsPlayTable(t);
    if (HasFatalFailure()) return;
  }
  EnterOtherRoomsByWindow();
  {
    const MatchLock held(W().Match());
    MatchFile_kk& m = W().MatchRoot();
    ExpectEveryResult(m);
    W().RecalcFields(held, false, -1, nullptr, 0);
    ExpectPairsFixture(m);
    ExpectTeamsFixture(m);
  }

  WaitDealsSolved();
  // Pairs: 56.17 % tops each line, 43.83 % ends it; teams: 20.00, 16.90, 3.10 VP.
  // The pairs' table runs to a second page (20 rows); the sheet drops trailing zeros.
  ScoresToPdf(0, "A", folder_ + "pairs_scores.pdf", 2, {"56.17", "43.83"});
  ScoresToPdf(1, "T", folder_ + "teams_scores.pdf", 1, {"16.9", "3.1"});
  PublishTeamScores();
  EntryListShown(0, "A", 2 * kPairTables);
  EntryListShown(1, "T", 8);
  ScorecardToPdf(0, "A", TableMenuCmd_Scorecard_NS, desktop_->View_Scorecard_pairIndi(), folder_ + "ns1_card.pdf",
                 kPairsField);
  ScorecardToPdf(1, "T", TableMenuCmd_Scorecard, desktop_->View_Scorecard_team(), folder_ + "table1_card.pdf",
                 kTeamsField);
  KioskPrint();
  UploadRound(1, "T", RSnum_kk(1, 0));

  // Closed (the LAN first, as the File menu asks) and opened again.
  StopLan();
  W().menu_script = [](const PopupMenu_Model&) { return static_cast<int>(FileMenu_Close); };
  W().FileMenu();
  ASSERT_FALSE(W().FileOpen());
  {
    ScriptedFileChooser chooser;
    chooser.AnswerPath(path_);
    W().menu_script = [](const PopupMenu_Model&) { return static_cast<int>(FileMenu_Open); };
    W().FileMenu();
  }
  ASSERT_TRUE(W().FileOpen()) << Joined(prompt_.Messages());
  // Every result back, the same scores and ranks from them, the solver's work kept.
  {
    const MatchLock held(W().Match());
    MatchFile_kk& m = W().MatchRoot();
    ExpectEveryResult(m);
    W().RecalcFields(held, false, -1, nullptr, 0);
    ExpectPairsFixture(m);
    ExpectTeamsFixture(m);
    for (const auto& f : m.Fields())
      for (const auto& [key, list] : f->DealGroups())
        for (int board : list.BoardNumbers())
          EXPECT_EQ(list.FindByBoard(board).DDSText().size(), 20u) << f->Get_FieldName() << " board " << board;
  }

  // The program gone, every thread it started is gone too (the centre's side of the closed
  // links ends first).
  frame_.reset();
  EXPECT_TRUE(centre_.WaitEnded(centre_.Connections()));
  EXPECT_EQ(E2e_ThreadCount(), threads_before) << names_before << " then " << E2e_ThreadNames();
}

// A knockout field over two sessions with a carry-over, its pads at every room, and a Swiss
// round typed into the entry window; both score tables and the knockout's big-screen view
// against the figures beside the results.
TEST_F(TournamentE2eTest, AKnockoutOverTwoSessionsAndASwissRound) {
  StartProgram();
  CreateKnockoutMatch();
  if (HasFatalFailure()) return;
  StartRound(0, "K");
  const auto [h1, a1, h2, a2] = Locked([&](MatchFile_kk& m) {
    const SessionOne_kk* s = Section(m, kKnockoutField)->FindSession(RSnum_kk(1, 0));
    EXPECT_NE(s, nullptr);
    EXPECT_EQ(s->Tables().size(), 2u);
    const TableOne_kk* t1 = s->GetTable(1);
    const TableOne_kk* t2 = s->GetTable(2);
    return std::make_tuple(t1->Get_SignupA(), t1->Get_SignupB(), t2->Get_SignupA(), t2->Get_SignupB());
  });
  // The away team of table 1 carries 5 IMPs into the match, typed full-width.
  TableMenuValue("K", 1, RSnum_kk(1, 0), TableMenuCmd_CarryB, "５");
  ChooseField(0);
  if (Locked([&](MatchFile_kk& m) { return Section(m, kKnockoutField)->Get_PauseRecorders(); }))
    SectionCommand("K", SectionMenuCmd_PauseRecorders);
  StartLan();
  KnockoutPadsPlaySession(0);
  if (HasFatalFailure()) return;
  ChooseField(0);
  SectionCommand("K", SectionMenuCmd_NewSession);
  Locked([&](MatchFile_kk& m) {
    const SessionOne_kk* second = Section(m, kKnockoutField)->LastSession();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Get_RSnum(), RSnum_kk(1, 1));
    std::vector<int> boards;
    for (const auto& [board, r] : second->GetTable(1)->Room(Room_Open)) boards.push_back(board);
    EXPECT_EQ(boards, (std::vector<int>{1, 2}));
  });
  KnockoutPadsPlaySession(1);
  if (HasFatalFailure()) return;
  StopLan();

  StartRound(1, "S");
  SwissByWindow();
  if (HasFatalFailure()) return;

  // The knockout's score table of round 1 from the section menu (figures beside the results).
  ChooseField(0);
  SectionCommand("K", SectionMenuCmd_Scores + 1);
  WndGrid_Match_Scores* ko = desktop_->ScoresWnd(kKnockoutField, "K");
  ASSERT_NE(ko, nullptr);
  EXPECT_TRUE(ko->isVisible());
  EXPECT_EQ(Wide_ToUtf8(ko->GetTitle()), std::string(kKnockoutField) + " K 第1轮 成绩表");
  using Rows = std::vector<std::vector<std::string>>;
  const std::string t1h = TeamName(kKnockoutField, h1), t1a = TeamName(kKnockoutField, a1);
  const std::string t2h = TeamName(kKnockoutField, h2), t2a = TeamName(kKnockoutField, a2);
  // The round is the section's latest, so each team shows its rank: 23 and 12 IMPs, 1 and 0.
  EXPECT_EQ(RowTexts(*ko), (Rows{{"1", t1h, "10", "13", "", "", "23", "1200", "2", ""},
                                 {"", t1a, "0", "7", "5", "", "12", "280", "1", ""},
                                 {"2", t2h, "0", "1", "", "", "1", "30", "1", ""},
                                 {"", t2a, "0", "0", "", "", "0", "0", "0", ""}}));
  desktop_->ShowMainViews(true);

  // The knockout's big-screen view from the section menu: the match total under the sum.
  SectionCommand("K", SectionMenuCmd_LiveScores);
  const int ko_section = Locked([&](MatchFile_kk& m) { return Section(m, kKnockoutField)->Get_GroupId(); });
  WndGrid_Match_Scores_Realtime* live = desktop_->RealtimeScoresWnd(kKnockoutField, {ko_section});
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(Wide_ToUtf8(live->GetTitle()), std::string(kKnockoutField) + " K 第1轮 实时成绩");
  EXPECT_EQ(RowTexts(*live), (Rows{{"1", "4√", t1h, "10", "13", "", "", "23"},
                                   {"", "", t1a, "0", "7", "5", "", "12"},
                                   {"2", "4√", t2h, "0", "1", "", "", "1"},
                                   {"", "", t2a, "0", "0", "", "", "0"}}));
  desktop_->ShowMainViews(true);

  // The Swiss ranking: 16.9, 16, 4 and 3.1 victory points.
  ChooseField(1);
  SectionCommand("S", SectionMenuCmd_Scores);
  WndGrid_Match_Scores* swiss = desktop_->ScoresWnd(kSwissField, "S");
  ASSERT_NE(swiss, nullptr);
  EXPECT_EQ(Wide_ToUtf8(swiss->GetTitle()), std::string(kSwissField) + " S 成绩表");
  const auto [s1h, s1a, s2h, s2a] = Locked([&](MatchFile_kk& m) {
    const SessionOne_kk* s = Section(m, kSwissField)->FindSession(RSnum_kk(1, 0));
    return std::make_tuple(s->GetTable(1)->Get_SignupA(), s->GetTable(1)->Get_SignupB(), s->GetTable(2)->Get_SignupA(),
                           s->GetTable(2)->Get_SignupB());
  });
  Rows ranking;
  for (const auto& row : RowTexts(*swiss)) ranking.push_back({row[0], row[1], row[2], row[3]});
  EXPECT_EQ(ranking, (Rows{{TeamName(kSwissField, s2a), "1", "16.9", "16.9"},
                           {TeamName(kSwissField, s1h), "2", "16", "16"},
                           {TeamName(kSwissField, s1a), "3", "4", "4"},
                           {TeamName(kSwissField, s2h), "4", "3.1", "3.1"}}));
  desktop_->ShowMainViews(true);
}

}  // namespace
