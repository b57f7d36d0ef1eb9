#pragma once
// A big screen on 127.0.0.1 with a port of its own: it takes one connection at a time, keeps
// every whole message it receives and answers as told.
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "devices/asio_net.h"
#include "devices/msg_frame.h"

class FakeScreen {
 public:
  enum class Mode {
    Reply,        // sends the reply bytes after each message, then waits for the close
    CloseAtOnce,  // closes right after the message, without a word
    Silent,       // never answers; waits for the sender to close
    NeverRead,    // accepts and reads nothing at all
  };

  explicit FakeScreen(Mode mode, std::vector<std::uint8_t> reply = {})
      : mode_(mode), reply_(std::move(reply)) {
    acceptor_.open(asio::ip::tcp::v4());
    acceptor_.set_option(asio::socket_base::reuse_address(true));
    acceptor_.bind({asio::ip::make_address_v4("127.0.0.1"), 0});
    acceptor_.listen();
    port_ = acceptor_.local_endpoint().port();
    thread_ = std::thread([this] { Serve(); });
  }
  ~FakeScreen() {
    {
      std::lock_guard lock(mu_);
      stopping_ = true;
      if (current_ >= 0) ::shutdown(current_, SHUT_RDWR);
      cv_.notify_all();
    }
    ::shutdown(acceptor_.native_handle(), SHUT_RDWR);
    thread_.join();
  }
  FakeScreen(const FakeScreen&) = delete;
  FakeScreen& operator=(const FakeScreen&) = delete;

  int Port() const { return port_; }

  bool WaitForMessages(std::size_t n, std::chrono::milliseconds wait = std::chrono::seconds(20)) {
    std::unique_lock lock(mu_);
    return cv_.wait_for(lock, wait, [&] { return messages_.size() >= n; });
  }
  std::vector<CommMsg_base> Messages() {
    std::lock_guard lock(mu_);
    return messages_;
  }
  int Connections() {
    std::lock_guard lock(mu_);
    return connections_;
  }

 private:
  void Serve() {
    for (;;) {
      asio::ip::tcp::socket socket(io_);
      asio::error_code ec;
      acceptor_.accept(socket, ec);
      if (ec) return;
      {
        std::lock_guard lock(mu_);
        if (stopping_) return;
        ++connections_;
        current_ = socket.native_handle();
      }
      Talk(socket);
      std::lock_guard lock(mu_);
      current_ = -1;
      if (stopping_) return;
    }
  }

  void Talk(asio::ip::tcp::socket& socket) {
    asio::error_code ec;
    if (mode_ == Mode::NeverRead) {
      std::unique_lock lock(mu_);
      cv_.wait(lock, [&] { return stopping_; });
      return;
    }
    MsgRecvBuffer received;
    std::vector<std::uint8_t> chunk(65536);
    for (;;) {
      const std::size_t n = socket.read_some(asio::buffer(chunk), ec);
      if (ec || n == 0) return;
      AppendReceived(received, chunk.data(), static_cast<std::int32_t>(n));
      FrameBytes frame;
      while (TakeFrame(received, frame)) {
        CommMsg_base msg;
        if (!ParseFrame(frame, msg)) continue;
        {
          std::lock_guard lock(mu_);
          messages_.push_back(msg);
          cv_.notify_all();
        }
        if (mode_ == Mode::CloseAtOnce) return;
        if (mode_ == Mode::Reply) asio::write(socket, asio::buffer(reply_), ec);
      }
    }
  }

  const Mode mode_;
  const std::vector<std::uint8_t> reply_;
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_{io_};
  int port_ = 0;
  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<CommMsg_base> messages_;
  int connections_ = 0;
  int current_ = -1;
  bool stopping_ = false;
  std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens (bound, then let go).
inline int ClosedPort() {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address_v4("127.0.0.1"), 0});
  return acceptor.local_endpoint().port();
}
