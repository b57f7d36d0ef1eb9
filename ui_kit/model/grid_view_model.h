#pragma once
// The table view apart from its window: a grid model with title and subtitle cut into A4
// pages, the clicks on clickable cells, and the drawing of one page (grid_paint.cpp). The
// window layer (BridgeWnd_Grid_base) adds the widget, the printer and the pictures.
#include <map>
#include <string>
#include <utility>
#include <vector>

class Prompt;

#include "ui_kit/model/a4_page.h"
#include "ui_kit/model/grid_info.h"

inline constexpr int Grid_DefaultTitleHeight = 1200;
inline constexpr int Grid_SubtitleHeight = 800;
inline constexpr int Grid_DefaultRowHeight = 1200;

// Pictures a grid page may stretch in: the big-screen background and the closing note's.
enum GridPicture : int { GridPicture_Background = 341, GridPicture_ClosingNote = 325 };
inline constexpr Gdi_Size GridPicture_BackgroundSize{1345, 709};
inline constexpr Gdi_Size GridPicture_ClosingNoteSize{400, 438};

// What SetGridData does after the rows are in.
enum GridDataMode : int { GridData_Show = 0, GridData_PrintNow = 1, GridData_RebuildOnly = 2 };

// The font height of the cells' texts: every cell of a body column (cells with the same left and
// right edges) and every heading of the heading row in one size, the size the widest of them
// fits in, so that no cell is shrunk alone. A name too long for one line even at the size of two
// lines takes a second line instead, in the size the column's wrapped names share, and leaves
// the others their size. `two_line` marks, by cell index, the columns drawn in the font of a
// two-line cell.
struct GridTextSizes {
  std::vector<bool> two_line;
  std::map<std::pair<int, int>, int> by_edges;
  std::map<std::pair<int, int>, int> badges_by_edges;       // the badges before the names
  std::map<std::pair<int, int>, int> badge_names_by_edges;  // the two names beside a badge
  std::map<std::pair<int, int>, int> wrapped_by_edges;      // the names too long for one line
  std::map<std::pair<int, int>, int> labels_by_edges;       // the labels beside the names
  int whole_row = 0;  // a heading row's one size; 0 for a body
  // In a heading row, a heading of two lines has the size of its own (`by_edges`).
  int For(const Gdi_Rect& cell, int fallback) const {
    return whole_row > 0 ? Of(by_edges, cell, whole_row) : Of(by_edges, cell, fallback);
  }
  int BadgeFor(const Gdi_Rect& cell, int fallback) const { return Of(badges_by_edges, cell, fallback); }
  int BadgeNamesFor(const Gdi_Rect& cell, int fallback) const { return Of(badge_names_by_edges, cell, fallback); }
  int WrappedFor(const Gdi_Rect& cell, int fallback) const { return Of(wrapped_by_edges, cell, fallback); }
  int LabelFor(const Gdi_Rect& cell, int fallback) const { return Of(labels_by_edges, cell, fallback); }

 private:
  static int Of(const std::map<std::pair<int, int>, int>& by_edges, const Gdi_Rect& cell, int fallback) {
    const auto it = by_edges.find({cell.left, cell.right});
    return it == by_edges.end() ? fallback : it->second;
  }
};

struct GridCell {
  int row = -1;
  int column = -1;
  bool operator==(const GridCell&) const = default;
};
// The row of a GridCell in the header (the template row drawn atop each page): its cells with a
// click answer as the rows' do.
inline constexpr int GridCell_HeaderRow = -2;

// Cuts the rows into pages of a table area `area_height` high with rows `row_height` high
// (line 0 the header when it repeats) and lays every row out, relative to the area's corner.
// Returns the page of the last row, or 1 without rows.
int Grid_Paginate(GridInfo_kk& grid, int area_width, int area_height, int row_height,
                  bool repeat_header);
// The rows of one line each that Grid_Paginate puts on a page, at least 1: row i (from 0) is on
// page i / lines + 1, on line i % lines, plus 1 when the header repeats.
int Grid_PageLines(int area_height, int row_height, bool repeat_header);

// A name (a text of a cell) on at most `count` lines in `dc`'s font, broken as a reader breaks
// names: between names (after " - ", "/", ", ", "、"), then at a blank or after an entry's number
// ("NS2."), then after a hyphen, then inside a Chinese run, each only where a part of the coarser
// kind is wider than the lines, which are as narrow as `count` of them allow; a part broken finer
// keeps lines of its own. No lines for a text without a place to break.
std::vector<std::string> Grid_NameLines(Canvas& dc, const std::string& text, int count);

