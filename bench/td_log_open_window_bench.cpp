// The main match window opening a match whose director's log holds many entries, on a loaded
// machine (a busy thread for each core), with a pad sending a result every 100 ms through the
// real device server and pad handler (each reply waits for the log's grouped flush), and the
// window's loop turning as the program's does: every 10 ms a repaint's field tree under the
// match mutex and the look at the read's end, every second the timer's tick with its real
// flush of the log. For 200,000 and 1,000,000 entries (or those given), the log whole, with a
// line of it damaged (mended and written anew), and with its copy a line short (merged): how
// soon the opening returns, how long the read takes, the slowest pad reply, the longest the
// window's thread is held, and the memory the read takes at its peak (VmHWM) and keeps after,
// against the log file's size. Beside each opening, the disk's own floor: the durable steps a
// reply waits for, timed alone (when they pass 0.2 s, other work on the disk sets the reply).
// Goal: every pad reply under 0.2 s (where the floor is), the replies' p99 within 3 times the p99 of the disk's own
// synced append beside them and under 0.25 s, the window never held over 0.5 s, the read's peak under about three
// times the file.
// Usage: td_log_open_window_bench [entries...]
//        td_log_open_window_bench --write match_path entries   (a match and its log, for hand runs)
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/core/field_tree.h"
#include "app/core/match_device_host.h"
#include "app/core/match_window_core.h"
#include "bench_pads.h"
#include "bench_window.h"
#include "core/data_folder.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "devices/device_server.h"
#include "devices/handler/pad_single.h"
#include "devices/net_setting.h"
#include "model/match_file_io.h"
#include "model/match_root.h"
#include "model/td_log_file.h"
#include "platform/program_asks.h"
#include "platform/prompt.h"
#include "td_log_bench_data.h"
#include "tests/devices/handler/pad_result_input.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr char kCode[] = "Abcd";

double Seconds(SteadyClock::duration d) { return std::chrono::duration<double>(d).count(); }

// A line of /proc/self/status in MB ("VmHWM", "VmRSS").
double StatusMb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key + ":", 0) == 0) return std::atof(line.c_str() + key.size() + 1) / 1024.0;
  return 0;
}

// The peak of the resident memory starts again from what is resident now.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The window as the program runs it, reading the log aside.
using BenchWindow = bench::PadWindow<MatchWindowCore_DeviceHost>;

// Table 1's pad sending a result every 100 ms (each a change of the one before, so each is
// logged) until stopped: the slowest reply, and how many went unanswered.
class PadEvery100ms {
 public:
  explicit PadEvery100ms(int port) {
    const SteadyClock::time_point start = SteadyClock::now();
    thread_ = std::thread([this, port, start] {
      PadSimulator pad(port, 1, kCode);
      for (int tricks = 0; !stop_.load(); tricks = (tricks + 1) % 3) {
        const SteadyClock::time_point sent = SteadyClock::now();
        if (pad.Ask(Pad_ResultInput(pad, 1, tricks)).MsgID() < 0) ++unanswered;
        const SteadyClock::duration took = SteadyClock::now() - sent;
        times.ms.push_back(std::chrono::duration<double, std::milli>(took).count());
        if (replies == 0) first = took;
        if (took > std::chrono::milliseconds(200)) ++over_goal;
        if (took > slowest) {
          slowest = took;
          slowest_sent = sent - start;
        }
        ++replies;
        std::this_thread::sleep_until(sent + std::chrono::milliseconds(100));
      }
    });
  }
  ~PadEvery100ms() { Stop(); }
  void Stop() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
  }
  bench::RoundTrips times;  // every reply's
  SteadyClock::duration slowest{0};
  SteadyClock::duration slowest_sent{0};  // when the slowest was sent, from the pad's start
  SteadyClock::duration first{0};         // the first message's reply
  int over_goal = 0;                      // replies slower than 0.2 s
  int replies = 0;
  int unanswered = 0;

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The disk's own floor, every 100 ms until stopped, in a folder of its own: the steps a pad's
// reply waits for, alone (a line appended to a log and its copy, synced; a file of the match's
// size written whole, synced, renamed, its folder synced), one after the other. The program
// overlaps the log's with the match file's; when these pass 0.2 s, the disk, busy with other
// work, sets the reply's time.
class DiskFloorEvery100ms {
 public:
  DiskFloorEvery100ms(const std::filesystem::path& folder, std::size_t match_size) {
    std::filesystem::remove_all(folder);  // an earlier opening's files, of other lengths
    std::filesystem::create_directories(folder);
    thread_ = std::thread([this, folder, match_size] {
      const std::string match((std::max)(match_size, std::size_t{1}), 'm');
      const std::string line(120, 'x');
      std::size_t log_size = 0;
      while (!stop_.load()) {
        const SteadyClock::time_point start = SteadyClock::now();
        FileAppend appends[2] = {{(folder / "log").string(), log_size, line},
                                 {(folder / "log_back").string(), log_size, line}};
        File_AppendEach(appends);
        appended.ms.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count());
        log_size += line.size();
        bool ok = appends[0].result == FileAppendResult::Ok && appends[1].result == FileAppendResult::Ok;
        ok = ok && File_ReplaceWhole((folder / "match").string(), match.data(), match.size()) == FileWriteResult::Ok;
        const SteadyClock::duration took = SteadyClock::now() - start;
        if (!ok) ++failed;
        if (took > std::chrono::milliseconds(200)) ++over_goal;
        slowest = std::max(slowest, took);
        ++rounds;
        std::this_thread::sleep_until(start + std::chrono::milliseconds(100));
      }
    });
  }
  ~DiskFloorEvery100ms() { Stop(); }
  void Stop() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
  }
  SteadyClock::duration slowest{0};
  bench::RoundTrips appended;  // the synced append of the log's line alone, each time
  int over_goal = 0;
  int rounds = 0;
  int failed = 0;

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

