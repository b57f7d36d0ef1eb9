// Load of the device server: N simulated pads on 127.0.0.1, each sending requests and
// waiting for the reply before the next. Reports frames per second and round trips.
// Usage: bench_device_load [pads=400] [requests per pad=50]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "devices/client_socket.h"
#include "devices/device_server.h"

using Clock = std::chrono::steady_clock;

namespace {

// Stands for the main match window: the match mutex around each message, a reply of the
// size of a pad's board record.
class EchoWindow : public CProcBase_zr {
 public:
  CIOCPclass2016BC* server = nullptr;
  std::mutex match_mutex;
  void OnDeviceMessage(SocketId s, const CommMsg_base& m) override {
    std::lock_guard lock(match_mutex);
    CommMsg_base reply(m.MsgID());
    reply["seq"] = m["seq"];
    reply["41"] = std::string(600, 'b');
    server->SendFrameToSocket(s, reply);
  }
};

class Pad : public CProcBase_zr {
 public:
  std::mutex mu;
  std::condition_variable cv;
  int last_seq = 0;
  bool closed = false;
  void OnCenterMessage(SocketId, const CommMsg_base& m) override {
    {
      std::lock_guard lock(mu);
      last_seq = m["seq"].asInt();
    }
    cv.notify_one();
  }
  void OnCenterSocketClosed(SocketId) override {
    {
      std::lock_guard lock(mu);
      closed = true;
    }
    cv.notify_one();
  }
  bool WaitReply(int seq) {
    std::unique_lock lock(mu);
    return cv.wait_for(lock, std::chrono::seconds(10), [&] { return last_seq == seq || closed; }) && !closed;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int pads = argc > 1 ? std::atoi(argv[1]) : 400;
  const int each = argc > 2 ? std::atoi(argv[2]) : 50;
  EchoWindow window;
  CIOCPclass2016BC server;
  window.server = &server;
  if (!server.Start(0, &window, "127.0.0.1")) {
    std::fprintf(stderr, "%s\n", kText_ListenFailed);
    return 1;
  }
  std::vector<std::unique_ptr<Pad>> receivers;
  std::vector<std::unique_ptr<CHwSocket_json>> links;
  for (int p = 0; p < pads; ++p) {
    receivers.push_back(std::make_unique<Pad>());
    links.push_back(std::make_unique<CHwSocket_json>(receivers.back().get()));
    if (!links.back()->ConnectAndStartRecv("127.0.0.1", server.Port())) {
      std::fprintf(stderr, "pad %d could not connect\n", p);
      return 1;
    }
  }
  std::vector<std::vector<double>> rtts(pads);
  std::atomic<int> failures{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> drivers;
  for (int p = 0; p < pads; ++p)
    drivers.emplace_back([&, p] {
      while (!go) std::this_thread::yield();
      for (int i = 1; i <= each; ++i) {
        CommMsg_base request(112);
        request["seq"] = i;
        request["21"] = p + 1;
        request["48"] = std::string(200, 'r');
        const auto start = Clock::now();
        if (!links[p]->SendMsg(request) || !receivers[p]->WaitReply(i)) {
          ++failures;
          return;
        }
        rtts[p].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
    });
  const auto start = Clock::now();
  go = true;
  for (auto& t : drivers) t.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  for (auto& link : links) link->Close();
  server.Stop();

  std::vector<double> all;
  for (auto& r : rtts) all.insert(all.end(), r.begin(), r.end());
  std::sort(all.begin(), all.end());
  const auto at = [&](double q) { return all.empty() ? 0.0 : all[static_cast<std::size_t>(q * (all.size() - 1))]; };
  std::printf("pads %d, requests per pad %d, failed pads %d\n", pads, each, failures.load());
  std::printf("round trips %zu in %.2f s: %.0f requests/s, %.0f frames/s (request + reply)\n", all.size(),
              seconds, all.size() / seconds, 2 * all.size() / seconds);
  std::printf("round trip ms: median %.2f, p99 %.2f, slowest %.2f\n", at(0.5), at(0.99), all.empty() ? 0.0 : all.back());
  return failures == 0 ? 0 : 1;
}
