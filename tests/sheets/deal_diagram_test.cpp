#include "sheets/deal_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/text_bilingual.h"
#include "ui_kit/model/canvas_recording.h"

namespace {

// A scorecard cell of eight deals: W 4812, H 4583.
constexpr Gdi_Rect kCell{0, 0, 4812, 4583};
// The first auction's area in that cell and its cells of a five-row grid.
constexpr Gdi_Rect kFirstArea{4812 - 1420 - 50, 50, 4812 - 50, 33 * 4583 / 100 + 50};
constexpr int kCellW = 1420 / 4;
constexpr int kCellH = (33 * 4583 / 100) / 5;
constexpr int kAuctionFont = 325;
constexpr int kMainFont = static_cast<int>(0.105 * 4583);
constexpr int kTableFont = 92 * 4583 / 1000;
constexpr int kSmallFont = 75 * kTableFont / 100;
constexpr ColorRef kPointsColour = Color_Rgb(0, 128, 128);

const std::string kSpade = "\xE2\x99\xA0";
const std::string kHeart = "\xE2\x99\xA5";

std::string Hands(const std::string& n, const std::string& e, const std::string& s, const std::string& w) {
  return PbnHand_ToCards(n) + PbnHand_ToCards(e) + PbnHand_ToCards(s) + PbnHand_ToCards(w);
}

// North void in hearts; nobody holds more than five cards in a suit.
DealList_kk::DealOne_kk SampleDeal(int board) {
  DealList_kk::DealOne_kk deal;
  deal.SetBoardNumber(board);
  deal.SetDealText(Hands("AKQJ9..AKQ2.AKQ2", "T87.AKQJ.JT9.JT9", "654.T987.876.876", "32.65432.543.543"));
  deal.SetDDSText("77777" "-----" "77777" "-----");
  return deal;
}

DealList_kk::DealOne_kk EastWithEightSpades() {
  DealList_kk::DealOne_kk deal = SampleDeal(1);
  deal.SetDealText(Hands("A9..AKQ2.AKQ6543", "KQJT8765.AKQJ.J.", "432.T987.876.876", "2.65432.5432.543"));
  return deal;
}

std::string Call(char code) { return std::string(1, code) + " "; }
std::string Bid(int level, int strain) { return Call(static_cast<char>(Call_FirstBid + 5 * (level - 1) + strain)); }
std::string Passes(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += Call(Call_Pass);
  return text;
}
// `bids` rising bids from 1C, then three passes.
std::string RisingAuction(int bids) {
  std::string text;
  for (int i = 0; i < bids; ++i) text += Call(static_cast<char>(Call_FirstBid + i));
  return text + Passes(3);
}

struct CallCell {
  int column, row;
  std::string text;
  int top;
};

// The calls drawn in the first auction's area, by grid cell.
std::vector<CallCell> FirstAuction(const RecordingCanvas& dc) {
  std::vector<CallCell> cells;
  const int cell_h = kCellH;
  for (const CanvasOp& op : dc.OpsOf(CanvasOp::Text)) {
    // A call may be drawn smaller than the auction font to keep its margins.
    if (op.state.font.height > kAuctionFont || op.rect.left < kFirstArea.left || op.rect.top < kFirstArea.top ||
        op.rect.top > kCell.bottom / 2)
      continue;
    cells.push_back({(op.rect.left - kFirstArea.left) / kCellW, (op.rect.top - kFirstArea.top) / cell_h, op.text,
                     op.rect.top});
  }
  return cells;
}

bool HasLine(const RecordingCanvas& dc, Gdi_Point from, Gdi_Point to) {
  for (const CanvasOp& op : dc.OpsOf(CanvasOp::Line)) {
    if (op.points.size() == 2 && op.points[0] == from && op.points[1] == to) return true;
  }
  return false;
}

int CountTexts(const RecordingCanvas& dc, const std::function<bool(const CanvasOp&)>& match) {
  const auto ops = dc.OpsOf(CanvasOp::Text);
  return static_cast<int>(std::count_if(ops.begin(), ops.end(), match));
}

int PointTexts(const RecordingCanvas& dc) {
  return CountTexts(dc, [](const CanvasOp& op) {
    return op.state.text_color == kPointsColour && op.state.font.height <= kTableFont && op.rect.left < kFirstArea.left;
  });
}

// The left edge of the n-th (0-based) spade symbol drawn: 0 North, 1 East, 2 South, 3 West.
int SpadeLeft(const RecordingCanvas& dc, int n) {
  for (const CanvasOp& op : dc.OpsOf(CanvasOp::Text)) {
    if (op.text == kSpade && n-- == 0) return op.rect.left;
  }
  return -1;
}

TEST(DealDiagram, OneNoTrumpPassedOutShowsTheClosingMarkUnderEast) {
  RecordingCanvas dc;
  Deal_PaintDiagram(dc, 0, Lang_English, kCell, SampleDeal(1), Bid(1, Suit_NoTrump) + Passes(3), "");
  const auto cells = FirstAuction(dc);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0].text, "1N");
  EXPECT_EQ(cells[0].column, Seat_North);
  EXPECT_EQ(cells[1].text, "/");
  EXPECT_EQ(cells[2].text, "/");
  EXPECT_EQ(cells[1].column, Seat_East);
  EXPECT_EQ(cells[2].top - cells[1].top, 25 * kCellH / 100);
  // Outside the long mode the calls are written in the colour of the point counts.
  EXPECT_EQ(dc.OpsOf(CanvasOp::Text).back().state.text_color, kPointsColour);
  EXPECT_EQ(PointTexts(dc), 4);
}

