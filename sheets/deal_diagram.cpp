/*
 * Paints one bridge deal into a rectangle: the four hands around a compass square, a board box at
 * the upper left, the double-dummy table at the lower left and up to two auctions in the right
 * corners. Deal_PaintDiagram reads the auctions first, because their row counts decide between a
 * normal and a long layout, and that choice moves East and narrows both the table and the compass.
 * The drawing helpers share the canvas's selected font and text colour, and some measure with
 * whatever font the step before left selected, so their order matters. The caller's font and
 * colour are put back at the end.
 */
#include "sheets/deal_diagram.h"

#include <algorithm>
#include <array>

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "ui_kit/model/gdi_draw.h"

namespace {

constexpr ColorRef Color_Frame = Color_Rgb(0, 96, 0);
constexpr ColorRef Color_BoardBox = Color_Rgb(25, 48, 122);
constexpr ColorRef Color_TableLines = Color_Rgb(96, 96, 96);
constexpr ColorRef Color_Compass = Color_Rgb(128, 128, 128);
constexpr ColorRef Color_Points = Color_Rgb(0, 128, 128);
constexpr ColorRef Color_AuctionLines = Color_Rgb(160, 160, 160);
constexpr ColorRef Color_AuctionCut = Color_Rgb(128, 128, 128);
// A fixed height in canvas units, unlike the fonts of the hands and the table, which follow the
// height of the diagram.
constexpr int AuctionFontHeight = 325;
// Caps the auctions' 34 % share of the width: a diagram 4000 wide gives them 1360, one 5000 wide
// gives 1420 instead of 1700.
constexpr int AuctionMaxWidth = 1420;
constexpr int ShortAuctionRows = 5;
constexpr int LongAuctionRows = 7;
constexpr int DDSStrains = 5;
constexpr int SingleLeft = DrawText_Left | DrawText_SingleLine | DrawText_VCenter;
constexpr int SingleCentred = DrawText_Center | DrawText_SingleLine | DrawText_VCenter;

constexpr const char* kText_Dealer = "发牌:%1||Dealer: %1||<其它>";

// Hand lines from the top: spades, hearts, diamonds, clubs.
constexpr std::array<int, 4> kHandSuits = {Suit_Spades, Suit_Hearts, Suit_Diamonds, Suit_Clubs};

// The default covers clubs and also no-trump, which StrainColour passes on to here.
ColorRef SuitColour(int suit) {
  switch (suit) {
    case Suit_Spades: return Color_Spades;
    case Suit_Hearts: return Color_Hearts;
    case Suit_Diamonds: return Color_Diamonds;
    default: return Color_Black;
  }
}

// The double-dummy table colours clubs green.
ColorRef StrainColour(int strain) {
  return strain == Suit_Clubs ? Color_Rgb(0, 64, 0) : SuitColour(strain);
}

Gdi_FontSpec Font(int height) { return Gdi_FontSpec(height, DealDiagram_Face); }

// A text of the diagram's face in the selected font, smaller when its box is too narrow
// (the fonts standing in for the face run wider than it).
void Fit(Canvas& dc, const std::string& text, const Gdi_Rect& box, int flags, int height) {
  // The height repeats that of the font the caller has already selected, and the text colour must
  // also be set before the call.
  Gdi_DrawTextRect(flags, dc, text, DealDiagram_Face, height, false, Color_None, box);
}

// One empty cell per seat from North up to the dealer, so that the first call stands in the
// dealer's column of a North, East, South, West grid.
Auction_vx AlignedToDealer(const Auction_vx& calls, int board) {
  // Board 3 is dealt by South, so two empty cells come first and the opening call lands in the
  // third column. A negative dealer is raised to 0 and adds no cells.
  Auction_vx aligned(static_cast<size_t>(std::max(Board_Dealer(board), 0)));
  aligned.insert(aligned.end(), calls.begin(), calls.end());
  return aligned;
}

// The complete pairs of the text; an odd last byte is left out.
Auction_vx ReadCalls(std::string text) {
  Auction_vx calls;
  (void)Auction_TextIO(calls, text, false);  // a malformed tail is skipped, the rest is drawn
  return calls;
}

// Counts the dealer's empty cells too and rounds up: two empty cells and seven calls make nine
// cells, (9 + 3) / 4 = 3 rows. No calls means 0 rows, whoever deals.
int RowsOf(const Auction_vx& calls, int board) {
  if (calls.empty()) return 0;
  return (static_cast<int>(AlignedToDealer(calls, board).size()) + 3) / 4;
}

// Auction_Draw compares the result with "-" to recognise a pass, so the two must change together.
// The no-trump test has to come before the general bid test, which would otherwise take those bids
// with their longer text.
std::string CallCellText(char code) {
  if (code == Call_Pass) return "-";
  if (Call_IsBid(code) && Call_Strain(code) == Suit_NoTrump) return Int_ToText_ZeroDigit(Call_Level(code)) + "N";
  if (code == Call_Double || code == Call_Redouble || Call_IsBid(code)) return Call_ToText(code, Lang_English);
  return "";  // an empty cell, a cancelled call or a byte that is no call
}

void Auction_Draw(Canvas& dc, int board, const Auction_vx& calls, bool first, const Gdi_Rect& area,
                  int shown_rows) {
  // Only the two sides facing the rest of the diagram are drawn: left and bottom for the auction
  // in the upper corner, left and top for the one in the lower corner.
  if (first) {
    Gdi_DashedPolyline(dc, Color_AuctionLines,
                       {{{area.right, area.bottom}, {area.left, area.bottom}, {area.left, area.top}}});
  } else {
    Gdi_DashedPolyline(dc, Color_AuctionLines,
                       {{{area.right, area.top}, {area.left, area.top}, {area.left, area.bottom}}});
  }
  const Auction_vx aligned = AlignedToDealer(calls, board);
  // A short auction still divides the area by five, so its rows are not stretched. For six or
  // seven rows the caller enlarges the area in step, which keeps the cell height the same.
  const int rows = std::max(shown_rows, ShortAuctionRows);
  const int cell_h = area.Height() / rows;
  const int cell_w = area.Width() / 4;
  // Counted in the calls themselves, without the dealer's empty cells. With four passes at the
  // end, as in a passed-out deal, the passes stay dashes and no closing mark is drawn.
  int trailing_passes = 0;
  for (auto it = calls.rbegin(); it != calls.rend() && it->GetCallCode() == Call_Pass; ++it) ++trailing_passes;
  const int count = static_cast<int>(aligned.size());
  const int flags = DrawText_Center | DrawText_Bottom | DrawText_SingleLine;
  // Calls shrink to their cell, less a margin on each side, rather than touch the next one.
  const int margin = cell_w / 10;
  auto draw = [&](const std::string& text, const Gdi_Rect& cell) {
    Gdi_DrawTextRect(flags, dc, text, DealDiagram_Face, AuctionFontHeight, false, Color_None,
                     {cell.left + margin, cell.top, cell.right - margin, cell.bottom});
  };
  for (int k = 0; k < count; ++k) {
    // The remainder gives the column and the quotient the row: k = 6 is the third column of the
    // second row.
    const Gdi_Rect cell{area.left + (k % 4) * cell_w, area.top + (k / 4) * cell_h,
                        area.left + (k % 4 + 1) * cell_w, area.top + (k / 4 + 1) * cell_h};
    const std::string text = CallCellText(aligned[static_cast<size_t>(k)].GetCallCode());
    // A finished auction ends in a closing mark where its last three passes begin.
    if (trailing_passes < 4 && k == count - 3 && text == "-") {
      // Two slashes a quarter of a cell apart form the mark, and the return leaves the remaining
      // two passes undrawn.
      draw("/", cell);
      draw("/", cell.Offset(0, 25 * cell_h / 100));
      return;
    }
    draw(text, cell);
    // The last cell that fits gets a frame around its call when more calls follow. With five rows
    // that is cell 19; an auction of exactly 20 cells fills the grid without the frame.
    if (k == rows * 4 - 1 && k < count - 1) {
      Gdi_DrawRectLines(dc, Color_AuctionCut, 20, cell);
      return;
    }
  }
}

struct Hands {
  std::array<Gdi_Rect, 4> rect;  // by seat
  Gdi_Rect west_before;          // West before the adjustments, for the board box
};

Hands PlaceHands(const Gdi_Rect& r, const Gdi_Rect& compass, const DealList_kk::DealOne_kk& deal,
                 bool long_mode, int auction_left) {
  const int H = r.Height();
  const int W = r.Width();
  // The margin is 0.3 % of the height on both axes, so it stays even whatever the width.
  const Gdi_Rect in = r.Deflate(3 * H / 1000, 3 * H / 1000);
  const int h3 = H / 3;
  Hands hands;
  Gdi_Rect& north = hands.rect[Seat_North];
  Gdi_Rect& east = hands.rect[Seat_East];
  Gdi_Rect& south = hands.rect[Seat_South];
  Gdi_Rect& west = hands.rect[Seat_West];
  // North and South get the same width as West's strip, starting at the compass's left edge and
  // then shifted left by a share of the hand height.
  north = Gdi_Rect{compass.left, in.top, 2 * compass.left - in.left, in.top + h3}.Offset(-37 * h3 / 100, 0);
  south = Gdi_Rect{compass.left, in.bottom - h3, 2 * compass.left - in.left, in.bottom}.Offset(-30 * h3 / 100, 0);
  const int mid = (compass.top + compass.bottom) / 2;
  east = {compass.right, mid - h3 / 2, in.right, mid + h3 / 2};
  west = {in.left, mid - h3 / 2, compass.left, mid + h3 / 2};
  // Saved before the two layouts diverge, so the board box keeps its left and top edges whichever
  // branch runs.
  hands.west_before = west;
  if (long_mode) {
    // With a width of 10000 and the left edge at 0, East moves from 6000 to 3600, past the
    // compass's left edge at 4000. The shift must come before West is clipped, since West then has
    // to end at 3600.
    east = east.Offset(-24 * W / 100, 0);
    // The long auctions reach down beside East, and East's cards stop where they begin, as
    // West's stop where East's begin.
    east.right = std::min(east.right, auction_left);
    west.right = std::min(west.right, east.left);
  } else {
    // Part of the earlier left shift is taken back: South ends about 14 % of the hand height left
    // of the compass edge, North about 29 %.
    south = south.Offset(16 * south.Height() / 100, 0);
    north = north.Offset(8 * north.Height() / 100, 0);
    // With no suit over six cards West can move closer to the compass. Its right edge is set back
    // to the compass, so the shift narrows the rectangle; a longer suit keeps the full width.
    if (deal.LongestSuit(Seat_West) <= 6) {
      west = west.Offset(10 * west.Width() / 100, 0);
      west.right = compass.left;
    }
  }
  // The right corners belong to the auctions.
  north.right = std::min(north.right, auction_left);
  south.right = std::min(south.right, auction_left);
  return hands;
}

// Here g is the width of the suit symbol's column and e the text height given to the drawing call.
// Both are measured by the caller in the font of main_height, so the ranks of the four lines start
// at one common edge.
void DrawHand(Canvas& dc, const Gdi_Rect& rect, const std::string& hand, int main_height, int hand_height,
              int g, int e) {
  const int line_h = rect.Height() / 4;
  for (int i = 0; i < 4; ++i) {
    const int suit = kHandSuits[static_cast<size_t>(i)];
    const int top = rect.top + i * line_h;
    const ColorRef old_color = dc.SetTextColor(SuitColour(suit));
    // Symbols are drawn smaller than the ranks, so the font changes twice per line. The loop ends
    // with the main font selected.
    dc.SelectFont(Font(hand_height));
    Gdi_DrawTextRect(SingleLeft, dc, Suit_Text(suit, true), DealDiagram_Face, e, false, Color_None,
                     {rect.left, top, rect.left + g, top + line_h});
    dc.SelectFont(Font(main_height));
    Gdi_DrawTextRect(SingleLeft, dc, Cards_ToRankText(Hand_CardsOfSuit(hand, suit)), DealDiagram_Face, e,
                     false, Color_None, {rect.left + g, top, rect.right, top + line_h});
    dc.SetTextColor(old_color);
  }
}

void DrawBoardBox(Canvas& dc, const Hands& hands, int board, int vul, int language, int main_height) {
  const Gdi_Rect& wb = hands.west_before;
  // The box stands directly on top of West's unadjusted rectangle and is as tall as it. Its right
  // edge follows North's final position, so it must be drawn after PlaceHands.
  const Gdi_Rect box{wb.left + 100, wb.top - wb.Height(), hands.rect[Seat_North].left - 100, wb.top};
  const int c = (box.top + box.bottom) / 2;
  const int q = (box.bottom - c) / 2;
  const ColorRef old_color = dc.SetTextColor(Color_BoardBox);
  dc.SelectFont(Font(c - box.top));
  Gdi_DrawTextRect(SingleLeft, dc, Int_ToText_ZeroDigit(board), DealDiagram_Face, c - box.top, false,
                   Color_None, {box.left, box.top, box.right, c});
  dc.SelectFont(Font(q));
  const int dealer = Board_Dealer(board);
  const std::string dealer_name = Seat_IsValid(dealer) ? Seat_Name(dealer, language == Lang_Chinese) : "";
  // The two text bands start slightly inside the number's half. In a box 1600 high q is 400, so
  // they begin 120 above the middle and end 680 below it, leaving 120 free at the bottom.
  const int band_top = c - 30 * q / 100;
  // The dealer and the vulnerability in one size, the one in which both fit the box's width.
  const std::string dealer_text = Text_Fill(kText_Dealer, language, {dealer_name});
  // The stored Chinese " 双无" carries a blank for other lists' columns; here it would stand
  // indented under the dealer.
  const std::string vul_text = Text_TrimBlanks(Vul_Name(vul, language == Lang_Chinese));
  int height = q;
  // The extents are valid only while the font of height q is selected. For q = 400, a box 1000
  // wide and a text 1250 wide, the height becomes 400 * 950 / 1250 = 304; the lower bound of 1
  // prevents a zero font height.
  for (const std::string& text : {dealer_text, vul_text})
    if (const int cx = dc.TextExtent(text).cx; cx > box.Width() && cx > 0)
      height = std::min(height, std::max(q * (box.Width() * 95 / 100) / cx, 1));
  dc.SelectFont(Font(height));
  Gdi_DrawTextRect(DrawText_Left | DrawText_SingleLine | DrawText_Bottom, dc, dealer_text, DealDiagram_Face, height,
                   false, Color_None, {box.left, band_top, box.right, band_top + q});
  Gdi_DrawTextRect(SingleLeft, dc, vul_text, DealDiagram_Face, height, false, Color_None,
                   {box.left, band_top + q, box.right, band_top + 2 * q});
  dc.SetTextColor(old_color);
  dc.SelectFont(Font(main_height));
}

// Rows North, South, East, West under a header of strain symbols.
void DrawDDSTable(Canvas& dc, const Gdi_Rect& table, const DealList_kk::DealOne_kk& deal, int table_height,
                  int language) {
  // Only the top and right sides are drawn, as the other two lie along the diagram's frame.
  Gdi_DashedPolyline(dc, Color_TableLines,
                     {{{table.left - 35, table.top}, {table.right, table.top}, {table.right, table.bottom}}});
  const int small = 75 * table_height / 100;
  dc.SelectFont(Font(table_height));
  // The seats' column as wide as its widest mark ("W"; a Chinese mark is wider).
  int letter_w = 0;
  // Measured in the full table font although the marks are drawn in the smaller one, which leaves
  // some room around them.
  for (int seat = Seat_North; seat <= Seat_West; ++seat)
    letter_w = std::max(letter_w, dc.TextExtent(Seat_Mark(For::Page, seat, language).Text()).cx);
  // One header row and four seat rows.
  const int row_h = table.Height() / 5;
  const int column_w = (table.Width() - letter_w) / DDSStrains;
  const int first_x = table.left + letter_w + 1;
  auto cell = [&](int strain, int row) {
    return Gdi_Rect{first_x + strain * column_w, table.top + row * row_h, first_x + (strain + 1) * column_w,
                    table.top + (row + 1) * row_h};
  };
  constexpr std::array<int, 4> kRowSeats = {Seat_North, Seat_South, Seat_East, Seat_West};
  for (int i = 0; i < 4; ++i) {
    const int seat = kRowSeats[static_cast<size_t>(i)];
    const int row = i + 1;
    dc.SetTextColor(Color_Black);
    dc.SelectFont(Font(small));
    Fit(dc, Seat_Mark(For::Page, seat, language).Text(), {table.left, table.top + row * row_h, table.left + letter_w, table.top + (row + 1) * row_h},
        SingleCentred, small);
    const std::string tricks = deal.DDSRow(seat);
    // A row text that is too short leaves its last cells blank, and characters beyond the fifth
    // are ignored.
    const int count = std::min(static_cast<int>(tricks.size()), DDSStrains);
    // The index serves as position in the row text, column number and suit code at once, so the
    // order of the characters must match the suit codes.
    for (int strain = 0; strain < count; ++strain) {
      dc.SetTextColor(StrainColour(strain));
      // The header is drawn along with North's row, so a strain missing from North's text gets no
      // symbol.
      if (seat == Seat_North) {
        dc.SelectFont(Font(small));
        Fit(dc, strain == Suit_NoTrump ? "N" : Suit_Text(strain, true), cell(strain, 0), SingleCentred, small);
      }
      dc.SelectFont(Font(table_height));
      Fit(dc, tricks.substr(static_cast<size_t>(strain), 1), cell(strain, row), SingleCentred, table_height);
    }
  }
  // DrawCompass reads this font back as the upper limit for its point counts, so it has to be left
  // selected.
  dc.SelectFont(Font(table_height));
}

void DrawCompass(Canvas& dc, int cx, int cy, const Gdi_Rect& compass, const DealList_kk::DealOne_kk& deal,
                 bool long_mode) {
  const int s = 90 * compass.Width() / 100;
  Gdi_Rect sq = Gdi_Rect{cx - s / 2, cy - 65 * s / 100, cx + s / 2, cy + 65 * s / 100}.Offset(-15 * s / 100, 0);
  if (long_mode) {
    // The long layout keeps only the left 18 % as a narrow strip: a shape 1800 wide and 2340 high
    // becomes 324 wide and moves 514 to the left. The point counts are left out there.
    sq.right = sq.left + 18 * sq.Width() / 100;
    sq = sq.Offset(-22 * sq.Height() / 100, 0);
  }
  const Gdi_Pen old_pen = dc.SelectPen({Color_Compass, 20, Pen_Solid});
  Gdi_DashedLine(dc, {sq.left, sq.top}, {sq.right, sq.top});
  Gdi_DashedLine(dc, {sq.right, sq.top}, {sq.right, sq.bottom});
  Gdi_DashedLine(dc, {sq.right, sq.bottom}, {sq.left, sq.bottom});
  Gdi_DashedLine(dc, {sq.left, sq.bottom}, {sq.left, sq.top});
  dc.SelectPen(old_pen);
  if (long_mode) return;
  const int qh = sq.Height() / 4;
  const int hw = sq.Width() / 2;
  const int mx = (sq.left + sq.right) / 2;
  const int my = (sq.top + sq.bottom) / 2;
  // Not restored here; Deal_PaintDiagram resets the colour after the auctions.
  dc.SetTextColor(Color_Points);
  // West's and East's counts keep a gap between them and stay off the square's edges, so two
  // two-digit counts never read as one number and no digit is cut by the edge.
  const int gap = hw / 5;
  const int edge = hw / 10;
  // North's count ends 0.8 of a quarter height above the middle and South's starts the same
  // distance below. The middle row reaches only half a quarter each way, so the three rows stay
  // apart.
  const int north_top = my - 180 * qh / 100;
  const int south_top = my + 80 * qh / 100;
  struct Count {
    int seat;
    Gdi_Rect box;
    int align;
  };
  const Count counts[] = {
      {Seat_North, {mx - hw / 2, north_top, mx + hw / 2, north_top + qh}, DrawText_Center},
      {Seat_South, {mx - hw / 2, south_top, mx + hw / 2, south_top + qh}, DrawText_Center},
      {Seat_East, {mx + gap, my - qh / 2, mx + hw - edge, my + qh / 2}, DrawText_Right},
      {Seat_West, {mx - hw + edge, my - qh / 2, mx - gap, my + qh / 2}, DrawText_Left},
  };
  // The four counts in one size, the largest in which each fits its box.
  const int table_height = dc.Font().height;
  int height = table_height;
  // Each count is measured in the table font and can only lower the common height. A count 500
  // wide in a box 400 wide turns 400 into 400 * 380 / 500 = 304.
  for (const Count& count : counts) {
    const Gdi_Size extent = dc.TextExtent(Int_ToText_ZeroDigit(deal.HandPoints(count.seat)));
    if (extent.cx > count.box.Width() * 95 / 100 && extent.cx > 0)
      height = std::min(height, table_height * (count.box.Width() * 95 / 100) / extent.cx);
    if (extent.cy > count.box.Height() && extent.cy > 0)
      height = std::min(height, table_height * count.box.Height() / extent.cy);
  }
  const Gdi_FontSpec table_font = dc.SelectFont(Font(std::max(height, 1)));
  for (const Count& count : counts)
    Fit(dc, Int_ToText_ZeroDigit(deal.HandPoints(count.seat)), count.box,
        count.align | DrawText_SingleLine | DrawText_VCenter, dc.Font().height);
  dc.SelectFont(table_font);
}

}  // namespace

