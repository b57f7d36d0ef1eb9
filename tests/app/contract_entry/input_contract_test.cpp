// The entry window's rules without a window: geometry, cells, which cells fit a result,
// clicks changing the match and the director's log, adjustments, the menu and test fill,
// painting on the recording canvas, and rows whose board or table went meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "core/random_seam.h"
#include "core/score_hundredths.h"
#include "entry_match.h"
#include "model/bid_use_time.h"
#include "model/match_file_io.h"
#include "model/section.h"
#include "scoring/field_recompute.h"
#include "test_root.h"
#include "ui_kit/model/canvas_recording.h"
#include "tests/model/model_helpers.h"

namespace {

int LogCount(const Log_TD_list& log) {
  int n = 0;
  for (const auto& [key, list] : log.Entries()) n += static_cast<int>(list.size());
  return n;
}

bool LogHas(const Log_TD_list& log, const std::string& boards, const std::string& text) {
  for (const auto& entry : log.Entries_forRound(1, 10))
    if (entry.Get_LogBoards() == boards && entry.Text(Lang_English) == text && entry.Get_LogKind() == 1) return true;
  return false;
}

bool HasText(const RecordingCanvas& dc, const std::string& text) {
  const auto texts = dc.Texts();
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

const CanvasOp* TextOp(const RecordingCanvas& dc, const std::string& text) {
  for (const CanvasOp& op : dc.Ops())
    if (op.kind == CanvasOp::Text && op.text == text) return &op;
  return nullptr;
}

}  // namespace

TEST(InputContractGeometry, UnitsPlacementAndCells) {
  const InputContract_Units u = InputContract_Units::FromScreen(1080);
  EXPECT_EQ(u.u, 35);
  EXPECT_EQ(u.d, 27);
  EXPECT_EQ(u.h, 40);
  EXPECT_EQ(u.g, 5);
  const Gdi_Rect wide = InputContract_PlaceWindow(1080, {0, 0, 1800, 1000});
  EXPECT_EQ(wide, (Gdi_Rect{198, 35, 198 + 1404, 1000}));
  const Gdi_Rect narrow = InputContract_PlaceWindow(1080, {0, 0, 1200, 800});
  EXPECT_EQ(narrow, (Gdi_Rect{0, 35, 1200, 800}));

  for (int language : {0, 1}) {
    const auto g = InputContract_Geometry::Make(1080, {0, 0, 1400, 900}, language);
    EXPECT_EQ(g.origin.x, g.right_panel.left);
    EXPECT_EQ(g.origin.y, g.right_panel.top + 20);
    const int bids = g.CellRect(CellCode_CallBase + 32).top - g.origin.y;
    const int seats = g.CellRect(CellCode_North).top - g.origin.y;
    EXPECT_EQ(bids, language == 0 ? 45 : 0);
    EXPECT_EQ(seats, language == 0 ? 0 : 341);
    EXPECT_EQ(g.CellRect(10300).top - g.origin.y, 388);
    EXPECT_EQ(g.CellRect(10299).top - g.origin.y, 388 + 42);
    EXPECT_EQ(g.CellRect(10287).top - g.origin.y, 388 + 84);
    EXPECT_EQ(g.CellRect(CellCode_AdjustNS).top - g.origin.y, 519);
    EXPECT_EQ(g.CellRect(CellCode_PresetEW).top - g.origin.y, 519 + 42);
    EXPECT_EQ(g.CellRect(CellCode_PresetNS).right, g.right_panel.right);
    EXPECT_EQ(g.CellRect(12345), Gdi_Rect{});
    // No two cells overlap.
    const auto& codes = InputContract_CellCodes();
    for (size_t i = 0; i < codes.size(); ++i)
      for (size_t j = i + 1; j < codes.size(); ++j)
        EXPECT_FALSE(g.CellRect(codes[i]).Intersects(g.CellRect(codes[j]))) << codes[i] << " " << codes[j];
  }
}

TEST(InputContractCells, TextsAndCodes) {
  const auto& codes = InputContract_CellCodes();
  EXPECT_EQ(codes.size(), 36u + 1 + 2 + 4 + 20 + 4);
  EXPECT_EQ(codes.front(), 10132);
  EXPECT_EQ(codes.back(), 20104);
  EXPECT_EQ(InputContract_CellText(10000, 1), "N");
  EXPECT_EQ(InputContract_CellText(10003, 1), "W");
  EXPECT_EQ(InputContract_CellText(10000, 0), "北");  // the declarer's buttons in the window's language
  EXPECT_EQ(InputContract_CellText(10003, 0), "西");
  EXPECT_EQ(InputContract_CellText(10146, 1), "3NT");
  EXPECT_EQ(InputContract_CellText(10167, 1), "Pass");
  EXPECT_EQ(InputContract_CellText(10170, 1), "Cancel");
  EXPECT_EQ(InputContract_CellText(10170, 0), "取消");
  EXPECT_EQ(InputContract_CellText(10200, 1), "X");
  EXPECT_EQ(InputContract_CellText(10201, 1), "XX");
  EXPECT_EQ(InputContract_CellText(10300, 1), "=");
  EXPECT_EQ(InputContract_CellText(10306, 1), "+6");
  EXPECT_EQ(InputContract_CellText(10287, 1), "-13");
  EXPECT_EQ(InputContract_CellText(20101, 1), "Adjust point NS");
  EXPECT_EQ(InputContract_CellText(20102, 0), "东西调整分");
  EXPECT_EQ(InputContract_CellText(20104, 1), ">");
  for (int other : {9999, 10004, 10168, 10202, 10286, 10307, 20105}) EXPECT_EQ(InputContract_CellText(other, 1), "error");
  EXPECT_EQ(CellCode_ToResult(10280), 7);
  EXPECT_EQ(CellCode_ToResult(10300), 0);
  EXPECT_EQ(CellCode_ToResult(10287), -13);
  EXPECT_EQ(CellCode_DoubleCall(10200), 68);
  EXPECT_EQ(CellCode_DoubleCall(10201), 69);
  EXPECT_EQ(CellCode_DoubleCall(10202), 255);
}

// The strip over each table's rows names its room as the scorecards do: a team table's two
// rooms alike, a pair or individual table by its number alone.
TEST(InputContractCells, TableHeaderNamesTheRoom) {
  const TableOne_kk team(5, 11, 15, 0, 0, "1~2", true);
  const TableOne_kk pairs(5, 11, 15, 0, 0, "1~2", false);
  const TableOne_kk four(3, 1, 2, 3, 4, "1~2", false);
  struct Case {
    const TableOne_kk& table;
    int room, match_type, language;
    const char* header;
  };
  const Case cases[] = {
      // A table is named as every page names it, "5桌", its room after it.
      {team, Room_Open, MatchType_TeamSwiss, Lang_English, "Table 5, open room (11 : 15)"},
      {team, Room_Closed, MatchType_TeamSwiss, Lang_English, "Table 5, closed room (11 : 15)"},
      {team, Room_Open, MatchType_TeamKnockout, Lang_Chinese, "5桌开室 (11 : 15)"},
      {team, Room_Closed, MatchType_TeamKnockout, Lang_Chinese, "5桌闭室 (11 : 15)"},
      {pairs, Room_Open, MatchType_MitchellSameBoards, Lang_English, "Table 5 (11 : 15)"},
      {pairs, Room_Open, MatchType_MitchellSameBoards, Lang_Chinese, "5桌 (11 : 15)"},
      {four, Room_Open, MatchType_IndividualSwiss, Lang_English, "Table 3 (1 : 2 : 3 : 4)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InputContract_TableHeaderText(c.table, c.room, c.match_type, c.language), c.header) << c.header;
}

// A Mitchell section numbers its East-West pairs below zero: the header names each pair as every
// page does, never "-3", and a bye as the table menu names it, never a bare 0.
TEST(InputContractCells, TableHeaderNamesThePairsAsThePagesDo) {
  EntryMatch m(MatchType_Mitchell, 0);
  TableOne_kk* played = nullptr;
  TableOne_kk* bye = nullptr;
  {
    const MatchLock held(m.match);
    for (int entry : {4, -3, -5}) m.group->SignupList(held).AddEntry(held, entry);
    played = m.session->AddTable(held, 4, 4, -3, 0, 0, "1~2", MatchType_Mitchell);
    bye = m.session->AddTable(held, 5, 0, -5, 0, 0, "1~2", MatchType_Mitchell);
  }
  const MatchLock held(m.match);
  EXPECT_EQ(InputContract_TableHeaderText(*played, Room_Open, MatchType_Mitchell, Lang_Chinese), "4桌 (南北4 : 东西3)");
  EXPECT_EQ(InputContract_TableHeaderText(*played, Room_Open, MatchType_Mitchell, Lang_English), "Table 4 (NS4 : EW3)");
  EXPECT_EQ(InputContract_TableHeaderText(*bye, Room_Open, MatchType_Mitchell, Lang_Chinese), "5桌 (0(轮空) : 东西5)");
  EXPECT_EQ(InputContract_TableHeaderText(*bye, Room_Open, MatchType_Mitchell, Lang_English), "Table 5 (0 (bye) : EW5)");
}

TEST(InputContractRules, EnabledCells) {
  struct Case {
    int contract, declarer, result;
    int cell;
    bool enabled;
  };
  const Case cases[] = {
      {46, 0, 7, 10304, true},   {46, 0, 7, 10305, false},  {46, 0, 7, 10291, true},  {46, 0, 7, 10290, false},
      {46, 0, 7, 10300, true},   {66, 1, 7, 10301, false},  {66, 1, 7, 10287, true},  {66, 1, 7, 10300, true},
      {32, 2, 7, 10293, true},   {32, 2, 7, 10292, false},  {32, 2, 7, 10306, true},  {46, -1, 7, 10300, false},
      {46, -1, 7, 10304, false}, {0, 0, 7, 10300, false},   {0, -1, 7, 10200, false}, {46, -1, 7, 10200, true},
      {46, -1, 7, 10201, true},  {67, -1, 7, 10200, false}, {0, -1, 7, 10146, true},  {0, -1, 7, 10167, true},
      {0, -1, 7, 10170, true},   {0, -1, 7, 10003, true},   {46, 0, 7, 20101, false}, {46, 0, 7, 20103, false},
      {46, 0, 0, 20101, true},   {46, 0, 0, 20104, true},   {67, -1, 7, 20102, true}, {70, -1, 7, 20103, true},
      {46, 0, 0, 9999, false},
  };
  EntryMatch m(MatchType_PairSwiss, 1);
  HistoryOne_newkk* r = m.Result(1, 1);
  TableOne_kk* table = m.session->GetTable(1);
  const MatchLock held(m.match);
  for (const Case& c : cases) {
    ASSERT_TRUE(r->Set_Result(held, c.contract, 0, c.declarer, c.result));
    EXPECT_EQ(InputContract_CellEnabled(c.cell, r, table, MatchType_PairSwiss), c.enabled)
        << c.contract << " " << c.declarer << " " << c.cell;
  }
  EXPECT_FALSE(InputContract_CellEnabled(10146, nullptr, table, MatchType_PairSwiss));
  // A table missing an entry enables nothing; the individual types need "c" and "d" too.
  table->Set_SignupB(held, 0);
  EXPECT_FALSE(InputContract_CellEnabled(10146, r, table, MatchType_PairSwiss));
  table->Set_SignupB(held, 7);
  EXPECT_TRUE(InputContract_CellEnabled(10146, r, table, MatchType_PairSwiss));
  for (int type : {MatchType_IndividualSheet, MatchType_IndividualSwiss}) {
    table->Set_SignupC(held, 9);
    EXPECT_FALSE(InputContract_CellEnabled(10146, r, table, type));
    table->Set_SignupD(held, 10);
    EXPECT_TRUE(InputContract_CellEnabled(10146, r, table, type));
    table->Set_SignupC(held, 0);
    table->Set_SignupD(held, 0);
  }
}

TEST(InputContractClicks, ChangeTheMatchAndLogEachCompleteBoard) {
  EntryMatch m(MatchType_PairSwiss, 2);
  const std::string dir = TestFolder("input_contract_clicks");
  const std::string path = dir + "club.dbx";
  m.match.Set_FilePath(MatchLock(m.match), std::u16string(path.begin(), path.end()));
  EntryHarness h(m);
  h.with_file = true;
  h.Open(1);
  ASSERT_EQ(h.logic->Keys().size(), 5u);
  EXPECT_EQ(h.logic->Title(), "A " + m.session->RoundSessionText(1));
  HistoryOne_newkk* r = m.Result(1, 1);
  const std::string log_path = SideFile_TDLogPath(path);

  h.logic->OnCell(10146);
  h.logic->OnCell(10000);
  EXPECT_EQ(LogCount(m.log), 0);
  EXPECT_FALSE(std::filesystem::exists(log_path));
  h.logic->OnCell(10300);
  EXPECT_TRUE(r->Is_ValidResult());
  ASSERT_EQ(LogCount(m.log), 1);
  const auto entries = m.log.Entries_forRound(1, 10);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Get_LogKind(), 1);
  EXPECT_EQ(entries[0].Get_LogBoards(), "1");
  EXPECT_EQ(entries[0].Get_LogTableNum(), 1);
  // In both languages, each naming the declarer its way.
  EXPECT_EQ(entries[0].Get_LogText(), "北 3NT =||N 3NT =||<其它>");
  EXPECT_TRUE(std::filesystem::exists(log_path));
  const auto size_after_one = std::filesystem::file_size(log_path);

  h.logic->OnCell(10300);  // the same result again clears it, and the log says so
  EXPECT_EQ(r->Get_Result(), kResult_None);
  EXPECT_EQ(LogCount(m.log), 2);
  EXPECT_TRUE(LogHas(m.log, "1", "Changed: N 3NT = to N 3NT, no result"));
  h.logic->OnCell(10300);
  EXPECT_EQ(LogCount(m.log), 3);
  EXPECT_GT(std::filesystem::file_size(log_path), size_after_one);

  // Same level keeps the result, another level clears it; both clear a double.
  h.logic->OnCell(10200);
  EXPECT_EQ(r->Get_Doubled(), 'D');
  h.logic->OnCell(10145);  // 3S
  EXPECT_EQ(r->Get_Result(), 0);
  EXPECT_EQ(r->Get_Doubled(), 0);
  h.logic->OnCell(10201);
  h.logic->OnCell(10150);  // 4S
  EXPECT_EQ(r->Get_ContractCode(), 50);
  EXPECT_EQ(r->Get_Result(), kResult_None);
  EXPECT_EQ(r->Get_Doubled(), 0);
  EXPECT_FALSE(r->Is_ValidResult());

  // Pass completes the board and clears the rest; again makes it incomplete.
  h.logic->OnCell(10300);
  {
    const MatchLock held(m.match);
    r->Set_Lead(held, '5');
    r->Set_Adjust(held, 0, "3");
  }
  const int before_pass = LogCount(m.log);
  h.logic->OnCell(10167);
  EXPECT_TRUE(r->Is_ValidResult());
  EXPECT_EQ(r->Get_Declarer(), -1);
  EXPECT_EQ(r->Get_Result(), kResult_None);
  EXPECT_EQ(r->Get_Lead(), kLead_None);
  EXPECT_EQ(r->Get_AdjustNS(), "");
  EXPECT_EQ(LogCount(m.log), before_pass + 1);
  // The adjustment Pass takes away is named with what the board held.
  EXPECT_TRUE(LogHas(m.log, "1", "Changed: N 4S = " + Card_ToText('5', false) + ", adjusted (3,) to Pass"));
  h.logic->OnCell(10167);
  EXPECT_FALSE(r->Is_ValidResult());
  EXPECT_EQ(r->Get_ContractCode(), 0);
  h.logic->OnCell(10167);
  h.logic->OnCell(10000);  // North on a passed-out board declares
  EXPECT_EQ(r->Get_Declarer(), 0);
  EXPECT_EQ(r->Get_ContractCode(), 0);

  // A disabled cell does nothing: no result before a contract.
  h.logic->OnCell(10000);
  h.logic->OnCell(10300);
  EXPECT_EQ(r->Get_Result(), kResult_None);

  // A row click moves the current result; the next change lands there.
  h.logic->OnCell(2);
  EXPECT_EQ(h.logic->CurrentIndex(), 2);
  h.logic->OnCell(10170);
  EXPECT_EQ(m.Result(1, 3)->Get_ContractCode(), 'F');
  EXPECT_TRUE(LogHas(m.log, "3", "Cancel"));
  EXPECT_GT(h.refreshes, 10);
}

// A result the director enters is saved before the window shows it, and the four pads are told
// of it once it is saved; clicks that change nothing save nothing.
TEST(InputContractClicks, EveryChangeIsSavedBeforeItIsShown) {
  EntryMatch m(MatchType_PairSwiss, 2);
  EntryHarness h(m);
  h.Open(1);
  h.logic->OnCell(10146);  // 3NT
  h.logic->OnCell(10000);  // North
  h.logic->OnCell(10300);  // made exactly
  EXPECT_EQ(h.events, "strstrstr");
  EXPECT_TRUE(m.Result(1, 1)->Is_ValidResult());
  h.events.clear();
  h.logic->OnCell(2);  // a row: only the current result moves
  EXPECT_EQ(h.events, "r");
  h.events.clear();
  h.menu_choice = InputContract_Menu_Clear;
  h.logic->OnCell(0);
  h.logic->ShowMenu();
  EXPECT_EQ(h.events, "rstr");
  EXPECT_FALSE(m.Result(1, 1)->Is_ValidResult());
  EXPECT_TRUE(h.mutex_free_in_hooks);
}

// At a four-pad table the pads' auction and play are the board: a click that takes away what they
// bid or made (the lit contract, the lit declarer, the lit result) is the menu's clearing, asked
// first. Cancel changes nothing; OK voids the board on the four pads (they bid and play it again,
// told once the change is saved) and logs what it held. A click that adds to the board or keeps
// it complete, and any click where one pad enters the results, is a change as before.
TEST(InputContractClicks, AClickThatTakesAwayWhatFourPadsBidIsAClearingAskedFirst) {
  constexpr int k1NT = 36, k1NTCell = 10100 + k1NT, kNorthCell = 10000, kEquals = 10300, kPlusOne = 10301;
  const struct {
    int mode;
    bool made;   // the pads had ended the board: N 1NT =
    int cell;    // the director's click
    const char* cleared;  // the log line of the clearing; nullptr: a change, nothing asked
    bool director;        // the director had entered what the board holds himself
  } cases[] = {
      {InputMode_FourPadsBiddingPlay, false, k1NTCell, "Cleared for the pad to enter again: N 1NT, no result", false},
      {InputMode_FourPadsBidding, false, kNorthCell, "Cleared for the pad to enter again: N 1NT, no result", false},
      {InputMode_FourPadsBiddingDummyPlay, true, kEquals, "Cleared for the pad to enter again: N 1NT =", false},
      {InputMode_FourPadsBiddingPlay, false, kEquals, nullptr, false},  // the director ends the board
      // Stays complete: a change over the pads' result, asked as such (below).
      {InputMode_FourPadsBiddingPlay, true, kPlusOne, nullptr, false},
      {InputMode_Normal, false, k1NTCell, nullptr, false},
      // His own result taken away is his change: nothing asked, nothing sent back to the pads.
      {InputMode_FourPadsBiddingPlay, true, kEquals, nullptr, true},
      {InputMode_FourPadsBiddingPlay, false, k1NTCell, nullptr, true},
  };
  for (const auto& c : cases) {
    for (const bool ok : {false, true}) {
      SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.cell) + (ok ? " OK" : " Cancel"));
      EntryMatch m(MatchType_PairSwiss, 2);
      HistoryOne_newkk* r = m.Result(1, 1);
      {
        const MatchLock held(m.match);
        m.group->Set_InputMode(held, c.mode);
        // What the pads bid and made, not the director's.
        ASSERT_TRUE(r->Toggle_Contract(held, k1NT));
        ASSERT_TRUE(r->Toggle_Declarer(held, Seat_North));
        if (c.made) {
          ASSERT_TRUE(r->Toggle_Result(held, 0));
        }
        r->Set_ByDirector(held, c.director);
      }
      EntryHarness h(m);
      h.Open(1);
      h.ok = ok;
      h.logic->OnCell(c.cell);
      EXPECT_TRUE(h.mutex_free_in_hooks);
      const MatchLock held(m.match);
      if (c.cleared == nullptr && c.made && !c.director) {
        ASSERT_EQ(h.asked, std::vector<std::string>{"Board 1 of table 1 as the pads confirmed it: N 1NT =. Replace "
                                                    "that with N 1NT +1?"});
        EXPECT_EQ(r->Get_ByDirector(), ok);
        EXPECT_EQ(r->Get_Result(), ok ? 1 : 0);
        continue;
      }
      if (c.cleared == nullptr) {
        EXPECT_TRUE(h.asked.empty());
        EXPECT_TRUE(r->Get_ByDirector());  // the director's change, as any click
        EXPECT_FALSE(r->Get_ClearedForPads());
        continue;
      }
      ASSERT_EQ(h.asked.size(), 1u);
      EXPECT_EQ(h.asked[0], "Board 1 is bid and played on this table's four pads. This click clears it, and the four "
                            "pads bid and play it again. Clear it?");
      std::vector<std::string> logged;
      for (const auto& e : m.log.Entries_forRound(1, 10)) logged.push_back(e.Text(Lang_English));
      if (!ok) {
        EXPECT_EQ(r->Get_ContractCode(), k1NT);
        EXPECT_EQ(r->Get_Declarer(), Seat_North);
        EXPECT_TRUE(logged.empty());
        EXPECT_EQ(h.events, "");
        continue;
      }
      EXPECT_FALSE(r->Has_Entry());
      EXPECT_FALSE(r->Get_ByDirector());
      EXPECT_TRUE(r->Get_ClearedForPads());
      EXPECT_EQ(logged, std::vector<std::string>{c.cleared});
      EXPECT_EQ(h.events.substr(0, 2), "st");  // saved, then the four pads told
    }
  }
}

