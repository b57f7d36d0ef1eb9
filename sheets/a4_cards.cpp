#include "sheets/a4_cards.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "core/typed_number.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "model/match_texts.h"
#include "model/table_texts.h"
#include "ui_kit/model/gdi_draw.h"

namespace {

constexpr int kFlags_CentredLine = 0x125;
constexpr int kFlags_RoomBand = 0x25;
constexpr int kFlags_RightLine = 0x126;
constexpr int kFlags_LeftLine = 0x124;
constexpr int kFlags_CentredBreak = 0x115;
constexpr int kPenWidth = 50;
constexpr int kCardCorner = 1000;
constexpr int kSeatCorner = 100;
// Where the card frame starts under the page's top margin.
constexpr int kCardTopOffset = 2357;

// The card frame both cards share: the body moved in by 3 % of its width, lowered by the
// top offset and widened again by 2 % on each side.
Gdi_Rect CardFrame(Gdi_Rect g) {
  g.top += kCardTopOffset;
  const int w = 2 * g.Width() / 100;
  return {g.left - w, g.top, g.right + w, g.bottom};
}

Gdi_Rect MovedIn(const Gdi_Rect& body) {
  const int m = 3 * body.Width() / 100;
  return body.Deflate(m, m);
}

Gdi_FontSpec PageFont(const std::string& face, bool bold, int height) {
  Gdi_FontSpec font(height, face);
  font.bold = bold;
  return font;
}

// The closed room seats the home team east-west: the heading says so in the page's words.
constexpr const char* kText_EWHome = "主队(坐东西)||Home (sits EW)||<其它>";
constexpr const char* kText_NSAway = "客队(坐南北)||Away (sits NS)||<其它>";
constexpr const char* kText_FontName = "字体名称...||Font name...||<其它>";

}  // namespace

void A4Card_DrawFitted(Canvas& dc, const std::string& text, const Gdi_Rect& rect, int flags) {
  if (text.empty()) return;
  const Gdi_Size extent = dc.TextExtent(text);
  if (extent.cx <= rect.Width() || extent.cx <= 0) {
    dc.DrawText(text, rect, flags);
    return;
  }
  const int percent = std::clamp(rect.Width() * 100 / extent.cx, 1, 95);
  Gdi_FontSpec smaller = dc.Font();
  smaller.height = std::max(1, smaller.height * percent / 100);
  const Gdi_FontSpec previous = dc.SelectFont(smaller);
  dc.DrawText(text, rect, flags);
  dc.SelectFont(previous);
}

// ---------------------------------------------------------------- table-number cards

TableNumCard_Layout TableNumCard_Compute(const Gdi_Rect& body) {
  TableNumCard_Layout l;
  const Gdi_Rect f = CardFrame(MovedIn(body));
  l.frame = f;
  const int t = 12 * f.Height() / 100;
  l.title = {f.left, f.top, f.right, f.top + t};
  l.title_font = 78 * t / 100;
  l.subtitle = {f.left, f.top + t, f.right, f.top + 2 * t};
  l.subtitle_font = 76 * t / 100;
  l.number = {f.left, f.top + 2 * t, f.right, f.bottom - 18 * f.Height() / 100};
  // The room's word fills its band from the number down to 1 mm above the frame's rule (half
  // its pen and a little more): in a font as high as the band its descender ("Open") ran on it.
  l.room = {f.left, l.number.bottom, f.right, f.bottom - kPenWidth / 2 - 135};
  return l;
}

std::vector<int> TableNumCard_Tables(const std::string& range_text) {
  // The dialog refused any range that does not read before it stored it.
  return TypedNumber_ToList(range_text, false)
      .Either([](const std::vector<int>& tables) { return tables; }, [] { return std::vector<int>{}; });
}

