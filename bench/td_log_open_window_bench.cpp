// The main match window opening a match whose director's log holds many entries, on a loaded
// machine (a busy thread for each core): how soon the opening returns, how long the log read
// takes, and the longest the window's thread is held meanwhile (the opening itself, or one turn
// of its loop: a repaint's field tree under the match mutex and the look at the read's end,
// every 10 ms, as the window's timers do), with the log whole and with a line of it damaged
// (mended and written anew); the process's resident memory before and after.
// Usage: td_log_open_window_bench [entries]   (default 200,000)
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/core/field_tree.h"
#include "app/core/match_window_core.h"
#include "core/data_folder.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "model/match_file_io.h"
#include "model/match_root.h"
#include "platform/program_asks.h"
#include "platform/prompt.h"
#include "td_log_bench_data.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

double Seconds(SteadyClock::duration d) { return std::chrono::duration<double>(d).count(); }

// The window without its widget, reading the log aside as the window does.
class BenchWindow : public MatchWindowCore {
 public:
  explicit BenchWindow(MatchWindow_Settings settings) : MatchWindowCore(std::move(settings)) {}

 protected:
  Prompt& DirectorPrompt() override { return Prompt_Current(); }
  FileChooser& DirectorFiles() override { return FileChooser_Current(); }
  bool ReadsLogAside() const override { return true; }
};

// A busy thread on every core while it lives.
class Load {
 public:
  Load() {
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
      busy_.emplace_back([this] {
        volatile unsigned long spin = 0;
        while (!stop_.load(std::memory_order_relaxed)) spin = spin + 1;
      });
  }
  ~Load() {
    stop_.store(true);
    for (std::thread& t : busy_) t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> busy_;
};

struct Opened {
  double returned = 0;  // the opening returned, the match in use
  double read = 0;      // the log in place
  double held = 0;      // the longest hold of the window's thread
  double memory_before = 0;
  double memory_open = 0;
};

Opened OpenTimed(const std::string& path) {
  MatchWindow_Settings settings;
  settings.start_dds_worker = false;
  settings.start_center_publishing = false;
  BenchWindow window(settings);
  Opened opened;
  opened.memory_before = Bench_ResidentMb();
  const SteadyClock::time_point start = SteadyClock::now();
  if (!window.OpenFileAt(path)) std::fprintf(stderr, "the match did not open\n");
  SteadyClock::time_point now = SteadyClock::now();
  opened.returned = Seconds(now - start);
  SteadyClock::duration held = now - start;
  while (window.LogLoading()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const SteadyClock::time_point turn = SteadyClock::now();
    {
      const MatchLock lock(window.Match());
      const FieldTree_Layout layout = FieldTree_Build(window.MatchRoot(), 1080, Gdi_Rect{0, 0, 1280, 800});
      (void)FieldTree_Height(layout);
    }
    window.PollLogRead();
    now = SteadyClock::now();
    held = std::max(held, now - turn);
  }
  opened.read = Seconds(now - start);
  opened.held = Seconds(held);
  opened.memory_open = Bench_ResidentMb();
  window.CloseFile();
  return opened;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 200000;
  const auto dir = std::filesystem::temp_directory_path() / ("td_log_open_window_bench_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The program's own files (the last file opened, the copies) go to the bench's folder.
  ::setenv(kProgramRootVariable, (dir.string() + "/").c_str(), 1);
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
  Opened whole;
  Opened repaired;
  {
    const Load load;
    whole = OpenTimed(path);
    {
      const std::string log_path = path + ".TD_log1";
      std::fstream file(log_path, std::ios::in | std::ios::out | std::ios::binary);
      file.seekp(static_cast<std::streamoff>(std::filesystem::file_size(log_path) / 2));
      file.put('#');
    }
    repaired = OpenTimed(path);
  }
  for (const auto& [name, o] : {std::pair{"whole", whole}, std::pair{"with a damaged line (repair)", repaired}})
    std::printf("%d entries, %s, loaded machine: the match opened in use after %.3f s, the log read in %.2f s, "
                "the window's thread held %.3f s at the longest\n",
                count, name, o.returned, o.read, o.held);
  std::printf("memory %.0f MB before the first opening, %.0f MB with the match open\n", whole.memory_before,
              whole.memory_open);
  std::filesystem::remove_all(dir);
  return 0;
}
