/*
 * Checks the geometry, page answers, menus and drawing of the team and pair scorecard views. The
 * free Scorecard_ functions are tested with plain numbers first, then whole views are filled
 * through BuildGrid and asked for their rows, areas and pages. Drawing goes to a RecordingCanvas,
 * whose recorded operations are compared by text, colour and rectangle. One idea runs through most
 * of it: table, title and up to sixteen deal diagrams share a single upright page, so the number
 * of deals decides how much room the rows get.
 */
#include "sheets/scorecard_view.h"

#include <gtest/gtest.h>

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "tests/ui_kit/model/grid_view_fixture.h"
#include "ui_kit/model/canvas_recording.h"

namespace {

// The table view the scorecard layers sit on in these tests; SetGridData as the window has it.
class TestScorecardBase : public TestGridView {
 public:
  // Starts at -1 so that a test can tell whether BuildGrid passed its mode down to SetGridData.
  int last_mode = -1;
  void SetGridData(const std::u16string& title, const Grid_RowInfo_kk& templ, const std::vector<Grid_RowInfo_kk>& rows,
                   int mode, const std::string& subtitle) {
    last_mode = mode;
    SetGridModel(title, templ, rows, subtitle);
  }
};

using TestTeamScorecard = WndGridBase_Scorecard_team_kk<WndGridBase_Scorecard_kk<TestScorecardBase>>;
using TestPairScorecard = WndGridBase_Scorecard_PairIndi_kk<WndGridBase_Scorecard_kk<TestScorecardBase>>;

// A body 19250 wide and 27500 high. The deal cells derive from it: a quarter of the width is 4812
// and a sixth of the height 4583, both rounded down.
constexpr Gdi_Rect kBody{1000, 1000, 20250, 28500};

// Boards are numbered from 1, matching the lines of TeamCard, so that a deal finds its auctions by
// board number. The deal text has the full 52 places but holds no card.
std::vector<DealList_kk::DealOne_kk> Deals(int count) {
  std::vector<DealList_kk::DealOne_kk> deals(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    deals[static_cast<size_t>(i)].SetBoardNumber(i + 1);
    deals[static_cast<size_t>(i)].SetDealText(std::string(52, Card_None));
  }
  return deals;
}

// Builds a card with the given numbers of boards and sum rows. The players' entry numbers follow
// their team: team 1 sits North-South in the open room and East-West in the closed room.
TeamScorecard_data<Reader::Page> TeamCard(int boards, int sums) {
  TeamScorecard_data<Reader::Page> data;
  data.SetHeaderTexts({PageText("1.Red Dragons"), PageText("2.Blue Whales"), PageText("1.Li"), PageText("1.Zhang"),
                       PageText("2.Wang(capt)"), PageText("2.Chen"), PageText("2.Liu"), PageText("2.Zhao"),
                       PageText("1.Sun"), PageText("1.Zhou")});
  for (int b = 1; b <= boards; ++b) {
    TeamScorecard_Board_flat<Reader::Page> line;
    line.board = b;
    line.open_contract = PageText("4S");
    line.open_ns_score = 420;
    line.closed_contract = PageText("4S");
    line.closed_ns_score = -50;
    line.difference = 470;
    line.home_points = PageText("10");
    // One character per call, each followed by a blank. The product is taken before the remainder,
    // so boards 1, 2 and 3 open with bids 5, 10 and 15 places above the first, and board 6 is back
    // at the first bid.
    line.open_auction = PageText(std::string(1, static_cast<char>(Call_FirstBid + 5 * b % 30)) + " C C C ");
    line.closed_auction = PageText("C C C C ");
    data.AddBoard(line);
  }
  // Sum rows are joined by semicolons and their fields by commas, so two sums read
  // "IMP,10,0;IMP,10,0". No sums gives an empty text.
  std::string sum_text;
  for (int s = 0; s < sums; ++s) sum_text += (s ? ";" : "") + std::string("IMP,10,0");
  (void)data.sums.FromText(sum_text);
  return data;
}

// With one to sixteen deals the rows share 16865, capped at 880: 16865 / 42 gives 401, while 16865
// / 12 = 1405 is cut to 880. Without a deal block they share 25900, capped at 1000, so 40 rows get
// 647.
TEST(ScorecardGeometry, RowHeightSharesTheRoomBesideTheDeals) {
  EXPECT_EQ(Scorecard_RowHeight(42, 16), 401);
  EXPECT_EQ(Scorecard_RowHeight(5, 0), 1000);
  EXPECT_EQ(Scorecard_RowHeight(20, 4), 843);
  EXPECT_EQ(Scorecard_RowHeight(12, 9), 880);
  EXPECT_EQ(Scorecard_RowHeight(3, 17), 1000);  // no deal block: 25900 over at least 8 rows
  EXPECT_EQ(Scorecard_RowHeight(40, 17), 647);
}

// The two rows of deals are measured up from the bottom of the body: 28500 - 2 * 4583 = 19334.
// Just the upper row is raised by 412, and from eleven deals on it is not raised either. Up to
// eight deals leave table and title at full width.
TEST(ScorecardGeometry, EightDealsSitInTwoRowsOfFourUnderTheTable) {
  // Y0 19334, cells 4812 x 4583, the first row 412 higher since there are at most ten.
  EXPECT_EQ(Scorecard_DealCell(kBody, 0, 8), (Gdi_Rect{1000, 19334 - 412, 5812, 19334 - 412 + 4583}));
  EXPECT_EQ(Scorecard_DealCell(kBody, 3, 8), (Gdi_Rect{1000 + 3 * 4812, 19334 - 412, 1000 + 4 * 4812, 23917 - 412}));
  EXPECT_EQ(Scorecard_DealCell(kBody, 4, 8), (Gdi_Rect{1000, 19334 + 4583, 5812, 19334 + 2 * 4583}));
  EXPECT_EQ(Scorecard_DealCell(kBody, 0, 11).top, 19334);
  const Gdi_Rect area{1000, 2200, 20250, 28500};
  EXPECT_EQ(Scorecard_TableArea(area, 8), area);
  EXPECT_EQ(Scorecard_TitleRect({1962, 1000, 19288, 2200}, 19250, 8), (Gdi_Rect{1962, 1000, 19288, 2200}));
}

// The ninth deal opens a column at the right edge: 20250 - 4812 = 15438. Four cells stacked
// upwards from 19334 reach 19334 - 4 * 4583 = 1002, which is where this one starts. The table
// gives up the column and a gap of 100, the title the column alone.
TEST(ScorecardGeometry, NineDealsNarrowTheTableForOneColumn) {
  const Gdi_Rect area{1000, 2200, 20250, 28500};
  EXPECT_EQ(Scorecard_TableArea(area, 9).right, 20250 - 4912);
  EXPECT_EQ(Scorecard_TitleRect({1962, 1000, 19288, 2200}, 19250, 9).right, 19288 - 4812);
  const Gdi_Rect ninth = Scorecard_DealCell(kBody, 8, 9);
  EXPECT_EQ(ninth.left, 15438);
  EXPECT_EQ(ninth.top, 1002);
  EXPECT_EQ(ninth.Width(), 4812);
  EXPECT_EQ(ninth.Height(), 4583);
}

// Two columns use cells a fifth of the body wide, 19250 / 5 = 3850, so the left one starts at
// 20250 - 7700 = 12550. Thirteen deals already need the second column, as the title shows.
TEST(ScorecardGeometry, SixteenDealsStandInTwoColumnsAtTheRight) {
  const Gdi_Rect area{1000, 2200, 20250, 28500};
  EXPECT_EQ(Scorecard_TableArea(area, 16).right, 20250 - (2 * 3850 + 100));
  EXPECT_EQ(Scorecard_TitleRect({1962, 1000, 19288, 2200}, 19250, 13).right, 19288 - 7700);
  // Deals 8 to 11 fill the left column from the top down and 12 to 15 the right one: index 13
  // lands in column 1, row 1.
  for (int i = 8; i < 16; ++i) {
    const Gdi_Rect cell = Scorecard_DealCell(kBody, i, 16);
    EXPECT_EQ(cell.left, 12550 + ((i - 8) / 4) * 3850) << i;
    EXPECT_EQ(cell.Width(), 3850);
    EXPECT_EQ(cell.top, 1002 + ((i - 8) % 4) * 4583) << i;
  }
}

TEST(ScorecardGeometry, NoOrSeventeenDealsDrawNoBlockAndKeepTheClosingNote) {
  // Both ends outside the range of one to sixteen behave alike: with seventeen deals no partial
  // block is drawn, the table keeps the full body width and the rows go back to the 1000 limit.
  for (int count : {0, 17}) {
    TestPairScorecard view;
    view.landscape = true;
    std::vector<OneBoard_pair<Reader::Page>> lines(3);
    const auto deals = Deals(count);
    view.BuildGrid({&lines, &deals, 0, "Pairs", "", GridData_RebuildOnly, ""});
    EXPECT_TRUE(view.ClosingNote()) << count;
    EXPECT_EQ(view.RowHeight(0), 1000);
    RecordingCanvas dc;
    view.DrawSubtitle(dc, kBody, Output_Printer);
    EXPECT_TRUE(dc.Ops().empty()) << count;
    EXPECT_EQ(view.TableArea(1, Output_Printer).right,
              view.BodyRect(Output_Printer, view.PageRect(1, Output_Printer), true).right);
  }
}

TEST(ScorecardView, AnswersAsAnUprightPaperPageTitledWithTheScorecardWord) {
  TestPairScorecard view;
  EXPECT_FALSE(view.IsLandscape());
  EXPECT_TRUE(view.UsePaperColours());
  EXPECT_TRUE(view.WideBody());
  EXPECT_TRUE(view.LargeHeaderFont());
  EXPECT_FALSE(view.BackgroundPicture());
  EXPECT_TRUE(view.RepeatHeader());
  view.services.language = Lang_Chinese;
  // The title is made anew on each call, so a prefix or language set later shows at once without a
  // new BuildGrid.
  EXPECT_EQ(view.PageTitle(), u"记分表");  // no blank before the sheet when nothing heads it
  view.SetTitlePrefix("第3轮");
  EXPECT_EQ(view.PageTitle(), u"第3轮 记分表");
  view.services.language = Lang_English;
  EXPECT_EQ(view.PageTitle(), u"第3轮 Scorecard[cn:记分表]");  // the English text as it stands
  // Setting a row height changes nothing: the rows always share the page.
  EXPECT_EQ(view.RowHeight(2500), 0);
  // Zero asks for the height instead of setting one. With no rows filled yet the share is capped
  // at 1000.
  EXPECT_EQ(view.RowHeight(0), 1000);
}

TEST(ScorecardView, WindowMenuPrintsOrCloses) {
  const PopupMenu_Model menu = Scorecard_WindowMenu(Lang_Chinese);
  ASSERT_EQ(menu.Rows().size(), 3u);
  EXPECT_EQ(menu.Rows()[0].id, ScorecardMenu_Print);
  EXPECT_EQ(menu.Rows()[0].label, "打印...");
  EXPECT_TRUE(menu.Rows()[1].separator);
  EXPECT_EQ(menu.Rows()[2].id, ScorecardMenu_Close);
  EXPECT_EQ(menu.Rows()[2].label, "关闭(回到主窗口)");
  EXPECT_EQ(Scorecard_WindowMenu(Lang_English).Rows()[2].label, "Close (Back to the main window)");
}

// Auctions are found by board number, not by index: board 2 is data.lines[1]. The second argument
// picks the room, 0 for open and 1 for closed, and a board that the card lacks gives an empty
// text.
TEST(ScorecardView, DealBlockAsksEachBoardsAuctionsOfBothRooms) {
  TestTeamScorecard view;
  const TeamScorecard_data<Reader::Page> data = TeamCard(3, 1);
  const auto deals = Deals(3);
  view.BuildGrid({&data, &deals, 0, "IMP", "R1", GridData_RebuildOnly});
  EXPECT_EQ(view.AuctionTextOfBoard(2, 0), data.lines[1].open_room.Get_Auction().Text());
  EXPECT_EQ(view.AuctionTextOfBoard(2, 1), "C C C C ");
  EXPECT_EQ(view.AuctionTextOfBoard(9, 0), "");
  RecordingCanvas dc;
  view.DrawSubtitle(dc, kBody, Output_Printer);
  int frames = 0;
  // Counts just the dark green lines whose first point is the corner of the first cell. That
  // corner is the raised one, since three deals are within the limit of ten.
  for (const CanvasOp& op : dc.OpsOf(CanvasOp::Line)) {
    if (op.state.pen.color == Color_Rgb(0, 96, 0) && op.points[0] == Gdi_Point{1000, 19334 - 412}) ++frames;
  }
  EXPECT_EQ(frames, 1);  // the first deal's frame starts at its cell's corner
  // Three dealer lines, each with its four passes in the second corner.
  int dashes = 0;
  // A pass is drawn as "-", so three closed-room auctions of four passes give at least twelve. The
  // check is a lower bound because dashes from elsewhere on the diagrams count too.
  for (const std::string& text : dc.Texts()) dashes += text == "-" ? 1 : 0;
  EXPECT_GE(dashes, 3 * 4);
  EXPECT_FALSE(view.ClosingNote());
}

// The fullest case: two header rows, 36 boards and three sum rows make 41 rows, beside and above
// sixteen deals. A team card never flows onto a second page, so the row height has to absorb all
// of it.
TEST(TeamScorecardView, ThirtySixBoardsAndSixteenDealsStayOnePage) {
  TestTeamScorecard view;
  const TeamScorecard_data<Reader::Page> data = TeamCard(36, 3);
  const auto deals = Deals(16);
  view.BuildGrid({&data, &deals, 0, "IMP", "", GridData_Show});
  EXPECT_EQ(view.last_mode, GridData_Show);
  EXPECT_EQ(view.GetTitle(), u"队赛记分表");
  // The view asks ScorecardLanguage while it builds, so overriding that method is enough to turn
  // the sheet title English.
  struct English : TestTeamScorecard {
    int ScorecardLanguage() override { return Lang_English; }
  } english;
  english.BuildGrid({&data, &deals, 0, "IMP", "", GridData_Show});
  EXPECT_EQ(english.GetTitle(), u"Team scorecard");
  EXPECT_EQ(view.PageCount(), 1);
  const int h = view.RowHeight(0);
  // 16865 / 41 is 411, the plain share, with no further lowering needed for sixteen deals.
  EXPECT_EQ(h, 16865 / 41);
  EXPECT_LE(h, 880);
  for (const auto& row : view.Rows()) EXPECT_EQ(row.Get_Page(), 1);
  // The table ends above the deals beside it.
  const Gdi_Rect area = view.TableArea(1, Output_Printer);
  const Gdi_Rect body = view.BodyRect(Output_Printer, view.PageRect(1, Output_Printer), true);
  // Row rectangles count from the top of the table, the deal cells from the page. Adding area.top
  // brings both to the same origin before they are compared.
  EXPECT_LE(area.top + view.Rows().back().Rect().bottom, Scorecard_DealCell(body, 0, 16).top);
  EXPECT_LE(area.right, Scorecard_DealCell(body, 8, 16).left);
  EXPECT_FALSE(view.RepeatHeader());
  EXPECT_EQ(view.SubtitleHeight(), 0);
}

TEST(ScorecardView, TableEndsAboveTheDealsUnderIt) {
  // A pair card repeats its header and has a subtitle: what does not fit goes on.
  TestPairScorecard pair;
  std::vector<OneBoard_pair<Reader::Page>> lines(26);
  const auto twelve = Deals(12);
  pair.BuildGrid({&lines, &twelve, 0, "Pairs", "Group A", GridData_RebuildOnly, ""});
  const Gdi_Rect body = pair.BodyRect(Output_Printer, pair.PageRect(1, Output_Printer), true);
  const Gdi_Rect area = pair.TableArea(1, Output_Printer);
  EXPECT_EQ(area.bottom, Scorecard_DealCell(body, 0, 12).top - Scorecard_DealBlockGap);
  EXPECT_EQ(pair.PageCount(), 2);
  // Each page starts its rows at the top of the table area again, so every row, on either page,
  // must end within the area's height.
  for (const auto& row : pair.Rows()) EXPECT_LE(row.Rect().bottom, area.Height());

  // A team card is one page: its rows get low enough instead.
  TestTeamScorecard team;
  const TeamScorecard_data<Reader::Page> data = TeamCard(36, 3);
  const auto eight = Deals(8);
  team.BuildGrid({&data, &eight, 0, "IMP", "", GridData_RebuildOnly});
  const Gdi_Rect team_area = team.TableArea(1, Output_Printer);
  // Forty-one rows would get 411 each by the plain share. With at most ten deals the upper deal
  // row begins 412 higher, so the view has to go below that share to stay clear of it.
  EXPECT_LT(team.RowHeight(0), Scorecard_RowHeight(41, 8));
  // The body here was taken from the pair view; the comparison holds as long as both views lay out
  // the same body rectangle.
  EXPECT_LE(team_area.top + team.Rows().back().Rect().bottom, Scorecard_DealCell(body, 0, 8).top);
  for (const auto& row : team.Rows()) EXPECT_EQ(row.Get_Page(), 1);
}

// The emblem is drawn as a square of the band's height, 1200, set in 60 from the left, whatever
// the picture's own proportions. The home name may begin only to the right of it.
TEST(TeamScorecardView, HomeNameKeepsClearOfTheEmblem) {
  struct Emblem : CanvasPicture {
    std::string Name() const override { return "325"; }
    Gdi_Size Size() const override { return {400, 438}; }
  } emblem;
  RecordingCanvas dc;
  Scorecard_team_DrawTitleBand(dc, {1000, 1000, 11000, 2200}, "A very long home team name indeed", "B",
                               Scorecard_TeamColours{}, &emblem, Lang_English);
  const auto pictures = dc.OpsOf(CanvasOp::Picture);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].rect, (Gdi_Rect{1060, 1000, 2260, 2200}));
  const auto texts = dc.OpsOf(CanvasOp::Text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "A very long home team name indeed");
  EXPECT_GE(texts[0].rect.left, pictures[0].rect.right);
  EXPECT_LT(texts[0].state.font.height, 800 * 76 / 100);  // shrunk to its room
  // The away name shrinks with it: one long name read as a note beside the other's full size.
  EXPECT_EQ(texts[2].text, "B");
  EXPECT_EQ(texts[2].state.font.height, texts[0].state.font.height);
  // All three parts share one font height, so the longest name sets the size for the whole line.
  EXPECT_EQ(texts[1].state.font.height, texts[0].state.font.height);
  EXPECT_LE(texts[0].rect.right, texts[1].rect.left);
  EXPECT_LE(texts[1].rect.right, texts[2].rect.left);
  EXPECT_LE(texts[2].rect.right, 11000);
}

