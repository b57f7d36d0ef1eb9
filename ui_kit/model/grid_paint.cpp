// How a table view draws one page: palette, row backgrounds, cells, header, frame, title
// bands and the closing note under the last page.
#include <algorithm>
#include <cctype>
#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/bridge_codes.h"
#include "core/text_bilingual.h"
#include "platform/product_info.h"
#include "ui_kit/model/canvas_recording.h"
#include "ui_kit/model/color_ops.h"
#include "ui_kit/model/gdi_draw.h"
#include "ui_kit/model/grid_view_model.h"

namespace {

constexpr ColorRef Color_ClickTriangle = Color_Rgb(216, 216, 208);
constexpr ColorRef Color_HoverLine = Color_Rgb(255, 128, 64);
constexpr int ThinPen = 10;
constexpr int ThickPen = 30;
// What keeps a text's ink 1 mm from its cell's rules (the thick rule's half included): at each
// side, and above and below, where a cell's two lines or a name's lines come near them.
constexpr int TextInset = 115;
constexpr int TextGap = 115;
constexpr int ClosingNoteMin = 1201;
constexpr int ClosingNoteMax = 2000;
constexpr int ClosingNoteReserve = 200;
constexpr int SingleCentred = DrawText_SingleLine | DrawText_Center | DrawText_VCenter;

struct Palette {
  ColorRef ink, faded, red, blue, title, paper, thin, dotted, shade5, shade8;
};

Palette MakePalette(A4PageView_kkmodel& view, int mode) {
  Palette p{};
  p.ink = view.ViewColour(mode, ViewColour_Ink);
  p.faded = view.ViewColour(mode, ViewColour_FadedInk);
  p.red = view.ViewColour(mode, ViewColour_RedAccent);
  p.blue = view.ViewColour(mode, ViewColour_BlueAccent);
  p.title = view.ViewColour(mode, ViewColour_Titles);
  p.paper = view.PaperColour(mode);
  p.thin = Color_Blend(p.ink, p.paper, 25);
  p.dotted = Color_Blend(p.ink, p.paper, 50);
  p.shade5 = Color_Blend(p.paper, Color_Black, 5);
  p.shade8 = Color_Blend(p.paper, Color_Black, 8);
  return p;
}

ColorRef CellTextColour(const Palette& p, int kind) {
  switch (kind) {
    case CellColour_Ink: return p.ink;
    case CellColour_FadedInk: return p.faded;
    case CellColour_Blue:
    case CellColour_BlueAccent: return p.blue;
    case CellColour_RedAccent: return p.red;
    default: return Color_Black;
  }
}

void EdgeLine(Canvas& dc, const Gdi_Pen& pen, Gdi_Point a, Gdi_Point b) {
  const Gdi_Pen old = dc.SelectPen(pen);
  dc.Line(a, b);
  dc.SelectPen(old);
}

void DrawBorders(Canvas& dc, const Gdi_Rect& r, int flags, const Palette& p) {
  const Gdi_Pen pens[3] = {{p.thin, ThinPen, Pen_Solid}, {p.dotted, ThinPen, Pen_Dotted},
                           {p.thin, ThickPen, Pen_Solid}};
  const int firsts[3] = {CellBorder_Left, CellBorder_DottedLeft, CellBorder_ThickLeft};
  for (int kind = 0; kind < 3; ++kind) {
    const int f = firsts[kind];
    if (flags & f) EdgeLine(dc, pens[kind], {r.left, r.top}, {r.left, r.bottom});
    if (flags & (f << 1)) EdgeLine(dc, pens[kind], {r.left, r.top}, {r.right, r.top});
    if (flags & (f << 2)) EdgeLine(dc, pens[kind], {r.right, r.top}, {r.right, r.bottom});
    if (flags & (f << 3)) EdgeLine(dc, pens[kind], {r.left, r.bottom}, {r.right, r.bottom});
  }
}

// The code points of a UTF-8 text, each as its own UTF-8 piece.
std::vector<std::string> SplitChars(const std::string& text) {
  std::vector<std::string> pieces;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    n = std::min(n, text.size() - i);
    pieces.push_back(text.substr(i, n));
    i += n;
  }
  return pieces;
}

int SuitOfChar(const std::string& piece) {
  if (piece == "♣") return Suit_Clubs;
  if (piece == "♦") return Suit_Diamonds;
  if (piece == "♥") return Suit_Hearts;
  if (piece == "♠") return Suit_Spades;
  return -1;
}

bool HasSuitChar(const std::string& text) {
  for (const auto& piece : SplitChars(text)) {
    if (SuitOfChar(piece) >= 0) return true;
  }
  return false;
}

// The font in force at another height.
Gdi_FontSpec FontOfHeight(const Canvas& dc, int height) {
  Gdi_FontSpec font = dc.Font();
  font.height = height;
  return font;
}

// The main text of the plain and seat layouts.
// A wide cell (judged by its whole width, `cell_width`, though a corner mark narrows the text's
// place) keeps a margin at each side, so its texts line up with those of the cells below. Wide
// beside one line of its row (`line`): a row of several lines keeps the margin of its one-line
// neighbours, or its texts began on the rule.
Gdi_Rect MainTextRect(const Gdi_Rect& rect, int cell_width, int line) {
  constexpr int WideInset = 150;
  return cell_width > 3 * std::min(rect.Height(), line) ? rect.Deflate(WideInset, 0) : rect;
}

// The height of one line of a row whose cell font is `f`.
int RowLine(int f) { return f * 100 / 70; }

// The height at which a text `extent` wide in a font `f` high fits `width`, with a little room.
int ShrunkHeight(int f, int width, int extent) {
  return std::max(f * (width - f * 5 / 100) / extent, 1);
}

void DrawCellText(Canvas& dc, const std::string& text, Gdi_Rect rect, int alignment, int f, int cell_width, int line) {
  if (text.empty()) return;
  rect = MainTextRect(rect, cell_width, line);
  const Gdi_Size extent = dc.TextExtent(text);
  if (HasSuitChar(text)) {
    int x = rect.left;
    if (alignment == DrawText_Center && extent.cx <= rect.Width()) x += (rect.Width() - extent.cx) / 2;
    for (const auto& piece : SplitChars(text)) {
      const Gdi_Size size = dc.TextExtent(piece);
      const int suit = SuitOfChar(piece);
      if (suit >= 0) {
        const int h = size.cy * 72 / 100;
        const int top = rect.top + (rect.Height() - h) / 2;
        DrawStrainSymbol({x, top, x + size.cx, top + h}, dc, suit);
      } else {
        dc.DrawText(piece, {x, rect.top, x + size.cx, rect.bottom},
                    DrawText_SingleLine | DrawText_VCenter);
      }
      x += size.cx;
    }
    return;
  }
  const int flags = alignment | DrawText_SingleLine | DrawText_VCenter;
  if (extent.cx > rect.Width() && extent.cx > 0) {
    const Gdi_FontSpec old = dc.SelectFont(Gdi_FontSpec(ShrunkHeight(f, rect.Width(), extent.cx), A4_Face));
    dc.DrawText(text, rect, flags);
    dc.SelectFont(old);
    return;
  }
  dc.DrawText(text, rect, flags);
}