void TableNumCard_Draw(Canvas& dc, const Gdi_Rect& body, const TableNumCard_Look& look, const std::string& title,
                       const std::string& subtitle, int match_type, int table, int language) {
  const TableNumCard_Layout l = TableNumCard_Compute(body);
  if (look.frame) Gdi_FillRoundRect(dc, Color_None, A4Card_GreyFrame, kPenWidth, kCardCorner, l.frame);
  const Gdi_FontSpec old_font = dc.SelectFont(PageFont(look.face, look.bold, l.title_font));
  const ColorRef old_colour = dc.SetTextColor(look.text_colour);
  dc.SetOpaqueBackground(false);
  A4Card_DrawFitted(dc, " " + title + " ", l.title, kFlags_CentredLine);
  dc.SelectFont(PageFont(look.face, look.bold, l.subtitle_font));
  A4Card_DrawFitted(dc, subtitle, l.subtitle, kFlags_CentredLine);
  if (MatchType_IsTeamMatch(match_type)) {
    dc.SelectFont(PageFont(look.face, look.bold, l.room.Height()));
    A4Card_DrawFitted(dc, Text_SelectLanguage(table >= 0 ? kText_OpenRoomName : kText_ClosedRoomName, language), l.room,
                      kFlags_RoomBand);
  }
  dc.SelectFont(PageFont(look.face, look.bold, l.number.Height()));
  A4Card_DrawFitted(dc, std::to_string(std::abs(table)), l.number, kFlags_CentredLine);
  dc.SelectFont(old_font);
  dc.SetTextColor(old_colour);
}

void TableNumCard_AppendMenu(PopupMenu_Model& menu, int language, bool frame_on) {
  auto text = [language](const char* literal) { return Text_SelectLanguage(literal, language); };
  menu.AddSeparator();
  menu.AddItem(TableNumCardMenu_Frame, text("显示框线||Draw frame[cn:显示框线]||<其它>"), true, frame_on);
  menu.AddItem(TableNumCardMenu_Title, text("修改主标题||Modify title[cn:修改主标题]||<其它>"));
  menu.AddItem(TableNumCardMenu_Subtitle, text("修改副标题||Modify Subtitle[cn:修改副标题]||<其它>"));
  menu.AddItem(TableNumCardMenu_Font, text(kText_FontName));
}

// ---------------------------------------------------------------- line-up cards

namespace {

LineUpCard_Box BoxAt(const Gdi_Rect& frame) {
  LineUpCard_Box b;
  b.frame = frame;
  b.inner = frame.Deflate(300, 300);
  const Gdi_Rect& i = b.inner;
  const int row = 20 * i.Height() / 100;
  b.heading = {i.left, i.top, i.right, i.top + row};
  b.players = {i.left, i.bottom - row, i.right, i.bottom};
  b.middle = {i.left, b.heading.bottom, i.right, b.players.top};
  b.heading_font = 65 * b.heading.Height() / 100;
  b.players_font = 60 * b.players.Height() / 100;
  b.middle_font = 36 * b.middle.Height() / 100;
  const int r = b.players.Height();
  const int z = (i.left + i.right) / 2;
  b.seat1 = {z - 150 - r, b.players.top, z - 150, b.players.bottom};
  b.seat2 = {z + 150, b.players.top, z + 150 + r, b.players.bottom};
  // A quarter of the row, about one letter, between a name and its seat square, so a long
  // name never runs into the square's outline.
  const int gap = r / 4;
  b.player1 = {i.left, b.players.top, b.seat1.left - gap, b.players.bottom};
  b.player2 = {b.seat2.right + gap, b.players.top, i.right, b.players.bottom};
  return b;
}

}  // namespace