// While saves fail the entered result is named to the main match window (its notice and
// the field tree) and the title bar turns red and says so first, in front of the title.
TEST(InputContractClicks, AResultWhoseSaveFailsIsNamedAndTheTitleBarSaysSo) {
  EntryMatch m(MatchType_PairSwiss, 2);
  EntryHarness h(m);
  h.Open(2);
  h.saves_work = false;
  h.logic->OnCell(1);      // table 2, board 2 (the second row)
  h.logic->OnCell(10146);  // 3NT
  const std::vector<UnsavedResult> expected = {{1, 10, 2, Room_Open, 2, 0}};
  EXPECT_EQ(h.not_saved, expected);
  RecordingCanvas dc;
  h.logic->Paint(dc);
  const std::string title = " Input contract and result(cn:录入定约和结果) A " + m.session->RoundSessionText(1);
  EXPECT_TRUE(HasText(dc, " Not saved: No space left on device |" + title)) << ::testing::PrintToString(dc.Texts());
  const auto fills = dc.OpsOf(CanvasOp::FillRect);
  EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [](const CanvasOp& op) {
    return op.color == Color_Rgb(192, 0, 0) && op.rect == Gdi_Rect{0, 0, 1400, 35};
  }));
  // Saves work again: the usual title on the usual colour.
  h.saves_work = true;
  RecordingCanvas again;
  h.logic->Paint(again);
  EXPECT_TRUE(HasText(again, title));
}

