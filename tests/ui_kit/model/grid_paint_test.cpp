#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <sstream>

#include "core/text_bilingual.h"
#include "grid_view_fixture.h"
#include "platform/product_info.h"
#include "ui_kit/model/canvas_recording.h"
#include "ui_kit/model/a4_page.h"
#include "ui_kit/model/gdi_draw.h"

namespace {

using Row = GridInfo_kk::Grid_RowInfo_kk;
const Gdi_Rect PrinterPage{0, 0, 29700, 21000};

class FakePicture : public CanvasPicture {
 public:
  FakePicture(std::string name, Gdi_Size size) : name_(std::move(name)), size_(size) {}
  std::string Name() const override { return name_; }
  Gdi_Size Size() const override { return size_; }

 private:
  std::string name_;
  Gdi_Size size_;
};

// One cell per row with the given border flags; every other field at its default.
std::vector<Row> OneCellRows(int count, int flags) {
  std::vector<Row> rows(count);
  for (auto& row : rows) {
    auto cell = GridInfo_kk::Grid_CellInfo_kk_byText("", 1);
    cell.Set_BorderFlags(flags);
    GridInfo_kk::AddCell(row, cell);
  }
  return rows;
}

Row EmptyTemplate() {
  Row templ;
  auto cell = GridInfo_kk::Grid_CellInfo_kk_byText("", 1);
  cell.Set_BorderFlags(0);
  GridInfo_kk::AddCell(templ, cell);
  return templ;
}

std::vector<CanvasOp> FillsOf(const RecordingCanvas& dc, ColorRef colour) {
  std::vector<CanvasOp> out;
  for (const auto& op : dc.OpsOf(CanvasOp::FillRect)) {
    if (op.color == colour) out.push_back(op);
  }
  return out;
}

TEST(GridPaint, BorderFlagsDrawTheirEdgesInThePrinterColours) {
  struct Case {
    int flags;
    int lines;
  } cases[] = {{0, 0}, {CellBorder_Right | CellBorder_Bottom, 2}, {4095, 12}};
  for (const Case& c : cases) {
    TestGridView view;
    view.SetGridModel(u"", EmptyTemplate(), OneCellRows(1, c.flags), "");
    RecordingCanvas dc;
    view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
    std::vector<CanvasOp> cell_lines;
    for (const auto& op : dc.OpsOf(CanvasOp::Line)) {
      if (op.width != 30 || op.color != Color_Black) cell_lines.push_back(op);  // not the frame
    }
    // The frame is drawn in ink 30 wide; the thick edges are thin-line colour 30 wide.
    int thick = 0;
    for (const auto& op : dc.OpsOf(CanvasOp::Line)) thick += op.width == 30 && op.color != Color_Black;
    ASSERT_EQ(static_cast<int>(cell_lines.size()), c.lines) << c.flags;
    if (c.flags == 12) {
      EXPECT_EQ(cell_lines[0].color, Color_Rgb(63, 63, 63));
      EXPECT_EQ(cell_lines[0].width, 10);
      EXPECT_EQ(cell_lines[0].points[0].x, cell_lines[0].points[1].x);  // the right edge
      EXPECT_EQ(cell_lines[1].points[0].y, cell_lines[1].points[1].y);  // the bottom edge
    }
    if (c.flags == 4095) {
      int dotted = 0;
      for (const auto& op : cell_lines) {
        dotted += op.state.pen.style == Pen_Dotted && op.color == Color_Rgb(127, 127, 127);
      }
      EXPECT_EQ(dotted, 4);
      EXPECT_EQ(thick, 4);
    }
  }
}

TEST(GridPaint, HeaderShadeZebraStripesAndSpans) {
  TestGridView view;
  auto rows = OneCellRows(4, 0);
  rows[3].Set_Tag(RowTag_Shaded);
  view.SetGridModel(u"", EmptyTemplate(), rows, "");
  RecordingCanvas dc;
  view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
  EXPECT_EQ(FillsOf(dc, Color_Rgb(235, 235, 235)).size(), 2u);  // header and tag 1
  EXPECT_EQ(FillsOf(dc, Color_Rgb(243, 243, 243)).size(), 1u);  // the odd ordinary row
  EXPECT_EQ(FillsOf(dc, Color_White).size(), 2u);

  rows[0].Cells()[0].Set_RowSpan(2);
  rows[1].Cells()[0].Set_RowSpan(-1);
  view.SetGridModel(u"", EmptyTemplate(), rows, "");
  dc.Clear();
  view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
  EXPECT_EQ(FillsOf(dc, Color_Rgb(235, 235, 235)).size(), 2u);
  EXPECT_TRUE(FillsOf(dc, Color_Rgb(243, 243, 243)).empty());
  EXPECT_TRUE(FillsOf(dc, Color_White).empty());
}

TEST(GridPaint, ClickMarksOnScreenOnly) {
  TestGridView view;
  auto rows = OneCellRows(2, 0);
  rows[1].Cells()[0].Click().Set_ID(5);
  view.SetScreen(1200, 800, 96, 96);
  view.ComputeZoom();
  view.SetGridModel(u"", EmptyTemplate(), rows, "");
  const Gdi_Rect area = view.TableArea(1, Output_Screen);
  const Gdi_Rect cell = view.Rows()[1].Cells()[0].Rect().Offset(area.left, area.top);
  view.MouseMove((cell.left + 500) * 100 / view.Zoom().units_x,
                 (cell.top + 500) * 100 / view.Zoom().units_y, 0);
  ASSERT_EQ(view.HoverCell(), (GridCell{1, 0}));
  const Gdi_Rect screen_page = view.PageRect(1, Output_Screen);
  RecordingCanvas dc;
  view.DrawPage(dc, screen_page, screen_page, 1, Output_Screen);
  const auto triangles = dc.OpsOf(CanvasOp::FillPolygon);
  ASSERT_EQ(triangles.size(), 1u);
  EXPECT_EQ(triangles[0].color, Color_Rgb(216, 216, 208));
  int underline = 0;
  for (const auto& op : dc.OpsOf(CanvasOp::Line)) underline += op.color == Color_Rgb(255, 128, 64);
  EXPECT_EQ(underline, 1);

  dc.Clear();
  view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
  EXPECT_TRUE(dc.OpsOf(CanvasOp::FillPolygon).empty());
  for (const auto& op : dc.OpsOf(CanvasOp::Line)) EXPECT_NE(op.color, Color_Rgb(255, 128, 64));
}

TEST(GridPaint, SuitCharactersAreDrawnShapesAndWideTextsShrink) {
  TestGridView view;
  auto rows = OneCellRows(2, 0);
  rows[0].Cells()[0].Set_Text("♠A♥K");
  rows[1].Cells()[0].Set_Text(std::string(200, 'W'));
  view.SetGridModel(u"", EmptyTemplate(), rows, "");
  RecordingCanvas dc;
  view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
  const auto polygons = dc.OpsOf(CanvasOp::FillPolygon);
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[0].color, Color_Spades);
  EXPECT_EQ(polygons[1].color, Color_Hearts);
  const auto texts = dc.Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "A"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "K"), 1);
  for (const auto& t : texts) {
    EXPECT_EQ(t.find("♠"), std::string::npos);
    EXPECT_EQ(t.find("♥"), std::string::npos);
  }
  const int f = 1200 * 70 / 100;
  for (const auto& op : dc.OpsOf(CanvasOp::Text)) {
    if (op.text == std::string(200, 'W')) {
      EXPECT_LT(op.state.font.height, f);
      EXPECT_LE(Utf8_CharCount(op.text) * op.state.font.height / 2, op.rect.Width());
    }
  }
}

TEST(GridPaint, TitleCarriesThePageNumberOnlyWithSeveralPages) {
  TestGridView view;
  view.SetGridModel(u"Ranking", EmptyTemplate(), OneCellRows(3, 0), "Round 2");
  RecordingCanvas dc;
  view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
  auto texts = dc.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Ranking"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "  Round 2 "), texts.end());
  view.SetGridModel(u"Ranking", EmptyTemplate(), OneCellRows(27, 0), "");
  dc.Clear();
  view.DrawPage(dc, PrinterPage, {}, 2, Output_Printer);
  texts = dc.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Ranking (2)"), texts.end());
}