TEST(DealDiagram, FourPassesShowFourDashesAndNoMark) {
  RecordingCanvas dc;
  Deal_PaintDiagram(dc, 0, Lang_English, kCell, SampleDeal(1), Passes(4), "");
  const auto cells = FirstAuction(dc);
  ASSERT_EQ(cells.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(cells[k].text, "-");
    EXPECT_EQ(cells[k].column, k);
  }
}

TEST(DealDiagram, BoardFourStartsInWestsColumnAndTheSecondAuctionSitsBelow) {
  RecordingCanvas dc;
  Deal_PaintDiagram(dc, 0, Lang_English, kCell, SampleDeal(4), "",
                    Bid(1, Suit_Spades) + Call(Call_Double) + Passes(3));
  std::vector<CanvasOp> calls;
  for (const CanvasOp& op : dc.OpsOf(CanvasOp::Text)) {
    if (op.state.font.height <= kAuctionFont && op.rect.left >= kFirstArea.left) calls.push_back(op);
  }
  ASSERT_EQ(calls.size(), 4u);  // 1S, X, then the mark twice
  const int area_left = kFirstArea.left;
  const int area_bottom = kCell.bottom - 50;
  EXPECT_EQ(calls[0].text, "1S");
  EXPECT_EQ((calls[0].rect.left - area_left) / kCellW, Seat_West);
  EXPECT_EQ(calls[1].text, "X");
  EXPECT_EQ((calls[1].rect.left - area_left) / kCellW, Seat_North);
  EXPECT_EQ(calls[2].text, "/");
  EXPECT_EQ((calls[2].rect.left - area_left) / kCellW, Seat_East);
  EXPECT_GT(calls[0].rect.top, kCell.bottom - 33 * kCell.Height() / 100 - 50 - 1);
  EXPECT_LT(calls[0].rect.top, area_bottom);
}

