// The board contrast, contract statistics and director's log windows offscreen: the board
// menu and its commands, the statistics handed on, the drawing on the recording canvas, and
// grabs in both languages (build folder "sheet_shots").
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <algorithm>
#include <climits>
#include <random>

#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "model/td_log.h"
#include "sheets/ui/round_analysis_windows.h"
#include "sheets/ui/sheet_views.h"
#include "tests/ui_kit/installed_asks.h"
#include "tests/ui_kit/model/grid_view_fixture.h"
#include "ui_kit/bridge_wnd_desktop_double.h"
#include "ui_kit/model/canvas_recording.h"
#include "ui_kit/model/row_height_store.h"
#include "sheet_ui_support.h"
#include "test_root.h"
#include "tests/ui_kit/window_menu_clicker.h"

namespace {

// A desktop with publishing services: the window menu runs through them, in its language.
class AnalysisDesktop : public BridgeWnd_DesktopDouble, public Sheet_DesktopServices {
 public:
  AnalysisDesktop() { GiveInstalledAsks(*this); }  // the test stands in for start-up
  // The object whose address SheetPublishServices hands out; it lives as long as the desktop, so
  // the pointer holds for as long as a window stands on it.
  SheetPublishing publishing;
  // Answers every question for a text with nullopt, so no command can stop the test by waiting for
  // typing.
  std::optional<std::string> AskSheetText(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  // Copies the desktop's language across at each request, so a test that sets `language` need not
  // touch `publishing` as well.
  ScreenPublish_Services* SheetPublishServices() override {
    publishing.language = language;
    return &publishing;
  }
  Prompt& SheetPrompt() override { return WindowPrompt(); }
};

// Makes `count` deals numbered from `first`. The fixed seed gives the same deals at each run of
// one build, but std::shuffle's way of drawing is left to the standard library, so no test may
// count on a particular card. One generator serves all the deals, which is why board 2 differs
// from board 1.
DealList_kk Deals(int first, int count) {
  std::mt19937 random(20260305);
  DealList_kk list;
  for (int i = 0; i < count; ++i) {
    std::string cards;
    // Fifty-two consecutive character codes from Card_First on, so each card is in the deal
    // exactly once.
    for (int c = 0; c < 52; ++c) cards += static_cast<char>(Card_First + c);
    std::shuffle(cards.begin(), cards.end(), random);
    // Hand `seat` is the thirteen characters from 13 * seat, so the last one covers 39 to 51. Each
    // is sorted on its own, highest code first; a sort over a wider range would move cards between
    // hands.
    for (int seat = 0; seat < 4; ++seat)
      std::sort(cards.begin() + 13 * seat, cards.begin() + 13 * seat + 13, std::greater<>());
    // The four literals join into one string of twenty characters, five to a group.
    list.Add(first + i, cards, "89777" "44555" "89777" "44555");
  }
  return list;
}

// Builds one result row. `score` is signed from the North-South side, and both score texts are
// derived from it, so a row can't show one sign and store another.
OneHistory_contrast Row(int table, int board, int declarer, int code, const std::string& contract,
                        const std::string& result, int score, const std::string& ns, const std::string& ew) {
  OneHistory_contrast r;
  r.table = table;
  r.board = board;
  r.board_text = std::to_string(board);
  r.Set_Declarer(declarer);
  r.contract_code = code;
  r.Set_Contract(PageText(contract));
  r.Set_Result(PageText(result));
  r.Set_Lead(PageText("♥K"));
  r.Set_NSScore(score);
  // The texts hold tenths, and at most one side gets one: 420 gives "+42" to North-South, -600
  // gives "+60" to East-West, and 0 leaves both empty.
  r.ns_score_text = score > 0 ? "+" + std::to_string(score / 10) : "";
  r.ew_score_text = score < 0 ? "+" + std::to_string(-score / 10) : "";
  r.ns_players = ns;
  r.ew_players = ew;
  return r;
}

// A team round of four tables on two boards, both rooms.
ContrastRows TeamRows(bool chinese) {
  const std::string t[] = {chinese ? "1.北京队" : "1.Beijing", chinese ? "2.上海队" : "2.Shanghai",
                           chinese ? "3.广州桥牌俱乐部" : "3.Guangzhou Bridge Club", chinese ? "4.深圳队" : "4.Shenzhen"};
  // A negative table number is the other room of the same table, with the two teams changing
  // sides. The tests count on four rows for board 1 and two for board 2, and on board 1's scores
  // adding up to 1320.
  return {
      Row(1, 1, Seat_North, 50, "4S", "=", 420, t[0], t[1]),
      Row(-1, 1, Seat_East, 50, "4S", "-1", 50, t[1], t[0]),
      Row(2, 1, Seat_South, 50, "4S", "+1", 450, t[2], t[3]),
      Row(-2, 1, Seat_North, 46, "3NT", "=", 400, t[3], t[2]),
      Row(1, 2, Seat_West, 46, "3NT", "-2", 200, t[0], t[1]),
      Row(-1, 2, Seat_West, 46, "3NT", "=", -600, t[1], t[0]),
  };
}

// The smallest rectangle holding every drawing of the canvas (text layout rectangles included).
Gdi_Rect OpsBounds(const RecordingCanvas& dc) {
  // Starts inside out, so the first point added sets all four edges. With nothing drawn it comes
  // back that way, which is why callers look at Ops() separately.
  Gdi_Rect all{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  auto add = [&](int x, int y) {
    all.left = std::min(all.left, x);
    all.top = std::min(all.top, y);
    all.right = std::max(all.right, x);
    all.bottom = std::max(all.bottom, y);
  };
  for (const CanvasOp& op : dc.Ops()) {
    // These three kinds carry their shape in `points`, so their `rect` is left out: its corners
    // could stretch the bounds to where nothing was drawn.
    if (op.kind != CanvasOp::Line && op.kind != CanvasOp::Polygon && op.kind != CanvasOp::FillPolygon) {
      add(op.rect.left, op.rect.top);
      add(op.rect.right, op.rect.bottom);
    }
    for (const Gdi_Point& p : op.points) add(p.x, p.y);
  }
  return all;
}

// A round's log of `count` entries a minute apart, four kinds of operation in turn.
Log_TD_list::EntryList RoundLog(int count) {
  // Must stay as long as `kinds`: both are indexed by i % 4, which pairs each text with one kind.
  const std::string texts[] = {"3NT N = to 4S S -1", "Changed at a pad: N 3NT = to N 3NT -1", "1234=Lee",
                               "改为 南 4S =||To S 4S =||<其它>"};
  const int kinds[] = {TDLog_ServerChange, TDLog_PadChange, TDLog_PadClear, TDLog_PadDirectorChange};
  Log_TD_list list;
  TimeValue t;
  Time_FromFields(t, 2026, 3, 5, 9, 0, 0);
  // Entry 13, for example, gets 2, kinds[1], "14" and the time 09:13. The cycles of 12, 24 and 4
  // repeat, but the minute doesn't, so a time identifies its entry. A shorter log is also the
  // exact beginning of a longer one.
  for (int i = 0; i < count; ++i)
    list.Add(1, 10, 1 + i % 12, kinds[i % 4], std::to_string(1 + i % 24), texts[i % 4], Time_AddSpan(t, 60 * i));
  return list.Entries_forRound(1, 10);
}

class RoundAnalysisWindowsTest : public testing::Test {
 protected:
  // Qt needs its application object before the first widget is made. Forgetting the row heights
  // keeps those set in one test from changing the layout in the next.
  void SetUp() override {
    EnsureApp();
    RowHeight_ForgetForTests();
  }
};

}  // namespace

TEST_F(RoundAnalysisWindowsTest, FactoryMakesTheThreeViews) {
  // The cast gives null for a view of another class, so this checks the kind made as well as that
  // one was made. The temporary owner lives until the end of the statement, long enough for the
  // comparison.
  EXPECT_NE(dynamic_cast<WndGrid_BoardContrast*>(SheetView_Create(SheetId_BoardContrast).get()), nullptr);
  EXPECT_NE(dynamic_cast<WndGrid_ContractStat*>(SheetView_Create(SheetId_ContractStat).get()), nullptr);
  EXPECT_NE(dynamic_cast<WndGrid_Log_TD*>(SheetView_Create(SheetId_LogTD).get()), nullptr);
}

TEST_F(RoundAnalysisWindowsTest, BoardMenuSwitchesBoardsAndStatisticsFollow) {
  AnalysisDesktop root;
  root.language = Lang_English;
  WndGrid_BoardContrast contrast;
  Place(contrast, root, SheetId_BoardContrast);
  const ContrastRows rows = TeamRows(false);
  const DealList_kk deals = Deals(1, 2);
  // The titles start with where the board was played, as every sheet's title does.
  contrast.SetPlace("Open A Round 1");
  // Filling picks board 1 by itself and also fills the shared statistics, which the checks below
  // read through ContractStat_Program().
  contrast.Fill(0, &rows, MatchType_TeamSwiss, 0, &deals);
  EXPECT_EQ(contrast.Get_BoardNum(), 1);
  EXPECT_EQ(Wide_ToUtf8(contrast.GetTitle()), "Open A Round 1 Board contrast, board 1");
  EXPECT_EQ(contrast.Rows().size(), 4u);
  EXPECT_EQ(ContractStat_Program().Board(), 1);
  // Board 1's four results differ in contract, declarer or tricks, so each gets a line of its own.
  EXPECT_EQ(ContractStat_Program().Lines().size(), 4u);

  // In this menu 2012 and 2013 choose boards 1 and 2, 2004 chooses all boards (number 0), and 2002
  // hands the statistics on.
  PopupMenu_Model menu = WindowMenu_Shown(contrast);
  // An ASSERT, since the rest of the test has no meaning if the second board can't be chosen.
  ASSERT_NE(menu.Find(2013), nullptr);
  EXPECT_FALSE(menu.Find(2012)->checked == false);
  WindowMenu_Choose(contrast, 2013);
  EXPECT_EQ(contrast.Get_BoardNum(), 2);
  EXPECT_EQ(contrast.Rows().size(), 2u);
  EXPECT_EQ(ContractStat_Program().Board(), 2);
  WindowMenu_Choose(contrast, 2004);
  EXPECT_EQ(contrast.Get_BoardNum(), 0);
  EXPECT_EQ(contrast.Rows().size(), 6u);
  EXPECT_TRUE(WindowMenu_Shown(contrast).Find(2004)->checked);
  EXPECT_EQ(contrast.StoredRows().size(), 6u);  // switching never drops stored rows

  // The statistics command hands its title, statistics and deal on.
  std::string title;
  // Starts at -1 because 0 is a real answer here: it is the board number handed on for all boards,
  // so a 0 below proves that the opener ran.
  int board = -1;
  int datum = 0;
  // The opener writes to the test's locals by reference, so it must not be called once they are
  // gone.
  contrast.SetStatOpener([&](const std::string& t, const ContractStat& s, const DealList_kk::DealOne_kk& d, int) {
    title = t;
    board = d.GetBoardNumber();
    datum = s.Datum();
  });
  WindowMenu_Choose(contrast, 2002);
  EXPECT_EQ(title, "Open A Round 1 Contract statistics");
  EXPECT_EQ(board, 0);
  // Back to a single board, so the same command must now add the board to the title and hand on
  // that board's deal.
  WindowMenu_Choose(contrast, 2012);
  WindowMenu_Choose(contrast, 2002);
  EXPECT_EQ(title, "Open A Round 1 Contract statistics, board 1");
  EXPECT_EQ(board, 1);
  EXPECT_EQ(datum, 330);  // (420 + 50 + 450 + 400) / 4
}

TEST_F(RoundAnalysisWindowsTest, TitlesAndDiagramsDrawWhereTheyBelong) {
  AnalysisDesktop root;
  root.language = Lang_English;
  WndGrid_BoardContrast contrast;
  Place(contrast, root, SheetId_BoardContrast);
  const ContrastRows rows = TeamRows(false);
  const DealList_kk deals = Deals(1, 2);
  contrast.Fill(0, &rows, MatchType_TeamSwiss, 0, &deals);
  // Starts away from the origin, so a drawing that ignored the body's left or top would land
  // outside the limits checked below.
  const Gdi_Rect body{1000, 1000, 20000, 28000};
  RecordingCanvas dc;
  contrast.DrawTitle(dc, body, 1, Output_Screen);
  ASSERT_EQ(dc.OpsOf(CanvasOp::Text).size(), 1u);
  const CanvasOp title = dc.OpsOf(CanvasOp::Text)[0];
  const Gdi_Rect title_rect = contrast.TitleRect(body);
  EXPECT_EQ(title.state.font.face, "微软雅黑");
  // The font takes nine tenths of the nominal 800, which makes 720.
  EXPECT_EQ(title.state.font.height, 800 * 90 / 100);
  EXPECT_EQ(title.state.text_color, Color_Rgb(0, 64, 64));
  EXPECT_EQ(title.rect, title_rect);
  // SetPlace was not called in this test, so the title has no place before it.
  EXPECT_EQ(title.text, "Board contrast, board 1");
  EXPECT_EQ(contrast.SubtitleHeight(), 3700);

  dc.Clear();
  contrast.DrawSubtitle(dc, body, Output_Screen);
  EXPECT_FALSE(dc.Ops().empty());
  // The band is 100 lower than the 3700 kept for the subtitle, and its width follows from its
  // height: 3600 * 72 / 62 is 4180 in whole numbers.
  const Gdi_Rect band = BoardContrast_DiagramRect(title_rect, 3700);
  EXPECT_EQ(band.left, title_rect.left - 800);
  // One unit of slack is allowed on the left.
  for (const CanvasOp& op : dc.OpsOf(CanvasOp::Text)) EXPECT_GE(op.rect.left, band.left - 1) << op.text;
  // Nothing of the diagram reaches the title above or the table header below.
  const Gdi_Rect drawn = OpsBounds(dc);
  EXPECT_GE(drawn.top, title_rect.bottom);
  // Strictly less, because the table header begins at this line.
  EXPECT_LT(drawn.bottom, title_rect.bottom + contrast.SubtitleHeight());
  EXPECT_LE(drawn.right, title_rect.right);
  EXPECT_EQ(band.Height(), 3600);
  EXPECT_EQ(band.Width(), 3600 * 72 / 62);
  // With all boards shown there is no single deal to draw, so the subtitle must leave the canvas
  // untouched.
  WindowMenu_Choose(contrast, 2004);
  dc.Clear();
  contrast.DrawSubtitle(dc, body, Output_Screen);
  EXPECT_TRUE(dc.Ops().empty());  // no diagram for all boards

  RecordingCanvas page;
  // With 2 and 3 passed, the 2 follows the title in brackets; the call with 1 and 1 further down
  // draws the title alone.
  RoundAnalysis_DrawTitle(page, {0, 0, 1000, 800}, "Board contrast", 2, 3);
  EXPECT_EQ(page.Texts(), std::vector<std::string>{"Board contrast (2)"});
  // A composed title longer than its band is drawn whole in a smaller font that fits the band.
  RecordingCanvas narrow;
  const std::string long_title = "Spring pairs Section A Round 1 Session 2 Board contrast";
  RoundAnalysis_DrawTitle(narrow, {0, 0, 1000, 800}, long_title, 1, 1);
  ASSERT_EQ(narrow.OpsOf(CanvasOp::Text).size(), 1u);
  const CanvasOp drawn_title = narrow.OpsOf(CanvasOp::Text)[0];
  EXPECT_EQ(drawn_title.text, long_title);
  EXPECT_LT(drawn_title.state.font.height, 800 * 90 / 100);
  // TextExtent measures in the selected font, so the font the title was drawn with has to be
  // selected again first.
  narrow.SelectFont(drawn_title.state.font);
  EXPECT_LE(narrow.TextExtent(long_title).cx, 1000);

  WndGrid_ContractStat stat;
  Place(stat, root, SheetId_ContractStat);
  // With a single score the datum is that score, so the window's title must end in 420.
  ContractStat built(1);
  built.AddContract("4S", "N", "=", 420);
  built.Build();
  stat.Fill("Contract statistics, board 1", built, deals.FindByBoard(1), 0);
  EXPECT_EQ(Wide_ToUtf8(stat.GetTitle()), "Contract statistics, board 1 (datum 420)");
  const Gdi_Rect page_body = stat.BodyRect(Output_Screen, stat.PageRect(1, Output_Screen), false);
  // The table starts 7900 right of the body's edge, which leaves the room at its left for the
  // diagram.
  EXPECT_EQ(stat.TableArea(1, Output_Screen).left, page_body.left + 7900);
  const Gdi_Rect stat_title = stat.TitleRect(body);
  // A box 7200 wide and 6200 high: from 700 left of the title to 6500 right of it, and from 1200
  // to 7400 below it.
  EXPECT_EQ(ContractStat_DiagramBox(stat_title), (Gdi_Rect{stat_title.left - 700, stat_title.bottom + 1200,
                                                          stat_title.left + 6500, stat_title.bottom + 7400}));
  dc.Clear();
  stat.DrawTitle(dc, body, 1, Output_Screen);
  ASSERT_EQ(dc.OpsOf(CanvasOp::Text).size(), 1u);
  EXPECT_EQ(dc.OpsOf(CanvasOp::Text)[0].rect.left, stat_title.left - 800);
  // This title is smaller than the board contrast's: nine tenths of 650 is 585.
  EXPECT_EQ(dc.OpsOf(CanvasOp::Text)[0].state.font.height, 650 * 90 / 100);
  dc.Clear();
  stat.DrawSubtitle(dc, body, Output_Screen);
  EXPECT_FALSE(dc.Ops().empty());
  EXPECT_LT(OpsBounds(dc).right, body.left + ContractStat_TableLeft);  // clear of the table
  // So too on the window's own page.
  dc.Clear();
  stat.DrawSubtitle(dc, page_body, Output_Screen);
  EXPECT_LT(OpsBounds(dc).right, stat.TableArea(1, Output_Screen).left);
}

TEST_F(RoundAnalysisWindowsTest, GrabEveryWindowInBothLanguages) {
  for (int lang : {Lang_Chinese, Lang_English}) {
    const std::string suffix = lang == Lang_Chinese ? "_zh" : "_en";
    AnalysisDesktop root;
    root.language = lang;
    const ContrastRows rows = TeamRows(lang == Lang_Chinese);
    const DealList_kk deals = Deals(1, 2);
    WndGrid_BoardContrast contrast;
    Place(contrast, root, SheetId_BoardContrast);
    contrast.Fill(0, &rows, MatchType_TeamSwiss, 0, &deals);
    Grab(root, contrast, "board_contrast_1" + suffix);
    WindowMenu_Choose(contrast, 2004);
    Grab(root, contrast, "board_contrast_all" + suffix);
    contrast.hide();

    WndGrid_ContractStat stat;
    Place(stat, root, SheetId_ContractStat);
    // The grab above left the shared statistics on all boards. Choosing board 1 refills them, to
    // match the title and the deal passed to Fill; the command works though the window is hidden.
    WindowMenu_Choose(contrast, 2012);
    // A reference, so Build() works on the program's own statistics and not on a copy.
    ContractStat& built = ContractStat_Program();
    built.Build();
    stat.Fill(ContractStat_Title("", 1, lang), built, deals.FindByBoard(1), 0);
    Grab(root, stat, "contract_stat" + suffix);
    stat.hide();

    WndGrid_Log_TD log;
    Place(log, root, SheetId_LogTD);
    Log_TD_list list;
    TimeValue t;
    Time_FromFields(t, 2026, 3, 5, 9, 5, 0);
    list.Add(1, 10, 3, 8, "5", "1234=" + std::string(lang == Lang_Chinese ? "李裁判" : "Lee"), t);
    // Spans are in seconds: 600 puts this entry at 09:15, and the 1500 below puts the last one at
    // 09:30.
    list.Add(1, 10, 4, 4, "6,7", "1234=Wang", Time_AddSpan(t, 600));
    list.Add(1, 10, 2, 1, "9", lang == Lang_Chinese ? "3NT 北 =  改为 4S 南 -1" : "3NT N = to 4S S -1",
             Time_AddSpan(t, 1500));
    log.Fill("TD log", list.Entries_forRound(1, 10), false);
    Grab(root, log, "td_log" + suffix);
    log.hide();
  }
}

// A long log's view measures and holds the page it draws (and a few of the widest entries, so
// that every page is laid out alike), never the whole log: every row of 200,000 measured at each
// repaint held the window for minutes, and their rows hundreds of megabytes. Closed, it holds none.
TEST_F(RoundAnalysisWindowsTest, LogViewMeasuresAndHoldsOnlyThePageItDraws) {
  AnalysisDesktop root;
  root.language = Lang_English;
  root.show();
  struct Drawn {
    int measured = 0;
    std::size_t rows_held = 0;
    std::size_t rows_after_close = 0;
    int pages = 0;
    std::vector<std::string> page_two;
  };
  // Draws pages one and two of a log of `count` entries in a view of its own and takes the figures
  // on the way. The order matters: each figure is read before the next step changes what the view
  // holds.
  auto draw = [&](int count) {
    Drawn drawn;
    WndGrid_Log_TD view;
    Place(view, root, SheetId_LogTD);
    const Log_TD_list::EntryList entries = RoundLog(count);
    view.Fill("TD log", entries, false);
    CountingCanvas dc;
    const Gdi_Rect page = view.PageRect(1, Output_Screen);
    view.DrawPage(dc, page, page, 1, Output_Screen);
    drawn.measured = dc.measured;
    drawn.rows_held = view.Rows().size();
    drawn.pages = view.PageCount();
    // Page two goes to a second canvas, so `measured` stays the cost of page one alone.
    RecordingCanvas second;
    view.DrawPage(second, view.PageRect(2, Output_Screen), view.PageRect(2, Output_Screen), 2, Output_Screen);
    drawn.page_two = second.Texts();
    view.hide();
    // Read while the view still exists, so an empty list comes from hiding it and not from its
    // destruction.
    drawn.rows_after_close = view.Rows().size();
    return drawn;
  };
  const Drawn small = draw(400);
  const Drawn large = draw(8000);
  // Twenty times the entries should give about twenty times the pages; half of that is asked for,
  // because a partly filled last page weighs more in the short log.
  EXPECT_GT(large.pages, 20 * small.pages / 2);
  // Without this, the equality below would also hold if nothing had been measured at all.
  EXPECT_GT(small.measured, 0);
  EXPECT_EQ(large.measured, small.measured);
  EXPECT_LT(large.rows_held, 100u);
  EXPECT_EQ(large.rows_after_close, 0u);
  // Page two draws the entries after page one's, in the log's order, the same at any length.
  EXPECT_EQ(large.page_two, small.page_two);
  const Log_TD_list::EntryList entries = RoundLog(400);
  // Finds an entry by its time text. The 400 entries run from 09:00 to 15:39 of one day, so no two
  // share a minute.
  const auto drawn_time = [&](const Log_TD_list::Log_TD_one& entry) {
    return std::find(small.page_two.begin(), small.page_two.end(), Time_ToDateHourMinute(entry.Get_LogTime())) !=
           small.page_two.end();
  };
  // The first entry belongs to page one; finding it here would mean that page two had started
  // over.
  EXPECT_FALSE(drawn_time(entries.front()));
  int on_page_two = 0;
  for (const auto& entry : entries) on_page_two += drawn_time(entry) ? 1 : 0;
  EXPECT_GT(on_page_two, 10);
}