class NoteView : public TestGridView {
 public:
  int title_height = 1200;
  int TitleHeight() override { return title_height; }
};

TEST(GridPaint, ClosingNoteNeedsRoomUnderTheLastPage) {
  // 12 rows and the header end at 500 + title + 13 x 1200; the body ends at 19300.
  struct Case {
    int free;
    int note_height;  // 0: no note
  } cases[] = {{1000, 0}, {1400, 0}, {1401, 1201}, {3000, 2000}};
  const FakePicture note("325", GridPicture_ClosingNoteSize);
  for (const Case& c : cases) {
    NoteView view;
    view.services.club = "Club";
    view.services.language = Lang_English;
    view.note = &note;
    view.title_height = 19300 - 500 - 13 * 1200 - c.free;
    view.SetGridModel(u"T", EmptyTemplate(), OneCellRows(12, 0), "");
    ASSERT_EQ(view.PageCount(), 1);
    RecordingCanvas dc;
    view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
    const auto pictures = dc.OpsOf(CanvasOp::Picture);
    const std::string text = App_ProductTitle(Lang_English, false) + " - Club";
    const auto texts = dc.Texts();
    const bool has_text = std::find(texts.begin(), texts.end(), text) != texts.end();
    if (c.note_height == 0) {
      EXPECT_TRUE(pictures.empty()) << c.free;
      EXPECT_FALSE(has_text);
      continue;
    }
    ASSERT_EQ(pictures.size(), 1u) << c.free;
    EXPECT_EQ(pictures[0].rect, (Gdi_Rect{28200 - c.note_height, 19300 - c.note_height, 28200, 19300}));
    EXPECT_TRUE(has_text);
  }
}

TEST(GridPaint, BackgroundPictureOnlyForPicturesWhenTheRootAllows) {
  const FakePicture background("341", GridPicture_BackgroundSize);
  TestGridView view;
  view.background = &background;
  view.SetGridModel(u"T", EmptyTemplate(), OneCellRows(2, 0), "");
  RecordingCanvas dc;
  view.DrawPage(dc, PrinterPage, {}, 1, Output_Picture);
  EXPECT_TRUE(dc.OpsOf(CanvasOp::Picture).empty());  // the desktop answers false
  view.services.picture_on = true;
  view.DrawPage(dc, PrinterPage, {}, 1, Output_Picture);
  const auto pictures = dc.OpsOf(CanvasOp::Picture);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].rect, (Gdi_Rect{-100, 100, 28000, 18900}));
  dc.Clear();
  view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
  EXPECT_TRUE(dc.OpsOf(CanvasOp::Picture).empty());
}

}  // namespace

namespace {

TEST(GridPaint, BadgeAndLabelLayouts) {
  TestGridView view;
  auto rows = OneCellRows(2, 0);
  rows[0].Cells()[0].Set_Badge("12");
  rows[0].Cells()[0].Set_Text("main");
  rows[0].Cells()[0].Set_SecondText("second");
  rows[1].Cells()[0].Set_Text("Li");
  rows[1].Cells()[0].Set_Label("C");
  view.SetGridModel(u"", EmptyTemplate(), rows, "");
  RecordingCanvas dc;
  view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
  const Gdi_Rect area = view.TableArea(1, Output_Printer);
  const Gdi_Rect cell0 = view.Rows()[0].Cells()[0].Rect().Offset(area.left, area.top);
  std::map<std::string, CanvasOp> by_text;
  for (const auto& op : dc.OpsOf(CanvasOp::Text)) by_text[op.text] = op;
  ASSERT_TRUE(by_text.count("12") && by_text.count("main") && by_text.count("second"));
  EXPECT_EQ(by_text["12"].flags & DrawText_Center, DrawText_Center);  // digits only: centred
  EXPECT_LT(by_text["main"].rect.bottom, by_text["second"].rect.bottom);  // upper and lower half
  EXPECT_EQ(by_text["second"].flags & DrawText_Right, DrawText_Right);
  EXPECT_GT(by_text["main"].rect.left, cell0.left + (cell0.Width() - 60) * 30 / 100);
  // Both names at 90 % of half the cell, so each stays inside its half of the row.
  for (const char* half : {"main", "second"}) {
    EXPECT_EQ(by_text[half].state.font.height, by_text["main"].rect.Height() * 90 / 100) << half;
    EXPECT_EQ(by_text[half].state.font.face, A4_Face) << half;
  }
  ASSERT_TRUE(by_text.count("C"));
  EXPECT_EQ(by_text["C"].state.text_color, Color_Black);
  EXPECT_FALSE(dc.OpsOf(CanvasOp::FillRoundRect).empty());  // the label's box
}

}  // namespace

namespace {

// A heading of two lines ("Carry over" above "Penalty" in the English score tables): each line
// in a font no taller than its part of the cell. The second line was drawn in the row's font in
// the lower 40 %, so its glyphs ran over the cell's bottom and were cut off, on screen and paper.
TEST(GridPaint, TwoLineCellsKeepEachLineInsideItsPart) {
  TestGridView view;
  auto rows = OneCellRows(1, 0);
  rows[0].Cells()[0].Set_Text("Carry over");
  rows[0].Cells()[0].Set_SecondText("Penalty");
  view.SetGridModel(u"", EmptyTemplate(), rows, "");
  {  // the screen draws the cells with the same painter
    RecordingCanvas dc;
    view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
    std::map<std::string, CanvasOp> by_text;
    for (const auto& op : dc.OpsOf(CanvasOp::Text)) by_text[op.text] = op;
    ASSERT_TRUE(by_text.count("Carry over") && by_text.count("Penalty"));
    for (const char* line : {"Carry over", "Penalty"}) {
      const CanvasOp& op = by_text[line];
      EXPECT_LE(op.state.font.height, op.rect.Height()) << line;
      // Half the font height a character on the recording canvas: the line fits its width too.
      EXPECT_LE(Utf8_CharCount(op.text) * op.state.font.height / 2, op.rect.Width()) << line;
    }
    EXPECT_LT(by_text["Carry over"].rect.bottom, by_text["Penalty"].rect.bottom);
  }
}

}  // namespace

namespace {

// "Carry" stood large over a small "over", and one column's cells came in two sizes where some
// held a second line: both lines of a heading are one size and each column is drawn in one
// size; the other headings of the row keep theirs (the whole row had come down to the two
// lines' size for one heading of two lines).
TEST(GridPaint, HeadingsAndColumnsWithASecondLineKeepOneSize) {
  TestGridView view;
  Row header;
  for (const char* text : {"Carry", "Rank"}) GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText(text, 1));
  header.Cells()[0].Set_SecondText("over");
  std::vector<Row> rows(2);
  for (int r = 0; r < 2; ++r) {
    for (const char* text : {"12", "3"}) GridInfo_kk::AddCell(rows[r], GridInfo_kk::Grid_CellInfo_kk_byText(text, 1));
  }
  rows[0].Cells()[1].Set_Text("4");
  rows[0].Cells()[1].Set_SecondText("Out");
  view.SetGridModel(u"", header, rows, "");
  RecordingCanvas dc;
  view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
  std::map<std::string, CanvasOp> by_text;
  for (const auto& op : dc.OpsOf(CanvasOp::Text)) by_text[op.text] = op;
  ASSERT_TRUE(by_text.count("Carry") && by_text.count("over") && by_text.count("Rank"));
  EXPECT_EQ(by_text["Carry"].state.font.height, by_text["over"].state.font.height);
  EXPECT_GT(by_text["Rank"].state.font.height, by_text["over"].state.font.height);
  ASSERT_TRUE(by_text.count("4") && by_text.count("Out") && by_text.count("3"));
  EXPECT_EQ(by_text["4"].state.font.height, by_text["Out"].state.font.height);
  EXPECT_EQ(by_text["3"].state.font.height, by_text["4"].state.font.height);  // the same column, one line
  EXPECT_GT(by_text["12"].state.font.height, by_text["3"].state.font.height);  // a column of one line each
}

}  // namespace