TEST(DealDiagram, SixRowsSwitchToLongModeUnlessEastHoldsEightCards) {
  const std::string six_rows = RisingAuction(20);  // 23 calls from North: six rows of four

  RecordingCanvas normal;
  Deal_PaintDiagram(normal, 0, Lang_English, kCell, SampleDeal(1), "", "");
  RecordingCanvas longer;
  Deal_PaintDiagram(longer, 0, Lang_English, kCell, SampleDeal(1), six_rows, "");
  EXPECT_EQ(PointTexts(normal), 4);
  EXPECT_EQ(PointTexts(longer), 0);
  EXPECT_EQ(SpadeLeft(longer, 1), SpadeLeft(normal, 1) - 24 * kCell.Width() / 100);
  // The double-dummy table narrows to 28 % of the width: its top dash line ends there.
  EXPECT_TRUE(HasLine(longer, {28 * kCell.Width() / 100, kCell.bottom - 33 * kCell.Height() / 100},
                      {28 * kCell.Width() / 100, kCell.bottom - 33 * kCell.Height() / 100 + 60}));
  // All six rows are shown, in an area six fifths as high.
  const auto cells = FirstAuction(longer);
  ASSERT_EQ(cells.size(), 20u + 2u);  // 20 bids, "/" twice
  EXPECT_EQ(cells.back().row, 5);
  EXPECT_TRUE(HasLine(longer, {kFirstArea.right, kFirstArea.top + kCellH * 6},
                      {kFirstArea.right - 60, kFirstArea.top + kCellH * 6}));

  // East's cards stop where the auctions beside them begin.
  int east_right = 0;
  int spades = 0;
  for (const CanvasOp& op : longer.OpsOf(CanvasOp::Text)) {
    if (op.text == kSpade) ++spades;
    if (spades == 2 && op.text != kSpade) {
      east_right = op.rect.right;
      break;
    }
  }
  EXPECT_EQ(east_right, kFirstArea.left);

  RecordingCanvas eight;
  Deal_PaintDiagram(eight, 0, Lang_English, kCell, EastWithEightSpades(), six_rows, "");
  EXPECT_EQ(PointTexts(eight), 4);
  const auto shown = FirstAuction(eight);
  EXPECT_EQ(shown.size(), 20u);  // the five-row grid, nothing after its 20th cell
  const Gdi_Rect last{kFirstArea.left + 3 * kCellW, kFirstArea.top + 4 * kCellH, kFirstArea.left + 4 * kCellW,
                      kFirstArea.top + 5 * kCellH};
  EXPECT_TRUE(HasLine(eight, {last.left, last.top}, {last.right, last.top}));
  EXPECT_TRUE(HasLine(eight, {last.left, last.bottom}, {last.left, last.top}));
}

TEST(DealDiagram, EightRowsInLongModeShowSevenAndFrameTheTwentyEighthCell) {
  const std::string eight_rows = RisingAuction(29);  // 32 calls from North: eight rows of four
  RecordingCanvas dc;
  Deal_PaintDiagram(dc, 0, Lang_English, kCell, SampleDeal(1), eight_rows, "");
  EXPECT_EQ(PointTexts(dc), 0);
  EXPECT_EQ(FirstAuction(dc).size(), 28u);
  const int top = kFirstArea.top + 6 * kCellH;
  EXPECT_TRUE(HasLine(dc, {kFirstArea.left + 3 * kCellW, top}, {kFirstArea.left + 4 * kCellW, top}));
  // In the long mode the calls keep the colour of the last double-dummy cell (black).
  EXPECT_EQ(dc.OpsOf(CanvasOp::Text).back().state.text_color, Color_Black);
}

TEST(DealDiagram, VoidShowsTheSymbolAloneAndTheBoardBoxFollowsTheLanguage) {
  RecordingCanvas dc;
  Deal_PaintDiagram(dc, 0, Lang_Chinese, kCell, SampleDeal(2), "", "");
  const auto texts = dc.Texts();
  ASSERT_GE(texts.size(), 7u);
  const std::vector<std::string> north(texts.begin(), texts.begin() + 7);
  EXPECT_EQ(north, (std::vector<std::string>{kSpade, "AKQJ9", kHeart, "\xE2\x99\xA6", "AKQ2", "\xE2\x99\xA3", "AKQ2"}));
  EXPECT_NE(std::find(texts.begin(), texts.end(), "2"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "发牌:东"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), Vul_Name(Vul_NorthSouth, true)), texts.end());
}