// The second fill is smaller than the first, so leftovers would show: two header rows, two boards
// and one sum row make five. Game type and title prefix are replaced along with the rows.
TEST(TeamScorecardView, RefillReplacesTheContent) {
  TestTeamScorecard view;
  const TeamScorecard_data<Reader::Page> first = TeamCard(5, 2);
  const TeamScorecard_data<Reader::Page> second = TeamCard(2, 1);
  const auto deals = Deals(2);
  view.BuildGrid({&first, &deals, 1, "IMP", "A", GridData_RebuildOnly});
  view.BuildGrid({&second, &deals, 7, "VP", "B", GridData_RebuildOnly});
  EXPECT_EQ(view.Rows().size(), 2u + 2u + 1u);
  EXPECT_EQ(view.GetGameType(), 7);
  EXPECT_EQ(view.GetTitlePrefix(), "B");
  EXPECT_EQ(view.DealsShown().size(), 2u);
}

// Both team names are 13 characters long, so the word between them falls in the middle of the
// table. The pieces must touch edge to edge, and a rounding slack of 2 is allowed for the centre.
// Names that fit keep the full height, 800 * 76 / 100 = 608.
TEST(TeamScorecardView, TitleBandPutsTheTeamsAroundVs) {
  TestTeamScorecard view;
  const TeamScorecard_data<Reader::Page> data = TeamCard(4, 1);
  const auto deals = Deals(4);
  view.BuildGrid({&data, &deals, 0, "IMP", "", GridData_RebuildOnly});
  RecordingCanvas dc;
  const Gdi_Rect body = view.BodyRect(Output_Printer, view.PageRect(1, Output_Printer), true);
  view.DrawTitle(dc, body, 1, Output_Printer);
  const auto texts = dc.OpsOf(CanvasOp::Text);
  ASSERT_EQ(texts.size(), 3u);
  const Gdi_Rect area = view.TableArea(1, Output_Printer);
  const int mid = (area.left + area.right) / 2;
  // One line, home, the word between, away, centred: names of one length put the word in the middle.
  EXPECT_EQ(texts[0].text, "1.Red Dragons");
  EXPECT_EQ(texts[0].state.text_color, Color_Rgb(208, 0, 0));
  EXPECT_EQ(texts[1].text, " 对 ");  // the card's language (Chinese without a root), never " vs "
  EXPECT_EQ(texts[1].state.text_color, Color_Black);
  EXPECT_EQ(texts[2].text, "2.Blue Whales");
  EXPECT_EQ(texts[2].state.text_color, Color_Rgb(0, 0, 192));
  EXPECT_GE(texts[0].rect.left, area.left);
  EXPECT_EQ(texts[0].rect.right, texts[1].rect.left);
  EXPECT_EQ(texts[1].rect.right, texts[2].rect.left);
  EXPECT_LE(texts[2].rect.right, area.right);
  EXPECT_NEAR((texts[1].rect.left + texts[1].rect.right) / 2, mid, 2);
  for (const auto& text : texts) EXPECT_EQ(text.state.font.height, 800 * 76 / 100) << text.text;
}