void Deal_PaintDiagram(Canvas& dc, int game_type, int language, const Gdi_Rect& r,
                       DealList_kk::DealOne_kk deal, const std::string& first_auction,
                       const std::string& second_auction) {
  const int L = r.left, T = r.top, R = r.right, B = r.bottom;
  const int W = r.Width(), H = r.Height();
  const Gdi_FontSpec caller_font = dc.Font();
  const ColorRef caller_color = dc.TextColor();
  Gdi_DrawRectLines(dc, Color_Frame, 10, {L, T, R + 5, B + 5});

  const int board = deal.GetBoardNumber();
  const int vul = Vul_OfBoard(board, game_type);
  const Auction_vx calls[2] = {ReadCalls(first_auction), ReadCalls(second_auction)};
  const int rows[2] = {RowsOf(calls[0], board), RowsOf(calls[1], board)};
  // A long auction pushes East's hand left to make room, unless East needs the room itself.
  const bool long_mode = !(deal.LongestSuit(Seat_East) >= 8 || (rows[0] <= 5 && rows[1] <= 5));
  // When East holds a suit of eight or more cards the limit stays at five rows even for a longer
  // auction, which Auction_Draw then cuts off.
  const int limit = long_mode ? LongAuctionRows : ShortAuctionRows;
  const int shown[2] = {std::min(rows[0], limit), std::min(rows[1], limit)};

  const int main_height = static_cast<int>(0.105 * H);
  const int hand_height = 85 * main_height / 100;
  dc.SelectFont(Font(main_height));

  const int cx = (L + R) / 2;
  const int cy = (T + B) / 2;
  const Gdi_Rect compass{cx - W / 10, cy - H / 10, cx + W / 10, cy + H / 10};

  // Hands in the right corners must end at this edge. It includes the 50 units by which the
  // auction areas are later moved in from the frame.
  const int auction_left = R - std::min(34 * W / 100, AuctionMaxWidth) - 50;
  const Hands hands = PlaceHands(r, compass, deal, long_mode, auction_left);
  // Both sizes must be taken while the main font is selected, before DrawHand changes it.
  const int g = dc.TextExtent("G").cx;
  const int e = dc.TextExtent("H").cy;
  for (int seat = Seat_North; seat <= Seat_West; ++seat) {
    DrawHand(dc, hands.rect[static_cast<size_t>(seat)], deal.Hand(seat), main_height, hand_height, g, e);
  }
  DrawBoardBox(dc, hands, board, vul, language, main_height);

  const int table_height = 92 * H / 1000;
  const Gdi_Rect table{L, B - 33 * H / 100, L + (long_mode ? 28 : 34) * W / 100, B};
  DrawDDSTable(dc, table, deal, table_height, language);
  DrawCompass(dc, cx, cy, compass, deal, long_mode);

  dc.SelectFont(Font(AuctionFontHeight));
  // An auction without calls draws nothing, not even its dashed border.
  if (!calls[0].empty()) {
    // Adding 50 and then shifting by -50 puts the left side exactly on auction_left, where the
    // hands stop, and leaves 50 free at the right frame.
    Gdi_Rect area = Gdi_Rect{auction_left + 50, T, R, T + 33 * H / 100}.Offset(-50, 50);
    // Grows downward by whole rows: an area 1650 high has rows of 330, so six rows need 1980.
    if (shown[0] >= 6) area.bottom = area.top + (area.Height() / 5) * shown[0];
    Auction_Draw(dc, board, calls[0], true, area, shown[0]);
  }
  if (!calls[1].empty()) {
    Gdi_Rect area = Gdi_Rect{auction_left + 50, B - 33 * H / 100, R, B}.Offset(-50, -50);
    // Grows upward instead, so the bottom edge stays near the frame.
    if (shown[1] >= 6) area.top = area.bottom - (area.Height() / 5) * shown[1];
    Auction_Draw(dc, board, calls[1], false, area, shown[1]);
  }
  dc.SelectFont(caller_font);
  dc.SetTextColor(caller_color);
}
