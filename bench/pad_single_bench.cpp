// A club session on single pads: N simulated pads on 127.0.0.1, one per table of an N-table pair
// section, each opening, bidding (1NT P P P) and entering every board and then confirming its
// check, against the real device server and handlers with the bidding-time and director's-log
// side files written beside the match. Reports messages per second, the slowest handling of a
// message (entry, match mutex and handler) and the round trips seen by the pads.
// Usage: pad_single_bench [--benchmark_filter=...]   (arguments: pads, boards per pad)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/json_record.h"
#include "core/match_types.h"
#include "devices/device_server.h"
#include "devices/handler/device_handler.h"
#include "devices/handler/device_handler_host.h"
#include "devices/handler/pad_single.h"
#include "devices/net_setting.h"
#include "model/bid_use_time.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "model/td_log.h"
#include "tests/devices/pad_simulator.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr char kCode[] = "Abcd";

class BenchHost : public DeviceHandler_Host {
 public:
  std::mutex& MatchMutex() override { return mutex; }
  FieldList_kk& Match() override { return match; }
  int LanguageIndex() const override { return 1; }
  void SetStatusText(const std::string&) override {}
  void ShowNoticeWithVersion(const std::string&) override {}
  Log_TD_list* TDLog() override { return &td_log; }
  BidUseTime_list* BidUseTimes() override { return &bid_times; }
  const MatchFile_kk* OpenMatchFile() override { return &match; }

  std::mutex mutex;
  MatchFile_kk match;
  Log_TD_list td_log;
  BidUseTime_list bid_times;
};

// The device handler with each message's handling timed on the dispatch thread.
class TimedHandler : public WndField_DeviceHandler {
 public:
  using WndField_DeviceHandler::WndField_DeviceHandler;
  void OnDeviceMessage(SocketId socket, const CommMsg_base& msg) override {
    const auto start = SteadyClock::now();
    WndField_DeviceHandler::OnDeviceMessage(socket, msg);
    const auto took = SteadyClock::now() - start;
    if (took > slowest) slowest = took;
    ++handled;
  }
  SteadyClock::duration slowest{0};  // dispatch thread only; read after the pads are done
  long handled = 0;
};

// Section A: `tables` tables, entries 2t-1 and 2t with four names, boards 1..`boards`.
void BuildMatch(BenchHost& host, int tables, int boards, const std::filesystem::path& dir) {
  const std::string path = (dir / "bench.bri").string();
  host.match.Set_FilePath(std::u16string(path.begin(), path.end()));
  auto owned = std::make_unique<FieldOne_kk>();
  owned->Set_FieldId(1);
  owned->Set_FieldName("Open");
  owned->Set_MatchType(MatchType_PairSwiss);
  owned->Set_ScoringMethod(2);
  FieldOne_kk* field = host.match.AddField(std::move(owned));
  GroupOne_kk* group = field->AddGroup(1, "A", "", "", "");
  auto session = std::make_unique<SessionOne_kk>();
  session->Set_RSnum(RSnum_kk::FromCode(10));
  SessionOne_kk* filed = group->FileSession(std::move(session));
  const std::string range = "1~" + std::to_string(boards);
  for (int t = 1; t <= tables; ++t) {
    TableOne_kk* table = filed->AddTable(t, 2 * t - 1, 2 * t, 0, 0, range, MatchType_PairSwiss);
    for (int seat = 0; seat < 4; ++seat) table->Set_PlayerName(seat, "P" + std::to_string(t) + "_" + std::to_string(seat));
  }
}

struct PadRun {
  std::vector<double> round_trips_ms;
  int failures = 0;
};

// One table's session: details, four calls and the input per board, then the check.
void RunPad(int port, int table, int boards, PadRun& run) {
  PadSimulator pad(port, table, kCode);
  if (!pad.Connected()) {
    ++run.failures;
    return;
  }
  run.round_trips_ms.reserve(static_cast<std::size_t>(boards) * 6 + 1);
  auto ask = [&](const CommMsg_base& request, int expected) {
    const auto start = SteadyClock::now();
    const CommMsg_base reply = pad.Ask(request);
    run.round_trips_ms.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count());
    if (expected != 0 && reply.MsgID() != expected) ++run.failures;
  };
  for (int board = 1; board <= boards; ++board) {
    CommMsg_base details = pad.Request(131);
    Json_SetInt(details, "25", board);
    ask(details, 131);
    for (int code : {36, 67, 67, 67}) {
      CommMsg_base call = pad.Request(151);
      Json_SetInt(call, "25", board);
      Json_SetInt(call, "27", code);
      ask(call, 151);
    }
    CommMsg_base input = pad.Request(141);
    Json::Value record(Json::objectValue);
    record["3"] = board;
    record["11"] = 36;
    record["13"] = 0;
    record["15"] = 49;
    record["16"] = board % 3 - 1;
    Json_SetMember(input, "85", record);
    ask(input, board == boards ? 115 : 111);
  }
  ask(pad.Request(115), kMsgID_Notice);
}

void BM_SinglePadSession(benchmark::State& state) {
  const int pads = static_cast<int>(state.range(0));
  const int boards = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    const auto dir = std::filesystem::temp_directory_path() / ("pad_single_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Net_setting_vx settings;
    settings.Set_AccessCode(kCode);
    BenchHost host;
    BuildMatch(host, pads, boards, dir);
    TimedHandler handler(host, &settings);
    WndField_PadSingle single(handler);
    single.RegisterHandlers();
    handler.SetDeviceServer(std::make_unique<CIOCPclass2016BC>());
    if (handler.DeviceServer()->Start(0, &handler, "127.0.0.1") != 1) {
      state.SkipWithError("the device server did not start");
      return;
    }
    const int port = handler.DeviceServer()->Port();
    std::vector<PadRun> runs(static_cast<std::size_t>(pads));
    std::vector<std::thread> threads;
    threads.reserve(runs.size());
    state.ResumeTiming();

    const auto start = SteadyClock::now();
    for (int p = 0; p < pads; ++p)
      threads.emplace_back(RunPad, port, p + 1, boards, std::ref(runs[static_cast<std::size_t>(p)]));
    for (auto& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();

    state.PauseTiming();
    handler.DeviceServer()->Stop();  // the dispatch thread is done with the handling times
    std::vector<double> all;
    int failures = 0;
    for (const auto& run : runs) {
      all.insert(all.end(), run.round_trips_ms.begin(), run.round_trips_ms.end());
      failures += run.failures;
    }
    std::sort(all.begin(), all.end());
    const auto at = [&](double q) { return all.empty() ? 0.0 : all[static_cast<std::size_t>(q * (all.size() - 1))]; };
    state.counters["msgs"] = static_cast<double>(all.size());
    state.counters["msgs_per_s"] = static_cast<double>(all.size()) / seconds;
    state.counters["rtt_p50_ms"] = at(0.50);
    state.counters["rtt_p99_ms"] = at(0.99);
    state.counters["rtt_max_ms"] = all.empty() ? 0.0 : all.back();
    state.counters["slowest_handling_ms"] = std::chrono::duration<double, std::milli>(handler.slowest).count();
    state.counters["handled"] = static_cast<double>(handler.handled);
    state.counters["failures"] = failures;
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_SinglePadSession)->Args({200, 24})->Args({40, 24})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