TEST(InputContractClicks, AdjustmentsByTextAndPresets) {
  EntryMatch m(MatchType_PairSwiss, 1);
  EntryHarness h(m);
  h.Open(1);
  HistoryOne_newkk* r = m.Result(1, 1);
  // Not complete: the cells do nothing and ask nothing.
  h.logic->OnCell(CellCode_AdjustNS);
  h.logic->OnCell(CellCode_PresetNS);
  EXPECT_TRUE(h.asked.empty());
  EXPECT_TRUE(h.menus.empty());
  {
    const MatchLock held(m.match);
    ASSERT_TRUE(r->Set_Result(held, 46, 0, 0, 1));
  }

  h.ok = true;  // the first adjustment over the pad's result is asked (its own test)
  h.preset_choice = 5000 - 300;
  h.logic->OnCell(CellCode_PresetNS);
  ASSERT_EQ(h.menus.size(), 1u);
  std::vector<std::pair<int, std::string>> rows;
  for (const auto& row : h.menus[0].Rows()) rows.emplace_back(row.id, row.label);
  const std::vector<std::pair<int, std::string>> expected = {{5000, "0"},   {9000, "40"},   {10000, "50"}, {11000, "60"},
                                                             {5300, "3"},   {4700, "-3"},   {5120, "1.2"}, {5100, "1"},
                                                             {5080, "0.8"}, {4880, "-1.2"}};
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(r->Get_AdjustNS(), "-3");
  h.preset_choice = 5080;
  h.logic->OnCell(CellCode_PresetEW);
  EXPECT_EQ(r->Get_AdjustEW(), "0.8");
  h.preset_choice = 0;  // no choice
  h.logic->OnCell(CellCode_PresetEW);
  EXPECT_EQ(r->Get_AdjustEW(), "0.8");
  // The "0" entry gives the side a real 0, as a typed 0 does.
  h.preset_choice = 5000;
  h.logic->OnCell(CellCode_PresetEW);
  EXPECT_EQ(r->Get_AdjustEW(), "0");

  h.answer = std::nullopt;  // Cancel
  h.logic->OnCell(CellCode_AdjustNS);
  EXPECT_EQ(h.asked.back(), "Please enter the adjustment score (session)(cn:请输入调整分数)|-3");
  EXPECT_EQ(r->Get_AdjustNS(), "-3");
  h.answer = "1.5";
  h.logic->OnCell(CellCode_AdjustNS);
  EXPECT_EQ(r->Get_AdjustNS(), "1.5");
  // Every form of 0 is a real 0, stored plain; only an empty answer clears.
  for (const char* zero : {"0", "0.0", "-0", "+0.00", "０"}) {
    h.answer = "1.5";
    h.logic->OnCell(CellCode_AdjustNS);
    h.answer = zero;
    h.logic->OnCell(CellCode_AdjustNS);
    EXPECT_EQ(r->Get_AdjustNS(), "0") << zero;
  }
  h.answer = "0.01";
  h.logic->OnCell(CellCode_AdjustNS);
  EXPECT_EQ(r->Get_AdjustNS(), "0.01");
  h.answer = "  ";
  h.logic->OnCell(CellCode_AdjustNS);
  EXPECT_EQ(r->Get_AdjustNS(), "");
  // A text that is not a number is refused naming what was typed; the old adjustment stays.
  // Full-width digits read as typed and are stored plain.
  h.answer = "－２．５";
  h.logic->OnCell(CellCode_AdjustEW);
  EXPECT_EQ(r->Get_AdjustEW(), "-2.5");
  EXPECT_TRUE(h.messages.empty());
  std::vector<std::string> refusals;
  for (const char* typed : {"abc", "3a", "1.2.3", "3%"}) {
    h.answer = typed;
    h.logic->OnCell(CellCode_AdjustEW);
    EXPECT_EQ(r->Get_AdjustEW(), "-2.5") << typed;
    refusals.push_back(std::string("Please enter the adjustment score (session)(cn:请输入调整分数): \"") + typed +
                       "\" is not a number from -21474836.46 to 21474836.46 with at most two decimals; the old value is kept.");
  }
  EXPECT_EQ(h.messages, refusals);
  h.answer = " 2 ";
  h.logic->OnCell(CellCode_AdjustEW);
  EXPECT_EQ(r->Get_AdjustEW(), "2");
  h.answer = "";
  h.logic->OnCell(CellCode_AdjustEW);
  EXPECT_EQ(r->Get_AdjustEW(), "");
  EXPECT_TRUE(h.mutex_free_in_hooks);
  // Each adjustment given, changed or taken away is logged with what the board held.
  EXPECT_GT(LogCount(m.log), 0);
  // The EW adjustment of 2 taken away by the empty answer, named with the result.
  EXPECT_TRUE(LogHas(m.log, "1", "Changed: N 3NT +1, adjusted (,2) to N 3NT +1"));
}

