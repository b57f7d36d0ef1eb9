/*
 * Gives a test both ends of a connection: RecordingReceiver keeps what the server side reports,
 * RawClient talks to a port on 127.0.0.1. The receiver's callbacks add to lists under a mutex and
 * wake the waiting test, which then takes copies, so they may run on other threads. The client has
 * no thread of its own; its reads run a private io_context on the caller's thread until they
 * finish or time runs out. Msg, FrameOfText and Concat make the input, from well-formed messages
 * to hand-built byte sequences.
 */
#pragma once
// Helpers of the network tests: a receiver that records, and a raw client that writes
// exact bytes. Every wait is bounded.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "devices/asio_net.h"
#include "devices/msg_frame.h"
#include "devices/net_receiver.h"
#include "tests/support/test_waits.h"

inline constexpr std::chrono::seconds kWait = Wait_Bound(std::chrono::seconds{5});

class RecordingReceiver : public CProcBase_zr {
 public:
  struct Got {
    SocketId socket;
    CommMsg_base msg;
  };
  // Both hooks run without the lock, so they may call Messages() or Closed(). They are read
  // unlocked too: set them before callbacks can arrive. An event is recorded after its hook
  // returns, so a waiter does not see it earlier.
  std::function<void(SocketId, const CommMsg_base&)> on_message;
  std::function<void(SocketId)> on_closed;

  void OnDeviceMessage(SocketId s, const CommMsg_base& m) override {
    // The count includes this call and spans the hook, so calls that overlap there raise it above
    // 1.
    const int inside = ++inside_;
    if (inside > max_inside_) max_inside_ = inside;
    if (on_message) on_message(s, m);
    --inside_;
    // Notified under the lock, so a waiter that saw the record also knows this call is done
    // with the receiver (a static receiver may be destroyed right after).
    std::lock_guard lock(mu_);
    // Stores a copy, which outlives the reference passed to the callback.
    got_.push_back({s, m});
    cv_.notify_all();
  }
  void OnDeviceSocketClosed(SocketId s) override {
    if (on_closed) on_closed(s);
    std::lock_guard lock(mu_);
    closed_.push_back(s);
    cv_.notify_all();
  }
  // Center events land in the same lists as device events.
  void OnCenterMessage(SocketId s, const CommMsg_base& m) override { OnDeviceMessage(s, m); }
  void OnCenterSocketClosed(SocketId s) override { OnDeviceSocketClosed(s); }

  bool WaitMessages(std::size_t n) {
    std::unique_lock lock(mu_);
    // n is the total since the receiver was made, not the number still to come, because the lists
    // are never cleared. Events that arrived before the call count at once.
    return cv_.wait_for(lock, kWait, [&] { return got_.size() >= n; });
  }
  bool WaitClosed(std::size_t n) {
    std::unique_lock lock(mu_);
    return cv_.wait_for(lock, kWait, [&] { return closed_.size() >= n; });
  }
  std::vector<Got> Messages() {
    std::lock_guard lock(mu_);
    return got_;
  }
  std::vector<int> Ids() {
    std::vector<int> ids;
    for (auto& g : Messages()) ids.push_back(g.msg.MsgID());
    return ids;
  }
  std::vector<SocketId> Closed() {
    std::lock_guard lock(mu_);
    return closed_;
  }
  int MaxInside() const { return max_inside_; }

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<Got> got_;
  std::vector<SocketId> closed_;
  std::atomic<int> inside_{0};
  std::atomic<int> max_inside_{0};
};