TEST(DealDiagram, DoubleDummyTableShowsOnlyTheLettersWithoutAResult) {
  auto small_texts = [](const RecordingCanvas& dc) {
    std::vector<std::string> texts;
    for (const CanvasOp& op : dc.OpsOf(CanvasOp::Text))
      if (op.state.font.height == kSmallFont) texts.push_back(op.text);
    return texts;
  };
  auto trick_cells = [](const RecordingCanvas& dc) {
    return CountTexts(dc, [](const CanvasOp& op) {
      return op.state.font.height == kTableFont && op.state.text_color != kPointsColour;
    });
  };
  RecordingCanvas solved;
  Deal_PaintDiagram(solved, 0, Lang_English, kCell, SampleDeal(1), "", "");
  EXPECT_EQ(small_texts(solved), (std::vector<std::string>{"N", "\xE2\x99\xA3", "\xE2\x99\xA6", kHeart, kSpade,
                                                           "N", "S", "E", "W"}));
  EXPECT_EQ(trick_cells(solved), 20);

  DealList_kk::DealOne_kk unsolved = SampleDeal(1);
  unsolved.SetDDSText("");
  RecordingCanvas dc;
  Deal_PaintDiagram(dc, 0, Lang_English, kCell, unsolved, "", "");
  EXPECT_EQ(small_texts(dc), (std::vector<std::string>{"N", "S", "E", "W"}));
  EXPECT_EQ(trick_cells(dc), 0);
}

TEST(DealDiagram, KeepsTheCallersFontAndColour) {
  RecordingCanvas dc;
  dc.SelectFont(Gdi_FontSpec(450, "Microsoft Sans Serif"));
  dc.SetTextColor(Color_Rgb(1, 2, 3));
  Deal_PaintDiagram(dc, 0, Lang_English, kCell, SampleDeal(1), Bid(1, Suit_NoTrump) + Passes(3), Passes(4));
  EXPECT_EQ(dc.Font(), Gdi_FontSpec(450, "Microsoft Sans Serif"));
  EXPECT_EQ(dc.TextColor(), Color_Rgb(1, 2, 3));
}

// --- records that are not whole ---

TEST(DealDiagramBadRecords, ShortDealTextDrawsTheCardsThereAre) {
  DealList_kk::DealOne_kk deal = SampleDeal(1);
  deal.SetDealText(deal.GetDealText().substr(0, 20));  // North whole, East seven cards
  RecordingCanvas dc;
  Deal_PaintDiagram(dc, 0, Lang_English, kCell, deal, "", "");
  int cards = 0;
  std::vector<std::string> points;
  for (const CanvasOp& op : dc.OpsOf(CanvasOp::Text)) {
    if (op.state.font.height == kMainFont) cards += static_cast<int>(op.text.size());
    if (op.state.text_color == kPointsColour) points.push_back(op.text);
  }
  EXPECT_EQ(cards, 20);
  EXPECT_EQ(points, (std::vector<std::string>{"28", "0", "10", "0"}));  // N, S, E, W

  RecordingCanvas empty;
  deal.SetDealText("");
  Deal_PaintDiagram(empty, 0, Lang_English, kCell, deal, "", "");
  EXPECT_EQ(CountTexts(empty, [](const CanvasOp& op) { return op.state.font.height == kMainFont; }), 0);
  // Every hand still shows its four suit symbols, and the table its header.
  EXPECT_EQ(CountTexts(empty, [](const CanvasOp& op) { return op.text == kSpade; }), 4 + 1);
}

TEST(DealDiagramBadRecords, CodesOutsideTheDeckShowNothing) {
  DealList_kk::DealOne_kk deal = SampleDeal(1);
  std::string text = deal.GetDealText();
  text[0] = Card_None;           // 47, no card
  text[1] = static_cast<char>(0xFF);
  text[2] = 'z';
  deal.SetDealText(text);
  RecordingCanvas dc;
  Deal_PaintDiagram(dc, 0, Lang_English, kCell, deal, "", "");
  // North held spades AKQJ9; the first three codes are gone.
  const auto texts = dc.Texts();
  EXPECT_EQ(texts[1], "J9");
}

