// A figure keeps its line: the score table of a bye averaged over a summed method showed a
// negative bye board's "-0.33#" as "-" over "0.33#" in its narrow board column, on the screen
// and on paper; it is drawn whole, its column sharing the size it fits in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grid_view_fixture.h"
#include "ui_kit/model/canvas_recording.h"

namespace {

using Row = GridInfo_kk::Grid_RowInfo_kk;
const Gdi_Rect PrinterPage{0, 0, 29700, 21000};

// A name column and fifteen board columns, as the score table of a 15-board evening.
std::vector<CanvasOp> DrawnBoardColumn(const std::vector<std::string>& figures) {
  TestGridView view;
  Row header;
  GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText("Pair", 3.0f));
  for (int board = 1; board <= 15; ++board)
    GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText(std::to_string(board), 1.0f));
  std::vector<Row> rows(figures.size());
  for (size_t r = 0; r < figures.size(); ++r) {
    GridInfo_kk::AddCell(rows[r], GridInfo_kk::Grid_CellInfo_kk_byText(std::to_string(r + 1), 3.0f));
    for (int board = 1; board <= 15; ++board)
      GridInfo_kk::AddCell(rows[r], GridInfo_kk::Grid_CellInfo_kk_byText(board == 10 ? figures[r] : "0", 1.0f));
  }
  view.SetGridModel(u"", header, rows, "");
  RecordingCanvas dc;
  view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
  std::vector<CanvasOp> drawn;
  for (const CanvasOp& op : dc.OpsOf(CanvasOp::Text))
    for (const std::string& figure : figures)
      if (op.text == figure || (op.text.find('\n') != std::string::npos && op.text.find("0.3") != std::string::npos))
        drawn.push_back(op);
  return drawn;
}

TEST(GridFigure, ASignedFigureIsDrawnWholeInItsColumnsSize) {
  const std::vector<std::vector<std::string>> columns = {
      {"0.33#", "-0.33#", "-4"},
      {"-0.33#", "-12.67#", "1.5"},
  };
  for (const auto& figures : columns) {
    SCOPED_TRACE(figures[1]);
    const std::vector<CanvasOp> drawn = DrawnBoardColumn(figures);
    for (const CanvasOp& op : drawn) EXPECT_EQ(op.text.find('\n'), std::string::npos) << op.text;
    for (const std::string& figure : figures) {
      const auto whole = std::find_if(drawn.begin(), drawn.end(), [&](const CanvasOp& op) { return op.text == figure; });
      ASSERT_NE(whole, drawn.end()) << figure;
      EXPECT_EQ(whole->state.font.height, drawn.front().state.font.height) << figure;
    }
  }
}

}  // namespace
