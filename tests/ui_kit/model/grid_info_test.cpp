/*
 * Checks how a grid row is cut into cell rectangles and how the records for cells, rows and clicks
 * behave when copied, reset and cleared. Layout takes the column weights from a template row and
 * writes rectangles into the row it is given, so the tests build the two separately and then read
 * the edges back. Spans are set on the cells before Layout runs, since it reads them while placing
 * the cells. A span of -1 marks a cell hidden under a neighbour's span.
 */
#include "ui_kit/model/grid_info.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Cell = GridInfo_kk::Grid_CellInfo_kk;
using Row = GridInfo_kk::Grid_RowInfo_kk;

Row TemplateOf(const std::vector<float>& weights) {
  Row row;
  for (float w : weights) GridInfo_kk::AddCell(row, GridInfo_kk::Grid_CellInfo_kk_byText("h", w));
  return row;
}

// Default cells are enough here, because Layout takes the widths from the template's weights and
// not from the row being laid out.
Row PlainRow(size_t cells) {
  Row row;
  for (size_t i = 0; i < cells; ++i) GridInfo_kk::AddCell(row, Cell());
  return row;
}

std::vector<std::pair<int, int>> Columns(const Row& row) {
  std::vector<std::pair<int, int>> result;
  for (const Cell& c : row.Cells()) result.emplace_back(c.Rect().left, c.Rect().right);
  return result;
}

TEST(GridLayout, WeightsCutTheRowWidth) {
  const Row templ = TemplateOf({1, 2, 1});
  Row row = PlainRow(3);
  GridInfo_kk::Layout(row, {0, 0, 4000, 500}, templ);
  // The weights add up to 4, so one unit of weight is 4000 / 4 = 1000 wide.
  EXPECT_EQ(Columns(row), (std::vector<std::pair<int, int>>{{0, 1000}, {1000, 3000}, {3000, 4000}}));
  EXPECT_EQ(row.Rect(), (Gdi_Rect{0, 0, 4000, 500}));
  for (const Cell& c : row.Cells()) {
    EXPECT_EQ(c.Rect().top, 0);
    EXPECT_EQ(c.Rect().bottom, 500);
  }
}

// The thirteen columns of the team scorecard: single-precision running offset, each part
// truncated on its own, so no column drifts a unit.
TEST(GridLayout, TeamScorecardColumnsOverOddWidth) {
  const Row templ = TemplateOf({5.128205f, 14.423077f, 6.410256f, 7.211538f, 7.211538f, 14.423077f,
                                6.410256f, 7.211538f, 7.211538f, 6.410256f, 5.769231f, 6.410256f,
                                5.769231f});
  Row row = PlainRow(13);
  GridInfo_kk::Layout(row, {0, 0, 19250, 400}, templ);
  const auto cols = Columns(row);
  EXPECT_EQ(cols[0], std::make_pair(0, 987));
  EXPECT_EQ(cols[1], std::make_pair(987, 3763));
  // The third column starts at 3763 and its 1233.97 is cut to 1233, so it ends at 4996, while the
  // running offset of about 4997.6 starts the next one at 4997. This is the gap of one unit
  // allowed below.
  EXPECT_EQ(cols[2], std::make_pair(3763, 4996));
  EXPECT_EQ(cols[12], std::make_pair(18139, 19249));
  // Each part is truncated on its own, so a column may start one unit after the last one
  // ended, but the running offset never lets the gap grow.
  for (size_t i = 1; i < cols.size(); ++i) {
    EXPECT_GE(cols[i].first - cols[i - 1].second, 0) << i;
    EXPECT_LE(cols[i].first - cols[i - 1].second, 1) << i;
  }
}

TEST(GridLayout, RowAndColumnSpans) {
  const Row templ = TemplateOf({1, 2, 1});
  Row row = PlainRow(3);
  row.Cells()[0].Set_ColumnSpan(2);
  row.Cells()[1].Set_ColumnSpan(-1);
  row.Cells()[2].Set_RowSpan(3);
  GridInfo_kk::Layout(row, {100, 1200, 4100, 2400}, templ);
  // The first cell takes the weights 1 and 2, 3000 of the 4000, starting at the row's left edge of
  // 100. The hidden cell gets an empty rectangle.
  EXPECT_EQ(row.Cells()[0].Rect(), (Gdi_Rect{100, 1200, 3100, 2400}));
  EXPECT_EQ(row.Cells()[1].Rect(), (Gdi_Rect{}));
  // A row span multiplies this row's height, 3 x 1200 = 3600, whatever the rows below measure. The
  // row's own rectangle stays 1200 high.
  EXPECT_EQ(row.Cells()[2].Rect(), (Gdi_Rect{3100, 1200, 4100, 1200 + 3600}));
  EXPECT_EQ(row.Rect().Height(), 1200);
}