// An adjustment the director sets, typed or from the presets, makes the board the director's (a
// pad no longer overwrites it); one refused or not given leaves the board as the pad left it.
TEST(InputContractClicks, AnAdjustmentMakesTheBoardTheDirectors) {
  struct Case {
    int cell;
    std::optional<std::string> typed;
    int preset;
    bool directors;
    bool ok = true;  // the question over the pad's result
  };
  const Case cases[] = {
      {CellCode_AdjustNS, "3", 0, true},          {CellCode_AdjustEW, "-1.5", 0, true},
      {CellCode_AdjustNS, "", 0, true},           {CellCode_AdjustNS, std::nullopt, 0, false},
      {CellCode_AdjustEW, "abc", 0, false},       {CellCode_PresetNS, std::nullopt, 5300, true},
      {CellCode_PresetEW, std::nullopt, 0, false}, {CellCode_AdjustNS, "3", 0, false, false},
      {CellCode_PresetEW, std::nullopt, 5300, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    SCOPED_TRACE(c.typed.value_or("(cancel)"));
    EntryMatch m(MatchType_PairSwiss, 1);
    EntryHarness h(m);
    h.Open(1);
    HistoryOne_newkk* r = m.Result(1, 1);
    {
      const MatchLock held(m.match);
      ASSERT_TRUE(r->Set_Result(held, 46, 0, 0, 1));  // as a pad stores it
      ASSERT_FALSE(r->Get_ByDirector());
    }
    h.answer = c.typed;
    h.preset_choice = c.preset;
    h.ok = c.ok;
    h.logic->OnCell(c.cell);
    const MatchLock held(m.match);
    EXPECT_EQ(r->Get_ByDirector(), c.directors);
  }
}

// An adjustment typed or chosen over a result the pads confirmed changes what they gave the
// board: it is asked first, naming the board as it stands and as it will stand, in the
// director's language; Cancel changes and logs nothing, OK stores it and logs it in both
// languages. Over the director's own result, and taking an adjustment away, it is asked too.
TEST(InputContractClicks, AnAdjustmentOverTheResultThePadsConfirmedIsAskedFirst) {
  for (const int language : {Lang_Chinese, Lang_English}) {
    SCOPED_TRACE(language);
    for (const int cell : {CellCode_AdjustNS, CellCode_PresetNS}) {
      SCOPED_TRACE(cell);
      EntryMatch m(MatchType_PairSwiss, 1);
      EntryHarness h(m, language);
      h.Open(1);
      HistoryOne_newkk* r = m.Result(1, 2);
      {
        const MatchLock held(m.match);
        ASSERT_TRUE(r->Set_Result(held, 46, 0, 0, 1));  // as a pad stores it
      }
      h.logic->OnCell(1);  // board 2
      const auto adjust = [&] {
        h.answer = "3";
        h.preset_choice = InputContract_PresetBase + 300;
        h.logic->OnCell(cell);
      };
      const std::string result = language == Lang_Chinese ? "北 3NT +1" : "N 3NT +1";
      const std::string adjusted = result + (language == Lang_Chinese ? ", 调整(3,)" : ", adjusted (3,)");
      // One table played the board: nothing to compare with, so North-South scores the adjustment
      // alone and East-West nothing.
      const std::string then = language == Lang_Chinese
                                   ? "这副牌将计为:\n南北 3 %: 只计调整分 (成绩没有可比较的)\n东西: 不计分 (没有可比较的成绩)"
                                   : "The board will then score:\nNorth-South 3 %: the adjustment alone (the result has "
                                     "nothing to compare with)\nEast-West: no score (nothing to compare with)";
      const std::string question =
          Text_Fill(kText_InputContractAdjustOverPadsAsk, language, {"1", "2", result, adjusted}) + "\n" + then;
      h.ok = false;
      adjust();
      ASSERT_FALSE(h.asked.empty());
      EXPECT_EQ(h.asked.back(), question);
      EXPECT_EQ(r->Get_AdjustNS(), "");
      EXPECT_FALSE(r->Get_ByDirector());
      EXPECT_EQ(LogCount(m.log), 0);
      h.ok = true;
      adjust();
      EXPECT_EQ(h.asked.back(), question);
      EXPECT_EQ(r->Get_AdjustNS(), "3");
      ASSERT_EQ(LogCount(m.log), 1);
      EXPECT_EQ(m.log.Entries_forRound(1, 10)[0].Get_LogText(),
                "修改: 北 3NT +1 改为 北 3NT +1, 调整(3,)||Changed: N 3NT +1 to N 3NT +1, adjusted (3,)||<其它>");
      EXPECT_TRUE(h.mutex_free_in_hooks);
      // The board is the director's now: a further change is asked all the same, as the
      // director's; declined, the adjustment stays.
      const size_t questions = h.asked.size();
      h.ok = false;
      h.answer = "";
      h.logic->OnCell(CellCode_AdjustNS);
      EXPECT_EQ(r->Get_AdjustNS(), "3");
      ASSERT_EQ(h.asked.size(), questions + 2);  // the typed question, then the board's
      EXPECT_EQ(h.asked.back(),
                Text_Fill(kText_InputContractAdjustAskDirectors, language, {"1", "2", adjusted, result}) + "\n" +
                    (language == Lang_Chinese ? "这副牌将计为:\n南北: 不计分 (没有可比较的成绩)\n东西: 不计分 (没有可比较的成绩)"
                                              : "The board will then score:\nNorth-South: no score (nothing to compare "
                                                "with)\nEast-West: no score (nothing to compare with)"));
    }
  }
}

// A click that changes a result the pads confirmed (one that leaves it complete) is asked first,
// naming the board as it stands and as it will stand, in the director's language; Cancel changes
// and logs nothing, OK makes the board the director's and logs it in both languages; a further
// click on the director's board is not asked, while another board of the pads' is, each time.
TEST(InputContractClicks, AResultClickedOverThePadsConfirmedOneIsAskedFirst) {
  for (const int language : {Lang_Chinese, Lang_English}) {
    SCOPED_TRACE(language);
    EntryMatch m(MatchType_PairSwiss, 1);
    EntryHarness h(m, language);
    h.Open(1);
    HistoryOne_newkk* r = m.Result(1, 2);
    HistoryOne_newkk* other = m.Result(1, 3);
    {
      const MatchLock held(m.match);
      ASSERT_TRUE(r->Set_Result(held, 46, 0, 0, 1));  // as a pad stores it
      ASSERT_TRUE(other->Set_Result(held, 46, 0, 0, 1));
    }
    const bool cn = language == Lang_Chinese;
    const auto question = [&](const char* board) {
      return Text_Fill(kText_InputContractAdjustOverPadsAsk, language,
                       {"1", board, cn ? "北 3NT +1" : "N 3NT +1", cn ? "北 3NT =" : "N 3NT ="});
    };
    h.logic->OnCell(1);  // board 2
    h.ok = false;
    h.logic->OnCell(CellCode_ResultBase);  // "="
    ASSERT_EQ(h.asked, std::vector<std::string>{question("2")});
    EXPECT_EQ(r->Get_Result(), 1);
    EXPECT_FALSE(r->Get_ByDirector());
    EXPECT_EQ(LogCount(m.log), 0);
    h.ok = true;
    h.logic->OnCell(CellCode_ResultBase);
    ASSERT_EQ(h.asked.size(), 2u);
    EXPECT_EQ(h.asked.back(), question("2"));
    EXPECT_EQ(r->Get_Result(), 0);
    EXPECT_TRUE(r->Get_ByDirector());
    ASSERT_EQ(LogCount(m.log), 1);
    EXPECT_EQ(m.log.Entries_forRound(1, 10)[0].Get_LogText(),
              "修改: 北 3NT +1 改为 北 3NT =||Changed: N 3NT +1 to N 3NT =||<其它>");
    EXPECT_TRUE(h.mutex_free_in_hooks);
    // The director's board now: not asked again.
    h.logic->OnCell(CellCode_ResultBase + 2);
    EXPECT_EQ(h.asked.size(), 2u);
    EXPECT_EQ(r->Get_Result(), 2);
    // The next board is still the pads': asked.
    h.logic->OnCell(2);  // board 3
    h.logic->OnCell(CellCode_ResultBase);
    ASSERT_EQ(h.asked.size(), 3u);
    EXPECT_EQ(h.asked.back(), question("3"));
  }
}

// The adjustment question's two exceptions, each alone: taking away an adjustment the board holds
// though the pads' result is still theirs, and changing one on a board the director owns already,
// are not asked; the same board with neither exception is.
// The director's OK/Cancel question is open while a pad changes the board it asks about: OK
// then changes nothing, neither the pad's result nor the log, for each question that asks
// about what the pads entered (a click over the pads' result, an adjustment over it, a click
// that clears a board of four pads).
TEST(InputContractClicks, APadsChangeWhileTheQuestionIsOpenStands) {
  constexpr int k1NT = 36, kEquals = 10300, kPlusOne = 10301;
  const struct {
    const char* name;
    int mode;
    int cell;
  } cases[] = {
      {"a result clicked over the pads'", InputMode_Normal, kPlusOne},
      {"an adjustment over the pads' result", InputMode_Normal, CellCode_AdjustNS},
      {"a click that clears the four pads' board", InputMode_FourPadsBiddingDummyPlay, kEquals},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EntryMatch m(MatchType_PairSwiss, 1);
    HistoryOne_newkk* r = m.Result(1, 1);
    {
      const MatchLock held(m.match);
      m.group->Set_InputMode(held, c.mode);
      ASSERT_TRUE(r->Toggle_Contract(held, k1NT));  // N 1NT =, as the pads entered it
      ASSERT_TRUE(r->Toggle_Declarer(held, Seat_North));
      ASSERT_TRUE(r->Toggle_Result(held, 0));
    }
    EntryHarness h(m);
    h.Open(1);
    h.ok = true;
    h.answer = "3";
    // The pad's own change of the board (N 1NT -1) reaches the match while the question is open.
    h.while_asked = [&] {
      const MatchLock held(m.match);
      ASSERT_TRUE(r->Toggle_Result(held, -1));
    };
    h.logic->OnCell(c.cell);
    ASSERT_FALSE(h.asked.empty());  // the question over the pads' result, asked last
    EXPECT_TRUE(h.mutex_free_in_hooks);
    const MatchLock held(m.match);
    EXPECT_EQ(r->Get_ContractCode(), k1NT);
    EXPECT_EQ(r->Get_Declarer(), Seat_North);
    EXPECT_EQ(r->Get_Result(), -1);
    EXPECT_EQ(r->Get_AdjustNS(), "");
    EXPECT_FALSE(r->Get_ByDirector());
    EXPECT_FALSE(r->Get_ClearedForPads());
    EXPECT_EQ(LogCount(m.log), 0);
    // The director is told that nothing was made, and why.
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0], Text_SelectLanguage(kText_InputContractChangedMeanwhile, h.language));
  }
}

