/*
 * Builds table rows and cuts each into cell rectangles by the column weights of a template row.
 * Cells are matched to columns by index, so a cell hidden under a span must stay in its row as a
 * placeholder. The row helpers are static and work on the rows passed in; Clear alone touches the
 * stored ones.
 */
#include "ui_kit/model/grid_info.h"

#include <algorithm>

using Cell = GridInfo_kk::Grid_CellInfo_kk;
using Row = GridInfo_kk::Grid_RowInfo_kk;

Cell GridInfo_kk::Grid_CellInfo_kk_byText(const std::string& text, float width_weight) {
  Cell cell;
  cell.Set_Text(text);
  cell.Set_WidthWeight(width_weight);
  return cell;
}

void GridInfo_kk::AddCell(Row& row, const Cell& cell) { row.Cells().push_back(cell); }

Cell GridInfo_kk::CellAt(const Row& row, int index) {
  if (index < 0 || index >= static_cast<int>(row.Cells().size())) return Cell();
  return row.Cells()[static_cast<size_t>(index)];
}

// Height and rectangle stay as they were, and the zeros differ from a new row's defaults of 1.
void GridInfo_kk::Reset(Row& row) {
  row.Set_Page(0);
  row.Set_Sequence(0);
  row.Set_Line(0);
  row.Cells().clear();
}

void GridInfo_kk::Layout(Row& row, const Gdi_Rect& rect, const Row& templ) {
  row.SetRect(rect);
  const std::vector<Cell>& columns = templ.Cells();
  const int column_count = static_cast<int>(columns.size());
  float total = 0;
  for (const Cell& c : columns) total += c.Get_WidthWeight();
  // Without weights every column counts alike, so no cell divides by zero.
  const bool equal = !(total > 0);
  // With no template columns the total stays 0, which the test before the division catches.
  if (equal) total = static_cast<float>(column_count);
  auto weight = [&](int i) { return equal ? 1.0f : columns[static_cast<size_t>(i)].Get_WidthWeight(); };

  const float width = static_cast<float>(rect.right - rect.left);
  float x = 0;
  std::vector<Cell>& cells = row.Cells();
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    Cell& cell = cells[static_cast<size_t>(i)];
    // A hidden cell leaves x alone, since the spanning cell has already advanced it. With weights
    // 1, 1, 2, width 400 and a first cell spanning two, the lefts are 0, hidden, 200.
    if (cell.Get_ColumnSpan() < 0) {
      cell.SetRect({});
      continue;
    }
    const int last = std::min(cell.Get_ColumnSpan() < 1 ? i : i + cell.Get_ColumnSpan() - 1,
                              column_count - 1);
    float w = 0;
    for (int k = i; k <= last; ++k) w += weight(k);
    const float g = total > 0 ? width * w / total : 0;
    // Cells the template has no room for (a malformed row) end at the table's right edge.
    const int left = std::min(rect.left + static_cast<int>(x), rect.right);
    Gdi_Rect r{left, rect.top, std::min(left + static_cast<int>(g), rect.right), rect.bottom};
    // Takes the rows below to be as high as this one.
    if (cell.Get_RowSpan() > 1) r.bottom = rect.top + cell.Get_RowSpan() * (rect.bottom - rect.top);
    cell.SetRect(r);
    // The sum stays a float, so truncated fractions do not add up from cell to cell.
    x += g;
  }
}

GridInfo_kk::RowSpanInfo GridInfo_kk::MaxRowSpan(const Row& row) {
  RowSpanInfo info;
  for (const Cell& cell : row.Cells()) {
    info.largest = std::max(info.largest, cell.Get_RowSpan());
    if (cell.Get_RowSpan() < 0) info.has_hidden = true;
  }
  return info;
}

bool GridInfo_kk::HasRowSpan(const std::vector<Row>& rows) {
  return std::any_of(rows.begin(), rows.end(), [](const Row& row) {
    return std::any_of(row.Cells().begin(), row.Cells().end(),
                       [](const Cell& cell) { return cell.Get_RowSpan() > 1; });
  });
}

std::string GridInfo_kk::ClickText(const Info_OnClick& click) {
  return "ID_onClick=" + std::to_string(click.Get_ID());
}

void GridInfo_kk::Clear() {
  rows_.clear();
  template_row_.Cells().clear();
}