namespace {

// A penalty "-1" without a carry-over above it sat in the lower half of its row at the size of
// two lines: a cell of one line, whichever of its lines holds it, sits on its row's line at
// the size of its column's figures.
TEST(GridPaint, ALoneSecondLineSitsOnItsRowsLine) {
  TestGridView view;
  Row header;
  for (const char* text : {"Team", "Carry"}) GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText(text, 1));
  std::vector<Row> rows(2);
  for (int r = 0; r < 2; ++r)
    for (const char* text : {r == 0 ? "Lions" : "Bears", ""}) GridInfo_kk::AddCell(rows[r], GridInfo_kk::Grid_CellInfo_kk_byText(text, 1));
  rows[0].Cells()[1].Set_Text("-2");
  rows[1].Cells()[1].Set_SecondText("-1");
  view.SetGridModel(u"", header, rows, "");
  RecordingCanvas dc;
  view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
  std::map<std::string, CanvasOp> by_text;
  for (const auto& op : dc.OpsOf(CanvasOp::Text)) by_text[op.text] = op;
  ASSERT_TRUE(by_text.count("-1") && by_text.count("-2") && by_text.count("Bears"));
  EXPECT_EQ(by_text["-1"].state.font.height, by_text["-2"].state.font.height);
  EXPECT_EQ(by_text["-1"].state.font.height, by_text["Bears"].state.font.height);
  // Nor is the column's figure of one line ("-2", a carry-over "150") drawn smaller than its
  // row's name for a lone second line elsewhere in the column.
  EXPECT_EQ(by_text["-2"].state.font.height, by_text["Lions"].state.font.height);
  const auto middle = [](const CanvasOp& op) { return (op.rect.top + op.rect.bottom) / 2; };
  EXPECT_EQ(middle(by_text["-1"]), middle(by_text["Bears"]));
}

}  // namespace

namespace {

// A figure too wide for its column was shrunk alone ("1200" smaller than the "280" above it),
// and a heading too wide for its cell alone ("Table" smaller than its neighbours): each column
// of the body and the heading row are drawn in one size, the size their widest text fits in,
// where the columns have too little width to spare for them (the team column holds a name
// that needs two lines of half the page).
TEST(GridPaint, EachColumnAndTheHeadingRowKeepOneSize) {
  TestGridView view;
  Row header;
  for (const auto& [text, weight] : std::vector<std::pair<const char*, float>>{
           {"Team", 8.0f}, {"TP", 1.0f}, {"Tables of the session", 1.0f}})
    GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText(text, weight));
  std::vector<Row> rows(3);
  const char* const texts[3][3] = {{"Bears", "280", "3"},
                                   {"Lions", "120000000000000000000", "4"},
                                   {"Northern Counties Spring Congress Open Teams Championship Club 01 of the North East", "5", "6"}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c)
      GridInfo_kk::AddCell(rows[r], GridInfo_kk::Grid_CellInfo_kk_byText(texts[r][c], header.Cells()[c].Get_WidthWeight()));
  }
  view.SetGridModel(u"", header, rows, "");
  RecordingCanvas dc;
  view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
  std::map<std::string, CanvasOp> by_text;
  for (const auto& op : dc.OpsOf(CanvasOp::Text)) by_text[op.text] = op;
  for (const char* text : {"Team", "TP", "Tables of the session", "Bears", "280", "120000000000000000000", "3", "4"})
    ASSERT_TRUE(by_text.count(text)) << text;
  // A narrow column is a tenth of the page's 29700 less margins; "120000000000000000000" at the
  // row's font (70 % of 1200 = 840 high, 420 a character) is 8820 wide, more than the team
  // column can give beside its long name's two lines, and must shrink: so must "280".
  EXPECT_LT(by_text["120000000000000000000"].state.font.height, 840);
  EXPECT_EQ(by_text["280"].state.font.height, by_text["120000000000000000000"].state.font.height);
  EXPECT_EQ(by_text["3"].state.font.height, by_text["4"].state.font.height);
  EXPECT_EQ(by_text["Bears"].state.font.height, 840);  // a column that fits keeps the row's font
  EXPECT_LT(by_text["Tables of the session"].state.font.height, 840);
  EXPECT_EQ(by_text["Team"].state.font.height, by_text["Tables of the session"].state.font.height);
  EXPECT_EQ(by_text["TP"].state.font.height, by_text["Tables of the session"].state.font.height);
  for (const auto& [text, op] : by_text) {  // half the font height a character on this canvas
    if (text.find('\n') != std::string::npos) continue;  // the long name, wrapped
    EXPECT_LE(Utf8_CharCount(text) * op.state.font.height / 2, op.rect.Width()) << text;
  }
}


// A shaded row among the body heads the columns under it (a scorecard's "Contract", "Lead",
// "NS"): its texts share one size, and a heading that shrinks leaves its column's figures whole.
// Every heading here is too long for its column, so no column has width to spare.
TEST(GridPaint, AShadedRowInTheBodyKeepsOneSize) {
  TestGridView view;
  Row header;
  for (int c = 0; c < 3; ++c) GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText("", 1.0f));
  Row headings;
  headings.Set_Tag(RowTag_Shaded);
  for (const char* text : {"Contract and declarer of the board", "Lead card of the first trick", "North-South score of the board"})
    GridInfo_kk::AddCell(headings, GridInfo_kk::Grid_CellInfo_kk_byText(text, 1.0f));
  Row figures;
  for (const char* text : {"N 4S=", "SA", "420"})
    GridInfo_kk::AddCell(figures, GridInfo_kk::Grid_CellInfo_kk_byText(text, 1.0f));
  view.SetGridModel(u"", header, {headings, figures}, "");
  RecordingCanvas dc;
  view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
  std::map<std::string, CanvasOp> by_text;
  for (const auto& op : dc.OpsOf(CanvasOp::Text)) by_text[op.text] = op;
  for (const char* text : {"Contract and declarer of the board", "Lead card of the first trick", "North-South score of the board", "SA", "420"})
    ASSERT_TRUE(by_text.count(text)) << text;
  // A third of 29700 less margins is under 9900: the long headings (28 characters and more of
  // half the font's height) must shrink below the row's 840, all in one size.
  EXPECT_LT(by_text["Lead card of the first trick"].state.font.height, 840);
  EXPECT_EQ(by_text["Contract and declarer of the board"].state.font.height, by_text["Lead card of the first trick"].state.font.height);
  EXPECT_EQ(by_text["North-South score of the board"].state.font.height, by_text["Lead card of the first trick"].state.font.height);
  EXPECT_EQ(by_text["SA"].state.font.height, 840);
  EXPECT_EQ(by_text["420"].state.font.height, 840);
}

}  // namespace