// Every change typed over a played result is asked, whoever entered the result (a pad, the
// director, a correction that made the room the director's) and whether it gives, changes or takes
// away an adjustment; a board where nothing was played (cancelled) scores the adjustment alone
// and is not asked.
TEST(InputContractClicks, EveryAdjustmentOverAPlayedResultIsAsked) {
  struct Case {
    const char* name;
    std::optional<ScoreHundredths> held;  // the NS adjustment the board holds
    bool directors;                        // the board is the director's already
    bool cancelled;                        // the director cancelled the board
    std::string typed;
    bool asked;
  };
  const Case cases[] = {
      {"an adjustment taken away", 200, false, false, "", true},
      {"a board the director owns", std::nullopt, true, false, "3", true},
      {"a board the director owns, its adjustment taken away", 200, true, false, "", true},
      {"neither", 200, false, false, "3", true},
      {"a cancelled board", std::nullopt, true, true, "60", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EntryMatch m(MatchType_PairSwiss, 1);
    EntryHarness h(m, Lang_English);
    h.Open(1);
    HistoryOne_newkk* r = m.Result(1, 2);
    {
      const MatchLock held(m.match);
      ASSERT_TRUE(c.cancelled ? r->Toggle_Contract(held, Call_Cancelled) : r->Set_Result(held, 46, 0, 0, 1));
      r->Set_AdjustValue(held, 0, c.held);
      r->Set_ByDirector(held, c.directors);
    }
    h.logic->OnCell(1);  // board 2
    h.ok = true;
    h.answer = c.typed;
    h.logic->OnCell(CellCode_AdjustNS);
    // The typed question, then the board's where it is asked.
    EXPECT_EQ(h.asked.size(), c.asked ? 2u : 1u);
    if (c.asked) {
      EXPECT_EQ(h.asked.back().rfind("Board 2 of table 1", 0), 0u) << h.asked.back();
      EXPECT_NE(h.asked.back().find("The board will then score:"), std::string::npos);
    }
    EXPECT_EQ(r->Get_AdjustNS(), c.typed);
    EXPECT_TRUE(r->Get_ByDirector());
  }
}

TEST(InputContractMenu, ClearCloseAndTestFill) {
  EntryMatch m(MatchType_TeamSwiss, 2);
  EntryHarness h(m);
  h.Open(0);
  ASSERT_EQ(h.logic->Keys().size(), 20u);  // two tables, two rooms, five boards
  EXPECT_EQ(h.logic->Keys()[5].room, 1);
  EXPECT_EQ(h.logic->Keys()[10].table, 2);

  const PopupMenu_Model menu = h.logic->MenuModel();
  ASSERT_EQ(menu.Rows().size(), 5u);
  EXPECT_EQ(menu.Rows()[0].id, 2001);
  EXPECT_TRUE(menu.Rows()[1].separator);
  EXPECT_EQ(menu.Rows()[2].label, "Clear normal contract[cn:清除常规录入定约]");
  EXPECT_EQ(menu.Rows()[4].label, "Close (Back to the main window)");

  HistoryOne_newkk* first = m.Result(1, 1);
  {
    const MatchLock held(m.match);
    ChangeAuction(held, *first, [&](Auction_vx& auction) { Auction_FillSample(auction, 0); });
    ASSERT_TRUE(first->Set_Result(held, 46, 'D', 0, 0));
  }
  h.menu_choice = 2005;
  h.logic->ShowMenu();
  EXPECT_EQ(first->Get_ContractCode(), 0);
  EXPECT_EQ(first->Get_Declarer(), -1);
  EXPECT_FALSE(first->Auction().empty());  // the auction stays

  // A pre-filled board and an unseated table are left alone.
  {
    const MatchLock held(m.match);
    ASSERT_TRUE(m.Result(1, 2, 1)->Set_Result(held, 36, 0, 3, -2));
    m.session->GetTable(2)->Set_SignupA(held, 0);
  }
  h.menu_choice = 2001;
  h.ok = false;
  h.logic->ShowMenu();
  EXPECT_FALSE(m.Result(1, 1)->Is_ValidResult());
  EXPECT_EQ(h.asked.back(), "Use only when testing; never in an official competition.(cn:只在测试时使用，正式比赛不要使用)");
  h.ok = true;
  Random_Seed(7);
  h.logic->ShowMenu();
  EXPECT_EQ(h.hides, 1);
  EXPECT_TRUE(h.mutex_free_in_hooks);
  for (int room : {0, 1})
    for (int board = 1; board <= 5; ++board) {
      if (room == 1 && board == 2) continue;
      const HistoryOne_newkk* r = m.Result(1, board, room);
      ASSERT_TRUE(r->Is_ValidResult()) << board;
      EXPECT_FALSE(Call_Level(r->Get_ContractCode()) == 7 && r->Get_Result() == 1);
      EXPECT_GE(r->Get_Result(), -1);
      EXPECT_LE(r->Get_Result(), 1);
      if (board >= 3) {
        EXPECT_FALSE(r->Auction().empty());
        const ContractInfo_oneHistory info = Auction_ContractInfo(r->Auction(), board);
        EXPECT_EQ(r->Get_ContractCode(), info.GetContract());
        EXPECT_EQ(r->Get_Declarer(), info.GetDeclarer());
      }
    }
  const HistoryOne_newkk* kept = m.Result(1, 2, 1);
  EXPECT_EQ(kept->Get_ContractCode(), 36);
  EXPECT_EQ(kept->Get_Result(), -2);
  for (int board = 1; board <= 5; ++board) EXPECT_FALSE(m.Result(2, board)->Is_ValidResult());

  h.menu_choice = 2009;
  h.logic->ShowMenu();
  EXPECT_EQ(h.hides, 2);
}

TEST(InputContractPaint, AuctionPlayRowsHeadersTitleAndCaret) {
  EntryMatch m(MatchType_TeamSwiss, 5);
  EntryHarness h(m);
  h.Open(5);
  HistoryOne_newkk* r = m.Result(5, 1);
  auto held = std::make_unique<MatchLock>(m.match);  // released before the window paints
  // Board 1, dealer North: 1NT(flag) P 3NT P P P.
  ChangeAuction(*held, *r, [](Auction_vx& auction) {
    Auction_Append(auction, 36, true);
    for (int c : {67, 46, 67, 67, 67}) Auction_Append(auction, static_cast<char>(c), false);
    auction[2].SetMarkFlag(1);
  });
  r->Set_Play(*held, {"=>?@", "4"});  // leader East: the first card falls under "E"
  ASSERT_TRUE(r->Set_Result(*held, 46, 0, 0, 0));
  ASSERT_TRUE(m.Result(5, 2)->Set_Result(*held, 67, 0, -1, 7));
  m.Result(5, 2)->Set_Adjust(*held, 0, "3");
  held.reset();

  RecordingCanvas dc;
  h.clock = 1500;
  h.logic->Paint(dc);
  EXPECT_TRUE(HasText(dc, " Input contract and result(cn:录入定约和结果) A " + m.session->RoundSessionText(1)));
  EXPECT_TRUE(HasText(dc, " Table 5, open room (11 : 15)"));  // named as its closed room is
  EXPECT_TRUE(HasText(dc, " Table 5, closed room (11 : 15)"));  // was "Closed5", run together
  const CanvasOp* flagged = TextOp(dc, "1NT!");
  ASSERT_NE(flagged, nullptr);
  EXPECT_EQ(flagged->state.text_color, Color_Rgb(160, 0, 0));
  ASSERT_NE(TextOp(dc, "3NT%"), nullptr);
  EXPECT_EQ(TextOp(dc, "-")->state.text_color, Color_Black);
  EXPECT_TRUE(HasText(dc, "W"));
  EXPECT_TRUE(HasText(dc, "1."));
  EXPECT_TRUE(HasText(dc, "N 3NT"));
  EXPECT_TRUE(HasText(dc, "All Pass"));
  EXPECT_TRUE(HasText(dc, "(3,)"));
  EXPECT_TRUE(HasText(dc, "--"));
  // The first trick's cards from East's column on; the header row N E S W N E S.
  const auto g = h.logic->Geometry();
  const int col7 = g.left_panel.Width() / 7;
  bool led_under_east = false;
  for (const CanvasOp& op : dc.OpsOf(CanvasOp::Text))
    if (op.rect.left == g.left_panel.left + col7 && op.rect.Width() == col7 && op.text == Card_ToText('=', false)) {
      led_under_east = true;
      EXPECT_EQ(op.state.text_color, Color_Rgb(229, 81, 11));  // diamonds
    }
  EXPECT_TRUE(led_under_east);
  // In Chinese the auction's and the play's heads and the contract name the seats 北, 东, 南, 西.
  h.language = Lang_Chinese;
  RecordingCanvas chinese;
  h.logic->Paint(chinese);
  for (const char* text : {"北", "东", "南", "西", "北 3NT"}) EXPECT_TRUE(HasText(chinese, text)) << text;
  for (const char* text : {"N", "E", "S", "W", "N 3NT"}) EXPECT_FALSE(HasText(chinese, text)) << text;
  h.language = Lang_English;
  // The caret blinks with the clock.
  const auto carets = [&](const RecordingCanvas& c) {
    int n = 0;
    for (const CanvasOp& op : c.OpsOf(CanvasOp::FillRect))
      if (op.color == Color_Rgb(255, 128, 64)) ++n;
    return n;
  };
  EXPECT_EQ(carets(dc), 1);
  RecordingCanvas off;
  h.clock = 2499;
  h.logic->Paint(off);
  EXPECT_EQ(carets(off), 0);
  // Title bar colour and height.
  const auto fills = dc.OpsOf(CanvasOp::FillRect);
  EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [](const CanvasOp& op) {
    return op.color == Color_Rgb(16, 96, 168) && op.rect == Gdi_Rect{0, 0, 1400, 35};
  }));
  EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [](const CanvasOp& op) { return op.color == Color_Rgb(32, 96, 220); }));
}