struct Opened {
  double returned = 0;  // the opening returned, the match in use
  double read = 0;      // the log in place
  double held = 0;      // the longest hold of the window's thread
  double slowest_pad = 0;
  double slowest_sent = 0;  // when the slowest was sent, from the opening
  double first_pad = 0;
  int over_goal = 0;
  double slowest_handling = 0;  // of those, the handling (match mutex, handler)
  int replies = 0;
  int unanswered = 0;
  bench::RoundTrips replies_ms;   // every reply
  bench::RoundTrips appended_ms;  // the disk's own synced append beside them
  double floor_slowest = 0;  // the disk's own floor beside it
  int floor_over_goal = 0;
  int floor_rounds = 0;
  int floor_failed = 0;
  double memory_before = 0;
  double memory_peak = 0;   // the read's peak (VmHWM)
  double memory_open = 0;   // the log in place
  double memory_closed = 0;
};

// One turn of the window's loop: the repaint's field tree, the look at the read, and once a
// second the timer's tick (which flushes the log).
void WindowTurn(BenchWindow& window, SteadyClock::time_point& last_tick) {
  {
    const MatchLock lock(window.Match());
    const FieldTree_Layout layout = FieldTree_Build(window.MatchRoot(), 1080, Gdi_Rect{0, 0, 1280, 800});
    (void)FieldTree_Height(layout);
  }
  window.PollLogRead();
  if (SteadyClock::now() - last_tick >= std::chrono::seconds(1)) {
    window.OnTimerTick();
    last_tick = SteadyClock::now();
  }
}

Opened OpenTimed(const std::string& path) {
  MatchWindow_Settings settings;
  settings.start_dds_worker = false;
  settings.start_center_publishing = false;
  settings.autosave_delay = std::chrono::hours(1);
  settings.autosave_period = std::chrono::hours(1);
  Net_setting_vx net;
  net.Set_AccessCode(kCode);
  BenchWindow window(settings, net, true);
  window.StartThreads();
  if (bench::StartPadServer(window.Handler()) == 0) std::fprintf(stderr, "the device server did not start\n");
  Opened opened;
  opened.memory_before = StatusMb("VmRSS");
  ResetPeak();
  const SteadyClock::time_point start = SteadyClock::now();
  PadEvery100ms pad(window.Handler().DeviceServer()->Port());
  DiskFloorEvery100ms floor(std::filesystem::path(path).parent_path() / "floor", std::filesystem::file_size(path));
  if (!window.OpenFileAt(path)) std::fprintf(stderr, "the match did not open\n");
  SteadyClock::time_point now = SteadyClock::now();
  opened.returned = Seconds(now - start);
  SteadyClock::duration held = now - start;
  SteadyClock::time_point last_tick = now;
  // The loop goes on a second after the read, for the flushes that follow it.
  SteadyClock::time_point until = SteadyClock::time_point::max();
  while (SteadyClock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const SteadyClock::time_point turn = SteadyClock::now();
    WindowTurn(window, last_tick);
    now = SteadyClock::now();
    held = std::max(held, now - turn);
    if (!window.LogLoading() && until == SteadyClock::time_point::max()) {
      opened.read = Seconds(now - start);
      opened.memory_peak = StatusMb("VmHWM");
      until = now + std::chrono::seconds(1);
    }
  }
  pad.Stop();
  floor.Stop();
  opened.replies_ms = pad.times;
  opened.replies_ms.Sort();
  opened.appended_ms = floor.appended;
  opened.appended_ms.Sort();
  opened.floor_slowest = Seconds(floor.slowest);
  opened.floor_over_goal = floor.over_goal;
  opened.floor_rounds = floor.rounds;
  opened.floor_failed = floor.failed;
  opened.held = Seconds(held);
  opened.slowest_pad = Seconds(pad.slowest);
  opened.slowest_sent = Seconds(pad.slowest_sent);
  opened.first_pad = Seconds(pad.first);
  opened.over_goal = pad.over_goal;
  opened.slowest_handling = Seconds(window.Handler().slowest);
  opened.replies = pad.replies;
  opened.unanswered = pad.unanswered;
  opened.memory_open = StatusMb("VmRSS");
  window.Handler().SetDeviceServer(nullptr);
  window.CloseFile();
  opened.memory_closed = StatusMb("VmRSS");
  return opened;
}

