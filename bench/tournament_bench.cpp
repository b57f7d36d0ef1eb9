// A full pairs room as the program runs it: the main match window's core (match, match mutex,
// autosave thread) with the device handler and the single-pad, four-pad and kiosk handlers
// registered as the window registers them, the device server on 127.0.0.1, and 200 simulated
// pads: one single pad at each of the 60 tables of a pairs section, all tables on the same
// 27 boards (details, four calls and the result of every board, then the check), and 140
// pads that are on but at no table of the session (spares, the director's, another room's),
// registering and then asking for their main screen every 2 seconds. A score window refreshes
// the realtime table every 10 seconds during play, as its screen job does, and refreshes the
// ranking and the realtime table at once after the last result.
// Reports the time from the last pad result to both score tables being current, the pads'
// round trips (median, p99, slowest; a stored result's reply waits for the grouped save of the
// match file), the grouped saves and the autosave's longest hold of the match mutex.
// Results and pacing are seeded, so every run enters the same scores after the same waits.
// With a board time the table pads pace themselves (about a sixth of it before each request,
// seeded), else they send each request as soon as the last is answered (the stress case).
//   tournament_bench [parent folder=/tmp] [autosave period ms=1000] [seed=53] [board time ms=0]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/core/match_window_core.h"
#include "bench/bench_pads.h"
#include "core/cipher.h"
#include "core/json_record.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "devices/device_server.h"
#include "devices/handler/device_handler.h"
#include "devices/handler/device_handler_host.h"
#include "devices/handler/kiosk.h"
#include "devices/handler/pad_four.h"
#include "devices/handler/pad_single.h"
#include "devices/net_setting.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_file_io.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "platform/program_asks.h"
#include "sheets/score_tables.h"
#include "tests/devices/pad_simulator.h"

