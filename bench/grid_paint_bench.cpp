// Paginates a 3,000-row grid and paints every page at 96 dpi; prints the pagination time and
// the milliseconds per page. Benchmarks stay off Qt, so the pages go to the recording canvas:
// this measures the page painter itself, not the rasteriser behind it.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/program_asks.h"
#include "platform/prompt.h"
#include "ui_kit/model/canvas_recording.h"
#include "ui_kit/model/grid_view_model.h"

namespace {

// The grid model gets its desktop services, prompt, caption and row heights through these
// overrides, so it can paginate and paint with no window behind it.
class BenchView : public GridView_kkmodel {
 public:
  DesktopServices_Double services;
  Wnd_Desktop_base_kk* PageServices() override { return &services; }
  int ViewWindowId() override { return 0; }
  Prompt& ViewPrompt() override { return Prompt_Current(); }  // no window: the program's prompt
  std::string ViewCaption() override { return "bench"; }
  int RowHeight(int value) override { return value < 1 ? DefaultRowHeight() : 0; }
};

constexpr int RowCount = 3000;
constexpr int Columns = 8;
constexpr int Dpi = 96;

// Keeps the fraction, so a page painted in 0.4 ms does not print as zero.
double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main() {
  GridInfo_kk::Grid_RowInfo_kk templ;
  for (int c = 0; c < Columns; ++c) {
    GridInfo_kk::AddCell(templ, GridInfo_kk::Grid_CellInfo_kk_byText("列 " + std::to_string(c), 1));
  }
  std::vector<GridInfo_kk::Grid_RowInfo_kk> rows(RowCount);
  for (int r = 0; r < RowCount; ++r) {
    for (int c = 0; c < Columns; ++c) {
      // Every cell's text differs, so no two cells hold the same string: row 2, column 3 gets 2 *
      // 8 + 3 = 19. Column 1 mixes suit symbols with Latin letters, the others a Chinese character
      // with digits.
      auto cell = GridInfo_kk::Grid_CellInfo_kk_byText(
          c == 1 ? "♠AK ♥Q " + std::to_string(r) : "队 " + std::to_string(r * Columns + c), 1);
      // Ids start at 1: row 0 gets 1 and the last row 3000.
      if (c == 2) cell.Click().Set_ID(r + 1);
      GridInfo_kk::AddCell(rows[r], cell);
    }
  }
  BenchView view;
  const auto t0 = std::chrono::steady_clock::now();
  view.SetGridModel(u"基准 Bench", templ, rows, "3000 rows");
  const auto t1 = std::chrono::steady_clock::now();
  // Falls between t1 and t2, so its cost is in neither printed figure.
  const int pages = view.PageCount();
  Canvas_Mapping mapping;
  // 960 pixels cover 25,400 logical units, so at 96 dpi one inch is 2,540 units.
  mapping.viewport_extent = {Dpi * 10, Dpi * 10};
  mapping.window_extent = {25400, 25400};
  size_t last_ops = 0;
  const auto t2 = std::chrono::steady_clock::now();
  for (int page = 1; page <= pages; ++page) {
    // A fresh canvas for each page keeps the operation count to that page alone; building and
    // freeing it is part of the painting time.
    RecordingCanvas dc;
    dc.SetMapping(mapping);
    view.DrawPage(dc, view.PageRect(page, Output_Printer), Gdi_Rect{}, page, Output_Printer);
    view.DrawHeaderFooter(dc, view.PageRect(page, Output_Printer), page, pages, Output_Printer);
    last_ops = dc.Ops().size();
  }
  const auto t3 = std::chrono::steady_clock::now();
  std::printf("(ops of the last page: %zu)\n", last_ops);
  std::printf("rows %d, pages %d\npagination %.2f ms\npainting %.2f ms per page (%.0f ms total)\n",
              RowCount, pages, Ms(t1 - t0), Ms(t3 - t2) / pages, Ms(t3 - t2));
  return 0;
}