TEST(InputContractPaint, CallSecondsFromTheBiddingTimes) {
  EntryMatch m(MatchType_TeamSwiss, 5);
  BidUseTime_list times;
  times.Add(1, 10, -5, 1, 1, 17);
  InputContract_Services s;
  s.match = &m.match;
  s.bid_times = &times;
  s.screen_height = [] { return 1080; };
  Wnd_InputContract_Logic logic(s);
  logic.SetClient({0, 0, 1400, 900});
  InputContract_Collected c = InputContract_Collect(m.match, "A", 5, RSnum_kk(1, 0), 1);
  logic.Open(c);
  logic.OnCell(5);  // the closed room's board 1
  HistoryOne_newkk* r = m.Result(5, 1, 1);
  {
    const MatchLock held(m.match);
    for (int code : {36, 67, 67, 67}) ChangeAuction(held, *r, [&](Auction_vx& auction) { Auction_Append(auction, static_cast<char>(code), false); });
  }
  RecordingCanvas dc;
  logic.Paint(dc);
  const CanvasOp* seconds = TextOp(dc, "17\"");
  ASSERT_NE(seconds, nullptr);
  EXPECT_EQ(seconds->state.text_color, Color_Rgb(0, 96, 0));
}

TEST(InputContractRows, LayoutHeadersAndVanishedRows) {
  EntryMatch m(MatchType_TeamSwiss, 2);
  EntryHarness h(m);
  h.Open(0);
  const auto g = h.logic->Geometry();
  std::vector<InputContract_RowPlace> rows = InputContract_LayoutRows(m.match, h.logic->Keys(), g);
  ASSERT_EQ(rows.size(), 20u);
  const int u = 35;
  EXPECT_TRUE(rows[0].header);
  EXPECT_EQ(rows[0].rect.top, g.right_panel.top + u * 3 / 2);
  EXPECT_FALSE(rows[1].header);
  EXPECT_EQ(rows[1].rect.top, rows[0].rect.bottom);
  EXPECT_TRUE(rows[5].header);  // closed room
  EXPECT_EQ(rows[5].rect.top, rows[4].rect.bottom + u * 3 / 2);
  EXPECT_EQ(rows[5].header_rect.bottom, rows[5].rect.top);
  EXPECT_EQ(InputContract_ContentHeight(rows), rows.back().rect.bottom + 20);
  EXPECT_EQ(h.logic->ContentHeight(), rows.back().rect.bottom + 20);

  // A hit on row 3 finds its index, scrolled too.
  const Gdi_Rect r3 = rows[3].rect;
  EXPECT_EQ(h.logic->HitTest(r3.left + 5, r3.top + 5), 3);
  h.logic->SetScroll(r3.top - rows[0].rect.top);
  EXPECT_EQ(h.logic->HitTest(r3.left + 5, rows[0].rect.top + 5), 3);
  h.logic->SetScroll(0);

  // The current board and then the whole second table go: rows vanish, clicks do nothing.
  h.logic->OnCell(12);  // table 2, board 3
  {
    const MatchLock held(m.match);
    m.session->DeleteTable_byNum(held, 2);
  }
  rows = InputContract_LayoutRows(m.match, h.logic->Keys(), g);
  EXPECT_EQ(rows.size(), 10u);
  h.logic->OnCell(10146);
  h.logic->OnCell(CellCode_AdjustNS);
  h.menu_choice = 2005;
  h.logic->ShowMenu();
  RecordingCanvas dc;
  h.logic->Paint(dc);
  EXPECT_FALSE(HasText(dc, " Table 2, open room (5 : 9)"));
  EXPECT_TRUE(HasText(dc, " Table 1, open room (3 : 7)"));
  EXPECT_EQ(LogCount(m.log), 0);
  // An empty list paints and clicks nothing.
  h.logic->Open(InputContract_Collected{});
  h.logic->OnCell(10146);
  RecordingCanvas empty;
  h.logic->Paint(empty);
  EXPECT_EQ(h.logic->ContentHeight(), 0);
  EXPECT_EQ(h.logic->HitTest(10, 300), -1);
}