bool DigitsOnly(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A Chinese character (or full-width sign): a line may break before or after it.
bool IsWideChar(const std::string& piece) {
  return piece.size() == 3 && static_cast<unsigned char>(piece[0]) >= 0xE3 && static_cast<unsigned char>(piece[0]) <= 0xEF;
}

// A Chinese sign that ends what stands before it ("、", "，"), or opens what follows ("（"):
// no line begins with the first kind nor ends with the second.
bool EndsItsWord(const std::string& piece) {
  static const char* const signs[] = {"、", "，", "。", "；", "：", "！", "？", "）", "」", "』", "】", "》"};
  return std::any_of(std::begin(signs), std::end(signs), [&](const char* sign) { return piece == sign; });
}
bool OpensItsWord(const std::string& piece) {
  static const char* const signs[] = {"（", "「", "『", "【", "《"};
  return std::any_of(std::begin(signs), std::end(signs), [&](const char* sign) { return piece == sign; });
}

std::string JoinPieces(const std::vector<std::string>& pieces, size_t from, size_t to) {
  std::string text;
  for (size_t i = from; i < to; ++i) text += pieces[i];
  return text;
}

std::string TrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A sign that joins two names ("张伟 - 王芳", "Wu/Liu"): a line may end with it, never begin.
bool IsJoiner(const std::string& piece) { return piece == "-" || piece == "/" || piece == "–"; }

// Where a line may break, in the order a reader breaks names, each set holding the ones before
// it: at a joiner between names (after " - ", "/", ", " or a list sign "、"), then at a blank (between
// the words of a name, before a "（", after an entry's number before a Latin name), then after a hyphen ("Ann-Marie"), then inside a Chinese
// run ("张伟" is a name as "Ann" is a word): broken there only when nothing coarser fits.
std::vector<std::vector<size_t>> BreakPlaces(const std::vector<std::string>& pieces) {
  std::vector<std::vector<size_t>> tiers(4);
  for (size_t i = 1; i < pieces.size(); ++i) {
    const std::string& before = pieces[i - 1];
    const std::string& after = pieces[i];
    if (EndsItsWord(after) || OpensItsWord(before) || after == " " || IsJoiner(after)) continue;
    int tier = -1;
    const bool after_dash = before == " " && i >= 3 && IsJoiner(pieces[i - 2]) && pieces[i - 3] == " ";
    const bool after_list = before == " " && i >= 2 && (pieces[i - 2] == "," || pieces[i - 2] == ";");
    if (after_dash || after_list || before == "/" || EndsItsWord(before)) tier = 0;
    // After an entry's number before a Latin name ("NS2." before "Ōuyáng"), as at a blank; before a
    // Chinese one ("南北1." before "张伟") it is a place inside a run, so the number is not left
    // alone on a line above a name broken anyway.
    else if (before == " " || OpensItsWord(after) ||
             (before == "." && i >= 2 && DigitsOnly(pieces[i - 2]) && !DigitsOnly(after) && !IsWideChar(after)))
      tier = 1;
    // A "-" before a digit is a figure's sign ("-0.33#"), not a hyphen a line may end with.
    else if (before == "-" && !DigitsOnly(after)) tier = 2;
    // Inside a Chinese run two characters stay on each side ("张伟" is never "张" over "伟").
    else if (IsWideChar(before) != IsWideChar(after) ||
             (i >= 2 && i + 1 < pieces.size() && IsWideChar(pieces[i - 2]) && IsWideChar(pieces[i + 1])))
      tier = 3;
    for (int t = std::max(tier, 0); tier >= 0 && t < 4; ++t) tiers[t].push_back(i);
  }
  return tiers;
}

// A name broken into lines, and the finest set of BreakPlaces it was broken at (-1: whole).
struct BrokenName {
  std::vector<std::string> lines;
  int finest = -1;
};

// The pieces [from, to) on lines at most `width` wide, breaking as a reader breaks names: at the
// places of set `tier` whole pieces between them share a line while they fit; a piece between
// them wider than the line is broken at the next set's places, on lines of its own, so one line
// never holds the end of a name and the start of the next. At the last set a piece wider than
// the line stands alone on it.
void PackLines(Canvas& dc, const std::vector<std::string>& pieces, const std::vector<std::vector<size_t>>& tiers,
               size_t tier, size_t from, size_t to, int width, const std::string& margin, BrokenName& out) {
  std::vector<size_t> ends;
  for (const size_t at : tiers[tier])
    if (at > from && at < to) ends.push_back(at);
  if (ends.empty() && tier + 1 < tiers.size()) {
    PackLines(dc, pieces, tiers, tier + 1, from, to, width, margin, out);
    return;
  }
  ends.push_back(to);
  const size_t before = out.lines.size();
  const auto line_of = [&](size_t a, size_t b) { return margin + TrimBlanks(JoinPieces(pieces, a, b)); };
  size_t start = from, fitting = from;  // the line begun at `start` fits up to `fitting`
  for (size_t k = 0; k < ends.size();) {
    if (dc.TextExtent(line_of(start, ends[k])).cx <= width) {
      fitting = ends[k++];
      continue;
    }
    if (fitting > start) {  // the line closes at the last place it fitted; the same place tried on the next
      out.lines.push_back(line_of(start, fitting));
      start = fitting;
      continue;
    }
    if (tier + 1 < tiers.size()) {
      PackLines(dc, pieces, tiers, tier + 1, start, ends[k], width, margin, out);
    } else {
      out.lines.push_back(line_of(start, ends[k]));
    }
    start = fitting = ends[k++];
  }
  if (fitting > start) out.lines.push_back(line_of(start, fitting));
  if (out.lines.size() > before + 1) out.finest = std::max(out.finest, static_cast<int>(tier));
}

// The text on at most `count` lines, broken where a reader breaks names (PackLines), the lines
// as narrow as that many allow in the selected font. A figure or a word without a place to
// break at is not broken (no lines).
BrokenName BreakName(Canvas& dc, const std::string& text, int count) {
  const std::vector<std::string> pieces = SplitChars(text);
  const std::vector<std::vector<size_t>> tiers = BreakPlaces(pieces);
  if (count < 2 || tiers.back().empty()) return {};
  const std::string margin = text.substr(0, std::min(text.find_first_not_of(' '), text.size()));
  const auto pack = [&](int width) {
    BrokenName broken;
    PackLines(dc, pieces, tiers, 0, 0, pieces.size(), width, margin, broken);
    std::erase_if(broken.lines, [](const std::string& line) { return TrimBlanks(line).empty(); });
    return broken;
  };
  // Lines that fit the width, no more of them than asked: a part too wide to break further
  // does not make a narrower width look as good.
  const auto fits = [&](int width) {
    const BrokenName broken = pack(width);
    if (static_cast<int>(broken.lines.size()) > count) return false;
    return std::all_of(broken.lines.begin(), broken.lines.end(),
                       [&](const std::string& line) { return dc.TextExtent(line).cx <= width; });
  };
  int low = 0, high = dc.TextExtent(text).cx;  // too narrow at low, wide enough at high
  while (high - low > 10) {
    const int mid = low + (high - low) / 2;
    (fits(mid) ? high : low) = mid;
  }
  BrokenName broken = pack(high);
  if (broken.lines.size() < 2) return {};
  return broken;
}

}  // namespace

std::vector<std::string> Grid_NameLines(Canvas& dc, const std::string& text, int count) {
  return BreakName(dc, text, count).lines;
}

