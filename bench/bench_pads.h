#pragma once
// What the pad benchmarks share: a pair section of N tables in one session, every table on
// boards 1..B; one table's pad playing its session against the device server (details, the
// four calls of 1NT P P P and the result of every board, then the check); and the round-trip
// figures. The pads are the tests' PadSimulator, so every wait is bounded.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/json_record.h"
#include "core/match_types.h"
#include "devices/comm_msg.h"
#include "devices/handler/device_handler.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"
#include "tests/devices/pad_simulator.h"

namespace bench {

using SteadyClock = std::chrono::steady_clock;

// Section "A" (id 1) of a new field: `tables` tables in round 1, all on boards 1..`boards`,
// with four player names; each table's pairs are entries of the section. Mitchell lines put
// pair t North-South and pair tables + t East-West at table t, else pairs 2t-1 and 2t. Built
// under the caller's proof of the match's lock.
inline GroupOne_kk* AddPairSection(const MatchLock& held, MatchFile_kk& match, int tables, int boards, int match_type,
                                   int method, bool mitchell_lines) {
  auto owned = std::make_unique<FieldOne_kk>();
  owned->Set_FieldId(held, 1);  // filed in no match yet: any proof covers it
  owned->Set_FieldName(held, "Open");
  owned->Set_MatchType(held, match_type);
  owned->Set_ScoringMethod(held, method);
  FieldOne_kk* field = match.AddField(held, std::move(owned));
  GroupOne_kk* group = field->AddGroup(held, 1, "A", "", "", "");
  for (int e = 1; e <= 2 * tables; ++e)
    group->SignupList(held).AddEntry(held, e)->Set_Members(held, {"N" + std::to_string(e), "S" + std::to_string(e)});
  auto session = std::make_unique<SessionOne_kk>();
  session->Set_RSnum(held, RSnum_kk::FromCode(10));
  SessionOne_kk* filed = group->FileSession(held, std::move(session));
  const std::string range = "1~" + std::to_string(boards);
  for (int t = 1; t <= tables; ++t) {
    const int ns = mitchell_lines ? t : 2 * t - 1;
    const int ew = mitchell_lines ? tables + t : 2 * t;
    TableOne_kk* table = filed->AddTable(held, t, ns, ew, 0, 0, range, match_type);
    for (int seat = 0; seat < 4; ++seat)
      table->Set_PlayerName(held, seat, "P" + std::to_string(t) + "_" + std::to_string(seat));
  }
  return group;
}

// The device handler with each message's handling (entry, match mutex, handler) timed on
// the dispatch thread, in all and by message id.
class TimedDeviceHandler : public WndField_DeviceHandler {
 public:
  using WndField_DeviceHandler::WndField_DeviceHandler;
  void OnDeviceMessage(SocketId socket, const CommMsg_base& msg) override {
    const auto start = SteadyClock::now();
    WndField_DeviceHandler::OnDeviceMessage(socket, msg);
    const auto took = SteadyClock::now() - start;
    if (took > slowest) slowest = took;
    ++handled;
    ById& one = by_id[msg.MsgID()];
    ++one.count;
    one.total += took;
    if (took > one.slowest) one.slowest = took;
  }
  struct ById {
    long count = 0;
    SteadyClock::duration total{0};
    SteadyClock::duration slowest{0};
  };
  // Dispatch thread only; read once the server is stopped.
  SteadyClock::duration slowest{0};
  long handled = 0;
  std::map<int, ById> by_id;
};

struct PadRun {
  std::vector<double> round_trips_ms;
  int failures = 0;
  // When the last board's result went out and when its reply came back.
  SteadyClock::time_point last_result_sent{};
  SteadyClock::time_point last_result_answered{};
};

struct PadSessionPlan {
  int port = 0;
  int recorder = 0;  // the table number when the section has no recorder map
  std::string access_code;
  int boards = 0;
  bool register_first = false;  // 101 and the main screen (111) before the first board
  // The tricks over or under the contract of a board (key "16"); none: board % 3 - 1.
  std::function<int(int board)> result_of;
  // Called on the pad's thread as soon as the last result's reply is in.
  std::function<void()> on_results_in;
  // Called before each request of a board (step 0 its details, 1 to 4 the calls, 5 the
  // result), where a paced pad waits as its players think; none: no wait.
  std::function<void(int board, int step)> pace;
};

// One table's session: for each board its details, four calls and the result, then the check.
inline void PlayPadSession(const PadSessionPlan& plan, PadRun& run) {
  PadSimulator pad(plan.port, plan.recorder, plan.access_code);
  if (!pad.Connected()) {
    ++run.failures;
    return;
  }
  run.round_trips_ms.reserve(static_cast<std::size_t>(plan.boards) * 6 + 3);
  auto ask = [&](const CommMsg_base& request, int expected) {
    const auto start = SteadyClock::now();
    const CommMsg_base reply = pad.Ask(request);
    const auto end = SteadyClock::now();
    run.round_trips_ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    if (expected != 0 && reply.MsgID() != expected) ++run.failures;
    return std::make_pair(start, end);
  };
  if (plan.register_first) {
    ask(pad.Request(101), 101);
    ask(pad.Request(111), 0);
  }
  auto think = [&](int board, int step) {
    if (plan.pace) plan.pace(board, step);
  };
  for (int board = 1; board <= plan.boards; ++board) {
    think(board, 0);
    CommMsg_base details = pad.Request(131);
    Json_SetInt(details, "25", board);
    ask(details, 131);
    int step = 0;
    for (int code : {36, 67, 67, 67}) {
      think(board, ++step);
      CommMsg_base call = pad.Request(151);
      Json_SetInt(call, "25", board);
      Json_SetInt(call, "27", code);
      ask(call, 151);
    }
    think(board, 5);
    CommMsg_base input = pad.Request(141);
    Json::Value record(Json::objectValue);
    record["3"] = board;
    record["11"] = 36;
    record["13"] = 0;
    record["15"] = 49;
    record["16"] = plan.result_of ? plan.result_of(board) : board % 3 - 1;
    Json_SetMember(input, "85", record);
    const bool last = board == plan.boards;
    const auto [sent, answered] = ask(input, last ? 115 : 111);
    if (last) {
      run.last_result_sent = sent;
      run.last_result_answered = answered;
      if (plan.on_results_in) plan.on_results_in();
    }
  }
  ask(pad.Request(115), kMsgID_Notice);
}

// Round trips of many pads, sorted, with quantiles.
struct RoundTrips {
  std::vector<double> ms;
  int failures = 0;

  void Add(const PadRun& run) {
    ms.insert(ms.end(), run.round_trips_ms.begin(), run.round_trips_ms.end());
    failures += run.failures;
  }
  void Sort() { std::sort(ms.begin(), ms.end()); }
  // Call Sort first.
  double At(double q) const { return ms.empty() ? 0.0 : ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))]; }
  double Max() const { return ms.empty() ? 0.0 : ms.back(); }
};

}  // namespace bench