namespace {

using bench::SteadyClock;

constexpr int kTables = 60;
constexpr int kBoards = 27;
constexpr int kPads = 200;
constexpr int kStandbyPads = kPads - kTables;
constexpr char kCode[] = "Abcd";
constexpr char kFieldName[] = "Open";
constexpr auto kStandbyPeriod = std::chrono::milliseconds(2000);
constexpr auto kScreenRefreshPeriod = std::chrono::milliseconds(10000);
// Every wait of the run is bounded by this.
constexpr auto kRunLimit = std::chrono::minutes(10);

double Ms(SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The main match window without its widget, with the device part the window adds: the same
// handlers registered in the same order, the recorder index rebuilt when a file opens.
class BenchWindow : public MatchWindowCore {
 public:
  explicit BenchWindow(MatchWindow_Settings settings, const Net_setting_vx& net)
      : MatchWindowCore(std::move(settings)),
        host_(*this),
        handler_(std::make_unique<bench::TimedDeviceHandler>(host_, &net)),
        single_(std::make_unique<WndField_PadSingle>(*handler_)),
        four_(std::make_unique<WndField_PadFour>(*handler_, *single_)) {
    single_->RegisterHandlers();
    four_->RegisterHandlers();
    kiosk_ = std::make_unique<WndField_Kiosk>(
        *handler_, Kiosk_WindowServices(&PrintLogList(), [this] { (void)SideFile_TPrint(true); }));
    kiosk_->Install();
  }
  ~BenchWindow() override {
    handler_->DeleteDeviceServer();  // its threads take the match mutex: first
    kiosk_.reset();
    four_.reset();
    single_.reset();
    handler_.reset();
    Shutdown();
  }

  bench::TimedDeviceHandler& Handler() { return *handler_; }

 protected:
  int UiLanguage() const override { return 1; }
  Prompt& DirectorPrompt() override { return Prompt_Current(); }
  FileChooser& DirectorFiles() override { return FileChooser_Current(); }
  void Rebuild_RecNumIndex() override { (void)handler_->Rebuild_RecNumIndex(); }

 private:
  class Host : public DeviceHandler_Host {
   public:
    explicit Host(BenchWindow& wnd) : wnd_(wnd) {}
    FieldList_kk& Match() override { return wnd_.MatchRoot(); }
    int LanguageIndex() const override { return 1; }
    void SetStatusText(const std::string& text) override { wnd_.SetStatusText(text); }
    void ShowNoticeWithVersion(const std::string&) override {}
    Log_TD_list* TDLog() override { return &wnd_.TDLog(); }
    BidUseTime_list* BidUseTimes() override { return &wnd_.BidUseTime(); }
    const MatchFile_kk* OpenMatchFile() override {
      return wnd_.MatchRoot().Get_FilePath().empty() ? nullptr : &wnd_.MatchRoot();
    }
    void AfterMatchSaved(std::function<void(bool saved)> then) override { wnd_.AfterMatchSaved(std::move(then)); }

   private:
    BenchWindow& wnd_;
  };

  Host host_;
  std::unique_ptr<bench::TimedDeviceHandler> handler_;
  std::unique_ptr<WndField_PadSingle> single_;
  std::unique_ptr<WndField_PadFour> four_;
  std::unique_ptr<WndField_Kiosk> kiosk_;
};

// What the score windows ask of the main match window, answered as the desktop does.
class ScoreAccess : public ScoreTables_Match {
 public:
  explicit ScoreAccess(MatchWindowCore& core) : core_(core) {}
  FieldList_kk& ScoreMatchTree() override { return core_.Match(); }
  void ScoreRecalc(const MatchLock& held) override { core_.RecalcFields(held, false, -1, nullptr, 0); }
  void ShowTeamScorecard(const std::string&, int, int, int) override {}
  void ShowPairScorecard(const std::string&, int, int, int) override {}

 private:
  MatchWindowCore& core_;
};

// The match file: one Mitchell-on-the-same-boards pairs section, written as the program
// writes it, so the window opens it through its own command.
bool WriteMatch(const std::string& path) {
  MatchFile_kk match;
  const MatchLock built = MatchLock::ForUnshared(match);  // no thread ever sees this match
  match.Set_MatchName(built, "Room benchmark");
  match.Set_FilePath(built, Utf8_ToWide(path));
  bench::AddPairSection(built, match, kTables, kBoards, MatchType_MitchellSameBoards, ScoringMethod_MatchPoints, true);
  return StoredText_Saved(File_WriteStoredText(path, MatchFile_ToJsonText(built, match)));
}

// Results entered in the section's session (a contract set), under the match mutex.
int ResultsIn(MatchWindowCore& core) {
  const MatchLock lock(core.Match());
  int count = 0;
  for (const auto& field : core.MatchRoot().Fields())
    for (const auto& group : field->Groups())
      for (const auto& [key, session] : group->Sessions())
        for (const auto& [number, table] : session->Tables())
          for (const auto& [board, result] : table->Room(Room_Open))
            if (result->Is_Done()) ++count;
  return count;
}

// A score window's refresh: the ranking of section A and the realtime table of the field,
// each gathered under the match mutex with its recompute.
struct Refresh {
  SteadyClock::duration took{0};
  std::size_t ranking_rows = 0;
  std::size_t realtime_rows = 0;
  bool found = false;
};

Refresh RefreshScoreTables(ScoreAccess& access, bool with_ranking) {
  Refresh out;
  const auto start = SteadyClock::now();
  out.found = true;
  if (with_ranking) {
    MatchScores_State key;
    key.field_name = kFieldName;
    key.section_name = "A";
    const MatchScores_Built ranking = MatchScores_Gather(access, key, true, 1);
    out.ranking_rows = ranking.content.grid.Rows().size();
    out.found = ranking.found;
  }
  const MatchScores_Built realtime = RealtimeScores_Gather(access, kFieldName, {1}, 1);
  out.realtime_rows = realtime.content.grid.Rows().size();
  out.found = out.found && realtime.found;
  out.took = SteadyClock::now() - start;
  return out;
}

// The room's pads that are at no table: registration, then the main screen every period
// (seeded start offset) until told to stop; every answer is timed.
struct Standby {
  std::mutex mutex;
  std::condition_variable wake;
  bool stop = false;
};

void RunStandbyPad(int port, int recorder, std::uint32_t seed, Standby& standby, bench::PadRun& run) {
  PadSimulator pad(port, recorder, kCode);
  if (!pad.Connected()) {
    ++run.failures;
    return;
  }
  std::mt19937 random(seed);
  auto ask = [&](int id, int expected) {
    const auto start = SteadyClock::now();
    const CommMsg_base reply = pad.Ask(pad.Request(id));
    run.round_trips_ms.push_back(Ms(SteadyClock::now() - start));
    if (reply.MsgID() != expected) ++run.failures;
  };
  ask(101, 101);
  auto next = SteadyClock::now() +
              std::chrono::milliseconds(std::uniform_int_distribution<int>(0, static_cast<int>(kStandbyPeriod.count()))(random));
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(standby.mutex);
      if (standby.wake.wait_until(lock, next, [&] { return standby.stop; })) return;
    }
    ask(111, kMsgID_Notice);  // no table of this session: the refusal notice
    next += kStandbyPeriod;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Everything goes into a folder of its own under the one given, emptied first.
  const std::string folder =
      (argc > 1 ? std::string(argv[1]) : std::filesystem::temp_directory_path().string()) + "/tournament_bench";
  const int autosave_ms = argc > 2 ? std::atoi(argv[2]) : 1000;
  const std::uint32_t seed = argc > 3 ? static_cast<std::uint32_t>(std::atoi(argv[3])) : 53u;
  const int board_ms = argc > 4 ? std::atoi(argv[4]) : 0;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  setenv("BRIDGE_ROOT", (folder + "/").c_str(), 1);
  const std::string path = folder + "/room.dbx";
  if (!WriteMatch(path)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }

  Net_setting_vx net;
  net.Set_AccessCode(kCode);
  MatchWindow_Settings settings;
  settings.start_dds_worker = false;           // no deals in this match
  settings.start_center_publishing = false;    // no centre in the room
  settings.autosave_period = std::chrono::milliseconds(autosave_ms);
  BenchWindow window(settings, net);
  if (!window.OpenFileAt(path)) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return 1;
  }
  window.StartThreads();
  window.Handler().SetDeviceServer(std::make_unique<CIOCPclass2016BC>());
  if (window.Handler().DeviceServer()->Start(0, &window.Handler(), "127.0.0.1") != 1) {
    std::fprintf(stderr, "the device server did not start\n");
    return 1;
  }
  const int port = window.Handler().DeviceServer()->Port();
  ScoreAccess access(window);