namespace {

// A pair's two names beside its number were each shrunk alone to fit ("Ann-Marie Jean-Luc"
// small over a large "Lions", and smaller than the names of the row above): the names of the
// column are drawn in one size, the size the longest fits in; but one name too long even for a
// fifth less than the names' size is shrunk alone, so the others keep a size to read. (The
// score column's heading is too long for it: no column has width to spare.)
TEST(GridPaint, TheTwoNamesBesideANumberKeepOneSize) {
  TestGridView view;
  Row header;
  for (const char* text : {"Pair", "Score of the pair over every board of the session, in match points and in percent"}) {
    GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText(text, text[0] == 'P' ? 1.0f : 4.0f));
  }
  const char* const names[2][2] = {{"Ann", "Bob"}, {"Ann-Marie Jean-Luc Rochefoucauld", "Lions"}};
  std::vector<Row> rows(2);
  for (int r = 0; r < 2; ++r) {
    auto pair = GridInfo_kk::Grid_CellInfo_kk_byText(names[r][0], 1.0f);
    pair.Set_Badge(std::to_string(r + 1));
    pair.Set_SecondText(names[r][1]);
    GridInfo_kk::AddCell(rows[r], pair);
    GridInfo_kk::AddCell(rows[r], GridInfo_kk::Grid_CellInfo_kk_byText("52.5", 4.0f));
  }
  view.SetGridModel(u"", header, rows, "");
  RecordingCanvas dc;
  view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
  std::map<std::string, CanvasOp> by_text;
  for (const auto& op : dc.OpsOf(CanvasOp::Text)) by_text[op.text] = op;
  // The names' size is 90 % of half the row (1200) less its margins above and below (115 each): 436.
  const int names_size = (1200 - 2 * 115) / 2 * 90 / 100;
  for (const auto& row : names) {
    for (const char* name : row) {
      ASSERT_TRUE(by_text.count(name)) << name;
      // Half the font height a character on the recording canvas: each name fits its width.
      EXPECT_LE(Utf8_CharCount(name) * by_text[name].state.font.height / 2, by_text[name].rect.Width()) << name;
    }
  }
  // "Ann-Marie Jean-Luc Rochefoucauld" needs less than 348: it is shrunk alone, with the name
  // under it (a cell's two lines share a size).
  EXPECT_LT(by_text["Ann-Marie Jean-Luc Rochefoucauld"].state.font.height, names_size * 80 / 100);
  EXPECT_EQ(by_text["Lions"].state.font.height, by_text["Ann-Marie Jean-Luc Rochefoucauld"].state.font.height);
  for (const char* name : {"Ann", "Bob"}) EXPECT_EQ(by_text[name].state.font.height, names_size * 80 / 100) << name;
  // A name that nearly fits sets the size of all.
  for (const char* longer : {"Ann-Marie Jean"}) {
    rows[1].Cells()[0].Set_Text(longer);
    view.SetGridModel(u"", header, rows, "");
    RecordingCanvas again;
    view.DrawPage(again, PrinterPage, {}, 1, Output_Printer);
    std::map<std::string, CanvasOp> sizes;
    for (const auto& op : again.OpsOf(CanvasOp::Text)) sizes[op.text] = op;
    for (const char* name : {"Ann", "Bob", "Lions"})
      EXPECT_EQ(sizes[name].state.font.height, sizes[longer].state.font.height) << longer << " " << name;
  }
}

}  // namespace

namespace {

// The texts drawn, each once, by text; a wrapped text by its lines joined with "\n".
std::map<std::string, CanvasOp> TextsOf(const RecordingCanvas& dc) {
  std::map<std::string, CanvasOp> by_text;
  for (const auto& op : dc.OpsOf(CanvasOp::Text)) by_text[op.text] = op;
  return by_text;
}

// One long team name ("Northern Lights Bridge Club 01", thirty Chinese characters) drew every
// name of its column at the size it fitted in, "Bears" at a third of the row's font: a long name
// is made smaller alone while it fits at 70 % of its column's size, takes a second line (in the
// size of a cell's two lines) when it would come smaller, and the others keep the row's font.
//
// Worked by hand: the row is 1200 high, its font 840 (70 %), a character 420 wide on the
// recording canvas. The table is 27700 wide; each round's column is given what "12.34" needs,
// 5 x 420 + 44 (the text's room) + 2 x 115 (the margins) = 2374, and the name's column the rest,
// 27700 - 8 x 2374 = 8708, of which its text has 8708 - 2 x 115 - 2 x 150 = 8178 (a wide
// cell's margins). A name of n characters fits one line at 840 x (8178 - 42) / (420 n): 739
// for 22 (86 %: the name alone, not its column, at that size), 650 for 25 (77 %), 602 for 27
// (72 %), 581 for 28 (69.2 %, below the 588 that is 70 % of 840: two lines).
TEST(GridPaint, ALongNameWrapsAndLeavesItsColumnsNamesTheirSize) {
  const std::string chinese30 = "北方之光桥牌俱乐部第一代表队暨城市联赛甲级冠军杯参赛队伍一号";
  struct Case {
    std::string name;
    int one_line;  // the size on one line; 0 when it takes two lines
  };
  const std::vector<Case> cases = {{"Northern Lights Bridge", 739},
                                   {"Northern Lights Bridge 01", 650},
                                   {"Northern Lights Bridge 0001", 602},
                                   {"Northern Lights Bridge 00001", 0},
                                   {chinese30.substr(0, 22 * 3), 739},
                                   {chinese30.substr(0, 25 * 3), 650},
                                   {chinese30.substr(0, 27 * 3), 602},
                                   {chinese30.substr(0, 28 * 3), 0}};
  for (const Case& c : cases) {
    const std::string& long_name = c.name;
    TestGridView view;
    Row header;
    GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText("Team", 2.0f));
    for (int round = 1; round <= 8; ++round)
      GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText("R" + std::to_string(round), 1.0f));
    std::vector<Row> rows(3);
    const std::string names[3] = {"Bears", long_name, "Lions"};
    for (int r = 0; r < 3; ++r) {
      auto name = GridInfo_kk::Grid_CellInfo_kk_byText(names[r], 2.0f);
      name.Set_Alignment(DrawText_Left);
      GridInfo_kk::AddCell(rows[r], name);
      for (int round = 1; round <= 8; ++round)
        GridInfo_kk::AddCell(rows[r], GridInfo_kk::Grid_CellInfo_kk_byText("12.34", 1.0f));
    }
    view.SetGridModel(u"", header, rows, "");
    RecordingCanvas dc;
    view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
    std::map<std::string, CanvasOp> by_text = TextsOf(dc);
    ASSERT_TRUE(by_text.count("Bears") && by_text.count("Lions")) << long_name;
    EXPECT_EQ(by_text["Bears"].state.font.height, 840) << long_name;  // 70 % of the row's 1200
    EXPECT_EQ(by_text["Lions"].state.font.height, 840) << long_name;
    EXPECT_EQ(by_text["12.34"].state.font.height, 840) << long_name;
    if (c.one_line > 0) {
      ASSERT_TRUE(by_text.count(long_name)) << long_name << ": not on one line";
      EXPECT_EQ(by_text[long_name].rect.Width(), 8178) << long_name;
      EXPECT_EQ(by_text[long_name].state.font.height, c.one_line) << long_name;
      continue;
    }
    EXPECT_FALSE(by_text.count(long_name)) << long_name << ": on one line below 70 %";
    const auto wrapped = std::find_if(by_text.begin(), by_text.end(),
                                      [](const auto& entry) { return entry.first.find('\n') != std::string::npos; });
    ASSERT_NE(wrapped, by_text.end()) << long_name;
    const CanvasOp& op = wrapped->second;
    const std::string first = op.text.substr(0, op.text.find('\n'));
    const std::string second = op.text.substr(op.text.find('\n') + 1);
    EXPECT_EQ(first + (long_name[0] & 0x80 ? "" : " ") + second, long_name);
    // In the size of a cell's two lines (half the row less its margins, 485): a row of one line
    // (the window gives it the lines for 70 %).
    EXPECT_EQ(op.state.font.height, 485) << long_name;
    for (const std::string& line : {first, second})  // half the font height a character
      EXPECT_LE(Utf8_CharCount(line) * op.state.font.height / 2, op.rect.Width()) << line;
    EXPECT_LE(2 * op.state.font.height, op.rect.Height() * 125 / 100) << long_name;
  }
}

// A team's members wrapped with "、" beginning the second line ("Ann、Bob" over "、Gus、Hal"):
// a line breaks after the sign, as a Chinese reader breaks it.
TEST(GridPaint, AWrappedLineNeverBeginsWithTheListSign) {
  TestGridView view;
  Row header;
  GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText("Members", 2.0f));
  for (int round = 1; round <= 8; ++round)
    GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText("R" + std::to_string(round), 1.0f));
  const std::string members = "Ann、Bob、Gus、Hal、Ivy、Joe、Kim、Lee、Max、Ned、Oto、Pam";
  Row row;
  GridInfo_kk::AddCell(row, GridInfo_kk::Grid_CellInfo_kk_byText(members, 2.0f));
  for (int round = 1; round <= 8; ++round) GridInfo_kk::AddCell(row, GridInfo_kk::Grid_CellInfo_kk_byText("12.34", 1.0f));
  view.SetGridModel(u"", header, {row}, "");
  RecordingCanvas dc;
  view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
  int wrapped = 0;
  for (const auto& [text, op] : TextsOf(dc)) {
    if (text.find('\n') == std::string::npos) continue;
    ++wrapped;
    std::istringstream lines(text);
    std::string joined;
    for (std::string line; std::getline(lines, line);) {
      EXPECT_NE(line.rfind("、", 0), 0u) << text;
      joined += line;
    }
    EXPECT_EQ(joined, members);
  }
  EXPECT_EQ(wrapped, 1);
}