namespace {

// The cells, by index, of the given rows whose column holds a cell with a second line.
std::vector<bool> TwoLineColumns(const std::vector<const GridInfo_kk::Grid_RowInfo_kk*>& rows) {
  std::vector<bool> two_line;
  for (const auto* row : rows) {
    const auto& cells = row->Cells();
    if (two_line.size() < cells.size()) two_line.resize(cells.size(), false);
    for (size_t i = 0; i < cells.size(); ++i) {
      if (!cells[i].Get_Text().empty() && !cells[i].Get_SecondText().empty() && !cells[i].Get_NoteUnder())
        two_line[i] = true;
    }
  }
  return two_line;
}

// A heading of two lines ("Carry" over "over") takes the size of two lines alone: the other
// headings of its row keep theirs, never made as small for it.
std::vector<bool> TwoLineHeadings(const GridInfo_kk::Grid_RowInfo_kk& header) {
  std::vector<bool> two_line;
  for (const auto& cell : header.Cells()) two_line.push_back(!cell.Get_SecondText().empty());
  return two_line;
}

using Cell = GridInfo_kk::Grid_CellInfo_kk;

// A cell whose first line is empty and its second not holds one line: its figure sits on the
// row's line at the size of its column's figures, not in the lower half of the row at the
// size of two lines (a penalty "-1" without a carry-over above it).
Cell OneLineIfLone(const Cell& cell) {
  if (!cell.Get_Text().empty() || cell.Get_SecondText().empty() || !cell.Get_Badge().empty()) return cell;
  Cell one = cell;
  one.Set_Text(cell.Get_SecondText());
  one.Set_SecondText("");
  one.Set_NoteUnder(false);
  return one;
}

// Where a cell writes its texts: `text` is the cell less its margins and its corner mark, in
// the font its column starts from before any text is fitted.
struct CellPlace {
  Gdi_Rect text;
  Gdi_Rect note;
  Gdi_Rect label;  // the label's box, empty without a label
  int label_font = 0;
  int label_foot = 0;  // the foot of the label's line, where the rule to its box runs
  int label_margin = 0;  // beside the label's text in its box
  int cell_width = 0;
  int line = 0;  // one line of the row: the cell's height, or less in a row of several lines
  int font = 0;
};

int LabelFont(int f) { return f * 85 / 100; }
constexpr int LabelMostPercent = 40;
// The height of a label's line: the cell's, or one row's in a row of several lines.
int LabelLine(const Gdi_Rect& main, int f) { return std::min(main.Height(), RowLine(f)); }

// `label_most`: the size of the names the label stands beside, which it never outgrows (0: none known yet).
CellPlace PlaceCell(Canvas& dc, const Cell& cell, const Gdi_Rect& r, int f, bool in_two_line, int label_most = 0) {
  CellPlace place;
  place.text = r.Deflate(TextInset, std::min(TextGap, r.Height() / 8));
  place.cell_width = place.text.Width();
  place.line = std::min(r.Height(), RowLine(f));
  // The corner mark keeps a place of its own at the top right: the cell's texts fit beside it,
  // since drawn over their end it hid their last letters ("Lions of Shenzhe1").
  if (!cell.Get_CornerNote().empty()) {
    const Gdi_Size e = dc.TextExtent(cell.Get_CornerNote());
    const int top = place.text.top + e.cy * 3 / 100;
    place.note = {place.text.right - e.cx - e.cy / 4, top, place.text.right, top + e.cy};
    place.text.right = place.note.left - e.cy / 4;
  }
  place.font = f;
  // The label keeps a box of its own at the right of the main text's line: the text fits before
  // it, since a long name ran under the box ("Club 01" hidden under "1 home").
  if (!cell.Get_Label().empty() && cell.Get_Badge().empty()) {
    Gdi_Rect main = place.text;
    if (!cell.Get_SecondText().empty()) main.bottom = main.top + main.Height() / 2;
    place.label_font = label_most > 0 ? std::min(LabelFont(f), label_most) : LabelFont(f);
    const Gdi_FontSpec old = dc.SelectFont(Gdi_FontSpec(place.label_font, A4_Face));
    int w = dc.TextExtent(cell.Get_Label()).cx;
    dc.SelectFont(old);
    // On the last line of a row given the height of several, so the rule to its box runs under
    // a name broken over the lines above, never through it.
    const int line = LabelLine(main, f);
    int k = line / 10;
    // The label takes at most its share of a narrow cell (six groups of tall rows): in a smaller
    // font, so the name keeps its room and the label is never cut. Its margins come smaller with
    // it: taken whole from a tall row's share they left the label next to nothing.
    const int most = place.text.Width() * LabelMostPercent / 100;
    if (w + 4 * k > most && w > 0) {
      const int whole = w + 4 * k;
      place.label_font = std::max(place.label_font * most / whole, 1);
      w = std::max(w * most / whole, 1);
      k = k * most / whole;
    }
    place.label_margin = k;
    // The box as high as its text, in the middle of its line: a label made smaller for a narrow
    // cell of a tall row stands in a box of its size, not one running from rule to rule.
    const int shrink = line * 12 / 100;
    const int top = main.bottom - line;
    const int height = std::min(line - 2 * shrink, place.label_font * (100 - 24) / LabelFont(70));
    const int box_top = top + (line - height) / 2;
    place.label = {main.right - 3 * k - w, box_top, main.right - k, box_top + height};
    place.label_foot = top + line - 30;
    place.text.right = std::max(place.text.left, place.label.left - k);
  }
  // Both lines, and every cell of a column (or heading row) that holds two lines, in one font no
  // taller than half the cell: the row's font would run the second line over the cell's bottom.
  if (cell.Get_NoteUnder()) return place;
  if (in_two_line || !cell.Get_SecondText().empty()) place.font = std::min(f * 80 / 100, place.text.Height() / 2);
  return place;
}

// Where a figure with a note under it ends: the figure keeps its size in the upper part.
int NoteSplit(const Gdi_Rect& text) { return text.top + text.Height() * 65 / 100; }
// The note's size: the room under the figure, and half the figure's size at least.
int NoteFont(const Gdi_Rect& text) { return text.Height() * 35 / 100; }

// The height at which each of the cell's lines fits its place; a badge cell sizes its own texts.
int FittingHeight(Canvas& dc, const Cell& cell, const CellPlace& place) {
  int height = place.font;
  const Gdi_FontSpec old = dc.SelectFont(FontOfHeight(dc, place.font));
  auto fit = [&](const std::string& text, const Gdi_Rect& rect) {
    if (text.empty() || HasSuitChar(text)) return;
    const int extent = dc.TextExtent(text).cx;
    if (extent > rect.Width() && extent > 0) height = std::min(height, ShrunkHeight(place.font, rect.Width(), extent));
  };
  Gdi_Rect main = place.text;
  if (cell.Get_NoteUnder() && !cell.Get_SecondText().empty()) {
    main.bottom = NoteSplit(place.text);  // the note takes its own size
  } else if (!cell.Get_SecondText().empty()) {
    main.bottom = main.top + main.Height() / 2;
    fit(cell.Get_SecondText(), place.text);
  }
  fit(cell.Get_Text(), MainTextRect(main, place.cell_width, place.line));
  dc.SelectFont(old);
  return height;
}

Gdi_Rect BadgeRect(const Gdi_Rect& t) { return {t.left, t.top, t.left + t.Width() * 30 / 100, t.bottom}; }

// The height at which a text fits `width` from a font `f` high, as the text rule would shrink it alone.
int RuleFittingHeight(Canvas& dc, const std::string& text, int width, int f) {
  const int extent = dc.TextExtent(text).cx;
  if (extent <= width || extent <= 0) return f;
  return f * std::clamp(width * 100 / extent, 1, 95) / 100;
}

int BadgeFittingHeight(Canvas& dc, const Cell& cell, const CellPlace& place) {
  return RuleFittingHeight(dc, cell.Get_Badge(), BadgeRect(place.text).Width(), place.font);
}

// The names beside a badge, one above the other, each in half the cell.
int BadgeNamesFont(const Gdi_Rect& t) { return t.Height() / 2 * 90 / 100; }
Gdi_Rect BadgeNamesRect(const Gdi_Rect& t, int cell_height) {
  return {BadgeRect(t).right + cell_height / 10, t.top, t.right, t.bottom};
}

// The height at which both names fit beside the badge.
int BadgeNamesFittingHeight(Canvas& dc, const Cell& cell, const CellPlace& place, int cell_height) {
  const int f = BadgeNamesFont(place.text);
  const int width = BadgeNamesRect(place.text, cell_height).Width();
  const Gdi_FontSpec old = dc.SelectFont(Gdi_FontSpec(f, A4_Face));
  int height = f;
  for (const std::string* text : {&cell.Get_Text(), &cell.Get_SecondText()})
    if (!text->empty()) height = std::min(height, RuleFittingHeight(dc, *text, width, f));
  dc.SelectFont(old);
  return height;
}

// The size of a cell's two lines: no taller than half the cell.
int TwoLineFont(int f, const Gdi_Rect& text) { return std::min(f * 80 / 100, text.Height() / 2); }

// The least size a wrapped name is drawn in when a smaller one is not its only way to fit.
int WrapFloor(int f) { return f * 55 / 100; }

// The least size a column's wrapped names come to together: near the size of a cell's two lines,
// so that one name that needs three small lines does not shrink the others; it is shrunk alone.
int WrapShareFloor(int f, const Gdi_Rect& text) { return TwoLineFont(f, text) * 90 / 100; }

// A long text of its own (a name) that takes a second line rather than a font the others of its
// column would have to share.
struct CellWrap {
  bool wraps = false;
  std::vector<std::string> lines;
  int fit = 0;  // the size at which every line fits
};

// A short text (a contract "N 4S", a score "+1", "3.Bears") is never broken: it reads as one
// word, and is shrunk with its column rather than wrapped.
constexpr size_t WrapLeastChars = 10;

bool CanWrap(const Cell& cell) {
  return cell.Get_Badge().empty() && cell.Get_SecondText().empty() &&
         !cell.Get_Text().empty() && !HasSuitChar(cell.Get_Text()) &&
         SplitChars(TrimBlanks(cell.Get_Text())).size() >= WrapLeastChars;
}

// The least share of its column's size a name is shrunk to on its one line: a name that would
// come smaller goes onto lines of its own instead.
int NameLeast(int f) { return f * 70 / 100; }

// Whether the cell's text, `one_line` its size on one line, goes onto lines of its own, and
// where. A name that does not fit its column's size on its line takes more lines where the row
// has room for them at a larger size than its one line; shrunk alone only past that, and where
// even its one line would come below 70 % of its column's size, it takes lines of its own a
// little smaller still rather than its one line.
CellWrap WrapOf(Canvas& dc, const Cell& cell, const CellPlace& place, int f, int one_line, int column) {
  CellWrap wrap;
  // Measured against the size the column's names share, which a narrow column makes smaller.
  column = std::min(column, place.font);
  const int least = NameLeast(column);
  if (!CanWrap(cell) || one_line >= column) return wrap;
  const Gdi_Rect rect = MainTextRect(place.text, place.cell_width, place.line);
  const int room = std::max(place.text.Height(), 1);
  // Three lines in a row of one line; in a taller row as many as go at a size to read.
  const int most = std::max(3, room * 100 / std::max(least * 115, 1));
  int finest = -1;  // the finest set of break places the lines taken use
  for (int count = 2; count <= most; ++count) {
    const int size = std::min(column, std::max(count == 2 ? TwoLineFont(f, place.text) : 0, room / count));
    const Gdi_FontSpec old = dc.SelectFont(FontOfHeight(dc, size));
    const BrokenName broken = BreakName(dc, cell.Get_Text(), count);
    const std::vector<std::string>& lines = broken.lines;
    const int taken = static_cast<int>(lines.size());
    int height = size;
    for (const std::string& line : lines) {
      const int extent = dc.TextExtent(line).cx;
      if (extent > rect.Width() && extent > 0) height = std::min(height, ShrunkHeight(size, rect.Width(), extent));
    }
    // The lines as the font spaces them stand inside the cell's margins: the last never runs into its rule.
    const int pitch = lines.empty() ? 0 : dc.TextExtent(lines.front()).cy;
    if (taken * pitch > room && pitch > 0) height = std::min(height, size * room / (taken * pitch));
    dc.SelectFont(old);
    if (lines.empty() || height <= wrap.fit) continue;
    // Taken when larger than the one line; or, the one line below 70 %, when not much smaller.
    if (height <= one_line && (one_line >= least || height < WrapFloor(column))) continue;
    // Lines that read already are not broken finer (inside a name) only to come larger.
    if (wrap.fit >= least && broken.finest > finest) continue;
    wrap.wraps = true;
    wrap.lines = lines;
    wrap.fit = height;
    finest = broken.finest;
    if (height >= column) break;  // as large as the column's names: no more lines
  }
  return wrap;
}

// A long text of more letters (or Chinese characters) than digits: a name, not a figure with
// its unit ("10.86 (1 IMP)") nor a time.
bool IsName(const Cell& cell) {
  if (!CanWrap(cell)) return false;
  int letters = 0, digits = 0;
  for (const std::string& piece : SplitChars(cell.Get_Text())) {
    const unsigned char c = static_cast<unsigned char>(piece[0]);
    if (c >= 0x80 || std::isalpha(c)) ++letters;
    if (std::isdigit(c)) ++digits;
  }
  return letters > digits;
}

bool SizedWithItsColumn(const Cell& cell) {
  return cell.Get_ColumnSpan() >= 0 && cell.Get_RowSpan() >= 0 && cell.Get_Badge().empty() &&
         !(cell.Get_Text().empty() && cell.Get_SecondText().empty());
}

// The least height a column's texts fit in so far, by the column's edges.
void KeepLeast(std::map<std::pair<int, int>, int>& by_edges, const Gdi_Rect& r, int height) {
  const auto [it, added] = by_edges.try_emplace({r.left, r.right}, height);
  if (!added) it->second = std::min(it->second, height);
}

// A shaded row among the body's rows heads what follows (a band, a table's own heading rows):
// its texts share one size, as a heading row's do, and leave the columns' sizes to the figures.
bool IsHeadingRow(const GridInfo_kk::Grid_RowInfo_kk& row) { return row.Get_Tag() == RowTag_Shaded; }

// The kind of a column: the one its template cell names (a versus sheet's home and away), else
// its heading, so that the groups of a sheet in several columns ("Team (Table)" six times
// across) are one kind; a column without either is a kind of its own.
std::string ColumnKind(const GridInfo_kk::Grid_RowInfo_kk& templ, size_t i) {
  if (i < templ.Cells().size() && !templ.Cells()[i].Get_Kind().empty()) return "=" + templ.Cells()[i].Get_Kind();
  const std::string heading = i < templ.Cells().size() ? TrimBlanks(templ.Cells()[i].Get_Text()) : std::string();
  return heading.empty() ? "#" + std::to_string(i) : heading;
}

// A name at most this share of the narrowest text of its kind is an ordinary one: it sizes its
// column with the others, so that names alike stand at one size (a team's members beside
// another's). A wider one (a club's long name, a long round's beside "决赛") sizes nothing: it
// takes lines of its own or is shrunk alone, however many of the column are as long.
constexpr int OrdinaryNamePercent = 150;

// Columns of one kind share the least size of any of them: the names of one row stand at one
// size as those of one column do.
void SameSizeForLikeColumns(std::map<std::pair<int, int>, int>& by_edges, const GridInfo_kk::Grid_RowInfo_kk& templ) {
  std::map<std::string, int> least;
  const auto& columns = templ.Cells();
  for (size_t i = 0; i < columns.size(); ++i) {
    const auto it = by_edges.find({columns[i].Rect().left, columns[i].Rect().right});
    if (it == by_edges.end()) continue;
    const auto [at, added] = least.try_emplace(ColumnKind(templ, i), it->second);
    if (!added) at->second = std::min(at->second, it->second);
  }
  for (size_t i = 0; i < columns.size(); ++i) {
    const auto it = by_edges.find({columns[i].Rect().left, columns[i].Rect().right});
    if (it != by_edges.end()) it->second = least[ColumnKind(templ, i)];
  }
}

// The narrowest text of each kind of column, in the font in force: the width the ordinary names
// of the kind are judged by. Measured from the narrowest, never from a share of the texts, so a
// column whose names are mostly long keeps its short ones at its size. A kind of fewer than three
// texts has none: each of its names stands alone.
std::map<std::string, int> NarrowestWidths(Canvas& dc, const std::vector<const GridInfo_kk::Grid_RowInfo_kk*>& rows,
                                           const GridInfo_kk::Grid_RowInfo_kk& templ) {
  std::map<std::string, std::pair<int, int>> found;  // by kind: texts, narrowest
  for (const auto* row : rows) {
    if (IsHeadingRow(*row)) continue;
    const auto& cells = row->Cells();
    for (size_t i = 0; i < cells.size(); ++i) {
      if (!SizedWithItsColumn(cells[i])) continue;
      const std::string text = TrimBlanks(cells[i].Get_Text());
      if (text.empty()) continue;
      const int width = dc.TextExtent(text).cx;
      auto [it, added] = found.try_emplace(ColumnKind(templ, i), 1, width);
      if (!added) it->second = {it->second.first + 1, std::min(it->second.second, width)};
    }
  }
  std::map<std::string, int> narrowest;
  for (const auto& [kind, counted] : found)
    if (counted.first >= 3) narrowest[kind] = counted.second;
  return narrowest;
}

bool IsOrdinaryName(Canvas& dc, const Cell& cell, const std::map<std::string, int>& narrowest, const std::string& kind) {
  const auto it = narrowest.find(kind);
  return it != narrowest.end() &&
         static_cast<long long>(dc.TextExtent(TrimBlanks(cell.Get_Text())).cx) * 100 <= 1LL * OrdinaryNamePercent * it->second;
}

using ByEdges = std::map<std::pair<int, int>, int>;

int LabelOf(const ByEdges& labels, const Gdi_Rect& r) {
  const auto it = labels.find({r.left, r.right});
  return it == labels.end() ? 0 : it->second;
}

// One size per column of the body: a cell shrunk alone to fit ("1200" under "280") read as
// another kind of figure. `labels`: the size of each column's labels, once known.
GridTextSizes BodySizesWith(Canvas& dc, const std::vector<const GridInfo_kk::Grid_RowInfo_kk*>& rows,
                            const GridInfo_kk::Grid_RowInfo_kk& templ, int f, const ByEdges& labels) {
  GridTextSizes sizes;
  sizes.two_line = TwoLineColumns(rows);
  const std::map<std::string, int> narrowest = NarrowestWidths(dc, rows, templ);
  // First the sizes the columns' ordinary texts share: figures, words and every name of the
  // narrowest's width or near it. A long name sizes nothing: it is shrunk alone, or broken (below).
  std::vector<std::pair<const Cell*, size_t>> long_names;
  struct SmallName {
    const Cell* cell;
    size_t i;
    int fit;
    bool sizes = false;
  };
  std::vector<SmallName> small_names;
  for (const auto* row : rows) {
    if (IsHeadingRow(*row)) continue;  // sized as a row of its own
    const auto& cells = row->Cells();
    for (size_t i = 0; i < cells.size(); ++i) {
      const Gdi_Rect& r = cells[i].Rect();
      if (!cells[i].Get_Badge().empty() && cells[i].Get_ColumnSpan() >= 0 && cells[i].Get_RowSpan() >= 0) {
        const CellPlace place = PlaceCell(dc, cells[i], r, f, false);
        KeepLeast(sizes.badges_by_edges, r, BadgeFittingHeight(dc, cells[i], place));
        KeepLeast(sizes.badge_names_by_edges, r, BadgeNamesFittingHeight(dc, cells[i], place, r.Height()));
      }
      if (!SizedWithItsColumn(cells[i])) continue;
      const Cell cell = OneLineIfLone(cells[i]);
      const CellPlace place = PlaceCell(dc, cell, r, f, sizes.two_line[i], LabelOf(labels, r));
      const int fit = FittingHeight(dc, cell, place);
      if (IsName(cell) && !IsOrdinaryName(dc, cell, narrowest, ColumnKind(templ, i))) {
        long_names.emplace_back(&cells[i], i);
        continue;
      }
      // A name that would come below one to read on its line (a pair's two players in a narrow
      // column, members beside a club's long name) sizes nothing however many are as long: it
      // takes lines of its own, as a long name does, and leaves its column the figures' size.
      // Judged below against the column's size, as its lines are.
      if (IsName(cell) && fit < NameLeast(place.font)) {
        small_names.push_back({&cells[i], i, fit});
        continue;
      }
      KeepLeast(sizes.by_edges, r, fit);
    }
  }
  SameSizeForLikeColumns(sizes.by_edges, templ);
  // One that reads at 70 % of its column's names on its line is not broken (WrapOf), so it sizes
  // its column with them: shrunk alone it stood smaller than names of its kind a little shorter.
  for (bool joined = true; joined;) {
    joined = false;
    for (SmallName& name : small_names) {
      const Gdi_Rect& r = name.cell->Rect();
      if (name.sizes || name.fit < NameLeast(sizes.For(r, f))) continue;
      KeepLeast(sizes.by_edges, r, name.fit);
      name.sizes = joined = true;
    }
    if (joined) SameSizeForLikeColumns(sizes.by_edges, templ);
  }
  for (const SmallName& name : small_names)
    if (!name.sizes) long_names.emplace_back(name.cell, name.i);
  // A long name goes onto lines of its own when it would come below 70 % of its column's names
  // on its line; the column's broken names share a size, never below one to read.
  for (const auto& [original, i] : long_names) {
    const Cell cell = OneLineIfLone(*original);
    const Gdi_Rect& r = original->Rect();
    const CellPlace place = PlaceCell(dc, cell, r, f, sizes.two_line[i], LabelOf(labels, r));
    const CellWrap wrap =
        WrapOf(dc, cell, place, f, FittingHeight(dc, cell, place), sizes.For(r, place.font));
    if (wrap.wraps) KeepLeast(sizes.wrapped_by_edges, r, std::max(wrap.fit, WrapShareFloor(f, place.text)));
  }
  SameSizeForLikeColumns(sizes.wrapped_by_edges, templ);
  return sizes;
}

// The body's sizes, and its labels' ("1 home" beside a name): a label never larger than the
// names of its column, every label of a column at one size. The names are sized again beside
// labels so made smaller, and come no smaller than before.
GridTextSizes BodySizes(Canvas& dc, const std::vector<const GridInfo_kk::Grid_RowInfo_kk*>& rows,
                        const GridInfo_kk::Grid_RowInfo_kk& templ, int f) {
  GridTextSizes sizes = BodySizesWith(dc, rows, templ, f, {});
  ByEdges labels;
  for (const auto* row : rows) {
    if (IsHeadingRow(*row)) continue;
    const auto& cells = row->Cells();
    for (size_t i = 0; i < cells.size(); ++i) {
      if (cells[i].Get_Label().empty() || !cells[i].Get_Badge().empty() || !SizedWithItsColumn(cells[i])) continue;
      const Cell cell = OneLineIfLone(cells[i]);
      const Gdi_Rect& r = cells[i].Rect();
      const CellPlace place = PlaceCell(dc, cell, r, f, sizes.two_line[i]);
      KeepLeast(labels, r, std::min(place.label_font, std::min(place.font, sizes.For(r, place.font))));
    }
  }
  if (labels.empty()) return sizes;
  SameSizeForLikeColumns(labels, templ);
  sizes = BodySizesWith(dc, rows, templ, f, labels);
  sizes.labels_by_edges = labels;
  return sizes;
}

// What a heading leaves free at each side of its cell.
int HeadingGap(int f) { return f / 8; }

// The size a heading row comes to before a name of the body takes two lines for its width.
int HeadingLeast(int f) { return f * 85 / 100; }

// One size for the whole heading row, the size its widest heading of one line fits in; a heading
// of two lines is sized by its own lines.
GridTextSizes HeadingSizes(Canvas& dc, const GridInfo_kk::Grid_RowInfo_kk& header, int f) {
  GridTextSizes sizes;
  sizes.two_line = TwoLineHeadings(header);
  const auto& cells = header.Cells();
  sizes.whole_row = f;
  int two_lines = f;  // the headings of two lines share theirs
  for (size_t i = 0; i < cells.size(); ++i) {
    if (!SizedWithItsColumn(cells[i])) continue;
    CellPlace place = PlaceCell(dc, cells[i], cells[i].Rect(), f, sizes.two_line[i]);
    const int bare = FittingHeight(dc, cells[i], place);
    // A heading keeps a blank's width from the next ("Session 1 Session 2", never "1Session");
    // in a column too narrow for both, the blank yields before the heading row's size does.
    place.text = place.text.Deflate(HeadingGap(f), 0);
    const int fit = std::max(FittingHeight(dc, cells[i], place), std::min(bare, HeadingLeast(f)));
    int& size = sizes.two_line[i] ? two_lines : sizes.whole_row;
    size = std::min(size, fit);
  }
  // The headings of one row read as one size: a heading of two lines made small by its narrow
  // column ("Carry over" over "Penalty" beside nine rounds) brings the others down with it, to
  // no more than it over 70 %.
  sizes.whole_row = std::min(sizes.whole_row, std::max(two_lines * 100 / NameLeast(100), 1));
  for (size_t i = 0; i < cells.size(); ++i)
    if (SizedWithItsColumn(cells[i]) && sizes.two_line[i]) sizes.by_edges[{cells[i].Rect().left, cells[i].Rect().right}] = two_lines;
  return sizes;
}

// The width of a text in the font in force at another height.
int ExtentAt(Canvas& dc, const std::string& text, int height) {
  if (text.empty()) return 0;
  const Gdi_FontSpec old = dc.SelectFont(FontOfHeight(dc, height));
  const int cx = dc.TextExtent(text).cx;
  dc.SelectFont(old);
  return cx;
}

// Whether the cell's texts fit a cell `width` wide, `h` high, at the size they start from, as
// the painter fits them.
bool FitsWidth(Canvas& dc, const Cell& cell, int width, int h, int f, bool in_two_line) {
  const CellPlace place = PlaceCell(dc, cell, {0, 0, width, h}, f, in_two_line);
  if (place.text.Width() <= 0) return false;
  if (!cell.Get_Badge().empty())
    return BadgeFittingHeight(dc, cell, place) >= place.font &&
           BadgeNamesFittingHeight(dc, cell, place, h) >= BadgeNamesFont(place.text);
  return FittingHeight(dc, cell, place) >= place.font;
}

// The least width at which the cell's texts keep the size they start from; `most` when even
// that is too narrow. Reckoned from the texts' widths, then tried as the painter fits them.
int NeededWidth(Canvas& dc, const Cell& cell, int h, int f, bool in_two_line, int most) {
  const CellPlace wide = PlaceCell(dc, cell, {0, 0, most, h}, f, in_two_line);
  const int beside = most - wide.text.Width();  // margins, corner mark, label box
  int guess = 0;
  if (!cell.Get_Badge().empty()) {
    const int names_font = BadgeNamesFont(wide.text);
    const int names = std::max(ExtentAt(dc, cell.Get_Text(), names_font), ExtentAt(dc, cell.Get_SecondText(), names_font));
    const int badge = ExtentAt(dc, cell.Get_Badge(), wide.font);
    guess = beside + std::max((names + h / 10) * 100 / 70, badge * 100 / 30) + 2;
  } else {
    int main_height = wide.text.Height();
    if (cell.Get_NoteUnder() && !cell.Get_SecondText().empty())
      main_height = NoteSplit(wide.text) - wide.text.top;
    else if (!cell.Get_SecondText().empty())
      main_height /= 2;
    const int margin = wide.font * 5 / 100 + 2;
    const int main = ExtentAt(dc, cell.Get_Text(), wide.font) + margin;
    // A wide cell keeps a margin at each side (MainTextRect).
    guess = beside + (main > 3 * main_height ? main + 300 : main);
    if (!cell.Get_NoteUnder() && !cell.Get_SecondText().empty())
      guess = std::max(guess, beside + ExtentAt(dc, cell.Get_SecondText(), wide.font) + margin);
  }
  guess = std::clamp(guess, 1, most);
  if (FitsWidth(dc, cell, guess, h, f, in_two_line)) return guess;
  if (!FitsWidth(dc, cell, most, h, f, in_two_line)) return most;
  int low = guess, high = most;  // too narrow at low, wide enough at high
  while (high - low > 10) {
    const int mid = low + (high - low) / 2;
    (FitsWidth(dc, cell, mid, h, f, in_two_line) ? high : low) = mid;
  }
  return high;
}

// The least width at which a name of the body fits on two lines in the size of a cell's two
// lines (as WrapOf breaks it), or its width on one line when that is less.
int TwoLineWidth(Canvas& dc, const Cell& cell, int h, int f, bool in_two_line, int most, int one_line) {
  if (!CanWrap(cell)) return one_line;
  const CellPlace wide = PlaceCell(dc, cell, {0, 0, most, h}, f, in_two_line);
  const int size = TwoLineFont(f, wide.text);
  const Gdi_FontSpec old = dc.SelectFont(FontOfHeight(dc, size));
  const std::vector<std::string> lines = Grid_NameLines(dc, cell.Get_Text(), 2);
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, dc.TextExtent(line).cx);
  dc.SelectFont(old);
  if (lines.empty()) return one_line;
  const int main = widest + size * 5 / 100 + 2;
  const int beside = most - wide.text.Width();
  return std::min(one_line, beside + (main > 3 * wide.text.Height() ? main + 300 : main));
}