TEST(GridLayout, ZeroWeightsAndOverlongSpansStayInsideTheTable) {
  Row row = PlainRow(4);  // one cell more than the template
  row.Cells()[1].Set_ColumnSpan(5);
  GridInfo_kk::Layout(row, {0, 0, 3000, 100}, TemplateOf({0, 0, 0}));
  // With no weight at all the three columns share the width equally. The span of 5 is cut off at
  // the table's edge, and the two cells after it are left there with zero width.
  EXPECT_EQ(Columns(row), (std::vector<std::pair<int, int>>{{0, 1000}, {1000, 3000}, {3000, 3000}, {3000, 3000}}));

  Row empty_template;
  Row lone = PlainRow(1);
  GridInfo_kk::Layout(lone, {0, 0, 3000, 100}, empty_template);
  EXPECT_EQ(lone.Cells()[0].Rect().Width(), 0);
}

TEST(GridRecords, DefaultsResetAndClickText) {
  // An index past the end yields a default cell instead of failing, so callers may ask for columns
  // that a short row lacks.
  const Cell past = GridInfo_kk::CellAt(PlainRow(2), 2);
  EXPECT_EQ(past.Get_ColourKind(), CellColour_Ink);
  EXPECT_EQ(past.Get_Alignment(), DrawText_Center);
  EXPECT_EQ(past.Get_BorderFlags(), 12);
  EXPECT_EQ(past.Click().Get_ID(), 0);
  EXPECT_EQ(past, Cell());

  Row row;
  EXPECT_EQ(row.Get_Tag(), RowTag_Ordinary);
  EXPECT_EQ(row.Get_Page(), 1);
  EXPECT_EQ(row.Get_Sequence(), 1);
  EXPECT_EQ(row.Get_Line(), 1);
  row.Set_Tag(RowTag_Shaded);
  GridInfo_kk::AddCell(row, GridInfo_kk::Grid_CellInfo_kk_byText("x", 2.5f));
  // Reset is not the same as a new row: page, sequence and line go to 0 where a new row has 1, and
  // the tag survives.
  GridInfo_kk::Reset(row);
  EXPECT_EQ(row.Get_Tag(), RowTag_Shaded);
  EXPECT_EQ(row.Get_Page(), 0);
  EXPECT_EQ(row.Get_Sequence(), 0);
  EXPECT_EQ(row.Get_Line(), 0);
  EXPECT_TRUE(row.Cells().empty());

  GridInfo_kk::Info_OnClick click;
  click.Set_ID(7);
  EXPECT_EQ(GridInfo_kk::ClickText(click), "ID_onClick=7");
}

TEST(GridRecords, CopiesAreWholeAndSpansAreFound) {
  Cell cell = GridInfo_kk::Grid_CellInfo_kk_byText("7♠", 3);
  cell.Set_Badge("12");
  cell.Click().Set_Text("board");
  cell.Click().Set_Third(9);
  Row row;
  GridInfo_kk::AddCell(row, cell);
  cell.Set_Text("changed");
  // AddCell keeps its own copy, so a cell can be changed and added again without touching the rows
  // already built.
  EXPECT_EQ(row.Cells()[0].Get_Text(), "7♠");
  EXPECT_EQ(GridInfo_kk::CellAt(row, 0).Click().Get_Third(), 9);

  EXPECT_EQ(GridInfo_kk::MaxRowSpan(row).largest, 1);
  EXPECT_FALSE(GridInfo_kk::HasRowSpan({row}));
  Row spanned = PlainRow(2);
  spanned.Cells()[0].Set_RowSpan(3);
  spanned.Cells()[1].Set_RowSpan(-1);
  const auto info = GridInfo_kk::MaxRowSpan(spanned);
  // The -1 of the hidden cell does not enter the maximum; it is reported through has_hidden.
  EXPECT_EQ(info.largest, 3);
  EXPECT_TRUE(info.has_hidden);
  EXPECT_TRUE(GridInfo_kk::HasRowSpan({row, spanned}));

  GridInfo_kk model;
  model.TemplateRow() = TemplateOf({1, 1});
  model.Rows().push_back(spanned);
  // Clear drops the template along with the rows, so a model has to be given its columns again
  // before its next layout.
  model.Clear();
  EXPECT_TRUE(model.Rows().empty());
  EXPECT_TRUE(model.TemplateRow().Cells().empty());
}

}  // namespace