// A contract in a column too narrow for it was broken onto two lines ("N" over "4S"): a short
// text reads as one word and is shrunk with its column instead.
TEST(GridPaint, AShortTextIsShrunkNotBroken) {
  TestGridView view;
  Row header;
  GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText("Members", 4.0f));
  GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText("", 0.5f));
  for (int round = 1; round <= 8; ++round)
    GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText("R" + std::to_string(round), 1.0f));
  Row row;
  GridInfo_kk::AddCell(row, GridInfo_kk::Grid_CellInfo_kk_byText("Ann, Bob, Gus, Hal, Ivy, Joe, Kim, Lee, Max, Ned, Oto, Pam, Ray", 4.0f));
  GridInfo_kk::AddCell(row, GridInfo_kk::Grid_CellInfo_kk_byText("N 4SX=", 0.5f));
  for (int round = 1; round <= 8; ++round) GridInfo_kk::AddCell(row, GridInfo_kk::Grid_CellInfo_kk_byText("12.34", 1.0f));
  view.SetGridModel(u"", header, {row}, "");
  RecordingCanvas dc;
  view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
  std::map<std::string, CanvasOp> by_text = TextsOf(dc);
  ASSERT_TRUE(by_text.count("N 4SX="));
  EXPECT_LT(by_text["N 4SX="].state.font.height, 840);
  EXPECT_LE(6 * by_text["N 4SX="].state.font.height / 2, by_text["N 4SX="].rect.Width());
}

// "2.O'Brien-Walsh/Cork" and a thirty-character name wrapped small in a Swiss table's entry
// column, and its heading row shrank for "IMP.Q", while the round column beside them was nearly
// empty: a column whose texts need more width takes it from the columns that leave theirs
// unused, before any text is shrunk or wrapped. A column without a text (a box to write in)
// keeps its width, and so does a table where every text fits.
TEST(GridPaint, AColumnTakesTheWidthItsNeighboursLeaveUnused) {
  const std::string chinese = "北方之光桥牌俱乐部第一代表队暨城市联赛甲级冠军杯参赛队伍一号";
  for (const std::string& long_name : {std::string("1.Northern Lights Bridge Club 01"), "1." + chinese}) {
    TestGridView view;
    Row header;
    const std::pair<const char*, float> columns[] = {{"", 17.0f},      {"Rank", 5.0f}, {"Score", 7.0f},
                                                     {"Round 1", 58.0f}, {"", 6.0f},     {"IMP.Q", 3.0f}};
    for (const auto& [text, weight] : columns) GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText(text, weight));
    const std::string names[3] = {"4.Wolves", long_name, "2.O'Brien-Walsh/Cork"};
    std::vector<Row> rows(3);
    for (int r = 0; r < 3; ++r) {
      auto name = GridInfo_kk::Grid_CellInfo_kk_byText(names[r], 0);
      name.Set_Alignment(DrawText_Left);
      GridInfo_kk::AddCell(rows[r], name);
      for (const char* figure : {"1", "11", "11", "", "3.22"})
        GridInfo_kk::AddCell(rows[r], GridInfo_kk::Grid_CellInfo_kk_byText(figure, 0));
    }
    view.SetGridModel(u"", header, rows, "");
    std::vector<int> by_weight;
    for (const auto& cell : view.Rows()[0].Cells()) by_weight.push_back(cell.Rect().Width());
    RecordingCanvas dc;
    view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
    std::map<std::string, CanvasOp> by_text = TextsOf(dc);
    // Every text on one line at the row's font (70 % of 1200), each within its box.
    for (const std::string& text : {names[0], names[1], names[2], std::string("Rank"), std::string("Round 1"),
                                    std::string("IMP.Q"), std::string("3.22"), std::string("11")}) {
      ASSERT_TRUE(by_text.count(text)) << text;
      EXPECT_EQ(by_text[text].state.font.height, 840) << text;
      EXPECT_LE(Utf8_CharCount(text) * 840 / 2, by_text[text].rect.Width()) << text;  // half the height a character
    }
    // The entry and IMP.Q columns took width from the round column; the empty column kept its own.
    const auto& cells = view.Rows()[0].Cells();
    EXPECT_GT(cells[0].Rect().Width(), by_weight[0]);
    EXPECT_GT(cells[5].Rect().Width(), by_weight[5]);
    EXPECT_LT(cells[3].Rect().Width(), by_weight[3]);
    EXPECT_EQ(cells[4].Rect().Width(), by_weight[4]);
    // The heading and every row are cut alike, so what is clicked is what is drawn.
    for (size_t c = 0; c < cells.size(); ++c) {
      EXPECT_EQ(view.TemplateRow().Cells()[c].Rect().left, cells[c].Rect().left) << c;
      EXPECT_EQ(view.Rows()[2].Cells()[c].Rect().right, cells[c].Rect().right) << c;
    }
    // Drawn again, the columns are the same: widths come from the weights, never from the last drawing.
    RecordingCanvas again;
    view.DrawPage(again, PrinterPage, {}, 1, Output_Printer);
    EXPECT_EQ(view.Rows()[0].Cells()[0].Rect(), cells[0].Rect());
  }
  // Where every text fits, the columns are as the weights cut them.
  TestGridView view;
  Row header;
  for (const char* text : {"Team", "Score"}) GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText(text, 1.0f));
  Row row;
  for (const char* text : {"Bears", "12"}) GridInfo_kk::AddCell(row, GridInfo_kk::Grid_CellInfo_kk_byText(text, 1.0f));
  view.SetGridModel(u"", header, {row}, "");
  const Gdi_Rect before = view.Rows()[0].Cells()[0].Rect();
  RecordingCanvas dc;
  view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
  EXPECT_EQ(view.Rows()[0].Cells()[0].Rect(), before);
}

// The table direction sheet's long name ran under its seat box ("Club 01" hidden under "1 home"):
// a cell's text ends before its label's box, on two lines when one is too short for it.
TEST(GridPaint, ATextBesideItsLabelEndsBeforeTheLabelsBox) {
  for (const std::string& text : {std::string(" 1.Lions"), std::string(" 1.Northern Lights Bridge Club 01")}) {
    TestGridView view;
    Row header;
    for (int c = 0; c < 3; ++c) GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText("Team (Table)", 1.0f));
    Row row;
    for (int c = 0; c < 3; ++c) {
      auto cell = GridInfo_kk::Grid_CellInfo_kk_byText(c == 0 ? text : " 2.Bears", 0);
      cell.Set_Alignment(DrawText_Left);
      cell.Set_Label(c == 0 ? "1 home" : "1 away");
      GridInfo_kk::AddCell(row, cell);
    }
    view.SetGridModel(u"", header, {row}, "");
    RecordingCanvas dc;
    view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
    const auto boxes = dc.OpsOf(CanvasOp::FillRoundRect);
    ASSERT_EQ(boxes.size(), 3u);
    std::map<std::string, CanvasOp> by_text = TextsOf(dc);
    ASSERT_TRUE(by_text.count("1 home") && by_text.count(" 2.Bears")) << text;
    const Gdi_Rect& box = boxes[0].rect;
    int drawn = 0;
    for (const auto& [shown, op] : by_text) {
      if (shown != text && shown.find('\n') == std::string::npos) continue;  // the first cell's text only
      ++drawn;
      EXPECT_LE(op.rect.right, box.left) << shown;
      std::istringstream lines(shown);
      for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(Utf8_CharCount(line) * op.state.font.height / 2, op.rect.Width()) << line;
        // No line begins with a blank of its own: the lines begin under each other, the cell's
        // margin moving their box.
        if (shown.find('\n') != std::string::npos) {
          EXPECT_NE(line.rfind(" ", 0), 0u) << line;
        }
      }
      EXPECT_GE(op.state.font.height, 840 / 2) << shown;
    }
    EXPECT_EQ(drawn, 1) << text;
    EXPECT_EQ(by_text[" 2.Bears"].state.font.height, 840);
  }
}

}  // namespace