TEST(InputContractMouse, PressAndReleaseOnTheSameCellClicks) {
  EntryMatch m(MatchType_PairSwiss, 1);
  EntryHarness h(m);
  h.Open(1);
  const auto g = h.logic->Geometry();
  const Gdi_Rect nt3 = g.CellRect(10146);
  bool drag = true;
  EXPECT_TRUE(h.logic->LeftDown(nt3.left + 3, nt3.top + 3, drag));
  EXPECT_FALSE(drag);
  EXPECT_EQ(h.logic->PressedCode(), 10146);
  h.logic->LeftUp(nt3.left + 4, nt3.top + 4);
  EXPECT_EQ(m.Result(1, 1)->Get_ContractCode(), 46);
  EXPECT_EQ(h.logic->PressedCode(), -1);
  // Down on one cell, up on another: nothing.
  const Gdi_Rect north = g.CellRect(10000);
  h.logic->LeftDown(north.left + 2, north.top + 2, drag);
  h.logic->LeftUp(nt3.left + 2, nt3.top + 2);
  EXPECT_EQ(m.Result(1, 1)->Get_Declarer(), -1);
  // A disabled cell is no hit: empty space starts a drag.
  const Gdi_Rect eq = g.CellRect(10300);
  EXPECT_EQ(h.logic->HitTest(eq.left + 2, eq.top + 2), -1);
  h.logic->LeftDown(eq.left + 2, eq.top + 2, drag);
  EXPECT_TRUE(drag);
  EXPECT_TRUE(h.logic->MouseMove(nt3.left + 1, nt3.top + 1));
  EXPECT_EQ(h.logic->HoverCode(), 10146);
  EXPECT_FALSE(h.logic->MouseMove(nt3.left + 2, nt3.top + 2));
  // A right click on a row makes it current, then opens the menu.
  const auto rows = InputContract_LayoutRows(m.match, h.logic->Keys(), g);
  h.logic->RightDown(rows[3].rect.left + 2, rows[3].rect.top + 2);
  EXPECT_EQ(h.logic->CurrentIndex(), 3);
  EXPECT_EQ(h.menus.size(), 1u);
  EXPECT_TRUE(h.mutex_free_in_hooks);
}

