/*
 * Checks how grid rows are spread over pages, how tall rows are stored per window, and how mouse
 * input becomes a cell click. The pagination tests call the free functions on a bare grid, while
 * the others drive a view without a window, which lays itself out when it gets its model. Row
 * heights live in process-wide memory backed by a file in the data folder, so the view tests share
 * a fixture that resets both. Mouse tests need the screen, the zoom and the model set before any
 * pixel is worked out.
 */
#include "ui_kit/model/grid_view_model.h"

#include <gtest/gtest.h>

#include "core/data_folder.h"
#include "core/text_file.h"
#include "grid_view_fixture.h"
#include "platform/prompt.h"
#include "ui_kit/model/row_height_store.h"

namespace {

using Row = GridInfo_kk::Grid_RowInfo_kk;

TEST(GridPaginate, FourteenRowsThenPageTwoLineOne) {
  GridInfo_kk grid;
  grid.TemplateRow() = Grid_TestTemplate(3);
  grid.Rows() = Grid_TestRows(15, 3);
  EXPECT_EQ(Grid_Paginate(grid, 27000, 18000, 1200, true), 2);
  // The reference stays good for the second call below, because pagination rewrites page and line
  // in the existing rows.
  const auto& rows = grid.Rows();
  EXPECT_EQ(rows[13].Get_Page(), 1);
  EXPECT_EQ(rows[13].Get_Line(), 14);
  EXPECT_EQ(rows[14].Get_Page(), 2);
  EXPECT_EQ(rows[14].Get_Line(), 1);
  EXPECT_EQ(rows[14].Get_Sequence(), 15);
  EXPECT_EQ(rows[14].Rect(), (Gdi_Rect{0, 1200, 27000, 2400}));
  EXPECT_EQ(grid.TemplateRow().Rect(), (Gdi_Rect{0, 0, 27000, 1200}));
  EXPECT_EQ(rows[14].Cells()[2].Rect(), (Gdi_Rect{18000, 1200, 27000, 2400}));

  // Without the header every page starts on line 0.
  EXPECT_EQ(Grid_Paginate(grid, 27000, 18000, 1200, false), 1);
  EXPECT_EQ(rows[0].Get_Line(), 0);
  EXPECT_EQ(rows[14].Get_Line(), 14);
}

TEST(GridPaginate, SpanningRowMovesWholeAndEmptyGridHasOnePage) {
  GridInfo_kk grid;
  grid.TemplateRow() = Grid_TestTemplate(2);
  grid.Rows() = Grid_TestRows(16, 2);
  grid.Rows()[13].Cells()[0].Set_RowSpan(3);  // would start on line 14 and cross the bottom
  for (int k = 14; k <= 15; ++k) grid.Rows()[k].Cells()[0].Set_RowSpan(-1);
  EXPECT_EQ(Grid_Paginate(grid, 20000, 18000, 1200, true), 2);
  EXPECT_EQ(grid.Rows()[12].Get_Page(), 1);
  EXPECT_EQ(grid.Rows()[13].Get_Page(), 2);
  EXPECT_EQ(grid.Rows()[13].Get_Line(), 1);
  EXPECT_EQ(grid.Rows()[15].Get_Line(), 3);

  grid.Rows().clear();
  EXPECT_EQ(Grid_Paginate(grid, 20000, 18000, 1200, true), 1);
}

// A view that makes its rows a page at a time puts them where pagination puts them.
TEST(GridPaginate, PageLinesAgreeWithPagination) {
  struct Case {
    int area_height, row_height;
    bool repeat_header;
  } const cases[] = {{18000, 1200, true}, {18000, 1200, false}, {25000, 750, true}, {25000, 750, false},
                     {19200, 1200, true}, {3600, 1200, true}, {2400, 1200, false}};
  for (const Case& c : cases) {
    GridInfo_kk grid;
    grid.TemplateRow() = Grid_TestTemplate(2);
    grid.Rows() = Grid_TestRows(100, 2);
    (void)Grid_Paginate(grid, 20000, c.area_height, c.row_height, c.repeat_header);
    const int lines = Grid_PageLines(c.area_height, c.row_height, c.repeat_header);
    for (int i = 0; i < 100; ++i) {
      const Row& row = grid.Rows()[i];
      EXPECT_EQ(row.Get_Page(), i / lines + 1) << c.area_height << "/" << c.row_height << " row " << i;
      EXPECT_EQ(row.Get_Line(), i % lines + (c.repeat_header ? 1 : 0)) << c.area_height << " row " << i;
    }
  }
}

class GridViewTest : public ::testing::Test {
 protected:
  // Both the memory and the file must go, or a height set by an earlier test would change the page
  // counts here.
  void SetUp() override {
    RowHeight_ForgetForTests();
    std::remove((DataFolder_Path() + RowHeight_FileName).c_str());
  }
  void TearDown() override { RowHeight_ForgetForTests(); }
};

TEST_F(GridViewTest, DefaultLandscapeAndPortraitPageSizes) {
  TestGridView view;
  view.SetGridModel(u"T", Grid_TestTemplate(4), Grid_TestRows(27, 4), "");
  // Landscape holds 13 rows a page, so 27 rows split 13, 13 and 1.
  EXPECT_EQ(view.PageCount(), 3);
  EXPECT_EQ(view.Rows()[12].Get_Page(), 1);
  EXPECT_EQ(view.Rows()[13].Get_Page(), 2);
  view.landscape = false;
  // Setting the flag moves nothing by itself; the rows keep their old pages until the layout runs
  // again, now with 20 to a page.
  view.RelayoutGrid();
  EXPECT_EQ(view.Rows()[19].Get_Page(), 1);
  EXPECT_EQ(view.Rows()[20].Get_Page(), 2);

  // A subtitle takes 800 from the table area.
  view.SetSubtitle("sub");
  EXPECT_EQ(view.TableArea(1, Output_Printer), (Gdi_Rect{500, 500 + 1200 + 800, 19500, 28000}));
  EXPECT_EQ(view.TitleRect({0, 0, 1000, 5000}), (Gdi_Rect{50, 0, 950, 1200}));

  // An empty title falls back to the view's caption, and a grid without rows still has one page,
  // on which a hit test finds no cell.
  view.SetGridModel(u"", Grid_TestTemplate(4), {}, "");
  EXPECT_EQ(view.PageCount(), 1);
  EXPECT_EQ(view.PageTitle(), u"-操作-");
  view.SetScreen(1200, 800, 96, 96);
  view.ComputeZoom();
  EXPECT_EQ(view.HitTest(600, 300, 0), GridCell{});
}

TEST_F(GridViewTest, RowHeightStoredByWindowIdInTheDataFolder) {
  TestGridView view;
  EXPECT_EQ(view.RowHeight(0), Grid_DefaultRowHeight);
  // One method does both jobs: 0 reads the height, and another value stores it and returns 0.
  EXPECT_EQ(view.RowHeight(2500), 0);
  EXPECT_EQ(view.RowHeight(0), 2500);
  const std::string path = DataFolder_Path() + RowHeight_FileName;
  EXPECT_EQ(File_ReadText(path), "{\"15700\":2500}\n");
  RowHeight_ForgetForTests();  // a new process reads the file
  EXPECT_EQ(view.RowHeight(0), 2500);
  // Values outside the accepted range remove the stored height instead of being clamped. 2500 is
  // set again each time so that there is something to remove; 500, used further down, is still
  // accepted.
  for (int removing : {4000, 499}) {
    view.RowHeight(2500);
    EXPECT_EQ(view.RowHeight(removing), 0);
    EXPECT_EQ(view.RowHeight(0), Grid_DefaultRowHeight) << removing;
  }
  EXPECT_EQ(File_ReadText(path), "{}\n");
  // Another view keeps its own height.
  TestGridView other;
  other.window_id = 15800;
  other.RowHeight(500);
  EXPECT_EQ(view.RowHeight(0), Grid_DefaultRowHeight);
  EXPECT_EQ(other.RowHeight(0), 500);
}

TEST_F(GridViewTest, BrokenOrMissingFileReadsEmpty) {
  const std::string path = DataFolder_Path() + RowHeight_FileName;
  for (const char* text : {"{not json", "[1,2]", "\"text\""}) {
    // Without this the 1500 stored in the previous round would be answered from memory and the
    // broken text never read.
    RowHeight_ForgetForTests();
    ASSERT_EQ(File_WriteText(path, text, 1), "");
    TestGridView view;
    EXPECT_EQ(view.RowHeight(0), Grid_DefaultRowHeight) << text;
    EXPECT_EQ(view.RowHeight(1500), 0);
    EXPECT_EQ(File_ReadText(path), "{\"15700\":1500}\n");
  }
}

// The client pixel at the centre of a cell of page 1.
Gdi_Point CellCentre(TestGridView& view, int row, int column) {
  // Cell rectangles are relative to the table area, so its corner is added before logical units
  // become pixels; the zoom counts units per 100 pixels. The result holds for an unscrolled view
  // only.
  const Gdi_Rect area = view.TableArea(1, Output_Screen);
  const Gdi_Rect r = view.Rows()[row].Cells()[column].Rect().Offset(area.left, area.top);
  return {((r.left + r.right) / 2) * 100 / view.Zoom().units_x,
          ((r.top + r.bottom) / 2) * 100 / view.Zoom().units_y};
}

TEST_F(GridViewTest, ClickNeedsPressAndReleaseOnOneClickableCell) {
  TestGridView view;
  auto rows = Grid_TestRows(5, 3);
  rows[1].Cells()[1].Click().Set_ID(7);
  rows[1].Cells()[2].Click().Set_ID(8);
  rows[2].Cells()[0].Click().Set_ID(9);
  // The cell keeps its click ID 9, so only the span can stop the click tested below.
  rows[2].Cells()[0].Set_ColumnSpan(-1);  // hidden
  view.SetScreen(1200, 800, 96, 96);
  view.ComputeZoom();
  view.SetGridModel(u"T", Grid_TestTemplate(3), rows, "");
  const Gdi_Point a = CellCentre(view, 1, 1);
  const Gdi_Point b = CellCentre(view, 1, 2);
  EXPECT_EQ(view.HitTest(a.x, a.y, 0), (GridCell{1, 1}));

  view.LeftDown(a.x, a.y, 0);
  view.LeftUp(a.x, a.y, 0);
  ASSERT_EQ(view.clicks.size(), 1u);
  EXPECT_EQ(view.clicks[0].id, 7);
  EXPECT_EQ(view.PressedCell(), GridCell{});

  view.LeftDown(a.x, a.y, 0);
  view.LeftUp(b.x, b.y, 0);  // released elsewhere
  const Gdi_Point hidden = CellCentre(view, 2, 0);
  view.LeftDown(hidden.x, hidden.y, 0);
  view.LeftUp(hidden.x, hidden.y, 0);
  const Gdi_Point plain = CellCentre(view, 3, 1);  // click ID 0
  view.LeftDown(plain.x, plain.y, 0);
  view.LeftUp(plain.x, plain.y, 0);
  EXPECT_EQ(view.clicks.size(), 1u);

  // True means the hovered cell changed; repeating the same point gives false.
  EXPECT_TRUE(view.MouseMove(b.x, b.y, 0));
  EXPECT_EQ(view.HoverCell(), (GridCell{1, 2}));
  EXPECT_FALSE(view.MouseMove(b.x, b.y, 0));
  // Scrolled down past page 1, the same pixels find nothing.
  EXPECT_EQ(view.HitTest(a.x, a.y, 20000), GridCell{});
}

// Undoes the recording override of the fixture so that the base class handler runs.
class PlainClickView : public TestGridView {
 public:
  void OnCellClick(int row, int column, const Info_OnClick& click) override {
    GridView_kkmodel::OnCellClick(row, column, click);
  }
};

TEST_F(GridViewTest, DefaultClickHandlerShowsTheCell) {
  // Must exist before the click, since the view asks whichever prompt is current at that moment.
  ScriptedPrompt prompt;
  PlainClickView view;
  GridInfo_kk::Info_OnClick click;
  click.Set_ID(12);
  view.OnCellClick(3, 2, click);
  ASSERT_EQ(prompt.asked().size(), 1u);
  EXPECT_EQ(prompt.asked()[0].text, "请重载此函数\n行:3 列:2\r\n OnclickInfo=\r\nID_onClick=12");
}

}  // namespace