bool HasText(const Cell& cell) {
  return !cell.Get_Badge().empty() || !cell.Get_Text().empty() || !cell.Get_SecondText().empty();
}

// The columns' widths when the columns that want more width for their texts take it from those
// that leave some unused: each column keeps `keep` of its width and gives what is over it. A
// column without a text (a box written in by hand) gives nothing. The smaller wants are met
// first, so a heading or a figure that needs a little is not left shrunk beside a long name
// that wants all.
std::vector<int> BalancedWidths(const std::vector<int>& given, const std::vector<int>& want,
                                const std::vector<int>& keep, const std::vector<bool>& has_text) {
  std::vector<int> widths = given;
  long long spare = 0, wanted = 0;
  std::vector<size_t> takers;
  std::vector<long long> over(given.size(), 0);
  for (size_t i = 0; i < given.size(); ++i) {
    if (given[i] <= 0) continue;
    if (want[i] > given[i]) {
      wanted += want[i] - given[i];
      takers.push_back(i);
    } else if (has_text[i] && keep[i] < given[i]) {
      over[i] = given[i] - keep[i];
      spare += over[i];
    }
  }
  const long long moved = std::min(spare, wanted);
  if (moved <= 0) return widths;
  long long taken = 0;
  for (size_t i = 0; i < given.size(); ++i) {
    const int give = static_cast<int>(over[i] * moved / spare);
    widths[i] -= give;
    taken += give;
  }
  std::stable_sort(takers.begin(), takers.end(),
                   [&](size_t a, size_t b) { return want[a] - given[a] < want[b] - given[b]; });
  for (size_t k = 0; k < takers.size(); ++k) {
    const size_t i = takers[k];
    const long long share = k + 1 == takers.size() ? taken : taken / static_cast<long long>(takers.size() - k);
    const int get = static_cast<int>(std::min<long long>(want[i] - given[i], share));
    widths[i] += get;
    taken -= get;
  }
  if (taken > 0) widths[takers.back()] += static_cast<int>(taken);  // nothing is lost to rounding
  return widths;
}

