// The main match window opening a match whose director's log holds many entries: how long the
// open takes, and the longest the window's thread went without running its events meanwhile
// (a timer of the window's thread that fires whenever the thread is free), with the log whole
// and with a line of it damaged (mended and written anew); then the process's resident memory
// with the match open, with the log view of its round shown and drawn, and after the view is
// closed.
// Usage: td_log_open_window_bench [entries]   (default 200,000; run offscreen)
#include <unistd.h>

#include <QApplication>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "app/round_analysis_open.h"
#include "model/round_number.h"
#include "sheets/ui/round_analysis_windows.h"
#include "td_log_bench_data.h"
#include "core/data_folder.h"
#include "core/owner_mutex.h"
#include "core/time_value.h"
#include "core/text_bilingual.h"
#include "model/match_file_io.h"
#include "model/match_root.h"
#include "model/td_log.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

class SilentSound : public AlertSound {
 public:
  void PlayOnce() override {}
};

// The desktop as start-up shows it, with its main match window; no sound.
struct ShownDesktop {
  ShownDesktop(int width, int height) : desktop(nullptr, &sound) {
    desktop.resize(width, height);
    desktop.show();
  }
  SilentSound sound;
  DesktopWnd_kkSvr desktop;
};

struct Opened {
  double seconds = 0;
  double longest_gap = 0;
  int ticks = 0;
};

Opened OpenTimed(const std::string& path) {
  ShownDesktop shown(900, 700);
  WndField_vx& field = shown.desktop.FieldWnd();
  Opened opened;
  SteadyClock::time_point last = SteadyClock::now();
  QTimer ticker;
  ticker.setInterval(5);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const SteadyClock::time_point now = SteadyClock::now();
    opened.longest_gap = std::max(opened.longest_gap, std::chrono::duration<double>(now - last).count());
    last = now;
    ++opened.ticks;
  });
  ticker.start();
  const SteadyClock::time_point start = SteadyClock::now();
  last = start;
  if (!field.OpenFileAt(path)) std::fprintf(stderr, "the match did not open\n");
  const SteadyClock::time_point end = SteadyClock::now();
  opened.seconds = std::chrono::duration<double>(end - start).count();
  opened.longest_gap = std::max(opened.longest_gap, std::chrono::duration<double>(end - last).count());
  ticker.stop();
  field.CloseFile();
  return opened;
}

struct ViewMemory {
  double open = 0;
  double shown = 0;
  double closed = 0;
  double second_closed = 0;
};

// The log view as the round menu opens it, drawn page by page as the director leafs through
// some pages, then closed as its close button closes it; twice.
ViewMemory MemoryOfView(const std::string& path) {
  ShownDesktop shown(1400, 900);
  DesktopWnd_kkSvr& desktop = shown.desktop;
  WndField_vx& field = desktop.FieldWnd();
  ViewMemory memory;
  if (!field.OpenFileAt(path)) std::fprintf(stderr, "the match did not open\n");
  QApplication::processEvents();
  memory.open = Bench_ResidentMb();
  for (int time = 0; time < 2; ++time) {
    RoundAnalysis_OpenLogTD(desktop, 1, RSnum_kk::FromCode(10));
    WndGrid_Log_TD* view = desktop.View_Log_TD();
    view->resize(1400, 800);
    for (int page = 0; page < 5; ++page) {
      (void)view->grab();
      if (QScrollBar* bar = view->ScrollBar()) bar->setValue(bar->value() + bar->pageStep() * 40);
      QApplication::processEvents();
    }
    if (time == 0) memory.shown = Bench_ResidentMb();
    desktop.ShowMainViews(true);
    QApplication::processEvents();
    (time == 0 ? memory.closed : memory.second_closed) = Bench_ResidentMb();
  }
  field.CloseFile();
  return memory;
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 200000;
  const auto dir = std::filesystem::temp_directory_path() / ("td_log_open_window_bench_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The program's own files (the last file opened) go to the bench's folder, not the checkout.
  ::setenv(kProgramRootVariable, dir.string().c_str(), 1);
  const std::string path = (dir / "bench.dbx").string();
  {
    MatchFile_kk match;
    {
      const MatchLock lock(match);
      match.Set_FilePath(lock, Utf8_ToWide(path));
      match.Set_MatchName(lock, "bench");
    }
    BidUseTime_list bids;
    if (!MatchFile_Close(match, bids).empty()) {
      std::fprintf(stderr, "the match could not be written\n");
      return 1;
    }
  }
  {
    MatchFile_kk match;
    {
      const MatchLock lock(match);
      match.Set_FilePath(lock, Utf8_ToWide(path));
    }
    if (!Bench_WriteLongLog(match, count).empty()) {
      std::fprintf(stderr, "the log could not be written\n");
      return 1;
    }
  }
  // First, in a process that has opened nothing yet.
  const ViewMemory memory = MemoryOfView(path);
  const Opened whole = OpenTimed(path);
  {
    const std::string log_path = path + ".TD_log1";
    std::fstream file(log_path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(std::filesystem::file_size(log_path) / 2));
    file.put('#');
  }
  const Opened repaired = OpenTimed(path);
  std::printf("%d entries: match opened in %.2f s, the window's thread at most %.0f ms without its events (%d timer "
              "ticks); with a damaged line (repair) %.2f s, at most %.0f ms (%d ticks)\n",
              count, whole.seconds, whole.longest_gap * 1000, whole.ticks, repaired.seconds,
              repaired.longest_gap * 1000, repaired.ticks);
  std::printf("memory: %.0f MB with the match open, %.0f MB with the log view shown, %.0f MB after it closed "
              "(%.0f MB after a second opening closed)\n",
              memory.open, memory.shown, memory.closed, memory.second_closed);
  std::filesystem::remove_all(dir);
  return 0;
}
