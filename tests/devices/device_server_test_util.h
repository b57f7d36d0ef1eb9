#pragma once
// The device server tests' fixture: a server on 127.0.0.1 port 0 with a recording receiver,
// a clock the test moves, and a watch on the server's receives and sweeps, so that tests wait
// on what the server did, never on time.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "devices/device_server.h"
#include "devices/server_log.h"
#include "net_test_util.h"

class ServerWatch {
 public:
  CIOCPclass2016BC::Observer Observer() {
    return [this](CIOCPclass2016BC::Event event, SocketId socket, std::size_t held) {
      std::lock_guard lock(mu_);
      if (event == CIOCPclass2016BC::Event::Swept) {
        ++sweeps_;
        total_ = held;
      } else if (event == CIOCPclass2016BC::Event::Closed) {
        closed_.push_back(socket);
      } else {
        held_[socket] = held;
      }
      cv_.notify_all();
    };
  }
  // Two more sweeps: the second began after this call, so it read the clock as it is now.
  bool WaitFullSweep() {
    std::unique_lock lock(mu_);
    const long target = sweeps_ + 2;
    return cv_.wait_for(lock, kWait, [&] { return sweeps_ >= target; });
  }
  // The connection that, after a receive, holds exactly `bytes`; 0 when none does in time.
  SocketId WaitHeld(std::size_t bytes) {
    std::unique_lock lock(mu_);
    SocketId found = 0;
    cv_.wait_for(lock, kWait, [&] {
      for (auto& [s, h] : held_)
        if (h == bytes) found = s;
      return found != 0;
    });
    return found;
  }
  // The server closed this many connections (on its I/O thread), whether or not the receiver
  // has heard of it yet.
  bool WaitClosedOnServer(std::size_t n) {
    std::unique_lock lock(mu_);
    return cv_.wait_for(lock, kWait, [&] { return closed_.size() >= n; });
  }
  // What every connection held together at the last sweep.
  std::size_t Total() {
    std::lock_guard lock(mu_);
    return total_;
  }

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  long sweeps_ = 0;
  std::size_t total_ = 0;
  std::map<SocketId, std::size_t> held_;
  std::vector<SocketId> closed_;
};

class DeviceServerTest : public ::testing::Test {
 protected:
  DeviceServerTest() { limits.sweep_period = std::chrono::milliseconds(2); }
  void StartServer() {
    server.SetLimits(limits);
    server.SetObserver(watch.Observer());
    ASSERT_EQ(server.Start(0, &receiver, "127.0.0.1"), 1);
    port = server.Port();
    ASSERT_GT(port, 0);
  }
  // The server's clock stands at `now_s` seconds until the test moves it.
  void UseTestClock() {
    server.SetClock([this] { return std::chrono::steady_clock::time_point(std::chrono::seconds(now_s.load())); });
  }
  void TearDown() override { server.Stop(); }

  DeviceServer_Limits limits;
  RecordingReceiver receiver;
  CIOCPclass2016BC server;
  ServerWatch watch;
  std::atomic<std::int64_t> now_s{0};
  int port = 0;
};

// A frame of exactly `size` bytes holding a message with the id and a text member.
inline FrameBytes FrameOfSize(int id, std::size_t size, int seq = 0) {
  std::string head = "{\"pub_MsgID\":" + std::to_string(id) + ",\"seq\":" + std::to_string(seq) + ",\"x\":\"";
  const std::string tail = "\"}\n";
  head.append(size - 8 - head.size() - tail.size(), 'p');
  return FrameOfText(head + tail);
}

// A client that never reads, with a small receive window, so that replies wait in the server.
class DeafClient : public RawClient {
 public:
  explicit DeafClient(int port) : RawClient(port, 4096) {}
  // Reads exactly n bytes (bounded), for when the test lets it read after all.
  bool Read(std::size_t n) {
    FrameBytes out;
    return ReadExact(n, out);
  }
};

inline bool ServerLogHas(const std::string& text) {
  for (const auto& line : ServerLog_Lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}