// What each column of the table wants for its texts at the size they start from: `need` the
// least it is drawn in (a long name of the body on two lines, a heading a little smaller),
// `one_line` every text on its line, `next_line` the second widest on its line.
struct ColumnWants {
  std::vector<int> nominal, need, one_line, next_line;
  std::vector<bool> has_text;
};

// Nothing when the table has no columns or a heading spans columns (laid out as weighed).
std::optional<ColumnWants> MeasureColumns(Canvas& dc, const GridInfo_kk& grid, int f) {
  using Row = GridInfo_kk::Grid_RowInfo_kk;
  const Row& templ = grid.TemplateRow();
  const auto& columns = templ.Cells();
  const int width = templ.Rect().Width();
  const int h = templ.Rect().Height();
  if (columns.empty() || width <= 0 || h <= 0) return std::nullopt;
  for (const Cell& c : columns)
    if (c.Get_ColumnSpan() > 1 || c.Get_ColumnSpan() < 0) return std::nullopt;
  Row by_weight = templ;
  GridInfo_kk::Layout(by_weight, templ.Rect(), templ);
  ColumnWants w;
  w.need.assign(columns.size(), 0);
  w.one_line.assign(columns.size(), 0);
  w.next_line.assign(columns.size(), 0);
  w.has_text.assign(columns.size(), false);
  for (const Cell& c : by_weight.Cells()) w.nominal.push_back(c.Rect().Width());
  std::vector<const Row*> all_rows;
  for (const Row& row : grid.Rows()) all_rows.push_back(&row);
  const std::vector<bool> body_two_line = TwoLineColumns(all_rows);
  auto measure = [&](const Row& row, const std::vector<bool>& two_line, bool heading) {
    const auto& cells = row.Cells();
    for (size_t i = 0; i < cells.size() && i < columns.size(); ++i) {
      const Cell cell = OneLineIfLone(cells[i]);
      if (cell.Get_ColumnSpan() > 1 || cell.Get_ColumnSpan() < 0 || cell.Get_RowSpan() < 0 || !HasText(cell)) continue;
      w.has_text[i] = true;
      const bool in_two_line = i < two_line.size() && two_line[i];
      const int whole = NeededWidth(dc, cell, h, f, in_two_line, width) + (heading ? 2 * HeadingGap(f) : 0);
      w.next_line[i] = std::max(w.next_line[i], std::min(w.one_line[i], whole));  // the second widest
      w.one_line[i] = std::max(w.one_line[i], whole);
      // A heading row may come a little smaller, and its headings give up their blanks, before a
      // name is broken for them.
      w.need[i] = std::max(w.need[i], heading ? NeededWidth(dc, cell, h, HeadingLeast(f), in_two_line, width)
                                              : TwoLineWidth(dc, cell, h, f, in_two_line, width, whole));
    }
  };
  measure(templ, TwoLineHeadings(templ), true);
  for (const Row* row : all_rows)
    measure(*row, IsHeadingRow(*row) ? TwoLineHeadings(*row) : body_two_line, IsHeadingRow(*row));
  return w;
}