TEST(DealDiagramBadRecords, ShortOrLongDoubleDummyRowsDrawWhatTheyHold) {
  DealList_kk::DealOne_kk deal = SampleDeal(1);
  deal.SetDDSRow(Seat_North, "43");
  deal.SetDDSRow(Seat_East, "");
  deal.SetDDSRow(Seat_South, "1234567");
  deal.SetDDSRow(Seat_West, "5");
  RecordingCanvas dc;
  Deal_PaintDiagram(dc, 0, Lang_English, kCell, deal, "", "");
  std::vector<std::string> small, cells;
  for (const CanvasOp& op : dc.OpsOf(CanvasOp::Text)) {
    if (op.state.font.height == kSmallFont) small.push_back(op.text);
    if (op.state.font.height == kTableFont && op.state.text_color != kPointsColour) cells.push_back(op.text);
  }
  EXPECT_EQ(small, (std::vector<std::string>{"N", "\xE2\x99\xA3", "\xE2\x99\xA6", "S", "E", "W"}));
  EXPECT_EQ(cells, (std::vector<std::string>{"4", "3", "1", "2", "3", "4", "5", "5"}));
}

TEST(DealDiagramBadRecords, OddAuctionTextDrawsItsWholeCalls) {
  RecordingCanvas dc;
  Deal_PaintDiagram(dc, 0, Lang_English, kCell, SampleDeal(1), Bid(1, Suit_NoTrump) + Passes(3) + "C", "x");
  const auto cells = FirstAuction(dc);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0].text, "1N");
  // A second auction of one stray byte has no call and draws nothing, not even its lines.
  EXPECT_FALSE(HasLine(dc, {kFirstArea.right, kCell.bottom - 50 - 33 * kCell.Height() / 100},
                       {kFirstArea.right - 60, kCell.bottom - 50 - 33 * kCell.Height() / 100}));
}

}  // namespace

