// Load of the device server: N simulated pads on 127.0.0.1, each sending requests and
// waiting for the reply before the next. Reports frames per second and round trips.
// Usage: bench_device_load [pads=400] [requests per pad=50]
//
// Paced mode: pads send at a fixed rate as real pads do, and hostile clients join mid-run:
// `big` connections each send one frame of the server's largest size at the same moment
// (halfway), built as the costliest JSON the server parses ("array": as many tiny elements as
// it takes, then a long text), as tiny elements all through ("dense", refused unparsed) or as
// one long text ("text"); `hogs` connections each hold all but one byte of such a frame from the
// start. Reports round trips over the run and after the big frames, lost requests, when the
// big frames were dispatched, and the process's peak memory.
// Usage: bench_device_load --paced [pads=400] [per second=5] [seconds=60] [big=10]
//                          [array|dense|text] [hogs=0]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <mutex>
#include <thread>
#include <vector>

#include "devices/asio_net.h"
#include "devices/client_socket.h"
#include "core/text_bilingual.h"
#include "devices/device_server.h"
#include "devices/msg_frame.h"

using Clock = std::chrono::steady_clock;

namespace {

// Stands for the main match window: the match mutex around each message, a reply of the
// size of a pad's board record.
constexpr int kBigMsgID = 190;

class EchoWindow : public CProcBase_zr {
 public:
  CIOCPclass2016BC* server = nullptr;
  std::mutex match_mutex;
  std::atomic<int> big_seen{0};
  std::atomic<std::int64_t> last_big_ns{0};
  std::atomic<int> closed{0};
  void OnDeviceSocketClosed(SocketId) override { ++closed; }
  void OnDeviceMessage(SocketId s, const CommMsg_base& m) override {
    std::lock_guard lock(match_mutex);
    if (m.MsgID() == kBigMsgID) {
      ++big_seen;
      last_big_ns = Clock::now().time_since_epoch().count();
      return;
    }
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

int ClosedLoop(int argc, char** argv) {
  const int pads = argc > 1 ? std::atoi(argv[1]) : 400;
  const int each = argc > 2 ? std::atoi(argv[2]) : 50;
  EchoWindow window;
  CIOCPclass2016BC server;
  window.server = &server;
  if (!server.Start(0, &window, "127.0.0.1")) {
    std::fprintf(stderr, "%s\n", Text_SelectLanguage(DeviceServer_ListenFailedText(0, server.StartError()), Lang_English).c_str());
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

namespace {

double PeakRssMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

// A frame of exactly `size` bytes. "array": the costliest JSON the server parses, as many tiny
// array elements as it takes, then one long text; "dense": tiny elements all through (the
// server refuses it unparsed); "text": one long text.
FrameBytes HostileFrame(std::size_t size, const std::string& shape) {
  std::string text = "{\"pub_MsgID\":" + std::to_string(kBigMsgID);
  const std::size_t room = size - 8 - 3;  // the closing "}" and line feed, with one quote
  if (shape != "text") {
    text += ",\"x\":[0";
    const std::size_t elements = shape == "dense" ? size : kDeviceServer_MaxJsonValues - 8;
    for (std::size_t i = 1; i < elements && text.size() + 12 < room; ++i) text += ",0";
    text += "]";
  }
  text += ",\"y\":\"";
  text.append(room - text.size(), 't');
  text += "\"}\n";
  FrameBytes f(8 + text.size());
  const auto n = static_cast<std::int32_t>(f.size());
  const std::int32_t b = 0;
  std::memcpy(f.data(), &n, 4);
  std::memcpy(f.data() + 4, &b, 4);
  std::memcpy(f.data() + 8, text.data(), text.size());
  return f;
}

struct Percentiles {
  std::vector<double> v;
  void Sort() { std::sort(v.begin(), v.end()); }
  double At(double q) const { return v.empty() ? 0.0 : v[static_cast<std::size_t>(q * (v.size() - 1))]; }
  double Max() const { return v.empty() ? 0.0 : v.back(); }
};

int Paced(int argc, char** argv) {
  const int pads = argc > 2 ? std::atoi(argv[2]) : 400;
  const double rate = argc > 3 ? std::atof(argv[3]) : 5.0;
  const double seconds = argc > 4 ? std::atof(argv[4]) : 60.0;
  const int bigs = argc > 5 ? std::atoi(argv[5]) : 10;
  const std::string shape = argc > 6 ? argv[6] : "array";
  const int hogs = argc > 7 ? std::atoi(argv[7]) : 0;

  EchoWindow window;
  CIOCPclass2016BC server;
  window.server = &server;
  if (!server.Start(0, &window, "127.0.0.1")) {
    std::fprintf(stderr, "%s\n", Text_SelectLanguage(DeviceServer_ListenFailedText(0, server.StartError()), Lang_English).c_str());
    return 1;
  }
  const std::size_t cap = static_cast<std::size_t>(server.Limits().frame_bytes);
  const FrameBytes big = HostileFrame(cap, shape);

  asio::io_context io;
  const asio::ip::tcp::endpoint at(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(server.Port()));
  auto connect_raw = [&](int n) {
    std::vector<std::unique_ptr<asio::ip::tcp::socket>> socks;
    for (int i = 0; i < n; ++i) {
      socks.push_back(std::make_unique<asio::ip::tcp::socket>(io));
      socks.back()->connect(at);
      socks.back()->set_option(asio::ip::tcp::no_delay(true));
    }
    return socks;
  };
  // The pads run on one thread of their own (asynchronous sockets), so that the figures
  // measure the server rather than the scheduling of hundreds of client threads.
  auto pad_socks = connect_raw(pads);
  auto hostile = connect_raw(bigs);
  auto hog_socks = connect_raw(hogs);
  const double rss_before = PeakRssMiB();

  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
  const int each = static_cast<int>(seconds * rate);
  struct Sample {
    Clock::time_point sent;
    double ms;
  };
  struct PacedPad {
    asio::ip::tcp::socket* socket = nullptr;
    std::unique_ptr<asio::steady_timer> timer;
    Clock::time_point next_slot, sent;
    int seq = 0;            // last sent
    bool waiting = false;   // for the reply of seq
    bool missed = false;    // a slot passed while waiting
    FrameBytes out, head, body;
    std::vector<Sample> samples;
  };
  std::vector<PacedPad> pp(pads);
  const auto start = Clock::now() + std::chrono::milliseconds(500);
  const auto big_at = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds / 2));
  std::function<void(int)> send_next, read_reply, arm;
  int finished = 0;  // pads that had every reply
  send_next = [&](int p) {
    PacedPad& d = pp[p];
    if (d.seq >= each) return;
    CommMsg_base request(112);
    request["seq"] = ++d.seq;
    request["21"] = p + 1;
    request["48"] = std::string(200, 'r');
    d.out = BuildFrame(request);
    d.waiting = true;
    d.sent = Clock::now();
    asio::async_write(*d.socket, asio::buffer(d.out), [](const asio::error_code&, std::size_t) {});
  };
  arm = [&](int p) {
    PacedPad& d = pp[p];
    if (d.seq >= each) return;
    d.timer->expires_at(d.next_slot);
    d.timer->async_wait([&, p](const asio::error_code& ec) {
      if (ec) return;
      PacedPad& e = pp[p];
      e.next_slot += period;
      if (e.waiting)
        e.missed = true;
      else
        send_next(p);
      arm(p);
    });
  };
  read_reply = [&](int p) {
    PacedPad& d = pp[p];
    d.head.assign(8, 0);
    asio::async_read(*d.socket, asio::buffer(d.head), [&, p](const asio::error_code& ec, std::size_t) {
      if (ec) return;
      PacedPad& e = pp[p];
      std::int32_t n = 0;
      std::memcpy(&n, e.head.data(), 4);
      e.body.assign(static_cast<std::size_t>(n) - 8, 0);
      asio::async_read(*e.socket, asio::buffer(e.body), [&, p](const asio::error_code& ec2, std::size_t) {
        if (ec2) return;
        PacedPad& f = pp[p];
        f.waiting = false;
        f.samples.push_back({f.sent, std::chrono::duration<double, std::milli>(Clock::now() - f.sent).count()});
        if (static_cast<int>(f.samples.size()) == each && ++finished == pads) io.stop();
        if (f.missed) {  // its slot passed while it waited: the next request goes at once
          f.missed = false;
          send_next(p);
        }
        read_reply(p);
      });
    });
  };
  std::mt19937 random(7);
  for (int p = 0; p < pads; ++p) {
    pp[p].socket = pad_socks[p].get();
    pp[p].timer = std::make_unique<asio::steady_timer>(io);
    pp[p].next_slot = start + Clock::duration(std::uniform_int_distribution<Clock::rep>(0, period.count() - 1)(random));
    arm(p);
    read_reply(p);
  }
  std::thread pad_thread([&] { io.run_for(std::chrono::milliseconds(static_cast<long>((seconds + 15) * 1000))); });
  std::thread hog_thread([&] {
    std::this_thread::sleep_until(start);
    for (auto& s : hog_socks) asio::write(*s, asio::buffer(big.data(), big.size() - 1));
  });
  std::vector<std::thread> attackers;
  for (auto& s : hostile)
    attackers.emplace_back([&, sock = s.get()] {
      std::this_thread::sleep_until(big_at);
      asio::write(*sock, asio::buffer(big));
    });
  for (auto& t : attackers) t.join();
  hog_thread.join();
  pad_thread.join();
  const auto wait_until = Clock::now() + std::chrono::seconds(30);
  while (window.big_seen < bigs && Clock::now() < wait_until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const double rss_peak = PeakRssMiB();
  const int closed_in_run = window.closed;
  int lost = 0;
  std::vector<std::vector<Sample>> samples;
  for (auto& d : pp) {
    lost += each - static_cast<int>(d.samples.size());
    samples.push_back(std::move(d.samples));
  }
  server.Stop();

  Percentiles all, after_big;
  for (auto& per_pad : samples)
    for (auto& s : per_pad) {
      all.v.push_back(s.ms);
      if (s.sent >= big_at && s.sent < big_at + std::chrono::seconds(5)) after_big.v.push_back(s.ms);
    }
  all.Sort();
  after_big.Sort();
  const double big_done_s =
      window.big_seen > 0
          ? std::chrono::duration<double>(Clock::time_point(Clock::duration(window.last_big_ns.load())) - big_at).count()
          : -1;
  std::printf("paced: %d pads x %.1f/s for %.0f s; %d big frames of %zu bytes (%s) at %.0f s; %d hogs\n", pads, rate,
              seconds, bigs, cap, shape.c_str(), seconds / 2, hogs);
  std::printf("round trips %zu, lost %d\n", all.v.size(), lost);
  std::printf("round trip ms, whole run: median %.2f, p99 %.2f, p99.9 %.2f, slowest %.2f\n", all.At(0.5), all.At(0.99),
              all.At(0.999), all.Max());
  std::printf("round trip ms, 5 s from the big frames (%zu): median %.2f, p99 %.2f, slowest %.2f\n", after_big.v.size(),
              after_big.At(0.5), after_big.At(0.99), after_big.Max());
  std::printf("big frames dispatched %d of %d, the last %.2f s after they were sent\n", window.big_seen.load(), bigs,
              big_done_s);
  std::printf("connections closed by the server during the run: %d\n", closed_in_run);
  std::printf("peak memory of the process: %.0f MiB before the run, %.0f MiB at the end\n", rss_before, rss_peak);
  return lost == 0 && (window.big_seen == bigs || shape == "dense") ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--paced") return Paced(argc, argv);
  return ClosedLoop(argc, argv);
}
