// The main match window opening a match whose director's log holds many entries: how long the
// open takes, and how long of it the window's thread was held, that is spent outside the work
// it runs aside (the window runs its events meanwhile), with the log whole and with a line of
// it damaged (mended and written anew); the process's resident memory before and after.
// Usage: td_log_open_window_bench [entries]   (default 200,000)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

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

// The window without its widget: what it runs aside is timed, the rest held its thread.
class BenchWindow : public MatchWindowCore {
 public:
  explicit BenchWindow(MatchWindow_Settings settings) : MatchWindowCore(std::move(settings)) {}
  void RunAside(const std::function<void()>& work) override {
    const SteadyClock::time_point start = SteadyClock::now();
    MatchWindowCore::RunAside(work);
    aside += SteadyClock::now() - start;
  }
  SteadyClock::duration aside{};

 protected:
  Prompt& DirectorPrompt() override { return Prompt_Current(); }
  FileChooser& DirectorFiles() override { return FileChooser_Current(); }
};

struct Opened {
  double seconds = 0;
  double held = 0;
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
  const SteadyClock::duration took = SteadyClock::now() - start;
  opened.seconds = Seconds(took);
  opened.held = Seconds(took - window.aside);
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
  const Opened whole = OpenTimed(path);
  {
    const std::string log_path = path + ".TD_log1";
    std::fstream file(log_path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(std::filesystem::file_size(log_path) / 2));
    file.put('#');
  }
  const Opened repaired = OpenTimed(path);
  std::printf("%d entries: match opened in %.2f s, the window's thread held %.3f s of it; with a damaged line "
              "(repair) %.2f s, held %.3f s; memory %.0f MB before the first opening, %.0f MB with the match open\n",
              count, whole.seconds, whole.held, repaired.seconds, repaired.held, whole.memory_before,
              whole.memory_open);
  std::filesystem::remove_all(dir);
  return 0;
}