// Before an adjustment over the pads' result is stored, the question says what the board will then
// score for each side, worked out by the section's own scoring: the adjustment is added to the
// result's score (matchpoints here, IMPs between the rooms of a team table), so 60 typed over a
// result worth 50 % gives the board 110 %, never the artificial 60 %. It is asked with Yes and No:
// a Cancel button beside the contract "Cancel" would read as that contract. The match's scores are
// as they were while the question is open, and the mutex is free.
// What the board will score, said under the adjustment's question, is what the board will print,
// method by method, in both rooms of a team match; a result that had nothing to be compared with
// is never said to score a result's 0 with the adjustment added. The box says its side, its unit
// and that the number is added. Hand figures:
// pairs, board 2 (North-South vulnerable) at three tables: N 3NT = (+600, 9 tricks) at table 1, +1
// (+630, 10) and -1 (-100, 8).
//   Match points (2, 3, 8): table 1 beats one of two, 50 %; 3 added, 53 %.
//   Trick difference (9): -1 trick against table 2 (1 to 3), +1 against table 3 (3 to 1): 2 each.
//   Butler (11): datum 1130 / 3 = 376, +224 is 6 IMPs; East-West -6.
//   Cross-IMPs, IMP section points, VPs (12, 13, 17): -30 is -1 IMP, +700 is 12: 11 / 2 = 5.5.
//   Board 3 at table 1 alone: where 0 is no average (2, 3, 8, 9) North-South scores the 3 alone and
//   East-West nothing; elsewhere the result's 0 IMP counts, with 3 added.
// teams, board 2 (North-South vulnerable): open N 4S = (+620), closed N 4S -1 (-100): 720 to home.
//   IMPs, VPs, section points (31, 33, 34): 12 IMPs; BAM (35): 2 to 0; tricks (39): +1 trick, 3 to 1.
//   3 given in the open room goes to home (North-South there), in the closed room to away.
TEST(InputContractClicks, TheAdjustmentQuestionSaysWhatTheBoardWillScore) {
  struct PairCase {
    int method;
    const char* unit_en;
    const char* unit_cn;
    const char* ns;  // table 1's board scores without the adjustment, then with it
    const char* ew;
    const char* ns_then;
    bool alone_counts;  // board 3 played once: its 0 is a score
  };
  const PairCase pairs[] = {
      {ScoringMethod_MatchPoints, "%", "%", "50", "50", "53", false},
      {ScoringMethod_MatchPointsSection, "%", "%", "50", "50", "53", false},
      {ScoringMethod_TrickMatchPoints, "%", "%", "50", "50", "53", false},
      {ScoringMethod_TrickDifference, "tricks", "墩", "2", "2", "5", false},
      {ScoringMethod_ButlerIMP, "IMP", "IMP", "6", "-6", "9", true},
      {ScoringMethod_CrossIMP, "IMP", "IMP", "5.5", "-5.5", "8.5", true},
      {ScoringMethod_IMPSection, "IMP", "IMP", "5.5", "-5.5", "8.5", true},
      {ScoringMethod_PairVP, "IMP", "IMP", "5.5", "-5.5", "8.5", true},
  };
  for (const int language : {Lang_Chinese, Lang_English}) {
    SCOPED_TRACE(language);
    const bool cn = language == Lang_Chinese;
    const std::string head = cn ? "这副牌将计为:\n" : "The board will then score:\n";
    for (const PairCase& c : pairs) {
      SCOPED_TRACE(c.method);
      const std::string unit = cn ? c.unit_cn : c.unit_en;
      const auto score = [&](const std::string& value) { return value + " " + unit; };
      EntryMatch m(MatchType_PairSwiss, 3);
      {
        const MatchLock held(m.match);
        m.field->Set_ScoringMethod(held, c.method);
        ASSERT_TRUE(m.Result(1, 2)->Set_Result(held, 46, 0, Seat_North, 0));
        ASSERT_TRUE(m.Result(2, 2)->Set_Result(held, 46, 0, Seat_North, 1));
        ASSERT_TRUE(m.Result(3, 2)->Set_Result(held, 46, 0, Seat_North, -1));
        ASSERT_TRUE(m.Result(1, 3)->Set_Result(held, 46, 0, Seat_North, 0));
        RecalcFields(held, m.match, 0, -1, nullptr, 0);
      }
      const int points_before = m.Result(1, 2)->Get_Points0();
      EntryHarness h(m, language);
      h.Open(1);
      h.logic->OnCell(1);  // board 2
      h.answer = "3";
      h.ok = false;
      h.logic->OnCell(CellCode_AdjustNS);
      ASSERT_EQ(h.yes_no.size(), 1u);
      EXPECT_EQ(h.yes_no[0].substr(h.yes_no[0].find('\n') + 1),
                head + (cn ? "南北 " + score(c.ns_then) + ": 成绩的 " + c.ns + " 加调整分 3\n东西 " + score(c.ew) + ": 成绩本身"
                           : "North-South " + score(c.ns_then) + ": the result's " + c.ns + " and 3 added\nEast-West " +
                                 score(c.ew) + ": the result's own"));
      // The box says its side, its unit and that the number is added.
      ASSERT_FALSE(h.notes.empty());
      EXPECT_EQ(h.notes[0].rfind(cn ? "南北的调整分, 单位 " + unit + ", 加在这副牌的得分上"
                                    : "North-South's adjustment, in " + unit + ", added to the board's score",
                                 0),
                0u)
          << h.notes[0];
      EXPECT_TRUE(h.mutex_free_in_hooks);
      // Declined: nothing stored, the scores as they were.
      EXPECT_EQ(m.Result(1, 2)->Get_AdjustNS(), "");
      EXPECT_EQ(m.Result(1, 2)->Get_Points0(), points_before);
      // Board 3, played at this table alone.
      h.logic->OnCell(2);
      h.answer = "3";
      h.logic->OnCell(CellCode_AdjustNS);
      ASSERT_EQ(h.yes_no.size(), 2u);
      const std::string alone =
          c.alone_counts
              ? (cn ? "南北 " + score("3") + ": 成绩的 0 加调整分 3\n东西 " + score("0") + ": 成绩本身"
                    : "North-South " + score("3") + ": the result's 0 and 3 added\nEast-West " + score("0") +
                          ": the result's own")
              : (cn ? "南北 " + score("3") + ": 只计调整分 (成绩没有可比较的)\n东西: 不计分 (没有可比较的成绩)"
                    : "North-South " + score("3") +
                          ": the adjustment alone (the result has nothing to compare with)\nEast-West: no score "
                          "(nothing to compare with)");
      EXPECT_EQ(h.yes_no[1].substr(h.yes_no[1].find('\n') + 1), head + alone);
    }
    struct TeamCase {
      int method;
      const char* unit_en;
      const char* unit_cn;
      const char* home;
      const char* away;
    };
    const TeamCase teams[] = {
        {ScoringMethod_TeamIMP, "IMP", "IMP", "12", "0"},      {ScoringMethod_TeamVP, "IMP", "IMP", "12", "0"},
        {ScoringMethod_TeamSection, "IMP", "IMP", "12", "0"},  {ScoringMethod_BoardAMatch, "Point", "分", "2", "0"},
        {ScoringMethod_TeamTricks, "Trick score(cn:墩分)", "墩分", "3", "1"},
    };
    for (const TeamCase& c : teams) {
      SCOPED_TRACE(c.method);
      const std::string unit = cn ? c.unit_cn : c.unit_en;
      const auto score = [&](const std::string& value) { return value + " " + unit; };
      const auto plus3 = [](const char* value) { return Hundredths_ToText(std::stoi(value) * 100 + 300, true, true); };
      EntryMatch m(MatchType_TeamSwiss, 1);
      {
        const MatchLock held(m.match);
        m.field->Set_ScoringMethod(held, c.method);
        ASSERT_TRUE(m.Result(1, 2, Room_Open)->Set_Result(held, 50, 0, Seat_North, 0));
        ASSERT_TRUE(m.Result(1, 2, Room_Closed)->Set_Result(held, 50, 0, Seat_North, -1));
      }
      EntryHarness h(m, language);
      h.Open(1);
      // Board 2 in each room: the open room's North-South is home, the closed room's away.
      for (const int room : {Room_Open, Room_Closed}) {
        SCOPED_TRACE(room);
        int row = 0;
        while (row < static_cast<int>(h.logic->Keys().size()) &&
               !(h.logic->Keys()[static_cast<size_t>(row)].board == 2 && h.logic->Keys()[static_cast<size_t>(row)].room == room))
          ++row;
        ASSERT_LT(row, static_cast<int>(h.logic->Keys().size()));
        h.logic->OnCell(row);
        h.answer = "3";
        h.ok = false;
        const size_t before = h.yes_no.size();
        h.logic->OnCell(CellCode_AdjustNS);
        ASSERT_EQ(h.yes_no.size(), before + 1);
        const char* ns = room == Room_Open ? c.home : c.away;
        const char* ew = room == Room_Open ? c.away : c.home;
        EXPECT_EQ(h.yes_no.back().substr(h.yes_no.back().find('\n') + 1),
                  head + (cn ? "南北 " + score(plus3(ns)) + ": 成绩的 " + ns + " 加调整分 3\n东西 " + score(ew) + ": 成绩本身"
                             : "North-South " + score(plus3(ns)) + ": the result's " + ns + " and 3 added\nEast-West " +
                                   score(ew) + ": the result's own"));
      }
      // Yes stores it: the Part's adding of an adjustment stays.
      h.ok = true;
      h.answer = "3";
      h.logic->OnCell(CellCode_AdjustNS);
      EXPECT_EQ(m.Result(1, 2, Room_Closed)->Get_AdjustNS(), "3");
    }
  }
}
