/*
 * Works out where a scorecard page puts its title, table and deal diagrams, and paints the
 * diagrams, the team title and the two room boxes. The functions keep no state between calls and
 * work on the rectangles, counts and canvas passed in. The number of deals steers the layout: row
 * height, title width, table width and diagram cells all branch on it, so their limits and
 * percentages have to change together. For a team card, the rectangle measured from the sum rows
 * is what the room boxes are then fitted into. Painters put back the font and text colour they
 * found.
 */
#include "sheets/scorecard_view.h"

#include <algorithm>

#include "core/text_bilingual.h"
#include "sheets/deal_diagram.h"
#include "sheets/sheet_texts.h"
#include "ui_kit/model/gdi_draw.h"
#include "ui_kit/model/window_menu_texts.h"

namespace {

constexpr int RowsBesideDeals = 16865;
constexpr int RowsWithoutDeals = 25900;
constexpr int MinRowsCounted = 8;
constexpr int DealBlockFontHeight = 450;
constexpr int TitleFontMax = 800;
constexpr int EmblemSide = 2200;
constexpr int RoomBandMax = 2000;
constexpr const char* TitleFace = "微软雅黑";
constexpr const char* BoxFace = "Microsoft Sans Serif";
constexpr int SingleCentred = DrawText_Center | DrawText_SingleLine | DrawText_VCenter;

constexpr const char* kText_OpenRoomBox = " 开室 || Open ||<其它>";
constexpr const char* kText_ClosedRoomBox = " 闭室 || Closed ||<其它>";

// The two rows of four under the table hold eight deals, so columns begin with the ninth. Above
// the maximum there is no deal block, and the table keeps its full width.
bool DealColumns(int deals) { return deals >= 9 && deals <= Scorecard_MaxDeals; }

// Percent of the width one deal column takes, and how many columns there are.
int ColumnPercent(int deals) { return deals <= 12 ? 25 : 20; }
// A column holds four deals: 9 to 12 need one column of 25 percent, 13 to 16 two of 20 percent.
int ColumnCount(int deals) { return deals <= 12 ? 1 : 2; }

}  // namespace

bool Scorecard_HasDealBlock(int deals) { return deals >= 1 && deals <= Scorecard_MaxDeals; }

int Scorecard_RowHeight(int rows, int deals) {
  // Keeps an empty table from dividing by zero. It changes no height, since even 16865 / 8 = 2108
  // is above both caps.
  rows = std::max(rows, MinRowsCounted);
  const int fitted = (Scorecard_HasDealBlock(deals) ? RowsBesideDeals : RowsWithoutDeals) / rows;
  // The cap rules short tables and the shared room long ones: with 8 deals, 16 rows give 1054, cut
  // to 1000, while 20 rows give 843.
  const int cap = DealColumns(deals) ? 880 : 1000;
  return std::min(fitted, cap);
}

Gdi_Rect Scorecard_TitleRect(const Gdi_Rect& grid_title, int body_width, int deals) {
  Gdi_Rect r = grid_title;
  if (deals >= 9 && deals <= 12) {
    r.right -= 25 * body_width / 100;
  } else if (deals >= 13 && deals <= Scorecard_MaxDeals) {
    // Each column is rounded before doubling, as in Scorecard_DealCell, so both agree to the unit:
    // a width of 10003 gives 2 * 2000 = 4000, not 4001.
    r.right -= 2 * (20 * body_width / 100);
  }
  return r;
}

Gdi_Rect Scorecard_TableArea(const Gdi_Rect& grid_area, int deals) {
  Gdi_Rect r = grid_area;
  // The width is read before the right edge moves. The extra 100 parts the table from the columns:
  // 14 deals on a width of 10000 take 2 * 2000 + 100 = 4100.
  if (DealColumns(deals)) r.right -= ColumnCount(deals) * (ColumnPercent(deals) * r.Width() / 100) + 100;
  return r;
}

// Cell 0 is in the upper of the two bottom rows, so this top includes the lift that row gets with
// ten deals or fewer.
int Scorecard_DealBlockTop(const Gdi_Rect& body, int deals) { return Scorecard_DealCell(body, 0, deals).top; }