// A plain client socket driven with bounded waits.
class RawClient {
 public:
  explicit RawClient(int port) { Connect(port); }
  // With a receive window of the given size, set before connecting.
  RawClient(int port, int receive_buffer_bytes) {
    asio::error_code ec;
    // Opened here because the option needs an open socket; connect then uses the same socket and
    // keeps the window size.
    socket_.open(asio::ip::tcp::v4(), ec);
    socket_.set_option(asio::socket_base::receive_buffer_size(receive_buffer_bytes), ec);
    Connect(port);
  }
  bool Connect(int port) {
    asio::error_code ec;
    socket_.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)}, ec);
    return !ec;
  }
  bool Write(const FrameBytes& bytes) {
    asio::error_code ec;
    asio::write(socket_, asio::buffer(bytes), ec);
    return !ec;
  }
  bool Write(const CommMsg_base& msg) { return Write(BuildFrame(msg)); }
  // Reads exactly n bytes; false on error, end of stream or time-out.
  bool ReadExact(std::size_t n, FrameBytes& out, std::chrono::milliseconds limit = kWait) {
    out.assign(n, 0);
    bool done = false;
    asio::error_code result;
    asio::async_read(socket_, asio::buffer(out), [&](const asio::error_code& ec, std::size_t) {
      done = true;
      result = ec;
    });
    // An io_context that has run out of work stays stopped, and run_for would return at once
    // without this.
    io_.restart();
    io_.run_for(limit);
    if (!done) {
      // The pending handler refers to locals of this call and writes through them. Cancelling and
      // running until it has finished keeps it from firing after they are gone. Bytes already
      // received have left the stream, so the same frame cannot be read again.
      socket_.cancel();
      io_.restart();
      io_.run();
      return false;
    }
    return !result;
  }
  bool ReadMsg(CommMsg_base& msg) {
    FrameBytes head, rest;
    if (!ReadExact(8, head)) return false;
    std::int32_t n = 0;
    std::memcpy(&n, head.data(), 4);
    // The length counts the 8-byte header: 20 leaves 12 bytes to read. A value below 8 would wrap
    // round in the unsigned subtraction.
    if (n < 8 || n > kMsgFrame_MaxBytes || !ReadExact(static_cast<std::size_t>(n) - 8, rest)) return false;
    head.insert(head.end(), rest.begin(), rest.end());
    return ParseFrame(head, msg);
  }
  // True when the server closes the connection within the bound (data before it is skipped).
  bool WaitEof() {
    // One deadline covers all the reads, so a server that keeps sending cannot prolong the wait.
    const auto until = std::chrono::steady_clock::now() + kWait;
    FrameBytes one;
    while (std::chrono::steady_clock::now() < until) {
      one.assign(4096, 0);
      bool done = false;
      asio::error_code result;
      socket_.async_read_some(asio::buffer(one), [&](const asio::error_code& ec, std::size_t) {
        done = true;
        result = ec;
      });
      io_.restart();
      io_.run_for(until - std::chrono::steady_clock::now());
      if (!done) {
        socket_.cancel();
        io_.restart();
        io_.run();
        return false;
      }
      if (result) return true;
    }
    return false;
  }
  void Close() {
    asio::error_code ec;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
    socket_.close(ec);
  }

 private:
  // Declared before the socket, which is built on it and must be destroyed first.
  asio::io_context io_;
  asio::ip::tcp::socket socket_{io_};
};

inline FrameBytes Concat(std::initializer_list<FrameBytes> parts) {
  FrameBytes all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The header holds the total length, then the attachment length. Five bytes of text with an
// attachment of 3 give 16 bytes: 16, 3, the text, then "AAA". The text is not checked, so broken
// JSON can be framed; a negative attachment must not be passed.
inline FrameBytes FrameOfText(const std::string& text, std::int32_t attachment = 0) {
  FrameBytes f(8 + text.size() + static_cast<std::size_t>(attachment), 'A');
  const std::int32_t n = static_cast<std::int32_t>(f.size());
  std::memcpy(f.data(), &n, 4);
  std::memcpy(f.data() + 4, &attachment, 4);
  std::memcpy(f.data() + 8, text.data(), text.size());
  return f;
}

inline CommMsg_base Msg(int id, int seq = 0) {
  CommMsg_base m(id);
  if (seq) m["seq"] = seq;
  return m;
}