// Lays the columns out anew from the weights the view gave (never from a width given before),
// every row's cells and the heading's, so that what is clicked is what is drawn. First every
// column takes what its texts need at their size, a long name of the body on two lines and a
// heading a little smaller (figures, headings and names keep a size to read before a name is
// given one line); then a name takes what is still unused for its one line, and a heading for
// its whole size.
// The columns of one kind and weight, by index, in groups of two or more.
std::vector<std::vector<size_t>> AlikeColumns(const GridInfo_kk::Grid_RowInfo_kk& templ, const std::vector<int>& nominal) {
  std::map<std::pair<std::string, int>, std::vector<size_t>> groups;
  for (size_t i = 0; i < nominal.size(); ++i) groups[{ColumnKind(templ, i), nominal[i]}].push_back(i);
  std::vector<std::vector<size_t>> alike;
  for (auto& [key, columns] : groups)
    if (columns.size() > 1) alike.push_back(std::move(columns));
  return alike;
}

// What columns alike were given, shared evenly among them (nothing lost to rounding).
void AlikeWidths(std::vector<int>& widths, const std::vector<std::vector<size_t>>& alike) {
  for (const auto& columns : alike) {
    long long total = 0;
    for (const size_t i : columns) total += widths[i];
    const int count = static_cast<int>(columns.size());
    for (int k = 0; k < count; ++k) widths[columns[k]] = static_cast<int>(total / count + (k < total % count ? 1 : 0));
  }
}

std::vector<int> BalancedColumnWidths(Canvas& dc, const GridInfo_kk& grid, int f) {
  std::optional<ColumnWants> measured = MeasureColumns(dc, grid, f);
  if (!measured) return {};
  ColumnWants& w = *measured;
  // What is unused beside every text's one line first; then what a name gives in taking two
  // lines; then what is still unused, to the names' one line.
  std::vector<int> widths = BalancedWidths(w.nominal, w.need, w.one_line, w.has_text);
  widths = BalancedWidths(widths, w.need, w.need, w.has_text);
  // Every text of a column but its widest on one line ("2.O'Brien-Walsh/Cork" beside a name that
  // takes two lines whatever it is given), then the widest too.
  for (size_t i = 0; i < w.next_line.size(); ++i) w.next_line[i] = std::max(w.next_line[i], w.need[i]);
  widths = BalancedWidths(widths, w.next_line, w.one_line, w.has_text);
  widths = BalancedWidths(widths, w.one_line, w.one_line, w.has_text);
  // Columns alike (the groups of a sheet in several columns, its home and away) share what they
  // were given: they stand as wide, so their names come out at one size.
  AlikeWidths(widths, AlikeColumns(grid.TemplateRow(), w.nominal));
  return widths;
}

// Every row's cells and the heading's cut by the widths; none leaves them as weighed.
void LayColumns(GridInfo_kk& grid, const std::vector<int>& widths) {
  using Row = GridInfo_kk::Grid_RowInfo_kk;
  if (widths.empty()) return;
  Row& templ = grid.TemplateRow();
  Row weights = templ;
  for (size_t i = 0; i < widths.size(); ++i) weights.Cells()[i].Set_WidthWeight(static_cast<float>(widths[i]));
  GridInfo_kk::Layout(templ, templ.Rect(), weights);
  for (Row& row : grid.Rows()) GridInfo_kk::Layout(row, row.Rect(), weights);
}

void BalanceColumns(Canvas& dc, GridInfo_kk& grid, int f) { LayColumns(grid, BalancedColumnWidths(dc, grid, f)); }

// What the measuring of a table reads, apart from where its columns stand: the rows' texts and
// heights, the columns' weights, the font and the canvas's measure of it (a screen's is not the
// printer's). Equal fingerprints measure alike.
std::size_t GridFingerprint(Canvas& dc, const GridInfo_kk& grid, int f) {
  std::size_t h = 0;
  const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  const auto text = [&mix](const std::string& t) { mix(std::hash<std::string>{}(t)); };
  const auto row = [&](const GridInfo_kk::Grid_RowInfo_kk& r) {
    mix(static_cast<std::size_t>(r.Get_Tag()));
    mix(static_cast<std::size_t>(r.Rect().Height()));
    mix(r.Cells().size());
    for (const Cell& c : r.Cells()) {
      for (const std::string* t : {&c.Get_Text(), &c.Get_SecondText(), &c.Get_CornerNote(), &c.Get_Label(),
                                   &c.Get_Badge(), &c.Get_Kind()})
        text(*t);
      mix(std::hash<float>{}(c.Get_WidthWeight()));
      mix(static_cast<std::size_t>(c.Get_ColumnSpan()) * 31 + static_cast<std::size_t>(c.Get_RowSpan()));
      mix(static_cast<std::size_t>(c.Get_NoteUnder()) * 7 + static_cast<std::size_t>(c.Get_Alignment()));
    }
  };
  mix(static_cast<std::size_t>(f));
  const Gdi_Size probe = dc.TextExtent("0123456789 Wij 中文");
  mix(static_cast<std::size_t>(probe.cx) * 131 + static_cast<std::size_t>(probe.cy));
  mix(static_cast<std::size_t>(grid.TemplateRow().Rect().Width()));
  row(grid.TemplateRow());
  for (const auto& r : grid.Rows()) row(r);
  return h;
}

}  // namespace

int GridView_kkmodel::WantedTableWidth(Canvas& dc) {
  const int f = TemplateRow().Rect().Height() * 70 / 100;
  const Gdi_FontSpec old_font = dc.SelectFont(Gdi_FontSpec(f, A4_Face));
  const std::optional<ColumnWants> w = MeasureColumns(dc, *this, f);
  dc.SelectFont(old_font);
  if (!w) return TemplateRow().Rect().Width();
  int wanted = 0;
  for (size_t i = 0; i < w->nominal.size(); ++i) wanted += w->has_text[i] ? w->need[i] : w->nominal[i];
  return wanted;
}