namespace {

// A view that measures its texts as it lays its rows out, as a window does.
class MeasuringGridView : public TestGridView {
 public:
  RecordingCanvas measure;
  Canvas* MeasureCanvas() override { return &measure; }
};

// Six groups of "Team" across the page, a team's long name among them: its row takes the
// lines it needs so the name reads at 70 % of the others, which keep their size, row by row and
// column by column; the name's lines stay inside its cell. The recording canvas draws a
// character half its font's height wide: the six columns stand as wide, each giving a name some
// 2800 beside its label, so each word of the name ("117.North") fits a line at 70 %.
TEST(GridPaint, ALongNameInANarrowColumnGetsTheRowHeightItNeeds) {
  const std::string chinese30 = "北方之光桥牌俱乐部第一代表队暨城市联赛甲级冠军杯参赛队伍一号";
  for (const std::string& long_name : {chinese30, std::string("North Counties Bridge Club Open Team of 01")}) {
    MeasuringGridView view;
    Row header;
    for (int c = 0; c < 6; ++c)
      GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText(" Team", 1.0f));
    std::vector<Row> rows(4);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 6; ++c) {
        const int number = 20 * r + c + 95;  // "95.Bo" to "160.Bo"
        auto cell = GridInfo_kk::Grid_CellInfo_kk_byText(
            " " + std::to_string(number) + "." + (r == 1 && c == 2 ? long_name : std::string("Bo")), 0);
        cell.Set_Alignment(DrawText_Left);
        cell.Set_Label(std::to_string(number % 10) + "N");
        GridInfo_kk::AddCell(rows[r], cell);
      }
    view.SetGridModel(u"", header, rows, "");
    ASSERT_EQ(view.Rows().size(), 4u);
    EXPECT_EQ(view.Rows()[0].Get_Height(), 100) << long_name;
    EXPECT_GT(view.Rows()[1].Get_Height(), 100) << long_name;
    EXPECT_EQ(view.Rows()[2].Get_Height(), 100) << long_name;
    EXPECT_EQ(view.Rows()[2].Rect().top, view.Rows()[1].Rect().bottom);
    RecordingCanvas dc;
    view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
    int ordinary = 0, least = 0, most = 0, long_size = 0;
    Gdi_Rect long_rect;
    for (const auto& op : dc.OpsOf(CanvasOp::Text)) {
      if (op.text.size() >= 3 && op.text.compare(op.text.size() - 3, 3, ".Bo") == 0) {
        ++ordinary;
        least = least == 0 ? op.state.font.height : std::min(least, op.state.font.height);
        most = std::max(most, op.state.font.height);
      } else if (op.text.find('\n') != std::string::npos || op.text.find(long_name.substr(0, 6)) != std::string::npos) {
        long_size = op.state.font.height;
        long_rect = op.rect;

      }
    }
    EXPECT_EQ(ordinary, 23) << long_name;
    EXPECT_EQ(least, most) << long_name << ": the ordinary names at more than one size";
    EXPECT_GE(long_size * 100, most * 70) << long_name;
    const Gdi_Rect cell = view.Rows()[1].Cells()[2].Rect();
    const Gdi_Rect area = view.TableArea(1, Output_Printer);
    EXPECT_GE(long_rect.top, cell.top + area.top) << long_name;
    EXPECT_LE(long_rect.bottom, cell.bottom + area.top) << long_name;
  }
}

// A view of six groups whose rows are four times the usual height, as the fewest rows a page
// takes make them.
class TallRowsGridView : public MeasuringGridView {
 public:
  int DefaultRowHeight() override { return 4 * Grid_DefaultRowHeight; }
};

// A label's box is as high as its text, in a tall row too: made smaller for a narrow cell it
// stood in a grey box from rule to rule. In a row given several lines for a long name the label
// stands on the last line, so the rule to its box runs under the name's lines, never through them.
TEST(GridPaint, ALabelInATallRowTakesTheHeightOfItsText) {
  const std::string chinese30 = "北方之光桥牌俱乐部第一代表队暨城市联赛甲级冠军杯参赛队伍一号";
  for (const bool tall : {true, false}) {
    std::unique_ptr<MeasuringGridView> view =
        tall ? std::make_unique<TallRowsGridView>() : std::make_unique<MeasuringGridView>();
    Row header;
    for (int c = 0; c < 6; ++c) GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText(" Team", 1.0f));
    std::vector<Row> rows(3);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 6; ++c) {
        const int number = 6 * r + c + 1;
        auto cell = GridInfo_kk::Grid_CellInfo_kk_byText(
            " " + std::to_string(number) + "." + (r == 1 && c == 2 ? chinese30 + chinese30 : "Team " + std::to_string(number)), 0);
        cell.Set_Alignment(DrawText_Left);
        cell.Set_Label(std::to_string((number + 1) / 2) + (number % 2 == 1 ? " home" : " away"));
        GridInfo_kk::AddCell(rows[r], cell);
      }
    view->SetGridModel(u"", header, rows, "");
    RecordingCanvas dc;
    view->DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
    const int top = view->TableArea(1, Output_Printer).top;
    const int h = view->TemplateRow().Rect().Height();
    std::vector<CanvasOp> leaders;
    for (const CanvasOp& op : dc.OpsOf(CanvasOp::Line))
      if (op.width == 45) leaders.push_back(op);
    int name_size = 0;
    for (const CanvasOp& op : dc.OpsOf(CanvasOp::Text))
      if (op.text.find(".Team ") != std::string::npos) name_size = std::max(name_size, op.state.font.height);
    ASSERT_GT(name_size, 0) << tall;
    int labels = 0;
    for (const CanvasOp& op : dc.OpsOf(CanvasOp::Text)) {
      if (op.text.size() < 5 || (op.text.compare(op.text.size() - 5, 5, " home") != 0 &&
                                 op.text.compare(op.text.size() - 5, 5, " away") != 0))
        continue;
      ++labels;
      EXPECT_LE(op.rect.Height(), op.state.font.height * 13 / 10) << tall << " " << op.text;
      // Made smaller for its narrow cell, never to nothing: half the names' size at least.
      EXPECT_GE(op.state.font.height * 2, name_size) << tall << " " << op.text;
      // The rule to the box at the foot of the label's line, the row's last.
      const Row* row = nullptr;
      for (const Row& candidate : view->Rows())
        if (candidate.Rect().top + top <= op.rect.top && op.rect.bottom <= candidate.Rect().bottom + top) row = &candidate;
      ASSERT_NE(row, nullptr) << tall << " " << op.text;
      const auto leader = std::find_if(leaders.begin(), leaders.end(), [&](const CanvasOp& line) {
        return std::abs(line.points[1].x - op.rect.left) < 5 && row->Rect().top + top <= line.points[0].y &&
               line.points[0].y < row->Rect().bottom + top;
      });
      ASSERT_NE(leader, leaders.end()) << tall << " " << op.text;
      const int y = leader->points[0].y;
      EXPECT_GE(y, op.rect.bottom) << tall << " " << op.text;
      EXPECT_GE(y, row->Rect().bottom + top - h * 30 / 100) << tall << " " << op.text;
    }
    EXPECT_GE(labels, 12) << tall;  // two rows of the tall ones on the first page
    if (!tall) {
      EXPECT_GT(view->Rows()[1].Get_Height(), 100);
    }
  }
}


// The texts a page measures, each page drawn in turn as a print draws them.
std::vector<long> MeasuredPerPage(GridView_kkmodel& view) {
  std::vector<long> measured;
  for (int page = 1; page <= view.PageCount(); ++page) {
    CountingCanvas dc;
    view.DrawPage(dc, PrinterPage, {}, page, Output_Printer);
    measured.push_back(dc.measured);
  }
  return measured;
}

