/*
 * Turns a table into placed pages, and mouse positions back into cells. SetGridModel stores the
 * texts and rows, then RelayoutGrid has Grid_Paginate give each row its page, line and rectangle
 * relative to the corner of the table area. HitTest goes the other way, from pixels to page to
 * cell, so it answers by the last layout and page_count_. The mouse methods share hover_ and
 * pressed_, where row -1 means no cell.
 */
#include "ui_kit/model/grid_view_model.h"

#include <algorithm>

#include "core/text_bilingual.h"
#include "platform/prompt.h"
#include "ui_kit/model/row_height_store.h"

int Grid_Paginate(GridInfo_kk& grid, int area_width, int area_height, int row_height,
                  bool repeat_header) {
  // The heading is laid out once at the area's top, since its cells sit at the same place on each
  // page.
  GridInfo_kk::Layout(grid.TemplateRow(), {0, 0, area_width, row_height}, grid.TemplateRow());
  // Each page is filled down to its foot: a row goes on while it fits under the ones above, a
  // row as tall as it measured, so a page of tall rows leaves no more than one row's room.
  const int first_top = repeat_header ? row_height : 0;
  int page = 1;
  int sequence = 0;
  int line = repeat_header ? 0 : -1;
  int top = first_top;
  for (auto& row : grid.Rows()) {
    const int span = GridInfo_kk::MaxRowSpan(row).largest;
    // A row's height is a percentage of row_height: 150 of 1200 gives 1800. The 1LL keeps the
    // product from overflowing int before the division.
    const int height = static_cast<int>(1LL * row.Get_Height() * row_height / 100);
    // A row taller than a page still takes a page of its own; one spanning rows below keeps them with it.
    if (top + std::max(height, span * row_height) > area_height && top > first_top) {
      ++page;
      line = repeat_header ? 0 : -1;
      top = first_top;
    }
    ++sequence;
    ++line;
    GridInfo_kk::Layout(row, {0, top, area_width, top + height}, grid.TemplateRow());
    row.Set_Page(page);
    row.Set_Sequence(sequence);
    row.Set_Line(line);
    top += height;
  }
  return grid.Rows().empty() ? 1 : page;
}

int Grid_PageLines(int area_height, int row_height, bool repeat_header) {
  if (row_height <= 0) return 1;
  // An area 10000 high with rows of 1200 holds 8 lines, or 7 under a repeated heading.
  return std::max(1, area_height / row_height - (repeat_header ? 1 : 0));
}

int GridView_kkmodel::PageCount() { return page_count_; }

std::u16string GridView_kkmodel::PageTitle() {
  const std::u16string title = GetTitle();
  return title.empty() ? Utf8_ToWide(ViewCaption()) : title;
}

void GridView_kkmodel::RelayoutGrid() {
  const Gdi_Rect area = TableArea(1, Output_Screen);
  page_count_ = Grid_Paginate(*this, area.Width(), area.Height(), RowHeight(0), RepeatHeader());
  Canvas* dc = MeasureCanvas();
  // Row heights changed here make the first pass's page breaks and rectangles stale, so the rows
  // are paginated again.
  if (dc != nullptr && FitRowLines(*dc))
    page_count_ = Grid_Paginate(*this, area.Width(), area.Height(), RowHeight(0), RepeatHeader());
}

int GridView_kkmodel::RowHeight(int value) {
  return RowHeight_Access(ViewWindowId(), value, DefaultRowHeight());
}

Gdi_Rect GridView_kkmodel::TitleRect(const Gdi_Rect& body) {
  const int w = body.Width();
  return {body.left + w * 5 / 100, body.top, body.right - w * 5 / 100, body.top + TitleHeight()};
}

Gdi_Rect GridView_kkmodel::TableArea(int page, int mode) {
  Gdi_Rect area = BodyRect(mode, PageRect(page, mode), WideBody());
  area.top = TitleRect(area).bottom + SubtitleHeight();
  return area;
}