Gdi_Rect Scorecard_DealCell(const Gdi_Rect& body, int index, int count) {
  const int L = body.left, T = body.top, R = body.right, B = body.bottom;
  // Two sixths of the height, rounded as sixths, go to the two bottom rows; a body 6000 high gives
  // y0 = 4000 and h = 1000.
  const int y0 = B - 2 * ((B - T) / 6);
  const int h = (B - y0) / 2;
  const int c = (R - L) / 4;
  if (index < 8) {
    Gdi_Rect cell{L + (index % 4) * c, y0 + (index / 4) * h, L + (index % 4 + 1) * c, y0 + (index / 4 + 1) * h};
    // Up to ten deals, the column at the right ends at least two cells above y0, so the upper row
    // can rise by 9 percent of a cell without touching it.
    if (count <= 10 && index < 4) cell = cell.Offset(0, -(9 * h / 100));
    return cell;
  }
  const int d = ColumnPercent(count) * (R - L) / 100;
  const int first_left = R - ColumnCount(count) * d;
  const int left = first_left + ((index - 8) / 4) * d;
  // The columns fill downwards and a full one ends at y0. In a body of 10000 by 6000 from the
  // origin with 16 deals, index 13 is the second cell of the second column: left 8000, top 1000.
  const int top = y0 - 4 * h + ((index - 8) % 4) * h;
  return {left, top, left + d, top + h};
}

void Scorecard_DrawDealBlock(Canvas& dc, const Gdi_Rect& body, const std::vector<DealList_kk::DealOne_kk>& deals,
                             int game_type, int language, const Scorecard_AuctionOf& auction_of) {
  const int count = static_cast<int>(deals.size());
  if (!Scorecard_HasDealBlock(count)) return;
  const Gdi_FontSpec old_font = dc.SelectFont(Gdi_FontSpec(DealBlockFontHeight, BoxFace));
  for (int i = 0; i < count; ++i) {
    const auto& deal = deals[static_cast<size_t>(i)];
    // Auctions are looked up by the deal's own board number; the place in the list only picks the
    // cell.
    const int board = deal.GetBoardNumber();
    Deal_PaintDiagram(dc, game_type, language, Scorecard_DealCell(body, i, count), deal, auction_of(board, 0),
                      auction_of(board, 1));
  }
  dc.SelectFont(old_font);
}

PopupMenu_Model Scorecard_WindowMenu(int language) {
  PopupMenu_Model menu;
  menu.AddItem(ScorecardMenu_Print, Text_SelectLanguage(kText_WindowMenuPrint, language));
  menu.AddSeparator();
  menu.AddItem(ScorecardMenu_Close, Text_SelectLanguage(kText_WindowMenuClose, language));
  return menu;
}

void Scorecard_team_DrawTitleBand(Canvas& dc, const Gdi_Rect& band, const std::string& home,
                                  const std::string& away, const Scorecard_TeamColours& colours,
                                  const CanvasPicture* emblem, int language) {
  const int side = std::min(EmblemSide, band.Height());
  // The two names and the word between them are one line, centred beside the emblem: a long name takes room
  // from the other's side, and when the line is too long both names shrink alike (one long
  // home name drawn at a third of the away name's size read as a note).
  const int left = emblem != nullptr ? band.left + 60 + side + 60 : band.left;
  int height = std::min(band.Height(), TitleFontMax) * 76 / 100;
  const Gdi_FontSpec old_font = dc.SelectFont(Gdi_FontSpec(height, TitleFace));
  const std::string versus = " " + Text_SelectLanguage(kText_Versus, language) + " ";
  const int whole = dc.TextExtent(home).cx + dc.TextExtent(versus).cx + dc.TextExtent(away).cx;
  if (whole > band.right - left && whole > 0) {
    // Scales the font by the room over the measured width, with 5 percent to spare: 608 high,
    // 12000 wide in a room of 10000 becomes 481.
    height = std::max(1, height * (band.right - left) * 95 / 100 / whole);
    dc.SelectFont(Gdi_FontSpec(height, TitleFace));
  }
  // Measured again because the font may have changed; the three rectangles below join without gaps
  // only with the widths of the font in use.
  const int home_w = dc.TextExtent(home).cx, vs_w = dc.TextExtent(versus).cx, away_w = dc.TextExtent(away).cx;
  const int x = left + std::max(0, (band.right - left - home_w - vs_w - away_w) / 2);
  constexpr int kLine = DrawText_Left | DrawText_SingleLine | DrawText_VCenter;
  const ColorRef old_color = dc.SetTextColor(colours.home);
  dc.DrawText(home, {x, band.top, x + home_w, band.bottom}, kLine);
  dc.SetTextColor(Color_Black);
  dc.DrawText(versus, {x + home_w, band.top, x + home_w + vs_w, band.bottom}, kLine);
  dc.SetTextColor(colours.away);
  dc.DrawText(away, {x + home_w + vs_w, band.top, x + home_w + vs_w + away_w, band.bottom}, kLine);
  dc.SetTextColor(old_color);
  dc.SelectFont(old_font);
  if (emblem != nullptr) {
    // Kept inside the band, so that it never covers the table under it.
    dc.StretchPicture(*emblem, {band.left + 60, band.top, band.left + 60 + side, band.top + side});
  }
}