class GridView_kkmodel : public virtual A4PageView_kkmodel, public GridInfo_kk {
 public:
  // --- the A4 page answers of a table view ---
  bool IsLandscape() override { return true; }
  bool UsePaperColours() override { return false; }
  bool WideBody() override { return false; }
  bool HasHeader() override { return true; }
  bool HasFooter() override { return true; }
  bool LargeHeaderFont() override { return false; }
  bool TwoPagesPerRow() override { return false; }
  int PageCount() override;
  std::u16string PageTitle() override;
  void DrawPage(Canvas& dc, const Gdi_Rect& page, const Gdi_Rect& repaint, int page_no,
                int mode) override;
  // Paginates.
  virtual void RelayoutGrid();
  // The width the laid-out columns want for their texts at the rows' size: each name of the
  // body whole on two lines at most, each heading and figure on its line (a page narrower than
  // this draws its names on three lines or its headings small).
  int WantedTableWidth(Canvas& dc);
  // Gives each row the lines its long names need to be read (no name below 70 % of the row's
  // size) and answers whether a row's height changed; measured in `dc`'s fonts.
  bool FitRowLines(Canvas& dc);
  // A canvas to measure texts in while the rows are laid out; none leaves every row one line.
  virtual Canvas* MeasureCanvas() { return nullptr; }

  // --- what a table view tunes ---
  virtual std::u16string GetTitle() { return title_; }
  virtual void SetTitle(const std::u16string& title) { title_ = title; }
  virtual std::string GetSubtitle() { return subtitle_; }
  virtual void SetSubtitle(const std::string& subtitle) { subtitle_ = subtitle; }
  virtual int TitleHeight() { return Grid_DefaultTitleHeight; }
  virtual int SubtitleHeight() { return subtitle_.empty() ? 0 : Grid_SubtitleHeight; }
  // value < 1 asks the view's row height, value >= 1 sets it (returns 0).
  virtual int RowHeight(int value);
  virtual int DefaultRowHeight() { return Grid_DefaultRowHeight; }
  virtual Gdi_Rect TitleRect(const Gdi_Rect& body);
  virtual Gdi_Rect TableArea(int page, int mode);
  virtual bool RepeatHeader() { return true; }
  virtual bool BackgroundPicture() { return true; }
  virtual void DrawTitle(Canvas& dc, const Gdi_Rect& body, int page, int mode);
  virtual void DrawSubtitle(Canvas& dc, const Gdi_Rect& body, int mode);
  virtual bool ClosingNote() { return true; }
  virtual void OnCellClick(int row, int column, const Info_OnClick& click);

  // --- what the window layer answers ---
  virtual int ViewWindowId() = 0;
  // The prompt of the window the view is drawn in.
  virtual Prompt& ViewPrompt() = 0;
  // The caption standing in for an empty title (UTF-8).
  virtual std::string ViewCaption() = 0;
  // A picture by its GridPicture id; nullptr draws nothing.
  virtual const CanvasPicture* Picture(int /*id*/) { return nullptr; }

  // Takes the whole table at once; returns the mode for the window to act on.
  void SetGridModel(const std::u16string& title, const Grid_RowInfo_kk& templ,
                    const std::vector<Grid_RowInfo_kk>& rows, const std::string& subtitle);

  // Client pixels (x, y) of a view scrolled by `scroll` pixels to the clickable cell there (a
  // heading's: row GridCell_HeaderRow, where the header repeats on each page).
  GridCell HitTest(int x, int y, int scroll);
  // Mouse handling; MouseMove answers whether the hover cell changed (repaint).
  bool MouseMove(int x, int y, int scroll);
  void LeftDown(int x, int y, int scroll);
  void LeftUp(int x, int y, int scroll);
  const GridCell& HoverCell() const { return hover_; }
  const GridCell& PressedCell() const { return pressed_; }

 protected:
  void DrawCells(Canvas& dc, const Grid_RowInfo_kk& row, const Gdi_Point& origin, int mode,
                 bool with_hover, int font_height, const GridTextSizes& sizes);
  void DrawClosingNote(Canvas& dc, const Gdi_Rect& body, int space);

 private:
  // What the pages' drawing measured of the whole table (the columns' balanced widths, the
  // body's sizes), kept while the table's texts and rows are the same: a print measures each
  // row once, not once a page.
  struct Measured {
    std::size_t fingerprint = 0;
    bool valid = false;
    std::vector<int> widths;
    GridTextSizes body;
  };
  // The body's sizes, the columns laid out as measured: measured anew when the table changed.
  const GridTextSizes& MeasuredBody(Canvas& dc, int f);

  Measured measured_;
  std::u16string title_;
  std::string subtitle_;
  GridCell hover_;
  GridCell pressed_;
  int page_count_ = 1;
};