namespace {

// The compass square of kCell: s = 90 % of the compass width W / 5, moved left by 15 % of s.
constexpr int kSquareS = 90 * (2 * (4812 / 10)) / 100;
constexpr int kSquareLeft = 4812 / 2 - kSquareS / 2 - 15 * kSquareS / 100;
constexpr int kSquareRight = 4812 / 2 + kSquareS / 2 - 15 * kSquareS / 100;

// Two-digit counts for West and East: as wide as real digits (60 % of the height), they keep a
// gap between them and stay inside the square instead of reading as one four-digit number.
TEST(DealDiagram, WestAndEastPointCountsKeepApartInsideTheSquare) {
  DealList_kk::DealOne_kk deal;
  deal.SetBoardNumber(1);
  // N 4, E 10, S 15, W 11.
  deal.SetDealText(Hands("5432.5432.5432.A", "AKQ.J76.876.8765", "J76.AK.J9.KQJ432", "T98.QT98.AKQT.T9"));
  ASSERT_EQ(deal.HandPoints(Seat_North) + deal.HandPoints(Seat_East) + deal.HandPoints(Seat_South), 29);
  ASSERT_GE(deal.HandPoints(Seat_West), 10);
  ASSERT_GE(deal.HandPoints(Seat_East), 10);
  RecordingCanvas dc(60);
  Deal_PaintDiagram(dc, 0, Lang_English, kCell, deal, "", "");
  const int mid_y = kCell.Height() / 2;
  std::vector<Gdi_Rect> sides;  // the counts level with the square's centre: West's, East's
  for (const CanvasOp& op : dc.OpsOf(CanvasOp::Text))
    if (op.state.text_color == kPointsColour && op.rect.top < mid_y && op.rect.bottom > mid_y) {
      const int width = static_cast<int>(op.text.size()) * std::abs(op.state.font.height) * 60 / 100;
      // Where the text really lies: West's from the box's left, East's up to its right.
      const bool west = op.rect.right < 4812 / 2 - 15 * kSquareS / 100;
      sides.push_back(west ? Gdi_Rect{op.rect.left, 0, op.rect.left + width, 0}
                           : Gdi_Rect{op.rect.right - width, 0, op.rect.right, 0});
      EXPECT_LE(width, op.rect.Width()) << op.text;
    }
  ASSERT_EQ(sides.size(), 2u);
  std::sort(sides.begin(), sides.end(), [](const Gdi_Rect& a, const Gdi_Rect& b) { return a.left < b.left; });
  const int half = kSquareS / 2;
  EXPECT_GE(sides[1].left - sides[0].right, half / 5 * 2 - 1);
  EXPECT_GT(sides[0].left, kSquareLeft);
  EXPECT_LT(sides[1].right, kSquareRight);
}

// The four counts share one size in which each fits its box, across and up (before, the
// narrow side boxes shrank their counts and the wide ones drew theirs taller than the box).
TEST(DealDiagram, PointCountsShareOneSizeThatFitsTheirBoxes) {
  DealList_kk::DealOne_kk deal;
  deal.SetBoardNumber(1);
  deal.SetDealText(Hands("5432.5432.5432.A", "AKQ.J76.876.8765", "J76.AK.J9.KQJ432", "T98.QT98.AKQT.T9"));
  RecordingCanvas dc(60);
  Deal_PaintDiagram(dc, 0, Lang_English, kCell, deal, "", "");
  const std::vector<CanvasOp> texts = dc.OpsOf(CanvasOp::Text);  // a copy: the pointers below point into it
  std::vector<const CanvasOp*> counts;
  for (const CanvasOp& op : texts)
    if (op.state.text_color == kPointsColour && op.rect.left < kFirstArea.left) counts.push_back(&op);
  ASSERT_EQ(counts.size(), 4u);
  for (const CanvasOp* op : counts) {
    const int height = std::abs(op->state.font.height);
    EXPECT_EQ(height, std::abs(counts[0]->state.font.height)) << op->text;
    EXPECT_LE(static_cast<int>(op->text.size()) * height * 60 / 100, op->rect.Width()) << op->text;
    EXPECT_LE(height, op->rect.Height()) << op->text;
  }
}

TEST(DealDiagram, TheDealerAndVulnerabilityReadAsWritten) {
  const struct {
    int language;
    int board;
    const char* dealer;
    const char* vul;
  } cases[] = {{Lang_Chinese, 2, "发牌:东", "南北"},
               {Lang_English, 2, "Dealer: East", "N-S"},
               // Nobody vulnerable: no blank before the Chinese name, which would indent it.
               {Lang_Chinese, 1, "发牌:北", "双无"},
               {Lang_English, 1, "Dealer: North", "None"}};
  for (const auto& c : cases) {
    RecordingCanvas dc;
    Deal_PaintDiagram(dc, 0, c.language, kCell, SampleDeal(c.board), "", "");
    const auto texts = dc.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.dealer), texts.end()) << c.dealer;
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.vul), texts.end()) << c.vul;
  }
}

// Calls keep a margin in their cell: neighbours never touch, even at real digit widths.
TEST(DealDiagram, CallsKeepAMarginInTheirCells) {
  RecordingCanvas dc(60);
  Deal_PaintDiagram(dc, 0, Lang_English, kCell, SampleDeal(1),
                    Bid(1, Suit_Spades) + Bid(2, Suit_Hearts) + Bid(3, Suit_Spades) + Bid(4, Suit_Hearts) + Passes(3),
                    "");
  std::vector<std::pair<int, int>> spans;  // drawn width centred in each call's box
  for (const CanvasOp& op : dc.OpsOf(CanvasOp::Text))
    if (op.rect.left >= kFirstArea.left && op.rect.bottom <= kFirstArea.bottom && op.text.size() > 1) {
      const int width = Utf8_CharCount(op.text) * std::abs(op.state.font.height) * 60 / 100;
      const int centre = (op.rect.left + op.rect.right) / 2;
      spans.emplace_back(centre - width / 2, centre + width / 2);
    }
  ASSERT_EQ(spans.size(), 4u);
  for (size_t i = 1; i < spans.size(); ++i) EXPECT_GE(spans[i].first - spans[i - 1].second, kCellW / 5 - 2) << i;
}

}  // namespace