LineUpCard_Layout LineUpCard_Compute(const Gdi_Rect& body) {
  LineUpCard_Layout l;
  Gdi_Rect g = MovedIn(body);
  g.bottom += 1000;  // the card has no footer and takes its reserve
  const Gdi_Rect f = CardFrame(g);
  l.frame = f;
  l.upper = {f.left, f.top, f.right, f.top + 36 * f.Height() / 100};
  const Gdi_Rect& u = l.upper;
  l.split = u.left + 33 * u.Width() / 100;
  l.number = {u.left, u.top, u.left + 60 * (l.split - u.left) / 100, u.bottom};
  l.number_font = u.Height();
  l.room = {l.number.right, u.top, l.split, u.bottom};
  l.room_font = 3 * u.Height() / 5;
  const int y = (u.top + u.bottom) / 2;
  l.title_font = 65 * (y - u.top) / 100;
  l.title1 = {l.split, u.top, u.right, y};
  l.title2 = l.title1.Offset(0, y - u.top);
  const Gdi_Rect lower{f.left, u.bottom + 300, f.right, f.bottom};
  const int x = (lower.left + lower.right) / 2;
  l.left = BoxAt({lower.left, lower.top, x - 300, lower.bottom});
  l.right = BoxAt({x + 300, lower.top, lower.right, lower.bottom});
  return l;
}

LineUpCard_Side LineUpCard_SideOf(const PageOne_TableLineUo& page, bool left, int language, bool colour_print) {
  const bool open = page.Get_Table() > 0;
  LineUpCard_Side side;
  const char* heading = nullptr;
  int number = 0;
  if (left) {
    heading = open ? kText_AwayTeam : kText_EWHome;
    number = open ? page.Get_AwayNumber() : page.Get_HomeNumber();
    side.team = open ? page.Get_AwayName() : page.Get_HomeName();
  } else {
    heading = open ? kText_HomeTeam : kText_NSAway;
    number = open ? page.Get_HomeNumber() : page.Get_AwayNumber();
    side.team = open ? page.Get_HomeName() : page.Get_AwayName();
  }
  side.heading = Text_SelectLanguage(heading, language);
  const std::string number_text = Int_ToText(number, false);
  if (!number_text.empty()) side.heading += " " + number_text + ".";
  // The seats' own names: a name may hold a "-" itself, so a joined pair cannot be split again.
  side.first_player = left ? page.Get_East() : page.Get_South();
  side.second_player = left ? page.Get_West() : page.Get_North();
  side.seat1 = Seat_Mark(For::Page, left ? Seat_East : Seat_South, language).Text();
  side.seat2 = Seat_Mark(For::Page, left ? Seat_West : Seat_North, language).Text();
  side.colour = colour_print ? (left ? LineUpCard_Green : LineUpCard_Red) : Color_Black;
  return side;
}

namespace {

// A name is never drawn smaller than this share of the size the card gives it: beside the
// other side's name it must read as a name of the same card, so a longer one takes more lines.
constexpr int kTeamNameLeastPercent = 70;

bool IsWidePiece(const std::string& piece) { return static_cast<unsigned char>(piece[0]) >= 0xE0; }

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string> Utf8Pieces(const std::string& text) {
  std::vector<std::string> pieces;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t n = std::min<size_t>(c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4, text.size() - i);
    pieces.push_back(text.substr(i, n));
    i += n;
  }
  return pieces;
}

// The name broken into lines no wider than `width` in the selected font: at blanks and beside
// Chinese characters, and inside a word only when the word alone is wider than a line.
std::vector<std::string> NameLines(Canvas& dc, const std::string& name, int width) {
  const std::vector<std::string> pieces = Utf8Pieces(name);
  // Words: a run of narrow characters, or one wide character, each with the blanks after it.
  std::vector<std::string> words;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const bool starts = words.empty() || IsWidePiece(pieces[i]) || (i > 0 && (pieces[i - 1] == " " || IsWidePiece(pieces[i - 1])) && pieces[i] != " ");
    if (starts) words.emplace_back();
    words.back() += pieces[i];
  }
  std::vector<std::string> lines;
  std::string line;
  auto fits = [&](const std::string& text) { return dc.TextExtent(Text_TrimBlanks(text)).cx <= width; };
  for (const std::string& word : words) {
    if (fits(line + word)) {
      line += word;
      continue;
    }
    if (!Text_TrimBlanks(line).empty()) lines.push_back(Text_TrimBlanks(line));
    line.clear();
    // A word a little wider than a line keeps a line of its own and is drawn a little smaller;
    // one far wider is cut where the line is full.
    const int extent = dc.TextExtent(Text_TrimBlanks(word)).cx;
    if (extent > 0 && 100LL * width >= static_cast<long long>(kTeamNameLeastPercent) * extent) {
      line = word;
      continue;
    }
    for (const std::string& piece : Utf8Pieces(word)) {
      if (!line.empty() && !fits(line + piece)) {
        lines.push_back(Text_TrimBlanks(line));
        line.clear();
      }
      line += piece;
    }
  }
  if (!Text_TrimBlanks(line).empty()) lines.push_back(Text_TrimBlanks(line));
  return lines;
}