Gdi_Rect Scorecard_team_RoomBand(const GridInfo_kk& grid, Gdi_Point origin) {
  constexpr int SumRowTag = 2;
  Gdi_Rect band;
  const auto& rows = grid.Rows();
  // Walks up from the last row and stops at the first with another tag, so only the unbroken run
  // of sum rows at the end counts.
  for (auto it = rows.rbegin(); it != rows.rend() && it->Get_Tag() == SumRowTag; ++it) {
    if (it->Cells().empty()) continue;
    const Gdi_Rect r = it->Cells().front().Rect();
    if (band.IsEmpty()) {
      band = r;
    } else {
      band = {std::min(band.left, r.left), std::min(band.top, r.top), std::max(band.right, r.right),
              std::max(band.bottom, r.bottom)};
    }
  }
  // Returned without the offset, so that a table with no sum rows gives a plain empty band, for
  // which no room boxes are drawn.
  if (band.IsEmpty()) return {};
  return band.Offset(origin.x, origin.y);
}

void Scorecard_team_PaintRoomBoxes(Canvas& dc, Gdi_Rect band, const TeamScorecard_data<Reader::Page>& data,
                                   int language, const Scorecard_TeamColours& colours) {
  if (band.IsEmpty()) return;
  if (band.Height() > RoomBandMax) {
    // Trims a tall band equally above and below: a height of 3000 loses 500 at each end.
    const int cut = (band.Height() - RoomBandMax) / 2;
    band.top += cut;
    band.bottom = band.top + RoomBandMax;
  }
  const int f = band.Height() * 30 / 100;
  const int mid = (band.left + band.right) / 2;
  const int gap = band.Width() * 2 / 100;
  struct Room {
    Gdi_Rect half;
    const char* label;
    TeamScorecard_Text north, south, east, west;
    ColorRef ns, ew;
  };
  // The colours swap between the rooms because a team sits North-South in one and East-West in the
  // other.
  const Room rooms[2] = {
      {{band.left, band.top, mid - gap, band.bottom}, kText_OpenRoomBox, TeamScorecard_OpenNorth,
       TeamScorecard_OpenSouth, TeamScorecard_OpenEast, TeamScorecard_OpenWest,
       colours.home, colours.away},
      {{mid + gap, band.top, band.right, band.bottom}, kText_ClosedRoomBox, TeamScorecard_ClosedNorth,
       TeamScorecard_ClosedSouth, TeamScorecard_ClosedEast,
       TeamScorecard_ClosedWest, colours.away, colours.home},
  };
  const ColorRef old_color = dc.TextColor();
  auto text = [&](const std::string& value, const char* face, int flags, const Gdi_Rect& r, ColorRef colour) {
    dc.SetTextColor(colour);
    const Gdi_FontSpec old_font = dc.SelectFont(Gdi_FontSpec(f, face));
    Gdi_DrawTextRect(flags | DrawText_SingleLine, dc, value, face, f, false, Color_None, r);
    dc.SelectFont(old_font);
  };
  for (const Room& room : rooms) {
    const Gdi_Rect& h = room.half;
    const int bw = h.Width() * 20 / 100;
    const int bh = h.Height() * 30 / 100;
    const int bx = h.left + (h.Width() - bw) / 2;
    const int by = h.top + (h.Height() - bh) / 2;
    const Gdi_Rect box{bx, by, bx + bw, by + bh};
    Gdi_FillRoundRect(dc, Color_None, colours.ink, 10, 3, box);
    text(Text_SelectLanguage(room.label, language), BoxFace, DrawText_Center | DrawText_VCenter, box, colours.ink);
    text(data.HeaderText(room.north).Text(), BoxFace, DrawText_Center | DrawText_Bottom,
         {h.left, h.top, h.right, box.top}, room.ns);
    text(data.HeaderText(room.south).Text(), TitleFace, DrawText_Center | DrawText_Top,
         {h.left, box.bottom, h.right, h.bottom}, room.ns);
    // The space added here, and the one after West's name, keeps the text off the sides of the
    // box.
    text(" " + data.HeaderText(room.east).Text(), TitleFace, DrawText_Left | DrawText_VCenter,
         {box.right, h.top, h.right, h.bottom}, room.ew);
    text(data.HeaderText(room.west).Text() + " ", TitleFace, DrawText_Right | DrawText_VCenter,
         {h.left, h.top, box.left, h.bottom}, room.ew);
  }
  dc.SetTextColor(old_color);
}
