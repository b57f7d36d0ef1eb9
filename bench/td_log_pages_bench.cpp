// The director's log view of a round with many entries, apart from its window: the round's
// entries listed (with the section's entry scores, as the view lists them), the view filled (the
// rows made a page at a time, as the log view does) and its first page drawn, one repaint of that
// page (a click or the window menu repaints it), a page in the middle drawn, the texts each page
// measures, and the memory of the process before, with the view filled and after it is let go.
// The first page's cost is also given as a ratio to one sort of the whole log: its entries, in
// the order the log holds them, sorted by the order received, as Log_TD_list::Entries_inOrder
// does (processor time of each, the best of three). With "whole" after the count the view holds
// every entry's row and measures them all at each page, as the log view did before, for comparison.
// Pages go to the recording canvas (benchmarks stay off Qt): this times the page painter and
// counts its measurements, not the rasteriser behind them.
// Usage: td_log_pages_bench [entries [whole]]   (default 200,000; run it with 1000000 too)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "core/memory_release.h"
#include "core/time_value.h"
#include "model/td_log.h"
#include "platform/program_asks.h"
#include "platform/prompt.h"
#include "sheets/round_analysis.h"
#include "ui_kit/model/canvas_recording.h"
#include "ui_kit/model/grid_view_model.h"
#include "td_log_bench_data.h"
#include "tests/ui_kit/model/grid_view_fixture.h"

namespace {

// The processor time of this thread, in milliseconds: on a busy machine the time waited for a
// processor is not the program's.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Lap {
  std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
  double cpu = CpuMs();
  std::string Text() const {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.1f ms of processor)",
                  std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count(),
                  CpuMs() - cpu);
    return text;
  }
};


// The log view's page answers without its window (upright page, row height 750).
class LogView : public GridView_kkmodel {
 public:
  explicit LogView(bool whole) : whole_(whole) {}
  DesktopServices_Double services;
  Wnd_Desktop_base_kk* PageServices() override { return &services; }
  bool IsLandscape() override { return false; }
  bool UsePaperColours() override { return true; }
  int ViewWindowId() override { return 15787; }
  Prompt& ViewPrompt() override { return Prompt_Current(); }
  std::string ViewCaption() override { return "bench"; }
  int RowHeight(int value) override { return value < 1 ? 750 : 0; }

  void Fill(Log_TD_list::EntryList entries) {
    if (whole_) {
      const SheetGridContent sheet = LogTD_BuildContent("Director's log", entries, false, 1);
      SetGridModel(sheet.title, sheet.grid.TemplateRow(), sheet.grid.Rows(), "");
      return;
    }
    paged_.Set(std::move(entries), false, 1);
    const SheetGridContent sheet = LogTD_BuildContent("Director's log", {}, false, 1);
    SetGridModel(sheet.title, sheet.grid.TemplateRow(), {}, "");
  }
  // As the log view lays out and draws its pages.
  void RelayoutGrid() override {
    if (whole_) return GridView_kkmodel::RelayoutGrid();
    Rows().clear();
    GridView_kkmodel::RelayoutGrid();
    const Gdi_Rect area = TableArea(1, Output_Screen);
    width_ = area.Width();
    lines_ = Grid_PageLines(area.Height(), RowHeight(0), RepeatHeader());
    pages_ = paged_.PageCount(lines_);
  }
  int PageCount() override { return whole_ ? GridView_kkmodel::PageCount() : pages_; }
  void DrawPage(Canvas& dc, const Gdi_Rect& page, const Gdi_Rect& repaint, int page_no, int mode) override {
    if (!whole_) paged_.MakePage(*this, page_no, lines_, width_, RowHeight(0), RepeatHeader(), true);
    GridView_kkmodel::DrawPage(dc, page, repaint, page_no, mode);
    if (!whole_) paged_.DropWidest(*this);
  }
  void Release() {
    paged_.Release();
    std::vector<Grid_RowInfo_kk>().swap(Rows());
    Memory_GiveBack();
  }

 private:
  bool whole_;
  LogTD_PagedRows paged_;
  int width_ = 0;
  int lines_ = 1;
  int pages_ = 1;
};