// The team name on one line, made smaller alone, when it fits at 70 % of its size; otherwise
// broken into lines, made smaller first when it is far too wide, though never below 70 % of its
// size: more lines instead, the block centred on the middle row.
void DrawTeamName(Canvas& dc, const LineUpCard_Look& look, const LineUpCard_Box& box, const std::string& name) {
  if (name.empty()) return;
  const Gdi_Rect m = box.middle;
  dc.SelectFont(PageFont(look.face, look.bold, box.middle_font));
  const Gdi_Size extent = dc.TextExtent(name);
  const long long width = m.Width();
  if (kTeamNameLeastPercent * static_cast<long long>(extent.cx) <= 100 * width) {
    // In a line's box in the middle of the row, as the lines of a longer name are drawn: the
    // card's rows stand apart, never read as rows of a table.
    const int top = m.top + (m.Height() - extent.cy) / 2;
    A4Card_DrawFitted(dc, name, {m.left, top, m.right, top + extent.cy}, kFlags_CentredLine);
    return;
  }
  int height = box.middle_font;
  if (100LL * extent.cx > 190 * width && extent.cx > 0)
    height = static_cast<int>(box.middle_font * (190 * width / 100) / extent.cx);
  height = std::max(height, (box.middle_font * kTeamNameLeastPercent + 99) / 100);
  dc.SelectFont(PageFont(look.face, look.bold, height));
  const std::vector<std::string> lines = NameLines(dc, name, m.Width());
  const int line_height = dc.TextExtent(name).cy;
  int top = m.top + (m.Height() - line_height * static_cast<int>(lines.size())) / 2;
  for (const std::string& line : lines) {
    A4Card_DrawFitted(dc, line, {m.left, top, m.right, top + line_height}, kFlags_CentredLine | DrawText_NoClip);
    top += line_height;
  }
}

// The size the four players of a card share: the least at which each fits its place, though
// never below 70 % of the row's size for one long name, which is made smaller alone.
int PlayersFont(Canvas& dc, const LineUpCard_Look& look, const LineUpCard_Layout& l,
                const std::array<LineUpCard_Side, 2>& sides) {
  const int font = l.left.players_font;
  const Gdi_FontSpec previous = dc.SelectFont(PageFont(look.face, look.bold, font));
  int shared = font;
  for (int k = 0; k < 2; ++k) {
    const LineUpCard_Box& box = k == 0 ? l.left : l.right;
    for (const auto& [name, place] : {std::pair{&sides[k].first_player, &box.player1},
                                      std::pair{&sides[k].second_player, &box.player2}}) {
      const int extent = name->empty() ? 0 : dc.TextExtent(*name).cx;
      if (extent <= place->Width() || extent <= 0) continue;
      const int fit = font * std::clamp(place->Width() * 100 / extent, 1, 95) / 100;
      if (fit * 100 >= font * kTeamNameLeastPercent) shared = std::min(shared, fit);
    }
  }
  dc.SelectFont(previous);
  return shared;
}