void Report(int count, const char* name, const Opened& o, double file_mb) {
  std::printf("%d entries, %s, loaded machine: opened in use after %.3f s, log read in %.2f s; pad: %d replies, "
              "slowest %.3f s (sent at %.2f s; its handling %.3f s at the longest; the rest waits for the match "
              "file's save and the log's grouped flush), the first %.3f s, %d over 0.2 s, %d unanswered; window's thread held "
              "%.3f s at the longest\n",
              count, name, o.returned, o.read, o.replies, o.slowest_pad, o.slowest_sent, o.slowest_handling,
              o.first_pad, o.over_goal, o.unanswered, o.held);
  std::printf("  the disk's own floor beside it (the same durable steps alone, every 100 ms): slowest %.3f s, %d of %d "
              "over 0.2 s%s\n",
              o.floor_slowest, o.floor_over_goal, o.floor_rounds, o.floor_failed > 0 ? ", some failed" : "");
  bench::ReportBesideDisk("  the pad's replies during the read and the second after", o.replies_ms, o.appended_ms, 3,
                          250);
  std::printf("  memory: %.0f MB before, read's peak %.0f MB (+%.0f MB = %.2f x the %.0f MB log file), %.0f MB with "
              "the log in place, %.0f MB after the close\n",
              o.memory_before, o.memory_peak, o.memory_peak - o.memory_before,
              (o.memory_peak - o.memory_before) / file_mb, file_mb, o.memory_open, o.memory_closed);
}

// A match of one pairs section (4 tables, boards 1..8) at `path`, and its log of `count` entries.
bool WriteMatchAndLog(const std::string& path, int count) {
  MatchFile_kk match;
  {
    const MatchLock lock(match);
    match.Set_FilePath(lock, Utf8_ToWide(path));
    match.Set_MatchName(lock, "bench");
    (void)bench::AddPairSection(lock, match, 4, 8, MatchType_MitchellSameBoards, ScoringMethod_MatchPoints, true);
  }
  BidUseTime_list bids;
  if (!MatchFile_Close(match, bids).empty()) return false;
  const MatchLock lock(match);
  match.Set_FilePath(lock, Utf8_ToWide(path));
  return Bench_WriteLongLog(match, count).empty();
}

// The copy without a line of its middle: the two files differ other than by a damaged line.
// Written whole and synced, as a copy at rest is: its 100 MB left unwritten would make the
// first syncs of the opening wait for the bench's own writeback.
bool DropCopyLine(const std::string& copy_path) {
  std::string text;
  {
    std::ifstream in(copy_path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::size_t from = text.find('\n', text.size() / 2);
  const std::size_t to = from == std::string::npos ? from : text.find('\n', from + 1);
  if (to == std::string::npos) return false;
  text.erase(from + 1, to - from);
  return File_ReplaceWhole(copy_path, text.data(), text.size()) == FileWriteResult::Ok;
}

}  // namespace

int main(int argc, char** argv) {
  // For runs of the program by hand: the match and its log written where asked, nothing timed.
  if (argc == 4 && std::string(argv[1]) == "--write") return WriteMatchAndLog(argv[2], std::atoi(argv[3])) ? 0 : 1;
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {200000, 1000000};
  const auto dir = std::filesystem::temp_directory_path() / ("td_log_open_window_bench_" + std::to_string(::getpid()));
  // The program's own files (the last file opened, the copies) go to the bench's folder.
  ::setenv(kProgramRootVariable, (dir.string() + "/").c_str(), 1);
  const std::string path = (dir / "bench.dbx").string();
  const std::string log_path = SideFile_TDLogPath(path);
  for (const int count : counts) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (!WriteMatchAndLog(path, count)) {
      std::fprintf(stderr, "the match or its log could not be written\n");
      return 1;
    }
    const double file_mb = static_cast<double>(std::filesystem::file_size(log_path)) / (1024.0 * 1024.0);
    {
      // The machine's own load before the bench adds its busy threads (others may share it).
      std::ifstream loadavg("/proc/loadavg");
      std::string one, five;
      loadavg >> one >> five;
      std::printf("%d entries: load average %s (1 min), %s (5 min) before the bench's busy threads\n", count,
                  one.c_str(), five.c_str());
    }
    const bench::Load load;
    const Opened whole = OpenTimed(path);
    {
      std::fstream file(log_path, std::ios::in | std::ios::out | std::ios::binary);
      file.seekp(static_cast<std::streamoff>(std::filesystem::file_size(log_path) / 2));
      file.put('#');
    }
    const Opened repaired = OpenTimed(path);
    if (!DropCopyLine(TDLog_CopyPath(log_path))) return 1;
    const Opened merged = OpenTimed(path);
    Report(count, "whole", whole, file_mb);
    Report(count, "with a damaged line (repair)", repaired, file_mb);
    Report(count, "its copy without a line of its middle (merge)", merged, file_mb);
    std::fflush(stdout);
  }
  std::filesystem::remove_all(dir);
  return 0;
}
