#pragma once
// An online centre on 127.0.0.1 with a port of its own: every connection is served on a
// thread of its own, every whole message is kept and answered as the test says. Every wait
// is bounded; the destructor closes everything and joins.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "devices/asio_net.h"
#include "devices/msg_frame.h"

// Every wait ends as soon as what it waits for has come; the bound only ends a test whose
// answer never comes. It is generous: a 20 MB answer read under the thread sanitizer on a
// loaded machine takes well over ten seconds.
inline constexpr std::chrono::seconds kCentreWait{120};

class FakeCentre {
 public:
  struct Got {
    int connection;  // 1 for the first connection accepted
    CommMsg_base msg;
  };
  // The bytes written back (none: silent), then the connection closed or kept.
  struct Answer {
    std::vector<std::uint8_t> bytes;
    bool close = false;
  };
  using Responder = std::function<Answer(const CommMsg_base&)>;

  explicit FakeCentre(Responder responder = {}) : responder_(std::move(responder)) {
    acceptor_.open(asio::ip::tcp::v4());
    acceptor_.set_option(asio::socket_base::reuse_address(true));
    acceptor_.bind({asio::ip::make_address_v4("127.0.0.1"), 0});
    acceptor_.listen();
    port_ = acceptor_.local_endpoint().port();
    accept_thread_ = std::thread([this] { AcceptLoop(); });
  }
  ~FakeCentre() {
    {
      std::lock_guard lock(mu_);
      stopping_ = true;
      for (auto& s : sockets_) ::shutdown(s->native_handle(), SHUT_RDWR);
    }
    ::shutdown(acceptor_.native_handle(), SHUT_RDWR);
    accept_thread_.join();
    for (auto& t : threads_) t.join();
  }
  FakeCentre(const FakeCentre&) = delete;
  FakeCentre& operator=(const FakeCentre&) = delete;

  int Port() const { return port_; }

  bool WaitMessages(std::size_t n) {
    std::unique_lock lock(mu_);
    return cv_.wait_for(lock, kCentreWait, [&] { return got_.size() >= n; });
  }
  // Connections whose peer has closed (or that the centre closed).
  bool WaitEnded(int n) {
    std::unique_lock lock(mu_);
    return cv_.wait_for(lock, kCentreWait, [&] { return ended_ >= n; });
  }
  std::vector<Got> Messages() {
    std::lock_guard lock(mu_);
    return got_;
  }
  int Connections() {
    std::lock_guard lock(mu_);
    return static_cast<int>(sockets_.size());
  }
  // Closes every connection from the centre's side.
  void CloseConnections() {
    std::lock_guard lock(mu_);
    for (auto& s : sockets_) ::shutdown(s->native_handle(), SHUT_RDWR);
  }

 private:
  void AcceptLoop() {
    for (;;) {
      auto socket = std::make_shared<asio::ip::tcp::socket>(io_);
      asio::error_code ec;
      acceptor_.accept(*socket, ec);
      if (ec) return;
      std::lock_guard lock(mu_);
      if (stopping_) return;
      sockets_.push_back(socket);
      const int number = static_cast<int>(sockets_.size());
      threads_.emplace_back([this, socket, number] { Serve(*socket, number); });
    }
  }

  void Serve(asio::ip::tcp::socket& socket, int number) {
    MsgRecvBuffer received;
    std::vector<std::uint8_t> chunk(65536);
    asio::error_code ec;
    for (;;) {
      const std::size_t n = socket.read_some(asio::buffer(chunk), ec);
      if (ec || n == 0) break;
      AppendReceived(received, chunk.data(), static_cast<std::int32_t>(n));
      FrameBytes frame;
      bool close = false;
      while (!close && TakeFrame(received, frame)) {
        CommMsg_base msg;
        if (!ParseFrame(frame, msg)) continue;
        {
          std::lock_guard lock(mu_);
          got_.push_back({number, msg});
          cv_.notify_all();
        }
        if (!responder_) continue;
        const Answer answer = responder_(msg);
        if (!answer.bytes.empty()) asio::write(socket, asio::buffer(answer.bytes), ec);
        close = answer.close;
      }
      if (close) break;
    }
    ::shutdown(socket.native_handle(), SHUT_RDWR);
    std::lock_guard lock(mu_);
    ++ended_;
    cv_.notify_all();
  }

  Responder responder_;
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_{io_};
  int port_ = 0;
  std::thread accept_thread_;
  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<std::shared_ptr<asio::ip::tcp::socket>> sockets_;
  std::vector<std::thread> threads_;
  std::vector<Got> got_;
  int ended_ = 0;
  bool stopping_ = false;
};

// The frame of a JSON text, as the centre would write it.
inline std::vector<std::uint8_t> CentreFrame(const std::string& json) {
  CommMsg_base msg;
  msg.FromText(json);
  return BuildFrame(msg);
}

// A port on 127.0.0.1 where nothing listens (bound, then let go).
inline int CentreClosedPort() {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address_v4("127.0.0.1"), 0});
  return acceptor.local_endpoint().port();
}

// A port on 127.0.0.1 whose listener takes no connection and whose queue is full: a new
// connection is neither taken nor refused, as behind a firewall that drops it. Full() says
// whether the queue could be filled (a connection was left waiting).
class SilentPort {
 public:
  SilentPort() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener_, 0) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      return;
    port_ = ntohs(address.sin_port);
    for (int i = 0; i < 16 && !full_; ++i) {
      const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      if (client < 0) return;
      fillers_.push_back(client);
      (void)::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
      pollfd wait{client, POLLOUT, 0};
      full_ = ::poll(&wait, 1, 300) == 0;
    }
  }
  ~SilentPort() {
    for (int client : fillers_) ::close(client);
    if (listener_ >= 0) ::close(listener_);
  }
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;

  int Port() const { return port_; }
  bool Full() const { return full_; }

 private:
  int listener_ = -1;
  int port_ = 0;
  bool full_ = false;
  std::vector<int> fillers_;
};