void GridView_kkmodel::OnCellClick(int row, int column, const Info_OnClick& click) {
  ViewPrompt().ShowMessage("请重载此函数\n行:" + std::to_string(row) + " 列:" + std::to_string(column) + "\r\n" +
                           " OnclickInfo=\r\n" + ClickText(click));
}

void GridView_kkmodel::SetGridModel(const std::u16string& title, const Grid_RowInfo_kk& templ,
                                    const std::vector<Grid_RowInfo_kk>& rows,
                                    const std::string& subtitle) {
  SetTitle(title);
  // Must precede RelayoutGrid, because SubtitleHeight, and with it the table's top, depends on
  // whether the subtitle is empty.
  SetSubtitle(subtitle);
  Clear();
  Reset(TemplateRow());
  TemplateRow() = templ;
  Rows() = rows;
  // Indexes kept from the old table could otherwise match an unrelated cell of the new one.
  hover_ = pressed_ = GridCell{};
  RelayoutGrid();
}

GridCell GridView_kkmodel::HitTest(int x, int y, int scroll) {
  // Scroll is in pixels, so it is added before scaling: with units_y 2000, y 30 and scroll 70 give
  // 2000.
  const Gdi_Point p{x * Zoom().units_x / 100, (y + scroll) * Zoom().units_y / 100};
  // Right and bottom edges are excluded, so a point on the border of two adjoining cells belongs
  // to one of them.
  auto inside = [](const Gdi_Rect& r, Gdi_Point q) {
    return q.x >= r.left && q.x < r.right && q.y >= r.top && q.y < r.bottom;
  };
  const int count = PageCount();
  int page = 0;
  for (int k = 1; k <= count; ++k) {
    if (inside(PageRect(k, Output_Screen), p)) {
      page = k;
      break;
    }
  }
  if (page == 0) return {};
  const Gdi_Rect area = TableArea(page, Output_Screen);
  const auto& rows = Rows();
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    if (rows[r].Get_Page() != page) continue;
    const auto& cells = rows[r].Cells();
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
      const auto& cell = cells[c];
      // A cell with a negative span or no positive click id is passed over, so it never hovers or
      // clicks.
      if (cell.Get_ColumnSpan() < 0 || cell.Get_RowSpan() < 0 || cell.Click().Get_ID() <= 0) continue;
      if (inside(cell.Rect().Offset(area.left, area.top), p)) return {r, c};
    }
  }
  if (RepeatHeader()) {
    const auto& cells = TemplateRow().Cells();
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
      const auto& cell = cells[c];
      if (cell.Get_ColumnSpan() < 0 || cell.Get_RowSpan() < 0 || cell.Click().Get_ID() <= 0) continue;
      if (inside(cell.Rect().Offset(area.left, area.top), p)) return {GridCell_HeaderRow, c};
    }
  }
  return {};
}

bool GridView_kkmodel::MouseMove(int x, int y, int scroll) {
  const GridCell hit = HitTest(x, y, scroll);
  if (hit == hover_) return false;
  hover_ = hit;
  return true;
}

void GridView_kkmodel::LeftDown(int x, int y, int scroll) { pressed_ = HitTest(x, y, scroll); }

void GridView_kkmodel::LeftUp(int x, int y, int scroll) {
  const GridCell hit = HitTest(x, y, scroll);
  const GridCell pressed = pressed_;
  // Cleared before OnCellClick runs, so a handler that replaces the table or shows a prompt leaves
  // no old press behind.
  pressed_ = GridCell{};
  // Two misses compare equal, so the -1 test is needed to keep a press and release on empty space
  // from clicking.
  if (hit.row != -1 && hit == pressed) {
    const Grid_RowInfo_kk& row = hit.row == GridCell_HeaderRow ? TemplateRow() : Rows()[hit.row];
    OnCellClick(hit.row, hit.column, CellAt(row, hit.column).Click());
  }
}