// A print measures each row's texts once, not once a page: after the first page a page measures
// its own rows only, so a sheet three times as long measures no more a page. The whole table was
// measured again for every page, so a long print took longer a page the longer it was.
TEST(GridPaint, APageMeasuresItsOwnRowsNotTheWholeSheet) {
  std::map<int, long> last_page;
  for (const int count : {60, 180}) {
    MeasuringGridView view;
    view.SetGridModel(u"", Grid_TestTemplate(4), Grid_TestRows(count, 4), "");
    ASSERT_GE(view.PageCount(), 4) << count;
    const std::vector<long> measured = MeasuredPerPage(view);
    // The first page measures the whole table; the others their own cells, a few texts each.
    for (size_t p = 1; p + 1 < measured.size(); ++p) EXPECT_LT(measured[p], 20 * 4 * 20) << count << " page " << p + 1;
    last_page[count] = measured[measured.size() - 2];
    // The same sheet again (a second print, a repaint): the whole table is not measured anew.
    CountingCanvas dc;
    view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
    EXPECT_LE(dc.measured, last_page[count] * 2) << count;
  }
  EXPECT_LE(last_page[180], last_page[60] + 5);
}

// A changed table is measured anew: its columns follow its texts, never the table drawn before.
TEST(GridPaint, AChangedTableIsMeasuredAnew) {
  MeasuringGridView view;
  view.SetGridModel(u"", Grid_TestTemplate(2), Grid_TestRows(6, 2), "");
  RecordingCanvas before;
  view.DrawPage(before, PrinterPage, {}, 1, Output_Printer);
  const auto& columns = view.TemplateRow().Cells();
  EXPECT_EQ(columns[0].Rect().Width(), columns[1].Rect().Width());
  std::vector<Row> rows = Grid_TestRows(6, 2);
  rows[3].Cells()[0].Set_Text("a text much wider than its column 1234567890 1234567890 1234567890");
  view.Rows() = rows;  // as a view that makes its rows page by page
  RecordingCanvas after;
  view.DrawPage(after, PrinterPage, {}, 1, Output_Printer);
  EXPECT_GT(columns[0].Rect().Width(), columns[1].Rect().Width());
}

// A seat label is never larger than the names it labels, and the labels of a column share one
// size; the names of a row of several lines (a club's long name in the narrow first column) begin
// where those of the one-line rows begin, the cell's margin kept.
TEST(GridPaint, ALabelIsNoLargerThanItsNamesAndATallRowKeepsItsMargin) {
  const std::string chinese30 = "北方之光桥牌俱乐部第一代表队暨城市联赛甲级冠军杯参赛队伍一号";
  MeasuringGridView view;
  Row header;
  GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText("Club", 0.6f));
  for (int c = 1; c < 5; ++c) GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText(" Team", 1.0f));
  std::vector<Row> rows(4);
  for (int r = 0; r < 4; ++r) {
    auto club = GridInfo_kk::Grid_CellInfo_kk_byText(r == 0 ? chinese30 + chinese30 : "Club", 0);
    GridInfo_kk::AddCell(rows[r], club);
    for (int c = 1; c < 5; ++c) {
      const int number = 4 * r + c;
      auto cell = GridInfo_kk::Grid_CellInfo_kk_byText(" " + std::to_string(number) + ".Team of " + std::to_string(number), 0);
      cell.Set_Alignment(DrawText_Left);
      cell.Set_Label(std::to_string((number + 1) / 2) + (number % 2 == 1 ? " home" : " away"));
      GridInfo_kk::AddCell(rows[r], cell);
    }
  }
  view.SetGridModel(u"", header, rows, "");
  ASSERT_GT(view.Rows()[0].Get_Height(), 100);  // the long name's row takes several lines
  RecordingCanvas dc;
  view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
  int name_size = 1 << 30;
  std::set<int> label_sizes;
  std::map<int, std::set<int>> starts;  // the names' left edges, by column
  for (const CanvasOp& op : dc.OpsOf(CanvasOp::Text)) {
    if (op.text.find(".Team of ") != std::string::npos) {
      name_size = std::min(name_size, op.state.font.height);
      const int number = std::stoi(op.text.substr(op.text.find_first_not_of(' ')));
      starts[(number - 1) % 4].insert(op.rect.left);
    }
    if (op.text.size() > 5 && (op.text.compare(op.text.size() - 5, 5, " home") == 0 ||
                               op.text.compare(op.text.size() - 5, 5, " away") == 0))
      label_sizes.insert(op.state.font.height);
  }
  ASSERT_FALSE(label_sizes.empty());
  EXPECT_LE(*label_sizes.rbegin(), name_size);
  EXPECT_EQ(label_sizes.size(), 1u);
  for (const auto& [column, lefts] : starts) EXPECT_EQ(lefts.size(), 1u) << "column " << column;
}

// The lines a drawn text stands on, its breaks taken out.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Four long round names of five and "决赛" (seven of eight) printed every name at the size the
// long ones fitted on one line, the short one at 43 %: the width a name was judged by came from
// a quarter of the column's texts, which were long. A name that fits its column prints at the
// column's size however many are long; each long one takes its lines, never below 70 %.
TEST(GridPaint, AShortNameKeepsItsSizeHoweverManyOfItsColumnAreLong) {
  const std::string english[7] = {"Qualifying Swiss Stage, First Session of Three Sessions in All",
                                  "Qualifying Swiss Stage, Second Session of Three Sessions in All",
                                  "Qualifying Swiss Stage, Third Session of Three Sessions in All",
                                  "Consolation Knockout Stage for the Teams Out of the Swiss Rounds",
                                  "Open Pairs Championship of the Northern Counties, Session One",
                                  "Open Pairs Championship of the Northern Counties, Session Two",
                                  "Mixed Teams Championship of the Northern Counties, Final Round"};
  const std::string stage = "瑞士移位资格赛暨全国城市桥牌俱乐部联赛城市杯预选赛阶段暨公开团体锦标赛";
  const std::string chinese[7] = {"第一" + stage + "第一节", "第一" + stage + "第二节", "第一" + stage + "第三节",
                                  "第二" + stage + "第一节", "第二" + stage + "第二节", "第二" + stage + "第三节",
                                  "第三" + stage + "附加赛"};
  struct Case {
    const std::string* long_names;
    std::string short_name;
    int rounds, long_count;
  };
  for (const Case& c : {Case{english, "Final", 5, 4}, Case{english, "Final", 8, 7}, Case{chinese, "决赛", 5, 4},
                        Case{chinese, "决赛", 8, 7}}) {
    SCOPED_TRACE(c.short_name + " among " + std::to_string(c.long_count) + " long names of " + std::to_string(c.rounds));
    MeasuringGridView view;  // as the window lays its rows out: a long name's row takes its lines
    Row header;
    for (const char* text : {"Round", "Name", "Time", ""}) GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText(text, 30));
    std::vector<Row> rows(c.rounds);
    std::vector<std::string> names;
    for (int r = 0; r < c.rounds; ++r) {
      // The short name among the long ones, not last.
      names.push_back(r == c.rounds / 2 ? c.short_name : c.long_names[r < c.rounds / 2 ? r : r - 1]);
      for (const std::string& text : {"Round " + std::to_string(r + 1), names.back(), std::string("2026-03-05"),
                                      " 0" + std::to_string(r % 10) + ":00 - 0" + std::to_string(r % 10) + ":45"})
        GridInfo_kk::AddCell(rows[r], GridInfo_kk::Grid_CellInfo_kk_byText(text, 30));
    }
    view.SetGridModel(u"", header, rows, "");
    RecordingCanvas dc;
    for (int page = 1; page <= view.PageCount(); ++page) view.DrawPage(dc, PrinterPage, {}, page, Output_Printer);
    std::map<std::string, CanvasOp> by_text = TextsOf(dc);
    ASSERT_TRUE(by_text.count(c.short_name));
    ASSERT_TRUE(by_text.count("Round 1"));
    const int column = by_text["Round 1"].state.font.height;
    EXPECT_EQ(column, 840);
    EXPECT_EQ(by_text[c.short_name].state.font.height, column);
    for (const std::string& name : names) {
      if (name == c.short_name) continue;
      const auto drawn = std::find_if(by_text.begin(), by_text.end(), [&](const auto& entry) {
        std::string joined;
        for (const std::string& line : LinesOf(entry.first)) joined += (joined.empty() || (name[0] & 0x80) != 0 ? "" : " ") + line;
        return joined == name;
      });
      std::string all;
      for (const auto& [text, op] : by_text) all += "\n  [" + text + "] " + std::to_string(op.state.font.height);
      ASSERT_NE(drawn, by_text.end()) << name << " is not drawn whole; drawn:" << all;
      EXPECT_GE(drawn->second.state.font.height, column * 70 / 100) << drawn->first;
    }
  }
}