bool GridView_kkmodel::FitRowLines(Canvas& dc) {
  constexpr int MostLines = 6;
  constexpr int Step = 5;  // hundredths of a row the height is measured to
  const int h = TemplateRow().Rect().Height();
  if (h <= 0 || HasRowSpan(Rows())) return false;
  const int f = h * 70 / 100;
  const Gdi_FontSpec old_font = dc.SelectFont(Gdi_FontSpec(f, A4_Face));
  BalanceColumns(dc, *this, f);
  std::vector<const Grid_RowInfo_kk*> all_rows;
  for (const auto& row : Rows()) all_rows.push_back(&row);
  const std::vector<bool> two_line = TwoLineColumns(all_rows);
  const GridTextSizes sizes = BodySizes(dc, all_rows, TemplateRow(), f);
  bool changed = false;
  for (Grid_RowInfo_kk& row : Rows()) {
    int height = 100;
    const auto& cells = row.Cells();
    for (size_t i = 0; i < cells.size() && !IsHeadingRow(row); ++i) {
      const Cell cell = OneLineIfLone(cells[i]);
      if (!SizedWithItsColumn(cell) || !CanWrap(cell)) continue;
      int column = 0;
      // The size the name reads at in a row `hundredths` of a row high, on its line or broken.
      const auto size_at = [&](int hundredths) {
        Gdi_Rect r = cell.Rect();
        r.bottom = r.top + hundredths * h / 100;
        const CellPlace place =
            PlaceCell(dc, cell, r, f, i < two_line.size() && two_line[i], sizes.LabelFor(cell.Rect(), 0));
        column = std::min(place.font, sizes.For(cell.Rect(), place.font));
        const int fit = FittingHeight(dc, cell, place);
        const CellWrap wrap = WrapOf(dc, cell, place, f, fit, column);
        return wrap.wraps ? std::max(wrap.fit, fit) : fit;
      };
      // The fewest whole rows at which the name reads at 70 % of its column's names, else those
      // at which it comes largest; then the least height short of them that reads as well, so
      // a name takes the room its lines need and the page keeps the rest for other rows.
      int best_lines = 1, best_size = 0;
      for (int m = 1; m <= MostLines; ++m) {
        const int size = size_at(100 * m);
        if (size > best_size) best_size = size, best_lines = m;
        if (size >= NameLeast(column)) break;
      }
      const int wanted = std::min(best_size, NameLeast(column));
      const int base = 100 * (best_lines - 1);
      int low = 0, high = 100 / Step;  // in steps above `base`: too low at low, enough at high
      while (best_lines > 1 && high - low > 1) {
        const int mid = (low + high) / 2;
        (size_at(base + mid * Step) >= wanted ? high : low) = mid;
      }
      height = std::max(height, best_lines > 1 ? base + high * Step : 100);
    }
    if (row.Get_Height() != height) {
      row.Set_Height(height);
      changed = true;
    }
  }
  dc.SelectFont(old_font);
  return changed;
}

namespace {

// The triangle in the corner of a cell that opens something when clicked; underlined while
// the mouse is over it.
void DrawClickMark(Canvas& dc, const Gdi_Rect& r, bool hovered) {
  const int c = std::min((r.Height() - 90) / 3, 350);
  dc.FillPolygon({{r.right - 60 - c, r.bottom - 45}, {r.right - 60, r.bottom - 45 - c},
                  {r.right - 60, r.bottom - 45}},
                 Color_ClickTriangle);
  if (hovered) Gdi_DrawLine(dc, Color_HoverLine, ThickPen, {r.left + 60, r.bottom - 45}, {r.right - 60, r.bottom - 45});
}

// A pair's badge (its number) at the left of the text box, its two names beside it, one above
// the other in half the height.
void DrawBadgeAndNames(Canvas& dc, const Cell& cell, const CellPlace& place, int h, int f, const GridTextSizes& sizes) {
  const Gdi_Rect& t = place.text;
  const std::string& badge = cell.Get_Badge();
  const Gdi_Rect badge_rect = BadgeRect(t);
  const int badge_font = std::min(f, sizes.BadgeFor(cell.Rect(), f));
  const Gdi_FontSpec old_badge = dc.SelectFont(FontOfHeight(dc, badge_font));
  Gdi_DrawTextRect((DigitsOnly(badge) ? DrawText_Center : DrawText_Right) | DrawText_SingleLine |
                       DrawText_VCenter,
                   dc, badge, A4_Face, badge_font, false, Color_None, badge_rect);
  dc.SelectFont(old_badge);
  const Gdi_Rect names = BadgeNamesRect(t, h);
  const int mid = t.top + t.Height() / 2;
  // The text rule only shrinks a text that is too wide: the half-height font must be in
  // force already, or the names keep the row's font and run over the row's bottom. Both
  // names, in every row, take the size the longest fits in: one shrunk alone read as less.
  // A name too long for the column's least size is shrunk alone with its partner line,
  // never the others of the column with it.
  const int half_font =
      std::min({BadgeNamesFont(t), BadgeNamesFittingHeight(dc, cell, place, h),
                std::max(BadgeNamesFont(t) * 80 / 100, sizes.BadgeNamesFor(cell.Rect(), BadgeNamesFont(t)))});
  const Gdi_FontSpec old_font = dc.SelectFont(Gdi_FontSpec(half_font, A4_Face));
  Gdi_DrawTextRect(DrawText_Left | DrawText_SingleLine | DrawText_VCenter, dc, cell.Get_Text(),
                   A4_Face, half_font, false, Color_None, {names.left, t.top, t.right, mid});
  Gdi_DrawTextRect(DrawText_Right | DrawText_SingleLine | DrawText_VCenter, dc,
                   cell.Get_SecondText(), A4_Face, half_font, false, Color_None,
                   {names.left, mid, t.right, t.bottom});
  dc.SelectFont(old_font);
}

// A text that wraps: its lines in the size the column's wrapped names share, as one text of
// its lines, centred on the height of `rect`.
void DrawWrappedLines(Canvas& dc, const Cell& cell, const CellWrap& wrap, Gdi_Rect rect, int f,
                      const CellPlace& place, const GridTextSizes& sizes) {
  const int size =
      std::min(wrap.fit, std::max(WrapShareFloor(f, place.text), sizes.WrappedFor(cell.Rect(), wrap.fit)));
  const Gdi_FontSpec old_wrap = dc.SelectFont(FontOfHeight(dc, size));
  const int line = dc.TextExtent(wrap.lines.front()).cy;
  const int count = static_cast<int>(wrap.lines.size());
  const int middle = rect.top + rect.Height() / 2;
  // The cell's margin (the text's leading blanks, which every line was measured with) moves
  // the lines' box, so they begin under each other without a blank of their own.
  const std::string& first = wrap.lines.front();
  const size_t margin = std::min(first.find_first_not_of(' '), first.size());
  rect.left = std::min(rect.right, rect.left + dc.TextExtent(first.substr(0, margin)).cx);
  std::string block;
  for (const std::string& each : wrap.lines) block += (block.empty() ? "" : "\n") + each.substr(std::min(margin, each.size()));
  dc.DrawText(block,
              {rect.left, middle - count * line / 2, rect.right,
               std::min(rect.bottom, middle + count * line / 2 + line / 5)},
              cell.Get_Alignment());
  dc.SelectFont(old_wrap);
}

// A cell's label in its shaded box, on a line drawn from the cell's left.
void DrawCellLabel(Canvas& dc, const Cell& cell, const CellPlace& place, const Gdi_Rect& r, const Palette& p) {
  const int label_height = place.label_font;
  const Gdi_FontSpec old = dc.SelectFont(Gdi_FontSpec(label_height, A4_Face));
  const Gdi_Rect& box = place.label;
  const int k = place.label_margin;
  const ColorRef label_fill = Color_Blend(p.paper, Color_Black, 15);
  Gdi_DrawLine(dc, label_fill, 45, {r.left + 200, place.label_foot}, {box.left, place.label_foot});
  Gdi_FillRoundRect(dc, label_fill, label_fill, 45, 3, box);
  const ColorRef label_old = dc.SetTextColor(p.ink);
  dc.DrawText(cell.Get_Label(), {box.left, box.top, box.right - k, box.bottom},
              DrawText_Right | DrawText_SingleLine | DrawText_VCenter);
  dc.SetTextColor(label_old);
  dc.SelectFont(old);
}

// A cell's corner note, red on the paper so that it reads over a border.
void DrawCornerNote(Canvas& dc, const Cell& cell, const Gdi_Rect& note_rect, const Palette& p) {
  const ColorRef note_old = dc.SetTextColor(p.red);
  dc.SetOpaqueBackground(true);
  const ColorRef back_old = dc.SetBackgroundColor(p.paper);
  dc.DrawText(cell.Get_CornerNote(), note_rect, SingleCentred);
  dc.SetBackgroundColor(back_old);
  dc.SetOpaqueBackground(false);
  dc.SetTextColor(note_old);
}

// The backgrounds of a page's rows: shaded ones, and stripes when no cell spans rows. With
// `repaint`, only the rows it reaches; the answer says which rows those are, and `frame` grows
// round them.
std::vector<bool> PaintRowBackgrounds(Canvas& dc, const std::vector<const GridInfo_kk::Grid_RowInfo_kk*>& rows,
                                      const Gdi_Point& origin, const Gdi_Rect* repaint, const Palette& p,
                                      Gdi_Rect& frame) {
  auto grow = [&frame](const Gdi_Rect& r) {
    if (frame.IsEmpty()) {
      frame = r;
      return;
    }
    frame = {std::min(frame.left, r.left), std::min(frame.top, r.top),
             std::max(frame.right, r.right), std::max(frame.bottom, r.bottom)};
  };
  bool zebra = true;
  for (const auto* row : rows) {
    for (const auto& cell : row->Cells()) {
      if (cell.Get_RowSpan() > 1) zebra = false;
    }
  }
  std::vector<bool> shown(rows.size(), true);
  for (size_t j = 0; j < rows.size(); ++j) {
    const Gdi_Rect r = rows[j]->Rect().Offset(origin.x, origin.y);
    if (repaint != nullptr && !r.Intersects(*repaint)) {
      shown[j] = false;
      continue;
    }
    grow(r);
    const int tag = rows[j]->Get_Tag();
    if (tag == RowTag_Shaded) {
      dc.FillRect(r, p.shade8);
    } else if (zebra && tag == RowTag_Ordinary) {
      dc.FillRect(r, j % 2 == 1 ? Color_ShadeAway(p.paper, 5) : p.paper);
    }
  }
  return shown;
}

}  // namespace

