// The director's log view with many entries, offscreen as the director sees it: the round's
// entries sorted, the view filled and its first screen drawn, a click on a column heading with
// the repaint it causes, the window menu's model built with its repaint, a scroll to the middle
// of the log with its repaint, and the memory of the process before, with the view open and
// after it is closed. Each step is timed alone.
// With "whole" after the count the view is the one that held the whole log as rows, measured
// whole at each repaint (as it was before its rows were made page by page), for comparison.
// Usage: QT_QPA_PLATFORM=offscreen td_log_window_bench [entries [whole]]   (default 200,000)
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/time_value.h"
#include "model/td_log.h"
#include "screens/screen_publish.h"
#include "sheets/sheet_classes.h"
#include "sheets/round_analysis.h"
#include "sheets/ui/round_analysis_windows.h"
#include "sheets/ui/sheet_window.h"
#include "ui_kit/bridge_wnd_desktop_double.h"
#include "ui_kit/model/window_geometry.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

double MsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// The processor time the window's thread has had, in milliseconds: on a busy machine the time
// waited for a processor is not the program's (Qt's own threads are left out).
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Step {
  SteadyClock::time_point wall = SteadyClock::now();
  double cpu = CpuMs();
  std::string Text() const {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.1f ms of processor)", MsSince(wall), CpuMs() - cpu);
    return text;
  }
};

// The resident memory of the process in megabytes.
double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One paint of the whole window, as the screen gets it.
void Paint(QWidget& view) {
  QImage image(view.size(), QImage::Format_RGB888);
  view.render(&image);
}

void Click(QWidget& view, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, view.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&view, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, view.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(&view, &release);
}

// The log view as it was: every entry's row built and held, the grid measuring them all.
class WholeLogView : public Interface_BridgeWnd_Grid_base {
 public:
  WholeLogView() : Interface_BridgeWnd_Grid_base(SheetClass_Get("WndGrid_Log_TD")) {}
  void Fill(const std::string& title, const Log_TD_list::EntryList& entries, bool two_rooms) {
    ShowContent(LogTD_BuildContent(title, entries, two_rooms, LanguageIndex()));
  }
};

template <class View>
int Run(int count);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 200000;
  if (argc > 2 && std::string(argv[2]) == "whole") return Run<WholeLogView>(count);
  return Run<WndGrid_Log_TD>(count);
}

namespace {

template <class View>
int Run(int count) {
  // Operation texts of different lengths, as a real evening's log holds them.
  const char* texts[] = {"改为 N 3NT +1||Changed to N 3NT +1||<其它>",
                         "平板修改: S 4H -1 改为 S 4H =||Changed at a pad: S 4H -1 to S 4H =||<其它>",
                         "清除 W 2S X +1 (60 / 0)||Cleared W 2S X +1 (60 / 0)||<其它>", "1234=Lee"};
  const int kinds[] = {TDLog_ServerChange, TDLog_PadChange, TDLog_PadDirectorChange, TDLog_PadClear};
  Log_TD_list log;
  TimeValue start;
  Time_FromFields(start, 2026, 3, 28, 9, 0, 0);
  for (int i = 0; i < count; ++i)
    log.Add(1, 10, 1 + i % 40, kinds[i % 4], std::to_string(1 + i % 28), texts[i % 4],
            Time_AddSpan(start, static_cast<int64_t>(i) * 3));
  BridgeWnd_DesktopDouble root;
  root.resize(1200, 850);
  View view;
  view.CreateChild(&root, SheetId_LogTD, false);
  view.setGeometry(root.rect());
  root.show();
  QApplication::processEvents();
  const double before = ResidentMb();

  Step step;
  Log_TD_list::EntryList entries = log.Entries_forRound(1, 10);
  const std::string sorted = step.Text();
  step = Step();
  view.Fill("Director's log", entries, false);
  Paint(view);
  const std::string shown = step.Text();
  entries.clear();
  entries.shrink_to_fit();
  const double open = ResidentMb();

  // The "Time" heading of the first page.
  step = Step();
  Click(view, QPoint(view.width() / 5, view.height() / 6));
  Paint(view);
  const std::string clicked = step.Text();

  step = Step();
  const PopupMenu_Model menu = WindowMenu_GridModel(view, 1);
  Paint(view);
  const std::string menu_ms = step.Text();

  step = Step();
  view.OnScrollBar(Scroll_ThumbTrack, view.Scroll().maximum / 2);
  Paint(view);
  const std::string scrolled = step.Text();

  const int pages = view.PageCount();
  view.hide();
  QApplication::processEvents();
  const double closed = ResidentMb();
  std::printf(
      "%d entries, %d pages: sorted %s, view shown %s, heading click %s, window menu (%zu items) %s, scroll to "
      "the middle %s; memory %.0f MB before, %.0f MB open, %.0f MB closed\n",
      count, pages, sorted.c_str(), shown.c_str(), clicked.c_str(), menu.Rows().size(), menu_ms.c_str(),
      scrolled.c_str(), before, open, closed);
  return 0;
}

}  // namespace