  // The seeded scores: tricks over or under 1NT by table and board.
  std::vector<std::vector<int>> over(kTables + 1, std::vector<int>(kBoards + 1, 0));
  {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> tricks(-3, 5);
    for (int t = 1; t <= kTables; ++t)
      for (int b = 1; b <= kBoards; ++b) over[t][b] = tricks(random);
  }

  std::mutex done_mutex;
  std::condition_variable done_cv;
  int tables_done = 0;

  // The score window: the realtime table every 10 s during play, both tables once all is in.
  std::vector<Refresh> periodic;
  Refresh final_refresh;
  SteadyClock::time_point current_at{};
  bool all_in = false;
  std::thread score_window([&] {
    const auto give_up = SteadyClock::now() + kRunLimit;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(done_mutex);
        const auto until = std::min(SteadyClock::now() + kScreenRefreshPeriod, give_up);
        all_in = done_cv.wait_until(lock, until, [&] { return tables_done == kTables; });
        if (all_in || SteadyClock::now() >= give_up) break;
      }
      periodic.push_back(RefreshScoreTables(access, false));
    }
    if (!all_in) return;
    final_refresh = RefreshScoreTables(access, true);
    current_at = SteadyClock::now();
  });

  Standby standby;
  std::vector<bench::PadRun> table_runs(kTables);
  std::vector<bench::PadRun> standby_runs(kStandbyPads);
  std::vector<std::thread> pads;
  pads.reserve(kPads);
  const auto start = SteadyClock::now();
  for (int s = 0; s < kStandbyPads; ++s)
    pads.emplace_back(RunStandbyPad, port, kTables + 1 + s, seed + 1000u + static_cast<std::uint32_t>(s),
                      std::ref(standby), std::ref(standby_runs[static_cast<std::size_t>(s)]));
  for (int t = 1; t <= kTables; ++t) {
    bench::PadSessionPlan plan;
    plan.port = port;
    plan.recorder = t;
    plan.access_code = kCode;
    plan.boards = kBoards;
    plan.register_first = true;
    plan.result_of = [&over, t](int board) { return over[t][board]; };
    if (board_ms > 0) {
      auto random = std::make_shared<std::mt19937>(seed + static_cast<std::uint32_t>(t));
      plan.pace = [random, board_ms](int, int) {
        std::uniform_int_distribution<int> wait(board_ms / 12, board_ms / 4);
        std::this_thread::sleep_for(std::chrono::milliseconds(wait(*random)));
      };
    }
    plan.on_results_in = [&] {
      {
        std::lock_guard<std::mutex> lock(done_mutex);
        ++tables_done;
      }
      done_cv.notify_all();
    };
    pads.emplace_back(bench::PlayPadSession, plan, std::ref(table_runs[static_cast<std::size_t>(t - 1)]));
  }
  for (std::size_t i = kStandbyPads; i < pads.size(); ++i) pads[i].join();
  const double play_seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
  score_window.join();
  // One more autosave of the whole room, so the longest hold covers the full match.
  const int saves = window.AutoSaveCount();
  const bool saved_full = window.WaitAutoSaveCount(saves + 1, std::chrono::milliseconds(autosave_ms) * 3 + std::chrono::seconds(5));
  {
    std::lock_guard<std::mutex> lock(standby.mutex);
    standby.stop = true;
  }
  standby.wake.notify_all();
  for (std::size_t i = 0; i < static_cast<std::size_t>(kStandbyPads); ++i) pads[i].join();
  window.Handler().DeleteDeviceServer();

  bench::RoundTrips table_trips;
  bench::RoundTrips standby_trips;
  bench::RoundTrips all_trips;
  SteadyClock::time_point last_result{};
  for (const auto& run : table_runs) {
    table_trips.Add(run);
    all_trips.Add(run);
    last_result = std::max(last_result, run.last_result_sent);
  }
  for (const auto& run : standby_runs) {
    standby_trips.Add(run);
    all_trips.Add(run);
  }
  table_trips.Sort();
  standby_trips.Sort();
  all_trips.Sort();
  const int results = ResultsIn(window);
  SteadyClock::duration slowest_periodic{0};
  for (const Refresh& r : periodic) slowest_periodic = std::max(slowest_periodic, r.took);

  std::printf("room: %d pads on 127.0.0.1 = %d single pads, one at each table of a %d-table pairs section "
              "(Mitchell on the same %d boards), and %d pads at no table of the session (spares, the director's, "
              "another room's) asking for their main screen every %lld s\n",
              kPads, kTables, kTables, kBoards, kStandbyPads, static_cast<long long>(kStandbyPeriod.count() / 1000));
  std::printf("table pads: %s\n", board_ms > 0 ? ("paced, about " + std::to_string(board_ms) + " ms a board").c_str()
                                                : "closed loop, each request as soon as the last is answered");
  std::printf("seed %u, autosave every %d ms, play %.2f s, results in the match %d of %d, pad failures %d\n", seed,
              autosave_ms, play_seconds, results, kTables * kBoards, all_trips.failures);
  if (all_in) {
    std::printf("last pad result to score tables current: %8.1f ms  (ranking %zu rows and realtime %zu rows, "
                "each gathered with its recompute under the match mutex, in %.1f ms)\n",
                Ms(current_at - last_result), final_refresh.ranking_rows, final_refresh.realtime_rows,
                Ms(final_refresh.took));
  } else {
    std::printf("the results never all came in\n");
  }
  std::printf("realtime refreshes during play: %zu, slowest %.1f ms (with the wait for the match mutex)\n",
              periodic.size(), Ms(slowest_periodic));
  std::printf("pad round trips, all %zu:      median %7.2f ms   p99 %7.2f ms   slowest %8.2f ms\n",
              all_trips.ms.size(), all_trips.At(0.5), all_trips.At(0.99), all_trips.Max());
  std::printf("  table pads %zu:              median %7.2f ms   p99 %7.2f ms   slowest %8.2f ms\n",
              table_trips.ms.size(), table_trips.At(0.5), table_trips.At(0.99), table_trips.Max());
  std::printf("  pads at no table %zu:        median %7.2f ms   p99 %7.2f ms   slowest %8.2f ms\n",
              standby_trips.ms.size(), standby_trips.At(0.5), standby_trips.At(0.99), standby_trips.Max());
  std::printf("saves before the replies: %d grouped saves of the match file for %d results\n", window.GroupSaveCount(),
              results);
  std::printf("autosave: %d cycles%s, longest hold of the match mutex %.2f ms\n", window.AutoSaveCount(),
              saved_full ? " (the last after every result)" : "", Ms(window.AutoSaveLongestHold()));
  std::printf("handling on the dispatch thread (entry, match mutex, handler): %ld messages, slowest %.2f ms\n",
              window.Handler().handled, Ms(window.Handler().slowest));
  for (const auto& [id, one] : window.Handler().by_id)
    std::printf("  id %3d: %6ld   mean %6.3f ms   slowest %7.2f ms\n", id, one.count,
                Ms(one.total) / static_cast<double>(std::max(1L, one.count)), Ms(one.slowest));
  // What each finished auction costs the dispatch thread under the match mutex: the bidding
  // times saved whole, as they stand at the end of the session.
  std::vector<double> bid_saves;
  for (int i = 0; i < 5; ++i) {
    const MatchLock lock(window.Match());
    const auto save_start = SteadyClock::now();
    if (!window.SideFile_BidUseTime(true).empty()) std::printf("the bidding-time save failed\n");
    bid_saves.push_back(Ms(SteadyClock::now() - save_start));
  }
  std::sort(bid_saves.begin(), bid_saves.end());
  std::printf("one save of the bidding times (%d auctions, as every finished auction saves them): median %.2f ms, "
              "slowest %.2f ms\n",
              kTables * kBoards, bid_saves[bid_saves.size() / 2], bid_saves.back());
  const bool ok = all_in && saved_full && all_trips.failures == 0 && results == kTables * kBoards &&
                  final_refresh.found && final_refresh.ranking_rows > 0 && final_refresh.realtime_rows > 0;
  if (!ok) std::printf("FAILED\n");
  return ok ? 0 : 1;
}