void GridView_kkmodel::DrawCells(Canvas& dc, const Grid_RowInfo_kk& row, const Gdi_Point& origin,
                                 int mode, bool with_hover, int f, const GridTextSizes& sizes) {
  const Palette p = MakePalette(*this, mode);
  const auto& cells = row.Cells();
  for (int index = 0; index < static_cast<int>(cells.size()); ++index) {
    const Cell cell = OneLineIfLone(cells[index]);
    if (cell.Get_ColumnSpan() < 0 || cell.Get_RowSpan() < 0) continue;
    const Gdi_Rect r = cell.Rect().Offset(origin.x, origin.y);
    const int h = r.Height();
    DrawBorders(dc, r, cell.Get_BorderFlags(), p);
    if (mode == Output_Screen && cell.Click().Get_ID() >= 1)
      DrawClickMark(dc, r, with_hover && row.Get_Sequence() == HoverCell().row + 1 && index == HoverCell().column);
    const bool in_two_line = index < static_cast<int>(sizes.two_line.size()) && sizes.two_line[index];
    const CellPlace place = PlaceCell(dc, cell, r, f, in_two_line, sizes.LabelFor(cell.Rect(), 0));
    const Gdi_Rect& t = place.text;
    const int cell_width = place.cell_width;
    const Gdi_Rect& note_rect = place.note;
    const ColorRef old_color = dc.SetTextColor(CellTextColour(p, cell.Get_ColourKind()));
    const std::string& badge = cell.Get_Badge();
    if (!badge.empty()) {
      DrawBadgeAndNames(dc, cell, place, h, f, sizes);
    } else {
      Gdi_Rect main = t;
      // A larger first line read as two headings ("Carry" over "over").
      const int main_font = std::min(place.font, sizes.For(cell.Rect(), place.font));
      if (cell.Get_NoteUnder() && !cell.Get_SecondText().empty()) {
        // The total the room reads keeps its size; its note goes under it, smaller.
        const int split = NoteSplit(t);
        const Gdi_FontSpec old = dc.SelectFont(FontOfHeight(dc, NoteFont(t)));
        Gdi_DrawTextRect(SingleCentred, dc, cell.Get_SecondText(), A4_Face, NoteFont(t), false, Color_None,
                         {t.left, split, t.right, t.bottom});
        dc.SelectFont(old);
        main.bottom = split;
      } else if (!cell.Get_SecondText().empty()) {
        const int split = t.top + t.Height() / 2;
        const Gdi_FontSpec old = dc.SelectFont(FontOfHeight(dc, main_font));
        Gdi_DrawTextRect(SingleCentred, dc, cell.Get_SecondText(), A4_Face, main_font, false, Color_None,
                         {t.left, split, t.right, t.bottom});
        dc.SelectFont(old);
        main.bottom = split;
      }
      const CellWrap wrap = sizes.whole_row > 0 ? CellWrap{}
                                                : WrapOf(dc, cell, place, f, FittingHeight(dc, cell, place),
                                                         sizes.For(cell.Rect(), place.font));
      if (wrap.wraps) {
        DrawWrappedLines(dc, cell, wrap, MainTextRect(main, cell_width, place.line), f, place, sizes);
      } else {
        const Gdi_FontSpec old_main = dc.SelectFont(FontOfHeight(dc, main_font));
        DrawCellText(dc, cell.Get_Text(), main, cell.Get_Alignment(), main_font, cell_width, place.line);
        dc.SelectFont(old_main);
      }
      if (!cell.Get_Label().empty()) DrawCellLabel(dc, cell, place, r, p);
    }
    if (!cell.Get_CornerNote().empty()) DrawCornerNote(dc, cell, note_rect, p);
    dc.SetTextColor(old_color);
  }
}

const GridTextSizes& GridView_kkmodel::MeasuredBody(Canvas& dc, int f) {
  const std::size_t fingerprint = GridFingerprint(dc, *this, f);
  if (!measured_.valid || measured_.fingerprint != fingerprint) {
    measured_.widths = BalancedColumnWidths(dc, *this, f);
    LayColumns(*this, measured_.widths);
    std::vector<const Grid_RowInfo_kk*> all_rows;
    for (const auto& row : Rows()) all_rows.push_back(&row);
    measured_.body = BodySizes(dc, all_rows, TemplateRow(), f);
    measured_.fingerprint = fingerprint;
    measured_.valid = true;
  } else {
    // Laid out again by the weights since (pagination): the columns stand where they were measured.
    LayColumns(*this, measured_.widths);
  }
  return measured_.body;
}

void GridView_kkmodel::DrawPage(Canvas& dc, const Gdi_Rect& page, const Gdi_Rect& repaint,
                                int page_no, int mode) {
  const Palette p = MakePalette(*this, mode);
  const Gdi_Rect body = BodyRect(mode, page, WideBody());
  const bool old_opaque = dc.SetOpaqueBackground(false);
  if (mode == Output_Picture && BackgroundPicture()) {
    Wnd_Desktop_base_kk* root = PageServices();
    const CanvasPicture* picture = Picture(GridPicture_Background);
    if (root != nullptr && root->PictureOn(0, 0) && picture != nullptr) {
      dc.StretchPicture(*picture, {body.left - 200, body.top, body.right + 200, body.bottom});
    }
  }
  const int h = TemplateRow().Rect().Height();
  const int f = h * 70 / 100;
  const Gdi_FontSpec old_font = dc.SelectFont(Gdi_FontSpec(f, A4_Face));
  const GridTextSizes& body_sizes = MeasuredBody(dc, f);
  const Gdi_Rect area = TableArea(page_no, mode);
  const Gdi_Point origin{area.left, area.top};
  const Gdi_Rect header{area.left, area.top, area.right, area.top + h};
  Gdi_Rect frame;
  if (RepeatHeader()) {
    dc.FillRect(header, p.shade8);
    frame = header;
  }
  std::vector<const Grid_RowInfo_kk*> rows;
  for (const auto& row : Rows()) {
    if (row.Get_Page() == page_no) rows.push_back(&row);
  }
  const std::vector<bool> shown = PaintRowBackgrounds(dc, rows, origin, mode == Output_Screen ? &repaint : nullptr, p, frame);
  for (size_t j = 0; j < rows.size(); ++j) {
    if (!shown[j]) continue;
    DrawCells(dc, *rows[j], origin, mode, true, f,
              IsHeadingRow(*rows[j]) ? HeadingSizes(dc, *rows[j], f) : body_sizes);
  }
  if (RepeatHeader()) DrawCells(dc, TemplateRow(), origin, mode, false, f, HeadingSizes(dc, TemplateRow(), f));
  if (!frame.IsEmpty()) Gdi_DrawRectLines(dc, p.ink, ThickPen, frame);
  DrawTitle(dc, body, page_no, mode);
  DrawSubtitle(dc, body, mode);
  dc.SelectFont(old_font);
  if (page_no == PageCount() && ClosingNote()) {
    int space = body.bottom - (frame.IsEmpty() ? area.top : frame.bottom);
    if (space > ClosingNoteReserve) space -= ClosingNoteReserve;
    const ColorRef old_color = dc.SetTextColor(p.title);
    DrawClosingNote(dc, body, space);
    dc.SetTextColor(old_color);
  }
  dc.SetOpaqueBackground(old_opaque);
}

void GridView_kkmodel::DrawTitle(Canvas& dc, const Gdi_Rect& body, int page, int mode) {
  const Gdi_Rect r = TitleRect(body);
  if (r.Height() == 0) return;
  const ColorRef old_color = dc.SetTextColor(ViewColour(mode, ViewColour_Titles));
  const int height = r.Height() * 90 / 100;
  const Gdi_FontSpec old_font = dc.SelectFont(Gdi_FontSpec(height, A4_Face));
  std::string text = Wide_ToUtf8(GetTitle());
  if (PageCount() > 1) text += " (" + std::to_string(page) + ")";
  Gdi_DrawTextRect(DrawText_NoClip | SingleCentred, dc, text, A4_Face, height, false, Color_None, r);
  dc.SelectFont(old_font);
  dc.SetTextColor(old_color);
}

void GridView_kkmodel::DrawSubtitle(Canvas& dc, const Gdi_Rect& body, int /*mode*/) {
  const std::string subtitle = GetSubtitle();
  if (subtitle.empty()) return;
  const Gdi_Rect title = TitleRect(body);
  const int height = SubtitleHeight();
  if (height < 11) return;
  const Gdi_FontSpec old_font = dc.SelectFont(Gdi_FontSpec(height * 80 / 100, A4_Face));
  dc.DrawText("  " + subtitle + " ", {title.left, title.bottom, title.right, title.bottom + height},
              SingleCentred);
  dc.SelectFont(old_font);
}

void GridView_kkmodel::DrawClosingNote(Canvas& dc, const Gdi_Rect& body, int space) {
  if (space < ClosingNoteMin) return;
  const int g = std::min(space, ClosingNoteMax);
  const Gdi_Rect note{body.left, body.bottom - g, body.right - g, body.bottom};
  Wnd_Desktop_base_kk* root = PageServices();
  const int language = root != nullptr ? root->UiLanguage() : Lang_Chinese;
  std::string text = App_ProductTitle(language, false);
  const std::string club = root != nullptr ? root->ClubText() : std::string();
  if (!club.empty()) text += " - " + club;
  const Gdi_FontSpec old_font = dc.SelectFont(Gdi_FontSpec(g / 2, A4_Face));
  Gdi_DrawTextRect(SingleCentred, dc, text, A4_Face, g / 2, false, Color_None, note);
  dc.SelectFont(old_font);
  if (const CanvasPicture* picture = Picture(GridPicture_ClosingNote)) {
    dc.StretchPicture(*picture, {body.right - g, body.bottom - g, body.right, body.bottom});
  }
}