// The processor time of one sort of the whole log, in milliseconds (the best of three).
double OneSortMs(const Log_TD_list& log) {
  double best = 0;
  for (int run = 0; run < 3; ++run) {
    Log_TD_list::EntryList all;
    for (const auto& [key, list] : log.Entries()) all.insert(all.end(), list.begin(), list.end());
    const double start = CpuMs();
    std::sort(all.begin(), all.end(), [](const Log_TD_list::Log_TD_one& a, const Log_TD_list::Log_TD_one& b) {
      return a.Sequence() < b.Sequence();
    });
    const double spent = CpuMs() - start;
    if (run == 0 || spent < best) best = spent;
  }
  return best;
}

// One page drawn on the screen as the window draws it; the texts it measured.
long Draw(LogView& view, int page) {
  CountingCanvas dc;
  const Gdi_Rect rect = view.PageRect(page, Output_Screen);
  view.DrawPage(dc, rect, rect, page, Output_Screen);
  return dc.measured;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 200000;
  const bool whole = argc > 2 && std::string(argv[2]) == "whole";
  // Operation texts of different lengths, as a real evening's log holds them.
  const char* texts[] = {"改为 N 3NT +1||Changed to N 3NT +1||<其它>",
                         "平板修改: S 4H -1 改为 S 4H =||Changed at a pad: S 4H -1 to S 4H =||<其它>",
                         "清除 W 2S X +1 (60 / 0)||Cleared W 2S X +1 (60 / 0)||<其它>", "1234=Lee"};
  const int kinds[] = {TDLog_ServerChange, TDLog_PadChange, TDLog_PadDirectorChange, TDLog_PadClear};
  Log_TD_list log;
  TimeValue start;
  Time_FromFields(start, 2026, 3, 28, 9, 0, 0);
  // Every 50th entry is a score of an entry of the section, which every round's view shows; some
  // seconds hold several entries, as a change of several boards leaves them.
  for (int i = 0; i < count; ++i)
    log.Add(1, i % 50 == 49 ? TDLog_SectionCode : 10, i % 50 == 49 ? 0 : 1 + i % 40, kinds[i % 4],
            std::to_string(1 + i % 28), texts[i % 4], Time_AddSpan(start, static_cast<int64_t>(i / 3) * 7));
  LogView view(whole);
  view.SetScreen(1200, 850, 96, 96);
  const double before = Bench_ResidentMb();

  const double one_sort = OneSortMs(log);
  // The first page: listed, filled and drawn (processor time, the best of three).
  double first_page = 0;
  for (int run = 0; run < 3; ++run) {
    LogView again(whole);
    again.SetScreen(1200, 850, 96, 96);
    const double began = CpuMs();
    again.Fill(log.Entries_forRoundView(1, 10));
    (void)Draw(again, 1);
    const double spent = CpuMs() - began;
    if (run == 0 || spent < first_page) first_page = spent;
  }
  Lap step;
  Log_TD_list::EntryList entries = log.Entries_forRoundView(1, 10);
  const std::string sorted = step.Text();
  step = Lap();
  view.Fill(std::move(entries));
  const long first_measured = Draw(view, 1);
  const std::string shown = step.Text();
  const double open = Bench_ResidentMb();
  step = Lap();
  (void)Draw(view, 1);
  const std::string repainted = step.Text();
  step = Lap();
  const long middle_measured = Draw(view, view.PageCount() / 2);
  const std::string middle = step.Text();
  const int pages = view.PageCount();
  view.Release();
  const double closed = Bench_ResidentMb();
  std::printf("%d entries: first page listed, filled and drawn in %.1f ms of processor, one sort of the whole log "
              "%.1f ms: ratio %.2f (asked: at most 2)\n",
              count, first_page, one_sort, first_page / one_sort);
  std::printf("%d entries, %d pages%s: listed %s, filled and first page drawn %s, page repainted %s, middle page "
              "drawn %s; texts measured %ld (first page), %ld (middle page); memory %.0f MB before, %.0f MB "
              "filled, %.0f MB let go\n",
              count, pages, whole ? " (every row held and measured)" : "", sorted.c_str(), shown.c_str(),
              repainted.c_str(), middle.c_str(), first_measured, middle_measured, before, open, closed);
  return 0;
}