// Board contrast broke "南北1.张伟 - 王芳" as "南北1.张" over "伟 - 王芳": a name is a word of its
// own, broken at the joiner between names before at a blank, at a blank before a hyphen, and a
// Chinese name only when nothing coarser fits its column.
TEST(GridPaint, ANameBreaksBetweenNamesNeverInsideOne) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {{"南北11.张伟 - 王芳丽娜", {"南北11.张伟 -", "王芳丽娜"}},
                                   {"东西2.欧阳娜娜、李娜丽、王芳", {"东西2.欧阳娜娜、", "李娜丽、王芳"}},
                                   {"NS1.Al Lee - Bo Wu", {"NS1.Al Lee -", "Bo Wu"}},
                                   {"Ann Lee, Bob Ma, Cy Wu", {"Ann Lee,", "Bob Ma, Cy Wu"}},
                                   {"北方之光桥牌俱乐部第一代表队", {"北方之光桥牌俱", "乐部第一代表队"}}};
  for (const Case& c : cases) {
    TestGridView view;
    Row header;
    GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText("Pair", 0.75f));
    // Four columns of figures that fill theirs: nothing to give the names.
    for (int k = 0; k < 4; ++k) GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText("R", 1));
    Row row;
    GridInfo_kk::AddCell(row, GridInfo_kk::Grid_CellInfo_kk_byText(c.text, 0.75f));
    for (int k = 0; k < 4; ++k) GridInfo_kk::AddCell(row, GridInfo_kk::Grid_CellInfo_kk_byText("123456789012345678", 1));
    view.SetGridModel(u"", header, {row}, "");
    RecordingCanvas dc;
    view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
    bool found = false;
    for (const auto& [text, op] : TextsOf(dc))
      if (text.find('\n') != std::string::npos) {
        found = true;
        EXPECT_EQ(LinesOf(text), c.lines) << text;
      }
    EXPECT_TRUE(found) << c.text << " was not broken";
  }
}

// At any number of lines a name is broken between names first, then at its blanks (or after the
// entry's number), then after a hyphen, and inside a Chinese run only where nothing coarser fits;
// a name broken finer keeps lines of its own, never the end of one name and the start of the
// next on one line. The recording canvas draws every character alike, so a line's width is its
// count of characters.
TEST(GridPaint, ANameBreaksBetweenNamesAtEveryCountOfLines) {
  struct Case {
    std::string text;
    int count;
    std::vector<std::string> lines;
  };
  const std::string pinyin = "NS2.Ōuyáng Zhìyuǎn - Sīmǎ Xiàngróng";
  const std::string hyphens = "EW7.Jean-Pierre Martin - Anne-Sophie Leroy";
  const std::string chinese = "南北1.张伟 - 王芳";
  const std::string club = "北方之光桥牌俱乐部第一代表队";
  const std::vector<Case> cases = {
      {pinyin, 2, {"NS2.Ōuyáng Zhìyuǎn -", "Sīmǎ Xiàngróng"}},
      {pinyin, 3, {"NS2.Ōuyáng", "Zhìyuǎn -", "Sīmǎ Xiàngróng"}},
      {pinyin, 4, {"NS2.Ōuyáng", "Zhìyuǎn -", "Sīmǎ", "Xiàngróng"}},
      {hyphens, 2, {"EW7.Jean-Pierre Martin -", "Anne-Sophie Leroy"}},
      {hyphens, 3, {"EW7.Jean-Pierre", "Martin -", "Anne-Sophie Leroy"}},
      {hyphens, 4, {"EW7.Jean-Pierre", "Martin -", "Anne-Sophie", "Leroy"}},
      {chinese, 2, {"南北1.张伟 -", "王芳"}},
      {chinese, 3, {"南北1.", "张伟 -", "王芳"}},
      // Four lines would break a name: three keep every name whole.
      {chinese, 4, {"南北1.", "张伟 -", "王芳"}},
      // A name without a blank is broken inside its run, as evenly as the lines allow.
      {club, 2, {"北方之光桥牌俱", "乐部第一代表队"}},
      {club, 3, {"北方之光桥", "牌俱乐部第", "一代表队"}},
      {club, 4, {"北方之光", "桥牌俱乐", "部第一代", "表队"}},
      // A figure has no place to break.
      {"-1234567890.25", 3, {}},
  };
  for (const Case& c : cases) {
    RecordingCanvas dc;
    dc.SelectFont(Gdi_FontSpec(700, A4_Face));
    EXPECT_EQ(Grid_NameLines(dc, c.text, c.count), c.lines) << c.text << " on " << c.count << " lines";
  }
}

// The score table of nine rounds printed "Carry over" over "Penalty" at 55 % of its row's other
// headings: the headings of one row read as one size, none under 70 % of the others.
TEST(GridPaint, AHeadingOfTwoLinesIsNoSmallerThan70PercentOfItsRow) {
  TestGridView view;
  Row header;
  GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText("Team", 2));
  for (int round = 1; round <= 9; ++round)
    GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText("R" + std::to_string(round), 1));
  GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText("Carry over", 1));
  header.Cells().back().Set_SecondText("Penalty");
  GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText("Total", 1));
  std::vector<Row> rows(3);
  for (Row& row : rows) {
    GridInfo_kk::AddCell(row, GridInfo_kk::Grid_CellInfo_kk_byText("12.Lions", 2));
    for (int k = 0; k < 11; ++k) GridInfo_kk::AddCell(row, GridInfo_kk::Grid_CellInfo_kk_byText("1234.56", 1));
  }
  view.SetGridModel(u"", header, rows, "");
  RecordingCanvas dc;
  view.DrawPage(dc, PrinterPage, {}, 1, Output_Printer);
  std::map<std::string, CanvasOp> by_text = TextsOf(dc);
  ASSERT_TRUE(by_text.count("Carry over") && by_text.count("Penalty") && by_text.count("R9") && by_text.count("Team"));
  const int row = by_text["R9"].state.font.height;
  EXPECT_EQ(by_text["Team"].state.font.height, row);
  EXPECT_EQ(by_text["Carry over"].state.font.height, by_text["Penalty"].state.font.height);
  EXPECT_GE(by_text["Carry over"].state.font.height * 100, 70 * row);
}

// The measured widths are kept while the table is the same: a cell whose text alone changed
// (a team renamed, the rows otherwise as they were laid out) is measured anew, its column
// widened for it at once.
TEST(GridPaint, ACellWhoseTextAloneChangedIsMeasuredAnew) {
  TestGridView view;
  view.SetGridModel(u"", Grid_TestTemplate(2), Grid_TestRows(6, 2), "");
  RecordingCanvas before;
  view.DrawPage(before, PrinterPage, {}, 1, Output_Printer);
  const auto& columns = view.TemplateRow().Cells();
  EXPECT_EQ(columns[0].Rect().Width(), columns[1].Rect().Width());
  const std::vector<Row> laid_out = view.Rows();
  view.Rows()[3].Cells()[0].Set_Text("a text much wider than its column 1234567890 1234567890 1234567890");
  RecordingCanvas after;
  view.DrawPage(after, PrinterPage, {}, 1, Output_Printer);
  EXPECT_GT(columns[0].Rect().Width(), columns[1].Rect().Width());
  // And back: the old widths again.
  view.Rows() = laid_out;
  RecordingCanvas again;
  view.DrawPage(again, PrinterPage, {}, 1, Output_Printer);
  EXPECT_EQ(columns[0].Rect().Width(), columns[1].Rect().Width());
  // The same table on a canvas that measures its texts wider (a screen's fonts are not the
  // printer's): its own widths, not those kept from the other.
  view.Rows()[3].Cells()[1].Set_Text("r3c1 1234567890 1234567890 12");
  RecordingCanvas narrow;
  view.DrawPage(narrow, PrinterPage, {}, 1, Output_Printer);
  const int kept = columns[1].Rect().Width();
  RecordingCanvas wide(80);
  view.DrawPage(wide, PrinterPage, {}, 1, Output_Printer);
  EXPECT_GT(columns[1].Rect().Width(), kept);
}

}  // namespace
