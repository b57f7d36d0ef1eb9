/*
 * Lays out, hit-tests and paints the current field's sections, sessions and table cells.
 * FieldTree_Build turns the match into rectangles in content coordinates, which the height, the
 * hit test and the painting then read without moving them. Painting subtracts the scroll offset at
 * the moment of drawing, so one layout serves any scroll position. The layout holds raw pointers
 * into the match, while a FieldTree_Cursor holds only a name and numbers, and FieldTree_TableInfo
 * looks the table up afresh from those. The paint helpers share the canvas's selected font and
 * text colour, so the order of their calls matters.
 */
#include "app/core/field_tree.h"

#include <algorithm>
#include <cstdlib>

#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"
#include "model/td_log.h"
#include "movements/round/next_round.h"
#include "movements/round/section_round_helpers.h"
#include "core/time_value.h"
#include "ui_kit/model/canvas.h"
#include "ui_kit/model/color_ops.h"
#include "ui_kit/model/gdi_draw.h"


namespace {

constexpr const char* kTreeFont = "Microsoft Sans Serif";
constexpr ColorRef kBackground = Color_Rgb(72, 95, 139);
constexpr ColorRef kBlock = Color_Rgb(232, 232, 220);
constexpr ColorRef kHeaderFill = Color_Rgb(0, 123, 255);
constexpr ColorRef kPauseRed = Color_Rgb(237, 28, 36);
constexpr ColorRef kStatusGreen = Color_Rgb(0, 96, 0);
// Fills the number column of a table that has a carry, a penalty or a modified score.
constexpr ColorRef kModified = Color_Rgb(153, 217, 234);
constexpr ColorRef kSelected = Color_Rgb(160, 80, 0);
constexpr ColorRef kRoom0 = Color_Rgb(30, 156, 68);
constexpr ColorRef kRoom1 = Color_Rgb(55, 149, 166);
// Marks boards on the first of the two board lists, and also draws the top bar of a room whose
// RoomComplete is not zero. A board on both lists is shown in this colour, not in blue.
constexpr ColorRef kMarkRed = Color_Rgb(255, 64, 0);
constexpr ColorRef kMarkBlue = Color_Rgb(0, 0, 220);

// Team matches that show both rooms of a table.
bool BothRooms(int match_type) {
  return match_type == MatchType_TeamSwiss || match_type == MatchType_TeamRoundRobin ||
         match_type == MatchType_TeamKnockout;
}

// The right and bottom edges are outside, so neighbours that share an edge never both claim a
// point: with cells at 100 to 438 and 438 to 776, x = 438 belongs to the second.
bool Contains(const Gdi_Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

Gdi_FontSpec TreeFont(int height, bool bold = false) {
  Gdi_FontSpec font(height, kTreeFont);
  font.bold = bold;
  return font;
}

// Places one section with its top left corner at x, y. The column count comes first, from the
// width one table needs; then each session's tables fill rows from left to right, and the block's
// bottom follows the last session. With 1080-line units, a client 1920 wide, all rounds started,
// two rooms of 8 boards and 5 tables: available is 1693, base is 251, that gives 6 columns, the
// table count cuts them to 5, and each cell is 338 wide.
void LayoutSection(FieldTree_Layout::Section& out, GroupOne_kk& group, int match_type, const FieldTree_Units& u,
                   int x, int y, int client_width) {
  const int w = client_width - 2 * u.margin;
  const auto& sessions = group.Sessions();
  const SessionOne_kk* first = sessions.empty() ? nullptr : sessions.begin()->second.get();
  // The width assumed for a table when the first session has none.
  int base = 2 * u.V;
  if (first != nullptr && !first->Tables().empty()) {
    // The first table of the first session stands for all of them: its open room's board count
    // sets the cell width of the whole section.
    const TableOne_kk* table = first->Tables().begin()->second.get();
    const int boards = std::max(1, static_cast<int>(table->Room(Room_Open).size()));
    base = boards * u.board_unit;
    if (BothRooms(match_type)) base *= 2;
    base += u.number_column;
  }
  int available = w - 2 * u.margin;
  // Once all rounds have started, each session has its round button at its own right end, so that
  // width is taken from the cells.
  if (group.Get_AllRoundsStarted()) available -= u.round_box;
  // The test on base avoids a division by zero when a tiny screen height makes V zero; two columns
  // are the least either way.
  int columns = std::max(2, base > 0 ? available / base : 2);
  if (BothRooms(match_type)) {
    columns = std::min(columns, 8);
  } else {
    // Rounds down to an even count, at most 12, so 11 possible columns become 10. The cap by table
    // count that follows can still make it odd.
    columns = std::min(columns / 2 * 2, 12);
  }
  // Few tables get wider cells, but the cap does not go below three columns, so a single table
  // does not stretch over the whole width.
  if (first != nullptr) columns = std::min(columns, std::max(3, static_cast<int>(first->Tables().size())));
  columns = std::max(columns, 1);
  const int cell_width = available / columns;

  out.group = &group;
  out.columns = columns;
  out.cell_width = cell_width;
  out.title = {x + u.pad, y + u.pad, x + w - u.pad, y + u.pad + u.header};
  // Keeps the name button clear of the round button, which takes the right end of the title line
  // until all rounds have started; 10 is the gap in pixels between the two.
  const int shift = 10 + u.round_box;
  out.name_button = {out.title.right - u.name_button - shift, y + u.pad, out.title.right - shift,
                     y + u.pad + u.header};
  // This height holds for a section without sessions; otherwise the bottom is moved below once the
  // last session is placed.
  out.block = {x, y, x + w, y + 2 * (u.header + u.pad)};

  int sy = y + u.pad + u.header + u.margin;
  int bottom = -1;
  for (SessionOne_kk* session : group.SessionsForPublish()) {
    FieldTree_Layout::Session s;
    s.session = session;
    const int sx = x + u.margin;
    int k = 0;
    int i = 0;
    for (const auto& entry : session->Tables()) {
      const int left = sx + i * cell_width;
      const int top = sy + k * (u.header + u.row_gap);
      s.cells.push_back({entry.second.get(), {left, top, left + cell_width, top + u.header}});
      if (++i == columns) {
        i = 0;
        ++k;
      }
    }
    // The bottom is read from the last cell and not from k, because a row that is exactly full has
    // already moved k on to the next one. A session without tables still takes one row.
    const int last_bottom = s.cells.empty() ? sy + u.header : s.cells.back().rect.bottom;
    s.rect = {sx, sy, sx + w - 2 * u.margin, last_bottom};
    sy = last_bottom + u.margin;
    bottom = last_bottom;
    out.sessions.push_back(std::move(s));
  }
  if (bottom >= 0) out.block.bottom = bottom + u.pad;
  for (auto& s : out.sessions) {
    // The round button sits at the top right of the session's rows once all rounds have started,
    // otherwise in the title line. Only the top and right of this rectangle are used; the next two
    // lines set the other edges.
    Gdi_Rect box = group.Get_AllRoundsStarted() ? s.rect : out.block.Offset(-u.pad, u.pad);
    box.bottom = box.top + u.header;
    box.left = box.right - u.round_box;
    s.round_box = box;
  }
}

// The versus text of entry numbers: "3:7", or "1-3 : 2-4" for the four-entry types.
std::string VersusText(const TableOne_kk& table, int match_type) {
  // A and C stand on one side and B and D on the other, so entries A to D of 1, 2, 3, 4 read "1-3
  // : 2-4".
  if (match_type == MatchType_IndividualSheet || match_type == MatchType_IndividualSwiss) {
    return Int_ToText(table.Get_SignupA(), true) + "-" + Int_ToText(table.Get_SignupC(), true) + " : " +
           Int_ToText(table.Get_SignupB(), true) + "-" + Int_ToText(table.Get_SignupD(), true);
  }
  return Int_ToText(table.Get_SignupA(), true) + ":" + Int_ToText(table.Get_SignupB(), true);
}

// Entry number 0 means that a place is not filled. The four-entry types need all four entries, the
// others only A and B.
bool Unseated(const TableOne_kk& table, int match_type) {
  if (table.Get_SignupA() == 0 || table.Get_SignupB() == 0) return true;
  if (match_type == MatchType_IndividualSheet || match_type == MatchType_IndividualSwiss)
    return table.Get_SignupC() == 0 || table.Get_SignupD() == 0;
  return false;
}

bool IsComplete(const HistoryOne_newkk& result) {
  // These three contract codes count as complete even when Is_ValidResult is false.
  const char code = result.Get_ContractCode();
  return code == 'C' || code == 'F' || code == 'G' || result.Is_ValidResult();
}

bool Has(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// Paints one box per result of a room, side by side in area. The layers go on in a fixed order:
// frame or fill, the board mark on the lower 45 %, the missing-work bar on the lower 28 %, then
// the red bar at the top. In a box 40 high the mark is 18 high and the bar 11, so 7 rows of the
// mark stay visible above the bar.
void PaintStrip(Canvas& dc, const Gdi_Rect& area, ColorRef color, const GroupOne_kk& group, int match_type,
                const TableOne_kk& table, int room, bool unseated, const std::vector<int>& red,
                const std::vector<int>& blue, const std::vector<UnsavedResult>& unsaved, int rs_code) {
  const auto& results = table.Room(room);
  // An empty room has to leave here, since its size is the divisor for the box width.
  if (results.empty()) return;
  const bool lacks_lineup = !unseated && TableOne_LineUpNeeded(group, match_type, table, room);
  const bool checked = table.RoomComplete(room) != 0;
  const int box_width = area.Width() / static_cast<int>(results.size());
  int left = area.left;
  for (const auto& entry : results) {
    const HistoryOne_newkk& result = *entry.second;
    // One pixel less than the step leaves a gap between neighbouring boxes. The remainder of the
    // division stays unused at the right end of the area.
    Gdi_Rect box{left, area.top, left + box_width - 1, area.bottom};
    left += box_width;
    // A result the match file does not hold (its pad was refused) is not shown as entered.
    const bool complete =
        IsComplete(result) && !UnsavedResults_Cover(unsaved, group.Get_GroupId(), rs_code,
                                                     std::abs(table.Get_TableNum()), room, entry.first);
    if (unseated) {
      // An unseated table shows only the lower half of each box, and below it is framed but never
      // filled.
      box.top = box.top + box.Height() / 2;
    } else {
      box = box.Deflate(0, 2);
    }
    Gdi_FillFrameRect(dc, box, !unseated && complete ? color : Color_None, color);
    const int board = entry.first;
    if (Has(red, board) || Has(blue, board)) {
      Gdi_Rect low = box;
      low.top = box.bottom - box.Height() * 45 / 100;
      dc.FillRect(low, Has(red, board) ? kMarkRed : kMarkBlue);
    }
    // The bar marks a board that is not complete while no pad is active in the room, or every
    // board of a room whose line-up is still needed.
    if (!unseated && ((!complete && table.PadActive(room) == 0) || lacks_lineup)) {
      Gdi_Rect low = box;
      low.top = box.bottom - box.Height() * 28 / 100;
      dc.FillRect(low, color);
    }
    if (checked) {
      Gdi_Rect top = box;
      top.bottom = box.top + box.Height() * 225 / 1000;
      dc.FillRect(top, kMarkRed);
    }
  }
}

// Paints one table at cell.rect, which must already be shifted by the scroll offset. The number
// column's fill goes on before the number, and the hover or pressed frame comes last so that the
// strips do not cover it.
void PaintCell(Canvas& dc, const FieldTree_Layout::Cell& cell, const FieldTree_Layout::Section& section,
               const FieldTree_Layout::Session& session, const FieldTree_Units& u, int match_type,
               const FieldTree_PaintState& state) {
  // The line-up test counts the names the entries would fill in, as the pads' test finds them,
  // and stores nothing.
  const TableOne_kk& table = *cell.table;
  const GroupOne_kk& group = *section.group;
  const Gdi_Rect c = cell.rect;
  const std::string name = section.group->Get_GroupName();
  const RSnum_kk rs = session.session->Get_RSnum();
  Gdi_Rect number_col = c;
  number_col.right = c.left + u.number_column;
  bool modified = table.Get_CarryA() != 0 || table.Get_CarryB() != 0 || table.Get_PenaltyA() != 0 ||
                  table.Get_PenaltyB() != 0;
  for (int i = 0; i < 2 && !modified; ++i) modified = !table.Get_ModifiedScore(i).empty();
  if (modified) dc.FillRoundRect(number_col, 3, kModified);
  if (state.selected.IsTable(name, rs, table.Get_TableNum()))
    dc.FrameRoundRect(c.Deflate(-1, -1), 3, kSelected, std::max(2, c.Height() / 12), std::max(2, c.Height() / 12));

  std::string number = Int_ToText(table.Get_TableNum(), true);
  // Only 0 to 9 take the worded form, such as "Tbl 3"; from 10 on, the bare number is shown.
  if (table.Get_TableNum() >= 0 && table.Get_TableNum() < 10)
    number = Text_Fill(kText_FieldTree_TableNumber, state.language, {number});
  dc.SetTextColor(Color_Black);
  dc.DrawText(number, number_col, DrawText_Right | DrawText_VCenter | DrawText_SingleLine);

  Gdi_Rect area = c;
  area.left = number_col.right;
  const bool unseated = Unseated(table, match_type);
  const int section_id = section.group->Get_GroupId();
  // Gives the boards to mark for one table, red ones first and blue ones second. The closed room
  // is asked for under the negative table number, and without a log both lists are empty.
  auto lists = [&](int table_num) {
    if (state.td_log == nullptr) return std::pair<std::vector<int>, std::vector<int>>{};
    return state.td_log->Boards_forTable(section_id, rs.Code(), table_num);
  };
  if (!table.Room(Room_Closed).empty()) {
    Gdi_Rect room0 = area;
    room0.right = area.left + (area.Width() - 4) / 2;
    const int count0 = static_cast<int>(table.Room(Room_Open).size());
    const int box0 = count0 > 0 ? room0.Width() / count0 : 0;
    Gdi_Rect room1 = area;
    // The closed room starts 4 pixels after the last open box, not at the middle, so the
    // division's remainder does not widen the gap. With 279 pixels and 8 boards, room0 is 137
    // wide, its boxes 17, and room1 starts at 136 + 4 = 140.
    room1.left = area.left + box0 * count0 + 4;
    room1.right = room1.left + room0.Width();
    const auto l0 = lists(table.Get_TableNum());
    const auto l1 = lists(-table.Get_TableNum());
    PaintStrip(dc, room0, kRoom0, group, match_type, table, Room_Open, unseated, l0.first, l0.second, state.unsaved,
               rs.Code());
    PaintStrip(dc, room1, kRoom1, group, match_type, table, Room_Closed, unseated, l1.first, l1.second,
               state.unsaved, rs.Code());
  } else {
    const auto l0 = lists(table.Get_TableNum());
    PaintStrip(dc, area, kRoom0, group, match_type, table, Room_Open, unseated, l0.first, l0.second, state.unsaved,
               rs.Code());
  }

  const bool pressed = state.pressed.IsTable(name, rs, table.Get_TableNum());
  const bool hover = state.hover.IsTable(name, rs, table.Get_TableNum());
  if (!pressed && !hover) return;
  ColorRef frame = Color_Rgb(192, 192, 192);
  if (pressed) frame = Color_Blend(frame, Color_Black, 50);
  if (hover) {
    // Hovering moves the frame away from its own brightness so that the change shows on light and
    // dark alike. The plain grey has luminance 192, above 160, and so is blended with black.
    const int luminance = (299 * Color_Red(frame) + 587 * Color_Green(frame) + 114 * Color_Blue(frame)) / 1000;
    frame = Color_Blend(frame, luminance > 160 ? Color_Black : Color_White, 25);
  }
  dc.FrameRoundRect(c, 3, frame, 1, 1);
}

// Where a caption too wide for one line is split: at the blank that leaves the wider line
// narrowest, but never before a number, which stays with its word ("Round 1" | "Session 2",
// never "Round" | "1 Session 2"). npos when there is no such blank.
size_t HeaderSplitAt(Canvas& dc, const std::string& caption) {
  size_t best = std::string::npos;
  int best_width = 0;
  for (size_t at = caption.find(' '); at != std::string::npos; at = caption.find(' ', at + 1)) {
    // Skips a leading or trailing blank, which would leave an empty line, and a blank before a
    // digit. In "Round 1 Session 2" the blanks at 5 and 15 are skipped, and the one at 7 gives
    // "Round 1" and "Session 2".
    if (at == 0 || at + 1 >= caption.size() || (caption[at + 1] >= '0' && caption[at + 1] <= '9')) continue;
    const int width = std::max(dc.TextExtent(caption.substr(0, at)).cx, dc.TextExtent(caption.substr(at + 1)).cx);
    // The strict comparison keeps the earlier blank when two splits are equally wide.
    if (best == std::string::npos || width < best_width) {
      best = at;
      best_width = width;
    }
  }
  return best;
}

// A caption wider than its button (a section name of ten Chinese characters, "Round 1 Session
// 2" in English) takes a smaller font rather than losing its ends to the button's edges; one
// that would go below three quarters of the font (on a 720-line screen it was about 7 pixels)
// is split at a blank into two lines instead.
void PaintHeaderButton(Canvas& dc, const Gdi_Rect& rect, const std::string& caption, const Gdi_FontSpec& font,
                       bool hover, bool pressed) {
  dc.SelectFont(font);
  // Half the button's height is kept free in total at the two sides of the caption.
  const int room = rect.Width() - rect.Height() / 2;
  const int wide = dc.TextExtent(caption).cx;
  std::string lines[2];
  if (wide > room && room > 0) {
    const size_t blank = HeaderSplitAt(dc, caption);
    // Whole-number form of room / wide < 3/4. With 151 pixels of room, a caption 190 wide (570
    // against 604) is shrunk, and one 210 wide (630 against 604) is split. A caption without a
    // usable blank is shrunk however small it gets.
    if (wide * 3 > room * 4 && blank != std::string::npos) {
      lines[0] = caption.substr(0, blank);
      lines[1] = caption.substr(blank + 1);
    }
    Gdi_FontSpec smaller = font;
    smaller.height = font.height * room / wide;
    dc.SelectFont(smaller);
  }
  Gdi_ButtonFace face;
  face.rect = rect;
  face.caption = lines[0].empty() ? caption : std::string();  // two lines are drawn below
  face.hover = hover;
  face.state = false;
  face.base_color = kHeaderFill;
  face.text_color = Color_White;
  Gdi_DrawStateButton(dc, face, pressed);
  if (lines[0].empty()) return;
  Gdi_FontSpec line_font = font;
  // Each line has half the button's height to itself, so its font may not be taller than that; it
  // shrinks further if the wider line still does not fit.
  line_font.height = std::min(font.height, rect.Height() / 2);
  dc.SelectFont(line_font);
  const int widest = std::max(dc.TextExtent(lines[0]).cx, dc.TextExtent(lines[1]).cx);
  if (widest > room) line_font.height = line_font.height * room / widest;
  dc.SelectFont(line_font);
  const ColorRef old_color = dc.SetTextColor(Color_White);
  const int mid = rect.top + rect.Height() / 2;
  constexpr int flags = DrawText_Center | DrawText_VCenter | DrawText_SingleLine;
  dc.DrawText(lines[0], {rect.left, rect.top, rect.right, mid}, flags);
  dc.DrawText(lines[1], {rect.left, mid, rect.right, rect.bottom}, flags);
  // The text colour is put back but the font is not, so callers select their own font again after
  // a button.
  dc.SetTextColor(old_color);
}

}  // namespace

// Each size is cut to a whole number before the next is derived from it, so the order of the steps
// affects the result. A height of 1080 gives U = 35, V = 27, margin 13, pad 5, header 48,
// round_box 175 and name_button 324.
FieldTree_Units FieldTree_Units::FromScreen(int screen_height) {
  FieldTree_Units u;
  u.U = screen_height * 33 / 1000;
  u.V = u.U * 78 / 100;
  u.margin = u.V * 50 / 100;
  u.pad = u.V * 22 / 100;
  u.header = u.V * 180 / 100;
  u.section_gap = u.V * 35 / 100;
  u.row_gap = u.V * 6 / 100;
  u.number_column = u.V * 220 / 100;
  u.board_unit = u.V * 45 / 100;
  u.round_box = u.V * 650 / 100;
  u.name_button = 12 * u.V;
  u.title_band = u.U * 180 / 100;
  u.field_band = u.U * 150 / 100;
  return u;
}

FieldTree_Cursor& FieldTree_Cursor::operator=(FieldTree_Cursor&& other) noexcept {
  // Without this test, assigning a cursor to itself would clear its own name.
  if (this == &other) return *this;
  name_ = std::move(other.name_);
  // A moved-from string may hold anything, so it is cleared to make the source read as Empty().
  // The source's table, round and hit value stay as they were. The move constructor comes through
  // here too.
  other.name_.clear();
  table_ = other.table_;
  rs_ = other.rs_;
  hit_ = other.hit_;
  return *this;
}

bool FieldTree_Cursor::IsSectionHeader(const std::string& section) const {
  return hit_ == Hit_SectionHeader && name_ == section;
}

bool FieldTree_Cursor::IsRoundHeader(const std::string& section, const RSnum_kk& rs) const {
  // A cursor whose round and session are both 0 names no session, so it matches no round header,
  // whatever rs is.
  return !name_.empty() && (rs_.Get_Round() != 0 || rs_.Get_Session() != 0) && name_ == section &&
         rs_.Get_Round() == rs.Get_Round() && rs_.Get_Session() == rs.Get_Session() && hit_ == Hit_RoundHeader;
}

bool FieldTree_Cursor::IsTable(const std::string& section, const RSnum_kk& rs, int table) const {
  // The hit value is not looked at: the hit test gives header cursors table 0, and the test on
  // table_ rules those out.
  return !name_.empty() && (rs_.Get_Round() != 0 || rs_.Get_Session() != 0) && table_ != 0 && name_ == section &&
         rs_.Get_Round() == rs.Get_Round() && rs_.Get_Session() == rs.Get_Session() && table_ == table;
}

FieldTree_Layout FieldTree_Build(FieldList_kk& match, int screen_height, const Gdi_Rect& client) {
  FieldTree_Layout layout;
  layout.units = FieldTree_Units::FromScreen(screen_height);
  layout.client = client;
  // Too narrow a client, or no current field, gives a layout with units and client set but field
  // null. Its height is 0, and painting it shows the background, the title and the status line
  // only.
  if (client.Width() < 100) return layout;
  const FieldOne_kk* field = match.CurrentField();
  if (field == nullptr) return layout;
  layout.field = field;
  const FieldTree_Units& u = layout.units;
  const int x = u.margin;
  int y = client.top + u.title_band + u.field_band;
  for (const auto& group : field->Groups()) {
    FieldTree_Layout::Section section;
    LayoutSection(section, *group, field->Get_MatchType(), u, x, y, client.Width());
    // Each section starts where the one before really ended, so blocks must be laid out in order
    // from top to bottom.
    y = section.block.bottom + u.section_gap;
    layout.sections.push_back(std::move(section));
  }
  return layout;
}

int FieldTree_Height(const FieldTree_Layout& layout) {
  // The last section is the lowest one, so its block alone decides the height.
  if (layout.field == nullptr || layout.sections.empty()) return 0;
  return layout.sections.back().block.bottom + 2 * layout.units.pad + layout.units.U;
}

// Finds the block first, then tests its name button, then each session's round button before its
// cells. A caller with window coordinates adds the scroll offset to y first, as painting subtracts
// it. A point on a block's bare background gives the empty cursor.
FieldTree_Cursor FieldTree_HitTest(const FieldTree_Layout& layout, int x, int y) {
  for (const auto& section : layout.sections) {
    if (!Contains(section.block, x, y)) continue;
    const std::string name = section.group->Get_GroupName();
    if (Contains(section.name_button, x, y)) return {name, 0, RSnum_kk(), FieldTree_Cursor::Hit_SectionHeader};
    for (const auto& session : section.sessions) {
      const RSnum_kk rs = session.session->Get_RSnum();
      if (Contains(session.round_box, x, y)) return {name, 0, rs, FieldTree_Cursor::Hit_RoundHeader};
      for (const auto& cell : session.cells)
        if (Contains(cell.rect, x, y)) return {name, cell.table->Get_TableNum(), rs, FieldTree_Cursor::Hit_None};
    }
  }
  return {};
}

bool FieldTree_TableInfo(FieldList_kk& match, const FieldTree_Cursor& cursor, int language,
                         FieldTree_TableTexts& texts) {
  const FieldOne_kk* field = match.CurrentField();
  if (field == nullptr || cursor.Empty()) return false;
  // Every step can fail if the match has changed since the cursor was made. texts is written only
  // after all lookups have succeeded, so a false return leaves it as it was.
  GroupOne_kk* group = field->FindGroup_byName(cursor.Name());
  if (group == nullptr) return false;
  const auto found = group->Sessions().find(cursor.RS().Code());
  if (found == group->Sessions().end()) return false;
  const TableOne_kk* table = found->second->GetTable(cursor.Table());
  if (table == nullptr) return false;
  const int type = field->Get_MatchType();
  std::string info = Text_Fill(kText_FieldTree_TableInfo, language,
                               {Int_ToText(table->Get_TableNum(), true), table->Board_ListText(language), VersusText(*table, type)});
  if (BothRooms(type) || type == MatchType_TeamAmericanWhist) {
    const SignupOne_kk* home = group->SignupList().FindEntry(table->Get_SignupA());
    const SignupOne_kk* away = group->SignupList().FindEntry(table->Get_SignupB());
    // The team names when the entries have any.
    const std::string home_name = home ? home->Get_Name() : std::string();
    const std::string away_name = away ? away->Get_Name() : std::string();
    // One known name is enough, and the other side then stays blank: only an away name B gives "
    // (:B)".
    if (!home_name.empty() || !away_name.empty()) info += " (" + home_name + ":" + away_name + ")";
  }
  texts = {};
  texts[0] = info;
  // Player names are stored North, East, South, West; the strip takes North, South, East, West.
  static constexpr int kOrder[4] = {0, 2, 1, 3};
  // Slot i takes the player at kOrder[i], so texts[2], South, comes from stored player 2. Room 1
  // repeats this four players further on: texts[6] comes from player 6. For types without both
  // rooms, the last four texts stay empty.
  for (int i = 0; i < 4; ++i) texts[1 + i] = SeatName_Player(table->Get_PlayerName(kOrder[i]));
  if (BothRooms(type))
    for (int i = 0; i < 4; ++i) texts[5 + i] = SeatName_Player(table->Get_PlayerName(4 + kOrder[i]));
  return true;
}

namespace {

// The field's band: its name, and its type after it in a smaller font.
void PaintFieldBand(Canvas& dc, const FieldOne_kk& field, const Gdi_Rect& band, int band_height, int language) {
  dc.SelectFont(TreeFont(band_height * 76 / 100));
  const std::string field_name = " " + field.Get_FieldName();
  dc.DrawText(field_name, band, DrawText_Left | DrawText_VCenter | DrawText_SingleLine);
  // Measured while the name's font is still selected, since the type starts where the name ends
  // plus a third of its height.
  const Gdi_Size size = dc.TextExtent(field_name);
  dc.SelectFont(TreeFont(band_height * 70 / 100));
  Gdi_Rect after = band;
  after.left = band.left + size.cx + size.cy / 3;
  dc.DrawText(field.TitleText(language), after, DrawText_Left | DrawText_VCenter | DrawText_SingleLine);
}

// A section's settings summary and red pause texts in `line`, the room left of its name. A line
// too long for it (English, both pauses on) is drawn smaller, down to 85 % (smaller is not read
// on a small screen); beyond that it wraps: the summary on the upper half of the line, the red
// pause texts under it, each with the whole width. Only a summary too long for a line of its
// own is cut short with "…", at its end.
void PaintSectionSummary(Canvas& dc, const Gdi_Rect& line, const GroupOne_kk& group, const FieldOne_kk& field,
                         const Gdi_FontSpec& button_font, int language) {
  const std::string summary = GroupOne_SettingsSummaryText(group, language);
  const auto pauses = field.PauseTexts(language, group.Get_PauseRecorders(), group.Get_PauseSelfPrint());
  // Measures in the current font at each call, so the same lambda gives a new width after the font
  // has been shrunk.
  const auto pauses_width = [&] {  // in the font selected, each after a half-line gap
    int width = 0;
    for (const std::string* text : {&pauses.first, &pauses.second})
      if (!text->empty()) width += dc.TextExtent("0").cy / 2 + dc.TextExtent(*text).cx;
    return width;
  };
  const int wide = dc.TextExtent(summary).cx + pauses_width();
  const bool two_lines = wide * 85 / 100 > line.Width() && pauses_width() > 0;
  Gdi_Rect summary_rect = line, pause_line = line;
  if (two_lines) {
    summary_rect.bottom = pause_line.top = line.top + line.Height() / 2;
    dc.SelectFont(TreeFont(std::min(button_font.height * 85 / 100, line.Height() / 2)));
  } else if (wide > line.Width() && line.Width() > 0) {
    dc.SelectFont(TreeFont(button_font.height * std::max(85, 100 * line.Width() / wide) / 100));
  }
  const int half = dc.TextExtent("0").cy / 2;
  // On one line the pause texts have priority: the summary gives up their width, measured in the
  // font now selected, and is cut short if it must be.
  if (!two_lines) summary_rect.right = std::max(line.left, line.right - pauses_width());
  const std::string shown = Gdi_ElideText(dc, summary, summary_rect.Width());
  dc.DrawText(shown, summary_rect, DrawText_Left | DrawText_VCenter | DrawText_SingleLine);
  int text_left = two_lines ? line.left : std::min(line.left + dc.TextExtent(shown).cx, summary_rect.right) + half;
  for (const std::string* text : {&pauses.first, &pauses.second}) {
    if (text->empty()) continue;
    // The red stays set on the canvas afterwards, so the caller sets its own colour before drawing
    // more text.
    dc.SetTextColor(kPauseRed);
    Gdi_Rect r = pause_line;
    r.left = text_left;
    dc.DrawText(*text, r, DrawText_Left | DrawText_VCenter | DrawText_SingleLine);
    text_left += dc.TextExtent(*text).cx + half;
  }
}

// A section's block: its title line (the summary, its last session's time), its name button,
// and each session's round button and table cells that show.
void PaintSection(Canvas& dc, const FieldTree_Layout::Section& section, const FieldOne_kk& field,
                  const FieldTree_Units& u, const Gdi_Rect& visible, const FieldTree_PaintState& state) {
  // Rectangles are compared with visible in content coordinates and shifted by dy only for
  // drawing; mixing the two would drop or misplace cells once the tree is scrolled.
  const int dy = -state.scroll_y;
  const int type = field.Get_MatchType();
  const Gdi_FontSpec button_font = TreeFont(u.U * 78 / 100);
  const GroupOne_kk& group = *section.group;
  const std::string name = group.Get_GroupName();
  dc.FillRect(section.block.Offset(0, dy), kBlock);
  dc.SelectFont(button_font);
  dc.SetTextColor(Color_Black);
  Gdi_Rect line = section.title.Offset(0, dy);
  line.right = section.name_button.left - 1;
  // The time goes in first: a long summary (English, with a starting table and the pause
  // texts) then stops where the time starts instead of running underneath it.
  const SessionOne_kk* last = group.LastSession();
  std::string range_text;
  Gdi_Rect range;
  TimeValue start = 0, end = 0;
  if (last != nullptr) {
    last->Get_StartTime(start);
    last->Get_EndTime(end);
  }
  // A session without a time shows none.
  if (MatchType_IsRoundByRound(type) && last != nullptr && TimeSpan_IsSet(start, end)) {
    const Gdi_Rect button = section.name_button.Offset(0, dy);
    range = Gdi_Rect{button.left - 2 * button.Width(), button.top, button.left, button.bottom};
    range_text = " (" + TimeRange_Text(start, end, false) + ") ";
    // The width is measured with button_font, which is still selected here, and the time is drawn
    // in that same font after the summary may have changed it.
    line.right = std::min(line.right, range.right - dc.TextExtent(range_text).cx);
  }
  PaintSectionSummary(dc, line, group, field, button_font, state.language);
  if (!range_text.empty()) {
    dc.SetTextColor(Color_Black);
    dc.SelectFont(button_font);
    dc.DrawText(range_text, range, DrawText_Right | DrawText_VCenter | DrawText_SingleLine);
  }
  PaintHeaderButton(dc, section.name_button.Offset(0, dy), name, TreeFont(u.header * 90 / 100, true),
                    state.hover.IsSectionHeader(name), state.pressed.IsSectionHeader(name));
  for (const auto& session : section.sessions) {
    // The round button is tested separately because it lies in the title line, outside the
    // session's own rectangle, until all rounds have started.
    if (!session.rect.Intersects(visible) && !session.round_box.Intersects(visible)) continue;
    const RSnum_kk rs = session.session->Get_RSnum();
    PaintHeaderButton(dc, session.round_box.Offset(0, dy), session.session->RoundSessionText(state.language),
                      button_font, state.hover.IsRoundHeader(name, rs), state.pressed.IsRoundHeader(name, rs));
    dc.SelectFont(button_font);
    for (const auto& cell : session.cells) {
      if (!cell.rect.Intersects(visible)) continue;
      // The cell is copied because PaintCell draws at the rectangle it is given, while the layout
      // keeps its content coordinates.
      FieldTree_Layout::Cell shifted = cell;
      shifted.rect = cell.rect.Offset(0, dy);
      PaintCell(dc, shifted, section, session, u, type, state);
    }
  }
}

// The status line in a green box at the foot of the tree.
void PaintStatus(Canvas& dc, const Gdi_Rect& client, const FieldTree_Units& u, const FieldTree_PaintState& state) {
  dc.SelectFont(TreeFont(u.U));
  const int room = client.Width() - dc.TextExtent("M").cy * 2;
  const std::string whole = state.status_text + state.status_suffix;
  std::string status;
  // The path form is tried only when no characters have been dropped already, as it has no place
  // to say how many are missing.
  if (state.status_left_out == 0 && dc.TextExtent(whole).cx > room) {
    // The status names the match file: a long path gives up its middle folders, its start
    // and the file's name kept.
    const std::size_t slash = state.status_text.find_last_of("/\\");
    const std::string path = Gdi_ElidePath(dc, whole, room);
    // The shortened path is taken only if it keeps everything from the last slash on, the version
    // text included, has something before that, and begins with the same character. Otherwise the
    // counted form below is used.
    if (slash != std::string::npos && slash > 0 && path.size() > whole.size() - slash &&
        path.ends_with(whole.substr(slash)) && path.compare(0, 1, whole, 0, 1) == 0)
      status = path;
  }
  // Anything else that does not go keeps its start and says how much it does not show.
  if (status.empty())
    status = Gdi_FitCounted(dc, state.status_text, state.status_left_out, state.status_suffix, room, state.language);
  const Gdi_Size size = dc.TextExtent(status);
  const int height = size.cy * 110 / 100;
  Gdi_Rect box{client.left, client.bottom - height, client.right, client.bottom};
  // The box leaves one text height free on each side: a text 600 by 35 in a client 1920 wide gets
  // a box of 670 from 625 to 1295. If that does not fit, the box takes the full client width.
  if (size.cx + 2 * size.cy < client.Width()) {
    const int width = size.cx + 2 * size.cy;
    box.left = client.left + (client.Width() - width) / 2;
    box.right = box.left + width;
  }
  dc.FillRoundRect(box, 3, kStatusGreen);
  dc.SetTextColor(Color_White);
  // A line wider than the box (a window too narrow for even the word) shows its start.
  const int across = size.cx <= box.Width() ? DrawText_Center : DrawText_Left;
  dc.DrawText(status, box, across | DrawText_Bottom | DrawText_SingleLine);
}

}  // namespace

// Paints from back to front. The title and the status line keep their place in the client area,
// while the field band and the sections move with the scroll offset; the status box comes last and
// so lies over the sections.
void FieldTree_Paint(Canvas& dc, const FieldTree_Layout& layout, const FieldTree_PaintState& state) {
  const FieldTree_Units& u = layout.units;
  const Gdi_Rect& client = layout.client;
  dc.SetOpaqueBackground(false);
  dc.FillRect(client, kBackground);
  const Gdi_Rect title{client.left, client.top, client.right, client.top + u.title_band};
  if (!state.display_name.empty()) {
    dc.SelectFont(TreeFont(u.title_band * 76 / 100));
    dc.SetTextColor(state.device_server ? Color_Rgb(255, 255, 0) : Color_White);
    dc.DrawText(" " + state.display_name, title, DrawText_Left | DrawText_VCenter | DrawText_SingleLine);
  }
  // The title may have left yellow selected, and PaintFieldBand draws in whatever colour is set.
  dc.SetTextColor(Color_White);
  if (layout.field != nullptr) {
    const Gdi_Rect band = Gdi_Rect{client.left, title.bottom, client.right, title.bottom + u.field_band};
    PaintFieldBand(dc, *layout.field, band.Offset(0, -state.scroll_y), u.field_band, state.language);
    // The part of the content now on screen: with a client from 0 to 1000 and a scroll of 300,
    // this is 300 to 1300. Blocks outside it are skipped.
    const Gdi_Rect visible = client.Offset(0, state.scroll_y);
    for (const auto& section : layout.sections)
      if (section.block.Intersects(visible)) PaintSection(dc, section, *layout.field, u, visible, state);
  }
  if (!state.status_text.empty() || !state.status_suffix.empty()) PaintStatus(dc, client, u, state);
}