// The room boxes live in the first cell of the sum rows, so a card without sums has no place for
// them: the band is empty and nothing is painted.
TEST(TeamScorecardView, RoomBoxesOnlyWithSumRows) {
  const Scorecard_TeamColours colours;
  TeamScorecard_data<Reader::Page> data = TeamCard(2, 0);
  TestTeamScorecard without;
  const auto deals = Deals(2);
  without.BuildGrid({&data, &deals, 0, "IMP", "", GridData_RebuildOnly});
  EXPECT_TRUE(Scorecard_team_RoomBand(without, {0, 0}).IsEmpty());
  RecordingCanvas none;
  without.PaintOwnSubtitle(none, kBody, Output_Printer);
  EXPECT_TRUE(none.Ops().empty());

  data = TeamCard(2, 2);
  TestTeamScorecard with;
  with.BuildGrid({&data, &deals, 0, "IMP", "", GridData_RebuildOnly});
  const Gdi_Rect band = Scorecard_team_RoomBand(with, {0, 0});
  const auto& rows = with.Rows();
  // With two sum rows the band runs from the top of the first to the bottom of the last, and is as
  // wide as their first cell.
  EXPECT_EQ(band.top, rows[rows.size() - 2].Rect().top);
  EXPECT_EQ(band.bottom, rows.back().Rect().bottom);
  EXPECT_EQ(band.left, 0);
  EXPECT_EQ(band.right, rows.back().Cells()[0].Rect().right);

  RecordingCanvas dc;
  Scorecard_team_PaintRoomBoxes(dc, band, data, Lang_Chinese, colours);
  std::vector<std::pair<std::string, ColorRef>> texts;
  for (const CanvasOp& op : dc.OpsOf(CanvasOp::Text)) texts.emplace_back(op.text, op.state.text_color);
  const ColorRef red = colours.home, blue = colours.away, ink = colours.ink;
  // Painting goes room title, North, South, East, West, first for the open room and then for the
  // closed one. The home colour marks North-South in the open room and East-West in the closed
  // room. East's name takes a leading blank and West's a trailing one.
  const std::vector<std::pair<std::string, ColorRef>> expected = {
      {" 开室 ", ink}, {"Li", red}, {"Zhang", red}, {" Wang", blue}, {"Chen ", blue},
      {" 闭室 ", ink}, {"Liu", blue}, {"Zhao", blue}, {" Sun", red}, {"Zhou ", red}};
  EXPECT_EQ(texts, expected);
}