void DrawSide(Canvas& dc, const LineUpCard_Look& look, const LineUpCard_Box& box, const LineUpCard_Side& side,
              int players_font) {
  Gdi_FillRoundRect(dc, Color_None, A4Card_GreyFrame, kPenWidth, kCardCorner, box.frame);
  dc.SetTextColor(side.colour);
  dc.SelectFont(PageFont(look.face, look.bold, box.heading_font));
  A4Card_DrawFitted(dc, side.heading, box.heading, kFlags_CentredLine);

  dc.SelectFont(PageFont(look.face, look.bold, box.players_font));
  Gdi_FillRoundRect(dc, Color_None, A4Card_GreyFrame, kPenWidth, kSeatCorner, box.seat1);
  Gdi_FillRoundRect(dc, Color_None, A4Card_GreyFrame, kPenWidth, kSeatCorner, box.seat2);
  A4Card_DrawFitted(dc, side.seat1, box.seat1, kFlags_CentredLine);
  A4Card_DrawFitted(dc, side.seat2, box.seat2, kFlags_CentredLine);
  dc.SelectFont(PageFont(look.face, look.bold, players_font));
  A4Card_DrawFitted(dc, side.first_player, box.player1, kFlags_RightLine);
  A4Card_DrawFitted(dc, side.second_player, box.player2, kFlags_LeftLine);

  DrawTeamName(dc, look, box, side.team);
}

}  // namespace

void LineUpCard_Draw(Canvas& dc, const Gdi_Rect& body, const LineUpCard_Look& look, const std::string& title1,
                     const std::string& title2, const PageOne_TableLineUo& page, int language) {
  const LineUpCard_Layout l = LineUpCard_Compute(body);
  const bool open = page.Get_Table() > 0;
  const ColorRef room_colour = look.colour_print ? (open ? LineUpCard_Red : LineUpCard_Green) : Color_Black;
  Gdi_FillRoundRect(dc, Color_None, A4Card_LightFrame, kPenWidth, kCardCorner, l.frame);
  const Gdi_FontSpec old_font = dc.SelectFont(PageFont(look.face, look.bold, 1000));
  const ColorRef old_colour = dc.SetTextColor(Color_Black);
  dc.SetOpaqueBackground(false);

  Gdi_FillRoundRect(dc, Color_None, room_colour, kPenWidth, kCardCorner,
                    {l.upper.left, l.upper.top, l.split, l.upper.bottom});
  dc.SetTextColor(room_colour);
  dc.SelectFont(PageFont(look.face, look.bold, l.number_font));
  A4Card_DrawFitted(dc, std::to_string(std::abs(page.Get_Table())), l.number, kFlags_CentredLine);
  // The room's word keeps a blank's width from a table number of two digits ("25 Closed",
  // never "25Closed").
  dc.SelectFont(PageFont(look.face, look.bold, l.room_font));
  A4Card_DrawFitted(dc, Text_SelectLanguage(open ? kText_OpenRoomName : kText_ClosedRoomName, language),
                    l.room.Deflate(l.room_font / 4, 0), kFlags_CentredLine);
  dc.SetTextColor(Color_Black);

  dc.SelectFont(PageFont(look.face, look.bold, l.title_font));
  A4Card_DrawFitted(dc, " " + title1 + " ", l.title1, kFlags_CentredLine);
  A4Card_DrawFitted(dc, " " + title2 + " ", l.title2, kFlags_CentredLine);

  const std::array<LineUpCard_Side, 2> sides = {LineUpCard_SideOf(page, true, language, look.colour_print),
                                                 LineUpCard_SideOf(page, false, language, look.colour_print)};
  const int players_font = PlayersFont(dc, look, l, sides);
  DrawSide(dc, look, l.left, sides[0], players_font);
  DrawSide(dc, look, l.right, sides[1], players_font);

  dc.SelectFont(old_font);
  dc.SetTextColor(old_colour);
}

void LineUpCard_AppendMenu(PopupMenu_Model& menu, int language, bool colour_on) {
  menu.AddSeparator();
  menu.AddItem(LineUpCardMenu_Colour, Text_SelectLanguage("彩色打印||Color print||<其它>", language), true, colour_on);
  menu.AddItem(LineUpCardMenu_Font, Text_SelectLanguage(kText_FontName, language));
}
