// The main match window opening a match whose director's log holds many entries: how long the
// open takes, and the longest the window's thread went without running its events meanwhile
// (a timer of the window's thread that fires whenever the thread is free), with the log whole
// and with a line of it damaged (mended and written anew).
// Usage: td_log_open_window_bench [entries]   (default 200,000; run offscreen)
#include <unistd.h>

#include <QApplication>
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

struct Opened {
  double seconds = 0;
  double longest_gap = 0;
  int ticks = 0;
};

Opened OpenTimed(const std::string& path) {
  SilentSound sound;
  DesktopWnd_kkSvr desktop(nullptr, &sound);
  desktop.resize(900, 700);
  desktop.show();
  WndField_vx& field = desktop.FieldWnd();
  Opened opened;
  SteadyClock::time_point last = SteadyClock::now();
  QTimer ticker;
  ticker.setInterval(0);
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

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 200000;
  const auto dir = std::filesystem::temp_directory_path() / ("td_log_open_window_bench_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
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
    Log_TD_list written;
    TimeValue start;
    Time_FromFields(start, 2026, 3, 28, 9, 0, 0);
    for (int i = 0; i < count; ++i)
      written.Add(1, 10, 1 + i % 40, i % 2 == 0 ? TDLog_PadChange : TDLog_ServerChange, std::to_string(1 + i % 28),
                  "改为 N 3NT +1||Changed to N 3NT +1||<其它>", Time_AddSpan(start, static_cast<int64_t>(i) * 3));
    if (!SideFile_TDLog(match, written, true).empty()) {
      std::fprintf(stderr, "the log could not be written\n");
      return 1;
    }
  }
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
  std::filesystem::remove_all(dir);
  return 0;
}