TEST(TeamScorecardView, RoomBandOf3000KeepsItsMiddle2000) {
  const TeamScorecard_data<Reader::Page> data = TeamCard(1, 1);
  RecordingCanvas dc;
  // The band is 3000 high, so 500 is left free above and below and the boxes are laid out between
  // 1500 and 3500. Each half is 4800 wide, which puts a 960 wide box at (4800 - 960) / 2 = 1920,
  // and 30 % of 2000 makes it 600 high.
  Scorecard_team_PaintRoomBoxes(dc, {0, 1000, 10000, 4000}, data, Lang_English, Scorecard_TeamColours{});
  const auto boxes = dc.OpsOf(CanvasOp::FrameRoundRect);
  ASSERT_EQ(boxes.size(), 2u);
  // Halves 0..4800 and 5200..10000; boxes 20 % by 30 % of 2000, centred.
  EXPECT_EQ(boxes[0].rect, (Gdi_Rect{1920, 2200, 1920 + 960, 2800}));
  EXPECT_EQ(boxes[1].rect, (Gdi_Rect{5200 + 1920, 2200, 5200 + 1920 + 960, 2800}));
  const auto texts = dc.OpsOf(CanvasOp::Text);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].text, " Open ");
  EXPECT_EQ(texts[1].text, "Li");
  EXPECT_EQ(texts[1].state.font.height, 600);
  EXPECT_EQ(texts[1].rect, (Gdi_Rect{0, 1500, 4800, 2200}));  // North above the box
}

}  // namespace
